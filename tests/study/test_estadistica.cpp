// The summary's statistics on small cases worked out by hand and against R 4.2's results for the
// same inputs (quantile, wilcox.test, p.adjust, friedman.test: an outside implementation the
// readers of a summary trust), plus the edge cases where R stops or answers NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "estadistica.h"
#include "test_support.h"
#include "texto.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Relative closeness, for values that went through a distribution's tail.
void ExpectClose(double actual, double expected, double relative = 1e-12) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * relative) << "expected " << expected;
}

std::vector<double> Sequence(int first, int last, double (*f)(int)) {
  std::vector<double> v;
  for (int i = first; i <= last; ++i) v.push_back(f(i));
  return v;
}

std::vector<double> Range(int first, int last) {
  return Sequence(first, last, [](int i) { return double(i); });
}

std::uint64_t Bits(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

}  // namespace

TEST(Quantiles, LinearBetweenOrderStatistics) {
  // Sorted 0.4 1.5 2.2 3.2 4.8 5.5 9.1: quartiles at positions 2.5, 4 and 5.5.
  const std::vector<double> odd = {3.2, 1.5, 4.8, 2.2, 9.1, 0.4, 5.5};
  const t_resumen r = Resumen(odd);
  EXPECT_EQ(r.valores, 7);
  EXPECT_DOUBLE_EQ(Cuantil(odd, 0.25), 1.85);
  EXPECT_DOUBLE_EQ(r.mediana, 3.2);
  EXPECT_DOUBLE_EQ(Cuantil(odd, 0.75), 5.15);
  EXPECT_DOUBLE_EQ(r.iqr, 5.15 - 1.85);
  // Even size: the median is the mean of the middle two, quartiles at 1.75 and 3.25.
  const std::vector<double> even = {0.1, 0.7, 0.2, 0.3};
  EXPECT_DOUBLE_EQ(Cuantil(even, 0.0), 0.1);
  EXPECT_DOUBLE_EQ(Cuantil(even, 0.25), 0.175);
  EXPECT_DOUBLE_EQ(Cuantil(even, 0.5), 0.25);
  EXPECT_DOUBLE_EQ(Cuantil(even, 0.75), 0.4);
  EXPECT_DOUBLE_EQ(Cuantil(even, 1.0), 0.7);
  // R 4.2 (quantile, IQR), to the last bit.
  EXPECT_EQ(Cuantil(even, 0.25), 0.17500000000000002);
  EXPECT_EQ(Cuantil(even, 0.75), 0.39999999999999997);
  EXPECT_EQ(Resumen(even).iqr, 0.22499999999999995);
  EXPECT_EQ(Resumen(odd).iqr, 3.3000000000000003);
  // Here R's (1 - h) a + h b and the algebraically equal a + h (b - a) differ in the last bit.
  const std::vector<double> six = {0.95, 0.63, 0.1, 0.99, 0.87, 0.9};
  EXPECT_EQ(Cuantil(six, 0.25), 0.69000000000000006);
  EXPECT_EQ(Resumen(six).iqr, 0.24749999999999983);
  // Repeated values: positions 2, 3 and 4 fall on order statistics.
  const t_resumen tied = Resumen({2, 2, 2, 5, 5});
  EXPECT_EQ(tied.mediana, 2.0);
  EXPECT_EQ(tied.iqr, 3.0);
}

TEST(Quantiles, SmallEmptyAndUnusualSamples) {
  const t_resumen one = Resumen({0.3});
  EXPECT_EQ(one.valores, 1);
  EXPECT_EQ(one.mediana, 0.3);
  EXPECT_EQ(one.iqr, 0.0);
  EXPECT_EQ(Cuantil({0.3}, 0.9), 0.3);
  const t_resumen none = Resumen({});
  EXPECT_EQ(none.valores, 0);
  EXPECT_TRUE(std::isnan(none.mediana));
  EXPECT_TRUE(std::isnan(none.iqr));
  // An infinite value (a run with no possible solution) is the largest, not dropped.
  const t_resumen infinite = Resumen({1, 2, kInf});
  EXPECT_EQ(infinite.mediana, 2.0);
  EXPECT_EQ(infinite.iqr, kInf);
  // NaN values are left out, as R's na.rm.
  const t_resumen gaps = Resumen({kNaN, 4, 1, kNaN, 3});
  EXPECT_EQ(gaps.valores, 3);
  EXPECT_EQ(gaps.mediana, 3.0);
  EXPECT_EQ(gaps.iqr, 1.5);
  for (double p : {-0.01, 1.01, kNaN}) EXPECT_THROW(Cuantil({1, 2}, p), std::invalid_argument);
  // What cannot exist is NaN without a sign bit, so no writer shows "-nan": R's IQR(c(Inf, Inf))
  // and median(c(-Inf, Inf)) are NaN, where inf - inf leaves the sign bit set.
  const t_resumen undefined_iqr = Resumen({kInf, kInf});
  EXPECT_EQ(undefined_iqr.mediana, kInf);
  EXPECT_TRUE(std::isnan(undefined_iqr.iqr));
  EXPECT_FALSE(std::signbit(undefined_iqr.iqr));
  const t_resumen undefined_median = Resumen({-kInf, kInf});
  EXPECT_TRUE(std::isnan(undefined_median.mediana));
  EXPECT_FALSE(std::signbit(undefined_median.mediana));
}

TEST(RankSum, ExactSmallSamplesByHand) {
  // Ranks of x in the pooled sample: 1, 2 and 4, so W = 7 - 6 = 1; of the 35 ways of placing
  // three ranks among seven, W = 0 and W = 1 happen once each: p = 2 * 2/35.
  const std::vector<double> x = {0.8, 1.3, 2.1}, y = {1.5, 2.7, 3.3, 4.0};
  t_wilcoxon t = Wilcoxon(x, y);
  EXPECT_TRUE(t.exacta);
  EXPECT_EQ(t.w, 1.0);
  ExpectClose(t.p, 4.0 / 35);
  EXPECT_EQ(t.n1, 3);
  EXPECT_EQ(t.n2, 4);
  // Swapped: W = 12 - 1, the same p from the upper tail.
  t = Wilcoxon(y, x);
  EXPECT_EQ(t.w, 11.0);
  ExpectClose(t.p, 4.0 / 35);
  // Complete separation: only one of the 35 placements is as extreme on each side.
  t = Wilcoxon({1, 2, 3}, {4, 5, 6, 7});
  EXPECT_EQ(t.w, 0.0);
  ExpectClose(t.p, 2.0 / 35);
  // A sample of one, in the middle and beside it.
  t = Wilcoxon({4}, {1, 2, 3, 5, 6, 7});
  EXPECT_EQ(t.w, 3.0);
  EXPECT_EQ(t.p, 1.0);
  t = Wilcoxon({5}, {1, 2, 3, 4, 6, 7});
  EXPECT_EQ(t.w, 4.0);
  ExpectClose(t.p, 6.0 / 7);  // P(W >= 4) = 3/7, doubled
  // One against one.
  t = Wilcoxon({2}, {1});
  EXPECT_TRUE(t.exacta);
  EXPECT_EQ(t.w, 1.0);
  EXPECT_EQ(t.p, 1.0);
}

TEST(RankSum, AgreesWithR) {
  struct Case {
    const char* name;
    std::vector<double> x, y;
    double w, p;
    bool exact;
  };
  const std::vector<Case> cases = {
      // R 4.2's results for these inputs (wilcox.test(x, y), default arguments).
      {"five above five", {10, 20, 30, 40, 50}, {1, 2, 3, 4, 5}, 25, 0.0079365079365079361, true},
      {"one-sided extreme", Range(1, 10), Range(11, 20), 0, 1.082508822446903e-05, true},
      {"49 below 49, exact", Range(1, 49), Range(50, 98), 0, 7.8500291929632906e-29, true},
      {"49 and 49 interleaved", Sequence(1, 49, [](int i) { return i * 2 + 0.5; }),
       Sequence(1, 49, [](int i) { return i * 2.1 + 0.01; }), 1153, 0.73954211544143034, true},
      {"49 and 3, exact",
       Sequence(1, 49, [](int i) { return std::sqrt(double(i)); }),
       {2.5, 3.5, 9.9},
       80,
       0.82452488687782821,
       true},
      {"50 and 3, normal",
       Sequence(1, 50, [](int i) { return std::sqrt(double(i)); }),
       {2.5, 3.5, 9.9},
       82,
       0.80244419453553162,
       false},
      {"60 and 55, normal", Sequence(1, 60, [](int i) { return std::sqrt(double(i)); }),
       Sequence(1, 55, [](int i) { return std::sqrt(double(i)) + 0.37; }), 1576,
       0.68069054924202532, false},
      {"small with ties", {1, 2, 2, 3}, {2, 3, 4, 4, 5}, 2.5, 0.078545850951190696, false},
      {"R's example samples, tied",
       {1.83, 0.50, 1.62, 2.48, 1.68, 1.88, 1.55, 3.06, 1.30},
       {0.878, 0.647, 0.598, 2.05, 1.06, 1.29, 1.06, 3.14, 1.29},
       58,
       0.13291945818531886,
       false},
      {"large, heavily tied", Sequence(0, 59, [](int i) { return double(1 + i / 20); }),
       Sequence(0, 54, [](int i) { return i < 25 ? 2.0 : (i < 45 ? 3.0 : 4.0); }), 950,
       3.3772096911481947e-05, false},
      {"identical samples", {1, 2, 3, 4}, {1, 2, 3, 4}, 8, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const t_wilcoxon t = Wilcoxon(c.x, c.y);
    EXPECT_EQ(t.w, c.w);
    ExpectClose(t.p, c.p, 1e-10);
    EXPECT_EQ(t.exacta, c.exact);
  }
}

TEST(RankSum, NormalApproximationByHand) {
  // Pooled 1 2 2 2 3 3 4 4 5: ranks 1, 3 (x3), 5.5 (x2), 7.5 (x2), 9; x's ranks add to 12.5,
  // W = 2.5 against a centre of 10. Ties: 3^3-3 + 2 (2^3-2) = 36, so
  // var W = 20/12 (10 - 36/72) and z = (2.5 - 10 + 0.5) / sd.
  const t_wilcoxon t = Wilcoxon({1, 2, 2, 3}, {2, 3, 4, 4, 5});
  const double z = -7.0 / std::sqrt(20.0 / 12.0 * 9.5);
  ExpectClose(t.p, std::erfc(-z / std::sqrt(2.0)), 1e-12);
}

TEST(RankSum, EmptyAndDegenerateSamples) {
  // No test can be made without values on both sides: NaN, which Holm keeps and marks "=".
  for (const auto& [x, y] : std::vector<std::pair<std::vector<double>, std::vector<double>>>{
           {{}, {1, 2}}, {{1, 2}, {}}, {{}, {}}}) {
    const t_wilcoxon t = Wilcoxon(x, y);
    EXPECT_TRUE(std::isnan(t.w));
    EXPECT_TRUE(std::isnan(t.p));
    EXPECT_FALSE(t.exacta);
    EXPECT_EQ(Marca(t, Holm({t.p})[0], 0.05, true), "=");
  }
  // Every value equal: W at its centre, p NaN as R's (checked against R below), mark "=".
  for (const auto& [x, y] : std::vector<std::pair<std::vector<double>, std::vector<double>>>{
           {{3, 3, 3}, {3, 3}}, {{7}, {7}}, {std::vector<double>(60, 0.5), {0.5}}}) {
    const t_wilcoxon t = Wilcoxon(x, y);
    EXPECT_EQ(t.w, double(x.size() * y.size()) / 2);
    EXPECT_TRUE(std::isnan(t.p));
    EXPECT_FALSE(t.exacta);
    EXPECT_EQ(Marca(t, Holm({t.p, 0.001})[0], 0.05, true), "=");
  }
  // An infinite value ranks as the largest; NaN values are left out.
  const t_wilcoxon t = Wilcoxon({kInf, 10, kNaN, 20}, {1, 2, 3, kNaN, 4});
  EXPECT_EQ(t.n1, 3);
  EXPECT_EQ(t.n2, 4);
  EXPECT_TRUE(t.exacta);
  EXPECT_EQ(t.w, 12.0);
  ExpectClose(t.p, 2.0 / 35);
}

// Samples with ties everywhere and untied ones, sent to R's wilcox.test as they are: W and p
// must be R's, NaN where R says NaN.
TEST(RankSum, TiedSamplesAgreeWithRscript) {
  const struct {
    const char* name;
    std::vector<double> x, y;
  } cases[] = {
      {"all tied, both samples", {3, 3, 3}, {3, 3}},
      {"one value each, equal", {7}, {7}},
      {"60 tied against one equal value", std::vector<double>(60, 0.5), {0.5}},
      {"a constant the other sample holds", {3, 3, 3}, {3, 4, 5}},
      {"the same, swapped", {3, 4, 5}, {3, 3, 3}},
      {"a constant the other sample straddles", {2, 2, 2}, {1, 2, 3}},
      {"two different constants", {1, 1, 1, 1}, {2, 2, 2}},
      {"mostly tied", {1, 1}, {1, 1, 1, 1, 2}},
      {"all tied but a NaN, left out", {3, kNaN, 3}, {3}},
      {"no ties, exact", {0.8, 1.3, 2.1}, {1.5, 2.7, 3.3, 4.0}},
      {"some ties", {1, 2, 2, 3}, {2, 3, 4, 4, 5}},
  };
  const std::vector<std::vector<double>> r = RNumbersForPairs(
      "f <- function(x, y) {\n"
      "  r <- suppressWarnings(wilcox.test(x, y))\n"
      "  cat(sprintf('%.17g', c(r$statistic, r$p.value)), '\\n')\n"
      "}\n",
      cases);
  ASSERT_EQ(r.size(), std::size(cases));
  int tied = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_EQ(r[i].size(), 2u);
    const t_wilcoxon t = Wilcoxon(cases[i].x, cases[i].y);
    EXPECT_EQ(t.w, r[i][0]);
    if (std::isnan(r[i][1])) {
      EXPECT_TRUE(std::isnan(t.p)) << t.p;
      ++tied;
    } else {
      ExpectClose(t.p, r[i][1], 1e-12);
    }
  }
  EXPECT_EQ(tied, 4);
}

TEST(HolmCorrection, NaNIsLeftOutOfTheFamilyAsRscriptDoes) {
  const std::vector<std::vector<double>> cases = {
      {0.01, kNaN, 0.02, kNaN, 0.03}, {kNaN, kNaN}, {kNaN, 0.004}, {0.02, 0.5, kNaN, 0.011},
      {0.0059425, kNaN, 0.04, 0.2},   {kNaN},
  };
  std::string script;
  for (const std::vector<double>& p : cases)
    script += "cat(sprintf('%.17g', p.adjust(" + RVector(p) + ", 'holm')), '\\n')\n";
  const std::vector<std::vector<double>> r = RNumbers(script);
  ASSERT_EQ(r.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(RVector(cases[i]));
    const std::vector<double> ours = Holm(cases[i]);
    ASSERT_EQ(ours.size(), r[i].size());
    for (std::size_t k = 0; k < ours.size(); ++k) {
      EXPECT_EQ(std::isnan(ours[k]), std::isnan(r[i][k])) << k;
      if (!std::isnan(r[i][k])) {
        EXPECT_EQ(ours[k], r[i][k]) << k;  // to the last bit
      }
    }
  }
  // The tests that were made are corrected over their own number: one test and a tied one
  // leave the first as it is.
  EXPECT_EQ(Holm({0.0059425, kNaN})[0], 0.0059425);
}

TEST(HolmCorrection, StepDownOrderAndCaps) {
  struct Case {
    std::vector<double> p, expected;
  };
  const std::vector<Case> cases = {
      // By hand: ascending 0.005 x4 = 0.02, 0.01 x3 = 0.03, 0.03 x2 = 0.06, then 0.04 x1 = 0.04
      // is raised to 0.06 by the monotone step; results in the input's order.
      {{0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},
      // 0.011 x5, 0.02 x4, 0.04 x3, 0.3 x2, and 0.5 x1 raised to 0.6.
      {{0.02, 0.5, 0.011, 0.3, 0.04}, {0.08, 0.6, 0.055, 0.6, 0.12}},
      // 0.2 x3 = 0.6, 0.6 x2 = 1.2 capped at 1, and 0.9 raised to 1.
      {{0.6, 0.2, 0.9}, {1.0, 0.6, 1.0}},
      // Equal p-values get the same correction.
      {{0.01, 0.01, 0.2}, {0.03, 0.03, 0.2}},
      {{0.04}, {0.04}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> adjusted = Holm(c.p);
    ASSERT_EQ(adjusted.size(), c.expected.size());
    for (std::size_t i = 0; i < adjusted.size(); ++i) EXPECT_DOUBLE_EQ(adjusted[i], c.expected[i]);
  }
  // R 4.2's p.adjust(c(0.6, 0.2, 0.9), "holm") to the last bit.
  EXPECT_EQ(Holm({0.6, 0.2, 0.9})[1], 0.60000000000000009);
  // NaN stays and does not count: p.adjust(c(0.01, NA, 0.02), "holm") is 0.02, NA, 0.02.
  const std::vector<double> gaps = Holm({0.01, kNaN, 0.02});
  EXPECT_DOUBLE_EQ(gaps[0], 0.02);
  EXPECT_TRUE(std::isnan(gaps[1]));
  EXPECT_DOUBLE_EQ(gaps[2], 0.02);
}

TEST(Marks, BetterWorseOrNoDifference) {
  const t_wilcoxon higher = Wilcoxon({10, 20, 30, 40, 50}, {1, 2, 3, 4, 5});  // p = 0.0079
  const t_wilcoxon lower = Wilcoxon({1, 2, 3, 4, 5}, {10, 20, 30, 40, 50});
  struct Case {
    const t_wilcoxon& test;
    double p_holm, alpha;
    bool higher_is_better;
    const char* mark;
  };
  const std::vector<Case> cases = {
      {higher, higher.p, 0.05, true, "+"},  {higher, higher.p, 0.05, false, "-"},
      {lower, lower.p, 0.05, true, "-"},    {lower, lower.p, 0.05, false, "+"},
      {higher, higher.p, 0.005, true, "="},  // not significant at this alpha
      {higher, 0.05, 0.05, true, "="},       // p_holm equal to alpha is not below it
      {higher, 0.0499, 0.05, true, "+"},    {higher, kNaN, 0.05, true, "="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + " at alpha " + std::to_string(c.alpha));
    EXPECT_EQ(Marca(c.test, c.p_holm, c.alpha, c.higher_is_better), c.mark);
  }
  // The direction is the shift W shows, even where the medians are equal: both are 5, but
  // x's other values lie above and y's below (R 4.2: W = 68.5, p = 0.0076790917481295018).
  const std::vector<double> x = {5, 5, 5, 5, 5, 6, 7, 8, 9};
  const std::vector<double> y = {1, 2, 3, 4, 5, 5, 5, 5, 5};
  ASSERT_EQ(Resumen(x).mediana, 5.0);
  ASSERT_EQ(Resumen(y).mediana, 5.0);
  const t_wilcoxon shifted = Wilcoxon(x, y);
  EXPECT_EQ(shifted.w, 68.5);
  ExpectClose(shifted.p, 0.0076790917481295018, 1e-10);
  EXPECT_EQ(Marca(shifted, shifted.p, 0.05, true), "+");
  EXPECT_EQ(Marca(shifted, shifted.p, 0.05, false), "-");
  EXPECT_EQ(Marca(Wilcoxon(y, x), shifted.p, 0.05, true), "-");
}

TEST(FriedmanTest, SmallMatrixByHand) {
  // Ascending ranks per block: (2 1 3) (2 3 1) (1 2 3) (3 1 2); sums 8 7 9 against 4 x 4/2 = 8:
  // 12 (0 + 1 + 1) / (4 x 3 x 4) = 0.5, and with 2 degrees of freedom p = exp(-0.5 / 2).
  const std::vector<std::vector<double>> m = {
      {0.91, 0.88, 0.95}, {0.80, 0.85, 0.79}, {0.70, 0.72, 0.90}, {0.99, 0.60, 0.98}};
  t_friedman f = Friedman(m, true);
  EXPECT_DOUBLE_EQ(f.estadistico, 0.5);
  EXPECT_EQ(f.grados, 2);
  EXPECT_EQ(f.bloques, 4);
  ExpectClose(f.p, std::exp(-0.25));
  // Higher is better: the ranks count down from the best of each block.
  ASSERT_EQ(f.rango_medio.size(), 3u);
  EXPECT_DOUBLE_EQ(f.rango_medio[0], 2.0);
  EXPECT_DOUBLE_EQ(f.rango_medio[1], 2.25);
  EXPECT_DOUBLE_EQ(f.rango_medio[2], 1.75);
  // Lower is better: the same statistic, ranks mirrored around (k + 1) / 2.
  f = Friedman(m, false);
  EXPECT_DOUBLE_EQ(f.estadistico, 0.5);
  EXPECT_DOUBLE_EQ(f.rango_medio[0], 2.0);
  EXPECT_DOUBLE_EQ(f.rango_medio[1], 1.75);
  EXPECT_DOUBLE_EQ(f.rango_medio[2], 2.25);
  // A block with a NaN is left out; the other blocks give the same answer as before.
  std::vector<std::vector<double>> gaps = m;
  gaps.push_back({0.5, kNaN, 0.7});
  f = Friedman(gaps, true);
  EXPECT_EQ(f.bloques, 4);
  EXPECT_DOUBLE_EQ(f.estadistico, 0.5);
  EXPECT_DOUBLE_EQ(f.rango_medio[2], 1.75);
}

TEST(FriedmanTest, AgreesWithR) {
  // friedman.test's documented example (rounding first base, 22 players x 3 methods) and a
  // tied 5 x 4 matrix; R 4.2's statistic and p-value.
  const std::vector<std::vector<double>> rounding = {
      {5.40, 5.50, 5.55}, {5.85, 5.70, 5.75}, {5.20, 5.60, 5.50}, {5.55, 5.50, 5.40},
      {5.90, 5.85, 5.70}, {5.45, 5.55, 5.60}, {5.40, 5.40, 5.35}, {5.45, 5.50, 5.35},
      {5.25, 5.15, 5.00}, {5.85, 5.80, 5.70}, {5.25, 5.20, 5.10}, {5.65, 5.55, 5.45},
      {5.60, 5.35, 5.45}, {5.05, 5.00, 4.95}, {5.50, 5.50, 5.40}, {5.45, 5.55, 5.50},
      {5.55, 5.55, 5.35}, {5.45, 5.50, 5.55}, {5.50, 5.45, 5.25}, {5.65, 5.60, 5.40},
      {5.70, 5.65, 5.55}, {6.30, 6.30, 6.25}};
  t_friedman f = Friedman(rounding, false);
  ExpectClose(f.estadistico, 11.142857142857142);
  EXPECT_EQ(f.grados, 2);
  ExpectClose(f.p, 0.003805040775511363, 1e-10);
  const std::vector<std::vector<double>> tied = {
      {1, 1, 2, 3}, {2, 1, 1, 3}, {4, 2, 3, 1}, {1, 2, 3, 4}, {2, 2, 2, 1}};
  f = Friedman(tied, true);
  ExpectClose(f.estadistico, 1.2954545454545454);
  EXPECT_EQ(f.grados, 3);
  ExpectClose(f.p, 0.73021272157006356, 1e-10);
  // Average ranks, best = 1, ties sharing: column sums of the descending ranks.
  const std::vector<double> ranks = {(3.5 + 2 + 1 + 4 + 2) / 5, (3.5 + 3.5 + 3 + 3 + 2) / 5,
                                     (2 + 3.5 + 2 + 2 + 2) / 5, (1.0 + 1 + 4 + 1 + 4) / 5};
  for (std::size_t j = 0; j < ranks.size(); ++j) EXPECT_DOUBLE_EQ(f.rango_medio[j], ranks[j]);
}

TEST(FriedmanTest, DegenerateMatrices) {
  // Every block tied throughout (R: NaN): nothing is ranked apart.
  t_friedman f = Friedman({{0.5, 0.5, 0.5}, {0.9, 0.9, 0.9}}, true);
  EXPECT_EQ(f.estadistico, 0.0);
  EXPECT_EQ(f.p, 1.0);
  EXPECT_EQ(f.rango_medio, (std::vector<double>{2, 2, 2}));
  // One treatment: nothing to compare, its rank is 1.
  f = Friedman({{0.3}, {0.4}}, true);
  EXPECT_TRUE(std::isnan(f.estadistico));
  EXPECT_TRUE(std::isnan(f.p));
  EXPECT_EQ(f.rango_medio, std::vector<double>{1.0});
  // No complete block.
  f = Friedman({{0.3, kNaN}}, true);
  EXPECT_EQ(f.bloques, 0);
  EXPECT_TRUE(std::isnan(f.p));
  ASSERT_EQ(f.rango_medio.size(), 2u);
  EXPECT_TRUE(std::isnan(f.rango_medio[0]));
  f = Friedman({}, true);
  EXPECT_TRUE(std::isnan(f.p));
  EXPECT_TRUE(f.rango_medio.empty());
  EXPECT_THROW(Friedman({{1, 2, 3}, {1, 2}}, true), std::invalid_argument);
}

TEST(CsvNumbers, ShortestTextThatReadsBack) {
  const std::vector<std::pair<double, const char*>> cases = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {100.0, "100"},
      {0.0, "0"},
      {-0.0, "-0"},
      {-2.5, "-2.5"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {123456789012345680.0, "123456789012345680"},
      {kInf, "inf"},
      {-kInf, "-inf"},
      {kNaN, "nan"},
      {-kNaN, "nan"},  // as the processor's inf - inf, with its sign bit set
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(TextoExacto(value), text);
  // Over many bit patterns: the text reads back to the same bits and is no longer than the
  // scientific form with the fewest digits that reads back (found by trying each precision).
  // Fixed notation, chosen where it is shorter, writes an integer's digits in full; any other
  // text carries exactly that fewest number of significant digits.
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    double value;
    std::memcpy(&value, &state, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = TextoExacto(value);
    ASSERT_EQ(Bits(std::strtod(text.c_str(), nullptr)), Bits(value)) << text;
    char scientific[64];
    int fewest = 1;
    for (;; ++fewest) {
      std::snprintf(scientific, sizeof scientific, "%.*e", fewest - 1, value);
      if (Bits(std::strtod(scientific, nullptr)) == Bits(value)) break;
    }
    EXPECT_LE(text.size(), std::strlen(scientific)) << text << " vs " << scientific;
    const bool integer_in_full = text.find_first_of(".e") == std::string::npos;
    if (integer_in_full) continue;
    std::string significant;
    for (char ch : text.substr(0, text.find('e')))
      if ((ch >= '1' && ch <= '9') || (ch == '0' && !significant.empty())) significant += ch;
    while (!significant.empty() && significant.back() == '0') significant.pop_back();
    EXPECT_EQ(int(significant.size()), fewest) << text << " vs " << scientific;
    ++checked;
  }
  EXPECT_GT(checked, 10000);
}

// A12 is W / (n1 n2) oriented to the better direction, as R's wilcox.test gives W.
TEST(EffectSize, A12AgreesWithRscriptInBothDirections) {
  const struct {
    std::vector<double> x, y;
  } cases[] = {
      {{0.8, 1.3, 2.1}, {1.5, 2.7, 3.3, 4.0}},
      {{1, 2, 2, 3}, {2, 3, 4, 4, 5}},
      {{3, 3, 3}, {3, 3}},
      {{5, 6, 7}, {1, 2}},
      {{1, kNaN, 4, 4}, {4, 0.5}},
  };
  const std::vector<std::vector<double>> r = RNumbersForPairs(
      "f <- function(x, y) {\n"
      "  x <- x[!is.na(x)]; y <- y[!is.na(y)]\n"
      "  a <- suppressWarnings(wilcox.test(x, y))$statistic / (length(x) * length(y))\n"
      "  cat(sprintf('%.17g', c(a, 1 - a)), '\\n')\n"
      "}\n",
      cases);
  ASSERT_EQ(r.size(), std::size(cases));
  for (std::size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(r[i].size(), 2u);
    const t_wilcoxon t = Wilcoxon(cases[i].x, cases[i].y);
    EXPECT_EQ(A12(t, true), r[i][0]);
    EXPECT_EQ(A12(t, false), r[i][1]);
  }
  // Every run of the first better: 1 for higher-is-better, 0 for lower-is-better.
  EXPECT_EQ(A12(Wilcoxon({5, 6, 7}, {1, 2}), true), 1.0);
  EXPECT_EQ(A12(Wilcoxon({5, 6, 7}, {1, 2}), false), 0.0);
  EXPECT_TRUE(std::isnan(A12(Wilcoxon({}, {1, 2}), true)));
}

TEST(EffectSize, MagnitudeOnTheDistanceFromOneHalfEitherWay) {
  const struct {
    double a12;
    const char* magnitude;
  } cases[] = {
      {0.5, "negligible"}, {0.559, "negligible"}, {0.441, "negligible"}, {0.56, "small"},
      {0.6, "small"},      {0.4, "small"},        {0.64, "medium"},      {0.3, "medium"},
      {0.709, "medium"},   {0.71, "large"},       {0.2, "large"},        {1.0, "large"},
      {0.0, "large"},      {kNaN, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MagnitudA12(c.a12), c.magnitude) << c.a12;
}

// Pairs with ties, zero differences, a NaN and more than 50 differences, sent to R's
// wilcox.test(paired = TRUE): V and p must be R's.
TEST(SignedRank, AgreesWithRscript) {
  std::vector<double> big_x, big_y;
  for (int i = 0; i < 60; ++i) {
    big_x.push_back(std::sin(i * 1.7) + 0.3);
    big_y.push_back(std::cos(i * 0.9));
  }
  const struct {
    const char* name;
    std::vector<double> x, y;
  } cases[] = {
      {"no ties, exact", {1.83, 0.50, 1.62, 2.48, 1.68, 1.88, 1.55, 3.06, 1.30},
       {0.878, 0.647, 0.598, 2.05, 1.06, 1.29, 1.06, 3.14, 1.29}},
      {"all below", {1, 2, 3, 4}, {2, 4, 6, 8}},
      {"tied differences", {1, 2, 3, 4, 5}, {0, 1, 2, 5, 6}},
      {"a zero difference", {1, 2, 3, 4}, {1, 1, 1, 1}},
      {"a NaN pair left out", {1, kNaN, 3, 7, 2}, {0.5, 2, 1, 2, 2.6}},
      {"60 differences, normal approximation", big_x, big_y},
      {"every difference zero", {1, 2, 3}, {1, 2, 3}},
  };
  const std::vector<std::vector<double>> r = RNumbersForPairs(
      "f <- function(x, y) {\n"
      "  r <- suppressWarnings(wilcox.test(x, y, paired = TRUE))\n"
      "  cat(sprintf('%.17g', c(r$statistic, r$p.value)), '\\n')\n"
      "}\n",
      cases);
  ASSERT_EQ(r.size(), std::size(cases));
  for (std::size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_EQ(r[i].size(), 2u);
    const t_wilcoxon_pareado t = WilcoxonPareado(cases[i].x, cases[i].y);
    EXPECT_EQ(t.v, r[i][0]);
    if (std::isnan(r[i][1]))
      EXPECT_TRUE(std::isnan(t.p)) << t.p;
    else
      ExpectClose(t.p, r[i][1], 1e-12);
  }
  const t_wilcoxon_pareado nan_pair = WilcoxonPareado({1, kNaN, 3, 7, 2}, {0.5, 2, 1, 2, 2.6});
  EXPECT_EQ(nan_pair.pares, 4);
  EXPECT_TRUE(nan_pair.exacta);
  EXPECT_FALSE(WilcoxonPareado({1, 2, 3, 4}, {1, 1, 1, 1}).exacta);  // a zero
  // Equal infinite values differ by zero; an infinite difference is the largest.
  const t_wilcoxon_pareado inf = WilcoxonPareado({kInf, kInf, 3, 4}, {kInf, 1, 1, 1});
  EXPECT_EQ(inf.pares, 4);
  EXPECT_EQ(inf.diferencias, 3);
  EXPECT_EQ(inf.v, 6.0);
  EXPECT_THROW(WilcoxonPareado({1, 2}, {1}), std::invalid_argument);
}

TEST(SignedRank, MarkFollowsTheSideOfTheCentre) {
  // All four differences negative: V = 0, exact p = 2 / 16.
  const t_wilcoxon_pareado below = WilcoxonPareado({1, 2, 3, 4}, {2, 4, 6, 8});
  EXPECT_EQ(below.v, 0.0);
  EXPECT_DOUBLE_EQ(below.p, 0.125);
  EXPECT_EQ(Marca(below, 0.125, 0.2, true), "-");
  EXPECT_EQ(Marca(below, 0.125, 0.2, false), "+");
  EXPECT_EQ(Marca(below, 0.125, 0.05, false), "=");
  EXPECT_EQ(Marca(WilcoxonPareado({1, 2}, {1, 2}), kNaN, 0.05, true), "=");
}

// The studentized range with infinite degrees of freedom against R's ptukey and qtukey, for
// every k from 2 to 10 and several alphas.
TEST(StudentizedRange, AgreesWithRscriptForEveryK) {
  const double alphas[] = {0.1, 0.05, 0.01};
  const double qs[] = {0.5, 2.0, 3.5, 6.0};
  std::string script;
  for (int k = 2; k <= 10; ++k) {
    script += "cat(sprintf('%.17g', c(";
    for (const double a : alphas) script += "qtukey(" + std::to_string(1 - a) + ", " +
                                             std::to_string(k) + ", Inf), ";
    for (const double q : qs)
      script += "ptukey(" + std::to_string(q) + ", " + std::to_string(k) + ", Inf), ";
    script += "0)), '\\n')\n";
  }
  const std::vector<std::vector<double>> r = RNumbers(script);
  ASSERT_EQ(r.size(), 9u);
  for (int k = 2; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const std::vector<double>& row = r[std::size_t(k - 2)];
    ASSERT_EQ(row.size(), std::size(alphas) + std::size(qs) + 1);
    for (std::size_t a = 0; a < std::size(alphas); ++a) {
      const double q = CuantilRango(1 - alphas[a], k);
      // R's qtukey stops within about 1e-8 of the probability; ours is tighter.
      ExpectClose(q, row[a], 1e-6);
      EXPECT_NEAR(DistribucionRango(q, k), 1 - alphas[a], 1e-12);
      ExpectClose(DiferenciaCritica(k, 7, alphas[a]),
                  row[a] / std::sqrt(2.0) * std::sqrt(k * (k + 1) / 42.0), 1e-6);
    }
    for (std::size_t i = 0; i < std::size(qs); ++i)
      EXPECT_NEAR(DistribucionRango(qs[i], k), row[std::size(alphas) + i], 1e-9) << qs[i];
  }
  // Demsar's table of q_0.05 (the quantile over sqrt 2): 1.960 for two, 2.569 for four.
  EXPECT_NEAR(CuantilRango(0.95, 2) / std::sqrt(2.0), 1.960, 5e-4);
  EXPECT_NEAR(CuantilRango(0.95, 4) / std::sqrt(2.0), 2.569, 5e-4);
  EXPECT_NEAR(DiferenciaCritica(4, 14, 0.05), 2.569 * std::sqrt(20.0 / 84.0), 1e-3);
  EXPECT_EQ(DistribucionRango(0.0, 3), 0.0);
  EXPECT_TRUE(std::isnan(DiferenciaCritica(1, 5, 0.05)));
  EXPECT_TRUE(std::isnan(DiferenciaCritica(3, 0, 0.05)));
  EXPECT_THROW(CuantilRango(0.95, 1), std::invalid_argument);
  EXPECT_THROW(CuantilRango(1.0, 3), std::invalid_argument);
  EXPECT_THROW(CuantilRango(0.0, 3), std::invalid_argument);
}
