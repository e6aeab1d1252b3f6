/*
 * Checks the random generator of a run and the extended-precision power against values worked out
 * separately. Each draw first advances the 32-bit state and then scales it, so the tests predict a
 * draw by advancing a state of their own. The power functions are compared bit for bit, which
 * fixes their order of operations as well as their results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "generador.h"
#include "potencia.h"

TEST(RunGenerator, AdvancesAsTheLinearCongruenceBeforeEveryDraw) {
  t_generador g{7777};
  std::uint32_t state = 7777;
  for (int i = 0; i < 5; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, which is the modulus of the generator.
    state = state * 134775813u + 1u;
    EXPECT_EQ(double(state) / 4294967296.0, g.AleatorioReal());
  }
  // Seed 0: the first state is 1.
  t_generador zero{0};
  EXPECT_EQ(1.0 / 4294967296.0, zero.AleatorioReal());
  // The comma operator advances first and reads afterwards: 1 * 134775813 + 1.
  EXPECT_EQ(134775814u, (zero.Avanzar(), zero.estado_aleatorio));
}

TEST(RunGenerator, WholeNumbersAreTheHighHalfOfTheProduct) {
  t_generador g{1};
  // State after one draw: 134775814; times 10 over 2^32 is 0.31..., so 0.
  EXPECT_EQ(0, g.AleatorioEntero(10));
  const std::uint32_t state = g.estado_aleatorio * 134775813u + 1u;
  // The product needs 64 bits; its high half stays below 1000 because the state is below 2^32.
  EXPECT_EQ(std::int32_t((std::uint64_t(state) * 1000u) >> 32), g.AleatorioEntero(1000));
  EXPECT_EQ(0, g.AleatorioEntero(0));
  for (int i = 0; i < 1000; ++i) {
    const std::int32_t v = g.AleatorioEntero(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
  }
}

TEST(RunGenerator, SameSeedSameDraws) {
  // The negative seed wraps to 4294967291.
  t_generador a{std::uint32_t(-5)}, b{std::uint32_t(-5)};
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.AleatorioReal(), b.AleatorioReal());
}

TEST(ExtendedPower, FollowsTheRulesOfTheTransitionRules) {
  EXPECT_EQ(1.0L, Potencia(0.0L, 0.0L));
  EXPECT_EQ(1.0L, Potencia(-3.0L, 0.0L));
  EXPECT_EQ(0.0L, Potencia(0.0L, 0.5L));
  EXPECT_EQ(0.0L, Potencia(0.0L, 2.0L));
  EXPECT_EQ(8.0L, Potencia(2.0L, 3.0L));
  EXPECT_EQ(0.25L, Potencia(2.0L, -2.0L));
  EXPECT_EQ(-8.0L, Potencia(-2.0L, 3.0L)) << "integral exponents work on negative bases";
  // Binary exponentiation multiplies in its own order: x^5 = x * (x^2)^2.
  const long double x = 1.1L;
  const long double x2 = x * x;
  EXPECT_EQ(x * (x2 * x2), PotenciaEntera(x, 5));
  EXPECT_EQ(1.0L / (x * (x2 * x2)), PotenciaEntera(x, -5));
  // A fractional exponent goes through base-2 logarithms.
  EXPECT_EQ(std::exp2(0.5L * std::log2(0.3L)), Potencia(0.3L, 0.5L));
  EXPECT_TRUE(std::isnan(Potencia(-2.0L, 0.5L)));
}
