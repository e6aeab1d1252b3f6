// GORV's walk and its two state transition rules.
#include <optional>

#include "caminata.h"
#include "gorv.h"
#include "potencia.h"

namespace {

// The combined rule with the exponents of the walk's lambda prepared by the caller, and the
// ant's own heuristic powers when it keeps them.
bool ReglaCombinadaCon(t_estado_gorv& e, const t_exponentes_lambda& x, long double* propias,
                       t_memorias_feromona* memorias, const t_celda& actual,
                       const t_alcanzables& lista, std::int32_t ultimo, t_celda& elegida) {
  const t_registros_paso paso(e, actual);
  double w[t_alcanzables::capacidad];
  double total = 0.0;
  for (std::int32_t k = 0; k <= ultimo; ++k) {
    const std::size_t m = e.Movimiento(actual, lista[k]);
    long double tf, ts, hf, hs;
    PotenciasMovimiento(e, paso, m, x, propias, memorias, tf, ts, hf, hs);
    w[k] = double(tf * ts * hf * hs);
    total += w[k];
  }
  return ElegirProporcional(e, lista, w, total, true, sin_siguiente_gorv, elegida);
}

t_exponentes_lambda ExponentesHormiga(const t_estado_gorv& e) {
  return t_exponentes_lambda(e.configuracion.ALPHA, e.configuracion.BETA, LambdaHormiga(e));
}

// The dominance rule with its two exponents prepared by the caller, once a walk.
bool ReglaDominanciaCon(t_estado_gorv& e, const t_exponente& alfa, const t_exponente& beta,
                        const t_celda& actual, const t_alcanzables& lista, std::int32_t ultimo,
                        t_celda& elegida) {
  // Each product is rounded to double once, as the combined rule's weight is, so two products
  // equal as doubles are a tie.
  double a[t_alcanzables::capacidad];
  double b[t_alcanzables::capacidad];
  for (std::int32_t k = 0; k <= ultimo; ++k) {
    const std::size_t m = e.Movimiento(actual, lista[k]);
    a[k] = double(Potencia(e.feromona_f[m], alfa) * Potencia(e.heuristica_f[m], beta));
    b[k] = double(Potencia(e.feromona_s[m], alfa) * Potencia(e.heuristica_s[m], beta));
  }
  // Each pair compared once, for both of its dominances.
  std::int32_t puntos[t_alcanzables::capacidad];
  for (std::int32_t k = 0; k <= ultimo; ++k) puntos[k] = 1;
  for (std::int32_t k = 0; k <= ultimo; ++k) {
    for (std::int32_t j = k + 1; j <= ultimo; ++j) {
      puntos[k] += std::int32_t((a[k] >= a[j] && b[k] > b[j]) || (a[k] > a[j] && b[k] >= b[j]));
      puntos[j] += std::int32_t((a[j] >= a[k] && b[j] > b[k]) || (a[j] > a[k] && b[j] >= b[k]));
    }
  }
  std::int32_t total = 0;
  for (std::int32_t k = 0; k <= ultimo; ++k) total += puntos[k];

  const std::int32_t k =
      e.generador.AleatorioReal() > double(e.configuracion.q0)
          ? Ruleta(e.generador, ultimo,
                   [&](std::int32_t j) { return double(puntos[j]) / double(total); })
          : Mayor(puntos, ultimo);
  return Elegir(e.mensajes, sin_siguiente_gorv, lista, k, elegida);
}

}  // namespace

bool CaminarHormiga(t_estado_gorv& e, t_hormiga& hormiga, const t_celda& origen,
                    const t_celda& destino) {
  const bool combinada = e.parametros().regla_transicion == t_regla::combinada;
  const double penalizacion = FactorPenalizacion(e.configuracion.RHO);
  // The ant's lambda holds for its whole walk.
  const long double lambda = LambdaHormiga(e);
  const t_exponentes_lambda exponentes(e.configuracion.ALPHA, e.configuracion.BETA, lambda);
  long double* const propias = combinada ? PotenciasPropias(e, hormiga, lambda) : nullptr;
  // Only the combined rule without records raises pheromone through the walk's memories.
  std::optional<t_memorias_feromona> memorias;
  if (combinada && e.potencias.empty()) memorias.emplace(exponentes);
  const t_exponente alfa(e.configuracion.ALPHA);
  const t_exponente beta(e.configuracion.BETA);
  return CaminarCon(
      e, hormiga, origen, destino,
      [&](const t_celda& actual, const t_alcanzables& lista, std::int32_t n, t_celda& siguiente) {
        return combinada
                   ? ReglaCombinadaCon(e, exponentes, propias, memorias ? &*memorias : nullptr,
                                       actual, lista, n - 1, siguiente)
                   : ReglaDominanciaCon(e, alfa, beta, actual, lista, n - 1, siguiente);
      },
      [&](const t_celda& actual, const t_celda& siguiente) {
        ActualizacionLocal(e, actual, siguiente);
      },
      [&](const t_celda& a, const t_celda& b) { PenalizarMovimiento(e, a, b, penalizacion); });
}

double LambdaHormiga(const t_estado_gorv& e) {
  // A single ant is both the first and the last: it keeps the run's lambda.
  if (e.parametros().tipo_lambda == t_modo_lambda::constante || e.parametros().num_hormigas < 2)
    return e.lambda;
  return double(e.hormiga_actual) / double(e.parametros().num_hormigas - 1);
}

bool ReglaCombinada(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                    std::int32_t ultimo, t_celda& elegida, std::int32_t /*n*/) {
  return ReglaCombinadaCon(e, ExponentesHormiga(e), nullptr, nullptr, actual, lista, ultimo,
                           elegida);
}

bool ReglaDominancia(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                     std::int32_t ultimo, t_celda& elegida, std::int32_t /*n*/) {
  return ReglaDominanciaCon(e, t_exponente(e.configuracion.ALPHA),
                            t_exponente(e.configuracion.BETA), actual, lista, ultimo, elegida);
}
