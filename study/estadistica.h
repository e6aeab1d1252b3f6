#pragma once
// The statistics of a study's summary: median and IQR of a sample, the Wilcoxon rank-sum test of
// a label against the baseline, Holm's correction over a map's labels, the +/-/= mark and the
// Friedman test over maps. Each one gives the numbers R gives for the same inputs (quantile,
// wilcox.test, p.adjust, friedman.test), so that a reader can check a summary with the tool
// they already trust.

#include <string>
#include <vector>

// The p-th quantile (0 <= p <= 1) of the sample by R's default definition (type 7: linear
// between the order statistics at 1 + (n - 1) p). NaN values are left out (R's na.rm);
// infinite ones are the extremes they are. NaN for an empty sample; std::invalid_argument for a
// p outside [0, 1] or NaN.
double Cuantil(std::vector<double> muestra, double p);

struct t_resumen {
  int valores = 0;  // those that are not NaN
  double mediana = 0.0;
  double iqr = 0.0;  // third quartile minus first, both type 7
};
// NaN median and IQR for an empty sample; a single value is its own median with IQR 0.
t_resumen Resumen(const std::vector<double>& muestra);

struct t_wilcoxon {
  // Sum of the first sample's ranks minus n1 (n1 + 1) / 2: how many pairs (x, y) have x > y,
  // a tied pair counting one half.
  double w = 0.0;
  double p = 1.0;       // two-sided; NaN when there is no test (below)
  bool exacta = false;  // p from the exact null distribution, else the normal approximation
  int n1 = 0;
  int n2 = 0;
};
// Two-sided rank-sum (Mann-Whitney) test of `x` against `y`, as R's wilcox.test(x, y) with its
// defaults: exact when both samples have fewer than 50 values and there are no ties, else the
// normal approximation with tie and continuity corrections. NaN values are left out as R does;
// unlike R, infinite values stay, ranked as the extremes (a run with no possible solution has an
// infinite epsilon, the worst there is, and must not vanish from the test).
// Where there is no test to make, p is NaN, as R's NaN: every value of both samples equal (the
// variance of W is 0; w is its centre n1 n2 / 2), or an empty sample (where R stops; w is NaN
// too). exacta is false then. Holm leaves such a p out of its family and Marca gives "=".
t_wilcoxon Wilcoxon(const std::vector<double>& x, const std::vector<double>& y);

// Holm's step-down correction, as R's p.adjust(p, "holm"): in ascending order the i-th of m
// p-values is multiplied by m - i + 1, then made non-decreasing and capped at 1; results come in
// the order of the input. NaN values stay NaN and do not count in m (as R's NA).
std::vector<double> Holm(const std::vector<double>& p);

// The mark of a label against the baseline, "+" (better), "-" (worse) or "=" (no difference at
// `alfa`), from the test of the label's sample (first) against the baseline's (second). Better
// or worse is the test's own direction, the location shift W shows (W above n1 n2 / 2: the
// label's values tend to be higher), not the medians: it never contradicts the test and is
// decided whenever the test is significant, where two medians can be equal. "=" whenever
// p_holm >= alfa or p_holm is NaN.
std::string Marca(const t_wilcoxon& prueba, double p_holm, double alfa, bool mayor_mejor);

struct t_friedman {
  double estadistico = 0.0;  // chi-square, with the tie correction
  int grados = 0;            // treatments - 1
  double p = 1.0;
  int bloques = 0;                  // the complete blocks used
  std::vector<double> rango_medio;  // per treatment, rank 1 = best in its block
};
// Friedman's test of `valores[bloque][tratamiento]` (maps x labels), as R's friedman.test on
// that matrix: blocks with a NaN value are left out (R's complete cases), ranks within a block
// average over ties, and the p-value is the chi-square tail. `mayor_mejor` only orders the
// average ranks (the statistic does not depend on it).
// Where R stops or gives NaN: fewer than two treatments or no complete block give a NaN
// statistic and p (and ranks of 1 for a single treatment, NaN without blocks); all blocks
// entirely tied (the corrected variance is 0) give statistic 0 and p = 1. Rows of different
// lengths throw std::invalid_argument.
t_friedman Friedman(const std::vector<std::vector<double>>& valores, bool mayor_mejor);

// Vargha and Delaney's A12 of the test's first sample against its second: the probability that
// a value of the first is better than one of the second, a tie counting one half, better being
// higher when `mayor_mejor`, else lower. W / (n1 n2) oriented; NaN where W is.
double A12(const t_wilcoxon& prueba, bool mayor_mejor);
// "negligible", "small", "medium" or "large" by max(A12, 1 - A12) (below 0.56, 0.64, 0.71,
// else); empty for a NaN A12.
std::string MagnitudA12(double a12);

struct t_wilcoxon_pareado {
  double v = 0.0;  // sum of the ranks of |x - y| where x > y
  double p = 1.0;  // two-sided; NaN when there is no test
  bool exacta = false;
  int pares = 0;        // the pairs with both values (differences of zero included)
  int diferencias = 0;  // those whose difference is not zero
};
// Two-sided signed-rank test of the pairs (x[i], y[i]), as R's wilcox.test(x, y, paired = TRUE)
// with its defaults: pairs with a NaN left out (R's complete cases), zero differences dropped,
// exact below 50 differences without ties or zeros, else the normal approximation with tie and
// continuity corrections. An infinite value's difference is the largest; two equal values
// (infinite ones too) differ by zero. p is NaN when no difference is left (R's NaN).
// Samples of different lengths throw std::invalid_argument.
t_wilcoxon_pareado WilcoxonPareado(const std::vector<double>& x, const std::vector<double>& y);
// As Marca, for the paired test: "+" when x tends to be better than y.
std::string Marca(const t_wilcoxon_pareado& prueba, double p_holm, double alfa, bool mayor_mejor);

// P(R <= q) for the range R of k independent standard normals (the studentized range with
// infinite degrees of freedom, R's ptukey(q, k, Inf)); k >= 2.
double DistribucionRango(double q, int k);
// Its quantile: the q with P(R <= q) = prob, 0 < prob < 1 (R's qtukey(prob, k, Inf)).
// std::invalid_argument for k < 2 or prob outside (0, 1).
double CuantilRango(double prob, int k);
// Nemenyi's critical difference of average ranks for k treatments over n blocks at `alfa`:
// qtukey(1 - alfa, k, Inf) / sqrt(2) * sqrt(k (k + 1) / (6 n)). NaN for k < 2 or n < 1.
double DiferenciaCritica(int k, int n, double alfa);
