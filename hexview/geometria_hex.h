#pragma once
// Pixel geometry of a grid of flat-topped hexagons standing in columns, the odd columns higher.
// Cells count from 1. Qt-free: the widget and the tests share it.

#include <array>
#include <cstdint>

struct t_punto {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const t_punto&) const = default;
};

struct t_geometria_hex {
  std::int32_t radio = 30;         // R: centre to the left or right vertex; even
  std::int32_t media_altura = 26;  // H = round(sqrt(R^2 - (R/2)^2)), half to even
  std::int32_t paso = 45;          // P = round(1.5 R): the column pitch
};

// The geometry of radius `radio` (taken as given; the widget keeps it even).
t_geometria_hex GeometriaHex(std::int32_t radio);

// Centre of cell (column, row); no range check.
t_punto CentroCelda(const t_geometria_hex& g, std::int32_t columna, std::int32_t fila);

// The cell under a pixel by the band rule, or (0, 0) outside a grid of `columnas` x `filas`.
t_punto CeldaEnPixel(const t_geometria_hex& g, std::int32_t x, std::int32_t y,
                     std::int32_t columnas, std::int32_t filas);

// Width and height of the plain grid.
t_punto TamanoRejilla(const t_geometria_hex& g, std::int32_t columnas, std::int32_t filas);

// Columns and rows of the grid laid over an image of the given size (x: columns, y: rows).
t_punto RejillaSobreImagen(const t_geometria_hex& g, std::int32_t ancho, std::int32_t alto);

// The six vertices around a centre in drawing order: top-left, top-right, right,
// bottom-right, bottom-left, left.
std::array<t_punto, 6> VerticesHex(const t_geometria_hex& g, t_punto centro);

// The label of a cell: "%.2d%.2d" of column then row.
std::array<char, 32> EtiquetaCelda(std::int32_t columna, std::int32_t fila);
