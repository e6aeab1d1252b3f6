#pragma once
// Attack-zone templates without a widget: a template read from a map file, its front
// orientations, and stamping its impact cells around an enemy placed on the board.

#include <cstdint>
#include <vector>

#include "edicion.h"
#include "editor_modelo.h"
#include "fichero_mapa.h"
#include "simulador.h"

struct t_plantilla {
  t_tablero plantilla_sur;  // as loaded, front facing south
  t_tablero plantilla;      // in the chosen orientation; this one is stamped
  std::int32_t filas_plantilla = 0;
  std::int32_t columnas_plantilla = 0;
  // Row and column of the enemy cell in `plantilla`; -1 when the loaded file had none.
  std::int32_t fila_enemigo = 0;
  std::int32_t columna_enemigo = 0;
};

// Takes a template read as a map (cells it lacks all zero). The last enemy cell in row-major
// order gives the enemy position. `plantilla_sur` follows only when there is one; false when
// there is none (the position is then -1, so nothing is stamped).
bool TomarPlantilla(t_plantilla& plantilla, const t_mapa& leido);

enum class t_frente { sur, norte, sureste };
// Rebuilds `plantilla` from `plantilla_sur`. The enemy position follows an enemy cell that is
// copied and otherwise keeps its previous value.
void OrientarPlantilla(t_plantilla& plantilla, t_frente frente);

struct t_impacto {
  std::int32_t fila = 0;
  std::int32_t columna = 0;
  double letalidad = 0.0;
};
// The changes that stamp the template's impact cells around the enemy at board cell
// [fila][columna], in the order they are written, without writing them.
t_cambios CambiosPlantilla(const t_plantilla& plantilla, const t_tablero& mapa, std::int32_t fila,
                           std::int32_t columna);
// Writes the template's impact cells around the enemy at board cell [fila][columna]: clipped at
// the board's edges, skipping empty or harmless template cells and board obstacles. Returns the
// cells written, in the order written.
std::vector<t_impacto> EstamparPlantilla(const t_plantilla& plantilla, t_tablero& mapa,
                                         std::int32_t fila, std::int32_t columna);
