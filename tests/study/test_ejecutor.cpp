// `gorv-cli study run` and `study jobs` end to end: every run's files are those of `gorv-cli run`
// with the same options, and however the study is cut up or interrupted each run is made once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fichero_mapa.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The searches of the tiny study and the `gorv-cli run` arguments each stands for, written out
// by hand so that a study that read a key wrong would differ from the direct run.
const struct {
  // Also the folder name of the search's runs, as in runs/open15/G4.pLBD/seed-3, so it has to be
  // usable in a path.
  const char* label;
  // Pasted as it stands under a [[search]] header, after the label line. It must end in a newline,
  // or the next header would join its last key.
  const char* keys;
  // Goes between `run ` and the map file on a direct command line. A change to `keys` needs the
  // matching change here, since the two are compared by the files they produce.
  const char* arguments;
} searches[] = {
    {"GORV-RD", "algorithm = \"gorv\"\nrule = \"RD\"\niterations = 8\nants = 4\n",
     "gorv --rule RD --iterations 8 --ants 4"},
    {"MOACS-LS",
     "algorithm = \"moacs\"\nlocal-search = true\nls-rounds = 3\niterations = 6\n"
     "ants = 5\nstats = true\n",
     "moacs --local-search --ls-rounds 3 --iterations 6 --ants 5 --stats"},
    {"G4.pLBD",
     "algorithm = \"gorv4\"\nvariable-lambda = true\nbalance = 30\niterations = 5\n"
     "ants = 4\nno-refine = true\nhealth = 800\n",
     "gorv4 --variable-lambda --balance 30 --iterations 5 --ants 4 --no-refine --health 800"},
};
// The order counts: a run's index is map * 9 + search * 3 + seed, each a position in these lists.
// The tests name indexes by number, so reordering a list breaks them. MakeStudy and StudyWith
// spell the same maps and seeds out in their TOML text, and those must be changed along with the
// lists.
const char* const maps[] = {"open15", "hills30"};
// Deliberately unsorted for the index: seed 1 stands second, so hills30, GORV-RD, seed 1 is run 9
// + 0 + 1 = 10. A study that sorted its seeds would number it 9.
const int seeds[] = {3, 1, 8};
// Maps times searches times seeds, 18. It isn't derived from the arrays, so it must be edited with
// them. Several expected messages below also have 18, or a number taken from it, written in their
// text.
constexpr std::size_t total_runs = 2 * 3 * 3;

std::string Cli() {
  return GORV_CLI;
}

// What a search of a study that says nothing of traces adds to `run`.
const std::string default_trace = " --trace 10";

// Relative path -> bytes of every file under `dir`; run.json left out unless asked for.
std::map<std::string, std::string> Snapshot(const fs::path& dir, bool with_run_json = false) {
  // Keyed by relative path, so two folders compare equal whatever order the directories are walked
  // in, and a file that is missing or extra shows up as well as one whose bytes differ. Empty
  // directories leave no entry.
  std::map<std::string, std::string> files;
  // The iterator throws if `dir` does not exist, so a study that wrote no folder at all fails the
  // test here instead of giving an empty snapshot.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && (with_run_json || entry.path().filename() != "run.json"))
      files[fs::relative(entry.path(), dir).string()] = ReadBytes(entry.path());
  return files;
}

// Returns the folders that hold a record, relative to `dir`, such as "hills30/MOACS-LS/seed-1".
// The set tells which runs are recorded, not whether their files are intact.
std::set<std::string> RunJsons(const fs::path& dir) {
  std::set<std::string> found;
  // Unlike Snapshot, a folder that isn't there yet counts as having no runs.
  if (!fs::exists(dir)) return found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    if (entry.path().filename() == "run.json")
      found.insert(fs::relative(entry.path().parent_path(), dir).string());
  return found;
}

// The value of a top-level integer field of run.json.
long JsonInteger(const std::string& json, const std::string& key) {
  // A plain text search for the quoted key, a colon and one space, taking the first match at
  // whatever depth. The quotes keep "seed" from matching "seeds", but a change in the spacing of
  // run.json would make the key look absent.
  const std::size_t at = json.find("\"" + key + "\": ");
  // A value far from any that the tests expect, so an absent key fails the comparison instead of
  // passing for a 0.
  if (at == std::string::npos) return -1000000;
  // The 4 counts the two quotes, the colon and the space: for "seed" the value starts 4 + 4 = 8
  // characters after the match. stol stops at the first character that isn't part of the number
  // and throws if there is no number.
  return std::stol(json.substr(at + key.size() + 4));
}

// Gives each test a folder of its own holding both maps and tiny.toml. GoogleTest builds a new
// fixture object per test, so runs made or damaged by one test are not seen by the next.
class TinyStudy : public ::testing::Test {
 protected:
  void SetUp() override { MakeStudy(dir_.path()); }

  // Static and told its folder, so that Reference and the tests can lay out the same study in a
  // second place and compare the two.
  static void MakeStudy(const fs::path& dir) {
    for (const char* map : maps)
      fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/" + map + ".mpc",
                    dir / (std::string(map) + ".mpc"), fs::copy_options::overwrite_existing);
    std::string text =
        "name = \"tiny\"\nmaps = [\"open15.mpc\", \"hills30.mpc\"]\nseeds = [3, 1, 8]\n";
    // Searches are written in array order, which fixes their place in the run index: GORV-RD is 0,
    // MOACS-LS 1 and G4.pLBD 2.
    for (const auto& s : searches)
      text += std::string("\n[[search]]\nlabel = \"") + s.label + "\"\n" + s.keys;
    WriteBytes(dir / "tiny.toml", text);
  }

  // Runs in the study's folder, so `arguments` can name tiny.toml without a path. The exit status
  // is left to the caller to check, since some tests expect a refusal.
  Outcome Study(const std::string& arguments) const {
    return RunProgram(Cli(), dir_.path(), "study " + arguments);
  }
  // `tiny` comes from the study's name key. The folder is not there until a run has been made.
  fs::path Runs() const { return dir_ / "tiny" / "runs"; }

  // The files of a whole study made in one go in a folder of its own.
  static std::map<std::string, std::string> Reference() {
    // The bytes are read into the returned map, so the result does not depend on this folder
    // afterwards.
    ScratchDir other;
    MakeStudy(other.path());
    const Outcome made = RunProgram(Cli(), other.path(), "study run tiny.toml --jobs 3");
    // EXPECT and not ASSERT: a GoogleTest ASSERT returns without a value, which does not compile
    // in a function that returns a map.
    EXPECT_EQ(made.status, 0) << made.output;
    return Snapshot(other / "tiny" / "runs");
  }

  ScratchDir dir_;
};

// Makes the study once with four jobs, then repeats each of its runs by hand in an empty folder
// and compares the two sets of files. A second `study run` then has to leave the whole tree
// untouched.
TEST_F(TinyStudy, EveryRunWritesTheFilesOfTheDirectRunAndARecord) {
  const Outcome made = Study("run tiny.toml --jobs 4");
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_NE(made.output.find("18 runs made, 0 skipped as done"), std::string::npos) << made.output;

  // Counts the comparisons made, so that total_runs and the three lists cannot drift apart
  // unnoticed.
  std::size_t compared = 0;
  for (const char* map : maps)
    for (const auto& s : searches)
      for (const int seed : seeds) {
        SCOPED_TRACE(std::string(map) + " " + s.label + " seed " + std::to_string(seed));
        // A new folder for each direct run, since files left by an earlier one would land in its
        // snapshot.
        ScratchDir direct;
        fs::copy_file(dir_ / (std::string(map) + ".mpc"), direct / (std::string(map) + ".mpc"));
        // default_trace is added because a study traces every 10 iterations when its search says
        // nothing, while `run` without --trace writes no trace.csv.
        const Outcome run = RunProgram(Cli(), direct.path(),
                                       std::string("run ") + s.arguments + " " + map +
                                           ".mpc --seed " + std::to_string(seed) + default_trace);
        ASSERT_EQ(run.status, 0) << run.output;
        // The map is input. Left in place it would be in the expected files, but the study's run
        // folder holds no copy of it.
        fs::remove(direct / (std::string(map) + ".mpc"));
        const fs::path folder = Runs() / map / s.label / ("seed-" + std::to_string(seed));
        std::map<std::string, std::string> expected = Snapshot(direct.path());
        // These checks keep the comparison below from passing on two folders that are equally
        // short of files.
        EXPECT_EQ(expected.count(std::string(map) + ".sol"), 1u);
        EXPECT_EQ(expected.count("trace.csv"), 1u);
        EXPECT_GE(expected.size(), 2u);  // solutions and at least one report
        EXPECT_EQ(Snapshot(folder), expected);

        // Snapshot leaves this file out, so its fields are checked one by one. Of "seconds" only
        // the presence can be tested, as the time differs from run to run.
        const std::string json = ReadBytes(folder / "run.json");
        EXPECT_EQ(JsonInteger(json, "seed"), seed);
        EXPECT_EQ(JsonInteger(json, "exit_status"), 0);
        EXPECT_NE(json.find("\"label\": \"" + std::string(s.label) + "\""), std::string::npos);
        EXPECT_NE(json.find("\"version\": \"" GORV_VERSION_TEXT "\""), std::string::npos) << json;
        EXPECT_NE(json.find("\"seconds\": "), std::string::npos);
        ++compared;
      }
  EXPECT_EQ(compared, total_runs);
  // Counts over the whole tree, so a run in a folder that the loops never looked at would be
  // noticed.
  EXPECT_EQ(RunJsons(Runs()).size(), total_runs);

  // Made again, nothing runs and nothing changes, run.json included.
  const std::map<std::string, std::string> before = Snapshot(Runs(), true);
  const Outcome again = Study("run tiny.toml");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("0 runs made, 18 skipped as done"), std::string::npos)
      << again.output;
  // With the records included, their "seconds" are compared too, so a run quietly made again would
  // most likely show even though its other files come out the same.
  EXPECT_EQ(Snapshot(Runs(), true), before);
}

// Every search over two maps, side by side: the runs of a map share its set-up (one for each
// radius, however many searches and lambdas), and each still writes what `run` writes.
TEST(SharedMaps, EverySearchOfAStudyWritesTheFilesOfTheDirectRun) {
  // Eight searches, two maps and two seeds give the 32 runs expected below. The three gorv
  // searches are the heart of it: gorv-80 differs from gorv in its balance alone and gorv-r7 in
  // its radius alone, so a set-up wrongly shared between them would change the files.
  const struct {
    const char* label;
    const char* keys;
    const char* arguments;
  } study_searches[] = {
      {"gorv", "algorithm = \"gorv\"\niterations = 20\nants = 5\n",
       "gorv --iterations 20 --ants 5"},
      {"gorv-80", "algorithm = \"gorv\"\nbalance = 80\niterations = 20\nants = 5\n",
       "gorv --balance 80 --iterations 20 --ants 5"},
      {"gorv-r7", "algorithm = \"gorv\"\nradius = 7\niterations = 20\nants = 5\n",
       "gorv --radius 7 --iterations 20 --ants 5"},
      {"gorv4", "algorithm = \"gorv4\"\niterations = 10\nants = 4\n",
       "gorv4 --iterations 10 --ants 4"},
      {"mono", "algorithm = \"mono\"\niterations = 20\nants = 5\n",
       "mono --iterations 20 --ants 5"},
      {"moacs", "algorithm = \"moacs\"\niterations = 20\nants = 5\n",
       "moacs --iterations 20 --ants 5"},
      {"biant", "algorithm = \"biant\"\niterations = 30\nants = 6\n",
       "biant --iterations 30 --ants 6"},
      {"greedy", "algorithm = \"greedy\"\niterations = 20\n", "greedy --iterations 20"},
  };
  ScratchDir dir;
  // No name key here, so the study's folder takes its name from shared.toml and the runs go to
  // shared/runs.
  std::string text = "maps = [\"open15.mpc\", \"hills30.mpc\"]\nseeds = [2, 5]\n";
  for (const auto& s : study_searches)
    text += std::string("\n[[search]]\nlabel = \"") + s.label + "\"\n" + s.keys;
  WriteBytes(dir / "shared.toml", text);
  for (const char* map : maps)
    fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/" + map + ".mpc",
                  dir / (std::string(map) + ".mpc"));
  // Several jobs at a time, so that runs using the same map can overlap while they share its
  // set-up.
  const Outcome made = RunProgram(Cli(), dir.path(), "study run shared.toml --jobs 6");
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_NE(made.output.find("32 runs made"), std::string::npos) << made.output;

  // A run here may end without a solution, so its exit status is compared with the direct run's
  // instead of being required to be 0. This count makes sure that enough runs still had a .sol
  // file to compare.
  std::size_t with_solutions = 0;
  for (const char* map : maps)
    for (const auto& s : study_searches)
      for (const int seed : {2, 5}) {
        SCOPED_TRACE(std::string(map) + " " + s.label + " seed " + std::to_string(seed));
        ScratchDir direct;
        const std::string file = std::string(map) + ".mpc";
        fs::copy_file(dir / file, direct / file);
        const Outcome run = RunProgram(Cli(), direct.path(),
                                       std::string("run ") + s.arguments + " " + file + " --seed " +
                                           std::to_string(seed) + default_trace);
        fs::remove(direct / file);
        const fs::path folder =
            dir / "shared" / "runs" / map / s.label / ("seed-" + std::to_string(seed));
        EXPECT_EQ(JsonInteger(ReadBytes(folder / "run.json"), "exit_status"), run.status)
            << run.output;
        const std::map<std::string, std::string> expected = Snapshot(direct.path());
        // Two empty folders would compare equal, so the direct run must have written something.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(Snapshot(folder), expected);
        // count() on a map is 0 or 1, so this adds one for each run that wrote a solution file.
        with_solutions += expected.count(std::string(map) + ".sol");
        EXPECT_EQ(expected.count("trace.csv"), 1u);
      }
  // 28 of the 32 runs, so up to four may end without a solution before the test is held to prove
  // too little.
  EXPECT_GE(with_solutions, 28u) << "too few runs found solutions to compare";
}

// Makes the whole study, spoils three runs in different ways and runs it again. The counts must be
// 3 made and 18 - 3 = 15 skipped, and the files must return to what they were.
TEST_F(TinyStudy, AnUnfinishedStudyMakesOnlyTheMissingRuns) {
  ASSERT_EQ(Study("run tiny.toml --jobs 2").status, 0);
  const std::map<std::string, std::string> whole = Snapshot(Runs());
  const fs::path halfway = Runs() / "hills30" / "MOACS-LS" / "seed-1";
  // A run stopped after its files and before its record, one whose report was cut short, and
  // one that never started.
  fs::remove(Runs() / "open15" / "GORV-RD" / "seed-8" / "run.json");
  // Without its record the run is not done, whatever other files its folder holds.
  fs::remove(halfway / "run.json");
  // Overwrites the reports with a fragment. If the new run kept files that it found in the folder,
  // the fragment would survive and the last snapshot would differ.
  for (const fs::directory_entry& entry : fs::directory_iterator(halfway))
    if (entry.path().extension() == ".txt") WriteBytes(entry.path(), "Parameters\n--");
  fs::remove_all(Runs() / "hills30" / "G4.pLBD" / "seed-3");

  const Outcome again = Study("run tiny.toml --jobs 2");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("3 runs made, 15 skipped as done"), std::string::npos)
      << again.output;
  EXPECT_EQ(Snapshot(Runs()), whole);
  EXPECT_EQ(RunJsons(Runs()).size(), total_runs);
}

// The shell starts the study in the background and polls until four records stand outside staging
// folders or the process is gone, then kills it. `kill -0` only asks whether the process exists,
// and without it a study that ended early could leave the loop spinning. The closing `exit 0`
// hides the status of the killed process. The program's path is quoted once for the script, and
// the script once more as the single argument of `sh -c`.
TEST_F(TinyStudy, AKilledStudyGoesOnWhereItStopped) {
  // Killed once some runs are done (a run's record in its staging folder is not done yet); the
  // runs are few and quick, so it may end first, and then the second run must simply find
  // everything done.
  const Outcome killed = RunProgram(
      "sh", dir_.path(),
      "-c " + Quoted(Quoted(Cli()) +
                     " study run tiny.toml --jobs 1 > /dev/null & pid=$!; "
                     "while [ \"$(find tiny -name run.json -not -path '*.staging/*' 2>/dev/null "
                     "| wc -l)\" -lt 4 ] && "
                     "kill -0 $pid 2>/dev/null; do sleep 0.001; done; kill -9 $pid; wait $pid; "
                     "exit 0"));
  ASSERT_EQ(killed.status, 0) << killed.output;
  // Counted after the shell has waited for the process. More runs may have finished between the
  // last poll and the kill, so the number is read here and not assumed to be 4.
  const std::size_t done_before = RunJsons(Runs()).size();
  EXPECT_GE(done_before, 4u);

  const Outcome again = Study("run tiny.toml --jobs 3");
  ASSERT_EQ(again.status, 0) << again.output;
  // With 5 runs done this looks for "13 runs made, 5 skipped as done"; if the study ended before
  // the kill, for "0 runs made, 18 skipped as done".
  EXPECT_NE(again.output.find(std::to_string(total_runs - done_before) + " runs made, " +
                              std::to_string(done_before) + " skipped as done"),
            std::string::npos)
      << again.output;
  // Equality covers the set of names too, so a half-written file left under runs/ by the killed
  // process would fail here.
  EXPECT_EQ(Snapshot(Runs()), Reference());
}

// For each n from 1 to 4 the shards run one after another over the same folder. The records that
// appear after a shard are its own, and their "index" must be k - 1 modulo n.
TEST_F(TinyStudy, ShardsMakeEveryRunExactlyOnce) {
  // Made once, ahead of the loops, because each call makes the whole study anew.
  const std::map<std::string, std::string> reference = Reference();
  for (std::size_t n = 1; n <= 4; ++n) {
    // Each n starts from nothing; otherwise the runs of the previous n would all be skipped.
    fs::remove_all(dir_ / "tiny");
    std::set<std::string> seen;
    for (std::size_t k = 1; k <= n; ++k) {
      SCOPED_TRACE("shard " + std::to_string(k) + "/" + std::to_string(n));
      const Outcome made =
          Study("run tiny.toml --shard " + std::to_string(k) + "/" + std::to_string(n));
      ASSERT_EQ(made.status, 0) << made.output;
      const std::set<std::string> now = RunJsons(Runs());
      std::size_t added = 0;
      for (const std::string& run : now) {
        // Records seen after an earlier shard stay on disk, so only the new ones are counted for
        // this shard.
        if (seen.count(run)) continue;
        ++added;
        const long index = JsonInteger(ReadBytes(Runs() / run / "run.json"), "index");
        EXPECT_EQ(std::size_t(index) % n, k - 1) << run;
      }
      // Runs k-1, k-1+n, ... of 18, and no run of an earlier shard again.
      const std::size_t share = (total_runs - (k - 1) + n - 1) / n;
      EXPECT_EQ(added, share);
      // "0 skipped" even for the later shards: a shard counts only its own runs, not those that
      // others have already made.
      EXPECT_NE(made.output.find(std::to_string(share) + " runs made, 0 skipped as done"),
                std::string::npos)
          << made.output;
      seen = now;
    }
    EXPECT_EQ(seen.size(), total_runs);
    EXPECT_EQ(Snapshot(Runs()), reference) << "N = " << n;
  }
}

TEST_F(TinyStudy, OnATerminalProgressIsOneBarRedrawn) {
  // `script` gives the program a terminal of its own.
  const auto on_terminal = [&] {
    // `-e` makes `script` return the exit status of the command it runs, without which the status
    // checks below would say nothing about the study. /dev/null takes the typescript, and the
    // output still reaches RunProgram.
    return RunProgram(
        "script", dir_.path(),
        "-qec " + Quoted(Quoted(Cli()) + " study run tiny.toml --jobs 2") + " /dev/null");
  };
  const Outcome first = on_terminal();
  ASSERT_EQ(first.status, 0) << first.output;
  // The carriage return takes the cursor back to the start of the line, so each new bar is drawn
  // over the last. This is the bar while still empty.
  EXPECT_NE(first.output.find("\r[......"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("] 18/18 runs, 0 skipped as done, 0:00:00 left"), std::string::npos)
      << first.output;
  EXPECT_EQ(first.output.find(" done: "), std::string::npos) << "a line per run on a terminal";
  EXPECT_EQ(RunJsons(Runs()).size(), total_runs);

  // Two records removed leave 16 runs done, so the next bar starts from 16 of 18.
  fs::remove(Runs() / "open15" / "G4.pLBD" / "seed-1" / "run.json");
  fs::remove(Runs() / "hills30" / "G4.pLBD" / "seed-1" / "run.json");
  const Outcome second = on_terminal();
  ASSERT_EQ(second.status, 0) << second.output;
  // 16 done and 16 skipped means that none has been made in this call yet, so there is no pace
  // from which to work out a time.
  EXPECT_NE(second.output.find("] 16/18 runs, 16 skipped as done, time left unknown"),
            std::string::npos)
      << second.output;
  EXPECT_NE(second.output.find("2 runs made, 16 skipped as done"), std::string::npos);

  // Elsewhere, one line per finished run.
  fs::remove(Runs() / "open15" / "G4.pLBD" / "seed-1" / "run.json");
  // Here the output is not a terminal. The count reaches 18/18 because the 17 skipped runs are
  // included, while [job 7] is the run's index: open15 is map 0, G4.pLBD search 2 and seed 1 the
  // second seed, 0 + 6 + 1.
  const Outcome piped = Study("run tiny.toml");
  EXPECT_NE(piped.output.find("run 18/18 done: open15 G4.pLBD seed 1 [job 7] (exit status 0, "),
            std::string::npos)
      << piped.output;
  EXPECT_EQ(piped.output.find('\r'), std::string::npos);
}

// `study jobs` prints a command for each run not yet done, in index order. The test feeds these to
// GNU parallel from another folder and expects the files of an ordinary study, then checks that
// finished runs are no longer listed.
TEST_F(TinyStudy, JobsFedToGnuParallelMakeTheSameFiles) {
  const Outcome jobs = Study("jobs tiny.toml");
  ASSERT_EQ(jobs.status, 0) << jobs.output;
  const std::vector<std::string> lines = Split(jobs.output, '\n');
  ASSERT_EQ(lines.size(), total_runs);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // rfind with position 0 can match only at the start, so a result of 0 means that the line
    // begins with this text: the program and the study file, both as quoted absolute paths.
    EXPECT_EQ(lines[i].rfind(Quoted(fs::canonical(Cli()).string()) + " study run " +
                                 Quoted((dir_ / "tiny.toml").string()) + " --job ",
                             0),
              0u)
        << lines[i];
    // The job number is the last word of the line. Nothing is done yet, so line i must be job i.
    EXPECT_EQ(lines[i].substr(lines[i].rfind(' ') + 1), std::to_string(i));
  }
  WriteBytes(dir_ / "jobs", jobs.output);
  // From another folder: the commands hold absolute paths.
  ScratchDir elsewhere;
  const Outcome ran =
      RunProgram("parallel", elsewhere.path(), "-j 4 < " + Quoted((dir_ / "jobs").string()));
  ASSERT_EQ(ran.status, 0) << ran.output;
  EXPECT_EQ(Snapshot(Runs()), Reference());
  // Anything written relative to the caller's folder instead of the study's would turn up here.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));

  // With all runs done the list is empty, and no message stands in for it that a tool reading the
  // commands would try to run.
  EXPECT_EQ(Study("jobs tiny.toml").output, "");
  fs::remove(Runs() / "hills30" / "GORV-RD" / "seed-1" / "run.json");  // run 10
  const std::vector<std::string> left = Split(Study("jobs tiny.toml").output, '\n');
  ASSERT_EQ(left.size(), 1u);
  // hills30 is map 1, GORV-RD search 0 and seed 1 the second seed: 9 + 0 + 1 = 10. Jobs keep their
  // index in the whole study and are not renumbered among those left.
  EXPECT_EQ(left[0].substr(left[0].rfind(' ') + 1), "10");
}

// The study file with one search's keys replaced.
std::string StudyWith(const std::string& label, const std::string& keys) {
  // Name, maps and seeds must match those of MakeStudy, so that the rewritten file still points to
  // the same run folders and the replaced keys are the only change.
  std::string text = "name = \"tiny\"\nmaps = [\"open15.mpc\", \"hills30.mpc\"]\nseeds = [3, 1, 8]\n";
  // Searches other than `label` keep their own keys. A label that matches none gives back the
  // unchanged study, so a misspelt one would go unnoticed here.
  for (const auto& s : searches)
    text += std::string("\n[[search]]\nlabel = \"") + s.label + "\"\n" +
            (label == s.label ? keys : std::string(s.keys));
  return text;
}

nlohmann::json Record(const fs::path& folder) {
  // parse throws on text that is not JSON, so a broken record ends the test with an exception.
  return nlohmann::json::parse(ReadBytes(folder / "run.json"));
}

// The state counts `study status` prints for a map and label: done, stale, failed, missing.
std::vector<std::string> StatusRow(const std::string& output, const std::string& map,
                                   const std::string& label) {
  for (const std::string& line : Split(output, '\n')) {
    const std::vector<std::string> cells = Split(line, '\t');
    // A row has six tab-separated cells: map, label and the four counts. The check on the number
    // of cells skips lines of another shape before they are indexed. The totals are the row whose
    // map and label are both "all".
    if (cells.size() == 6 && cells[0] == map && cells[1] == label)
      return {cells.begin() + 2, cells.end()};
  }
  // An empty result differs from any four counts, so a row that is absent fails the caller's
  // comparison.
  return {};
}

// Whatever its path holds, a job is one line, read by any shell as the one command; a path no
// line can hold is refused before anything is printed, and the study still runs from there.
TEST(StudyJobs, EveryPathGivesOneCommandALineOrNone) {
  // The same small study is put in folders with awkward names. Each printed line is handed to `sh`
  // from the parent folder, so it must carry its path intact through the shell's quoting and must
  // not depend on the current folder.
  ScratchDir dir;
  const std::string study =
      "maps = [\"../open15.mpc\"]\nseeds = [1, 2]\n[[search]]\n"
      "label = \"g\"\nalgorithm = \"greedy\"\niterations = 3\n";
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/open15.mpc", dir / "open15.mpc");
  // Between them the names hold both kinds of quote, a variable, backticks, a backslash, a star,
  // spaces and a tab. An unquoted $HOME or `x` would be expanded by the shell and lead to a path
  // that does not exist.
  for (const std::string folder : {"plain", "it's \"odd\" $HOME `x` \\ *", "tab\there"}) {
    fs::create_directory(dir / folder);
    WriteBytes(dir / folder / "s.toml", study);
    const Outcome jobs = RunProgram(Cli(), dir / folder, "study jobs s.toml");
    ASSERT_EQ(jobs.status, 0) << folder << ": " << jobs.output;
    const std::vector<std::string> lines = Split(jobs.output, '\n');
    ASSERT_EQ(lines.size(), 2u) << folder << ": " << jobs.output;
    for (const std::string& line : lines)
      EXPECT_EQ(RunProgram("sh", dir.path(), "-c " + Quoted(line)).status, 0) << line;
    // Seed 2 belongs to the second line, so its record shows that the last command too reached the
    // right folder.
    EXPECT_TRUE(fs::exists(dir / folder / "s" / "runs" / "open15" / "g" / "seed-2" / "run.json"))
        << folder;
  }
  const fs::path broken = dir / "two\nlines";
  fs::create_directory(broken);
  WriteBytes(broken / "s.toml", study);
  const Outcome jobs = RunProgram(Cli(), broken, "study jobs s.toml");
  EXPECT_EQ(jobs.status, 2) << jobs.output;
  // The message must stand at the very start of the output, which shows that no command was
  // printed before the refusal.
  EXPECT_EQ(jobs.output.rfind("The path '" + (broken / "s.toml").string() + "' holds a newline", 0),
            0u)
      << jobs.output;
  EXPECT_EQ(RunProgram(Cli(), broken, "study run s.toml").status, 0);
}

// Edits the study under its finished runs and follows them through status, jobs, report and run.
// Only the runs of the edited search, or of the edited map, may turn stale. Status exits with 0
// when all runs are done and with 1 otherwise.
TEST_F(TinyStudy, ARunIsDoneOnlyWithTheConfigurationTheStudyAsksForNow) {
  ASSERT_EQ(Study("run tiny.toml").status, 0);
  Outcome status = Study("status tiny.toml");
  EXPECT_EQ(status.status, 0) << status.output;
  EXPECT_EQ(StatusRow(status.output, "all", "all"), Split("18\t0\t0\t0", '\t')) << status.output;

  // Any value the search reads, and the search itself, make its runs stale, and only its runs.
  const struct {
    std::string keys;
    // The algorithm that the new records must name, while the label stays GORV-RD throughout.
    std::string algorithm;
  } edits[] = {
      {"algorithm = \"gorv\"\nrule = \"RD\"\niterations = 5\nants = 4\n", "gorv"},
      {"algorithm = \"biant\"\niterations = 5\nants = 4\n", "biant"},
      {"algorithm = \"biant\"\niterations = 5\nants = 4\nhealth = 999.5\n", "biant"},
  };
  // The edits build on one another, as each is judged against runs made under the one before:
  // first the iterations change, then the algorithm, and last only the health.
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.keys);
    const std::map<std::string, std::string> others = Snapshot(Runs() / "open15" / "MOACS-LS");
    WriteBytes(dir_ / "tiny.toml", StudyWith("GORV-RD", edit.keys));
    status = Study("status tiny.toml");
    EXPECT_EQ(status.status, 1);
    // Three seeds on this map are stale. With the three on hills30 that makes the 6 jobs listed
    // and the 6 runs made below.
    EXPECT_EQ(StatusRow(status.output, "open15", "GORV-RD"), Split("0\t3\t0\t0", '\t'))
        << status.output;
    EXPECT_EQ(StatusRow(status.output, "hills30", "MOACS-LS"), Split("3\t0\t0\t0", '\t'));
    EXPECT_EQ(Split(Study("jobs tiny.toml").output, '\n').size(), 6u);
    const Outcome report = Study("report tiny.toml");
    EXPECT_EQ(report.status, 1) << report.output;
    // Job 0 is the first map, search and seed. The report exits with 1 and names the stale run.
    EXPECT_NE(report.output.find("stale: open15 GORV-RD seed 3 [job 0]"), std::string::npos);
    const Outcome again = Study("run tiny.toml");
    EXPECT_NE(again.output.find("6 runs made, 12 skipped as done"), std::string::npos)
        << again.output;
    const nlohmann::json configuration =
        Record(Runs() / "hills30" / "GORV-RD" / "seed-8")["configuration"];
    EXPECT_EQ(configuration["algorithm"], edit.algorithm);
    // All three edits set 5 iterations where the study first had 8, so one expected value serves
    // them all.
    EXPECT_EQ(configuration["options"]["iterations"], 5);
    EXPECT_EQ(Snapshot(Runs() / "open15" / "MOACS-LS"), others);
  }
  // The report labels the runs with what made them.
  ASSERT_EQ(Study("report tiny.toml").status, 0);
  // In results.csv the second column is the label and the third the algorithm. After the last edit
  // the label still reads GORV-RD, but biant made the runs.
  for (const std::string& line : Split(ReadBytes(dir_ / "tiny" / "results.csv"), '\n'))
    if (const std::vector<std::string> row = Split(line, ','); row[1] == "GORV-RD")
      EXPECT_EQ(row[2], "biant");

  // A map whose bytes change makes its runs stale, whatever its name.
  fs::copy_file(dir_ / "hills30.mpc", dir_ / "open15.mpc", fs::copy_options::overwrite_existing);
  // open15.mpc now holds the bytes of hills30.mpc. The 3 * 3 = 9 runs of open15 turn stale and the
  // 9 of hills30 stay done, so it is the contents that count and not the name.
  status = Study("status tiny.toml");
  EXPECT_EQ(StatusRow(status.output, "all", "all"), Split("9\t9\t0\t0", '\t')) << status.output;
  EXPECT_NE(Study("run tiny.toml").output.find("9 runs made, 9 skipped as done"),
            std::string::npos);
}

// Four runs are damaged: one file changed, one file removed, one record cut short and one folder
// deleted. The first three count as failed and the last as missing, which leaves 18 - 4 = 14 done.
TEST_F(TinyStudy, DamagedRunsAreFailedAndMadeAgain) {
  ASSERT_EQ(Study("run tiny.toml").status, 0);
  const std::map<std::string, std::string> whole = Snapshot(Runs(), true);
  const fs::path run = Runs() / "hills30" / "GORV-RD" / "seed-1";
  // A record still says what the run made; the files do not match it.
  WriteBytes(run / "hills30.sol", ReadBytes(run / "hills30.sol") + "x");
  fs::remove(Runs() / "open15" / "GORV-RD" / "seed-3" / "trace.csv");
  // Not valid JSON. The record must count as that of a failed run and not bring the program down.
  WriteBytes(Runs() / "open15" / "MOACS-LS" / "seed-8" / "run.json", "{\"files\": ");
  fs::remove_all(Runs() / "open15" / "G4.pLBD" / "seed-1");
  const Outcome status = Study("status tiny.toml");
  EXPECT_EQ(status.status, 1);
  EXPECT_EQ(StatusRow(status.output, "all", "all"), Split("14\t0\t3\t1", '\t')) << status.output;
  const Outcome again = Study("run tiny.toml");
  EXPECT_NE(again.output.find("4 runs made, 14 skipped as done"), std::string::npos)
      << again.output;
  std::map<std::string, std::string> now = Snapshot(Runs(), true);
  // Only the seconds differ.
  for (auto* files : {&now, const_cast<std::map<std::string, std::string>*>(&whole)})
    for (auto& [name, bytes] : *files)
      if (fs::path(name).filename() == "run.json") {
        nlohmann::json record = nlohmann::json::parse(bytes);
        // The time taken is the one field expected to differ between two makings of a run. The
        // rest of the record is compared through its dump, which lists an object's keys in sorted
        // order and so ignores how the file was laid out.
        record.erase("seconds");
        bytes = record.dump();
      }
  EXPECT_EQ(now, whole);
}

TEST_F(TinyStudy, CopiesOfAStudyAndAnyProgramMakeTheSameRecords) {
  ASSERT_EQ(Study("run tiny.toml").status, 0);
  // The same study elsewhere, made by a copy of the program beside a settings file of its own:
  // the study never reads that file.
  ScratchDir other, program;
  // The same study in another folder. If a record held an absolute path of the study or of the
  // program, the two sets of records would differ.
  MakeStudy(other.path());
  fs::copy_file(Cli(), program / "gorv-cli");
  // Sets the mode outright, so that the copy can be executed whatever permissions it came with.
  fs::permissions(program / "gorv-cli", fs::perms::owner_all);
  // ALPHA and q0 are set here so that reading the file would show: the records would no longer
  // match, and the settings text would not hold the ALPHA=1 looked for below.
  WriteBytes(program / "tuk_GORV.ini", "[GORV_Algorithm]\nALPHA=4\nq0=0.9\n");
  const Outcome made =
      RunProgram((program / "gorv-cli").string(), other.path(), "study run tiny.toml");
  ASSERT_EQ(made.status, 0) << made.output;
  const auto without_seconds = [](const fs::path& runs) {
    std::map<std::string, std::string> files = Snapshot(runs, true);
    for (auto& [name, bytes] : files)
      if (fs::path(name).filename() == "run.json") {
        nlohmann::json record = nlohmann::json::parse(bytes);
        // Checked before it is erased, since erasing a key that is absent would pass without a
        // word.
        EXPECT_TRUE(record["seconds"].is_number());
        record.erase("seconds");
        bytes = record.dump();
      }
    return files;
  };
  EXPECT_EQ(without_seconds(other / "tiny" / "runs"), without_seconds(Runs()));
  const nlohmann::json record = Record(Runs() / "hills30" / "MOACS-LS" / "seed-3");
  // A relative path, which is why the record comes out the same wherever the study lies.
  EXPECT_EQ(record["configuration"]["map"]["file"], "../hills30.mpc");
  // A SHA-256 digest has 256 bits, which is 64 hexadecimal digits.
  EXPECT_EQ(record["configuration"]["map"]["sha256"].get<std::string>().size(), 64u);
  EXPECT_EQ(record["configuration"]["settings"]["file"], "");
  // The record keeps the text of the settings in use. ALPHA=1 shows that they are not those of the
  // file beside the program, which says 4.
  EXPECT_NE(record["configuration"]["settings"]["text"].get<std::string>().find("ALPHA=1"),
            std::string::npos);
  EXPECT_FALSE(record["commit"].get<std::string>().empty());
  std::set<std::string> listed;
  for (const nlohmann::json& file : record["files"]) listed.insert(file["name"]);
  // The record lists exactly the files that the run made and does not list itself.
  EXPECT_EQ(listed, (std::set<std::string>{"[hills30] BestF_MOACS_RT_aLBD_6it5a_ls_rs.txt",
                                            "hills30.sol", "trace.csv"}))
      << record["files"];
}

// Two processes on one study, started together: however they interleave, each run is made by
// one of them, a process that finds a run claimed leaves it to the other and waits for it, and
// the study's files are a clean run's.
TEST_F(TinyStudy, ProcessesSideBySideMakeEachRunOnce) {
  const std::map<std::string, std::string> reference = Reference();
  // Options for the two processes: both on the whole study, one on half of it while the other does
  // all, and two shards with no run in common.
  const struct {
    const char* first;
    const char* second;
  } pairs[] = {
      {"--jobs 2", "--jobs 2"},
      {"--shard 1/2 --jobs 2", "--jobs 3"},
      {"--shard 1/3", "--shard 2/3"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair.first) + " with " + pair.second);
    fs::remove_all(dir_ / "tiny");
    const std::string cli = Quoted(Cli());
    // The first process runs in the background. The status of the second is saved in `s` before
    // `wait` overwrites $?, and the script ends with 0 only if both processes did.
    const Outcome both = RunProgram(
        "sh", dir_.path(),
        "-c " + Quoted(cli + " study run tiny.toml " + pair.first + " > one.out & " + cli +
                       " study run tiny.toml " + pair.second + " > two.out; s=$?; wait $! && " +
                       "exit $s"));
    ASSERT_EQ(both.status, 0) << both.output << ReadBytes(dir_ / "one.out")
                              << ReadBytes(dir_ / "two.out");
    std::size_t made = 0;
    for (const char* out : {"one.out", "two.out"}) {
      const std::string text = ReadBytes(dir_ / out);
      // Finds the newline before the last line: starting at size - 2 steps over the one that ends
      // the text. In "a\n7 runs made\n", 14 characters long, the search starts at 12 and finds
      // position 1, so the number is read from position 2 and gives 7. A text of one line has no
      // earlier newline and is read from its start.
      const std::size_t at = text.rfind('\n', text.size() - 2);
      made += std::stoul(text.substr(at == std::string::npos ? 0 : at + 1));
    }
    // When the two processes cover the whole study, their counts must add up to 18. A larger sum
    // would mean that a run was made twice.
    if (std::string(pair.first).find("shard 1/3") == std::string::npos)
      EXPECT_EQ(made, total_runs) << ReadBytes(dir_ / "one.out") << ReadBytes(dir_ / "two.out");
    else
      EXPECT_EQ(made, 12u);
    if (std::string(pair.first).find("shard 1/3") == std::string::npos)
      EXPECT_EQ(Snapshot(Runs()), reference);
  }
}

// Both processes work through the whole study, one job at a time, and the first is killed with -9,
// which gives it no chance to tidy up. The second must also make the run that the first had in
// hand; a claim that outlived its owner would leave that run missing or the second process
// waiting.
TEST_F(TinyStudy, AKilledProcessLeavesItsRunsToTheOther) {
  const std::map<std::string, std::string> reference = Reference();
  const std::string cli = Quoted(Cli());
  // The first is killed once a few runs are done; the second runs the whole study beside it.
  const Outcome killed = RunProgram(
      "sh", dir_.path(),
      "-c " + Quoted(cli + " study run tiny.toml --jobs 1 > one.out & pid=$!; " + cli +
                     " study run tiny.toml --jobs 1 > two.out & other=$!; "
                     "while [ \"$(find tiny -name run.json 2>/dev/null | wc -l)\" -lt 3 ] && "
                     "kill -0 $pid 2>/dev/null; do sleep 0.001; done; kill -9 $pid; wait $pid; "
                     "wait $other"));
  // The script ends with `wait $other`, so this is the exit status of the process that was left
  // alive.
  ASSERT_EQ(killed.status, 0) << killed.output << ReadBytes(dir_ / "two.out");
  EXPECT_EQ(Snapshot(Runs()), reference) << ReadBytes(dir_ / "two.out");
  const Outcome status = Study("status tiny.toml");
  EXPECT_EQ(status.status, 0) << status.output;
}

// Job 13 is hills30 (9), MOACS-LS (3) and the second seed (1): 9 + 3 + 1.
TEST_F(TinyStudy, OneJobMakesOneRun) {
  const Outcome made = Study("run tiny.toml --job 13");
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_EQ(RunJsons(Runs()), (std::set<std::string>{"hills30/MOACS-LS/seed-1"}));
  const Outcome again = Study("run tiny.toml --job 13");
  // Only the chosen job is counted: one skipped, not eighteen.
  EXPECT_NE(again.output.find("0 runs made, 1 skipped as done"), std::string::npos) << again.output;
}

TEST_F(TinyStudy, BadCommandsAndBadFilesRunNothingAndExitWith2) {
  WriteBytes(dir_ / "bad.toml",
             "maps = [\"open15.mpc\"]\nseeds = \"1:2\"\n[[search]]\n"
             "label = \"A\"\nalgorithm = \"gorv\"\nant = 3\n");
  const Outcome bad = Study("run bad.toml");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("bad.toml:6: ant: unknown key"), std::string::npos) << bad.output;
  EXPECT_FALSE(fs::exists(dir_ / "bad"));
  EXPECT_EQ(Study("jobs bad.toml").status, 2);
  // The indexes of 18 runs end at 17, so 18 is the first one out of range. Shards count from 1 to
  // n, which rules out 0/3 and 4/3, and --shard cannot be combined with --job.
  for (const char* arguments :
       {"run tiny.toml --job 18", "run tiny.toml --shard 0/3", "run tiny.toml --shard 4/3",
        "run tiny.toml --shard 2", "run tiny.toml --shard 1/3 --job 2", "run tiny.toml --jobs 0",
        "run absent.toml", "jobs"}) {
    const Outcome refused = Study(arguments);
    EXPECT_EQ(refused.status, 2) << arguments << "\n" << refused.output;
  }
  EXPECT_FALSE(fs::exists(Runs())) << "a refused command made a run";
}

// The command is given from the parent folder, while the study in conf/ names its maps and its
// settings file relative to itself. One map cannot be searched, and its runs must still end with a
// record that agrees with `run`.
TEST(StudySettings, ASettingsFileBesideTheStudyAndARefusedMapActAsInRun) {
  ScratchDir dir;
  fs::create_directories(dir / "conf");
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/hills30.mpc", dir / "hills30.mpc");
  // Painted but with neither origin nor target: every search refuses it.
  const t_tablero blank = PaintedBoard(6, 6);
  // Written by the program's own map writer, so the map is refused for what it lacks and not for a
  // malformed file.
  EscribirMapa(dir / "blank.mpc", blank, 6, 6);
  WriteBytes(dir / "conf" / "alt.ini", "[GORV_Algorithm]\nALPHA=3\nRHO=0.05\n");
  WriteBytes(dir / "conf" / "alt.toml",
             "maps = [\"../hills30.mpc\", \"../blank.mpc\"]\nseeds = [4]\n"
             "[[search]]\nlabel = \"alt\"\nalgorithm = \"biant\"\nsettings = \"alt.ini\"\n"
             "iterations = 30\nants = 5\nradius = 9\n"
             "[[search]]\nlabel = \"greedy\"\nalgorithm = \"greedy\"\n");
  const Outcome made = RunProgram(Cli(), dir.path(), "study run conf/alt.toml");
  ASSERT_EQ(made.status, 0) << made.output;
  // Two maps, one seed and two searches make 4 runs. The 2 on the blank map are refused, yet they
  // count as made and the study still exits with 0.
  EXPECT_NE(made.output.find("4 runs made, 0 skipped as done, 2 refused by their search"),
            std::string::npos)
      << made.output;
  // The output lies beside the study file in conf/, not in the folder where the command was given.
  const fs::path runs = dir / "conf" / "alt" / "runs";

  const struct {
    const char* map;
    const char* label;
    std::string arguments;
  } cases[] = {
      {"hills30", "alt",
       "biant --iterations 30 --ants 5 --radius 9 --settings " +
           Quoted((dir / "conf" / "alt.ini").string())},
      {"hills30", "greedy", "greedy"},
      {"blank", "alt", "biant --settings " + Quoted((dir / "conf" / "alt.ini").string())},
      {"blank", "greedy", "greedy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.map) + " " + c.label);
    ScratchDir direct;
    const std::string map = std::string(c.map) + ".mpc";
    fs::copy_file(dir / map, direct / map);
    const Outcome run = RunProgram(Cli(), direct.path(),
                                   "run " + c.arguments + " " + map + " --seed 4" + default_trace);
    fs::remove(direct / map);
    const fs::path folder = runs / c.map / c.label / "seed-4";
    const std::string json = ReadBytes(folder / "run.json");
    EXPECT_EQ(JsonInteger(json, "exit_status"), run.status) << run.output;
    EXPECT_EQ(Snapshot(folder), Snapshot(direct.path()));
    // The messages `run` printed are those the record keeps.
    for (const std::string& line : Split(run.output, '\n'))
      EXPECT_NE(json.find(line), std::string::npos) << line << "\n" << json;
    // 2 is the status of a refused map. On hills30 a search may still end with a status other than
    // 0, so only 2 is ruled out there.
    if (std::string(c.map) == "blank") {
      EXPECT_EQ(run.status, 2);
    } else {
      EXPECT_NE(run.status, 2);
      EXPECT_FALSE(Snapshot(folder).empty());
    }
  }
  // Snapshot leaves run.json out, so the text must be in one of the run's own files. alt.ini sets
  // ALPHA to 3 and does not mention BETA.
  bool alpha_shown = false;
  for (const auto& [name, bytes] : Snapshot(runs / "hills30" / "alt"))
    alpha_shown = alpha_shown || bytes.find("ALPHA=3  BETA=2") != std::string::npos;
  EXPECT_TRUE(alpha_shown) << "the report does not show the study's settings file";

  // Refused runs are done: they are not made again.
  EXPECT_NE(RunProgram(Cli(), dir.path(), "study run conf/alt.toml")
                .output.find("0 runs made, 4 skipped as done"),
            std::string::npos);
}

TEST(StudySettings, ValuesEveryRunWouldRefuseStopTheStudyBeforeItStarts) {
  ScratchDir dir;
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/open15.mpc", dir / "open15.mpc");
  WriteBytes(dir / "rho.ini", "[GORV_Algorithm]\nRHO=0.5\n");
  const std::string head = "maps = [\"open15.mpc\"]\nseeds = \"1:2\"\n[[search]]\n";
  const struct {
    std::string text;
    // The place comes first: the file, the line and the key at fault. For a bad value in a
    // settings file that is the .ini and its own line, not the study's.
    std::string error;
  } cases[] = {
      {head + "label = \"a\"\nalgorithm = \"gorv\"\nants = -1\n",
       "s.toml:6: ants: -1 is too small: at least 1"},
      {head + "label = \"a\"\nalgorithm = \"moacs\"\nlocal-search = true\nls-rounds = -2\n",
       "s.toml:7: ls-rounds: -2 is too small: at least 1"},
      {head + "label = \"a\"\nalgorithm = \"mono\"\niterations = -5\n",
       "s.toml:6: iterations: -5 is too small: at least 1"},
      {head + "label = \"a\"\nalgorithm = \"gorv\"\nradius = -1\n",
       "s.toml:6: radius: -1 is too small: at least 0"},
      {head + "label = \"a\"\nalgorithm = \"gorv\"\nsettings = \"rho.ini\"\n",
       "rho.ini:2: RHO: 0.5 must lie in (0, 1/9]"},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / "s.toml", c.text);
    const Outcome refused = RunProgram(Cli(), dir.path(), "study run s.toml");
    EXPECT_EQ(refused.status, 2) << c.text;
    EXPECT_NE(refused.output.find(c.error), std::string::npos) << refused.output;
    // The study's folder must not even be created, so a refusal leaves nothing to clear away.
    EXPECT_FALSE(fs::exists(dir / "s")) << c.text;
  }
}

TEST(StudySettings, AnInfiniteHealthRunsAsInRunAndKeepsItsRecordJson) {
  ScratchDir dir;
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/open15.mpc", dir / "open15.mpc");
  WriteBytes(dir / "inf.toml",
             "maps = [\"open15.mpc\"]\nseeds = [1]\n[[search]]\nlabel = \"inf\"\n"
             "algorithm = \"gorv\"\nhealth = inf\niterations = 5\n");
  ASSERT_EQ(RunProgram(Cli(), dir.path(), "study run inf.toml").status, 0);
  ScratchDir direct;
  fs::copy_file(dir / "open15.mpc", direct / "open15.mpc");
  ASSERT_EQ(RunProgram(Cli(), direct.path(),
                       "run gorv open15.mpc --health inf --iterations 5 --seed 1" + default_trace)
                .status,
            0);
  fs::remove(direct / "open15.mpc");
  const fs::path folder = dir / "inf" / "runs" / "open15" / "inf" / "seed-1";
  // The record is left out of this comparison and is checked on its own below.
  EXPECT_EQ(Snapshot(folder), Snapshot(direct.path()));
  // JSON has no infinity.
  EXPECT_NE(ReadBytes(folder / "run.json").find("\"health\": null,"), std::string::npos);
}

// A search's trace key: left out, every 10 iterations; 0, none; else as given. Each run writes
// what `run` writes with that --trace, and its record says which.
TEST(StudyTraces, EachRunTracesAsItsSearchSaysAndAsRunWould) {
  ScratchDir dir;
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/open15.mpc", dir / "open15.mpc");
  // 25 is a multiple of neither 10 nor 4, so the cases also show that the last iteration is traced
  // when it falls between two steps.
  const std::string base = "algorithm = \"gorv\"\niterations = 25\nants = 4\n";
  WriteBytes(dir / "t.toml",
             "maps = [\"open15.mpc\"]\nseeds = [6]\n"
             "[[search]]\nlabel = \"default\"\n" +
                 base + "[[search]]\nlabel = \"off\"\ntrace = 0\n" + base +
                 "[[search]]\nlabel = \"four\"\ntrace = 4\n" + base);
  ASSERT_EQ(RunProgram(Cli(), dir.path(), "study run t.toml").status, 0);
  const struct {
    const char* label;
    const char* trace_option;
    // The step the record must give: 10 for the search that left the key out, so the record holds
    // the value used and not just what was written.
    int recorded;
    std::vector<std::string> read_after;  // the iterations of the trace's rows, once each
  } cases[] = {
      {"default", " --trace 10", 10, {"10", "20", "25"}},
      {"off", "", 0, {}},
      {"four", " --trace 4", 4, {"4", "8", "12", "16", "20", "24", "25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir direct;
    fs::copy_file(dir / "open15.mpc", direct / "open15.mpc");
    const Outcome run = RunProgram(
        Cli(), direct.path(),
        std::string("run gorv --iterations 25 --ants 4 open15.mpc --seed 6") + c.trace_option);
    ASSERT_EQ(run.status, 0) << run.output;
    fs::remove(direct / "open15.mpc");
    const fs::path folder = dir / "t" / "runs" / "open15" / c.label / "seed-6";
    const std::map<std::string, std::string> files = Snapshot(folder);
    EXPECT_EQ(files, Snapshot(direct.path()));
    EXPECT_EQ(files.count("trace.csv"), c.recorded > 0 ? 1u : 0u);
    // The newline after the number is part of the match, so a 4 cannot pass for a 40. It also
    // requires "trace" to be the last key of its object.
    EXPECT_NE(
        ReadBytes(folder / "run.json").find("\"trace\": " + std::to_string(c.recorded) + "\n"),
        std::string::npos);
    std::vector<std::string> read_after;
    if (files.count("trace.csv"))
      for (const std::string& row : Split(files.at("trace.csv"), '\n')) {
        const std::string iteration = row.substr(0, row.find(','));
        // Drops the header row and folds neighbouring rows of the same iteration into one. An
        // iteration that came back later in the file would be added again and fail the comparison.
        if (iteration != "iteration" && (read_after.empty() || read_after.back() != iteration))
          read_after.push_back(iteration);
      }
    EXPECT_EQ(read_after, c.read_after);
  }
}

// The example study as it is shipped, in a folder laid out like examples/.
void CopyExampleStudy(const fs::path& dir) {
  const fs::path examples = GORV_EXAMPLES_DIR;
  fs::create_directories(dir / "study");
  // The maps go one level above the study file, as in examples/. copy_file without options throws
  // if the target exists, so `dir` must be a fresh folder.
  for (const char* map : {"hills30.mpc", "open15.mpc"}) fs::copy_file(examples / map, dir / map);
  fs::copy_file(examples / "study" / "small.toml", dir / "study" / "small.toml");
}

// Makes the example study once in a single command and once as three array tasks run in turn
// through the shipped script, then compares the files.
TEST(ExampleStudy, TheTasksOfASlurmArrayTogetherMakeTheWholeStudy) {
  const std::string script = std::string(GORV_EXAMPLES_DIR) + "/study/slurm-study.sh";
  ScratchDir whole;
  CopyExampleStudy(whole.path());
  const Outcome at_once = RunProgram(Cli(), whole / "study", "study run small.toml --jobs 4");
  ASSERT_EQ(at_once.status, 0) << at_once.output;
  const std::size_t runs = RunJsons(whole / "study" / "small" / "runs").size();
  EXPECT_EQ(runs, 2u * 3u * 5u);

  // The array variables set by hand, as Slurm sets them for tasks 1 .. 3 of --array=1-3.
  ScratchDir sharded;
  CopyExampleStudy(sharded.path());
  const std::string study = Quoted((sharded / "study" / "small.toml").string());
  // Without the array variables the script must stop with an error that shows how to submit it,
  // not run the whole study as if it were one task.
  const Outcome outside =
      RunProgram("bash", sharded.path(), Quoted(script) + " " + study + " " + Quoted(Cli()));
  EXPECT_NE(outside.status, 0) << "ran outside a job array";
  EXPECT_NE(outside.output.find("sbatch --array"), std::string::npos) << outside.output;
  for (int task = 1; task <= 3; ++task) {
    const Outcome made = RunProgram("env", sharded.path(),
                                    "SLURM_ARRAY_TASK_ID=" + std::to_string(task) +
                                        " SLURM_ARRAY_TASK_COUNT=3 SLURM_CPUS_PER_TASK=2 bash " +
                                        Quoted(script) + " " + study + " " + Quoted(Cli()));
    ASSERT_EQ(made.status, 0) << made.output;
    // 30 runs over 3 tasks are 10 each. With none skipped, no task met a run that belonged to
    // another.
    EXPECT_NE(made.output.find("10 runs made, 0 skipped as done"), std::string::npos)
        << made.output;
  }
  EXPECT_EQ(Snapshot(sharded / "study" / "small" / "runs"),
            Snapshot(whole / "study" / "small" / "runs"));
}

}  // namespace
