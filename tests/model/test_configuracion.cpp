/*
 * Feeds INI texts through the settings reader and compares the fields it fills with literal
 * values. LoadText puts a text into a file in a ScratchDir, reads it with LeerConfiguracion and
 * returns the settings together with what the MessageRecorder collected, so a case can check
 * values and complaints side by side. Cases about a missing or unreadable path set the directory
 * up themselves. The last case starts from settings instead: TextoConfiguracion turns them into
 * text, which is read back both from a file and straight from memory.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "configuracion.h"
#include "settings_bits.h"
#include "test_support.h"
#include "texto.h"

namespace {

struct Loaded {
  t_configuracion settings;
  std::vector<std::string> messages;
};

Loaded LoadText(const std::string& text) {
  ScratchDir dir;
  WriteBytes(dir / "tuk_GORV.ini", text);
  MessageRecorder recorder;
  Loaded loaded{LeerConfiguracion(dir / "tuk_GORV.ini", recorder), {}};
  // Copied out once the read has finished, because the recorder ends with this function.
  loaded.messages = recorder.messages;
  return loaded;
}

// The comparisons are exact, so the literals need their f suffix: 0.1f widened to double is
// 0.100000001490116, which differs from the double 0.1.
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

// 257 - 256 gives 1 and -1 + 256 gives 255, so an out-of-range byte value is neither clamped nor
// replaced by its default.
TEST(Settings, ByteKeysWrapModulo256) {
  const t_configuracion s = LoadText("[GORV_Algorithm]\nALPHA=257\nBETA=-1\n").settings;
  EXPECT_EQ(1, s.ALPHA);
  EXPECT_EQ(255, s.BETA);
}

// A word, an empty value and a fraction each fall back without a message, unlike a bad float,
// which is reported.
TEST(Settings, IntegerKeyThatIsNoIntegerKeepsItsDefault) {
  const Loaded loaded = LoadText(
      "[Unit]\nAdquisition_Capability=far\nMax_Height_Difference_Can_Go_Trough=\n"
      "[Enemy]\nAdquisition_Capability=2.5\n");
  EXPECT_TRUE(loaded.messages.empty());
  EXPECT_EQ(18, loaded.settings.cap_adquisicion_unidad);
  EXPECT_EQ(2, loaded.settings.max_dif_altura);
  EXPECT_EQ(18, loaded.settings.cap_adquisicion_enemigo);
}

// The keys before the bad one, ALPHA and RHO, keep their values from the file. From q0 on the
// defaults stand, so the well-formed PHI=0.3 still ends as 0.1 and WEIGHT_EV2_HZ=99 as 10.
TEST(Settings, BadFloatIsReportedAndLeavesItAndTheKeysAfterItAtTheirDefaults) {
  const Loaded loaded = LoadText(
      "[Unit]\nAdquisition_Capability=10\n[GORV_Algorithm]\nALPHA=5\nRHO=0.05\n"
      "q0=0,9\nPHI=0.3\nWEIGHT_N1_RESOURCES=0.7\nWEIGHT_EV2_HZ=99\n");
  // Fatal on purpose: the next line indexes messages[0], which must exist.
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

// 1e300 fits a double but lies far above the largest float, about 3.4e38. It must be refused as
// text rather than become infinity.
TEST(Settings, FloatTooLargeForASingleValueIsABadFloat) {
  const Loaded loaded = LoadText("[GORV_Algorithm]\nRHO=1e300\n");
  ASSERT_EQ(1u, loaded.messages.size());
  EXPECT_EQ("'1e300' is not a valid floating point value", loaded.messages[0]);
  ExpectDefaultFloats(loaded.settings);
}

// The byte order mark must not hide the first section header, and the commented RHO does not
// count. The first value wins, so RHO is 0.2 and not 0.3, with blanks and quotes removed. The
// second [Unit] cannot change the 9 to 4, but it does add the height key that the first one lacks.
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
  // A directory under the file's name exists but cannot be read as a file, which separates this
  // case from the silent missing file.
  std::filesystem::create_directory(dir / "tuk_GORV.ini");
  MessageRecorder recorder;
  const t_configuracion s = LeerConfiguracion(dir / "tuk_GORV.ini", recorder);
  ASSERT_EQ(1u, recorder.messages.size());
  EXPECT_NE(std::string::npos, recorder.messages[0].find((dir / "tuk_GORV.ini").string()));
  EXPECT_EQ(18, s.cap_adquisicion_unidad);
  ExpectDefaultFloats(s);
}

TEST(Settings, FileLiesBesideTheExecutable) {
  const std::filesystem::path path = RutaConfiguracion();
  EXPECT_EQ("tuk_GORV.ini", path.filename());
  // Relies on the test program being called model_tests; renaming it breaks this check.
  EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "model_tests"));
}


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
  // The float just above 0.1f: writing it as 0.1 would read back one step too low, so more digits
  // are needed.
  s.WEIGHT_N1_VISIB = std::nextafter(0.1f, 1.0f);
  s.WEIGHT_N1_TARGET_DIST = 16777216.0f;
  // Compares equal to 0.0f with ==, so only a comparison of bits can notice a lost sign.
  s.WEIGHT_N1_HEALTH = -0.0f;
  s.WEIGHT_N2_VISIB = 1.0f / 3.0f;
  s.WEIGHT_N2_TARGET_DIST = 1e-7f;
  s.WEIGHT_EV1_HZ = 0.0f;
  // The nearest float is 123456.7890625, and the written text has to lead back to exactly that
  // value.
  s.WEIGHT_EV2_HZ = 123456.789f;
  const Loaded loaded = LoadText(TextoConfiguracion(s));
  EXPECT_TRUE(loaded.messages.empty());
  EXPECT_EQ(Bits(loaded.settings), Bits(s));
  MessageRecorder recorder;
  EXPECT_EQ(Bits(ConfiguracionDeTexto(TextoConfiguracion(s), recorder)), Bits(s));

  // Short values keep their short texts, so the written file reads as a person wrote it.
  const std::string defaults = TextoConfiguracion(t_configuracion{});
  // The closing newline in each pattern matters: "RHO=0.1\n" would not be found if the writer put
  // out 0.100000001.
  for (const char* line : {"[Unit]\nAdquisition_Capability=18\n", "\n[Enemy]\n", "ALPHA=1\n",
                           "RHO=0.1\n", "q0=0.4\n", "WEIGHT_N1_VISIB=0.05\n", "WEIGHT_EV2_HZ=10\n"})
    EXPECT_NE(defaults.find(line), std::string::npos) << line << "\n" << defaults;

  // Any finite single value at all, from a fixed stream of bit patterns.
  std::mt19937 bits(20261220);
  for (int i = 0; i < 20000; ++i) {
    // The generator's result type may be wider than 32 bits, while bit_cast needs both sides to
    // have the same size.
    const float f = std::bit_cast<float>(std::uint32_t(bits()));
    // Infinities and NaNs have all exponent bits set, which is 1 pattern in 256, so roughly 78 of
    // the 20000 draws are skipped.
    if (!std::isfinite(f)) continue;
    t_configuracion one;
    one.PHI = f;
    MessageRecorder silent;
    ASSERT_EQ(
        std::bit_cast<std::uint32_t>(ConfiguracionDeTexto(TextoConfiguracion(one), silent).PHI),
        std::bit_cast<std::uint32_t>(f))
        << TextoConfiguracion(one);
  }
}
