// The live front without a widget: the board's front equals the exact entry's front of the
// same board saved to a file, to the bit; a board with no front says why; a newer board can
// stop it before the search; the line's text and the routes' colours.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "exacto.h"
#include "fichero_mapa.h"
#include "frente_vivo.h"
#include "test_support.h"

namespace {

// Empty when equal to the bit; else what differs first.
std::string Difference(const std::vector<t_solucion>& a, const std::vector<t_solucion>& b) {
  if (a.size() != b.size())
    return std::to_string(a.size()) + " routes against " + std::to_string(b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (std::bit_cast<std::uint64_t>(a[k].ff) != std::bit_cast<std::uint64_t>(b[k].ff) ||
        std::bit_cast<std::uint64_t>(a[k].fs) != std::bit_cast<std::uint64_t>(b[k].fs))
      return "route " + std::to_string(k) + " costs differ";
    if (a[k].camino.size() != b[k].camino.size())
      return "route " + std::to_string(k) + " lengths differ";
    for (std::size_t i = 0; i < a[k].camino.size(); ++i)
      if (a[k].camino[i].x != b[k].camino[i].x || a[k].camino[i].y != b[k].camino[i].y)
        return "route " + std::to_string(k) + " step " + std::to_string(i) + " differs";
  }
  return {};
}

// The exact entry's front of a map file, as the window's exact entry and the command line
// compute it.
std::vector<t_solucion> ExactOfFile(const std::filesystem::path& file,
                                    const t_configuracion& settings) {
  t_parametros_gorv p;
  p.fichero_mapa = file.string();
  p.radio_zvo = settings.cap_adquisicion_unidad;
  MessageRecorder messages;
  const std::optional<t_frente_exacto> exact = CalcularFrenteExacto(p, settings, messages);
  EXPECT_TRUE(exact && exact->estado == t_estado_exacto::completo);
  return exact ? exact->soluciones : std::vector<t_solucion>{};
}

struct Case {
  const char* map;
  int radius;           // the unit's acquisition capability in the settings
  bool wall_in_middle;  // an obstacle painted in the middle of the board, as an edit would
};

class LiveFrontOfAMap : public testing::TestWithParam<Case> {};

TEST_P(LiveFrontOfAMap, IsTheExactFrontOfTheSavedBoardToTheBit) {
  const Case c = GetParam();
  ScratchDir dir;
  t_mapa map = LeerMapa(std::filesystem::path(GORV_EXAMPLES_DIR) / c.map);
  if (c.wall_in_middle) {
    const int r = map.num_filas / 2;
    for (int column = 2; column < map.num_columnas / 2; ++column)
      if (map.tablero[r][column].contenido == contenido_ninguno)
        map.tablero[r][column] = CeldaPintada(r, column, tipo_obstaculo, 0);
  }
  t_configuracion settings;
  settings.cap_adquisicion_unidad = c.radius;
  EscribirMapa(dir.path() / "saved.mpc", map.tablero, map.num_filas, map.num_columnas);

  const t_frente_vivo live =
      CalcularFrenteVivo(map.tablero, map.num_filas, map.num_columnas, settings);
  ASSERT_FALSE(live.soluciones.empty()) << live.motivo;
  EXPECT_TRUE(live.motivo.empty());
  EXPECT_FALSE(live.abandonado);
  EXPECT_EQ(Difference(live.soluciones, ExactOfFile(dir.path() / "saved.mpc", settings)), "");
  for (std::size_t k = 1; k < live.soluciones.size(); ++k)
    EXPECT_LT(live.soluciones[k - 1].ff, live.soluciones[k].ff);  // fastest first
}

INSTANTIATE_TEST_SUITE_P(ExampleMaps, LiveFrontOfAMap,
                         testing::Values(Case{"hills30.mpc", 18, false},
                                         Case{"hills30.mpc", 5, true},
                                         Case{"open15.mpc", 18, false},
                                         Case{"large45.mpc", 18, false},
                                         Case{"large45.mpc", 5, true}));

// A 10 x 10 plain with the origin at [2][2] and the target at [7][7].
t_tablero Plain() {
  t_tablero board = PaintedBoard(10, 10);
  board[2][2] = CeldaPintada(2, 2, tipo_normal, 0, contenido_origen);
  board[7][7] = CeldaPintada(7, 7, tipo_normal, 0, contenido_destino);
  return board;
}

TEST(LiveFront, ABoardWithoutAFrontSaysWhy) {
  t_tablero no_origin = Plain();
  no_origin[2][2] = CeldaPintada(2, 2, tipo_normal, 0);
  t_tablero no_target = Plain();
  no_target[7][7] = CeldaPintada(7, 7, tipo_normal, 0);
  // Walled in: every neighbour of the origin an obstacle.
  t_tablero walled = Plain();
  for (const auto& [r, c] : {std::pair{1, 2}, {3, 2}, {1, 1}, {2, 1}, {1, 3}, {2, 3}})
    walled[r][c] = CeldaPintada(r, c, tipo_obstaculo, 0);
  // A cliff: the target stands far higher than any step may climb.
  t_tablero cliff = Plain();
  cliff[7][7] = CeldaPintada(7, 7, tipo_normal, 9, contenido_destino);
  // A cell never painted: the set-up refuses the map, and its message speaks of the board.
  t_tablero unpainted = Plain();
  unpainted[4][6] = CeldaVacia();
  const struct {
    const char* name;
    const t_tablero& board;
    const char* reason;
  } cases[] = {
      {"no origin", no_origin, "Place an Origin and a Destination cell to see the front."},
      {"no target", no_target, "Place an Origin and a Destination cell to see the front."},
      {"walled-in origin", walled, "No path of the map reaches the target."},
      {"target on a cliff", cliff, "No path of the map reaches the target."},
      {"unpainted cell", unpainted,
       "The map has an unpainted cell at row 4, column 6: paint every cell before searching."},
  };
  for (const auto& c : cases) {
    const t_frente_vivo live = CalcularFrenteVivo(c.board, 10, 10, t_configuracion{});
    EXPECT_TRUE(live.soluciones.empty()) << c.name;
    EXPECT_EQ(live.motivo, c.reason) << c.name;
    EXPECT_EQ(TextoFrenteVivo(live), std::string("Live front: ") + c.reason) << c.name;
  }
  // The plain itself has a front, so the cases above fail by what was changed.
  EXPECT_FALSE(CalcularFrenteVivo(Plain(), 10, 10, t_configuracion{}).soluciones.empty());
}

TEST(LiveFront, AFrontPastTheLabelLimitSaysSo) {
  t_opciones_exacto few;
  few.max_etiquetas = 3;
  const t_frente_vivo live = CalcularFrenteVivo(Plain(), 10, 10, t_configuracion{}, {}, few);
  EXPECT_TRUE(live.soluciones.empty());
  EXPECT_EQ(live.motivo, MensajeExactoIncompleto(t_estado_exacto::limite_etiquetas));
}

TEST(LiveFront, ANewerBoardStopsItBeforeTheSearch) {
  int asked = 0;
  const t_frente_vivo live = CalcularFrenteVivo(Plain(), 10, 10, t_configuracion{}, [&] {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(live.abandonado);
  EXPECT_TRUE(live.soluciones.empty());
  // Not asked when there is nothing to set up.
  t_tablero no_origin = Plain();
  no_origin[2][2] = CeldaPintada(2, 2, tipo_normal, 0);
  asked = 0;
  EXPECT_FALSE(CalcularFrenteVivo(no_origin, 10, 10, t_configuracion{}, [&] {
                 ++asked;
                 return true;
               }).abandonado);
  EXPECT_EQ(asked, 0);
}

TEST(LiveFront, TheLineNamesTheFastestAndTheSafest) {
  t_frente_vivo front;
  front.soluciones = {{49.5, 94.5000000670552, 0, 0, {}}, {53.5, 75, 0, 0, {}}};
  EXPECT_EQ(TextoFrenteVivo(front),
            "Live front: 2 optimal routes - fastest resources 49.5, health 94.5 - safest "
            "resources 53.5, health 75");
  front.soluciones.resize(1);
  EXPECT_EQ(TextoFrenteVivo(front),
            "Live front: 1 optimal route - fastest resources 49.5, health 94.5 - safest "
            "resources 49.5, health 94.5");
}

TEST(LiveFront, RoutesAreColouredFromFastestToSafest) {
  EXPECT_EQ(ColorRuta(0, 1), color_ruta_rapida);
  EXPECT_EQ(ColorRuta(0, 5), color_ruta_rapida);
  EXPECT_EQ(ColorRuta(4, 5), color_ruta_segura);
  // Each channel moves one way from one end to the other.
  for (int shift : {0, 8, 16}) {
    const auto channel = [shift](t_color c) { return (c >> shift) & 0xFF; };
    const bool rising = channel(color_ruta_segura) >= channel(color_ruta_rapida);
    for (std::size_t k = 1; k < 5; ++k) {
      const int before = channel(ColorRuta(k - 1, 5)), now = channel(ColorRuta(k, 5));
      EXPECT_TRUE(rising ? now >= before : now <= before) << shift << " " << k;
    }
  }
  EXPECT_EQ((ColorRuta(1, 3) >> 8) & 0xFF, (0x78 + 0xC8 + 1) / 2);  // the middle: green halfway
}

}  // namespace
