#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "greedy.h"
#include "search_fixture.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;  // (row, column)

Positions PositionsOf(const t_camino& path) {
  Positions cells;
  for (const t_celda& c : path) cells.emplace_back(c.y, c.x);
  return cells;
}

// One row: a dead-end corridor of `left` cells, the origin, another of `right` cells, then an
// obstacle that keeps the target out of reach.
t_tablero TwoDeadEnds(int left, int right) {
  const int columns = left + 1 + right + 2;
  t_tablero board = BoardWithEnds(1, columns, 0, left, 0, columns - 1);
  board[0][columns - 2] = CeldaPintada(0, columns - 2, tipo_obstaculo, 0);
  return board;
}

// A rule, lambda mode and lambda, local search and colony of the caller's own: GreedyMO
// searches with none of them, but its reports' names carry them.
void SetCallersChoices(t_parametros_gorv& p) {
  p.regla_transicion = t_regla::dominancia;
  p.tipo_lambda = t_modo_lambda::por_hormiga;
  p.lambda = 0.8;
  p.busqueda_local = true;
  p.num_iteraciones = 2;
  p.num_hormigas = 7;
}

struct Values {
  double hf, hs;
};

// A 5 x 5 flat map; the unit stands at (2, 2), an even column, and its candidates are some of
// its six neighbours.
class GreedyChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  }

  const t_celda& Current() { return f.e().tablero[2][2]; }

  t_alcanzables Candidates(const std::vector<Values>& values) {
    const Positions cells = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 2}};
    t_estado_gorv& e = f.e();
    t_alcanzables list;
    for (std::size_t k = 0; k < values.size(); ++k) {
      const t_celda& b = e.tablero[cells[k].first][cells[k].second];
      list.push_back(b);
      const std::size_t m = e.Movimiento(Current(), b);
      e.heuristica_f[m] = values[k].hf;
      e.heuristica_s[m] = values[k].hs;
    }
    return list;
  }

  int Choose(const t_alcanzables& list) {
    const t_celda& chosen = ElegirGreedy(f.e(), Current(), list);
    for (std::int32_t k = 0; k < list.size(); ++k)
      if (MismaPosicion(list[k], chosen)) return k;
    ADD_FAILURE() << "chose a cell outside the list";
    return -1;
  }

  SearchFixture f;
};

}  // namespace

TEST_F(GreedyChoice, UniformAmongTheCandidatesThatDominateMost) {
  struct Case {
    const char* name;
    std::vector<Values> values;
    std::vector<int> best;
  };
  const Case cases[] = {
      {"one dominates all", {{1, 2}, {3, 3}, {2, 1}}, {1}},
      {"neither dominates", {{2, 1}, {1, 2}}, {0, 1}},
      {"equal values", {{2, 2}, {2, 2}}, {0, 1}},
      {"two dominate the third", {{3, 1}, {1, 3}, {1, 1}}, {0, 1}},
      {"equal tops", {{1, 1}, {2, 2}, {2, 2}}, {1, 2}},
      // (2, 2) beats three, (2, 1) and (1, 2) one each.
      {"ranked", {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {2}},
      {"weak dominance counts", {{2, 1}, {2, 3}, {1, 3}}, {1}},
      {"alone", {{0.5, 0.5}}, {0}},
  };
  for (const Case& c : cases) {
    const t_alcanzables list = Candidates(c.values);
    std::vector<int> picked(c.values.size(), 0);
    for (int i = 0; i < 60; ++i) {
      t_generador copy = f.e().generador;
      const int expected = c.best[copy.AleatorioEntero(std::int32_t(c.best.size()))];
      ASSERT_EQ(expected, Choose(list)) << c.name << ", choice " << i;
      ASSERT_EQ(copy.estado_aleatorio, f.e().generador.estado_aleatorio)
          << c.name << ": one whole-number draw per choice";
      ++picked[expected];
    }
    for (int k : c.best) EXPECT_GT(picked[k], 0) << c.name << ", candidate " << k;
  }
}

TEST(GreedyCandidates, ReachableCellsLessVisitedAndTabuOnes) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  t_estado_gorv& e = f.e();
  const auto cells = [&](const Positions& positions) {
    t_camino list;
    for (auto [r, c] : positions) list.push_back(e.tablero[r][c]);
    return list;
  };
  const t_camino path = cells({{4, 2}, {3, 2}, {2, 2}});
  struct Case {
    const char* name;
    std::int32_t n;
    Positions tabu;
    double resources;
    Positions expected;
  };
  const Case cases[] = {
      {"none tabu", 3, {}, 2000, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}}},
      {"tabu above", 3, {{1, 2}}, 2000, {{1, 1}, {1, 3}, {2, 1}, {2, 3}}},
      // Only the first path cell counts as visited: the one below comes back.
      {"short path", 1, {{1, 2}, {2, 3}}, 2000, {{1, 1}, {1, 3}, {2, 1}, {3, 2}}},
      {"tabu off the list", 3, {{0, 0}, {4, 4}}, 2000, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}}},
      // Every step costs 1: a budget of exactly 1 pays for none.
      {"budget", 3, {}, 1.0, {}},
  };
  for (const Case& c : cases) {
    t_alcanzables list;
    const std::int32_t n =
        CeldasAlcanzablesTabu(e, path[2], path, c.n, cells(c.tabu), list, c.resources, 1000);
    EXPECT_EQ(std::int32_t(c.expected.size()), n) << c.name;
    Positions got;
    for (const t_celda& cell : list) got.emplace_back(cell.y, cell.x);
    EXPECT_EQ(c.expected, got) << c.name;
  }
}

TEST(GreedyConstruction, DeadEndsAreBackedOutOfAndForgottenEveryFourthStep) {
  // Each forward step is one draw. Traced by hand from the origin, tabu list emptied on the
  // fourth forward step since it was last emptied:
  //  - one corridor of 4: in 4 steps, out again, stuck at the origin;
  //  - 2 and 2: first corridor out (both cells tabu), second in (its second step empties the
  //    list), out, first again, out: 6 steps, stuck at the origin;
  //  - 3 and 3: the corridors take turns five times, 15 steps;
  //  - 4 and 4: every visit empties the list on its last step, so the turns never end: 4
  //    backtracks a visit, and the hundredth ends the construction after 100 steps.
  struct Case {
    int left, right, steps;
  };
  for (const Case& c : {Case{0, 4, 4}, Case{2, 2, 6}, Case{3, 3, 15}, Case{4, 4, 100}}) {
    SearchFixture f;
    ASSERT_EQ(t_preparacion::lista, f.Prepare(TwoDeadEnds(c.left, c.right)));
    t_estado_gorv& e = f.e();
    t_generador copy = e.generador;
    for (int i = 0; i < c.steps; ++i) copy.Avanzar();
    t_solucion s;
    EXPECT_FALSE(ConstruirCaminoGreedy(e, s)) << c.left << " and " << c.right;
    EXPECT_EQ(copy.estado_aleatorio, e.generador.estado_aleatorio)
        << c.left << " and " << c.right << ": expected " << c.steps << " forward steps";
  }
}

TEST(GreedyConstruction, BackingUpRefundsTheLastStepAndAvoidsTheDeadEnd) {
  // Row 0: origin, a, b, target. Row 1: a pocket under a, obstacles elsewhere. The greedy
  // choice at a prefers the pocket; it backs out and goes on by b.
  t_tablero board = BoardWithEnds(2, 4, 0, 0, 0, 3);
  for (int c : {0, 2, 3}) board[1][c] = CeldaPintada(1, c, tipo_obstaculo, 0);
  SearchFixture f;
  t_parametros_gorv parameters;
  // Four steps of 0.1 health: enough only when the pocket's step is given back.
  parameters.salud_unidad = 0.35;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board, parameters));
  t_estado_gorv& e = f.e();
  const std::size_t into_pocket = e.Movimiento(e.tablero[0][1], e.tablero[1][1]);
  const std::size_t onwards = e.Movimiento(e.tablero[0][1], e.tablero[0][2]);
  e.heuristica_f[into_pocket] = e.heuristica_s[into_pocket] = 9.0;
  e.heuristica_f[onwards] = e.heuristica_s[onwards] = 1.0;
  t_generador copy = e.generador;
  for (int i = 0; i < 4; ++i) copy.Avanzar();
  t_solucion s;
  ASSERT_TRUE(ConstruirCaminoGreedy(e, s));
  EXPECT_EQ((Positions{{0, 0}, {0, 1}, {0, 2}, {0, 3}}), PositionsOf(s.camino));
  EXPECT_EQ(copy.estado_aleatorio, e.generador.estado_aleatorio)
      << "four forward steps, the pocket's included";
}

TEST(GreedyConstruction, TheSameWhateverTheWalkCounterAndTheOldMarks) {
  // The path's cells are told by the board's walk marks: marks of earlier walks, and the
  // counter wrapping round, must change neither the path nor the draws. The corridors of 4
  // and 4 are re-entered after each backtrack, so a cell backed out of must lose its mark.
  t_tablero pocket = BoardWithEnds(2, 4, 0, 0, 0, 3);
  for (int c : {0, 2, 3}) pocket[1][c] = CeldaPintada(1, c, tipo_obstaculo, 0);
  struct Board {
    const char* name;
    t_tablero board;
  };
  const Board boards[] = {{"corridors of 4 and 4", TwoDeadEnds(4, 4)},
                          {"corridors of 2 and 3", TwoDeadEnds(2, 3)},
                          {"a pocket on the way to the target", pocket}};
  struct Start {
    const char* name;
    std::uint32_t counter;
    std::uint32_t old_marks;
  };
  const Start starts[] = {{"every cell marked by the last walk", 41, 41},
                          {"counter about to wrap", 0xffffffffu, 0},
                          {"wrap over old marks", 0xffffffffu, 0xfffffffeu}};
  for (const Board& b : boards) {
    SearchFixture reference;
    ASSERT_EQ(t_preparacion::lista, reference.Prepare(b.board));
    t_solucion expected;
    const bool reached = ConstruirCaminoGreedy(reference.e(), expected);
    for (const Start& start : starts) {
      SearchFixture f;
      ASSERT_EQ(t_preparacion::lista, f.Prepare(b.board));
      t_estado_gorv& e = f.e();
      e.paseo_actual = start.counter;
      std::fill(e.visitada.begin(), e.visitada.end(), start.old_marks);
      t_solucion s;
      EXPECT_EQ(reached, ConstruirCaminoGreedy(e, s)) << b.name << ", " << start.name;
      EXPECT_EQ(PositionsOf(expected.camino), PositionsOf(s.camino))
          << b.name << ", " << start.name;
      EXPECT_EQ(reference.e().generador.estado_aleatorio, e.generador.estado_aleatorio)
          << b.name << ", " << start.name;
    }
  }
}

TEST(GreedyRun, ReportsBothOrdersUnderTheCallersNames) {
  for (bool statistics : {false, true}) {
    CorridorRun run;
    t_parametros_gorv& p = run.p;
    SetCallersChoices(p);
    p.estadisticas = statistics;
    EXPECT_EQ(1, EjecutarGreedyMO(p, t_configuracion{}, run.messages).num_soluciones);

    const std::vector<std::string> reports = {
        "[corridor] BestF_GreedyMO_(+r)_RD_pLBD_2it7a_ls_rs.txt",
        "[corridor] BestF_GreedyMO_(+s)_RD_pLBD_2it7a_ls_rs.txt"};
    ASSERT_EQ(CorridorRun::FilesWith(reports), FilesIn(run.dir.path()));
    run.ExpectResultLines(reports, statistics);
    EXPECT_EQ(0.5, HeaderLambda(run.dir / "corridor.sol"));
    const t_fichero_soluciones saved = LeerSoluciones(run.dir / "corridor.sol");
    ASSERT_EQ(1, saved.frente.num_soluciones);
    EXPECT_EQ((Positions{{0, 0}, {0, 1}, {0, 2}, {0, 3}}),
              PositionsOf(saved.frente.soluciones[0].camino));
    EXPECT_EQ(std::vector<std::string>{corridor_saved_message}, run.messages.messages);
  }
}

TEST(GreedyRun, WithoutSolutionOneLineUnderItsOwnTag) {
  t_parametros_gorv p;
  SetCallersChoices(p);
  p.semilla = 55;
  ExpectNoSolutionReport(EjecutarGreedyMO, p, "[walled] BestF_lGreedy_RD_pLBD_2it7a_ls_+r.txt",
                         "55\t-1\t-1");
}
