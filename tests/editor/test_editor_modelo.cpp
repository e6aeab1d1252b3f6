/*
 * Checks the editor's model without opening a window: colours and outlines, searches over the
 * board, writing a tool into a cell, and the texts and hexagon sizes shown to the user. Most tests
 * are tables of inputs and expected answers, so a new case is usually one more row. Cells are
 * addressed by row and column but keep the column in `x` and the row in `y`, and both the searches
 * and the information line depend on that.
 */
#include <gtest/gtest.h>

#include "editor_modelo.h"
#include "test_support.h"

// Heights from -3 to 3 have a colour for each terrain. A height of 4 or -4, or an unknown type
// such as 7, gives white, while an obstacle is black whatever its height.
TEST(CellColours, TerrainByHeightObstacleBlackAndWhiteOutsideTheTable) {
  const std::tuple<std::uint8_t, int, t_color> cases[] = {
      {tipo_normal, 0, 0x3B649A},         {tipo_agua, -3, 0xFFE5C2},
      {tipo_bosque, 3, 0x264800},         {tipo_normal, -3, 0xB3E7FF},
      {tipo_normal, 3, 0x052C51},         {tipo_agua, 0, 0xEF9900},
      {tipo_bosque, 1, 0x468800},         {tipo_bosque, 0, 0x53AA00},
      {tipo_agua, 2, 0xAC7200},           {tipo_obstaculo, 2, 0x000000},
      {tipo_obstaculo, -10000, 0x000000}, {tipo_normal, 4, 0xFFFFFF},
      {tipo_agua, -4, 0xFFFFFF},          {7, 0, 0xFFFFFF},
  };
  for (const auto& [tipo, altura, color] : cases)
    EXPECT_EQ(color, ColorTerreno(tipo, altura)) << int(tipo) << " at " << altura;
}

// The upper limit belongs to its band: 25 takes the first colour and 25.5 the second. Zero,
// negative values and anything above 100 fall outside the bands and give white.
TEST(CellColours, ImpactBandsClosedAbove) {
  const std::pair<double, t_color> cases[] = {
      {25, 0x7996F6}, {25.5, 0x4F6CF2}, {50, 0x4F6CF2},    {50.01, 0x393CFC},
      {75, 0x393CFC}, {80, 0x001AFF},   {100, 0x001AFF},   {1, 0x7996F6},
      {0, 0xFFFFFF},  {-5, 0xFFFFFF},   {100.5, 0xFFFFFF},
  };
  for (const auto& [letalidad, color] : cases)
    EXPECT_EQ(color, ColorImpacto(letalidad)) << letalidad;
}

// The role picks the colour and the terrain below does not matter, except on an obstacle, where
// even a target gets the thin grey line instead of yellow.
TEST(CellColours, OutlineByRoleButAlwaysThinOnObstacles) {
  EXPECT_EQ((t_contorno{color_negro, 4}).ancho,
            ContornoCelda(CeldaPintada(0, 0, tipo_bosque, 1, contenido_origen)).ancho);
  EXPECT_EQ(color_negro, ContornoCelda(CeldaPintada(0, 0, tipo_bosque, 1, contenido_origen)).color);
  EXPECT_EQ(color_amarillo,
            ContornoCelda(CeldaPintada(0, 0, tipo_normal, 0, contenido_destino)).color);
  EXPECT_EQ(color_rojo, ContornoCelda(CeldaPintada(0, 0, tipo_agua, 0, contenido_enemigo)).color);
  const t_contorno impacto =
      ContornoCelda(CeldaPintada(0, 0, tipo_normal, 0, contenido_impacto, 5));
  EXPECT_EQ(color_gris, impacto.color);
  EXPECT_EQ(1, impacto.ancho);
  const t_contorno obstaculo =
      ContornoCelda(CeldaPintada(0, 0, tipo_obstaculo, 0, contenido_destino));
  EXPECT_EQ(color_gris, obstaculo.color);
  EXPECT_EQ(1, obstaculo.ancho);
}

// Both searches go row by row. The enemy at [1][3] therefore comes before the one at [2][0],
// although its column is larger; a scan by columns would swap them.
TEST(BoardQueries, FirstCellOfARoleRowMajorAndEnemiesInOrder) {
  t_tablero mapa = PaintedBoard(3, 4);
  mapa[1][3].contenido = contenido_enemigo;
  mapa[2][0].contenido = contenido_enemigo;
  mapa[0][2].contenido = contenido_destino;
  EXPECT_FALSE(BuscarCelda(mapa, 'O'));
  // Stops the test when nothing is found, because the next line dereferences the result.
  ASSERT_TRUE(BuscarCelda(mapa, 'D'));
  EXPECT_EQ(2, BuscarCelda(mapa, 'D')->x);
  ASSERT_TRUE(BuscarCelda(mapa, 'E'));
  EXPECT_EQ(1, BuscarCelda(mapa, 'E')->y) << "row 1 comes before row 2";
  const t_lista_enemigos enemigos = ListarEnemigos(mapa);
  ASSERT_EQ(2u, enemigos.size());
  EXPECT_EQ(3, enemigos[0].x);
  EXPECT_EQ(0, enemigos[1].x);
}

// All 400 cells hold an enemy; the list stops at 255, the largest count that fits in a byte, and
// leaves out the rest.
TEST(BoardQueries, NeverListsMoreEnemiesThanAByteCounts) {
  t_tablero mapa = PaintedBoard(20, 20);
  for (auto& fila : mapa)
    for (t_celda& c : fila) c.contenido = contenido_enemigo;
  EXPECT_EQ(255u, ListarEnemigos(mapa).size());
}

// One cell is written three times, so each write has to replace what the last one left. The final
// enemy tool still carries 80, yet the impact's lethality must go back to 0.
TEST(ToolWriting, TerrainHeightRoleAndLethalityOnlyForImpacts) {
  t_celda celda = CeldaVacia();
  AplicarHerramienta(celda, 4, 7, t_herramienta{tipo_bosque, 3, contenido_ninguno, 50});
  EXPECT_EQ(7, celda.x);
  EXPECT_EQ(4, celda.y);
  EXPECT_EQ(tipo_bosque, celda.tipo);
  EXPECT_EQ(3, celda.altura);
  // This is the single-precision 0.3 widened to double; the exact comparison needs all of its
  // digits.
  EXPECT_EQ(0.30000001192092896, celda.d0);
  EXPECT_EQ(3.0, celda.r0);
  EXPECT_EQ(0.0, celda.letalidad);
  AplicarHerramienta(celda, 4, 7, t_herramienta{tipo_normal, 0, contenido_impacto, 80});
  EXPECT_EQ(contenido_impacto, celda.contenido);
  EXPECT_EQ(80.0, celda.letalidad);
  AplicarHerramienta(celda, 4, 7, t_herramienta{tipo_normal, 0, contenido_enemigo, 80});
  EXPECT_EQ(0.0, celda.letalidad) << "lethality only on a weapon impact";
}

// Coordinates read column first, so row 4, column 3 prints as [3,4]. Only an impact shows its
// lethality, an empty cell gives a single word, and the caption adds brackets only when there is a
// path.
TEST(EditorTexts, InformationLineDimensionsAndCaption) {
  t_celda enemigo = CeldaPintada(4, 3, tipo_normal, -2, contenido_enemigo);
  EXPECT_EQ("[3,4]  NORMAL (FLAT)  ,  Hgt = -2  ,  [ENEMY]  |  (d0=0.1-r0=1)",
            TextoInfoCelda(enemigo));
  EXPECT_EQ("[0,1]  FOREST  ,  Hgt = 3  ,  [WEAPON IMPACT (80)]  |  (d0=0.3-r0=3)",
            TextoInfoCelda(CeldaPintada(1, 0, tipo_bosque, 3, contenido_impacto, 80)));
  EXPECT_EQ("[2,2]  WATER  ,  Hgt = 0  ,  [Unit ORIGIN Point]  |  (d0=0.5-r0=5)",
            TextoInfoCelda(CeldaPintada(2, 2, tipo_agua, 0, contenido_origen)));
  EXPECT_EQ("[1,1]  OBSTACLE  ,  Hgt = 0  ,  [TARGET Point]  |  (d0=0-r0=0)",
            TextoInfoCelda(CeldaPintada(1, 1, tipo_obstaculo, 0, contenido_destino)));
  EXPECT_EQ("EMPTY", TextoInfoCelda(CeldaVacia()));
  EXPECT_EQ(" 30 Rows x 30 Cols | Rad = 12", TextoDimensiones(30, 30, 12));
  EXPECT_EQ("tuk-GORV (Hexa)", TituloVentana(""));
  EXPECT_EQ("tuk-GORV (Hexa) - [/maps/a.mpc]", TituloVentana("/maps/a.mpc"));
}

// The tested row counts fall into the ranges 10 to 14, 15 to 20, 30 to 35 and 45 to 50, and more
// rows mean a smaller radius.
TEST(EditorSizes, RowCountsOfALoadedMapSelectASize) {
  const std::pair<int, int> cases[] = {{10, 34}, {12, 34}, {14, 34}, {15, 22}, {20, 22},
                                       {30, 12}, {35, 12}, {45, 8},  {50, 8}};
  for (const auto& [filas, radio] : cases) {
    ASSERT_TRUE(TamanoPorFilas(filas)) << filas;
    EXPECT_EQ(radio, TamanoPorFilas(filas)->radio) << filas;
  }
  // Counts just outside those ranges, and those in the gaps between them, select no size instead
  // of the nearest one.
  for (int filas : {9, 21, 25, 29, 36, 44, 51, 1000}) EXPECT_FALSE(TamanoPorFilas(filas)) << filas;
}
