#pragma once
// Solutions and Pareto fronts: what the searches find and the solutions files hold.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "simulador.h"

struct t_solucion {
  double ff = 0.0;  // fastest objective: resources plus visibility penalty
  double fs = 0.0;  // safest objective: health plus visibility penalty
  double recursos_gastados = 0.0;
  double salud_perdida = 0.0;
  t_camino camino;
};

struct t_frente_pareto {
  std::int32_t num_soluciones = 0;  // always soluciones.size()
  std::vector<t_solucion> soluciones;
};

// One solution of the four-objective search: its four objectives (all minimised), the two
// bi-criteria costs of the same path for comparison, the raw totals and the path. The fields
// keep their record offsets; the path, a vector here, makes the record longer than a single
// reference would.
struct t_solucion4 {
  double recursos = 0.0;
  double distancia = 0.0;  // mean distance of the entered cells to the target
  double salud = 0.0;
  double visibilidad = 0.0;
  double ff = 0.0;
  double fs = 0.0;
  double recursos_gastados = 0.0;
  double salud_perdida = 0.0;
  t_camino camino;
};
static_assert(offsetof(t_solucion4, distancia) == 8 && offsetof(t_solucion4, visibilidad) == 24);
static_assert(offsetof(t_solucion4, ff) == 32 && offsetof(t_solucion4, salud_perdida) == 56);
static_assert(offsetof(t_solucion4, camino) == 64);

struct t_frente_pareto4 {
  std::int32_t num_soluciones = 0;  // always soluciones.size()
  std::vector<t_solucion4> soluciones;
};
