/*
 * Fixes the byte layout of a cell record and the values that the cell builders fill in. One case
 * encodes a painted cell, checks the bytes and decodes them again; others check CeldaPintada and
 * CeldaVacia field by field, and the last checks that a stored solution has a path of its own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fichero_mapa.h"
#include "simulador.h"
#include "tipos.h"

TEST(CellRecord, EncodesEveryFieldAtItsFileOffsetWithZeroPadding) {
  t_celda cell = CeldaPintada(7, 3, tipo_bosque, -2, contenido_impacto, 80);
  unsigned char record[tamano_registro];
  // Filled with a value other than zero, so padding that the encoder leaves unwritten would show
  // at bytes 14 and 15.
  std::memset(record, 0xAB, sizeof record);
  CodificarCelda(cell, record);
  // Column 3 comes before row 7, and the height -2 is stored in two's complement with its lowest
  // byte first.
  const unsigned char expected_head[16] = {
      3, 0, 0, 0, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, tipo_bosque, contenido_impacto, 0, 0};
  EXPECT_EQ(0, std::memcmp(record, expected_head, 16));
  double letalidad, d0, r0;
  std::memcpy(&letalidad, record + 16, 8);
  std::memcpy(&d0, record + 24, 8);
  std::memcpy(&r0, record + 32, 8);
  EXPECT_EQ(80.0, letalidad);
  EXPECT_EQ(0.30000001192092896, d0);
  EXPECT_EQ(3.0, r0);

  const t_celda back = DecodificarCelda(record);
  EXPECT_EQ(0, std::memcmp(&back, &cell, 12));
  EXPECT_EQ(back.tipo, cell.tipo);
  EXPECT_EQ(back.contenido, cell.contenido);
  EXPECT_EQ(back.d0, cell.d0);
}

TEST(CellRecord, PaintingSetsPositionTerrainCostsAndOnlyImpactLethality) {
  struct Case {
    std::uint8_t tipo;
    double d0, r0;
  };
  for (const Case& c :
       {Case{tipo_agua, 0.5, 5.0}, Case{tipo_normal, 0.10000000149011612, 1.0},
        Case{tipo_bosque, 0.30000001192092896, 3.0}, Case{tipo_obstaculo, 0.0, 0.0}}) {
    // An enemy cell is given lethality 55 and must still come out with 0.
    const t_celda cell = CeldaPintada(4, 9, c.tipo, 1, contenido_enemigo, 55);
    EXPECT_EQ(9, cell.x);
    EXPECT_EQ(4, cell.y);
    EXPECT_EQ(c.d0, cell.d0) << int(c.tipo);
    EXPECT_EQ(c.r0, cell.r0) << int(c.tipo);
    EXPECT_EQ(0.0, cell.letalidad) << "only weapon-impact cells carry lethality";
  }
  EXPECT_EQ(55.0, CeldaPintada(0, 0, tipo_normal, 0, contenido_impacto, 55).letalidad);
}

TEST(CellRecord, EmptyCellHasEmptyHeightAndAllElseZero) {
  const t_celda empty = CeldaVacia();
  EXPECT_EQ(-10000, empty.altura);
  EXPECT_EQ(0, empty.x);
  EXPECT_EQ(0, empty.y);
  EXPECT_EQ(0, empty.tipo);
  EXPECT_EQ(0, empty.contenido);
  EXPECT_EQ(0.0, empty.letalidad + empty.d0 + empty.r0);
}

TEST(SearchRecords, CopiesOwnTheirPaths) {
  t_solucion original;
  original.camino = {CeldaPintada(0, 0, tipo_normal, 0), CeldaPintada(0, 1, tipo_normal, 0)};
  t_frente_pareto front;
  front.soluciones.push_back(original);
  front.num_soluciones = 1;
  // Changed only after the copy was stored; a shared path would show height 3 and a third cell in
  // the front.
  original.camino[1].altura = 3;
  original.camino.push_back(CeldaPintada(0, 2, tipo_normal, 0));
  EXPECT_EQ(2u, front.soluciones[0].camino.size());
  EXPECT_EQ(0, front.soluciones[0].camino[1].altura);
}
