// The settings reader and its conversion: the bytes parsed from memory, then as the settings
// file (the conversion takes a path, so they go to a temporary file). It reports bad values
// through messages and documents no exception.
#include "configuracion.h"
#include "fuzz_comun.h"
#include "ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  FicheroIni::DesdeTexto(Texto(data, size));
  const std::filesystem::path fichero =
      Temporal().Escribir(nombre_fichero_configuracion, Texto(data, size));
  MensajesDescartados mensajes;
  LeerConfiguracion(fichero, mensajes);
  return 0;
}
