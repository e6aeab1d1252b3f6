#include "potencia.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Whether `x` is an integral exponent binary exponentiation takes (|x| <= 2^31 - 1), and which.
// On the x87 extended format this reads the bits: std::trunc and the conversion to int32 each
// switch the FPU's control word, which cost more than the whole power on the integral path.
bool ExponenteEntero(long double x, std::int32_t& entero) {
  if constexpr (std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::max_exponent == 16384) {
    std::uint64_t mantisa;
    std::uint16_t signo_exponente;
    std::memcpy(&mantisa, &x, sizeof mantisa);
    std::memcpy(&signo_exponente, reinterpret_cast<const unsigned char*>(&x) + sizeof mantisa,
                sizeof signo_exponente);
    // 2^e <= |x| < 2^(e+1), the integer bit explicit: below 1 (zero, subnormals) nothing is
    // integral but zero, which the caller has taken; from 2^31 on (infinities and NaN too)
    // the value is out of range.
    const std::int32_t e = std::int32_t(signo_exponente & 0x7fffu) - 16383;
    if (e < 0 || e > 30) return false;
    const std::uint32_t fraccion = 63u - std::uint32_t(e);
    if ((mantisa & ((std::uint64_t(1) << fraccion) - 1u)) != 0) return false;
    const std::uint32_t magnitud = std::uint32_t(mantisa >> fraccion);
    entero = (signo_exponente & 0x8000u) != 0 ? -std::int32_t(magnitud) : std::int32_t(magnitud);
    return true;
  } else {
    if (!(std::trunc(x) == x && std::fabs(x) <= 2147483647.0L)) return false;
    entero = std::int32_t(x);
    return true;
  }
}

}  // namespace

t_exponente::t_exponente(long double exponente)
    : valor(exponente), cero(exponente == 0.0L), positivo(exponente > 0.0L), entero(false), n(0) {
  if (!cero) entero = ExponenteEntero(exponente, n);
}

long double Potencia(long double base, long double exponente) {
  if (exponente == 0.0L) return 1.0L;
  if (base == 0.0L && exponente > 0.0L) return 0.0L;
  std::int32_t entero;
  if (ExponenteEntero(exponente, entero)) return PotenciaEntera(base, entero);
  return std::exp2(exponente * std::log2(base));
}
