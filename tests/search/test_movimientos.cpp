/*
 * Checks how a step is allowed and what a path costs, on small boards prepared by the fixture. The
 * first group asks for the reachable neighbours of a cell and compares them in order, since a
 * choice refers to a candidate by its place in the list. The second looks up a cell in the first n
 * cells of a path, the notion of visited that the neighbour search also uses. The last evaluates
 * hand-made paths, adding step costs and exposure into ff for resources and fs for health.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "search_fixture.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;  // (row, column)

// Widened from float, which is not the double 0.1. The tests at the exact budget need this very
// value.
const double normal_health = double(0.1f);
const double forest_health = double(0.3f);

// Turns cells into (row, column), that is (y, x), and keeps their order, so a comparison also
// checks the order of the list.
Positions Rows(const t_alcanzables& list) {
  Positions out;
  for (const t_celda& c : list) out.emplace_back(c.y, c.x);
  return out;
}

// The reachable cells of (row, column) with no path and the given budgets.
Positions Reachable(const t_estado_gorv& e, int row, int column, double resources = 2000.0,
                    double health = 1000.0) {
  t_alcanzables list;
  const std::int32_t n =
      CeldasAlcanzables(e, e.tablero[row][column], false, {}, list, 0, resources, health);
  // The returned count must agree with the list, which starts out empty here.
  EXPECT_EQ(n, list.size());
  return Rows(list);
}

// Takes the cells from the state's own board, so heights, terrain and contents are those that were
// prepared.
t_camino PathOf(const t_estado_gorv& e, const Positions& cells) {
  t_camino path;
  for (auto [r, c] : cells) path.push_back(e.tablero[r][c]);
  return path;
}

}  // namespace

TEST(ReachableCells, RowAboveThenOwnRowThenRowBelowWithoutTheParityCorners) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(10, 10, 9, 0, 0, 9)));
  struct Case {
    const char* name;
    int row, column;
    Positions expected;
  };
  // An even column drops the two lower corners, an odd one the two upper: (5, 4) lacks (6, 3) and
  // (6, 5), and (5, 3) lacks (4, 2) and (4, 4). Cells off the board are skipped, leaving two
  // neighbours in the corners shown.
  const Case cases[] = {
      {"even column", 5, 4, {{4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 5}, {6, 4}}},
      {"odd column", 5, 3, {{4, 3}, {5, 2}, {5, 4}, {6, 2}, {6, 3}, {6, 4}}},
      {"top left corner", 0, 0, {{0, 1}, {1, 0}}},
      {"bottom right corner", 9, 9, {{8, 9}, {9, 8}}},
      {"top edge, odd column", 0, 5, {{0, 4}, {0, 6}, {1, 4}, {1, 5}, {1, 6}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Reachable(f.e(), c.row, c.column)) << c.name;
}

TEST(ReachableCells, TerrainAndBudgetsDecide) {
  struct Case {
    const char* name;
    std::function<void(t_tablero&)> paint;
    double resources, health;
    Positions expected;
  };
  // The six neighbours of (5, 4), the cell each case starts from.
  const Positions all = {{4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 5}, {6, 4}};
  const Case cases[] = {
      {"two levels up and down pass, three do not",
       [](t_tablero& b) {
         b[4][4].altura = 2;
         b[6][4].altura = 3;
         b[5][3].altura = -3;
         b[5][5].altura = -2;
       },
       2000.0,
       1000.0,
       {{4, 3}, {4, 4}, {4, 5}, {5, 5}}},
      {"height difference counts from the current cell",
       [](t_tablero& b) {
         // From height -1, the cell at 2 is three levels up and refused, while the one at 1 is two
         // up and passes. Measured from level 0, both would pass.
         b[5][4].altura = -1;
         b[4][3].altura = 2;
         b[4][4].altura = 1;
       },
       2000.0,
       1000.0,
       {{4, 4}, {4, 5}, {5, 3}, {5, 5}, {6, 4}}},
      {"obstacle and enemy",
       [](t_tablero& b) {
         b[4][4] = CeldaPintada(4, 4, tipo_obstaculo, 0);
         b[6][4].contenido = contenido_enemigo;
       },
       2000.0,
       1000.0,
       {{4, 3}, {4, 5}, {5, 3}, {5, 5}}},
      {"health exactly the cost", [](t_tablero&) {}, 2000.0, normal_health, {}},
      {"health just above the cost", [](t_tablero&) {}, 2000.0, std::nextafter(normal_health, 1.0),
       all},
      {"resources exactly the cost", [](t_tablero&) {}, 1.0, 1000.0, {}},
      {"resources just above the cost", [](t_tablero&) {}, std::nextafter(1.0, 2.0), 1000.0, all},
      // Climbing one level costs 2, two levels 3, descending two levels 2.
      {"resources for some steps only",
       [](t_tablero& b) {
         // A budget of 2.5 covers the steps costing 2 but not the two-level climb at 3, so only
         // (4, 4) drops out. A budget has to exceed the cost; equalling it is not enough.
         b[4][3].altura = 1;
         b[4][4].altura = 2;
         b[5][3].altura = -2;
       },
       2.5,
       1000.0,
       {{4, 3}, {4, 5}, {5, 3}, {5, 5}, {6, 4}}},
      {"a lethal zone needs more than its lethality",
       [](t_tablero& b) { b[4][4] = CeldaPintada(4, 4, tipo_normal, 0, contenido_impacto, 50.0); },
       2000.0,
       50.0,
       {{4, 3}, {4, 5}, {5, 3}, {5, 5}, {6, 4}}},
  };
  for (const Case& c : cases) {
    t_tablero board = BoardWithEnds(10, 10, 9, 0, 0, 9);
    // Painting must come before Prepare, which builds the state from the board.
    c.paint(board);
    SearchFixture f;
    ASSERT_EQ(t_preparacion::lista, f.Prepare(board)) << c.name;
    EXPECT_EQ(c.expected, Reachable(f.e(), 5, 4, c.resources, c.health)) << c.name;
  }
}

TEST(ReachableCells, VisitedCellsAreLeftOutOnlyWhenAsked) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(10, 10, 9, 0, 0, 9)));
  const t_estado_gorv& e = f.e();
  // The current cell stands at index 2 and (5, 5) at index 3, so n = 2 leaves (5, 5) reachable
  // although it is in the path.
  const t_camino path = PathOf(e, {{4, 4}, {5, 3}, {5, 4}, {5, 5}});
  const t_celda& current = e.tablero[5][4];
  struct Case {
    bool exclude;
    int n;
    Positions expected;
  };
  const Case cases[] = {
      {true, 4, {{4, 3}, {4, 5}, {6, 4}}},
      // Only the first n path cells count as visited.
      {true, 2, {{4, 3}, {4, 5}, {5, 5}, {6, 4}}},
      {true, 0, {{4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 5}, {6, 4}}},
      {false, 4, {{4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 5}, {6, 4}}},
  };
  for (const Case& c : cases) {
    t_alcanzables list;
    EXPECT_EQ(std::int32_t(c.expected.size()),
              CeldasAlcanzables(e, current, c.exclude, path, list, c.n, 2000.0, 1000.0));
    EXPECT_EQ(c.expected, Rows(list)) << c.exclude << " " << c.n;
  }
}

TEST(PathPosition, FirstMatchingCellAmongTheFirstN) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(10, 10, 9, 0, 0, 9)));
  const t_estado_gorv& e = f.e();
  // (5, 3) appears at indices 1 and 3, so the lookup has to return the earlier one.
  const t_camino path = PathOf(e, {{4, 4}, {5, 3}, {5, 4}, {5, 3}});
  t_celda moved = e.tablero[5][3];
  moved.altura = 3;  // only the position matters
  EXPECT_EQ(1, PosicionEnCamino(moved, path, 4));
  EXPECT_EQ(0, PosicionEnCamino(e.tablero[4][4], path, 4));
  // n is a count, not a last index: the cell at index 2 is missed with n = 2 and found with n = 3.
  EXPECT_EQ(-1, PosicionEnCamino(e.tablero[5][4], path, 2));
  EXPECT_EQ(2, PosicionEnCamino(e.tablero[5][4], path, 3));
  EXPECT_EQ(-1, PosicionEnCamino(e.tablero[3][5], path, 4));
  EXPECT_EQ(-1, PosicionEnCamino(e.tablero[4][4], path, 0));
}

namespace {

// Origin (1, 0) at height 0; an enemy at (0, 1) sees its neighbours: the normal target (1, 1)
// one level up and a lethal zone (2, 0).
t_tablero ExposedStart() {
  t_tablero board = BoardWithEnds(3, 3, 1, 0, 1, 1);
  board[1][1].altura = 1;
  board[0][1].contenido = contenido_enemigo;
  board[2][0] = CeldaPintada(2, 0, tipo_normal, 0, contenido_impacto, 50.0);
  return board;
}

}  // namespace

TEST(PathEvaluation, OneExposedClimbToTheTarget) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(ExposedStart()));
  t_estado_gorv& e = f.e();
  // Guards the setup: the target must be fully exposed, or the 0.5 and 10.0 expected below would
  // not be charged.
  ASSERT_EQ(0.0, e.ocultacion[e.Celda(1, 1)]);
  // Ample and zero budgets must give the same costs: the evaluation measures a path and does not
  // judge whether it is affordable.
  for (auto [health, resources] : {std::pair{1000.0, 2000.0}, {0.0, 0.0}}) {
    t_solucion s;
    // Leftover values show that the evaluation starts its sums from zero instead of adding to what
    // was there.
    s.ff = s.fs = s.recursos_gastados = s.salud_perdida = 99.0;
    s.camino = PathOf(e, {{1, 0}, {1, 1}});
    EvaluarSolucion(e, s, health, resources);
    // Resources 1 + 1 for the climb, plus 0.5 for the exposure; health 0.1 plus 10.0.
    EXPECT_DOUBLE_EQ(2.5, s.ff);
    EXPECT_NEAR(10.1, s.fs, 1e-6);
    EXPECT_DOUBLE_EQ(10.0 + normal_health, s.fs);
    EXPECT_EQ(2.0, s.recursos_gastados);
    EXPECT_EQ(normal_health, s.salud_perdida);
    EXPECT_EQ(2u, s.camino.size()) << "the path is left as it was";
  }
}

TEST(PathEvaluation, ALethalZoneCostsItsLethalityInHealth) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(ExposedStart()));
  t_estado_gorv& e = f.e();
  ASSERT_EQ(0.0, e.ocultacion[e.Celda(2, 0)]);
  t_solucion s;
  s.camino = PathOf(e, {{1, 0}, {2, 0}});
  EvaluarSolucion(e, s, 1000.0, 2000.0);
  // The rounded figure is for the reader; the exact check after it pins the sum with the widened
  // 0.1f. fs then adds 10 for the exposure, which salud_perdida leaves out.
  EXPECT_NEAR(50.1, s.salud_perdida, 1e-6);
  EXPECT_EQ(50.0 + normal_health, s.salud_perdida);
  EXPECT_NEAR(60.1, s.fs, 1e-6);
  EXPECT_DOUBLE_EQ(1.5, s.ff);
  EXPECT_EQ(1.0, s.recursos_gastados);
}

TEST(PathEvaluation, TheOriginAloneCostsNothing) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(ExposedStart()));
  t_solucion s;
  s.ff = s.fs = s.recursos_gastados = s.salud_perdida = 7.0;
  // Costs belong to entered cells, so a path of one cell has no step to charge, and the old 7.0
  // values must become zero.
  s.camino = PathOf(f.e(), {{1, 0}});
  EvaluarSolucion(f.e(), s, 1000.0, 2000.0);
  EXPECT_EQ(0.0, s.ff);
  EXPECT_EQ(0.0, s.fs);
  EXPECT_EQ(0.0, s.recursos_gastados);
  EXPECT_EQ(0.0, s.salud_perdida);
  EXPECT_EQ(1u, s.camino.size());
}

TEST(PathEvaluation, ExposureIsWhatTheEnteredCellsLackInHiding) {
  // Origin (1, 0); forest (1, 1) two levels up; normal (2, 1) back at height 0.
  t_tablero board = BoardWithEnds(4, 4, 1, 0, 3, 3);
  board[1][1] = CeldaPintada(1, 1, tipo_bosque, 2);
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board));
  t_estado_gorv& e = f.e();
  // Fractions as the area mode gives them; the origin's value must not count.
  e.ocultacion[e.Celda(1, 0)] = 0.0;
  // A hiding of 0.25 leaves 0.75 exposed, adding 0.375 to ff and 7.5 to fs. The last cell, fully
  // hidden, adds nothing. Counting the origin would add a further 0.5 and 10.
  e.ocultacion[e.Celda(1, 1)] = 0.25;
  e.ocultacion[e.Celda(2, 1)] = 1.0;
  t_solucion s;
  s.camino = PathOf(e, {{1, 0}, {1, 1}, {2, 1}});
  EvaluarSolucion(e, s, 1000.0, 2000.0);
  // Resources: 3 + 2 up, then 1 + 1 for the two-level drop.
  EXPECT_DOUBLE_EQ(5.0 + 0.75 * 0.5 + 2.0, s.ff);
  EXPECT_DOUBLE_EQ(7.375, s.ff);
  // The spent resources and lost health exclude exposure: 5 + 2 = 7 here, against 7.375 in ff.
  EXPECT_EQ(7.0, s.recursos_gastados);
  EXPECT_NEAR(0.3 + 0.75 * 10.0 + 0.1, s.fs, 1e-6);
  EXPECT_DOUBLE_EQ(forest_health + normal_health, s.salud_perdida);
}
