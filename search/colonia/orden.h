#pragma once
// Ordering a front by one of its bi-criteria costs: a selection sort with swaps, so that the
// earliest of equal keys wins each position (not a stable sort).

#include <utility>
#include <vector>

template <typename Solucion>
void OrdenarPorCoste(std::vector<Solucion>& soluciones, bool por_recursos) {
  const auto clave = [&](const Solucion& s) { return por_recursos ? s.ff : s.fs; };
  for (std::size_t i = 0; i < soluciones.size(); ++i) {
    std::size_t minimo = i;
    for (std::size_t j = i + 1; j < soluciones.size(); ++j)
      if (clave(soluciones[j]) < clave(soluciones[minimo])) minimo = j;
    if (minimo != i) std::swap(soluciones[i], soluciones[minimo]);
  }
}
