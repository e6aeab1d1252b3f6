/*
 * Tests the geometry of the hexagonal board and the costs of moving on it. Cells are addressed by
 * row and column, and which rows a cell touches sideways depends on the parity of its column; the
 * neighbour cases fix that rule, and the distance and reach cases build on it. The remaining cases
 * work out step costs from height, terrain and lethality and then sum them along a path. At builds
 * the cells through CeldaPintada, so terrain costs come from there.
 */
#include <gtest/gtest.h>

#include "geometria.h"
#include "test_support.h"

namespace {

t_celda At(int row, int column, int altura = 0, std::uint8_t tipo = tipo_normal) {
  return CeldaPintada(row, column, tipo, altura);
}

}  // namespace

// Sideways, an even column touches its own row and the row above. The last pair of the first list
// is the cell itself, which counts as its own neighbour.
TEST(Neighbours, EvenColumnReachesTheRowAboveSideways) {
  for (auto [r, c] : {std::pair{4, 3}, {5, 3}, {4, 5}, {5, 5}, {4, 4}, {6, 4}, {5, 4}})
    EXPECT_TRUE(EsVecina(5, 4, r, c, 10, 10)) << r << "," << c;
  for (auto [r, c] : {std::pair{6, 3}, {6, 5}, {3, 4}, {5, 6}, {7, 4}})
    EXPECT_FALSE(EsVecina(5, 4, r, c, 10, 10)) << r << "," << c;
}

TEST(Neighbours, OddColumnReachesTheRowBelowSideways) {
  for (auto [r, c] : {std::pair{5, 2}, {6, 2}, {5, 4}, {6, 4}, {4, 3}, {6, 3}})
    EXPECT_TRUE(EsVecina(5, 3, r, c, 10, 10)) << r << "," << c;
  for (auto [r, c] : {std::pair{4, 2}, {4, 4}})
    EXPECT_FALSE(EsVecina(5, 3, r, c, 10, 10)) << r << "," << c;
}

TEST(Neighbours, OffTheBoardIsNoNeighbour) {
  EXPECT_FALSE(EsVecina(0, 0, -1, 0, 5, 5));
  EXPECT_FALSE(EsVecina(0, 0, 0, -1, 5, 5));
  EXPECT_FALSE(EsVecina(4, 4, 5, 4, 5, 5));
  EXPECT_FALSE(EsVecina(4, 4, 4, 5, 5, 5));
  // From the last corner the upper left cell is still on the board, and column 4 is even, so it is
  // a neighbour.
  EXPECT_TRUE(EsVecina(4, 4, 3, 3, 5, 5));
}

TEST(Distances, EuclideanOnIndexesAndHexInCells) {
  // The square root of 4 x 4 + 3 x 3, taken on plain indexes without regard to the shifted
  // columns.
  EXPECT_DOUBLE_EQ(5.0, DistanciaEuclidea(At(0, 0), At(4, 3)));
  EXPECT_EQ(0, DistanciaHexagonal(At(5, 4), At(5, 4)));
  // Every neighbour is at distance 1, whatever the column parity.
  for (int column : {3, 4})
    for (int r = 3; r <= 7; ++r)
      for (int c = column - 1; c <= column + 1; ++c)
        if ((r != 5 || c != column) && EsVecina(5, column, r, c, 10, 10)) {
          EXPECT_EQ(1, DistanciaHexagonal(At(5, column), At(r, c)));
        }
  // Column 4 is even and reaches rows 4 and 5 sideways, so row 6 of column 3 takes a second step.
  EXPECT_EQ(2, DistanciaHexagonal(At(5, 4), At(6, 3)));
  EXPECT_EQ(4, DistanciaHexagonal(At(0, 0), At(0, 4)));
  // Four sideways steps can also gain two rows, and the two rows left need two straight steps: 4 +
  // 2 = 6.
  EXPECT_EQ(6, DistanciaHexagonal(At(0, 0), At(4, 4)));
}

TEST(Reach, RadiusZeroReachesOnlyTheCentre) {
  EXPECT_TRUE(CeldaAlAlcance(At(5, 5), At(5, 5), 0, 10, 10));
  EXPECT_FALSE(CeldaAlAlcance(At(5, 6), At(5, 5), 0, 10, 10));
}

TEST(Reach, HexDistanceWithinTheRadius) {
  EXPECT_TRUE(CeldaAlAlcance(At(0, 4), At(0, 0), 4, 30, 30));
  EXPECT_FALSE(CeldaAlAlcance(At(0, 5), At(0, 0), 4, 30, 30));
  EXPECT_TRUE(CeldaAlAlcance(At(4, 4), At(0, 0), 6, 30, 30));
  EXPECT_FALSE(CeldaAlAlcance(At(4, 4), At(0, 0), 5, 30, 30));
}

TEST(Reach, FarDiagonalCornersOfLargeHexagonsAreCut) {
  // 18 columns and 9 rows away: hex distance 18, yet out of reach.
  const t_celda observer = At(0, 0);
  const t_celda corner = At(9, 18);
  ASSERT_EQ(18, DistanciaHexagonal(observer, corner));
  EXPECT_FALSE(CeldaAlAlcance(corner, observer, 18, 40, 40));
  // This cell is also 18 steps away and is reached, so a hex distance within the radius is
  // necessary but does not settle the answer.
  EXPECT_TRUE(CeldaAlAlcance(At(8, 18), observer, 18, 40, 40));
}

TEST(Reach, CellsOffTheBoardAreNeverReached) {
  // Only 2 steps away with a radius of 4, but column 5 does not exist on a board of 5 columns.
  EXPECT_FALSE(CeldaAlAlcance(At(0, 5), At(0, 3), 4, 5, 5));
}

// The limit itself is still passable: with 2 allowed, a difference of 3 blocks both up and down
// while 2 does not. Lowering the limit to 1 blocks that same step.
TEST(NaturalObstacle, ObstaclesAndSteepStepsBlock) {
  t_configuracion settings;  // max_dif_altura 2
  EXPECT_TRUE(ObstaculoNatural(At(0, 0), At(0, 1, 0, tipo_obstaculo), settings));
  EXPECT_TRUE(ObstaculoNatural(At(0, 0, -1), At(0, 1, 2), settings));
  EXPECT_TRUE(ObstaculoNatural(At(0, 0, 2), At(0, 1, -1), settings));
  EXPECT_FALSE(ObstaculoNatural(At(0, 0, -1), At(0, 1, 1), settings));
  EXPECT_FALSE(ObstaculoNatural(At(0, 0), At(0, 1, 0, tipo_agua), settings));
  settings.max_dif_altura = 1;
  EXPECT_TRUE(ObstaculoNatural(At(0, 0, -1), At(0, 1, 1), settings));
}

// The cost is the r0 of the cell entered, plus the full height difference going up or half of it
// going down.
TEST(StepCosts, ClimbingCostsALevelDescendingHalf) {
  const t_celda flat = At(0, 0, 0);
  EXPECT_EQ(1.0, CosteRecursosPaso(flat, At(0, 1, 0)));
  EXPECT_EQ(3.0, CosteRecursosPaso(flat, At(0, 1, 2)));   // r0 + 2
  EXPECT_EQ(2.0, CosteRecursosPaso(flat, At(0, 1, -2)));  // r0 + 1
  EXPECT_EQ(1.5, CosteRecursosPaso(flat, At(0, 1, -1)));
  EXPECT_EQ(5.0 + 1.0, CosteRecursosPaso(flat, At(0, 1, 1, tipo_agua)));
}

TEST(StepCosts, HealthDependsOnTheNextCellOnly) {
  const t_celda impact = CeldaPintada(0, 1, tipo_bosque, 0, contenido_impacto, 60);
  // The cost is d0 plus lethality of the cell entered. The double(0.3f) matches d0 exactly, since
  // d0 holds a widened float.
  EXPECT_EQ(double(0.3f) + 60.0, CosteSaludPaso(At(0, 0, 3, tipo_agua), impact));
  EXPECT_EQ(double(0.3f) + 60.0, CosteSaludPaso(At(1, 1), impact));
  EXPECT_EQ(double(0.5f), CosteSaludPaso(impact, At(0, 2, 0, tipo_agua)));
}

// The steps cost 1 + 1 = 2, then 5 + 0 = 5 for the water, then 1 + 2 / 2 = 2. The terrain of the
// starting element is not charged, and a stretch whose end is not after its start costs 0.
TEST(StretchCosts, SumTheStepsBetweenTwoElements) {
  const t_camino path = {At(0, 0, 0), At(0, 1, 1), At(0, 2, 1, tipo_agua), At(0, 3, -1)};
  EXPECT_EQ(0.0, CosteRecursosTramo(path, 1, 1));
  EXPECT_EQ(0.0, CosteRecursosTramo(path, 2, 1));
  EXPECT_EQ(2.0, CosteRecursosTramo(path, 0, 1));
  EXPECT_EQ(2.0 + 5.0 + 2.0, CosteRecursosTramo(path, 0, 3));
  EXPECT_EQ(5.0 + 2.0, CosteRecursosTramo(path, 1, 3));
  EXPECT_EQ(double(0.1f) + double(0.5f) + double(0.1f), CosteSaludTramo(path, 0, 3));
  EXPECT_EQ(0.0, CosteSaludTramo(path, 3, 3));
}

// The difference is 4294967295, which does not fit 32 bits. Wrapped around it would become -1 and
// pass as a gentle step, so both the cost and the obstacle check need wider arithmetic.
TEST(StepCosts, ExtremeHeightsFromAFileDoNotOverflow) {
  const t_celda lowest = At(0, 0, -2147483647 - 1);
  const t_celda highest = At(0, 1, 2147483647);
  EXPECT_EQ(1.0 + 4294967295.0, CosteRecursosPaso(lowest, highest));
  EXPECT_EQ(1.0 + 4294967295.0 / 2.0, CosteRecursosPaso(highest, lowest));
  EXPECT_TRUE(ObstaculoNatural(lowest, highest, t_configuracion{}));
}
