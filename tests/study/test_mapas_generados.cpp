// Generated maps in studies: [[map]] tables (one map, or a family with count) made once into the
// study's folder, named uniquely with the listed maps, part of each run's identity by their
// bytes, kept by the study window, and a family of ten run and reported by gorv-cli.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "errores.h"
#include "estudio.h"
#include "estudio_editable.h"
#include "fichero_mapa.h"
#include "generador_mapas.h"
#include "huella.h"
#include "plan.h"
#include "study_meaning.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Checks maps that a study generates from its [[map]] tables, from the text of the study to the
// finished report. Most tests write this text into a scratch folder and read it as a study, which
// creates the map files under the folder named after the study file. The files and their digests
// are then compared with maps drawn directly by the generator, also after damage and after several
// processes have made them at once. Bad tables must be refused by line and key, the editable form
// must keep the tables, and an example family is run through gorv-cli.
const char* const family = R"(name = "family"
maps = ["hills30.mpc"]
seeds = "1:2"

[[map]]
name = "ridge"
generate = { rows = 12, cols = 14, seed = 5, relief = "ridges", obstacles = 5 }

[[map]]
name = "hills"
generate = { rows = 10, cols = 11, seed = 3, enemies = 2, impacts = 3, relief = "hills", lethality = "20:30" }
count = 3

[[search]]
label = "GREEDY"
algorithm = "greedy"
)";

// Gives the bytes a map must have, by calling the generator without the study reader, so that the
// two ways can be compared. Options arrive as text, as they would from a table, and are assigned
// in the order of their names because std::map sorts them.
std::string Generated(std::map<std::string, std::string> given) {
  t_opciones_mapa o;
  for (const auto& [k, v] : given) AsignarOpcionMapa(o, k, v);
  const t_mapa_generado m = GenerarMapa(o);
  return BytesMapa(m.tablero, m.num_filas, m.num_columnas);
}

class GeneratedMaps : public ::testing::Test {
 protected:
  void SetUp() override {
    // The study text lists this map by a relative name, so it must lie beside the study file
    // before any study is read.
    fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/hills30.mpc", dir_ / "hills30.mpc");
  }
  fs::path Write(const std::string& text, const std::string& name = "family.toml") {
    WriteBytes(dir_ / name, text);
    return dir_ / name;
  }
  ScratchDir dir_;
};

TEST_F(GeneratedMaps, MadeOnceIntoTheStudysFolderAfterTheListedMaps) {
  const fs::path file = Write(family);
  // The text alone draws them but writes nothing.
  const t_estudio read = LeerEstudioDeTexto(family, file);
  EXPECT_FALSE(fs::exists(dir_ / "family"));
  const t_estudio study = LeerEstudio(file);
  const fs::path maps = dir_ / "family" / "maps";
  // Listed maps come first, then the tables in the order of the text, with a family's members
  // numbered from 1. The digests and the plan's runs below rely on these positions.
  EXPECT_EQ(study.mapas,
            (std::vector<fs::path>{dir_ / "hills30.mpc", maps / "ridge.mpc", maps / "hills-1.mpc",
                                   maps / "hills-2.mpc", maps / "hills-3.mpc"}));
  // The digests are known from the text alone, before any map file exists, and must equal those of
  // the study that wrote the files.
  EXPECT_EQ(read.huellas_mapas, study.huellas_mapas);
  // The whole content of the folder is compared, so a leftover temporary file would fail here too.
  EXPECT_EQ(FilesIn(maps),
            (std::vector<std::string>{"hills-1.mpc", "hills-2.mpc", "hills-3.mpc", "ridge.mpc"}));
  EXPECT_EQ(ReadBytes(maps / "ridge.mpc"), Generated({{"rows", "12"},
                                                      {"cols", "14"},
                                                      {"seed", "5"},
                                                      {"relief", "ridges"},
                                                      {"obstacles", "5"}}));
  // A family's maps take the seeds from the table's on.
  for (int k = 1; k <= 3; ++k) {
    const std::string bytes = ReadBytes(maps / ("hills-" + std::to_string(k) + ".mpc"));
    // The table's seed is 3, so hills-1, hills-2 and hills-3 take seeds 3, 4 and 5, that is 2 + k.
    EXPECT_EQ(bytes, Generated({{"rows", "10"},
                                {"cols", "11"},
                                {"seed", std::to_string(2 + k)},
                                {"enemies", "2"},
                                {"impacts", "3"},
                                {"relief", "hills"},
                                {"lethality", "20:30"}}));
    // hills30 is at index 0 and ridge at 1, so hills-k is at k + 1: hills-1 has index 2.
    EXPECT_EQ(study.huellas_mapas[std::size_t(k) + 1], HuellaTexto(bytes));
  }
  EXPECT_NE(ReadBytes(maps / "hills-1.mpc"), ReadBytes(maps / "hills-2.mpc"));

  // Read again, a file with the right bytes is left; one with others is made again.
  struct stat before {};
  ASSERT_EQ(::stat((maps / "hills-1.mpc").c_str(), &before), 0);
  const std::string right = ReadBytes(maps / "ridge.mpc");
  WriteBytes(maps / "ridge.mpc", "damaged");
  LeerEstudio(file);
  struct stat after {};
  ASSERT_EQ(::stat((maps / "hills-1.mpc").c_str(), &after), 0);
  // An unchanged inode shows that the file was not replaced by a new one under the same name.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(ReadBytes(maps / "ridge.mpc"), right);

  // Each run's identity holds its map's file and digest, as for a listed map.
  const t_plan_estudio plan(study);
  // With one label and two seeds each map has two runs: 0 and 1 belong to hills30, so 2 is ridge's
  // first.
  const t_ejecucion_plan& run = plan.ejecuciones.at(2);
  // The path is relative to the study's folder, so it does not depend on where the scratch folder
  // is.
  EXPECT_EQ(plan.Configuracion(run)["map"]["file"], "maps/ridge.mpc");
  EXPECT_EQ(plan.Configuracion(run)["map"]["sha256"], HuellaTexto(right));
}

TEST_F(GeneratedMaps, ProcessesMakingThemAtOnceLeaveEachFileWhole) {
  const fs::path file = Write(family);
  std::string commands;
  for (int k = 0; k < 8; ++k)
    commands += Quoted(GORV_CLI) + " study status " + Quoted(file.string()) + " >/dev/null & ";
  // Each command ends in & and runs in the background, and wait holds the shell until they have
  // all ended. A bare wait returns 0 whatever they returned, so the proof is in the files checked
  // below.
  ASSERT_EQ(
      std::system(("cd " + Quoted(dir_.path().string()) + " && " + commands + "wait").c_str()), 0);
  // Read from the text, which writes nothing. LeerEstudio would make a damaged map again and so
  // hide what the processes had left.
  const t_estudio study = LeerEstudioDeTexto(family, file);
  for (const t_mapa_generado_estudio& g : study.generados)
    EXPECT_EQ(HuellaFichero(study.mapas[g.mapa]), study.huellas_mapas[g.mapa])
        << study.mapas[g.mapa];
  // One ridge and three hills; hills30 is a listed map and stays outside this folder.
  EXPECT_EQ(FilesIn(dir_ / "family" / "maps").size(), 4u);
}

TEST_F(GeneratedMaps, NamesAreUniqueOverBothAndBadTablesAreRefusedByLineAndKey) {
  const std::string head = "maps = [\"hills30.mpc\"]\nseeds = [1]\n";
  const std::string search = "[[search]]\nlabel = \"G\"\nalgorithm = \"greedy\"\n";
  const std::string ok = "generate = { rows = 6, cols = 6 }\n";
  const struct {
    std::string tables;
    int line;
    std::string key, why;
  } cases[] = {
      {"[[map]]\nname = \"hills30\"\n" + ok, 4, "name",
       "two maps are named 'hills30' (the other at line 1)"},
      {"[[map]]\nname = \"a\"\n" + ok + "[[map]]\nname = \"a\"\n" + ok, 7, "name",
       "two maps are named 'a' (the other at line 4)"},
      {"[[map]]\nname = \"f\"\n" + ok + "count = 2\n[[map]]\nname = \"f-2\"\n" + ok, 8, "name",
       "two maps are named 'f-2' (the other at line 4)"},
      {"[[map]]\nname = \"a/b\"\n" + ok, 4, "name", "cannot name a map's file"},
      {"[[map]]\n" + ok, 3, "name", "the [[map]] has no name"},
      {"[[map]]\nname = \"a\"\n", 3, "generate", "has no generate table"},
      {"[[map]]\nname = \"a\"\nsize = 3\n" + ok, 5, "size", "unknown key of a [[map]]"},
      {"[[map]]\nname = \"a\"\n" + ok + "count = 0\n", 6, "count", "expected 1 .. 1000"},
      {"[[map]]\nname = \"a\"\ngenerate = { rows = 1, cols = 6 }\n", 5, "generate.rows",
       "expected a whole number from 2 to 1000, not '1'"},
      {"[[map]]\nname = \"a\"\ngenerate = { rows = 6, cols = 6, hills = true }\n", 5,
       "generate.hills", "unknown option of a generated map (rows, cols,"},
      {"[[map]]\nname = \"a\"\ngenerate = { rows = 6, cols = 6, water = 10.5 }\n", 5,
       "generate.water", "expected an integer, a string or true"},
      {"[[map]]\nname = \"a\"\ngenerate = { rows = 6 }\n", 5, "generate", "rows and cols"},
      {"[[map]]\nname = \"a\"\ngenerate = { rows = 6, cols = 6, seed = -1 }\n", 5, "generate.seed",
       "from 0 to"},
      {"[[map]]\nname = \"a\"\ngenerate = { rows = 6, cols = 6, obstacles = 100, forest = 0, "
       "water = 0 }\n",
       3, "generate", "the map 'a': No map of these options joined"},
      {"map = 3\n", 3, "map", "expected [[map]] tables"},
      {"[[map]]\nname = \"a\"\ngenerate = { rows = 1000, cols = 1000 }\ncount = 11\n", 3,
       "generate", "more than 10000000 cells together"},
  };
  for (const auto& c : cases) {
    // The search goes after the tables so that it does not shift their line numbers.
    const fs::path file = Write(head + c.tables + search, "clash.toml");
    try {
      LeerEstudio(file);
      ADD_FAILURE() << "accepted:\n" << head + c.tables + search;
    } catch (const ErrorEstudio& error) {
      const std::string what = error.what();
      const std::string where = file.string() + ":" + std::to_string(c.line) + ": " + c.key + ": ";
      // The message must begin with file, line and key, while the reason may stand anywhere after
      // them.
      EXPECT_EQ(what.substr(0, where.size()), where) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
    }
    // A refused study must not leave even its folder behind. As the cases share one file name, a
    // folder left by one would also show in those after it.
    EXPECT_FALSE(fs::exists(dir_ / "clash")) << c.why;
  }
  // [[map]] tables alone make a study, snake_case spelling and all.
  const fs::path alone = Write(
      "seeds = [1]\n[[search]]\nlabel = \"G\"\nalgorithm = \"greedy\"\n"
      "[[map]]\nname = \"only\"\ngenerate = { rows = 5, cols = 7 }\n",
      "alone.toml");
  EXPECT_EQ(LeerEstudio(alone).mapas,
            (std::vector<fs::path>{dir_ / "alone" / "maps" / "only.mpc"}));
}

TEST_F(GeneratedMaps, TheStudyWindowKeepsTheTables) {
  const fs::path file = Write(family);
  // Taken before saving, because the save below writes over the same file.
  const std::string meaning = StudyMeaning(file);
  const t_estudio_editable e = LeerEstudioEditable(file);
  EXPECT_EQ(e.mapas, (std::vector<fs::path>{dir_ / "hills30.mpc"}));
  // The editable study lists only hills30 among its maps; the tables travel as text in otras and
  // are written back from there.
  EXPECT_NE(e.otras.find("[[map]]"), std::string::npos) << e.otras;
  GuardarEstudioEditable(e, file);
  EXPECT_EQ(StudyMeaning(file), meaning) << ReadBytes(file);
  // Without listed maps it writes no empty list, which the reader would refuse.
  t_estudio_editable only = e;
  only.mapas.clear();
  // Only the generated maps are left: ridge and the three hills.
  EXPECT_EQ(only.Comprobar(file).mapas.size(), 4u);
}

// The example: a family of ten generated maps that `study run` and `study report` make.
TEST(GeneratedFamily, TheExampleStudyRunsAndReports) {
  ScratchDir dir;
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/study/family.toml", dir / "family.toml");
  const Outcome run = RunProgram(GORV_CLI, dir.path(), "study run family.toml --jobs 4");
  ASSERT_EQ(run.status, 0) << run.output;
  const Outcome report = RunProgram(GORV_CLI, dir.path(), "study report family.toml");
  ASSERT_EQ(report.status, 0) << report.output;
  const t_estudio study = LeerEstudio(dir / "family.toml");
  ASSERT_EQ(study.mapas.size(), 10u);
  const std::string results = ReadBytes(dir / "family" / "results.csv");
  // The comma after the number keeps hills-1 from being found in hills-10.
  for (int k = 1; k <= 10; ++k)
    EXPECT_NE(results.find("hills-" + std::to_string(k) + ","), std::string::npos) << results;
  const Outcome status = RunProgram(GORV_CLI, dir.path(), "study status family.toml");
  EXPECT_EQ(status.status, 0) << status.output;
}

}  // namespace
