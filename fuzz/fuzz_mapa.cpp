// The map file reader from memory, with both fillings its callers use: the editor's empty cell
// and the searches' all-zero cell.
#include "errores.h"
#include "fichero_mapa.h"
#include "flujo_memoria.h"
#include "fuzz_comun.h"

namespace {

void Leer(std::string_view bytes, const t_celda& relleno) {
  FlujoMemoria entrada(bytes);
  try {
    const t_mapa mapa = LeerMapa(entrada, "fuzz.mpc", relleno);
    // What the callers rely on: the board has the header's shape.
    if (mapa.num_filas <= 0 || mapa.num_columnas <= 0 || mapa.num_filas > max_filas_mapa ||
        mapa.num_columnas > max_columnas_mapa || mapa.tablero.size() != std::size_t(mapa.num_filas))
      __builtin_trap();
    for (const auto& fila : mapa.tablero)
      if (fila.size() != std::size_t(mapa.num_columnas)) __builtin_trap();
  } catch (const ErrorFichero&) {
    // A refused file is the documented outcome.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada || CabeceraDeMapaCostosa(data, size)) return 0;
  Leer(Texto(data, size), CeldaVacia());
  Leer(Texto(data, size), t_celda{});
  return 0;
}
