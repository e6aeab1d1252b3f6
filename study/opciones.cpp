#include "opciones.h"

#include <algorithm>

#include "errores.h"
#include "texto.h"

namespace {

using F = t_valor_ejecucion::t_forma;
using O = t_opciones_ejecucion;

// In the command line's order.
const t_valor_ejecucion valores_ejecucion[] = {
    {.clave = "balance", .valor = t_valor::lambda, .forma = F::entero,
     .ayuda = "Criteria slider position 0..100 (default 50); lambda = 1 - P/100",
     .entero = &O::balance, .minimo_estudio = 0, .minimo_run = 0, .maximo = 100},
    {.clave = "variable-lambda", .valor = t_valor::modo_lambda, .forma = F::logico,
     .ayuda = "Lambda mode \"pLBD\" (default \"aLBD\")", .logico = &O::variable_lambda},
    {.clave = "rule", .valor = t_valor::regla, .forma = F::regla,
     .ayuda = "Transition rule RT or RD (default RT)"},
    {.clave = "iterations", .valor = t_valor::iteraciones, .forma = F::entero,
     .ayuda = "Number of iterations (default 500)", .entero = &O::iterations,
     .minimo_estudio = 1},
    {.clave = "ants", .valor = t_valor::hormigas, .forma = F::entero,
     .ayuda = "Number of ants (default 20)", .entero = &O::ants, .minimo_estudio = 1},
    {.clave = "local-search", .valor = t_valor::busqueda_local, .forma = F::logico,
     .ayuda = "Local search on (default off)", .logico = &O::local_search},
    {.clave = "ls-rounds", .valor = t_valor::rondas_bl, .forma = F::entero,
     .ayuda = "Local search attempts per solution (default 10)", .entero = &O::ls_rounds,
     .minimo_estudio = 1},
    {.clave = "no-refine", .valor = t_valor::refinamiento, .forma = F::logico,
     .ayuda = "Final refinement off (default on)", .logico = &O::no_refine},
    {.clave = "stats", .valor = t_valor::estadisticas, .forma = F::logico,
     .ayuda = "Statistics report format", .logico = &O::stats},
    {.clave = "health", .valor = t_valor::salud, .forma = F::real,
     .ayuda = "Unit health (default 1000)", .real = &O::health},
    {.clave = "resources", .valor = t_valor::recursos, .forma = F::real,
     .ayuda = "Unit resources (default 2000)", .real = &O::resources},
    {.clave = "radius", .valor = t_valor::radio, .forma = F::radio,
     .ayuda = "Visible/hidden radius (default: the unit's acquisition capability)",
     .minimo_estudio = 0},
};

}  // namespace

std::span<const t_valor_ejecucion> ValoresEjecucion() {
  return valores_ejecucion;
}

const t_valor_ejecucion* ValorEjecucion(std::string_view clave) {
  for (const t_valor_ejecucion& v : valores_ejecucion)
    if (clave == v.clave) return &v;
  return nullptr;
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
  const std::string texto = LeerTextoAjustes(fichero, rechazar);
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
