#pragma once
// Draws for made maps that give the same numbers on every build and machine: std::mt19937_64's
// output is fixed by the standard, the standard's distributions are not, so the ranges are
// mapped here.

#include <cstdint>
#include <random>

// A whole number in [0, n), n > 0, without the bias of a bare modulo.
inline std::uint64_t Uniforme(std::mt19937_64& generador, std::uint64_t n) {
  const std::uint64_t limite = UINT64_MAX - UINT64_MAX % n;
  std::uint64_t x = generador();
  while (x >= limite) x = generador();
  return x % n;
}

// A real in [0, 1), from the 53 high bits.
inline double Real01(std::mt19937_64& generador) {
  return double(generador() >> 11) * 0x1.0p-53;
}
