/*
 * Sweeps the points of all runs by rising ff and emits a point whenever the k-th smallest of the
 * runs' best fs values drops.
 */
#include "alcance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

std::vector<t_punto_coste> SuperficieAlcance(const std::vector<std::vector<t_punto_coste>>& ejecuciones,
                                             int k) {
  if (k < 1) throw std::invalid_argument("an attainment level counts from 1");
  struct t_punto_de {
    t_punto_coste punto;
    std::size_t ejecucion;
  };
  std::vector<t_punto_de> todos;
  for (std::size_t r = 0; r < ejecuciones.size(); ++r)
    for (const t_punto_coste& p : ejecuciones[r])
      if (!std::isnan(p.ff) && !std::isnan(p.fs)) todos.push_back({p, r});
  std::sort(todos.begin(), todos.end(),
            [](const t_punto_de& a, const t_punto_de& b) { return a.punto.ff < b.punto.ff; });
  // Sweeping ff upwards: each run's best fs so far; the region at this ff is attained by k runs
  // from the k-th smallest of them up.
  constexpr double ninguno = std::numeric_limits<double>::infinity();
  std::vector<double> mejor(ejecuciones.size(), ninguno);
  std::vector<t_punto_coste> superficie;
  double anterior = ninguno;
  for (std::size_t i = 0; i < todos.size();) {
    const double ff = todos[i].punto.ff;
    // Points of equal ff are taken together; otherwise (1,5) and (1,3) from one run could both be
    // emitted for k = 1.
    for (; i < todos.size() && todos[i].punto.ff == ff; ++i)
      mejor[todos[i].ejecucion] = std::min(mejor[todos[i].ejecucion], todos[i].punto.fs);
    if (std::size_t(k) > mejor.size()) continue;
    // nth_element reorders its input, and `mejor` must stay indexed by run.
    std::vector<double> orden = mejor;
    std::nth_element(orden.begin(), orden.begin() + (k - 1), orden.end());
    const double fs = orden[std::size_t(k - 1)];
    // While fewer than k runs have a point, fs is infinite and this fails, so nothing is emitted.
    if (fs < anterior) {
      superficie.push_back({ff, fs});
      anterior = fs;
    }
  }
  return superficie;
}

std::vector<int> NivelesAlcance(int ejecuciones) {
  std::vector<int> niveles;
  if (ejecuciones < 1) return niveles;
  // The levels ascend, so comparing with the last one removes repeats: 1 run gives {1}, 2 give {1,
  // 2}, 5 give {1, 3, 5}.
  for (const int k : {1, (ejecuciones + 1) / 2, ejecuciones})
    if (k >= 1 && (niveles.empty() || niveles.back() != k)) niveles.push_back(k);
  return niveles;
}
