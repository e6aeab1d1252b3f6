#pragma once
// The reachable-cells scan, shared by the public routine and the ant walk, which tells visited
// cells by a mark on the board instead of scanning its path.

#include "geometria.h"
#include "gorv.h"

template <typename Visitada>
std::int32_t CeldasAlcanzablesSi(const t_estado_gorv& e, const t_celda& actual,
                                 t_alcanzables& lista, double recursos, double salud,
                                 Visitada&& visitada) {
  lista.clear();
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
      if (visitada(c)) continue;
      // A budget that would reach exactly zero cannot pay for the step.
      if (!(salud > CosteSaludPaso(actual, c))) continue;
      if (!(recursos > CosteRecursosPaso(actual, c))) continue;
      lista.push_back(c);
    }
  }
  return lista.size();
}
