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

std::vector<t_rectangulo_alcance> DiferenciasAlcance(
    const std::vector<std::vector<t_punto_coste>>& ejecuciones_a,
    const std::vector<std::vector<t_punto_coste>>& ejecuciones_b) {
  const std::size_t na = ejecuciones_a.size(), nb = ejecuciones_b.size();
  std::vector<t_rectangulo_alcance> rectangulos;
  if (na == 0 || nb == 0) return rectangulos;
  struct t_punto_de {
    t_punto_coste punto;
    std::size_t ejecucion;  // a's first, then b's
  };
  std::vector<t_punto_de> todos;
  for (std::size_t r = 0; r < na + nb; ++r)
    for (const t_punto_coste& p : r < na ? ejecuciones_a[r] : ejecuciones_b[r - na])
      if (std::isfinite(p.ff) && std::isfinite(p.fs)) todos.push_back({p, r});
  std::sort(todos.begin(), todos.end(),
            [](const t_punto_de& x, const t_punto_de& y) { return x.punto.fs < y.punto.fs; });
  constexpr double infinito = std::numeric_limits<double>::infinity();
  // Sweeping the bands of fs upwards: from where on in ff each run attains the band, and the
  // band's segments of unequal frequency; a segment equal to one of the band below extends its
  // rectangle instead of starting another.
  std::vector<double> desde(na + nb, infinito);
  std::vector<std::size_t> abiertos;
  for (std::size_t i = 0; i < todos.size();) {
    const double fs = todos[i].punto.fs;
    for (; i < todos.size() && todos[i].punto.fs == fs; ++i)
      desde[todos[i].ejecucion] = std::min(desde[todos[i].ejecucion], todos[i].punto.ff);
    const double techo = i < todos.size() ? todos[i].punto.fs : infinito;
    std::vector<std::pair<double, std::size_t>> umbrales;
    for (std::size_t r = 0; r < na + nb; ++r)
      if (desde[r] < infinito) umbrales.emplace_back(desde[r], r);
    std::sort(umbrales.begin(), umbrales.end());
    std::vector<std::size_t> banda;
    std::size_t previo = 0;  // the first of `abiertos` not yet passed
    int a = 0, b = 0;
    for (std::size_t u = 0; u < umbrales.size();) {
      const double ff = umbrales[u].first;
      for (; u < umbrales.size() && umbrales[u].first == ff; ++u) ++(umbrales[u].second < na ? a : b);
      if (std::size_t(a) * nb == std::size_t(b) * na) continue;
      const double hasta = u < umbrales.size() ? umbrales[u].first : infinito;
      while (previo < abiertos.size() && rectangulos[abiertos[previo]].ff_min < ff) ++previo;
      if (previo < abiertos.size()) {
        t_rectangulo_alcance& debajo = rectangulos[abiertos[previo]];
        if (debajo.ff_min == ff && debajo.ff_max == hasta && debajo.a == a && debajo.b == b) {
          debajo.fs_max = techo;
          banda.push_back(abiertos[previo]);
          continue;
        }
      }
      rectangulos.push_back({ff, fs, hasta, techo, a, b});
      banda.push_back(rectangulos.size() - 1);
    }
    abiertos = std::move(banda);
  }
  return rectangulos;  // made band by band, each band by ascending ff: in the promised order
}
