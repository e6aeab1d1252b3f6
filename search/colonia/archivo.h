#pragma once
// The archive of non-dominated solutions, for either search's front: a candidate enters when no
// member dominates or equals it; it goes in first, the members it dominates leave and the rest
// keep their order.

#include <algorithm>
#include <cstdint>

template <typename Frente, typename Solucion, typename Domina, typename Iguales>
bool NoDominadaEn(const Frente& frente, const Solucion& candidata, Domina&& domina,
                  Iguales&& iguales) {
  for (const Solucion& s : frente.soluciones)
    if (domina(s, candidata) || iguales(candidata, s)) return false;
  return true;
}

template <typename Frente, typename Solucion, typename Domina>
void InsertarEn(Frente& frente, const Solucion& candidata, Domina&& domina) {
  auto& soluciones = frente.soluciones;
  soluciones.erase(std::remove_if(soluciones.begin(), soluciones.end(),
                                  [&](const Solucion& s) { return domina(candidata, s); }),
                   soluciones.end());
  soluciones.insert(soluciones.begin(), candidata);
  frente.num_soluciones = std::int32_t(soluciones.size());
}
