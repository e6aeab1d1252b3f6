#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "errores.h"
#include "raster.h"
#include "rasters.h"
#include "terreno.h"
#include "test_support.h"

namespace {

// A 7 x 3 grid of 10 m pixels read onto a 2 x 7 map: each column's centre falls on a pixel
// column's centre, so every cell of column c takes exactly that column's elevation.
struct SmallRaster : ::testing::Test {
  ScratchDir dir;
  t_terreno Import(const std::vector<double>& by_column, t_opciones_terreno options = {}) {
    WriteAsciiGrid(dir / "dem.asc", 7, 3, SameRows(by_column, 3));
    const t_raster dem = LeerRaster(dir / "dem.asc", std::nullopt);
    options.filas = 2;
    options.columnas = 7;
    return ImportarTerreno(dem, RectanguloDeVentana(dem, std::nullopt), options);
  }
};

// An R script over terra, loaded quietly, whose numbers Exact() prints to the last bit.
std::string TerraScript(const std::string& body) {
  return "invisible(suppressMessages(loadNamespace('terra')))\n"
         "Exact <- function(x) ifelse(is.na(x), 'NA', sprintf('%.17g', x))\n" +
         body + "\n";
}

std::vector<std::int32_t> RowHeights(const t_terreno& t, int row) {
  std::vector<std::int32_t> heights;
  for (const t_celda& c : t.mapa.tablero[row]) heights.push_back(c.altura);
  return heights;
}

std::vector<int> RowTypes(const t_terreno& t, int row) {
  std::vector<int> types;
  for (const t_celda& c : t.mapa.tablero[row]) types.push_back(c.tipo);
  return types;
}

}  // namespace

TEST_F(SmallRaster, LevelsByEqualIntervalsAndByQuantiles) {
  // Worked by hand: equal intervals are -3 + floor(7 (h - min) / (max - min)), the maximum at 3;
  // quantiles -3 + floor(7 L / 14), L the cells below (two a column).
  struct Case {
    std::vector<double> columns;
    t_niveles rule;
    std::vector<std::int32_t> levels;
  };
  const std::vector<Case> cases{
      {{0, 10, 20, 30, 40, 50, 60}, t_niveles::iguales, {-3, -2, -1, 0, 1, 2, 3}},
      {{0, 1, 2, 3, 4, 5, 100}, t_niveles::iguales, {-3, -3, -3, -3, -3, -3, 3}},
      {{0, 1, 2, 3, 4, 5, 100}, t_niveles::cuantiles, {-3, -2, -1, 0, 1, 2, 3}},
      // Ties share the level of their first rank: twelve cells below the 7s.
      {{0, 0, 0, 0, 0, 0, 7}, t_niveles::cuantiles, {-3, -3, -3, -3, -3, -3, 3}},
      {{5, 5, 5, 5, 0, 5, 5}, t_niveles::cuantiles, {-2, -2, -2, -2, -3, -2, -2}},
      // Flat ground is level 0.
      {{4, 4, 4, 4, 4, 4, 4}, t_niveles::iguales, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    t_opciones_terreno options;
    options.niveles = c.rule;
    const t_terreno t = Import(c.columns, options);
    EXPECT_EQ(RowHeights(t, 0), c.levels) << ::testing::PrintToString(c.columns);
    EXPECT_EQ(RowHeights(t, 1), c.levels) << ::testing::PrintToString(c.columns);
    EXPECT_EQ(RowTypes(t, 0), std::vector<int>(7, tipo_normal));
  }
}

TEST_F(SmallRaster, WaterBelowTheHeightAndPaintedCosts) {
  t_opciones_terreno options;
  options.agua_bajo = 20.0;  // strictly below: 20 stays dry
  const t_terreno t = Import({0, 10, 20, 30, 40, 50, 60}, options);
  for (int row = 0; row < 2; ++row)
    EXPECT_EQ(RowTypes(t, row), (std::vector<int>{tipo_agua, tipo_agua, tipo_normal, tipo_normal,
                                                  tipo_normal, tipo_normal, tipo_normal}));
  // Each cell as the editor paints it, in its place.
  const t_celda& water = t.mapa.tablero[1][0];
  EXPECT_EQ(water.x, 0);
  EXPECT_EQ(water.y, 1);
  EXPECT_EQ(water.r0, CostesTerreno(tipo_agua).r0);
  EXPECT_EQ(water.d0, CostesTerreno(tipo_agua).d0);
}

TEST_F(SmallRaster, SlopeInTheRastersUnitsToAnyNeighbour) {
  // Neighbouring centres in columns c and c + 1 lie 10 m apart across and 0.6 pixel (6 m) apart
  // down: 11.66 m. A rise of 100 m between columns 2 and 3 is atan(100 / 11.66) = 83.35 degrees;
  // the rises of 1 m are 4.9 degrees and rows of one column are level.
  const std::vector<double> columns{0, 1, 2, 102, 103, 104, 105};
  for (const auto& [degrees, steep] :
       std::vector<std::pair<double, std::vector<int>>>{{83.0, {0, 0, 1, 1, 0, 0, 0}},
                                                        {84.0, {0, 0, 0, 0, 0, 0, 0}},
                                                        {4.0, {1, 1, 1, 1, 1, 1, 1}}}) {
    t_opciones_terreno options;
    options.pendiente_obstaculo = degrees;
    const t_terreno t = Import(columns, options);
    std::vector<int> expected;
    for (const int s : steep) expected.push_back(s ? tipo_obstaculo : tipo_normal);
    EXPECT_EQ(RowTypes(t, 0), expected) << degrees;
    EXPECT_EQ(RowTypes(t, 1), expected) << degrees;
    int count = 0;
    for (const int s : steep) count += 2 * s;
    EXPECT_EQ(t.empinadas, count) << degrees;
  }
}

TEST_F(SmallRaster, NoDataOnlyWhereItWeighs) {
  // Cell (0, 4) samples pixel rows 0 and 1 (0.9 and 0.1), cell (1, 4) rows 1 and 2: a hole at
  // pixel (row 0, column 4) takes out the first alone. The levels leave it out: 60 is still 3.
  std::vector<double> values = SameRows({0, 10, 20, 30, 40, 50, 60}, 3);
  values[4] = -9999;
  WriteAsciiGrid(dir / "dem.asc", 7, 3, values);
  const t_raster dem = LeerRaster(dir / "dem.asc", std::nullopt);
  t_opciones_terreno options;
  options.filas = 2;
  options.columnas = 7;
  options.pendiente_obstaculo = 80.0;
  const t_terreno t = ImportarTerreno(dem, RectanguloDeVentana(dem, std::nullopt), options);
  EXPECT_EQ(RowTypes(t, 0), (std::vector<int>{1, 1, 1, 1, tipo_obstaculo, 1, 1}));
  EXPECT_EQ(RowTypes(t, 1), std::vector<int>(7, tipo_normal));
  EXPECT_EQ(t.sin_datos, 1);
  EXPECT_EQ(t.mapa.tablero[0][4].altura, 0);
  EXPECT_EQ(RowHeights(t, 1), (std::vector<std::int32_t>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST_F(SmallRaster, LandCoverThroughTheClassTable) {
  WriteAsciiGrid(dir / "dem.asc", 7, 3, SameRows({0, 10, 20, 30, 40, 50, 60}, 3));
  WriteAsciiGrid(dir / "cover.asc", 7, 3, SameRows({1, 1, 2, 2, 3, -9999, 9}, 3));
  WriteBytes(dir / "classes.txt",
             "# class,terrain\n1,forest\n 2 , water\r\n\n3,obstacle\n9,normal\n");
  const t_tabla_clases classes = LeerClases(dir / "classes.txt");
  const t_raster dem = LeerRaster(dir / "dem.asc", std::nullopt);
  const t_raster cover = LeerRaster(dir / "cover.asc", std::nullopt);
  t_opciones_terreno options;
  options.filas = 2;
  options.columnas = 7;
  options.agua_bajo = 5.0;  // makes forest at column 0 water; the obstacle stays
  const t_terreno t = ImportarTerreno(dem, RectanguloDeVentana(dem, std::nullopt), options, &cover,
                                      &classes, "classes.txt");
  EXPECT_EQ(RowTypes(t, 1), (std::vector<int>{tipo_agua, tipo_bosque, tipo_agua, tipo_agua,
                                              tipo_obstaculo, tipo_normal, tipo_normal}));

  // A class the table does not hold is refused, naming both files.
  WriteAsciiGrid(dir / "cover.asc", 7, 3, SameRows({1, 1, 2, 2, 3, 4, 9}, 3));
  const t_raster other = LeerRaster(dir / "cover.asc", std::nullopt);
  try {
    ImportarTerreno(dem, RectanguloDeVentana(dem, std::nullopt), options, &other, &classes,
                    "classes.txt");
    FAIL() << "class 4 was taken";
  } catch (const ErrorFichero& error) {
    EXPECT_NE(std::string(error.what()).find("has class 4"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("classes.txt"), std::string::npos) << error.what();
  }
}

TEST(ClassTable, RefusesWhatIsNotATable) {
  ScratchDir dir;
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1 forest\n", "line 1 is not CLASS,TERRAIN"},
      {"1,forest\nx,water\n", "line 2 has class 'x'"},
      {"1.5,water\n", "line 1 has class '1.5'"},
      {"1,swamp\n", "line 1 has terrain 'swamp'"},
      {"1,forest\n1,water\n", "line 2 gives class 1 a second time"},
      {"# nothing\n", "it lists no class"},
  };
  for (const auto& [text, message] : cases) {
    WriteBytes(dir / "classes.txt", text);
    try {
      LeerClases(dir / "classes.txt");
      ADD_FAILURE() << text;
    } catch (const ErrorFichero& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("classes.txt"), std::string::npos);
    }
  }
}

TEST(HexGrid, CentresOfTheColumnOffsetGrid) {
  // A window of 70 x 50 pixels over 2 rows and 7 columns: columns 10 pixels wide, rows 20 high
  // (50 / 2.5), odd columns 10 lower.
  t_rejilla grid{{0.0, 0.0, 70.0, 50.0}, 2, 7};
  EXPECT_EQ(grid.Centro(0, 0), (std::array<double, 2>{5.0, 10.0}));
  EXPECT_EQ(grid.Centro(0, 1), (std::array<double, 2>{15.0, 20.0}));
  EXPECT_EQ(grid.Centro(1, 6), (std::array<double, 2>{65.0, 30.0}));
  EXPECT_EQ(grid.Centro(1, 5), (std::array<double, 2>{55.0, 40.0}));
  EXPECT_EQ(grid.CeldaMasCercana(16.0, 38.0), (std::array<std::int32_t, 2>{1, 1}));
  EXPECT_EQ(grid.CeldaMasCercana(71.0, 10.0), std::nullopt);
}

TEST(RealRasters, LuxembourgIsGeographicAndItsMetresFollowTheLatitude) {
  const std::string file = LuxembourgRaster();
  ASSERT_FALSE(file.empty()) << "R's terra package (Debian's r-cran-terra) is needed";
  const t_raster dem = LeerRaster(file, std::nullopt);
  ASSERT_EQ(dem.georreferencia, t_georreferencia::geografica);
  // R's own reading of the raster: its resolution and its latitudes.
  const auto r = RNumbers(TerraScript("r <- terra::rast('" + file +
                                      "'); cat(Exact(c(terra::res(r), as.vector(terra::ext(r)))), "
                                      "'\\n')"));
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), 6u);
  const double latitude = (r[0][4] + r[0][5]) / 2.0 * std::numbers::pi / 180.0;
  const t_rejilla grid = Rejilla(dem, RectanguloDeVentana(dem, std::nullopt), 20, 20);
  EXPECT_NEAR(grid.metros_x, r[0][0] * 111320.0 * std::cos(latitude), 1e-6);
  EXPECT_NEAR(grid.metros_y, r[0][1] * 111320.0, 1e-6);
  // A window's own centre decides: the northern half's degree of longitude is shorter.
  const t_ventana north{r[0][2], (r[0][4] + r[0][5]) / 2.0, r[0][3], r[0][5]};
  const double north_latitude = (r[0][4] + 3.0 * r[0][5]) / 4.0 * std::numbers::pi / 180.0;
  const t_raster half = LeerRaster(file, north);
  EXPECT_NEAR(Rejilla(half, RectanguloDeVentana(half, north), 10, 20).metros_x,
              r[0][0] * 111320.0 * std::cos(north_latitude), 1e-6);
}

TEST(RealRasters, BilinearAgreesWithTerra) {
  const std::string file = LuxembourgRaster();
  ASSERT_FALSE(file.empty()) << "R's terra package (Debian's r-cran-terra) is needed";
  const t_raster dem = LeerRaster(file, std::nullopt);
  const t_rejilla grid = Rejilla(dem, RectanguloDeVentana(dem, std::nullopt), 15, 12);
  std::vector<double> xs, ys, ours;
  for (int f = 0; f < grid.filas; ++f)
    for (int c = 0; c < grid.columnas; ++c) {
      const auto centre = grid.Centro(f, c);
      const auto point = dem.Coordenadas(centre[0], centre[1]);
      xs.push_back(point[0]);
      ys.push_back(point[1]);
      ours.push_back(Bilineal(dem, centre[0], centre[1]));
    }
  const auto theirs = RNumbers(
      TerraScript("r <- terra::rast('" + file + "'); v <- terra::extract(r, cbind(" + RVector(xs) +
                  ", " + RVector(ys) + "), method = 'bilinear')[, 1]; cat(Exact(v), '\\n')"));
  ASSERT_EQ(theirs.size(), 1u);
  ASSERT_EQ(theirs[0].size(), ours.size());
  int compared = 0;
  for (std::size_t k = 0; k < ours.size(); ++k) {
    // By the coast terra weighs the pixels with data alone; we take such a cell as having none.
    if (std::isnan(ours[k])) continue;
    ASSERT_FALSE(std::isnan(theirs[0][k])) << k;
    EXPECT_NEAR(ours[k], theirs[0][k], 1e-9 * std::abs(ours[k])) << k;
    ++compared;
  }
  EXPECT_GT(compared, 60);
}

TEST(RealRasters, VolcanoSummitAndFloor) {
  ScratchDir dir;
  ASSERT_TRUE(WriteVolcano(dir / "volcano.asc")) << "Rscript is needed";
  const t_raster dem = LeerRaster(dir / "volcano.asc", std::nullopt);
  EXPECT_EQ(dem.georreferencia, t_georreferencia::sin_sistema);
  EXPECT_EQ(dem.ancho_total, 61);
  EXPECT_EQ(dem.alto_total, 87);
  t_opciones_terreno options;
  options.filas = 43;
  options.columnas = 30;
  const t_terreno t = ImportarTerreno(dem, RectanguloDeVentana(dem, std::nullopt), options);
  // R finds the summit (195 m) and the floor (94 m); the cells over them are at the top and the
  // bottom level.
  const auto r = RNumbers(
      "v <- datasets::volcano; cat(which(v == max(v), arr.ind = TRUE)[1, ], '\\n');"
      "cat(which(v == min(v), arr.ind = TRUE)[1, ], '\\n')");
  ASSERT_EQ(r.size(), 2u);
  for (const auto& [where, level] : {std::pair{r[0], 3}, std::pair{r[1], -3}}) {
    const auto cell = t.rejilla.CeldaMasCercana(where[1] - 0.5, where[0] - 0.5);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(t.mapa.tablero[(*cell)[0]][(*cell)[1]].altura, level);
  }
}
