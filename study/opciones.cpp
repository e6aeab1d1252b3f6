#include "opciones.h"

#include <algorithm>

#include "entrada.h"
#include "errores.h"
#include "fichero_seguro.h"
#include "ini.h"
#include "texto.h"

namespace {

const t_clave_opcion claves_opciones[] = {
    {"balance", t_valor::lambda},
    {"variable-lambda", t_valor::modo_lambda},
    {"rule", t_valor::regla},
    {"iterations", t_valor::iteraciones},
    {"ants", t_valor::hormigas},
    {"local-search", t_valor::busqueda_local},
    {"ls-rounds", t_valor::rondas_bl},
    {"no-refine", t_valor::refinamiento},
    {"stats", t_valor::estadisticas},
    {"health", t_valor::salud},
    {"resources", t_valor::recursos},
    {"radius", t_valor::radio},
};

}  // namespace

std::span<const t_clave_opcion> ClavesOpciones() {
  return claves_opciones;
}

bool LeeValor(std::string_view algoritmo, t_valor valor) {
  const std::span<const t_valor> toma = Busqueda(algoritmo).valores;
  return std::find(toma.begin(), toma.end(), valor) != toma.end();
}

t_parametros_gorv ParametrosDeOpciones(const t_opciones_ejecucion& o,
                                       const t_configuracion& configuracion) {
  t_parametros_gorv p;
  p.fichero_mapa = o.map_file;
  p.tipo_lambda = o.variable_lambda ? t_modo_lambda::por_hormiga : t_modo_lambda::constante;
  p.radio_zvo = o.radius.value_or(configuracion.cap_adquisicion_unidad);
  p.lambda = 1.0 - double(o.balance) / 100.0;
  p.regla_transicion = ReglaDeTexto(o.rule);
  p.salud_unidad = o.health;
  p.recursos_unidad = o.resources;
  p.num_iteraciones = o.iterations;
  p.num_hormigas = o.ants;
  p.busqueda_local = o.local_search;
  p.iteraciones_bl = o.ls_rounds;
  p.refinamiento = !o.no_refine;
  p.semilla = o.seed;
  p.fichero_soluciones =
      o.solutions_file.empty() ? CambiarExtension(o.map_file, ".sol") : o.solutions_file;
  p.estadisticas = o.stats;
  p.traza_cada = o.trace;
  return p;
}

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
  std::ifstream entrada = AbrirEntrada(fichero, rechazar);
  const std::string texto = LeerAcotado(entrada, FicheroIni::tamano_maximo, rechazar);
  if (const std::optional<std::string> motivo = NoEsTextoDeAjustes(texto)) rechazar(*motivo);
  return ConfiguracionDeTexto(texto, mensajes);
}

int EstadoSalida(std::int64_t ejecuciones_con_soluciones, bool rechazada) {
  if (rechazada) return salida_rechazo;
  return ejecuciones_con_soluciones > 0 ? salida_con_soluciones : salida_sin_soluciones;
}

int EstadoSalida(const t_resultado_busqueda& resultado) {
  return EstadoSalida(resultado.num_soluciones > 0 ? 1 : 0, resultado.rechazada);
}
