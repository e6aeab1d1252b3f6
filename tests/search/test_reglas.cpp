/*
 * Puts the two rules that choose an ant's next cell, and the walks built on them, against results
 * worked out beforehand. The rule tests write pheromone and heuristic entries for a few moves out
 * of one cell, call the rule, and in the roulette cases predict each choice from a copy of the
 * generator. The walk tests send one ant over a small board and compare its path, its remaining
 * resources and health, and the pheromone. Prepare must run first, as it builds the state and
 * resets the pheromone; table entries are written after it, and the fast tables are prepared after
 * those.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometria.h"
#include "potencia.h"
#include "search_fixture.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;  // (row, column)

const double rho = double(t_configuracion{}.RHO);

// The four table entries of one candidate's move.
struct Entries {
  // Filled by position below: the pheromone of the fastest and the safest objective, then their
  // heuristics. {1, 4, 1, 1} thus has only the safest pheromone raised.
  double tf, ts, hf, hs;
};

// A 5 x 5 flat map; the ant stands at (2, 2), an even column, and its candidates are some of
// the six neighbours, every pheromone entry 1 unless a test sets it.
class RuleBench : public ::testing::Test {
 protected:
  t_estado_gorv& Prepare(float q0, double lambda = 0.5, const std::string& lambda_kind = "aLBD") {
    f.settings.q0 = q0;
    // Tests call Prepare many times on one fixture; clearing here makes the message checks speak
    // of the current case alone.
    f.messages.messages.clear();
    t_parametros_gorv parameters;
    parameters.lambda = lambda;
    parameters.tipo_lambda = ModoLambdaDeTexto(lambda_kind);
    EXPECT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4), parameters));
    InicializarFeromona(f.e(), 1.0f, 1.0f);
    return f.e();
  }

  const t_celda& Current() { return f.e().tablero[2][2]; }

  // Candidates at the given neighbours of (2, 2), with their entries.
  t_alcanzables Candidates(const Positions& cells, const std::vector<Entries>& entries) {
    // Entries belong to moves, not to cells, so only those out of (2, 2) are written. Index k
    // means the same candidate in the cells, the entries, the list and the expected picks.
    t_estado_gorv& e = f.e();
    t_alcanzables list;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const t_celda& b = e.tablero[cells[k].first][cells[k].second];
      list.push_back(b);
      const std::size_t m = e.Movimiento(Current(), b);
      e.feromona_f[m] = entries[k].tf;
      e.feromona_s[m] = entries[k].ts;
      e.heuristica_f[m] = entries[k].hf;
      e.heuristica_s[m] = entries[k].hs;
    }
    return list;
  }

  // The index of the chosen candidate, -1 when the rule chose none.
  int Choose(const t_alcanzables& list, bool dominance) {
    t_estado_gorv& e = f.e();
    t_celda chosen;
    // Marks the cell as untouched, so the check below can tell that a rule returning false leaves
    // it alone.
    chosen.x = chosen.y = -1;
    const std::int32_t n = list.size();
    const bool ok = dominance ? ReglaDominancia(e, Current(), list, n - 1, chosen, n)
                              : ReglaCombinada(e, Current(), list, n - 1, chosen, n);
    if (!ok) {
      EXPECT_EQ(-1, chosen.x) << "no cell is chosen";
      return -1;
    }
    for (std::int32_t k = 0; k < n; ++k)
      if (MismaPosicion(list[k], chosen)) return k;
    // -2 keeps a cell from outside the list apart from -1, which is a result some tests expect.
    ADD_FAILURE() << "chose a cell outside the list";
    return -2;
  }

  // Runs `decisions` choices and checks each against the draws of a copy of the generator.
  // Returns how often each candidate was picked.
  std::vector<int> CheckDecisions(const t_alcanzables& list, bool dominance, float q0,
                                  const std::vector<double>& weights, int greedy, int decisions,
                                  const char* name) {
    std::vector<int> picked(list.size(), 0);
    for (int i = 0; i < decisions; ++i) {
      // Copied before the choice. ExpectedPick advances the copy and the rule advances the
      // original, so a draw too many or too few leaves the two states different.
      t_generador copy = f.e().generador;
      const int expected = ExpectedPick(copy, q0, weights, greedy);
      const int actual = Choose(list, dominance);
      EXPECT_EQ(expected, actual) << name << ", decision " << i;
      EXPECT_EQ(copy.estado_aleatorio, f.e().generador.estado_aleatorio)
          << name << ": the rule draws as many numbers as the rules say, decision " << i;
      if (actual >= 0 && expected == actual) ++picked[actual];
    }
    return picked;
  }

  SearchFixture f;
  const Positions three = {{1, 1}, {1, 2}, {2, 3}};
};

}  // namespace

TEST_F(RuleBench, ASingleCandidateIsAlwaysChosen) {
  // A q0 of 1 takes the greatest weight, 0 spins the roulette and 0.4 mixes the two; a lone
  // candidate must win in each mode and under both rules.
  for (bool dominance : {false, true})
    for (float q0 : {1.0f, 0.0f, 0.4f}) {
      Prepare(q0);
      // Tiny entries still give a certain choice.
      const t_alcanzables list = Candidates({{3, 2}}, {{1e-12, 1e-12, 1e-9, 1e-9}});
      for (int i = 0; i < 20; ++i)
        EXPECT_EQ(0, Choose(list, dominance)) << dominance << " " << q0 << " " << i;
      EXPECT_TRUE(f.messages.messages.empty());
    }
}

TEST_F(RuleBench, CombinedExploitationTakesTheGreatestAndTiesGoToTheEarlier) {
  struct Case {
    std::vector<double> hf;
    int expected;
  };
  // Lambda 1: the weight is the fastest pheromone times the square of its heuristic.
  const Case cases[] = {
      {{1.0, 3.0, 3.0}, 1}, {{3.0, 3.0, 1.0}, 0},    {{1.0, 2.0, 3.0}, 2},
      {{2.0, 1.0, 2.0}, 0}, {{1.0, 3.0, 3.0001}, 2},
  };
  // {1, 3, 3} gives the weights 1, 9 and 9, and index 1 wins as the earlier. 3.0001 squared is
  // about 9.0006, so there the later one wins: a near tie is no tie.
  for (const Case& c : cases) {
    Prepare(1.0f, 1.0);
    const t_alcanzables list = Candidates(
        three, {{1.0, 1.0, c.hf[0], 1.0}, {1.0, 1.0, c.hf[1], 1.0}, {1.0, 1.0, c.hf[2], 1.0}});
    EXPECT_EQ(c.expected, Choose(list, false)) << c.hf[0] << " " << c.hf[1] << " " << c.hf[2];
  }
}

TEST_F(RuleBench, LambdaOneOrZeroIgnoresTheOtherObjectivesTables) {
  // The first candidate is all the fastest objective wants and has zero safest entries; the
  // second the other way round. A zero under a zero exponent still counts as 1.
  const std::vector<Entries> entries = {{1.0, 0.0, 2.0, 0.0}, {0.0, 1.0, 0.0, 5.0}};
  // Lambda 1 gives the first candidate 1 x 2^2 = 4 and the second 0; lambda 0 gives them 0 and 1 x
  // 5^2 = 25. With a single weight above zero even the roulette has a certain result.
  for (bool as_a_run_prepares : {false, true})
    for (float q0 : {1.0f, 0.0f})
      for (auto [lambda, expected] : {std::pair{1.0, 0}, {0.0, 1}}) {
        Prepare(q0, lambda);
        const t_alcanzables list = Candidates({{1, 2}, {2, 1}}, entries);
        if (as_a_run_prepares) PrepararTablasRapidas(f.e(), true);
        for (int i = 0; i < 10; ++i)
          EXPECT_EQ(expected, Choose(list, false))
              << "lambda " << lambda << ", q0 " << q0 << ", prepared " << as_a_run_prepares;
        EXPECT_TRUE(f.messages.messages.empty());
      }
}

TEST_F(RuleBench, PheromoneChangesBetweenDecisionsAreSeen) {
  t_estado_gorv& e = Prepare(1.0f, 1.0);
  const t_alcanzables list =
      Candidates({{1, 2}, {2, 1}}, {{1.0, 1.0, 2.0, 1.0}, {1.0, 1.0, 1.0, 1.0}});
  PrepararTablasRapidas(e, true);
  EXPECT_EQ(0, Choose(list, false));  // 4 against 1
  // Written straight into the table after the fast tables were prepared, with no call to prepare
  // them again: the rule must notice that a power kept for the old value no longer fits.
  e.feromona_f[e.Movimiento(Current(), list[0])] = 0.1;
  EXPECT_EQ(1, Choose(list, false));  // 0.4 against 1
  // Back to 1: the power for 0.1 must not linger either.
  e.feromona_f[e.Movimiento(Current(), list[0])] = 1.0;
  EXPECT_EQ(0, Choose(list, false));
}

TEST_F(RuleBench, VariableLambdaSpreadsTheAntsBetweenTheObjectives) {
  t_estado_gorv& e = Prepare(1.0f, 0.3, "pLBD");
  ASSERT_EQ(20, e.parametros().num_hormigas);
  e.hormiga_actual = 10;
  // Lambda is the ant's index over the number of ants less one, so it runs from 0 for ant 0 to 1
  // for ant 19.
  EXPECT_EQ(10.0 / 19.0, LambdaHormiga(e));
  e.hormiga_actual = 0;
  EXPECT_EQ(0.0, LambdaHormiga(e));
  e.hormiga_actual = 19;
  EXPECT_EQ(1.0, LambdaHormiga(e));

  // Weights 2^(2 lambda) against 2^(2 (1 - lambda)): the first wins above one half.
  const t_alcanzables list =
      Candidates({{1, 2}, {2, 1}}, {{1.0, 1.0, 2.0, 1.0}, {1.0, 1.0, 1.0, 2.0}});
  // Ants 9 and 10 lie on either side of one half. Ant 9 has lambda 9/19, which gives 2^0.95 = 1.93
  // against 2^1.05 = 2.07, so the second wins; for ant 10 the two weights change places.
  for (auto [ant, expected] : {std::pair{0, 1}, {9, 1}, {10, 0}, {19, 0}}) {
    e.hormiga_actual = ant;
    EXPECT_EQ(expected, Choose(list, false)) << "ant " << ant;
  }
}

TEST_F(RuleBench, ConstantLambdaIsTheSameForEveryAnt) {
  t_estado_gorv& e = Prepare(1.0f, 0.3, "aLBD");
  const t_alcanzables list =
      Candidates({{1, 2}, {2, 1}}, {{1.0, 1.0, 2.0, 1.0}, {1.0, 1.0, 1.0, 2.0}});
  for (int ant : {0, 10, 19}) {
    e.hormiga_actual = ant;
    EXPECT_EQ(double(0.3f), LambdaHormiga(e)) << "ant " << ant;
    // The weights are 2^0.6 = 1.52 and 2^1.4 = 2.64 whichever ant chooses, so the second wins.
    EXPECT_EQ(1, Choose(list, false)) << "ant " << ant;
  }
}

TEST_F(RuleBench, CombinedExplorationFollowsTheRouletteOfTheDraws) {
  struct Case {
    const char* name;
    double lambda;
    std::vector<double> weights;
    int greedy;
  };
  // Heuristics 1, 2, 3 for the fastest objective and 3, 1, 2 for the safest, pheromone 1.
  const Case cases[] = {
      {"lambda 1", 1.0, {1.0, 4.0, 9.0}, 2},
      {"lambda 0", 0.0, {9.0, 1.0, 4.0}, 0},
      {"lambda 1/2", 0.5, {3.0, 2.0, 6.0}, 2},
  };
  // With lambda 1/2 the squares cancel and each weight is the product of the two heuristics: 1 x 3
  // = 3, 2 x 1 = 2 and 3 x 2 = 6.
  for (const Case& c : cases)
    for (float q0 : {0.0f, 0.4f}) {
      Prepare(q0, c.lambda);
      const t_alcanzables list =
          Candidates(three, {{1.0, 1.0, 1.0, 3.0}, {1.0, 1.0, 2.0, 1.0}, {1.0, 1.0, 3.0, 2.0}});
      const std::vector<int> picked =
          CheckDecisions(list, false, q0, c.weights, c.greedy, 300, c.name);
      // The smallest share is 1 in 14: about 21 of 300 picks with q0 0, and about 13 with q0 0.4,
      // where fewer decisions reach the roulette.
      for (int k = 0; k < 3; ++k) EXPECT_GT(picked[k], 0) << c.name << ": candidate " << k;
    }
}

// A score is one plus the number of candidates dominated, so one that dominates nobody can still
// be drawn. To dominate is to be no worse in both values and better in at least one: {1, 2} beats
// {1, 1}, but not another {1, 2}.
TEST_F(RuleBench, DominanceScoresCountTheCandidatesEachDominates) {
  struct Case {
    const char* name;
    std::vector<Entries> entries;
    std::vector<double> scores;
    int greedy;
  };
  // The two values are the pheromone times the squared heuristic of each objective.
  const Case cases[] = {
      {"each better in one value", {{1, 4, 1, 1}, {4, 1, 1, 1}}, {1, 1}, 0},
      {"a middle one dominates nobody", {{1, 4, 1, 1}, {4, 1, 1, 1}, {2, 2, 1, 1}}, {1, 1, 1}, 0},
      {"a chain", {{1, 1, 1, 1}, {2, 2, 1, 1}, {3, 3, 1, 1}}, {1, 2, 3}, 2},
      {"equal in one value, better in the other",
       {{1, 1, 1, 1}, {1, 2, 1, 1}, {1, 2, 1, 1}},
       {1, 2, 2},
       1},
      {"the later one dominates", {{1, 1, 1, 1}, {2, 1, 1, 1}}, {1, 2}, 1},
      // 1 x 3^2 = 9 beats 8 x 1^2 = 8.
      {"the heuristic enters squared", {{1, 1, 3, 1}, {8, 1, 1, 1}}, {2, 1}, 0},
      // The fastest products are equal as doubles: the later one dominates on the other.
      {"products compared as doubles",
       {{tie_tau_high, 1, tie_eta, 1}, {tie_tau_low, 2, tie_eta, 1}},
       {1, 2},
       1},
  };
  // Dominance does not weigh the objectives against each other, so the same scores are expected at
  // both ends of lambda.
  for (const Case& c : cases)
    for (double lambda : {0.0, 1.0})
      for (float q0 : {1.0f, 0.4f}) {
        Prepare(q0, lambda);
        const Positions cells(three.begin(), three.begin() + c.entries.size());
        const t_alcanzables list = Candidates(cells, c.entries);
        CheckDecisions(list, true, q0, c.scores, c.greedy, 100, c.name);
      }
}

// The tie cases of the dominance tables hold only if the two products differ before rounding.
TEST(RuleTie, ProductsDifferInExtendedPrecisionAndAgreeAsDoubles) {
  const long double eta = Potencia(tie_eta, 2.0L);
  const long double high = Potencia(tie_tau_high, 1.0L) * eta;
  const long double low = Potencia(tie_tau_low, 1.0L) * eta;
  // If the products were equal in long double already, the table case could not tell a comparison
  // of doubles from one in extended precision.
  EXPECT_GT(high, low);
  EXPECT_EQ(double(high), double(low));
}

TEST_F(RuleBench, DominanceExplorationPicksEveryScoreShare) {
  Prepare(0.0f);
  const t_alcanzables list = Candidates(three, {{1, 1, 1, 1}, {2, 2, 1, 1}, {3, 3, 1, 1}});
  const std::vector<int> picked = CheckDecisions(list, true, 0.0f, {1, 2, 3}, 2, 300, "chain");
  // Scores 1, 2 and 3 share the roulette in sixths: about 50, 100 and 150 of the 300 picks.
  for (int k = 0; k < 3; ++k) EXPECT_GT(picked[k], 0) << "candidate " << k;
  EXPECT_GT(picked[2], picked[0]);
}

TEST_F(RuleBench, NothingToChooseIsReported) {
  for (float q0 : {1.0f, 0.0f}) {
    Prepare(q0, 1.0);
    // No fastest pheromone at all: every weight is zero.
    const t_alcanzables list =
        Candidates({{1, 2}, {2, 1}}, {{0.0, 1.0, 1.0, 1.0}, {0.0, 1.0, 2.0, 1.0}});
    EXPECT_EQ(-1, Choose(list, false)) << "q0 " << q0;
    // The whole list is compared, so a choice must report exactly once. This relies on Prepare
    // having cleared the message of the previous q0.
    EXPECT_EQ(std::vector<std::string>{"ERROR: there is no Next node in the list"},
              f.messages.messages)
        << "q0 " << q0;
  }
}

namespace {

// A run state ready for walks: pheromone 0.02 (fastest) and 0.03 (safest), tau0 0.001 and
// 0.002, so that every local update shows.
struct WalkBench {
  SearchFixture f;
  std::vector<double> initial_f, initial_s;

  t_estado_gorv& Prepare(const t_tablero& board, t_parametros_gorv parameters = {}) {
    EXPECT_EQ(t_preparacion::lista, f.Prepare(board, parameters));
    t_estado_gorv& e = f.e();
    // Set by hand after f.Prepare, which builds the state. Both values differ from the starting
    // pheromone, so an eased entry is sure to change.
    e.tau0_f = 0.001f;
    e.tau0_s = 0.002f;
    // The safest value goes first in this call and the fastest second; swapping them would
    // exchange the two tables.
    InicializarFeromona(e, 0.03f, 0.02f);
    initial_f = e.feromona_f;
    initial_s = e.feromona_s;
    ReiniciarHormigas(e, e.parametros().recursos_unidad, e.parametros().salud_unidad);
    return e;
  }

  // Walks the first ant only and leaves its path and supplies in the state, so ReiniciarHormigas
  // must run before another walk.
  bool Walk() {
    t_estado_gorv& e = f.e();
    return CaminarHormiga(e, e.hormigas[0], e.celda_origen, e.celda_destino);
  }

  Positions PathCells() {
    Positions out;
    for (const t_celda& c : f.e().hormigas[0].solucion.camino) out.emplace_back(c.y, c.x);
    return out;
  }

  // Every entry keeps its initial value except those of `moves`, which hold `fastest` and
  // `safest`.
  void ExpectPheromone(const std::vector<std::size_t>& moves, double fastest, double safest) {
    t_estado_gorv& e = f.e();
    for (std::size_t m = 0; m < e.feromona_f.size(); ++m) {
      const bool moved = std::find(moves.begin(), moves.end(), m) != moves.end();
      EXPECT_DOUBLE_EQ(moved ? fastest : initial_f[m], e.feromona_f[m]) << "entry " << m;
      EXPECT_DOUBLE_EQ(moved ? safest : initial_s[m], e.feromona_s[m]) << "entry " << m;
    }
  }
};

// One local update: the entry keeps 1 - rho of itself and takes rho of tau0. The numbers start as
// floats, like those given to the state, so that the widened values agree.
const double eased_f = (1.0 - rho) * double(0.02f) + rho * double(0.001f);
const double eased_s = (1.0 - rho) * double(0.03f) + rho * double(0.002f);

}  // namespace

TEST(AntWalk, AlongACorridorToTheTargetEasingEachMove) {
  for (const char* rule : {"RT", "RD"}) {
    WalkBench w;
    t_parametros_gorv parameters;
    parameters.regla_transicion = ReglaDeTexto(rule);
    t_estado_gorv& e = w.Prepare(BoardWithEnds(1, 5, 0, 0, 0, 4), parameters);
    ASSERT_TRUE(w.Walk()) << rule;
    EXPECT_EQ((Positions{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}), w.PathCells()) << rule;
    EXPECT_EQ(2000.0 - 4.0, e.hormigas[0].recursos_restantes);
    // Four steps at 1 resource and 0.1 health each; the health cost is a float, so the expected
    // sum widens 0.1f rather than using the double 0.1.
    EXPECT_DOUBLE_EQ(1000.0 - 4.0 * double(0.1f), e.hormigas[0].salud_restante);
    // Only the forward moves were eased, each once.
    std::vector<std::size_t> moves;
    // k 1 and l 2 name the move one column to the right. The entries of the backward moves must
    // keep their initial values.
    for (int c = 0; c < 4; ++c) moves.push_back(e.Movimiento(0, c, 1, 2));
    w.ExpectPheromone(moves, eased_f, eased_s);
    EXPECT_TRUE(w.f.messages.messages.empty());
  }
}

TEST(AntWalk, StopsOnTheTargetThoughItCouldGoOn) {
  WalkBench w;
  w.Prepare(BoardWithEnds(1, 5, 0, 0, 0, 2));
  ASSERT_TRUE(w.Walk());
  EXPECT_EQ((Positions{{0, 0}, {0, 1}, {0, 2}}), w.PathCells());
}

TEST(AntWalk, BoxedInFailsAndPenalisesTheMovesItMade) {
  const double factor = 1.0 - 9.0 * rho;
  struct Case {
    const char* name;
    t_tablero board;
    double resources;
    int moves;  // along the row from the origin
  };
  t_tablero dead_end = BoardWithEnds(1, 5, 0, 0, 0, 4);
  dead_end[0][2] = CeldaPintada(0, 2, tipo_obstaculo, 0);
  t_tablero walled = BoardWithEnds(1, 5, 0, 0, 0, 4);
  walled[0][1].contenido = contenido_enemigo;
  const Case cases[] = {
      {"an obstacle ahead, the visited origin behind", dead_end, 2000.0, 1},
      // Three resources pay for two steps of 1: the third would leave exactly nothing.
      {"resources run out", BoardWithEnds(1, 5, 0, 0, 0, 4), 3.0, 2},
      {"an enemy next to the origin", walled, 2000.0, 0},
  };
  for (const Case& c : cases) {
    WalkBench w;
    t_parametros_gorv parameters;
    parameters.recursos_unidad = c.resources;
    t_estado_gorv& e = w.Prepare(c.board, parameters);
    EXPECT_FALSE(w.Walk()) << c.name;
    std::vector<std::size_t> moves;
    for (int col = 0; col < c.moves; ++col) moves.push_back(e.Movimiento(0, col, 1, 2));
    // Each move was eased when taken, then penalised once.
    w.ExpectPheromone(moves, factor * eased_f, factor * eased_s);
    // A failed walk does not give back what it spent: from 3 resources two moves leave 1.
    EXPECT_EQ(c.resources - c.moves, e.hormigas[0].recursos_restantes) << c.name;
  }
}

TEST(AntWalk, PathsNeverRevisitAndEveryStepIsAffordable) {
  t_tablero board = BoardWithEnds(6, 6, 5, 0, 0, 5);
  board[2][2] = CeldaPintada(2, 2, tipo_obstaculo, 0);
  board[3][3] = CeldaPintada(3, 3, tipo_obstaculo, 0);
  board[1][3].contenido = contenido_enemigo;
  board[4][2] = CeldaPintada(4, 2, tipo_bosque, 2);
  board[2][4] = CeldaPintada(2, 4, tipo_agua, -1);
  board[0][2].altura = 3;
  for (const char* rule : {"RT", "RD"})
    for (double resources : {2000.0, 12.0})
      for (bool as_a_run_prepares : {false, true}) {
        WalkBench w;
        t_parametros_gorv parameters;
        parameters.regla_transicion = ReglaDeTexto(rule);
        parameters.recursos_unidad = resources;
        t_estado_gorv& e = w.Prepare(board, parameters);
        if (as_a_run_prepares)
          PrepararTablasRapidas(e, e.parametros().regla_transicion == t_regla::combinada);
        int arrived = 0;
        for (int walk = 0; walk < 100; ++walk) {
          // Each walk starts with a fresh ant, but the test does not set the pheromone back, so
          // later walks choose with tables that earlier ones have eased and penalised.
          ReiniciarHormigas(e, e.parametros().recursos_unidad, e.parametros().salud_unidad);
          const bool reached = w.Walk();
          const t_hormiga& ant = e.hormigas[0];
          const t_camino& path = ant.solucion.camino;
          ASSERT_FALSE(path.empty());
          EXPECT_TRUE(MismaPosicion(path.front(), e.celda_origen));
          std::set<std::pair<int, int>> seen;
          // Replays the ant's budget with the same subtractions in the same order, which is why
          // the totals can be compared exactly afterwards.
          double health = e.parametros().salud_unidad, left = e.parametros().recursos_unidad;
          for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_TRUE(seen.insert({path[i].y, path[i].x}).second) << "revisited, walk " << walk;
            if (i == 0) continue;
            const t_celda& a = path[i - 1];
            const t_celda& b = path[i];
            EXPECT_TRUE(EsVecina(a.y, a.x, b.y, b.x, 6, 6)) << "walk " << walk;
            EXPECT_FALSE(ObstaculoNatural(a, b, e.configuracion)) << "walk " << walk;
            EXPECT_NE(contenido_enemigo, b.contenido) << "walk " << walk;
            // Strictly greater, and checked before the cost is taken off: a step that would leave
            // exactly 0 is not allowed.
            EXPECT_GT(health, CosteSaludPaso(a, b)) << "walk " << walk;
            EXPECT_GT(left, CosteRecursosPaso(a, b)) << "walk " << walk;
            health -= CosteSaludPaso(a, b);
            left -= CosteRecursosPaso(a, b);
          }
          EXPECT_EQ(health, ant.salud_restante);
          EXPECT_EQ(left, ant.recursos_restantes);
          if (reached) {
            ++arrived;
            EXPECT_TRUE(MismaPosicion(path.back(), e.celda_destino)) << "walk " << walk;
          } else {
            // A failed walk stopped where nothing was left to reach.
            t_alcanzables list;
            // Asking again from the last cell, with the final path and the remaining supplies,
            // must find no cell; otherwise the ant gave up too soon.
            EXPECT_EQ(0, CeldasAlcanzables(e, path.back(), true, path, list,
                                           std::int32_t(path.size()), left, health))
                << "walk " << walk;
          }
        }
        if (resources > 1000.0) {
          EXPECT_GT(arrived, 0) << rule;
        }
        // Failed walks count here too: an ant that gets stuck must leave no message, unlike a rule
        // called with nothing to choose.
        EXPECT_TRUE(w.f.messages.messages.empty()) << rule;
      }
}
