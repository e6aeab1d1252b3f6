// The run entry of the bi-criteria search and the colony's main loop.
#include "gorv.h"

#include "ejecucion.h"

#include "informe.h"
#include "serie.h"

namespace {

// The search and its endings once the map is set up.
t_resultado_busqueda BuscarGORV(t_estado_gorv& e) {
  const t_parametros_gorv& p = e.parametros();
  BucleIteraciones(e);
  const std::string etiqueta = busqueda_gorv.etiqueta;
  // Leaves before refinement, sorting and saving, so the steps below can count on at least one
  // solution.
  if (e.frente_pareto.num_soluciones == 0) return SinSolucion(e, p, etiqueta);
  if (p.refinamiento) RefinarSoluciones(e);
  const std::int32_t soluciones = e.frente_pareto.num_soluciones;
  // The combined rule weighs the costs by lambda, which therefore picks the order of the front.
  // The dominance rule never reads lambda, so its front is reported in both orders.
  if (p.regla_transicion == t_regla::combinada) {
    OrdenarFrente(e, OrdenFavorecido(e.lambda));
    if (p.estadisticas) EstadisticasFrente(e);
    GuardarSoluciones(e, p.fichero_soluciones);
    EscribirInforme(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla), p.estadisticas);
  } else {
    if (p.estadisticas) EstadisticasFrente(e);
    InformarAmbosOrdenes(e, p, etiqueta);
  }
  return {soluciones, false};
}

}  // namespace

// Hands BuscarGORV over as the search step; its result is the number of solutions after
// refinement.
t_resultado_busqueda EjecutarGORV(const t_parametros_gorv& p, const t_configuracion& configuracion,
                                  MessageSink& mensajes, ReportSink* informes) {
  return EjecutarGORVCon(busqueda_gorv, p, configuracion, mensajes, informes, BuscarGORV);
}

void BucleIteraciones(t_estado_gorv& e) {
  InicializarFeromonaDosTablas(e);
  PrepararTablasRapidas(e, e.parametros().tipo_lambda == t_modo_lambda::constante &&
                               e.parametros().regla_transicion == t_regla::combinada);
  const auto caminar = [&](t_hormiga& hormiga) {
    return CaminarHormiga(e, hormiga, e.celda_origen, e.celda_destino);
  };
  // The walk is passed as a callable and the global update follows as the closing step; the float
  // that the update receives is not used.
  IterarColonia(e, false, caminar, [&](float) { ActualizacionGlobal(e); });
}

namespace {

// GORV's series name also carries its lambda mode.
std::string SerieGORV(const t_nombre_serie& n, std::int32_t semilla) {
  return SufijoSerieGORV(n.regla, n.etiqueta_bl, semilla, n.iteraciones, n.hormigas, n.balance,
                         n.modo);
}

// What a prepared map sets up for its runs.
t_tablas_preparadas TablasGORV(const t_parametros_gorv& p) {
  // The last flag repeats the condition that BucleIteraciones passes to PrepararTablasRapidas, so
  // a change to one must be made in the other.
  return {true, false, false,
          p.tipo_lambda == t_modo_lambda::constante && p.regla_transicion == t_regla::combinada};
}

}  // namespace

// The initialisers are positional and must follow the member order of t_busqueda_registrada.
const t_busqueda_registrada busqueda_gorv = {
    "gorv",        "GORV",       "GORV Algorithm (2 objectives)",
    "_GORV",       EjecutarGORV, SerieGORV,
    valores_todos, {0, 0, true}, TablasGORV};
