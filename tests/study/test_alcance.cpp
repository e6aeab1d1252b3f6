// Summary attainment surfaces: hand-made sets of runs, and random ones against the `eaf` R
// package's eafs(), the implementation experimenters already trust.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "alcance.h"
#include "test_support.h"

namespace {

using Points = std::vector<t_punto_coste>;

// Surfaces are compared as text, so the order of the points counts, and the stream's default six
// significant digits keep a last-bit difference between computed and parsed doubles from failing a
// test. An empty set gives an empty string.
std::string Text(const Points& points) {
  std::ostringstream text;
  for (const t_punto_coste& p : points) text << "(" << p.ff << ", " << p.fs << ") ";
  return text.str();
}

}  // namespace

TEST(AttainmentSurfaces, HandMadeRunsAtEveryLevel) {
  const struct {
    const char* what;
    std::vector<Points> runs;
    // In the first case level 2 holds (2, 5): the runs with (1, 5) and (2, 4) both have a point no
    // worse in either cost, while (2, 6) does not reach it. An empty entry is a level that no
    // point attains.
    std::vector<Points> levels;  // k = 1, 2, ...
  } cases[] = {
      {"three runs, one of them a single dominated point",
       {{{1, 5}, {3, 2}}, {{2, 4}, {4, 1}}, {{2, 6}}},
       {{{1, 5}, {2, 4}, {3, 2}, {4, 1}}, {{2, 5}, {3, 4}, {4, 2}}, {{2, 6}}}},
      {"one run: its own non-dominated points at level 1",
       {{{3, 3}, {1, 4}, {2, 5}, {3, 3}, {4, 1}}},
       {{{1, 4}, {3, 3}, {4, 1}}}},
      {"single points that cross",
       {{{2, 3}}, {{3, 2}}},
       {{{2, 3}, {3, 2}}, {{3, 3}}}},
      {"ties: the same point in two runs, twice in one run",
       {{{1, 1}, {1, 1}}, {{1, 1}}, {{2, 2}}},
       {{{1, 1}}, {{1, 1}}, {{2, 2}}}},
      {"equal ff with different fs in other runs",
       {{{1, 4}}, {{1, 2}}, {{1, 3}}},
       {{{1, 2}}, {{1, 3}}, {{1, 4}}}},
      {"runs without points attain nothing",
       {{{1, 1}}, {}, {}},
       {{{1, 1}}, {}, {}}},
      {"a run that dominates another entirely",
       {{{1, 1}}, {{2, 2}, {3, 1.5}}},
       {{{1, 1}}, {{2, 2}, {3, 1.5}}}},
  };
  for (const auto& c : cases) {
    for (std::size_t k = 1; k <= c.levels.size(); ++k) {
      SCOPED_TRACE(std::string(c.what) + ", level " + std::to_string(k));
      const Points surface = SuperficieAlcance(c.runs, int(k));
      EXPECT_EQ(Text(surface), Text(c.levels[k - 1]));
    }
    // One level past the number of runs is accepted and gives an empty surface, as no point can be
    // attained by more runs than there are; level 0 below is an error instead.
    EXPECT_TRUE(SuperficieAlcance(c.runs, int(c.runs.size()) + 1).empty()) << c.what;
  }
  EXPECT_TRUE(SuperficieAlcance({}, 1).empty());
  EXPECT_THROW(SuperficieAlcance({{{1, 1}}}, 0), std::invalid_argument);
}

// The middle level is (n + 1) / 2 rounded down: 2 for 4 runs, 15 for 30. Where it meets the best
// or the worst it is listed once, so 2 runs give 1, 2 and not 1, 1, 2.
TEST(AttainmentSurfaces, LevelsAreBestMedianAndWorstOnce) {
  EXPECT_EQ(NivelesAlcance(0), std::vector<int>{});
  EXPECT_EQ(NivelesAlcance(1), std::vector<int>{1});
  EXPECT_EQ(NivelesAlcance(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(NivelesAlcance(3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(NivelesAlcance(4), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(NivelesAlcance(30), (std::vector<int>{1, 15, 30}));
}

// Random runs on a coarse grid (many ties), and eaf's surfaces at the levels of eafs()'s
// percentiles: level ceil(n p / 100), the best at 0.
TEST(AttainmentSurfaces, AgreeWithTheEafPackage) {
  ScratchDir dir;
  std::mt19937 random(20261220);
  // Halves up to 6 and quarters up to 3 are exact both in binary and in the six decimals of
  // std::to_string, so R reads the very points that SuperficieAlcance gets.
  std::uniform_int_distribution<int> coordinate(0, 12), count(1, 6);
  const int runs = 7;
  std::vector<Points> sets(runs);
  std::string csv = "ff,fs,set\n";
  for (int r = 0; r < runs; ++r) {
    for (int i = count(random); i > 0; --i)
      sets[std::size_t(r)].push_back({coordinate(random) / 2.0, coordinate(random) / 4.0});
    for (const t_punto_coste& p : sets[std::size_t(r)])
      csv += std::to_string(p.ff) + "," + std::to_string(p.fs) + "," + std::to_string(r + 1) + "\n";
  }
  WriteBytes(dir / "runs.csv", csv);
  WriteBytes(dir / "eaf.R",
             "suppressMessages(library(eaf))\n"
             "x <- read.csv('runs.csv')\n"
             "s <- eafs(x[, 1:2], x[, 3], percentiles = c(0, 50, 100) )\n"
             "write.table(s, sep = ',', row.names = FALSE, col.names = FALSE)\n");
  const Outcome r = RunProgram("Rscript", dir.path(), "eaf.R");
  ASSERT_EQ(r.status, 0) << "Rscript with the eaf package (Debian's r-cran-eaf) is needed: "
                         << r.output;
  std::vector<Points> theirs(3);
  for (const std::string& line : Split(r.output, '\n')) {
    const std::vector<std::string> f = Split(line, ',');
    ASSERT_EQ(f.size(), 3u) << line;
    // Percentiles 0, 50 and 100 go to slots 0, 1 and 2, the order of the levels below: with 7
    // runs, ceil(7 * 50 / 100) = 4 = (7 + 1) / 2.
    const int level = std::stoi(f[2]) == 0 ? 0 : std::stoi(f[2]) == 50 ? 1 : 2;
    theirs[std::size_t(level)].push_back({std::stod(f[0]), std::stod(f[1])});
  }
  std::size_t compared = 0;
  const int levels[] = {1, (runs + 1) / 2, runs};
  for (int i = 0; i < 3; ++i) {
    const Points ours = SuperficieAlcance(sets, levels[i]);
    EXPECT_EQ(Text(ours), Text(theirs[std::size_t(i)])) << "level " << levels[i];
    compared += ours.size();
  }
  // Keeps the test from passing on surfaces that are empty on both sides.
  EXPECT_GT(compared, 5u);
}
