// The extended-precision power on the exponents the transition rules raise to: the dominance
// rule's integral alpha and beta, and the combined rule's lambda shares of them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "potencia.h"

namespace {

// Pheromone and heuristic values spread over (0, 2), as a run's tables hold them.
std::vector<long double> Bases() {
  std::vector<long double> bases(1024);
  std::uint32_t state = 7777;
  for (long double& b : bases) {
    state = state * 134775813u + 1u;
    b = 2.0L * ((long double)state + 1.0L) / 4294967297.0L;
  }
  return bases;
}

// Raises every base to the exponent, given as a long double (Potencia tests it per call) or
// prepared once as a t_exponente, as the rules' loops over candidates do.
template <typename Exponent>
void RaiseAll(benchmark::State& state, long double exponent) {
  const std::vector<long double> bases = Bases();
  const Exponent e(exponent);
  for (auto _ : state) {
    long double sum = 0.0L;
    for (long double b : bases) sum += Potencia(b, e);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["powers"] =
      benchmark::Counter(double(state.iterations() * bases.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_Power(benchmark::State& state, long double exponent) {
  RaiseAll<long double>(state, exponent);
}
void BM_PreparedPower(benchmark::State& state, long double exponent) {
  RaiseAll<t_exponente>(state, exponent);
}

BENCHMARK_CAPTURE(BM_Power, integral_1, 1.0L);
BENCHMARK_CAPTURE(BM_Power, integral_2, 2.0L);
BENCHMARK_CAPTURE(BM_Power, integral_minus_3, -3.0L);
BENCHMARK_CAPTURE(BM_Power, fractional_half, 0.5L);
BENCHMARK_CAPTURE(BM_Power, fractional_lambda_share, 2.0L * (1.0L - (long double)0.3f));
BENCHMARK_CAPTURE(BM_PreparedPower, integral_1, 1.0L);
BENCHMARK_CAPTURE(BM_PreparedPower, integral_2, 2.0L);
BENCHMARK_CAPTURE(BM_PreparedPower, fractional_half, 0.5L);

}  // namespace
