#pragma once
// The attack-zone template the window tests stamp.

#include "simulador.h"
#include "test_support.h"

// A 3 x 3 template with the enemy in its middle and lethality 60 around it.
inline t_tablero PlantillaTresPorTres() {
  t_tablero t = PaintedBoard(3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = CeldaPintada(i, j, tipo_normal, 0, contenido_impacto, 60);
  t[1][1] = CeldaPintada(1, 1, tipo_normal, 0, contenido_enemigo);
  return t;
}
