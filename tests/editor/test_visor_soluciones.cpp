// The solutions viewer's rules without a window: reading and refusing files, the grid's and the
// details' texts, the hatch cycle and the outline of drawn path cells.
#include <gtest/gtest.h>

#include <cstring>

#include "errores.h"
#include "fichero_mapa.h"
#include "test_support.h"
#include "visor_soluciones.h"

namespace {

// The path is taken by value and moved in, so a caller can pass a temporary or keep its own copy.
// Fields not set here keep the defaults of t_solucion.
t_solucion Solucion(double ff, double fs, t_camino camino) {
  t_solucion s;
  s.ff = ff;
  s.fs = fs;
  s.camino = std::move(camino);
  return s;
}

// The count is taken before the vector is moved away; after the move, its size could no longer be
// relied on.
t_frente_pareto Frente(std::vector<t_solucion> soluciones) {
  t_frente_pareto frente;
  frente.num_soluciones = std::int32_t(soluciones.size());
  frente.soluciones = std::move(soluciones);
  return frente;
}

// Origin, a forest climb, a water descent onto the target.
t_camino CaminoBosqueAgua() {
  // CeldaPintada takes the row first, so these cells lie in row 0, columns 0 to 2. Heights 0, 1
  // and -1 give the climb of one and the descent of two that the cost test adds up.
  return {CeldaPintada(0, 0, tipo_normal, 0, contenido_origen), CeldaPintada(0, 1, tipo_bosque, 1),
          CeldaPintada(0, 2, tipo_agua, -1, contenido_destino)};
}

// Origin, an impact of lethality 25, an obstacle, a climb of two onto the target.
t_camino CaminoImpactoObstaculo() {
  // The final climb of two is measured from the obstacle's height 0, so the obstacle adds no cost
  // of its own but still serves as the previous cell of the last step.
  return {CeldaPintada(0, 0, tipo_normal, 0, contenido_origen),
          CeldaPintada(1, 1, tipo_normal, 0, contenido_impacto, 25),
          CeldaPintada(1, 2, tipo_obstaculo, 0),
          CeldaPintada(2, 2, tipo_normal, 2, contenido_destino)};
}

// Doubles are compared exactly, because a value written to the file and read back must return
// unchanged, not merely close.
bool MismoRegistro(const t_celda& a, const t_celda& b) {
  return a.x == b.x && a.y == b.y && a.altura == b.altura && a.tipo == b.tipo &&
         a.contenido == b.contenido && a.letalidad == b.letalidad && a.d0 == b.d0 && a.r0 == b.r0;
}

// The searches store their single-precision lambda widened to a double.
const double lambda_07 = double(0.7f);

// The costs fall on both sides of the switch to exponent notation, and the paths have three, four
// and one cells, the last being a path without steps.
t_frente_pareto FrenteConocido() {
  return Frente({Solucion(123.456789, 0.00001234, CaminoBosqueAgua()),
                 Solucion(12345678, 2.5, CaminoImpactoObstaculo()),
                 Solucion(1e7, 0.0001, {CeldaPintada(3, 3, tipo_normal, 0, contenido_origen)})});
}

}  // namespace

TEST(ViewerFile, ReadsAKnownFileInFileOrder) {
  ScratchDir dir;
  const t_frente_pareto escrito = FrenteConocido();
  EscribirFicheroSoluciones(dir / "known.sol", escrito, lambda_07);
  const t_fichero_soluciones leido = LeerSolucionesVisor(dir / "known.sol");
  EXPECT_EQ(lambda_07, leido.lambda);
  // A wrong count ends the test here, before the loop indexes three solutions; the path sizes are
  // asserted for the same reason.
  ASSERT_EQ(3, leido.frente.num_soluciones);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(escrito.soluciones[k].ff, leido.frente.soluciones[k].ff) << k;
    EXPECT_EQ(escrito.soluciones[k].fs, leido.frente.soluciones[k].fs) << k;
    ASSERT_EQ(escrito.soluciones[k].camino.size(), leido.frente.soluciones[k].camino.size());
    for (std::size_t i = 0; i < escrito.soluciones[k].camino.size(); ++i)
      EXPECT_TRUE(
          MismoRegistro(escrito.soluciones[k].camino[i], leido.frente.soluciones[k].camino[i]));
  }
}

// Each bad file is made from the bytes of one good file or from zero bytes, and the error must
// name the refused file.
TEST(ViewerFile, RefusesFilesTheListCannotTrust) {
  ScratchDir dir;
  EscribirFicheroSoluciones(dir / "good.sol", FrenteConocido(), 0.5);
  const std::string bueno = ReadBytes(dir / "good.sol");
  // The file starts with the number of solutions as a four-byte integer. Overwriting it in a copy
  // makes the count disagree with the three blocks that follow: 2 leaves one block over, 4 asks
  // for one that is not there.
  auto con_cuenta = [&](std::int32_t n) {
    std::string b = bueno;
    std::memcpy(b.data(), &n, 4);
    return b;
  };
  const std::pair<const char*, std::string> casos[] = {
      {"no solutions", std::string(tamano_registro, '\0')},
      {"more blocks than the count", con_cuenta(2)},
      {"fewer blocks than the count", con_cuenta(4)},
      {"a partial record after the last block", bueno + std::string(10, '\0')},
      {"a whole record after the last block", bueno + std::string(tamano_registro, '\0')},
      {"cut inside a path", bueno.substr(0, bueno.size() - tamano_registro - 7)},
      {"cut inside the file header", bueno.substr(0, 12)},
  };
  for (const auto& [caso, bytes] : casos) {
    WriteBytes(dir / "bad.sol", bytes);
    try {
      // Reaching the next line means that nothing was thrown. ADD_FAILURE records this without
      // ending the test, so the remaining cases still run.
      LeerSolucionesVisor(dir / "bad.sol");
      ADD_FAILURE() << caso << " was accepted";
    } catch (const ErrorFichero& error) {
      EXPECT_NE(std::string::npos, std::string(error.what()).find((dir / "bad.sol").string()))
          << caso;
    }
  }
  EXPECT_THROW(LeerSolucionesVisor(dir / "missing.sol"), ErrorFichero);
}

// A 3 x 3 map with the origin at row 0, column 0 and the target at row 2, column 2.
t_mapa MapaTresPorTres() {
  // The board starts with default cells and is painted in full before the two ends are replaced,
  // so every cell has its own row and column.
  t_mapa mapa{3, 3, t_tablero(3, std::vector<t_celda>(3))};
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 3; ++c) mapa.tablero[f][c] = CeldaPintada(f, c, tipo_normal, 0);
  mapa.tablero[0][0] = CeldaPintada(0, 0, tipo_normal, 0, contenido_origen);
  mapa.tablero[2][2] = CeldaPintada(2, 2, tipo_normal, 0, contenido_destino);
  return mapa;
}

// Beyond the checks of the plain reader, the paths are held against a map: one file is accepted
// first, then others are refused for what their paths do on that same map.
TEST(ViewerFile, AFileToCompareMustBeOfTheListedMap) {
  ScratchDir dir;
  const t_mapa mapa = MapaTresPorTres();
  const t_camino a_la_meta = {
      CeldaPintada(0, 0, tipo_normal, 0, contenido_origen), CeldaPintada(0, 1, tipo_normal, 0),
      CeldaPintada(0, 2, tipo_normal, 0), CeldaPintada(1, 2, tipo_normal, 0),
      CeldaPintada(2, 2, tipo_normal, 0, contenido_destino)};
  EscribirFicheroSoluciones(dir / "same.sol", Frente({Solucion(1, 2, a_la_meta)}), 0.5);
  EXPECT_EQ(1, LeerSolucionesDelMapa(dir / "same.sol", mapa).frente.num_soluciones);
  // The valid path gets one more cell in row 3, while the map's rows end at 2.
  t_camino fuera = a_la_meta;
  fuera.push_back(CeldaPintada(3, 2, tipo_normal, 0));
  // Both ends match the map's origin and target, so the missing steps between (0, 0) and (2, 2)
  // are what is left to refuse.
  t_camino saltando = {a_la_meta.front(), a_la_meta.back()};
  // In the first case the bad path, which ends at row 0, column 2, is the second solution, after a
  // valid one; checking the first solution alone would let the file through.
  const std::pair<const char*, t_frente_pareto> casos[] = {
      {"a path to another target",
       Frente({Solucion(1, 2, a_la_meta), Solucion(2, 1, CaminoBosqueAgua())})},
      {"a path off the map", Frente({Solucion(1, 2, fuera)})},
      {"a path that jumps", Frente({Solucion(1, 2, saltando)})},
  };
  for (const auto& [caso, frente] : casos) {
    EscribirFicheroSoluciones(dir / "other.sol", frente, 0.5);
    try {
      LeerSolucionesDelMapa(dir / "other.sol", mapa);
      ADD_FAILURE() << caso << " was accepted";
    } catch (const ErrorFichero& error) {
      EXPECT_NE(std::string::npos, std::string(error.what()).find((dir / "other.sol").string()))
          << caso;
    }
  }
  // What the list refuses is refused here too.
  WriteBytes(dir / "empty.sol", std::string(tamano_registro, '\0'));
  EXPECT_THROW(LeerSolucionesDelMapa(dir / "empty.sol", mapa), ErrorFichero);
  EXPECT_THROW(LeerSolucionesDelMapa(dir / "missing.sol", mapa), ErrorFichero);
  // A map without a target takes no file.
  t_mapa sin_destino = mapa;
  // The file refused here is the one accepted above, so the map's lost target is the only
  // difference.
  sin_destino.tablero[2][2] = CeldaPintada(2, 2, tipo_normal, 0);
  EXPECT_THROW(LeerSolucionesDelMapa(dir / "same.sol", sin_destino), ErrorFichero);
}

// The percentages have to be rounded: 0.7f widened to a double lies just below 0.7, and truncating
// 69.99999 would show 69%. Safety gets the rest, and a lambda of 0 gives an empty text.
TEST(ViewerTexts, CriteriaTextFromLambda) {
  const std::pair<double, const char*> casos[] = {
      {0.5, " 50% speed  -  50% safety"},
      {lambda_07, " 70% speed  -  30% safety"},
      // Slider positions 10 and 90 store values just inside 0.1 .. 0.9.
      {double(0.9f), " 90% speed  -  10% safety"},
      {double(0.1f), " 10% speed  -  90% safety"},
      {0.0, ""},
  };
  for (const auto& [lambda, texto] : casos) EXPECT_EQ(texto, TextoCriterios(lambda)) << lambda;
}

// Costs are cut to seven significant digits: 12345678 becomes 1.234568E7. The exponent form
// appears from 1E7 upwards and for 0.00001234, while 0.0001 is still written in full.
TEST(ViewerTexts, GridRowsIndexAndSevenDigitCosts) {
  const auto filas = FilasSoluciones(FrenteConocido());
  ASSERT_EQ(3u, filas.size());
  const std::tuple<const char*, const char*, const char*> esperadas[] = {
      {"0", "123.4568", "1.234E-5"},
      {"1", "1.234568E7", "2.5"},
      {"2", "1E7", "0.0001"},
  };
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& [indice, recursos, salud] = esperadas[k];
    EXPECT_EQ(indice, filas[k].indice);
    EXPECT_EQ(recursos, filas[k].recursos) << k;
    EXPECT_EQ(salud, filas[k].salud) << k;
  }
}

// Solution 0 is stored with costs 123.456789 and 0.00001234, but its details show 10 and 0.8,
// summed over the steps of the path; the origin itself costs nothing. Cells are printed column
// first, so row 0, column 1 reads [1,0]. An impact cell gets no word for its role.
TEST(ViewerTexts, DetailsOfAKnownFileRecomputeTheCostsFromTheCells) {
  ScratchDir dir;
  EscribirFicheroSoluciones(dir / "known.sol", FrenteConocido(), lambda_07);
  const t_frente_pareto frente = LeerSolucionesVisor(dir / "known.sol").frente;
  const std::string guiones(68, '-');
  // Forest climb of one: 3 + 1; water descent of two: 5 + 2 / 2. Health: 0.3f and 0.5f.
  EXPECT_EQ(
      (std::vector<std::string>{"SOLUTION 0", guiones, "[ resources: 10  |  health: 0.8 ]", guiones,
                                "[0,0],  hgt= 0, NORMAL, UNIT ORIGIN", "[1,0],  hgt= 1, FOREST, ",
                                "[2,0],  hgt= -1, WATER, TARGET POINT"}),
      DetallesSolucion("0", frente.soluciones[0]));
  // 1 + 0 (obstacle) + (1 + 2); health 0.1f + 25, 0, 0.1f. The obstacle has no terrain word.
  EXPECT_EQ(
      (std::vector<std::string>{"SOLUTION 1", guiones, "[ resources: 4  |  health: 25.2 ]", guiones,
                                "[0,0],  hgt= 0, NORMAL, UNIT ORIGIN", "[1,1],  hgt= 0, NORMAL, ",
                                "[2,1],  hgt= 0, ", "[2,2],  hgt= 2, NORMAL, TARGET POINT"}),
      DetallesSolucion("1", frente.soluciones[1]));
  // One cell: no step, so nothing spent.
  EXPECT_EQ("[ resources: 0  |  health: 0 ]", DetallesSolucion("2", frente.soluciones[2])[2]);
}

TEST(ViewerDrawing, HatchCyclesVerticalHorizontalForwardBackward) {
  const std::pair<int, std::uint8_t> casos[] = {{1, 3}, {2, 2}, {3, 4}, {4, 5},
                                                {5, 3}, {6, 2}, {8, 5}};
  // The styles repeat every four paths, counting from 1: path 5 gets the 3 of path 1, and path 8
  // the 5 of path 4.
  for (const auto& [n, trama] : casos) EXPECT_EQ(trama, TramaDelCamino(n)) << n;
}

TEST(ViewerDrawing, PathCellsSkipTheEndsAndCellsOffTheBoard) {
  const t_tablero mapa = PaintedBoard(5, 5);
  // Of the six cells the first and last are dropped as ends, and row 7 and column -1 lie outside
  // the 5 x 5 board. That leaves (0, 1) and (1, 2), given as row and column.
  const t_camino camino = {mapa[0][0],
                           mapa[0][1],
                           CeldaPintada(7, 1, tipo_normal, 0),
                           CeldaPintada(1, -1, tipo_normal, 0),
                           mapa[1][2],
                           mapa[2][2]};
  const auto celdas = CeldasDelCamino(camino, mapa, {}, t_configuracion{});
  // The size is asserted first because the checks below index the result. In a drawn cell x is the
  // column and y the row.
  ASSERT_EQ(2u, celdas.size());
  EXPECT_EQ(1, celdas[0].x);
  EXPECT_EQ(0, celdas[0].y);
  EXPECT_EQ(2, celdas[1].x);
  EXPECT_EQ(1, celdas[1].y);
  // Without enemies every outline is black.
  for (const auto& c : celdas) EXPECT_EQ(color_negro, c.contorno);
  // An origin next to the target leaves nothing to draw.
  EXPECT_TRUE(CeldasDelCamino({mapa[0][0], mapa[0][1]}, mapa, {}, t_configuracion{}).empty());
}

TEST(ViewerDrawing, CellsHiddenFromEveryEnemyGetAMagentaOutline) {
  t_tablero mapa = PaintedBoard(6, 6);
  mapa[0][0] = CeldaPintada(0, 0, tipo_normal, 0, contenido_enemigo);
  mapa[2][2] = CeldaPintada(2, 2, tipo_bosque, 0);  // forest covers whoever stands in it
  t_configuracion configuracion;
  // The ends (1, 0) and (5, 5) are not drawn, so results 0, 1 and 2 are the cells (1, 1), (2, 2)
  // and (1, 3).
  const t_camino camino = {mapa[1][0], mapa[1][1], mapa[2][2], mapa[1][3], mapa[5][5]};
  // The list holds a copy of the board's cell, so it is made after the enemy has been painted
  // there.
  const t_lista_enemigos enemigos = {mapa[0][0]};
  const auto celdas = CeldasDelCamino(camino, mapa, enemigos, configuracion);
  ASSERT_EQ(3u, celdas.size());
  EXPECT_EQ(color_negro, celdas[0].contorno);
  EXPECT_EQ(color_magenta, celdas[1].contorno);
  EXPECT_EQ(color_negro, celdas[2].contorno);
  // Out of the enemy's range a plain cell is hidden too, unless another enemy sees it.
  configuracion.cap_adquisicion_enemigo = 1;
  // With a range of 1, the cell (1, 3) is too far from the enemy at (0, 0), and its outline turns
  // from black to magenta though the board is unchanged.
  const auto lejos = CeldasDelCamino(camino, mapa, enemigos, configuracion);
  EXPECT_EQ(color_magenta, lejos[2].contorno);
  t_tablero con_dos = mapa;
  // The second enemy stands right beside (1, 3), within the range of 1. It is put both on a copy
  // of the board and in the list, and being seen by this one enemy is enough to turn the outline
  // black again.
  con_dos[1][4] = CeldaPintada(1, 4, tipo_normal, 0, contenido_enemigo);
  const auto vista = CeldasDelCamino(camino, con_dos, {mapa[0][0], con_dos[1][4]}, configuracion);
  EXPECT_EQ(color_negro, vista[2].contorno);
}
