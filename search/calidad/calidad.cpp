/*
 * Measures how close a set of solutions comes to the exact front. EvaluarCalidad leads: it
 * discards paths that cannot be walked on the board, recomputes the costs of the rest and hands
 * those points to the indicators. The hypervolume works on raw costs against a reference point,
 * while epsilon, IGD and IGD+ work on costs scaled by the exact front, so the reference and the
 * scale must be at hand before the indicators are computed. The functions share no state beyond
 * their arguments.
 */
#include "calidad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "bicriterio.h"
#include "exacto.h"

namespace {

constexpr double infinito = std::numeric_limits<double>::infinity();

// The extension must not be 0, which EscalaDe ensures. Costs worse than the exact front's worst go
// above 1: with minimum 10 and extension 20, a cost of 40 becomes 1.5.
t_punto_coste Escalado(const t_punto_coste& p, const t_escala& e) {
  return {(p.ff - e.minimo.ff) / e.extension.ff, (p.fs - e.minimo.fs) / e.extension.fs};
}

// The path's cells taken from the board by position; false when one lies off the board.
bool CaminoEnTablero(const t_base_busqueda& b, const t_camino& camino, t_camino& en_tablero) {
  // The output is reused between calls, so it is emptied first. After a false return it holds just
  // the cells before the bad one and must not be used.
  en_tablero.clear();
  for (const t_celda& c : camino) {
    if (c.y < 0 || c.y >= b.num_filas || c.x < 0 || c.x >= b.num_columnas) return false;
    en_tablero.push_back(b.tablero[c.y][c.x]);
  }
  return true;
}

// A solution attains an exact point when both its costs equal the point's.
bool MismoCoste(const t_punto_coste& a, const t_punto_coste& b) {
  // There is no tolerance: costs that differ in the last bit count as different points.
  return a.ff == b.ff && a.fs == b.fs;
}

}  // namespace

std::vector<t_punto_coste> PuntosDe(const std::vector<t_solucion>& soluciones) {
  std::vector<t_punto_coste> puntos;
  for (const t_solucion& s : soluciones) puntos.push_back({s.ff, s.fs});
  return puntos;
}

// Once sorted by ff and then fs, a point is undominated exactly when its fs is below that of the
// last one kept. From (1,5), (2,3), (2,5), (3,4) the sweep keeps (1,5) and (2,3); the strict
// comparison also drops repeats.
std::vector<t_punto_coste> NoDominados(std::vector<t_punto_coste> puntos) {
  std::sort(puntos.begin(), puntos.end(), [](const t_punto_coste& a, const t_punto_coste& b) {
    return std::tie(a.ff, a.fs) < std::tie(b.ff, b.fs);
  });
  std::vector<t_punto_coste> frente;
  for (const t_punto_coste& p : puntos)
    if (frente.empty() || p.fs < frente.back().fs) frente.push_back(p);
  return frente;
}

// Adds one horizontal strip per point, from its fs up to the previous point's, which relies on the
// order NoDominados gives. With reference (10,10) and points (2,6) and (5,3): 8 * 4 + 5 * 3 = 47.
double Hipervolumen(const std::vector<t_punto_coste>& puntos, t_punto_coste referencia) {
  double area = 0.0;
  double techo = referencia.fs;
  for (const t_punto_coste& p : NoDominados(puntos)) {
    // Written as negated comparisons so that a NaN cost is skipped too; a skipped point leaves the
    // ceiling where it was.
    if (!(p.ff < referencia.ff) || !(p.fs < techo)) continue;
    area += (referencia.ff - p.ff) * (techo - p.fs);
    techo = p.fs;
  }
  return area;
}

t_punto_coste PuntoReferencia(const std::vector<t_punto_coste>& exacto) {
  t_punto_coste peor{0.0, 0.0};
  for (const t_punto_coste& p : exacto) {
    if (!std::isfinite(p.ff) || !std::isfinite(p.fs)) continue;
    peor.ff = std::max(peor.ff, p.ff);
    peor.fs = std::max(peor.fs, p.fs);
  }
  // The margin puts the reference strictly beyond the worst positive costs, so the front's extreme
  // points also enclose some area: worst costs 20 and 50 give (22, 55). Without a finite point the
  // result is (0, 0).
  return {1.1 * peor.ff, 1.1 * peor.fs};
}

t_punto_coste PuntoReferencia(const t_forma_referencia& forma,
                              const std::vector<t_punto_coste>& exacto,
                              const std::vector<t_punto_coste>& juzgados) {
  switch (forma.tipo) {
    case t_forma_referencia::t_tipo::exacta: break;
    case t_forma_referencia::t_tipo::dada: return forma.punto;
    // Dominated points may stay in the pool, since just the maxima count: an exact worst of (20,
    // 50) with a judged point (30, 40) gives (33, 55).
    case t_forma_referencia::t_tipo::conjunta: {
      std::vector<t_punto_coste> todos = exacto;
      todos.insert(todos.end(), juzgados.begin(), juzgados.end());
      return PuntoReferencia(todos);
    }
  }
  return PuntoReferencia(exacto);
}

double RatioHipervolumen(const std::vector<t_punto_coste>& puntos,
                         const std::vector<t_punto_coste>& exacto, t_punto_coste referencia) {
  const double area_exacta = Hipervolumen(exacto, referencia);
  return area_exacta > 0.0 ? Hipervolumen(puntos, referencia) / area_exacta : std::nan("");
}

t_escala EscalaDe(const std::vector<t_punto_coste>& exacto) {
  if (exacto.empty()) return {};
  t_punto_coste minimo = exacto.front();
  t_punto_coste maximo = exacto.front();
  for (const t_punto_coste& p : exacto) {
    minimo = {std::min(minimo.ff, p.ff), std::min(minimo.fs, p.fs)};
    maximo = {std::max(maximo.ff, p.ff), std::max(maximo.fs, p.fs)};
  }
  // An extent of 1 for a single value avoids dividing by zero in Escalado: ff from 10 to 30 with
  // fs fixed at 7 gives (20, 1).
  const auto extension = [](double a, double b) { return b > a ? b - a : 1.0; };
  return {minimo, {extension(minimo.ff, maximo.ff), extension(minimo.fs, maximo.fs)}};
}

namespace {

// For each exact point, the least `lejania` from it to an approximation point, both scaled.
template <typename Lejania>
std::vector<double> MasCercanos(const std::vector<t_punto_coste>& aproximacion,
                                const std::vector<t_punto_coste>& exacto, const t_escala& escala,
                                Lejania&& lejania) {
  std::vector<double> cercanias;
  for (const t_punto_coste& r : exacto) {
    const t_punto_coste rr = Escalado(r, escala);
    // Starting from infinity leaves an exact point infinitely far when there is nothing to
    // compare. The approximation point goes first to `lejania`, which need not be symmetric.
    double mejor = infinito;
    for (const t_punto_coste& a : aproximacion)
      mejor = std::min(mejor, lejania(Escalado(a, escala), rr));
    cercanias.push_back(mejor);
  }
  return cercanias;
}

// The mean over the exact points of their `lejania` to the approximation.
template <typename Lejania>
double LejaniaMedia(const std::vector<t_punto_coste>& aproximacion,
                    const std::vector<t_punto_coste>& exacto, const t_escala& escala,
                    Lejania&& lejania) {
  // This test comes first, so an empty approximation is infinitely far even from an empty exact
  // front; the next one avoids 0 / 0.
  if (aproximacion.empty()) return infinito;
  if (exacto.empty()) return 0.0;
  double suma = 0.0;
  for (const double d : MasCercanos(aproximacion, exacto, escala, lejania)) suma += d;
  return suma / double(exacto.size());
}

}  // namespace

// Takes the larger excess of the two costs, its least value over the approximation, then the worst
// exact point. For exact (0,1), (1,0) and approximation (0.2,1), (1,0.1), already scaled, the
// least excesses are 0.2 and 0.1, so the result is 0.2.
double EpsilonAditivo(const std::vector<t_punto_coste>& aproximacion,
                      const std::vector<t_punto_coste>& exacto, const t_escala& escala) {
  if (aproximacion.empty()) return infinito;
  const std::vector<double> cercanias =
      MasCercanos(aproximacion, exacto, escala, [](const t_punto_coste& a, const t_punto_coste& r) {
        return std::max(a.ff - r.ff, a.fs - r.fs);
      });
  return cercanias.empty() ? -infinito : *std::max_element(cercanias.begin(), cercanias.end());
}

double IGD(const std::vector<t_punto_coste>& aproximacion, const std::vector<t_punto_coste>& exacto,
           const t_escala& escala) {
  return LejaniaMedia(aproximacion, exacto, escala,
                      [](const t_punto_coste& a, const t_punto_coste& r) {
                        return std::hypot(a.ff - r.ff, a.fs - r.fs);
                      });
}

double IGDMas(const std::vector<t_punto_coste>& aproximacion,
              const std::vector<t_punto_coste>& exacto, const t_escala& escala) {
  return LejaniaMedia(aproximacion, exacto, escala,
                      [](const t_punto_coste& a, const t_punto_coste& r) {
                        // Being better in one cost does not add distance: from (0.3, 0.2) to the
                        // exact point (0, 0.6) this gives 0.3, where IGD gives 0.5.
                        return std::hypot(std::max(a.ff - r.ff, 0.0), std::max(a.fs - r.fs, 0.0));
                      });
}

std::vector<t_camino> CaminosPosibles(const t_base_busqueda& b,
                                     const std::vector<t_solucion>& soluciones) {
  std::vector<t_camino> caminos;
  t_camino en_tablero;
  // The bounds test must precede CaminoPosible, which then receives cells taken from the board.
  // The copy pushed back leaves en_tablero free for the next solution.
  for (const t_solucion& s : soluciones)
    if (CaminoEnTablero(b, s.camino, en_tablero) && CaminoPosible(b, en_tablero))
      caminos.push_back(en_tablero);
  return caminos;
}

std::vector<t_punto_coste> PuntosPosibles(const t_base_busqueda& b,
                                          const std::vector<t_solucion>& soluciones) {
  std::vector<t_punto_coste> puntos;
  t_solucion evaluada;
  for (t_camino& camino : CaminosPosibles(b, soluciones)) {
    evaluada.camino = std::move(camino);
    // Health and resources come from the board's parameters, so all the paths are valued from the
    // same starting amounts.
    EvaluarSolucion(b, evaluada, b.parametros().salud_unidad, b.parametros().recursos_unidad);
    puntos.push_back({evaluada.ff, evaluada.fs});
  }
  return puntos;
}

t_calidad EvaluarCalidad(const t_base_busqueda& b, const std::vector<t_solucion>& soluciones,
                         const std::vector<t_punto_coste>& exacto, t_punto_coste referencia) {
  t_calidad calidad;
  calidad.soluciones = int(soluciones.size());
  calidad.posibles = PuntosPosibles(b, soluciones);
  const std::vector<t_punto_coste>& puntos = calidad.posibles;
  calidad.imposibles = calidad.soluciones - int(puntos.size());
  // Counts solutions, not distinct points: two paths with the same exact cost pair add 2 here, so
  // this count and no_alcanzados need not add up to the front's size.
  for (const t_punto_coste& p : puntos)
    if (std::any_of(exacto.begin(), exacto.end(),
                    [&](const t_punto_coste& e) { return MismoCoste(e, p); }))
      ++calidad.optimas;
  for (const t_punto_coste& e : exacto)
    if (std::none_of(puntos.begin(), puntos.end(),
                     [&](const t_punto_coste& p) { return MismoCoste(e, p); }))
      calidad.no_alcanzados.push_back(e);
  calidad.ratio_hipervolumen = RatioHipervolumen(puntos, exacto, referencia);
  const t_escala escala = EscalaDe(exacto);
  calidad.epsilon = EpsilonAditivo(puntos, exacto, escala);
  calidad.igd = IGD(puntos, exacto, escala);
  calidad.igd_mas = IGDMas(puntos, exacto, escala);
  return calidad;
}

// The order must follow columnas_calidad, since values and headings are paired by position.
std::array<double, columnas_calidad.size()> ValoresCalidad(const t_calidad& q) {
  return {double(q.soluciones),
          double(q.optimas),
          double(q.imposibles),
          q.ratio_hipervolumen,
          q.epsilon,
          q.igd,
          q.igd_mas};
}
