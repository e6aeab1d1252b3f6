#pragma once
// What the map editor decides without a widget: cell colours and outlines, the board queries,
// writing the current tool into a cell, and the texts the window shows.

#include <cstdint>
#include <optional>
#include <string>

#include "simulador.h"

// Colours as 0x00BBGGRR values.
using t_color = std::int32_t;
inline constexpr t_color color_blanco = 0xFFFFFF;
inline constexpr t_color color_negro = 0x000000;
inline constexpr t_color color_gris = 0x808080;
inline constexpr t_color color_rojo = 0x0000FF;
inline constexpr t_color color_amarillo = 0x00FFFF;

// Fill of a terrain at a height; white outside the table, black for obstacles.
t_color ColorTerreno(std::uint8_t tipo, std::int32_t altura);
// Fill of a weapon impact by its lethality band (above 0 up to 25, ..., up to 100).
t_color ColorImpacto(double letalidad);

struct t_contorno {
  t_color color = color_gris;
  std::int32_t ancho = 1;
};
// Outline by role; obstacles always thin gray.
t_contorno ContornoCelda(const t_celda& celda);

// The first cell (rows outside, columns inside) holding the origin ('O'), the target ('D') or
// an enemy ('E').
std::optional<t_celda> BuscarCelda(const t_tablero& mapa, char letra);
// Whether the cell holds the origin, the target or an enemy.
bool EsCeldaDeRol(const t_celda& celda);
// Whether board cell [fila][columna] exists.
bool EnTablero(const t_tablero& mapa, std::int32_t fila, std::int32_t columna);
// Every enemy cell in row-major order; the count is a byte, so at most 255 are listed.
t_lista_enemigos ListarEnemigos(const t_tablero& mapa);

// The current editing tool: terrain, height (the slider negated), role and lethality.
struct t_herramienta {
  std::uint8_t tipo = tipo_normal;
  std::int32_t altura = 0;
  std::uint8_t contenido = contenido_ninguno;
  std::int32_t letalidad = 50;  // the slider's position; written only for an impact
};
// Writes the tool into a cell at (fila, columna); the padding and nothing else is kept.
void AplicarHerramienta(t_celda& celda, std::int32_t fila, std::int32_t columna,
                        const t_herramienta& herramienta);

// The information line for the cell under the pointer ("EMPTY" for an empty cell).
std::string TextoInfoCelda(const t_celda& celda);
// " 30 Rows x 30 Cols | Rad = 12"
std::string TextoDimensiones(std::int32_t filas, std::int32_t columnas, std::int32_t radio);
// The window caption with the map file last loaded or saved, if any.
std::string TituloVentana(const std::string& fichero_mapa);

// The editor's sizes: rows and columns, the radius that fits the map panel, and the row counts
// of a loaded map that select it.
struct t_tamano_mapa {
  std::int32_t lado;
  std::int32_t radio;
  std::int32_t filas_desde;
  std::int32_t filas_hasta;
};
inline constexpr t_tamano_mapa tamanos_mapa[] = {
    {10, 34, 10, 14}, {15, 22, 15, 20}, {30, 12, 30, 35}, {45, 8, 45, 50}};
// The size whose row range holds a loaded map's row count.
std::optional<t_tamano_mapa> TamanoPorFilas(std::int32_t filas);
