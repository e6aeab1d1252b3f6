#pragma once
// The colony's records and constants: the candidate cells of an ant's step, the ants, the
// neighbourhood box searched and the pheromone constants.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tipos.h"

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

struct t_hormiga {
  double salud_restante = 0.0;
  double recursos_restantes = 0.0;
  t_solucion solucion;
  // The heuristic powers of the ant's own lambda `lambda_potencias`, of move m at 2m and
  // 2m + 1, each worked out when a walk first needs it (NaN until then): an ant's own lambda
  // is the same every iteration.
  std::vector<long double> potencias_propias;
  long double lambda_potencias = 0.0L;
};

struct t_hormiga4 {
  double salud_restante = 0.0;
  double recursos_restantes = 0.0;
  t_solucion4 solucion;
};
static_assert(offsetof(t_hormiga4, solucion) == 16);

// What a walk says when its rule finds no cell to choose: GORV's text, and that of the other
// searches with its capital T.
inline constexpr const char* sin_siguiente_gorv = "ERROR: there is no Next node in the list";
inline constexpr const char* sin_siguiente_variantes = "ERROR: There is no Next node in the list";

// Neighbours are sought in the 3 x 3 box of row and column offsets -1, 0, +1.
inline constexpr std::int32_t filas_vecindad = 3;
inline constexpr std::int32_t columnas_vecindad = 3;
inline constexpr double feromona_minima = 1e-20;
inline constexpr float factor_recursos = 5.0f;
inline constexpr float factor_salud = 8.0f;
