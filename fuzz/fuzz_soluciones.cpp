// The solutions file reader from memory, as the searches' batch tools and the viewer call it,
// and as quality and a study's report call it with the map the paths must lie on.
#include "errores.h"
#include "fichero_soluciones.h"
#include "flujo_memoria.h"
#include "fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  for (const std::optional<t_medidas_mapa> mapa :
       {std::optional<t_medidas_mapa>(), std::optional<t_medidas_mapa>({30, 30})}) {
    FlujoMemoria entrada(Texto(data, size));
    try {
      const t_fichero_soluciones leido = LeerSoluciones(entrada, "fuzz.sol", mapa);
      // The viewer trusts the count.
      if (leido.frente.num_soluciones != std::int32_t(leido.frente.soluciones.size()))
        __builtin_trap();
    } catch (const ErrorFichero&) {
      // A refused file is the documented outcome.
    }
  }
  return 0;
}
