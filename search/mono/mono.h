#pragma once
// monoGORV: an ant colony system on one aggregated cost, for comparison with the bi-criteria
// search. Its run state extends the bi-criteria one with its best path and its own evaluation;
// its steps are for its entry and the tests.

#include <utility>

#include "bicriterio.h"
#include "registro.h"

struct t_estado_mono : t_estado_gorv {
  using t_estado_gorv::t_estado_gorv;

  t_solucion mejor_solucion_mono;

  // One aggregated cost, in ff (fs is -1); local search and refinement evaluate with it.
  void Evaluar(t_solucion& solucion, double salud_unidad, double recursos_unidad) const override;
  // The path's two costs, as its report gives them, and not the aggregated cost.
  std::pair<double, double> CostesTrazados(const t_solucion& solucion) const override;
};

// The bi-criteria set-up with monoGORV's one heuristic table.
t_preparacion PrepararBusquedaMono(t_estado_mono& e, const std::string& fichero_mapa);

// monoGORV.
void BucleGORVmono(t_estado_mono& e);
bool CaminarHormigaMono(t_estado_mono& e, t_hormiga& hormiga);
bool ReglaMono(t_estado_mono& e, const t_celda& actual, const t_alcanzables& lista,
               t_celda& elegida);
void ActualizacionLocalMono(t_estado_mono& e, const t_celda& a, const t_celda& b);
void ActualizacionGlobalMono(t_estado_mono& e);
void EvaluarSolucionMono(const t_estado_mono& e, t_solucion& solucion);

// The search on one aggregated objective.
t_resultado_busqueda EjecutarGORVmono(const t_parametros_gorv& parametros,
                                      const t_configuracion& configuracion, MessageSink& mensajes,
                                      ReportSink* informes = nullptr);
// Its row in the list of searches (registro.h).
extern const t_busqueda_registrada busqueda_mono;
