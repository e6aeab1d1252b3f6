/*
 * The tests pin down the single-objective colony search from its parts up to a whole run: the
 * table's start value, the transition rule, the local and global pheromone updates, the penalty of
 * a stuck ant, the best-so-far of the loop, and the files a run writes. Boards are mostly small
 * enough for the expected values to be worked out by hand in double. Tests that drive the state
 * directly prepare the board first and then call UseMono before any walk or loop. Where a result
 * depends on random walks, seeds are tried in turn and a last check makes sure that the wanted
 * situation came up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "mono.h"
#include "search_fixture.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;  // (row, column)

// Widened from the stored setting, so expected values carry its rounding. It holds only for tests
// that leave RHO at its default.
const double rho = double(t_configuracion{}.RHO);

// The size check comes first because this form of std::equal would read past the end of a shorter
// b.
bool SamePath(const t_camino& a, const t_camino& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), MismaPosicion);
}

// Per step: resources + health + (0.5 + 10) / 2 for the exposure.
const double corridor_cost = 3 * (1.0 + double(0.1f) + 5.25);

// Gives the state monoGORV's single-objective table, as its entry's set-up does.
void UseMono(t_estado_mono& e) {
  CalcularHeuristicaMono(e);
}

struct Entry {
  double tau, eta;
};

// A 5 x 5 flat map; the ant stands at (2, 2), an even column, and its candidates are some of
// its six neighbours.
class MonoRule : public ::testing::Test, public CandidateBenchOf<t_estado_mono> {
 protected:
  // Settings go in before the state is prepared, and the messages are cleared so that a test
  // calling this in a loop sees only its latest choice. EXPECT is used because ASSERT cannot
  // return from a function with a result.
  t_estado_mono& Prepare(float q0, std::uint8_t alpha = 1, std::uint8_t beta = 2) {
    f.settings.q0 = q0;
    f.settings.ALPHA = alpha;
    f.settings.BETA = beta;
    f.messages.messages.clear();
    EXPECT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
    UseMono(f.e());
    return f.e();
  }

  // Here m is the move's index in the tables and k the candidate's place in entries. Call it after
  // Prepare, whose computed heuristic it overwrites for these moves.
  t_alcanzables Candidates(const std::vector<Entry>& entries) {
    return CandidateBenchOf<t_estado_mono>::Candidates(
        entries.size(), [&](t_estado_mono& e, std::size_t m, std::size_t k) {
          e.feromona_f[m] = entries[k].tau;
          e.heuristica_f[m] = entries[k].eta;
          // The single-objective rule never reads the safest tables.
          e.feromona_s[m] = 1e6 * double(k + 1);
          // Falls with k while the pheromone above rises, and both dwarf the real entries, so a
          // rule reading either one would be drawn to a different candidate.
          e.heuristica_s[m] = 1e6 / double(k + 1);
        });
  }

  // The result is a position in the list, or -1 when nothing is chosen.
  int Choose(const t_alcanzables& list) {
    return CandidateBenchOf<t_estado_mono>::Choose(list, ReglaMono);
  }
};

}  // namespace

TEST(MonoStart, OneTableAtOneOverSixAndAHalfCells) {
  struct Case {
    int rows, columns;
    float expected;
  };
  // 6 x 5 = 30 cells give 6.5 x 30 = 195, and 900 cells give 5850.
  for (const Case& c : {Case{6, 5, 1.0f / 195.0f}, Case{30, 30, 1.0f / 5850.0f}}) {
    RunFixture<t_estado_mono> f;
    ASSERT_NO_FATAL_FAILURE(StartLoop(
        f, BoardWithObstacleAndEnemy(c.rows, c.columns, {2, 2}, {3, 3}), [](t_estado_mono& e) {
          UseMono(e);
          BucleGORVmono(e);
        }));
    t_estado_mono& e = f.e();
    EXPECT_EQ(c.expected, e.tau0_unica) << c.rows;
    // Impossible moves too: off the board, into the obstacle, out of the enemy.
    ExpectEntriesBut(e.feromona_f, {}, double(e.tau0_unica));
    ExpectEntriesBut(e.feromona_s, {}, -1.0);
    EXPECT_EQ(0, e.frente_pareto.num_soluciones) << "no iteration, no solution";
  }
}

TEST_F(MonoRule, ExploitationTakesTheGreatestPheromoneTimesHeuristic) {
  struct Case {
    const char* name;
    std::uint8_t alpha, beta;
    std::vector<Entry> entries;
    int expected;
  };
  const Case cases[] = {
      // tau * eta^2: 4, 4.5, 4.
      {"defaults", 1, 2, {{1, 2}, {2, 1.5}, {4, 1}}, 1},
      // tau^2 * eta^2: 4, 9, 9; the tie goes to the earlier.
      {"ALPHA 2", 2, 2, {{1, 2}, {2, 1.5}, {3, 1}}, 1},
      // tau * eta: 3, 2, 2.5.
      {"BETA 1", 1, 1, {{1, 3}, {2, 1}, {0.5, 5}}, 0},
  };
  // The BETA 1 case tells the exponents apart: with eta still squared the values would be 9, 2 and
  // 12.5, and candidate 2 would win instead of 0.
  for (const Case& c : cases) {
    Prepare(1.0f, c.alpha, c.beta);
    const t_alcanzables list = Candidates(c.entries);
    ExpectExploited(c.name, c.expected, [&] { return Choose(list); });
  }
}

TEST_F(MonoRule, ExplorationFollowsTheShares) {
  for (float q0 : {0.0f, 0.4f}) {
    Prepare(q0);
    // tau * eta^2: 4, 9, 1.
    const t_alcanzables list = Candidates({{1, 2}, {1, 3}, {4, 0.5}});
    // The values sum to 14. With q0 0.4 the second is due about 0.4 + 0.6 x 9/14 = 0.79 of the
    // choices, the first 0.17 and the third 0.04.
    ExpectChoicesFollow({4, 9, 1}, q0, [&] { return Choose(list); });
  }
}

TEST_F(MonoRule, AZeroSumChoosesNothing) {
  // Unlike MOACS and BiAnt, even a lone candidate of value 0 is not taken.
  for (float q0 : {1.0f, 0.0f})
    for (std::size_t count : {1u, 3u}) {
      Prepare(q0);
      const t_alcanzables list = Candidates(std::vector<Entry>(count, Entry{0.0, 2.0}));
      EXPECT_EQ(-1, Choose(list)) << "q0 " << q0 << ", " << count << " candidates";
      // Comparing the whole vector also proves that the error is reported once per choice.
      EXPECT_EQ(std::vector<std::string>{"ERROR: There is no Next node in the list"},
                f.messages.messages);
    }
}

TEST(MonoUpdates, LocalUpdateUsesPHIAndTheSingleInitialValue) {
  RunFixture<t_estado_mono> f;
  f.settings.PHI = 0.2f;
  // Kept apart from PHI so that the wrong rate shows: 0.5 pulled towards 0.01 gives 0.402 at 0.2
  // but 0.4755 at 0.05.
  f.settings.RHO = 0.05f;
  ExpectSingleTableLocalUpdate(f, {3, 2}, double(0.2f), ActualizacionLocalMono);
}

TEST(MonoUpdates, GlobalUpdateReinforcesTheBestPathOnly) {
  RunFixture<t_estado_mono> f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  t_estado_mono& e = f.e();
  InicializarFeromona(e, -1.0f, 0.25f);
  // Cost 21: f = 21 / 10.5 + 21 / 2 = 12.5.
  e.mejor_solucion_mono.ff = 21.0;
  e.mejor_solucion_mono.fs = -1.0;
  for (auto [r, c] : Positions{{4, 0}, {3, 0}, {3, 1}, {2, 1}})
    e.mejor_solucion_mono.camino.push_back(e.tablero[r][c]);
  // A front solution elsewhere must not be reinforced.
  t_solucion other{5.0, -1.0, 0.0, 0.0, {e.tablero[0][4], e.tablero[1][4]}};
  // It is cheaper than the best path, 5 against 21, so an update that took its path from the front
  // would change this move and fail the last check.
  e.frente_pareto.soluciones = {other};
  e.frente_pareto.num_soluciones = 1;
  ActualizacionGlobalMono(e);
  std::vector<std::size_t> moves;
  const t_camino& path = e.mejor_solucion_mono.camino;
  // Four cells make three moves, each going from 0.25 to 0.9 x 0.25 + 0.1 / 12.5 = 0.233.
  for (std::size_t k = 1; k < path.size(); ++k) {
    const std::size_t m = e.Movimiento(path[k - 1], path[k]);
    moves.push_back(m);
    EXPECT_DOUBLE_EQ((1.0 - rho) * 0.25 + rho / 12.5, e.feromona_f[m]) << "step " << k;
  }
  ExpectEntriesBut(e.feromona_s, {}, -1.0);
  ExpectEntriesBut(e.feromona_f, moves, 0.25);
}

TEST(MonoWalk, AStuckAntPenalisesWithPHINotRHO) {
  RunFixture<t_estado_mono> f;
  f.settings.PHI = 0.05f;  // factor 0.55; RHO's would be 0.1
  ASSERT_EQ(t_preparacion::lista, f.Prepare(StuckCorridor()));
  t_estado_mono& e = f.e();
  UseMono(e);
  // Set by hand because the walk is called without the loop that normally works it out.
  e.tau0_unica = 0.01f;
  InicializarFeromona(e, -1.0f, e.tau0_unica);
  const std::size_t m = e.Movimiento(e.tablero[0][0], e.tablero[0][1]);
  // Differs from the initial value, since pulling 0.01 towards 0.01 would hide a missing local
  // update.
  e.feromona_f[m] = 0.02;
  t_hormiga ant = SuppliedAnt();
  EXPECT_FALSE(CaminarHormigaMono(e, ant));
  const double phi = double(0.05f);
  const double walked = (1.0 - phi) * 0.02 + phi * double(0.01f);
  // The order matters: the step first gives 0.95 x 0.02 + 0.05 x 0.01 = 0.0195, then the penalty
  // gives 0.010725. Penalising first would end at 0.01095.
  EXPECT_DOUBLE_EQ(walked * (1.0 - 9.0 * phi), e.feromona_f[m]);
  EXPECT_TRUE(f.messages.messages.empty());
}

TEST(MonoLoop, TheBestSoFarChangesOnlyOnAStrictlySmallerCost) {
  // Origin above an obstacle, target below it: two mirror routes of equal cost, and longer
  // ones around. With every cell hidden the cost depends on the cells entered only.
  int ties = 0;
  for (std::int32_t seed = 1; seed <= 200; ++seed) {
    t_tablero board = BoardWithEnds(3, 3, 0, 1, 2, 1);
    board[1][1] = CeldaPintada(1, 1, tipo_obstaculo, 0);
    RunFixture<t_estado_mono> f;
    // A single iteration, so the ants still hold every walk that competed for the best.
    ASSERT_EQ(t_preparacion::lista, f.Prepare(board, Colony(1, 6, seed)));
    t_estado_mono& e = f.e();
    std::fill(e.ocultacion.begin(), e.ocultacion.end(), 1.0);
    // Comes after the exposures are overwritten, so the heuristic is computed from the final
    // state.
    UseMono(e);
    BucleGORVmono(e);

    const auto arrived = [&](int h) {
      return MismaPosicion(e.hormigas[h].solucion.camino.back(), e.celda_destino);
    };
    // Repeats the rule under test: the strict comparison leaves a tie with the earliest ant.
    int best = -1;
    for (int h = 0; h < 6; ++h)
      if (arrived(h) && (best < 0 || e.hormigas[h].solucion.ff < e.hormigas[best].solucion.ff))
        best = h;
    if (best < 0) {
      EXPECT_EQ(0, e.frente_pareto.num_soluciones) << "seed " << seed;
      continue;
    }
    for (int h = best + 1; h < 6; ++h)
      if (arrived(h) && e.hormigas[h].solucion.ff == e.hormigas[best].solucion.ff &&
          !SamePath(e.hormigas[h].solucion.camino, e.hormigas[best].solucion.camino))
        ++ties;
    ASSERT_EQ(1, e.frente_pareto.num_soluciones) << "seed " << seed;
    const t_solucion& kept = e.frente_pareto.soluciones[0];
    EXPECT_TRUE(SamePath(e.hormigas[best].solucion.camino, kept.camino)) << "seed " << seed;
    EXPECT_EQ(e.hormigas[best].solucion.ff, kept.ff) << "seed " << seed;
    EXPECT_EQ(-1.0, kept.fs);
  }
  // Without such a tie the test could not tell a strict comparison from one that also accepts
  // equal costs.
  EXPECT_GT(ties, 0) << "some later ant matched the best cost on another route";
}

TEST(MonoLoop, AnIterationWithoutArrivalsAppliesNoGlobalUpdate) {
  // Row 0: origin, two cells, target. Row 1: one cell under the origin, then obstacles. The
  // walk origin, (0,1), (1,0) is stuck; every other walk arrives.
  t_tablero board = BoardWithEnds(2, 4, 0, 0, 0, 3);
  for (int c : {1, 2, 3}) board[1][c] = CeldaPintada(1, c, tipo_obstaculo, 0);
  const double phi = double(0.05f);
  bool found = false;
  for (std::int32_t seed = 1; seed <= 500 && !found; ++seed) {
    RunFixture<t_estado_mono> f;
    f.settings.PHI = 0.05f;
    ASSERT_EQ(t_preparacion::lista, f.Prepare(board, Colony(2, 1, seed)));
    t_estado_mono& e = f.e();
    UseMono(e);
    BucleGORVmono(e);
    // With one ant, this is the second iteration's walk. If it did not arrive but the front holds
    // a solution, the first iteration's must have.
    const t_camino& last = e.hormigas[0].solucion.camino;
    // Wanted: the first iteration arrived, the second did not.
    if (e.frente_pareto.num_soluciones != 1 || MismaPosicion(last.back(), e.celda_destino))
      continue;
    found = true;

    // 2 x 4 = 8 cells give 1 / 52, rounded to float as the state stores it.
    const double tau0 = double(float(1.0L / (6.5L * 8)));
    ASSERT_EQ(tau0, double(e.tau0_unica));
    std::map<std::size_t, double> expected;
    // Inserts the initial value on first use and returns the same entry afterwards, so successive
    // updates of a move build on each other. Moves absent from the map must still hold tau0.
    const auto entry = [&](std::size_t m) -> double& {
      return expected.emplace(m, tau0).first->second;
    };
    const t_solucion& best = e.frente_pareto.soluciones[0];
    const double cost = best.ff;
    const double portion = cost / 10.5 + cost / 2.0;
    for (std::size_t k = 1; k < best.camino.size(); ++k) {
      double& t = entry(e.Movimiento(best.camino[k - 1], best.camino[k]));
      t = (1.0 - phi) * t + phi * tau0;
    }
    // A separate pass, because the deposit follows the complete walk and its local updates.
    for (std::size_t k = 1; k < best.camino.size(); ++k) {
      double& t = entry(e.Movimiento(best.camino[k - 1], best.camino[k]));
      t = (1.0 - rho) * t + rho / portion;
    }
    // Second iteration: the stuck ant's local updates and penalty, and nothing else.
    for (std::size_t k = 1; k < last.size(); ++k) {
      double& t = entry(e.Movimiento(last[k - 1], last[k]));
      t = (1.0 - phi) * t + phi * tau0;
    }
    // The penalty falls on the whole stuck path after its last step. The move from the origin to
    // (0,1) may also lie on the best path, and then carries both iterations' changes.
    for (std::size_t k = 1; k < last.size(); ++k)
      entry(e.Movimiento(last[k - 1], last[k])) *= 1.0 - 9.0 * phi;
    // A global update in the second iteration would evaporate and reinforce the best path once
    // more, and its entries would no longer match.
    for (std::size_t m = 0; m < e.feromona_f.size(); ++m) {
      const auto it = expected.find(m);
      ASSERT_DOUBLE_EQ(it == expected.end() ? tau0 : it->second, e.feromona_f[m])
          << "seed " << seed << ", entry " << m;
    }
  }
  EXPECT_TRUE(found) << "no seed gave an arrival followed by a stuck ant";
}

TEST(MonoRun, OneSolutionWithTheAggregatedCostAndABiCriteriaReportLine) {
  CorridorRun run;
  t_parametros_gorv& p = run.p;
  // The report's name still carries the caller's rule, lambda mode and switches.
  p.regla_transicion = t_regla::dominancia;
  p.tipo_lambda = t_modo_lambda::por_hormiga;
  p.lambda = 0.7;
  p.busqueda_local = true;
  p.estadisticas = true;
  p.num_iteraciones = 2;
  p.num_hormigas = 3;
  const t_resultado_busqueda result = EjecutarGORVmono(p, t_configuracion{}, run.messages);
  EXPECT_EQ(1, result.num_soluciones);

  // RD comes from the dominance rule, pLBD from the per-ant mode, 2it3a from the iterations and
  // ants, ls from the local search and +r from lambda 0.7.
  const std::string name = "[corridor] BestF_GORVmono_RD_pLBD_2it3a_ls_+r.txt";
  ASSERT_EQ(CorridorRun::FilesWith({name}), FilesIn(run.dir.path()));
  const std::vector<std::string> lines = Split(ReadBytes(run.dir / name), '\n');
  ASSERT_EQ(14u, lines.size());
  EXPECT_EQ(0u, lines[12].find("Seed\tFf Cost(+r)")) << "the statistics header";
  // Seed, aggregated cost, -1, then the bi-criteria costs of the same path, whatever the
  // statistics switch.
  const std::vector<std::string> fields = Split(lines[13], '\t');
  ASSERT_EQ(5u, fields.size()) << lines[13];
  EXPECT_EQ("7777", fields[0]);
  // Three steps of 6.35 make 19.05; the tolerance allows for the rounding of a sum built step by
  // step.
  EXPECT_NEAR(corridor_cost, std::stod(fields[1]), 1e-12);
  EXPECT_EQ("-1", fields[2]);
  EXPECT_DOUBLE_EQ(corridor_ff, std::stod(fields[3]));
  EXPECT_NEAR(corridor_fs, std::stod(fields[4]), 1e-12);

  const t_fichero_soluciones saved = LeerSoluciones(run.dir / "corridor.sol");
  ASSERT_EQ(1, saved.frente.num_soluciones);
  const t_solucion& s = saved.frente.soluciones[0];
  EXPECT_EQ(-1.0, s.fs);
  EXPECT_NEAR(corridor_cost, s.ff, 1e-12);
  ASSERT_EQ(4u, s.camino.size());
  for (int c = 0; c < 4; ++c) EXPECT_EQ(c, s.camino[c].x);
  EXPECT_EQ(double(0.7f), HeaderLambda(run.dir / "corridor.sol"));
  EXPECT_EQ(std::vector<std::string>{corridor_saved_message}, run.messages.messages);
}

TEST(MonoRun, WithoutSolutionAReportLineOfMinusOnes) {
  t_parametros_gorv p;
  p.num_iteraciones = 2;
  p.num_hormigas = 3;
  // The two bi-criteria columns are filled with -1 as well, which makes five fields.
  ExpectNoSolutionReport(EjecutarGORVmono, p, "[walled] BestF_GORVmono_RT_aLBD_2it3a_rs.txt",
                         "7777\t-1\t-1\t-1\t-1");
}

TEST(MonoRun, LambdaReachesOnlyTheSolutionsFileHeader) {
  struct Case {
    std::string lambda_kind;
    double lambda;
  };
  std::vector<t_fichero_soluciones> saved;
  for (const Case& c : {Case{"aLBD", 0.2}, Case{"pLBD", 0.8}}) {
    ScratchDir dir;
    // Declared after dir and therefore destroyed before it at the end of each pass.
    InDirectory here(dir.path());
    MessageRecorder messages;
    t_parametros_gorv p;
    p.fichero_mapa = std::string(GORV_EXAMPLES_DIR) + "/hills30.mpc";
    p.fichero_soluciones = (dir / "hills30.sol").string();
    p.tipo_lambda = ModoLambdaDeTexto(c.lambda_kind);
    p.lambda = c.lambda;
    p.num_iteraciones = 3;
    p.num_hormigas = 5;
    p.semilla = 2024;
    p.varias_ejecuciones = true;
    ASSERT_EQ(1, EjecutarGORVmono(p, t_configuracion{}, messages).num_soluciones);
    // Lambda passes through a float, so 0.2 comes back as the nearest float and not as the double
    // 0.2.
    EXPECT_EQ(double(float(c.lambda)), HeaderLambda(dir / "hills30.sol"));
    saved.push_back(LeerSoluciones(dir / "hills30.sol"));
  }
  const t_solucion& a = saved[0].frente.soluciones[0];
  const t_solucion& b = saved[1].frente.soluciones[0];
  // Exact equality is meant: with the same seed, neither lambda nor its mode may alter a single
  // choice.
  EXPECT_EQ(a.ff, b.ff);
  EXPECT_EQ(-1.0, b.fs);
  EXPECT_TRUE(SamePath(a.camino, b.camino));
}
