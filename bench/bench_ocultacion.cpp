// The hidden values of a map with no known enemy, on one thread and on all cores.
#include <benchmark/benchmark.h>

#include <random>
#include <thread>

#include "comun.h"

namespace {

class Silent : public MessageSink {
 public:
  void show(const std::string&) override {}
};

// A square board of random hills (heights 0 to 5, a fifth of it forest, one cell in twenty an
// obstacle), loaded as a run's set-up loads it; the enemies are not known.
void LoadHills(t_base_busqueda& e, std::int32_t side) {
  std::mt19937 random(20261220u);
  e.tablero.assign(std::size_t(side), std::vector<t_celda>(std::size_t(side)));
  for (std::int32_t r = 0; r < side; ++r)
    for (std::int32_t c = 0; c < side; ++c) {
      const unsigned kind = random() % 20;
      const std::uint8_t tipo = kind < 4 ? tipo_bosque : kind < 5 ? tipo_obstaculo : tipo_normal;
      e.tablero[r][c] = CeldaPintada(r, c, tipo, std::int32_t(random() % 6));
    }
  e.num_filas = side;
  e.num_columnas = side;
  e.ocultacion.assign(std::size_t(side) * std::size_t(side), 0.0);
  e.num_enemigos = 0;
}

// Arguments: the board's side and the threads (0: the set-up's own choice, all cores).
void BM_HiddenValues(benchmark::State& state) {
  Silent silent;
  const t_configuracion settings;
  t_parametros_gorv parameters;  // radius 18, as a run without --radius
  t_base_busqueda e(settings, silent, parameters);
  LoadHills(e, std::int32_t(state.range(0)));
  const auto threads = unsigned(state.range(1));
  for (auto _ : state) {
    if (threads == 0) {
      CalcularOcultacion(e);
    } else {
      CalcularOcultacion(e, threads);
    }
    benchmark::DoNotOptimize(e.ocultacion.data());
  }
  state.counters["threads"] =
      double(threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : threads);
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_HiddenValues)
    ->ArgNames({"side", "threads"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HiddenValues)
    ->ArgNames({"side", "threads"})
    ->Args({500, 1})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
