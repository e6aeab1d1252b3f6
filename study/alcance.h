#pragma once
// The summary attainment surfaces of a set of runs, both costs minimised: the k-th is the
// boundary of the points weakly dominated by a point of at least k of the runs (the empirical
// attainment function of Grunert da Fonseca and Fonseca), given by its minimal points.

#include <vector>

#include "calidad.h"

// The minimal points of the region attained by at least `k` (1 <= k) of `ejecuciones`, by
// ascending ff (so descending fs). A run's points need not be non-dominated nor distinct; a run
// with no point counts as a run that attains nothing; NaN points are left out. Empty when fewer
// than k runs attain anything. std::invalid_argument for k < 1.
std::vector<t_punto_coste> SuperficieAlcance(const std::vector<std::vector<t_punto_coste>>& ejecuciones,
                                             int k);

// The levels drawn and listed for n runs: 1 (the best surface), ceil(n / 2) (the median) and n
// (the worst), each once.
std::vector<int> NivelesAlcance(int ejecuciones);

// A rectangle of points [ff_min, ff_max) x [fs_min, fs_max) (a bound may be infinite) that
// `a` of one set of runs and `b` of another attain.
struct t_rectangulo_alcance {
  double ff_min, fs_min, ff_max, fs_max;
  int a, b;
};

// Where two sets of runs attain the points with different frequencies (a / |ejecuciones_a| !=
// b / |ejecuciones_b|): the differences of their empirical attainment functions, as disjoint
// rectangles, by ascending fs_min then ff_min. Outside them the frequencies are equal. Points
// not finite are left out; empty when either set has no run.
std::vector<t_rectangulo_alcance> DiferenciasAlcance(
    const std::vector<std::vector<t_punto_coste>>& ejecuciones_a,
    const std::vector<std::vector<t_punto_coste>>& ejecuciones_b);
