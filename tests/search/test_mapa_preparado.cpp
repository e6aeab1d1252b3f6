// A map set up once and handed to many runs: each search's run writes the same bytes and says
// the same things with it as without it, alone or with other threads reading it at once; a
// refused map is refused in every run with the same message; a prepared map never stands for
// another map file, radius, known enemies or settings.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>

#include "gorv.h"
#include "mapa_preparado.h"
#include "registro.h"
#include "search_fixture.h"

namespace {

// Joins the name to the examples folder without checking that the file exists, so a name that is
// not there reaches the run as an unreadable map, which one of the tests below relies on.
std::string Example(const std::string& name) {
  return std::string(GORV_EXAMPLES_DIR) + "/" + name;
}

// A short run with local search, so that every draw counts; messages outside batch mode.
t_parametros_gorv ShortRun(const std::string& map, const std::filesystem::path& solutions) {
  t_parametros_gorv p;
  p.fichero_mapa = Example(map);
  p.fichero_soluciones = solutions.string();
  p.num_iteraciones = 30;
  p.num_hormigas = 6;
  p.busqueda_local = true;
  p.iteraciones_bl = 3;
  // Both runs of a comparison start from this same seed, so a difference in their output cannot
  // come from the draws having started elsewhere.
  p.semilla = 31;
  return p;
}

// Keeps report lines in memory in the order they arrive, each flattened into one string, so that
// the reports of two runs compare as plain vectors. There is no lock: RunSearch makes a new one
// for each run, also when runs go on in several threads.
class HeldReports : public ReportSink {
 public:
  void append(const t_linea_informe& line) override {
    lines.push_back(line.fichero + "|" + line.bloque_parametros + "|" + line.linea);
  }
  std::vector<std::string> lines;
};

// What a run leaves: its result, messages, report lines and the files of its folder.
struct RunOutput {
  t_resultado_busqueda result;
  std::vector<std::string> messages;
  std::vector<std::string> reports;
  std::map<std::string, std::string> files;
};

// Runs one search and gathers its output. The parameters come by value, so setting `preparado`
// leaves the caller's copy alone; a null `prepared` gives the run without a prepared map. `dir`
// has to be the folder that `p.fichero_soluciones` points into, or the files written are missed.
RunOutput RunSearch(const std::string& id, t_parametros_gorv p, const t_configuracion& settings,
                    const t_mapa_preparado* prepared, const std::filesystem::path& dir) {
  p.preparado = prepared;
  MessageRecorder messages;
  HeldReports reports;
  RunOutput out;
  out.result = Busqueda(id).entrada(p, settings, messages, &reports);
  out.messages = messages.messages;
  out.reports = reports.lines;
  // Reads whatever the folder holds after the run, files left by an earlier run included; a caller
  // that reuses a folder must allow for that.
  for (const std::string& name : FilesIn(dir)) out.files[name] = ReadBytes(dir / name);
  return out;
}

void ExpectSameRun(const RunOutput& expected, const RunOutput& actual, const std::string& what) {
  EXPECT_EQ(expected.result.num_soluciones, actual.result.num_soluciones) << what;
  EXPECT_EQ(expected.result.rechazada, actual.result.rechazada) << what;
  EXPECT_EQ(expected.messages, actual.messages) << what;
  EXPECT_EQ(expected.reports, actual.reports) << what;
  // Compared with EXPECT_TRUE so that a failure prints only `what`, not the full bytes of the
  // files.
  EXPECT_TRUE(expected.files == actual.files) << what;
}

struct Variant {
  const char* name;
  t_regla rule;
  t_modo_lambda lambda_kind;
};
const Variant variants[] = {
    {"RT, constant lambda", t_regla::combinada, t_modo_lambda::constante},
    {"RD, constant lambda", t_regla::dominancia, t_modo_lambda::constante},
    {"RT, lambda per ant", t_regla::combinada, t_modo_lambda::por_hormiga},
};

// The heuristic tables and fixed powers a search's runs copy from a map prepared for them.
struct Tables {
  bool bicriteria, mono, four;
  std::size_t powers, powers4;
};
// Gives the expected tables by search, written out by hand so that they do not depend on what the
// registry answers. With the dominance rule and a constant lambda, for example, "gorv" expects 0
// powers but "moacs" expects 1, because only the first also needs the combined rule. An id not
// named here falls through to the registry's own answer.
Tables ExpectedTables(const std::string& id, const Variant& v) {
  const bool fixed = v.lambda_kind == t_modo_lambda::constante;
  const bool combined = v.rule == t_regla::combinada;
  if (id == "gorv4") return {false, false, true, 0, fixed && combined ? 1u : 0u};
  if (id == "mono") return {false, true, false, 0, 0};
  if (id == "greedy") return {true, false, false, 0, 0};
  if (id == "gorv") return {true, false, false, fixed && combined ? 1u : 0u, 0};
  if (id == "moacs" || id == "biant") return {true, false, false, fixed ? 1u : 0u, 0};
  // A search added later: what its row asks for.
  t_parametros_gorv p;
  p.tipo_lambda = v.lambda_kind;
  p.regla_transicion = v.rule;
  const t_busqueda_registrada& b = Busqueda(id);
  const t_tablas_preparadas t =
      b.tablas_preparadas ? b.tablas_preparadas(p) : t_tablas_preparadas{};
  // Powers count only together with the heuristic table they belong to: `potencias` set without
  // `bicriterio` or `cuatro` gives 0 in both counts.
  return {t.bicriterio, t.mono, t.cuatro, t.bicriterio && t.potencias ? 1u : 0u,
          t.cuatro && t.potencias ? 1u : 0u};
}

}  // namespace

TEST(PreparedMap, EachSearchWritesTheSameBytesWithItAsWithout) {
  // hills30 has known enemies; open15 has none, so its hidden values come from the radius.
  std::map<std::string, int> saved;
  for (const std::string map : {"hills30.mpc", "open15.mpc"})
    for (const std::string& id : IdsConSeries())
      for (const Variant& v : variants) {
        const std::string what = id + " on " + map + ", " + v.name;
        // The two runs get equal parameters except for the folder. The file name stays "run.sol"
        // in both, since RunOutput keys files by name and other names would make equal runs
        // differ.
        const auto parameters = [&](const ScratchDir& dir) {
          t_parametros_gorv p = ShortRun(map, dir / "run.sol");
          p.regla_transicion = v.rule;
          p.tipo_lambda = v.lambda_kind;
          p.lambda = 0.3;
          return p;
        };
        ScratchDir alone_dir, shared_dir;
        const RunOutput alone =
            RunSearch(id, parameters(alone_dir), t_configuracion{}, nullptr, alone_dir.path());
        const t_mapa_preparado prepared(id, parameters(shared_dir), t_configuracion{});
        // Without these checks the comparison below could pass with a map that had prepared
        // nothing useful, as a run works out for itself the powers it does not find.
        const Tables tables = ExpectedTables(id, v);
        EXPECT_EQ(tables.bicriteria, prepared.ConHeuristicas()) << what;
        EXPECT_EQ(tables.mono, prepared.ConHeuristicaMono()) << what;
        EXPECT_EQ(tables.four, prepared.ConHeuristicas4()) << what;
        EXPECT_EQ(tables.powers, prepared.NumPotencias()) << what;
        EXPECT_EQ(tables.powers4, prepared.NumPotencias4()) << what;
        const RunOutput shared =
            RunSearch(id, parameters(shared_dir), t_configuracion{}, &prepared, shared_dir.path());
        // Adds 1 if the run alone saved a solution file, else 0. Each search makes 2 maps x 3
        // variants = 6 runs, and the check at the end wants at least 3 that saved, so the test
        // cannot pass by comparing runs that wrote no solutions.
        saved[id] += int(alone.files.count("run.sol"));
        ExpectSameRun(alone, shared, what);
      }
  // BiAnt finds nothing on hills30 in so short a run; its report says so, with the map or not.
  for (const std::string& id : IdsConSeries()) EXPECT_GE(saved[id], 3) << id << ": runs that saved";
}

// A map prepared for GORV4 with a constant lambda keeps powers weighted by it; a run of the
// same map and lambda with lambda per ant raises to plain ALPHA and BETA, and takes none of them.
TEST(PreparedMap, Gorv4WithLambdaPerAntTakesNoPowersWeightedByLambda) {
  for (const std::string map : {"hills30.mpc", "open15.mpc"}) {
    // The kind of lambda is the one setting that differs between the prepared map and the run it
    // is handed to; the lambda value is 0.3 in both.
    const auto parameters = [&](const ScratchDir& dir, t_modo_lambda kind) {
      t_parametros_gorv p = ShortRun(map, dir / "run.sol");
      p.regla_transicion = t_regla::combinada;
      p.tipo_lambda = kind;
      p.lambda = 0.3;
      return p;
    };
    ScratchDir alone_dir, shared_dir;
    const RunOutput alone = RunSearch("gorv4", parameters(alone_dir, t_modo_lambda::por_hormiga),
                                      t_configuracion{}, nullptr, alone_dir.path());
    const t_mapa_preparado prepared(
        "gorv4", parameters(shared_dir, t_modo_lambda::constante), t_configuracion{});
    // Stops the test if the map holds no powers, because then there would be nothing the run could
    // wrongly take and the comparison would prove nothing.
    ASSERT_EQ(prepared.NumPotencias4(), 1u);
    const RunOutput shared = RunSearch("gorv4", parameters(shared_dir, t_modo_lambda::por_hormiga),
                                       t_configuracion{}, &prepared, shared_dir.path());
    EXPECT_EQ(alone.files.count("run.sol"), 1u) << map;
    ExpectSameRun(alone, shared, map);
  }
}

TEST(PreparedMap, OneMapServesEverySearchOnManyThreadsAtOnce) {
  const std::vector<std::string> ids = IdsConSeries();
  std::vector<t_mapa_preparado::t_uso> uses;
  for (const std::string& id : ids) {
    // The solutions path is only a placeholder: each run below replaces it with one in its own
    // folder before it starts.
    t_parametros_gorv p = ShortRun("hills30.mpc", "unused.sol");
    // Two lambdas for GORV: the map keeps the fixed powers of each.
    uses.push_back({id, p});
    // Changed after the first use has been stored, so GORV is noted once with the default lambda
    // and once with 0.8.
    p.lambda = 0.8;
    if (id == "gorv") uses.push_back({id, p});
  }
  const t_mapa_preparado prepared(t_configuracion{}, uses);
  EXPECT_EQ(2u, prepared.NumPotencias()) << "lambda 0.5 (GORV, MOACS, BiAnt) and 0.8 (GORV)";

  // Sized in full before any thread starts: each thread then writes only its own element of
  // `shared`, and the vector never reallocates under them, so no lock is needed.
  std::vector<RunOutput> alone(uses.size()), shared(uses.size());
  std::vector<std::unique_ptr<ScratchDir>> dirs;
  for (std::size_t i = 0; i < uses.size(); ++i) {
    // Held outside the threads so that the folders outlive the runs writing to them, and through
    // pointers so that a folder does not move when the vector grows.
    dirs.push_back(std::make_unique<ScratchDir>());
    ScratchDir dir;
    t_parametros_gorv p = uses[i].parametros;
    p.fichero_soluciones = (dir / "run.sol").string();
    // The runs to compare against all finish here, one after another, before any thread exists, so
    // they show what each search does undisturbed.
    alone[i] = RunSearch(uses[i].id, p, t_configuracion{}, nullptr, dir.path());
  }
  std::vector<std::thread> threads;
  // `i` is captured by value because the loop goes on changing it while the threads run. The rest
  // is captured by reference and outlives them, as they are joined below.
  for (std::size_t i = 0; i < uses.size(); ++i)
    threads.emplace_back([&, i] {
      t_parametros_gorv p = uses[i].parametros;
      p.fichero_soluciones = (*dirs[i] / "run.sol").string();
      shared[i] = RunSearch(uses[i].id, p, t_configuracion{}, &prepared, dirs[i]->path());
    });
  // All joins come before the first comparison: reading `shared` while a thread still writes to it
  // would be a data race, and destroying a thread that was not joined ends the program.
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < uses.size(); ++i)
    ExpectSameRun(alone[i], shared[i],
                  uses[i].id + " lambda " + std::to_string(uses[i].parametros.lambda));
}

TEST(PreparedMap, ARefusedMapIsRefusedInEveryRunWithTheSameMessage) {
  struct Case {
    const char* name;
    // Changes the board before it is saved, or the parameters, so that the map is refused for one
    // reason. The lambdas capture nothing, which lets them convert to this plain function pointer.
    void (*change)(t_tablero& board, t_parametros_gorv& p);
    t_preparacion expected;
  };
  const Case cases[] = {
      {"no target",
       [](t_tablero& b, t_parametros_gorv&) { b[19][19].contenido = contenido_ninguno; },
       t_preparacion::sin_origen_o_destino},
      {"unpainted cell", [](t_tablero& b, t_parametros_gorv&) { b[2][3] = CeldaVacia(); },
       t_preparacion::rechazada},
      {"no enemy and radius 0", [](t_tablero&, t_parametros_gorv& p) { p.radio_zvo = 0; },
       t_preparacion::rechazada},
      {"256 known enemies",
       [](t_tablero& b, t_parametros_gorv&) {
         // Fills 18 columns a row from row 1 on: i = 0 goes to [1][0] and i = 255 to [15][3]. The
         // origin at [0][0] and the target at [19][19] are left as they were.
         for (int i = 0; i < 256; ++i) b[1 + i / 18][i % 18].contenido = contenido_enemigo;
       },
       t_preparacion::rechazada},
  };
  for (const Case& c : cases)
    for (const std::string& id : IdsConSeries()) {
      const std::string what = std::string(c.name) + ", " + id;
      ScratchDir dir;
      t_tablero board = BoardWithEnds(20, 20, 0, 0, 19, 19);
      t_parametros_gorv p = ShortRun("unused.mpc", dir / "run.sol");
      c.change(board, p);
      p.fichero_mapa = SaveMap(dir, "map.mpc", board);
      // A refused map is still constructed and keeps the reason in `preparacion()`; a file that
      // cannot be read makes the constructor throw instead.
      const t_mapa_preparado prepared(id, p, t_configuracion{});
      EXPECT_EQ(c.expected, prepared.preparacion()) << what;
      const RunOutput alone = RunSearch(id, p, t_configuracion{}, nullptr, dir.path());
      EXPECT_TRUE(alone.result.rechazada) << what;
      // Exactly one message is required before comparing, since otherwise two silent runs would
      // count as giving the same message.
      ASSERT_EQ(1u, alone.messages.size()) << what;
      // Twice, as two runs of a series would be.
      for (int run = 0; run < 2; ++run)
        ExpectSameRun(alone, RunSearch(id, p, t_configuracion{}, &prepared, dir.path()), what);
    }
}

TEST(PreparedMap, AnUnreadableMapFailsAsTheRunsWouldAndIsLeftOut) {
  ScratchDir dir;
  const t_parametros_gorv p = ShortRun("no such map.mpc", dir / "run.sol");
  MessageRecorder messages;
  std::string run_error;
  try {
    EjecutarGORV(p, t_configuracion{}, messages, nullptr);
  } catch (const std::exception& error) {
    run_error = error.what();
  }
  // The run must have thrown with some text; this is what the constructor's message is compared
  // with below.
  ASSERT_FALSE(run_error.empty());
  try {
    t_mapa_preparado prepared("gorv", p, t_configuracion{});
    ADD_FAILURE() << "an unreadable map was prepared";
  } catch (const std::exception& error) {
    EXPECT_EQ(run_error, error.what());
  }
  // In the collection the failure does not come out of Preparar. Para answers null for that map,
  // the same value that RunSearch passes for a run without a prepared map.
  t_mapas_preparados maps;
  maps.Anotar("gorv", p, t_configuracion{});
  maps.Preparar();
  EXPECT_EQ(nullptr, maps.Para(p, t_configuracion{}));
}

TEST(PreparedMap, NeverStandsForOtherInputs) {
  ScratchDir dir;
  const t_parametros_gorv base = ShortRun("open15.mpc", dir / "run.sol");
  const t_mapa_preparado prepared("gorv", base, t_configuracion{});
  struct Case {
    const char* name;
    void (*change)(t_parametros_gorv& p, t_configuracion& c);
  };
  const Case cases[] = {
      {"another map file",
       [](t_parametros_gorv& p, t_configuracion&) { p.fichero_mapa = Example("hills30.mpc"); }},
      {"another radius", [](t_parametros_gorv& p, t_configuracion&) { p.radio_zvo = 5; }},
      {"enemies not known",
       [](t_parametros_gorv& p, t_configuracion&) { p.enemigos_conocidos = false; }},
      {"another weight", [](t_parametros_gorv&, t_configuracion& c) { c.WEIGHT_N1_VISIB = 0.25f; }},
      {"another BETA", [](t_parametros_gorv&, t_configuracion& c) { c.BETA = 3; }},
  };
  for (const Case& c : cases) {
    // Each case starts from new copies of the base parameters and default settings, so only the
    // input it names differs from what the map was prepared for.
    t_parametros_gorv p = base;
    t_configuracion settings;
    c.change(p, settings);
    EXPECT_FALSE(prepared.Sirve(p, settings)) << c.name;
    p.preparado = &prepared;
    MessageRecorder messages;
    // Handing over the map although Sirve says no must throw before the run emits a message or
    // writes a file. The folder check below holds because no earlier run in this test has written
    // there.
    EXPECT_THROW(EjecutarGORV(p, settings, messages, nullptr), std::invalid_argument) << c.name;
    EXPECT_TRUE(messages.messages.empty()) << c.name;
    EXPECT_TRUE(FilesIn(dir.path()).empty()) << c.name;
  }
  // Settings equal in value are not enough: a weight of -0 is not one of 0.
  t_configuracion zero;
  zero.WEIGHT_N1_HEALTH = 0.0f;
  t_configuracion minus_zero = zero;
  // In floating point 0.0f == -0.0f is true, so comparing the two weights with == would not tell
  // these settings apart.
  minus_zero.WEIGHT_N1_HEALTH = -0.0f;
  const t_mapa_preparado prepared_zero("gorv", base, zero);
  EXPECT_TRUE(prepared_zero.Sirve(base, zero));
  EXPECT_FALSE(prepared_zero.Sirve(base, minus_zero));

  // What the set-up does not read may differ: the seed, the budgets, the counts. A lambda the
  // map has no powers for is served all the same, the run working its powers out itself.
  t_parametros_gorv other = base;
  other.semilla = 5;
  other.salud_unidad = 300.0;
  other.num_hormigas = 4;
  other.lambda = 0.9;
  ASSERT_TRUE(prepared.Sirve(other, t_configuracion{}));
  const RunOutput alone = RunSearch("gorv", other, t_configuracion{}, nullptr, dir.path());
  // Both runs use the same folder. If the second saved nothing, the file left by the first would
  // be read as its own and hide the difference.
  std::filesystem::remove(dir / "run.sol");
  ExpectSameRun(alone, RunSearch("gorv", other, t_configuracion{}, &prepared, dir.path()),
                "lambda 0.9");
}

TEST(PreparedMaps, OneMapPerFileRadiusAndSettingsServesEverySearchNoted) {
  ScratchDir dir;
  const t_parametros_gorv hills = ShortRun("hills30.mpc", dir / "run.sol");
  t_parametros_gorv hills_radius = hills;
  hills_radius.radio_zvo = 7;
  const t_parametros_gorv open = ShortRun("open15.mpc", dir / "run.sol");
  t_configuracion other_settings;
  other_settings.WEIGHT_N2_VISIB = 0.5f;

  // Five notes make four maps: the first two share file, radius and settings and differ only in
  // the search, so one map has to carry the tables of both.
  t_mapas_preparados maps;
  maps.Anotar("gorv", hills, t_configuracion{});
  maps.Anotar("mono", hills, t_configuracion{});
  maps.Anotar("gorv", hills_radius, t_configuracion{});
  maps.Anotar("gorv4", open, t_configuracion{});
  maps.Anotar("gorv", open, other_settings);
  EXPECT_EQ(nullptr, maps.Para(hills, t_configuracion{})) << "nothing before Preparar";
  maps.Preparar();

  const t_mapa_preparado* shared = maps.Para(hills, t_configuracion{});
  ASSERT_NE(nullptr, shared);
  EXPECT_TRUE(shared->ConHeuristicas() && shared->ConHeuristicaMono())
      << "set up for GORV and monoGORV alike";
  EXPECT_FALSE(shared->ConHeuristicas4());
  const std::vector<const t_mapa_preparado*> found = {
      shared, maps.Para(hills_radius, t_configuracion{}), maps.Para(open, t_configuracion{}),
      maps.Para(open, other_settings)};
  for (std::size_t i = 0; i < found.size(); ++i) {
    ASSERT_NE(nullptr, found[i]) << i;
    // Compares each pair once, 6 pairs for the 4 maps, so no two different inputs may be answered
    // with the same map.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(found[j], found[i]) << j << " and " << i;
  }
  EXPECT_TRUE(found[2]->ConHeuristicas4());
  t_parametros_gorv not_noted = hills;
  not_noted.radio_zvo = 9;
  // Para only looks up what was noted before Preparar: a radius of 9 was not, so it answers null
  // and does not prepare a map on demand.
  EXPECT_EQ(nullptr, maps.Para(not_noted, t_configuracion{}));
}
