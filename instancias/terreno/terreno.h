#pragma once
// A map from an elevation raster: its window resampled onto the hex grid's cell centres, the
// heights in seven levels, water below a height, obstacles where the ground is too steep or
// has no data, terrain from a land-cover raster. No GDAL here: the rasters come read.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fichero_mapa.h"
#include "raster.h"

// Land-cover class -> terrain code (tipo_agua .. tipo_obstaculo).
using t_tabla_clases = std::map<std::int64_t, std::uint8_t>;

enum class t_niveles { iguales, cuantiles };

struct t_opciones_terreno {
  std::int32_t filas = 0, columnas = 0;
  t_niveles niveles = t_niveles::iguales;
  std::optional<double> agua_bajo;            // elevation
  std::optional<double> pendiente_obstaculo;  // degrees
};

// Where the cells' centres lie in a raster's pixel space. The window's width is split into
// `columnas` equal strips and its height into `filas` + 1/2 rows, since odd columns sit half a
// cell lower: the centre of cell (fila, columna) is at
//   x = x0 + (columna + 1/2) / columnas * (x1 - x0)
//   y = y0 + (fila + 1/2 + (columna odd ? 1/2 : 0)) / (filas + 1/2) * (y1 - y0),
// row 0 along the raster's first row (its north edge when north is up).
struct t_rejilla {
  t_rectangulo ventana;
  std::int32_t filas = 0, columnas = 0;
  // Metres per pixel along x and y, for slopes and for the nearest cell to a point.
  double metros_x = 1.0, metros_y = 1.0;

  std::array<double, 2> Centro(std::int32_t fila, std::int32_t columna) const;
  // The cell whose centre is nearest (in metres) to a point of pixel space inside the window.
  std::optional<std::array<std::int32_t, 2>> CeldaMasCercana(double px, double py) const;
};

// The grid over `ventana` of `dem`, its metres per pixel by the raster's georeferencing:
// geographic rasters at 111,320 m a degree of latitude and 111,320 m x cos(latitude of the
// window's centre) a degree of longitude; others in their own units (pixels without any).
t_rejilla Rejilla(const t_raster& dem, const t_rectangulo& ventana, std::int32_t filas,
                  std::int32_t columnas);

// Bilinear between the four pixel centres around (px, py), pixel (i, j)'s centre at
// (i + 1/2, j + 1/2), the outermost pixels held beyond the raster's edge; NaN when a pixel
// that weighs above zero has no data.
double Bilineal(const t_raster& raster, double px, double py);

// Level -3 .. 3 of each elevation (NaN: no data, left out and given level 0). Equal intervals:
// -3 + floor(7 (h - min) / (max - min)), 3 at the maximum, all 0 when min = max. Quantiles:
// -3 + floor(7 L / n), L the number of elevations below h, n those with data.
std::vector<std::int32_t> Niveles(const std::vector<double>& elevaciones, t_niveles regla);

struct t_terreno {
  t_mapa mapa;
  t_rejilla rejilla;
  std::vector<double> elevaciones;            // each cell's, row-major; NaN: no data
  std::int32_t sin_datos = 0, empinadas = 0;  // obstacles for each reason
};

// The board, every cell painted: terrain from `cobertura` through `clases` (nearest pixel; a
// no-data pixel leaves the cell normal), water below `agua_bajo`, obstacles where the slope to
// a neighbour exceeds `pendiente_obstaculo` or there is no data (height 0). Throws ErrorFichero
// naming the raster when no cell has data, and naming the land cover when a cell falls outside
// it or on a class `clases` does not hold.
t_terreno ImportarTerreno(const t_raster& dem, const t_rectangulo& ventana,
                          const t_opciones_terreno& opciones, const t_raster* cobertura = nullptr,
                          const t_tabla_clases* clases = nullptr,
                          const std::string& fichero_clases = "");

// Reads a class table: one `CLASS,TERRAIN` a line, CLASS a whole number, TERRAIN one of
// water, normal, forest, obstacle; blank lines and lines starting with '#' are skipped. Throws
// ErrorFichero naming the file and line of anything else, or of a class given twice.
t_tabla_clases LeerClases(const std::filesystem::path& fichero);
