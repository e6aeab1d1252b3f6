#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "moacs.h"
#include "search_fixture.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;  // (row, column)

// Widened from the single-precision setting rather than written as a decimal, so the expected
// values start from the same rounded number.
const double rho = double(t_configuracion{}.RHO);

// One row of four flat cells, origin first, target last: the only path is the row itself.
// Every cell sees every other, so each step costs 1 + 0.5 on the fastest objective and
// 0.1 + 10 on the safest; `impacts` puts lethality 50 on the two middle cells.
t_tablero Corridor(bool impacts = false) {
  t_tablero board = BoardWithEnds(1, 4, 0, 0, 0, 3);
  if (impacts)
    for (int c : {1, 2}) board[0][c] = CeldaPintada(0, c, tipo_normal, 0, contenido_impacto, 50);
  return board;
}

struct Entry {
  double tau, hf, hs;
};

// A 5 x 5 flat map; the ant stands at (2, 2), an even column, and its candidates are some of
// its six neighbours. ALPHA is 3 so that a rule raising the pheromone to it would show.
class MoacsRule : public ::testing::Test, public CandidateBench {
 protected:
  // The settings are written before f.Prepare and lambda after it, straight into the state, so the
  // tested lambda replaces whatever the preparation left there. The check is an EXPECT because a
  // gtest ASSERT cannot be used in a function that returns a value.
  t_estado_gorv& Prepare(float q0, float lambda) {
    f.settings.q0 = q0;
    f.settings.ALPHA = 3;
    EXPECT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
    f.e().lambda = lambda;
    return f.e();
  }

  // Entry k is written at index m, the move that leads to candidate k, so the index Choose returns
  // can be compared directly with a position in `entries`.
  t_alcanzables Candidates(const std::vector<Entry>& entries) {
    return CandidateBench::Candidates(entries.size(),
                                      [&](t_estado_gorv& e, std::size_t m, std::size_t k) {
                                        e.feromona_f[m] = entries[k].tau;
                                        e.feromona_s[m] = 1e6;  // never read by this rule
                                        e.heuristica_f[m] = entries[k].hf;
                                        e.heuristica_s[m] = entries[k].hs;
                                      });
  }

  int Choose(const t_alcanzables& list) { return CandidateBench::Choose(list, ReglaMOACS); }
};

}  // namespace

TEST(MoacsStart, InitialValueSplitsBothFactorsByLambda) {
  struct Case {
    double lambda;
    long double expected;  // times the number of cells
  };
  const Case cases[] = {{1.0, 1.0L / 5.0L}, {0.0, 1.0L / 8.0L}, {0.5, 1.0L / std::sqrt(40.0L)}};
  for (const Case& c : cases) {
    SearchFixture f;
    t_parametros_gorv parameters;
    parameters.lambda = c.lambda;
    ASSERT_NO_FATAL_FAILURE(
        StartLoop(f, BoardWithObstacleAndEnemy(6, 5, {2, 2}, {3, 3}), BucleMOACS, parameters));
    t_estado_gorv& e = f.e();
    const float expected = float(c.expected / 30.0L);
    if (c.lambda == 0.5)
      EXPECT_FLOAT_EQ(expected, e.tau0_unica);
    else
      EXPECT_EQ(expected, e.tau0_unica) << "lambda " << c.lambda;
    // Impossible moves too: off the board, into the obstacle, out of the enemy.
    ExpectEntriesBut(e.feromona_f, {}, double(e.tau0_unica));
    ExpectEntriesBut(e.feromona_s, {}, -1.0);
    EXPECT_EQ(0, e.frente_pareto.num_soluciones);
  }
}

// Same formula as the starting value, with the mean costs as factors: 1 / (n x f^lambda x s^(1 -
// lambda)), n being 20 here. The last case tells the two exponents apart: 16^0.25 x 1^0.75 = 2,
// whereas swapping them would give 8.
TEST(MoacsStart, CandidateValueFromMeanCostsPerCell) {
  struct Case {
    float lambda;
    long double f, s, expected;  // expected times the number of cells
  };
  const Case cases[] = {
      {1.0f, 2.0L, 100.0L, 1.0L / 2.0L},
      {0.0f, 100.0L, 4.0L, 1.0L / 4.0L},
      {0.5f, 2.0L, 8.0L, 1.0L / 4.0L},
      {0.25f, 16.0L, 1.0L, 1.0L / 2.0L},
  };
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(4, 5, 3, 0, 0, 4)));
  for (const Case& c : cases) {
    f.e().lambda = c.lambda;
    EXPECT_FLOAT_EQ(float(c.expected / 20.0L), ValorInicialMOACS(f.e(), c.f, c.s))
        << "lambda " << c.lambda;
  }
}

// Lambda is ant / (ants - 1), with ants counted from 0, so the first gets 0 and the last gets
// exactly 1. Ant 1 of 10 gets 1/9. A lone ant would divide by zero, hence its separate case.
TEST(PerAntLambda, SpreadsFromSafestToFastest) {
  struct Case {
    std::int32_t ant, ants;
    float window, expected;
  };
  const Case cases[] = {
      {0, 5, 0.3f, 0.0f},  {1, 5, 0.3f, 0.25f},
      {2, 5, 0.3f, 0.5f},  {3, 5, 0.3f, 0.75f},
      {4, 5, 0.3f, 1.0f},  {1, 10, 0.3f, float(1.0 / 9.0)},
      {9, 10, 0.3f, 1.0f}, {10, 20, 0.3f, float(10.0 / 19.0)},
      {0, 1, 0.3f, 0.3f},  // a single ant keeps the window's lambda
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, LambdaPorHormiga(c.ant, c.ants, c.window)) << c.ant << "/" << c.ants;
}

TEST_F(MoacsRule, ExploitationTakesTheGreatestPheromoneTimesSplitHeuristic) {
  struct Case {
    const char* name;
    float lambda;
    std::vector<Entry> entries;
    int expected;
  };
  const Case cases[] = {
      // Lambda 1: tau * hf^2; the safest heuristic has exponent 0, even where it is 0.
      {"lambda 1", 1.0f, {{1, 2, 100}, {2, 1.5, 0}, {1, 1, 1}}, 1},
      // The pheromone is not raised to ALPHA: 0.5 * 9 beats 1 * 4 (0.125 * 9 would not).
      {"no ALPHA", 1.0f, {{1, 2, 1}, {0.5, 3, 1}}, 1},
      // Lambda 0: tau * hs^2.
      {"lambda 0", 0.0f, {{1, 100, 2}, {1, 0, 3}, {2, 7, 1}}, 1},
      // Lambda 0.5: tau * hf * hs.
      {"lambda 0.5", 0.5f, {{1, 4, 1}, {1, 2, 3}, {2, 1, 2}}, 1},
      {"ties to the earlier", 1.0f, {{1, 1, 1}, {1, 2, 5}, {4, 1, 9}}, 1},
  };
  for (const Case& c : cases) {
    Prepare(1.0f, c.lambda);
    const t_alcanzables list = Candidates(c.entries);
    ExpectExploited(c.name, c.expected, [&] { return Choose(list); });
  }
}

TEST_F(MoacsRule, ExplorationFollowsTheShares) {
  for (float q0 : {0.0f, 0.4f}) {
    Prepare(q0, 0.5f);
    // Values 4, 6 and 2, the second the greatest.
    const t_alcanzables list = Candidates({{1, 4, 1}, {1, 2, 3}, {0.5, 2, 2}});
    ExpectChoicesFollow({4, 6, 2}, q0, [&] { return Choose(list); });
  }
}

// The draw count shows which branch ran: exploiting uses one draw, to decide against q0, and
// exploring a second, to pick by share. A lone candidate of value zero must be returned before
// either, leaving the generator untouched and no message behind.
TEST_F(MoacsRule, ALoneCandidateOfValueZeroIsTakenWithoutADraw) {
  struct Case {
    const char* name;
    float q0;
    Entry entry;
    int draws;
  };
  const Case cases[] = {
      {"zero pheromone", 0.4f, {0.0, 2, 2}, 0},
      {"zero heuristic", 0.4f, {1.0, 0, 5}, 0},  // lambda 1: 0^2
      {"positive, exploiting", 1.0f, {1.0, 2, 2}, 1},
      {"positive, exploring", 0.0f, {1.0, 2, 2}, 2},
  };
  for (const Case& c : cases) {
    t_estado_gorv& e = Prepare(c.q0, 1.0f);
    const t_alcanzables list = Candidates({c.entry});
    t_generador copy = e.generador;
    for (int i = 0; i < c.draws; ++i) copy.Avanzar();
    EXPECT_EQ(0, Choose(list)) << c.name;
    EXPECT_EQ(copy.estado_aleatorio, e.generador.estado_aleatorio) << c.name;
    EXPECT_TRUE(f.messages.messages.empty()) << c.name;
  }
}

TEST_F(MoacsRule, SeveralCandidatesAllOfValueZeroGiveNoChoice) {
  for (float q0 : {1.0f, 0.0f}) {
    // The recorder is kept across both values of q0, so without clearing it the second pass would
    // find two messages instead of one.
    f.messages.messages.clear();
    Prepare(q0, 0.5f);
    const t_alcanzables list = Candidates({{0.0, 1, 1}, {0.0, 2, 2}});
    EXPECT_EQ(-1, Choose(list)) << "q0 " << q0;
    ASSERT_EQ(1u, f.messages.messages.size()) << "q0 " << q0;
    EXPECT_EQ("ERROR: There is no Next node in the list", f.messages.messages[0]);
  }
}

TEST(MoacsUpdates, LocalUpdatePullsTheSharedEntryTowardsTheInitialValue) {
  SearchFixture f;
  ExpectSingleTableLocalUpdate(f, {1, 3}, rho, ActualizacionLocalMOACS);
}

TEST(MoacsUpdates, GlobalUpdateDepositsOverTheProductOfBothCostsPerFrontPath) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  t_estado_gorv& e = f.e();
  InicializarFeromona(e, -1.0f, 0.25f);
  // (10, 20): 15 x 11 = 165. (4, 40): 6 x 22 = 132.
  const auto [only_first, shared, only_second] = SetTwoPathFront(e);
  ActualizacionGlobalMOACS(e);

  // Each front path evaporates and deposits in turn, so the shared move is updated twice: the
  // result of the 1/165 deposit is itself evaporated before 1/132 is added. Front order therefore
  // matters for that entry, and evaporating once per call would give another value.
  const double once_first = (1.0 - rho) * 0.25 + rho / 165.0;
  EXPECT_DOUBLE_EQ(once_first, e.feromona_f[only_first]);
  EXPECT_DOUBLE_EQ((1.0 - rho) * once_first + rho / 132.0, e.feromona_f[shared]);
  EXPECT_DOUBLE_EQ((1.0 - rho) * 0.25 + rho / 132.0, e.feromona_f[only_second]);
  ExpectEntriesBut(e.feromona_s, {}, -1.0);
  ExpectEntriesBut(e.feromona_f, {only_first, shared, only_second}, 0.25);
}

TEST(MoacsWalk, StepsPullTowardsTheInitialValueAndAStuckAntPenalisesBothTables) {
  SearchFixture f;
  f.settings.PHI = 0.05f;  // not this variant's rate
  ASSERT_EQ(t_preparacion::lista, f.Prepare(StuckCorridor()));
  t_estado_gorv& e = f.e();
  e.tau0_unica = 0.01f;
  InicializarFeromona(e, -1.0f, 0.01f);
  const std::size_t m = e.Movimiento(e.tablero[0][0], e.tablero[0][1]);
  e.feromona_f[m] = 0.5;
  t_hormiga ant = SuppliedAnt();
  EXPECT_FALSE(CaminarHormigaMOACS(e, ant));
  const double factor = 1.0 - 9.0 * rho;
  EXPECT_DOUBLE_EQ(((1.0 - rho) * 0.5 + rho * double(0.01f)) * factor, e.feromona_f[m]);
  EXPECT_DOUBLE_EQ(-factor, e.feromona_s[m]);
  EXPECT_TRUE(f.messages.messages.empty());
}

// One iteration over a corridor. With one ant at lambda 0 (Iterate) the front is its one path,
// and the mean costs per cell of that path decide between a fresh table and a global update.
class MoacsLoop : public ::testing::Test {
 protected:
  // The table's start value on four cells: 1 / (8 x 4).
  const float start = float(1.0L / (8.0L * 4.0L));
  SearchFixture f;

  // Sets the run up over `board` and runs the iteration, whose front must be one four-cell path.
  void Iterate(const t_tablero& board) {
    ASSERT_EQ(t_preparacion::lista, f.Prepare(board, OneIteration(1, 0.0)));
    BucleMOACS(f.e());
    ASSERT_EQ(1, f.e().frente_pareto.num_soluciones);
    ASSERT_EQ(4u, f.e().frente_pareto.soluciones[0].camino.size());
  }
};

TEST_F(MoacsLoop, ALargerCandidateValueReinitialisesTheWholeTable) {
  ASSERT_NO_FATAL_FAILURE(Iterate(FourCellCorridor()));
  t_estado_gorv& e = f.e();
  const t_solucion& s = e.frente_pareto.soluciones[0];
  EXPECT_DOUBLE_EQ(corridor_fs, s.fs);
  // Lambda 0: t = 1 / (n x fs per cell), with fs per cell 30.3 / 4 below 8.
  const float t = float(1.0L / (4.0L * ((long double)s.fs / 4.0L)));
  ASSERT_GT(t, start);
  EXPECT_FLOAT_EQ(t, e.tau0_unica);
  ExpectEntriesBut(e.feromona_f, {}, double(e.tau0_unica));
  ExpectEntriesBut(e.feromona_s, {}, -1.0);
}

TEST_F(MoacsLoop, ASmallerCandidateValueRunsTheGlobalUpdate) {
  ASSERT_NO_FATAL_FAILURE(Iterate(Corridor(true)));
  t_estado_gorv& e = f.e();
  const t_solucion& s = e.frente_pareto.soluciones[0];
  // Two steps into lethality 50: fs per cell far above 8.
  ASSERT_LT(float(1.0L / (4.0L * ((long double)s.fs / 4.0L))), start);
  EXPECT_EQ(start, e.tau0_unica);

  // Each move: the ant's local update towards the initial value, then the deposit.
  const double tau0 = double(start);
  const double walked = (1.0 - rho) * tau0 + rho * tau0;
  const double f_cost = s.ff / (2 * 0.5) + s.ff / 2;
  const double s_cost = s.fs / (2 * 10.0) + s.fs / 2;
  std::vector<std::size_t> moves;
  for (std::size_t k = 1; k < s.camino.size(); ++k) {
    const std::size_t m = e.Movimiento(s.camino[k - 1], s.camino[k]);
    moves.push_back(m);
    EXPECT_DOUBLE_EQ((1.0 - rho) * walked + rho / (f_cost * s_cost), e.feromona_f[m]);
  }
  ExpectEntriesBut(e.feromona_s, {}, -1.0);
  ExpectEntriesBut(e.feromona_f, moves, tau0);
}

TEST_F(MoacsLoop, PerAntLambdaGivesWayToTheWindowsAfterTheIteration) {
  ASSERT_EQ(t_preparacion::lista,
            f.Prepare(FourCellCorridor(), OneIteration(3, 0.3, t_modo_lambda::por_hormiga)));
  t_estado_gorv& e = f.e();
  BucleMOACS(e);
  EXPECT_EQ(0.3f, e.lambda);
  ASSERT_EQ(1, e.frente_pareto.num_soluciones);
  const t_solucion& s = e.frente_pareto.soluciones[0];
  // The candidate value is taken with the window's lambda, not the last ant's.
  const long double fc = (long double)s.ff / 4.0L;
  const long double sc = (long double)s.fs / 4.0L;
  const long double l = (long double)0.3f;
  EXPECT_FLOAT_EQ(float(1.0L / (std::pow(fc, l) * 4.0L * std::pow(sc, 1.0L - l))), e.tau0_unica);
}

TEST(MoacsRun, ReportsAndSolutionsFollowTheLambdaMode) {
  struct Case {
    std::string lambda_kind;
    double lambda;
    std::string rule;
    bool local_search;
    std::vector<std::string> reports;
    double file_lambda;
  };
  const Case cases[] = {
      {"pLBD",
       0.9,
       "RT",
       false,
       {"[corridor] BestF_MOACS_(+r)_RT_pLBD_2it3a_rs.txt",
        "[corridor] BestF_MOACS_(+s)_RT_pLBD_2it3a_rs.txt"},
       0.5},
      {"aLBD", 0.7, "RT", false, {"[corridor] BestF_MOACS_RT_aLBD_2it3a_+r.txt"}, double(0.7f)},
      {"aLBD", 0.2, "RD", true, {"[corridor] BestF_MOACS_RD_aLBD_2it3a_ls_+s.txt"}, double(0.2f)},
  };
  for (const Case& c : cases) {
    CorridorRun run;
    t_parametros_gorv& p = run.p;
    p.tipo_lambda = ModoLambdaDeTexto(c.lambda_kind);
    p.lambda = c.lambda;
    p.regla_transicion = ReglaDeTexto(c.rule);
    p.busqueda_local = c.local_search;
    p.num_iteraciones = 2;
    p.num_hormigas = 3;
    const t_resultado_busqueda result = EjecutarMOACS(p, t_configuracion{}, run.messages);
    EXPECT_EQ(1, result.num_soluciones) << c.lambda_kind;
    EXPECT_FALSE(result.rechazada);

    ASSERT_EQ(CorridorRun::FilesWith(c.reports), FilesIn(run.dir.path()))
        << c.lambda_kind << " " << c.lambda;
    run.ExpectResultLines(c.reports, false);
    for (const std::string& name : c.reports) {
      const std::vector<std::string> lines = Split(ReadBytes(run.dir / name), '\n');
      ASSERT_EQ(14u, lines.size()) << name;
      EXPECT_EQ("Parameters", lines[0]);
      EXPECT_EQ("Semilla\tFf Cost\tFs Cost", lines[12]);
    }
    EXPECT_EQ(c.file_lambda, HeaderLambda(run.dir / "corridor.sol"));
    const t_fichero_soluciones saved = LeerSoluciones(run.dir / "corridor.sol");
    ASSERT_EQ(1, saved.frente.num_soluciones);
    EXPECT_EQ(4u, saved.frente.soluciones[0].camino.size());
    ASSERT_EQ(1u, run.messages.messages.size());
    EXPECT_EQ(corridor_saved_message, run.messages.messages[0]);
  }
}

// Unlike a successful per-ant run, which writes two reports, this one expects a single file, with
// +r chosen from lambda 0.7. Both values of the batch flag must give the same name and the same
// line.
TEST(MoacsRun, WithoutSolutionOneLineOfMinusOnesUnderThePlainTag) {
  for (bool batch : {false, true}) {
    t_parametros_gorv p;
    // Per-ant lambda still names the file by the window's lambda.
    p.tipo_lambda = t_modo_lambda::por_hormiga;
    p.lambda = 0.7;
    p.num_iteraciones = 2;
    p.num_hormigas = 3;
    p.varias_ejecuciones = batch;
    p.semilla = 1234;
    ExpectNoSolutionReport(EjecutarMOACS, p, "[walled] BestF_MOACS_RT_pLBD_2it3a_+r.txt",
                           "1234\t-1\t-1");
  }
}
