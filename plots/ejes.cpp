/*
 * Turns the span of some data into an axis and its tick labels. EscalaDatos repairs the span
 * through RangoDibujable, widens it and picks a round step; MarcasDe lists the ticks of the
 * result, and TextoMarca writes a tick using that same step, so neighbouring ticks carry matching
 * precision.
 */
#include "ejes.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

std::pair<double, double> RangoDibujable(double minimo, double maximo) {
  const bool min_finito = std::isfinite(minimo), max_finito = std::isfinite(maximo);
  if (!min_finito && !max_finito) return {0.0, 1.0};
  if (!min_finito) minimo = maximo;
  if (!max_finito) maximo = minimo;
  if (minimo > maximo) std::swap(minimo, maximo);
  const double mayor = std::max(std::abs(minimo), std::abs(maximo));
  // A single value of 5 becomes 4.5 to 5.5, and 0 becomes -1 to 1. Comparing against the magnitude
  // also catches spans lost to rounding.
  if (maximo - minimo <= mayor * 1e-9) {
    const double centro = minimo / 2 + maximo / 2;
    const double ancho = centro != 0 ? std::abs(centro) * 0.1 : 1.0;
    minimo = centro - ancho;
    maximo = centro + ancho;
  }
  return {minimo, maximo};
}

t_escala_eje EscalaDatos(double minimo, double maximo, double holgura, int marcas, bool enteros) {
  marcas = std::max(marcas, 1);
  // With no data at all the axis is 0 to 1 exactly.
  if (!std::isfinite(minimo) && !std::isfinite(maximo)) holgura = 0;
  std::tie(minimo, maximo) = RangoDibujable(minimo, maximo);
  // In halves, so that no span leaves the doubles.
  const double medio = (maximo / 2 - minimo / 2) * std::clamp(holgura, 0.0, 1.0);
  const double bajo = (minimo / 2 - medio) * 2, alto = (maximo / 2 + medio) * 2;
  if (!std::isfinite(bajo) || !std::isfinite(alto))
    return {minimo, maximo, maximo / 2 - minimo / 2};
  const double bruto = (alto / 2 - bajo / 2) * 2 / marcas;
  const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
  const double relativo = bruto / potencia;
  // Data from 0 to 1 with the defaults span -0.04 to 1.04, so bruto is 0.18, relativo 1.8 and the
  // step 0.2.
  double paso = (relativo < 1.5 ? 1 : relativo < 3 ? 2 : relativo < 7 ? 5 : 10) * potencia;
  if (enteros) paso = std::max(1.0, std::round(paso));
  if (!std::isfinite(paso) || paso <= 0) paso = alto / 2 - bajo / 2;
  return {bajo, alto, paso};
}

std::vector<double> MarcasDe(const t_escala_eje& e) {
  const double primera = std::ceil(e.minimo / e.paso - 1e-9);
  const double ultima = std::floor(e.maximo / e.paso + 1e-9);
  // A step that does not divide the range into a few ticks shows the ends only.
  if (!std::isfinite(primera) || !std::isfinite(ultima) || ultima - primera > 50 ||
      ultima < primera)
    return {e.minimo, e.maximo};
  std::vector<double> marcas;
  // Multiplying instead of adding the step keeps rounding errors from piling up.
  for (double k = primera; k <= ultima; ++k) marcas.push_back(k * e.paso);
  return marcas;
}

QString TextoMarca(double valor, double paso) {
  paso = std::abs(paso);
  if (std::abs(valor) < paso * 1e-6) return "0";
  const double mayor = std::max(std::abs(valor), paso);
  if (mayor >= 1e6 || paso < 1e-4) {
    // 2500000 with a step of 500000 needs 6 - 5 + 1 = 2 digits: 2.5e+06.
    const int cifras = int(std::floor(std::log10(mayor)) - std::floor(std::log10(paso))) + 1;
    return QString::number(valor, 'g', std::clamp(cifras, 1, 15));
  }
  // A step of 0.05 gives 2 decimals; the 1e-9 keeps 0.1 at 1 if the logarithm lands slightly high.
  const int decimales = paso >= 1 ? 0 : int(std::ceil(-std::log10(paso) - 1e-9));
  return QString::number(valor, 'f', decimales);
}
