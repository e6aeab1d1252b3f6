// Local search of a fresh solution and the final shortening of the front's paths.
#include "mejora_generica.h"

void BusquedaLocal(t_estado_gorv& e, t_solucion& solucion, double salud_unidad,
                   double recursos_unidad) {
  BusquedaLocalCon(
      e, solucion, salud_unidad, recursos_unidad,
      [&](t_solucion& s) { e.Evaluar(s, salud_unidad, recursos_unidad); },
      // No better in either objective, or the same costs.
      [](const t_solucion& nueva, const t_solucion& anterior) {
        return (nueva.ff >= anterior.ff && nueva.fs > anterior.fs) ||
               (nueva.ff > anterior.ff && nueva.fs >= anterior.fs) ||
               (nueva.ff == anterior.ff && nueva.fs == anterior.fs);
      });
}

void RefinarSoluciones(t_estado_gorv& e) {
  RefinarCon(
      e, e.frente_pareto.soluciones,
      [&](t_solucion& s) {
        e.Evaluar(s, e.parametros().salud_unidad, e.parametros().recursos_unidad);
      },
      [&](const t_solucion& s) {
        if (EsNoDominada(e.frente_pareto, s)) InsertarEnFrente(e.frente_pareto, s);
      });
}
