// The events reader from memory (the file reader is FicheroIni::Abrir and this), then the
// replay panel's steps over a small board with the events read.
#include "eventos.h"
#include "fuzz_comun.h"
#include "ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  const t_lista_eventos eventos = LeerEventos(FicheroIni::DesdeTexto(Texto(data, size)));
  if (eventos.size() > max_eventos) __builtin_trap();
  constexpr std::int32_t lado = 10;
  t_tablero mapa(lado, std::vector<t_celda>(lado, CeldaVacia()));
  std::int32_t actual = -1;
  for (std::size_t k = 0; k <= eventos.size(); ++k) Avanzar(mapa, eventos, actual);
  for (std::size_t k = 0; k <= eventos.size(); ++k) Retroceder(mapa, eventos, actual);
  IrAlFinal(mapa, eventos, actual);
  for (const t_evento& evento : eventos) {
    TextoAccion(evento.accion);
    SignoAccion(evento.accion);
  }
  return 0;
}
