// The INI reader behind the settings and events files, from memory, with the look-ups its
// callers make.
#include "fuzz_comun.h"
#include "ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  const FicheroIni ini = FicheroIni::DesdeTexto(Texto(data, size));
  ini.Leer("GORV_Algorithm", "RHO");
  ini.LeerTexto("EVENTO_1", "Accion", "XXX");
  ini.LeerEntero("DATOS_EVENTOS", "Numero_eventos", 0);
  ini.LeerEntero("Unit", "Adquisition_Capability", 18);
  // Empty names are legal look-ups too: a section line "[]" or a key line "=x".
  ini.LeerEntero("", "", 0);
  return 0;
}
