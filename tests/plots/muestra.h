#pragma once
// Sample pictures shaped like a study's: three searches of different quality over a front of
// hills-like costs, with a baseline, marks, outliers and rising convergence curves. Shared by
// the tests and the program that renders them for a look.

#include <cmath>
#include <limits>
#include <random>

#include "graficos.h"

inline const char* const sample_labels[] = {"GORV-RT", "MOACS-LS", "BiAnt"};

// The exact front: a convex trade-off between ff 40 and 120.
inline t_puntos_grafico SampleFront() {
  t_puntos_grafico front;
  for (int i = 0; i <= 12; ++i) {
    const double ff = 40 + i * i * 0.55;
    front.push_back({ff, 20 + 2400 / (ff - 22)});
  }
  return front;
}

// A surface `gap` above the exact front, with every other point missing for poorer searches.
inline t_puntos_grafico SampleSurface(double gap, int step) {
  t_puntos_grafico surface;
  const auto front = SampleFront();
  for (std::size_t i = 0; i < front.size(); i += step)
    surface.push_back({front[i].first + gap * 0.6, front[i].second + gap});
  return surface;
}

inline t_grafico_alcance SampleAttainment() {
  t_grafico_alcance g;
  g.titulo = "hills30: median attainment surfaces";
  g.medianas = {{sample_labels[0], SampleSurface(4, 1)},
                {sample_labels[1], SampleSurface(9, 2)},
                {sample_labels[2], SampleSurface(16, 3)}};
  g.base = sample_labels[0];
  g.mejor = SampleSurface(1, 1);
  g.peor = SampleSurface(12, 2);
  g.exacto = SampleFront();
  return g;
}

inline t_grafico_cajas SampleBoxes() {
  t_grafico_cajas g;
  g.titulo = "hills30: hypervolume ratio of 30 runs";
  g.base = sample_labels[0];
  g.cajas = {{sample_labels[0], "", 30, 0.91, 0.94, 0.96, 0.86, 0.99, {0.78, 0.8}},
             {sample_labels[1], "=", 30, 0.89, 0.93, 0.95, 0.83, 0.98, {}},
             {sample_labels[2], "-", 30, 0.71, 0.77, 0.82, 0.6, 0.9, {0.42}}};
  return g;
}

inline t_grafico_convergencia SampleConvergence() {
  t_grafico_convergencia g;
  g.titulo = "hills30: convergence";
  const double limits[] = {0.95, 0.93, 0.8}, speeds[] = {60, 110, 40};
  for (int k = 0; k < 3; ++k) {
    t_curva c{sample_labels[k], {}, {}, {}, {}, {}};
    for (int it = 10; it <= 500; it += 10) {
      const double m = limits[k] * (1 - std::exp(-it / speeds[k]));
      const double spread = 0.02 + 0.12 * std::exp(-it / 150.0);
      c.iteracion.push_back(it);
      c.mediana.push_back(m);
      c.q1.push_back(std::max(0.0, m - spread));
      c.q3.push_back(std::min(1.0, m + spread * 0.7));
    }
    // The saved fronts, refined, a little better than the last archive; the third label's
    // traces are older ones, without them.
    if (k < 2) c.final = {500, c.mediana.back() + 0.03, c.mediana.back() + 0.01, 0.99};
    g.curvas.push_back(c);
  }
  return g;
}

// The first label against the second, the baseline: where each attains more often, a strip at
// each shade, some open to the right or the top as the attainment function's regions are.
inline t_grafico_diferencias SampleDifferences() {
  t_grafico_diferencias g;
  g.titulo = "hills30: GORV-RT against MOACS-LS";
  g.etiqueta = sample_labels[0];
  g.base = sample_labels[1];
  g.indice_etiqueta = 0;
  g.indice_base = 1;
  const double inf = std::numeric_limits<double>::infinity();
  for (int n = 0; n < niveles_diferencia; ++n) {
    g.mas_etiqueta.push_back({45.0 + 6 * n, 100, 51.0 + 6 * n, n % 2 ? inf : 150, n});
    g.mas_base.push_back({80, 50.0 + 6 * n, n % 2 ? inf : 120, 56.0 + 6 * n, n});
  }
  g.mejor = SampleSurface(1, 1);
  g.peor = SampleSurface(14, 2);
  g.mediana_etiqueta = SampleSurface(4, 1);
  g.mediana_base = SampleSurface(9, 2);
  return g;
}

// Four objectives (resources, mean distance, health, visibility) trading off over two
// parameters: the reference set a grid of them, each label's run some of those points a little
// worse, poorer searches with fewer points.
inline std::vector<std::array<double, 4>> SampleFour(double gap, int step) {
  std::vector<std::array<double, 4>> points;
  int k = 0;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j, ++k) {
      if (k % step) continue;
      const double t = i / 5.0, u = j / 5.0;
      points.push_back({300 + 500 * t + 40 * gap, 3 + 5 * (1 - t) * (1 - u) + 0.3 * gap,
                        0.2 + 0.5 * u * (1 - t * 0.5) + 0.02 * gap, 12 + 20 * (1 - u) * t + gap});
    }
  return points;
}

inline t_grafico_paralelas SampleParallel() {
  t_grafico_paralelas g;
  g.titulo = "hills30: four objectives";
  g.referencia = SampleFour(0, 1);
  g.series = {{sample_labels[0], SampleFour(0.5, 3)},
              {sample_labels[1], SampleFour(1, 4)},
              {sample_labels[2], SampleFour(2, 7)}};
  return g;
}
