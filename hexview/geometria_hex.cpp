/*
 * Converts between cells of a hexagon grid and pixels, with cells numbered from 1 and y growing
 * downwards. A radius is first turned into whole-pixel measures, which the other functions take to
 * place centres, corners and the grid's size. CeldaEnPixel goes the other way, from pixel to cell.
 * One point type carries pixels, column and row pairs, and sizes alike.
 */
#include "geometria_hex.h"

#include <cmath>
#include <cstdio>

namespace {

// Half to even, as every pixel rounding of the grid is; long double keeps the extended
// precision the measurements are defined in.
long double Redondear(long double valor) {
  // nearbyint follows the current rounding mode, which is half to even unless the program changes
  // it.
  return std::nearbyint(valor);
}

}  // namespace

// Radius 15 gives a half height of 13 (from 12.99) and a step of 22 (22.5 goes to the even side).
t_geometria_hex GeometriaHex(std::int32_t radio) {
  const long double r = radio;
  const long double mitad = r / 2.0L;
  t_geometria_hex g;
  g.radio = radio;
  g.media_altura = static_cast<std::int32_t>(Redondear(std::sqrt(r * r - mitad * mitad)));
  g.paso = static_cast<std::int32_t>(Redondear(1.5L * r));
  return g;
}

t_punto CentroCelda(const t_geometria_hex& g, std::int32_t columna, std::int32_t fila) {
  const std::int32_t x = g.radio + (columna - 1) * g.paso;
  // Odd columns stand half a cell higher than even ones.
  const std::int32_t y =
      (columna % 2 != 0) ? (2 * fila - 1) * g.media_altura : 2 * fila * g.media_altura;
  return {x, y};
}

t_punto CeldaEnPixel(const t_geometria_hex& g, std::int32_t x, std::int32_t y,
                     std::int32_t columnas, std::int32_t filas) {
  // Guards the divisions below; a default point means no cell.
  if (g.radio <= 0 || g.media_altura <= 0) return {};
  const long double r = g.radio;
  const long double dos_h = 2.0L * g.media_altura;
  const long double columna = Redondear((x + r / 2.0L) / (1.5L * r));
  // The parity test needs an integer; the bounds are checked on the real value first, so the
  // conversion never overflows.
  if (columna < 1.0L || columna > columnas) return {};
  const auto c = static_cast<std::int32_t>(columna);
  // Inverts CentroCelda's two row formulas. With half height 17, row 2 is centred at y = 51 in
  // column 1, (51 + 17) / 34 = 2, and at y = 68 in column 2, 68 / 34 = 2.
  const long double fila = (c % 2 != 0)
                               ? Redondear((y + static_cast<long double>(g.media_altura)) / dos_h)
                               : Redondear(y / dos_h);
  if (fila < 1.0L || fila > filas) return {};
  return {c, static_cast<std::int32_t>(fila)};
}

t_punto TamanoRejilla(const t_geometria_hex& g, std::int32_t columnas, std::int32_t filas) {
  // The extra half height makes room for the lower even columns: radius 20 with 3 columns and 2
  // rows needs 100 x 85.
  return {g.paso * (columnas - 1) + 2 * g.radio, 2 * g.media_altura * filas + g.media_altura};
}

t_punto RejillaSobreImagen(const t_geometria_hex& g, std::int32_t ancho, std::int32_t alto) {
  if (g.radio <= 0 || g.media_altura <= 0) return {};
  // Truncation drops partial cells: 100 x 85 at radius 20 gives 3 columns and 2 rows.
  const long double columnas = std::trunc(ancho / (1.5L * g.radio));
  const long double filas = std::trunc(alto / (2.0L * g.media_altura));
  return {static_cast<std::int32_t>(columnas), static_cast<std::int32_t>(filas)};
}

std::array<t_punto, 6> VerticesHex(const t_geometria_hex& g, t_punto centro) {
  const auto h = static_cast<std::int32_t>(Redondear(g.radio / 2.0L));
  const std::int32_t x = centro.x;
  const std::int32_t y = centro.y;
  const std::int32_t a = g.media_altura;
  // Clockwise on screen from the upper left corner.
  return {{{x - h, y - a},
           {x + h, y - a},
           {x + g.radio, y},
           {x + h, y + a},
           {x - h, y + a},
           {x - g.radio, y}}};
}

std::array<char, 32> EtiquetaCelda(std::int32_t columna, std::int32_t fila) {
  std::array<char, 32> texto{};
  // Two digits are a minimum, not a limit: (3, 7) gives "0307" and (100, 5) gives "10005".
  std::snprintf(texto.data(), texto.size(), "%.2d%.2d", static_cast<int>(columna),
                static_cast<int>(fila));
  return texto;
}
