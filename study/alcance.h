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
