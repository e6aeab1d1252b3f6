#pragma once
// A block of one band of a raster read into memory, with what the import needs of its
// georeferencing. Only raster.cpp knows GDAL.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How a raster's coordinates turn into metres.
enum class t_georreferencia {
  ninguna,      // no geotransform: coordinates are pixels (x right, y down)
  sin_sistema,  // a geotransform without a coordinate system: its units taken as metres
  proyectada,   // a projected (or local) system: its own units
  geografica    // degrees of longitude and latitude
};

// A rectangle in raster coordinates (the raster's own system, or pixels without one).
struct t_ventana {
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
};

// A rectangle in pixel space: (0, 0) is the first pixel's outer corner, pixel (i, j) spans
// [i, i + 1] x [j, j + 1]; x0 < x1, y0 < y1, y growing with the row.
struct t_rectangulo {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// Bounds checked before anything is read: a header may declare any size.
inline constexpr std::int64_t max_pixeles_declarados = std::int64_t(1) << 31;
inline constexpr std::int64_t max_pixeles_leidos = std::int64_t(1) << 24;
// GDAL reads a raster by blocks (strips, tiles, lines), each band's block in one buffer.
inline constexpr std::int64_t max_bytes_bloque = std::int64_t(1) << 26;

struct t_raster {
  std::string nombre;  // the file, as messages name it
  std::int32_t ancho_total = 0, alto_total = 0;
  std::array<double, 6> transformacion{0.0, 1.0, 0.0, 0.0, 0.0, 1.0};  // GDAL's geotransform
  t_georreferencia georreferencia = t_georreferencia::ninguna;
  // The block read: its first pixel and size; values row-major, NaN where there is no data.
  std::int32_t x0 = 0, y0 = 0, ancho = 0, alto = 0;
  std::vector<double> valores;

  // A pixel of the raster (not of the block), which the block holds.
  double Valor(std::int32_t columna, std::int32_t fila) const {
    return valores[std::size_t(fila - y0) * std::size_t(ancho) + std::size_t(columna - x0)];
  }
  // Raster coordinates of a point in pixel space, and back.
  std::array<double, 2> Coordenadas(double px, double py) const;
  std::array<double, 2> Pixel(double x, double y) const;
};

// The pixel rectangle of a window in the raster's coordinates (the whole raster without one);
// throws ErrorFichero naming the raster when the window is empty or not within the raster.
t_rectangulo RectanguloDeVentana(const t_raster& raster, const std::optional<t_ventana>& ventana);

// Opens band 1 of `fichero` (any raster GDAL reads), checks its declared size, its
// georeferencing and the window, then reads only the pixels the window's bilinear samples need.
// Rasters under 2 x 2 pixels, a rotated geotransform, a window outside the raster or one needing
// more than max_pixeles_leidos pixels, and a file GDAL cannot read are refused with ErrorFichero
// naming `fichero`. No-data pixels (and NaN) read as NaN. GDAL writes nothing beside the file.
// `formatos`, a null-ended list of GDAL driver names, limits the formats tried (default: all).
t_raster LeerRaster(const std::filesystem::path& fichero, const std::optional<t_ventana>& ventana,
                    const char* const* formatos = nullptr);
