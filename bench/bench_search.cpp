// A default run of each search on the example maps, the exact front beside them, and the cost
// of one ant step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "biant.h"
#include "exacto.h"
#include "fichero_mapa.h"
#include "gorv.h"
#include "gorv4.h"
#include "greedy.h"
#include "mapa_preparado.h"
#include "moacs.h"
#include "mono.h"
#include "random_board.h"
#include "scratch_folder.h"

namespace {

// A sink that drops its messages, so the runs print nothing through it and the timings hold no
// console output.
class Silent : public MessageSink {
 public:
  void show(const std::string&) override {}
};

// GORV_EXAMPLES_DIR is a macro set by the build, so the path does not depend on the folder the
// benchmark is started from.
std::string Example(const char* file) {
  return (std::filesystem::path(GORV_EXAMPLES_DIR) / file).string();
}

using Entry = t_resultado_busqueda (*)(const t_parametros_gorv&, const t_configuracion&,
                                       MessageSink&, ReportSink*);

// A run with the parameters window's defaults.
void BM_DefaultRun(benchmark::State& state, Entry entry, const char* file, const char* rule,
                   const char* lambda = "aLBD") {
  // One folder serves all the iterations, so each run is given the same solutions path.
  ScratchFolder folder;
  Silent silent;
  const t_configuracion settings;
  // Only the two files, the transition rule and the lambda mode are set below; every other
  // parameter keeps the default of its type.
  t_parametros_gorv parameters;
  parameters.fichero_mapa = Example(file);
  parameters.fichero_soluciones = (folder.path() / "run.sol").string();
  parameters.regla_transicion = ReglaDeTexto(rule);
  parameters.tipo_lambda = ModoLambdaDeTexto(lambda);
  // The entry gets the map as a path, not a loaded board, so whatever it does with files is timed
  // with the search. The null is the report sink: these runs hand over none.
  for (auto _ : state) benchmark::DoNotOptimize(entry(parameters, settings, silent, nullptr));
}
// The second argument only names the case; the ones after it are passed on after state. With no
// lambda given, as here, the run uses "aLBD".
BENCHMARK_CAPTURE(BM_DefaultRun, gorv_hills30_RT, EjecutarGORV, "hills30.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, gorv_hills30_RD, EjecutarGORV, "hills30.mpc", "RD")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, gorv_open15_RT, EjecutarGORV, "open15.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, gorv_large45_RT, EjecutarGORV, "large45.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, gorv4_hills30, EjecutarGORV4, "hills30.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, mono_hills30, EjecutarGORVmono, "hills30.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, moacs_hills30, EjecutarMOACS, "hills30.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, biant_hills30, EjecutarBiAnt, "hills30.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, greedy_hills30, EjecutarGreedyMO, "hills30.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, greedy_hills30_RD, EjecutarGreedyMO, "hills30.mpc", "RD")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, gorv4_hills30_RD, EjecutarGORV4, "hills30.mpc", "RD")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, moacs_hills30_RD, EjecutarMOACS, "hills30.mpc", "RD")
    ->Unit(benchmark::kMillisecond);
// Each ant's own lambda: the powers of its walk cannot be tabulated for the run.
BENCHMARK_CAPTURE(BM_DefaultRun, gorv_hills30_pLBD, EjecutarGORV, "hills30.mpc", "RT", "pLBD")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, moacs_hills30_pLBD, EjecutarMOACS, "hills30.mpc", "RT", "pLBD")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, biant_hills30_pLBD, EjecutarBiAnt, "hills30.mpc", "RT", "pLBD")
    ->Unit(benchmark::kMillisecond);

// The exact front as the entry computes it: map loaded and set up, front searched and saved.
BENCHMARK_CAPTURE(BM_DefaultRun, exact_hills30, EjecutarExacto, "hills30.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, exact_open15, EjecutarExacto, "open15.mpc", "RT")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DefaultRun, exact_large45, EjecutarExacto, "large45.mpc", "RT")
    ->Unit(benchmark::kMillisecond);

// The label search alone over a map already set up; counts its labels.
void BM_ExactSearch(benchmark::State& state, const char* file) {
  Silent silent;
  t_parametros_gorv parameters;
  parameters.fichero_mapa = Example(file);
  t_base_busqueda board(t_configuracion{}, silent);
  // Set up before the loop, so the timing holds the search alone. A refused map ends the case
  // before any iteration.
  if (!PrepararMapaExacto(board, parameters)) {
    state.SkipWithError("the example map was refused");
    return;
  }
  // Summed over the iterations and divided by their number when reported: 3 iterations of 1000
  // labels each give 3000 here and 1000 in the table.
  std::int64_t labels = 0;
  for (auto _ : state) labels += BuscarFrenteExacto(board).etiquetas;
  state.counters["labels"] = benchmark::Counter(double(labels), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_ExactSearch, hills30, "hills30.mpc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExactSearch, open15, "open15.mpc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExactSearch, large45, "large45.mpc")->Unit(benchmark::kMillisecond);

// Random boards are set up once for the whole program: with no enemy, their hidden values
// take seconds.
const t_base_busqueda* RandomBoardSetUp(int size, int enemies) {
  // Static because the boards kept below are built with this sink and outlive the call. It is
  // declared before them, so it is also destroyed after them.
  static Silent silent;
  static std::map<std::pair<int, int>, std::unique_ptr<t_base_busqueda>> prepared;
  // The first request for a pair inserts a null pointer. This is a reference to that slot, so
  // filling it below is what stores the board for later calls.
  auto& board = prepared[{size, enemies}];
  if (!board) {
    ScratchFolder folder;
    t_parametros_gorv parameters;
    parameters.fichero_mapa = (folder.path() / "random.mpc").string();
    // The seed comes from the size and the number of enemies alone. The board goes through a map
    // file because the set-up takes its map by name.
    EscribirMapa(parameters.fichero_mapa,
                 RandomBoard(RandomBoardSeed(size, enemies), size, enemies), size, size);
    board = std::make_unique<t_base_busqueda>(t_configuracion{}, silent);
    // A refused map empties the slot again: the caller gets null, and a later request for the same
    // pair tries once more.
    if (!PrepararMapaExacto(*board, parameters)) board.reset();
  }
  // The map keeps ownership; callers only borrow the board, as const, because other calls share
  // it.
  return board.get();
}

// The library may call this function several times while it settles the number of iterations; the
// stored board spares each later call the set-up.
void BM_ExactSearchRandom(benchmark::State& state) {
  const t_base_busqueda* board = RandomBoardSetUp(int(state.range(0)), int(state.range(1)));
  if (board == nullptr) {
    state.SkipWithError("the random map was refused");
    return;
  }
  std::int64_t labels = 0;
  std::size_t front = 0;
  for (auto _ : state) {
    const t_frente_exacto exact = BuscarFrenteExacto(*board);
    labels += exact.etiquetas;
    // Overwritten rather than summed, so the counter shows the size of the last front, with no
    // averaging, unlike the labels.
    front = exact.soluciones.size();
  }
  state.counters["labels"] = benchmark::Counter(double(labels), benchmark::Counter::kAvgIterations);
  state.counters["front"] = double(front);
}
BENCHMARK(BM_ExactSearchRandom)
    ->ArgNames({"size", "enemies"})
    ->Args({100, 0})
    ->Args({100, 3})
    ->Args({200, 0})
    ->Args({200, 3})
    ->Unit(benchmark::kMillisecond);

// Walks of fresh ants over a prepared hills30 run; counts the steps taken.
void BM_AntStep(benchmark::State& state) {
  Silent silent;
  const t_configuracion settings;
  t_parametros_gorv parameters;
  // A single ant, the hormigas[0] that each iteration walks.
  parameters.num_hormigas = 1;
  parameters.radio_zvo = 18;
  parameters.salud_unidad = 1000;
  parameters.recursos_unidad = 2000;
  t_estado_gorv e(settings, silent, parameters);
  // A fixed starting state, set once before the set-up and not again in the loop, so each call of
  // the benchmark begins from the same point.
  e.generador.estado_aleatorio = 7777;
  if (PrepararBusqueda(e, Example("hills30.mpc")) != t_preparacion::lista) {
    state.SkipWithError("the example map was refused");
    return;
  }
  // No search entry is called here, so the pheromone is initialised by hand before the quick
  // tables are prepared and the ant walks.
  InicializarFeromonaDosTablas(e);
  PrepararTablasRapidas(e, true);
  std::int64_t steps = 0;
  for (auto _ : state) {
    // Gives the ant its full resources and health again before each walk. This small cost is part
    // of the measured time.
    ReiniciarHormigas(e, e.parametros().recursos_unidad, e.parametros().salud_unidad);
    benchmark::DoNotOptimize(CaminarHormiga(e, e.hormigas[0], e.celda_origen, e.celda_destino));
    // A path of n cells has n - 1 steps: 5 cells count as 4. The cast comes first so that the
    // subtraction is signed.
    steps += std::int64_t(e.hormigas[0].solucion.camino.size()) - 1;
  }
  // Rate and invert together give seconds per step: 2,000,000 steps in one second are shown as 500
  // ns.
  state.counters["steps"] =
      benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AntStep);

// What a default run sets up before its first iteration: computed, or copied from the map
// prepared once for a series or a study.
bool SetUp(t_estado_gorv& e, const std::string& file) {
  // The two overloads let SetUpRuns make the same call for either state type; any result but lista
  // counts as a refusal.
  if (PrepararBusqueda(e, file) != t_preparacion::lista) return false;
  PrepararTablasRapidas(e, true);
  return true;
}
bool SetUp(t_estado_gorv4& e, const std::string& file) {
  if (PrepararBusqueda4(e, file) != t_preparacion::lista) return false;
  PrepararTablasRapidas4(e);
  return true;
}

// Estado must be a type that SetUp accepts, and id must name the same search, as the two wrappers
// below pair them.
template <typename Estado>
void SetUpRuns(benchmark::State& state, const char* id, const char* file, bool shared) {
  Silent silent;
  const t_configuracion settings;
  t_parametros_gorv parameters;
  parameters.fichero_mapa = Example(file);
  // Built before the loop even when it is not shared, so its cost is in neither timing. It is made
  // while parameters.preparado is still unset.
  const t_mapa_preparado prepared(id, parameters, settings);
  if (shared) parameters.preparado = &prepared;
  for (auto _ : state) {
    // A new state for each iteration, so no run finds tables left by the one before; building and
    // destroying it is timed too.
    Estado e(settings, silent, parameters);
    if (!SetUp(e, parameters.fichero_mapa)) {
      state.SkipWithError("the example map was refused");
      return;
    }
    benchmark::DoNotOptimize(e.ocultacion.data());
  }
}
void BM_SetUpGORV(benchmark::State& state, const char* file, bool shared) {
  SetUpRuns<t_estado_gorv>(state, "gorv", file, shared);
}
void BM_SetUpGORV4(benchmark::State& state, const char* file, bool shared) {
  SetUpRuns<t_estado_gorv4>(state, "gorv4", file, shared);
}
// Each map comes as a pair, computed and prepared; the difference between the two times is what
// sharing the prepared map saves per run.
BENCHMARK_CAPTURE(BM_SetUpGORV, gorv_open15, "open15.mpc", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetUpGORV, gorv_open15_prepared, "open15.mpc", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetUpGORV, gorv_large45, "large45.mpc", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetUpGORV, gorv_large45_prepared, "large45.mpc", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetUpGORV4, gorv4_large45, "large45.mpc", false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetUpGORV4, gorv4_large45_prepared, "large45.mpc", true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
