#pragma once
// Powers in extended precision with the rules the transition rules rely on: exponent 0 gives
// 1, base 0 to a positive exponent 0, an integral exponent binary exponentiation, any other
// 2^(exponent x log2(base)).

#include <cstdint>

long double PotenciaEntera(long double base, std::int32_t exponente);
long double Potencia(long double base, long double exponente);
