#pragma once
// How good a front of solutions is against the exact one: how many of its paths are possible
// and exactly optimal, the hypervolume ratio, the additive epsilon indicator, IGD and IGD+.

#include <array>
#include <vector>

#include "estado_gorv.h"
#include "tipos.h"

struct t_punto_coste {
  double ff = 0.0;
  double fs = 0.0;
};

// The solutions' cost pairs as they stand.
std::vector<t_punto_coste> PuntosDe(const std::vector<t_solucion>& soluciones);

// The points no other point dominates, by ascending ff (descending fs); equal points once.
std::vector<t_punto_coste> NoDominados(std::vector<t_punto_coste> puntos);

// The area dominated by the points and bounded by `referencia` (both costs minimised); points
// not strictly better than the reference in both costs add nothing.
double Hipervolumen(const std::vector<t_punto_coste>& puntos, t_punto_coste referencia);

// The reference point of a map: 1.1 times the exact front's worst ff and worst fs. Points with
// an infinite or NaN cost are left out.
t_punto_coste PuntoReferencia(const std::vector<t_punto_coste>& exacto);

// How a reference point is chosen: 1.1 times the worst costs of the exact front ("exact"), of
// the exact front and the possible points of every front judged with it ("union", so that only
// a front without a possible point scores 0), or as given.
struct t_forma_referencia {
  enum class t_tipo { exacta, conjunta, dada };
  t_tipo tipo = t_tipo::exacta;
  t_punto_coste punto;  // when dada
};
// `juzgados`: the possible points of the fronts judged with it, read only for "union".
t_punto_coste PuntoReferencia(const t_forma_referencia& forma,
                              const std::vector<t_punto_coste>& exacto,
                              const std::vector<t_punto_coste>& juzgados);

// The points' hypervolume over the exact front's, both bounded by `referencia`; NaN when the
// exact front's is 0.
double RatioHipervolumen(const std::vector<t_punto_coste>& puntos,
                         const std::vector<t_punto_coste>& exacto, t_punto_coste referencia);

// Costs are compared on the exact front's scale: each divided by the front's extent in it (1
// when the front has a single value there), after taking away the front's least value.
struct t_escala {
  t_punto_coste minimo;
  t_punto_coste extension{1.0, 1.0};
};
t_escala EscalaDe(const std::vector<t_punto_coste>& exacto);

// Additive epsilon: the least amount by which the approximation, moved in both costs, weakly
// dominates every exact point. Infinite for an empty approximation.
double EpsilonAditivo(const std::vector<t_punto_coste>& aproximacion,
                      const std::vector<t_punto_coste>& exacto, const t_escala& escala);

// Inverted generational distance: the mean over the exact points of the Euclidean distance to
// the nearest approximation point. Infinite for an empty approximation.
double IGD(const std::vector<t_punto_coste>& aproximacion, const std::vector<t_punto_coste>& exacto,
           const t_escala& escala);

// IGD+: as IGD, but an approximation point counts only by how much it is worse than the exact
// point in each cost, so a point that dominates nothing it is near is never rewarded for being
// near (Ishibuchi et al.). Infinite for an empty approximation.
double IGDMas(const std::vector<t_punto_coste>& aproximacion,
              const std::vector<t_punto_coste>& exacto, const t_escala& escala);

struct t_calidad {
  int soluciones = 0;
  int optimas = 0;     // possible, with a cost pair on the exact front
  int imposibles = 0;  // not a walk an ant could make on the map
  // Over the possible solutions only; infinite (epsilon, IGD) or 0 (ratio) when there is none.
  double ratio_hipervolumen = 0.0;
  double epsilon = 0.0;
  double igd = 0.0;
  double igd_mas = 0.0;
  // The possible solutions' cost pairs, recomputed from their paths, in the file's order.
  std::vector<t_punto_coste> posibles;
  // The exact points no possible solution attains (the same equal costs that count `optimas`),
  // in the exact front's order.
  std::vector<t_punto_coste> no_alcanzados;
};

// The costs of each solution are those of its path on the board `b` (set up as for the exact
// search), not those stored with it, so that every search's file is judged alike.
t_calidad EvaluarCalidad(const t_base_busqueda& b, const std::vector<t_solucion>& soluciones,
                         const std::vector<t_punto_coste>& exacto, t_punto_coste referencia);

// The indicators as the quality tables give them, column by column.
inline constexpr std::array<const char*, 7> columnas_calidad{
    "solutions", "optimal", "infeasible", "hv_ratio", "epsilon", "igd", "igd_plus"};
std::array<double, columnas_calidad.size()> ValoresCalidad(const t_calidad& calidad);

// The cost pairs of the possible solutions' paths on the board, recomputed.
std::vector<t_punto_coste> PuntosPosibles(const t_base_busqueda& b,
                                          const std::vector<t_solucion>& soluciones);

// The paths of the solutions that are possible on the board `b`, each with its cells taken from
// the board, in the file's order: what every indicator values.
std::vector<t_camino> CaminosPosibles(const t_base_busqueda& b,
                                      const std::vector<t_solucion>& soluciones);
