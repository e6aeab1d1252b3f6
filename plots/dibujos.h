#pragma once
// The study's pictures drawn from its figures, for `study report` and the study window.

#include "informe_estudio.h"

// attainment-, hv- and convergence-<map name>, eafdiff-<map name>-<label> for each label but
// the baseline and, when the study judges four objectives, parallel4-<map name>; each as .svg,
// .png and .pdf, drawn in memory at the study's figure width, with titles when it asks for
// them. Needs a QGuiApplication.
t_dibujos DibujarFiguras(const t_estudio& estudio, const t_figuras_mapa& figuras);
// cd-<indicator> for each indicator of the summary, as .svg, .png and .pdf: the labels'
// average ranks over the maps with Nemenyi's critical difference; none with fewer than two
// maps or two labels, or for an indicator without ranks. Needs a QGuiApplication.
t_dibujos DibujarRangosEstudio(const t_estudio& estudio, const t_sumario& sumario);
