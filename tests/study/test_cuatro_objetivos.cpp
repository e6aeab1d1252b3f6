// A study judged in four objectives (four_objectives = true): results4.csv is what
// `gorv-cli quality --objectives 4` says of each run against the map's reference set, that set
// is the non-dominated union of the runs, the summary takes its samples from results4.csv and
// the two-objective files stay as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The order matters: it is that of the study's maps and searches in four.toml, and the first test
// walks the rows of results4.csv with one running index, map by map, label by label and seed by
// seed.
const char* const labels[] = {"GORV", "G4", "MOACS"};
const char* const maps[] = {"open15", "hills30"};
const int seeds[] = {1, 2, 3, 4, 5};

// The header stays as row 0, so loops over the data start at 1 or skip the row whose first field
// is "map".
std::vector<std::vector<std::string>> CsvRows(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(ReadBytes(file), '\n')) rows.push_back(Split(line, ','));
  return rows;
}

// Takes a copy because it sorts. An even count gives the mean of the middle two, and the sample
// must not be empty, since v[n / 2 - 1] would then be out of range. With the five seeds used here
// it is the third smallest value.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The study is run once and then reported twice, without and with the key; the tests share the
// resulting folder and only read it, so they can run in any order. `two_` keeps the two-objective
// files as the first report left them.
class FourObjectiveStudy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    for (const char* map : maps)
      fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/" + map + ".mpc",
                    *dir_ / (std::string(map) + ".mpc"));
    WriteBytes(*dir_ / "four.toml",
               "maps = [\"open15.mpc\", \"hills30.mpc\"]\nseeds = \"1:5\"\n"
               "[[search]]\nlabel = \"GORV\"\nalgorithm = \"gorv\"\niterations = 10\nants = 5\n"
               "[[search]]\nlabel = \"G4\"\nalgorithm = \"gorv4\"\niterations = 10\nants = 5\n"
               "[[search]]\nlabel = \"MOACS\"\nalgorithm = \"moacs\"\niterations = 10\n"
               "ants = 5\n");
    const Outcome made = RunProgram(GORV_CLI, dir_->path(), "study run four.toml --jobs 4");
    ASSERT_EQ(made.status, 0) << made.output;
    // The report without the key first, to hold its files against the one with it.
    const Outcome plain = RunProgram(GORV_CLI, dir_->path(), "study report four.toml");
    ASSERT_EQ(plain.status, 0) << plain.output;
    // These have to be read before the second report, which writes to the same folder; afterwards
    // there would be nothing to compare its files with.
    for (const char* name : {"results.csv", "summary.csv", "summary.md", "summary.tex"})
      (*two_)[name] = ReadBytes(*dir_ / "four" / name);
    EXPECT_FALSE(fs::exists(*dir_ / "four" / "results4.csv"));
    // The key goes in front of the text because in TOML a key after a [[search]] header belongs to
    // that search and not to the study. Only the report is repeated: the runs already made are
    // judged again.
    WriteBytes(*dir_ / "four.toml", "four_objectives = true\n" + ReadBytes(*dir_ / "four.toml"));
    const Outcome four = RunProgram(GORV_CLI, dir_->path(), "study report four.toml");
    ASSERT_EQ(four.status, 0) << four.output;
    EXPECT_NE(four.output.find("results4.csv, summary4.csv, reference4/"), std::string::npos)
        << four.output;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path Folder() { return *dir_ / "four"; }
  // Where a run's solutions lie, for instance runs/open15/GORV/seed-1/open15.sol inside the
  // study's folder.
  static fs::path Run(const std::string& map, const std::string& label, int seed) {
    return Folder() / "runs" / map / label / ("seed-" + std::to_string(seed)) / (map + ".sol");
  }

  static ScratchDir* dir_;
  static std::map<std::string, std::string>* two_;
};

ScratchDir* FourObjectiveStudy::dir_ = nullptr;
std::map<std::string, std::string>* FourObjectiveStudy::two_ =
    new std::map<std::string, std::string>;

TEST_F(FourObjectiveStudy, ResultsAreWhatQualitySaysAgainstTheUnionOfTheRuns) {
  const std::vector<std::vector<std::string>> rows = CsvRows(Folder() / "results4.csv");
  // A header and 2 maps x 3 labels x 5 seeds make 31 rows.
  ASSERT_EQ(rows.size(), 1 + std::size(maps) * std::size(labels) * std::size(seeds));
  EXPECT_EQ(rows[0], Split("map,label,algorithm,seed,solutions,in_union,infeasible,hv_ratio,"
                           "epsilon,igd_plus", ','));
  // Declared outside the loop over the maps because the second map's rows follow the first's; it
  // starts at 1 to pass the header.
  std::size_t row = 1;
  for (const char* map : maps) {
    SCOPED_TRACE(map);
    const fs::path set = Folder() / "reference4" / (std::string(map) + ".csv");
    const std::vector<std::vector<std::string>> points = CsvRows(set);
    // More than two rows means a header and at least two points; with a single point the check of
    // pairs below would have nothing to compare.
    ASSERT_GT(points.size(), 2u);
    EXPECT_EQ(points[0], Split("resources,distance,health,visibility", ','));
    // No point of the set dominates another.
    for (std::size_t i = 1; i < points.size(); ++i)
      for (std::size_t j = 1; j < points.size(); ++j) {
        if (i == j) continue;
        // Lower is better in all four columns. A point dominates another when it is no worse in
        // every one and better in at least one, so two equal points don't dominate each other.
        bool no_worse = true, better = false;
        for (int k = 0; k < 4; ++k) {
          const double a = std::stod(points[i][k]), b = std::stod(points[j][k]);
          no_worse = no_worse && a <= b;
          better = better || a < b;
        }
        EXPECT_FALSE(no_worse && better) << i << " dominates " << j;
      }
    // All the runs of the map go into one command, in the order of labels and seeds that
    // results4.csv follows, so the answers can be matched by position.
    std::string files;
    for (const char* label : labels)
      for (const int seed : seeds) files += " " + Quoted(Run(map, label, seed).string());
    const Outcome quality =
        RunProgram(GORV_CLI, dir_->path(), std::string("quality --objectives 4 ") + map +
                                        ".mpc --csv --reference-set " + Quoted(set.string()) +
                                        files);
    ASSERT_EQ(quality.status, 0) << quality.output;
    std::vector<std::vector<std::string>> theirs;
    // Keeps only the lines that begin with a run's path, quoted or not, which leaves out the
    // header and anything else the command prints.
    for (const std::string& line : Split(quality.output, '\n'))
      if (line.rfind(Folder().string(), 0) == 0 || line.rfind("\"" + Folder().string(), 0) == 0)
        theirs.push_back(Split(line, ','));
    ASSERT_EQ(theirs.size(), std::size(labels) * std::size(seeds)) << quality.output;
    double in_union = 0;
    for (const std::vector<std::string>& q : theirs) {
      ASSERT_LT(row, rows.size());
      const std::vector<std::string>& r = rows[row++];
      EXPECT_EQ(r[0], map);
      // The row's first four fields are map, label, algorithm and seed, and quality's first is the
      // path; the six that remain on each side are the same measures. They are compared as text,
      // so even their number of digits has to agree.
      EXPECT_EQ(std::vector<std::string>(r.begin() + 4, r.end()),
                std::vector<std::string>(q.begin() + 1, q.end()))
          << r[1] << " seed " << r[3];
      EXPECT_LE(std::stod(r[7]), 1.0);
      in_union += std::stod(r[5]);
    }
    // Every point of the set is some run's.
    EXPECT_GE(in_union, double(points.size() - 1));
  }
}

TEST_F(FourObjectiveStudy, TheSummaryOfFourObjectivesTakesItsSamplesFromResults4) {
  const std::vector<std::vector<std::string>> results = CsvRows(Folder() / "results4.csv");
  // Column 7 of results4.csv is hv_ratio, so each entry collects the values of one label on one
  // map over its seeds.
  std::map<std::string, std::vector<double>> hv;  // by "map label"
  for (std::size_t i = 1; i < results.size(); ++i)
    hv[results[i][0] + " " + results[i][1]].push_back(std::stod(results[i][7]));
  // The baselines of the two-objective summary.
  std::map<std::string, std::string> baseline;
  for (const std::vector<std::string>& r : CsvRows(Folder() / "summary.csv"))
    if (r[0] != "map") baseline[r[0]] = r[6];
  std::size_t checked = 0;
  for (const std::vector<std::string>& r : CsvRows(Folder() / "summary4.csv")) {
    if (r[0] == "map") {
      EXPECT_EQ(r, Split("map,label,indicator,runs,median,iqr,baseline,p_value,p_holm,a12,"
                         "magnitude,mark", ','));
      continue;
    }
    // Checked on the rows of every indicator: a map keeps the baseline it has in two objectives,
    // even when another label would do better in four.
    EXPECT_EQ(r[6], baseline[r[0]]);
    // The samples gathered above are of hv_ratio alone, so the rows of other indicators go no
    // further.
    if (r[2] != "hv_ratio") continue;
    const std::vector<double>& sample = hv[r[0] + " " + r[1]];
    EXPECT_EQ(r[3], std::to_string(sample.size()));
    EXPECT_DOUBLE_EQ(std::stod(r[4]), Median(sample)) << r[0] << " " << r[1];
    // The baseline isn't tested against itself; a p-value and a mark are required only of the
    // other labels.
    if (r[1] != r[6]) {
      EXPECT_FALSE(r[7].empty());
      EXPECT_TRUE(r[11] == "+" || r[11] == "-" || r[11] == "=") << r[11];
    }
    ++checked;
  }
  // One hv_ratio row for each map and label, 6 in all. Without this count, a summary lacking those
  // rows would pass unnoticed.
  EXPECT_EQ(checked, std::size(maps) * std::size(labels));
}

// The CSV files must be the same byte for byte, while summary.md and summary.tex must keep their
// earlier text as an exact prefix and only grow after it. Searching from before.size() makes sure
// that the words found are in the added part.
TEST_F(FourObjectiveStudy, TheTwoObjectiveFilesStayAndTheSectionFollows) {
  EXPECT_EQ(ReadBytes(Folder() / "results.csv"), (*two_)["results.csv"]);
  EXPECT_EQ(ReadBytes(Folder() / "summary.csv"), (*two_)["summary.csv"]);
  for (const char* name : {"summary.md", "summary.tex"}) {
    const std::string now = ReadBytes(Folder() / name), before = (*two_)[name];
    ASSERT_GT(now.size(), before.size()) << name;
    EXPECT_EQ(now.substr(0, before.size()), before) << name;
    EXPECT_NE(now.find("Four objectives", before.size()), std::string::npos) << name;
    EXPECT_NE(now.find("in four objectives", before.size()), std::string::npos) << name;
  }
  const std::string page = ReadBytes(Folder() / "index.html");
  const std::size_t section = page.find("<h2>Four objectives</h2>");
  ASSERT_NE(section, std::string::npos);
  for (const char* map : maps) {
    // The search starts at the section's heading, so a mention of the file earlier in the page
    // doesn't count.
    EXPECT_NE(page.find("<code>reference4/" + std::string(map) + ".csv</code>", section),
              std::string::npos);
#ifdef GORV_CLI_DRAWS
    const std::string picture = "plots/parallel4-" + std::string(map);
    EXPECT_TRUE(fs::exists(Folder() / (picture + ".svg")));
    EXPECT_TRUE(fs::exists(Folder() / (picture + ".pdf")));
    // In the section, not in the map's grid of two-objective pictures.
    EXPECT_GT(page.find("<img src=\"" + picture + ".png\""), section) << picture;
#endif
  }
}

// The example study on the map imported from Luxembourg's terrain runs and reports in both
// sections.
TEST(LuxembourgExample, RunsAndReportsInTwoAndFourObjectives) {
  ScratchDir dir;
  // The scratch folder has the same maps and study folders side by side as the examples, and both
  // commands run from study.
  fs::create_directories(dir / "maps");
  fs::create_directories(dir / "study");
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/maps/luxembourg.mpc", dir / "maps/luxembourg.mpc");
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/study/luxembourg.toml",
                dir / "study/luxembourg.toml");
  const Outcome run = RunProgram(GORV_CLI, dir / "study", "study run luxembourg.toml --jobs 4");
  ASSERT_EQ(run.status, 0) << run.output;
  const Outcome report = RunProgram(GORV_CLI, dir / "study", "study report luxembourg.toml");
  ASSERT_EQ(report.status, 0) << report.output;
  EXPECT_NE(report.output.find("30 runs judged, 0 missing"), std::string::npos) << report.output;
  const std::vector<std::vector<std::string>> results =
      CsvRows(dir / "study/luxembourg/results4.csv");
  // The header and the 30 runs that the report says it judged.
  ASSERT_EQ(results.size(), 31u);
  // A run whose points all lie beyond the set's nadir by a tenth in some objective adds no
  // hypervolume; every label has runs that do.
  std::map<std::string, int> adding;
  for (std::size_t i = 1; i < results.size(); ++i) {
    EXPECT_EQ(results[i][0], "luxembourg");
    const double hv = std::stod(results[i][7]);
    EXPECT_TRUE(hv >= 0 && hv <= 1) << results[i][1] << " seed " << results[i][3];
    // The comparison adds 1 or 0, so a label whose runs all have a ratio of 0 still gets an entry,
    // with the value 0, and fails the check below, as does a label that is missing.
    adding[results[i][1]] += hv > 0;
  }
  for (const char* label : {"GORV", "GORV4", "MOACS"}) EXPECT_GT(adding[label], 0) << label;
  EXPECT_TRUE(fs::exists(dir / "study/luxembourg/exact/luxembourg [EXACT].sol"));
}

// A quoted "yes" is a TOML string and not a boolean. It is refused already by `study run`, though
// the other tests here need the key only for the report, and the message has to name both the key
// and the values it takes.
TEST(FourObjectiveKey, IsTrueOrFalse) {
  ScratchDir dir;
  fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/open15.mpc", dir / "open15.mpc");
  WriteBytes(dir / "bad.toml",
             "four_objectives = \"yes\"\nmaps = [\"open15.mpc\"]\nseeds = [1]\n"
             "[[search]]\nlabel = \"A\"\nalgorithm = \"gorv\"\n");
  const Outcome bad = RunProgram(GORV_CLI, dir.path(), "study run bad.toml");
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.output.find("four_objectives"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("expected true or false"), std::string::npos) << bad.output;
}

}  // namespace
