#pragma once
// What the walks and rules of every variant share: the walk from origin to target, the
// roulette of the exploration branch and the greedy pick of the exploitation branch.

#include "generador.h"
#include "movimientos_internos.h"

// Walks an ant from the origin until it reaches the target or is stuck. `elegir`(actual, lista,
// n, siguiente) picks the next cell or returns false; `actualizar`(actual, siguiente) follows
// every step. A stuck ant multiplies the pheromone of its moves by `penalizacion`.
template <typename Elegir, typename Actualizar>
bool CaminarCon(t_estado_gorv& e, t_hormiga& hormiga, const t_celda& origen, const t_celda& destino,
                double penalizacion, Elegir&& elegir, Actualizar&& actualizar) {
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
      for (std::size_t i = 1; i < camino.size(); ++i)
        PenalizarMovimiento(e, camino[i - 1], camino[i], penalizacion);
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
