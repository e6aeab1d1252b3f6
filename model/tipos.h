#pragma once
// Search records: reachable cells, solutions, ants, the Pareto front and the search constants.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "simulador.h"

// Candidate next cells of an ant at one step, in the order found. A cell has at most six
// neighbours, so the list never allocates: an ant's step stays allocation-free.
class t_alcanzables {
 public:
  static constexpr std::int32_t capacidad = 6;
  void clear() { n_ = 0; }
  void push_back(const t_celda& celda) {
    assert(n_ < capacidad);
    celdas_[n_++] = celda;
  }
  std::int32_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  const t_celda& operator[](std::int32_t i) const { return celdas_[i]; }
  const t_celda* begin() const { return celdas_.data(); }
  const t_celda* end() const { return celdas_.data() + n_; }

 private:
  std::array<t_celda, capacidad> celdas_;
  std::int32_t n_ = 0;
};

struct t_solucion {
  double ff = 0.0;  // fastest objective: resources plus visibility penalty
  double fs = 0.0;  // safest objective: health plus visibility penalty
  double recursos_gastados = 0.0;
  double salud_perdida = 0.0;
  t_camino camino;
};

struct t_hormiga {
  double salud_restante = 0.0;
  double recursos_restantes = 0.0;
  t_solucion solucion;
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

struct t_hormiga4 {
  double salud_restante = 0.0;
  double recursos_restantes = 0.0;
  t_solucion4 solucion;
};
static_assert(offsetof(t_hormiga4, solucion) == 16);

struct t_frente_pareto4 {
  std::int32_t num_soluciones = 0;  // always soluciones.size()
  std::vector<t_solucion4> soluciones;
};

// Neighbours are sought in the 3 x 3 box of row and column offsets -1, 0, +1.
inline constexpr std::int32_t filas_vecindad = 3;
inline constexpr std::int32_t columnas_vecindad = 3;
inline constexpr double feromona_minima = 1e-20;
inline constexpr float factor_recursos = 5.0f;
inline constexpr float factor_salud = 8.0f;
