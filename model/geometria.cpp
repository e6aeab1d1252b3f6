/*
 * Distances between cells of the hexagonal grid, the reach test built on them, and sums of step
 * costs along a stretch of a path.
 */
#include "geometria.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double DistanciaEuclidea(const t_celda& a, const t_celda& b) {
  const double dx = double(a.x) - double(b.x);
  const double dy = double(a.y) - double(b.y);
  return std::sqrt(dx * dx + dy * dy);
}

std::int32_t DistanciaHexagonal(const t_celda& a, const t_celda& b) {
  // Cube coordinates of the column-offset grid.
  const auto cz = [](const t_celda& c) { return c.y - (c.x - (c.x & 1)) / 2; };
  // From x=0, y=0 to x=2, y=1 the differences are dx=-2, dz=0 and dy=2, so the distance is 2.
  const std::int32_t dx = a.x - b.x;
  const std::int32_t dz = cz(a) - cz(b);
  const std::int32_t dy = -dx - dz;
  return std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
}

bool CeldaAlAlcance(const t_celda& p, const t_celda& q, std::int32_t radio, std::int32_t num_filas,
                    std::int32_t num_columnas) {
  // Comes before the board test, so an observer's own position is in reach even off the board.
  if (MismaPosicion(p, q)) return true;
  // Cuts the far corners of large hexagons.
  if (DistanciaEuclidea(p, q) - 1.0 > double(radio) + 1.0) return false;
  if (p.x < 0 || p.x >= num_columnas || p.y < 0 || p.y >= num_filas) return false;
  return DistanciaHexagonal(q, p) <= radio;
}

double CosteRecursosTramo(const t_camino& camino, std::int32_t i, std::int32_t j) {
  double coste = 0.0;
  // Each step is charged on entering element k, so element i itself costs nothing.
  for (std::int32_t k = i + 1; k <= j; ++k) coste += CosteRecursosPaso(camino[k - 1], camino[k]);
  return coste;
}

double CosteSaludTramo(const t_camino& camino, std::int32_t i, std::int32_t j) {
  double coste = 0.0;
  for (std::int32_t k = i + 1; k <= j; ++k) coste += CosteSaludPaso(camino[k - 1], camino[k]);
  return coste;
}
