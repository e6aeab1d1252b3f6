// The settings reader from memory: the bytes as the settings file's text. It reports bad values
// through messages and documents no exception.
#include "configuracion.h"
#include "fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  MensajesDescartados mensajes;
  ConfiguracionDeTexto(Texto(data, size), mensajes);
  return 0;
}
