#include "opciones.h"

#include <optional>
#include <string>

#include "errores.h"
#include "texto.h"

std::filesystem::path FicheroConfiguracion(const t_opciones_ejecucion& o) {
  return o.settings_file.empty() ? RutaConfiguracion() : std::filesystem::path(o.settings_file);
}

t_configuracion ConfiguracionDeOpciones(const t_opciones_ejecucion& o, MessageSink& mensajes) {
  const std::filesystem::path fichero = FicheroConfiguracion(o);
  // The file beside the program may be anything the windows always accepted; one named on
  // purpose must be a settings file, or the run would silently take the defaults.
  if (o.settings_file.empty()) return LeerConfiguracion(fichero, mensajes);
  std::error_code error;
  if (MotivoNoLegible(fichero).empty() && !std::filesystem::exists(fichero, error))
    throw ErrorFichero("The settings file '" + o.settings_file + "' does not exist.");
  const auto rechazar = [&](const std::string& motivo) {
    throw ErrorFichero("The settings file '" + o.settings_file + "' cannot be used: " + motivo +
                       ".");
  };
  const std::string texto = LeerTextoAjustes(fichero, rechazar);
  if (const std::optional<std::string> motivo = NoEsTextoDeAjustes(texto)) rechazar(*motivo);
  return ConfiguracionDeTexto(texto, mensajes);
}

int EstadoSalida(std::int64_t ejecuciones_con_soluciones, bool rechazada) {
  // A refusal outranks solutions: five runs with solutions and one refused still give 2.
  if (rechazada) return salida_rechazo;
  return ejecuciones_con_soluciones > 0 ? salida_con_soluciones : salida_sin_soluciones;
}

int EstadoSalida(const t_resultado_busqueda& resultado) {
  return EstadoSalida(resultado.num_soluciones > 0 ? 1 : 0, resultado.rechazada);
}
