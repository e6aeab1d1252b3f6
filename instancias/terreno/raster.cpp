/*
 * Reads a rectangular block of a raster's first band through GDAL into doubles. LeerRaster opens
 * the file, checks its declared size and geotransform, has RectanguloDeVentana turn the window
 * into pixels, and widens that rectangle to the block it loads. The limits on pixels and block
 * size are tested before the values are allocated, since the header alone decides how much memory
 * they would take. Refusals leave through Rechazar as ErrorFichero, and the dataset is closed on
 * every way out.
 */
#include "raster.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "errores.h"
#include "texto.h"

namespace {

// Adds the full stop itself, so a reason is passed without one.
[[noreturn]] void Rechazar(const std::string& nombre, const std::string& motivo) {
  throw ErrorFichero("The raster " + nombre + " cannot be imported: " + motivo + ".");
}

// GDAL's last complaint, without its trailing full stop; GDAL prints nothing itself.
std::string MotivoGdal(const std::string& por_defecto) {
  // The last message is the right one because PrepararGdal clears the error state before each file
  // is opened.
  std::string motivo = CPLGetLastErrorMsg();
  while (!motivo.empty() && (motivo.back() == '.' || motivo.back() == '\n')) motivo.pop_back();
  return motivo.empty() ? por_defecto : por_defecto + " (" + motivo + ")";
}

// The settings and the drivers are global to the process, so they are set up once even when
// several threads read rasters. The error state is cleared on each call, or a refusal could quote
// a message left by an earlier file.
void PrepararGdal() {
  static std::once_flag hecho;
  std::call_once(hecho, [] {
    // Reading must leave no .aux.xml beside the file, and GDAL's messages are ours to word.
    CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
    // The quiet handler prints nothing, but GDAL still records the message, which MotivoGdal
    // reads.
    CPLSetErrorHandler(CPLQuietErrorHandler);
    GDALAllRegister();
  });
  CPLErrorReset();
}

// Lets unique_ptr close the dataset, also when Rechazar throws halfway through a read.
struct CerrarDataset {
  void operator()(GDALDataset* d) const { GDALClose(d); }
};

// Without a geotransform the coordinates are pixels, so a coordinate system in the file is
// ignored. A system that is not geographic, a local one included, counts as projected.
t_georreferencia Georreferencia(GDALDataset& dataset, bool con_transformacion) {
  if (!con_transformacion) return t_georreferencia::ninguna;
  const OGRSpatialReference* sistema = dataset.GetSpatialRef();
  if (sistema == nullptr || sistema->IsEmpty()) return t_georreferencia::sin_sistema;
  return sistema->IsGeographic() ? t_georreferencia::geografica : t_georreferencia::proyectada;
}

std::string Numero(double valor) {
  return FormatoGeneral(valor);
}

}  // namespace

// Leaves out t[2] and t[4], which LeerRaster requires to be zero. With origin 500000, 4000000 and
// pixel size 10, -10, the point (2, 3) is at 500020, 3999970.
std::array<double, 2> t_raster::Coordenadas(double px, double py) const {
  const auto& t = transformacion;
  return {t[0] + px * t[1], t[3] + py * t[5]};
}

// The inverse of Coordenadas; it divides by the pixel sizes, which LeerRaster has checked are not
// zero before it asks for a window.
std::array<double, 2> t_raster::Pixel(double x, double y) const {
  const auto& t = transformacion;
  return {(x - t[0]) / t[1], (y - t[3]) / t[5]};
}

t_rectangulo RectanguloDeVentana(const t_raster& raster, const std::optional<t_ventana>& ventana) {
  if (!ventana) return {0.0, 0.0, double(raster.ancho_total), double(raster.alto_total)};
  const t_ventana& v = *ventana;
  const auto finito = [](double x) { return std::isfinite(x); };
  if (!finito(v.xmin) || !finito(v.ymin) || !finito(v.xmax) || !finito(v.ymax) ||
      !(v.xmin < v.xmax) || !(v.ymin < v.ymax))
    Rechazar(raster.nombre, "the window must have XMIN < XMAX and YMIN < YMAX");
  // Rows usually grow southwards (t[5] below zero), so ymin falls on the larger row. With t[3] =
  // 4000000 and t[5] = -10, ymin 3999900 is row 10 and ymax 4000000 is row 0; the min and max
  // below put them in order.
  const auto a = raster.Pixel(v.xmin, v.ymin);
  const auto b = raster.Pixel(v.xmax, v.ymax);
  const t_rectangulo r{std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]),
                       std::max(a[1], b[1])};
  // A window drawn to the raster's edge must not fail on the last bit of a coordinate.
  const double holgura = 1e-9 * std::max(raster.ancho_total, raster.alto_total);
  // On a raster whose longer side is 10000 pixels the slack is 0.00001 of a pixel.
  if (r.x0 < -holgura || r.y0 < -holgura || r.x1 > raster.ancho_total + holgura ||
      r.y1 > raster.alto_total + holgura) {
    const auto c0 = raster.Coordenadas(0.0, 0.0);
    const auto c1 = raster.Coordenadas(raster.ancho_total, raster.alto_total);
    Rechazar(raster.nombre,
             "the window " + Numero(v.xmin) + "," + Numero(v.ymin) + "," + Numero(v.xmax) + "," +
                 Numero(v.ymax) + " does not lie within the raster, which spans " +
                 Numero(std::min(c0[0], c1[0])) + "," + Numero(std::min(c0[1], c1[1])) + "," +
                 Numero(std::max(c0[0], c1[0])) + "," + Numero(std::max(c0[1], c1[1])));
  }
  // Takes away what the slack let through, so callers get a rectangle within the raster.
  return {std::clamp(r.x0, 0.0, double(raster.ancho_total)),
          std::clamp(r.y0, 0.0, double(raster.alto_total)),
          std::clamp(r.x1, 0.0, double(raster.ancho_total)),
          std::clamp(r.y1, 0.0, double(raster.alto_total))};
}

t_raster LeerRaster(const std::filesystem::path& fichero, const std::optional<t_ventana>& ventana,
                    const char* const* formatos) {
  t_raster raster;
  raster.nombre = fichero.string();
  PrepararGdal();
  std::unique_ptr<GDALDataset, CerrarDataset> dataset(GDALDataset::FromHandle(GDALOpenEx(
      raster.nombre.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, formatos, nullptr, nullptr)));
  if (!dataset) Rechazar(raster.nombre, MotivoGdal("it is not a raster GDAL reads"));
  if (dataset->GetRasterCount() < 1) Rechazar(raster.nombre, "it holds no band");
  raster.ancho_total = dataset->GetRasterXSize();
  raster.alto_total = dataset->GetRasterYSize();
  const std::string tamano =
      std::to_string(raster.ancho_total) + " x " + std::to_string(raster.alto_total);
  if (raster.ancho_total < 2 || raster.alto_total < 2)
    Rechazar(raster.nombre, "it is " + tamano + " pixels; at least 2 x 2 are needed");
  // One factor is widened first, because the product can pass 32 bits: 50000 x 50000 is 2500000000
  // pixels.
  if (std::int64_t(raster.ancho_total) * raster.alto_total > max_pixeles_declarados)
    Rechazar(raster.nombre, "it declares " + tamano + " pixels, more than " +
                                std::to_string(max_pixeles_declarados) + " in all");

  const bool con_transformacion = dataset->GetGeoTransform(raster.transformacion.data()) == CE_None;
  // Pixel size 1 from origin 0 makes Coordenadas and Pixel return their input, so a window is then
  // given in pixels with y downwards.
  if (!con_transformacion) raster.transformacion = {0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
  const auto& t = raster.transformacion;
  if (t[2] != 0.0 || t[4] != 0.0)
    Rechazar(raster.nombre, "its grid is rotated or sheared, which the import does not resample");
  // A negative size is usual for t[5] and is accepted; zero would make Pixel divide by zero.
  if (!std::isfinite(t[0]) || !std::isfinite(t[3]) || !std::isfinite(t[1]) ||
      !std::isfinite(t[5]) || t[1] == 0.0 || t[5] == 0.0)
    Rechazar(raster.nombre, "its geotransform has no usable pixel size");
  raster.georreferencia = Georreferencia(*dataset, con_transformacion);

  // The block: every pixel a sample inside the window may weigh, one beyond each side.
  const t_rectangulo r = RectanguloDeVentana(raster, ventana);
  // A bilinear sample weighs pixel centres, which lie at i + 0.5. For a window from 3.2 to 7.6,
  // the sample at 3.2 needs pixels 2 and 3 and the one at 7.6 needs 7 and 8, so the block runs
  // from floor(3.2) - 1 = 2 to ceil(7.6) = 8. At the raster's edges it is cut to the pixels that
  // exist.
  raster.x0 = std::max(0, std::int32_t(std::floor(r.x0)) - 1);
  raster.y0 = std::max(0, std::int32_t(std::floor(r.y0)) - 1);
  const std::int32_t x1 = std::min(raster.ancho_total - 1, std::int32_t(std::ceil(r.x1)));
  const std::int32_t y1 = std::min(raster.alto_total - 1, std::int32_t(std::ceil(r.y1)));
  // Both end pixels belong to the block: 2 to 8 is 7 pixels.
  raster.ancho = x1 - raster.x0 + 1;
  raster.alto = y1 - raster.y0 + 1;
  // The limit of 2^24 pixels is 128 MiB of doubles.
  if (std::int64_t(raster.ancho) * raster.alto > max_pixeles_leidos)
    Rechazar(raster.nombre, "the window covers " + std::to_string(raster.ancho) + " x " +
                                std::to_string(raster.alto) + " pixels, more than " +
                                std::to_string(max_pixeles_leidos) +
                                " in all: choose a smaller --window");

  GDALRasterBand* banda = dataset->GetRasterBand(1);
  // GDAL reads whole blocks, so a file's block size bounds what reading it allocates.
  int bloque_x = 0, bloque_y = 0;
  banda->GetBlockSize(&bloque_x, &bloque_y);
  // The band count is a factor because a file that interleaves its bands keeps them together in
  // one block: 256 x 256 pixels of 4 bytes in 3 bands take 786432 bytes. The max with 1 keeps a
  // type of unknown size from making the product zero.
  const std::int64_t bytes_bloque =
      std::int64_t(bloque_x) * bloque_y *
      std::max(1, GDALGetDataTypeSizeBytes(banda->GetRasterDataType())) *
      std::max(1, dataset->GetRasterCount());
  if (bloque_x < 1 || bloque_y < 1 || bytes_bloque > max_bytes_bloque)
    Rechazar(raster.nombre, "its blocks of " + std::to_string(bloque_x) + " x " +
                                std::to_string(bloque_y) + " pixels take more than " +
                                std::to_string(max_bytes_bloque >> 20) + " MiB");
  raster.valores.resize(std::size_t(raster.ancho) * std::size_t(raster.alto));
  // GDAL converts the band's own type to double. The buffer has the size of the block, so nothing
  // is resampled, and the zero spacings pack the rows one after another, as Valor indexes them.
  if (banda->RasterIO(GF_Read, raster.x0, raster.y0, raster.ancho, raster.alto,
                      raster.valores.data(), raster.ancho, raster.alto, GDT_Float64, 0, 0,
                      nullptr) != CE_None)
    Rechazar(raster.nombre, MotivoGdal("its pixels cannot be read"));
  // The flag says whether the band declares a no-data value; without it the number returned means
  // nothing and no pixel is replaced. If the declared value is NaN the comparison below does not
  // match, but those pixels are NaN already.
  int con_sin_datos = 0;
  const double sin_datos = banda->GetNoDataValue(&con_sin_datos);
  for (double& valor : raster.valores)
    if (con_sin_datos && valor == sin_datos) valor = std::nan("");
  return raster;
}
