// The run entry of the bi-criteria search and the colony's main loop.
#include "gorv.h"

#include "ejecucion.h"

#include "fichero_soluciones.h"
#include "informe.h"
#include "registro.h"
#include "texto.h"

// An engaged result means that the run is over before any search, and the caller returns it as it
// stands. modo_mono is set before the preparation callback is handed over.
std::optional<t_resultado_busqueda> IniciarEjecucion(t_estado_gorv& e, const t_parametros_gorv& p,
                                                     const char* id, bool modo_mono) {
  e.modo_mono = modo_mono;
  return IniciarEjecucionCon(e, p, id, [&] { return PrepararBusqueda(e, p.fichero_mapa); });
}

// Ends a run whose front is empty. The costs are set to -1 before the report is written, the
// message is left out in a series of runs, and no solutions file is saved.
t_resultado_busqueda SinSolucion(t_estado_gorv& e, const t_parametros_gorv& p,
                                 const std::string& etiqueta) {
  if (!e.parametros().varias_ejecuciones) e.mensajes.show("No solution has been found");
  e.mejor_ff = e.mejor_fs = e.mejor_r_ff = e.mejor_r_fs = -1.0;
  e.mejor_s_ff = e.mejor_s_fs = e.media_ff = e.media_fs = -1.0;
  EscribirInforme(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla), p.estadisticas);
  return {0, false};
}

// Sorts and reports the front twice, with the order's name added to the label. Health comes last,
// so the solutions file is saved in that order.
void InformarAmbosOrdenes(t_estado_gorv& e, const t_parametros_gorv& p,
                          const std::string& etiqueta) {
  const std::string semilla = std::to_string(p.semilla);
  // Set before the reports and left in the state, so GuardarSoluciones also writes 0.5 into the
  // file.
  e.lambda = 0.5f;
  for (const t_orden_frente orden : {t_orden_frente::recursos, t_orden_frente::salud}) {
    OrdenarFrente(e, orden);
    EscribirInforme(e, p.fichero_mapa, etiqueta + "_(" + Texto(orden) + ")", semilla,
                    p.estadisticas);
  }
  GuardarSoluciones(e, p.fichero_soluciones);
}

// Writes the front in its present order with the state's current lambda, so callers sort first.
void GuardarSoluciones(t_estado_gorv& e, const std::string& fichero_soluciones) {
  EscribirFicheroSoluciones(fichero_soluciones, e.frente_pareto, e.lambda);
  AvisarSolucionesGuardadas(e.mensajes, e.parametros().varias_ejecuciones,
                            e.frente_pareto.num_soluciones);
}

// With a lambda per ant there is no single weight to favour one cost, so both orders are reported;
// otherwise the run's lambda picks one.
void InformarSegunLambda(t_estado_gorv& e, const t_parametros_gorv& p,
                         const std::string& etiqueta) {
  if (e.parametros().tipo_lambda == t_modo_lambda::por_hormiga) {
    InformarAmbosOrdenes(e, p, etiqueta);
    return;
  }
  OrdenarFrente(e, OrdenFavorecido(e.lambda));
  EscribirInforme(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla), p.estadisticas);
  GuardarSoluciones(e, p.fichero_soluciones);
}

t_resultado_busqueda EjecutarGORV(const t_parametros_gorv& p, const t_configuracion& configuracion,
                                  MessageSink& mensajes, ReportSink* informes) {
  t_estado_gorv e(configuracion, mensajes, p);
  e.informes = informes;
  // Declared before the start-up so that its destructor runs on the early returns and on
  // exceptions as well, and after e so that it runs while e still exists.
  LiberarAlSalir liberar{e};
  if (const auto rechazo = IniciarEjecucion(e, p, "gorv", false)) return *rechazo;
  BucleIteraciones(e);
  const std::string etiqueta = Busqueda("gorv").etiqueta;
  if (e.frente_pareto.num_soluciones == 0) return SinSolucion(e, p, etiqueta);

  if (p.refinamiento) RefinarSoluciones(e);
  const std::int32_t soluciones = e.frente_pareto.num_soluciones;
  if (e.parametros().regla_transicion == t_regla::combinada) {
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

void BucleIteraciones(t_estado_gorv& e) {
  InicializarFeromonaDosTablas(e);
  // True only when every ant shares the same exponents: one lambda for the run, and the rule that
  // uses lambda.
  PrepararTablasRapidas(e, e.parametros().tipo_lambda == t_modo_lambda::constante &&
                               e.parametros().regla_transicion == t_regla::combinada);
  for (std::int32_t i = 0; e.Iteracion(i); ++i) {
    ReiniciarHormigas(e, e.parametros().recursos_unidad, e.parametros().salud_unidad);
    PasearHormigas(e, false, e.lambda, [&](t_hormiga& hormiga) {
      return CaminarHormiga(e, hormiga, e.celda_origen, e.celda_destino);
    });
    // Runs once the whole colony has walked, so the next iteration's ants are the first to meet
    // its effect.
    ActualizacionGlobal(e);
  }
}
