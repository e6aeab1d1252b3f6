#pragma once
// The numbers behind a study's pictures, per map: each label's summary attainment surfaces, the
// boxes of its hypervolume ratios and its convergence over the iterations; and the CSV files
// that list them, so that the pictures can be checked or drawn again elsewhere.

#include <cmath>
#include <string>
#include <vector>

#include "alcance.h"
#include "cuatro_objetivos.h"
#include "resultados.h"
#include "sumario.h"

// A boxplot's numbers: quartiles by R's default (type 7), whiskers at the most extreme values
// within 1.5 IQR of the box, the values beyond them as outliers. NaN values are left out; with
// none left, valores is 0 and the rest NaN.
struct t_caja_muestra {
  int valores = 0;
  double q1 = 0.0, mediana = 0.0, q3 = 0.0;
  double bigote_bajo = 0.0, bigote_alto = 0.0;
  std::vector<double> atipicos;  // ascending
  std::vector<double> muestra;   // every value, ascending
};
t_caja_muestra CajaDe(const std::vector<double>& muestra);

// Per traced iteration (ascending), the median and quartiles of the runs' hypervolume ratios
// there; then the same of the fronts the runs saved (their hv_ratio), after the last iteration
// of those runs, all NaN when no trace has its final block.
struct t_curva_convergencia {
  std::vector<double> iteracion, mediana, q1, q3;
  double iteracion_final = std::nan(""), mediana_final = std::nan(""), q1_final = std::nan(""),
         q3_final = std::nan("");
};

// Where a label's runs and the baseline's attain the points with different frequencies, and
// the best and worst surfaces of all their runs together.
struct t_diferencias_alcance {
  int ejecuciones = 0, ejecuciones_base = 0;
  std::vector<t_rectangulo_alcance> rectangulos;  // a: the label's runs, b: the baseline's
  std::vector<t_punto_coste> mejor, peor;
};

struct t_figuras_mapa {
  std::size_t mapa = 0;
  std::size_t baseline = 0;
  std::vector<t_punto_coste> exacto;  // the front of the baseline's group
  // [label]: the levels NivelesAlcance gives for its runs, and their surfaces
  std::vector<std::vector<int>> niveles;
  std::vector<std::vector<std::vector<t_punto_coste>>> superficies;
  std::vector<t_caja_muestra> cajas;    // [label], of hv_ratio
  std::vector<std::string> marcas;  // [label], the summary's hv_ratio marks
  std::vector<t_curva_convergencia> curvas;  // [label]; empty for a label without traces
  std::vector<t_diferencias_alcance> diferencias;  // [label]; the baseline's own is empty
  // With four objectives: the reference set of the baseline's group, and [label] the points of
  // its run of median hv_ratio in them (RunsMedianos4); both empty otherwise.
  std::vector<t_punto4> referencia4;
  std::vector<std::vector<t_punto4>> medianas4;
};

std::vector<t_figuras_mapa> FigurasDe(const t_estudio& estudio,
                                      const t_resultados_estudio& resultados,
                                      const t_sumario& sumario,
                                      const t_cuatro_objetivos* cuatro = nullptr);

// attainment-<map name>.csv: `label,level,ff,fs`.
std::string TextoAlcance(const t_estudio& estudio, const t_figuras_mapa& figuras);
// eafdiff-<map name>-<label>.csv: `ff_min,fs_min,ff_max,fs_max,label_attaining,label_runs,
// baseline_attaining,baseline_runs,difference`, a rectangle a row (an open end "inf"), the
// difference being label_attaining / label_runs - baseline_attaining / baseline_runs.
std::string TextoDiferencias(const t_figuras_mapa& figuras, std::size_t etiqueta);
// convergence-<map name>.csv: `label,seed,iteration,hv_ratio,stage`, the runs in the study's
// order, each ending on its saved front (stage `final`) when its trace has it.
std::string TextoConvergencia(const t_estudio& estudio, const t_resultados_estudio& resultados,
                              std::size_t mapa);
