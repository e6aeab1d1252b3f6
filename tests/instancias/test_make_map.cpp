// gorv-cli make-map: the map it writes is the generator's, and what it refuses leaves nothing.
#include <gtest/gtest.h>

#include "fichero_mapa.h"
#include "generador_mapas.h"
#include "test_support.h"

namespace {

// Both program runs share this text, and the pairs assigned in the first test repeat it by hand.
// Change one and the other must follow, or the byte comparison fails.
const std::string options = "--rows 14 --cols 18 --seed 5 --enemies 3 --impacts 4 --relief ridges";

TEST(MakeMap, WritesTheGeneratorsBytesAndSaysWhatItMade) {
  ScratchDir dir;
  const Outcome first = RunProgram(GORV_CLI, dir.path(), "make-map a.mpc " + options);
  ASSERT_EQ(first.status, 0) << first.output;
  const Outcome second = RunProgram(GORV_CLI, dir.path(), "make-map b.mpc " + options);
  ASSERT_EQ(second.status, 0) << second.output;
  // The two files come from separate processes, so nothing that differs between runs may reach the
  // output.
  EXPECT_EQ(ReadBytes(dir / "a.mpc"), ReadBytes(dir / "b.mpc"));

  t_opciones_mapa o;
  // The same options without their leading dashes, given straight to the library.
  for (const auto& [k, v] : {std::pair{"rows", "14"},
                             {"cols", "18"},
                             {"seed", "5"},
                             {"enemies", "3"},
                             {"impacts", "4"},
                             {"relief", "ridges"}})
    AsignarOpcionMapa(o, k, v);
  const t_mapa_generado map = GenerarMapa(o);
  EXPECT_EQ(ReadBytes(dir / "a.mpc"), BytesMapa(map.tablero, map.num_filas, map.num_columnas));
  EXPECT_NE(first.output.find("14 rows x 18 columns, seed 5"), std::string::npos) << first.output;
  // The number of tries is taken from the library's own run, so the program's report is checked
  // without fixing a number here.
  EXPECT_NE(first.output.find("3 enemies; joined at try " + std::to_string(map.intentos)),
            std::string::npos)
      << first.output;
  // The exact listing also shows that no temporary file stays behind.
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"a.mpc", "b.mpc"}));
}

TEST(MakeMap, RefusesBadOptionsAndOutputsItCannotWriteSafely) {
  ScratchDir dir;
  // Existing content makes an early truncation visible: a command that opened its output before
  // checking its options would lose these bytes.
  WriteBytes(dir / "kept.mpc", "old bytes");
  std::filesystem::create_directory(dir / "folder");
  // In the case with water 50 and forest 50 those two alone make exactly 100, so the refusal
  // depends on the default share of obstacles being added.
  const struct {
    std::string arguments;
    std::string says;
  } cases[] = {
      {"kept.mpc --rows 1001 --cols 5",
       "--rows: expected a whole number from 2 to 1000, not '1001'"},
      {"kept.mpc --rows 5", "--cols is required"},
      {"kept.mpc --rows 5 --cols 5 --water 50 --forest 50", "together at most 100"},
      {"kept.mpc --rows 5 --cols 5 --lethality 9", "--lethality: expected MIN:MAX"},
      {"kept.mpc --rows 5 --cols 5 --origin 1,1", "give both"},
      {"kept.mpc --rows 5 --cols 5 --origin 1,1 --target 2,2 --corners", "excludes"},
      {"kept.mpc --rows 6 --cols 6 --obstacles 100 --forest 0 --water 0", "in 100 tries"},
      {"folder --rows 5 --cols 5", "(a folder)"},
      {"/dev/null --rows 5 --cols 5", "not a regular file"},
      {"missing/x.mpc --rows 5 --cols 5", "Cannot write the file"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunProgram(GORV_CLI, dir.path(), "make-map " + c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments << ": " << outcome.output;
    EXPECT_NE(outcome.output.find(c.says), std::string::npos)
        << c.arguments << ": " << outcome.output;
  }
  // Checked once after all the cases, so damage by any of them shows here.
  EXPECT_EQ(ReadBytes(dir / "kept.mpc"), "old bytes");
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"folder", "kept.mpc"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));

  // Created only now, since the listing above must not contain it.
  std::filesystem::create_directory(dir / "locked");
  ReadOnlyFolder locked(dir / "locked");
  // Where the folder stays writable the command would succeed, and the check below would mean
  // nothing.
  if (!locked.usable()) GTEST_SKIP() << "no way to make a folder read-only here";
  const Outcome outcome =
      RunProgram(GORV_CLI, dir.path(), "make-map locked/x.mpc --rows 5 --cols 5");
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("locked/x.mpc"), std::string::npos) << outcome.output;
}

}  // namespace
