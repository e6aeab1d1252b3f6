#pragma once
// The run frame: the opening, the colony loop and the endings that the run entries share. An
// entry hands it its registry row, its state's set-up and its search.

#include <optional>
#include <string>

#include "bicriterio.h"
#include "caminata.h"
#include "comprobacion.h"
#include "registro.h"
#include "traza.h"

// Checks the parameters search `fila` takes and RHO (std::invalid_argument) and the files the run
// will write (ErrorFichero), seeds the generator and sets the map up with `preparar`(). Returns
// the result to give back at once when the map cannot be searched.
template <typename Preparar>
std::optional<t_resultado_busqueda> IniciarEjecucionCon(t_base_busqueda& b,
                                                        const t_parametros_gorv& p,
                                                        const t_busqueda_registrada& fila,
                                                        Preparar&& preparar) {
  ComprobarParametros(p, fila.valores);
  ComprobarRHO(b.configuracion);
  ComprobarSalidas(p);
  b.generador.estado_aleatorio = std::uint32_t(p.semilla);
  if (!MapaListo(b, preparar())) return t_resultado_busqueda{0, true};
  return std::nullopt;
}

// No solution: the message outside batch mode, every statistic at -1, the report line.
t_resultado_busqueda SinSolucion(t_estado_gorv& e, const t_parametros_gorv& p,
                                 const std::string& etiqueta);

// Lambda 0.5, the front reported ordered both ways (tags etiqueta + "_(+r)" and "_(+s)"), then
// saved safest first.
void InformarAmbosOrdenes(t_estado_gorv& e, const t_parametros_gorv& p,
                          const std::string& etiqueta);

// With constant lambda the front ordered by the favoured objective, reported under
// `etiqueta` and saved; with lambda per ant both orders as above.
void InformarSegunLambda(t_estado_gorv& e, const t_parametros_gorv& p, const std::string& etiqueta);

// Releases the run's tables on every way out, exceptions included.
template <typename Estado>
struct LiberarAlSalir {
  Estado& e;
  ~LiberarAlSalir() { LiberarTablas(e); }
};

// A run entry's frame: the run state over the caller's parameters, its tables released on every
// way out, the opening of search `fila` with `preparar`(e); then `buscar`(e) makes the run and
// gives its result, and the trace, if the run keeps one, is saved after the run's files.
template <typename Estado, typename Preparar, typename Buscar>
t_resultado_busqueda EjecutarCon(const t_busqueda_registrada& fila, const t_parametros_gorv& p,
                                 const t_configuracion& configuracion, MessageSink& mensajes,
                                 ReportSink* informes, Preparar&& preparar, Buscar&& buscar) {
  Estado e(configuracion, mensajes, p);
  e.informes = informes;
  LiberarAlSalir<Estado> liberar{e};
  if (const auto rechazo = IniciarEjecucionCon(e, p, fila, [&] { return preparar(e); }))
    return *rechazo;
  const t_resultado_busqueda resultado = buscar(e);
  GuardarTraza(e.traza, p.fichero_soluciones);
  return resultado;
}

// The frame of the searches over the bi-criteria run state as PrepararBusqueda sets it up.
template <typename Buscar>
t_resultado_busqueda EjecutarGORVCon(const t_busqueda_registrada& fila, const t_parametros_gorv& p,
                                     const t_configuracion& configuracion, MessageSink& mensajes,
                                     ReportSink* informes, Buscar&& buscar) {
  return EjecutarCon<t_estado_gorv>(
      fila, p, configuracion, mensajes, informes,
      [&](t_estado_gorv& e) { return PrepararBusqueda(e, p.fichero_mapa); }, buscar);
}

// One iteration's ants in order: an ant whose `caminar`(hormiga) reaches the target is
// evaluated, improved when local search is on and offered to the front. With lambda per ant
// each ant walks with its own, h / (ants - 1).
template <typename Caminar>
void PasearHormigas(t_estado_gorv& e, bool lambda_por_hormiga, float lambda_ventana,
                    Caminar&& caminar) {
  const t_parametros_gorv& p = e.parametros();
  PasearColonia(
      e,
      [&](t_hormiga& hormiga) {
        if (lambda_por_hormiga)
          e.lambda = LambdaPorHormiga(e.hormiga_actual, p.num_hormigas, lambda_ventana);
        return caminar(hormiga);
      },
      [&](t_solucion& solucion) {
        EvaluarSolucion(e, solucion, p.salud_unidad, p.recursos_unidad);
        if (p.busqueda_local) BusquedaLocal(e, solucion, p.salud_unidad, p.recursos_unidad);
        if (EsNoDominada(e.frente_pareto, solucion)) InsertarEnFrente(e.frente_pareto, solucion);
      });
}

// The colony's iterations over the bi-criteria state: each resets the ants, walks them in
// order with `caminar`(hormiga), each with its own lambda when `lambda_por_hormiga`, and ends
// with `al_final`(lambda_ventana), lambda_ventana the run's lambda as the loop began.
template <typename Caminar, typename AlFinal>
void IterarColonia(t_estado_gorv& e, bool lambda_por_hormiga, Caminar&& caminar,
                   AlFinal&& al_final) {
  const float lambda_ventana = e.lambda;
  for (std::int32_t i = 0; e.Iteracion(i, LeerFrente(e.frente_pareto)); ++i) {
    ReiniciarHormigas(e, e.parametros().recursos_unidad, e.parametros().salud_unidad);
    PasearHormigas(e, lambda_por_hormiga, lambda_ventana, caminar);
    al_final(lambda_ventana);
  }
}

// The iterations of MOACS and BiAnt: the fixed tables, with the heuristic powers fixed unless
// each ant walks with its own lambda, then the colony's iterations, each ant walked with
// `caminar`(e, hormiga), each iteration ended with `al_final`(lambda_ventana).
template <typename Caminar, typename AlFinal>
void IterarComparacion(t_estado_gorv& e, Caminar&& caminar, AlFinal&& al_final) {
  const bool por_hormiga = e.parametros().tipo_lambda == t_modo_lambda::por_hormiga;
  PrepararTablasRapidas(e, !por_hormiga);
  IterarColonia(
      e, por_hormiga, [&](t_hormiga& hormiga) { return caminar(e, hormiga); }, al_final);
}

// The endings of MOACS and BiAnt under search `fila`'s report tag: refinement, statistics and the
// reports by lambda mode.
t_resultado_busqueda TerminarComparacion(t_estado_gorv& e, const t_busqueda_registrada& fila);

// What a prepared map sets up for the runs of MOACS and BiAnt: the bi-criteria tables, and the
// powers of the run's lambda when it is the same for every ant.
inline t_tablas_preparadas TablasComparacion(const t_parametros_gorv& p) {
  return {true, false, false, p.tipo_lambda == t_modo_lambda::constante};
}

// The entry of MOACS and BiAnt (search `fila`): the common opening, their loop `bucle`(e), then
// the endings by lambda mode under the search's report tag.
template <typename Bucle>
t_resultado_busqueda EjecutarComparacion(const t_parametros_gorv& p,
                                         const t_configuracion& configuracion,
                                         MessageSink& mensajes, ReportSink* informes,
                                         const t_busqueda_registrada& fila, Bucle&& bucle) {
  return EjecutarGORVCon(fila, p, configuracion, mensajes, informes, [&](t_estado_gorv& e) {
    bucle(e);
    return TerminarComparacion(e, fila);
  });
}
