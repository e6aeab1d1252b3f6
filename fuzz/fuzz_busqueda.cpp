// The searches' map loading and set-up over the loaded board: the bytes as a map file's, read
// from memory, then the bi-criteria search's preparation as a batch run of one iteration and
// one ant would do it.
#include "ejecucion.h"
#include "errores.h"
#include "fuzz_comun.h"
#include "bicriterio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada || CabeceraDeMapaCostosa(data, size)) return 0;
  t_parametros_gorv parametros;
  parametros.fichero_mapa = "fuzz.mpc";
  parametros.bytes_mapa = Texto(data, size);
  parametros.num_iteraciones = 1;
  parametros.num_hormigas = 1;
  parametros.varias_ejecuciones = true;
  const t_configuracion configuracion;
  MensajesDescartados mensajes;
  // The run state a run entry makes.
  t_estado_gorv estado(configuracion, mensajes, parametros);
  try {
    PrepararBusqueda(estado, parametros.fichero_mapa);
  } catch (const ErrorFichero&) {
    // The map reader refused the file.
  }
  LiberarTablas(estado);
  return 0;
}
