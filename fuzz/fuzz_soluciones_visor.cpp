// The solutions viewer's reader from memory, then what the viewer builds from what it read:
// the grid rows, the details and the drawn cells.
#include "errores.h"
#include "flujo_memoria.h"
#include "fuzz_comun.h"
#include "visor_soluciones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  FlujoMemoria entrada(Texto(data, size));
  t_fichero_soluciones leido;
  try {
    leido = LeerSolucionesVisor(entrada, "fuzz.sol");
  } catch (const ErrorFichero&) {
    return 0;
  }
  TextoCriterios(leido.lambda);
  FilasSoluciones(leido.frente);
  // A small board with one enemy: the paths of another map fall partly outside it.
  constexpr std::int32_t lado = 8;
  t_tablero mapa(lado, std::vector<t_celda>(lado));
  for (std::int32_t fila = 0; fila < lado; ++fila)
    for (std::int32_t columna = 0; columna < lado; ++columna)
      mapa[fila][columna] = CeldaPintada(fila, columna, tipo_normal, 0);
  const t_lista_enemigos enemigos = {CeldaPintada(3, 3, tipo_normal, 0, contenido_enemigo)};
  const t_configuracion configuracion;
  for (std::size_t k = 0; k < leido.frente.soluciones.size(); ++k) {
    const t_solucion& solucion = leido.frente.soluciones[k];
    DetallesSolucion(std::to_string(k), solucion);
    CeldasDelCamino(solucion.camino, mapa, enemigos, configuracion);
    CeldasDelCamino(solucion.camino, mapa, {}, configuracion);
  }
  return 0;
}
