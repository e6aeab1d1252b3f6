// Short GORV and GORV4 runs on large random maps with enemies: the time of a whole run (map
// read, set-up, iterations, files) and its peak memory. Each run is made in a child process of
// its own, so its peak resident size (getrusage's ru_maxrss of that child) is its own alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "bicriterio.h"
#include "fichero_mapa.h"
#include "gorv.h"
#include "gorv4.h"
#include "random_board.h"
#include "scratch_folder.h"

namespace {

class Silent : public MessageSink {
 public:
  void show(const std::string&) override {}
};

using Entry = t_resultado_busqueda (*)(const t_parametros_gorv&, const t_configuracion&,
                                       MessageSink&, ReportSink*);

constexpr int enemies = 3;

// The random board of this size, written once for the whole program.
std::string LargeMap(const std::filesystem::path& folder, int size) {
  static std::map<int, std::string> written;
  std::string& file = written[size];
  if (file.empty()) {
    file = (folder / ("random" + std::to_string(size) + ".mpc")).string();
    EscribirMapa(file, RandomBoard(RandomBoardSeed(size, enemies), size, enemies), size, size);
  }
  return file;
}

// 20 iterations of 10 ants with the window's other defaults.
void BM_LargeMapRun(benchmark::State& state, Entry entry) {
  static ScratchFolder folder("gorv-bench-large-");
  const int size = int(state.range(0));
  t_parametros_gorv parameters;
  parameters.fichero_mapa = LargeMap(folder.path(), size);
  parameters.fichero_soluciones = (folder.path() / "run.sol").string();
  parameters.num_iteraciones = 20;
  parameters.num_hormigas = 10;
  long peak_kib = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child < 0) {
      state.SkipWithError("fork failed");
      return;
    }
    if (child == 0) {
      Silent silent;
      entry(parameters, t_configuracion{}, silent, nullptr);
      _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("the run failed");
      return;
    }
    peak_kib = std::max(peak_kib, long(usage.ru_maxrss));
  }
  state.counters["peak_rss_MiB"] = double(peak_kib) / 1024.0;
  state.counters["bytes_per_cell"] = double(peak_kib) * 1024.0 / (double(size) * size);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LargeMapRun, gorv, EjecutarGORV)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LargeMapRun, gorv4, EjecutarGORV4)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
