/*
 * Describes the run values in one table that ties each option to its key, its limits, its window
 * control and the parameter it sets. ParametrosDeOpciones walks the table to turn options into a
 * search's parameters. EstadoDeControl and TomarDeControl carry a value from the options to its
 * control and back, choosing the member by the row's `forma`. A new row must therefore pair a form
 * with a control that both of them handle.
 */
#include "valores.h"

#include <algorithm>
#include <stdexcept>

#include "texto.h"

namespace {

using F = t_valor_ejecucion::t_forma;
using C = t_control;
using O = t_opciones_ejecucion;
using K = t_configuracion;
using P = t_parametros_gorv;

// In the command line's order; one row a value, kept compact.
// clang-format off
const t_valor_ejecucion valores_ejecucion[] = {
    {.clave = "balance", .valor = t_valor::lambda, .forma = F::entero,
     .ayuda = "Criteria slider position 0..100 (default 50); lambda = 1 - P/100",
     .entero = &O::balance, .minimo_estudio = 0, .minimo_run = 0, .maximo = 100,
     .control = "trLH", .leyenda = "PATHFINDING", .tipo_control = C::deslizador,
     // 1 - P/100 in extended precision; the searches keep it as a float, which for every
     // position 0..100 is also the one a double quotient gives.
     .poner = [](const O& o, const K&, P& p) {
       // Position 0 gives 1, 30 gives 0.7 and 100 gives 0.
       p.lambda = double(1.0L - static_cast<long double>(o.balance) / 100.0L);
     }},
    {.clave = "variable-lambda", .valor = t_valor::modo_lambda, .forma = F::logico,
     .ayuda = "Lambda mode \"pLBD\" (default \"aLBD\")", .logico = &O::variable_lambda,
     .control = "rbtnANTLBD", .leyenda = "CONST. LAMBDA", .tipo_control = C::marca_negada,
     .poner = [](const O& o, const K&, P& p) {
       p.tipo_lambda = o.variable_lambda ? t_modo_lambda::por_hormiga : t_modo_lambda::constante;
     }},
    {.clave = "rule", .valor = t_valor::regla, .forma = F::regla,
     .ayuda = "Transition rule RT or RD (default RT)", .control = "rbtnRT",
     .leyenda = "Combined STR", .tipo_control = C::marca,
     .poner = [](const O& o, const K&, P& p) { p.regla_transicion = ReglaDeTexto(o.rule); }},
    {.clave = "iterations", .valor = t_valor::iteraciones, .forma = F::entero,
     .ayuda = "Number of iterations (default 500)", .entero = &O::iterations,
     .minimo_estudio = 1, .control = "edNumIteraciones",
     .leyenda = "Number of Iterations", .tipo_control = C::entero,
     .poner = [](const O& o, const K&, P& p) { p.num_iteraciones = o.iterations; }},
    {.clave = "ants", .valor = t_valor::hormigas, .forma = F::entero,
     .ayuda = "Number of ants (default 20)", .entero = &O::ants, .minimo_estudio = 1,
     .control = "edNumHormigas", .leyenda = "Number of Ants", .tipo_control = C::entero,
     .poner = [](const O& o, const K&, P& p) { p.num_hormigas = o.ants; }},
    {.clave = "local-search", .valor = t_valor::busqueda_local, .forma = F::logico,
     .ayuda = "Local search on (default off)", .logico = &O::local_search, .control = "chkBL",
     .leyenda = "Local Search", .tipo_control = C::marca,
     .poner = [](const O& o, const K&, P& p) { p.busqueda_local = o.local_search; }},
    {.clave = "ls-rounds", .valor = t_valor::rondas_bl, .forma = F::entero,
     .ayuda = "Local search attempts per solution (default 10)", .entero = &O::ls_rounds,
     .minimo_estudio = 1, .control = "edIteracsBL",
     .leyenda = "Local Search iterations", .tipo_control = C::entero,
     .poner = [](const O& o, const K&, P& p) { p.iteraciones_bl = o.ls_rounds; }},
    {.clave = "no-refine", .valor = t_valor::refinamiento, .forma = F::logico,
     .ayuda = "Final refinement off (default on)", .logico = &O::no_refine,
     .control = "chkRefinarSols",
     .leyenda = "Final Solution Refinement", .tipo_control = C::marca_negada,
     .poner = [](const O& o, const K&, P& p) { p.refinamiento = !o.no_refine; }},
    {.clave = "stats", .valor = t_valor::estadisticas, .forma = F::logico,
     .ayuda = "Statistics report format", .logico = &O::stats,
     .control = "chkDatosEstadisticas", .leyenda = "Stats Data", .tipo_control = C::marca,
     .poner = [](const O& o, const K&, P& p) { p.estadisticas = o.stats; }},
    {.clave = "health", .valor = t_valor::salud, .forma = F::real,
     .ayuda = "Unit health (default 1000)", .real = &O::health, .control = "edSaludCIA",
     .leyenda = "Unit Health", .tipo_control = C::entero,
     .poner = [](const O& o, const K&, P& p) { p.salud_unidad = o.health; }},
    {.clave = "resources", .valor = t_valor::recursos, .forma = F::real,
     .ayuda = "Unit resources (default 2000)", .real = &O::resources,
     .control = "edRecursosCIA", .leyenda = "Unit Resources", .tipo_control = C::entero,
     .poner = [](const O& o, const K&, P& p) { p.recursos_unidad = o.resources; }},
    {.clave = "radius", .valor = t_valor::radio, .forma = F::radio,
     .ayuda = "Visible/hidden radius (default: the unit's acquisition capability)",
     .minimo_estudio = 0, .control = "edDistanciaZVO",
     .leyenda = "Capac. Adquisic. Unidad (radio en celdas)", .tipo_control = C::entero,
     .poner = [](const O& o, const K& configuracion, P& p) {
       // Only an absent radius falls back on the configuration; an explicit 0 is kept.
       p.radio_zvo = o.radius.value_or(configuracion.cap_adquisicion_unidad);
     }},
};
// clang-format on

[[noreturn]] void SinControl(const t_valor_ejecucion& v) {
  // Signals a table row whose form and control do not match, not bad input from the user. A slider
  // on a logical value would end here, before its unset `entero` pointer could be used.
  throw std::logic_error(std::string("the run value '") + v.clave +
                         "' has no control of that kind");
}

}  // namespace

std::span<const t_valor_ejecucion> ValoresEjecucion() {
  return valores_ejecucion;
}

// Returns null for an unknown key. Otherwise the pointer leads into the constant table and stays
// valid for the whole program.
const t_valor_ejecucion* ValorEjecucion(std::string_view clave) {
  for (const t_valor_ejecucion& v : valores_ejecucion)
    if (clave == v.clave) return &v;
  return nullptr;
}

// Null is an ordinary answer here: values such as the map, the seed and the known enemies have no
// row, so callers must test for it.
const t_valor_ejecucion* ValorEjecucion(t_valor valor) {
  for (const t_valor_ejecucion& v : valores_ejecucion)
    if (v.valor == valor) return &v;
  return nullptr;
}

// Tells whether a search takes the value, from its row in the registry. An unknown algorithm
// throws std::invalid_argument from Busqueda.
bool LeeValor(std::string_view algoritmo, t_valor valor) {
  const std::span<const t_valor> toma = Busqueda(algoritmo).valores;
  return std::find(toma.begin(), toma.end(), valor) != toma.end();
}

// Builds the parameters from the table's rows and then from the options that have no row. It does
// not test the limits stored in the table.
t_parametros_gorv ParametrosDeOpciones(const t_opciones_ejecucion& o,
                                       const t_configuracion& configuracion) {
  t_parametros_gorv p;
  p.fichero_mapa = o.map_file;
  // Each row sets a parameter of its own, so their order does not affect the result.
  for (const t_valor_ejecucion& v : valores_ejecucion) v.poner(o, configuracion, p);
  p.semilla = o.seed;
  // Without a name of its own, the solutions file takes the map's name with the extension .sol.
  p.fichero_soluciones =
      o.solutions_file.empty() ? CambiarExtension(o.map_file, ".sol") : o.solutions_file;
  p.traza_cada = o.trace;
  return p;
}

// Fills only the field that the control kind uses: text, mark or position. The others keep their
// defaults.
t_estado_control EstadoDeControl(const t_valor_ejecucion& v, const t_opciones_ejecucion& o,
                                 const t_configuracion& configuracion) {
  t_estado_control estado;
  switch (v.tipo_control) {
    case t_control::ninguno: break;
    case t_control::entero:
      // A text box serves three forms. For a radius not given it shows the configured one, the
      // same value the run would use.
      if (v.forma == F::entero)
        estado.texto = std::to_string(o.*v.entero);
      else if (v.forma == F::real)
        estado.texto = FormatoGeneral(o.*v.real);
      else if (v.forma == F::radio)
        estado.texto = std::to_string(o.radius.value_or(configuracion.cap_adquisicion_unidad));
      else
        SinControl(v);
      break;
    case t_control::marca:
    case t_control::marca_negada: {
      if (v.forma != F::logico && v.forma != F::regla) SinControl(v);
      // A rule is shown as a single mark: set for "RT", clear for any other text.
      const bool si = v.forma == F::logico ? o.*v.logico : o.rule == "RT";
      // The inequality flips the value for negated marks. no_refine = false gives a set box,
      // "refinement on", and no_refine = true a clear one.
      estado.marcado = si != (v.tipo_control == t_control::marca_negada);
      break;
    }
    case t_control::deslizador:
      if (v.forma != F::entero) SinControl(v);
      estado.posicion = o.*v.entero;
      break;
  }
  return estado;
}

// The inverse of EstadoDeControl: it writes the one option that the row names and leaves the rest
// alone.
void TomarDeControl(const t_valor_ejecucion& v, const t_estado_control& estado,
                    t_opciones_ejecucion& o) {
  switch (v.tipo_control) {
    case t_control::ninguno: break;
    case t_control::entero: {
      // Checked before parsing, so a mismatched row is reported as such whatever the text says.
      if (v.forma != F::entero && v.forma != F::real && v.forma != F::radio) SinControl(v);
      // Real values are also read as whole numbers here. A radius taken this way counts as given,
      // so the configured default no longer applies to it.
      const std::int32_t n = ParsearEntero(estado.texto);
      if (v.forma == F::entero)
        o.*v.entero = n;
      else if (v.forma == F::real)
        o.*v.real = double(n);
      else
        o.radius = n;
      break;
    }
    case t_control::marca:
    case t_control::marca_negada: {
      // The same flip as in EstadoDeControl; applying it twice gives back the original value, so
      // both must treat negated marks alike.
      const bool si = estado.marcado != (v.tipo_control == t_control::marca_negada);
      if (v.forma == F::logico)
        o.*v.logico = si;
      else if (v.forma == F::regla)
        o.rule = si ? "RT" : "RD";
      else
        SinControl(v);
      break;
    }
    case t_control::deslizador:
      if (v.forma != F::entero) SinControl(v);
      // The position is stored as it comes, with no limit applied here.
      o.*v.entero = estado.posicion;
      break;
  }
}
