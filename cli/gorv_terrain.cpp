// gorv-terrain: `gorv-cli import-terrain`, a map from an elevation raster. A program of its own
// because it links GDAL, which no other command should load at start-up.
#include <CLI/CLI.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "errores.h"
#include "fichero_mapa.h"
#include "colocacion.h"
#include "configuracion.h"
#include "fichero_seguro.h"
#include "numeros.h"
#include "raster.h"
#include "terreno.h"

namespace {

// The exit status of every command's refused input.
constexpr int exit_refused = 2;

// Holds the command line as typed: main binds each field to an option by reference, so the object
// has to outlive the parse. In the text fields an empty string means that the option was not
// given, and NamedCell and Import test for that before they read the text.
struct TerrainOptions {
  std::string dem, out, window, levels = "equal", landcover, classes;
  std::string origin, target, origin_cell, target_cell;
  bool corners = false;
  std::int32_t enemies = 0;
  std::uint64_t seed = 1;
  // Optional because 0 is a threshold like any other: a limit of 0 must stay distinct from no
  // limit at all.
  std::optional<double> water_below, obstacle_slope;
  std::int32_t rows = 0, cols = 0;
};

// Row before column, as the board is indexed; the -cell options are typed the other way round, as
// COLUMN,ROW.
std::string CellText(t_casilla c) {
  return "row " + std::to_string(c.fila) + ", column " + std::to_string(c.columna);
}

// "A,B,..." as exactly `count` finite numbers; throws std::invalid_argument naming the option.
std::vector<double> Numbers(const std::string& text, std::size_t count, const std::string& option,
                            const std::string& form) {
  std::vector<double> numbers;
  bool good = true;
  std::size_t start = 0;
  // Each turn takes the piece up to the next comma. A bad piece still adds its value and only
  // clears `good`: "1,,3" gives three pieces of which the middle one is empty, and "1,2," ends in
  // an empty third.
  while (true) {
    const std::size_t comma = text.find(',', start);
    // For the last piece `comma` is npos, and npos - start is a count far beyond the text, which
    // substr cuts off at its end.
    const std::string piece = text.substr(start, comma - start);
    char* end = nullptr;
    const double value = std::strtod(piece.c_str(), &end);
    // strtod stops at the first character it cannot use, so `end` must have reached the end of the
    // piece: "3x" is refused. It also reads "inf" and "nan", which isfinite refuses, and skips
    // leading blanks, so "1, 2" passes.
    good = good && !piece.empty() && end == piece.c_str() + piece.size() && std::isfinite(value);
    numbers.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (!good || numbers.size() != count)
    throw std::invalid_argument(option + " takes " + form + ", not '" + text + "'");
  return numbers;
}

// The cell an --origin or --target option names, if one does.
std::optional<std::array<std::int32_t, 2>> NamedCell(const t_terreno& terreno, const t_raster& dem,
                                                     const std::string& point,
                                                     const std::string& cell,
                                                     const std::string& option) {
  const t_rejilla& grid = terreno.rejilla;
  if (!cell.empty()) {
    const std::vector<double> xy = Numbers(cell, 2, option + "-cell", "COLUMN,ROW");
    // Wholeness and range are tested while the values are still doubles: "2.5", "-1" and a number
    // too large for 32 bits are refused before the narrowing below.
    const double column = xy[0], row = xy[1];
    if (column != std::floor(column) || row != std::floor(row) || column < 0 || row < 0 ||
        column >= grid.columnas || row >= grid.filas)
      throw std::invalid_argument(
          option + "-cell takes a cell of the " + std::to_string(grid.filas) + " x " +
          std::to_string(grid.columnas) + " map as COLUMN,ROW from 0, not '" + cell + "'");
    // Typed as COLUMN,ROW but returned as row, column: "3,7" becomes {7, 3}, the order in which
    // NamedEnds indexes the board.
    return std::array<std::int32_t, 2>{std::int32_t(row), std::int32_t(column)};
  }
  if (point.empty()) return std::nullopt;
  const std::vector<double> xy = Numbers(point, 2, option, "X,Y in the raster's coordinates");
  // Two steps: the raster turns its coordinates into a pixel position, and the grid looks for the
  // cell nearest to it; finding none means a point outside the window.
  const auto pixel = dem.Pixel(xy[0], xy[1]);
  const auto found = grid.CeldaMasCercana(pixel[0], pixel[1]);
  if (!found) throw std::invalid_argument(option + " " + point + " lies outside the window");
  return found;
}

// The origin and target that --origin/--target (or their -cell forms) name, checked.
std::optional<std::pair<t_casilla, t_casilla>> NamedEnds(const t_terreno& terreno,
                                                         const t_raster& dem,
                                                         const TerrainOptions& o) {
  // Each end is resolved by itself, so the forms may be mixed, --origin with --target-cell for
  // instance.
  const auto origin = NamedCell(terreno, dem, o.origin, o.origin_cell, "--origin");
  const auto target = NamedCell(terreno, dem, o.target, o.target_cell, "--target");
  if (origin.has_value() != target.has_value())
    throw std::invalid_argument("--origin and --target go together: give both or neither");
  if (!origin) return std::nullopt;
  // Two different points can share their nearest cell on a coarse grid, so the cells are compared
  // and not the texts.
  if (*origin == *target)
    throw std::invalid_argument("--origin and --target fall on the same cell (row " +
                                std::to_string((*origin)[0]) + ", column " +
                                std::to_string((*origin)[1]) + ")");
  // Tested here because CompleteBoard repaints an end with the terrain it already has: an obstacle
  // would stay one under the origin or the target.
  for (const auto& [cell, name] : {std::pair{*origin, "origin"}, {*target, "target"}})
    if (terreno.mapa.tablero[cell[0]][cell[1]].tipo == tipo_obstaculo)
      throw std::invalid_argument(std::string("The ") + name + " falls on an obstacle (row " +
                                  std::to_string(cell[0]) + ", column " + std::to_string(cell[1]) +
                                  "): choose another point");
  return std::pair{t_casilla{(*origin)[0], (*origin)[1]}, t_casilla{(*target)[0], (*target)[1]}};
}

// What CompleteBoard put on the board, for the command's last line.
struct Placed {
  // Both set or both empty: CompleteBoard fills them together, and leaves them empty for a map of
  // bare terrain.
  std::optional<t_casilla> origin, target;
  int enemies = 0;
};

// The board is complete here and is written next: the origin and target go on it (given, or at
// the passable cells nearest two opposite corners), then the enemies, and the two must be
// joined within the unit's budgets.
Placed CompleteBoard(t_terreno& terreno, const t_raster& dem, const TerrainOptions& o) {
  t_tablero& board = terreno.mapa.tablero;
  Placed placed;
  // With --corners the named forms are not consulted. An empty result is refused only for
  // --corners; otherwise it means that no ends were asked for.
  const auto ends = o.corners ? EsquinasPasables(board) : NamedEnds(terreno, dem, o);
  if (o.corners && !ends)
    throw std::invalid_argument("--corners: the map has fewer than two cells a unit can enter");
  // Without ends there is no way to watch or to check, so a request for enemies is refused and the
  // joined check is skipped.
  if (!ends) {
    if (o.enemies > 0)
      throw std::invalid_argument("--enemies watch the way from origin to target: give "
                                  "--origin and --target, or --corners");
    return placed;
  }
  for (const auto& [cell, role] :
       {std::pair{ends->first, contenido_origen}, std::pair{ends->second, contenido_destino}}) {
    // The cell is painted anew with its role, but terrain and height are taken from the old cell,
    // so the ground stays as imported.
    t_celda& c = board[cell.fila][cell.columna];
    c = CeldaPintada(cell.fila, cell.columna, c.tipo, c.altura, role);
  }
  placed.origin = ends->first;
  placed.target = ends->second;
  const t_configuracion defaults;
  // The enemies go on after the ends, because they are placed along the way between them, and
  // before the check below, which thus sees the board as it will be saved.
  if (o.enemies > 0) placed.enemies = ColocarEnemigos(board, o.enemies, o.seed, defaults);
  // Throws before Import reaches EscribirMapa, which is what lets the message say that nothing was
  // written.
  if (!Conectados(board, defaults))
    throw std::invalid_argument(
        "The origin (" + CellText(*placed.origin) + ") and the target (" +
        CellText(*placed.target) + ") are not joined by a path a unit can walk within its "
        "resources and health on this map: choose other points, another window, or a gentler "
        "--obstacle-slope. Nothing was written.");
  return placed;
}

const char* Units(t_georreferencia kind) {
  switch (kind) {
    case t_georreferencia::ninguna: return "pixels";
    case t_georreferencia::sin_sistema: return "its coordinates' units, taken as metres";
    case t_georreferencia::proyectada: return "its projected units";
    case t_georreferencia::geografica: return "metres from degrees";
  }
  return "";
}

// Does the whole import in an order that leaves the output for last: the path is checked, the
// options parsed, the rasters read, the terrain built and completed, and only then is the map
// written and described. A refusal on the way is an exception, which main turns into exit status
// 2.
int Import(const TerrainOptions& o) {
  std::vector<std::filesystem::path> inputs{o.dem};
  if (!o.landcover.empty()) inputs.push_back(o.landcover);
  if (!o.classes.empty()) inputs.push_back(o.classes);
  for (const auto& input : inputs) ComprobarSalida(o.out, {input});

  std::optional<t_ventana> window;
  if (!o.window.empty()) {
    const std::vector<double> w = Numbers(o.window, 4, "--window", "XMIN,YMIN,XMAX,YMAX");
    window = t_ventana{w[0], w[1], w[2], w[3]};
  }
  t_opciones_terreno options;
  options.filas = o.rows;
  options.columnas = o.cols;
  // main lets through only "equal" and "quantile", so whatever is not "quantile" here is "equal".
  options.niveles = o.levels == "quantile" ? t_niveles::cuantiles : t_niveles::iguales;
  options.agua_bajo = o.water_below;
  options.pendiente_obstaculo = o.obstacle_slope;

  const t_tabla_clases classes = o.classes.empty() ? t_tabla_clases{} : LeerClases(o.classes);
  const t_raster dem = LeerRaster(o.dem, window);
  // The stretch to import, in pixel coordinates; the land cover window and the terrain are both
  // taken from it, which keeps them over the same ground.
  const t_rectangulo rectangle = RectanguloDeVentana(dem, window);
  std::optional<t_raster> cover;
  if (!o.landcover.empty()) {
    // The land cover is read over the same stretch of ground, in the elevation's coordinates.
    const auto a = dem.Coordenadas(rectangle.x0, rectangle.y0);
    // Opposite corners in pixels need not be minimum and maximum on the ground: where rows run
    // southwards the first corner has the larger y. With a = (100, 900) and b = (300, 500) the
    // window is 100, 500, 300, 900.
    const auto b = dem.Coordenadas(rectangle.x1, rectangle.y1);
    cover = LeerRaster(o.landcover, t_ventana{std::min(a[0], b[0]), std::min(a[1], b[1]),
                                              std::max(a[0], b[0]), std::max(a[1], b[1])});
  }
  t_terreno terreno = ImportarTerreno(dem, rectangle, options, cover ? &*cover : nullptr,
                                      cover ? &classes : nullptr, o.classes);
  const Placed placed = CompleteBoard(terreno, dem, o);
  EscribirMapa(o.out, terreno.mapa.tablero, terreno.mapa.num_filas, terreno.mapa.num_columnas);

  if (dem.georreferencia == t_georreferencia::ninguna && o.obstacle_slope)
    std::cout << "note: " << o.dem
              << " has no georeferencing: slopes are taken with a pixel as the unit of distance"
              << std::endl;
  // Counted on the finished board, each comparison adding 0 or 1; the comma joins the two sums in
  // one statement. The obstacles are not counted here, as `terreno` carries their numbers by
  // cause.
  int water = 0, forest = 0;
  for (const auto& row : terreno.mapa.tablero)
    for (const t_celda& c : row) water += c.tipo == tipo_agua, forest += c.tipo == tipo_bosque;
  std::cout << o.rows << " x " << o.cols << " map saved to " << o.out << ": " << water << " water, "
            << forest << " forest, " << terreno.empinadas << " too steep and " << terreno.sin_datos
            << " without data as obstacles (distances in " << Units(dem.georreferencia) << ")"
            << std::endl;
  // Having ends implies that they are joined, since CompleteBoard throws otherwise.
  if (placed.origin)
    std::cout << "origin at " << CellText(*placed.origin) << ", target at "
              << CellText(*placed.target) << ", joined" << std::endl;
  // Fewer enemies than asked is no failure: with 10 asked and 7 placed the line reads "7 of 10",
  // gives the reason, and the status is still 0.
  if (o.enemies > 0)
    std::cout << placed.enemies << " of " << o.enemies << " enemies placed (seed " << o.seed
              << ")" << (placed.enemies < o.enemies
                             ? ": the others found no free cell within their reach of the way"
                             : "")
              << std::endl;
  return 0;
}

}  // namespace

// Declares the options, parses and hands over to Import. Rules about single options and their
// combinations go to the parser; those that need the raster or the finished grid are left to
// NamedEnds and CompleteBoard.
int main(int argc, char* argv[]) {
  CLI::App app{
      "gorv-cli import-terrain: a map from an elevation raster (any raster GDAL reads), its "
      "window resampled bilinearly onto the hex cells' centres.\nExit status: 0 the map was "
      "saved, 2 bad usage or a refused input (nothing is written then)."};
  app.name("gorv-cli import-terrain");
  app.failure_message(PlainFailure);
  TerrainOptions o;
  app.add_option("DEM", o.dem, "The elevation raster (band 1)")->required();
  app.add_option("OUT", o.out, "The map file to write (.mpc)")->required();
  app.add_option("--rows", o.rows, "Rows of the map")
      ->required()
      ->check(WholeNumber("--rows", std::int32_t(1), max_filas_mapa));
  app.add_option("--cols", o.cols, "Columns of the map")
      ->required()
      ->check(WholeNumber("--cols", std::int32_t(1), max_columnas_mapa));
  app.add_option("--window", o.window,
                 "XMIN,YMIN,XMAX,YMAX in the raster's coordinates (pixels, y down, without "
                 "georeferencing); it must lie within the raster (default: all of it)");
  app.add_option("--levels", o.levels,
                 "How elevation becomes the heights -3 .. 3: equal (seven equal intervals from "
                 "the lowest to the highest cell, the default) or quantile (each level a seventh "
                 "of the cells)")
      ->check(CLI::IsMember({"equal", "quantile"}));
  app.add_option("--water-below", o.water_below, "Cells whose elevation is below H are water")
      ->type_name("H")
      ->check(RealNumber("--water-below"));
  app.add_option("--obstacle-slope", o.obstacle_slope,
                 "Cells whose slope to any neighbour exceeds DEG degrees are obstacles")
      ->type_name("DEG")
      ->check(RealNumber("--obstacle-slope", 0.0, 90.0));
  CLI::Option* landcover =
      app.add_option("--landcover", o.landcover,
                     "A land-cover raster over the same ground, its class at each cell's centre "
                     "(nearest pixel) giving the terrain");
  CLI::Option* classes = app.add_option(
      "--classes", o.classes,
      "The class table of --landcover: a line CLASS,TERRAIN per class, TERRAIN water, normal, "
      "forest or obstacle; '#' starts a comment line");
  // Needed both ways: the raster's classes mean nothing without the table, and the table has
  // nothing to apply to without the raster.
  landcover->needs(classes);
  classes->needs(landcover);
  CLI::Option* origin = app.add_option(
      "--origin", o.origin, "The origin at the cell nearest to X,Y (raster coordinates)");
  CLI::Option* target = app.add_option(
      "--target", o.target, "The target at the cell nearest to X,Y (raster coordinates)");
  // Excludes only the other form of the same end; in CLI11 an exclusion holds in both directions.
  CLI::Option* origin_cell =
      app.add_option("--origin-cell", o.origin_cell, "The origin at cell COLUMN,ROW (from 0)")
          ->excludes(origin);
  CLI::Option* target_cell =
      app.add_option("--target-cell", o.target_cell, "The target at cell COLUMN,ROW (from 0)")
          ->excludes(target);
  app.add_flag("--corners", o.corners,
               "The origin and target at the cells a unit can enter nearest the top-left and "
               "the bottom-right corners")
      ->excludes(origin)
      ->excludes(target)
      ->excludes(target_cell)
      ->excludes(origin_cell);
  app.add_option("--enemies", o.enemies,
                 "Enemies placed on free cells within their acquisition capability of a "
                 "fewest-steps way from origin to target")
      ->check(WholeNumber("--enemies", std::int32_t(0), std::int32_t(255)));
  app.add_option("--seed", o.seed, "Where the enemies' draws start (default 1)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // exit prints the help or the error and returns 0 for a help request; the library's various
    // error codes all become the one refusal status.
    const int status = app.exit(error);
    return status == 0 ? 0 : exit_refused;
  }
  try {
    return Import(o);
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return exit_refused;
  }
}
