#include <gtest/gtest.h>

#include <algorithm>

#include "colocacion.h"
#include "exacto.h"
#include "fichero_mapa.h"
#include "geometria.h"
#include "test_support.h"

namespace {

t_tablero Llano(std::int32_t filas, std::int32_t columnas, std::uint8_t tipo = tipo_normal) {
  t_tablero t(static_cast<std::size_t>(filas),
              std::vector<t_celda>(static_cast<std::size_t>(columnas)));
  for (std::int32_t f = 0; f < filas; ++f)
    for (std::int32_t c = 0; c < columnas; ++c) t[f][c] = CeldaPintada(f, c, tipo, 0);
  return t;
}

void Poner(t_tablero& t, t_casilla c, std::uint8_t tipo, std::uint8_t contenido = 0,
           std::int32_t altura = 0) {
  t[c.fila][c.columna] = CeldaPintada(c.fila, c.columna, tipo, altura, contenido);
}

std::string BytesDe(const t_tablero& t) {
  return BytesMapa(t, std::int32_t(t.size()), std::int32_t(t.front().size()));
}

t_celda En(t_casilla c) {
  t_celda celda;
  celda.x = c.columna;
  celda.y = c.fila;
  return celda;
}

TEST(Pasable, ObstaclesEnemiesAndCellsOffTheBoardAreNot) {
  t_tablero t = Llano(3, 3);
  Poner(t, {0, 1}, tipo_obstaculo);
  Poner(t, {1, 1}, tipo_normal, contenido_enemigo);
  Poner(t, {2, 1}, tipo_agua);
  Poner(t, {2, 2}, tipo_bosque, contenido_impacto);
  const struct {
    t_casilla casilla;
    bool pasable;
  } casos[] = {{{0, 0}, true}, {{0, 1}, false},  {{1, 1}, false}, {{2, 1}, true},
               {{2, 2}, true}, {{-1, 0}, false}, {{0, 3}, false}, {{3, 0}, false}};
  for (const auto& caso : casos)
    EXPECT_EQ(Pasable(t, caso.casilla), caso.pasable)
        << caso.casilla.fila << "," << caso.casilla.columna;
}

TEST(EsquinasPasables, TheNearestPassableCellsToTwoOppositeCorners) {
  t_tablero abierto = Llano(5, 6);
  auto esquinas = EsquinasPasables(abierto);
  ASSERT_TRUE(esquinas);
  EXPECT_EQ(esquinas->first, (t_casilla{0, 0}));
  EXPECT_EQ(esquinas->second, (t_casilla{4, 5}));

  // Both corners blocked: (0,1) and (1,0) are one step from the top-left, and the lower row wins.
  t_tablero tapado = Llano(5, 6);
  Poner(tapado, {0, 0}, tipo_obstaculo);
  Poner(tapado, {4, 5}, tipo_obstaculo);
  Poner(tapado, {4, 4}, tipo_normal, contenido_enemigo);
  esquinas = EsquinasPasables(tapado);
  ASSERT_TRUE(esquinas);
  EXPECT_EQ(esquinas->first, (t_casilla{0, 1}));
  EXPECT_EQ(DistanciaHexagonal(En(esquinas->second), En({4, 5})), 1);
  EXPECT_TRUE(Pasable(tapado, esquinas->second));
}

TEST(EsquinasPasables, FewerThanTwoPassableCellsGiveNone) {
  t_tablero t = Llano(3, 3, tipo_obstaculo);
  EXPECT_FALSE(EsquinasPasables(t));
  Poner(t, {1, 1}, tipo_agua);
  EXPECT_FALSE(EsquinasPasables(t));
  // With two, the one cell nearest both corners goes to one of them and the other to the other.
  Poner(t, {0, 2}, tipo_normal);
  const auto esquinas = EsquinasPasables(t);
  ASSERT_TRUE(esquinas);
  EXPECT_FALSE(esquinas->first == esquinas->second);
}

TEST(CaminoMasCorto, FewestStepsAroundObstaclesEnemiesAndSteepSteps) {
  t_tablero t = Llano(6, 6);
  Poner(t, {0, 0}, tipo_normal, contenido_origen);
  Poner(t, {5, 5}, tipo_normal, contenido_destino);
  const t_configuracion configuracion;
  std::vector<t_casilla> camino = CaminoMasCorto(t, configuracion);
  ASSERT_FALSE(camino.empty());
  EXPECT_EQ(std::int32_t(camino.size()) - 1, DistanciaHexagonal(En({0, 0}), En({5, 5})));
  for (std::size_t k = 1; k < camino.size(); ++k)
    EXPECT_TRUE(EsVecina(camino[k - 1].fila, camino[k - 1].columna, camino[k].fila,
                         camino[k].columna, 6, 6));

  // A wall across row 3: an obstacle, an enemy, and cells three levels up (too steep).
  for (std::int32_t c = 0; c < 6; ++c) Poner(t, {3, c}, tipo_normal, 0, 3);
  Poner(t, {3, 0}, tipo_obstaculo);
  Poner(t, {3, 1}, tipo_normal, contenido_enemigo);
  EXPECT_TRUE(CaminoMasCorto(t, configuracion).empty());
  // Two levels up is a climb the unit makes.
  Poner(t, {3, 4}, tipo_normal, 0, 2);
  camino = CaminoMasCorto(t, configuracion);
  ASSERT_FALSE(camino.empty());
  EXPECT_NE(std::find(camino.begin(), camino.end(), t_casilla{3, 4}), camino.end());
  // No target, no path.
  Poner(t, {5, 5}, tipo_normal);
  EXPECT_TRUE(CaminoMasCorto(t, configuracion).empty());
}

TEST(Conectados, TheExactFrontWithTheDefaultBudgetsDecides) {
  const t_configuracion configuracion;
  t_tablero abierto = Llano(5, 5);
  Poner(abierto, {0, 0}, tipo_normal, contenido_origen);
  Poner(abierto, {4, 4}, tipo_normal, contenido_destino);
  EXPECT_TRUE(Conectados(abierto, configuracion));

  t_tablero cortado = abierto;
  for (std::int32_t c = 0; c < 5; ++c) Poner(cortado, {2, c}, tipo_obstaculo);
  EXPECT_FALSE(Conectados(cortado, configuracion));

  // A path of moves exists, but 449 steps through water cost 5 resources each: more than the
  // unit's 2000.
  t_tablero largo = Llano(2, 450, tipo_agua);
  Poner(largo, {0, 0}, tipo_agua, contenido_origen);
  Poner(largo, {0, 449}, tipo_agua, contenido_destino);
  EXPECT_FALSE(CaminoMasCorto(largo, configuracion).empty());
  EXPECT_FALSE(Conectados(largo, configuracion));
  // On normal ground (1 a step) the same length is affordable.
  t_tablero llano_largo = Llano(2, 450);
  Poner(llano_largo, {0, 0}, tipo_normal, contenido_origen);
  Poner(llano_largo, {0, 449}, tipo_normal, contenido_destino);
  EXPECT_TRUE(Conectados(llano_largo, configuracion));

  t_tablero sin_destino = Llano(3, 3);
  Poner(sin_destino, {0, 0}, tipo_normal, contenido_origen);
  EXPECT_FALSE(Conectados(sin_destino, configuracion));
}

// The exact front of the board as `gorv-cli exact` computes it for the saved file, not empty.
bool FrenteNoVacio(const t_tablero& t) {
  const std::string bytes = BytesDe(t);
  t_parametros_gorv p;
  p.fichero_mapa = "board";
  p.bytes_mapa = bytes;
  MessageRecorder mensajes;
  t_base_busqueda b(t_configuracion{}, mensajes);
  if (!PrepararMapaExacto(b, p)) return false;
  const t_frente_exacto frente = BuscarFrenteExacto(b);
  EXPECT_EQ(frente.estado, t_estado_exacto::completo);
  return !frente.soluciones.empty();
}

// A row of `n` cells of one terrain (and lethality), origin at one end and target at the other.
t_tablero Pasillo(std::int32_t n, std::uint8_t tipo, double letalidad) {
  t_tablero t = Llano(1, n, tipo);
  for (std::int32_t c = 0; c < n; ++c)
    t[0][c] = CeldaPintada(0, c, tipo, 0, letalidad > 0 ? contenido_impacto : 0, letalidad);
  t[0][0] = CeldaPintada(0, 0, tipo, 0, contenido_origen);
  t[0][n - 1] = CeldaPintada(0, n - 1, tipo, 0, contenido_destino);
  return t;
}

// Two lanes: the top one cheap in resources but lethal, the bottom one safe but through water;
// crossing between them mid-way is what fits both budgets when neither lane alone does.
t_tablero DosCarriles(std::int32_t n, double letalidad) {
  t_tablero t = Llano(2, n);
  for (std::int32_t c = 0; c < n; ++c) {
    t[0][c] = CeldaPintada(0, c, tipo_normal, 0, contenido_impacto, letalidad);
    t[1][c] = CeldaPintada(1, c, tipo_agua, 0);
  }
  t[0][0] = CeldaPintada(0, 0, tipo_normal, 0, contenido_origen);
  t[0][n - 1] = CeldaPintada(0, n - 1, tipo_normal, 0, contenido_destino);
  return t;
}

TEST(Conectados, AgreesWithTheExactFrontAtTheBudgetsEdges) {
  const struct {
    const char* caso;
    t_tablero tablero;
    bool conectados;
  } casos[] = {
      // 5 resources a step through water: 399 steps cost 1995; 400 cost 2000, not less.
      {"water 400", Pasillo(400, tipo_agua, 0), true},
      {"water 401", Pasillo(401, tipo_agua, 0), false},
      // 60.1 health a step into an impact, 0.1 into the target: 16 impacts and the target cost
      // 961.7, 17 cost 1021.8.
      {"impacts 18", Pasillo(18, tipo_normal, 60), true},
      {"impacts 19", Pasillo(19, tipo_normal, 60), false},
      // The safe lane alone fits both budgets.
      {"lanes 250", DosCarriles(250, 10), true},
      // Neither lane alone fits (the top one costs 2132 health, the bottom one 2095 resources),
      // but 24 to 170 steps on top and the rest below do.
      {"lanes 420 mixed", DosCarriles(420, 5), true},
      // With a deadlier top lane no mixture fits.
      {"lanes 420 none", DosCarriles(420, 40), false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Conectados(c.tablero, t_configuracion{}), c.conectados) << c.caso;
    EXPECT_EQ(FrenteNoVacio(c.tablero), c.conectados) << c.caso;
  }
}

struct CasoEnemigos {
  std::int32_t cap;
  int pedidos;
};

class ColocarEnemigosTest : public ::testing::TestWithParam<CasoEnemigos> {};

TEST_P(ColocarEnemigosTest, EachEnemyWatchesACellOfAShortestPath) {
  t_configuracion configuracion;
  configuracion.cap_adquisicion_enemigo = GetParam().cap;
  t_tablero t = Llano(20, 20);
  for (std::int32_t f = 0; f < 15; ++f) Poner(t, {f, 10}, tipo_obstaculo);
  Poner(t, {0, 0}, tipo_normal, contenido_origen);
  Poner(t, {0, 19}, tipo_normal, contenido_destino);
  const std::vector<t_casilla> camino = CaminoMasCorto(t, configuracion);
  ASSERT_FALSE(camino.empty());
  t_tablero con = t;
  const int puestos = ColocarEnemigos(con, GetParam().pedidos, 42, configuracion);
  EXPECT_EQ(puestos, GetParam().pedidos);
  int vistos = 0;
  for (std::int32_t f = 0; f < 20; ++f)
    for (std::int32_t c = 0; c < 20; ++c) {
      if (con[f][c].contenido != contenido_enemigo) {
        EXPECT_EQ(con[f][c].contenido, t[f][c].contenido);
        continue;
      }
      ++vistos;
      EXPECT_EQ(t[f][c].contenido, contenido_ninguno);
      EXPECT_NE(t[f][c].tipo, tipo_obstaculo);
      EXPECT_TRUE(std::any_of(camino.begin(), camino.end(),
                              [&](t_casilla p) {
                                return CeldaAlAlcance(En(p), En({f, c}), GetParam().cap, 20, 20);
                              }))
          << f << "," << c;
    }
  EXPECT_EQ(vistos, puestos);
  EXPECT_TRUE(Conectados(con, configuracion));
  // The same seed, the same enemies; another seed, others.
  t_tablero otra = t;
  ColocarEnemigos(otra, GetParam().pedidos, 42, configuracion);
  EXPECT_EQ(BytesDe(otra), BytesDe(con));
  t_tablero distinta = t;
  ColocarEnemigos(distinta, GetParam().pedidos, 43, configuracion);
  EXPECT_NE(BytesDe(distinta), BytesDe(con));
}

INSTANTIATE_TEST_SUITE_P(Capacidades, ColocarEnemigosTest,
                         ::testing::Values(CasoEnemigos{1, 5}, CasoEnemigos{2, 10},
                                           CasoEnemigos{18, 20}));

TEST(ColocarEnemigos, PlacesWhatFitsAndNothingWithoutAPath) {
  const t_configuracion configuracion;
  // A 2 x 3 board: origin, target and a path of two or three cells leave few cells.
  t_tablero pequeno = Llano(2, 3);
  Poner(pequeno, {0, 0}, tipo_normal, contenido_origen);
  Poner(pequeno, {0, 2}, tipo_normal, contenido_destino);
  const int puestos = ColocarEnemigos(pequeno, 10, 1, configuracion);
  EXPECT_GE(puestos, 1);
  EXPECT_LE(puestos, 3);
  t_tablero cortado = Llano(3, 3);
  Poner(cortado, {0, 0}, tipo_normal, contenido_origen);
  Poner(cortado, {2, 2}, tipo_normal, contenido_destino);
  for (std::int32_t c = 0; c < 3; ++c) Poner(cortado, {1, c}, tipo_obstaculo);
  EXPECT_EQ(ColocarEnemigos(cortado, 2, 1, configuracion), 0);
}

}  // namespace
