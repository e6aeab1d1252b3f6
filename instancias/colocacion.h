#pragma once
// Where a made map puts its origin, its target and its enemies, and whether its origin and
// target are joined: shared by every maker of maps (random families, imported terrain).

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "configuracion.h"
#include "simulador.h"

struct t_casilla {
  std::int32_t fila = 0, columna = 0;
  friend bool operator==(const t_casilla&, const t_casilla&) = default;
};

// Whether a unit can enter the cell at all (not an obstacle, no enemy, on the board).
bool Pasable(const t_tablero& tablero, t_casilla c);

// The passable cells nearest the top-left and the bottom-right corners (hex distance, ties by
// row then column); none when the board has fewer than two passable cells. When one cell is
// nearest both, the bottom-right one is the nearest other cell.
std::optional<std::pair<t_casilla, t_casilla>> EsquinasPasables(const t_tablero& tablero);

// A path of fewest steps from the board's origin to its target over the moves the terrain
// allows (hex neighbours, no obstacle, no step too steep, no enemy), budgets aside; empty when
// the board has no origin or target or none joins them.
std::vector<t_casilla> CaminoMasCorto(const t_tablero& tablero,
                                      const t_configuracion& configuracion);

// The board's origin and target (as its cells mark them) are joined by a path of legal moves,
// heights and terrain included, within the unit's default budgets: the exact front of the
// board with the default options is not empty. A path the walk could take is proof enough, so
// a board too large for the front to complete is judged too.
bool Conectados(const t_tablero& tablero, const t_configuracion& configuracion);

// Puts `enemigos` enemies on passable cells (not origin or target) each within its acquisition
// capability (configuracion.cap_adquisicion_enemigo, CeldaAlAlcance) of at least one cell of a
// fewest-steps path from origin to target; reproducible from `semilla`. Returns how many it
// could place.
int ColocarEnemigos(t_tablero& tablero, int enemigos, std::uint64_t semilla,
                    const t_configuracion& configuracion);
