#pragma once
// What the solutions viewer decides without a widget: reading a solutions file for the list,
// the criteria text, the grid's texts, the details lines, the hatch of each drawn path and the
// outline of each path cell.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "configuracion.h"
#include "editor_modelo.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "tipos.h"

inline constexpr t_color color_magenta = 0xFF00FF;

// Reads a solutions file as the searches write it, by LeerSolucionesCompletas: the grid needs at
// least one row, and the viewer trusts the count.
t_fichero_soluciones LeerSolucionesVisor(std::istream& entrada, const std::string& nombre);
t_fichero_soluciones LeerSolucionesVisor(const std::filesystem::path& fichero);

// Reads a solutions file to lay over the listed one, whose map is `mapa`: as
// LeerSolucionesVisor, and refused as a file of another map (ErrorFichero naming it) when a
// path leaves that map, steps between cells that are not neighbours on it, or does not run
// from its origin to its target.
t_fichero_soluciones LeerSolucionesDelMapa(const std::filesystem::path& fichero,
                                           const t_mapa& mapa);

// " 70% speed  -  30% safety" for lambda 0.7; empty when lambda is 0 (none to show).
std::string TextoCriterios(double lambda);

// One grid row per solution: its index, ff and fs.
struct t_fila_soluciones {
  std::string indice;
  std::string recursos;
  std::string salud;
};
std::vector<t_fila_soluciones> FilasSoluciones(const t_frente_pareto& frente);

// The details list of a solution; `indice` is the text of its grid row's first column.
std::vector<std::string> DetallesSolucion(const std::string& indice, const t_solucion& solucion);
// "[3,4],  hgt= 1, FOREST, " and the like.
std::string LineaDetalleCelda(const t_celda& celda);

// The brush of the path drawn at the n-th press of "Show Solution" since the last clean, as the
// grid control numbers its brushes: vertical (3), horizontal (2), forward diagonal (4),
// backward diagonal (5), repeating.
std::uint8_t TramaDelCamino(std::int32_t caminos_mostrados);

// A path cell to draw: where it is and the colour of its outline.
struct t_celda_camino {
  std::int32_t x = 0;
  std::int32_t y = 0;
  t_color contorno = color_negro;
};
// The cells of a path to draw: all but the first (origin) and the last (target), in path order,
// skipping those outside the board (a solutions file of another map). With enemies on the list,
// a cell none of them sees gets a magenta outline; every other cell a black one.
std::vector<t_celda_camino> CeldasDelCamino(const t_camino& camino, const t_tablero& mapa,
                                            const t_lista_enemigos& enemigos,
                                            const t_configuracion& configuracion);
