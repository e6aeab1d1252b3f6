// The four-objective indicators: paths valued as GORV4 values its own, the hypervolume against
// R's emoa and a hand-worked case, epsilon, IGD+ and the reference-set file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calidad4.h"
#include "errores.h"
#include "exacto.h"
#include "fichero_soluciones.h"
#include "gorv4.h"
#include "search_fixture.h"
#include "texto.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Compares the stored bytes rather than the values, so 0.0 and -0.0 differ here although == calls
// them equal. The read-back test of the reference-set file depends on that to notice a lost sign.
bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Example(const char* name) {
  return std::string(GORV_EXAMPLES_DIR) + "/" + name;
}

// Keeps the report lines a run sends instead of writing them.
class HeldReports : public ReportSink {
 public:
  // Only the line's text is kept, which is what the test splits into fields.
  void append(const t_linea_informe& linea) override { lines.push_back(linea.linea); }
  std::vector<std::string> lines;
};

// The map set up as the judging sets it up, with the run's map options.
struct JudgingBoard {
  // Declared before b, whose initialiser uses it: members are built in the order of their
  // declaration and destroyed in the reverse order.
  MessageRecorder messages;
  t_base_busqueda b{t_configuracion{}, messages};
  // EXPECT rather than ASSERT, because an ASSERT returns from the function it stands in and cannot
  // be used in a constructor. If the map cannot be set up, the failure is recorded and the test
  // goes on with the board as it is.
  explicit JudgingBoard(const t_parametros_gorv& p) { EXPECT_TRUE(PrepararMapaExacto(b, p)); }
};

// The identity scale: points are their own normalised values.
const t_escala4 identity{};

}  // namespace

// Through the search's entry: the report line's four objectives are those of the first saved
// solution, recomputed.
TEST(FourObjectives, TheReportLineIsTheFirstSavedPathRecomputed) {
  ScratchDir dir;
  t_parametros_gorv p = Colony(10, 8, 5);
  p.fichero_mapa = Example("hills30.mpc");
  p.fichero_soluciones = (dir / "run.sol").string();
  p.enemigos_conocidos = false;
  MessageRecorder messages;
  HeldReports reports;
  // Fatal on failure, because everything below reads the solutions file and the report line that a
  // successful run leaves.
  ASSERT_GT(EjecutarGORV4(p, t_configuracion{}, messages, &reports).num_soluciones, 0)
      << ::testing::PrintToString(messages.messages);
  ASSERT_EQ(reports.lines.size(), 1u);
  // The line holds eight tab-separated fields: the marker checked below stands in field 3 and the
  // four objectives follow in fields 4 to 7.
  const std::vector<std::string> fields = Split(reports.lines[0], '\t');
  ASSERT_EQ(fields.size(), 8u);
  ASSERT_EQ(fields[3], "|4objs|");
  // Built from the same p as the run, so the saved paths are valued under the options they were
  // searched with.
  const JudgingBoard board(p);
  const std::vector<t_punto4> points =
      PuntosPosibles4(board.b, LeerSoluciones(p.fichero_soluciones).frente.soluciones);
  ASSERT_FALSE(points.empty());
  // The report is text, so the recomputed values are formatted the same way before comparing;
  // agreement is checked to the digits FormatoGeneral prints, not bit for bit. Impossible paths
  // give no point, so points[0] belongs to the first saved path only while that path is possible.
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(fields[4 + k], FormatoGeneral(points[0][k])) << k;
}

// One intact path and two damaged copies of another go in, and a single point must come out, equal
// to the intact path's own evaluation.
TEST(FourObjectives, ImpossiblePathsAreLeftOut) {
  t_parametros_gorv p;
  p.fichero_mapa = Example("large45.mpc");
  const JudgingBoard board(p);
  const t_frente_exacto exact = BuscarFrenteExacto(board.b);
  // The second solution is copied below, so the front needs at least two.
  ASSERT_GE(exact.soluciones.size(), 2u);
  std::vector<t_solucion> mixed = {exact.soluciones[0], exact.soluciones[1], exact.soluciones[1]};
  // Without its second cell the path goes straight from its first cell to what was its third.
  mixed[1].camino.erase(mixed[1].camino.begin() + 1);  // a jump
  mixed[2].camino[2].y = -1;                           // off the board
  const std::vector<t_punto4> points = PuntosPosibles4(board.b, mixed);
  ASSERT_EQ(points.size(), 1u);
  // Only the path is copied, not the costs stored with it, so the expected point rests on what
  // EvaluarSolucion4 computes from the cells. The comparison is exact, and the order of the four
  // fields is the order of the objectives in a t_punto4.
  t_solucion4 first;
  first.camino = exact.soluciones[0].camino;
  EvaluarSolucion4(board.b, first);
  EXPECT_EQ(points[0], (t_punto4{first.recursos, first.distancia, first.salud, first.visibilidad}));
}

// (2, 2, 2, 2) falls to (2, 1, 1, 1), and (1, 1, 1, 3) to (1, 1, 1, 2). (3, 0, 5, 5) is the worst
// in three objectives but stays, as no other point matches its 0 in the second. The two repeated
// points are kept once each, so eight points become four. Comparing whole vectors checks the order
// too.
TEST(FourObjectives, NonDominatedPointsOnceInLexicographicOrder) {
  const std::vector<t_punto4> points = {{2, 1, 1, 1}, {1, 2, 1, 1}, {2, 2, 2, 2}, {1, 2, 1, 1},
                                        {1, 1, 1, 3}, {1, 1, 1, 2}, {3, 0, 5, 5}, {2, 1, 1, 1}};
  const std::vector<t_punto4> expected = {{1, 1, 1, 2}, {1, 2, 1, 1}, {2, 1, 1, 1}, {3, 0, 5, 5}};
  EXPECT_EQ(NoDominados4(points), expected);
  EXPECT_TRUE(NoDominados4({}).empty());
}

// Each objective scaled by the set's extent from its ideal; distance, the same in every point,
// is left unscaled.
TEST(FourObjectives, NormalisationLeavesAnObjectiveWithoutExtentUnscaled) {
  const std::vector<t_punto4> set = {{1, 5, 3, 7}, {3, 5, 2, 9}, {2, 5, 2.5, 8}};
  const t_escala4 scale = EscalaDe4(set);
  // The ideal takes the least value of each objective separately, so it need not be a point of the
  // set: here 1 comes from the first point and 2 from the second.
  EXPECT_EQ(scale.ideal, (t_punto4{1, 5, 2, 7}));
  EXPECT_EQ(scale.nadir, (t_punto4{3, 5, 3, 9}));
  // The second objective is 5 throughout, an extent of 0; it is stored as 1 so that normalising
  // never divides by zero.
  EXPECT_EQ(scale.extension, (t_punto4{2, 1, 1, 2}));
  // The ideal is still subtracted where the extent is replaced: (6.5 - 5) / 1 = 1.5, beside (2 -
  // 1) / 2 = 0.5 in the first objective.
  EXPECT_EQ(scale.Normalizado({2, 6.5, 2.5, 8}), (t_punto4{0.5, 1.5, 0.5, 0.5}));
  // An empty set has no ideal or extent to take, and its scale must leave points as they are.
  const t_escala4 none = EscalaDe4({});
  EXPECT_EQ(none.Normalizado({4, 3, 2, 1}), (t_punto4{4, 3, 2, 1}));
}

// Two boxes under the reference point 1.1 and their overlap, worked out by hand; a dominated
// point, a repeated one, one on the bound and one beyond it add nothing.
TEST(FourObjectives, HypervolumeOfAHandWorkedSet) {
  // A point at the ideal dominates the whole box up to the reference point, 1.1 along each of the
  // four axes: 1.4641.
  EXPECT_DOUBLE_EQ(Hipervolumen4({{0, 0, 0, 0}}, identity), 1.1 * 1.1 * 1.1 * 1.1);
  // Each point's box is 0.6 wide in one objective and 1.1 in the other three, 0.7986. The boxes
  // share the part from (0.5, 0, 0, 0.5) up, 0.6 x 0.6 x 1.1 x 1.1 = 0.4356, which is counted
  // once: 2 x 0.7986 - 0.4356 = 1.1616.
  const double two = 2 * 0.6 * 1.1 * 1.1 * 1.1 - 0.6 * 0.6 * 1.1 * 1.1;
  const std::vector<t_punto4> a_and_b = {{0, 0, 0, 0.5}, {0.5, 0, 0, 0}};
  EXPECT_NEAR(Hipervolumen4(a_and_b, identity), two, 1e-14);
  std::vector<t_punto4> more = a_and_b;
  // The last point is better than all the others in three objectives but passes the bound in the
  // fourth, 1.2 against 1.1, so it has no box at all; the one at 1.1 has a box of no thickness.
  more.insert(more.end(), {{0.5, 0, 0, 0.5}, {0, 0, 0, 0.5}, {0, 0, 0, 1.1}, {-1, -1, -1, 1.2}});
  EXPECT_NEAR(Hipervolumen4(more, identity), two, 1e-14);
  EXPECT_EQ(Hipervolumen4({}, identity), 0.0);
  EXPECT_EQ(Hipervolumen4({{2, 2, 2, 2}}, identity), 0.0);
  // Scaled: extents 2, 4, 1 and 2 from the ideal (0, 0, 0, 0) make these the points above.
  const t_escala4 scale = EscalaDe4({{0, 0, 0, 0}, {2, 4, 1, 2}});
  EXPECT_NEAR(Hipervolumen4({{0, 0, 0, 1}, {1, 0, 0, 0}}, scale), two, 1e-14);
}

// Random sets with ties and dominated points, some lying beyond the bound, against R's
// emoa::dominated_hypervolume on the same normalised points.
TEST(FourObjectives, HypervolumeAgreesWithRsEmoa) {
  // A fixed seed gives the same sets on each run with a given standard library, so a disagreement
  // can be reproduced.
  std::mt19937 generator(20240521);
  // Few distinct values, so that equal coordinates turn up often in the larger sets.
  std::uniform_int_distribution<int> grid(0, 12);
  std::string script = "suppressMessages(library(emoa))\n";
  std::vector<double> ours;
  for (const std::size_t size : {1u, 2u, 7u, 30u, 120u}) {
    for (const bool own_scale : {true, false}) {
      std::vector<t_punto4> points;
      // Elements of a braced list are evaluated from left to right, so the four draws go to the
      // objectives in a fixed order.
      for (std::size_t i = 0; i < size; ++i)
        points.push_back({double(grid(generator)), double(grid(generator)) / 4,
                          double(grid(generator)) * 3, double(grid(generator) % 5)});
      // points[1] does not exist in a set of one, hence the condition.
      if (size > 2) points.push_back(points[1]);  // a tie
      // A scale from a part of the set leaves some points beyond the bound.
      const std::vector<t_punto4> part(points.begin(),
                                       points.begin() + std::ptrdiff_t((points.size() + 1) / 2));
      // With 30 points and the tie there are 31, and the first 16 make the partial scale; points
      // outside their range normalise below 0 or above 1. A single point has no extent, so it is
      // only shifted to the origin.
      const t_escala4 scale = EscalaDe4(own_scale ? points : part);
      std::vector<double> normalised;
      for (const t_punto4& p : points)
        for (const double v : scale.Normalizado(p)) normalised.push_back(v);
      // emoa takes one point per column, so the matrix is filled by rows and then transposed. 17
      // significant digits are enough to carry a double through text unchanged. Each set prints
      // one line, in the order in which `ours` is filled.
      script += "cat(sprintf('%.17g', dominated_hypervolume(t(matrix(" + RVector(normalised) +
                ", ncol = 4, byrow = TRUE)), rep(1.1, 4))), '\\n')\n";
      ours.push_back(Hipervolumen4(points, scale));
    }
  }
  std::vector<std::vector<double>> r;
  try {
    // All the sets go to R in one script, so it is started once.
    r = RNumbers(script);
  } catch (const std::runtime_error& error) {
    // FAIL leaves the test, so the checks below never run on an empty r. A missing R package
    // counts as a failure, not as a skipped test.
    FAIL() << "Rscript with the emoa package (Debian's r-cran-emoa) is needed: " << error.what();
  }
  ASSERT_EQ(r.size(), ours.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    ASSERT_EQ(r[i].size(), 1u) << i;
    // The tolerance is relative for volumes above 1 and absolute below.
    EXPECT_NEAR(ours[i], r[i][0], 1e-12 * std::max(1.0, r[i][0])) << "set " << i;
    // The points that make the scale normalise to between 0 and 1, under the bound of 1.1, so each
    // set has at least one box of positive volume. A zero on both sides would agree without
    // proving anything.
    EXPECT_GT(ours[i], 0.0) << "set " << i;
  }
}

// The set {(0, 0, 0, 2), (2, 4, 1, 0)} has extents 2, 4, 1 and 2: normalised, its points are
// (0, 0, 0, 1) and (1, 1, 1, 0).
TEST(FourObjectives, EpsilonIgdPlusAndInUnionOnTheSetsScale) {
  const std::vector<t_punto4> set = {{0, 0, 0, 2}, {2, 4, 1, 0}};
  const t_escala4 scale = EscalaDe4(set);
  // (1, 0, 0, 2) is (0.5, 0, 0, 1): 0.5 worse than the first point, 1 than the second.
  EXPECT_DOUBLE_EQ(EpsilonAditivo4({{1, 0, 0, 2}}, set, scale), 1.0);
  // IGD+ counts only the objectives where the point is worse: 0.5 in the first against (0, 0, 0,
  // 1), and 1 in the fourth against (1, 1, 1, 0). The mean is 0.75, while epsilon takes the larger
  // of the two.
  EXPECT_DOUBLE_EQ(IGDMas4({{1, 0, 0, 2}}, set, scale), (0.5 + 1.0) / 2);
  EXPECT_DOUBLE_EQ(EpsilonAditivo4(set, set, scale), 0.0);
  EXPECT_DOUBLE_EQ(IGDMas4(set, set, scale), 0.0);
  // A point better than the set everywhere is never penalised by IGD+, and epsilon goes below 0.
  EXPECT_DOUBLE_EQ(IGDMas4({{-2, -4, -1, -2}}, set, scale), 0.0);
  // The point normalises to -1 in all four objectives. Its least advantage over either point of
  // the set is 1, so epsilon is -1.
  EXPECT_DOUBLE_EQ(EpsilonAditivo4({{-2, -4, -1, -2}}, set, scale), -1.0);

  // Four solutions, one impossible; two of the possible ones are the set's first point.
  const t_calidad4 q = Calidad4({{1, 0, 0, 2}, {0, 0, 0, 2}, {0, 0, 0, 2}}, 4, set);
  EXPECT_EQ(q.soluciones, 4);
  // Derived from the count passed in: 4 solutions less the 3 possible points.
  EXPECT_EQ(q.imposibles, 1);
  // Both copies of the set's first point count; repeated solutions are not merged here.
  EXPECT_EQ(q.en_union, 2);
  ASSERT_EQ(q.posibles.size(), 3u);
  EXPECT_DOUBLE_EQ(q.epsilon, 1.0);
  EXPECT_DOUBLE_EQ(q.igd_mas, (0.0 + 1.0) / 2);
  // The run's box is the first point's, 1.1^3 x 0.1; the set adds 0.1^3 x 1.1 less their
  // overlap 0.1^4.
  const double first = 1.1 * 1.1 * 1.1 * 0.1;
  // The run's other point, (0.5, 0, 0, 1), is dominated by the set's first and adds no volume. In
  // numbers: 0.1331 / (0.1331 + 0.0011 - 0.0001), about 0.9925.
  EXPECT_NEAR(q.ratio_hipervolumen, first / (first + 0.1 * 0.1 * 0.1 * 1.1 - 0.0001), 1e-14);
  // The order is that of the CSV columns after the file name: solutions, in_union, infeasible,
  // hv_ratio, epsilon, igd_plus.
  EXPECT_EQ(ValoresCalidad4(q),
            (std::array<double, 6>{4, 2, 1, q.ratio_hipervolumen, q.epsilon, q.igd_mas}));
  EXPECT_EQ(Calidad4(set, 2, set).ratio_hipervolumen, 1.0);

  // No possible solution: ratio 0, epsilon and IGD+ infinite; an empty set leaves no ratio.
  const t_calidad4 none = Calidad4({}, 3, set);
  EXPECT_EQ(none.imposibles, 3);
  EXPECT_EQ(none.ratio_hipervolumen, 0.0);
  EXPECT_EQ(none.epsilon, inf);
  EXPECT_EQ(none.igd_mas, inf);
  // The empty set has volume 0, so the ratio has no value; NaN differs even from itself, hence
  // isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(Calidad4(set, 2, std::vector<t_punto4>{}).ratio_hipervolumen));
}

TEST(ReferenceSetFile, WrittenPointsReadBackBitForBit) {
  ScratchDir dir;
  // Values that are hard to carry through text: fractions without an exact binary form, a negative
  // zero, the smallest subnormal and the largest finite double.
  const std::vector<t_punto4> points = {
      {0.1, 1.0 / 3, 1e-300, 123456789.125}, {-0.0, 2, 5e-324, 1.7976931348623157e308}};
  const std::string text = TextoConjunto4(points);
  EXPECT_EQ(text.substr(0, text.find('\n')), "resources,distance,health,visibility");
  WriteBytes(dir / "set.csv", text);
  const std::vector<t_punto4> read = LeerConjunto4(dir / "set.csv");
  ASSERT_EQ(read.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(SameBits(read[i][k], points[i][k])) << i;
  // Line ends of another system, and a set with no point, read too.
  WriteBytes(dir / "crlf.csv", "resources,distance,health,visibility\r\n1,2,3,4\r\n");
  // The closing line end must not be read as a further, blank row.
  EXPECT_EQ(LeerConjunto4(dir / "crlf.csv"), (std::vector<t_punto4>{{1, 2, 3, 4}}));
  WriteBytes(dir / "header.csv", "resources,distance,health,visibility");
  EXPECT_TRUE(LeerConjunto4(dir / "header.csv").empty());
}

TEST(ReferenceSetFile, WhatIsNoReferenceSetIsRefusedNamingTheFileAndLine) {
  ScratchDir dir;
  const std::string header = "resources,distance,health,visibility\n";
  const struct {
    const char* name;
    // A std::string and not a char pointer, because one case holds a NUL: its length of 9 is given
    // explicitly, as a plain C string would end at that byte.
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "line 1: the header is not 'resources,distance,health,visibility'"},
      {"other header", "ff,fs\n1,2\n", "line 1: the header is not"},
      {"quoted header", "\"resources\",\"distance\",\"health\",\"visibility\"\n", "line 1:"},
      {"three fields", header + "1,2,3\n", "line 2: not 4 comma-separated fields"},
      {"five fields", header + "1,2,3,4\n1,2,3,4,5\n", "line 3: not 4 comma-separated fields"},
      {"blank line", header + "1,2,3,4\n\n1,2,3,4\n", "line 3: not 4 comma-separated fields"},
      {"a word", header + "1,x,3,4\n", "line 2: distance 'x' is not a finite number"},
      {"an empty field", header + "1,2,,4\n", "line 2: health '' is not a finite number"},
      {"NaN", header + "1,2,3,nan\n", "line 2: visibility 'nan' is not a finite number"},
      {"infinite", header + "inf,2,3,4\n", "line 2: resources 'inf' is not a finite number"},
      {"out of range", header + "1e999,2,3,4\n", "'1e999' is not a finite number"},
      {"a blank", header + "1, 2,3,4\n", "line 2: distance ' 2' is not a finite number"},
      {"a trailing part", header + "1,2,3,4x\n", "'4x' is not a finite number"},
      {"a NUL byte", header + std::string("1,2\0,3,4\n", 9), "line 2: distance"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / (std::string(c.name) + ".csv");
    WriteBytes(file, c.text);
    try {
      LeerConjunto4(file);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "read";
    } catch (const ErrorFichero& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find("'" + file.string() + "' is not a reference set: "), std::string::npos)
          << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
  // What cannot be read at all: missing, a folder, too large.
  WriteBytes(dir / "large.csv", header + std::string(std::size_t(17) << 20, '1'));
  const struct {
    std::filesystem::path file;
    const char* says;
  } unreadable[] = {{dir / "missing.csv", "cannot be opened"},
                    {dir.path(), "is a folder"},
                    {dir / "large.csv", "larger than 16 MiB"}};
  for (const auto& c : unreadable) {
    try {
      LeerConjunto4(c.file);
      ADD_FAILURE() << c.file << " read";
    } catch (const ErrorFichero& error) {
      const std::string what = error.what();
      // A file that cannot be read is worded differently from one that is read and found not to be
      // a reference set, as in the cases above.
      EXPECT_NE(what.find("The reference set '" + c.file.string() + "' cannot be read: "),
                std::string::npos)
          << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

namespace {

// Two runs on hills30 (GORV4 and GORV) and the points `quality --objectives 4` must find.
struct FourObjectiveFiles {
  ScratchDir dir;
  // Indexed as the files are, 0 for a.sol and 1 for b.sol; Row relies on this order.
  std::vector<std::vector<t_punto4>> possible;
  std::vector<t_punto4> union_of_runs;

  FourObjectiveFiles() {
    std::filesystem::copy_file(Example("hills30.mpc"), dir / "hills.mpc");
    for (const char* run : {"run gorv4 hills.mpc --iterations 10 --solutions a.sol",
                            "run gorv hills.mpc --iterations 10 --solutions b.sol --seed 3"}) {
      const Outcome made = Cli(dir.path(), run);
      EXPECT_EQ(made.status, 0) << made.output;
    }
    t_parametros_gorv p;
    p.fichero_mapa = (dir / "hills.mpc").string();
    // Only the map is set in p, matching the `quality` commands, which are given no map options.
    const JudgingBoard board(p);
    std::vector<t_punto4> all;
    for (const char* file : {"a.sol", "b.sol"}) {
      possible.push_back(PuntosPosibles4(board.b, LeerSoluciones(dir / file).frente.soluciones));
      all.insert(all.end(), possible.back().begin(), possible.back().end());
    }
    union_of_runs = NoDominados4(all);
  }

  // The CSV row `quality` must print for file i against `reference`.
  std::string Row(std::size_t i, const std::vector<t_punto4>& reference) const {
    // Counts every solution in the file, possible or not; Calidad4 takes the difference from
    // possible[i] as the infeasible ones.
    const int solutions =
        int(LeerSoluciones(dir / (i == 0 ? "a.sol" : "b.sol")).frente.soluciones.size());
    std::string row = i == 0 ? "a.sol" : "b.sol";
    for (const double v : ValoresCalidad4(Calidad4(possible[i], solutions, reference)))
      row += "," + TextoExacto(v);
    return row;
  }
};

}  // namespace

TEST(CommandLine, QualityInFourObjectivesAgainstTheUnionOrAGivenSet) {
  FourObjectiveFiles f;
  ASSERT_FALSE(f.union_of_runs.empty());
  const Outcome table = Cli(f.dir.path(), "quality hills.mpc a.sol b.sol --objectives 4 --csv");
  ASSERT_EQ(table.status, 0) << table.output;
  const std::vector<std::string> lines = Split(table.output, '\n');
  // The reference line, the header, a row per file, then the median and the interquartile range.
  ASSERT_EQ(lines.size(), 6u) << table.output;
  EXPECT_EQ(lines[0].rfind("# reference set: " + std::to_string(f.union_of_runs.size()) +
                               " points, the non-dominated union of the files judged; ideal ",
                           0),
            0u)
      << lines[0];
  EXPECT_EQ(lines[1], "file,solutions,in_union,infeasible,hv_ratio,epsilon,igd_plus");
  EXPECT_EQ(lines[2], f.Row(0, f.union_of_runs));
  EXPECT_EQ(lines[3], f.Row(1, f.union_of_runs));
  EXPECT_EQ(lines[4].rfind("median,", 0), 0u);
  EXPECT_EQ(lines[5].rfind("iqr,", 0), 0u);

  // The union written as a reference set judges alike; another set judges against itself.
  WriteBytes(f.dir / "union.csv", TextoConjunto4(f.union_of_runs));
  const Outcome given =
      Cli(f.dir.path(), "quality hills.mpc a.sol b.sol --objectives 4 --csv --reference-set union.csv");
  ASSERT_EQ(given.status, 0) << given.output;
  const std::vector<std::string> given_lines = Split(given.output, '\n');
  ASSERT_EQ(given_lines.size(), 6u) << given.output;
  EXPECT_NE(given_lines[0].find("points, from union.csv; ideal"), std::string::npos);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(given_lines[i], lines[i]) << i;
  // a.csv receives the run's points unfiltered while the expected row uses the filtered set, so a
  // dominated or repeated point in a given file must not affect the result.
  const std::vector<t_punto4> first_only = NoDominados4(f.possible[0]);
  WriteBytes(f.dir / "a.csv", TextoConjunto4(f.possible[0]));
  const Outcome against_a =
      Cli(f.dir.path(), "quality hills.mpc b.sol --objectives 4 --csv --reference-set a.csv");
  ASSERT_EQ(against_a.status, 0) << against_a.output;
  // With a single file there are no median and iqr rows.
  ASSERT_EQ(Split(against_a.output, '\n').size(), 3u) << against_a.output;
  EXPECT_EQ(Split(against_a.output, '\n')[2], f.Row(1, first_only));

  // One column, a line per file; the tab-separated table rounds to 7 digits.
  const Outcome in_union =
      Cli(f.dir.path(), "quality hills.mpc a.sol missing.sol b.sol --objectives 4 --value in_union");
  EXPECT_EQ(in_union.status, 2) << in_union.output;
  const std::vector<std::string> values = Split(in_union.output, '\n');
  ASSERT_GE(values.size(), 4u) << in_union.output;
  EXPECT_EQ(values[0], Split(lines[2], ',')[2]);
  // The file that cannot be judged keeps its place, so line i still belongs to the i-th file
  // named.
  EXPECT_EQ(values[1], "nan");
  EXPECT_EQ(values[2], Split(lines[3], ',')[2]);
  EXPECT_NE(in_union.output.find("1 of 3 files could not be judged"), std::string::npos);
  const Outcome tabbed = Cli(f.dir.path(), "quality hills.mpc a.sol b.sol --objectives 4");
  ASSERT_EQ(tabbed.status, 0) << tabbed.output;
  const std::vector<std::string> row = Split(Split(tabbed.output, '\n')[2], '\t');
  const std::vector<std::string> exact = Split(lines[2], ',');
  ASSERT_EQ(row.size(), 7u);
  // Columns 4 to 6 are hv_ratio, epsilon and igd_plus.
  for (std::size_t c = 4; c < 7; ++c)
    EXPECT_EQ(row[c], FormatoGeneral(std::stod(exact[c]), 7)) << c;
}

TEST(CommandLine, QualityInFourObjectivesRefusesWhatDoesNotBelong) {
  FourObjectiveFiles f;
  WriteBytes(f.dir / "bad.csv", "resources,distance,health\n1,2,3\n");
  WriteBytes(f.dir / "empty.csv", "resources,distance,health,visibility\n");
  // Status 2 goes with arguments or files that are refused, and 1 with a well-formed reference set
  // that has no points. bad.csv without --objectives 4 must be refused for the combination of
  // options, not for its contents.
  const struct {
    std::string arguments;
    int status;
    const char* says;
  } cases[] = {
      {"--objectives 3", 2, "--objectives takes 2 or 4, not '3'"},
      {"--objectives four", 2, "--objectives takes 2 or 4, not 'four'"},
      {"--objectives 4 --ref union", 2, "--reference and --ref belong to the exact two-objective"},
      {"--objectives 4 --reference a.sol", 2, "--reference and --ref belong"},
      {"--reference-set bad.csv", 2, "--reference-set goes with --objectives 4"},
      {"--objectives 4 --value igd", 2, "--value igd is not a column of the 4-objective table"},
      {"--value in_union", 2, "--value in_union is not a column of the 2-objective table"},
      {"--objectives 4 --reference-set bad.csv", 2, "'bad.csv' is not a reference set: line 1"},
      {"--objectives 4 --reference-set none.csv", 2, "The reference set 'none.csv' cannot be read"},
      {"--objectives 4 --reference-set empty.csv", 1, "holds no point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // a.sol can be judged, so each refusal comes from the arguments added after it.
    const Outcome refused = Cli(f.dir.path(), "quality hills.mpc a.sol " + c.arguments);
    EXPECT_EQ(refused.status, c.status) << refused.output;
    EXPECT_NE(refused.output.find(c.says), std::string::npos) << refused.output;
  }
}
