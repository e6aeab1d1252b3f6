#pragma once
// The run generator: a 32-bit linear congruential generator seeded per run. Every draw of a
// search comes from it, in the order the search makes them, so a run repeats from its seed.

#include <cstdint>

struct t_generador {
  std::uint32_t estado_aleatorio = 0;

  void Avanzar() { estado_aleatorio = estado_aleatorio * 134775813u + 1u; }

  // A double in [0, 1).
  double AleatorioReal() {
    Avanzar();
    return double(estado_aleatorio) / 4294967296.0;
  }

  // An integer in 0 .. n - 1 (0 when n is 0): the high half of the 64-bit product.
  std::int32_t AleatorioEntero(std::int32_t n) {
    Avanzar();
    return std::int32_t((std::uint64_t(estado_aleatorio) * std::uint32_t(n)) >> 32);
  }
};
