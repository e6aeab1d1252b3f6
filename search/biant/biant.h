#pragma once
// BiAnt: a bi-criteria colony that evaporates and deposits by its own rules. Its steps, for its
// entry and the tests.

#include "bicriterio.h"
#include "registro.h"

// BiAnt.
void BucleBiAnt(t_estado_gorv& e);
bool CaminarHormigaBiAnt(t_estado_gorv& e, t_hormiga& hormiga);
bool ReglaBiAnt(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                t_celda& elegida);
void EvaporarBiAnt(t_estado_gorv& e, float factor);
void DepositarBiAnt(t_estado_gorv& e);

// BiAnt.
t_resultado_busqueda EjecutarBiAnt(const t_parametros_gorv& parametros,
                                   const t_configuracion& configuracion, MessageSink& mensajes,
                                   ReportSink* informes = nullptr);
// Its row in the list of searches (registro.h).
extern const t_busqueda_registrada busqueda_biant;
