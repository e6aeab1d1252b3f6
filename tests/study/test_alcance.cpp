// Summary attainment surfaces: hand-made sets of runs, and random ones against the `eaf` R
// package's eafs(), the implementation experimenters already trust.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "alcance.h"
#include "test_support.h"

namespace {

using Points = std::vector<t_punto_coste>;

// Renders the points in the order given, as "(1, 5) (3, 2) ", so comparing two texts checks order,
// number and duplicates as well as values, and a failure prints both sets. The stream keeps its
// default six significant digits, which the small values used here fit into.
std::string Text(const Points& points) {
  std::ostringstream text;
  for (const t_punto_coste& p : points) text << "(" << p.ff << ", " << p.fs << ") ";
  return text.str();
}

}  // namespace

TEST(AttainmentSurfaces, HandMadeRunsAtEveryLevel) {
  // In the first case (2, 5) is on level 2 because run 1 attains it with (1, 5) and run 2 with (2,
  // 4), while run 3 needs fs of at least 6. Only at (2, 6) do all three runs meet, so level 3 is
  // that single point although run 3's point is dominated by both other runs.
  const struct {
    const char* what;
    std::vector<Points> runs;
    // Entry k - 1 is the surface attained by at least k runs. An empty entry means that no point
    // is attained by that many.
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
    // No point can be attained by more runs than there are, so one level past the last gives an
    // empty surface and not an error. Level 0, below, is refused with an exception.
    EXPECT_TRUE(SuperficieAlcance(c.runs, int(c.runs.size()) + 1).empty()) << c.what;
  }
  EXPECT_TRUE(SuperficieAlcance({}, 1).empty());
  EXPECT_THROW(SuperficieAlcance({{{1, 1}}}, 0), std::invalid_argument);
}

// The expected levels are 1, (n + 1) / 2 in integer division, and n, with repeats dropped: 30 runs
// give 1, 15 and 30, while 2 runs give 1, 1 and 2, which leaves {1, 2}.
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
  // Halves and quarters are exact in binary and fit the six decimals of std::to_string, so R reads
  // the very values held in `sets` and the surfaces can be compared as text. With 13 values on
  // each axis, ties between runs are frequent.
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
  // The script opens runs.csv by a relative name, so it has to run in the scratch folder.
  const Outcome r = RunProgram("Rscript", dir.path(), "eaf.R");
  ASSERT_EQ(r.status, 0) << "Rscript with the eaf package (Debian's r-cran-eaf) is needed: "
                         << r.output;
  std::vector<Points> theirs(3);
  for (const std::string& line : Split(r.output, '\n')) {
    const std::vector<std::string> f = Split(line, ',');
    ASSERT_EQ(f.size(), 3u) << line;
    // The third column is the percentile; 0, 50 and 100 become the indices 0, 1 and 2, in the same
    // order as `levels` below.
    const int level = std::stoi(f[2]) == 0 ? 0 : std::stoi(f[2]) == 50 ? 1 : 2;
    theirs[std::size_t(level)].push_back({std::stod(f[0]), std::stod(f[1])});
  }
  std::size_t compared = 0;
  // For 7 runs the 50th percentile is level ceil(3.5) = 4, which is what (7 + 1) / 2 gives. An
  // even number of runs would still agree: 8 gives 4 both ways.
  const int levels[] = {1, (runs + 1) / 2, runs};
  for (int i = 0; i < 3; ++i) {
    const Points ours = SuperficieAlcance(sets, levels[i]);
    EXPECT_EQ(Text(ours), Text(theirs[std::size_t(i)])) << "level " << levels[i];
    compared += ours.size();
  }
  // Two empty surfaces would also compare equal, so this makes sure that real points were
  // compared.
  EXPECT_GT(compared, 5u);
}

namespace {

// Intervals are written half-open, as CountsAt reads them, followed by the counts of the two
// sides: "[1,inf)x[1,2) 1-1; ". An unbounded side prints as inf.
std::string Text(const std::vector<t_rectangulo_alcance>& rectangles) {
  std::ostringstream text;
  for (const t_rectangulo_alcance& r : rectangles)
    text << "[" << r.ff_min << "," << r.ff_max << ")x[" << r.fs_min << "," << r.fs_max << ") "
         << r.a << "-" << r.b << "; ";
  return text.str();
}

// What the rectangles say of the point: the counts of the one holding it, or none.
std::pair<int, int> CountsAt(const std::vector<t_rectangulo_alcance>& rectangles, double ff,
                             double fs) {
  // The lower edges belong to a rectangle and the upper ones do not, so a point on the border
  // between two neighbours falls in just one of them.
  for (const t_rectangulo_alcance& r : rectangles)
    if (r.ff_min <= ff && ff < r.ff_max && r.fs_min <= fs && fs < r.fs_max) return {r.a, r.b};
  // No count can be -1, so a point outside the rectangles can't be confused with one that no run
  // attains.
  return {-1, -1};
}

// Counts straight from the definition, without surfaces or rectangles, to check them
// independently. A run counts once however many of its points are at or below (ff, fs) in both
// coordinates.
int Attaining(const std::vector<Points>& runs, double ff, double fs) {
  int n = 0;
  for (const Points& run : runs)
    n += std::any_of(run.begin(), run.end(),
                     [&](const t_punto_coste& p) { return p.ff <= ff && p.fs <= fs; });
  return n;
}

// Midway between each two neighbouring coordinates of the runs, and beyond both ends.
std::vector<double> Probes(const std::vector<Points>& runs, bool ff) {
  std::vector<double> values;
  for (const Points& run : runs)
    for (const t_punto_coste& p : run) values.push_back(ff ? p.ff : p.fs);
  std::sort(values.begin(), values.end());
  // std::unique drops only adjacent repeats, hence the sort before it. The runs must hold at least
  // one point between them, or front() and back() below have nothing to read.
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::vector<double> probes = {values.front() - 1, values.back() + 1};
  // Values 1, 2 and 4 give the probes 0, 5, 1.5 and 3. None lies on a coordinate of the runs, so
  // the result doesn't depend on which edges of a rectangle are closed.
  for (std::size_t i = 1; i < values.size(); ++i) probes.push_back((values[i - 1] + values[i]) / 2);
  return probes;
}

}  // namespace

TEST(AttainmentDifferences, HandMadeRuns) {
  const double inf = std::numeric_limits<double>::infinity();
  // Expected rectangles list the lower corner, the upper corner and then both counts. In the first
  // case (1, 1) is attained by 1 of 1 runs against 1 of 2, so equal counts still differ; from (2,
  // 2) upwards it is 1 of 1 against 2 of 2, and no rectangle covers that part.
  const struct {
    const char* what;
    std::vector<Points> a, b;
    std::vector<t_rectangulo_alcance> expected;
  } cases[] = {
      {"frequencies, not counts: one run of two against one of one",
       {{{1, 1}}},
       {{{1, 1}}, {{2, 2}}},
       {{1, 1, inf, 2, 1, 1}, {1, 2, 2, inf, 1, 1}}},
      {"a band equal to the one below extends its rectangle",
       {{{1, 1}, {2, 2}}},
       {{{3, 3}}},
       {{1, 1, inf, 3, 1, 0}, {1, 3, 3, inf, 1, 0}}},
      {"equal runs differ nowhere", {{{1, 2}, {2, 1}}}, {{{2, 1}, {1, 2}}}, {}},
      {"a run without points attains nothing; points not finite are left out",
       {{{1, 1}}, {}},
       {{{1, 1}, {std::nan(""), 0}}, {{inf, 0}}},
       {}},
      {"no runs on one side: nothing to compare", {{{1, 1}}}, {}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(DiferenciasAlcance(c.a, c.b)), Text(c.expected)) << c.what;
}

// Random runs on a coarse grid (many ties, crossing fronts): at every probe point the counts
// are the runs that attain it, and the difference is eaf::eafdiff's. eafdiff needs as many runs
// on each side and then gives the difference in runs.
TEST(AttainmentDifferences, AgreeWithTheEafPackage) {
  std::mt19937 random(20270102);
  std::uniform_int_distribution<int> coordinate(0, 16), count(1, 7);
  for (const int runs : {4, 7}) {
    SCOPED_TRACE(std::to_string(runs) + " runs a side");
    std::vector<Points> a(static_cast<std::size_t>(runs)), b(static_cast<std::size_t>(runs));
    std::string sets[2];
    for (int side = 0; side < 2; ++side)
      for (int r = 0; r < runs; ++r) {
        Points& run = (side ? b : a)[std::size_t(r)];
        // Side b is shifted by 1 in ff, which makes the two sides differ over a good part of the
        // plane while their fronts still cross and tie.
        for (int i = count(random); i > 0; --i)
          run.push_back({coordinate(random) / 2.0 + side, coordinate(random) / 4.0});
        std::vector<double> ff, fs;
        for (const t_punto_coste& p : run) ff.push_back(p.ff), fs.push_back(p.fs);
        sets[side] += "d <- rbind(d, data.frame(f1 = " + RVector(ff) + ", f2 = " + RVector(fs) +
                      ", set = " + std::to_string(r + 1) + "))\n";
      }
    const std::vector<t_rectangulo_alcance> ours = DiferenciasAlcance(a, b);
    // Probing the coordinates of both sides together puts a point in every cell of the grid they
    // form, so a rectangle with a wrong edge shows up in some cell.
    std::vector<Points> both = a;
    both.insert(both.end(), b.begin(), b.end());
    const std::vector<double> all_ff = Probes(both, true), all_fs = Probes(both, false);
    std::string script = "suppressMessages(library(eaf))\nd <- NULL\n" + sets[0] +
                         "x <- d\nd <- NULL\n" + sets[1] + "y <- d\n" +
                         "r <- eafdiff(x, y, rectangles = TRUE)\n"
                         "px <- " + RVector(all_ff) + "\npy <- " + RVector(all_fs) + "\n"
                         "for (i in seq_along(px)) for (j in seq_along(py)) {\n"
                         "  k <- which(r[, 1] <= px[i] & px[i] < r[, 3] & r[, 2] <= py[j] & "
                         "py[j] < r[, 4])\n"
                         "  cat(px[i], py[j], if (length(k)) sum(r[k, 5]) else 0, '\\n')\n"
                         "}\n";
    std::vector<std::vector<double>> theirs;
    // The assignment sits inside the macro, so `theirs` is declared before it to outlive the
    // statement.
    ASSERT_NO_THROW(theirs = RNumbers(script))
        << "Rscript with the eaf package (Debian's r-cran-eaf) is needed";
    ASSERT_EQ(theirs.size(), all_ff.size() * all_fs.size());
    int differing = 0;
    for (const std::vector<double>& row : theirs) {
      ASSERT_EQ(row.size(), 3u);
      const double ff = row[0], fs = row[1];
      const int in_a = Attaining(a, ff, fs), in_b = Attaining(b, ff, fs);
      const auto [ra, rb] = CountsAt(ours, ff, fs);
      SCOPED_TRACE("at (" + std::to_string(ff) + ", " + std::to_string(fs) + ")");
      // Both sides have the same number of runs, so equal counts mean equal frequencies and no
      // rectangle may hold the point.
      if (in_a == in_b) {
        EXPECT_EQ(ra, -1);
      } else {
        EXPECT_EQ(ra, in_a);
        EXPECT_EQ(rb, in_b);
        ++differing;
      }
      EXPECT_EQ(in_a - in_b, int(row[2]));
    }
    EXPECT_GT(differing, 20);
  }
}
