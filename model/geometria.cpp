#include "geometria.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool EsVecina(std::int32_t fila, std::int32_t columna, std::int32_t fila2, std::int32_t columna2,
              std::int32_t num_filas, std::int32_t num_columnas) {
  if (fila2 < 0 || fila2 > num_filas - 1 || columna2 < 0 || columna2 > num_columnas - 1)
    return false;
  if (std::abs(fila - fila2) > 1 || std::abs(columna - columna2) > 1) return false;
  const bool otra_columna = columna2 == columna - 1 || columna2 == columna + 1;
  // An even column's side neighbours are in its own row and the one above; an odd column's in
  // its own row and the one below.
  if (columna % 2 == 0) return !(fila2 == fila + 1 && otra_columna);
  return !(fila2 == fila - 1 && otra_columna);
}

double DistanciaEuclidea(const t_celda& a, const t_celda& b) {
  const double dx = double(a.x) - double(b.x);
  const double dy = double(a.y) - double(b.y);
  return std::sqrt(dx * dx + dy * dy);
}

std::int32_t DistanciaHexagonal(const t_celda& a, const t_celda& b) {
  // Cube coordinates of the column-offset grid.
  const auto cz = [](const t_celda& c) { return c.y - (c.x - (c.x & 1)) / 2; };
  const std::int32_t dx = a.x - b.x;
  const std::int32_t dz = cz(a) - cz(b);
  const std::int32_t dy = -dx - dz;
  return std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
}

bool CeldaAlAlcance(const t_celda& p, const t_celda& q, std::int32_t radio, std::int32_t num_filas,
                    std::int32_t num_columnas) {
  if (MismaPosicion(p, q)) return true;
  // Cuts the far corners of large hexagons.
  if (DistanciaEuclidea(p, q) - 1.0 > double(radio) + 1.0) return false;
  if (p.x < 0 || p.x >= num_columnas || p.y < 0 || p.y >= num_filas) return false;
  return DistanciaHexagonal(q, p) <= radio;
}

bool ObstaculoNatural(const t_celda& actual, const t_celda& siguiente,
                      const t_configuracion& configuracion) {
  return siguiente.tipo == tipo_obstaculo ||
         std::abs(actual.altura - siguiente.altura) > configuracion.max_dif_altura;
}

double CosteRecursosPaso(const t_celda& actual, const t_celda& siguiente) {
  // Climbing costs a level's worth per level, descending half of it.
  if (siguiente.altura >= actual.altura) return siguiente.r0 + (siguiente.altura - actual.altura);
  return siguiente.r0 + (actual.altura - siguiente.altura) / 2.0;
}

double CosteSaludPaso(const t_celda& /*actual*/, const t_celda& siguiente) {
  return siguiente.d0 + siguiente.letalidad;
}

double CosteRecursosTramo(const t_camino& camino, std::int32_t i, std::int32_t j) {
  double coste = 0.0;
  for (std::int32_t k = i + 1; k <= j; ++k) coste += CosteRecursosPaso(camino[k - 1], camino[k]);
  return coste;
}

double CosteSaludTramo(const t_camino& camino, std::int32_t i, std::int32_t j) {
  double coste = 0.0;
  for (std::int32_t k = i + 1; k <= j; ++k) coste += CosteSaludPaso(camino[k - 1], camino[k]);
  return coste;
}
