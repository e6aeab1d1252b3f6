#pragma once
// A study's results: each done run's solutions judged against its map's exact front by the code
// of `gorv-cli quality`, and the run's seconds from its run.json. The exact fronts are computed
// once into the study's exact/ folder and read from there afterwards.

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "calidad.h"
#include "estudio.h"

struct t_resultado_ejecucion {
  t_ejecucion_estudio ejecucion;
  // In the order of columnas_calidad; all NaN when the map has no front to judge against.
  std::array<double, columnas_calidad.size()> indicadores{};
  double segundos = 0.0;  // NaN when run.json does not tell
};

struct t_resultados_estudio {
  std::vector<t_resultado_ejecucion> filas;  // the done runs, in the study's order
  std::vector<t_ejecucion_estudio> faltan;   // the runs not done, or whose files are unreadable
};

// The exact front's file of the map for the search: "<map name> [EXACT].sol" in exact/, or, when
// the searches of the study differ in what the front depends on (health, resources, radius,
// settings), "<map name> <label> [EXACT].sol" after the first search of each other group.
std::filesystem::path FicheroFrenteExacto(const t_estudio& estudio, std::size_t mapa,
                                          std::size_t busqueda);

// Judges every done run; `avisos` gets a line per map without a front and per unreadable file.
t_resultados_estudio JuzgarEstudio(const t_estudio& estudio, std::ostream& avisos);

// results.csv: a header and one row per judged run.
std::string TextoResultados(const t_estudio& estudio, const t_resultados_estudio& resultados);

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CampoCsv(const std::string& texto);
