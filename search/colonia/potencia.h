#pragma once
// Powers in extended precision with the rules the transition rules rely on: exponent 0 gives
// 1, base 0 to a positive exponent 0, an integral exponent binary exponentiation, any other
// 2^(exponent x log2(base)).

#include <cmath>
#include <cstdint>

inline long double PotenciaEntera(long double base, std::int32_t exponente) {
  // Square and multiply, in this order, then the reciprocal for a negative exponent.
  std::uint32_t y = exponente < 0 ? 0u - std::uint32_t(exponente) : std::uint32_t(exponente);
  long double potencia = base;
  long double resultado = 1.0L;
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

long double Potencia(long double base, long double exponente);

// An exponent with the tests of Potencia made once, for a loop that raises many bases to it:
// the same powers, bit for bit.
struct t_exponente {
  explicit t_exponente(long double exponente);
  long double valor;
  bool cero;
  bool positivo;
  bool entero;
  std::int32_t n;  // the exponent when `entero`
};

inline long double Potencia(long double base, const t_exponente& exponente) {
  if (exponente.cero) return 1.0L;
  if (exponente.positivo && base == 0.0L) return 0.0L;
  if (exponente.entero) {
    // The rules' alpha and beta are mostly 1 and 2: the products the squaring loop makes for
    // those, without the loop.
    if (exponente.n == 1) return 1.0L * base;
    if (exponente.n == 2) return 1.0L * (base * base);
    return PotenciaEntera(base, exponente.n);
  }
  return std::exp2(exponente.valor * std::log2(base));
}
