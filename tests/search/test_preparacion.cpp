/*
 * Checks how a painted board is turned into the state a search starts from: how hidden each cell
 * is, what it costs in health, and how attractive each move is for the fast and the safe
 * objective. Apart from the first test, which calls the visibility function directly, the tests
 * build a board, pass it to Prepare and check the outcome it returns. Where that is lista, they go
 * on to read the tables through e(). The hidden values feed the move heuristics, so some heuristic
 * tests assert them first. Boards that must not be searched are checked by their outcome and by
 * the messages recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "geometria.h"
#include "search_fixture.h"

namespace {

// The editor paints its terrain costs as single-precision constants.
const double normal_health = double(0.1f);
// Widening 0.3f gives about 0.300000012 rather than 0.3, so the exact comparisons below need the
// constant built this way.
const double forest_health = double(0.3f);
const double water_health = double(0.5f);

// Marks an impossible move in the heuristic tables. It is above zero yet below every other
// positive double, so an exact comparison tells it from a real value.
constexpr double smallest = std::numeric_limits<double>::denorm_min();

// Celda turns row and column into an index of the flat table. 1.0 means fully hidden and 0.0 fully
// seen; the index is not range checked here.
double Hidden(t_estado_gorv& e, int row, int column) {
  return e.ocultacion[e.Celda(row, column)];
}

// Only the enemy mode is set; the other parameters keep their defaults.
t_parametros_gorv KnownEnemies(bool known) {
  t_parametros_gorv parameters;
  parameters.enemigos_conocidos = known;
  return parameters;
}

}  // namespace

// Each case paints a fresh 30 by 30 board, so no terrain carries over from one case to the next.
TEST(HiddenFraction, CountsTheCellsTheCentreCannotSee) {
  struct Case {
    const char* name;
    std::function<void(t_tablero&)> paint;
    int row, column, radius;
    // Shares of the cells within the radius, leaving out the centre; the two add up to 1 in each
    // case.
    double hidden, visible;
  };
  const Case cases[] = {
      {"open flat map, radius 18", [](t_tablero&) {}, 15, 15, 18, 0.0, 1.0},
      {"open flat map, corner", [](t_tablero&) {}, 0, 0, 18, 0.0, 1.0},
      // Six neighbours of an even column, two of them forest: forest is never seen.
      {"two forest neighbours",
       [](t_tablero& b) {
         // Column 2 is even, so its side neighbours lie on rows 1 and 2. That makes (1, 1) and (3,
         // 2) two of the six neighbours of (2, 2).
         b[1][1] = CeldaPintada(1, 1, tipo_bosque, 0);
         b[3][2] = CeldaPintada(3, 2, tipo_bosque, 0);
       },
       2, 2, 1, 2.0 / 6.0, 4.0 / 6.0},
      // Forest beyond the radius does not count.
      {"forest out of the radius",
       [](t_tablero& b) { b[4][2] = CeldaPintada(4, 2, tipo_bosque, 0); }, 2, 2, 1, 0.0, 1.0},
      // The corner of an even column has two neighbours on the board.
      {"corner with one forest neighbour",
       [](t_tablero& b) { b[0][1] = CeldaPintada(0, 1, tipo_bosque, 0); }, 0, 0, 1, 0.5, 0.5},
      // The unit's own sensor range limits what its origin cell sees: with range 1 the twelve
      // cells of the second ring are out of sight.
      {"origin with unit range 1", [](t_tablero& b) { b[10][10].contenido = contenido_origen; }, 10,
       10, 2, 12.0 / 18.0, 6.0 / 18.0},
  };
  t_configuracion settings;
  // This range is set for all the cases, yet the radius 18 ones still expect to see everything: it
  // counts only when the centre holds the origin. There, radius 2 covers 6 + 12 = 18 cells and
  // range 1 leaves 6 of them in sight.
  settings.cap_adquisicion_unidad = 1;
  for (const Case& c : cases) {
    t_tablero board = PaintedBoard(30, 30);
    c.paint(board);
    const t_fraccion_oculta f =
        FraccionOculta(board[c.row][c.column], c.radius, board, 30, 30, settings);
    // The comparison allows a few units in the last place, as shares such as 2/6 have no exact
    // binary form.
    EXPECT_DOUBLE_EQ(c.hidden, f.oculta) << c.name;
    EXPECT_DOUBLE_EQ(c.visible, f.visible) << c.name;
  }
}

TEST(HiddenValues, OpenFlatMapWithoutEnemiesIsSeenEverywhere) {
  SearchFixture f;
  // The arguments are rows, columns, then row and column of the origin and row and column of the
  // target: here (29, 0) and (0, 29). Stopping on failure matters, because the checks after it
  // read tables that only a finished set-up fills.
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(30, 30, 29, 0, 0, 29)));
  EXPECT_EQ(0, f.e().num_enemigos);
  // The origin is left out: the unit's own sensor range cuts the far corners of its area.
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 30; ++c)
      if (r != 29 || c != 0) {
        // Asserting stops at the first wrong cell instead of reporting up to 899 of them.
        ASSERT_EQ(0.0, Hidden(f.e(), r, c)) << r << "," << c;
      }
}

namespace {

// Three rows, an enemy at the left end of the middle row with a forest cell above it, an
// obstacle two cells along its row (level obstacles hide nothing) and, at (0, 2), a cell two
// levels up that hides (0, 4) behind it. The far right end is out of the enemy's range.
t_tablero EnemyRow() {
  t_tablero board = BoardWithEnds(3, 25, 0, 10, 2, 12);
  // Only the content changes, so the cell keeps its painted terrain and height.
  board[1][0].contenido = contenido_enemigo;
  board[0][0] = CeldaPintada(0, 0, tipo_bosque, 0);
  board[1][2] = CeldaPintada(1, 2, tipo_obstaculo, 0);
  board[0][2].altura = 2;
  return board;
}

}  // namespace

// With known enemies the values checked are all or nothing: 0.0 as soon as one enemy sees the
// cell, 1.0 when none does. Obstacle and enemy cells read 0.0 too, although no unit can enter
// them.
TEST(HiddenValues, KnownEnemiesHideOrExposeEachCell) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(EnemyRow(), KnownEnemies(true)));
  t_estado_gorv& e = f.e();
  EXPECT_EQ(1, e.num_enemigos);
  // The count outlives the list, so after set-up the number of enemies has to come from
  // num_enemigos, not from the size of the list.
  EXPECT_TRUE(e.lista_enemigos.empty()) << "the list is freed once the hidden values are known";
  EXPECT_EQ(0.0, Hidden(e, 1, 1)) << "next to the enemy";
  EXPECT_EQ(1.0, Hidden(e, 0, 0)) << "forest, however close the enemy";
  EXPECT_EQ(0.0, Hidden(e, 1, 2)) << "obstacle";
  EXPECT_EQ(0.0, Hidden(e, 1, 0)) << "enemy";
  EXPECT_EQ(0.0, Hidden(e, 0, 2)) << "the high cell itself is seen";
  EXPECT_EQ(1.0, Hidden(e, 0, 4)) << "behind the high cell";
  EXPECT_EQ(0.0, Hidden(e, 1, 18)) << "18 cells away, in range";
  // Together with the line above, this places the limit of the enemy's range at 18 cells or more
  // and below 22.
  EXPECT_EQ(1.0, Hidden(e, 1, 22)) << "22 cells away, out of range";
}

TEST(HiddenValues, AnyOneEnemySeeingACellExposesIt) {
  t_tablero board = EnemyRow();
  // The new enemy stands two cells from (1, 22), which the first enemy alone leaves hidden, and
  // twenty columns from (0, 4).
  board[1][24].contenido = contenido_enemigo;
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board, KnownEnemies(true)));
  EXPECT_EQ(2, f.e().num_enemigos);
  EXPECT_EQ(0.0, Hidden(f.e(), 1, 22)) << "the second enemy sees it";
  EXPECT_EQ(1.0, Hidden(f.e(), 0, 4)) << "neither sees it";
  EXPECT_EQ(1.0, Hidden(f.e(), 0, 0));
}

// The board still holds its enemy, but the set-up counts none and falls back on the share of
// surrounding cells that cannot be seen.
TEST(HiddenValues, UnknownEnemiesModeUsesTheAreaAroundEachCell) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(EnemyRow(), KnownEnemies(false)));
  t_estado_gorv& e = f.e();
  EXPECT_EQ(0, e.num_enemigos);
  // The enemy is not known: the far cell sees all of its flat surroundings.
  EXPECT_EQ(0.0, Hidden(e, 1, 22));
  EXPECT_EQ(0.0, Hidden(e, 1, 2)) << "obstacle";
  EXPECT_EQ(0.0, Hidden(e, 1, 0)) << "enemy";
}

namespace {

// Hills of random terrain, with the origin and target in opposite corners and `enemies`
// enemies scattered over it.
t_tablero RandomHills(int rows, int columns, int enemies, unsigned seed) {
  // The generator is seeded by the caller, so a failing board can be built again from the same
  // arguments.
  std::mt19937 random(seed);
  t_tablero board(rows, std::vector<t_celda>(columns));
  // Heights run from -1 to 5, enough relief for cells to block the view of others.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      board[r][c] = CeldaPintada(r, c, RandomTerrain(random), int(random() % 7) - 1);
  board[rows - 1][0].contenido = contenido_origen;
  board[0][columns - 1].contenido = contenido_destino;
  // Enemies stay off the outer rows and columns, so they cannot overwrite the ends in the corners.
  // This needs at least three rows and three columns, and since two draws may hit the same cell,
  // the board can hold fewer enemies than asked for.
  for (int i = 0; i < enemies; ++i)
    board[1 + random() % (rows - 2)][1 + random() % (columns - 2)].contenido = contenido_enemigo;
  return board;
}

}  // namespace

TEST(HiddenValues, AnyNumberOfThreadsGivesTheOneThreadValuesBitForBit) {
  struct Case {
    int enemies, radius;
  };
  // The first three cases have no enemy and so use the area around each cell, with a growing
  // radius; the last one takes the known enemies path.
  const Case cases[] = {{0, 1}, {0, 6}, {0, 12}, {4, 18}};
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of one thread.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (const Case& c : cases) {
    SearchFixture f;
    t_parametros_gorv parameters;
    parameters.radio_zvo = c.radius;
    ASSERT_EQ(t_preparacion::lista,
              f.Prepare(RandomHills(120, 120, c.enemies, 41u + unsigned(c.radius)), parameters));
    // The set-up's own values, on as many cores as it chose.
    const std::vector<double> set_up = f.e().ocultacion;
    // The calculation leaves the enemy list empty, so the map is loaded again before each new run;
    // a second run on the used state would have no enemies to work from.
    ASSERT_TRUE(CargarMapaBusqueda(f.e(), f.map_file));
    CalcularOcultacion(f.e(), 1);
    const std::vector<double> one = f.e().ocultacion;
    // Something on the map is hidden and something seen: the values are not all alike.
    ASSERT_NE(std::count(one.begin(), one.end(), 0.0), std::ptrdiff_t(one.size()));
    // Comparing with one sample value is enough: if all the cells were alike, the count would
    // equal the size whatever that value was.
    ASSERT_NE(std::count(one.begin(), one.end(), one[1]), std::ptrdiff_t(one.size()));
    // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
    EXPECT_EQ(0, std::memcmp(set_up.data(), one.data(), one.size() * sizeof(double)))
        << c.enemies << " enemies, radius " << c.radius;
    // 1000 threads is far more than the 120 rows or columns of the map, which tries the case of
    // more workers than lines to share out.
    for (const unsigned threads : {2u, 5u, cores, 1000u}) {
      ASSERT_TRUE(CargarMapaBusqueda(f.e(), f.map_file));
      CalcularOcultacion(f.e(), threads);
      // The sizes must agree first, or the byte comparison could read past the end of a shorter
      // table.
      ASSERT_EQ(one.size(), f.e().ocultacion.size());
      EXPECT_EQ(0, std::memcmp(one.data(), f.e().ocultacion.data(), one.size() * sizeof(double)))
          << c.enemies << " enemies, radius " << c.radius << ", " << threads << " threads";
      EXPECT_TRUE(f.e().lista_enemigos.empty());
    }
  }
}

// Terrain alone sets the cost of most cells: the forest cell has height 1 and still costs the
// plain forest value. Only the impact cell adds its lethality, 50 + 0.1, and an obstacle costs 0.
TEST(HealthCost, IsTheTerrainCostPlusLethality) {
  t_tablero board = BoardWithEnds(2, 3, 0, 0, 1, 2);
  board[0][1] = CeldaPintada(0, 1, tipo_agua, 0);
  board[0][2] = CeldaPintada(0, 2, tipo_bosque, 1);
  board[1][0] = CeldaPintada(1, 0, tipo_obstaculo, 0);
  board[1][1] = CeldaPintada(1, 1, tipo_normal, 0, contenido_impacto, 50.0);
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board));
  t_estado_gorv& e = f.e();
  EXPECT_EQ(normal_health, e.coste_salud[e.Celda(0, 0)]);
  EXPECT_EQ(water_health, e.coste_salud[e.Celda(0, 1)]);
  EXPECT_EQ(forest_health, e.coste_salud[e.Celda(0, 2)]);
  EXPECT_EQ(0.0, e.coste_salud[e.Celda(1, 0)]);
  EXPECT_EQ(50.0 + normal_health, e.coste_salud[e.Celda(1, 1)]);
  EXPECT_EQ(normal_health, e.coste_salud[e.Celda(1, 2)]);
}

namespace {

// A 6 x 6 flat map with an obstacle at (1, 1), an enemy at (1, 4) and a cell three levels up
// at (4, 4).
t_tablero MovesBoard() {
  t_tablero board = BoardWithEnds(6, 6, 5, 0, 0, 5);
  board[1][1] = CeldaPintada(1, 1, tipo_obstaculo, 0);
  board[1][4].contenido = contenido_enemigo;
  board[4][4].altura = 3;
  return board;
}

}  // namespace

TEST(MoveHeuristics, ImpossibleMovesHoldTheSmallestPositiveDouble) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(MovesBoard()));
  t_estado_gorv& e = f.e();
  ASSERT_EQ(4.9406564584124654e-324, smallest);
  struct Case {
    const char* name;
    // k and l give the step as row + k - 1 and column + l - 1, so (1, 1) stays in place. For
    // example, (2, 1) with k = 0, l = 1 leads to the obstacle at (1, 1).
    int row, column, k, l;
  };
  const Case cases[] = {
      {"into an obstacle", 2, 1, 0, 1},
      {"out of an obstacle", 1, 1, 1, 2},
      {"into an enemy", 2, 4, 0, 1},
      {"out of an enemy", 1, 4, 1, 2},
      {"off the top", 0, 2, 0, 1},
      {"off the left", 3, 0, 1, 0},
      {"off the bottom right", 5, 5, 2, 2},
      {"the cell itself", 3, 3, 1, 1},
      {"even column, lower left corner", 3, 2, 2, 0},
      {"even column, lower right corner", 3, 2, 2, 2},
      {"odd column, upper left corner", 3, 3, 0, 0},
      {"odd column, upper right corner", 3, 3, 0, 2},
  };
  for (const Case& c : cases) {
    // The functions answer for all nine steps, including the two corners that are no hex
    // neighbours, while the tables have no entry for those.
    EXPECT_EQ(smallest, HeuristicaRapida(e, c.row, c.column, c.k, c.l)) << c.name;
    EXPECT_EQ(smallest, HeuristicaSegura(e, c.row, c.column, c.k, c.l)) << c.name;
    // The tables hold the moves to the six hex neighbours alone, on the board or off it.
    if (HuecoMovimiento(c.column, c.k, c.l) < 0) {
      // The pretended 100 by 100 board keeps the real lower and right edges out of this check.
      // With 6 by 6, a step off those edges would pass as no neighbour even if its table entry
      // were wrongly missing.
      EXPECT_TRUE((c.k == 1 && c.l == 1) ||
                  !EsVecina(c.row, c.column, c.row + c.k - 1, c.column + c.l - 1, 100, 100))
          << c.name;
      continue;
    }
    // Moves that leave the board still have an entry, such as the step up from (0, 2), and it must
    // hold the marker.
    const std::size_t m = e.Movimiento(c.row, c.column, c.k, c.l);
    EXPECT_EQ(smallest, e.heuristica_f[m]) << c.name;
    EXPECT_EQ(smallest, e.heuristica_s[m]) << c.name;
  }
  // Every move of the obstacle and the enemy cell, whichever way, is impossible.
  for (auto [row, column] : {std::pair{1, 1}, {1, 4}})
    for (int k = 0; k < 3; ++k)
      for (int l = 0; l < 3; ++l) {
        if (HuecoMovimiento(column, k, l) < 0) continue;  // no hex neighbour: no entry
        EXPECT_EQ(smallest, e.heuristica_f[e.Movimiento(row, column, k, l)]);
        EXPECT_EQ(smallest, e.heuristica_s[e.Movimiento(row, column, k, l)]);
        // The move back from the neighbour uses the mirrored step 2 - k, 2 - l. From (1, 1), k =
        // 0, l = 1 leads to (0, 1), and from there k = 2, l = 1 returns.
        const int r2 = row + k - 1, c2 = column + l - 1;
        // No upper bound is tested because both cells lie well inside the board: r2 stays within 0
        // to 2 and c2 within 0 to 5. Moving either cell to the lower or right edge would call for
        // one.
        if (r2 < 0 || c2 < 0 || (k == 1 && l == 1)) continue;
        EXPECT_EQ(smallest, e.heuristica_f[e.Movimiento(r2, c2, 2 - k, 2 - l)]);
        EXPECT_EQ(smallest, e.heuristica_s[e.Movimiento(r2, c2, 2 - k, 2 - l)]);
      }
}

TEST(MoveHeuristics, EveryLegalMoveHasARealValueWhateverTheHeight) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(MovesBoard()));
  t_estado_gorv& e = f.e();
  int legal = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
          const int r2 = r + k - 1, c2 = c + l - 1;
          // Here the real 6 by 6 size is wanted, so that moves off the board are left out.
          if ((k == 1 && l == 1) || !EsVecina(r, c, r2, c2, 6, 6)) continue;
          const t_celda& a = e.tablero[r][c];
          const t_celda& b = e.tablero[r2][c2];
          if (a.tipo == tipo_obstaculo || b.tipo == tipo_obstaculo ||
              a.contenido == contenido_enemigo || b.contenido == contenido_enemigo)
            continue;
          ++legal;
          // The smallest legal value is far above any impossible entry.
          EXPECT_GT(e.heuristica_f[e.Movimiento(r, c, k, l)], 0.01)
              << r << "," << c << " " << k << l;
          EXPECT_GT(e.heuristica_s[e.Movimiento(r, c, k, l)], 0.01)
              << r << "," << c << " " << k << l;
        }
  // Guards against a loop that skips everything. The board has 170 moves between neighbours; the
  // obstacle and the enemy take away 12 each, which leaves 146.
  EXPECT_GT(legal, 100);
  // Climbing three levels is beyond the unit, but the tables do not judge heights: the move
  // from (4, 3) up to (4, 4) costs 1 + 3 resources.
  ASSERT_EQ(0.0, Hidden(e, 4, 4)) << "the enemy above sees it";
  const std::size_t up = e.Movimiento(4, 3, 1, 2);
  // The distance is the straight line over row and column indices, 4 rows and 1 column, not a
  // count of hex steps. The expected value is then about 0.005 + 0.206 = 0.211, with no hidden
  // term because the cell is seen.
  const double target_term = 1.0 / std::sqrt(16.0 + 1.0);  // (4, 4) to (0, 5)
  EXPECT_NEAR(0.1 * (1.0 / 20.0) + 0.85 * target_term, e.heuristica_f[up], 1e-6);
}

// The terms expected here are 1 / (5 x resources), 1 / (8 x health), 1 / distance and the hidden
// value, all taken for the cell entered. The fast objective weighs resources 0.1, target 0.85 and
// hidden 0.05; the safe one weighs health 0.1, hidden 0.85 and target 0.05.
TEST(MoveHeuristics, HandComputedMovesNextToAnEnemy) {
  // Enemy at (1, 1) next to both ends of the move between (2, 1), normal at height 0, and
  // (2, 2), forest at height 1, which the enemy cannot see. Target at (6, 5).
  t_tablero board = BoardWithEnds(8, 8, 7, 0, 6, 5);
  board[1][1].contenido = contenido_enemigo;
  board[2][2] = CeldaPintada(2, 2, tipo_bosque, 1);
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board, KnownEnemies(true)));
  t_estado_gorv& e = f.e();
  ASSERT_EQ(0.0, Hidden(e, 2, 1));
  ASSERT_EQ(1.0, Hidden(e, 2, 2));

  // Up into the forest: resources 3 + 1, health 0.3, 5 cells from the target (3 by 4).
  const std::size_t up = e.Movimiento(2, 1, 1, 2);
  // 0.005 + 0.17 + 0.05 = 0.225. The tolerance absorbs the rounding of the single-precision costs.
  EXPECT_NEAR(0.1 * (1.0 / 20.0) + 0.85 * 0.2 + 0.05 * 1.0, e.heuristica_f[up], 1e-6);
  EXPECT_NEAR(0.225, e.heuristica_f[up], 1e-6);
  // Health 0.3 gives 1 / (8 x 0.3) = 1 / 2.4, so the sum is 0.0417 + 0.85 + 0.01. Being hidden
  // dominates this objective.
  EXPECT_NEAR(0.1 * (1.0 / 2.4) + 0.85 * 1.0 + 0.05 * 0.2, e.heuristica_s[up], 1e-6);
  EXPECT_NEAR(0.9016667, e.heuristica_s[up], 1e-6);

  // Down out of it: resources 1 + 0.5, health 0.1, sqrt(32) from the target, exposed.
  const std::size_t down = e.Movimiento(2, 2, 1, 0);
  // Going down one level adds half a resource where going up adds a whole one, so the resource
  // term is 1 / (5 x 1.5) = 1 / 7.5.
  EXPECT_NEAR(0.1 / 7.5 + 0.85 / std::sqrt(32.0), e.heuristica_f[down], 1e-6);
  EXPECT_NEAR(0.1635935, e.heuristica_f[down], 1e-6);
  EXPECT_NEAR(0.1 / 0.8 + 0.05 / std::sqrt(32.0), e.heuristica_s[down], 1e-6);
  EXPECT_NEAR(0.1338388, e.heuristica_s[down], 1e-6);
}

TEST(MoveHeuristics, TheTargetPullsHarderOnTheFastestObjective) {
  // Open flat map, no enemy: nothing is hidden.
  t_tablero board = BoardWithEnds(7, 7, 6, 0, 3, 3);
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board));
  t_estado_gorv& e = f.e();
  int moves = 0;
  for (int r = 2; r <= 4; ++r)
    for (int c = 2; c <= 4; ++c) {
      // Picks the step that leads from (r, c) into the target at (3, 3): from row 2, k is 2, and
      // from row 4 it is 0.
      const int k = 3 - r + 1, l = 3 - c + 1;
      if ((r == 3 && c == 3) || !EsVecina(r, c, 3, 3, 7, 7)) continue;
      ++moves;
      const std::size_t m = e.Movimiento(r, c, k, l);
      // Target term 2.0, resources 1, health 0.1.
      EXPECT_NEAR(0.1 * 0.2 + 0.85 * 2.0, e.heuristica_f[m], 1e-6) << r << "," << c;
      // At distance zero 1 / distance has no value, so a fixed term replaces it: 2.0 for the fast
      // objective but 1.0 for the safe one. The totals are 1.72 and 0.175.
      EXPECT_NEAR(0.1 * (1.0 / 0.8) + 0.05 * 1.0, e.heuristica_s[m], 1e-6) << r << "," << c;
    }
  EXPECT_EQ(6, moves);
}

TEST(MoveHeuristics, ACellThatCostsNoHealthGetsTheFullHealthTerm) {
  t_tablero board = BoardWithEnds(7, 7, 6, 0, 3, 3);
  // A zero cost would make 1 / (8 x health) a division by zero, so the term is fixed at 2.0, above
  // the 1.25 of a normal cell.
  board[0][0].d0 = 0.0;
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board));
  t_estado_gorv& e = f.e();
  ASSERT_EQ(0.0, e.coste_salud[e.Celda(0, 0)]);
  // From (0, 1) into (0, 0): health term 2.0, sqrt(18) from the target.
  EXPECT_NEAR(0.1 * 2.0 + 0.05 / std::sqrt(18.0), e.heuristica_s[e.Movimiento(0, 1, 1, 0)], 1e-6);
}

TEST(SetUpRefusals, EachProblemIsRefusedWithOneMessageNamingIt) {
  struct Case {
    const char* name;
    std::function<void(t_tablero&, t_parametros_gorv&)> change;
    // Only a part of the message is matched. The not-a-number cases stop before the value, since
    // its printed form differs between platforms.
    const char* named;
  };
  const Case cases[] = {
      {"unpainted cell", [](t_tablero& b, t_parametros_gorv&) { b[2][3] = CeldaVacia(); },
       "has an unpainted cell at row 2, column 3: paint every cell"},
      {"free cell with no resource cost",
       [](t_tablero& b, t_parametros_gorv&) { b[2][3].r0 = 0.0; }, "r0"},
      {"cell out of place", [](t_tablero& b, t_parametros_gorv&) { b[2][3].x = 9; },
       "has a cell at row 2, column 3 that says it lies at row 2, column 9"},
      {"cell of another row", [](t_tablero& b, t_parametros_gorv&) { b[0][0].y = -7; },
       "has a cell at row 0, column 0 that says it lies at row -7, column 0"},
      {"height out of range", [](t_tablero& b, t_parametros_gorv&) { b[2][3].altura = 1001; },
       "has a cell at row 2, column 3 of height 1001, outside -1000 .. 1000"},
      {"lowest height",
       [](t_tablero& b, t_parametros_gorv&) {
         // This value has no positive counterpart in 32 bits, so a range check based on the
         // absolute value would overflow on it.
         b[2][3].altura = std::numeric_limits<std::int32_t>::min();
       },
       "of height -2147483648, outside"},
      {"lethality not a number",
       [](t_tablero& b, t_parametros_gorv&) { b[2][3].letalidad = std::nan(""); },
       "has a cell at row 2, column 3 whose lethality is "},
      {"health cost infinite", [](t_tablero& b, t_parametros_gorv&) { b[2][3].d0 = HUGE_VAL; },
       "whose d0 is INF, not a finite number"},
      {"resource cost not a number",
       [](t_tablero& b, t_parametros_gorv&) { b[2][3].r0 = std::nan(""); }, "whose r0 is "},
      {"lethality above 100", [](t_tablero& b, t_parametros_gorv&) { b[2][3].letalidad = 250; },
       "of lethality 250, outside 0 .. 100"},
      {"negative lethality", [](t_tablero& b, t_parametros_gorv&) { b[2][3].letalidad = -1; },
       "of lethality -1, outside 0 .. 100"},
      {"negative health cost", [](t_tablero& b, t_parametros_gorv&) { b[2][3].d0 = -0.5; },
       "with a negative cost (d0 = -0.5, r0 = 1)"},
      {"negative resource cost on an obstacle",
       [](t_tablero& b, t_parametros_gorv&) {
         // Costs are checked on obstacles as well, even though no unit enters them.
         b[2][3] = CeldaPintada(2, 3, tipo_obstaculo, 0);
         b[2][3].r0 = -2;
       },
       "with a negative cost (d0 = 0, r0 = -2)"},
      {"256 known enemies",
       [](t_tablero& b, t_parametros_gorv&) {
         // Fills the board row by row up to (12, 15), well clear of the ends on row 19.
         for (int i = 0; i < 256; ++i) b[i / 20][i % 20].contenido = contenido_enemigo;
       },
       "255"},
      {"no enemy and area radius 0", [](t_tablero&, t_parametros_gorv& p) { p.radio_zvo = 0; },
       "radius"},
  };
  for (const Case& c : cases) {
    t_tablero board = BoardWithEnds(20, 20, 19, 0, 19, 19);
    t_parametros_gorv parameters;
    c.change(board, parameters);
    SearchFixture f;
    EXPECT_EQ(t_preparacion::rechazada, f.Prepare(board, parameters)) << c.name;
    // Must hold before messages[0] is read, and it also rules out a second message for the same
    // fault.
    ASSERT_EQ(1u, f.messages.messages.size()) << c.name;
    EXPECT_NE(std::string::npos, f.messages.messages[0].find(c.named))
        << c.name << ": " << f.messages.messages[0];
  }
}

TEST(SetUpRefusals, WhatIsNotAProblemIsAccepted) {
  struct Case {
    const char* name;
    std::function<void(t_tablero&, t_parametros_gorv&)> change;
    int enemies;
  };
  const Case cases[] = {
      {"obstacles cost nothing",
       [](t_tablero& b, t_parametros_gorv&) { b[2][3] = CeldaPintada(2, 3, tipo_obstaculo, 0); },
       0},
      {"255 known enemies",
       [](t_tablero& b, t_parametros_gorv&) {
         // The highest number accepted, one below the refused case above.
         for (int i = 0; i < 255; ++i) b[i / 20][i % 20].contenido = contenido_enemigo;
       },
       255},
      {"256 enemies, not known",
       [](t_tablero& b, t_parametros_gorv& p) {
         for (int i = 0; i < 256; ++i) b[i / 20][i % 20].contenido = contenido_enemigo;
         // Enemies that are not known are not counted, so the limit does not apply and the
         // expected count is 0.
         p.enemigos_conocidos = false;
       },
       0},
      {"area radius 0 with a known enemy",
       [](t_tablero& b, t_parametros_gorv& p) {
         b[0][0].contenido = contenido_enemigo;
         // The radius is used only when no enemy is known, so with one known enemy a value of 0
         // does no harm.
         p.radio_zvo = 0;
       },
       1},
  };
  for (const Case& c : cases) {
    t_tablero board = BoardWithEnds(20, 20, 19, 0, 19, 19);
    t_parametros_gorv parameters;
    c.change(board, parameters);
    SearchFixture f;
    EXPECT_EQ(t_preparacion::lista, f.Prepare(board, parameters)) << c.name;
    EXPECT_TRUE(f.messages.messages.empty()) << c.name;
    EXPECT_EQ(c.enemies, f.e().num_enemigos) << c.name;
  }
}

// A missing end is an outcome of its own, apart from a refusal, and set-up stays silent so that
// the user does not get two messages for it.
TEST(SetUpRefusals, AMapWithoutOriginOrTargetIsLeftToTheEntry) {
  t_tablero no_origin = PaintedBoard(4, 4);
  no_origin[3][3].contenido = contenido_destino;
  t_tablero no_target = PaintedBoard(4, 4);
  no_target[0][0].contenido = contenido_origen;
  for (const t_tablero& board : {no_origin, no_target, PaintedBoard(4, 4)}) {
    SearchFixture f;
    EXPECT_EQ(t_preparacion::sin_origen_o_destino, f.Prepare(board));
    EXPECT_TRUE(f.messages.messages.empty()) << "the entry says it";
  }
}

TEST(SearchSetUp, KeepsCopiesOfTheEndsAndSizesTheTables) {
  SearchFixture f;
  t_parametros_gorv parameters;
  parameters.num_hormigas = 7;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(4, 6, 3, 1, 0, 5), parameters));
  t_estado_gorv& e = f.e();
  EXPECT_EQ(4, e.num_filas);
  EXPECT_EQ(6, e.num_columnas);
  // x holds the column and y the row, the reverse of the row-first order used to index the board.
  EXPECT_EQ(1, e.celda_origen.x);
  EXPECT_EQ(3, e.celda_origen.y);
  EXPECT_EQ(0, e.celda_origen.altura);
  EXPECT_EQ(5, e.celda_destino.x);
  EXPECT_EQ(0, e.celda_destino.y);
  EXPECT_EQ(7u, e.hormigas.size());
  // The move tables are flat, with movimientos_por_celda entries for each of the 24 cells, whether
  // or not the move stays on the board.
  EXPECT_EQ(4u * 6u * movimientos_por_celda, e.feromona_f.size());
  EXPECT_EQ(4u * 6u * movimientos_por_celda, e.heuristica_s.size());
  // The front has to start empty, before any ant has walked.
  EXPECT_EQ(0, e.frente_pareto.num_soluciones);
  EXPECT_TRUE(e.frente_pareto.soluciones.empty());
}
