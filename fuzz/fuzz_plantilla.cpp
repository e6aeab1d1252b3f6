// The attack-zone template reader: the bytes read as a map, as the editor loads a template,
// then taken as a template, turned to every front and stamped onto a small board.
#include "errores.h"
#include "fichero_mapa.h"
#include "flujo_memoria.h"
#include "fuzz_comun.h"
#include "plantillas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada || CabeceraDeMapaCostosa(data, size)) return 0;
  FlujoMemoria entrada(Texto(data, size));
  t_mapa leido;
  try {
    leido = LeerMapa(entrada, "fuzz.mpc", t_celda{});
  } catch (const ErrorFichero&) {
    return 0;
  }
  t_plantilla plantilla;
  if (!TomarPlantilla(plantilla, leido)) return 0;
  constexpr std::int32_t lado = 12;
  static const t_tablero limpio(lado, std::vector<t_celda>(lado, CeldaVacia()));
  // One board, cleared by assignment, which keeps its rows' memory: the stamps are what is
  // fuzzed, not the allocator.
  t_tablero mapa = limpio;
  for (const t_frente frente : {t_frente::sur, t_frente::norte, t_frente::sureste}) {
    OrientarPlantilla(plantilla, frente);
    // Centre and corners: the stamp must clip at every edge.
    for (const auto& [fila, columna] : {std::pair{lado / 2, lado / 2}, std::pair{0, 0},
                                        std::pair{lado - 1, lado - 1}, std::pair{0, lado - 1}}) {
      mapa = limpio;
      EstamparPlantilla(plantilla, mapa, fila, columna);
    }
  }
  return 0;
}
