/*
 * Tests the settings file from three sides: the lenient reader, the writer and the strict check.
 * The reader falls back to defaults and reports through a message recorder, while the check
 * returns one notice per problem with its line, key, reason and what the reader makes of it.
 * Written settings must read back with the same bits. The later tests tie the check to the reader,
 * so a change in how the reader treats a line must be matched in the check's notices.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "configuracion.h"
#include "errores.h"
#include "ini.h"
#include "settings_bits.h"
#include "test_support.h"
#include "texto.h"

namespace {

// Keeps the reader's messages beside the settings, so a test can tell a silent default from a
// reported one.
struct Loaded {
  t_configuracion settings;
  std::vector<std::string> messages;
};

// Goes through a real file in a scratch folder, so opening and reading are covered along with
// parsing.
Loaded LoadText(const std::string& text) {
  ScratchDir dir;
  WriteBytes(dir / "tuk_GORV.ini", text);
  MessageRecorder recorder;
  Loaded loaded{LeerConfiguracion(dir / "tuk_GORV.ini", recorder), {}};
  // The recorder fills while LeerConfiguracion runs, so its messages are copied only after the
  // call has returned.
  loaded.messages = recorder.messages;
  return loaded;
}

// The f suffix matters: the comparison is exact, and the double 0.1 differs from the single value
// 0.1f once that is widened.
void ExpectDefaultFloats(const t_configuracion& s) {
  EXPECT_EQ(0.1f, s.RHO);
  EXPECT_EQ(0.4f, s.q0);
  EXPECT_EQ(0.1f, s.PHI);
  EXPECT_EQ(0.1f, s.WEIGHT_N1_RESOURCES);
  EXPECT_EQ(0.05f, s.WEIGHT_N1_VISIB);
  EXPECT_EQ(0.85f, s.WEIGHT_N1_TARGET_DIST);
  EXPECT_EQ(0.1f, s.WEIGHT_N1_HEALTH);
  EXPECT_EQ(0.85f, s.WEIGHT_N2_VISIB);
  EXPECT_EQ(0.05f, s.WEIGHT_N2_TARGET_DIST);
  EXPECT_EQ(0.5f, s.WEIGHT_EV1_HZ);
  EXPECT_EQ(10.0f, s.WEIGHT_EV2_HZ);
}

}  // namespace

// A missing file is a normal state and not an error: no message, all defaults. Compare the folder
// in the file's place further down, which is reported.
TEST(Settings, MissingFileGivesTheDefaultsSilently) {
  ScratchDir dir;
  MessageRecorder recorder;
  const t_configuracion s = LeerConfiguracion(dir / "tuk_GORV.ini", recorder);
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(18, s.cap_adquisicion_unidad);
  EXPECT_EQ(2, s.max_dif_altura);
  EXPECT_EQ(18, s.cap_adquisicion_enemigo);
  EXPECT_EQ(1, s.ALPHA);
  EXPECT_EQ(2, s.BETA);
  ExpectDefaultFloats(s);
  // Single values keep their single value when widened for a report.
  EXPECT_EQ("0.100000001490116", FormatoGeneral(s.RHO));
  EXPECT_EQ("0.400000005960464", FormatoGeneral(s.q0));
}

// Section and key names appear in upper, lower and mixed case, and Q0 must reach q0. The lines end
// in CRLF, so a carriage return left on a value would turn 12 into a text that is no number and
// show up as the default 18.
TEST(Settings, ReadsEveryKeyMatchingNamesWithoutRegardToCase) {
  const Loaded loaded = LoadText(
      "; battlefield settings\r\n"
      "[unit]\r\n"
      "adquisition_capability = 12\r\n"
      "MAX_HEIGHT_DIFFERENCE_CAN_GO_TROUGH=1\r\n"
      "[ENEMY]\r\n"
      "Adquisition_Capability=7\r\n"
      "[Gorv_Algorithm]\r\n"
      "ALPHA=3\r\nbeta=4\r\nRHO=0.05\r\nQ0=0.9\r\nPHI=0.2\r\n"
      "WEIGHT_N1_RESOURCES=0.3\r\nWEIGHT_N1_VISIB=0.2\r\nWEIGHT_N1_TARGET_DIST=0.5\r\n"
      "WEIGHT_N1_HEALTH=0.25\r\nWEIGHT_N2_VISIB=0.7\r\nWEIGHT_N2_TARGET_DIST=0.05\r\n"
      "WEIGHT_EV1_HZ=1.5\r\nWEIGHT_EV2_HZ=20\r\n");
  EXPECT_TRUE(loaded.messages.empty());
  const t_configuracion& s = loaded.settings;
  // The same key in two sections feeds two variables.
  EXPECT_EQ(12, s.cap_adquisicion_unidad);
  EXPECT_EQ(7, s.cap_adquisicion_enemigo);
  EXPECT_EQ(1, s.max_dif_altura);
  EXPECT_EQ(3, s.ALPHA);
  EXPECT_EQ(4, s.BETA);
  EXPECT_EQ(0.05f, s.RHO);
  EXPECT_EQ(0.9f, s.q0);
  EXPECT_EQ(0.2f, s.PHI);
  EXPECT_EQ(0.3f, s.WEIGHT_N1_RESOURCES);
  EXPECT_EQ(0.2f, s.WEIGHT_N1_VISIB);
  EXPECT_EQ(0.5f, s.WEIGHT_N1_TARGET_DIST);
  EXPECT_EQ(0.25f, s.WEIGHT_N1_HEALTH);
  EXPECT_EQ(0.7f, s.WEIGHT_N2_VISIB);
  EXPECT_EQ(0.05f, s.WEIGHT_N2_TARGET_DIST);
  EXPECT_EQ(1.5f, s.WEIGHT_EV1_HZ);
  EXPECT_EQ(20.0f, s.WEIGHT_EV2_HZ);
}

// These two settings are kept in one byte: 257 - 256 gives 1, and -1 + 256 gives 255. No range
// error is raised by the reader; the strict check is what reports such values.
TEST(Settings, ByteKeysWrapModulo256) {
  const t_configuracion s = LoadText("[GORV_Algorithm]\nALPHA=257\nBETA=-1\n").settings;
  EXPECT_EQ(1, s.ALPHA);
  EXPECT_EQ(255, s.BETA);
}

// Unlike a bad float, a bad integer is passed over in silence and does not stop the reading. The
// text 2.5 is not cut down to 2, and an empty value counts as no integer either.
TEST(Settings, IntegerKeyThatIsNoIntegerKeepsItsDefault) {
  const Loaded loaded = LoadText(
      "[Unit]\nAdquisition_Capability=far\nMax_Height_Difference_Can_Go_Trough=\n"
      "[Enemy]\nAdquisition_Capability=2.5\n");
  EXPECT_TRUE(loaded.messages.empty());
  EXPECT_EQ(18, loaded.settings.cap_adquisicion_unidad);
  EXPECT_EQ(2, loaded.settings.max_dif_altura);
  EXPECT_EQ(18, loaded.settings.cap_adquisicion_enemigo);
}

// Floats are read in a fixed order, and the first bad one ends the reading. RHO comes before q0
// and keeps 0.05; q0 fails on its decimal comma; PHI and the weights come later, so their values
// in the file are never used. The integers, ALPHA among them, were read before and stay.
TEST(Settings, BadFloatIsReportedAndLeavesItAndTheKeysAfterItAtTheirDefaults) {
  const Loaded loaded = LoadText(
      "[Unit]\nAdquisition_Capability=10\n[GORV_Algorithm]\nALPHA=5\nRHO=0.05\n"
      "q0=0,9\nPHI=0.3\nWEIGHT_N1_RESOURCES=0.7\nWEIGHT_EV2_HZ=99\n");
  ASSERT_EQ(1u, loaded.messages.size());
  EXPECT_EQ("'0,9' is not a valid floating point value", loaded.messages[0]);
  const t_configuracion& s = loaded.settings;
  EXPECT_EQ(10, s.cap_adquisicion_unidad);
  EXPECT_EQ(5, s.ALPHA);
  EXPECT_EQ(0.05f, s.RHO);
  EXPECT_EQ(0.4f, s.q0);
  EXPECT_EQ(0.1f, s.PHI);
  EXPECT_EQ(0.1f, s.WEIGHT_N1_RESOURCES);
  EXPECT_EQ(10.0f, s.WEIGHT_EV2_HZ);
}

// The text 1e300 fits a double but not a single value, whose maximum is about 3.4e38. It must be
// refused like any unreadable text and not turn into infinity.
TEST(Settings, FloatTooLargeForASingleValueIsABadFloat) {
  const Loaded loaded = LoadText("[GORV_Algorithm]\nRHO=1e300\n");
  ASSERT_EQ(1u, loaded.messages.size());
  EXPECT_EQ("'1e300' is not a valid floating point value", loaded.messages[0]);
  ExpectDefaultFloats(loaded.settings);
}

// The byte order mark must not hide the first section's name, and blanks and quotes around 0.2 are
// dropped. Of repeated keys the first wins: RHO stays 0.2 and the capability 9. A section in two
// parts is read as one, which is how the height difference of 3, given only in the second [Unit],
// still arrives.
TEST(Settings, QuotesBlanksCommentsAndRepeatsAreTreatedAsThePlatformDid) {
  const t_configuracion s =
      LoadText(
          "\xEF\xBB\xBF[GORV_Algorithm]\n"
          ";RHO=0.9\n"
          "  RHO  =  \"0.2\"  \n"
          "RHO=0.3\n"
          "[Unit]\nAdquisition_Capability=9\n"
          "[Unit]\nAdquisition_Capability=4\nMax_Height_Difference_Can_Go_Trough=3\n"
          "garbage line without equals\n")
          .settings;
  EXPECT_EQ(0.2f, s.RHO);
  EXPECT_EQ(9, s.cap_adquisicion_unidad);
  EXPECT_EQ(3, s.max_dif_altura);
}

TEST(Settings, UnreadableFileIsReportedByNameAndTheDefaultsAreUsed) {
  ScratchDir dir;
  // A folder under the file's name exists but cannot be read as a file, whatever the permissions
  // of the user running the test.
  std::filesystem::create_directory(dir / "tuk_GORV.ini");
  MessageRecorder recorder;
  const t_configuracion s = LeerConfiguracion(dir / "tuk_GORV.ini", recorder);
  ASSERT_EQ(1u, recorder.messages.size());
  // The message must hold the full path, not only the file name.
  EXPECT_NE(std::string::npos, recorder.messages[0].find((dir / "tuk_GORV.ini").string()));
  EXPECT_EQ(18, s.cap_adquisicion_unidad);
  ExpectDefaultFloats(s);
}

TEST(Settings, FileLiesBesideTheExecutable) {
  const std::filesystem::path path = RutaConfiguracion();
  EXPECT_EQ("tuk_GORV.ini", path.filename());
  // Ties the path to the folder of the running program, so this test depends on its own executable
  // being called model_tests.
  EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "model_tests"));
}


// Values that a careless writer would lose: extremes, the smallest subnormal, a negative zero and
// numbers that need many digits. The check's ranges do not matter here, since the reader takes a
// negative capability or weight as it stands.
TEST(Settings, WrittenSettingsReadBackAsTheSameValuesBitForBit) {
  t_configuracion s;
  s.cap_adquisicion_unidad = -7;
  s.max_dif_altura = 2147483647;
  s.cap_adquisicion_enemigo = 0;
  s.ALPHA = 255;
  s.BETA = 0;
  // The edges of single precision and values with no short decimal text.
  s.RHO = std::numeric_limits<float>::max();
  s.q0 = std::numeric_limits<float>::denorm_min();
  s.PHI = std::numeric_limits<float>::min();
  s.WEIGHT_N1_RESOURCES = -std::numeric_limits<float>::max();
  // The very next single value after 0.1f; a writer that rounded to a few digits would give both
  // the same text.
  s.WEIGHT_N1_VISIB = std::nextafter(0.1f, 1.0f);
  s.WEIGHT_N1_TARGET_DIST = 16777216.0f;
  // Compares equal to 0.0f, so only a comparison of bits can show a lost sign.
  s.WEIGHT_N1_HEALTH = -0.0f;
  s.WEIGHT_N2_VISIB = 1.0f / 3.0f;
  s.WEIGHT_N2_TARGET_DIST = 1e-7f;
  s.WEIGHT_EV1_HZ = 0.0f;
  s.WEIGHT_EV2_HZ = 123456.789f;
  const Loaded loaded = LoadText(TextoConfiguracion(s));
  EXPECT_TRUE(loaded.messages.empty());
  // Bits compares the settings' stored patterns, which == on floats could not do for the sign of
  // zero.
  EXPECT_EQ(Bits(loaded.settings), Bits(s));
  MessageRecorder recorder;
  // The same round trip from text directly, without a file in between.
  EXPECT_EQ(Bits(ConfiguracionDeTexto(TextoConfiguracion(s), recorder)), Bits(s));

  // Short values keep their short texts, so the written file reads as a person wrote it.
  const std::string defaults = TextoConfiguracion(t_configuracion{});
  // The shortest text that reads back the same is expected: 0.1 and not 0.100000001, and 10
  // without a decimal part.
  for (const char* line : {"[Unit]\nAdquisition_Capability=18\n", "\n[Enemy]\n", "ALPHA=1\n",
                           "RHO=0.1\n", "q0=0.4\n", "WEIGHT_N1_VISIB=0.05\n", "WEIGHT_EV2_HZ=10\n"})
    EXPECT_NE(defaults.find(line), std::string::npos) << line << "\n" << defaults;

  // Any finite single value at all, from a fixed stream of bit patterns.
  std::mt19937 bits(20261220);
  for (int i = 0; i < 20000; ++i) {
    // The generator's result type may be wider than 32 bits, and bit_cast needs both sides to be
    // the same size, hence the conversion first.
    const float f = std::bit_cast<float>(std::uint32_t(bits()));
    // Patterns whose exponent bits are all ones are infinities or NaNs, about 1 in 256, so some 78
    // of the 20000 draws are skipped.
    if (!std::isfinite(f)) continue;
    t_configuracion one;
    one.PHI = f;
    MessageRecorder silent;
    // An assertion and not an expectation: the first mismatch ends the test, which avoids
    // thousands of reports of one cause.
    ASSERT_EQ(
        std::bit_cast<std::uint32_t>(ConfiguracionDeTexto(TextoConfiguracion(one), silent).PHI),
        std::bit_cast<std::uint32_t>(f))
        << TextoConfiguracion(one);
  }
}

// The strict check of a settings file's text, as a study makes it.

namespace {

// A text that is bad on one line: where, and what the check and the reader make of it.
struct BadLine {
  std::string text;
  int line;
  std::string key;  // "[Name]" for a section line
  std::string reason;
  std::string effect;  // empty: the reader takes the line as written
};

// Folds the two kinds of notice into one string that can be compared with the expected key; a line
// with no key gives an empty text.
std::string Where(const t_aviso_configuracion& a) {
  return a.linea_de_seccion ? "[" + a.seccion + "]" : a.clave;
}

// Only used in failure messages, where it lists every notice with its effect in braces.
std::string Shown(const std::vector<t_aviso_configuracion>& problems) {
  std::string shown;
  for (const t_aviso_configuracion& a : problems)
    shown += TextoAviso("f.ini", a) + " {" + a.efecto + "}\n";
  return shown;
}

const std::string algorithm = "[GORV_Algorithm]\n";
// Shared by the cases for unknown keys and stray lines; for an unknown section the notice adds
// that its keys go with it.
const std::string passes_over = "the reader passes over it";

}  // namespace

TEST(SettingsCheck, EachBadLineIsFoundWithItsLineKeyReasonAndWhatTheReaderDoes) {
  // Some cases turn on a detail. 0.12 lies above 1/9, about 0.111, and 1e-50 is positive as
  // written but becomes 0 as a single value, so both leave RHO's range. The two texts with a NUL
  // byte are built with an explicit length, 26 and 13, because a string made from a plain literal
  // would end at the NUL.
  const BadLine cases[] = {
      // Values out of range, which the reader takes as they are.
      {algorithm + "q0 = 7.5\n", 2, "q0", "7.5 must lie in [0, 1]", ""},
      {algorithm + "q0=-2\n", 2, "q0", "-2 must lie in [0, 1]", ""},
      {algorithm + "PHI=-5\n", 2, "PHI", "-5 must lie in [0, 1]", ""},
      {algorithm + "RHO=0.12\n", 2, "RHO",
       "0.12 must lie in (0, 1/9]: a larger value turns the pheromone penalty negative", ""},
      {algorithm + "RHO=1e-50\n", 2, "RHO",
       "1e-50 must lie in (0, 1/9]: a larger value turns the pheromone penalty negative", ""},
      {algorithm + "WEIGHT_N1_VISIB=-0.1\n", 2, "WEIGHT_N1_VISIB",
       "-0.1 must lie in [0, infinity): a negative weight can make a move's desirability "
       "negative",
       ""},
      {algorithm + "WEIGHT_EV2_HZ=0\n", 2, "WEIGHT_EV2_HZ",
       "0 must lie in (0, infinity): the pheromone deposit divides by it", ""},
      {"[Unit]\nAdquisition_Capability=0\n", 2, "Adquisition_Capability",
       "0 must lie in 1 .. 2000: a sensor range in cells", ""},
      {"[Enemy]\nAdquisition_Capability=2001\n", 2, "Adquisition_Capability",
       "2001 must lie in 1 .. 2000: a sensor range in cells", ""},
      {"[unit]\nmax_height_difference_can_go_trough=-1\n", 2, "max_height_difference_can_go_trough",
       "-1 must lie in 0 .. 2000: a climbing limit in height levels", ""},
      // Bytes: the reader wraps what lies outside one.
      {algorithm + "ALPHA=257\n", 2, "ALPHA",
       "257 must lie in 0 .. 255: the reader keeps it in a byte", "it is read as 1"},
      {algorithm + "BETA=-1\n", 2, "BETA", "-1 must lie in 0 .. 255: the reader keeps it in a byte",
       "it is read as 255"},
      // Values the reader cannot read.
      {"[Unit]\nAdquisition_Capability=2.5\n", 2, "Adquisition_Capability",
       "'2.5' is not a whole number", "the default 18 is used"},
      {algorithm + "BETA=\n", 2, "BETA", "'' is not a whole number", "the default 2 is used"},
      {algorithm + "RHO=abc\n", 2, "RHO",
       "'abc' is not a decimal number (with a point as separator)",
       "reading stops here: RHO and the keys read after it keep their defaults"},
      {algorithm + "q0=0,9\n", 2, "q0", "'0,9' is not a decimal number (with a point as separator)",
       "reading stops here: q0 and the keys read after it keep their defaults"},
      {algorithm + "RHO=0.1 ; evaporation\n", 2, "RHO",
       "'0.1 ; evaporation' is not a decimal number (with a point as separator)",
       "reading stops here: RHO and the keys read after it keep their defaults"},
      {algorithm + "PHI=1e40\n", 2, "PHI", "'1e40' is too large for a single-precision value",
       "reading stops here: PHI and the keys read after it keep their defaults"},
      // Names the reader does not know.
      {"[GORV_Algoritm]\nALPHA=1\n", 1, "[GORV_Algoritm]",
       "unknown section (did you mean [GORV_Algorithm]?)", passes_over + " and its keys"},
      {"; the colony\n[Settings]\nALPHA=1\n", 2, "[Settings]",
       "unknown section: the sections are [Unit], [Enemy] and [GORV_Algorithm]",
       passes_over + " and its keys"},
      {algorithm + "ALPAH=1\n", 2, "ALPAH", "unknown key of [GORV_Algorithm] (did you mean ALPHA?)",
       passes_over},
      {algorithm + "GAMMA=1\n", 2, "GAMMA", "unknown key of [GORV_Algorithm]", passes_over},
      {"[Unit]\nalpha=1\n", 2, "alpha", "unknown key of [Unit]: it belongs in [GORV_Algorithm]",
       passes_over},
      {algorithm + "Adquisition_Capability=3\n", 2, "Adquisition_Capability",
       "unknown key of [GORV_Algorithm]: it belongs in [Unit] or [Enemy]", passes_over},
      // A key the reader has already read, which it reads no more.
      {algorithm + "RHO=0.1\n[Unit]\n[gorv_algorithm]\nrho=0.05\n", 5, "rho",
       "repeated in [GORV_Algorithm]: line 2 already sets it",
       "the reader keeps the value of line 2"},
      // Lines of no settings form.
      {"ALPHA=1\n[GORV_Algorithm]\n", 1, "ALPHA", "a key outside any section", passes_over},
      {"[Unit]\n\n  Adquisition_Capability 12\n", 3, "",
       "neither a section, a key = value, a comment (;) nor blank", passes_over},
      {"[Unit\nAdquisition_Capability=12\n", 1, "[Unit]", "a section without its closing ']'", ""},
      {"[Unit] ; the unit\n", 1, "[Unit]", "text after the section's ']'", ""},
      {"[Unit]\n" + std::string("Adquisition_Capability=9\0\n", 26), 2, "Adquisition_Capability",
       "a NUL byte: a settings file is text", "the default 18 is used"},
      {std::string("; a comment\0\n", 13), 1, "", "a NUL byte: a settings file is text", ""},
  };
  for (const BadLine& c : cases) {
    const std::vector<t_aviso_configuracion> problems = RevisarConfiguracion(c.text);
    // Each text must give exactly one notice, so a single mistake may not set off a second report;
    // the assertion also guards the access to the first element.
    ASSERT_EQ(1u, problems.size()) << c.text << Shown(problems);
    const t_aviso_configuracion& p = problems[0];
    EXPECT_EQ(c.line, p.linea) << c.text;
    EXPECT_EQ(c.key, Where(p)) << c.text;
    EXPECT_EQ(c.reason, p.motivo) << c.text;
    EXPECT_EQ(c.effect, p.efecto) << c.text;
  }
}

TEST(SettingsCheck, ProblemsComeInLineOrderAndTheirTextNamesFileLineAndKey) {
  const std::vector<t_aviso_configuracion> problems =
      RevisarConfiguracion("[GORV_Algoritm]\nq0=2\n[GORV_Algorithm]\nq0=2\nALPAH=1\njunk\n");
  ASSERT_EQ(4u, problems.size()) << Shown(problems);
  EXPECT_EQ("runs/a.ini:1: [GORV_Algoritm]: unknown section (did you mean [GORV_Algorithm]?)",
            TextoAviso("runs/a.ini", problems[0]));
  EXPECT_EQ("runs/a.ini:4: q0: 2 must lie in [0, 1]", TextoAviso("runs/a.ini", problems[1]));
  EXPECT_EQ("runs/a.ini:5: ALPAH: unknown key of [GORV_Algorithm] (did you mean ALPHA?)",
            TextoAviso("runs/a.ini", problems[2]));
  EXPECT_EQ("runs/a.ini:6: neither a section, a key = value, a comment (;) nor blank",
            TextoAviso("runs/a.ini", problems[3]));
  // The notice for a bad key also carries the name of the section it was found in.
  EXPECT_EQ("GORV_Algorithm", problems[2].seccion);
}

// The reader stops at the first float it cannot read in its own order, whatever the lines' order.
TEST(SettingsCheck, OnlyTheFirstUnreadableFloatTheReaderMeetsStopsIt) {
  const std::string text = algorithm + "q0=abc\nRHO=xyz\nPHI=0.3\n";
  const std::vector<t_aviso_configuracion> problems = RevisarConfiguracion(text);
  ASSERT_EQ(2u, problems.size()) << Shown(problems);
  EXPECT_EQ("the default 0.4 is used", problems[0].efecto);
  EXPECT_EQ("reading stops here: RHO and the keys read after it keep their defaults",
            problems[1].efecto);
  MessageRecorder recorder;
  const t_configuracion read = ConfiguracionDeTexto(text, recorder);
  // One message and no more: the reader says nothing about abc, which it never tried.
  EXPECT_EQ(std::vector<std::string>{"'xyz' is not a valid floating point value"},
            recorder.messages);
  EXPECT_EQ(0.1f, read.PHI) << "a key read after the stop keeps its default";
}

// Guards against false alarms: the limits themselves, and every spelling the reader understands,
// must pass without a notice.
TEST(SettingsCheck, SoundFilesHaveNoProblem) {
  t_configuracion edges;
  edges.cap_adquisicion_unidad = 1;
  edges.cap_adquisicion_enemigo = 2000;
  edges.max_dif_altura = 0;
  edges.ALPHA = 255;
  edges.BETA = 0;
  // The single value nearest 1/9 lies just above it, so the largest valid RHO is the one below.
  edges.RHO = std::nextafter(float(1.0 / 9.0), 0.0f);
  edges.q0 = 0.0f;
  edges.PHI = 1.0f;
  edges.WEIGHT_N1_RESOURCES = 0.0f;
  // The weights have no upper bound, so a huge finite value is accepted.
  edges.WEIGHT_N2_VISIB = 1e30f;
  // This weight must be above zero, and the smallest positive single value is already enough.
  edges.WEIGHT_EV1_HZ = std::numeric_limits<float>::denorm_min();
  t_configuracion tuned;
  tuned.max_dif_altura = 2000;
  tuned.RHO = std::numeric_limits<float>::denorm_min();
  tuned.q0 = 1.0f / 3.0f;
  // An empty text is sound, as every key may be left out. The long last text mixes the accepted
  // forms: single and double quotes, a plus sign, an exponent, and whole numbers written as $3 and
  // 0x2.
  std::vector<std::string> texts = {
      "",
      TextoConfiguracion(t_configuracion{}),
      TextoConfiguracion(edges),
      TextoConfiguracion(tuned),
      // What the tuning scenario writes for one of irace's candidates.
      "[GORV_Algorithm]\nALPHA=5\nBETA=0\nRHO=0.0734\nq0=0.9613\n",
      // Case, blanks, quotes, comments, a byte order mark, CRLF line ends and a section in two
      // parts.
      "\xEF\xBB\xBF; battlefield settings\r\n[unit]\r\n  adquisition_capability = \"12\" \r\n\r\n"
      "[ENEMY]\r\nAdquisition_Capability='7'\r\n;RHO=9\r\n[Gorv_Algorithm]\r\nRHO=0.05\r\n"
      "[Unit]\r\nMAX_HEIGHT_DIFFERENCE_CAN_GO_TROUGH=$3\r\n[GORV_Algorithm]\r\nQ0=+0.9\r\n"
      "PHI=1e-3\r\nBETA=0x2\r\n\t\r\n",
  };
  // The corpus folder comes from a macro set by the build, so the files are found from any working
  // directory.
  for (const char* name : {"ajustes.ini", "crlf_bom.ini", "vacio.ini"})
    texts.push_back(ReadBytes(std::filesystem::path(GORV_SETTINGS_CORPUS) / name));
  for (const std::string& text : texts)
    EXPECT_TRUE(RevisarConfiguracion(text).empty()) << text << Shown(RevisarConfiguracion(text));
}

TEST(SettingsCheck, TheCorpusFilesMadeBadAreFound) {
  // The expected line numbers belong to the files' present contents; adding a line to one of them
  // means changing its numbers here.
  const std::pair<const char*, std::vector<int>> bad[] = {
      {"entero_enorme.ini", {2, 4}}, {"real_enorme.ini", {2, 3}}, {"real_invalido.ini", {2, 3}}};
  for (const auto& [name, lines] : bad) {
    const std::vector<t_aviso_configuracion> problems =
        RevisarFicheroConfiguracion(std::filesystem::path(GORV_SETTINGS_CORPUS) / name);
    std::vector<int> found;
    for (const t_aviso_configuracion& p : problems) found.push_back(p.linea);
    EXPECT_EQ(lines, found) << name << "\n" << Shown(problems);
  }
}

// Whatever the text, the lines the check says the reader does not take are lines the reader
// reads nothing from: without them it reads the same settings. And the reader complains
// exactly when the check says that it stops.
TEST(SettingsCheck, AgreesWithTheReaderOnTheLinesItPassesOver) {
  // A mix of good, misspelt, repeated, malformed and unreadable lines, drawn at random so that
  // they meet in orders nobody would write by hand.
  const std::vector<std::string> pieces = {"[Unit]",
                                           "[unit]",
                                           "[Enemy]",
                                           "[GORV_Algorithm]",
                                           "[GORV_Algoritm]",
                                           "[Unit",
                                           "[]",
                                           "; RHO=0.05",
                                           "ALPHA=7",
                                           "alpha=300",
                                           "ALPHA=x",
                                           "BETA = '4'",
                                           "ALPAH=3",
                                           "RHO=0.05",
                                           "rho=0.07",
                                           "RHO=abc",
                                           "q0=1e40",
                                           "q0 = \"0.8\"",
                                           "PHI=-1",
                                           "Adquisition_Capability=9",
                                           "adquisition_capability=2.5",
                                           "Max_Height_Difference_Can_Go_Trough=1",
                                           "WEIGHT_EV2_HZ=3",
                                           "junk",
                                           "=5",
                                           "",
                                           std::string("AL\0PHA=4", 8)};
  // The fixed seed repeats the same rounds on one standard library; the distributions may map the
  // numbers differently on another.
  std::mt19937 random(20261221);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  for (int round = 0; round < 3000; ++round) {
    // From 0 to 12 lines, so the empty text is tried as well.
    std::vector<std::string> lines(std::uniform_int_distribution<int>(0, 12)(random));
    for (std::string& line : lines) line = pieces[pick(random)];
    std::string text;
    // About one line in five ends in CRLF, and both kinds of line end can occur in one text.
    for (const std::string& line : lines) text += line + (random() % 5 ? "\n" : "\r\n");
    const std::vector<t_aviso_configuracion> problems = RevisarConfiguracion(text);
    bool stops = false;
    std::vector<bool> passed_over(lines.size(), false);
    for (const t_aviso_configuracion& p : problems) {
      // The notices' wording is relied on here and just below: rewording an effect in the check
      // without changing these prefixes would break the comparison.
      stops = stops || p.efecto.starts_with("reading stops");
      // A line whose value the reader replaces with its default reads as no line at all.
      passed_over[std::size_t(p.linea - 1)] = p.efecto.starts_with("the reader passes") ||
                                              p.efecto.starts_with("the reader keeps") ||
                                              p.efecto.ends_with("is used");
    }
    MessageRecorder all, kept;
    const t_configuracion read = ConfiguracionDeTexto(text, all);
    // The reader must give exactly one message when a notice says it stops, and none otherwise.
    EXPECT_EQ(stops ? 1u : 0u, all.messages.size()) << text << Shown(problems);
    // After a stop, good lines go unread as well, so removing only the reported ones would not
    // lead to the same settings.
    if (stops) continue;
    std::string without;
    // Suppose [GORV_Algorithm], ALPHA=7 and alpha=300. The third line is a repeat the reader does
    // not use, so it is blanked and ALPHA stays 7. Were alpha=300 alone, its notice would say it
    // is read as 44, so the line is kept and both readings give 44.
    for (std::size_t i = 0; i < lines.size(); ++i)
      // A passed-over section line takes its keys with it; they stay out of every other section.
      without += passed_over[i] ? (lines[i].starts_with("[") ? "[none]\n" : "\n") : lines[i] + "\n";
    // Compares all the settings bit by bit, so a line that wrongly counts as passed over shows up
    // whichever key it sets.
    EXPECT_EQ(Bits(read), Bits(ConfiguracionDeTexto(without, kept))) << text << Shown(problems);
  }
}

// The ranges can be asked for without any file. Names match whatever their case, the upper limit 1
// of q0 is included, and a key that is unknown or in the wrong section gives no reason at all.
// Using value_or turns a missing reason into an empty text, which fails the comparison instead of
// reading an empty optional.
TEST(SettingsCheck, RangesForTheStudysOwnKeys) {
  EXPECT_EQ("must lie in [0, 1]", MotivoFueraDeRango("GORV_Algorithm", "q0", 7.5).value_or(""));
  EXPECT_EQ("must lie in 0 .. 255: the reader keeps it in a byte",
            MotivoFueraDeRango("gorv_algorithm", "alpha", 256).value_or(""));
  EXPECT_FALSE(MotivoFueraDeRango("GORV_Algorithm", "Q0", 1.0));
  EXPECT_FALSE(MotivoFueraDeRango("GORV_Algorithm", "GAMMA", -1.0)) << "no range for no key";
  EXPECT_FALSE(MotivoFueraDeRango("Unit", "q0", 7.5)) << "q0 is no key of [Unit]";
  // RHO is judged as the single value the reader stores: the one nearest 1/9 lies above it.
  EXPECT_TRUE(RHOValido(0.1f));
  // One step below the single value nearest 1/9 is accepted and that value itself is not, which
  // fixes the limit to the last bit.
  EXPECT_TRUE(RHOValido(std::nextafter(float(1.0 / 9.0), 0.0f)));
  EXPECT_FALSE(RHOValido(float(1.0 / 9.0)));
  EXPECT_FALSE(RHOValido(0.0f));
  EXPECT_FALSE(RHOValido(-0.05f));
}

TEST(SettingsCheck, AFileIsReadAsTheReaderReadsItOrRefusedByName) {
  ScratchDir dir;
  WriteBytes(dir / "s.ini", "[GORV_Algorithm]\nPHI=-5\n");
  const std::vector<t_aviso_configuracion> problems = RevisarFicheroConfiguracion(dir / "s.ini");
  ASSERT_EQ(1u, problems.size());
  EXPECT_EQ(2, problems[0].linea);

  std::filesystem::create_directory(dir / "folder.ini");
  // Opening a pipe for reading normally waits until someone writes to it, and nobody does here. A
  // check that simply opened the file would hang instead of refusing it.
  ASSERT_EQ(0, ::mkfifo((dir / "pipe.ini").c_str(), 0600));
  WriteBytes(dir / "large.ini", "");
  // One byte over the limit, made by changing the file's size so that no 16 MiB have to be
  // written.
  std::filesystem::resize_file(dir / "large.ini", FicheroIni::tamano_maximo + 1);
  const std::pair<const char*, const char*> refused[] = {
      {"folder.ini", "it is a folder"},
      {"pipe.ini", "it is not a regular file"},
      {"large.ini", "it is larger than 16 MiB"},
      {"absent.ini", "it cannot be opened"},
  };
  // The absent file is refused here, although the reader takes a missing file as a request for the
  // defaults: a caller that names a file to check expects it to exist.
  for (const auto& [name, why] : refused) {
    try {
      RevisarFicheroConfiguracion(dir / name);
      ADD_FAILURE() << name << " was read";
    } catch (const ErrorFichero& error) {
      const std::string text = error.what();
      // The text must start with the full path followed by the reason, so the right refusal is
      // tested and not just any failure.
      EXPECT_TRUE(
          text.starts_with("Cannot read the settings file '" + (dir / name).string() + "': " + why))
          << text;
    }
  }
}
