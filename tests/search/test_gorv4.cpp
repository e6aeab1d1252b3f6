// The four-objective search's pieces: its tables, the evaluation, the front, pheromone, the
// two rules and the walk.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "bicriterio.h"
#include "fichero_mapa.h"
#include "geometria.h"
#include "gorv4.h"
#include "search_fixture.h"
#include "test_support.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;  // (row, column)

// The smallest positive double, the mark of a move that cannot be made.
const double illegal = std::numeric_limits<double>::denorm_min();
static_assert(std::numeric_limits<double>::denorm_min() == 4.9406564584124654e-324);

// Read from default settings, so the expected pheromone values follow a changed default. They hold
// only for runs that leave RHO at it.
const double rho = double(t_configuracion{}.RHO);

// ff and fs default to 0 because dominance looks at the four objectives alone, which also leaves
// ff free to serve as a tag. The path is left empty.
t_solucion4 Objectives(double recursos, double distancia, double salud, double visibilidad,
                       double ff = 0.0, double fs = 0.0) {
  t_solucion4 s;
  s.recursos = recursos;
  s.distancia = distancia;
  s.salud = salud;
  s.visibilidad = visibilidad;
  s.ff = ff;
  s.fs = fs;
  return s;
}

// Copies the cells from the prepared board, so they carry the ground, height and contents that the
// evaluation depends on. Positions are not checked: each must lie on the board.
t_camino PathOf(const t_estado_gorv4& e, const Positions& cells) {
  t_camino path;
  for (const auto& [r, c] : cells) path.push_back(e.tablero[r][c]);
  return path;
}

// ---------------------------------------------------------------------------------------------
// Heuristic tables

// 5 x 6, flat normal ground unless told: an enemy in the corner, an obstacle, a raised forest,
// a weapon impact, a cell three levels up and a cell that costs no health to enter.
t_tablero HeuristicBoard() {
  t_tablero b = PaintedBoard(5, 6);
  b[4][0].contenido = contenido_origen;
  b[0][5].contenido = contenido_destino;
  b[0][0].contenido = contenido_enemigo;
  b[2][3] = CeldaPintada(2, 3, tipo_obstaculo, 0);
  b[2][1] = CeldaPintada(2, 1, tipo_bosque, 1);
  b[3][2] = CeldaPintada(3, 2, tipo_normal, 0, contenido_impacto, 50.0);
  b[3][4] = CeldaPintada(3, 4, tipo_normal, 3);
  // With a health cost of zero, 1 / (cost x 8) would divide by zero; the hand-computed cases
  // expect 2.0 for entering this cell.
  b[4][3].d0 = 0.0;
  return b;
}

// Why the move from (r, c) by offset indexes (k, l) cannot be made; empty when it can.
std::string WhyIllegal(const t_tablero& b, int r, int c, int k, int l) {
  const int rows = int(b.size()), columns = int(b[0].size());
  const int r2 = r + k - 1, c2 = c + l - 1;
  // Must come first, because the later tests index b[r2][c2]. k and l run from 0 to 2, so
  // subtracting 1 gives steps of -1, 0 or 1.
  if (r2 < 0 || r2 >= rows || c2 < 0 || c2 >= columns) return "off the board";
  if (r2 == r && c2 == c) return "the cell itself";
  // Odd columns sit half a cell lower: the far corners of the 3 x 3 box are not neighbours.
  if (c2 != c && (c % 2 == 0 ? r2 == r + 1 : r2 == r - 1)) return "not a hex neighbour";
  // Obstacles and enemies block both directions, so a move is refused for the cell it leaves as
  // well as for the one it enters. Height plays no part: a climb of three levels is legal.
  if (b[r][c].tipo == tipo_obstaculo) return "out of an obstacle";
  if (b[r2][c2].tipo == tipo_obstaculo) return "into an obstacle";
  if (b[r][c].contenido == contenido_enemigo) return "out of an enemy";
  if (b[r2][c2].contenido == contenido_enemigo) return "into an enemy";
  return "";
}

// The offsets the move tables hold no entry for, on the board or off it: the cell itself and
// the far corners of the 3 x 3 box.
bool NoNeighbour(int c, int k, int l) {
  // Depends on the parity of the column and not on the board. Of the nine offsets it rules out
  // three, which leaves six per cell; for an even column those three are (1, 1), (2, 0) and (2,
  // 2).
  return (k == 1 && l == 1) || (l != 1 && k == (c % 2 == 0 ? 2 : 0));
}

struct MoveValues {
  double recursos, distancia, salud, visibilidad;
};

MoveValues At(const t_estado_gorv4& e, int r, int c, int k, int l) {
  // All four tables are flat and share one index. The offsets must belong to a hex neighbour,
  // since the others have no entry; callers rule those out beforehand.
  const std::size_t m = e.Movimiento(r, c, k, l);
  return {e.heuristica_recursos[m], e.heuristica_distancia[m], e.heuristica_salud[m],
          e.heuristica_visibilidad[m]};
}

}  // namespace

TEST(Gorv4Setup, IllegalMovesHoldTheSmallestDoubleInAllFourTables) {
  const t_tablero board = HeuristicBoard();
  struct Case {
    int r, c, k, l;
    const char* why;
  };
  // Each kind once, so a failure names what went wrong; the sweep below covers the rest.
  const Case named[] = {
      {2, 2, 1, 1, "the cell itself"},
      {0, 2, 0, 1, "off the board, above"},
      {2, 5, 1, 2, "off the board, right"},
      {2, 2, 1, 2, "into the obstacle"},
      {2, 3, 1, 0, "out of the obstacle"},
      {1, 0, 0, 1, "into the enemy"},
      {0, 0, 1, 2, "out of the enemy"},
      {2, 2, 2, 0, "even column, lower left corner"},
      {2, 2, 2, 2, "even column, lower right corner"},
      {3, 1, 0, 0, "odd column, upper left corner"},
      {3, 1, 0, 2, "odd column, upper right corner"},
  };
  for (const bool known : {true, false}) {
    Search4Fixture f;
    t_parametros_gorv p;
    p.enemigos_conocidos = known;
    p.radio_zvo = 2;
    ASSERT_EQ(t_preparacion::lista, f.Prepare(board, p));
    const t_estado_gorv4& e = f.e();
    for (const Case& n : named) {
      const std::string why = WhyIllegal(board, n.r, n.c, n.k, n.l);
      ASSERT_NE("", why) << n.why;
      // An offset that is no hex neighbour has no entry at all.
      if (NoNeighbour(n.c, n.k, n.l)) {
        EXPECT_EQ(-1, HuecoMovimiento(n.c, n.k, n.l)) << n.why;
        continue;
      }
      const MoveValues v = At(e, n.r, n.c, n.k, n.l);
      EXPECT_EQ(illegal, v.recursos) << n.why;
      EXPECT_EQ(illegal, v.distancia) << n.why;
      EXPECT_EQ(illegal, v.salud) << n.why;
      EXPECT_EQ(illegal, v.visibilidad) << n.why;
    }
    int legal = 0;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 6; ++c)
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) {
            const std::string why = WhyIllegal(board, r, c, k, l);
            const std::string where = "(" + std::to_string(r) + ", " + std::to_string(c) +
                                      ") offsets " + std::to_string(k - 1) + ", " +
                                      std::to_string(l - 1) + ": " + why;
            if (NoNeighbour(c, k, l)) {
              EXPECT_EQ(-1, HuecoMovimiento(c, k, l)) << where;
              continue;
            }
            // A neighbour beyond the edge still has an entry, such as the one above (0, 2), and it
            // holds the marker like any other illegal move.
            const MoveValues v = At(e, r, c, k, l);
            if (!why.empty()) {
              EXPECT_EQ(illegal, v.recursos) << where;
              EXPECT_EQ(illegal, v.distancia) << where;
              EXPECT_EQ(illegal, v.salud) << where;
              EXPECT_EQ(illegal, v.visibilidad) << where;
              continue;
            }
            // The bound of 1e-300 lies far above the marker, about 4.9e-324, so a legal value
            // cannot be mistaken for it. The count shows afterwards that the sweep did meet legal
            // moves.
            ++legal;
            // A legal move is worth something in every table, however steep it is.
            EXPECT_GT(v.recursos, 1e-300) << where;
            EXPECT_GT(v.distancia, 1e-300) << where;
            EXPECT_GT(v.salud, 1e-300) << where;
            EXPECT_GT(v.visibilidad, 1e-300) << where;
          }
    EXPECT_GT(legal, 50) << "the board leaves most moves open";
  }
}

TEST(Gorv4Setup, LegalMovesHaveTheirHandComputedValues) {
  Search4Fixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(HeuristicBoard()));
  const t_estado_gorv4& e = f.e();
  // The expected cost is 0.1f widened to double. A plain 0.1 differs from that by about 1.5e-9,
  // which EXPECT_DOUBLE_EQ would reject.
  const double normal_health = 1.0 / (double(0.1f) * 8.0);
  struct Case {
    const char* name;
    int r, c, k, l;
    MoveValues expected;  // a negative value is not checked
  };
  // The resources value is 1 / (5 x cost). A level step onto normal ground costs 1, each level up
  // adds 1 and each level down 0.5, so three levels down give 2.5 and 1 / 12.5. The distance value
  // is one over the straight line from the entered cell to the target at (0, 5): from (2, 1) that
  // is sqrt(4 + 16). Entering the target would divide by zero, and 2.0 is expected there.
  const Case cases[] = {
      // Climbing one level into forest costs 3 + 1; a forest cell is never seen by the enemy.
      {"into the raised forest",
       2,
       0,
       1,
       2,
       {1.0 / 20.0, 1.0 / std::sqrt(20.0), 1.0 / (double(0.3f) * 8.0), 1.0}},
      // Next to the enemy: in plain sight, so the visibility table holds 0.1.
      {"beside the enemy", 1, 0, 1, 2, {1.0 / 5.0, 1.0 / std::sqrt(17.0), normal_health, 0.1}},
      // Three levels down costs 1 + 1.5; height never makes a move illegal here.
      {"three levels down", 3, 4, 1, 2, {1.0 / 12.5, 1.0 / 3.0, normal_health, -1.0}},
      {"three levels up", 3, 5, 1, 0, {1.0 / 20.0, 1.0 / std::sqrt(10.0), normal_health, -1.0}},
      {"into the weapon impact",
       3,
       1,
       1,
       2,
       {1.0 / 5.0, 1.0 / std::sqrt(18.0), 1.0 / ((double(0.1f) + 50.0) * 8.0), -1.0}},
      {"into a cell of no health cost", 4, 2, 1, 2, {1.0 / 5.0, 1.0 / std::sqrt(20.0), 2.0, -1.0}},
      {"onto the target from the left", 0, 4, 1, 2, {1.0 / 5.0, 2.0, normal_health, -1.0}},
      {"onto the target from below", 1, 5, 0, 1, {1.0 / 5.0, 2.0, normal_health, -1.0}},
      {"onto the target diagonally", 1, 4, 0, 2, {1.0 / 5.0, 2.0, normal_health, -1.0}},
  };
  for (const Case& c : cases) {
    const MoveValues v = At(e, c.r, c.c, c.k, c.l);
    EXPECT_DOUBLE_EQ(c.expected.recursos, v.recursos) << c.name;
    EXPECT_DOUBLE_EQ(c.expected.distancia, v.distancia) << c.name;
    EXPECT_DOUBLE_EQ(c.expected.salud, v.salud) << c.name;
    // Visibility is compared exactly, since the table holds either the hidden value itself or 0.1.
    // The cases marked -1 leave it to the visibility test.
    if (c.expected.visibilidad >= 0.0) {
      EXPECT_EQ(c.expected.visibilidad, v.visibilidad) << c.name;
    }
  }
}

TEST(Gorv4Setup, VisibilityTableIsTheHiddenValueAndPointOneForASeenCell) {
  // Known enemy (hidden values 0 or 1) and area mode (fractions) over the same board.
  for (const bool known : {true, false}) {
    Search4Fixture f;
    t_parametros_gorv p;
    p.enemigos_conocidos = known;
    p.radio_zvo = 2;
    ASSERT_EQ(t_preparacion::lista, f.Prepare(HeuristicBoard(), p));
    const t_estado_gorv4& e = f.e();
    int seen = 0, hidden = 0, fractions = 0;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 6; ++c)
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) {
            if (!WhyIllegal(e.tablero, r, c, k, l).empty()) continue;
            // The hidden value belongs to the cell being entered, not the one being left. The
            // index is in range because illegal moves were skipped above.
            const double oculta = e.ocultacion[e.Celda(r + k - 1, c + l - 1)];
            // The 0.1 for a seen cell keeps the move above zero; a factor of 0 could wipe out the
            // whole product that the rules build from these tables.
            const double expected = oculta == 0.0 ? 0.1 : oculta;
            EXPECT_EQ(expected, At(e, r, c, k, l).visibilidad)
                << "known " << known << ", (" << r << ", " << c << ") by " << k - 1 << ", "
                << l - 1;
            // The counters add 0 or 1 per move, not per cell, so a cell with several legal
            // neighbours counts several times. They prove afterwards that each mode produced the
            // values this test is about.
            seen += oculta == 0.0;
            hidden += oculta == 1.0;
            fractions += oculta > 0.0 && oculta < 1.0;
          }
    EXPECT_GT(seen, 0) << "known " << known;
    if (known) {
      EXPECT_GT(hidden, 0) << "the forest is hidden from the enemy";
    } else {
      EXPECT_GT(fractions, 0) << "area mode gives fractions";
    }
    // An enemy cell is left visible whatever the mode.
    EXPECT_EQ(0.0, e.ocultacion[e.Celda(0, 0)]);
    EXPECT_EQ(known ? 1 : 0, int(e.num_enemigos));
  }
}

// ---------------------------------------------------------------------------------------------
// Evaluation

namespace {

// A row of four cells from origin to target: forest, a raised weapon impact, low water.
t_tablero EvaluationBoard() {
  t_tablero b = PaintedBoard(4, 5);
  b[2][0].contenido = contenido_origen;
  b[2][1] = CeldaPintada(2, 1, tipo_bosque, 0);
  b[2][2] = CeldaPintada(2, 2, tipo_normal, 1, contenido_impacto, 20.0);
  // The target is itself water and one level below the ground, so the last step from height 1
  // drops two levels and pays the water cost as well.
  b[2][3] = CeldaPintada(2, 3, tipo_agua, -1, contenido_destino);
  return b;
}

// Fills each result field with 99, so that one the evaluation skips, or adds to without resetting,
// shows up in the comparisons. The path is untouched.
void Scramble(t_solucion4& s) {
  s.recursos = s.distancia = s.salud = s.visibilidad = 99.0;
  s.ff = s.fs = s.recursos_gastados = s.salud_perdida = 99.0;
}

}  // namespace

TEST(Gorv4Evaluation, FourCellPathGivesItsHandComputedNumbers) {
  Search4Fixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(EvaluationBoard()));
  t_estado_gorv4& e = f.e();
  // Overwrites what Prepare computed, so it has to follow it. The origin needs no value because
  // only entered cells count.
  e.ocultacion[e.Celda(2, 1)] = 1.0;
  e.ocultacion[e.Celda(2, 2)] = 0.25;
  e.ocultacion[e.Celda(2, 3)] = 0.0;
  t_solucion4 s;
  s.camino = PathOf(e, {{2, 0}, {2, 1}, {2, 2}, {2, 3}});
  Scramble(s);
  EvaluarSolucion4(e, s);

  // Steps: forest 3 resources; up one level 1 + 1; down two levels into water 5 + 1.
  EXPECT_DOUBLE_EQ(11.0, s.recursos);
  // Entered cells lie 2, 1 and 0 columns from the target.
  EXPECT_DOUBLE_EQ(1.0, s.distancia);
  const double health = double(0.3f) + (double(0.1f) + 20.0) + 0.5;
  EXPECT_DOUBLE_EQ(health, s.salud);
  // The sum takes 1 - hidden per entered cell and gives 1.75. It adds 1.75 x 0.5 to ff, making
  // 11.875, and 1.75 x 10 to fs, making about 38.4.
  EXPECT_DOUBLE_EQ(0.0 + 0.75 + 1.0, s.visibilidad);
  EXPECT_DOUBLE_EQ(11.0 + 1.75 * 0.5, s.ff);
  EXPECT_DOUBLE_EQ(health + 1.75 * 10.0, s.fs);
  // The spent amounts leave out the visibility share: they equal the raw sums, not ff and fs.
  EXPECT_EQ(s.recursos, s.recursos_gastados);
  EXPECT_EQ(s.salud, s.salud_perdida);
  EXPECT_EQ(4u, s.camino.size()) << "the path is left as it was";
}

TEST(Gorv4Evaluation, TwoCellPathHasNoDistanceAndOneCellPathIsAllZero) {
  Search4Fixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(3, 3, 1, 0, 1, 1)));
  t_estado_gorv4& e = f.e();
  e.ocultacion[e.Celda(1, 1)] = 0.4;

  t_solucion4 two;
  two.camino = PathOf(e, {{1, 0}, {1, 1}});
  Scramble(two);
  EvaluarSolucion4(e, two);
  EXPECT_EQ(0.0, two.distancia) << "the only entered cell is the target";
  EXPECT_DOUBLE_EQ(1.0, two.recursos);
  EXPECT_DOUBLE_EQ(double(0.1f), two.salud);
  EXPECT_DOUBLE_EQ(0.6, two.visibilidad);
  EXPECT_DOUBLE_EQ(1.0 + 0.6 * 0.5, two.ff);
  EXPECT_DOUBLE_EQ(double(0.1f) + 0.6 * 10.0, two.fs);

  // With one cell no move is made, so each total must come out as 0 rather than stay at 99 or be
  // spoiled by a division by the number of moves.
  t_solucion4 one;
  one.camino = PathOf(e, {{1, 0}});
  Scramble(one);
  EvaluarSolucion4(e, one);
  for (const double v : {one.recursos, one.distancia, one.salud, one.visibilidad, one.ff, one.fs,
                         one.recursos_gastados, one.salud_perdida})
    EXPECT_EQ(0.0, v);
}

// Runs both evaluations over one path, on states prepared from the same board and parameters, in
// both enemy modes. ff, fs and the amounts spent are compared exactly, so a change that merely
// adds the terms of one evaluation in another order can fail here through rounding.
TEST(Gorv4Evaluation, BiCriteriaCostsMatchTheBiCriteriaEvaluation) {
  const t_tablero board =
      LeerMapa(std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc", t_celda{}).tablero;
  for (const bool known : {true, false}) {
    t_parametros_gorv p;
    p.enemigos_conocidos = known;
    p.radio_zvo = known ? 18 : 4;
    Search4Fixture four;
    SearchFixture two;
    ASSERT_EQ(t_preparacion::lista, four.Prepare(board, p));
    ASSERT_EQ(t_preparacion::lista, two.Prepare(board, p));
    const t_estado_gorv4& e = four.e();
    if (known) {
      EXPECT_EQ(3, int(e.num_enemigos));
    }

    // Walk towards the target through open cells, never twice through one.
    t_camino path{e.celda_origen};
    std::vector<bool> visited(std::size_t(e.num_filas * e.num_columnas), false);
    visited[e.Celda(e.celda_origen.y, e.celda_origen.x)] = true;
    // A greedy walk: step to the open neighbour nearest the target, without backtracking. It ends
    // at the target, at 80 cells or in a dead end, and marking visited cells keeps it from
    // circling.
    while (path.size() < 80 && !MismaPosicion(path.back(), e.celda_destino)) {
      // This reference points into path and is not used after the push_back at the bottom of the
      // loop, which may move the storage. best points into the board, so it stays valid.
      const t_celda& at = path.back();
      const t_celda* best = nullptr;
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
          if (!WhyIllegal(e.tablero, at.y, at.x, k, l).empty()) continue;
          const t_celda& next = e.tablero[at.y + k - 1][at.x + l - 1];
          if (visited[e.Celda(next.y, next.x)]) continue;
          if (best == nullptr ||
              DistanciaEuclidea(next, e.celda_destino) < DistanciaEuclidea(*best, e.celda_destino))
            best = &next;
        }
      if (best == nullptr) break;
      visited[e.Celda(best->y, best->x)] = true;
      path.push_back(*best);
    }
    // A walk that got stuck early would leave little to compare, so fewer than ten cells stops the
    // test.
    ASSERT_GE(path.size(), 10u);

    // Every prefix, so that cells of every kind along the way are compared.
    for (std::size_t n = 1; n <= path.size(); ++n) {
      t_solucion4 s4;
      s4.camino.assign(path.begin(), path.begin() + n);
      EvaluarSolucion4(e, s4);
      t_solucion s2;
      s2.camino = s4.camino;
      EvaluarSolucion(two.e(), s2, 1000.0, 2000.0);
      EXPECT_EQ(s2.ff, s4.ff) << "known " << known << ", " << n << " cells";
      EXPECT_EQ(s2.fs, s4.fs) << "known " << known << ", " << n << " cells";
      EXPECT_EQ(s2.recursos_gastados, s4.recursos_gastados) << n << " cells";
      EXPECT_EQ(s2.salud_perdida, s4.salud_perdida) << n << " cells";
      EXPECT_EQ(s4.recursos, s4.recursos_gastados) << n << " cells";
      EXPECT_EQ(s4.salud, s4.salud_perdida) << n << " cells";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The front

TEST(Gorv4Front, DominanceNeedsNoWorseInAllFourAndBetterInOne) {
  // Each array lists resources, distance, health and visibility, smaller being better. The cases
  // vary a around a fixed b of 1, 2, 3, 4.
  struct Case {
    const char* name;
    std::array<double, 4> a, b;
    bool a_dominates_b;
  };
  const Case cases[] = {
      {"equal in all four", {1, 2, 3, 4}, {1, 2, 3, 4}, false},
      {"better in resources only", {0.5, 2, 3, 4}, {1, 2, 3, 4}, true},
      {"better in distance only", {1, 1.5, 3, 4}, {1, 2, 3, 4}, true},
      {"better in health only", {1, 2, 2.5, 4}, {1, 2, 3, 4}, true},
      {"better in visibility only", {1, 2, 3, 3.5}, {1, 2, 3, 4}, true},
      {"better in all four", {0, 0, 0, 0}, {1, 2, 3, 4}, true},
      {"better in three, worse in visibility", {0, 0, 0, 5}, {1, 2, 3, 4}, false},
      {"better in three, worse in resources", {2, 0, 0, 0}, {1, 2, 3, 4}, false},
      {"worse in one only", {1, 2, 3.5, 4}, {1, 2, 3, 4}, false},
  };
  for (const Case& c : cases) {
    const t_solucion4 a = Objectives(c.a[0], c.a[1], c.a[2], c.a[3]);
    const t_solucion4 b = Objectives(c.b[0], c.b[1], c.b[2], c.b[3]);
    EXPECT_EQ(c.a_dominates_b, Domina4(a, b)) << c.name;
    // No two solutions dominate each other.
    if (c.a_dominates_b) {
      // Checked only when a dominates: in the other cases b may well be the better one, as where a
      // is worse in one objective only.
      EXPECT_FALSE(Domina4(b, a)) << c.name;
    }
  }
  // The bi-criteria costs take no part: far better ff and fs do not dominate.
  EXPECT_FALSE(Domina4(Objectives(1, 2, 3, 4, 0, 0), Objectives(1, 2, 3, 4, 50, 50)));
}

// Acceptance is stricter than the absence of a dominating member: a candidate equal in all four is
// dominated by nobody, yet it is refused, and a lower ff or fs does not save it. The cases share
// one front, which relies on the question leaving it unchanged.
TEST(Gorv4Front, AcceptanceRefusesDominatedAndEqualCandidates) {
  t_frente_pareto4 front;
  EXPECT_TRUE(EsNoDominada4(front, Objectives(9, 9, 9, 9))) << "an empty front takes anything";

  front.soluciones = {Objectives(5, 1, 5, 1, 10, 20), Objectives(1, 5, 1, 5, 30, 40)};
  front.num_soluciones = 2;
  struct Case {
    const char* name;
    t_solucion4 candidate;
    bool accepted;
  };
  const Case cases[] = {
      {"equal to the first in all four, other ff and fs", Objectives(5, 1, 5, 1, 1, 2), false},
      {"equal to the second in all four, other ff and fs", Objectives(1, 5, 1, 5, 0, 0), false},
      {"dominated by the second only", Objectives(1, 6, 1, 5), false},
      {"dominated by the first only", Objectives(5, 1, 5, 1.5), false},
      {"trades with both", Objectives(3, 3, 3, 3), true},
      {"better than the first in one, worse in another", Objectives(4, 1, 6, 1), true},
      {"dominates the first", Objectives(5, 1, 5, 0.5), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.accepted, EsNoDominada4(front, c.candidate)) << c.name;
}

TEST(Gorv4Front, InsertionPutsTheNewcomerFirstAndDropsWhatItDominates) {
  // Members tagged by ff, in front order.
  const std::vector<t_solucion4> members = {Objectives(5, 1, 5, 1, 1), Objectives(1, 5, 1, 5, 2),
                                            Objectives(3, 3, 3, 3, 3)};
  struct Case {
    const char* name;
    t_solucion4 candidate;
    std::vector<double> tags;
  };
  // (1, 5, 1, 4) beats the second member on visibility and equals it elsewhere. (3, 1, 3, 1) beats
  // the first and the third, but the second keeps lower resources and health.
  const Case cases[] = {
      {"dominates every member", Objectives(0, 0, 0, 0, 9), {9}},
      {"dominates none", Objectives(6, 0, 6, 0, 9), {9, 1, 2, 3}},
      {"dominates the middle one", Objectives(1, 5, 1, 4, 9), {9, 1, 3}},
      {"dominates the first and the last", Objectives(3, 1, 3, 1, 9), {9, 2}},
  };
  for (const Case& c : cases) {
    t_frente_pareto4 front;
    front.soluciones = members;
    front.num_soluciones = 3;
    // Inserted without asking EsNoDominada4 first; the cases are chosen so that no member
    // dominates or equals the candidate.
    InsertarEnFrente4(front, c.candidate);
    std::vector<double> tags;
    for (const t_solucion4& s : front.soluciones) tags.push_back(s.ff);
    EXPECT_EQ(c.tags, tags) << c.name;
    EXPECT_EQ(std::int32_t(front.soluciones.size()), front.num_soluciones) << c.name;
  }

  // The front keeps a copy: changing the candidate's path afterwards leaves it alone.
  t_frente_pareto4 front;
  t_solucion4 s = Objectives(1, 1, 1, 1);
  s.camino = {CeldaPintada(0, 0, tipo_normal, 0), CeldaPintada(0, 1, tipo_normal, 0)};
  InsertarEnFrente4(front, s);
  s.camino[1].x = 7;
  s.camino.push_back(CeldaPintada(0, 2, tipo_normal, 0));
  ASSERT_EQ(1, front.num_soluciones);
  ASSERT_EQ(2u, front.soluciones[0].camino.size());
  EXPECT_EQ(1, front.soluciones[0].camino[1].x);
}

TEST(Gorv4Front, OrderingIsASelectionSortWithSwaps) {
  t_configuracion settings;
  MessageRecorder messages;
  // Built directly, without a prepared board, since the ordering needs only the front. The cases
  // share this state, so each starts by emptying the front.
  t_estado_gorv4 e(settings, messages);
  struct Case {
    const char* name;
    t_orden_frente key;
    std::vector<std::pair<double, double>> costs;  // (ff, fs), tagged A, B, C, ... in order
    std::string expected;
  };
  // For keys 2, 2, 1 the first swap exchanges A with C, giving C, B, A; B and A then tie and stay.
  // For 3, 1, 2, 1 the swaps are A with B, then A with D.
  const Case cases[] = {
      // A stable sort would give C, A, B.
      {"fs keys 2, 2, 1", t_orden_frente::salud, {{5, 2}, {6, 2}, {7, 1}}, "CBA"},
      {"ff keys 2, 2, 1", t_orden_frente::recursos, {{2, 1}, {2, 2}, {1, 3}}, "CBA"},
      {"fs keys 3, 1, 2, 1", t_orden_frente::salud, {{0, 3}, {0, 1}, {0, 2}, {0, 1}}, "BDCA"},
      {"ff ascending though fs is not", t_orden_frente::recursos, {{3, 1}, {1, 3}, {2, 2}}, "BCA"},
      {"a front already in order stays", t_orden_frente::salud, {{3, 1}, {2, 2}, {1, 3}}, "ABC"},
  };
  for (const Case& c : cases) {
    e.frente_pareto.soluciones.clear();
    for (std::size_t i = 0; i < c.costs.size(); ++i) {
      // The tag rides on the resources objective, which the ordering never looks at.
      e.frente_pareto.soluciones.push_back(
          Objectives(double('A' + int(i)), 0, 0, 0, c.costs[i].first, c.costs[i].second));
    }
    e.frente_pareto.num_soluciones = std::int32_t(c.costs.size());
    OrdenarFrente4(e, c.key);
    std::string order;
    for (const t_solucion4& s : e.frente_pareto.soluciones) order += char(s.recursos);
    EXPECT_EQ(c.expected, order) << c.name;
    EXPECT_EQ(std::int32_t(c.costs.size()), e.frente_pareto.num_soluciones) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Pheromone

namespace {

// A 4 x 7 flat board whose pheromone was laid by a run of no iterations.
struct PheromoneBench {
  Search4Fixture f;

  // Lays the tables down and hands back the state, ready for a test to change. It uses EXPECT
  // because ASSERT can only be used in a function that returns void.
  t_estado_gorv4& Prepare(const t_tablero& board = BoardWithEnds(4, 7, 3, 0, 0, 6),
                          t_parametros_gorv p = {}) {
    // Set here, so these two override whatever the caller passed. With no iterations BucleGORV4
    // lays the starting pheromone and no ant changes it; the ants are there for tests that walk
    // one by hand.
    p.num_iteraciones = 0;
    p.num_hormigas = 2;
    EXPECT_EQ(t_preparacion::lista, f.Prepare(board, p));
    BucleGORV4(f.e());
    return f.e();
  }

  // Feromonas hands out pointers to the live tables, so a snapshot has to copy the contents;
  // otherwise a later comparison would set a table against itself.
  std::array<std::vector<double>, 4> Tables() {
    std::array<std::vector<double>, 4> copy;
    const auto tables = f.e().Feromonas();
    for (std::size_t k = 0; k < 4; ++k) copy[k] = *tables[k];
    return copy;
  }

  // Every entry is as in `before` except those listed with their expected values.
  void ExpectOnly(const std::array<std::vector<double>, 4>& before,
                  const std::vector<std::pair<std::size_t, std::array<double, 4>>>& changed,
                  const char* name) {
    // Compares all four tables in full, so an update that touches a neighbouring move or the
    // opposite direction fails too. An empty list means nothing may change; a move listed twice
    // takes its last values.
    const auto tables = f.e().Feromonas();
    for (std::size_t k = 0; k < 4; ++k)
      for (std::size_t m = 0; m < before[k].size(); ++m) {
        const double* expected = &before[k][m];
        // Bound by reference, because expected keeps a pointer into the entry after this inner
        // loop ends; a copy would be gone by then.
        for (const auto& [move, values] : changed)
          if (move == m) expected = &values[k];
        EXPECT_DOUBLE_EQ(*expected, (*tables[k])[m]) << name << ": table " << k << ", entry " << m;
      }
  }
};

}  // namespace

TEST(Gorv4Pheromone, NoIterationsLayTau0OnEveryEntry) {
  PheromoneBench bench;
  t_estado_gorv4& e = bench.Prepare();
  // The board has 28 cells, so the resources start is 1 / 140, the health start 1 / 224 and the
  // visibility start 1 / 28. The expressions run in long double and are rounded to float at the
  // end, which must give exactly the value the run stored.
  const long double n = 4.0L * 7.0L;
  EXPECT_EQ(float(1.0L / (n * 5.0L)), e.tau0_recursos);
  EXPECT_EQ(float(1.0L / (std::sqrt(16.0L + 49.0L) * n)), e.tau0_distancia);
  EXPECT_EQ(float(1.0L / (n * 8.0L)), e.tau0_salud);
  EXPECT_EQ(float(1.0L / n), e.tau0_visibilidad);
  const std::array<float, 4> tau0 = {e.tau0_recursos, e.tau0_distancia, e.tau0_salud,
                                     e.tau0_visibilidad};
  const auto tables = e.Feromonas();
  for (std::size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(std::size_t(4 * 7 * movimientos_por_celda), tables[k]->size()) << "table " << k;
    for (std::size_t m = 0; m < tables[k]->size(); ++m)
      ASSERT_EQ(double(tau0[k]), (*tables[k])[m]) << "table " << k << ", entry " << m;
  }
  EXPECT_EQ(0, e.frente_pareto.num_soluciones);
  EXPECT_TRUE(bench.f.messages.messages.empty());
}

TEST(Gorv4Pheromone, LocalUpdateEasesTheOneMoveTowardsTau0) {
  PheromoneBench bench;
  t_estado_gorv4& e = bench.Prepare();
  const t_celda a = e.tablero[2][2], b = e.tablero[1][2];
  const std::size_t m = e.Movimiento(a, b);
  // A different value per table, so tables mixed up with each other or one value used for all four
  // would show.
  const std::array<double, 4> values = {0.5, 0.25, 0.125, 2.0};
  const auto tables = e.Feromonas();
  for (std::size_t k = 0; k < 4; ++k) (*tables[k])[m] = values[k];
  // Taken after the four values are set, so that they count as the starting point and not as
  // changes.
  const auto before = bench.Tables();

  ActualizacionLocal4(e, a, b);
  const std::array<float, 4> tau0 = {e.tau0_recursos, e.tau0_distancia, e.tau0_salud,
                                     e.tau0_visibilidad};
  std::array<double, 4> eased;
  for (std::size_t k = 0; k < 4; ++k) eased[k] = (1.0 - rho) * values[k] + rho * double(tau0[k]);
  // The move back from b to a has its own entry and must not be eased along with this one.
  bench.ExpectOnly(before, {{m, eased}}, "local update");

  // A move at tau0 stays there.
  const std::size_t back = e.Movimiento(b, a);
  ActualizacionLocal4(e, b, a);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(double(tau0[k]), (*tables[k])[back]);
}

TEST(Gorv4Pheromone, PenaltyHasNoFloor) {
  PheromoneBench bench;
  t_estado_gorv4& e = bench.Prepare();
  const t_celda a = e.tablero[3][0], b = e.tablero[3][1];
  const std::size_t m = e.Movimiento(a, b);
  const auto tables = e.Feromonas();
  // Starts so low that the result, 1e-21, falls under feromona_minima; a clamp to that value would
  // show.
  for (std::size_t k = 0; k < 4; ++k) (*tables[k])[m] = 1e-20;
  const auto before = bench.Tables();

  PenalizarMovimiento4(e, a, b, 0.1);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(0.1 * 1e-20, (*tables[k])[m]) << "table " << k;
    EXPECT_LT((*tables[k])[m], feromona_minima) << "table " << k;
  }
  const double p = 0.1 * 1e-20;
  bench.ExpectOnly(before, {{m, {p, p, p, p}}}, "penalty");
}

TEST(Gorv4Pheromone, GlobalUpdateDepositsRhoOverEachObjective) {
  PheromoneBench bench;
  t_estado_gorv4& e = bench.Prepare();
  const auto before = bench.Tables();
  // Nothing to deposit from an empty front.
  ActualizacionGlobal4(e);
  // An empty front leaves the tables alone altogether: without a path no entry is lowered either.
  bench.ExpectOnly(before, {}, "empty front");

  // The first solution has no distance and no visibility: both deposit as if they were 0.1.
  t_solucion4 first = Objectives(4.0, 0.0, 0.5, 0.0);
  // Both paths start with the move from (3, 0) to (3, 1) and then part, so one move lies on two
  // paths and one more on each path alone.
  first.camino = PathOf(e, {{3, 0}, {3, 1}, {2, 1}});
  t_solucion4 second = Objectives(2.0, 1.5, 0.25, 2.0);
  second.camino = PathOf(e, {{3, 0}, {3, 1}, {3, 2}});
  e.frente_pareto.soluciones = {first, second};
  e.frente_pareto.num_soluciones = 2;
  ActualizacionGlobal4(e);

  // The amounts that rho is divided by, in table order; the zeros of the first solution become
  // 0.1, which avoids a division by zero.
  const std::array<double, 4> d1 = {4.0, 0.1, 0.5, 0.1};
  const std::array<double, 4> d2 = {2.0, 1.5, 0.25, 2.0};
  const std::size_t shared = e.Movimiento(e.tablero[3][0], e.tablero[3][1]);
  const std::size_t only_first = e.Movimiento(e.tablero[3][1], e.tablero[2][1]);
  const std::size_t only_second = e.Movimiento(e.tablero[3][1], e.tablero[3][2]);
  std::array<double, 4> twice, once_first, once_second;
  for (std::size_t k = 0; k < 4; ++k) {
    // The first deposit is itself scaled by 1 - rho when the second path is handled. For equal
    // objectives the later path would therefore leave the stronger mark, so the order of the front
    // matters.
    const double t = before[k][shared];
    // A move on two front paths is reinforced once per path, in front order.
    twice[k] = (1.0 - rho) * ((1.0 - rho) * t + rho / d1[k]) + rho / d2[k];
    once_first[k] = (1.0 - rho) * before[k][only_first] + rho / d1[k];
    once_second[k] = (1.0 - rho) * before[k][only_second] + rho / d2[k];
  }
  // Moves on neither path must keep their starting value: lowering and deposit happen together,
  // only along the paths of the front.
  bench.ExpectOnly(before, {{shared, twice}, {only_first, once_first}, {only_second, once_second}},
                   "two front paths");
  // The visibility deposit of a hidden path is RHO / 0.1.
  EXPECT_DOUBLE_EQ((1.0 - rho) * double(e.tau0_visibilidad) + rho / 0.1,
                   e.feromona_visibilidad[only_first]);
}

// ---------------------------------------------------------------------------------------------
// Transition rules

namespace {

// The entries of one candidate's move: pheromone and heuristic, in objective order.
struct Entries {
  std::array<double, 4> tau;
  std::array<double, 4> eta;
};

// With all entries 1 each product is 1 whatever the exponents, so lambda cannot affect a plain
// candidate.
Entries Plain() {
  return {{1, 1, 1, 1}, {1, 1, 1, 1}};
}

// One entry of a plain candidate changed: index 0..3 a pheromone table, 4..7 a heuristic one.
Entries With(int index, double value) {
  Entries e = Plain();
  (index < 4 ? e.tau[index] : e.eta[index - 4]) = value;
  return e;
}

// A 5 x 5 flat map; the ant stands at (2, 2), an even column, and its candidates are some of
// its neighbours with the entries a test gives.
class Gorv4Rules : public ::testing::Test {
 protected:
  // Tests call this repeatedly on one fixture, so the messages of the run before are cleared here,
  // and Candidates has to write its entries again afterwards.
  t_estado_gorv4& Prepare(float q0, double lambda = 0.5, const std::string& kind = "aLBD",
                          const std::string& rule = "RT") {
    f.settings.q0 = q0;
    f.messages.messages.clear();
    t_parametros_gorv p;
    p.lambda = lambda;
    p.tipo_lambda = ModoLambdaDeTexto(kind);
    p.regla_transicion = ReglaDeTexto(rule);
    EXPECT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4), p));
    return f.e();
  }

  const t_celda& Current() { return f.e().tablero[2][2]; }

  t_alcanzables Candidates(const std::vector<Entries>& entries) {
    t_estado_gorv4& e = f.e();
    const auto tau = e.Feromonas();
    // Must stand in the order Feromonas uses, since k picks the pheromone and the heuristic of the
    // same objective.
    std::array<std::vector<double>*, 4> eta = {&e.heuristica_recursos, &e.heuristica_distancia,
                                               &e.heuristica_salud, &e.heuristica_visibilidad};
    t_alcanzables list;
    for (std::size_t j = 0; j < entries.size(); ++j) {
      // There are six neighbours, so a test may give at most six candidates. Their order here is
      // the order in the list, which decides ties.
      const t_celda& b = e.tablero[neighbours[j].first][neighbours[j].second];
      list.push_back(b);
      const std::size_t m = e.Movimiento(Current(), b);
      for (std::size_t k = 0; k < 4; ++k) {
        (*tau[k])[m] = entries[j].tau[k];
        (*eta[k])[m] = entries[j].eta[k];
      }
    }
    return list;
  }

  // The index of the chosen candidate; -1 when the rule chose none.
  int Choose(const t_alcanzables& list, bool dominance) {
    t_celda chosen;
    // No cell has these coordinates, so a failed choice that still wrote a cell is noticed.
    chosen.x = chosen.y = -1;
    const bool ok = dominance ? ReglaDominancia4(f.e(), Current(), list, chosen)
                              : ReglaCombinada4(f.e(), Current(), list, chosen);
    if (!ok) {
      EXPECT_EQ(-1, chosen.x) << "no cell is chosen";
      return -1;
    }
    for (std::int32_t j = 0; j < list.size(); ++j)
      if (MismaPosicion(list[j], chosen)) return j;
    ADD_FAILURE() << "chose a cell outside the list";
    // Differs from -1, so a foreign cell is not taken for the case in which nothing was chosen.
    return -2;
  }

  // `decisions` choices, each against a copy of the generator; how often each was picked.
  template <typename Expected>
  std::vector<int> Check(const t_alcanzables& list, bool dominance, int decisions,
                         Expected&& expected, const std::string& name) {
    std::vector<int> picked(std::size_t(list.size()), 0);
    for (int i = 0; i < decisions; ++i) {
      // Copied before the rule runs, so expected starts from the same random state. Equal states
      // afterwards mean that the rule drew as often as expected did; the next decision goes on
      // from where this one stopped.
      t_generador copy = f.e().generador;
      const int want = expected(copy);
      const int got = Choose(list, dominance);
      EXPECT_EQ(want, got) << name << ", decision " << i;
      EXPECT_EQ(copy.estado_aleatorio, f.e().generador.estado_aleatorio)
          << name << ": the rule draws as many numbers as it should, decision " << i;
      if (got >= 0 && got == want) ++picked[std::size_t(got)];
    }
    return picked;
  }

  Search4Fixture f;
  // The six hex neighbours of (2, 2); as its column is even, it does not touch (3, 1) and (3, 3).
  const Positions neighbours = {{1, 1}, {1, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 3}};
};

}  // namespace

TEST_F(Gorv4Rules, CombinedExploitationTakesTheGreatestAndTiesGoToTheEarlier) {
  struct Case {
    const char* name;
    double lambda;
    std::vector<Entries> entries;
    int expected;
  };
  // Lambda 1 weighs tau1 tau2 eta1^2 eta2^2, lambda 0 tau3 tau4 eta3^2 eta4^2.
  const std::vector<Entries> mixed = {
      {{1, 1, 1, 1}, {1, 1, 9, 9}}, {{1, 1, 1, 1}, {2, 1, 1, 1}}, {{1, 1, 1, 1}, {1, 1.5, 1, 1}}};
  // At lambda 1/2 each side enters with its square root: tau 4 gives 2 and eta 2 gives (2^2)^0.5 =
  // 2, a tie that the earlier one wins, while eta 3 gives 3 and beats a 2. At lambda 0 the first
  // of the mixed entries weighs 9^2 x 9^2 = 6561.
  const Case cases[] = {
      {"lambda 1: 1, 4, 2.25", 1.0, mixed, 1},
      {"lambda 0: 6561, 1, 1", 0.0, mixed, 0},
      {"lambda 1/2: 1, 2, 2 ties to the earlier", 0.5, {Plain(), With(0, 4.0), With(4, 2.0)}, 1},
      {"lambda 1/2: greatest last", 0.5, {Plain(), With(6, 2.0), With(7, 3.0)}, 2},
      {"all equal: the first", 0.5, {Plain(), Plain(), Plain()}, 0},
  };
  for (const bool prepared : {false, true})
    for (const Case& c : cases) {
      Prepare(1.0f, c.lambda);
      const t_alcanzables list = Candidates(c.entries);
      // The entries have to be in place before the quick tables are prepared. The picks must be
      // the same with and without them.
      if (prepared) PrepararTablasRapidas4(f.e());
      // Repeated so that a pick that depended on the random state would show; q0 of 1 makes each
      // choice greedy.
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.expected, Choose(list, false)) << c.name << ", prepared " << prepared;
      EXPECT_TRUE(f.messages.messages.empty()) << c.name;
    }
}

TEST_F(Gorv4Rules, CombinedRuleTiesEachTableToLambdaOrItsComplement) {
  // One candidate raised in a single table against a plain one. Resources and distance follow
  // lambda, health and visibility 1 - lambda; with lambda per ant every table counts fully.
  const char* tables[] = {"tau resources", "tau distance", "tau health", "tau visibility",
                          "eta resources", "eta distance", "eta health", "eta visibility"};
  for (int index = 0; index < 8; ++index) {
    // Indexes 0, 1, 4 and 5 are the resources and distance tables, tied to lambda; the rest hang
    // on 1 - lambda.
    const bool fastest_side = index % 4 < 2;
    struct Case {
      const char* kind;
      double lambda;
      int expected;
    };
    // When the raised table has exponent 0 its 4 becomes 1, the two candidates tie and the first
    // is taken, hence index 0. At 1/2 the raised one weighs 2 as a pheromone or 4 as a heuristic,
    // and wins.
    const Case cases[] = {
        {"aLBD", 1.0, fastest_side ? 1 : 0},
        {"aLBD", 0.0, fastest_side ? 0 : 1},
        {"aLBD", 0.5, 1},
        {"pLBD", 0.0, 1},
        {"pLBD", 1.0, 1},
    };
    for (const Case& c : cases) {
      Prepare(1.0f, c.lambda, c.kind);
      const t_alcanzables list = Candidates({Plain(), With(index, 4.0)});
      EXPECT_EQ(c.expected, Choose(list, false))
          << tables[index] << ", " << c.kind << " lambda " << c.lambda;
    }
  }
}

TEST_F(Gorv4Rules, VariableLambdaIgnoresLambdaAndTheAnt) {
  // aLBD lambda 1 prefers the first, lambda 0 the second; with every table at full weight the
  // third (2^2 x 2^2 against 3^2) is best.
  const std::vector<Entries> entries = {With(4, 3.0), With(6, 3.0), {{1, 1, 1, 1}, {2, 1, 2, 1}}};
  // The weights are 9, 1, 4 at lambda 1 and 1, 9, 4 at lambda 0, but 9, 9, 16 with full exponents.
  // At these two lambdas the third can therefore win only if lambda is ignored.
  for (const auto& [lambda, constant_pick] : {std::pair{1.0, 0}, {0.0, 1}}) {
    Prepare(1.0f, lambda, "aLBD");
    EXPECT_EQ(constant_pick, Choose(Candidates(entries), false)) << "aLBD lambda " << lambda;
    Prepare(1.0f, lambda, "pLBD");
    const t_alcanzables list = Candidates(entries);
    // The ant's number must not matter either, so the choice is repeated for three different ants
    // on the same list.
    for (const int ant : {0, 10, 19}) {
      f.e().hormiga_actual = ant;
      EXPECT_EQ(2, Choose(list, false)) << "pLBD lambda " << lambda << ", ant " << ant;
    }
  }
}

TEST_F(Gorv4Rules, CombinedExplorationFollowsTheRouletteOfTheDraws) {
  struct Case {
    const char* name;
    double lambda;
    const char* kind;
    std::vector<double> weights;
    int greedy;
  };
  // eta1 1, 2, 3 and eta3 3, 1, 2; pheromone 1 except tau2 of the middle one, 4.
  const Case cases[] = {
      {"lambda 1", 1.0, "aLBD", {1, 16, 9}, 1},
      {"lambda 0", 0.0, "aLBD", {9, 1, 4}, 0},
      {"lambda 1/2", 0.5, "aLBD", {3, 4, 6}, 2},
      {"lambda per ant", 0.5, "pLBD", {9, 16, 36}, 2},
  };
  // The middle one at lambda 1 weighs 4 x 2^2 = 16, and with full exponents the last weighs 3^2 x
  // 2^2 = 36. At lambda 1/2 the weights are the square roots of those with full exponents: 3, 4
  // and 6.
  const std::vector<Entries> entries = {
      {{1, 1, 1, 1}, {1, 1, 3, 1}}, {{1, 4, 1, 1}, {2, 1, 1, 1}}, {{1, 1, 1, 1}, {3, 1, 2, 1}}};
  for (const Case& c : cases)
    for (const float q0 : {0.0f, 0.4f}) {
      Prepare(q0, c.lambda, c.kind);
      const t_alcanzables list = Candidates(entries);
      PrepararTablasRapidas4(f.e());
      // With q0 0 each decision is a roulette draw, with 0.4 a part of them is greedy. The
      // smallest share is 1 / 26, at lambda 1, which still leads to about 7 picks in 300 at q0
      // 0.4, enough for the check below.
      const std::vector<int> picked = Check(
          list, false, 300,
          [&](t_generador& g) { return ExpectedPick(g, q0, c.weights, c.greedy); },
          std::string(c.name) + " q0 " + std::to_string(q0));
      for (std::size_t j = 0; j < 3; ++j) EXPECT_GT(picked[j], 0) << c.name << " candidate " << j;
    }
}

TEST_F(Gorv4Rules, DominanceScoresCountTheCandidatesEachDominatesOnFourProducts) {
  struct Case {
    const char* name;
    std::vector<Entries> entries;
    // One more than the number of candidates dominated, so a candidate that dominates nobody still
    // has a share of 1 in the roulette.
    std::vector<int> scores;
    int greedy;
  };
  // The products are tau x eta^2 per objective, larger being better.
  const Case cases[] = {
      {"each better in another objective",
       {With(0, 2), With(1, 2), With(2, 2), With(3, 2)},
       {1, 1, 1, 1},
       0},
      {"a chain",
       {Plain(), {{2, 2, 2, 2}, {1, 1, 1, 1}}, {{3, 3, 3, 3}, {1, 1, 1, 1}}},
       {1, 2, 3},
       2},
      {"better in visibility only dominates", {Plain(), With(3, 2)}, {1, 2}, 1},
      {"better in three, worse in one dominates nobody",
       {{{1, 1, 1, 2}, {1, 1, 1, 1}}, {{2, 2, 2, 1}, {1, 1, 1, 1}}},
       {1, 1},
       0},
      {"equal in all four", {With(5, 3), With(5, 3)}, {1, 1}, 0},
      // 1 x 3^2 = 9 beats 8 x 1^2 = 8.
      {"the heuristic enters squared", {With(4, 3), With(0, 8)}, {2, 1}, 0},
      {"a later one dominating two", {Plain(), With(2, 0.5), With(7, 2)}, {2, 1, 3}, 2},
      // The resources products are equal as doubles: the later one dominates on health.
      {"products compared as doubles",
       {{{tie_tau_high, 1, 1, 1}, {tie_eta, tie_eta, tie_eta, tie_eta}},
        {{tie_tau_low, 1, 2, 1}, {tie_eta, tie_eta, tie_eta, tie_eta}}},
       {1, 2},
       1},
  };
  for (const Case& c : cases)
    for (const auto& [kind, lambda] : {std::pair{"aLBD", 0.0}, {"aLBD", 1.0}, {"pLBD", 0.5}})
      for (const float q0 : {1.0f, 0.4f}) {
        // Lambda and its mode change while the expected scores do not: this rule compares the four
        // products separately and ignores lambda.
        Prepare(q0, lambda, kind, "RD");
        const t_alcanzables list = Candidates(c.entries);
        Check(
            list, true, 100,
            [&](t_generador& g) {
              return ExpectedPick(g, q0, std::vector<double>(c.scores.begin(), c.scores.end()),
                                  c.greedy);
            },
            std::string(c.name) + ", " + kind + " " + std::to_string(lambda));
      }
}

TEST_F(Gorv4Rules, DominanceExplorationPicksEveryScoreShare) {
  Prepare(0.0f, 0.5, "aLBD", "RD");
  const t_alcanzables list =
      Candidates({Plain(), {{2, 2, 2, 2}, {1, 1, 1, 1}}, {{3, 3, 3, 3}, {1, 1, 1, 1}}});
  // The shares are 1, 2 and 3 out of 6, so about 50, 100 and 150 of the 300 decisions; the gap
  // between the ends is wide enough for the last comparison.
  const std::vector<int> picked = Check(
      list, true, 300,
      [&](t_generador& g) {
        return ExpectedPick(g, 0.0f, {1, 2, 3}, 2);
      },
      "chain");
  for (std::size_t j = 0; j < 3; ++j) EXPECT_GT(picked[j], 0) << "candidate " << j;
  EXPECT_GT(picked[2], picked[0]);
}

TEST_F(Gorv4Rules, ASingleCandidateIsAlwaysChosen) {
  for (const bool dominance : {false, true})
    for (const float q0 : {1.0f, 0.0f, 0.4f}) {
      Prepare(q0, 0.5, "aLBD", dominance ? "RD" : "RT");
      // At lambda 1/2 the combined weight is about 1e-33: tiny, but above zero, so it must not be
      // taken for an empty choice and no error may be reported.
      const t_alcanzables list = Candidates({{{1e-12, 1e-12, 1e-12, 1e-12}, {1e-9, 1, 1, 1}}});
      for (int i = 0; i < 20; ++i)
        EXPECT_EQ(0, Choose(list, dominance)) << dominance << " q0 " << q0 << " " << i;
      EXPECT_TRUE(f.messages.messages.empty());
    }
}

TEST_F(Gorv4Rules, ZeroSumOfMoveValuesChoosesNothing) {
  for (const float q0 : {1.0f, 0.0f}) {
    Prepare(q0, 0.5);
    // One zero factor on either side makes the whole product 0 at lambda 1/2, so both candidates
    // weigh nothing and the sum is 0. The greedy choice has to fail just as the roulette does.
    const t_alcanzables list = Candidates({With(0, 0.0), With(3, 0.0)});
    EXPECT_EQ(-1, Choose(list, false)) << "q0 " << q0;
    EXPECT_EQ(std::vector<std::string>{"ERROR: There is no Next node in the list"},
              f.messages.messages)
        << "q0 " << q0;
  }
}

// ---------------------------------------------------------------------------------------------
// The walk

namespace {

// A run state whose pheromone is 0.5 everywhere after the tables of a run were laid.
struct Walk4Bench {
  PheromoneBench bench;

  t_estado_gorv4& Prepare(const t_tablero& board, const std::string& rule) {
    t_parametros_gorv p;
    p.regla_transicion = ReglaDeTexto(rule);
    t_estado_gorv4& e = bench.Prepare(board, p);
    // Done after the bench has laid its starting values, so that a move eased towards them differs
    // clearly from one left at 0.5.
    for (std::vector<double>* table : e.Feromonas()) std::fill(table->begin(), table->end(), 0.5);
    t_hormiga4& ant = e.hormigas[0];
    // A walk spends both budgets, so they have to be set before one starts.
    ant.salud_restante = e.parametros().salud_unidad;
    ant.recursos_restantes = e.parametros().recursos_unidad;
    return e;
  }

  // What one local update turns value into, for each table; a walk applies it once to each move it
  // makes.
  std::array<double, 4> Eased(double value) {
    const t_estado_gorv4& e = bench.f.e();
    const std::array<float, 4> tau0 = {e.tau0_recursos, e.tau0_distancia, e.tau0_salud,
                                       e.tau0_visibilidad};
    std::array<double, 4> out;
    for (std::size_t k = 0; k < 4; ++k) out[k] = (1.0 - rho) * value + rho * double(tau0[k]);
    return out;
  }
};

// One row from the origin to the target, optionally blocked by an obstacle at column 2.
t_tablero Row(bool blocked) {
  t_tablero b = PaintedBoard(1, 5);
  b[0][0].contenido = contenido_origen;
  b[0][4].contenido = contenido_destino;
  // Leaves one legal first move, to column 1, after which the ant is stuck.
  if (blocked) b[0][2] = CeldaPintada(0, 2, tipo_obstaculo, 0);
  return b;
}

}  // namespace

// Each step has one unvisited neighbour to offer, so both rules must produce the same five cells
// and the random draws do not matter.
TEST(Gorv4Walk, AlongARowToTheTargetEasingEveryMove) {
  for (const char* rule : {"RT", "RD"}) {
    Walk4Bench w;
    t_estado_gorv4& e = w.Prepare(Row(false), rule);
    const auto before = w.bench.Tables();
    t_hormiga4& ant = e.hormigas[0];
    ASSERT_TRUE(CaminarHormiga4(e, ant)) << rule;
    ASSERT_EQ(5u, ant.solucion.camino.size()) << rule;
    std::vector<std::pair<std::size_t, std::array<double, 4>>> moves;
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(c, ant.solucion.camino[std::size_t(c)].x) << rule;
      if (c > 0)
        moves.push_back({e.Movimiento(e.tablero[0][c - 1], e.tablero[0][c]), w.Eased(0.5)});
    }
    w.bench.ExpectOnly(before, moves, rule);
    EXPECT_DOUBLE_EQ(1000.0 - 4 * double(0.1f), ant.salud_restante) << rule;
    EXPECT_DOUBLE_EQ(2000.0 - 4.0, ant.recursos_restantes) << rule;
    EXPECT_TRUE(w.bench.f.messages.messages.empty()) << rule;
  }
}

TEST(Gorv4Walk, StuckAntPenalisesItsMovesByOneMinusNineRho) {
  for (const char* rule : {"RT", "RD"}) {
    Walk4Bench w;
    t_estado_gorv4& e = w.Prepare(Row(true), rule);
    const auto before = w.bench.Tables();
    t_hormiga4& ant = e.hormigas[0];
    EXPECT_FALSE(CaminarHormiga4(e, ant)) << rule;
    const std::size_t m = e.Movimiento(e.tablero[0][0], e.tablero[0][1]);
    // The move is eased when it is made and penalised when the ant gets stuck, so the factor
    // applies to the eased value, in all four tables.
    std::array<double, 4> penalised = w.Eased(0.5);
    for (double& v : penalised) v *= 1.0 - 9.0 * rho;
    w.bench.ExpectOnly(before, {{m, penalised}}, rule);
    EXPECT_TRUE(w.bench.f.messages.messages.empty()) << rule;
  }
}

TEST(Gorv4Walk, NoNextNodeEndsTheWalkAsFailed) {
  Walk4Bench w;
  t_estado_gorv4& e = w.Prepare(Row(false), "RT");
  // Zero pheromone makes each weight 0, so the combined rule finds nothing to choose although
  // column 1 is open.
  for (std::vector<double>* table : e.Feromonas()) std::fill(table->begin(), table->end(), 0.0);
  t_hormiga4& ant = e.hormigas[0];
  EXPECT_FALSE(CaminarHormiga4(e, ant));
  EXPECT_EQ(std::vector<std::string>{"ERROR: There is no Next node in the list"},
            w.bench.f.messages.messages);
  ASSERT_FALSE(ant.solucion.camino.empty());
  EXPECT_EQ(1u, ant.solucion.camino.size()) << "no cell was added";
  EXPECT_TRUE(MismaPosicion(e.celda_origen, ant.solucion.camino[0]));
}

// Each successful walk is evaluated and handed to the local search, then checked for what must
// survive a swap: the stored numbers match the path, its length and ends are unchanged and
// consecutive cells still touch.
TEST(Gorv4Walk, LocalSearchLeavesAnEvaluatedNeighbourPathNoWorseThanBefore) {
  // Open ground with forest patches: swaps that trade one objective for another abound.
  t_tablero board = BoardWithEnds(6, 8, 5, 0, 0, 7);
  for (const auto& [r, c] : Positions{{2, 2}, {3, 3}, {1, 5}, {4, 5}, {2, 6}})
    board[r][c] = CeldaPintada(r, c, tipo_bosque, 0);
  board[0][3].contenido = contenido_enemigo;
  // One attempt compares the result with the path before it; many chain kept swaps.
  for (const int rounds : {1, 20}) {
    t_parametros_gorv p;
    p.busqueda_local = true;
    p.iteraciones_bl = rounds;
    PheromoneBench bench;
    t_estado_gorv4& e = bench.Prepare(board, p);
    int walked = 0, changed = 0;
    // The pheromone is not reset between walks, so each one starts from what the earlier ones
    // left. The ant's budgets are reset, and walks that fail are skipped.
    for (int walk = 0; walk < 80; ++walk) {
      t_hormiga4& ant = e.hormigas[0];
      ant.salud_restante = e.parametros().salud_unidad;
      ant.recursos_restantes = e.parametros().recursos_unidad;
      if (!CaminarHormiga4(e, ant)) continue;
      ++walked;
      t_solucion4 s = ant.solucion;
      EvaluarSolucion4(e, s);
      const t_solucion4 old = s;
      BusquedaLocal4(e, s);
      const std::string where = std::to_string(rounds) + " rounds, walk " + std::to_string(walk);

      // Kept or undone, the numbers are those of the path the solution holds.
      t_solucion4 again = s;
      // Evaluates the final path from scratch; a swap undone without restoring the numbers would
      // differ here.
      EvaluarSolucion4(e, again);
      EXPECT_EQ(again.recursos, s.recursos) << where;
      EXPECT_EQ(again.distancia, s.distancia) << where;
      EXPECT_EQ(again.salud, s.salud) << where;
      EXPECT_EQ(again.visibilidad, s.visibilidad) << where;
      EXPECT_EQ(again.ff, s.ff) << where;
      EXPECT_EQ(again.fs, s.fs) << where;
      // A swap exchanges one cell for another and adds none. A mismatch stops the test, because
      // the loops below index both paths with the same i.
      ASSERT_EQ(old.camino.size(), s.camino.size()) << where;
      EXPECT_TRUE(MismaPosicion(old.camino.front(), s.camino.front())) << where;
      EXPECT_TRUE(MismaPosicion(old.camino.back(), s.camino.back())) << where;
      for (std::size_t i = 1; i < s.camino.size(); ++i)
        EXPECT_TRUE(EsVecina(s.camino[i - 1].y, s.camino[i - 1].x, s.camino[i].y, s.camino[i].x,
                             e.num_filas, e.num_columnas))
            << where << ", step " << i;
      bool moved = false;
      for (std::size_t i = 0; i < s.camino.size(); ++i)
        moved = moved || !MismaPosicion(old.camino[i], s.camino[i]);
      if (!moved) continue;
      ++changed;
      // Being non-dominated does not carry over a chain: with two costs, (2, 2) to (1, 4) and on
      // to (3, 3) are both trades, yet (2, 2) dominates (3, 3). So the comparison with the old
      // path holds only for a single attempt.
      if (rounds != 1) continue;
      // A kept swap is neither dominated by the path it replaced nor equal to it.
      EXPECT_FALSE(Domina4(old, s)) << where;
      EXPECT_FALSE(old.recursos == s.recursos && old.distancia == s.distancia &&
                   old.salud == s.salud && old.visibilidad == s.visibilidad)
          << where;
    }
    // These two counts make sure that the loop did not pass by skipping everything.
    EXPECT_GT(walked, 10) << rounds << " rounds";
    EXPECT_GT(changed, 0) << rounds << " rounds: some swap was kept";
  }
}
