/*
 * Checks, entry by entry, how the two pheromone tables start, evaporate, take deposits and are
 * penalised. Apart from the constants test, each test has a SearchFixture prepare a board, works
 * on the state from f.e() and compares feromona_f and feromona_s with values worked out by hand.
 * Both tables share one index, which e.Movimiento gives for a cell and a step. Tests that must
 * show an update stayed local copy both tables first and pass the copies to ExpectUntouchedBut.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "search_fixture.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;  // (row, column)

// RHO is a single, so widened it is about 0.1000000015 and not 0.1. Expected values are built from
// it because EXPECT_DOUBLE_EQ would notice the difference.
const double rho = double(t_configuracion{}.RHO);

// Indexes the board without a bounds check, so the board must be prepared first and the cells must
// lie on it.
t_camino PathOf(const t_estado_gorv& e, const Positions& cells) {
  t_camino path;
  for (auto [r, c] : cells) path.push_back(e.tablero[r][c]);
  return path;
}

// The costs are taken as given and need not match the path, which lets a test choose round numbers
// for the deposit.
t_solucion Solution(const t_estado_gorv& e, double ff, double fs, const Positions& cells) {
  t_solucion s;
  s.ff = ff;
  s.fs = fs;
  s.camino = PathOf(e, cells);
  return s;
}

// The front in the order given, as the archive holds it.
void AddToFront(t_estado_gorv& e, const t_solucion& s) {
  // The count is kept beside the vector, so it is set again from the size after each push to hold
  // the two in step.
  e.frente_pareto.soluciones.push_back(s);
  e.frente_pareto.num_soluciones = std::int32_t(e.frente_pareto.soluciones.size());
}

// Expects every entry of both tables to equal its value in `before_f` / `before_s`, except the
// listed moves.
void ExpectUntouchedBut(const t_estado_gorv& e, const std::vector<double>& before_f,
                        const std::vector<double>& before_s,
                        const std::vector<std::size_t>& moves) {
  // The loop runs over the size of feromona_f and reads all four tables with it, so they must be
  // equally long. ASSERT stops at the first entry that differs instead of printing one failure for
  // each.
  for (std::size_t m = 0; m < e.feromona_f.size(); ++m) {
    if (std::find(moves.begin(), moves.end(), m) != moves.end()) continue;
    ASSERT_EQ(before_f[m], e.feromona_f[m]) << "entry " << m;
    ASSERT_EQ(before_s[m], e.feromona_s[m]) << "entry " << m;
  }
}

}  // namespace

// The constants the pheromone start and its floor are made of.
TEST(PheromoneConstants, HoldTheirSinglePrecisionValues) {
  EXPECT_EQ(1e-20, feromona_minima);
  EXPECT_EQ(5.0f, factor_recursos);
  EXPECT_EQ(8.0f, factor_salud);
}

TEST(PheromoneStart, TheRunFillsEveryEntryWithTheMapsInitialValue) {
  struct Case {
    int rows, columns;
    float tau0_f, tau0_s;
  };
  // The starting value is 1 / (cells x factor): 30 x 30 cells give 900 x 5 = 4500 and 900 x 8 =
  // 7200, and 10 x 20 cells give 1000 and 1600.
  const Case cases[] = {
      {30, 30, 1.0f / 4500.0f, 1.0f / 7200.0f},
      {10, 20, 1.0f / 1000.0f, 1.0f / 1600.0f},
  };
  for (const Case& c : cases) {
    SearchFixture f;
    ASSERT_NO_FATAL_FAILURE(StartLoop(
        f, BoardWithObstacleAndEnemy(c.rows, c.columns, {3, 3}, {5, 6}), BucleIteraciones));
    t_estado_gorv& e = f.e();
    EXPECT_EQ(c.tau0_f, e.tau0_f) << c.rows << " x " << c.columns;
    EXPECT_EQ(c.tau0_s, e.tau0_s) << c.rows << " x " << c.columns;
    ASSERT_EQ(std::size_t(c.rows) * c.columns * movimientos_por_celda, e.feromona_f.size());
    // Impossible moves too: off the board, into the obstacle, out of the enemy.
    ExpectEntriesBut(e.feromona_f, {}, double(c.tau0_f));
    ExpectEntriesBut(e.feromona_s, {}, double(c.tau0_s));
    EXPECT_EQ(0, e.frente_pareto.num_soluciones);
  }
}

TEST(PheromoneStart, TheSafestValueComesFirst) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(3, 3, 2, 0, 0, 2)));
  t_estado_gorv& e = f.e();
  // The value for feromona_s is the first argument and the one for feromona_f the second. Both are
  // floats, so swapped arguments would still compile.
  InicializarFeromona(e, 0.25f, 0.5f);
  for (std::size_t m = 0; m < e.feromona_f.size(); ++m) {
    ASSERT_EQ(0.5, e.feromona_f[m]);
    ASSERT_EQ(0.25, e.feromona_s[m]);
  }
}

TEST(PheromoneLocal, EasesTheOneMoveTowardsTheInitialValue) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  t_estado_gorv& e = f.e();
  // A 5 x 5 board has 25 cells, which gives 25 x 5 = 125 and 25 x 8 = 200.
  e.tau0_f = 1.0f / 125.0f;
  e.tau0_s = 1.0f / 200.0f;
  InicializarFeromona(e, e.tau0_s, e.tau0_f);
  const t_celda& a = e.tablero[2][2];
  const t_celda& b = e.tablero[1][3];
  // The last two arguments are the row and column steps plus one. From (2, 2) to (1, 3) the step
  // is -1, +1, hence 0, 2; the way back is +1, -1, hence 2, 0.
  const std::size_t ab = e.Movimiento(2, 2, 0, 2);
  const std::size_t ba = e.Movimiento(1, 3, 2, 0);

  // At tau0 it stays at tau0.
  ActualizacionLocal(e, a, b);
  EXPECT_DOUBLE_EQ(double(e.tau0_f), e.feromona_f[ab]);
  EXPECT_DOUBLE_EQ(double(e.tau0_s), e.feromona_s[ab]);

  // Two different values, both away from tau0, so that a mix-up of the tables would show.
  e.feromona_f[ab] = 0.5;
  e.feromona_s[ab] = 0.25;
  const std::vector<double> before_f = e.feromona_f, before_s = e.feromona_s;
  ActualizacionLocal(e, a, b);
  // 0.9 of the old value plus 0.1 of tau0, with RHO as a single.
  EXPECT_DOUBLE_EQ((1.0 - rho) * 0.5 + rho * double(1.0f / 125.0f), e.feromona_f[ab]);
  // RHO as a single moves the result by less than 1e-9 from the plain decimal sum, well inside the
  // tolerance.
  EXPECT_NEAR(0.45 + 0.0008, e.feromona_f[ab], 1e-8);
  EXPECT_DOUBLE_EQ((1.0 - rho) * 0.25 + rho * double(1.0f / 200.0f), e.feromona_s[ab]);
  EXPECT_NEAR(0.225 + 0.0005, e.feromona_s[ab], 1e-8);
  // The way back is another move.
  EXPECT_EQ(before_f[ba], e.feromona_f[ba]);
  ExpectUntouchedBut(e, before_f, before_s, {ab});
}

TEST(PheromoneGlobal, EachFrontPathDepositsByItsCosts) {
  // df and ds are what rho is divided by in the deposit. With the first weights 30 / 1 + 15 = 45
  // and 11 / 20 + 5.5 = 6.05; with the others 30 / 0.5 + 15 = 75 and 11 / 4 + 5.5 = 8.25.
  struct Case {
    const char* name;
    float weight_f, weight_s;
    double ff, fs, df, ds;
  };
  // Df = ff / (2 WEIGHT_EV1_HZ) + ff / 2 and Ds likewise with WEIGHT_EV2_HZ.
  const Case cases[] = {
      {"default weights", 0.5f, 10.0f, 30.0, 11.0, 45.0, 6.05},
      {"other weights", 0.25f, 2.0f, 30.0, 11.0, 75.0, 8.25},
  };
  for (const Case& c : cases) {
    SearchFixture f;
    f.settings.WEIGHT_EV1_HZ = c.weight_f;
    f.settings.WEIGHT_EV2_HZ = c.weight_s;
    ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
    t_estado_gorv& e = f.e();
    InicializarFeromona(e, 0.004f, 0.002f);
    AddToFront(e, Solution(e, c.ff, c.fs, {{4, 0}, {3, 0}, {3, 1}}));
    const std::vector<double> before_f = e.feromona_f, before_s = e.feromona_s;
    ActualizacionGlobal(e);
    // Three cells make two moves; the last cell of a path starts none.
    const std::vector<std::size_t> moves = {e.Movimiento(4, 0, 0, 1), e.Movimiento(3, 0, 1, 2)};
    for (std::size_t m : moves) {
      EXPECT_DOUBLE_EQ((1.0 - rho) * double(0.002f) + rho / c.df, e.feromona_f[m]) << c.name;
      EXPECT_DOUBLE_EQ((1.0 - rho) * double(0.004f) + rho / c.ds, e.feromona_s[m]) << c.name;
    }
    ExpectUntouchedBut(e, before_f, before_s, moves);
  }
}

TEST(PheromoneGlobal, ThirtyCostDepositsATenthOfOneFortyFifth) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  t_estado_gorv& e = f.e();
  // With nothing to evaporate, the deposit alone is left: 0.1 / 45, about 0.00222.
  InicializarFeromona(e, 0.0f, 0.0f);
  AddToFront(e, Solution(e, 30.0, 30.0, {{4, 0}, {3, 0}}));
  ActualizacionGlobal(e);
  EXPECT_NEAR(0.1 / 45.0, e.feromona_f[e.Movimiento(4, 0, 0, 1)], 1e-10);
  EXPECT_DOUBLE_EQ(rho / 45.0, e.feromona_f[e.Movimiento(4, 0, 0, 1)]);
}

TEST(PheromoneGlobal, AMoveSharedByTwoFrontPathsIsReinforcedTwice) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  t_estado_gorv& e = f.e();
  InicializarFeromona(e, 0.004f, 0.002f);
  // Both paths start with the move (4, 0) to (3, 0), updated in front order.
  AddToFront(e, Solution(e, 30.0, 11.0, {{4, 0}, {3, 0}, {3, 1}}));
  AddToFront(e, Solution(e, 15.0, 22.0, {{4, 0}, {3, 0}, {2, 0}}));
  ActualizacionGlobal(e);
  // Evaporation comes with each path, not once per update, so the order of the front matters. The
  // shared entry goes from 0.002 to 0.0018 + 0.00222 = 0.00402, then to 0.00362 + 0.00444 =
  // 0.00806; the other order would end near 0.00784.
  const double once_f = (1.0 - rho) * double(0.002f) + rho / 45.0;
  const double once_s = (1.0 - rho) * double(0.004f) + rho / 6.05;
  // Df 22.5 and Ds 12.1 for the second path.
  EXPECT_DOUBLE_EQ((1.0 - rho) * once_f + rho / 22.5, e.feromona_f[e.Movimiento(4, 0, 0, 1)]);
  EXPECT_DOUBLE_EQ((1.0 - rho) * once_s + rho / 12.1, e.feromona_s[e.Movimiento(4, 0, 0, 1)]);
  EXPECT_DOUBLE_EQ(once_f, e.feromona_f[e.Movimiento(3, 0, 1, 2)]);
  EXPECT_DOUBLE_EQ((1.0 - rho) * double(0.002f) + rho / 22.5,
                   e.feromona_f[e.Movimiento(3, 0, 0, 1)]);
}

TEST(PheromoneGlobal, AnEmptyFrontChangesNothing) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  t_estado_gorv& e = f.e();
  InicializarFeromona(e, 0.004f, 0.002f);
  const std::vector<double> before_f = e.feromona_f, before_s = e.feromona_s;
  // Without a path there is no evaporation either, so both tables must come out exactly equal.
  ActualizacionGlobal(e);
  EXPECT_EQ(before_f, e.feromona_f);
  EXPECT_EQ(before_s, e.feromona_s);
}

TEST(PheromonePenalty, MultipliesWithAFloorForTinyPositiveEntries) {
  const double factor = 1.0 - 9.0 * rho;  // about 0.1
  struct Case {
    const char* name;
    double entry, factor, expected;
  };
  // A positive entry becomes the larger of entry x factor and 1e-20: 2e-20 x 0.1 = 2e-21 is raised
  // to 1e-20, while 4e-20 x 0.5 = 2e-20 stands. Zero must not be lifted to the floor.
  const Case cases[] = {
      {"at the floor", 1e-20, factor, 1e-20},
      {"below the floor after the penalty", 2e-20, factor, 1e-20},
      {"zero stays zero", 0.0, factor, 0.0},
      {"plain product", 0.5, 0.1, 0.05},
      {"just above the floor", 4e-20, 0.5, 2e-20},
      {"the run's factor", 1.0, factor, factor},
  };
  for (const Case& c : cases) {
    SearchFixture f;
    ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
    t_estado_gorv& e = f.e();
    InicializarFeromona(e, 0.004f, 0.002f);
    const std::size_t m = e.Movimiento(2, 2, 1, 2);
    e.feromona_f[m] = c.entry;
    e.feromona_s[m] = c.entry;
    const std::vector<double> before_f = e.feromona_f, before_s = e.feromona_s;
    PenalizarMovimiento(e, e.tablero[2][2], e.tablero[2][3], c.factor);
    // This comparison is relative, a few units in the last place, so it still tells values near
    // 1e-20 apart where a fixed tolerance would not.
    EXPECT_DOUBLE_EQ(c.expected, e.feromona_f[m]) << c.name;
    EXPECT_DOUBLE_EQ(c.expected, e.feromona_s[m]) << c.name;
    ExpectUntouchedBut(e, before_f, before_s, {m});
  }
}
