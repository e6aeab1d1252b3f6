#pragma once
// A study's report read back from its folder, for the study window: summary.csv and
// friedman.csv rebuilt into the summary they were written from, so that the window's tables
// come from TablaMapa and TablaFriedman as the page's do; each map's exact fronts and
// pictures; and which runs of a map and label the report judged.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "estudio.h"
#include "sumario.h"

// An exact front of a map as exact/ holds it.
struct t_frente_leido {
  std::filesystem::path fichero;
  std::size_t puntos = 0;
  double milisegundos = 0.0;  // NaN when its .milliseconds file is missing
};

struct t_informe_leido {
  // Only what the tables read: the study's name (its folder's), its maps (by name) and its
  // labels, in the order of summary.csv.
  t_estudio estudio;
  // Per map and label the summary's cells and baseline; Friedman's test of hv_ratio when
  // friedman.csv has it. The alpha and the missing runs are not in these files.
  t_sumario sumario;
  // friedman.csv as written: its header, then a row per indicator.
  std::vector<std::vector<std::string>> friedman;
  // summary4.csv's summary, when the report judged four objectives.
  std::optional<t_sumario> sumario4;
  // Per map: its exact fronts (the map's own, then those of later groups of searches) and its
  // pictures' SVG files, attainment-, hv- and convergence-<map>, whether they exist or not.
  std::vector<std::vector<t_frente_leido>> frentes;
  std::vector<std::vector<std::filesystem::path>> imagenes;
  // Per map, the other pictures the report made of it, only those that exist:
  // eafdiff-<map>-<label> for each label but the baseline, then parallel4-<map>.
  std::vector<std::vector<std::filesystem::path>> mas_imagenes;
};

// Reads the report in `carpeta`. Throws ErrorFichero naming the file (and the line) when
// summary.csv or friedman.csv is missing or not as the report writes it, or an exact front
// cannot be read.
t_informe_leido LeerInformeEstudio(const std::filesystem::path& carpeta);

// A CSV file's records, each its fields, quoted fields unquoted (a quoted field may hold a
// line break). Throws ErrorFichero naming the file when it cannot be read or a quote is open
// at its end.
std::vector<std::vector<std::string>> LeerCsv(const std::filesystem::path& fichero);

// The runs of `mapa` and `etiqueta` that results.csv lists, in its order (the study's), each
// by its solutions file, <map>.sol in runs/<map>/<label>/seed-<seed>, those that exist; and the
// map's file when the study file beside the folder (<folder>.toml) names it. Throws
// ErrorFichero naming results.csv when it is missing or not as the report writes it.
struct t_ejecuciones_etiqueta {
  std::vector<std::filesystem::path> soluciones;
  std::optional<std::filesystem::path> fichero_mapa;
};
t_ejecuciones_etiqueta EjecucionesDeEtiqueta(const std::filesystem::path& carpeta,
                                             const std::string& mapa,
                                             const std::string& etiqueta);
