/*
 * Checks BiAnt from the inside out: the rule that picks the next cell, the evaporation and
 * deposit, one ant's walk, the loop, and whole runs with their report files. The rule tests
 * prepare a state, write chosen pheromone and heuristic values for a few moves, then replay the
 * choices on a copy of the random generator, so that both the pick and the number of draws must
 * agree. Preparation comes first because it builds a new state, and anything written to the old
 * one is lost. The walk, loop and run tests mostly use a four-cell corridor, whose only path has
 * costs known in advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "biant.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "search_fixture.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;  // (row, column)

// Widened to double once, so that the expected values below start from the same number as the
// default settings hold.
const double rho = double(t_configuracion{}.RHO);

// The values of one candidate's move: pheromone tf and ts, then heuristic hf and hs. The f and s
// tables are told apart by the last letter, and the braces in the tests follow this order.
struct Entries {
  double tf, ts, hf, hs;
};

// A 5 x 5 flat map; the ant stands at (2, 2), an even column, and its candidates are some of
// its six neighbours.
class BiAntRule : public ::testing::Test, public CandidateBench {
 protected:
  // Builds a fresh state for one case. q0 goes into the settings before the state is made from
  // them, while lambda is set on the finished state, replacing what the default parameters gave.
  // The set-up is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value. Messages of an earlier case are dropped, so a test may prepare several times.
  t_estado_gorv& Prepare(float q0, float lambda) {
    f.settings.q0 = q0;
    f.messages.messages.clear();
    EXPECT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
    f.e().lambda = lambda;
    return f.e();
  }

  t_alcanzables Candidates(const std::vector<Entries>& entries) {
    // The base class has to be named, since this class's own Candidates hides the template.
    // Candidate k gets entries[k], so the order of the entries is also the order of the weights
    // expected later.
    return CandidateBench::Candidates(entries.size(),
                                      [&](t_estado_gorv& e, std::size_t m, std::size_t k) {
                                        e.feromona_f[m] = entries[k].tf;
                                        e.feromona_s[m] = entries[k].ts;
                                        e.heuristica_f[m] = entries[k].hf;
                                        e.heuristica_s[m] = entries[k].hs;
                                      });
  }

  int Choose(const t_alcanzables& list) { return CandidateBench::Choose(list, ReglaBiAnt); }

  // Checks `decisions` choices against the draws of a copy of the generator; returns how often
  // each candidate was picked.
  std::vector<int> CheckDecisions(const t_alcanzables& list, const std::vector<double>& weights,
                                  int decisions, const std::string& name) {
    std::vector<int> picked(list.size(), 0);
    for (int i = 0; i < decisions; ++i) {
      // The copy has to be taken before the rule runs, so that both start from the same generator
      // state.
      t_generador copy = f.e().generador;
      const int expected = ExpectedRoulette(copy, weights);
      const int actual = Choose(list);
      EXPECT_EQ(expected, actual) << name << ", decision " << i;
      // Equal picks are not enough: a rule that spent one more draw on an exploitation branch
      // could still agree by chance, but would leave the generator elsewhere.
      EXPECT_EQ(copy.estado_aleatorio, f.e().generador.estado_aleatorio)
          << name << ": only the roulette draws, decision " << i;
      // Choose gives negative values for no choice or for a cell outside the list, and neither may
      // index the counts.
      if (actual >= 0) ++picked[actual];
    }
    return picked;
  }
};

}  // namespace

TEST(BiAntStart, BothTablesStartAsInTheMainSearch) {
  SearchFixture f;
  // A failed ASSERT inside StartLoop leaves only that function; the wrapper ends the test too,
  // before the state is read. The loop runs with zero iterations, so the tables still hold their
  // start values.
  ASSERT_NO_FATAL_FAILURE(
      StartLoop(f, BoardWithObstacleAndEnemy(6, 5, {2, 2}, {3, 3}), BucleBiAnt));
  t_estado_gorv& e = f.e();
  EXPECT_EQ(1.0f / 150.0f, e.tau0_f);
  EXPECT_EQ(1.0f / 240.0f, e.tau0_s);
  ExpectEntriesBut(e.feromona_f, {}, double(e.tau0_f));
  ExpectEntriesBut(e.feromona_s, {}, double(e.tau0_s));
}

TEST_F(BiAntRule, LambdaOneOrZeroIgnoresTheOtherObjectivesTables) {
  // ALPHA 1, BETA 2: lambda 1 weighs tf * hf^2, lambda 0 ts * hs^2. The other entries are
  // wild, zeros included, and must change nothing.
  struct Case {
    const char* name;
    float lambda;
    std::vector<Entries> entries;
    std::vector<double> weights;
  };
  // Under lambda 1 the second candidate weighs 1 * 2^2 = 4 and the third 2 * 1^2 = 2. Under lambda
  // 0 the same weights come from ts and hs. An ignored zero must act as a factor of 1, as a zeroth
  // power does, and not wipe out the product.
  const Case cases[] = {
      {"lambda 1", 1.0f, {{1, 0, 1, 0}, {1, 1e6, 2, 1e6}, {2, 5, 1, 0}}, {1, 4, 2}},
      {"lambda 0", 0.0f, {{0, 1, 1e6, 1}, {7, 1, 0, 2}, {1e-9, 2, 3, 1}}, {1, 4, 2}},
  };
  for (const Case& c : cases) {
    Prepare(0.4f, c.lambda);
    const t_alcanzables list = Candidates(c.entries);
    const std::vector<int> picked = CheckDecisions(list, c.weights, 200, c.name);
    for (int k = 0; k < 3; ++k) EXPECT_GT(picked[k], 0) << c.name << ", candidate " << k;
  }
}

TEST_F(BiAntRule, LambdaSplitsPheromoneAndHeuristicAlike) {
  // Lambda 0.5: sqrt(tf ts) * hf * hs.
  Prepare(0.4f, 0.5f);
  // The first gives sqrt(4 * 1) * 1 * 2 = 4, the second sqrt(1 * 9) * 3 * 1 = 9, the third 1.
  const t_alcanzables list = Candidates({{4, 1, 1, 2}, {1, 9, 3, 1}, {1, 1, 1, 1}});
  CheckDecisions(list, {4, 9, 1}, 200, "lambda 0.5");
}

TEST_F(BiAntRule, NeverExploitsWhateverQ0) {
  // With q0 1 an exploiting rule would always take the second candidate.
  Prepare(1.0f, 1.0f);
  const t_alcanzables list = Candidates({{1, 1, 1, 1}, {1, 1, 3, 1}, {1, 1, 2, 1}});
  const std::vector<int> picked = CheckDecisions(list, {1, 9, 4}, 200, "q0 1");
  // The weaker candidates hold 5 of the 14 parts of the roulette, so 200 decisions without either
  // of them are practically impossible.
  EXPECT_GT(picked[0] + picked[2], 0);
}

TEST_F(BiAntRule, ALoneCandidateOfValueZeroIsTakenWithoutADraw) {
  for (double tf : {0.0, 0.5}) {
    t_estado_gorv& e = Prepare(0.4f, 1.0f);
    const t_alcanzables list = Candidates({{tf, 1, 2, 1}});
    t_generador copy = e.generador;
    // A lone positive candidate still goes through the roulette. Its share is 1 whatever its
    // weight, so 1.0 serves here although the value is 0.5 * 2^2 = 2; the call is made only to
    // move the copy on by the same draws.
    if (tf > 0.0) ExpectedRoulette(copy, {1.0});
    EXPECT_EQ(0, Choose(list)) << tf;
    EXPECT_EQ(copy.estado_aleatorio, e.generador.estado_aleatorio)
        << (tf > 0.0 ? "a positive value draws" : "a zero value draws nothing");
    EXPECT_TRUE(f.messages.messages.empty());
  }
}

// Unlike a lone candidate, two of value zero are not settled by taking the first: the rule reports
// failure and leaves a message.
TEST_F(BiAntRule, SeveralCandidatesAllOfValueZeroGiveNoChoice) {
  Prepare(0.4f, 1.0f);
  const t_alcanzables list = Candidates({{0, 1, 1, 1}, {0, 1, 2, 1}});
  EXPECT_EQ(-1, Choose(list));
  EXPECT_EQ(std::vector<std::string>{"ERROR: There is no Next node in the list"},
            f.messages.messages);
}

TEST(BiAntUpdates, EvaporationFloorsEveryEntryOfBothTables) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(4, 4, 3, 0, 0, 3)));
  t_estado_gorv& e = f.e();
  const double x = double(0.9f);
  struct Case {
    double before, after;
  };
  // The floor applies after the factor: 2e-20 becomes about 1.8e-20 and stays, whereas 1.05e-20
  // starts above the floor, falls below it and is raised to 1e-20. An entry of zero is raised as
  // well.
  const Case cases[] = {
      {1.0, x},       {2e-20, 2e-20 * x}, {1.05e-20, 1e-20},  // 0.945e-20 after the factor
      {1e-20, 1e-20}, {1e-30, 1e-20},     {0.0, 1e-20},
  };
  const std::size_t n = std::size(cases);
  // Every entry, whether it is a legal move or not (the corner rows have off-board ones).
  for (std::size_t m = 0; m < e.feromona_f.size(); ++m) {
    e.feromona_f[m] = cases[m % n].before;
    // Shifted by one case, so the two tables hold different values at the same entry and a mix-up
    // between them shows.
    e.feromona_s[m] = cases[(m + 1) % n].before;
  }
  EvaporarBiAnt(e, 0.9f);
  for (std::size_t m = 0; m < e.feromona_f.size(); ++m) {
    ASSERT_EQ(cases[m % n].after, e.feromona_f[m]) << "entry " << m;
    ASSERT_EQ(cases[(m + 1) % n].after, e.feromona_s[m]) << "entry " << m;
  }
}

TEST(BiAntUpdates, DepositAddsOnePortionPerFrontPath) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  t_estado_gorv& e = f.e();
  // The first value fills the s table and the second the f table. Both are exact in binary, so
  // untouched entries can be compared for equality.
  InicializarFeromona(e, 0.125f, 0.25f);
  // (10, 20): F = 15, S = 11. (4, 40): F = 6, S = 22.
  const auto [only_first, shared, only_second] = SetTwoPathFront(e);
  // A path adds 1 / F to the f entry of each of its moves and 1 / S to the s entry, with F = 1.5
  // ff and S = 0.55 fs. The shared move collects from both paths: 0.25 + 1/15 + 1/6, about 0.483,
  // in the f table.
  DepositarBiAnt(e);

  EXPECT_DOUBLE_EQ(0.25 + 1.0 / 15.0, e.feromona_f[only_first]);
  EXPECT_DOUBLE_EQ(0.125 + 1.0 / 11.0, e.feromona_s[only_first]);
  EXPECT_DOUBLE_EQ(0.25 + 1.0 / 15.0 + 1.0 / 6.0, e.feromona_f[shared]);
  EXPECT_DOUBLE_EQ(0.125 + 1.0 / 11.0 + 1.0 / 22.0, e.feromona_s[shared]);
  EXPECT_DOUBLE_EQ(0.25 + 1.0 / 6.0, e.feromona_f[only_second]);
  EXPECT_DOUBLE_EQ(0.125 + 1.0 / 22.0, e.feromona_s[only_second]);
  ExpectEntriesBut(e.feromona_f, {only_first, shared, only_second}, 0.25);
  ExpectEntriesBut(e.feromona_s, {only_first, shared, only_second}, 0.125);
}

TEST(BiAntWalk, WalkingLeavesThePheromoneAloneAndAStuckAntPenalisesWithRHO) {
  for (bool stuck : {false, true}) {
    SearchFixture f;
    // Set apart from RHO so that a penalty taken from PHI would give another factor and fail.
    f.settings.PHI = 0.05f;  // not the penalty's rate
    ASSERT_EQ(t_preparacion::lista, f.Prepare(stuck ? StuckCorridor() : FourCellCorridor()));
    t_estado_gorv& e = f.e();
    InicializarFeromona(e, 0.2f, 0.3f);
    t_hormiga ant = SuppliedAnt();
    EXPECT_EQ(!stuck, CaminarHormigaBiAnt(e, ant));
    // The stuck ant's walk consists of this single move, as the obstacle stands right after it. It
    // is therefore the one entry that may change, by the same factor in both tables; an ant that
    // arrives changes none.
    const std::size_t first_move = e.Movimiento(e.tablero[0][0], e.tablero[0][1]);
    const double factor = 1.0 - 9.0 * rho;
    for (std::size_t m = 0; m < e.feromona_f.size(); ++m) {
      const bool penalised = stuck && m == first_move;
      ASSERT_EQ(penalised ? factor * double(0.3f) : double(0.3f), e.feromona_f[m]) << m;
      ASSERT_EQ(penalised ? factor * double(0.2f) : double(0.2f), e.feromona_s[m]) << m;
    }
    EXPECT_TRUE(f.messages.messages.empty());
  }
}

TEST(BiAntLoop, EveryIterationEvaporatesEverythingThenDepositsOnTheFront) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(FourCellCorridor(), OneIteration(1)));
  t_estado_gorv& e = f.e();
  BucleBiAnt(e);
  ASSERT_EQ(1, e.frente_pareto.num_soluciones);
  const t_solucion& s = e.frente_pareto.soluciones[0];
  EXPECT_DOUBLE_EQ(corridor_ff, s.ff);
  EXPECT_DOUBLE_EQ(corridor_fs, s.fs);
  // The factor is rounded to float before it multiplies the double entries, and the expected value
  // must round the same way, because the entries off the path are compared exactly.
  const double x = double(float(1.0 - rho));
  const double tf = double(e.tau0_f) * x;
  const double ts = double(e.tau0_s) * x;
  std::vector<std::size_t> moves;
  for (std::size_t k = 1; k < s.camino.size(); ++k) {
    const std::size_t m = e.Movimiento(s.camino[k - 1], s.camino[k]);
    moves.push_back(m);
    // The portion is added to the evaporated value. Depositing first would shrink it too, giving
    // (tau0 + portion) * x. With ff 4.5 the portion is 1 / 6.75, about 0.148.
    EXPECT_DOUBLE_EQ(tf + 1.0 / (1.5 * s.ff), e.feromona_f[m]);
    EXPECT_DOUBLE_EQ(ts + 1.0 / (0.55 * s.fs), e.feromona_s[m]);
  }
  ExpectEntriesBut(e.feromona_f, moves, tf);
  ExpectEntriesBut(e.feromona_s, moves, ts);
}

// The 0.3 passed in does not survive the loop: in this mode the ants' own values replace it, and
// the fifth one's is 1.
TEST(BiAntLoop, PerAntLambdaIsLeftAtTheLastAnts) {
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista,
            f.Prepare(FourCellCorridor(), OneIteration(5, 0.3, t_modo_lambda::por_hormiga)));
  BucleBiAnt(f.e());
  EXPECT_EQ(1.0f, f.e().lambda);
}

TEST(BiAntRun, ReportsAndSolutionsFollowTheLambdaMode) {
  struct Case {
    std::string lambda_kind;
    double lambda;
    bool statistics;
    std::vector<std::string> reports;
    double file_lambda;
  };
  // The per-ant mode writes two reports, and the solutions file holds 0.5 rather than the 0.2
  // given. With a constant lambda there is one report, ending in +r for 0.7 and rs for 0.5. The
  // 0.7 passes through a float on its way to the file, so the header holds double(0.7f), which
  // differs from 0.7; 0.5 is exact either way.
  const Case cases[] = {
      {"pLBD",
       0.2,
       false,
       {"[corridor] BestF_BiAnt_(+r)_RD_pLBD_2it3a_rs.txt",
        "[corridor] BestF_BiAnt_(+s)_RD_pLBD_2it3a_rs.txt"},
       0.5},
      {"aLBD", 0.7, false, {"[corridor] BestF_BiAnt_RD_aLBD_2it3a_+r.txt"}, double(0.7f)},
      {"aLBD", 0.5, true, {"[corridor] BestF_BiAnt_RD_aLBD_2it3a_rs.txt"}, 0.5},
  };
  for (const Case& c : cases) {
    // A new folder for each case, since the file list is compared whole and reports of an earlier
    // case would break it.
    CorridorRun run;
    t_parametros_gorv& p = run.p;
    p.tipo_lambda = ModoLambdaDeTexto(c.lambda_kind);
    p.lambda = c.lambda;
    p.regla_transicion = t_regla::dominancia;
    p.num_iteraciones = 2;
    p.num_hormigas = 3;
    p.estadisticas = c.statistics;
    p.varias_ejecuciones = true;
    // Six walks, two iterations of three ants, find the same path, yet the front must hold it
    // once. The seed is left at its default, which the result lines must show as 7777.
    EXPECT_EQ(1, EjecutarBiAnt(p, t_configuracion{}, run.messages).num_soluciones);
    EXPECT_TRUE(run.messages.messages.empty()) << "batch mode says nothing";

    ASSERT_EQ(CorridorRun::FilesWith(c.reports), FilesIn(run.dir.path()))
        << c.lambda_kind << " " << c.lambda;
    run.ExpectResultLines(c.reports, c.statistics);
    EXPECT_EQ(c.file_lambda, HeaderLambda(run.dir / "corridor.sol"));
  }
}

TEST(BiAntRun, WithoutSolutionOneLineOfMinusOnesUnderThePlainTag) {
  t_parametros_gorv p;
  p.tipo_lambda = t_modo_lambda::por_hormiga;
  p.num_iteraciones = 2;
  p.num_hormigas = 3;
  // Outside batch mode, so the message that nothing was found is expected too. The seed is set to
  // recognise it at the start of the result line.
  p.semilla = 99;
  // The last ant's lambda, 1, stays for the report's name.
  ExpectNoSolutionReport(EjecutarBiAnt, p, "[walled] BestF_BiAnt_RT_pLBD_2it3a_+r.txt",
                         "99\t-1\t-1");
}
