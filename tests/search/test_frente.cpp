/*
 * Exercises the two-objective archive of solutions: who gets in, what an insertion throws out, how
 * the archive is sorted and which figures are drawn from it. Helpers turn plain (ff, fs) pairs
 * into solutions and read an archive back as pairs, so an expected result is a literal list.
 * FrontOf asks EsNoDominada before it calls InsertarEnFrente, while some ordering and statistics
 * tests fill the archive directly and then have to keep num_soluciones in step themselves. In both
 * costs the smaller value is the better one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bicriterio.h"
#include "test_support.h"

namespace {

// A solution whose path is a single cell at `column`: enough to tell copies apart.
t_solucion Solution(double ff, double fs, int column = 0) {
  t_solucion s;
  s.ff = ff;
  s.fs = fs;
  s.camino.push_back(CeldaPintada(0, column, tipo_normal, 0));
  return s;
}

using Costs = std::vector<std::pair<double, double>>;

// Reads the archive in stored order and leaves the paths out, so a comparison with a literal list
// checks the order as well as the members.
Costs CostsOf(const t_frente_pareto& front) {
  Costs costs;
  for (const t_solucion& s : front.soluciones) costs.emplace_back(s.ff, s.fs);
  return costs;
}

// Offers every solution the way a run does: insert only when it is not dominated.
t_frente_pareto FrontOf(const Costs& costs) {
  t_frente_pareto front;
  int column = 0;
  for (const auto& [ff, fs] : costs) {
    // The column advances for refused offers too, so a path's number is its place among the
    // offers, not among the archived solutions.
    const t_solucion s = Solution(ff, fs, column++);
    if (EsNoDominada(front, s)) InsertarEnFrente(front, s);
  }
  return front;
}

// A run state that holds `front` and nothing else.
struct FrontState {
  MessageRecorder messages;
  t_configuracion settings;
  // Declared after settings and messages because members are initialised in declaration order and
  // this one is built from both.
  t_estado_gorv e{settings, messages};
  explicit FrontState(const Costs& costs) { e.frente_pareto = FrontOf(costs); }
};

}  // namespace

TEST(ParetoArchive, AnySolutionEntersAnEmptyArchive) {
  t_frente_pareto front;
  EXPECT_TRUE(EsNoDominada(front, Solution(1e9, 1e9)));
  InsertarEnFrente(front, Solution(1e9, 1e9));
  EXPECT_EQ(1, front.num_soluciones);
  EXPECT_EQ((Costs{{1e9, 1e9}}), CostsOf(front));
}

// Each case starts again from (10, 20). A candidate such as (9, 25) gains on ff and loses on fs,
// so both stay with the newcomer first; (9, 20) gains without losing, so it replaces the old one.
TEST(ParetoArchive, CandidatesAgainstOneArchivedSolution) {
  struct Case {
    double ff, fs;
    bool enters;
    Costs after;
  };
  const Case cases[] = {
      {10, 20, false, {{10, 20}}},  // same costs on another path
      {10, 19, true, {{10, 19}}},  {9, 25, true, {{9, 25}, {10, 20}}},
      {11, 20, false, {{10, 20}}}, {10, 21, false, {{10, 20}}},
      {9, 20, true, {{9, 20}}},    {11, 19, true, {{11, 19}, {10, 20}}},
      {9, 19, true, {{9, 19}}},
  };
  for (const Case& c : cases) {
    t_frente_pareto front;
    InsertarEnFrente(front, Solution(10, 20, 1));
    const t_solucion candidate = Solution(c.ff, c.fs, 2);
    const bool enters = EsNoDominada(front, candidate);
    EXPECT_EQ(c.enters, enters) << c.ff << ", " << c.fs;
    if (enters) InsertarEnFrente(front, candidate);
    EXPECT_EQ(c.after, CostsOf(front)) << c.ff << ", " << c.fs;
    EXPECT_EQ(std::int32_t(front.soluciones.size()), front.num_soluciones);
  }
}

TEST(ParetoArchive, EntrantGoesFirstAndDropsOnlyWhatItDominates) {
  t_frente_pareto front = FrontOf({{6, 7}, {4, 9}});
  ASSERT_EQ((Costs{{4, 9}, {6, 7}}), CostsOf(front)) << "the newest is first";
  const t_solucion candidate = Solution(5, 5);
  ASSERT_TRUE(EsNoDominada(front, candidate));
  InsertarEnFrente(front, candidate);
  EXPECT_EQ((Costs{{5, 5}, {4, 9}}), CostsOf(front));

  // Survivors keep their relative order behind the newcomer.
  front = FrontOf({{7, 3}, {5, 5}, {3, 7}, {1, 9}});
  ASSERT_EQ((Costs{{1, 9}, {3, 7}, {5, 5}, {7, 3}}), CostsOf(front));
  // Only (5, 5) is worse than (4, 4) in both costs: (3, 7) and (1, 9) keep a lower ff, (7, 3) a
  // lower fs.
  InsertarEnFrente(front, Solution(4, 4));
  EXPECT_EQ((Costs{{4, 4}, {1, 9}, {3, 7}, {7, 3}}), CostsOf(front));
  EXPECT_EQ(4, front.num_soluciones);
}

TEST(ParetoArchive, EveryArchivedSolutionIsConsulted) {
  // Only the last archived solution refuses the candidate.
  const t_frente_pareto front = FrontOf({{5, 5}, {3, 7}, {1, 9}});
  // (1, 9) and (3, 7) have a lower ff than (6, 6) but a higher fs, so a check that stopped before
  // the last member would let it in.
  ASSERT_EQ((Costs{{1, 9}, {3, 7}, {5, 5}}), CostsOf(front));
  EXPECT_FALSE(EsNoDominada(front, Solution(6, 6)));
  EXPECT_FALSE(EsNoDominada(front, Solution(5, 5, 9)));
  EXPECT_TRUE(EsNoDominada(front, Solution(4, 6)));
}

TEST(ParetoArchive, HoldsCopiesOfTheSolutions) {
  t_frente_pareto front;
  t_solucion s = Solution(3, 4, 7);
  s.camino.push_back(CeldaPintada(1, 7, tipo_bosque, 2));
  InsertarEnFrente(front, s);
  s.ff = 0;
  // The cell is changed before the path is cleared, while it still exists; storage shared with the
  // archive would show either change.
  s.camino[1].x = 99;
  s.camino.clear();
  ASSERT_EQ(1, front.num_soluciones);
  const t_solucion& kept = front.soluciones[0];
  EXPECT_EQ(3.0, kept.ff);
  ASSERT_EQ(2u, kept.camino.size());
  EXPECT_EQ(7, kept.camino[1].x);
  EXPECT_EQ(tipo_bosque, kept.camino[1].tipo);
}

TEST(ParetoArchive, ManyOffersLeaveOnlyMutuallyNonDominatedSolutions) {
  // A grid of offers: what survives must be exactly the staircase ff + fs = 10.
  Costs offers;
  // For each ff the first fs offered is 10 - ff, which lies on the staircase and dominates the
  // rest of its row. Of the 66 offers 11 enter and 55 are refused, and no insertion has anything
  // to drop.
  for (int ff = 10; ff >= 0; --ff)
    for (int fs = 0; fs <= 10; ++fs)
      if (ff + fs >= 10) offers.emplace_back(ff, fs);
  const t_frente_pareto front = FrontOf(offers);
  EXPECT_EQ(11, front.num_soluciones);
  for (const t_solucion& s : front.soluciones) EXPECT_EQ(10.0, s.ff + s.fs);
}

TEST(FrontOrdering, OrdersByTheChosenObjectiveAndKeepsTheBestPair) {
  struct Case {
    t_orden_frente criterion;
    Costs before, after;
  };
  constexpr t_orden_frente r = t_orden_frente::recursos;
  constexpr t_orden_frente s = t_orden_frente::salud;
  const Case cases[] = {
      {r, {{5, 5}, {4, 9}}, {{4, 9}, {5, 5}}},
      {s, {{5, 5}, {4, 9}}, {{5, 5}, {4, 9}}},
      {s, {{4, 9}, {5, 5}}, {{5, 5}, {4, 9}}},
      {r, {{3, 7}, {7, 3}, {1, 9}, {5, 5}}, {{1, 9}, {3, 7}, {5, 5}, {7, 3}}},
      {s, {{3, 7}, {7, 3}, {1, 9}, {5, 5}}, {{7, 3}, {5, 5}, {3, 7}, {1, 9}}},
      {r, {{2, 2}}, {{2, 2}}},
  };
  for (const Case& c : cases) {
    MessageRecorder messages;
    t_estado_gorv e(t_configuracion{}, messages);
    for (const auto& [ff, fs] : c.before) {
      // Pushed directly, so the case's order is what gets sorted; InsertarEnFrente would put the
      // last one first. The count has to be raised by hand.
      e.frente_pareto.soluciones.push_back(Solution(ff, fs));
      ++e.frente_pareto.num_soluciones;
    }
    OrdenarFrente(e, c.criterion);
    EXPECT_EQ(c.after, CostsOf(e.frente_pareto)) << Texto(c.criterion);
    EXPECT_EQ(c.after.front().first, e.mejor_ff) << Texto(c.criterion);
    EXPECT_EQ(c.after.front().second, e.mejor_fs) << Texto(c.criterion);
  }
}

TEST(FrontOrdering, SelectionSortSwapsEqualKeysOutOfTheirOrder) {
  // Keys 2a, 2b, 1: the 1 swaps with 2a, and 2b (now earlier) keeps second place.
  MessageRecorder messages;
  t_estado_gorv e(t_configuracion{}, messages);
  e.frente_pareto.soluciones = {Solution(2, 8, 1), Solution(2, 9, 2), Solution(1, 0, 3)};
  e.frente_pareto.num_soluciones = 3;
  OrdenarFrente(e, t_orden_frente::recursos);
  std::vector<int> columns;
  for (const t_solucion& s : e.frente_pareto.soluciones) columns.push_back(s.camino[0].x);
  // A stable sort would give 3, 1, 2 here.
  EXPECT_EQ((std::vector<int>{3, 2, 1}), columns);
}

TEST(FrontOrdering, PathsTravelWithTheirCosts) {
  FrontState state({{1, 9}, {5, 5}, {3, 7}});
  OrdenarFrente(state.e, t_orden_frente::salud);
  for (const t_solucion& s : state.e.frente_pareto.soluciones) {
    // FrontOf numbered the paths in offer order: (1, 9) got 0, (5, 5) 1, (3, 7) 2.
    const int expected = s.ff == 1 ? 0 : s.ff == 5 ? 1 : 2;
    EXPECT_EQ(expected, s.camino[0].x) << s.ff;
  }
}

TEST(FrontStatistics, OneSolutionIsItsOwnBestAndMean) {
  FrontState state({{12.5, 30}});
  EstadisticasFrente(state.e);
  const t_estado_gorv& e = state.e;
  EXPECT_EQ(12.5, e.mejor_r_ff);
  EXPECT_EQ(30.0, e.mejor_r_fs);
  EXPECT_EQ(12.5, e.mejor_s_ff);
  EXPECT_EQ(30.0, e.mejor_s_fs);
  EXPECT_EQ(12.5, e.media_ff);
  EXPECT_EQ(30.0, e.media_fs);
}

// (1, 12) has the lowest ff and (6, 0) the lowest fs; each best pair keeps that solution's other
// cost. The means are 12 / 4 and 24 / 4.
TEST(FrontStatistics, BestPairsAndMeansOfSeveralSolutions) {
  MessageRecorder messages;
  t_estado_gorv e(t_configuracion{}, messages);
  // Costs chosen so that every share x / 4 is exact.
  e.frente_pareto.soluciones = {Solution(3, 4), Solution(1, 12), Solution(6, 0), Solution(2, 8)};
  e.frente_pareto.num_soluciones = 4;
  EstadisticasFrente(e);
  EXPECT_EQ(1.0, e.mejor_r_ff);
  EXPECT_EQ(12.0, e.mejor_r_fs) << "the fastest solution's own fs";
  EXPECT_EQ(6.0, e.mejor_s_ff) << "the safest solution's own ff";
  EXPECT_EQ(0.0, e.mejor_s_fs);
  EXPECT_EQ(3.0, e.media_ff);
  EXPECT_EQ(6.0, e.media_fs);
  EXPECT_EQ(4u, e.frente_pareto.soluciones.size()) << "statistics leave the archive alone";
}
