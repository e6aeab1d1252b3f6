#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "geometria.h"
#include "plantillas.h"
#include "test_support.h"

namespace {

using t_lugar = std::pair<int, int>;  // row, column

// A template of `filas` x `columnas` painted cells with the enemy at [fe][ce]; every other
// cell carries its own lethality, 11 + 10 row + column, so that a stamped cell tells where it
// came from.
t_mapa Plantilla(int filas, int columnas, int fe, int ce) {
  t_mapa m{filas, columnas, PaintedBoard(filas, columnas)};
  for (int i = 0; i < filas; ++i)
    for (int j = 0; j < columnas; ++j)
      m.tablero[i][j] = (i == fe && j == ce) ? CeldaPintada(i, j, tipo_normal, 0, contenido_enemigo)
                                             : CeldaPintada(i, j, tipo_normal, 0, contenido_impacto,
                                                            11 + 10 * i + j);
  return m;
}

t_plantilla Cargada(const t_mapa& m) {
  t_plantilla p;
  EXPECT_TRUE(TomarPlantilla(p, m));
  return p;
}

// Where each template cell landed, by the lethality it left.
std::map<t_lugar, t_lugar> Destinos(const t_tablero& mapa) {
  std::map<t_lugar, t_lugar> destinos;
  for (const auto& fila : mapa)
    for (const t_celda& c : fila)
      if (c.contenido == contenido_impacto) {
        const int codigo = int(c.letalidad) - 11;
        destinos[{codigo / 10, codigo % 10}] = {c.y, c.x};
      }
  return destinos;
}

}  // namespace

TEST(TemplateStamping, ThreeByThreeAtAnEvenColumnShiftsTheOddColumnsUp) {
  // Template enemy in odd column 1, board enemy in even column 4: the template's columns 0 and
  // 2 land one row higher than the plain row difference.
  const t_plantilla p = Cargada(Plantilla(3, 3, 1, 1));
  t_tablero mapa = PaintedBoard(10, 10);
  mapa[5][4] = CeldaPintada(5, 4, tipo_normal, 0, contenido_enemigo);
  const auto escritas = EstamparPlantilla(p, mapa, 5, 4);
  EXPECT_EQ(escritas.size(), 8u);
  const std::map<t_lugar, t_lugar> esperados = {
      {{0, 0}, {3, 3}}, {{1, 0}, {4, 3}}, {{2, 0}, {5, 3}}, {{0, 1}, {4, 4}},
      {{2, 1}, {6, 4}}, {{0, 2}, {3, 5}}, {{1, 2}, {4, 5}}, {{2, 2}, {5, 5}},
  };
  EXPECT_EQ(Destinos(mapa), esperados);
  EXPECT_EQ(mapa[5][4].contenido, contenido_enemigo);
  // The template enemy's six neighbours are exactly the board enemy's six.
  for (const auto& [desde, hacia] : esperados) {
    const bool vecina_plantilla = EsVecina(1, 1, desde.first, desde.second, 3, 3);
    EXPECT_EQ(vecina_plantilla, EsVecina(5, 4, hacia.first, hacia.second, 10, 10))
        << desde.first << "," << desde.second;
  }
}

TEST(TemplateStamping, NeighboursStayNeighboursForEveryColumnParity) {
  struct t_caso {
    int fe, ce, fila, columna;
  };
  const t_caso casos[] = {{1, 1, 5, 4}, {1, 1, 5, 5}, {2, 2, 5, 5}, {2, 2, 5, 4}, {2, 1, 6, 3}};
  for (const t_caso& k : casos) {
    const t_plantilla p = Cargada(Plantilla(5, 5, k.fe, k.ce));
    t_tablero mapa = PaintedBoard(12, 12);
    EstamparPlantilla(p, mapa, k.fila, k.columna);
    int vecinas = 0;
    for (const auto& [desde, hacia] : Destinos(mapa)) {
      if (!EsVecina(k.fe, k.ce, desde.first, desde.second, 5, 5)) continue;
      ++vecinas;
      EXPECT_TRUE(EsVecina(k.fila, k.columna, hacia.first, hacia.second, 12, 12))
          << "template enemy " << k.fe << "," << k.ce << " cell " << desde.first << ","
          << desde.second << " at board " << k.fila << "," << k.columna;
    }
    EXPECT_EQ(vecinas, 6);
  }
}

TEST(TemplateStamping, ClipsAtTheBoardsEdge) {
  const t_plantilla p = Cargada(Plantilla(3, 3, 1, 1));
  t_tablero mapa = PaintedBoard(10, 10);
  const auto escritas = EstamparPlantilla(p, mapa, 0, 0);
  // Only the corner's two neighbours lie on the board.
  const std::map<t_lugar, t_lugar> esperados = {{{2, 1}, {1, 0}}, {{2, 2}, {0, 1}}};
  EXPECT_EQ(Destinos(mapa), esperados);
  EXPECT_EQ(escritas.size(), 2u);
}

TEST(TemplateStamping, SkipsObstaclesAndReplacesRoles) {
  const t_plantilla p = Cargada(Plantilla(3, 3, 1, 1));
  t_tablero mapa = PaintedBoard(10, 10);
  mapa[4][4] = CeldaPintada(4, 4, tipo_obstaculo, 0);
  mapa[6][4] = CeldaPintada(6, 4, tipo_bosque, 2, contenido_origen);
  const t_celda origen = mapa[6][4];
  EstamparPlantilla(p, mapa, 5, 4);
  EXPECT_EQ(mapa[4][4].tipo, tipo_obstaculo);
  EXPECT_EQ(mapa[4][4].contenido, contenido_ninguno);
  EXPECT_EQ(mapa[4][4].letalidad, 0.0);
  EXPECT_EQ(mapa[6][4].contenido, contenido_impacto);
  EXPECT_EQ(mapa[6][4].letalidad, 11 + 10 * 2 + 1);
  EXPECT_EQ(mapa[6][4].tipo, origen.tipo);
  EXPECT_EQ(mapa[6][4].altura, origen.altura);
  EXPECT_EQ(mapa[6][4].d0, origen.d0);
  EXPECT_EQ(mapa[6][4].r0, origen.r0);
}

TEST(TemplateStamping, EmptyAndHarmlessTemplateCellsStampNothing) {
  t_mapa m = Plantilla(3, 3, 1, 1);
  m.tablero[0][1].altura = altura_vacia;
  m.tablero[2][1].letalidad = 0.5;
  const t_plantilla p = Cargada(m);
  t_tablero mapa = PaintedBoard(10, 10);
  EstamparPlantilla(p, mapa, 5, 5);
  EXPECT_EQ(Destinos(mapa).size(), 6u);
  EXPECT_EQ(mapa[4][5].contenido, contenido_ninguno);
  EXPECT_EQ(mapa[6][5].contenido, contenido_ninguno);
}

TEST(TemplateLoading, TheLastEnemyCountsAndNoEnemyIsRefused) {
  t_mapa m = Plantilla(3, 4, 0, 0);
  m.tablero[2][3] = CeldaPintada(2, 3, tipo_normal, 0, contenido_enemigo);
  const t_plantilla p = Cargada(m);
  EXPECT_EQ(p.fila_enemigo, 2);
  EXPECT_EQ(p.columna_enemigo, 3);
  EXPECT_EQ(p.filas_plantilla, 3);
  EXPECT_EQ(p.columnas_plantilla, 4);

  t_plantilla q = p;
  const t_mapa sin_enemigo{2, 2, PaintedBoard(2, 2)};
  EXPECT_FALSE(TomarPlantilla(q, sin_enemigo));
  EXPECT_EQ(q.fila_enemigo, -1);
  EXPECT_EQ(q.columna_enemigo, -1);
  t_tablero mapa = PaintedBoard(10, 10);
  EXPECT_TRUE(EstamparPlantilla(q, mapa, 5, 5).empty());
  // The south template of the last good file stays.
  EXPECT_EQ(q.plantilla_sur.size(), 3u);
}

TEST(TemplateOrientation, NorthIsAHalfTurn) {
  t_plantilla p = Cargada(Plantilla(5, 5, 0, 2));
  OrientarPlantilla(p, t_frente::norte);
  EXPECT_EQ(p.fila_enemigo, 4);
  EXPECT_EQ(p.columna_enemigo, 2);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      EXPECT_EQ(p.plantilla[4 - i][4 - j].letalidad, p.plantilla_sur[i][j].letalidad);
  // The zone that lay south of the enemy now lies north of it.
  t_tablero mapa = PaintedBoard(12, 12);
  EstamparPlantilla(p, mapa, 8, 6);
  EXPECT_EQ(mapa[7][6].letalidad, 11 + 10 * 1 + 2);
  EXPECT_EQ(mapa[9][6].contenido, contenido_ninguno);

  OrientarPlantilla(p, t_frente::sur);
  EXPECT_EQ(p.fila_enemigo, 0);
  EXPECT_EQ(p.plantilla[1][2].letalidad, 11 + 10 * 1 + 2);
}

TEST(TemplateOrientation, SouthEastMovesOneRowDownAndMayLoseTheEnemy) {
  struct t_caso {
    int fe;             // enemy row in the south template (3 rows)
    t_frente antes;     // the orientation chosen first
    int fila_esperada;  // enemy row after south-east
  };
  const t_caso casos[] = {
      {0, t_frente::sur, 1},
      {1, t_frente::sur, 2},
      // In the last row the enemy is dropped and the position stays where it was.
      {2, t_frente::sur, 2},
      {2, t_frente::norte, 0},
  };
  for (const t_caso& k : casos) {
    t_plantilla p = Cargada(Plantilla(3, 3, k.fe, 1));
    OrientarPlantilla(p, k.antes);
    OrientarPlantilla(p, t_frente::sureste);
    EXPECT_EQ(p.fila_enemigo, k.fila_esperada) << k.fe;
    EXPECT_EQ(p.columna_enemigo, 1);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(p.plantilla[0][j].letalidad, 0.0);
      EXPECT_EQ(p.plantilla[0][j].altura, 0);
      for (int i = 0; i + 1 < 3; ++i)
        EXPECT_EQ(p.plantilla[i + 1][j].letalidad, p.plantilla_sur[i][j].letalidad);
    }
  }
}
