// The archive of non-dominated solutions; both objectives are minimised.
#include "archivo.h"
#include "bicriterio.h"
#include "orden.h"

namespace {

// a dominates b: no worse in both objectives and better in one.
bool Domina(const t_solucion& a, const t_solucion& b) {
  // For costs (3, 5) against (3, 7) the first half holds. Equal pairs fail both halves, so a
  // solution never dominates one with the same costs.
  return (a.ff <= b.ff && a.fs < b.fs) || (a.ff < b.ff && a.fs <= b.fs);
}

}  // namespace

bool EsNoDominada(const t_frente_pareto& frente, const t_solucion& c) {
  // Equality looks at the two costs alone, compared exactly; the paths play no part.
  return NoDominadaEn(frente, c, Domina, [](const t_solucion& a, const t_solucion& b) {
    return a.ff == b.ff && a.fs == b.fs;
  });
}

void InsertarEnFrente(t_frente_pareto& frente, const t_solucion& c) {
  InsertarEn(frente, c, Domina);
}

void OrdenarFrente(t_estado_gorv& e, t_orden_frente orden) {
  std::vector<t_solucion>& soluciones = e.frente_pareto.soluciones;
  OrdenarPorCoste(soluciones, orden == t_orden_frente::recursos);
  // Both values come from the one solution that sorts first, so after ordering by ff, mejor_fs is
  // its partner cost. front() needs a non-empty front.
  e.mejor_ff = soluciones.front().ff;
  e.mejor_fs = soluciones.front().fs;
}

void EstadisticasFrente(t_estado_gorv& e) {
  const std::vector<t_solucion>& soluciones = e.frente_pareto.soluciones;
  const double n = double(soluciones.size());
  const t_solucion& primera = soluciones.front();
  e.mejor_r_ff = e.mejor_s_ff = primera.ff;
  e.mejor_r_fs = e.mejor_s_fs = primera.fs;
  // The first solution's share is added here, which is why the loop starts at 1.
  e.media_ff = primera.ff / n;
  e.media_fs = primera.fs / n;
  for (std::size_t i = 1; i < soluciones.size(); ++i) {
    const t_solucion& s = soluciones[i];
    // Strict comparison: on a tie the earlier solution stays.
    if (s.ff < e.mejor_r_ff) {
      e.mejor_r_ff = s.ff;
      e.mejor_r_fs = s.fs;
    }
    if (s.fs < e.mejor_s_fs) {
      e.mejor_s_ff = s.ff;
      e.mejor_s_fs = s.fs;
    }
    e.media_ff += s.ff / n;
    e.media_fs += s.fs / n;
  }
}
