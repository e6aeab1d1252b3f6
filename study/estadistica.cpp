#include "estadistica.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ranks 1..n of the values, ties sharing the mean of their ranks (R's rank, ties "average");
// `empates` gets sum(t^3 - t) over the groups of equal values, 0 when none repeats.
std::vector<double> Rangos(const std::vector<double>& valores, double& empates) {
  const std::size_t n = valores.size();
  std::vector<std::size_t> orden(n);
  std::iota(orden.begin(), orden.end(), std::size_t{0});
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t b) { return valores[a] < valores[b]; });
  std::vector<double> rangos(n);
  empates = 0.0;
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && valores[orden[j]] == valores[orden[i]]) ++j;
    // Ranks i+1..j, mean (i + 1 + j) / 2.
    const double rango = double(i + 1 + j) / 2.0;
    for (std::size_t k = i; k < j; ++k) rangos[orden[k]] = rango;
    const double t = double(j - i);
    empates += t * t * t - t;
    i = j;
  }
  return rangos;
}

// Number of ways W takes each value 0..n1 n2 when the ranks 1..n1+n2 have no ties: choosing n1
// of them, W = their sum - n1 (n1 + 1) / 2. Counted by adding ranks one at a time (only
// additions, so the counts are exact as long as doubles hold them, far beyond 50 + 50).
std::vector<double> FrecuenciasW(int n1, int n2) {
  const int n = n1 + n2;
  const int maximo = n1 * n2;
  // cuenta[j][u]: subsets of j of the ranks seen so far whose sum minus j (j + 1) / 2 is u.
  std::vector<std::vector<double>> cuenta(n1 + 1, std::vector<double>(maximo + 1, 0.0));
  cuenta[0][0] = 1.0;
  for (int r = 1; r <= n; ++r) {
    // Taking rank r as the j-th chosen adds r - j to u; go down in j so each rank counts once.
    for (int j = std::min(r, n1); j >= 1; --j) {
      const int paso = r - j;
      for (int u = maximo; u >= paso; --u) cuenta[j][u] += cuenta[j - 1][u - paso];
    }
  }
  return cuenta[n1];
}

std::vector<double> SinNaN(std::vector<double> valores) {
  valores.erase(
      std::remove_if(valores.begin(), valores.end(), [](double v) { return std::isnan(v); }),
      valores.end());
  return valores;
}

// The quantile of a sorted sample without NaN. Type 7, R's default: the order statistics at
// floor and ceiling of 1 + (n - 1) p, joined linearly.
double CuantilOrdenada(const std::vector<double>& muestra, double p) {
  if (muestra.empty()) return kNaN;
  const double indice = 1.0 + double(muestra.size() - 1) * p;
  const double bajo = std::floor(indice);
  const double alto = std::ceil(indice);
  const double q = muestra[std::size_t(bajo) - 1];
  const double siguiente = muestra[std::size_t(alto) - 1];
  if (indice > bajo && siguiente != q) {
    // R's own form of the interpolation, so the last bit agrees with it.
    const double h = indice - bajo;
    return (1.0 - h) * q + h * siguiente;
  }
  return q;
}

// "+" when the statistic lies above its centre for a higher-is-better indicator (or below for a
// lower-is-better one), "-" the other way, "=" at the centre or without a significant p_holm.
std::string MarcaCentrada(double estadistico, double centro, double p_holm, double alfa,
                          bool mayor_mejor) {
  if (!(p_holm < alfa)) return "=";
  if (estadistico == centro || std::isnan(estadistico)) return "=";
  const bool mas_altos = estadistico > centro;
  return mas_altos == mayor_mejor ? "+" : "-";
}

// Two-sided p of a statistic from its normal approximation, with the continuity correction.
double PNormal(double desvio, double sigma) {
  const double correccion = desvio > 0 ? 0.5 : (desvio < 0 ? -0.5 : 0.0);
  const double z = (desvio - correccion) / sigma;
  const boost::math::normal normal;
  return 2.0 *
         std::min(boost::math::cdf(normal, z), boost::math::cdf(boost::math::complement(normal, z)));
}

std::vector<double> OrdenadaSinNaN(std::vector<double> muestra) {
  muestra = SinNaN(std::move(muestra));
  std::sort(muestra.begin(), muestra.end());
  return muestra;
}

}  // namespace

double Cuantil(std::vector<double> muestra, double p) {
  if (!(p >= 0.0 && p <= 1.0)) throw std::invalid_argument("Cuantil: p outside [0, 1]");
  return CuantilOrdenada(OrdenadaSinNaN(std::move(muestra)), p);
}

t_resumen Resumen(const std::vector<double>& muestra) {
  const std::vector<double> ordenada = OrdenadaSinNaN(muestra);
  t_resumen r;
  r.valores = int(ordenada.size());
  r.mediana = CuantilOrdenada(ordenada, 0.5);
  r.iqr = CuantilOrdenada(ordenada, 0.75) - CuantilOrdenada(ordenada, 0.25);
  // inf - inf (and -inf + inf in a median) is the processor's NaN, whose sign bit is set; one
  // NaN for every value that cannot exist.
  if (std::isnan(r.mediana)) r.mediana = kNaN;
  if (std::isnan(r.iqr)) r.iqr = kNaN;
  return r;
}

t_wilcoxon Wilcoxon(const std::vector<double>& x_dada, const std::vector<double>& y_dada) {
  const std::vector<double> x = SinNaN(x_dada), y = SinNaN(y_dada);
  t_wilcoxon r;
  r.n1 = int(x.size());
  r.n2 = int(y.size());
  if (x.empty() || y.empty()) {
    r.w = r.p = kNaN;
    return r;
  }
  std::vector<double> todos = x;
  todos.insert(todos.end(), y.begin(), y.end());
  double empates = 0.0;
  const std::vector<double> rangos = Rangos(todos, empates);
  const double n1 = r.n1, n2 = r.n2;
  double suma = 0.0;
  for (int i = 0; i < r.n1; ++i) suma += rangos[i];
  r.w = suma - n1 * (n1 + 1.0) / 2.0;
  const double centro = n1 * n2 / 2.0;

  r.exacta = r.n1 < 50 && r.n2 < 50 && empates == 0.0;
  if (r.exacta) {
    const std::vector<double> frecuencias = FrecuenciasW(r.n1, r.n2);
    const double total = std::accumulate(frecuencias.begin(), frecuencias.end(), 0.0);
    const int w = int(r.w);
    // The tail on W's side of the centre, doubled.
    double cola = 0.0;
    if (r.w > centro) {
      for (int u = w; u < int(frecuencias.size()); ++u) cola += frecuencias[u];
    } else {
      for (int u = 0; u <= w; ++u) cola += frecuencias[u];
    }
    r.p = std::min(2.0 * cola / total, 1.0);
    return r;
  }

  const double n = n1 + n2;
  const double sigma = std::sqrt(n1 * n2 / 12.0 * ((n + 1.0) - empates / (n * (n - 1.0))));
  if (!(sigma > 0.0)) {
    // Every value equal: W sits at its centre and has no spread to test it against. R's NaN,
    // not p = 1, so that Holm counts only the tests that were made.
    r.p = kNaN;
    return r;
  }
  r.p = PNormal(r.w - centro, sigma);
  return r;
}

std::vector<double> Holm(const std::vector<double>& p) {
  std::vector<std::size_t> orden;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (!std::isnan(p[i])) orden.push_back(i);
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
  std::vector<double> ajustados(p.size(), kNaN);
  const double m = double(orden.size());
  double maximo = 0.0;
  for (std::size_t i = 0; i < orden.size(); ++i) {
    maximo = std::max(maximo, (m - double(i)) * p[orden[i]]);
    ajustados[orden[i]] = std::min(1.0, maximo);
  }
  return ajustados;
}

std::string Marca(const t_wilcoxon& prueba, double p_holm, double alfa, bool mayor_mejor) {
  return MarcaCentrada(prueba.w, double(prueba.n1) * double(prueba.n2) / 2.0, p_holm, alfa,
                       mayor_mejor);
}

t_friedman Friedman(const std::vector<std::vector<double>>& valores, bool mayor_mejor) {
  t_friedman r;
  const std::size_t k = valores.empty() ? 0 : valores.front().size();
  for (const auto& fila : valores)
    if (fila.size() != k) throw std::invalid_argument("Friedman: rows of different lengths");
  r.grados = int(k) - 1;
  r.rango_medio.assign(k, 0.0);
  std::vector<double> sumas(k, 0.0);
  double empates = 0.0;
  for (const auto& fila : valores) {
    if (std::any_of(fila.begin(), fila.end(), [](double v) { return std::isnan(v); })) continue;
    // Rank 1 goes to the best value of the block.
    std::vector<double> orientada = fila;
    if (mayor_mejor)
      for (double& v : orientada) v = -v;
    double e = 0.0;
    const std::vector<double> rangos = Rangos(orientada, e);
    empates += e;
    for (std::size_t j = 0; j < k; ++j) sumas[j] += rangos[j];
    ++r.bloques;
  }
  const double b = r.bloques;
  for (std::size_t j = 0; j < k; ++j) r.rango_medio[j] = b > 0 ? sumas[j] / b : kNaN;
  if (k < 2 || r.bloques == 0) {
    r.estadistico = r.p = kNaN;
    return r;
  }
  const double kk = double(k);
  double desvio = 0.0;
  for (double s : sumas) desvio += (s - b * (kk + 1.0) / 2.0) * (s - b * (kk + 1.0) / 2.0);
  const double denominador = b * kk * (kk + 1.0) - empates / (kk - 1.0);
  if (!(denominador > 0.0)) {
    // Every block tied throughout: no treatment is ever ranked apart from another.
    r.estadistico = 0.0;
    r.p = 1.0;
    return r;
  }
  r.estadistico = 12.0 * desvio / denominador;
  const boost::math::chi_squared chi(kk - 1.0);
  r.p = boost::math::cdf(boost::math::complement(chi, r.estadistico));
  return r;
}

double A12(const t_wilcoxon& prueba, bool mayor_mejor) {
  const double a = prueba.w / (double(prueba.n1) * double(prueba.n2));
  return mayor_mejor ? a : 1.0 - a;
}

std::string MagnitudA12(double a12) {
  if (std::isnan(a12)) return "";
  const double d = std::max(a12, 1.0 - a12);
  return d < 0.56 ? "negligible" : d < 0.64 ? "small" : d < 0.71 ? "medium" : "large";
}

t_wilcoxon_pareado WilcoxonPareado(const std::vector<double>& x, const std::vector<double>& y) {
  if (x.size() != y.size())
    throw std::invalid_argument("WilcoxonPareado: samples of different lengths");
  t_wilcoxon_pareado r;
  std::vector<double> diferencias;
  bool ceros = false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::isnan(x[i]) || std::isnan(y[i])) continue;
    ++r.pares;
    if (x[i] == y[i])
      ceros = true;
    else
      diferencias.push_back(x[i] - y[i]);
  }
  std::vector<double> absolutas;
  for (const double d : diferencias) absolutas.push_back(std::abs(d));
  double empates = 0.0;
  const std::vector<double> rangos = Rangos(absolutas, empates);
  for (std::size_t i = 0; i < diferencias.size(); ++i)
    if (diferencias[i] > 0) r.v += rangos[i];
  const int n = int(diferencias.size());
  r.diferencias = n;
  const double nn = n;
  const double centro = nn * (nn + 1.0) / 4.0;
  r.exacta = n > 0 && n < 50 && empates == 0.0 && !ceros;
  if (r.exacta) {
    // cuenta[s]: subsets of the ranks 1..n whose sum is s, all 2^n of them.
    const int maximo = n * (n + 1) / 2;
    std::vector<double> cuenta(std::size_t(maximo) + 1, 0.0);
    cuenta[0] = 1.0;
    for (int rango = 1; rango <= n; ++rango)
      for (int s = maximo; s >= rango; --s) cuenta[std::size_t(s)] += cuenta[std::size_t(s - rango)];
    const double total = std::ldexp(1.0, n);
    const int v = int(r.v);
    double cola = 0.0;
    if (r.v > centro) {
      for (int s = v; s <= maximo; ++s) cola += cuenta[std::size_t(s)];
    } else {
      for (int s = 0; s <= v; ++s) cola += cuenta[std::size_t(s)];
    }
    r.p = std::min(2.0 * cola / total, 1.0);
    return r;
  }
  const double sigma = std::sqrt(nn * (nn + 1.0) * (2.0 * nn + 1.0) / 24.0 - empates / 48.0);
  if (!(sigma > 0.0)) {
    r.p = kNaN;
    return r;
  }
  r.p = PNormal(r.v - centro, sigma);
  return r;
}

std::string Marca(const t_wilcoxon_pareado& prueba, double p_holm, double alfa, bool mayor_mejor) {
  const double n = prueba.diferencias;
  return MarcaCentrada(prueba.v, n * (n + 1.0) / 4.0, p_holm, alfa, mayor_mejor);
}

double DistribucionRango(double q, int k) {
  if (k < 2) throw std::invalid_argument("DistribucionRango: fewer than two normals");
  if (!(q > 0.0)) return 0.0;
  if (std::isinf(q)) return 1.0;
  // k phi(z) (Phi(z + q) - Phi(z))^(k - 1): the density of the smallest at z times the chance
  // that the other k - 1 lie within q above it. Upper tails for z > 0 keep the difference exact
  // where both are near 1.
  const double raiz2 = std::sqrt(2.0);
  const auto integrando = [&](double z) {
    const double dentro = z > 0.0 ? 0.5 * (std::erfc(z / raiz2) - std::erfc((z + q) / raiz2))
                                  : 0.5 * (std::erfc(-(z + q) / raiz2) - std::erfc(-z / raiz2));
    const double densidad = std::exp(-0.5 * z * z) / std::sqrt(2.0 * std::numbers::pi);
    return densidad * std::pow(dentro, k - 1);
  };
  // phi is below 1e-27 outside [-11, 11].
  const double integral = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
      integrando, -11.0, 11.0, 20, 1e-15);
  return std::min(1.0, double(k) * integral);
}

double CuantilRango(double prob, int k) {
  if (k < 2) throw std::invalid_argument("CuantilRango: fewer than two normals");
  if (!(prob > 0.0 && prob < 1.0)) throw std::invalid_argument("CuantilRango: prob outside (0, 1)");
  const auto f = [&](double q) { return DistribucionRango(q, k) - prob; };
  double alto = 1.0;
  while (f(alto) < 0.0) alto *= 2.0;
  std::uintmax_t iteraciones = 200;
  const auto [a, b] = boost::math::tools::toms748_solve(
      f, 0.0, alto, -prob, f(alto), boost::math::tools::eps_tolerance<double>(50), iteraciones);
  return (a + b) / 2.0;
}

double DiferenciaCritica(int k, int n, double alfa) {
  if (k < 2 || n < 1) return kNaN;
  const double kk = k;
  return CuantilRango(1.0 - alfa, k) / std::sqrt(2.0) * std::sqrt(kk * (kk + 1.0) / (6.0 * n));
}
