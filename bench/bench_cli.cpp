// The runs of bench_search's default runs made by the command line program, in a process of
// its own, as a user makes them. The two programs hold the same search code, but not at the
// same addresses: a few x87 instructions (the control-word loads in Potencia) run three times
// slower in some placements than in others on this machine, so the library's figure alone
// can be far from what a user sees. Compare the two tables; "cpu" is the child's own time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scratch_folder.h"

extern char** environ;

namespace {

double Seconds(const timeval& t) {
  return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// One run of the program with its output thrown away; false when it could not be started or
// did not end normally. `cpu` gets the child's user and system seconds.
bool RunProgram(const std::vector<std::string>& arguments, double& cpu) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return WIFEXITED(status) && WEXITSTATUS(status) != 2;
}

// Times each of the benchmark's runs of the program and returns the children's own seconds in
// all; a run that fails ends the benchmark with an error.
double TimeRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
  double cpu_total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    double cpu = 0.0;
    if (!RunProgram(arguments, cpu)) {
      state.SkipWithError("the command line program failed");
      return cpu_total;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    cpu_total += cpu;
  }
  return cpu_total;
}

// A run with the program's defaults, as bench_search's BM_DefaultRun makes it.
void BM_CliRun(benchmark::State& state, const char* algorithm, const char* file, const char* rule) {
  ScratchFolder folder("gorv-bench-cli-");
  const std::vector<std::string> arguments = {
      GORV_CLI, "run", algorithm,     (std::filesystem::path(GORV_EXAMPLES_DIR) / file).string(),
      "--rule", rule,  "--solutions", (folder.path() / "run.sol").string()};
  const double cpu_total = TimeRuns(state, arguments);
  state.counters["cpu_ms"] =
      benchmark::Counter(cpu_total * 1000.0, benchmark::Counter::kAvgIterations);
}

// A series of 90 seeds of GORV's default run on hills30, its runs side by side on `jobs` cores
// (0: all of them, the program's default). Each argument's time over --jobs 1's is the series'
// speed-up on that many cores.
void BM_CliSeries(benchmark::State& state) {
  ScratchFolder folder("gorv-bench-series-");
  std::vector<std::string> arguments = {
      GORV_CLI,      "run",
      "gorv",        (std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc").string(),
      "--seeds",     "1:90",
      "--solutions", (folder.path() / "run.sol").string()};
  if (state.range(0) > 0) {
    arguments.push_back("--jobs");
    arguments.push_back(std::to_string(state.range(0)));
  }
  const double cpu_total = TimeRuns(state, arguments);
  state.counters["cpu_s"] = benchmark::Counter(cpu_total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CliSeries)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A study of the three example maps x the six searches x 30 seeds, short runs made once for
// both arguments; then its report, of the two objectives alone (0) or with the four objectives'
// section (1). A first report makes the exact fronts, so neither timing holds them.
void BM_CliStudyReport(benchmark::State& state) {
  // Kept for both arguments; removed when the program ends.
  static std::unique_ptr<ScratchFolder> folder;
  std::string text = "maps = [";
  for (const char* map : {"open15.mpc", "hills30.mpc", "large45.mpc"})
    text += "\"" + (std::filesystem::path(GORV_EXAMPLES_DIR) / map).string() + "\", ";
  text += "]\nseeds = \"1:30\"\n";
  for (const char* algorithm : {"gorv", "gorv4", "mono", "moacs", "biant", "greedy"})
    text += std::string("[[search]]\nlabel = \"") + algorithm + "\"\nalgorithm = \"" + algorithm +
            "\"\n" + (std::string(algorithm) == "greedy" ? "" : "iterations = 30\nants = 8\n");
  double cpu = 0.0;
  const bool first = folder == nullptr;
  if (first) folder = std::make_unique<ScratchFolder>("gorv-bench-study-");
  const std::filesystem::path study = folder->path() / "s.toml";
  const std::vector<std::string> report = {GORV_CLI, "study", "report", study.string()};
  if (first) {
    std::ofstream(study) << text;
    if (!RunProgram({GORV_CLI, "study", "run", study.string()}, cpu) || !RunProgram(report, cpu)) {
      state.SkipWithError("the study could not be made");
      return;
    }
  }
  std::ofstream(study) << (state.range(0) ? "four_objectives = true\n" : "") << text;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const double cpu_total = TimeRuns(state, report);
  state.counters["cpu_s"] = benchmark::Counter(cpu_total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CliStudyReport)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(
    benchmark::kSecond);

// The program's start-up and little else: its help, and the greedy search and the exact front
// on the smallest example map; 50 processes each.
void BM_CliStartUp(benchmark::State& state, std::vector<std::string> arguments) {
  ScratchFolder folder("gorv-bench-start-");
  arguments.insert(arguments.begin(), GORV_CLI);
  for (std::string& a : arguments)
    if (a.ends_with(".mpc")) a = (std::filesystem::path(GORV_EXAMPLES_DIR) / a).string();
  const double cpu_total = TimeRuns(state, arguments);
  state.counters["cpu_ms"] =
      benchmark::Counter(cpu_total * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_CliStartUp, help, std::vector<std::string>{"--help"})
    ->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliStartUp, greedy_open15,
                  std::vector<std::string>{"run", "greedy", "open15.mpc", "--solutions", "g.sol"})
    ->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliStartUp, exact_open15, std::vector<std::string>{"exact", "open15.mpc"})
    ->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_CliRun, gorv_hills30_RT, "gorv", "hills30.mpc", "RT")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliRun, gorv_hills30_RD, "gorv", "hills30.mpc", "RD")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliRun, gorv4_hills30, "gorv4", "hills30.mpc", "RT")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliRun, mono_hills30, "mono", "hills30.mpc", "RT")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliRun, moacs_hills30, "moacs", "hills30.mpc", "RT")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliRun, biant_hills30, "biant", "hills30.mpc", "RT")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliRun, greedy_hills30, "greedy", "hills30.mpc", "RT")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
