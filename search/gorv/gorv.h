#pragma once
// GORV, the bi-criteria ant colony search: its loop, its walk and its two state transition
// rules, for its entry and the tests. The colony steps it shares with the other bi-criteria
// searches are in the colony core (bicriterio.h).

#include <cstdint>

#include "bicriterio.h"
#include "registro.h"

void BucleIteraciones(t_estado_gorv& e);
bool CaminarHormiga(t_estado_gorv& e, t_hormiga& hormiga, const t_celda& origen,
                    const t_celda& destino);
// The current ant's lambda.
double LambdaHormiga(const t_estado_gorv& e);
// Both rules return false, after the message "ERROR: there is no Next node in the list",
// when they cannot choose.
bool ReglaCombinada(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                    std::int32_t ultimo, t_celda& elegida, std::int32_t n);
bool ReglaDominancia(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                     std::int32_t ultimo, t_celda& elegida, std::int32_t n);

// The bi-criteria search.
t_resultado_busqueda EjecutarGORV(const t_parametros_gorv& parametros,
                                  const t_configuracion& configuracion, MessageSink& mensajes,
                                  ReportSink* informes = nullptr);
// Its row in the list of searches (registro.h).
extern const t_busqueda_registrada busqueda_gorv;
