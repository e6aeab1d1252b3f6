/*
 * Exercises the map generator from its textual options to the finished board. Options go in as key
 * and text pairs, GenerarMapa turns them into a board, and boards are compared through the bytes
 * they would have on disk. Each map made must join its origin to its target, hold what was asked
 * for and be accepted by the map reader. A single bad value is expected to fail while options are
 * assigned, whereas options that clash with each other fail only when the map is generated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "colocacion.h"
#include "fichero_mapa.h"
#include "generador_mapas.h"
#include "huella.h"

namespace {

// A std::map hands its entries over sorted by key, so the options are assigned in alphabetical
// order and not as a test lists them. Whatever AsignarOpcionMapa throws passes straight to the
// caller.
t_opciones_mapa Opciones(const std::map<std::string, std::string>& dadas) {
  t_opciones_mapa o;
  for (const auto& [clave, texto] : dadas) AsignarOpcionMapa(o, clave, texto);
  return o;
}

// Uses the row and column counts the map itself carries, so equal strings mean equal boards as far
// as the file format records them.
std::string Bytes(const t_mapa_generado& m) {
  return BytesMapa(m.tablero, m.num_filas, m.num_columnas);
}

// Adds each comparison as 0 or 1, so the result is the number of cells with that content.
int Contar(const t_tablero& t, std::uint8_t contenido) {
  int n = 0;
  for (const auto& fila : t)
    for (const t_celda& c : fila) n += c.contenido == contenido;
  return n;
}

TEST(GenerarMapa, TheSameOptionsMakeTheSameBytes) {
  const t_opciones_mapa o = Opciones({{"rows", "12"},
                                      {"cols", "15"},
                                      {"seed", "3"},
                                      {"enemies", "2"},
                                      {"impacts", "4"},
                                      {"relief", "hills"}});
  // Two full runs in one process, so any state carried over from the first run would show as a
  // difference in the second.
  const t_mapa_generado a = GenerarMapa(o), b = GenerarMapa(o);
  EXPECT_EQ(Bytes(a), Bytes(b));
  // Equal bytes could still come from different numbers of attempts; this checks that both runs
  // went through the same retries.
  EXPECT_EQ(a.intentos, b.intentos);
  // A change of the generator (its draws, their mapping, the placement) shows here: the
  // standard fixes mt19937_64's output, so every build and machine makes these bytes.
  EXPECT_EQ(HuellaTexto(Bytes(a)),
            "45bf7c19deac23fb9612ebdb07329ac983b0a7abb060bfe33c086bf47d9d8c3a");
  // Only the seed changes, from 3 to 4, so the difference in bytes can come from nothing else.
  t_opciones_mapa otra = o;
  otra.semilla = 4;
  EXPECT_NE(Bytes(GenerarMapa(otra)), Bytes(a));
}

// The name does double duty: it becomes the suffix of the test's name, so it must be unique and
// without blanks, and a name starting with "hard" also turns on the check that retries happened.
struct CasoConexion {
  const char* nombre;
  std::map<std::string, std::string> opciones;
};

class ConexionTest : public ::testing::TestWithParam<CasoConexion> {};

// Every map made is joined, and holds what it was asked for.
TEST_P(ConexionTest, EveryMapJoinsItsOriginAndTarget) {
  // Counts the seeds that needed more than one try, not the tries themselves.
  int reintentos = 0;
  for (std::uint64_t semilla = 1; semilla <= 6; ++semilla) {
    t_opciones_mapa o = Opciones(GetParam().opciones);
    // Set after the options are applied, so the loop's seed replaces any that a case might give.
    o.semilla = semilla;
    const t_mapa_generado m = GenerarMapa(o);
    reintentos += m.intentos > 1;
    EXPECT_TRUE(Conectados(m.tablero, t_configuracion{})) << semilla;
    EXPECT_EQ(Contar(m.tablero, contenido_origen), 1);
    EXPECT_EQ(Contar(m.tablero, contenido_destino), 1);
    EXPECT_EQ(m.tablero[m.origen.fila][m.origen.columna].contenido, contenido_origen);
    EXPECT_EQ(m.tablero[m.destino.fila][m.destino.columna].contenido, contenido_destino);
    // Compared with the option as stored, so a case that leaves enemies or impacts out is checked
    // against the default. The counts are exact: a map with fewer enemies than asked fails.
    EXPECT_EQ(Contar(m.tablero, contenido_enemigo), o.enemigos);
    EXPECT_EQ(Contar(m.tablero, contenido_impacto), o.impactos);
    for (const auto& fila : m.tablero)
      for (const t_celda& c : fila) {
        EXPECT_GE(c.altura, -3);
        EXPECT_LE(c.altura, 3);
        if (c.contenido == contenido_impacto) {
          // The bounds come from the options too: 5 and 80 for hills_enemies, the defaults
          // elsewhere.
          EXPECT_GE(c.letalidad, o.letalidad_min);
          EXPECT_LE(c.letalidad, o.letalidad_max);
        }
      }
    // The map reader takes it as it is.
    const std::string bytes = Bytes(m);
    // Only acceptance is tested: LeerMapa throws on a map it refuses, and its result is dropped.
    std::istringstream entrada(bytes);
    EXPECT_NO_THROW(LeerMapa(entrada, "made"));
  }
  // If none of the six seeds needed a second try, the case would no longer exercise the retry loop
  // it is there for.
  if (std::string(GetParam().nombre).starts_with("hard")) {
    EXPECT_GT(reintentos, 0);
  }
}

// Ends are given as X,Y, column first. In given_ends, 13,0 is the last column of the first row and
// 0,8 the first column of the last row on a board of 9 rows and 14 columns; read the other way
// round, row 13 would be off the board.
INSTANTIATE_TEST_SUITE_P(
    Familias, ConexionTest,
    ::testing::Values(
        CasoConexion{"flat", {{"rows", "10"}, {"cols", "10"}}},
        CasoConexion{"hills_enemies",
                     {{"rows", "20"},
                      {"cols", "25"},
                      {"relief", "hills"},
                      {"enemies", "5"},
                      {"impacts", "10"},
                      {"lethality", "5:80"}}},
        CasoConexion{"ridges", {{"rows", "20"}, {"cols", "20"}, {"relief", "ridges"}}},
        CasoConexion{"given_ends",
                     {{"rows", "9"},
                      {"cols", "14"},
                      {"origin", "13,0"},
                      {"target", "0,8"},
                      {"obstacles", "25"}}},
        CasoConexion{"hard_obstacles", {{"rows", "15"}, {"cols", "15"}, {"obstacles", "42"}}},
        CasoConexion{"hard_ridges",
                     {{"rows", "25"},
                      {"cols", "25"},
                      {"relief", "ridges"},
                      {"obstacles", "30"},
                      {"enemies", "3"}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(GenerarMapa, CornersAndGivenEnds) {
  const t_mapa_generado esquinas =
      GenerarMapa(Opciones({{"rows", "16"}, {"cols", "16"}, {"obstacles", "30"}, {"seed", "9"}}));
  // The ends are the passable cells nearest the corners on the map made (enemies never stand
  // nearer: they only take cells away).
  const auto pares = EsquinasPasables(esquinas.tablero);
  // Stops the test here when there are no corners, because the next lines dereference the
  // optional.
  ASSERT_TRUE(pares);
  EXPECT_EQ(pares->first, esquinas.origen);
  EXPECT_EQ(pares->second, esquinas.destino);

  // A given end on what was drawn as an obstacle becomes ground.
  for (std::uint64_t semilla = 1; semilla <= 5; ++semilla) {
    // The origin 2,3 is column 2, row 3, hence the cell {3, 2} below; the target 6,7 is row 7,
    // column 6.
    t_opciones_mapa o = Opciones(
        {{"rows", "8"}, {"cols", "8"}, {"obstacles", "60"}, {"origin", "2,3"}, {"target", "6,7"}});
    o.semilla = semilla;
    // With 60 percent obstacles a seed may run out of tries. That outcome is accepted, and the
    // checks apply to the maps that are made.
    try {
      const t_mapa_generado m = GenerarMapa(o);
      EXPECT_EQ(m.origen, (t_casilla{3, 2}));
      EXPECT_EQ(m.tablero[3][2].contenido, contenido_origen);
      EXPECT_NE(m.tablero[3][2].tipo, tipo_obstaculo);
      EXPECT_EQ(m.tablero[7][6].contenido, contenido_destino);
    } catch (const ErrorMapaNoConectado&) {
    }
  }
}

// The lambda reduces a map to two numbers: how many different heights it has and how many steps
// between neighbours in a row are too steep.
TEST(GenerarMapa, Relief) {
  const auto alturas = [](const char* relieve) {
    const t_mapa_generado m = GenerarMapa(
        Opciones({{"rows", "30"}, {"cols", "30"}, {"relief", relieve}, {"obstacles", "0"}}));
    std::set<std::int32_t> distintas;
    int empinados = 0;
    for (std::int32_t f = 0; f < 30; ++f)
      for (std::int32_t c = 1; c < 30; ++c) {
        // The inner loop starts at column 1 because each cell is compared with the one on its
        // left, so heights found only in column 0 are not counted.
        distintas.insert(m.tablero[f][c].altura);
        // Matches the default climbing limit of two levels: a change from 0 to 2 is not counted,
        // one from 0 to 3 is.
        empinados += std::abs(m.tablero[f][c].altura - m.tablero[f][c - 1].altura) > 2;
      }
    return std::pair{distintas.size(), empinados};
  };
  EXPECT_EQ(alturas("flat"), (std::pair<std::size_t, int>{1, 0}));
  const auto [colinas, empinadas_colinas] = alturas("hills");
  EXPECT_GE(colinas, 3u);
  // Hills must stay climbable along every row, while for ridges the number of steep steps is left
  // open.
  EXPECT_EQ(empinadas_colinas, 0);
  const auto [crestas, empinadas_crestas] = alturas("ridges");
  EXPECT_GE(crestas, 3u);
  (void)empinadas_crestas;
}

TEST(OpcionesMapa, BadValuesAreRefusedSayingWhatTheOptionTakes) {
  const struct {
    const char* clave;
    const char* texto;
    const char* dice;
  } casos[] = {
      {"rows", "1", "from 2 to 1000"},
      {"rows", "1001", "from 2 to 1000"},
      {"cols", "100000", "from 2 to 1000"},
      {"rows", "ten", "not 'ten'"},
      {"seed", "-1", "from 0 to"},
      {"enemies", "256", "from 0 to 255"},
      {"obstacles", "101", "from 0 to 100"},
      {"water", "-5", "from 0 to 100"},
      {"relief", "alps", "flat, hills or ridges"},
      {"lethality", "50", "MIN:MAX"},
      {"lethality", "60:40", "MIN <= MAX"},
      {"lethality", "0:101", "MIN:MAX"},
      {"lethality", "nan:5", "MIN:MAX"},
      {"origin", "3", "X,Y"},
      {"target", "a,b", "X,Y"},
      {"corners", "false", "expected true"},
  };
  // Each case starts from fresh options, and a value wrongly accepted is recorded without ending
  // the loop, so the remaining cases still run.
  for (const auto& caso : casos) {
    t_opciones_mapa o;
    try {
      AsignarOpcionMapa(o, caso.clave, caso.texto);
      ADD_FAILURE() << caso.clave << " took " << caso.texto;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(caso.dice), std::string::npos)
          << caso.clave << " " << caso.texto << ": " << error.what();
    }
  }
  t_opciones_mapa o;
  // An unknown key throws a different type from a bad value, so a caller can tell the two apart.
  EXPECT_THROW(AsignarOpcionMapa(o, "colour", "red"), std::out_of_range);
}

// Each value here is valid alone and clashes only with the rest: 50 + 30 + 30 makes 110 percent,
// and target 0,10 asks for row 10 where the last is 9. Origin 11,0 fits the 12 columns, so the
// message must name the target.
TEST(OpcionesMapa, TheSetIsCheckedWhole) {
  const struct {
    std::map<std::string, std::string> opciones;
    const char* dice;
  } casos[] = {
      {{{"cols", "10"}}, "rows and cols"},
      {{{"rows", "10"}, {"cols", "10"}, {"obstacles", "50"}, {"water", "30"}, {"forest", "30"}},
       "110 percent"},
      {{{"rows", "10"}, {"cols", "10"}, {"origin", "1,1"}}, "give both"},
      {{{"rows", "10"}, {"cols", "12"}, {"origin", "11,0"}, {"target", "0,10"}},
       "target: 0,10 is off a board of 12 columns and 10 rows"},
      {{{"rows", "10"}, {"cols", "10"}, {"origin", "1,1"}, {"target", "1,1"}}, "both are 1,1"},
  };
  for (const auto& caso : casos) {
    try {
      GenerarMapa(Opciones(caso.opciones));
      ADD_FAILURE() << caso.dice;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(caso.dice), std::string::npos) << error.what();
    }
  }
  // Nothing can join a board of obstacles only: the tries end, saying so.
  EXPECT_THROW(
      GenerarMapa(Opciones(
          {{"rows", "6"}, {"cols", "6"}, {"obstacles", "100"}, {"forest", "0"}, {"water", "0"}})),
      ErrorMapaNoConectado);
}

}  // namespace
