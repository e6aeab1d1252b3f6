/*
 * Checks the text helpers against exact expected results: numbers written as text, text read as
 * whole or real numbers, and paths with their extension changed or their folder dropped. Each test
 * calls the helpers directly and shares no state with the others, so they can run in any order.
 * Refused numbers go through ErrorText, which turns the exception into its message so that the
 * whole wording is compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "texto.h"

namespace {

// A call that returns normally yields "(no error)", which matches no expected message, so a text
// accepted by mistake fails the comparison. Exceptions of other types pass through.
std::string ErrorText(auto&& call) {
  try {
    call();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(GeneralFormat, FifteenSignificantDigits) {
  // Fixed notation runs from 0.0001 to below 1e15; outside it the exponent has no plus sign or
  // padding, so 1e15 gives 1E15.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {12.5, "12.5"},
      {100.0, "100"},
      {0.0001, "0.0001"},
      {0.00005, "5E-5"},
      {-0.00005, "-5E-5"},
      {1e-6, "1E-6"},
      {1.5e20, "1.5E20"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {123456789012345678.0, "1.23456789012346E17"},
      {0.000099999999999999999, "0.0001"},  // rounds up to the fixed range
      {double(0.1f), "0.100000001490116"},
      {double(0.4f), "0.400000005960464"},
      {double(0.7f), "0.699999988079071"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(text, FormatoGeneral(value)) << value;
}

TEST(GeneralFormat, FewerDigits) {
  EXPECT_EQ("0.1", FormatoGeneral(double(0.1f), 2));
  EXPECT_EQ("1", FormatoGeneral(1.0, 2));
  EXPECT_EQ("0.3", FormatoGeneral(double(0.3f), 2));
  // The digit count also decides when the exponent appears: 123 has three whole digits, more than
  // 2, so it becomes 1.2E2.
  EXPECT_EQ("1.2E2", FormatoGeneral(123.0, 2));
  EXPECT_EQ("1234568", FormatoGeneral(1234567.8, 7));
  EXPECT_EQ("1.234568E7", FormatoGeneral(12345678.0, 7));
  EXPECT_EQ("0.7", FormatoGeneral(double(0.7f), 7));
}

TEST(IntegerParsing, AcceptsWholeNumbersInRange) {
  EXPECT_EQ(42, ParsearEntero("42"));
  EXPECT_EQ(-7, ParsearEntero("-7"));
  EXPECT_EQ(7, ParsearEntero("+7"));
  EXPECT_EQ(12, ParsearEntero("  12"));
  EXPECT_EQ(255, ParsearEntero("$FF"));
  EXPECT_EQ(16, ParsearEntero("0x10"));
  EXPECT_EQ(2147483647, ParsearEntero("2147483647"));
  // Written as a subtraction because 2147483648 does not fit a 32-bit int.
  EXPECT_EQ(-2147483647 - 1, ParsearEntero("-2147483648"));
}

TEST(IntegerParsing, RefusesAnythingElseQuotingTheText) {
  for (const char* text : {"abc", "", "12 ", "1.5", "1e3", "--5", "+-5", "$", "0x", "$-5",
                           "2147483648", "99999999999999999999", "-"})
    EXPECT_EQ("'" + std::string(text) + "' is not a valid integer value",
              ErrorText([&] { ParsearEntero(text); }));
}

TEST(RealParsing, ReadsDecimalNumbersWithAPoint) {
  EXPECT_EQ(0.1L, ParsearReal("0.1"));
  EXPECT_EQ(10.0L, ParsearReal("10.0"));
  // Blanks are accepted on both sides here, while a whole number may only have them in front.
  EXPECT_EQ(-0.5L, ParsearReal(" -.5 "));
  EXPECT_EQ(3.0L, ParsearReal("+3."));
  EXPECT_EQ(1.5e-3L, ParsearReal("1.5E-3"));
  EXPECT_EQ(200.0L, ParsearReal("2e2"));
}

TEST(RealParsing, RefusesOtherTextQuotingIt) {
  for (const char* text : {"0,5", "abc", "", " ", "1e", "inf", "nan", "0x1p3", "1.2.3", "."})
    EXPECT_EQ("'" + std::string(text) + "' is not a valid floating point value",
              ErrorText([&] { ParsearReal(text); }));
}

TEST(ChangeExtension, ReplacesTheLastExtensionAfterTheFolder) {
  // Only a dot after the last separator or drive colon starts an extension. The new ending need
  // not begin with a dot: hill.sol with _s3.sol gives hill_s3.sol.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"C:\\maps\\hill.mpc", ".sol", "C:\\maps\\hill.sol"},
      {"C:\\maps\\hill", ".sol", "C:\\maps\\hill.sol"},
      {"C:\\my.maps\\hill", ".sol", "C:\\my.maps\\hill.sol"},
      {"", ".sol", ".sol"},
      {"/home/ana/my.maps/hill", ".sol", "/home/ana/my.maps/hill.sol"},
      {"/home/ana/hill.v2.mpc", ".sol", "/home/ana/hill.v2.sol"},
      {"D:hill", ".sol", "D:hill.sol"},
      {"maps/hill.sol", "_s3.sol", "maps/hill_s3.sol"},
  };
  for (const auto& [name, extension, expected] : cases)
    EXPECT_EQ(expected, CambiarExtension(name, extension)) << name;
}

TEST(BaseName, DropsFolderAndExtension) {
  EXPECT_EQ("hill", NombreSinCarpetaNiExtension("C:\\maps\\hill.mpc"));
  EXPECT_EQ("hill", NombreSinCarpetaNiExtension("/home/ana/my.maps/hill.mpc"));
  EXPECT_EQ("hill", NombreSinCarpetaNiExtension("hill"));
  EXPECT_EQ("hill.v2", NombreSinCarpetaNiExtension("maps/hill.v2.mpc"));
  EXPECT_EQ("", NombreSinCarpetaNiExtension("maps/"));
}
