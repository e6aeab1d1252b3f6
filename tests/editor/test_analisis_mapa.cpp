/*
 * Runs the map analyses on small painted boards and compares their answers with hand-worked tables
 * or a second, slower calculation. Neighbour direction codes come first, because the steep borders
 * are reported with the same codes. The area, hidden cell and zone tests then place enemies or an
 * origin on a plain board and look at which cells come back. Each test builds its own board, so no
 * state passes between them, and the window texts are checked last as exact strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "analisis_mapa.h"
#include "geometria.h"
#include "test_support.h"

namespace {

// A set drops both order and repeats, so a comparison through it shows only which cells are
// present; a test that cares about repeats has to compare sizes as well.
std::set<std::pair<int, int>> Lugares(const std::vector<t_posicion>& posiciones) {
  std::set<std::pair<int, int>> lugares;
  for (const t_posicion& p : posiciones) lugares.insert({p.fila, p.columna});
  return lugares;
}

// The board cells at hex distance 1 to `radio` from the centre, by the model's distance.
std::set<std::pair<int, int>> PorDistancia(const t_celda& centro, int radio, int filas,
                                           int columnas) {
  // Scans the whole board instead of walking outwards, which keeps it independent of the code
  // under test. The centre has distance 0 and is left out, and a radius of 0 or less gives an
  // empty set.
  std::set<std::pair<int, int>> lugares;
  for (int r = 0; r < filas; ++r)
    for (int c = 0; c < columnas; ++c) {
      const int d = DistanciaHexagonal(centro, CeldaPintada(r, c, tipo_normal, 0));
      if (d >= 1 && d <= radio) lugares.insert({r, c});
    }
  return lugares;
}

}  // namespace

// Codes run clockwise from 1 at the upper left to 6 at the lower left, and 0 means no neighbour on
// the board. Column parity decides the rows of the side neighbours: from [5][4] the upper left is
// [4][3], but from [5][5] it is [5][4]. The last two arguments are the board's rows and columns.
TEST(AnalysisNeighbourDirection, CodesForEvenAndOddColumns) {
  struct t_caso {
    int fila, columna, fila2, columna2, codigo;
  };
  const t_caso casos[] = {
      // Even column 4: side neighbours in its own row and the one above.
      {5, 4, 4, 3, 1},
      {5, 4, 4, 4, 2},
      {5, 4, 4, 5, 3},
      {5, 4, 5, 5, 4},
      {5, 4, 6, 4, 5},
      {5, 4, 5, 3, 6},
      {5, 4, 6, 3, 0},
      {5, 4, 6, 5, 0},
      {5, 4, 3, 4, 0},
      {5, 4, 5, 6, 0},
      // Odd column 5: side neighbours in its own row and the one below.
      {5, 5, 5, 4, 1},
      {5, 5, 4, 5, 2},
      {5, 5, 5, 6, 3},
      {5, 5, 6, 6, 4},
      {5, 5, 6, 5, 5},
      {5, 5, 6, 4, 6},
      {5, 5, 4, 4, 0},
      {5, 5, 4, 6, 0},
      // Off the board.
      {0, 0, -1, 0, 0},
      {0, 0, 0, -1, 0},
      {9, 9, 10, 9, 0},
      {9, 9, 9, 10, 0},
  };
  for (const t_caso& k : casos)
    EXPECT_EQ(DireccionVecino(k.fila, k.columna, k.fila2, k.columna2, 10, 10), k.codigo)
        << k.fila << "," << k.columna << " -> " << k.fila2 << "," << k.columna2;
}

// Tries the 5 x 5 block around each cell, which at the edges includes places off the board, where
// both functions must still agree. The opposite code lies three steps round the ring: 1 gives (1 +
// 2) % 6 + 1 = 4, and 6 gives 8 % 6 + 1 = 3.
TEST(AnalysisNeighbourDirection, NonZeroExactlyForNeighboursAndEachCodeOnce) {
  const int n = 6;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      std::multiset<int> codigos;
      for (int r2 = r - 2; r2 <= r + 2; ++r2)
        for (int c2 = c - 2; c2 <= c + 2; ++c2) {
          if (r2 == r && c2 == c) continue;
          const int d = DireccionVecino(r, c, r2, c2, n, n);
          EXPECT_EQ(d != 0, EsVecina(r, c, r2, c2, n, n))
              << r << "," << c << " " << r2 << "," << c2;
          if (d != 0) {
            codigos.insert(d);
            // The same border seen from the other side has the opposite code.
            EXPECT_EQ(DireccionVecino(r2, c2, r, c, n, n), (d + 2) % 6 + 1);
          }
        }
      // A code given to two neighbours would make the multiset larger than the set. A count of six
      // is not demanded, since cells at the edge have fewer neighbours.
      EXPECT_EQ(std::set<int>(codigos.begin(), codigos.end()).size(), codigos.size());
    }
}

TEST(AnalysisAcquisitionArea, RadiusTwoInTheMiddleHolds18Cells) {
  const t_celda origen = CeldaPintada(10, 10, tipo_normal, 0, contenido_origen);
  const auto area = AreaAdquisicion(origen, 2, 30, 30);
  // Six cells at distance 1 and twelve at distance 2; the centre itself is not part of its area.
  EXPECT_EQ(area.size(), 18u);
  EXPECT_EQ(Lugares(area), PorDistancia(origen, 2, 30, 30));
  int vecinas = 0;
  for (const t_posicion& p : area) vecinas += EsVecina(10, 10, p.fila, p.columna, 30, 30);
  EXPECT_EQ(vecinas, 6);
}

// Away from the edges the count is 3 * r * (r + 1), so radius 3 gives 36. At [29][29], an odd
// column in the last row, only the cell above and the one to the left remain. A radius of 0 or -1
// gives an empty area, not an error.
TEST(AnalysisAcquisitionArea, ClippedAtTheBoardAndEmptyForNoRadius) {
  struct t_caso {
    int fila, columna, radio;
    std::size_t celdas;
  };
  // The corner keeps its two neighbours and the four cells two steps away on the board.
  const t_caso casos[] = {
      {0, 0, 2, 6}, {29, 29, 1, 2}, {10, 11, 3, 36}, {10, 10, 0, 0}, {10, 10, -1, 0}};
  for (const t_caso& k : casos) {
    const t_celda centro = CeldaPintada(k.fila, k.columna, tipo_normal, 0, contenido_enemigo);
    const auto area = AreaAdquisicion(centro, k.radio, 30, 30);
    EXPECT_EQ(area.size(), k.celdas) << k.fila << "," << k.columna << " r " << k.radio;
    EXPECT_EQ(Lugares(area), PorDistancia(centro, k.radio, 30, 30));
    // The set comparison above cannot notice a cell listed twice; this one can.
    EXPECT_EQ(Lugares(area).size(), area.size());
  }
}

// With the default configuration a difference of 3 is steep and one of 2 is not, and only the
// difference counts, as 0 against -3 shows. An enemy or obstacle on one side removes the marks
// from both cells, while a cell at `altura_vacia` still counts as a drop.
TEST(AnalysisSteepBorders, MarkedOnBothSidesAndNeverBesideEnemiesOrObstacles) {
  struct t_caso {
    int altura_a;
    std::uint8_t tipo_a;
    std::uint8_t contenido_a;
    int altura_b;
    std::vector<t_borde> bordes;
  };
  // [0][0] (even column) and [0][1] share the lower-right edge of the first, the upper-left
  // of the second.
  const t_caso casos[] = {
      {3, tipo_normal, contenido_ninguno, 0, {{0, 0, 4}, {0, 1, 1}}},
      {0, tipo_normal, contenido_ninguno, -3, {{0, 0, 4}, {0, 1, 1}}},
      {2, tipo_normal, contenido_ninguno, 0, {}},
      {3, tipo_normal, contenido_enemigo, 0, {}},
      {3, tipo_obstaculo, contenido_ninguno, 0, {}},
      {0, tipo_normal, contenido_ninguno, altura_vacia, {{0, 0, 4}, {0, 1, 1}}},
  };
  t_configuracion configuracion;
  for (const t_caso& k : casos) {
    t_tablero mapa = PaintedBoard(1, 2);
    mapa[0][0] = CeldaPintada(0, 0, k.tipo_a, k.altura_a, k.contenido_a);
    mapa[0][1].altura = k.altura_b;
    // Vectors compare in order, so the first cell's border has to be listed before the second's.
    EXPECT_EQ(BordesEscarpados(mapa, configuracion), k.bordes) << k.altura_a << " " << k.altura_b;
  }
}

// [2][3] lies far enough inside the board to have all six neighbours. Each shared edge is reported
// once from either side, which makes 2 * 6 = 12 borders: six on the hill and one on each
// neighbour.
TEST(AnalysisSteepBorders, AHillCellIsRingedFromBothSides) {
  t_tablero mapa = PaintedBoard(5, 5);
  mapa[2][3].altura = 3;  // odd column
  const auto bordes = BordesEscarpados(mapa, t_configuracion{});
  EXPECT_EQ(bordes.size(), 12u);
  for (const t_borde& b : bordes) {
    const bool es_colina = b.fila == 2 && b.columna == 3;
    if (!es_colina) {
      EXPECT_TRUE(EsVecina(2, 3, b.fila, b.columna, 5, 5)) << b.fila << "," << b.columna;
    }
    // Counts the borders listed for the same cell as `b`.
    const int propias = std::count_if(bordes.begin(), bordes.end(), [&](const t_borde& o) {
      return o.fila == b.fila && o.columna == b.columna;
    });
    EXPECT_EQ(propias, es_colina ? 6 : 1);
  }
}

TEST(AnalysisHiddenCells, NoneWhenTheEnemiesSeeEverything) {
  t_tablero mapa = PaintedBoard(10, 10);
  mapa[5][5] = CeldaPintada(5, 5, tipo_normal, 0, contenido_enemigo);
  mapa[1][1] = CeldaPintada(1, 1, tipo_normal, 0, contenido_origen);
  const t_lista_enemigos enemigos = {mapa[5][5]};
  // For the list to be empty the default range has to reach the farthest corner, [0][0], which is
  // eight steps from the enemy at [5][5].
  EXPECT_TRUE(CeldasOcultas(mapa, enemigos, t_configuracion{}).empty());
}

TEST(AnalysisHiddenCells, ForestAndCellsOutOfRangeAreHiddenButEnemiesNeverListed) {
  t_tablero mapa = PaintedBoard(10, 10);
  mapa[5][5] = CeldaPintada(5, 5, tipo_normal, 0, contenido_enemigo);
  mapa[0][0] = CeldaPintada(0, 0, tipo_normal, 0, contenido_enemigo);
  mapa[5][6] = CeldaPintada(5, 6, tipo_bosque, 0);
  t_configuracion configuracion;
  // With a range of 1 each enemy sees no further than its neighbours. The two enemies are eight
  // steps apart, so neither is missing from the list because the other sees it.
  configuracion.cap_adquisicion_enemigo = 1;
  const auto ocultas = Lugares(CeldasOcultas(mapa, {mapa[5][5], mapa[0][0]}, configuracion));
  EXPECT_TRUE(ocultas.count({5, 6}));  // a forest is never seen, even next door
  EXPECT_TRUE(ocultas.count({9, 9}));
  EXPECT_FALSE(ocultas.count({5, 5}) || ocultas.count({0, 0}));
  EXPECT_FALSE(ocultas.count({4, 5}) || ocultas.count({1, 0}));  // neighbours of an enemy
}

// The starting costs 7 and 9 match no terrain's own costs, so a cell that was not rewritten shows
// up, and so does an obstacle that was.
TEST(AnalysisMapValues, TerrainCostsAreRewrittenButObstaclesKept) {
  t_tablero mapa = PaintedBoard(1, 4);
  const std::uint8_t tipos[] = {tipo_agua, tipo_normal, tipo_bosque, tipo_obstaculo};
  for (int c = 0; c < 4; ++c) {
    mapa[0][c].tipo = tipos[c];
    mapa[0][c].d0 = 7.0;
    mapa[0][c].r0 = 9.0;
  }
  ActualizarValoresMapa(mapa);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(mapa[0][c].d0, CostesTerreno(tipos[c]).d0);
    EXPECT_EQ(mapa[0][c].r0, CostesTerreno(tipos[c]).r0);
  }
  // The cost is a single-precision 0.1 widened to double, about 0.1000000015; comparing with the
  // plain double 0.1 would fail.
  EXPECT_EQ(mapa[0][1].d0, double(0.1f));
  EXPECT_EQ(mapa[0][3].d0, 7.0);
  EXPECT_EQ(mapa[0][3].r0, 9.0);
}

// Without an origin the function returns false, so `zona` is read only after a call that returned
// true. The zone is a square of rows and columns, not a hex ring: 5 x 5 less the origin gives 24
// cells, where hex distance 2 would give 18.
TEST(AnalysisZoneVisibility, SharesAroundTheOriginAndNoneWithoutIt) {
  t_tablero mapa = PaintedBoard(10, 10);
  t_visibilidad_zona zona;
  EXPECT_FALSE(VisibilidadZona(mapa, t_configuracion{}, zona));
  mapa[5][5] = CeldaPintada(5, 5, tipo_normal, 0, contenido_origen);
  ASSERT_TRUE(VisibilidadZona(mapa, t_configuracion{}, zona));
  EXPECT_EQ(zona.total, 24);
  EXPECT_EQ(TextoVisibilidadZona(zona), "Visible Average: 1  Hidden Average: 0");
  mapa[5][5].tipo = tipo_bosque;  // an origin in a forest is seen from nowhere
  ASSERT_TRUE(VisibilidadZona(mapa, t_configuracion{}, zona));
  EXPECT_EQ(TextoVisibilidadZona(zona), "Visible Average: 0  Hidden Average: 1");
  // Two origins are on the board now. The one in the forest would give a visible share of 0 over
  // 24 cells; the total of 8, which is 3 x 3 less the origin, shows that the scan stopped at
  // [0][0].
  mapa[0][0] = CeldaPintada(0, 0, tipo_normal, 0, contenido_origen);  // now the first origin
  ASSERT_TRUE(VisibilidadZona(mapa, t_configuracion{}, zona));
  EXPECT_EQ(zona.total, 8);  // the window clipped at the corner
}

// Texts are compared letter by letter, spelling and double spaces included, so a change of wording
// has to be made here too.
TEST(AnalysisTexts, AsTheWindowShowsThem) {
  EXPECT_EQ(TextoCeldasOcultas(18),
            "Hidden Cells (to all enemies) marked. Adquisition Distance = 18 cells");
  EXPECT_EQ(TextoObstaculosNaturales(2), "Natural Obstacles (Height Difference > 2) Marked");
  EXPECT_EQ(TextoAreasAdquisicion(18, 7),
            "Adquisition Capability Areas Marked:\nUnit AC = 18 cells\nEnemy AC = 7 cells");
  // The counts are visible, hidden and total: 1 / 3 and 2 / 3, written with fifteen significant
  // digits.
  EXPECT_EQ(TextoVisibilidadZona({1, 2, 3}),
            "Visible Average: 0.333333333333333  Hidden Average: 0.666666666666667");
}
