// Which cells an ant may step to, and what a finished path is worth.
#include <algorithm>

#include "movimientos_internos.h"

std::int32_t CeldasAlcanzables(const t_base_busqueda& e, const t_celda& actual,
                               bool excluir_visitadas, const t_camino& camino, t_alcanzables& lista,
                               std::int32_t n, double recursos, double salud) {
  return CeldasAlcanzablesSi(e, actual, lista, recursos, salud, [&](const t_celda& c) {
    // The flag is tested first, so the path is not scanned when visited cells are allowed.
    return excluir_visitadas && PosicionEnCamino(c, camino, n) != -1;
  });
}

std::int32_t PosicionEnCamino(const t_celda& celda, const t_camino& camino, std::int32_t n) {
  // n may exceed the path's length: with n = 10 and 4 cells, 4 are compared.
  const std::int32_t limite = std::min<std::int32_t>(n, std::int32_t(camino.size()));
  for (std::int32_t i = 0; i < limite; ++i)
    if (MismaPosicion(camino[i], celda)) return i;
  return -1;
}

void EvaluarSolucion(const t_base_busqueda& e, t_solucion& solucion, double /*salud_unidad*/,
                     double /*recursos_unidad*/) {
  // Totals restart from zero because local search evaluates the same solution again after each
  // swap.
  solucion.ff = 0.0;
  solucion.fs = 0.0;
  solucion.recursos_gastados = 0.0;
  solucion.salud_perdida = 0.0;
  const t_camino& camino = solucion.camino;
  const double peso_f = e.configuracion.WEIGHT_EV1_HZ;
  const double peso_s = e.configuracion.WEIGHT_EV2_HZ;
  // Costs belong to steps, so the starting cell adds nothing and a path of one cell or none stays
  // at zero.
  for (std::size_t i = 1; i < camino.size(); ++i) {
    const double rc = CosteRecursosPaso(camino[i - 1], camino[i]);
    const double hc = CosteSaludPaso(camino[i - 1], camino[i]);
    const double v = e.ocultacion[e.Celda(camino[i].y, camino[i].x)];
    // The concealment of the cell stepped into scales the penalty: rc = 2, v = 0.25 and peso_f = 4
    // add 2 + 0.75 * 4 = 5 to ff, but only 2 to recursos_gastados.
    solucion.ff += rc + (1.0 - v) * peso_f;
    solucion.recursos_gastados += rc;
    solucion.fs += hc + (1.0 - v) * peso_s;
    solucion.salud_perdida += hc;
  }
}

void t_estado_gorv::Evaluar(t_solucion& solucion, double salud_unidad,
                            double recursos_unidad) const {
  EvaluarSolucion(*this, solucion, salud_unidad, recursos_unidad);
}
