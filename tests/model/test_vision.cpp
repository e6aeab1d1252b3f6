#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "test_support.h"
#include "vision.h"

namespace {

t_alt_max_VO Profile(int difference, int steps) {
  t_celda high, low;
  high.altura = difference;
  low.altura = 0;
  t_alt_max_VO profile = {99, 99, 99};  // stale content must go
  AlturasLineaVision(high, low, steps, profile);
  return profile;
}

// Q sees P on `board`, with Q holding `observer_role`.
bool Sees(t_tablero board, int p_row, int p_col, int q_row, int q_col,
          std::uint8_t observer_role = contenido_ninguno, const t_configuracion& settings = {}) {
  board[q_row][q_col].contenido = observer_role;
  return EsVisible(board[p_row][p_col], board[q_row][q_col], board, int(board.size()) - 1,
                   int(board[0].size()) - 1, settings);
}

// The profile step by step: step i falls on place (i - 1) mod d of the cycle over the d levels
// (the centre, then one level further out on alternate sides), and the levels are read from the
// higher cell's down.
t_alt_max_VO StepByStepProfile(std::int64_t high, std::int64_t low, int steps) {
  const std::int64_t d = high - low;
  if (d <= 0) return {};
  const std::int64_t centre = d - (d / 2 + 1);
  const std::int64_t side = d % 2 == 0 ? 1 : -1;
  std::vector<std::int64_t> levels;
  for (int i = 1; i <= steps - 1; ++i) {
    const std::int64_t place = (i - 1) % d;
    const std::int64_t out = (place + 1) / 2;
    levels.push_back(place % 2 == 1 ? centre + side * out : centre - side * out);
  }
  std::sort(levels.begin(), levels.end());
  t_alt_max_VO profile;
  for (const std::int64_t level : levels) profile.push_back(std::int32_t(high - level));
  return profile;
}

}  // namespace

TEST(SightProfile, FallsFromTheHigherSideSpreadOverTheLevels) {
  const std::tuple<int, int, t_alt_max_VO> cases[] = {
      {2, 4, {2, 2, 1}},
      {3, 4, {3, 2, 1}},
      {3, 6, {3, 3, 2, 2, 1}},
      {4, 4, {4, 3, 2}},
      {4, 6, {4, 3, 3, 2, 1}},
      {6, 4, {5, 4, 3}},
      {1, 5, {1, 1, 1, 1}},
      {2, 2, {2}},
      {5, 11, {5, 5, 4, 4, 3, 3, 2, 2, 1, 1}},
  };
  for (const auto& [difference, steps, expected] : cases)
    EXPECT_EQ(expected, Profile(difference, steps)) << difference << " levels, " << steps;
}

TEST(SightProfile, CountsEachLevelAsTheStepsThatFallOnItWouldGiveIt) {
  // Fewer, as many and more steps than levels; both parities of the difference; heights far
  // apart and lines of no intermediate step.
  const std::int32_t heights[] = {-1000, -7, -1, 0, 1, 2, 3, 4, 5, 8, 13, 40, 999, 1000};
  for (const std::int32_t high : heights)
    for (const std::int32_t low : heights)
      for (int steps = -1; steps <= 90; ++steps) {
        t_celda h, l;
        h.altura = high;
        l.altura = low;
        t_alt_max_VO profile = {99};
        AlturasLineaVision(h, l, steps, profile);
        ASSERT_EQ(StepByStepProfile(high, low, steps), profile)
            << high << " over " << low << ", " << steps << " steps";
      }
}

TEST(Sight, LevelGroundIsBlockedOnlyTwoLevelsUp) {
  t_tablero board = PaintedBoard(1, 5);
  EXPECT_TRUE(Sees(board, 0, 0, 0, 4));
  board[0][2].altura = 1;
  EXPECT_TRUE(Sees(board, 0, 0, 0, 4));
  board[0][2].altura = 2;
  EXPECT_FALSE(Sees(board, 0, 0, 0, 4));
  EXPECT_FALSE(Sees(board, 0, 4, 0, 0));
}

TEST(Sight, ForestBetweenLevelCellsBlocksFromTheirHeightUp) {
  t_tablero board = PaintedBoard(1, 5);
  board[0][2] = CeldaPintada(0, 2, tipo_bosque, 0);
  EXPECT_FALSE(Sees(board, 0, 0, 0, 4));
  board[0][2].altura = -1;
  EXPECT_TRUE(Sees(board, 0, 0, 0, 4));
}

TEST(Sight, ForestHidesTheObservedCellEvenFromANeighbour) {
  t_tablero board = PaintedBoard(2, 2);
  board[0][0] = CeldaPintada(0, 0, tipo_bosque, 0);
  EXPECT_FALSE(Sees(board, 0, 0, 0, 1, contenido_enemigo));
  // The cover is the observed cell's: from the forest, the neighbour is seen.
  EXPECT_TRUE(Sees(board, 0, 1, 0, 0, contenido_enemigo));
}

TEST(Sight, SlopeIsBlockedAboveTheProfileTracedFromTheHigherCell) {
  // Height 3 at column 0 and 0 at column 4: the line stands 3, 2, 1 over columns 1 to 3.
  t_tablero board = PaintedBoard(1, 5);
  board[0][0].altura = 3;
  const auto both_ways = [&] {
    return std::pair{Sees(board, 0, 0, 0, 4), Sees(board, 0, 4, 0, 0)};
  };
  EXPECT_EQ(std::pair(true, true), both_ways());
  board[0][2].altura = 2;
  EXPECT_EQ(std::pair(true, true), both_ways());
  board[0][2].altura = 3;
  EXPECT_EQ(std::pair(false, false), both_ways());
  board[0][2].altura = 0;
  board[0][3] = CeldaPintada(0, 3, tipo_bosque, 1);
  EXPECT_EQ(std::pair(false, false), both_ways());
  board[0][3].altura = 0;
  EXPECT_EQ(std::pair(true, true), both_ways());

  // With the high end on the other side the profile runs the other way: column 1 lies at 1.
  board = PaintedBoard(1, 5);
  board[0][4].altura = 3;
  board[0][1].altura = 2;
  EXPECT_FALSE(Sees(board, 0, 0, 0, 4));
  board[0][4].altura = 0;
  board[0][0].altura = 3;
  EXPECT_TRUE(Sees(board, 0, 0, 0, 4));
}

TEST(Sight, LinePositionsRoundHalfToEven) {
  // From (column 0, row 0) to (column 4, row 2) the line crosses rows 0.5 and 1.5, which name
  // rows 0 and 2.
  const std::tuple<int, int, bool> blockers[] = {
      {1, 1, true}, {0, 1, false}, {1, 3, true}, {2, 3, false}, {1, 2, false}};
  for (const auto& [row, column, visible] : blockers) {
    t_tablero board = PaintedBoard(3, 5);
    board[row][column].altura = 2;
    EXPECT_EQ(visible, Sees(board, 0, 0, 2, 4)) << row << "," << column;
  }
}

TEST(Sight, LinePositionsAccumulateByRepeatedAddition) {
  // 14 columns and 3 rows: seven steps of 3/14 add up to just under 1.5, so column 7 is read
  // in row 1, where an exact 1.5 would name row 2.
  t_tablero board = PaintedBoard(4, 15);
  board[1][7].altura = 2;
  EXPECT_FALSE(Sees(board, 0, 0, 3, 14));
  board[1][7].altura = 0;
  board[2][7].altura = 2;
  EXPECT_TRUE(Sees(board, 0, 0, 3, 14));
}

TEST(Sight, RangeDependsOnTheObserversRole) {
  t_tablero board = PaintedBoard(1, 21);
  t_configuracion settings;  // both ranges 18
  EXPECT_FALSE(Sees(board, 0, 0, 0, 20, contenido_enemigo, settings));
  EXPECT_TRUE(Sees(board, 0, 0, 0, 20, contenido_ninguno, settings));
  EXPECT_TRUE(Sees(board, 0, 0, 0, 20, contenido_impacto, settings));
  settings.cap_adquisicion_enemigo = 20;
  EXPECT_TRUE(Sees(board, 0, 0, 0, 20, contenido_enemigo, settings));

  settings.cap_adquisicion_unidad = 5;
  EXPECT_FALSE(Sees(board, 0, 8, 0, 0, contenido_origen, settings));
  EXPECT_TRUE(Sees(board, 0, 5, 0, 0, contenido_origen, settings));
  // The other way round the observer stands on plain ground: no range limit.
  board[0][0].contenido = contenido_origen;
  EXPECT_TRUE(Sees(board, 0, 0, 0, 8, contenido_ninguno, settings));
}

TEST(Sight, NothingBetweenTwentyCellsHelpsAnEnemyOfRangeEighteen) {
  t_tablero board = PaintedBoard(1, 21);
  board[0][20].altura = 3;
  EXPECT_FALSE(Sees(board, 0, 0, 0, 20, contenido_enemigo));
}

TEST(SightProfile, HeightsFarApartGiveTheLevelsVisitedWithoutCountingEveryLevel) {
  // More levels than steps: each step lands on its own level, in the cycle's order.
  EXPECT_EQ((t_alt_max_VO{5, 4, 3}), Profile(6, 4));
  t_celda high, low;
  high.altura = 2147483647;
  low.altura = -2147483647 - 1;
  t_alt_max_VO profile;
  AlturasLineaVision(high, low, 3, profile);
  ASSERT_EQ(2u, profile.size());
  EXPECT_GT(profile[0], profile[1]);
  EXPECT_LT(profile[0], high.altura);
  EXPECT_GT(profile[1], low.altura);
}
