// Renders the sample pictures and their awkward cousins into a folder, to look at them:
//   render_samples FOLDER
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <limits>

#include "muestra.h"

// Draws six kinds of picture from the shared samples, then four of them again from empty,
// non-finite or crowded data. The QGuiApplication comes first because Qt needs it to draw text,
// and it takes the options it knows out of argc before the count is checked. The first exception
// skips the remaining pictures and exits with 1; a wrong argument count exits with 2.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_samples FOLDER\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  try {
    GuardarAlcance(dir / "attainment", SampleAttainment());
    GuardarCajas(dir / "hv", SampleBoxes());
    GuardarConvergencia(dir / "convergence", SampleConvergence());
    GuardarDiferencias(dir / "eafdiff", SampleDifferences(), {ancho_grafico, ancho_grafico * 4 / 5});
    // Ranks pair with labels by position, unsorted. With a difference of 1.2 they fall into two
    // groups, 1.2 with 2.0 and 3.5 to 4.5, since 2.0 and 3.5 lie 1.5 apart.
    GuardarRangos(dir / "cd", {"", "hv_ratio", {"GORV-RD", "BiAnt", "MOACS", "GREEDY", "GORV4"},
                               {3.8, 1.2, 2.0, 3.5, 4.5}, 1.2},
                  {ancho_grafico, ancho_grafico / 2});
    GuardarParalelas(dir / "parallel4", SampleParallel());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    t_grafico_alcance a = SampleAttainment();
    a.medianas[1].puntos.clear();
    a.medianas[2].puntos = {{nan, 3}, {inf, 4}};
    GuardarAlcance(dir / "attainment-awkward", a);
    GuardarAlcance(dir / "attainment-empty",
                   t_grafico_alcance{"nothing", {{"A", {}}}, "A", {}, {}, {}});
    t_grafico_cajas c = SampleBoxes();
    // No runs, though the quartiles keep their numbers.
    c.cajas[1].valores = 0;
    c.cajas[2] = {"ONE", "+", 1, 0.5, 0.5, 0.5, 0.5, 0.5, {}};
    for (int i = 0; i < 7; ++i)
      c.cajas.push_back({"LONG-LABEL-" + std::to_string(i), "=", 30, 0.4, 0.5, 0.6, 0.3, 0.7, {}});
    GuardarCajas(dir / "hv-awkward", c);
    t_grafico_convergencia v = SampleConvergence();
    // Same length as before, so the medians still match the iterations and quartiles by index.
    v.curvas[1].mediana.assign(v.curvas[1].mediana.size(), nan);
    // One iteration gives a point but no line to draw.
    v.curvas[2] = {"LONE", {100}, {0.5}, {0.4}, {0.6}, {}};
    GuardarConvergencia(dir / "convergence-awkward", v);
    t_grafico_paralelas q = SampleParallel();
    q.referencia.push_back({nan, 1, 1, 1});
    q.series[1].puntos = {{inf, 1, 1, 1}};
    // The braces copy the first point before the assignment replaces the list holding it.
    q.series[2].puntos = {q.series[2].puntos.front()};
    GuardarParalelas(dir / "parallel4-awkward", q);
    t_grafico_paralelas nothing;
    nothing.series = {{"A", {}}};
    GuardarParalelas(dir / "parallel4-empty", nothing);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
