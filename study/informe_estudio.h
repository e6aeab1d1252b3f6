#pragma once
// `gorv-cli study report`: the done runs judged, their tables and the numbers behind the
// pictures written into the study's folder, the pictures drawn by whoever can draw, and one
// page, index.html, that shows it all.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "estudio.h"
#include "figuras.h"

// Draws a map's pictures into `carpeta` as <name>.svg and <name>.png for each name it returns
// (attainment-, hv- and convergence-<map name>); throws ErrorFichero when it cannot write.
using t_dibujante = std::function<std::vector<std::string>(
    const t_estudio& estudio, const t_figuras_mapa& figuras, const std::filesystem::path& carpeta)>;

// Writes results.csv, summary.csv, summary.md, summary.tex, plots/attainment-<map>.csv,
// plots/convergence-<map>.csv, the pictures when `dibujar` is given, and index.html; `salida`
// lists the runs left out, with why, and what was written; the pages say at their head how many
// were left out. Throws std::invalid_argument, before anything is
// written, for a baseline that is not a label of the study or an alpha outside (0, 1).
struct t_informe {
  std::size_t juzgadas = 0;
  std::size_t faltan = 0;  // missing, stale, failed or unreadable: left out of the samples
};
t_informe InformarEstudio(const t_estudio& estudio, const std::optional<std::string>& baseline,
                          double alfa, const t_dibujante& dibujar, std::ostream& salida);

// index.html: the summary's explanation and tables, then per map its table, its exact front's
// size and time, its pictures (`imagenes`[map]: names in plots/, each a .png linking to its
// .svg) and its missing runs.
std::string PaginaEstudio(const t_estudio& estudio, const t_resultados_estudio& resultados,
                          const t_sumario& sumario,
                          const std::vector<std::vector<std::string>>& imagenes);
