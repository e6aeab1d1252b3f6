// BiAnt: random-proportional choice with lambda on pheromone and heuristic alike, no local
// update, evaporation and an additive deposit after each iteration.
#include "biant.h"
#include "caminata.h"
#include "ejecucion.h"
#include "informe.h"
#include "registro.h"

namespace {

// The rule with the exponents of the walk's lambda prepared by the caller, and the ant's own
// heuristic powers when it keeps them.
bool ReglaBiAntCon(t_estado_gorv& e, const t_exponentes_lambda& x, long double* propias,
                   t_memorias_feromona* memorias, const t_celda& actual, const t_alcanzables& lista,
                   t_celda& elegida) {
  const t_registros_paso paso(e, actual);
  double v[t_alcanzables::capacidad];
  double total = 0.0;
  for (std::int32_t j = 0; j < lista.size(); ++j) {
    const std::size_t m = e.Movimiento(actual, lista[j]);
    long double tf, ts, hf, hs;
    PotenciasMovimiento(e, paso, m, x, propias, memorias, tf, ts, hf, hs);
    // The four powers are multiplied in long double and narrowed to double once, at the end. v[j]
    // stays lined up with lista[j], and total holds the sum of the weights; with an empty list it
    // reaches the choice as 0.
    v[j] = double(tf * ts * hf * hs);
    total += v[j];
  }
  return ElegirPorValores(e, lista, v, total, false, elegida);
}

}  // namespace

// A single step on its own: the exponents are worked out from the state on this call and no
// memories are passed, whereas CaminarHormigaBiAnt prepares both once for a whole walk.
bool ReglaBiAnt(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                t_celda& elegida) {
  return ReglaBiAntCon(e, ExponentesLambda(e), nullptr, nullptr, actual, lista, elegida);
}

void EvaporarBiAnt(t_estado_gorv& e, float factor) {
  for (std::vector<double>* tabla : {&e.feromona_f, &e.feromona_s})
    for (double& tau : *tabla) {
      // The factor is the share that stays, not the share lost: with 0.9, a trail of 2.0 becomes
      // 1.8. The floor keeps a trail from fading below feromona_minima however many iterations
      // pass.
      tau = tau * double(factor);
      if (tau < feromona_minima) tau = feromona_minima;
    }
}

void DepositarBiAnt(t_estado_gorv& e) {
  for (const t_solucion& s : e.frente_pareto.soluciones) {
    const double f = CosteDeposito(s.ff, e.configuracion.WEIGHT_EV1_HZ);
    const double c = CosteDeposito(s.fs, e.configuracion.WEIGHT_EV2_HZ);
    // Starts at 1 because each deposit belongs to a pair of consecutive cells: a path of 4 cells
    // marks 3 moves, and one of a single cell marks none. With f = 20 and c = 5, each move gains
    // 0.05 in one table and 0.2 in the other, and solutions sharing a move add up there.
    for (std::size_t k = 1; k < s.camino.size(); ++k) {
      const std::size_t m = e.Movimiento(s.camino[k - 1], s.camino[k]);
      e.feromona_f[m] += 1.0 / f;
      e.feromona_s[m] += 1.0 / c;
    }
  }
}

bool CaminarHormigaBiAnt(t_estado_gorv& e, t_hormiga& hormiga) {
  const double penalizacion = FactorPenalizacion(e.configuracion.RHO);
  // The ant's lambda holds for its whole walk.
  const t_exponentes_lambda exponentes = ExponentesLambda(e);
  long double* const propias = PotenciasPropias(e, hormiga, e.lambda);
  // Built from this walk's exponents, so it must not be kept for an ant with another lambda.
  t_memorias_feromona memorias(exponentes);
  return CaminarCon(
      e, hormiga, e.celda_origen, e.celda_destino,
      [&](const t_celda& actual, const t_alcanzables& lista, std::int32_t, t_celda& siguiente) {
        return ReglaBiAntCon(e, exponentes, propias, &memorias, actual, lista, siguiente);
      },
      [](const t_celda&, const t_celda&) {},
      [&](const t_celda& a, const t_celda& b) { PenalizarMovimiento(e, a, b, penalizacion); });
}

void BucleBiAnt(t_estado_gorv& e) {
  InicializarFeromonaDosTablas(e);
  // Evaporation comes before the deposit, so what this iteration lays down is not decayed until
  // the next one. RHO is the share lost, hence 1 - RHO as the factor.
  IterarComparacion(e, CaminarHormigaBiAnt, [&](float) {
    EvaporarBiAnt(e, float(1.0 - double(e.configuracion.RHO)));
    DepositarBiAnt(e);
  });
}

t_resultado_busqueda EjecutarBiAnt(const t_parametros_gorv& p, const t_configuracion& configuracion,
                                   MessageSink& mensajes, ReportSink* informes) {
  return EjecutarComparacion(p, configuracion, mensajes, informes, busqueda_biant, BucleBiAnt);
}

namespace {

std::string SerieBiAnt(const t_nombre_serie& n, std::int32_t semilla) {
  return SufijoVariante("BiAnt", n, semilla);
}

}  // namespace

// The values are matched to the row's fields by position, so their order matters. The extern
// declaration in biant.h gives this const object external linkage; without it the row would be
// private to this source.
const t_busqueda_registrada busqueda_biant = {"biant",           "BiAnt",       "Bicriterion Ant",
                                              "_BiAnt",          EjecutarBiAnt, SerieBiAnt,
                                              valores_sin_regla, {1, 2},        TablasComparacion};
