// MOACS: one pheromone table for both objectives, reinitialised whenever the front's costs per
// cell fall far enough.
#include "moacs.h"
#include "caminata.h"
#include "ejecucion.h"
#include "informe.h"
#include "potencia.h"
#include "registro.h"

namespace {

// The rule with the heuristic exponents of the walk's lambda prepared by the caller, and the
// ant's own heuristic powers when it keeps them.
bool ReglaMOACSCon(t_estado_gorv& e, const t_exponentes_lambda& x, long double* propias,
                   const t_celda& actual, const t_alcanzables& lista, t_celda& elegida) {
  const t_registros_paso paso(e, actual);
  double v[t_alcanzables::capacidad];
  double total = 0.0;
  for (std::int32_t j = 0; j < lista.size(); ++j) {
    const std::size_t m = e.Movimiento(actual, lista[j]);
    long double hf, hs;
    PotenciasHeuristicas(e, paso, m, x, propias, hf, hs);
    // The single table feromona_f serves both objectives, and its value enters without an
    // exponent; lambda acts only through the two heuristic powers. The product is formed in long
    // double and narrowed once, so total sums exactly the values passed on.
    v[j] = double((long double)e.feromona_f[m] * hf * hs);
    total += v[j];
  }
  return ElegirPorValores(e, lista, v, total, true, elegida);
}

}  // namespace

// Works out the exponents on every call and uses no powers kept by an ant. CaminarHormigaMOACS
// avoids that cost by preparing both once per walk.
bool ReglaMOACS(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                t_celda& elegida) {
  return ReglaMOACSCon(e, ExponentesLambda(e), nullptr, actual, lista, elegida);
}

// Pulls the move's pheromone towards tau0_unica: with rho = 0.1, tau = 0.5 and a start value of
// 0.1 the result is 0.46.
void ActualizacionLocalMOACS(t_estado_gorv& e, const t_celda& a, const t_celda& b) {
  const double rho = e.configuracion.RHO;
  double& tau = e.feromona_f[e.Movimiento(a, b)];
  tau = (1.0 - rho) * tau + rho * double(e.tau0_unica);
}

// Only moves on the front's paths change; the others do not evaporate here. With rho = 0.1, f = 2,
// c = 5 and tau = 0.2 the entry becomes 0.18 + 0.01 = 0.19. A move shared by several solutions is
// updated once for each, in front order, so the later ones weigh more.
void ActualizacionGlobalMOACS(t_estado_gorv& e) {
  const double rho = e.configuracion.RHO;
  for (const t_solucion& s : e.frente_pareto.soluciones) {
    const double f = CosteDeposito(s.ff, e.configuracion.WEIGHT_EV1_HZ);
    const double c = CosteDeposito(s.fs, e.configuracion.WEIGHT_EV2_HZ);
    for (std::size_t k = 1; k < s.camino.size(); ++k) {
      double& tau = e.feromona_f[e.Movimiento(s.camino[k - 1], s.camino[k])];
      tau = (1.0 - rho) * tau + rho / (f * c);
    }
  }
}

// CaminarCon drives the walk and calls back for three things: choosing the next cell, the local
// update of a move, and the penalty on a move. e.lambda must be set before the call, as the
// exponents and the ant's powers are taken from it at the start.
bool CaminarHormigaMOACS(t_estado_gorv& e, t_hormiga& hormiga) {
  const double penalizacion = FactorPenalizacion(e.configuracion.RHO);
  // The ant's lambda holds for its whole walk.
  const t_exponentes_lambda exponentes = ExponentesLambda(e);
  long double* const propias = PotenciasPropias(e, hormiga, e.lambda);
  return CaminarCon(
      e, hormiga, e.celda_origen, e.celda_destino,
      [&](const t_celda& actual, const t_alcanzables& lista, std::int32_t, t_celda& siguiente) {
        return ReglaMOACSCon(e, exponentes, propias, actual, lista, siguiente);
      },
      [&](const t_celda& actual, const t_celda& siguiente) {
        ActualizacionLocalMOACS(e, actual, siguiente);
      },
      [&](const t_celda& a, const t_celda& b) { PenalizarMovimiento(e, a, b, penalizacion); });
}

// Lower costs give a higher start value: lambda = 0.5, f = 4, s = 9 and 100 cells give 1 / (2 *
// 100 * 3), about 0.00167.
float ValorInicialMOACS(const t_estado_gorv& e, long double f, long double s) {
  const long double lambda = e.lambda;
  const long double celdas = (long double)e.num_filas * (long double)e.num_columnas;
  return float(1.0L / (Potencia(f, lambda) * celdas * Potencia(s, 1.0L - lambda)));
}

void BucleMOACS(t_estado_gorv& e) {
  // There is no front yet, so the first start value comes from the two cost factors. It is set
  // before the table is filled and also serves as the target of the local update.
  e.tau0_unica = ValorInicialMOACS(e, factor_recursos, factor_salud);
  InicializarFeromona(e, -1.0f, e.tau0_unica);
  const bool por_hormiga = e.parametros().tipo_lambda == t_modo_lambda::por_hormiga;
  IterarComparacion(e, CaminarHormigaMOACS, [&](float lambda_ventana) {
    // With a lambda per ant, the window's lambda is put in place before ValorInicialMOACS reads
    // e.lambda below.
    if (por_hormiga) e.lambda = lambda_ventana;
    // An empty front has no mean, as n would be 0, and no paths to reinforce.
    if (e.frente_pareto.soluciones.empty()) return;

    // Mean costs per cell of the front decide between a fresh start and reinforcement.
    double suma_f = 0.0;
    double suma_s = 0.0;
    for (const t_solucion& s : e.frente_pareto.soluciones) {
      // The divisor counts cells, origin included: a cost of 12 on a path of 4 cells adds 3.
      suma_f += s.ff / double(s.camino.size());
      suma_s += s.fs / double(s.camino.size());
    }
    const double n = double(e.frente_pareto.soluciones.size());
    const float t = ValorInicialMOACS(e, (1.0 / n) * suma_f, (1.0 / n) * suma_s);
    // The start value can only rise during the loop. When it does, the learned pheromone is
    // discarded and the front is not reinforced in that pass; an equal or lower value leads to
    // reinforcement instead.
    if (t > e.tau0_unica) {
      e.tau0_unica = t;
      InicializarFeromona(e, -1.0f, e.tau0_unica);
    } else {
      ActualizacionGlobalMOACS(e);
    }
  });
}

t_resultado_busqueda EjecutarMOACS(const t_parametros_gorv& p, const t_configuracion& configuracion,
                                   MessageSink& mensajes, ReportSink* informes) {
  return EjecutarComparacion(p, configuracion, mensajes, informes, busqueda_moacs, BucleMOACS);
}

namespace {

std::string SerieMOACS(const t_nombre_serie& n, std::int32_t semilla) {
  return SufijoVariante("MOACS", n, semilla);
}

}  // namespace

const t_busqueda_registrada busqueda_moacs = {
    "moacs",           "MOACS",       "MultiObjective Ant Colony System",
    "_MOACS",          EjecutarMOACS, SerieMOACS,
    valores_sin_regla, {0, 2},        TablasComparacion};
