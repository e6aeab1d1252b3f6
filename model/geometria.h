#pragma once
// Hex neighbourhood, distances, reach, natural obstacles and step costs. The grid is
// column-offset: odd columns sit half a cell lower than even ones.

#include <cstdint>

#include "configuracion.h"
#include "simulador.h"

// The candidate lies on the board and is one of the six neighbours of the cell, or the cell
// itself (callers exclude it).
bool EsVecina(std::int32_t fila, std::int32_t columna, std::int32_t fila2, std::int32_t columna2,
              std::int32_t num_filas, std::int32_t num_columnas);

double DistanciaEuclidea(const t_celda& a, const t_celda& b);
std::int32_t DistanciaHexagonal(const t_celda& a, const t_celda& b);

// P lies on the board within reach of an observer at Q with acquisition capability `radio`.
bool CeldaAlAlcance(const t_celda& p, const t_celda& q, std::int32_t radio, std::int32_t num_filas,
                    std::int32_t num_columnas);

// The step into `siguiente` is impossible: an obstacle, or too steep for the unit.
bool ObstaculoNatural(const t_celda& actual, const t_celda& siguiente,
                      const t_configuracion& configuracion);

double CosteRecursosPaso(const t_celda& actual, const t_celda& siguiente);
double CosteSaludPaso(const t_celda& actual, const t_celda& siguiente);
// Sums over the steps from element i to element j of the path; 0 when j < i + 1.
double CosteRecursosTramo(const t_camino& camino, std::int32_t i, std::int32_t j);
double CosteSaludTramo(const t_camino& camino, std::int32_t i, std::int32_t j);
