// The INI reader against a plain model of its rules, on texts made to collide: repeated and
// re-cased sections and keys, blanks, quotes, comments, lines outside any section.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ini.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return s;
}

std::string Trim(const std::string& s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::size_t first = 0, last = s.size();
  while (first < last && blank(s[first])) ++first;
  while (last > first && blank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// The rules, as plainly as they can be said: the first value of a key in the first section of
// that name (repeats adding to it) wins; names ignore ASCII case; matching quotes go.
std::optional<std::string> ModelLookUp(const std::string& text, const std::string& section,
                                       const std::string& key) {
  std::optional<std::string> current;
  std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      current = Lower(Trim(line.substr(1, line.find(']') - 1)));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!current || equals == std::string::npos || *current != Lower(section)) continue;
    if (Lower(Trim(line.substr(0, equals))) != Lower(key)) continue;
    std::string value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return std::nullopt;
}

}  // namespace

TEST(IniReader, AgreesWithThePlainRulesOnCollidingTexts) {
  // Few names, so that sections and keys repeat and collide in case; a long name takes the
  // look-up's longer path.
  const std::vector<std::string> names = {
      "a",   "A", "b", "Evento_1", "EVENTO_1", "", std::string(70, 'k'), std::string(70, 'K'),
      "\xC4"};
  const std::vector<std::string> values = {"1", "\"q\"", "'x", " v ", "", "=", "\"\""};
  std::mt19937 random(20261220);
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int text_number = 0; text_number < 300; ++text_number) {
    std::string text = text_number % 7 == 0 ? "\xEF\xBB\xBF" : "";
    const int lines = std::uniform_int_distribution<int>(0, 40)(random);
    for (int line = 0; line < lines; ++line) {
      switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0: text += " [" + pick(names) + "] \r\n"; break;
        case 1: text += "[" + pick(names) + "\n"; break;  // no closing bracket
        case 2: text += ";" + pick(names) + "=" + pick(values) + "\n"; break;
        case 3: text += "garbage without equals\n"; break;
        default: text += "\t" + pick(names) + " =" + pick(values) + "\n"; break;
      }
    }
    const FicheroIni ini = FicheroIni::DesdeTexto(text);
    for (const std::string& section : names)
      for (const std::string& key : names)
        ASSERT_EQ(ModelLookUp(text, section, key), ini.Leer(section, key))
            << "section '" << section << "', key '" << key << "' in:\n"
            << text;
  }
}

TEST(IniReader, ALargeFileAnswersEveryKey) {
  std::string text;
  for (int s = 0; s < 5000; ++s) {
    text += "[Section_" + std::to_string(s) + "]\n";
    for (int k = 0; k < 4; ++k)
      text += "Key" + std::to_string(k) + "=" + std::to_string(s * 4 + k) + "\n";
  }
  // A repeated section adds keys but changes none.
  text += "[SECTION_7]\nkey0=changed\nKey9=added\n";
  const FicheroIni ini = FicheroIni::DesdeTexto(text);
  for (int s = 0; s < 5000; ++s)
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(s * 4 + k,
                ini.LeerEntero("section_" + std::to_string(s), "KEY" + std::to_string(k), -1));
  EXPECT_EQ("added", ini.LeerTexto("Section_7", "key9", "none"));
  EXPECT_EQ("none", ini.LeerTexto("Section_5000", "Key0", "none"));
  EXPECT_EQ("none", ini.LeerTexto("Section_1", "Key4", "none"));
}

TEST(IniReader, WholeNumbersAsTheWindowsReadThemAndTheDefaultOtherwise) {
  const FicheroIni ini = FicheroIni::DesdeTexto(
      "[n]\ndecimal=-42\nhex=$1F\nhex0x=0x10\nspace= 7\nplus=+3\nbad=4x\nempty=\nbig=2147483648\n");
  const std::pair<const char*, std::int32_t> cases[] = {
      {"decimal", -42}, {"hex", 31},   {"hex0x", 16}, {"space", 7},   {"plus", 3},
      {"bad", -1},      {"empty", -1}, {"big", -1},   {"missing", -1}};
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(expected, ini.LeerEntero("N", key, -1)) << key;
}
