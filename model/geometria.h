#pragma once
// Hex neighbourhood, distances, reach, natural obstacles and step costs. The grid is
// column-offset: odd columns sit half a cell lower than even ones.

#include <cstdint>
#include <cstdlib>

#include "configuracion.h"
#include "simulador.h"

// The candidate lies on the board and is one of the six neighbours of the cell, or the cell
// itself (callers exclude it).
// Inline: an ant's every step asks these.
inline bool EsVecina(std::int32_t fila, std::int32_t columna, std::int32_t fila2,
                     std::int32_t columna2, std::int32_t num_filas, std::int32_t num_columnas) {
  if (fila2 < 0 || fila2 > num_filas - 1 || columna2 < 0 || columna2 > num_columnas - 1)
    return false;
  if (std::abs(fila - fila2) > 1 || std::abs(columna - columna2) > 1) return false;
  const bool otra_columna = columna2 == columna - 1 || columna2 == columna + 1;
  // An even column's side neighbours are in its own row and the one above; an odd column's in
  // its own row and the one below.
  if (columna % 2 == 0) return !(fila2 == fila + 1 && otra_columna);
  return !(fila2 == fila - 1 && otra_columna);
}

double DistanciaEuclidea(const t_celda& a, const t_celda& b);
std::int32_t DistanciaHexagonal(const t_celda& a, const t_celda& b);

// P lies on the board within reach of an observer at Q with acquisition capability `radio`.
bool CeldaAlAlcance(const t_celda& p, const t_celda& q, std::int32_t radio, std::int32_t num_filas,
                    std::int32_t num_columnas);

// The step into `siguiente` is impossible: an obstacle, or too steep for the unit.
inline bool ObstaculoNatural(const t_celda& actual, const t_celda& siguiente,
                             const t_configuracion& configuracion) {
  // In 64 bits: heights read from a file may lie anywhere in 32.
  return siguiente.tipo == tipo_obstaculo ||
         std::abs(std::int64_t(actual.altura) - siguiente.altura) > configuracion.max_dif_altura;
}

inline double CosteRecursosPaso(const t_celda& actual, const t_celda& siguiente) {
  // Climbing costs a level's worth per level, descending half of it.
  // The difference in double: exact for every height, with no overflow on extreme ones.
  if (siguiente.altura >= actual.altura)
    return siguiente.r0 + (double(siguiente.altura) - double(actual.altura));
  return siguiente.r0 + (double(actual.altura) - double(siguiente.altura)) / 2.0;
}

inline double CosteSaludPaso(const t_celda& /*actual*/, const t_celda& siguiente) {
  return siguiente.d0 + siguiente.letalidad;
}
// Sums over the steps from element i to element j of the path; 0 when j < i + 1.
double CosteRecursosTramo(const t_camino& camino, std::int32_t i, std::int32_t j);
double CosteSaludTramo(const t_camino& camino, std::int32_t i, std::int32_t j);
