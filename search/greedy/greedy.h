#pragma once
// GreedyMO, the greedy baseline: one greedy path per iteration with a tabu list and
// backtracking. Its steps, for its entry and the tests.

#include <cstdint>

#include "bicriterio.h"
#include "registro.h"

// GreedyMO.
inline constexpr std::uint8_t limite_retrocesos = 100;
inline constexpr std::uint8_t periodo_tabu = 3;
void BucleGreedyMO(t_estado_gorv& e);
// One greedy path from the origin; true when it reached the target.
bool ConstruirCaminoGreedy(t_estado_gorv& e, t_solucion& solucion);
const t_celda& ElegirGreedy(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista);
std::int32_t CeldasAlcanzablesTabu(const t_estado_gorv& e, const t_celda& actual,
                                   const t_camino& camino, std::int32_t n,
                                   const t_camino& lista_tabu, t_alcanzables& lista,
                                   double recursos, double salud);

// The greedy baseline.
t_resultado_busqueda EjecutarGreedyMO(const t_parametros_gorv& parametros,
                                      const t_configuracion& configuracion, MessageSink& mensajes,
                                      ReportSink* informes = nullptr);
// Its row in the list of searches (registro.h).
extern const t_busqueda_registrada busqueda_greedy;
