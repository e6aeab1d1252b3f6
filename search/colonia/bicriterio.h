#pragma once
// The colony steps the bi-criteria searches share (GORV, monoGORV, MOACS, BiAnt, GreedyMO), for
// their folders and the tests: set-up, moves, ants, pheromone, archive, local search. Every
// routine works on one run state; none knows which search runs it.

#include <cstdint>
#include <string>
#include <utility>

#include "comun.h"
#include "estado_gorv.h"

// Writes the front to the solutions file and, outside batch mode, says how many were saved.
void GuardarSoluciones(t_estado_gorv& e, const std::string& fichero_soluciones);

// Set-up.
t_preparacion PrepararBusqueda(t_estado_gorv& e, const std::string& fichero_mapa);
// Sizes the bi-criteria tables: the move tables, the colony, the front.
void ReservarTablas(t_estado_gorv& e);
void LiberarTablas(t_estado_gorv& e);
double HeuristicaRapida(const t_estado_gorv& e, std::int32_t fila, std::int32_t columna,
                        std::int32_t k, std::int32_t l);
double HeuristicaSegura(const t_estado_gorv& e, std::int32_t fila, std::int32_t columna,
                        std::int32_t k, std::int32_t l);
double HeuristicaMono(const t_estado_gorv& e, std::int32_t fila, std::int32_t columna,
                      std::int32_t k, std::int32_t l);
void CalcularHeuristicas(t_estado_gorv& e);
void CalcularHeuristicaMono(t_estado_gorv& e);

// Moves and evaluation.
void EvaluarSolucion(const t_base_busqueda& e, t_solucion& solucion, double salud_unidad,
                     double recursos_unidad);

// Ants and transition rules.
void ReiniciarHormigas(t_estado_gorv& e, double recursos_unidad, double salud_unidad);
// The run's fixed values that speed the walk up: the steps out of every cell and, when
// `potencias_fijas` (lambda is the same for every ant), the heuristic powers of every move and
// the pheromone power caches.
void PrepararTablasRapidas(t_estado_gorv& e, bool potencias_fijas);

// Pheromone.
void InicializarFeromona(t_estado_gorv& e, float tau0_s, float tau0_f);
// tau0_f = 1 / (cells x factor_recursos) and tau0_s = 1 / (cells x factor_salud), as singles,
// and both tables set to them: the start of GORV and BiAnt.
void InicializarFeromonaDosTablas(t_estado_gorv& e);
void ActualizacionLocal(t_estado_gorv& e, const t_celda& a, const t_celda& b);
void ActualizacionGlobal(t_estado_gorv& e);
void PenalizarMovimiento(t_estado_gorv& e, const t_celda& a, const t_celda& b, double factor);

// The Pareto archive.
bool EsNoDominada(const t_frente_pareto& frente, const t_solucion& candidata);
void InsertarEnFrente(t_frente_pareto& frente, const t_solucion& candidata);
void OrdenarFrente(t_estado_gorv& e, t_orden_frente orden);
void EstadisticasFrente(t_estado_gorv& e);

// Local search and refinement.
void BusquedaLocal(t_estado_gorv& e, t_solucion& solucion, double salud_unidad,
                   double recursos_unidad);
void RefinarSoluciones(t_estado_gorv& e);

// Per-ant lambda of the comparison searches, h / (ants - 1) as a single; a single ant keeps
// `lambda`.
float LambdaPorHormiga(std::int32_t hormiga, std::int32_t num_hormigas, float lambda);
