#pragma once
// `gorv-cli study report`: the done runs judged, their tables and the numbers behind the
// pictures written into the study's folder, the pictures drawn by whoever can draw, and one
// page, index.html, that shows it all.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "estudio.h"
#include "cuatro_objetivos.h"
#include "figuras.h"

// A map's pictures drawn in memory: the names the page shows (attainment-, hv- and
// convergence-<map name>, eafdiff-<map name>-<label>), and each file of theirs, <name>.svg,
// .png and .pdf, by its name in plots/ with its bytes.
struct t_dibujos {
  std::vector<std::string> nombres;
  std::vector<std::pair<std::string, std::string>> ficheros;
};
using t_dibujante =
    std::function<t_dibujos(const t_estudio& estudio, const t_figuras_mapa& figuras)>;
// The pictures of the whole study, drawn from its summary: cd-<indicator>, the critical
// differences of the average ranks over the maps.
using t_dibujante_sumario =
    std::function<t_dibujos(const t_estudio& estudio, const t_sumario& sumario)>;

// Writes results.csv, summary.csv, summary.md, summary.tex, fronts.csv, friedman.csv, pairs.csv,
// pairs-maps.csv, plots/attainment-<map>.csv, plots/eafdiff-<map>-<label>.csv for each label
// but the baseline, plots/convergence-<map>.csv, the pictures when `dibujar` is given, those of the whole study
// when `dibujar_sumario` is, and index.html; `salida`
// lists the runs left out, with why, and what was written; the pages say at their head how many
// were left out. Throws std::invalid_argument, before anything is
// written, for a baseline that is not a label of the study or an alpha outside (0, 1).
// The report is one set of files (ConjuntoFicheros), index.html last: every file is written
// beside its place first, and put in place only when all are; a file that cannot be written
// throws ErrorFichero naming it, the previous report left as it was. One report of a study is
// made at a time (report.lock in its folder), and what a killed one left is cleared. Once in
// place, the pictures and numbers in plots/ that an earlier report made and this one did not
// are removed.
struct t_informe {
  std::size_t juzgadas = 0;
  std::size_t faltan = 0;  // missing, stale, failed or unreadable: left out of the samples
};
t_informe InformarEstudio(const t_plan_estudio& plan, const std::optional<std::string>& baseline,
                          double alfa, const t_dibujante& dibujar, std::ostream& salida,
                          const t_dibujante_sumario& dibujar_sumario = {});

// index.html, one file that needs nothing but plots/: at its head the notice of missing runs,
// the hypervolume's reference points and the versions that made the runs and the page; then the
// summary's explanation and tables, then per map its table, its exact front's size and time,
// its pictures in a grid, two a row (`imagenes`[map]: names in plots/, each a .png linking to
// its .svg and .pdf) and its missing runs; the study's own pictures (`imagenes_estudio`) after
// Friedman's table.
// With `cuatro` (and its summary `sumario4`), a section of the four objectives follows: each
// map's table, pairs, reference set and parallel4- picture (kept out of the map's grid).
std::string PaginaEstudio(const t_estudio& estudio, const t_resultados_estudio& resultados,
                          const t_sumario& sumario,
                          const std::vector<std::vector<std::string>>& imagenes,
                          const std::vector<std::string>& imagenes_estudio = {},
                          const t_sumario* sumario4 = nullptr,
                          const t_cuatro_objetivos* cuatro = nullptr);
