#pragma once
// The opening and the endings that every run entry shares.

#include <optional>
#include <string>

#include "gorv.h"

// Seeds the generator, stores the run's parameters (all of them: the report names of entries
// that do not search with some still describe the run) and sets the map up. Returns the result
// to give back at once when the run cannot start.
std::optional<t_resultado_busqueda> IniciarEjecucion(t_estado_gorv& e, const t_parametros_gorv& p,
                                                     bool modo_mono);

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
