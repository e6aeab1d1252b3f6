// The elevation import from bytes in GDAL's memory files: the raster reader with its bounds and
// refusals, then the map made from what it read.
#include <gdal_priv.h>

#include <cmath>
#include <string>

#include "errores.h"
#include "fuzz_comun.h"
#include "raster.h"
#include "terreno.h"

namespace {

const char* const fichero = "/vsimem/fuzz_terreno";

// The formats the corpus holds: time spent in GDAL's other drivers would fuzz GDAL, not us.
const char* const formatos[] = {"GTiff", "AAIGrid", "PNM", nullptr};

void Importar() {
  const t_raster dem = LeerRaster(fichero, std::nullopt, formatos);
  // What the import relies on: a bounded block of the raster, inside it.
  if (dem.ancho < 1 || dem.alto < 1 || dem.x0 < 0 || dem.y0 < 0 ||
      dem.x0 + dem.ancho > dem.ancho_total || dem.y0 + dem.alto > dem.alto_total ||
      std::int64_t(dem.ancho) * dem.alto > max_pixeles_leidos ||
      dem.valores.size() != std::size_t(dem.ancho) * std::size_t(dem.alto))
    __builtin_trap();
  t_opciones_terreno opciones;
  opciones.filas = 9;
  opciones.columnas = 8;
  opciones.niveles = t_niveles::cuantiles;
  opciones.agua_bajo = dem.valores.front();
  opciones.pendiente_obstaculo = 30.0;
  const t_terreno terreno = ImportarTerreno(dem, RectanguloDeVentana(dem, std::nullopt), opciones);
  for (const auto& fila : terreno.mapa.tablero)
    for (const t_celda& celda : fila)
      if (celda.altura < -3 || celda.altura > 3 || celda.tipo > tipo_obstaculo) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  VSIFCloseL(VSIFileFromMemBuffer(fichero, const_cast<GByte*>(data), vsi_l_offset(size), FALSE));
  try {
    Importar();
  } catch (const ErrorFichero&) {
    // A refused raster is the documented outcome.
  }
  VSIUnlink(fichero);
  return 0;
}
