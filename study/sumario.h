#pragma once
// A study's summary: per map and label the median and IQR of each indicator, the rank-sum test
// of each label against the map's baseline with Holm's correction over the map's labels, and,
// over two maps or more, Friedman's test of the labels' median hypervolume ratios. Written as
// summary.csv, summary.md and summary.tex.

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "estadistica.h"
#include "resultados.h"

struct t_indicador_sumario {
  const char* nombre;
  int columna;  // of columnas_calidad; -1 for the seconds
  bool mayor_mejor;
};
// hv_ratio, optimal, epsilon, igd, igd_plus and seconds, in the order of the summary.
extern const std::vector<t_indicador_sumario> indicadores_sumario;

struct t_celda_sumario {
  t_resumen resumen;
  // Against the baseline; NaN p-values and an empty mark on the baseline's own cells.
  double p = std::nan("");
  double p_holm = std::nan("");
  std::string marca;
};

struct t_mapa_sumario {
  std::size_t baseline = 0;  // a search of the study
  // [label][indicator]
  std::vector<std::vector<t_celda_sumario>> celdas;
};

struct t_sumario {
  double alfa = 0.05;
  std::vector<t_mapa_sumario> mapas;
  std::optional<t_friedman> friedman;  // with two maps or more
  std::size_t faltan = 0;
};

// The baseline of every map is `baseline` when given (a label of the study), else the label
// with the best median hv_ratio on that map (the first in the file of those that tie).
t_sumario Resumir(const t_estudio& estudio, const t_resultados_estudio& resultados,
                  const std::optional<std::size_t>& baseline, double alfa);

std::string SumarioCsv(const t_estudio& estudio, const t_sumario& sumario);
std::string SumarioMarkdown(const t_estudio& estudio, const t_sumario& sumario);
std::string SumarioLatex(const t_estudio& estudio, const t_sumario& sumario);

// `study report`: judges the done runs and writes results.csv, summary.csv, summary.md and
// summary.tex into the study's folder; `salida` lists the missing runs and what was written.
// Throws std::invalid_argument, before anything is written, for a baseline that is not a label
// of the study or an alpha outside (0, 1).
void InformarEstudio(const t_estudio& estudio, const std::optional<std::string>& baseline,
                     double alfa, std::ostream& salida);
