#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bicriterio.h"
#include "geometria.h"
#include "search_fixture.h"

namespace {

// Positions as (row, column), the board's own indexing.
struct Pos {
  int row, col;
};

// A cell as a test paints it: terrain, lethality, height and how hidden it is.
struct Paint {
  std::uint8_t tipo = tipo_normal;
  double letalidad = 0.0;
  int altura = 0;
  double hidden = 1.0;
};

const Paint normal{};
const Paint forest{tipo_bosque};
const Paint water{tipo_agua};
const Paint impact20{tipo_normal, 20};
const Paint impact50{tipo_normal, 50};
const Paint exposed{tipo_normal, 0, 0, 0.0};
const Paint raised{tipo_normal, 0, 1};

// Health cost of entering a normal cell: its single-precision base cost.
const double normal_health = double(0.1f);

class LocalSearchTest : public ::testing::Test {
 protected:
  // A 5 x 6 flat board, every cell hidden, with the origin at (2,1) and the target at (2,3);
  // `painted` cells get their own paint.
  void Prepare(const std::vector<std::pair<Pos, Paint>>& painted) {
    t_tablero board = BoardWithEnds(5, 6, 2, 1, 2, 3);
    for (const auto& [p, paint] : painted) {
      const std::uint8_t contenido = board[p.row][p.col].contenido;
      board[p.row][p.col] = CeldaPintada(
          p.row, p.col, paint.tipo, paint.altura,
          paint.letalidad > 0 ? std::uint8_t(contenido_impacto) : contenido, paint.letalidad);
    }
    ASSERT_EQ(t_preparacion::lista, fixture.Prepare(board));
    // Exposure is the tests' own choice, not what the line of sight makes of the board.
    std::fill(e().ocultacion.begin(), e().ocultacion.end(), 1.0);
    for (const auto& [p, paint] : painted) e().ocultacion[e().Celda(p.row, p.col)] = paint.hidden;
  }

  t_estado_gorv& e() { return fixture.e(); }

  t_solucion Evaluated(const std::vector<Pos>& cells) {
    t_solucion s;
    for (const Pos& p : cells) s.camino.push_back(e().tablero[p.row][p.col]);
    EvaluarSolucion(e(), s, e().parametros().salud_unidad, e().parametros().recursos_unidad);
    return s;
  }

  // The generator state after `draws` more draws from now.
  std::uint32_t StateAfter(int draws) {
    t_generador g = e().generador;
    for (int i = 0; i < draws; ++i) g.Avanzar();
    return g.estado_aleatorio;
  }

  SearchFixture fixture;
};

std::vector<std::pair<int, int>> Cells(const t_camino& path) {
  std::vector<std::pair<int, int>> cells;
  for (const t_celda& c : path) cells.emplace_back(c.y, c.x);
  return cells;
}

void ExpectSameSolution(const t_solucion& expected, const t_solucion& actual,
                        const std::string& what) {
  EXPECT_EQ(Cells(expected.camino), Cells(actual.camino)) << what;
  EXPECT_EQ(expected.ff, actual.ff) << what;
  EXPECT_EQ(expected.fs, actual.fs) << what;
  EXPECT_EQ(expected.recursos_gastados, actual.recursos_gastados) << what;
  EXPECT_EQ(expected.salud_perdida, actual.salud_perdida) << what;
}

// The bent path (2,1), (2,2), (2,3): (3,2) is the only cell beside all three of them.
const std::vector<Pos> bent{{2, 1}, {2, 2}, {2, 3}};
const Pos only_alternative{3, 2};

}  // namespace

TEST_F(LocalSearchTest, NoRoundsOrTooShortPathsLeaveTheSolutionAndTheGeneratorAlone) {
  // A swap here would improve both objectives: only the round count stops it.
  Prepare({{{2, 2}, forest}});
  for (const int rounds : {0, -3}) {
    ChangeParameters(e(), [&](t_parametros_gorv& q) { q.iteraciones_bl = rounds; });
    const t_solucion before = Evaluated(bent);
    t_solucion s = before;
    const std::uint32_t state = e().generador.estado_aleatorio;
    BusquedaLocal(e(), s, e().parametros().salud_unidad, e().parametros().recursos_unidad);
    ExpectSameSolution(before, s, "rounds " + std::to_string(rounds));
    EXPECT_EQ(state, e().generador.estado_aleatorio) << "rounds " << rounds;
  }
  ChangeParameters(e(), [&](t_parametros_gorv& q) { q.iteraciones_bl = 5; });
  for (const std::vector<Pos>& cells :
       {std::vector<Pos>{{2, 1}, {2, 2}}, std::vector<Pos>{{2, 1}}}) {
    const t_solucion before = Evaluated(cells);
    t_solucion s = before;
    const std::uint32_t state = e().generador.estado_aleatorio;
    BusquedaLocal(e(), s, e().parametros().salud_unidad, e().parametros().recursos_unidad);
    ExpectSameSolution(before, s, std::to_string(cells.size()) + " cells");
    EXPECT_EQ(state, e().generador.estado_aleatorio) << cells.size() << " cells";
  }
}

TEST_F(LocalSearchTest, MiddleCellWithoutAlternativeStays) {
  struct Case {
    std::string name;
    std::vector<std::pair<Pos, Paint>> painted;
    std::vector<Pos> path;
  };
  const Paint obstacle{tipo_obstaculo};
  const Paint cliff{tipo_normal, 0, 3};
  const std::vector<Case> cases = {
      // Down a column no cell touches all three; the middle is even dearer than a detour.
      {"straight column", {{{2, 2}, forest}}, {{1, 2}, {2, 2}, {3, 2}}},
      {"only alternative an obstacle", {{{2, 2}, forest}, {only_alternative, obstacle}}, bent},
      {"only alternative too steep", {{{2, 2}, forest}, {only_alternative, cliff}}, bent},
  };
  for (const Case& c : cases) {
    Prepare(c.painted);
    ChangeParameters(e(), [&](t_parametros_gorv& q) { q.iteraciones_bl = 5; });
    const t_solucion before = Evaluated(c.path);
    t_solucion s = before;
    const std::uint32_t expected_state = StateAfter(5);  // only the position is drawn
    BusquedaLocal(e(), s, e().parametros().salud_unidad, e().parametros().recursos_unidad);
    ExpectSameSolution(before, s, c.name);
    EXPECT_EQ(expected_state, e().generador.estado_aleatorio) << c.name;
  }
}

TEST_F(LocalSearchTest, EnemyIsNeverSwappedIn) {
  t_tablero board = BoardWithEnds(5, 6, 2, 1, 2, 3);
  board[2][2] = CeldaPintada(2, 2, tipo_bosque, 0);
  board[3][2] = CeldaPintada(3, 2, tipo_normal, 0, contenido_enemigo);
  ASSERT_EQ(t_preparacion::lista, fixture.Prepare(board));
  std::fill(e().ocultacion.begin(), e().ocultacion.end(), 1.0);
  ChangeParameters(e(), [&](t_parametros_gorv& q) { q.iteraciones_bl = 4; });
  const t_solucion before = Evaluated(bent);
  t_solucion s = before;
  BusquedaLocal(e(), s, e().parametros().salud_unidad, e().parametros().recursos_unidad);
  ExpectSameSolution(before, s, "enemy");
}

TEST_F(LocalSearchTest, SwapStaysUnlessItIsNoBetterInEitherObjective) {
  struct Case {
    std::string name;
    Paint middle, alternative;
    bool swapped;
    double ff, fs;  // after the round, target step included
  };
  const double h = normal_health;
  const Case cases[] = {
      {"ff better, fs worse", forest, impact50, true, 1 + 1, h + 50 + h},
      {"ff worse, fs better", impact50, forest, true, 3 + 1, double(0.3f) + h},
      {"both better", forest, normal, true, 1 + 1, h + h},
      {"ff equal, fs better", impact20, normal, true, 1 + 1, h + h},
      {"ff better, fs equal", raised, normal, true, 1 + 1, h + h},
      {"exposure only, better", exposed, normal, true, 1 + 1, h + h},
      {"both equal", normal, normal, false, 1 + 1, h + h},
      {"both worse", normal, water, false, 1 + 1, h + h},
      {"ff equal, fs worse", normal, impact20, false, 1 + 1, h + h},
      // Up one level costs a level, down again half of one.
      {"ff worse, fs equal", normal, raised, false, 1 + 1, h + h},
  };
  for (const Case& c : cases) {
    Prepare({{{2, 2}, c.middle}, {only_alternative, c.alternative}});
    ChangeParameters(e(), [&](t_parametros_gorv& q) { q.iteraciones_bl = 1; });
    const t_solucion before = Evaluated(bent);
    t_solucion s = before;
    // One position (always 1 on a three-cell path) and one pick among the single candidate.
    const std::uint32_t expected_state = StateAfter(2);
    BusquedaLocal(e(), s, e().parametros().salud_unidad, e().parametros().recursos_unidad);
    EXPECT_EQ(expected_state, e().generador.estado_aleatorio) << c.name;
    if (c.swapped) {
      ASSERT_EQ(3u, s.camino.size()) << c.name;
      EXPECT_EQ((std::pair{3, 2}), Cells(s.camino)[1]) << c.name;
      EXPECT_EQ(Cells(before.camino)[0], Cells(s.camino)[0]) << c.name;
      EXPECT_EQ(Cells(before.camino)[2], Cells(s.camino)[2]) << c.name;
      // The whole cell record comes from the board, not just its position.
      EXPECT_EQ(c.alternative.tipo, s.camino[1].tipo) << c.name;
      EXPECT_EQ(c.alternative.altura, s.camino[1].altura) << c.name;
      EXPECT_NEAR(c.ff, s.ff, 1e-9) << c.name;
      EXPECT_NEAR(c.fs, s.fs, 1e-9) << c.name;
      EXPECT_NEAR(c.ff, s.recursos_gastados, 1e-9) << c.name << ": every cell is hidden";
      EXPECT_NEAR(c.fs, s.salud_perdida, 1e-9) << c.name;
    } else {
      ExpectSameSolution(before, s, c.name);
      EXPECT_NEAR(c.ff, s.ff, 1e-9) << c.name;
      EXPECT_NEAR(c.fs, s.fs, 1e-9) << c.name;
    }
  }
}

TEST_F(LocalSearchTest, UndoneSwapsDrawOnEveryRound) {
  Prepare({});
  ChangeParameters(e(), [&](t_parametros_gorv& q) { q.iteraciones_bl = 3; });
  const t_solucion before = Evaluated(bent);
  t_solucion s = before;
  const std::uint32_t expected_state = StateAfter(6);
  BusquedaLocal(e(), s, e().parametros().salud_unidad, e().parametros().recursos_unidad);
  ExpectSameSolution(before, s, "equal swap, three rounds");
  EXPECT_EQ(expected_state, e().generador.estado_aleatorio);
}

TEST_F(LocalSearchTest, AlternativeMustBeAffordableWithWhatIsLeftAtThatPosition) {
  // Reaching the forest middle costs 3 resources and 0.3 health; entering the alternative
  // costs 1 and 0.1, and must be strictly cheaper than what is left.
  struct Case {
    double resources, health;
    bool swapped;
  };
  const Case cases[] = {
      {2000, 1000, true}, {4.0, 1000, false},   // 1 left: not above 1
      {4.5, 1000, true},  {2000, 0.35, false},  // 0.05 left
      {2000, 0.45, true},                       // 0.15 left
  };
  for (const Case& c : cases) {
    Prepare({{{2, 2}, forest}});
    ChangeParameters(e(), [&](t_parametros_gorv& q) { q.iteraciones_bl = 1; });
    const t_solucion before = Evaluated(bent);
    t_solucion s = before;
    BusquedaLocal(e(), s, c.health, c.resources);
    const bool swapped = Cells(s.camino)[1] == std::pair{3, 2};
    EXPECT_EQ(c.swapped, swapped) << c.resources << " resources, " << c.health << " health";
    if (!c.swapped) ExpectSameSolution(before, s, "kept");
  }
}

TEST_F(LocalSearchTest, LongerPathOnlyEverTradesIntermediateCellsForBetterOnes) {
  // A forest row between origin and target over a normal row: only swaps into the normal row
  // improve anything, and they improve both objectives. Forty rounds over six positions are
  // bound to make some.
  t_tablero board = PaintedBoard(6, 8, tipo_bosque);
  for (int c = 0; c < 8; ++c) board[3][c] = CeldaPintada(3, c, tipo_normal, 0);
  board[2][0].contenido = contenido_origen;
  board[2][7].contenido = contenido_destino;
  ASSERT_EQ(t_preparacion::lista, fixture.Prepare(board));
  std::fill(e().ocultacion.begin(), e().ocultacion.end(), 1.0);
  ChangeParameters(e(), [&](t_parametros_gorv& q) { q.iteraciones_bl = 40; });
  std::vector<Pos> row;
  for (int c = 0; c < 8; ++c) row.push_back({2, c});
  const t_solucion before = Evaluated(row);
  t_solucion s = before;
  BusquedaLocal(e(), s, e().parametros().salud_unidad, e().parametros().recursos_unidad);
  ASSERT_EQ(before.camino.size(), s.camino.size());
  EXPECT_EQ(Cells(before.camino).front(), Cells(s.camino).front());
  EXPECT_EQ(Cells(before.camino).back(), Cells(s.camino).back());
  for (std::size_t i = 1; i < s.camino.size(); ++i)
    EXPECT_TRUE(EsVecina(s.camino[i - 1].y, s.camino[i - 1].x, s.camino[i].y, s.camino[i].x, 6, 8))
        << "step " << i;
  EXPECT_LT(s.ff, before.ff);
  EXPECT_LT(s.fs, before.fs);
  for (std::size_t i = 1; i + 1 < s.camino.size(); ++i)
    EXPECT_TRUE(s.camino[i].y == 2 || s.camino[i].tipo == tipo_normal) << "position " << i;
  t_solucion again = s;
  EvaluarSolucion(e(), again, e().parametros().salud_unidad, e().parametros().recursos_unidad);
  EXPECT_EQ(again.ff, s.ff) << "the values belong to the path left behind";
  EXPECT_EQ(again.fs, s.fs);
}

// Refinement: shortening archived paths.
class RefinementTest : public LocalSearchTest {
 protected:
  void Offer(const std::vector<Pos>& cells) {
    const t_solucion s = Evaluated(cells);
    ASSERT_TRUE(EsNoDominada(e().frente_pareto, s));
    InsertarEnFrente(e().frente_pareto, s);
  }
};

TEST_F(RefinementTest, PathJumpsToTheFurthestLaterNeighbour) {
  struct Case {
    std::string name;
    std::vector<std::pair<Pos, Paint>> painted;
    std::vector<Pos> path;
    std::vector<std::pair<int, int>> shortened;
    double ff;  // of the shortened path, every cell hidden
  };
  const Paint h1{tipo_normal, 0, 1}, h2{tipo_normal, 0, 2}, h3{tipo_normal, 0, 3};
  const std::vector<Case> cases = {
      // A, B, C, D with D beside A.
      {"zigzag", {}, {{2, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 4}}, {{2, 2}, {2, 3}, {2, 4}}, 2},
      // Every cell up to (1,3) is beside the first: the jump goes to the last of them.
      {"loop round the first cell",
       {},
       {{2, 2}, {3, 2}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}},
       {{2, 2}, {1, 3}, {1, 4}},
       2},
      // Adjacency alone decides: the jump climbs three levels, more than a unit may.
      {"jump up a cliff",
       {{{3, 2}, h1}, {{3, 3}, h2}, {{2, 3}, h3}, {{2, 4}, h3}},
       {{2, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 4}},
       {{2, 2}, {2, 3}, {2, 4}},
       (1 + 3) + 1},
  };
  for (const Case& c : cases) {
    Prepare(c.painted);
    Offer(c.path);
    RefinarSoluciones(e());
    // The shortened path is cheaper in both objectives, so it replaces the original.
    ASSERT_EQ(1, e().frente_pareto.num_soluciones) << c.name;
    ASSERT_EQ(1u, e().frente_pareto.soluciones.size()) << c.name;
    const t_solucion& s = e().frente_pareto.soluciones[0];
    EXPECT_EQ(c.shortened, Cells(s.camino)) << c.name;
    EXPECT_NEAR(c.ff, s.ff, 1e-12) << c.name;
    EXPECT_NEAR(2 * normal_health, s.fs, 1e-12) << c.name;
    EXPECT_NEAR(c.ff, s.recursos_gastados, 1e-12) << c.name;
    EXPECT_NEAR(2 * normal_health, s.salud_perdida, 1e-12) << c.name;
  }
}

TEST_F(RefinementTest, ShortestPathsAreLeftAsTheyWere) {
  Prepare({{{1, 3}, forest}, {{2, 3}, exposed}, {{2, 4}, exposed}});
  // Refinement does not ask whether these dominate each other: nothing is offered.
  for (const std::vector<Pos>& cells :
       {std::vector<Pos>{{2, 2}, {2, 3}, {2, 4}}, std::vector<Pos>{{2, 2}, {1, 3}, {2, 4}},
        // down a column no cell is beside the one two before
        std::vector<Pos>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
        std::vector<Pos>{{0, 5}, {0, 4}}}) {
    e().frente_pareto.soluciones.push_back(Evaluated(cells));
    ++e().frente_pareto.num_soluciones;
  }
  const t_frente_pareto before = e().frente_pareto;
  ASSERT_EQ(4, before.num_soluciones);
  RefinarSoluciones(e());
  ASSERT_EQ(before.num_soluciones, e().frente_pareto.num_soluciones);
  for (std::size_t i = 0; i < before.soluciones.size(); ++i)
    ExpectSameSolution(before.soluciones[i], e().frente_pareto.soluciones[i],
                       "solution " + std::to_string(i));
}

TEST_F(RefinementTest, ShortenedSolutionsAreOfferedFromTheLastToTheFirst) {
  // Two zigzags that shorten into a fast exposed path and a safe forest path:
  //   S1 (2,2) (3,2) (3,3) (2,3) (2,4)  ->  S1' (2,2) (2,3) (2,4): ff 3,   fs 20.2
  //   S2 (2,2) (1,2) (0,3) (1,3) (2,4)  ->  S2' (2,2) (1,3) (2,4): ff 4.5, fs 10.4
  // Each shortened path dominates its original and neither dominates the other, so the
  // front ends as the shortened ones, S1' first only if S2' went in before it.
  Prepare({{{1, 3}, forest}, {{2, 3}, exposed}, {{2, 4}, exposed}});
  const std::vector<Pos> s1{{2, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 4}};
  const std::vector<Pos> s2{{2, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 4}};
  Offer(s2);
  Offer(s1);
  ASSERT_EQ(2, e().frente_pareto.num_soluciones);
  ASSERT_EQ(5u, e().frente_pareto.soluciones[0].camino.size());
  RefinarSoluciones(e());
  const t_frente_pareto& front = e().frente_pareto;
  ASSERT_EQ(2, front.num_soluciones);
  ASSERT_EQ(2u, front.soluciones.size());
  const double h = normal_health, f = double(0.3f);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {2, 4}}),
            Cells(front.soluciones[0].camino));
  EXPECT_NEAR(1.5 + 1.5, front.soluciones[0].ff, 1e-12);
  EXPECT_NEAR((h + 10) + (h + 10), front.soluciones[0].fs, 1e-9);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 2}, {1, 3}, {2, 4}}),
            Cells(front.soluciones[1].camino));
  EXPECT_NEAR(3 + 1.5, front.soluciones[1].ff, 1e-12);
  EXPECT_NEAR(f + (h + 10), front.soluciones[1].fs, 1e-9);
}

TEST_F(RefinementTest, OriginalStaysWhenItsShortenedPathDoesNotDominateIt) {
  // (2,2) (1,3) (2,4) through water is already shortest (ff 6.5, fs 10.6); the zigzag S1
  // (ff 5, fs 20.4) shortens into (ff 3, fs 20.2), which leaves the water path alone.
  Prepare({{{1, 3}, water}, {{2, 3}, exposed}, {{2, 4}, exposed}});
  Offer({{2, 2}, {1, 3}, {2, 4}});
  Offer({{2, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 4}});
  RefinarSoluciones(e());
  const t_frente_pareto& front = e().frente_pareto;
  ASSERT_EQ(2, front.num_soluciones);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {2, 4}}),
            Cells(front.soluciones[0].camino));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 2}, {1, 3}, {2, 4}}),
            Cells(front.soluciones[1].camino));
}
