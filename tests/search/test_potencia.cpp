/*
 * Checks that Potencia, given either a plain exponent or a prepared t_exponente, returns bit for
 * bit what a reference formula returns. The reference sends integral exponents of magnitude up to
 * 2147483647 to PotenciaEntera and the rest through exp2 and log2. One test sweeps a long list of
 * exponents over a fixed set of bases; the other uses bases for which the two ways round
 * differently, so the result itself shows which was taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "potencia.h"

namespace {

using Limits = std::numeric_limits<long double>;

// The power as first written: integral test by std::trunc, conversion by a cast.
long double ReferencePower(long double base, long double exponent) {
  // Tested before the base, so zero, infinity and NaN to the power zero all give 1.
  if (exponent == 0.0L) return 1.0L;
  // A base of -0.0 also gives +0.0 here, even for an odd exponent such as 3, and SameBits tells
  // the two zeros apart.
  if (base == 0.0L && exponent > 0.0L) return 0.0L;
  // Infinity equals its own truncation, so it is the bound that keeps it from the cast, which is
  // undefined out of range. NaN fails the equality. The bound is symmetric: -2147483648 would fit
  // an int32 but takes the logarithms.
  if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L)
    return PotenciaEntera(base, std::int32_t(exponent));
  return std::exp2(exponent * std::log2(base));
}

// The value bits of a long double, padding left out (x87: 64-bit significand, 16 bits of sign
// and exponent).
bool SameBits(long double a, long double b) {
  constexpr std::size_t bytes = Limits::digits == 64 ? 10 : sizeof(long double);
  // Stricter than ==: zeros of opposite sign differ, and a NaN matches only a NaN with the same
  // sign and payload.
  return std::memcmp(&a, &b, bytes) == 0;
}

std::vector<long double> Exponents() {
  std::vector<long double> e;
  const auto with_neighbours = [&](long double x) {
    e.push_back(x);
    // One representable step either side of x, the closest an exponent can come to an integer
    // without being one.
    e.push_back(std::nextafter(x, Limits::infinity()));
    e.push_back(std::nextafter(x, -Limits::infinity()));
  };
  for (int k = -70; k <= 70; ++k) {
    with_neighbours(k);
    e.push_back(k + 0.5L);
    e.push_back(k + 1e-6L);
    e.push_back(k - 1e-12L);
  }
  for (int i = -64; i <= 64; ++i) e.push_back(i / 16.0L);
  // What the rules raise to: an integral alpha or beta times a lambda (an ant's own as a double,
  // the window's as a float) or times its complement.
  for (long double weight : {1.0L, 2.0L, 3.0L, 5.0L, 255.0L}) {
    for (int ants : {2, 3, 7, 10, 20, 100}) {
      for (int h = 0; h < ants; ++h) {
        // Divided as doubles, so the double's rounding is carried into the long double products.
        // The last ant gets exactly 1, which makes its exponent the integral weight and its
        // complement 0.
        const long double lambda = double(h) / double(ants - 1);
        e.push_back(weight * lambda);
        e.push_back(weight * (1.0L - lambda));
      }
    }
    // Repeated addition keeps its float rounding error, so these are not exact tenths.
    for (float lambda = 0.0f; lambda <= 1.0f; lambda += 0.1f) {
      e.push_back(weight * (long double)lambda);
      e.push_back(weight * (1.0L - (long double)lambda));
    }
  }
  // The edges of the int32 range and beyond.
  for (long double x : {1073741824.0L, 2147483646.0L, 2147483646.5L, 2147483647.0L, 2147483647.5L,
                        2147483648.0L, 4294967296.0L, 9007199254740993.0L, 1e18L,
                        9223372036854775808.0L, 18446744073709551616.0L, 1e300L, Limits::max()}) {
    with_neighbours(x);
    with_neighbours(-x);
  }
  for (long double x : {Limits::denorm_min(), Limits::min(), Limits::epsilon(), 0.0L,
                        Limits::infinity(), Limits::quiet_NaN()}) {
    e.push_back(x);
    // Also yields -0.0 and a NaN of the other sign.
    e.push_back(-x);
  }
  return e;
}

const long double kBases[] = {0.0L,
                              -0.0L,
                              1.0L,
                              -1.0L,
                              2.0L,
                              -2.0L,
                              0.3L,
                              0.5L,
                              1.1L,
                              7.25L,
                              0.999999L,
                              1e-5L,
                              1e-300L,
                              1e300L,
                              Limits::denorm_min(),
                              Limits::infinity(),
                              Limits::quiet_NaN()};

}  // namespace

TEST(ExtendedPower, EveryExponentGivesTheBitsOfTheTruncTestPreparedOrNot) {
  std::size_t compared = 0;
  for (long double exponent : Exponents()) {
    // Built once and reused for each base, since preparation depends on the exponent alone.
    const t_exponente prepared(exponent);
    for (long double base : kBases) {
      const long double expected = ReferencePower(base, exponent);
      const long double got = Potencia(base, exponent);
      ASSERT_TRUE(SameBits(expected, got)) << "base " << base << " exponent " << exponent
                                           << ": expected " << expected << ", got " << got;
      const long double got_prepared = Potencia(base, prepared);
      ASSERT_TRUE(SameBits(expected, got_prepared))
          << "prepared, base " << base << " exponent " << exponent << ": expected " << expected
          << ", got " << got_prepared;
      ++compared;
    }
  }
  // Guards against a sweep that compares little or nothing: the list holds over 2500 exponents,
  // which with 17 bases makes more than 40000 comparisons.
  EXPECT_GT(compared, 10000u);
}

TEST(ExtendedPower, IntegralExponentsUpToTheInt32RangeGoThroughSquaring) {
  // Squaring and the logarithms part on rounding for these bases, so each case shows which way
  // its exponent went.
  const long double near_one = 1.0L + 0x1p-40L;
  // With near_one, 1 + 2^-40, a power of 2^31 is only about exp(2^-9), or 1.002, so the edge of
  // the range is tested without overflow.
  struct Case {
    long double base;
    long double exponent;
    bool integral;
  } const cases[] = {
      {3.0L, 40.0L, true},
      {3.0L, -40.0L, true},
      {3.0L, std::nextafter(40.0L, 41.0L), false},
      {3.0L, std::nextafter(40.0L, 39.0L), false},
      {near_one, 2147483647.0L, true},
      {near_one, -2147483647.0L, true},
      {near_one, 2147483648.0L, false},
      {near_one, -2147483648.0L, false},
      {near_one, 2147483647.5L, false},
  };
  for (const Case& c : cases) {
    const long double logarithms = std::exp2(c.exponent * std::log2(c.base));
    const long double got = Potencia(c.base, c.exponent);
    EXPECT_EQ(c.integral, t_exponente(c.exponent).entero) << c.exponent;
    if (c.integral) {
      // The cast is valid only in this branch: 2147483648 among the other cases is out of int32
      // range.
      EXPECT_EQ(std::int32_t(c.exponent), t_exponente(c.exponent).n);
      const long double squaring = PotenciaEntera(c.base, std::int32_t(c.exponent));
      // Were both ways to give the same bits, the check below would pass whichever was taken.
      ASSERT_FALSE(SameBits(squaring, logarithms)) << "the case cannot tell the ways apart";
      EXPECT_TRUE(SameBits(squaring, got)) << c.exponent;
    } else {
      EXPECT_TRUE(SameBits(logarithms, got)) << c.exponent;
    }
  }
  EXPECT_TRUE(std::isnan(Potencia(2.0L, Limits::quiet_NaN())));
  EXPECT_TRUE(std::isnan(Potencia(2.0L, -Limits::quiet_NaN())));
}
