/*
 * Raises long doubles to powers, by repeated multiplication for integral exponents that fit 32
 * bits and through base-2 logarithms for the others.
 */
#include "potencia.h"

#include <cmath>
#include <cstdlib>

long double PotenciaEntera(long double base, std::int32_t exponente) {
  // Square and multiply, in this order, then the reciprocal for a negative exponent.
  std::uint32_t y = exponente < 0 ? 0u - std::uint32_t(exponente) : std::uint32_t(exponente);
  long double potencia = base;
  long double resultado = 1.0L;
  // For exponent 5, resultado takes base, two squarings make potencia base^4, and resultado ends
  // as base^5. Exponent 0 skips the loop and gives 1.
  while (y > 0) {
    while ((y & 1u) == 0) {
      y >>= 1;
      potencia = potencia * potencia;
    }
    --y;
    resultado = resultado * potencia;
  }
  if (exponente < 0) resultado = 1.0L / resultado;
  return resultado;
}

long double Potencia(long double base, long double exponente) {
  if (exponente == 0.0L) return 1.0L;
  if (base == 0.0L && exponente > 0.0L) return 0.0L;
  // The bound also keeps the conversion to 32 bits in range.
  if (std::trunc(exponente) == exponente && std::fabs(exponente) <= 2147483647.0L)
    return PotenciaEntera(base, std::int32_t(exponente));
  return std::exp2(exponente * std::log2(base));
}
