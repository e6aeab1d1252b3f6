#include <gtest/gtest.h>

#include <string>

#include "geometria_hex.h"

namespace {

struct Medidas {
  int radio, media_altura, paso;
};

// H = round(sqrt(R^2 - (R/2)^2)) and P = round(1.5 R), half to even.
TEST(GeometriaHex, HalfHeightAndPitchFollowTheRadius) {
  const Medidas casos[] = {
      {8, 7, 12},    // sqrt(48) = 6.93
      {12, 10, 18},  // sqrt(108) = 10.39
      {22, 19, 33},  // sqrt(363) = 19.05
      {30, 26, 45},  // sqrt(675) = 25.98
      {34, 29, 51},  // sqrt(867) = 29.44
      {14, 12, 21},  // sqrt(147) = 12.12
      {3, 3, 4},     // sqrt(6.75) = 2.60; 1.5 x 3 = 4.5 goes to the even 4
      {5, 4, 8},     // sqrt(18.75) = 4.33; 7.5 goes to the even 8
  };
  for (const auto& c : casos) {
    const t_geometria_hex g = GeometriaHex(c.radio);
    EXPECT_EQ(c.radio, g.radio);
    EXPECT_EQ(c.media_altura, g.media_altura) << "R " << c.radio;
    EXPECT_EQ(c.paso, g.paso) << "R " << c.radio;
  }
}

TEST(GeometriaHex, GridSizeOfTheEditorsSquareMaps) {
  struct Caso {
    int radio, celdas, ancho, alto;
  };
  const Caso casos[] = {
      {8, 45, 544, 637}, {12, 30, 546, 610}, {22, 15, 506, 589},
      {30, 1, 60, 78},   {34, 10, 527, 609},
  };
  for (const auto& c : casos) {
    const t_punto tamano = TamanoRejilla(GeometriaHex(c.radio), c.celdas, c.celdas);
    EXPECT_EQ((t_punto{c.ancho, c.alto}), tamano) << "R " << c.radio;
  }
  // Columns and rows enter apart: 3 columns x 2 rows of R 12 is 18 x 2 + 24 by 20 x 2 + 10.
  EXPECT_EQ((t_punto{60, 50}), TamanoRejilla(GeometriaHex(12), 3, 2));
}

TEST(GeometriaHex, CentresStaggerOddColumnsHigher) {
  struct Caso {
    int columna, fila;
    t_punto centro;
  };
  const t_geometria_hex g = GeometriaHex(12);
  const Caso casos[] = {
      {1, 1, {12, 10}}, {2, 1, {30, 20}},     {3, 1, {48, 10}},     {1, 2, {12, 30}},
      {2, 2, {30, 40}}, {30, 30, {534, 600}}, {29, 30, {516, 590}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(c.centro, CentroCelda(g, c.columna, c.fila)) << c.columna << "," << c.fila;
  // No range check: cell (0, 0) lies one pitch left of column 1.
  EXPECT_EQ((t_punto{-6, 0}), CentroCelda(g, 0, 0));
}

TEST(GeometriaHex, PixelToCellByBandsWithTiesToEven) {
  struct Caso {
    int x, y;
    t_punto celda;
  };
  const t_geometria_hex g = GeometriaHex(12);
  const Caso casos[] = {
      {12, 10, {1, 1}},  // centre of (1, 1)
      {4, 10, {1, 1}},   // (4 + 6) / 18 = 0.56
      {3, 10, {0, 0}},   // (3 + 6) / 18 = 0.5 goes to the even 0: outside
      {30, 9, {0, 0}},   // column 2, row 9 / 20 = 0.45 rounds to 0: outside
      {30, 10, {0, 0}},  // even column, 10 / 20 = 0.5 goes to the even 0
      {30, 11, {2, 1}},  // 11 / 20 = 0.55
      {21, 11, {2, 1}},  // 27 / 18 = 1.5 goes to the even 2
      {20, 10, {1, 1}},  // 26 / 18 = 1.44
      {39, 20, {2, 1}},  // 45 / 18 = 2.5 goes to the even 2, not 3
      {12, 19, {1, 1}},  // odd column, (19 + 10) / 20 = 1.45
      {12, 29, {1, 2}},  // 39 / 20 = 1.95
      {12, 40, {1, 2}},  // 50 / 20 = 2.5 goes to the even 2, not 3
      {534, 600, {30, 30}},
      {543, 609, {30, 30}},  // 549 / 18 = 30.5 stays in column 30; 609 / 20 = 30.45
      {544, 600, {0, 0}},    // 550 / 18 = 30.56: column 31, right of the grid
      {534, 611, {0, 0}},    // 611 / 20 = 30.55: row 31, below the grid
      {-20, -20, {0, 0}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(c.celda, CeldaEnPixel(g, c.x, c.y, 30, 30)) << c.x << "," << c.y;
}

TEST(GeometriaHex, EveryCentreConvertsBackToItsCell) {
  for (int radio : {8, 12, 22, 30, 34}) {
    const t_geometria_hex g = GeometriaHex(radio);
    for (int columna = 1; columna <= 12; ++columna)
      for (int fila = 1; fila <= 12; ++fila) {
        const t_punto centro = CentroCelda(g, columna, fila);
        EXPECT_EQ((t_punto{columna, fila}), CeldaEnPixel(g, centro.x, centro.y, 12, 12))
            << "R " << radio << " cell " << columna << "," << fila;
      }
  }
}

TEST(GeometriaHex, GridOverAnImageTruncatesTheCounts) {
  struct Caso {
    int radio, columnas, filas;
  };
  // 545 / 51 = 10.7 and 640 / 58 = 11.03; 545 / 33 = 16.5, 640 / 38 = 16.8;
  // 545 / 18 = 30.3, 640 / 20 = 32; 545 / 12 = 45.4, 640 / 14 = 45.7.
  const Caso casos[] = {{34, 10, 11}, {22, 16, 16}, {12, 30, 32}, {8, 45, 45}};
  for (const auto& c : casos)
    EXPECT_EQ((t_punto{c.columnas, c.filas}), RejillaSobreImagen(GeometriaHex(c.radio), 545, 640))
        << "R " << c.radio;
  // The divisor is 1.5 R, not the rounded pitch: with R 5, 15 / 7.5 = 2 where 15 / 8 would
  // give 1; 2H = 8 and 15 / 8 = 1.9.
  EXPECT_EQ((t_punto{2, 1}), RejillaSobreImagen(GeometriaHex(5), 15, 15));
}

TEST(GeometriaHex, VerticesInDrawingOrder) {
  // R 12: h = 6, H = 10.
  const auto v = VerticesHex(GeometriaHex(12), {30, 20});
  const std::array<t_punto, 6> esperados{
      {{24, 10}, {36, 10}, {42, 20}, {36, 30}, {24, 30}, {18, 20}}};
  EXPECT_EQ(esperados, v);
  // R 30: h = 15, H = 26.
  const auto w = VerticesHex(GeometriaHex(30), {30, 26});
  EXPECT_EQ((t_punto{15, 0}), w[0]);
  EXPECT_EQ((t_punto{60, 26}), w[2]);
  EXPECT_EQ((t_punto{15, 52}), w[4]);
  EXPECT_EQ((t_punto{0, 26}), w[5]);
}

TEST(GeometriaHex, LabelIsColumnThenRowInTwoDigits) {
  const std::pair<std::pair<int, int>, std::string> casos[] = {
      {{3, 12}, "0312"}, {{12, 5}, "1205"}, {{1, 1}, "0101"}, {{123, 4}, "12304"}};
  for (const auto& [celda, texto] : casos)
    EXPECT_EQ(texto, std::string(EtiquetaCelda(celda.first, celda.second).data()));
}

}  // namespace
