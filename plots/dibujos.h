#pragma once
// The study's pictures drawn from its figures, for `study report` and the study window.

#include "informe_estudio.h"

// attainment-, hv- and convergence-<map name>, each as .svg, .png and .pdf, drawn in
// memory at the study's figure width, with titles when it asks for them. Needs a
// QGuiApplication.
t_dibujos DibujarFiguras(const t_estudio& estudio, const t_figuras_mapa& figuras);
