#pragma once
// The opening and the endings that every run entry shares.

#include <optional>
#include <string>

#include "comprobacion.h"
#include "gorv.h"
#include "registro.h"
#include "variantes.h"

// Checks the parameters search `id` takes and RHO (std::invalid_argument), seeds the
// generator and sets the map up with `preparar`(). Returns the result to give back at once
// when the map cannot be searched.
template <typename Preparar>
std::optional<t_resultado_busqueda> IniciarEjecucionCon(t_base_busqueda& b,
                                                        const t_parametros_gorv& p, const char* id,
                                                        Preparar&& preparar) {
  ComprobarParametros(p, Busqueda(id).valores);
  ComprobarRHO(b.configuracion);
  b.generador.estado_aleatorio = std::uint32_t(p.semilla);
  b.celda_origen.altura = 2147483647;
  b.celda_destino.altura = 2147483647;
  switch (preparar()) {
    case t_preparacion::sin_origen_o_destino:
      b.mensajes.show("There is no Origin or Destination Point in the Map saved in the File");
      return t_resultado_busqueda{0, true};
    case t_preparacion::rechazada: return t_resultado_busqueda{0, true};
    case t_preparacion::lista: break;
  }
  return std::nullopt;
}

// The bi-criteria opening of search `id`, in the single-objective mode or not.
std::optional<t_resultado_busqueda> IniciarEjecucion(t_estado_gorv& e, const t_parametros_gorv& p,
                                                     const char* id, bool modo_mono);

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
struct LiberarAlSalir {
  t_estado_gorv& e;
  ~LiberarAlSalir() { LiberarTablas(e); }
};

// One iteration's ants in order: an ant whose `caminar`(hormiga) reaches the target is
// evaluated, improved when local search is on and offered to the front. With lambda per ant
// each ant walks with its own, h / (ants - 1).
template <typename Caminar>
void PasearHormigas(t_estado_gorv& e, bool lambda_por_hormiga, float lambda_ventana,
                    Caminar&& caminar) {
  for (std::int32_t h = 0; h < e.parametros().num_hormigas; ++h) {
    e.hormiga_actual = h;
    if (lambda_por_hormiga)
      e.lambda = LambdaPorHormiga(h, e.parametros().num_hormigas, lambda_ventana);
    t_solucion& solucion = e.hormigas[h].solucion;
    if (!caminar(e.hormigas[h])) continue;
    EvaluarSolucion(e, solucion, e.parametros().salud_unidad, e.parametros().recursos_unidad);
    if (e.parametros().busqueda_local)
      BusquedaLocal(e, solucion, e.parametros().salud_unidad, e.parametros().recursos_unidad);
    if (EsNoDominada(e.frente_pareto, solucion)) InsertarEnFrente(e.frente_pareto, solucion);
  }
}

// The entry of MOACS and BiAnt (search `id`): the common opening, their loop `bucle`(e), then
// the endings by lambda mode under the search's report tag.
template <typename Bucle>
t_resultado_busqueda EjecutarComparacion(const t_parametros_gorv& p,
                                         const t_configuracion& configuracion,
                                         MessageSink& mensajes, ReportSink* informes,
                                         const char* id, Bucle&& bucle) {
  t_estado_gorv e(configuracion, mensajes, p);
  e.informes = informes;
  LiberarAlSalir liberar{e};
  if (const auto rechazo = IniciarEjecucion(e, p, id, false)) return *rechazo;
  bucle(e);
  const std::string etiqueta = Busqueda(id).etiqueta;
  if (e.frente_pareto.num_soluciones == 0) return SinSolucion(e, p, etiqueta);
  if (p.refinamiento) RefinarSoluciones(e);
  const std::int32_t soluciones = e.frente_pareto.num_soluciones;
  if (p.estadisticas) EstadisticasFrente(e);
  InformarSegunLambda(e, p, etiqueta);
  return {soluciones, false};
}
