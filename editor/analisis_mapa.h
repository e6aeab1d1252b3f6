#pragma once
// The map analysis tools without a widget: which cells no enemy sees, which borders are too
// steep for the unit, the acquisition areas, and the texts the tools show.

#include <cstdint>
#include <string>
#include <vector>

#include "configuracion.h"
#include "edicion.h"
#include "simulador.h"

// The direction code (1 upper left, 2 above, 3 upper right, 4 lower right, 5 below, 6 lower
// left) of [fila2][columna2] from [fila][columna], which is also the edge of the first cell
// they share; 0 when the second is off the board or no hex neighbour.
std::int32_t DireccionVecino(std::int32_t fila, std::int32_t columna, std::int32_t fila2,
                             std::int32_t columna2, std::int32_t num_filas,
                             std::int32_t num_columnas);

// Cells other than enemies that no enemy of the list sees, in row-major order.
std::vector<t_posicion> CeldasOcultas(const t_tablero& mapa, const t_lista_enemigos& enemigos,
                                      const t_configuracion& configuracion);

struct t_borde {
  std::int32_t fila = 0;
  std::int32_t columna = 0;
  std::int32_t direccion = 0;  // the edge of [fila][columna], as DireccionVecino gives it
  bool operator==(const t_borde&) const = default;
};
// Every edge, seen from each of its two cells, across which the height changes by more than
// the unit can climb; edges of enemies and obstacles are left out.
std::vector<t_borde> BordesEscarpados(const t_tablero& mapa, const t_configuracion& configuracion);

// The board cells within hex distance `radio` of the centre, the centre left out, counted as if
// the grid went on past the board's edges.
std::vector<t_posicion> AreaAdquisicion(const t_celda& centro, std::int32_t radio,
                                        std::int32_t num_filas, std::int32_t num_columnas);

// Rewrites every non-obstacle cell's base costs from its terrain.
void ActualizarValoresMapa(t_tablero& mapa);

// Visible and hidden shares of the origin as seen from the 5 x 5 window round it; false
// without an origin.
struct t_visibilidad_zona {
  std::int32_t vistas = 0;
  std::int32_t ocultas = 0;
  std::int32_t total = 0;
};
bool VisibilidadZona(const t_tablero& mapa, const t_configuracion& configuracion,
                     t_visibilidad_zona& resultado);

std::string TextoCeldasOcultas(std::int32_t cap_adquisicion_enemigo);
std::string TextoObstaculosNaturales(std::int32_t max_dif_altura);
std::string TextoAreasAdquisicion(std::int32_t cap_adquisicion_unidad,
                                  std::int32_t cap_adquisicion_enemigo);
std::string TextoVisibilidadZona(const t_visibilidad_zona& zona);
