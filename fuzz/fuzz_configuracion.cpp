// The settings reader from memory: the bytes as the settings file's text. It reports bad values
// through messages and documents no exception. The strict check reads the same bytes (up to a
// few kilobytes), and must agree with the reader on whether its reading stops at a float it
// cannot read.
#include <algorithm>
#include <cstdlib>

#include "configuracion.h"
#include "fuzz_comun.h"

namespace {

class MensajesContados : public MessageSink {
 public:
  void show(const std::string&) override { ++cuantos; }
  int cuantos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  MensajesContados mensajes;
  ConfiguracionDeTexto(Texto(data, size), mensajes);
  // The check costs several times the reading, most of it on lines it reports; a few kilobytes
  // hold every shape of line, so larger inputs go to the reader alone.
  if (size > 4096) return 0;
  const std::vector<t_aviso_configuracion> avisos = RevisarConfiguracion(Texto(data, size));
  const bool parada = std::any_of(avisos.begin(), avisos.end(), [](const auto& aviso) {
    return aviso.efecto.starts_with("reading stops");
  });
  if (parada != (mensajes.cuantos == 1) || mensajes.cuantos > 1) std::abort();
  return 0;
}
