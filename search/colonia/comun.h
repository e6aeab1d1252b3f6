#pragma once
// What every search shares over the common run-state base: loading and checking the map, the
// hidden values and the health table, move legality, reachable cells.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "estado_gorv.h"

enum class t_preparacion { lista, sin_origen_o_destino, rechazada };

// What every search's set-up shares: the board loaded and checked, the hidden values and the
// health table.
t_preparacion PrepararBase(t_base_busqueda& b, const std::string& fichero_mapa);

// Whether a set-up's result lets the search go on; a map without origin or target is said to
// the user here (a refused map was explained by its set-up).
bool MapaListo(t_base_busqueda& b, t_preparacion preparacion);

// Loads the board (from the parameters' bytes when they hold them, else from the file) and its
// origin, target and known enemies; sizes the per-cell tables. False when the map was refused
// (a message says why).
bool CargarMapaBusqueda(t_base_busqueda& b, const std::string& fichero_mapa);

void LiberarTablasBase(t_base_busqueda& b);
// Sizes per-move tables to `entradas` zeros each in memory of their own; large ones ask the
// system for large pages and are made side by side, since the first touch of a large map's
// tables costs more than their filling.
void ReservarTablasMovimientos(std::initializer_list<std::vector<double>*> tablas,
                               std::size_t entradas);

// Every cell painted, with costs a search can divide by; false after a message otherwise.
bool ComprobarMapaPintado(t_base_busqueda& b, const std::string& fichero_mapa);
// The hidden value of every cell, on all cores when the map is large enough to gain from them.
void CalcularOcultacion(t_base_busqueda& b);
// The same on at most `hilos` threads (one or more): every value is the same whatever the count.
void CalcularOcultacion(t_base_busqueda& b, unsigned hilos);

struct t_fraccion_oculta {
  double oculta = 0.0;
  double visible = 0.0;
};
t_fraccion_oculta FraccionOculta(const t_celda& centro, std::int32_t radio,
                                 const t_tablero& tablero, std::int32_t num_filas,
                                 std::int32_t num_columnas, const t_configuracion& configuracion);

void CalcularCosteSalud(t_base_busqueda& b);

// The smallest positive double: an impossible move never wins and never zeroes a product.
inline constexpr double movimiento_ilegal = 4.9406564584124654e-324;
bool MovimientoLegal(const t_base_busqueda& b, std::int32_t fila, std::int32_t columna,
                     std::int32_t k, std::int32_t l);

std::int32_t CeldasAlcanzables(const t_base_busqueda& b, const t_celda& actual,
                               bool excluir_visitadas, const t_camino& camino, t_alcanzables& lista,
                               std::int32_t n, double recursos, double salud);

std::int32_t PosicionEnCamino(const t_celda& celda, const t_camino& camino, std::int32_t n);

// The steps the terrain allows out of every cell, for the walk.
void PrepararPasos(t_base_busqueda& b);
