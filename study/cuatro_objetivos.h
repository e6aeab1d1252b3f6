#pragma once
// A study judged in the four objectives the four-objective search minimises (resources, mean
// distance to the target, health, visibility). No exact front of them exists: the distance
// objective is a mean over a path's cells, which label-setting cannot give exactly. So, as is
// done where no true front is known, every run is judged against a reference set: the
// non-dominated union of the runs of its map (per group of searches sharing a board, as the
// exact fronts are).

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "calidad4.h"
#include "resultados.h"
#include "sumario.h"

struct t_referencia_mapa4 {
  std::size_t mapa = 0, grupo = 0;
  std::filesystem::path fichero;  // where the report writes it
  t_referencia4 conjunto;         // of NoDominados4 of the runs' possible points
};

struct t_cuatro_objetivos {
  std::vector<t_referencia_mapa4> referencias;  // by map, then group
  // Per row of the results, in their order: the values of columnas_calidad4.
  std::vector<std::array<double, columnas_calidad4.size()>> valores;
  // The reference set of a map and group (the first search of a group, GrupoDeFrente).
  const t_referencia_mapa4& De(std::size_t mapa, std::size_t grupo) const;
};

// The reference set's file of the map for the search: reference4/<map name>.csv in the study's
// folder, or "<map name> <label>.csv" after the first search of each other group, as the exact
// fronts are named.
std::filesystem::path FicheroReferencia4(const t_estudio& estudio, std::size_t mapa,
                                         std::size_t busqueda);

t_cuatro_objetivos JuzgarCuatroObjetivos(const t_estudio& estudio,
                                         const t_resultados_estudio& resultados);

// hv_ratio, in_union, epsilon and igd_plus, in the order of the summary.
extern const std::vector<t_indicador_sumario> indicadores_sumario4;

// The runs' four-objective indicators summarised as the two-objective ones are, against the
// same baselines as `de_dos`.
t_sumario Resumir4(const t_estudio& estudio, const t_resultados_estudio& resultados,
                   const t_cuatro_objetivos& cuatro, const t_sumario& de_dos);

// results4.csv: `map,label,algorithm,seed` and the columns of columnas_calidad4, a row per run.
std::string TextoResultados4(const t_estudio& estudio, const t_resultados_estudio& resultados,
                             const t_cuatro_objetivos& cuatro);

// What the section says of itself, for the pages.
std::string NotaCuatroObjetivos();

// Per label of the map, the points of its run of median hv_ratio (the lower of the two middle
// ones for an even count; the first in the study's order of equal ones); none for a label
// without runs.
std::vector<std::vector<t_punto4>> RunsMedianos4(const t_estudio& estudio,
                                                 const t_resultados_estudio& resultados,
                                                 const t_cuatro_objetivos& cuatro,
                                                 std::size_t mapa);
