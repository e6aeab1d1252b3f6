/*
 * Checks the committed example maps in two ways, both driven by one table. The first case runs the
 * generator program into a scratch directory and compares its files byte for byte with the
 * committed ones; the second loads the committed files with LeerMapa and checks their size, cells
 * and contents.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "fichero_mapa.h"
#include "test_support.h"

namespace {

// The file is a path relative to both the examples folder and the generator's output folder. One
// size serves for rows and columns, so the maps are square.
struct Example {
  const char* file;
  int size;
  int enemies;
};
constexpr Example examples[] = {{"hills30.mpc", 30, 3},
                                {"open15.mpc", 15, 0},
                                {"large45.mpc", 45, 4},
                                {"tuning/maps/ridge20.mpc", 20, 2},
                                {"tuning/maps/marsh25.mpc", 25, 3}};

std::filesystem::path Committed(const char* file) {
  return std::filesystem::path(GORV_EXAMPLES_DIR) / file;
}

}  // namespace

TEST(Examples, CommittedMapsAreWhatTheGeneratorWrites) {
  ScratchDir dir;
  // Both paths are quoted so that blanks in them survive the shell.
  const std::string command =
      std::string("\"") + GORV_MAKE_EXAMPLES + "\" \"" + dir.path().string() + "\"";
  ASSERT_EQ(0, std::system(command.c_str()));
  for (const Example& example : examples)
    EXPECT_EQ(ReadBytes(Committed(example.file)), ReadBytes(dir / example.file)) << example.file;
}

TEST(Examples, MapsAreFullyPaintedWithOneOriginAndOneTarget) {
  for (const Example& example : examples) {
    const t_mapa map = LeerMapa(Committed(example.file));
    ASSERT_EQ(example.size, map.num_filas);
    ASSERT_EQ(example.size, map.num_columnas);
    int counts[5] = {};
    int terrains[4] = {};
    for (int r = 0; r < map.num_filas; ++r)
      for (int c = 0; c < map.num_columnas; ++c) {
        const t_celda& cell = map.tablero[r][c];
        ASSERT_EQ(c, cell.x);
        ASSERT_EQ(r, cell.y);
        ASSERT_GE(cell.altura, -3);
        ASSERT_LE(cell.altura, 3);
        // This check and the next must come before the counting below, as the two values index
        // arrays of 4 and 5 elements.
        ASSERT_LT(cell.tipo, 4);
        ASSERT_LT(cell.contenido, 5);
        ++counts[cell.contenido];
        ++terrains[cell.tipo];
        EXPECT_EQ(CeldaPintada(r, c, cell.tipo, cell.altura).d0, cell.d0);
        if (cell.contenido == contenido_origen || cell.contenido == contenido_destino ||
            cell.contenido == contenido_enemigo) {
          EXPECT_NE(tipo_obstaculo, cell.tipo) << example.file << " " << r << "," << c;
        }
      }
    EXPECT_EQ(1, counts[contenido_origen]) << example.file;
    EXPECT_EQ(1, counts[contenido_destino]) << example.file;
    EXPECT_EQ(example.enemies, counts[contenido_enemigo]) << example.file;
    // A map without enemies, such as open15.mpc, need not contain impact cells or all four
    // terrains.
    if (example.enemies > 0) {
      EXPECT_GT(counts[contenido_impacto], 0) << example.file;
      for (int tipo = 0; tipo < 4; ++tipo) EXPECT_GT(terrains[tipo], 0) << example.file << tipo;
    }
  }
}
