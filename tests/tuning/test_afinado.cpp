// The tuning: examples/tuning/target-runner judged against gorv-cli's own run and quality, its
// refusals, and a short real irace run through scripts/tune.sh whose best configuration runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

const std::filesystem::path source = GORV_SOURCE_DIR;
const std::string runner = (source / "examples/tuning/target-runner").string();

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// The runner's environment: its temporary files and its fronts inside the test's folder.
struct RunnerBench {
  ScratchDir dir;
  RunnerBench() {
    std::filesystem::create_directories(dir / "tmp");
    std::filesystem::copy_file(source / "examples/hills30.mpc", dir / "hills.mpc");
    std::filesystem::copy_file(source / "examples/tuning/maps/marsh25.mpc", dir / "marsh.mpc");
    std::filesystem::copy_file(source / "examples/open15.mpc", dir / "open.mpc");
  }
  Outcome Run(const std::string& arguments, const char* iterations = "15") const {
    return RunProgram("env", dir.path(),
                      "TMPDIR=" + Quoted((dir / "tmp").string()) +
                          " GORV_FRONTS=fronts GORV_ITERATIONS=" + iterations +
                          " GORV_CLI=" + Quoted(GORV_CLI) + " " + Quoted(runner) + " " + arguments);
  }
  Outcome Cli(const std::string& arguments) const {
    return RunProgram(GORV_CLI, dir.path(), arguments);
  }
};

}  // namespace

TEST(TargetRunner, PrintsOneMinusTheHypervolumeRatioOfTheSameRun) {
  struct Case {
    const char* map;
    const char* seed;
    const char* switches;  // as irace passes them
    const char* settings;  // the settings file the switches mean
    const char* options;   // the gorv-cli run options they mean
  };
  const Case cases[] = {
      {"marsh.mpc", "123456789",
       "--rule RD --lambda pLBD --balance 30 --ants 8 --local-search on --ls-rounds 3 --ALPHA 2 "
       "--BETA 4 --RHO 0.05 --q0 0.25",
       "[GORV_Algorithm]\nALPHA=2\nBETA=4\nRHO=0.05\nq0=0.25\n",
       "--rule RD --variable-lambda --balance 30 --ants 8 --local-search --ls-rounds 3"},
      // Unset switches are gorv-cli's defaults; a bound before them is passed over.
      {"open.mpc", "7", "100 --ants 6 --local-search off",
       "[GORV_Algorithm]\nALPHA=1\nBETA=2\nRHO=0.1\nq0=0.4\n", "--ants 6"},
  };
  RunnerBench bench;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const std::string arguments = std::string("3 1 ") + c.seed + " " + c.map + " " + c.switches;
    const Outcome cost = bench.Run(arguments);
    ASSERT_EQ(cost.status, 0) << cost.output;
    // One number and nothing else, which irace reads as the cost.
    ASSERT_EQ(Split(cost.output, '\n').size(), 1u) << cost.output;
    const double value = std::stod(cost.output);
    EXPECT_GE(value, 0.0);
    EXPECT_LE(value, 1.0);

    WriteBytes(bench.dir / "same.ini", c.settings);
    WriteBytes(bench.dir / "empty.ini", "");
    const Outcome run =
        bench.Cli(std::string("run gorv ") + c.map + " --seed " + c.seed +
                  " --iterations 15 --settings same.ini --solutions same.sol " + c.options);
    ASSERT_EQ(run.status, 0) << run.output;
    const Outcome hv = bench.Cli(std::string("quality ") + c.map +
                                 " same.sol --settings empty.ini --value hv_ratio");
    ASSERT_EQ(hv.status, 0) << hv.output;
    EXPECT_EQ(value, 1.0 - std::stod(hv.output)) << cost.output << " against " << hv.output;

    // The front is computed once per map and reused; the scratch folder is left empty.
    EXPECT_EQ(bench.Run(arguments).output, cost.output);
    EXPECT_TRUE(FilesIn(bench.dir / "tmp").empty());
  }
  EXPECT_EQ(FilesIn(bench.dir / "fronts").size(), 2u);
}

TEST(TargetRunner, ARunWithoutSolutionsCostsOne) {
  RunnerBench bench;
  // No iteration, no path: a run that ends well but covers nothing of the front.
  const Outcome cost = bench.Run("1 1 5 hills.mpc --ants 5", "0");
  EXPECT_EQ(cost.status, 0) << cost.output;
  EXPECT_EQ(cost.output, "1\n");
  EXPECT_TRUE(FilesIn(bench.dir / "tmp").empty());
}

TEST(TargetRunner, RefusesBadArgumentsAndConfigurationsCleanly) {
  const struct {
    const char* arguments;
    const char* why;  // a piece of its message
  } cases[] = {
      {"1 1 5", "usage"},
      {"1 1 5 missing.mpc --ants 5", "missing.mpc"},
      {"1 1 -5 hills.mpc --ants 5", "seed"},
      {"1 1 5 hills.mpc --colour red", "--colour"},
      {"1 1 5 hills.mpc --rule RX", "--rule"},
      {"1 1 5 hills.mpc --ants", "--ants"},
      {"1 1 5 hills.mpc --q0 1.5", "--q0"},
      // Read by the runner, refused by the search itself.
      {"1 1 5 hills.mpc --RHO 0.5", "RHO"},
  };
  RunnerBench bench;
  for (const auto& c : cases) {
    const Outcome refused = bench.Run(c.arguments);
    EXPECT_NE(refused.status, 0) << c.arguments << ": " << refused.output;
    EXPECT_TRUE(Contains(refused.output, "target-runner: "))
        << c.arguments << ": " << refused.output;
    EXPECT_TRUE(Contains(refused.output, c.why)) << c.arguments << ": " << refused.output;
    EXPECT_TRUE(FilesIn(bench.dir / "tmp").empty()) << c.arguments;
  }
}

// A real irace run with the least it accepts: two small maps, one iteration, short runs.
TEST(Tune, ShortIraceRunGivesConfigurationsThatRun) {
  ScratchDir dir;
  for (const char* map : {"open15.mpc", "tuning/maps/ridge20.mpc"})
    std::filesystem::copy_file(source / "examples" / map,
                               dir / std::filesystem::path(map).filename().string());
  WriteBytes(dir / "maps.txt", "open15.mpc\nridge20.mpc\n");
  const auto Tune = [&](const char* budget) {
    return RunProgram(
        "env", dir.path(),
        "GORV_CLI=" + Quoted(GORV_CLI) +
            " GORV_TUNE_DIR=irace GORV_TUNE_MAPS=maps.txt GORV_ITERATIONS=5 GORV_TUNE_PARALLEL=2"
            " GORV_TUNE_IRACE='--iterations 1 --first-test 2 --min-survival 1 --seed 2' bash " +
            Quoted((source / "scripts/tune.sh").string()) + " gorv " + budget);
  };
  // 12 runs is the least irace takes for one iteration over two maps: 11 it refuses.
  const Outcome short_of_budget = Tune("11");
  EXPECT_EQ(short_of_budget.status, 1) << short_of_budget.output;
  EXPECT_TRUE(Contains(short_of_budget.output, "at least '12'")) << short_of_budget.output;
  const Outcome tune = Tune("12");
  ASSERT_EQ(tune.status, 0) << tune.output;

  // The best configuration as run options, as a settings file and as a study's search.
  const std::vector<std::string> lines = Split(tune.output, '\n');
  const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("gorv-cli run gorv MAPFILE", 0) == 0;
  });
  ASSERT_NE(line, lines.end()) << tune.output;
  EXPECT_TRUE(Contains(tune.output, "== Configuration 1 (irace's id ")) << tune.output;
  EXPECT_TRUE(Contains(tune.output, "[[search]]\nlabel = \"gorv-tuned-1\"\nalgorithm = \"gorv\"\n"))
      << tune.output;
  const std::filesystem::path settings = dir / "irace" / "tuned-1.ini";
  ASSERT_TRUE(std::filesystem::exists(settings)) << tune.output;
  EXPECT_EQ(ReadBytes(settings).rfind("[GORV_Algorithm]\nALPHA=", 0), 0u) << ReadBytes(settings);
  EXPECT_TRUE(Contains(tune.output, ReadBytes(settings))) << tune.output;

  std::string options = line->substr(std::string("gorv-cli run gorv MAPFILE").size());
  const Outcome run = RunProgram(GORV_CLI, dir.path(),
                                 "run gorv ridge20.mpc --seed 1 --solutions tuned.sol" + options);
  EXPECT_EQ(run.status, 0) << options << ": " << run.output;
  ASSERT_TRUE(std::filesystem::exists(dir / "tuned.sol")) << run.output;

  // The printed search, pasted into a study, makes the very run of the printed options.
  const std::size_t block = tune.output.find("[[search]]\nlabel = \"gorv-tuned-1\"");
  ASSERT_NE(block, std::string::npos) << tune.output;
  const std::size_t block_end = tune.output.find("\n\n", block);
  WriteBytes(dir / "tuned.toml",
             "name = \"tuned\"\nmaps = [\"ridge20.mpc\"]\nseeds = \"1:1\"\n\n" +
                 tune.output.substr(block, block_end == std::string::npos ? std::string::npos
                                                                          : block_end - block + 1));
  const Outcome study = RunProgram(GORV_CLI, dir.path(), "study run tuned.toml");
  ASSERT_EQ(study.status, 0) << ReadBytes(dir / "tuned.toml") << study.output;
  EXPECT_EQ(
      ReadBytes(dir / "tuned" / "runs" / "ridge20" / "gorv-tuned-1" / "seed-1" / "ridge20.sol"),
      ReadBytes(dir / "tuned.sol"))
      << ReadBytes(dir / "tuned.toml");
}
