#pragma once
// The study's pictures drawn from its figures, for `study report`.

#include "informe_estudio.h"

// attainment-, hv- and convergence-<map name> into `carpeta`, each as .svg and .png; the names
// drawn. Needs a QGuiApplication.
std::vector<std::string> DibujarFiguras(const t_estudio& estudio, const t_figuras_mapa& figuras,
                                        const std::filesystem::path& carpeta);
