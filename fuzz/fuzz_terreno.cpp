// The elevation import from bytes in GDAL's memory files: the raster reader with its bounds and
// refusals, then the map made from what it read.
#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "errores.h"
#include "fuzz_comun.h"
#include "raster.h"
#include "terreno.h"

namespace {

const char* const fichero = "/vsimem/fuzz_terreno";

// The formats the corpus holds: time spent in GDAL's other drivers would fuzz GDAL, not us.
const char* const formatos[] = {"GTiff", "AAIGrid", "PNM", nullptr};

// While fuzzing, text headers (ASCII grids, PNM) declaring sides over 2^20 pixels are skipped:
// GDAL sizes tables by them while opening, before the reader can refuse the size, and such an
// input costs that much memory to take the very refusal the corpus's huge.asc takes.
bool CabeceraCostosa(std::string_view bytes) {
#ifdef GORV_FUZZ_RAPIDO
  std::uint64_t numero = 0;
  for (const char c : bytes.substr(0, 256)) {
    numero = c >= '0' && c <= '9' ? std::min<std::uint64_t>(numero * 10 + (c - '0'), 1u << 30) : 0;
    if (numero > (1u << 20)) return true;
  }
#else
  (void)bytes;
#endif
  return false;
}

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

// A hostile header can make GDAL itself ask for hundreds of gigabytes while opening the file
// (a TIFF declaring a billion samples a pixel); outside the sanitizer that allocation fails, and
// GDAL refuses the file, which is what happens here too.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada || CabeceraCostosa(Texto(data, size))) return 0;
  VSIFCloseL(VSIFileFromMemBuffer(fichero, const_cast<GByte*>(data), vsi_l_offset(size), FALSE));
  try {
    Importar();
  } catch (const ErrorFichero&) {
    // A refused raster is the documented outcome.
  }
  VSIUnlink(fichero);
  return 0;
}
