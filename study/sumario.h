#pragma once
// A study's summary: per map and label the median and IQR of each indicator, the rank-sum test
// of each label against the map's baseline with Holm's correction over the map's labels, and,
// over two maps or more, Friedman's test of the labels' median hypervolume ratios. Written as
// summary.csv, summary.md and summary.tex; friedman.csv has Friedman's test of every indicator.

#include <cmath>
#include <optional>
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
  double a12 = std::nan("");  // of the label against the baseline, in the better direction
  std::string marca;
};

// The test of label `a` against label `b` (a < b) of a map on one indicator; the mark and A12
// say how a does against b.
struct t_par_sumario {
  std::size_t a = 0, b = 0, indicador = 0;
  double p = std::nan("");
  double p_holm = std::nan("");  // over the map's pairs on the same indicator
  double a12 = std::nan("");
  std::string marca;
};

struct t_mapa_sumario {
  std::size_t baseline = 0;  // a search of the study
  // [label][indicator]
  std::vector<std::vector<t_celda_sumario>> celdas;
  // Every pair of labels per indicator, the indicators in the summary's order. Not in
  // summary.csv: a summary read back from it has none.
  std::vector<t_par_sumario> pares;
};

struct t_sumario {
  // What the summary judges, in its order; the two-objective indicators unless told.
  std::vector<t_indicador_sumario> indicadores = indicadores_sumario;
  double alfa = 0.05;
  std::vector<t_mapa_sumario> mapas;
  std::optional<t_friedman> friedman;  // with two maps or more
  std::size_t faltan = 0;
  std::size_t ejecuciones = 0;  // all the study's runs, done or not
  std::vector<std::string> programas;  // what made the runs (t_resultados_estudio::programas)
};

// The baseline of every map is `baseline` when given (a label of the study), else the label
// with the best median hv_ratio on that map (the first in the file of those that tie).
t_sumario Resumir(const t_estudio& estudio, const t_resultados_estudio& resultados,
                  const std::optional<std::size_t>& baseline, double alfa);

// The same of any indicators: `muestras`[map][label][indicator] holds the runs' values, and
// `baselines` each map's baseline (a label) when given, else the best median of the first
// indicator is. The counts of runs, missing runs and programs are left for the caller.
using t_muestras_sumario = std::vector<std::vector<std::vector<std::vector<double>>>>;
t_sumario ResumirMuestras(const t_muestras_sumario& muestras,
                          std::vector<t_indicador_sumario> indicadores,
                          const std::vector<std::size_t>& baselines, double alfa);

// A table of the summary as the formats show it: texts, the baseline's row set off.
struct t_tabla {
  std::string titulo;
  std::string nota;  // a sentence under the title, or nothing
  std::vector<std::string> cabecera;
  std::vector<std::vector<std::string>> filas;
  std::size_t destacada = std::size_t(-1);
  // [row][column], empty for a table without them: the column's best value (every one that
  // ties), which the formats set in bold.
  std::vector<std::vector<bool>> mejores;
  // [row][column], empty for a table without them: the mark closing the cell's text, which
  // LaTeX writes as a symbol.
  std::vector<std::vector<std::string>> marcas;
  // [row][column], empty for a table without them: the spread in a cell's text "value (spread)
  // mark", which LaTeX sets on a line under the value to keep the table narrow.
  std::vector<std::vector<std::string>> dispersiones;
};
// Whether the cell is its column's best value.
bool EsMejor(const t_tabla& tabla, std::size_t fila, std::size_t columna);
// The map's: a row per label, its runs and "median (IQR) mark" per indicator.
t_tabla TablaMapa(const t_estudio& estudio, const t_sumario& sumario, std::size_t mapa);
// The map's pairs of labels: a row and a column per label, in each cell the marks of the row's
// label against the column's on every indicator in the summary's order; nothing for a map
// without pairs.
std::optional<t_tabla> TablaPares(const t_estudio& estudio, const t_sumario& sumario,
                                  std::size_t mapa);
// The labels' average ranks, with the test in the note; nothing with fewer than two maps.
std::optional<t_tabla> TablaFriedman(const t_estudio& estudio, const t_sumario& sumario);
// "N of M runs are missing or stale", for the head of every page of an incomplete study; empty
// when every run is in.
std::string AvisoIncompleto(const t_sumario& sumario);
// "The runs were made by gorv-cli 1.5 (commit ...)": the versions that made them.
std::string ProgramasSumario(const t_sumario& sumario);
// What the tables show and how to read their marks, and, with `con_programas`, what made the
// runs (a page that states that at its head leaves it out here).
std::string ExplicacionSumario(const t_sumario& sumario, bool con_programas = true);

std::string Html(const std::string& texto);
std::string TablaHtml(const t_tabla& tabla);

std::string SumarioCsv(const t_estudio& estudio, const t_sumario& sumario);
std::string SumarioMarkdown(const t_estudio& estudio, const t_sumario& sumario);
std::string SumarioLatex(const t_estudio& estudio, const t_sumario& sumario);
// Another summary of the same study as a section of summary.md or summary.tex: `titulo` as
// its heading, `sufijo` after each table's title, then `nota`, the explanation and the tables.
std::string SeccionMarkdown(const t_estudio& estudio, const t_sumario& sumario,
                            const std::string& titulo, const std::string& sufijo,
                            const std::string& nota);
std::string SeccionLatex(const t_estudio& estudio, const t_sumario& sumario,
                         const std::string& titulo, const std::string& sufijo,
                         const std::string& nota);
// Friedman's test over the maps of the labels' medians on indicator `indicador` (of
// indicadores_sumario), as friedman.csv has it.
t_friedman FriedmanDe(const t_sumario& sumario, std::size_t indicador);
// friedman.csv: a row per indicator of the summary, Friedman's test over the maps of the labels'
// medians and each label's average rank (1 = best) in a column rank_<label>; with fewer than
// two maps the header alone, as the summary has no such test then. critical_difference is
// Nemenyi's at the summary's alpha for the labels and maps of the test.
std::string FriedmanCsv(const t_estudio& estudio, const t_sumario& sumario);
// pairs.csv: a row per map, indicator and pair of labels (in the study's order), the rank-sum
// test with Holm's correction over the map's pairs on that indicator, A12 and the mark of
// label_a against label_b.
std::string ParesCsv(const t_estudio& estudio, const t_sumario& sumario);
// pairs-maps.csv: a row per indicator and pair of labels, the signed-rank test of their medians
// over the maps (`maps`: those where both have one), Holm-corrected over the indicator's pairs;
// the header alone with fewer than two maps, as friedman.csv.
std::string ParesMapasCsv(const t_estudio& estudio, const t_sumario& sumario);

