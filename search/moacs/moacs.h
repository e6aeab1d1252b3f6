#pragma once
// MOACS: one pheromone table for both objectives, reinitialised whenever the front's costs per
// cell fall far enough. Its steps, for its entry and the tests.

#include "bicriterio.h"
#include "registro.h"

// MOACS.
void BucleMOACS(t_estado_gorv& e);
bool CaminarHormigaMOACS(t_estado_gorv& e, t_hormiga& hormiga);
bool ReglaMOACS(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                t_celda& elegida);
void ActualizacionLocalMOACS(t_estado_gorv& e, const t_celda& a, const t_celda& b);
void ActualizacionGlobalMOACS(t_estado_gorv& e);
// 1 / (F^lambda x n x S^(1 - lambda)) as a single, n the number of cells.
float ValorInicialMOACS(const t_estado_gorv& e, long double f, long double s);

// MOACS.
t_resultado_busqueda EjecutarMOACS(const t_parametros_gorv& parametros,
                                   const t_configuracion& configuracion, MessageSink& mensajes,
                                   ReportSink* informes = nullptr);
// Its row in the list of searches (registro.h).
extern const t_busqueda_registrada busqueda_moacs;
