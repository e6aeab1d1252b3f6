#pragma once
// Local search and refinement over any kind of solution: the bi-criteria and the
// four-objective searches differ only in how they evaluate and compare.

#include <utility>
#include <vector>

#include "bicriterio.h"
#include "geometria.h"

namespace mejora_detalle {

inline bool Contiene(const t_alcanzables& lista, const t_celda& celda) {
  for (const t_celda& c : lista)
    if (MismaPosicion(c, celda)) return true;
  return false;
}

// The solution's numbers without its path, to undo a swap.
template <typename Solucion>
Solucion Valores(Solucion& solucion) {
  t_camino camino = std::move(solucion.camino);
  Solucion valores = solucion;
  solucion.camino = std::move(camino);
  return valores;
}

}  // namespace mejora_detalle

// `iteraciones_bl` attempts to swap an intermediate cell for one that fits between its path
// neighbours. `evaluar`(solucion) recomputes its numbers; a swap is undone when
// `deshacer`(nueva, anterior) says the new numbers are no improvement.
template <typename Solucion, typename Evaluar, typename Deshacer>
void BusquedaLocalCon(t_base_busqueda& b, Solucion& solucion, double salud_unidad,
                      double recursos_unidad, Evaluar&& evaluar, Deshacer&& deshacer) {
  t_camino& camino = solucion.camino;
  const std::int32_t n = std::int32_t(camino.size());
  if (n < 3) return;
  t_alcanzables l1, l2, l3, comunes;
  for (std::int32_t intento = 0; intento < b.parametros().iteraciones_bl; ++intento) {
    const std::int32_t i = b.generador.AleatorioEntero(n - 2) + 1;
    // What is left on arriving at position i; the same budget serves all three lists.
    const double recursos = recursos_unidad - CosteRecursosTramo(camino, 0, i);
    const double salud = salud_unidad - CosteSaludTramo(camino, 0, i);
    if (CeldasAlcanzables(b, camino[i], true, camino, l1, n, recursos, salud) == 0) continue;
    if (CeldasAlcanzables(b, camino[i + 1], true, camino, l2, n, recursos, salud) == 0) continue;
    if (CeldasAlcanzables(b, camino[i - 1], true, camino, l3, n, recursos, salud) == 0) continue;
    comunes.clear();
    for (const t_celda& c : l1)
      if (mejora_detalle::Contiene(l2, c) && mejora_detalle::Contiene(l3, c)) comunes.push_back(c);
    if (comunes.empty()) continue;

    const t_celda anterior = camino[i];
    const Solucion valores = mejora_detalle::Valores(solucion);
    camino[i] = comunes[b.generador.AleatorioEntero(comunes.size())];
    evaluar(solucion);
    if (deshacer(solucion, valores)) {
      t_camino conservado = std::move(solucion.camino);
      solucion = valores;
      solucion.camino = std::move(conservado);
      solucion.camino[i] = anterior;
    }
  }
}

// Shortens every path of the front by jumping to the furthest later cell adjacent to the
// current one; the shorter ones, evaluated by `evaluar`, are offered by `ofrecer` from the last
// to the first.
template <typename Solucion, typename Evaluar, typename Ofrecer>
void RefinarCon(const t_base_busqueda& b, const std::vector<Solucion>& soluciones,
                Evaluar&& evaluar, Ofrecer&& ofrecer) {
  std::vector<Solucion> refinadas;
  for (const Solucion& solucion : soluciones) {
    const t_camino& p = solucion.camino;
    const std::int32_t n = std::int32_t(p.size());
    if (n <= 2) continue;
    Solucion corta;
    corta.camino.push_back(p[0]);
    std::int32_t c = 0;
    while (c != n - 1) {
      // The next cell always qualifies.
      std::int32_t u = n - 1;
      while (u > c + 1 && !EsVecina(p[c].y, p[c].x, p[u].y, p[u].x, b.num_filas, b.num_columnas))
        --u;
      corta.camino.push_back(p[u]);
      c = u;
    }
    if (std::int32_t(corta.camino.size()) < n) {
      evaluar(corta);
      refinadas.push_back(std::move(corta));
    }
  }
  for (auto it = refinadas.rbegin(); it != refinadas.rend(); ++it) ofrecer(*it);
}
