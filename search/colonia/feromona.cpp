// The two pheromone tables: initial value, local easing, global reinforcement and the penalty
// of a stuck ant's moves.
#include <algorithm>

#include "caminata.h"

// Both start values are floats and the health one comes first, so swapped arguments would compile
// unnoticed. Only existing entries are filled; the tables must already have their size.
void InicializarFeromona(t_estado_gorv& e, float tau0_s, float tau0_f) {
  std::fill(e.feromona_f.begin(), e.feromona_f.end(), double(tau0_f));
  std::fill(e.feromona_s.begin(), e.feromona_s.end(), double(tau0_s));
}

void InicializarFeromonaDosTablas(t_estado_gorv& e) {
  // The cell count is taken in long double, so a large board cannot overflow 32 bits. A 20 x 10
  // board gives 1 / (200 * 5) = 0.001 for ff and 1 / (200 * 8) = 0.000625 for fs.
  const long double celdas = (long double)e.num_filas * (long double)e.num_columnas;
  e.tau0_f = float(1.0L / (celdas * (long double)factor_recursos));
  e.tau0_s = float(1.0L / (celdas * (long double)factor_salud));
  InicializarFeromona(e, e.tau0_s, e.tau0_f);
}

void ActualizacionLocal(t_estado_gorv& e, const t_celda& a, const t_celda& b) {
  const double rho = e.configuracion.RHO;
  const std::size_t m = e.Movimiento(a, b);
  e.feromona_f[m] = (1.0 - rho) * e.feromona_f[m] + rho * double(e.tau0_f);
  e.feromona_s[m] = (1.0 - rho) * e.feromona_s[m] + rho * double(e.tau0_s);
}

void ActualizacionGlobal(t_estado_gorv& e) {
  const double rho = e.configuracion.RHO;
  for (const t_solucion& solucion : e.frente_pareto.soluciones) {
    const double df = CosteDeposito(solucion.ff, e.configuracion.WEIGHT_EV1_HZ);
    const double ds = CosteDeposito(solucion.fs, e.configuracion.WEIGHT_EV2_HZ);
    const t_camino& camino = solucion.camino;
    for (std::size_t i = 1; i < camino.size(); ++i) {
      // A move shared by several archived solutions is updated once for each, every update
      // starting from the last one's result.
      const std::size_t m = e.Movimiento(camino[i - 1], camino[i]);
      e.feromona_f[m] = (1.0 - rho) * e.feromona_f[m] + rho / df;
      e.feromona_s[m] = (1.0 - rho) * e.feromona_s[m] + rho / ds;
    }
  }
}

void PenalizarMovimiento(t_estado_gorv& e, const t_celda& a, const t_celda& b, double factor) {
  const std::size_t m = e.Movimiento(a, b);
  for (double* entrada : {&e.feromona_f[m], &e.feromona_s[m]}) {
    *entrada = factor * *entrada;
    // A positive entry stops at the floor: 1e-20 halved returns to 1e-20. An entry that is exactly
    // zero stays zero.
    if (*entrada<feromona_minima&& * entrada> 0.0) *entrada = feromona_minima;
  }
}
