#pragma once
// The board's edits as data: every change the editor makes to the board (a click, a drag, "All
// Map", a stamped template, an event of the replay) is a list of cell changes, each with the
// cell before and after, written by one routine, so that it can be undone and done again.

#include <cstdint>
#include <vector>

#include "editor_modelo.h"
#include "simulador.h"

struct t_cambio_celda {
  std::int32_t fila = 0;
  std::int32_t columna = 0;
  t_celda antes;
  t_celda despues;
};
using t_cambios = std::vector<t_cambio_celda>;

// A board cell [fila][columna].
struct t_posicion {
  std::int32_t fila = 0;
  std::int32_t columna = 0;
  bool operator==(const t_posicion&) const = default;
};

// Field by field: the padding bytes of a cell say nothing.
bool MismaCelda(const t_celda& a, const t_celda& b);
// True when some change leaves its cell different.
bool CambiaAlgo(const t_cambios& cambios);

enum class t_sentido { hacer, deshacer };
// Writes the changes into the board: their `despues` in order, or their `antes` in reverse
// order, so that a list touching a cell twice undoes to what the cell first held. Changes off
// the board are skipped. Returns the cells written, in the order written, for the caller to
// draw exactly those.
std::vector<t_posicion> AplicarCambios(t_tablero& mapa, const t_cambios& cambios,
                                       t_sentido sentido);

// The change that writes the tool into board cell [fila][columna].
t_cambio_celda CambioHerramienta(const t_tablero& mapa, std::int32_t fila, std::int32_t columna,
                                 const t_herramienta& herramienta);
// The tool written into every cell, rows outside and columns inside.
t_cambios CambiosTodoMapa(const t_tablero& mapa, const t_herramienta& herramienta);
// The changes that give each cell of `despues` where it differs from `antes` (boards of the
// same size), rows outside and columns inside.
t_cambios CambiosEntre(const t_tablero& antes, const t_tablero& despues);
