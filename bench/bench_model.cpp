// Line of sight and map reading on the example maps.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fichero_mapa.h"
#include "vision.h"

namespace {

t_mapa Example(const char* file) {
  return LeerMapa(std::filesystem::path(GORV_EXAMPLES_DIR) / file);
}

// Every cell of the map as seen from every enemy, as a search's set-up asks it.
void BM_VisibleFromEnemies(benchmark::State& state, const char* file) {
  const t_mapa map = Example(file);
  const t_configuracion settings;
  std::vector<t_celda> enemies;
  for (const auto& row : map.tablero)
    for (const t_celda& cell : row)
      if (cell.contenido == contenido_enemigo) enemies.push_back(cell);
  for (auto _ : state) {
    int seen = 0;
    for (const auto& row : map.tablero)
      for (const t_celda& cell : row)
        for (const t_celda& enemy : enemies)
          if (!MismaPosicion(cell, enemy))
            seen += EsVisible(cell, enemy, map.tablero, map.num_filas - 1, map.num_columnas - 1,
                              settings);
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * map.num_filas * map.num_columnas *
                          std::int64_t(enemies.size()));
}
BENCHMARK_CAPTURE(BM_VisibleFromEnemies, hills30, "hills30.mpc");
BENCHMARK_CAPTURE(BM_VisibleFromEnemies, large45, "large45.mpc");

// Every pair of cells, as the hidden values are built when no enemy is known.
void BM_VisibleAllPairs(benchmark::State& state) {
  const t_mapa map = Example("hills30.mpc");
  const t_configuracion settings;
  for (auto _ : state) {
    int seen = 0;
    for (const auto& row : map.tablero)
      for (const t_celda& p : row)
        for (const auto& row2 : map.tablero)
          for (const t_celda& q : row2)
            if (!MismaPosicion(p, q))
              seen +=
                  EsVisible(p, q, map.tablero, map.num_filas - 1, map.num_columnas - 1, settings);
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * 900 * 899);
}
BENCHMARK(BM_VisibleAllPairs)->Unit(benchmark::kMillisecond);

void BM_ReadMap(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Example("large45.mpc"));
}
BENCHMARK(BM_ReadMap);

}  // namespace
