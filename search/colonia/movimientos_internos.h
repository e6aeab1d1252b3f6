#pragma once
// The reachable-cells scan, shared by the public routine and the ant walk, which tells visited
// cells by a mark on the board instead of scanning its path.

#include "bicriterio.h"
#include "geometria.h"

// Box positions (row offset + 1) * 3 + (column offset + 1) of the steps the terrain allows
// out of `actual`: on the board, a hex neighbour, no natural obstacle, no enemy.
inline std::uint16_t PasosPosibles(const t_base_busqueda& e, const t_celda& actual) {
  std::uint16_t pasos = 0;
  for (std::int32_t df = -1; df <= 1; ++df) {
    for (std::int32_t dc = -1; dc <= 1; ++dc) {
      const std::int32_t fila = actual.y + df;
      const std::int32_t columna = actual.x + dc;
      if (fila < 0 || fila > e.num_filas - 1 || columna < 0 || columna > e.num_columnas - 1)
        continue;
      if (df == 0 && dc == 0) continue;
      if (!EsVecina(actual.y, actual.x, fila, columna, e.num_filas, e.num_columnas)) continue;
      const t_celda& c = e.tablero[fila][columna];
      if (ObstaculoNatural(actual, c, e.configuracion)) continue;
      if (c.contenido == contenido_enemigo) continue;
      pasos |= std::uint16_t(1u << ((df + 1) * 3 + (dc + 1)));
    }
  }
  return pasos;
}

// The steps out of `actual`: read from the run's table once it is worked out.
inline std::uint16_t PasosDe(const t_base_busqueda& e, const t_celda& actual) {
  return e.pasos_posibles.empty() ? PasosPosibles(e, actual)
                                  : e.pasos_posibles[e.Celda(actual.y, actual.x)];
}

template <typename Visitada>
std::int32_t CeldasAlcanzablesSi(const t_base_busqueda& e, const t_celda& actual,
                                 t_alcanzables& lista, double recursos, double salud,
                                 Visitada&& visitada) {
  lista.clear();
  // The board does not change during a run: the walk reads the steps worked out beforehand.
  const std::uint16_t pasos = PasosDe(e, actual);
  for (std::int32_t posicion = 0; posicion < 9; ++posicion) {
    if ((pasos & (1u << posicion)) == 0) continue;
    const t_celda& c = e.tablero[actual.y + posicion / 3 - 1][actual.x + posicion % 3 - 1];
    if (visitada(c)) continue;
    // A budget that would reach exactly zero cannot pay for the step.
    if (!(salud > CosteSaludPaso(actual, c))) continue;
    if (!(recursos > CosteRecursosPaso(actual, c))) continue;
    lista.push_back(c);
  }
  return lista.size();
}
