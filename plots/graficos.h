#pragma once
// A study's pictures as plain data, filled by whoever computed the numbers (no Qt here): the
// summary attainment surfaces of a map and the differences of two labels' attainment, a boxplot
// of an indicator per label, the hypervolume ratio over the iterations and the labels' ranks. Only drawing happens on this side: quartiles, whiskers
// and surfaces come ready made.
//
// Each label keeps its colour by its position: fill the surfaces, the boxes and the curves of
// one map in the same label order and the three pictures agree.

#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// Points of the two costs, (ff, fs), both minimised.
using t_puntos_grafico = std::vector<std::pair<double, double>>;

// The minimal points of one attainment surface, by ascending ff (descending fs). Points with a
// cost not finite are left out of the picture.
struct t_escalera {
  std::string etiqueta;
  t_puntos_grafico puntos;
};

struct t_grafico_alcance {
  std::string titulo;
  // The median surface of each label, in label order; one without points shows as "no data".
  std::vector<t_escalera> medianas;
  // The baseline label, one of the medians' (none when empty or not among them).
  std::string base;
  // The baseline's best (attained by at least one run) and worst (by all runs) surfaces; the
  // region between them is shaded.
  t_puntos_grafico mejor, peor;
  // The exact front's points, drawn on top.
  t_puntos_grafico exacto;
};

// One label's box: median, quartiles and whisker ends, and the values beyond the whiskers.
struct t_caja {
  std::string etiqueta;
  // The rank-sum test's mark against the baseline ("+", "-", "="); empty on the baseline.
  std::string marca;
  // How many values the box summarises; 0 (or a median not finite) shows "no data".
  int valores = 0;
  double q1 = 0, mediana = 0, q3 = 0, bigote_bajo = 0, bigote_alto = 0;
  std::vector<double> atipicos;
  // Each run's value, drawn as a point over the box (the outliers among them); when empty, the
  // outliers alone are drawn.
  std::vector<double> corridas = {};
};

struct t_grafico_cajas {
  std::string titulo;
  std::string eje = "Hypervolume ratio";
  // The baseline label, named as such under its box.
  std::string base;
  std::vector<t_caja> cajas;
};

// The median and quartiles of the fronts a label's runs saved, drawn after its line as a last
// step of their own; not drawn when the iteration or the median is not finite.
struct t_paso_final {
  double iteracion = std::numeric_limits<double>::quiet_NaN();
  double mediana = std::numeric_limits<double>::quiet_NaN();
  double q1 = std::numeric_limits<double>::quiet_NaN();
  double q3 = std::numeric_limits<double>::quiet_NaN();
};

// One label's median over the iterations, with its quartiles; the four lists run in step (q1
// and q3 may be left empty to draw no band). Points not finite break the line there.
struct t_curva {
  std::string etiqueta;
  std::vector<double> iteracion, mediana, q1, q3;
  t_paso_final final;
};

struct t_grafico_convergencia {
  std::string titulo;
  std::string eje = "Hypervolume ratio";
  std::vector<t_curva> curvas;
};

// Where one of two labels attains the points in a greater fraction of its runs than the other:
// a rectangle [ff_min, ff_max) x [fs_min, fs_max) (the max ends may be infinite) and the size of
// the difference in fifths, 0 for [0, 0.2) up to 4 for [0.8, 1].
struct t_region_diferencia {
  double ff_min, fs_min, ff_max, fs_max;
  int nivel;
};
inline constexpr int niveles_diferencia = 5;

// The differences of two labels' attainment, as R's eaf::eafdiffplot draws them: two panels, the
// label's regions on the left and the baseline's on the right, each with the best and worst
// surfaces of all their runs together and its own label's median.
struct t_grafico_diferencias {
  std::string titulo;
  std::string etiqueta, base;
  // Their positions among the study's labels, for their colours and line styles.
  int indice_etiqueta = 0, indice_base = 0;
  std::vector<t_region_diferencia> mas_etiqueta, mas_base;
  t_puntos_grafico mejor, peor;
  t_puntos_grafico mediana_etiqueta, mediana_base;
};

// The labels' average ranks over the maps on one indicator (1 = best) with Nemenyi's critical
// difference, drawn as Demsar's diagram: the best rank on the left, the labels whose ranks
// differ by less than the difference joined by a bar. Ranks not finite are left out.
struct t_grafico_rangos {
  std::string titulo;
  std::string indicador;
  std::vector<std::string> etiquetas;
  std::vector<double> rangos;  // in the labels' order
  double diferencia_critica = std::numeric_limits<double>::quiet_NaN();
};

// The four objectives of a map's runs on parallel axes: each point a line across the four
// axes, the reference set's points (the non-dominated union of every run) in grey, and each
// label's median-hypervolume run in its colour, line style and markers. Each axis spans its own
// range over every point; a point with a value not finite is left out.
struct t_serie_paralela {
  std::string etiqueta;
  std::vector<std::array<double, 4>> puntos;
};
struct t_grafico_paralelas {
  std::string titulo;
  std::array<std::string, 4> ejes{"Resources", "Distance", "Health", "Visibility"};
  std::vector<std::array<double, 4>> referencia;  // grey
  std::vector<t_serie_paralela> series;  // in label order: the colour is the position's
};

// The groups of labels not told apart: each the indices (into `rangos`) of a run of labels in
// rank order whose ranks differ by less than `diferencia`, two labels at least, none within
// another, ordered by their best rank. Ranks not finite belong to none.
std::vector<std::vector<std::size_t>> GruposSinDiferencia(const std::vector<double>& rangos,
                                                          double diferencia);

// The pictures' size in pixels (the SVG's units; the PNG has twice as many each way, for sharp
// screens, and says so in its dots per inch).
inline constexpr int ancho_grafico = 900;
inline constexpr int alto_grafico = 600;
// The PDF's width in points: one column of a two-column paper, or the page's full width.
inline constexpr double ancho_columna_pdf = 3.5 * 72;
inline constexpr double ancho_pagina_pdf = 7 * 72;

// How a picture is laid out.
struct t_formato_grafico {
  int ancho = ancho_grafico, alto = alto_grafico;
  // The PDF's height keeps the picture's proportions. It is drawn at its size in points, so its
  // text has the same size in points at either width, as a paper's figures have.
  double ancho_pdf = ancho_columna_pdf;
  // Whether the picture carries its title: drawn over it and as the SVG's and PDF's title. A
  // paper's caption or the page carries it otherwise.
  bool titulo = true;
};

// One picture's files, drawn in memory: the SVG document, the PNG image and the PDF document.
struct t_grafico_en_memoria {
  std::string svg, png, pdf;
};

// They draw text, so the program must have a QGuiApplication (the offscreen platform will do);
// without one they throw std::runtime_error.
t_grafico_en_memoria AlcanceEnMemoria(const t_grafico_alcance& grafico,
                                      const t_formato_grafico& formato = {});
t_grafico_en_memoria CajasEnMemoria(const t_grafico_cajas& grafico,
                                    const t_formato_grafico& formato = {});
t_grafico_en_memoria ConvergenciaEnMemoria(const t_grafico_convergencia& grafico,
                                           const t_formato_grafico& formato = {});
t_grafico_en_memoria RangosEnMemoria(const t_grafico_rangos& grafico,
                                     const t_formato_grafico& formato = {});
t_grafico_en_memoria DiferenciasEnMemoria(const t_grafico_diferencias& grafico,
                                          const t_formato_grafico& formato = {});
t_grafico_en_memoria ParalelasEnMemoria(const t_grafico_paralelas& grafico,
                                        const t_formato_grafico& formato = {});

// Write `base`.svg, `base`.png and `base`.pdf (the folder is made if missing), each through the
// safe writer (fichero_seguro.h); a file that cannot be written throws std::runtime_error naming
// it and the system's reason. As the above, they need a QGuiApplication.
void GuardarAlcance(const std::filesystem::path& base, const t_grafico_alcance& grafico,
                    const t_formato_grafico& formato = {});
void GuardarCajas(const std::filesystem::path& base, const t_grafico_cajas& grafico,
                  const t_formato_grafico& formato = {});
void GuardarConvergencia(const std::filesystem::path& base, const t_grafico_convergencia& grafico,
                         const t_formato_grafico& formato = {});
void GuardarRangos(const std::filesystem::path& base, const t_grafico_rangos& grafico,
                   const t_formato_grafico& formato = {});
void GuardarDiferencias(const std::filesystem::path& base, const t_grafico_diferencias& grafico,
                        const t_formato_grafico& formato = {});
void GuardarParalelas(const std::filesystem::path& base, const t_grafico_paralelas& grafico,
                      const t_formato_grafico& formato = {});
