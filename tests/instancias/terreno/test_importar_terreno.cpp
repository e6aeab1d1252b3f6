// `gorv-cli import-terrain` end to end: the program it hands over to, its files and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fichero_mapa.h"
#include "rasters.h"
#include "test_support.h"

namespace {

// `arguments` goes on the command line as written, so a path that could hold spaces must pass
// through Quoted() first. Plain names such as volcano.asc are those of files the test has put in
// `dir`.
Outcome Import(const std::filesystem::path& dir, const std::string& arguments) {
  return RunProgram(GORV_CLI, dir, "import-terrain " + arguments);
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

}  // namespace

// ldd lists the shared libraries a binary loads, indirect ones included, so a GDAL dependency that
// reached gorv-cli through another library would show here too.
TEST(ImportTerrain, GorvCliLeavesGdalToTheImporter) {
  ScratchDir dir;
  const Outcome cli = RunProgram("ldd", dir.path(), Quoted(GORV_CLI));
  // This has to stop the test: if ldd failed, its output would hold no "gdal" and the next check
  // would pass without having looked at anything.
  ASSERT_EQ(cli.status, 0) << cli.output;
  EXPECT_FALSE(Contains(cli.output, "gdal")) << cli.output;
  const Outcome importer = RunProgram("ldd", dir.path(), Quoted(GORV_TERRAIN));
  EXPECT_TRUE(Contains(importer.output, "libgdal")) << importer.output;
}

TEST(ImportTerrain, VolcanoMapIsRepeatableAndSearchable) {
  ScratchDir dir;
  ASSERT_TRUE(WriteVolcano(dir / "volcano.asc")) << "Rscript is needed";
  // The window in the grid's metres: the western 400 m of the 610, the southern 600 of 870.
  const std::string arguments =
      "volcano.asc %s --rows 24 --cols 20 --window 0,0,400,600 --levels quantile "
      "--water-below 100 --obstacle-slope 30 --origin 20,20 --target-cell 19,0";
  std::vector<std::string> files;
  // Both runs differ in nothing but the output name. The %s is replaced in a fresh copy each time,
  // as the second run needs the placeholder again.
  for (const char* name : {"a.mpc", "b.mpc"}) {
    std::string a = arguments;
    a.replace(a.find("%s"), 2, name);
    const Outcome run = Import(dir.path(), a);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "24 x 20 map saved to " + std::string(name))) << run.output;
    files.push_back(ReadBytes(dir / name));
  }
  // Compared byte for byte, so a map file that recorded its own name or the time of writing would
  // fail here.
  EXPECT_EQ(files[0], files[1]);
  // Columns are 400 / 20 = 20 m wide and rows 600 / 24.5 = 24.49 m high, odd columns lying half a
  // row lower. The centre of row 23, column 0 is then near (10, 24.5), about 11 m from (20, 20),
  // while that of column 1 in the same row, near (30, 12.2), is 12.6 m away.
  const t_mapa map = LeerMapa(dir / "a.mpc");
  ASSERT_EQ(map.num_filas, 24);
  ASSERT_EQ(map.num_columnas, 20);
  // (20, 20) is the south-west corner's cell; the target the north-east one.
  EXPECT_EQ(map.tablero[23][0].contenido, contenido_origen);
  // The cell options take column then row, but tablero is indexed by row first: 19,0 is
  // tablero[0][19], and row 0 is the northern edge.
  EXPECT_EQ(map.tablero[0][19].contenido, contenido_destino);
  int steep = 0;
  for (const auto& row : map.tablero)
    for (const t_celda& c : row) steep += c.tipo == tipo_obstaculo;
  EXPECT_GT(steep, 0);
  // The searches take the map as painted.
  const Outcome exact = RunProgram(GORV_CLI, dir.path(), "exact a.mpc");
  EXPECT_EQ(exact.status, 0) << exact.output;
}

TEST(ImportTerrain, WithoutGeoreferencingSlopesAreInPixels) {
  ScratchDir dir;
  // A binary PGM carries no georeferencing.
  std::string pgm = "P5\n4 3\n255\n";
  // Three rows of 0 0 9 9, one byte a pixel. They are appended one by one because a zero byte
  // would end a string literal's text early.
  for (const unsigned char v : {0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 9, 9}) pgm += char(v);
  WriteBytes(dir / "plain.pgm", pgm);
  const Outcome run = Import(dir.path(), "plain.pgm out.mpc --rows 2 --cols 4 --obstacle-slope 60");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output,
                       "plain.pgm has no georeferencing: slopes are taken with a "
                       "pixel as the unit of distance"))
      << run.output;
  // 9 over about a pixel is 83 degrees; within the columns the ground is level.
  const t_mapa map = LeerMapa(dir / "out.mpc");
  EXPECT_EQ(map.tablero[0][0].tipo, tipo_normal);
  // Both sides of the step turn into obstacles, the low cell in column 1 as well as the high one
  // in column 2, since a cell's slope is taken to its neighbours whether they are above or below
  // it.
  EXPECT_EQ(map.tablero[0][1].tipo, tipo_obstaculo);
  EXPECT_EQ(map.tablero[1][2].tipo, tipo_obstaculo);
  EXPECT_EQ(map.tablero[1][3].tipo, tipo_normal);
}

TEST(ImportTerrain, RefusesBadRastersNamingThemAndWritesNothing) {
  ScratchDir dir;
  const std::string lux = LuxembourgRaster();
  // LuxembourgRaster() gives an empty string when Rscript fails or terra is not installed. The
  // test then fails instead of being skipped.
  ASSERT_FALSE(lux.empty()) << "R's terra package (Debian's r-cran-terra) is needed";
  const std::string tiff = ReadBytes(lux);
  WriteBytes(dir / "truncated.tif", tiff.substr(0, tiff.size() / 2));
  WriteAsciiGrid(dir / "one.asc", 1, 1, {5});
  WriteAsciiGrid(dir / "empty.asc", 3, 3, std::vector<double>(9, -9999));
  // The header promises 10^10 pixels and three values follow. The reason expected below quotes the
  // declared size, not the missing values.
  WriteBytes(dir / "huge.asc",
             "ncols 100000\nnrows 100000\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n");
  WriteBytes(dir / "text.asc", "not a raster at all\n");
  WriteAsciiGrid(dir / "small.asc", 3, 3, std::vector<double>(9, 1));
  std::filesystem::copy_file(lux, dir / "lux.tif");
  struct Case {
    std::string arguments, file, reason;
  };
  // `file` is the one the message must name, which is not always the raster: in the last case it
  // is the class table, none.txt, that does not exist.
  const std::vector<Case> cases{
      {"truncated.tif", "truncated.tif", "its pixels cannot be read"},
      {"one.asc", "one.asc", "it is 1 x 1 pixels; at least 2 x 2 are needed"},
      {"empty.asc", "empty.asc", "no cell of the window has data"},
      {"huge.asc", "huge.asc", "it declares 100000 x 100000 pixels"},
      {"text.asc", "text.asc", "it is not a raster GDAL reads"},
      {"missing.tif", "missing.tif", "it is not a raster GDAL reads"},
      {"lux.tif --window 0,0,1,1", "lux.tif", "does not lie within the raster"},
      {"lux.tif --window 6,50,5,49", "lux.tif", "XMIN < XMAX"},
      {"small.asc --landcover small.asc --classes none.txt", "none.txt", "cannot be opened"},
  };
  for (const Case& c : cases) {
    const Outcome run = Import(dir.path(), c.arguments + " out.mpc --rows 10 --cols 10");
    EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
    EXPECT_TRUE(Contains(run.output, c.file)) << run.output;
    EXPECT_TRUE(Contains(run.output, c.reason)) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.mpc")) << c.arguments;
  }
  // The whole directory is listed, so a temporary or half-written file under another name is
  // caught as well. The comparison depends on order, hence the alphabetical list.
  EXPECT_EQ(FilesIn(dir.path()),
            (std::vector<std::string>{"empty.asc", "huge.asc", "lux.tif", "one.asc", "small.asc",
                                      "text.asc", "truncated.tif"}));
}

TEST(ImportTerrain, RefusesBadOriginsAndOptions) {
  ScratchDir dir;
  WriteAsciiGrid(dir / "dem.asc", 7, 3, SameRows({0, 1, 2, 102, 103, 104, 105}, 3));
  // The grid spans 70 x 30 units, which puts 500,5 outside it, and its columns run from 0 to 6, so
  // column 7 is one too far. Between columns 2 and 3 the ground rises 100 over 11.66 units, some
  // 83 degrees, which makes cell 2,0 an obstacle at a threshold of 45.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"--origin-cell 0,0", "--origin and --target go together"},
      {"--origin-cell 0,0 --target-cell 0,0", "fall on the same cell (row 0, column 0)"},
      {"--origin-cell 0,0 --target-cell 7,0", "--target-cell takes a cell of the 2 x 7 map"},
      {"--origin 500,5 --target-cell 1,1", "--origin 500,5 lies outside the window"},
      {"--origin 5,x --target-cell 1,1", "--origin takes X,Y in the raster's coordinates"},
      {"--obstacle-slope 45 --origin-cell 2,0 --target-cell 0,0",
       "The origin falls on an obstacle (row 0, column 2)"},
      {"--window 0,0,70", "--window takes XMIN,YMIN,XMAX,YMAX"},
      {"--levels median", "--levels"},
      {"--rows 0", "--rows takes a whole number from 1 to 1000"},
      {"--landcover dem.asc", "--classes"},
  };
  for (const auto& [options, message] : cases) {
    const Outcome run = Import(dir.path(), "dem.asc out.mpc --rows 2 --cols 7 " + options);
    EXPECT_EQ(run.status, 2) << options << "\n" << run.output;
    EXPECT_TRUE(Contains(run.output, message)) << options << "\n" << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.mpc")) << options;
  }
  // The input is never the output.
  const Outcome same = Import(dir.path(), "dem.asc dem.asc --rows 2 --cols 7");
  EXPECT_EQ(same.status, 2) << same.output;
  EXPECT_TRUE(Contains(same.output, "dem.asc")) << same.output;
}

// --corners puts the ends on the passable cells nearest two opposite corners, --enemies watch
// the way between them, and ends that no walk joins are refused with nothing written.
TEST(ImportTerrain, CornersEnemiesAndEndsThatMustBeJoined) {
  ScratchDir dir;
  WriteAsciiGrid(dir / "gentle.asc", 7, 3, SameRows({0, 1, 2, 3, 4, 5, 6}, 3));
  WriteAsciiGrid(dir / "dem.asc", 7, 3, SameRows({0, 1, 2, 102, 103, 104, 105}, 3));
  const Outcome open = Import(dir.path(), "gentle.asc open.mpc --rows 2 --cols 7 --corners");
  ASSERT_EQ(open.status, 0) << open.output;
  EXPECT_TRUE(Contains(open.output, "origin at row 0, column 0, target at row 1, column 6, joined"))
      << open.output;
  const t_mapa map = LeerMapa(dir / "open.mpc");
  EXPECT_EQ(map.tablero[0][0].contenido, contenido_origen);
  EXPECT_EQ(map.tablero[1][6].contenido, contenido_destino);
  // The cliff between the third and fourth columns, too steep to climb, parts the two corners.
  const Outcome parted = Import(dir.path(), "dem.asc parted.mpc --rows 2 --cols 7 --corners");
  EXPECT_EQ(parted.status, 2) << parted.output;
  EXPECT_TRUE(Contains(parted.output, "are not joined by a path a unit can walk")) << parted.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "parted.mpc"));
  // These run on dem.asc, whose corners are refused in any case, so status 2 alone would prove
  // little; the message shows that the options were the cause.
  for (const auto& [options, message] :
       std::vector<std::pair<std::string, std::string>>{
           {"--enemies 2", "--enemies watch the way from origin to target"},
           {"--corners --origin-cell 0,0 --target-cell 1,1", "excludes"},
           {"--corners --enemies 300", "--enemies"}}) {
    const Outcome run = Import(dir.path(), "dem.asc out.mpc --rows 2 --cols 7 " + options);
    EXPECT_EQ(run.status, 2) << options << "\n" << run.output;
    EXPECT_TRUE(Contains(run.output, message)) << options << "\n" << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.mpc")) << options;
  }

  ASSERT_TRUE(WriteVolcano(dir / "volcano.asc")) << "Rscript is needed";
  std::vector<std::string> bytes;
  // a and b share a seed and c has another, and the comparisons after the loop rely on this order
  // in `bytes`.
  for (const auto& [name, seed] : {std::pair{"a.mpc", 9}, {"b.mpc", 9}, {"c.mpc", 10}}) {
    const Outcome run = Import(dir.path(), std::string("volcano.asc ") + name +
                                               " --rows 20 --cols 20 --corners --enemies 3 "
                                               "--seed " + std::to_string(seed));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "3 of 3 enemies placed (seed " + std::to_string(seed) + ")"))
        << run.output;
    // The enemies are counted in the saved map too, so that the message is not the only evidence
    // that they were placed.
    int enemies = 0;
    for (const auto& row : LeerMapa(dir / name).tablero)
      for (const t_celda& c : row) enemies += c.contenido == contenido_enemigo;
    EXPECT_EQ(enemies, 3) << name;
    bytes.push_back(ReadBytes(dir / name));
  }
  EXPECT_EQ(bytes[0], bytes[1]);
  // Only the seed differs between these two runs, so it must have changed what was written.
  EXPECT_NE(bytes[0], bytes[2]);
}

TEST(ImportTerrain, LuxembourgExampleIsWhatTheCommandWrites) {
  const std::string lux = LuxembourgRaster();
  ASSERT_FALSE(lux.empty()) << "R's terra package (Debian's r-cran-terra) is needed";
  ScratchDir dir;
  // The command the README gives for examples/maps/luxembourg.mpc.
  const Outcome run = Import(dir.path(), Quoted(lux) +
                                             " luxembourg.mpc --rows 45 --cols 36 --obstacle-slope "
                                             "4 --water-below 200 --origin 6.03,50.05 --target "
                                             "6.13,49.61");
  ASSERT_EQ(run.status, 0) << run.output;
  // Elevations are in metres and the raster's coordinates in degrees. Were the distances left in
  // degrees, almost any rise would pass the 4 degree threshold.
  EXPECT_TRUE(Contains(run.output, "(distances in metres from degrees)")) << run.output;
  // The example is compared byte for byte, so a change in the importer's results or in the map
  // format means writing luxembourg.mpc again with this command.
  EXPECT_EQ(ReadBytes(dir / "luxembourg.mpc"),
            ReadBytes(std::filesystem::path(GORV_EXAMPLES_DIR) / "maps/luxembourg.mpc"));
}
