#pragma once
// The steps of the comparison searches over the GORV run state, for their entries (busqueda.h)
// and the tests: monoGORV (one aggregated objective), MOACS, BiAnt and the greedy baseline
// GreedyMO. Each reads the values of the parameters record that it searches with; the report
// names take the rest from it too.

#include <cstdint>

#include "gorv.h"

// monoGORV.
void BucleGORVmono(t_estado_gorv& e);
bool CaminarHormigaMono(t_estado_gorv& e, t_hormiga& hormiga);
bool ReglaMono(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
               t_celda& elegida);
void ActualizacionLocalMono(t_estado_gorv& e, const t_celda& a, const t_celda& b);
void ActualizacionGlobalMono(t_estado_gorv& e);
void EvaluarSolucionMono(const t_estado_gorv& e, t_solucion& solucion);

// MOACS.
void BucleMOACS(t_estado_gorv& e);
bool CaminarHormigaMOACS(t_estado_gorv& e, t_hormiga& hormiga);
bool ReglaMOACS(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                t_celda& elegida);
void ActualizacionLocalMOACS(t_estado_gorv& e, const t_celda& a, const t_celda& b);
void ActualizacionGlobalMOACS(t_estado_gorv& e);
// 1 / (F^lambda x n x S^(1 - lambda)) as a single, n the number of cells.
float ValorInicialMOACS(const t_estado_gorv& e, long double f, long double s);

// BiAnt.
void BucleBiAnt(t_estado_gorv& e);
bool CaminarHormigaBiAnt(t_estado_gorv& e, t_hormiga& hormiga);
bool ReglaBiAnt(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                t_celda& elegida);
void EvaporarBiAnt(t_estado_gorv& e, float factor);
void DepositarBiAnt(t_estado_gorv& e);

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

// Per-ant lambda of the variants, h / (ants - 1) as a single; a single ant keeps `lambda`.
float LambdaPorHormiga(std::int32_t hormiga, std::int32_t num_hormigas, float lambda);
