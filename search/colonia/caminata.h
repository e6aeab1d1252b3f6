#pragma once
// What the walks and rules of every search share: the walk from origin to target, the
// roulette of the exploration branch and the greedy pick of the exploitation branch.

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "estado_gorv.h"
#include "generador.h"
#include "movimientos_internos.h"
#include "potencia.h"

// One iteration's ants in order, each the current ant while it walks: an ant whose
// `caminar`(hormiga) reaches the target hands its solution to `llegada`(solucion).
template <typename Estado, typename Caminar, typename Llegada>
void PasearColonia(Estado& e, Caminar&& caminar, Llegada&& llegada) {
  for (std::int32_t h = 0; h < e.parametros().num_hormigas; ++h) {
    e.hormiga_actual = h;
    auto& hormiga = e.hormigas[h];
    if (caminar(hormiga)) llegada(hormiga.solucion);
  }
}

// Walks an ant from the origin until it reaches the target or is stuck. `elegir`(actual, lista,
// n, siguiente) picks the next cell or returns false; `actualizar`(actual, siguiente) follows
// every step; a stuck ant calls `penalizar`(a, b) on every move it made.
template <typename Hormiga, typename Elegir, typename Actualizar, typename Penalizar>
bool CaminarCon(t_base_busqueda& e, Hormiga& hormiga, const t_celda& origen, const t_celda& destino,
                Elegir&& elegir, Actualizar&& actualizar, Penalizar&& penalizar) {
  t_camino& camino = hormiga.solucion.camino;
  camino.clear();
  camino.push_back(origen);
  if (++e.paseo_actual == 0) {
    std::fill(e.visitada.begin(), e.visitada.end(), 0u);
    e.paseo_actual = 1;
  }
  const auto marcar = [&](const t_celda& c) { e.visitada[e.Celda(c.y, c.x)] = e.paseo_actual; };
  const auto en_camino = [&](const t_celda& c) {
    return e.visitada[e.Celda(c.y, c.x)] == e.paseo_actual;
  };
  marcar(origen);

  t_celda actual = origen;
  t_alcanzables lista;
  while (true) {
    const std::int32_t n = CeldasAlcanzablesSi(e, actual, lista, hormiga.recursos_restantes,
                                               hormiga.salud_restante, en_camino);
    if (n == 0) {
      for (std::size_t i = 1; i < camino.size(); ++i) penalizar(camino[i - 1], camino[i]);
      return false;
    }
    t_celda siguiente;
    if (!elegir(actual, lista, n, siguiente)) return false;
    camino.push_back(siguiente);
    marcar(siguiente);
    hormiga.salud_restante -= CosteSaludPaso(actual, siguiente);
    hormiga.recursos_restantes -= CosteRecursosPaso(actual, siguiente);
    actualizar(actual, siguiente);
    actual = siguiente;
    if (MismaPosicion(actual, destino)) return true;
  }
}

// What a stuck ant's walk multiplies the pheromone of each of its moves by: 1 - 9 x `tasa`, the
// search's evaporation rate.
inline double FactorPenalizacion(float tasa) {
  return 1.0 - 9.0 * double(tasa);
}

// The first candidate at which the running sum of the shares reaches r, a fresh draw above 0;
// -1 when rounding keeps the sum below it.
template <typename Parte>
std::int32_t Ruleta(t_generador& generador, std::int32_t ultimo, Parte&& parte) {
  double r = 0.0;
  do {
    r = generador.AleatorioReal();
  } while (!(r > 0.0));
  double acumulado = 0.0;
  for (std::int32_t k = 0; k <= ultimo; ++k) {
    acumulado += parte(k);
    if (acumulado >= r) return k;
  }
  return -1;
}

// The candidate of greatest value, the earliest on ties; -1 when none is above zero.
template <typename T>
std::int32_t Mayor(const T* valores, std::int32_t ultimo) {
  T mejor = 0;
  std::int32_t elegido = -1;
  for (std::int32_t k = 0; k <= ultimo; ++k) {
    if (valores[k] > mejor) {
      mejor = valores[k];
      elegido = k;
    }
  }
  return elegido;
}

// The chosen candidate, or the message that there is none.
inline bool Elegir(MessageSink& mensajes, const char* sin_siguiente, const t_alcanzables& lista,
                   std::int32_t k, t_celda& elegida) {
  if (k < 0) {
    mensajes.show(sin_siguiente);
    return false;
  }
  elegida = lista[k];
  return true;
}

// The pseudo-random proportional choice once the move values `v` (summing to `total`) are
// known: their shares p, then, when `con_explotacion` and a draw does not exceed q0, the
// greatest share; otherwise the roulette over p / (sum of p). `sin_siguiente` when neither can
// choose (a zero sum leaves every share undefined).
inline bool ElegirProporcional(t_base_busqueda& b, const t_alcanzables& lista, const double* v,
                               double total, bool con_explotacion, const char* sin_siguiente,
                               t_celda& elegida) {
  const std::int32_t ultimo = lista.size() - 1;
  double p[t_alcanzables::capacidad];
  double suma = 0.0;
  for (std::int32_t j = 0; j <= ultimo; ++j) {
    p[j] = v[j] / total;
    suma += p[j];
  }
  const bool explotar =
      con_explotacion && b.generador.AleatorioReal() <= double(b.configuracion.q0);
  const std::int32_t k =
      explotar ? Mayor(p, ultimo)
               : Ruleta(b.generador, ultimo, [&](std::int32_t j) { return p[j] / suma; });
  return Elegir(b.mensajes, sin_siguiente, lista, k, elegida);
}

// The rule of MOACS and BiAnt once the move values are known: a lone candidate of value 0 is
// taken without a draw; a zero sum otherwise counts as 1.
inline bool ElegirPorValores(t_estado_gorv& e, const t_alcanzables& lista, const double* v,
                             double total, bool con_explotacion, t_celda& elegida) {
  if (total == 0.0 && lista.size() == 1) {
    elegida = lista[0];
    return true;
  }
  return ElegirProporcional(e, lista, v, total == 0.0 ? 1.0 : total, con_explotacion,
                            sin_siguiente_variantes, elegida);
}

// The power records of the moves out of a cell, made when an ant first stands there: the
// prepared map's powers when it has them, or the powers of the run's fixed exponents.
inline auto& PotenciasCelda(t_estado_gorv& e, std::size_t celda) {
  return e.potencias.De(celda, [&](auto& nuevos) {
    const std::size_t primero = celda * movimientos_por_celda;
    for (std::size_t h = 0; h < nuevos.size(); ++h) {
      t_potencias_movimiento& p = nuevos[h];
      if (e.potencias_preparadas != nullptr) {
        p.hf = (*e.potencias_preparadas)[primero + h].hf;
        p.hs = (*e.potencias_preparadas)[primero + h].hs;
      } else {
        p.hf = Potencia(e.heuristica_f[primero + h], e.exponente_hf);
        p.hs = Potencia(e.heuristica_s[primero + h], e.exponente_hs);
      }
      p.tf = p.ts = 0.0L;
      p.clave_f = p.clave_s = std::numeric_limits<double>::quiet_NaN();
    }
  });
}

// The records of the moves out of the cell a rule chooses from, looked up once for all its
// candidates; null when the run keeps none.
struct t_registros_paso {
  t_registros_paso(t_estado_gorv& e, const t_celda& actual)
      : primero(e.Celda(actual.y, actual.x) * movimientos_por_celda),
        registros(e.potencias.empty() ? nullptr
                                      : PotenciasCelda(e, primero / movimientos_por_celda).data()) {
  }
  std::size_t primero;  // the cell's first move
  t_potencias_movimiento* registros;
};

// The exponents a walk's lambda gives the pheromone and heuristic powers of its bi-criteria
// rule, prepared once for all its steps: the same powers as raising to the products.
struct t_exponentes_lambda {
  t_exponentes_lambda(long double alfa, long double beta, long double lambda)
      : tf(alfa * lambda),
        ts(alfa * (1.0L - lambda)),
        hf(beta * lambda),
        hs(beta * (1.0L - lambda)) {}
  t_exponente tf, ts, hf, hs;
};

// The exponents of the state's lambda as it stands, with the settings' alpha and beta.
inline t_exponentes_lambda ExponentesLambda(const t_estado_gorv& e) {
  return t_exponentes_lambda(e.configuracion.ALPHA, e.configuracion.BETA, e.lambda);
}

// At most this many powers in all the ants' own tables; a larger colony or map computes them
// afresh.
inline constexpr std::size_t limite_potencias_propias = std::size_t(1) << 21;

// The walking ant's own heuristic powers for `lambda` when the run has no fixed ones: null
// when the run's tables serve, or the colony's would take too much memory.
inline long double* PotenciasPropias(const t_estado_gorv& e, t_hormiga& hormiga,
                                     long double lambda) {
  const std::size_t n = 2 * e.heuristica_f.size();
  if (!e.potencias.empty() || n * e.hormigas.size() > limite_potencias_propias) return nullptr;
  if (hormiga.potencias_propias.size() != n || !(hormiga.lambda_potencias == lambda)) {
    hormiga.potencias_propias.assign(n, std::numeric_limits<long double>::quiet_NaN());
    hormiga.lambda_potencias = lambda;
  }
  return hormiga.potencias_propias.data();
}

// The heuristic powers of a move in a run without records, to the walk's exponents, kept in
// the ant's own table `propias` when it has one.
inline void PotenciasHeuristicas(const t_estado_gorv& e, std::size_t m,
                                 const t_exponentes_lambda& x, long double* propias,
                                 long double& hf, long double& hs) {
  if (propias == nullptr) {
    hf = Potencia(e.heuristica_f[m], x.hf);
    hs = Potencia(e.heuristica_s[m], x.hs);
    return;
  }
  long double& f = propias[2 * m];
  long double& s = propias[2 * m + 1];
  if (f != f) f = Potencia(e.heuristica_f[m], x.hf);
  if (s != s) s = Potencia(e.heuristica_s[m], x.hs);
  hf = f;
  hs = s;
}

// What a front solution's cost weighs in a deposit: cost / (2 x exposure weight) + cost / 2.
inline double CosteDeposito(double coste, float peso) {
  return coste / (2.0 * double(peso)) + coste / 2.0;
}

// A pheromone power kept in `valor` while its entry still holds `clave` (the exponent is the
// same for every ant of a run with constant lambda).
template <typename Exponente>
long double PotenciaGuardada(double& clave, long double& valor, double tau,
                             const Exponente& exponente) {
  if (clave != tau) {
    clave = tau;
    valor = Potencia(tau, exponente);
  }
  return valor;
}

// The pheromone powers of one walk to one exponent, by the bits of the value raised: entries
// no ant has touched, or all evaporated alike, hold the same value, whose power is then worked
// out once a walk. Every slot always holds the power of its key, so a hit is exact.
class t_memoria_feromona {
 public:
  explicit t_memoria_feromona(const t_exponente& exponente) : exponente_(exponente) {
    clave_.fill(0u);
    valor_.fill(::Potencia(0.0L, exponente_));
  }
  long double Potencia(double tau) {
    std::uint64_t bits;
    std::memcpy(&bits, &tau, sizeof bits);
    const std::size_t i = std::size_t((bits * 0x9e3779b97f4a7c15u) >> (64 - bits_indice));
    if (clave_[i] != bits) {
      clave_[i] = bits;
      valor_[i] = ::Potencia(tau, exponente_);
    }
    return valor_[i];
  }

 private:
  static constexpr int bits_indice = 6;
  t_exponente exponente_;
  std::array<std::uint64_t, std::size_t(1) << bits_indice> clave_;
  std::array<long double, std::size_t(1) << bits_indice> valor_;
};

// The memories of a walk's two pheromone exponents.
struct t_memorias_feromona {
  explicit t_memorias_feromona(const t_exponentes_lambda& x) : f(x.tf), s(x.ts) {}
  t_memoria_feromona f, s;
};

// The pheromone powers of a move in a run without records, to the walk's exponents, through
// the walk's memories when it has them.
inline void PotenciasFeromona(const t_estado_gorv& e, std::size_t m, const t_exponentes_lambda& x,
                              t_memorias_feromona* memorias, long double& tf, long double& ts) {
  if (memorias == nullptr) {
    tf = Potencia(e.feromona_f[m], x.tf);
    ts = Potencia(e.feromona_s[m], x.ts);
    return;
  }
  tf = memorias->f.Potencia(e.feromona_f[m]);
  ts = memorias->s.Potencia(e.feromona_s[m]);
}

// The heuristic powers of move m, one of the step's: from its record when the run keeps
// records, else as PotenciasHeuristicas gives them.
inline void PotenciasHeuristicas(t_estado_gorv& e, const t_registros_paso& paso, std::size_t m,
                                 const t_exponentes_lambda& x, long double* propias,
                                 long double& hf, long double& hs) {
  if (paso.registros == nullptr) {
    PotenciasHeuristicas(e, m, x, propias, hf, hs);
    return;
  }
  const t_potencias_movimiento& p = paso.registros[m - paso.primero];
  hf = p.hf;
  hs = p.hs;
}

// The four powers of move m, one of the step's, under one walk's exponents: from its record
// when the run keeps records, else as PotenciasFeromona and PotenciasHeuristicas give them.
inline void PotenciasMovimiento(t_estado_gorv& e, const t_registros_paso& paso, std::size_t m,
                                const t_exponentes_lambda& x, long double* propias,
                                t_memorias_feromona* memorias, long double& tf, long double& ts,
                                long double& hf, long double& hs) {
  if (paso.registros == nullptr) {
    PotenciasFeromona(e, m, x, memorias, tf, ts);
    PotenciasHeuristicas(e, m, x, propias, hf, hs);
    return;
  }
  t_potencias_movimiento& p = paso.registros[m - paso.primero];
  tf = PotenciaGuardada(p.clave_f, p.tf, e.feromona_f[m], x.tf);
  ts = PotenciaGuardada(p.clave_s, p.ts, e.feromona_s[m], x.ts);
  hf = p.hf;
  hs = p.hs;
}
