// The exact front against every walk an ant could make on small maps, with and without budgets
// that bind; its costs against the searches' own evaluation; the file it writes.
#include <gtest/gtest.h>

#include <random>

#include "biant.h"
#include "calidad.h"
#include "exacto.h"
#include "fichero_soluciones.h"
#include "geometria.h"
#include "gorv.h"
#include "greedy.h"
#include "moacs.h"
#include "search_fixture.h"

namespace {

using t_entrada_busqueda_prueba = t_resultado_busqueda (*)(const t_parametros_gorv&,
                                                           const t_configuracion&, MessageSink&,
                                                           ReportSink*);

// Every walk from the origin, taking exactly the steps an ant may take, and the costs of those
// reaching the target; false when there are more than `cap` steps to try.
class EveryWalk {
 public:
  EveryWalk(const t_base_busqueda& b, std::int64_t cap) : b_(b), left_(cap) {}

  bool Run() {
    path_.assign(1, b_.celda_origen);
    return Extend(b_.parametros().recursos_unidad, b_.parametros().salud_unidad);
  }
  std::vector<t_punto_coste> costs;

 private:
  bool Extend(double resources, double health) {
    const t_celda current = path_.back();
    if (MismaPosicion(current, b_.celda_destino)) {
      t_solucion s;
      s.camino = path_;
      EvaluarSolucion(b_, s, b_.parametros().salud_unidad, b_.parametros().recursos_unidad);
      costs.push_back({s.ff, s.fs});
      return true;
    }
    t_alcanzables next;
    CeldasAlcanzables(b_, current, true, path_, next, std::int32_t(path_.size()), resources,
                      health);
    for (const t_celda& c : next) {
      if (--left_ < 0) return false;
      path_.push_back(c);
      const bool within =
          Extend(resources - CosteRecursosPaso(current, c), health - CosteSaludPaso(current, c));
      path_.pop_back();
      if (!within) return false;
    }
    return true;
  }

  const t_base_busqueda& b_;
  std::int64_t left_;
  t_camino path_;
};

// A small random board: obstacles, forests, water, heights that make some steps too steep,
// impact zones, up to two enemies, the origin and the target apart.
t_tablero SmallBoard(std::mt19937& random, int rows, int columns) {
  t_tablero board(rows, std::vector<t_celda>(columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::uint8_t tipo = RandomTerrain(random);
      const std::uint8_t contenido = random() % 6 == 0 ? contenido_impacto : contenido_ninguno;
      board[r][c] =
          CeldaPintada(r, c, tipo, int(random() % 5) - 2, contenido, 1 + double(random() % 20));
    }
  const auto place = [&](std::uint8_t role) {
    while (true) {
      const int r = int(random() % rows), c = int(random() % columns);
      if (board[r][c].contenido == contenido_origen || board[r][c].contenido == contenido_destino)
        continue;
      board[r][c] = CeldaPintada(r, c, tipo_normal, board[r][c].altura, role);
      return;
    }
  };
  place(contenido_origen);
  place(contenido_destino);
  for (int k = int(random() % 3); k > 0; --k) place(contenido_enemigo);
  return board;
}

bool SamePoints(const std::vector<t_punto_coste>& a, const std::vector<t_punto_coste>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].ff != b[i].ff || a[i].fs != b[i].fs) return false;
  return true;
}

struct Counts {
  int compared = 0;
  int with_paths = 0;
  int budgets_bound = 0;
  int dominated_path_admitted = 0;  // a budget let a path onto the front the open map dominates
};

// Budgets that bind on the map's open front: between the least and the most health (or
// resources) its paths spend, so that some optimal paths become unaffordable.
void TightenBudgets(t_base_busqueda& b, std::mt19937& random) {
  const std::vector<t_solucion> open = BuscarFrenteExacto(b).soluciones;
  if (open.size() < 2) return;
  const auto [least_health, most_health] = std::minmax_element(
      open.begin(), open.end(),
      [](const t_solucion& x, const t_solucion& y) { return x.salud_perdida < y.salud_perdida; });
  const auto [least_resources, most_resources] =
      std::minmax_element(open.begin(), open.end(), [](const t_solucion& x, const t_solucion& y) {
        return x.recursos_gastados < y.recursos_gastados;
      });
  const double share = double(1 + random() % 9) / 10.0;
  t_parametros_gorv p = b.parametros();
  if (random() % 2) {
    p.salud_unidad = least_health->salud_perdida +
                     share * (most_health->salud_perdida - least_health->salud_perdida);
  } else {
    p.recursos_unidad =
        least_resources->recursos_gastados +
        share * (most_resources->recursos_gastados - least_resources->recursos_gastados);
  }
  b.AsignarParametros(p);
}

// Compares the exact front with the brute-force one on random maps of the given size, with
// budgets that never bind or, when `tight`, budgets drawn to bind on the map's open front.
Counts CompareOnRandomMaps(std::uint32_t seed, int rows, int columns, bool tight, int maps) {
  std::mt19937 random(seed);
  Counts counts;
  for (int attempt = 0; counts.compared < maps && attempt < 40 * maps; ++attempt) {
    const t_tablero board = SmallBoard(random, rows, columns);
    t_parametros_gorv p;
    p.radio_zvo = 1 + int(random() % 4);
    p.enemigos_conocidos = random() % 4 != 0;
    SearchFixture f;
    // A heavier weight of exposure in ff lets a path spend more resources for a better ff.
    if (tight && random() % 2) f.settings.WEIGHT_EV1_HZ = 5.0f;
    if (f.Prepare(board, p) != t_preparacion::lista) continue;
    const std::vector<t_solucion> open = BuscarFrenteExacto(f.e()).soluciones;
    if (tight) TightenBudgets(f.e(), random);
    EveryWalk walks(f.e(), 150'000);
    if (!walks.Run()) continue;  // too many walks to enumerate: another map
    const t_frente_exacto exact = BuscarFrenteExacto(f.e());
    EXPECT_EQ(exact.estado, t_estado_exacto::completo);
    const std::vector<t_punto_coste> expected = NoDominados(walks.costs);
    EXPECT_TRUE(SamePoints(PuntosDe(exact.soluciones), expected))
        << "map " << attempt << ": exact " << exact.soluciones.size() << " points, brute force "
        << expected.size();
    for (const t_solucion& s : exact.soluciones) {
      EXPECT_TRUE(CaminoPosible(f.e(), s.camino));
      t_solucion again;
      again.camino = s.camino;
      EvaluarSolucion(f.e(), again, f.e().parametros().salud_unidad,
                      f.e().parametros().recursos_unidad);
      EXPECT_EQ(again.ff, s.ff);
      EXPECT_EQ(again.fs, s.fs);
    }
    ++counts.compared;
    if (!expected.empty()) ++counts.with_paths;
    if (exact.con_presupuestos) ++counts.budgets_bound;
    // A point of this front that a path of the open map dominates: only budgets admit it.
    for (const t_punto_coste& q : expected)
      if (std::any_of(open.begin(), open.end(), [&](const t_solucion& o) {
            return o.ff <= q.ff && o.fs <= q.fs && (o.ff < q.ff || o.fs < q.fs);
          })) {
        ++counts.dominated_path_admitted;
        break;
      }
  }
  EXPECT_EQ(counts.compared, maps) << "too few maps small enough to enumerate";
  return counts;
}

}  // namespace

TEST(ExactFront, EqualsEveryWalksFrontWhenBudgetsDoNotBind) {
  for (const auto& [rows, columns] : {std::pair{5, 5}, std::pair{5, 7}, std::pair{6, 8}}) {
    const Counts counts = CompareOnRandomMaps(7 + rows * columns, rows, columns, false, 40);
    EXPECT_GT(counts.with_paths, 20);
    EXPECT_EQ(counts.budgets_bound, 0);
  }
}

TEST(ExactFront, EqualsEveryWalksFrontWhenBudgetsBind) {
  int bound = 0, admitted = 0;
  for (const auto& [rows, columns] : {std::pair{5, 5}, std::pair{5, 7}, std::pair{6, 8}}) {
    const Counts counts = CompareOnRandomMaps(11 + rows * columns, rows, columns, true, 150);
    bound += counts.budgets_bound;
    admitted += counts.dominated_path_admitted;
  }
  EXPECT_GT(bound, 20);
  EXPECT_GT(admitted, 3);
}

TEST(ExactFront, AtACellTheBudgetsLeftWeighAsMuchAsTheCosts) {
  // Two ways from the origin [1][0] to the junction [1][4]: row 1 hidden but dear in one
  // budget (cheap in both costs), row 0 in full view. From the junction to the target [1][6]: a
  // short way through a cell dear in that budget, or a long one in view along row 2. The
  // hidden way dominates at the junction but leaves too little for the short way; only labels
  // that weigh what is left keep the ways of mixed rows that can still take it.
  struct Case {
    const char* budget;
    t_celda dear;     // a cell of the hidden way
    t_celda open;     // a cell of the way in view: dearer in the other budget
    t_celda dearest;  // the cell of the short way on
    float weight_ff;  // exposure must outweigh the dearer steps in ff too
    double health, resources;
  };
  const Case cases[] = {
      {"health", CeldaPintada(0, 0, tipo_normal, 0, contenido_impacto, 3.0),
       CeldaPintada(0, 0, tipo_normal, 0),
       CeldaPintada(0, 0, tipo_normal, 0, contenido_impacto, 5.0), 0.5f, 12.0, 2000.0},
      {"resources", CeldaPintada(0, 0, tipo_agua, 0),
       CeldaPintada(0, 0, tipo_normal, 0, contenido_impacto, 1.0), CeldaPintada(0, 0, tipo_agua, 0),
       10.0f, 1000.0, 20.5},
  };
  for (const Case& k : cases) {
    const auto at = [](t_celda c, int r, int col) {
      c.y = r;
      c.x = col;
      return c;
    };
    t_tablero board = PaintedBoard(3, 7, tipo_obstaculo);
    for (int c = 0; c < 7; ++c) board[1][c] = CeldaPintada(1, c, tipo_normal, 0);
    for (int c = 4; c < 7; ++c) board[2][c] = CeldaPintada(2, c, tipo_normal, 0);
    for (int c = 1; c <= 3; ++c) {
      board[0][c] = at(k.open, 0, c);
      board[1][c] = at(k.dear, 1, c);
    }
    board[1][5] = at(k.dearest, 1, 5);
    board[1][0].contenido = contenido_origen;
    board[1][6].contenido = contenido_destino;
    t_parametros_gorv p;
    p.radio_zvo = 1;
    p.salud_unidad = k.health;
    p.recursos_unidad = k.resources;
    SearchFixture f;
    f.settings.WEIGHT_EV1_HZ = k.weight_ff;
    ASSERT_EQ(f.Prepare(board, p), t_preparacion::lista);
    std::fill(f.e().ocultacion.begin(), f.e().ocultacion.end(), 0.0);
    for (int c = 1; c <= 3; ++c) f.e().ocultacion[f.e().Celda(1, c)] = 1.0;

    EveryWalk walks(f.e(), 1'000'000);
    ASSERT_TRUE(walks.Run());
    const t_frente_exacto exact = BuscarFrenteExacto(f.e());
    EXPECT_TRUE(exact.con_presupuestos) << k.budget;
    ASSERT_FALSE(exact.soluciones.empty()) << k.budget;
    EXPECT_TRUE(SamePoints(PuntosDe(exact.soluciones), NoDominados(walks.costs))) << k.budget;
  }
}

TEST(ExactFront, NoSearchFindsAPossiblePathBeyondIt) {
  // Whatever the searches save, their possible paths never beat the front.
  std::mt19937 random(99);
  ScratchDir dir;
  InDirectory here(dir.path());
  const t_entrada_busqueda_prueba entries[] = {EjecutarGORV, EjecutarMOACS, EjecutarBiAnt,
                                               EjecutarGreedyMO};
  int compared = 0;
  for (int map = 0; map < 60; ++map) {
    t_parametros_gorv p;
    p.fichero_mapa =
        SaveMap(dir, "m.mpc", SmallBoard(random, 4 + int(random() % 4), 4 + int(random() % 5)));
    p.fichero_soluciones = (dir / "m.sol").string();
    p.radio_zvo = 1 + int(random() % 4);
    p.enemigos_conocidos = random() % 4 != 0;
    p.salud_unidad = 5.0 + double(random() % 100);
    p.recursos_unidad = 5.0 + double(random() % 40);
    p.regla_transicion = random() % 2 ? t_regla::combinada : t_regla::dominancia;
    p.busqueda_local = random() % 2;
    p.num_iteraciones = 20;
    p.num_hormigas = 5;
    p.varias_ejecuciones = true;
    MessageRecorder messages;
    t_base_busqueda b(t_configuracion{}, messages);
    if (!PrepararMapaExacto(b, p)) continue;
    const std::vector<t_punto_coste> front = PuntosDe(BuscarFrenteExacto(b).soluciones);
    for (const t_entrada_busqueda_prueba entry : entries) {
      std::filesystem::remove(p.fichero_soluciones);
      if (entry(p, t_configuracion{}, messages, nullptr).num_soluciones == 0) continue;
      for (const t_punto_coste& q :
           PuntosPosibles(b, LeerSoluciones(p.fichero_soluciones).frente.soluciones)) {
        ++compared;
        EXPECT_TRUE(
            std::any_of(front.begin(), front.end(),
                        [&](const t_punto_coste& o) { return o.ff <= q.ff && o.fs <= q.fs; }))
            << "map " << map << ": (" << q.ff << ", " << q.fs << ") beyond the front";
      }
    }
  }
  EXPECT_GT(compared, 100);
}

TEST(ExactFront, NoPathWhenTheOriginIsWalledIn) {
  SearchFixture f;
  ASSERT_EQ(f.Prepare(WalledOrigin()), t_preparacion::lista);
  const t_frente_exacto exact = BuscarFrenteExacto(f.e());
  EXPECT_EQ(exact.estado, t_estado_exacto::completo);
  EXPECT_TRUE(exact.soluciones.empty());
}

TEST(ExactFront, NegativeStepCostsAreRefused) {
  SearchFixture f;
  f.settings.WEIGHT_EV2_HZ = -50.0f;
  ASSERT_EQ(f.Prepare(BoardWithEnds(4, 4, 0, 0, 3, 3)), t_preparacion::lista);
  EXPECT_EQ(BuscarFrenteExacto(f.e()).estado, t_estado_exacto::costes_negativos);
}

TEST(ExactFront, TheLabelLimitStopsTheSearch) {
  SearchFixture f;
  ASSERT_EQ(f.Prepare(BoardWithEnds(20, 20, 0, 0, 19, 19)), t_preparacion::lista);
  t_opciones_exacto small;
  small.max_etiquetas = 50;
  const t_frente_exacto exact = BuscarFrenteExacto(f.e(), small);
  EXPECT_EQ(exact.estado, t_estado_exacto::limite_etiquetas);
  EXPECT_TRUE(exact.soluciones.empty());
  EXPECT_EQ(BuscarFrenteExacto(f.e()).estado, t_estado_exacto::completo);
}

// The limit is on the labels grown, one by one: a search that needs exactly the limit completes
// with the front it finds unlimited, one label fewer stops it as it grows the one too many.
TEST(ExactFront, TheLabelLimitFallsExactlyOnTheLabelsTheSearchGrows) {
  const t_tablero boards[] = {BoardWithEnds(20, 20, 0, 0, 19, 19),
                              BoardWithEnds(9, 17, 4, 0, 4, 16), BoardWithEnds(15, 6, 14, 5, 0, 0)};
  for (const t_tablero& board : boards) {
    SearchFixture f;
    ASSERT_EQ(f.Prepare(board), t_preparacion::lista);
    const t_frente_exacto unlimited = BuscarFrenteExacto(f.e());
    ASSERT_EQ(unlimited.estado, t_estado_exacto::completo);
    ASSERT_FALSE(unlimited.con_presupuestos);
    ASSERT_FALSE(unlimited.soluciones.empty());

    t_opciones_exacto limit;
    limit.max_etiquetas = unlimited.etiquetas;
    const t_frente_exacto enough = BuscarFrenteExacto(f.e(), limit);
    EXPECT_EQ(enough.estado, t_estado_exacto::completo);
    EXPECT_EQ(enough.etiquetas, unlimited.etiquetas);
    ASSERT_EQ(enough.soluciones.size(), unlimited.soluciones.size());
    for (std::size_t k = 0; k < enough.soluciones.size(); ++k) {
      EXPECT_EQ(enough.soluciones[k].ff, unlimited.soluciones[k].ff);
      EXPECT_EQ(enough.soluciones[k].fs, unlimited.soluciones[k].fs);
    }

    limit.max_etiquetas = unlimited.etiquetas - 1;
    const t_frente_exacto short_by_one = BuscarFrenteExacto(f.e(), limit);
    EXPECT_EQ(short_by_one.estado, t_estado_exacto::limite_etiquetas);
    EXPECT_EQ(short_by_one.etiquetas, unlimited.etiquetas);
    EXPECT_TRUE(short_by_one.soluciones.empty());
  }
}

TEST(ExactFront, ExampleMapsCostTheSameUnderEverySearchsSetUp) {
  // The exact search sets the map up itself; a GORV run sets it up its own way. The same path
  // must cost the same bits under both.
  for (const char* name : {"hills30.mpc", "open15.mpc", "large45.mpc"}) {
    t_parametros_gorv p;
    p.fichero_mapa = std::string(GORV_EXAMPLES_DIR) + "/" + name;
    MessageRecorder messages;
    const std::optional<t_frente_exacto> exact =
        CalcularFrenteExacto(p, t_configuracion{}, messages);
    ASSERT_TRUE(exact.has_value()) << name;
    ASSERT_FALSE(exact->soluciones.empty()) << name;
    t_estado_gorv gorv(t_configuracion{}, messages, p);
    ASSERT_EQ(PrepararBusqueda(gorv, p.fichero_mapa), t_preparacion::lista);
    for (const t_solucion& s : exact->soluciones) {
      t_solucion again;
      again.camino = s.camino;
      EvaluarSolucion(gorv, again, gorv.parametros().salud_unidad,
                      gorv.parametros().recursos_unidad);
      EXPECT_EQ(again.ff, s.ff) << name;
      EXPECT_EQ(again.fs, s.fs) << name;
      EXPECT_TRUE(CaminoPosible(gorv, s.camino)) << name;
    }
  }
}

TEST(ExactFront, PossiblePathsFollowTheWalksRules) {
  // A 4 x 4 flat map, origin [0][0], target [0][3]; [0][1] too high to climb onto, so the way
  // goes round below it.
  t_tablero board = BoardWithEnds(4, 4, 0, 0, 0, 3);
  board[0][1].altura = 5;
  SearchFixture f;
  ASSERT_EQ(f.Prepare(board), t_preparacion::lista);
  const t_base_busqueda& b = f.e();
  const auto path = [&](std::vector<std::pair<int, int>> cells) { return PathOn(board, cells); };
  const std::vector<std::pair<int, int>> around = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 3}};
  EXPECT_TRUE(CaminoPosible(b, path(around)));
  EXPECT_FALSE(CaminoPosible(b, path({{0, 0}, {0, 1}, {0, 2}, {0, 3}})));  // too steep
  EXPECT_FALSE(CaminoPosible(b, path({{0, 0}, {1, 1}, {1, 2}, {0, 3}})));  // a jump
  EXPECT_FALSE(CaminoPosible(b, path({{0, 0}, {1, 0}, {1, 1}, {1, 0}, {1, 1}, {1, 2}, {0, 3}})));
  EXPECT_FALSE(CaminoPosible(b, path({{1, 0}, {1, 1}, {1, 2}, {0, 3}})));  // not from the origin
  EXPECT_FALSE(CaminoPosible(b, path({{0, 0}, {1, 0}, {1, 1}, {1, 2}})));  // not to the target
  t_camino off = path(around);
  off[2].y = 40;
  EXPECT_FALSE(CaminoPosible(b, off));
  ChangeParameters(f.e(),
                   [](t_parametros_gorv& q) { q.recursos_unidad = 3.5; });  // four steps cost 4
  EXPECT_FALSE(CaminoPosible(b, path(around)));
}

TEST(ExactFront, TheEntrySavesTheFrontSafestFirstAtLambdaHalf) {
  ScratchDir dir;
  InDirectory here(dir.path());
  t_parametros_gorv p;
  p.fichero_mapa = std::string(GORV_EXAMPLES_DIR) + "/large45.mpc";
  p.fichero_soluciones = (dir / "exact.sol").string();
  MessageRecorder messages;
  const t_resultado_busqueda result = EjecutarExacto(p, t_configuracion{}, messages, nullptr);
  ASSERT_GT(result.num_soluciones, 1);
  EXPECT_EQ(messages.messages.back(), std::to_string(result.num_soluciones) +
                                          " Solutions Found and Saved. Close the Parameters "
                                          "Window to see them");
  const t_fichero_soluciones saved = LeerSoluciones(dir / "exact.sol");
  EXPECT_EQ(saved.lambda, 0.5);
  ASSERT_EQ(saved.frente.soluciones.size(), std::size_t(result.num_soluciones));
  for (std::size_t i = 1; i < saved.frente.soluciones.size(); ++i) {
    EXPECT_LT(saved.frente.soluciones[i - 1].fs, saved.frente.soluciones[i].fs);
    EXPECT_GT(saved.frente.soluciones[i - 1].ff, saved.frente.soluciones[i].ff);
  }
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"exact.sol"});  // no report

  // A walled-in origin: the searches' message and no file.
  p.fichero_mapa = SaveMap(dir, "walled.mpc", WalledOrigin());
  p.fichero_soluciones = (dir / "walled.sol").string();
  EXPECT_EQ(EjecutarExacto(p, t_configuracion{}, messages, nullptr).num_soluciones, 0);
  EXPECT_EQ(messages.messages.back(), "No solution has been found");
  EXPECT_FALSE(std::filesystem::exists(dir / "walled.sol"));
}
