// The study file: what it reads, the runs it makes, and the errors that name file, line and key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "errores.h"
#include "estudio.h"
#include "plan.h"
#include "registro.h"
#include "test_support.h"

namespace {

// A study text refused at one line and key for a reason the message names.
struct Refusal {
  // The whole study file as it will be written to disk, since the expected line is counted from
  // its first character.
  std::string text;
  int line;
  // `key` is the text printed after the line number: a plain key, a dotted one such as
  // `reference_points.hills30`, or `(syntax)` when the TOML itself does not parse. `why` need only
  // occur somewhere in the message, so an empty one accepts any reason.
  std::string key, why;
};

// A folder holding two maps and a study file written by the test.
class StudyFile : public ::testing::Test {
 protected:
  // One map goes in a subfolder and the other beside the study file, so the studies below reach
  // them by relative paths of both kinds. Tests that need other maps copy hills30.mpc under a new
  // name.
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "maps");
    std::filesystem::copy_file(std::string(GORV_EXAMPLES_DIR) + "/open15.mpc",
                               dir_ / "maps" / "open15.mpc");
    std::filesystem::copy_file(std::string(GORV_EXAMPLES_DIR) + "/hills30.mpc",
                               dir_ / "hills30.mpc");
  }
  // The file name is the same on each call, so a second study in one test replaces the first on
  // disk. A `t_estudio` read earlier is still compared afterwards, so tests must rely on what was
  // read and not on the file.
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path file = dir_ / "trial.toml";
    WriteBytes(file, text);
    return file;
  }
  // The study of `text` is refused at that line and key, for the reason `why` names.
  void ExpectRefused(const std::string& text, int line, const std::string& key,
                     const std::string& why) {
    // Only `ErrorEstudio` counts as a refusal. Any other exception leaves this function and fails
    // the running test, while an accepted text is recorded as a failure without stopping the table
    // of cases that calls it.
    const std::filesystem::path file = Write(text);
    try {
      LeerEstudio(file);
      ADD_FAILURE() << "accepted:\n" << text;
    } catch (const ErrorEstudio& error) {
      const std::string what = error.what();
      const std::string where = file.string() + ":" + std::to_string(line) + ": " + key + ": ";
      EXPECT_EQ(what.substr(0, where.size()), where) << what << "\n" << text;
      // Searching for an empty string succeeds at position 0, so the syntax case passes whatever
      // the parser's own wording is.
      EXPECT_NE(what.find(why), std::string::npos) << what;
    }
  }
  // GoogleTest builds a new fixture object for each test, so files, links and FIFOs made in one
  // test are not seen by the next.
  ScratchDir dir_;
};

const char* const good_study = R"(name = "trial"
maps = ["maps/open15.mpc", "hills30.mpc"]
seeds = [9, 2, 5]

[[search]]
label = "GORV-RD"
algorithm = "gorv"
rule = "RD"
iterations = 12
ants = 4
variable-lambda = true
balance = 30
health = 900
resources = 1500.5

[[search]]
label = "mo_ls.2"
algorithm = "moacs"
local-search = true
ls-rounds = 3
no-refine = true
stats = true
radius = 7
)";

TEST_F(StudyFile, ReadsMapsSeedsAndSearchesWithTheRunDefaults) {
  const t_estudio study = LeerEstudio(Write(good_study));
  EXPECT_EQ(study.nombre, "trial");
  EXPECT_TRUE(study.fichero.is_absolute());
  EXPECT_EQ(study.Carpeta(), study.fichero.parent_path() / "trial");
  // ASSERT and not EXPECT, because the lines below index the vector and would read past its end if
  // a map were missing. The same holds for the other size checks in these tests.
  ASSERT_EQ(study.mapas.size(), 2u);
  // `equivalent` asks whether both paths lead to the same file, so the test does not depend on how
  // the reader spells the resolved path.
  EXPECT_TRUE(std::filesystem::equivalent(study.mapas[0], dir_ / "maps" / "open15.mpc"));
  EXPECT_TRUE(std::filesystem::equivalent(study.mapas[1], dir_ / "hills30.mpc"));
  EXPECT_EQ(study.semillas, (std::vector<std::int32_t>{9, 2, 5}));
  ASSERT_EQ(study.busquedas.size(), 2u);

  const t_opciones_ejecucion& a = study.busquedas[0].opciones;
  EXPECT_EQ(study.busquedas[0].etiqueta, "GORV-RD");
  EXPECT_EQ(a.algorithm, "gorv");
  EXPECT_EQ(a.rule, "RD");
  EXPECT_EQ(a.iterations, 12);
  EXPECT_EQ(a.ants, 4);
  EXPECT_TRUE(a.variable_lambda);
  EXPECT_EQ(a.balance, 30);
  EXPECT_EQ(a.health, 900.0);
  EXPECT_EQ(a.resources, 1500.5);
  EXPECT_FALSE(a.local_search);
  // The first search sets neither local search nor its rounds, so the rounds hold the default of
  // 10 even though nothing will use them.
  EXPECT_EQ(a.ls_rounds, 10);
  // The radius is optional: left out, it stays empty and is not given a number, so "not set" can
  // be told from any value.
  EXPECT_FALSE(a.radius.has_value());

  // Keys left out keep the defaults of `gorv-cli run`.
  const t_opciones_ejecucion& b = study.busquedas[1].opciones;
  // Expected values come from a default-constructed object and not from literals, so changing a
  // default of `run` does not break this test.
  const t_opciones_ejecucion defaults;
  EXPECT_EQ(b.algorithm, "moacs");
  EXPECT_TRUE(b.local_search);
  EXPECT_EQ(b.ls_rounds, 3);
  EXPECT_TRUE(b.no_refine);
  EXPECT_TRUE(b.stats);
  // Comparing an optional with 7 is false when it is empty, so this checks both that the radius
  // was set and its value.
  EXPECT_EQ(b.radius, 7);
  EXPECT_EQ(b.rule, defaults.rule);
  EXPECT_EQ(b.iterations, defaults.iterations);
  EXPECT_EQ(b.ants, defaults.ants);
  EXPECT_EQ(b.balance, defaults.balance);
  EXPECT_EQ(b.health, defaults.health);
}

// `run` keeps no trace unless asked; a study's searches trace every 10 iterations unless asked.
TEST_F(StudyFile, SearchesTraceEveryTenIterationsUnlessTheySayOtherwise) {
  EXPECT_EQ(t_opciones_ejecucion{}.trace, 0);
  const t_estudio plain = LeerEstudio(Write(good_study));
  for (const t_busqueda_estudio& b : plain.busquedas) EXPECT_EQ(b.opciones.trace, 10);
  // The explicit `trace = 0` is the case that matters: a reader that took 0 to mean "not given"
  // would replace it with the study default of 10.
  const t_estudio told = LeerEstudio(Write(
      "maps = [\"hills30.mpc\"]\nseeds = [1]\n[[search]]\nlabel = \"off\"\nalgorithm = "
      "\"gorv\"\ntrace = 0\n[[search]]\nlabel = \"three\"\nalgorithm = \"mono\"\ntrace = 3\n"));
  ASSERT_EQ(told.busquedas.size(), 2u);
  EXPECT_EQ(told.busquedas[0].opciones.trace, 0);
  EXPECT_EQ(told.busquedas[1].opciones.trace, 3);
  // One map, two searches and one seed make two runs, so run 1 belongs to the search `three`. Its
  // trace must survive the step from study to run options.
  EXPECT_EQ(OpcionesEjecucion(told, EjecucionesEstudio(told)[1]).trace, 3);
}

TEST_F(StudyFile, RunsGoMapsThenSearchesThenSeedsEachInItsFolder) {
  const t_estudio study = LeerEstudio(Write(good_study));
  const std::vector<t_ejecucion_estudio> runs = EjecucionesEstudio(study);
  // 2 maps x 2 searches x 3 seeds = 12 runs.
  ASSERT_EQ(runs.size(), 12u);
  std::size_t i = 0;
  // The seed changes fastest and the map slowest, so a run's index is map * 6 + search * 3 +
  // position of the seed. Seeds keep the order of the file: 9, 2, 5.
  for (std::size_t m = 0; m < 2; ++m)
    for (std::size_t b = 0; b < 2; ++b)
      for (const std::int32_t seed : {9, 2, 5}) {
        EXPECT_EQ(runs[i].indice, i);
        EXPECT_EQ(runs[i].mapa, m);
        EXPECT_EQ(runs[i].busqueda, b);
        EXPECT_EQ(runs[i].semilla, seed);
        ++i;
      }
  // 1 * 6 + 1 * 3 + 1 = 10: second map, second search, second seed in file order.
  const t_ejecucion_estudio& run = runs[10];  // hills30, second search, seed 2
  EXPECT_EQ(CarpetaEjecucion(study, run),
            study.Carpeta() / "runs" / "hills30" / "mo_ls.2" / "seed-2");
  // The run's options are the search's own plus what differs by run: its seed, its map and a
  // solutions file inside its folder. `ls_rounds` shows that the search's values came through.
  const t_opciones_ejecucion options = OpcionesEjecucion(study, run);
  EXPECT_EQ(options.seed, 2);
  EXPECT_EQ(options.map_file, study.mapas[1].string());
  EXPECT_EQ(options.solutions_file, (CarpetaEjecucion(study, run) / "hills30.sol").string());
  EXPECT_EQ(options.ls_rounds, 3);

  // The plan holds the same runs, each with its folder, and what each record must hold: the
  // search's values and settings, then its own map and seed.
  const t_plan_estudio plan(study);
  ASSERT_EQ(plan.ejecuciones.size(), runs.size());
  const t_ejecucion_plan& planned = plan.ejecuciones[10];
  EXPECT_EQ(planned.carpeta, CarpetaEjecucion(study, run));
  EXPECT_EQ(plan.Opciones(planned).solutions_file, options.solutions_file);
  // The configuration records the values its algorithm reads and leaves out the rest, which is why
  // MOACS has no `rule` here although the options object holds the default one.
  const t_json configuration = plan.Configuracion(planned);
  EXPECT_EQ(configuration["algorithm"], "moacs");
  EXPECT_EQ(configuration["options"]["ls-rounds"], 3);
  EXPECT_EQ(configuration["options"]["radius"], 7);
  EXPECT_FALSE(configuration["options"].contains("rule")) << "MOACS reads no rule";
  EXPECT_EQ(configuration["options"]["no-refine"], true);
  // Run 0 belongs to the first search, which does not mention `no-refine`. The value is recorded
  // all the same, as its default.
  EXPECT_EQ(plan.Configuracion(plan.ejecuciones[0])["options"]["no-refine"], false);
  // The map path is written relative to the study's results folder, not to the study file: from
  // `<dir>/trial`, one step up reaches `<dir>/hills30.mpc`.
  EXPECT_EQ(configuration["map"]["file"], "../hills30.mpc");
  EXPECT_EQ(configuration["seed"], 2);
  // 0 * 6 + 1 * 3 + 0 = 3. It shares the search with run 10 but neither the map nor the seed, so
  // once those two entries are erased the configurations must be equal.
  t_json same_search = plan.Configuracion(plan.ejecuciones[3]);  // open15, same search, seed 9
  EXPECT_EQ(same_search["map"]["file"], "../maps/open15.mpc");
  same_search.erase("map");
  same_search.erase("seed");
  t_json search_part = configuration;
  search_part.erase("map");
  search_part.erase("seed");
  EXPECT_EQ(same_search, search_part);
  // Nothing has been run and no run folder was made here, so the state is "missing".
  EXPECT_EQ(plan.Estado(planned), t_estado_ejecucion::falta);
}

// "union" unless told; the study's own form for every map, a map's own over it.
TEST_F(StudyFile, ReferencePointsAreUnionUnlessTheStudyOrTheMapSaysOtherwise) {
  using t_tipo = t_forma_referencia::t_tipo;
  const t_estudio plain = LeerEstudio(Write(good_study));
  // There is one entry for each map, in map order, even when the study says nothing of reference
  // points.
  ASSERT_EQ(plain.referencias.size(), 2u);
  for (std::size_t m = 0; m < 2; ++m) EXPECT_EQ(plain.Referencia(m).tipo, t_tipo::conjunta);
  const std::string head = "maps = [\"maps/open15.mpc\", \"hills30.mpc\"]\nseeds = [1]\n";
  const std::string search = "[[search]]\nlabel = \"A\"\nalgorithm = \"gorv\"\n";
  // In TOML a bare key belongs to the table opened before it, so `reference_point` must come
  // before `[[search]]`; after it, it would be read as a key of that search. The map's own entry
  // is named by the file name without its extension.
  const t_estudio exact = LeerEstudio(Write(head + "reference_point = \"exact\"\n" + search +
                                            "[reference_points]\nhills30 = [120, 300.5]\n"));
  EXPECT_EQ(exact.Referencia(0).tipo, t_tipo::exacta);
  EXPECT_EQ(exact.Referencia(1).tipo, t_tipo::dada);
  EXPECT_EQ(exact.Referencia(1).punto.ff, 120.0);
  EXPECT_EQ(exact.Referencia(1).punto.fs, 300.5);
  // Here the precedence is turned round: the study gives a point and the map asks for `union`. Map
  // 0 takes its own form and map 1 falls back to the study's point, whose `2e3` reads as 2000. The
  // table stands before the search this time, so the order of tables has no effect.
  const t_estudio given = LeerEstudio(Write(head + "reference_point = [10, 2e3]\n" +
                                            "[reference_points]\nopen15 = \"union\"\n" + search));
  EXPECT_EQ(given.Referencia(0).tipo, t_tipo::conjunta);
  EXPECT_EQ(given.Referencia(1).tipo, t_tipo::dada);
  EXPECT_EQ(given.Referencia(1).punto.fs, 2000.0);
}

TEST_F(StudyFile, FiguresAreOneColumnWideAndUntitledUnlessTheStudySaysOtherwise) {
  using t_ancho = t_estudio::t_ancho_figuras;
  const t_estudio plain = LeerEstudio(Write(good_study));
  EXPECT_EQ(plain.ancho_figuras, t_ancho::columna);
  EXPECT_FALSE(plain.titulos_figuras);
  const std::string head = "maps = [\"hills30.mpc\"]\nseeds = [1]\n";
  const std::string search = "[[search]]\nlabel = \"A\"\nalgorithm = \"gorv\"\n";
  // Each row's keys go between the head and the first `[[search]]`, where they are still keys of
  // the study itself. The last row gives the two keys in the other order and states the default
  // for titles outright.
  const struct {
    const char* keys;
    t_ancho ancho;
    bool titulos;
  } cases[] = {
      {"figure_width = \"page\"\n", t_ancho::pagina, false},
      {"figure_width = \"column\"\nfigure_titles = true\n", t_ancho::columna, true},
      {"figure_titles = false\nfigure_width = \"page\"\n", t_ancho::pagina, false},
  };
  for (const auto& c : cases) {
    const t_estudio study = LeerEstudio(Write(head + c.keys + search));
    EXPECT_EQ(study.ancho_figuras, c.ancho) << c.keys;
    EXPECT_EQ(study.titulos_figuras, c.titulos) << c.keys;
  }
}

// Both ends are included when the step lands on them. `1:10:4` gives 1, 5, 9, as 13 would pass the
// end, and `-2:1:2` gives -2, 0. `3:1` has the default step of 1 and starts past its end, so the
// result is an empty list and no error; it is the study reader that refuses a study without seeds.
TEST(SeedRange, ListsFromFirstToLastByStep) {
  const struct {
    const char* text;
    std::vector<std::int32_t> seeds;
  } cases[] = {
      {"1:3", {1, 2, 3}},    {"4:4", {4}}, {"1:10:4", {1, 5, 9}},
      {"5:1:-2", {5, 3, 1}}, {"3:1", {}},  {"-2:1:2", {-2, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(SemillasDeRango(c.text), c.seeds) << c.text;
  // A lone number, a step of zero, which would never reach the end, a part that is not a number
  // and an empty part all throw. The check accepts any standard exception, so it does not fix the
  // type.
  for (const char* bad : {"7", "1:5:0", "a:3", "1:", "1:3:x"})
    EXPECT_THROW(SemillasDeRango(bad), std::exception) << bad;
}

TEST_F(StudyFile, BadFilesNameTheFileTheLineAndTheKey) {
  const std::string head = "maps = [\"hills30.mpc\"]\nseeds = \"1:2\"\n";
  const std::string search = "[[search]]\nlabel = \"A\"\nalgorithm = \"gorv\"\n";
  const Refusal cases[] = {
      {head + search + "speed = 3\n", 6, "speed", "unknown key"},
      {head + "colour = \"red\"\n" + search, 3, "colour", "unknown key"},
      {head + search + "ants = \"20\"\n", 6, "ants", "expected an integer"},
      {head + search + "ants = 2.5\n", 6, "ants", "expected an integer"},
      {head + search + "local-search = 1\n", 6, "local-search", "expected true or false"},
      {head + search + "health = \"x\"\n", 6, "health", "expected a number"},
      {head + search + "iterations = 9999999999\n", 6, "iterations", "32 bits"},
      {head + search + "balance = 101\n", 6, "balance", "0 .. 100"},
      {head + search + "rule = \"RX\"\n", 6, "rule", "RT"},
      {head + search + "trace = -1\n", 6, "trace", "0 (no trace) or more"},
      {head + search + "trace = \"10\"\n", 6, "trace", "expected an integer"},
      {head + search + "settings = \"none.ini\"\n", 6, "settings", "does not exist"},
      {head + search + search, 7, "label", "line 4"},
      {head + "[[search]]\nlabel = \"a b\"\nalgorithm = \"gorv\"\n", 4, "label", "letters"},
      {head + "[[search]]\nlabel = \"x/y\"\nalgorithm = \"gorv\"\n", 4, "label", "letters"},
      {head + "[[search]]\nlabel = \"A\"\nalgorithm = \"exact\"\n", 5, "algorithm", "not a search"},
      {head + "[[search]]\nlabel = \"A\"\nalgorithm = \"ant\"\n", 5, "algorithm", "not a search"},
      {head + "[[search]]\nalgorithm = \"gorv\"\n", 3, "label", "needs a label"},
      {head + "[[search]]\nlabel = \"A\"\n", 3, "algorithm", "needs an algorithm"},
      {"maps = [\"hills30.mpc\",\n  \"gone.mpc\"]\nseeds = \"1:2\"\n" + search, 2, "maps",
       "does not exist"},
      {"maps = [\"hills30.mpc\", \"./hills30.mpc\"]\nseeds = \"1:2\"\n" + search, 1, "maps",
       "two maps"},
      {"maps = []\nseeds = \"1:2\"\n" + search, 1, "maps", "empty"},
      {"maps = \"hills30.mpc\"\nseeds = \"1:2\"\n" + search, 1, "maps", "list"},
      {"maps = [\"hills30.mpc\"]\nseeds = []\n" + search, 2, "seeds", "empty"},
      {"maps = [\"hills30.mpc\"]\nseeds = \"5:1\"\n" + search, 2, "seeds", "empty"},
      {"maps = [\"hills30.mpc\"]\nseeds = \"1-5\"\n" + search, 2, "seeds", "FIRST:LAST"},
      {"maps = [\"hills30.mpc\"]\nseeds = [1, 2, 1]\n" + search, 2, "seeds", "twice"},
      {"maps = [\"hills30.mpc\"]\nseeds = [1, \"2\"]\n" + search, 2, "seeds", "integer"},
      {"maps = [\"hills30.mpc\"]\n" + search, 1, "seeds", "no seeds"},
      {"seeds = \"1:2\"\n" + search, 1, "maps", "no map"},
      {head, 1, "search", "no [[search]]"},
      {head + "search = 3\n", 3, "search", "[[search]]"},
      {head + "figure_width = \"wide\"\n" + search, 3, "figure_width",
       "expected \"column\" or \"page\", not \"wide\""},
      {head + "figure_width = 7\n" + search, 3, "figure_width", "expected a string"},
      {head + "figure_titles = \"yes\"\n" + search, 3, "figure_titles", "expected true or false"},
      {head + search + "ants = \n", 6, "(syntax)", ""},
      {head + "reference_point = \"worst\"\n" + search, 3, "reference_point", "\"union\" or"},
      {head + "reference_point = 3\n" + search, 3, "reference_point", "\"exact\", \"union\""},
      {head + "reference_point = [1]\n" + search, 3, "reference_point", "two numbers"},
      {head + "reference_point = [1, 2, 3]\n" + search, 3, "reference_point", "two numbers"},
      {head + "reference_point = [1, \"2\"]\n" + search, 3, "reference_point", "a number"},
      {head + "reference_point = [0, 2]\n" + search, 3, "reference_point", "finite positive"},
      {head + "reference_point = [1, -2.5]\n" + search, 3, "reference_point", "finite positive"},
      {head + "reference_point = [inf, 2]\n" + search, 3, "reference_point", "finite positive"},
      {head + "reference_point = [1, nan]\n" + search, 3, "reference_point", "finite positive"},
      {head + "reference_points = \"exact\"\n" + search, 3, "reference_points", "a table"},
      {head + "[reference_points]\nopen15 = \"exact\"\n" + search, 4, "reference_points.open15",
       "not the name of a map of the study (hills30)"},
      {head + "[reference_points]\nhills30 = [5, 0]\n" + search, 4, "reference_points.hills30",
       "finite positive"},
      {head + "[reference_points]\nhills30 = true\n" + search, 4, "reference_points.hills30",
       "\"exact\", \"union\""},
  };
  // The checks inside record failures without stopping, so one run of the test lists all the rows
  // that disagree.
  for (const auto& c : cases) ExpectRefused(c.text, c.line, c.key, c.why);
}

// Values no run could mean, options a search would ignore and inputs that are no map: each is
// refused where it is written, before anything runs.
TEST_F(StudyFile, NonsenseIsRefusedBeforeAnythingRuns) {
  WriteBytes(dir_ / "not-a-map.mpc", "this is a text file, not a map at all: a list of things to do\n");
  // A valid map whose name is the only fault: without its extension `...mpc` leaves `..`, which as
  // a folder name would lead out of the study's `runs` folder.
  WriteBytes(dir_ / "...mpc", ReadBytes(dir_ / "hills30.mpc"));
  WriteBytes(dir_ / "alpah.ini", "[GORV_Algorithm]\nALPAH=3\n");
  WriteBytes(dir_ / "section.ini", "; tuned\n[GORV_Algoritm]\nALPHA=3\n");
  WriteBytes(dir_ / "rho.ini", "[GORV_Algorithm]\nALPHA=3\nRHO=abc\n");
  const std::filesystem::path fifo = dir_ / "pipe.mpc";
  // Opening a FIFO to read waits until something opens it to write, so a reader that did not look
  // at the kind of file first would hang this test and not fail it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string head = "maps = [\"hills30.mpc\"]\nseeds = \"1:2\"\n";
  const auto search = [](const std::string& algorithm, const std::string& keys) {
    return "[[search]]\nlabel = \"A\"\nalgorithm = \"" + algorithm + "\"\n" + keys;
  };
  const auto maps = [](const std::string& map) {
    return "maps = [\"" + map + "\"]\nseeds = \"1:2\"\n[[search]]\nlabel = \"A\"\n"
           "algorithm = \"gorv\"\n";
  };
  const Refusal cases[] = {
      {head + search("gorv", "q0 = 7.5\n"), 6, "q0", "7.5 must lie in [0, 1]"},
      {head + search("gorv", "q0 = -2\n"), 6, "q0", "-2 must lie in [0, 1]"},
      {head + search("moacs", "PHI = -5\n"), 6, "PHI", "-5 must lie in [0, 1]"},
      {head + search("gorv", "ants = 0\n"), 6, "ants", "0 is too small: at least 1"},
      {head + search("biant", "iterations = 0\n"), 6, "iterations", "at least 1"},
      {head + search("greedy", "iterations = 0\n"), 6, "iterations", "at least 1"},
      {head + search("gorv", "variable-lambda = true\nants = 1\n"), 7, "ants",
       "at least 2 with variable-lambda"},
      {head + search("gorv", "local-search = true\nls-rounds = 0\n"), 7, "ls-rounds", "at least 1"},
      {head + search("gorv", "ls-rounds = 4\n"), 6, "ls-rounds", "only with local-search = true"},
      {head + search("greedy", "local-search = true\n"), 6, "local-search",
       "the search 'greedy' does not read it"},
      {head + search("greedy", "ants = 10\n"), 6, "ants", "does not read it"},
      {head + search("mono", "variable-lambda = false\n"), 6, "variable-lambda",
       "does not read it"},
      {head + search("moacs", "rule = \"RD\"\n"), 6, "rule", "does not read it"},
      {head + search("gorv", "settings = \".\"\n"), 6, "settings", "is a folder"},
      {head + search("gorv", "settings = \"alpah.ini\"\n"), 6, "settings",
       "alpah.ini:2: ALPAH: unknown key"},
      {head + search("gorv", "settings = \"section.ini\"\n"), 6, "settings",
       "section.ini:2: [GORV_Algoritm]: unknown section"},
      {head + search("gorv", "settings = \"rho.ini\"\n"), 6, "settings",
       "rho.ini:3: RHO: 'abc'"},
      {head + search("gorv", "settings = \"/etc/passwd\"\n"), 6, "settings", "/etc/passwd:1: "},
      {head + search("gorv", "settings = \"/dev/zero\"\n"), 6, "settings",
       "is not a regular file"},
      {head + "[[search]]\nlabel = \".\"\nalgorithm = \"gorv\"\n", 4, "label",
       "a label cannot be '.' or '..'"},
      {head + "[[search]]\nlabel = \"..\"\nalgorithm = \"gorv\"\n", 4, "label",
       "a label cannot be '.' or '..'"},
      {maps("/etc"), 1, "maps", "the map '/etc' is a folder"},
      {maps("/dev/zero"), 1, "maps", "the map '/dev/zero' is not a regular file"},
      {maps("pipe.mpc"), 1, "maps", "is not a regular file"},
      {maps("not-a-map.mpc"), 1, "maps", "not-a-map.mpc' is not a map file: its header asks for"},
      {maps("...mpc"), 1, "maps", "has no name for its runs' folder"},
      {"maps = [\"hills30.mpc\"]\nseeds = \"1:100000000\"\n" + search("gorv", ""), 2, "seeds",
       "'1:100000000' names 100000000 seeds; a study holds at most 1000000 runs"},
      {"maps = [\"hills30.mpc\"]\nseeds = \"1:600000\"\n" + search("gorv", "") +
           "[[search]]\nlabel = \"B\"\nalgorithm = \"moacs\"\n",
       1, "seeds", "the study makes 1200000 runs"},
  };
  for (const auto& c : cases) ExpectRefused(c.text, c.line, c.key, c.why);
}

// A FIFO, a folder, a device or a loop of links named as the study file, a map or a settings
// file says what it is, each made here; nothing is opened that could wait.
TEST_F(StudyFile, WhatIsNoFileSaysWhatItIs) {
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "folder.toml");
  // Link targets are relative to the folder of the link itself, so the two links point at each
  // other and following either never ends. The first can be made before its target exists.
  std::filesystem::create_symlink("loop-b", dir_ / "loop-a");
  std::filesystem::create_symlink("loop-a", dir_ / "loop-b");
  // `why` starts at the quote that closes the path, because it is joined to the path to form the
  // expected beginning of the message.
  struct Named {
    std::filesystem::path file;
    std::string why;
  };
  // The loop is tried both as the file itself and as a folder on the way to it, since the failure
  // then comes from a different part of the path.
  std::vector<Named> files = {
      {dir_ / "pipe", "' is not a regular file but a FIFO (never read)."},
      {dir_ / "folder.toml", "' is a folder."},
      {dir_ / "loop-a", "' cannot be reached: too many levels of symbolic links in its path"},
      {dir_ / "loop-a" / "s.toml", "' cannot be reached: too many levels of symbolic links in"},
      {dir_ / "absent.toml", "' does not exist."},
  };
  // A device node of our own where the system lets us make one (the null device's numbers).
  if (mknod((dir_ / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
    files.push_back({dir_ / "null", "' is not a regular file but a character device"});
  // A study file that cannot be read has no line or key to name, so the error is `ErrorFichero`
  // and not the `ErrorEstudio` that `ExpectRefused` catches.
  for (const Named& c : files) {
    try {
      LeerEstudio(c.file);
      ADD_FAILURE() << c.file << " was read";
    } catch (const ErrorFichero& error) {
      // `rfind` with position 0 can match only at the start, so a result of 0 means the message
      // begins with this text; what follows it is left free.
      EXPECT_EQ(std::string(error.what()).rfind("The study file '" + c.file.string() + c.why, 0),
                0u)
          << error.what();
    }
  }
  const std::string search = "[[search]]\nlabel = \"A\"\nalgorithm = \"gorv\"\n";
  const Refusal cases[] = {
      {"maps = [\"loop-a\"]\nseeds = [1]\n" + search, 1, "maps",
       "the map '" + (dir_ / "loop-a").string() +
           "' cannot be reached: too many levels of symbolic links in its path"},
      {"maps = [\"pipe\"]\nseeds = [1]\n" + search, 1, "maps", "is not a regular file but a FIFO"},
      {"maps = [\"hills30.mpc\"]\nseeds = [1]\n" + search + "settings = \"loop-b\"\n", 6,
       "settings", "too many levels of symbolic links in its path"},
      {"maps = [\"hills30.mpc\"]\nseeds = [1]\n" + search + "settings = \"pipe\"\n", 6, "settings",
       "is not a regular file but a FIFO"},
  };
  for (const auto& c : cases) ExpectRefused(c.text, c.line, c.key, c.why);
}

// A name the study builds from a label or a map's name must be a name the system can make:
// one too long is refused where it is written, not by every run.
TEST_F(StudyFile, NamesTooLongForAFileAreRefusedWhenTheStudyIsRead) {
  const auto study = [](const std::string& map, const std::string& label) {
    return "maps = [\"" + map + "\"]\nseeds = [1]\n[[search]]\nlabel = \"" + label +
           "\"\nalgorithm = \"gorv\"\niterations = 1234567890\n";
  };
  // hills30 + " " + label + " [EXACT].milliseconds" holds 29 bytes more than the label.
  const std::string fits(largo_maximo_nombre - 29, 'L'), too_long(largo_maximo_nombre - 28, 'L');
  EXPECT_NO_THROW(LeerEstudio(Write(study("hills30.mpc", fits))));
  // With `.mpc` the name is 16 bytes under the limit, so the map can be created. The label `A`
  // brings the derived name to 1 + 1 + 21 bytes more than the map's, 3 over the limit, and the map
  // is blamed, not the one-letter label.
  const std::string long_map(largo_maximo_nombre - 20, 'm');
  std::filesystem::copy_file(dir_ / "hills30.mpc", dir_ / (long_map + ".mpc"));
  // A label of 300 bytes breaks several names at once; the one reported is `<label>.ini`, 300 + 4
  // = 304 bytes.
  const Refusal cases[] = {
      {study("hills30.mpc", too_long), 4, "label",
       "the file name '<map> <label> [EXACT].milliseconds' would be " +
           std::to_string(largo_maximo_nombre + 1) +
           " bytes long; a name built from a map or a label may be at most " +
           std::to_string(largo_maximo_nombre)},
      {study("hills30.mpc", std::string(300, 'L')), 4, "label",
       "the file name '<label>.ini' would be 304 bytes long"},
      {study(long_map + ".mpc", "A"), 1, "maps", "the file name '<map> [EXACT].milliseconds'"},
  };
  // The key is repeated in front of the reason so that the reason must follow it directly, and not
  // merely occur later in the message.
  for (const auto& c : cases) ExpectRefused(c.text, c.line, c.key, ": " + c.key + ": " + c.why);
  // A map name that fits on its own still makes the report files' names, which carry the
  // search's counts: those are looked at too.
  const std::string report_map(largo_maximo_nombre - 40, 'r');
  // At 40 bytes under the limit, the `[EXACT].milliseconds` name comes to 17 under it and passes,
  // which leaves the longer report name as the only one to refuse.
  std::filesystem::copy_file(dir_ / "hills30.mpc", dir_ / (report_map + ".mpc"));
  ExpectRefused(study(report_map + ".mpc", "A"), 1, "maps",
                "the file name of the report of 'A' would be");
}

// The text reader is the file reader: the same study from the same text.
TEST_F(StudyFile, ReadFromItsTextTheStudyIsTheFilesStudy) {
  const std::filesystem::path file = Write(good_study);
  const t_estudio from_file = LeerEstudio(file);
  // The path passed with the text still matters: relative maps are looked up from its folder, and
  // errors are reported under its name.
  const t_estudio from_text = LeerEstudioDeTexto(good_study, file);
  EXPECT_EQ(from_text.mapas, from_file.mapas);
  // Equal paths alone would not show that both readers took in the same map contents, so the
  // fingerprints are compared as well, and below them the settings text of each search.
  EXPECT_EQ(from_text.huellas_mapas, from_file.huellas_mapas);
  EXPECT_EQ(from_text.semillas, from_file.semillas);
  ASSERT_EQ(from_text.busquedas.size(), from_file.busquedas.size());
  for (std::size_t b = 0; b < from_file.busquedas.size(); ++b)
    EXPECT_EQ(from_text.busquedas[b].texto_ajustes, from_file.busquedas[b].texto_ajustes);
  try {
    // `given.toml` is not written in this test: the error must carry the name it was handed,
    // whether or not such a file exists. The list is left open, so the text fails to parse.
    LeerEstudioDeTexto("maps = [\n", dir_ / "given.toml");
    ADD_FAILURE() << "a broken text was read";
  } catch (const ErrorEstudio& error) {
    EXPECT_EQ(std::string(error.what()).rfind((dir_ / "given.toml").string() + ":", 0), 0u)
        << error.what();
  }
}

// Every row of the table of run values is a study key of every search that reads it, and of no
// other: read into the field its row names, recorded in the plan's configuration.
TEST_F(StudyFile, EveryRunValueIsAKeyOfTheSearchesThatReadIt) {
  using t_forma = t_valor_ejecucion::t_forma;
  // The cases come from the program's own table, so a new row is tested with each algorithm
  // without a change here, unless it brings a new form, which needs a text below and a branch in
  // the switch.
  for (const t_valor_ejecucion& v : ValoresEjecucion())
    for (const std::string& algorithm : IdsConSeries()) {
      // Attaches the key and the algorithm to any failure in this round of the loop, including
      // those raised inside `ExpectRefused`.
      SCOPED_TRACE(std::string(v.clave) + " for " + algorithm);
      // Each text differs from what a search would hold by chance and is valid for its form; 750.5
      // also shows that a real value is not cut to an integer.
      const char* text = v.forma == t_forma::logico  ? "true"
                         : v.forma == t_forma::regla ? "\"RD\""
                         : v.forma == t_forma::real  ? "750.5"
                                                     : "7";
      // Rounds are read only with local search on, where the search has one.
      const bool with_local_search =
          v.valor == t_valor::rondas_bl && LeeValor(algorithm, t_valor::busqueda_local);
      const std::string study = "maps = [\"hills30.mpc\"]\nseeds = [1]\n[[search]]\nlabel = \"A\"\n"
                                "algorithm = \"" + algorithm + "\"\n" +
                                (with_local_search ? "local-search = true\n" : "") + v.clave +
                                " = " + text + "\n";
      // A key the algorithm does not read must be refused, even though its value is valid, and
      // there is then no study to look into.
      if (!LeeValor(algorithm, v.valor)) {
        ExpectRefused(study, with_local_search ? 7 : 6, v.clave, "does not read it");
        continue;
      }
      const t_estudio read = LeerEstudio(Write(study));
      const t_opciones_ejecucion& o = read.busquedas[0].opciones;
      const t_json recorded =
          t_plan_estudio(read).Configuracion(t_plan_estudio(read).ejecuciones[0])["options"][v.clave];
      // For three of the forms the row carries a pointer to the member of `t_opciones_ejecucion`
      // that it fills, so `o.*v.entero` reads whichever field the row names. The rule and the
      // radius are checked through their own fields. The options and the recorded JSON are
      // compared with the same literal, so neither can drift from the study text.
      switch (v.forma) {
        case t_forma::logico: EXPECT_TRUE(o.*v.logico); EXPECT_EQ(recorded, true); break;
        case t_forma::regla: EXPECT_EQ(o.rule, "RD"); EXPECT_EQ(recorded, "RD"); break;
        case t_forma::real: EXPECT_EQ(o.*v.real, 750.5); EXPECT_EQ(recorded, 750.5); break;
        case t_forma::entero: EXPECT_EQ(o.*v.entero, 7); EXPECT_EQ(recorded, 7); break;
        case t_forma::radio: EXPECT_EQ(o.radius, 7); EXPECT_EQ(recorded, 7); break;
      }
    }
}

TEST_F(StudyFile, AMissingStudyFileIsAFileError) {
  // The type is the point here: callers can tell a study that is not there from one that was read
  // and refused.
  EXPECT_THROW(LeerEstudio(dir_ / "absent.toml"), ErrorFichero);
}

}  // namespace
