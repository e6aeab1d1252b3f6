#pragma once
// A study's results: each done run's solutions judged against its map's exact front by the code
// of `gorv-cli quality`, and the run's seconds from its run.json. The exact fronts are computed
// once into the study's exact/ folder and read from there afterwards.

#include <array>
#include <cstdint>
#include <utility>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calidad.h"
#include "calidad4.h"
#include "estudio.h"
#include "plan.h"

struct t_resultado_ejecucion {
  t_ejecucion_estudio ejecucion;
  // In the order of columnas_calidad; all NaN when the map has no front to judge against.
  std::array<double, columnas_calidad.size()> indicadores{};
  double segundos = 0.0;  // NaN when run.json does not tell
  // The possible solutions' cost pairs, recomputed from their paths.
  std::vector<t_punto_coste> puntos;
  // And their four objectives, when the study asks for them (four_objectives).
  std::vector<t_punto4> puntos4;
  // From the run's trace.csv, when it has one: after each traced iteration the hypervolume
  // ratio of the archive (its costs as traced) against the exact front.
  std::vector<std::pair<std::int32_t, double>> convergencia;
  // When the trace has its final block (a trace with the stage column): the iterations made and
  // the saved front's ratio, which is the run's hv_ratio itself, judged on the recomputed costs
  // of its possible paths as every other indicator is.
  std::optional<std::pair<std::int32_t, double>> convergencia_final;
};

// A trace.csv as read, each block in the file's order.
struct t_traza_leida {
  // The archive after each traced iteration.
  std::vector<std::pair<std::int32_t, std::vector<t_punto_coste>>> busqueda;
  // Whether the file has the stage column, and so the final block, which has no rows when the
  // run saved nothing; a trace written before that column (`iteration,ff,fs`) has neither.
  bool con_final = false;
  // The final block's rows: the saved front under the iterations made.
  std::optional<std::pair<std::int32_t, std::vector<t_punto_coste>>> final;
};

// Reads a trace.csv, `iteration,ff,fs,stage` or the older `iteration,ff,fs` (every row then of
// the search). Throws ErrorFichero naming the file and the line when it is not a trace: a row
// not of its header's form, a search row after the final block, a final block of two
// iterations.
t_traza_leida LeerTraza(const std::filesystem::path& fichero);

// A run's convergence from its trace: each search block's hypervolume ratio against the exact
// front (under `referencia`), as traced; then, when the trace has its final block, the saved
// front's `ratio_guardado` (the run's hv_ratio) under the block's iteration, or under
// `iteraciones` when the block has no rows.
void ConvergenciaDeTraza(const t_traza_leida& traza, const std::vector<t_punto_coste>& exacto,
                         t_punto_coste referencia, double ratio_guardado,
                         std::int32_t iteraciones, t_resultado_ejecucion& fila);

// What the exact front of each map and group of searches was, for the report's page.
struct t_frente_informado {
  std::size_t mapa = 0;
  std::size_t grupo = 0;  // the first search of the group it serves (GrupoDeFrente)
  std::vector<t_punto_coste> exacto;
  std::filesystem::path fichero;
  double milisegundos = 0.0;  // NaN when it was read from an earlier report's file
  std::string motivo;         // why there is none, when there is none
  // The hypervolume's reference point its runs are judged by, and how it was chosen.
  t_punto_coste referencia;
  t_forma_referencia::t_tipo forma = t_forma_referencia::t_tipo::exacta;
};

// A run the report leaves out, and why: "missing", "stale", "failed" or the reason its files
// could not be read.
struct t_ejecucion_faltante : t_ejecucion_estudio {
  std::string motivo;
};

struct t_resultados_estudio {
  std::vector<t_resultado_ejecucion> filas;  // the done runs, in the study's order
  std::vector<t_ejecucion_faltante> faltan;  // the runs not done, or whose files are unreadable
  // The versions of the program that made the judged runs, "1.5 (commit abc)", first seen first.
  std::vector<std::string> programas;
  std::vector<t_frente_informado> frentes;   // in the order they were first needed
};

// The exact front's file of the map for the search: "<map name> [EXACT].sol" in exact/, or, when
// the searches of the study differ in what the front depends on (health, resources, radius,
// settings), "<map name> <label> [EXACT].sol" after the first search of each other group.
std::filesystem::path FicheroFrenteExacto(const t_estudio& estudio, std::size_t mapa,
                                          std::size_t busqueda);

// The first search of the study with the same exact front as `busqueda`: the searches that agree
// in health, resources, radius and settings share one.
std::size_t GrupoDeFrente(const t_estudio& estudio, std::size_t busqueda);

// Judges every done run; `avisos` gets a line per map without a front and per unreadable file.
t_resultados_estudio JuzgarEstudio(const t_plan_estudio& plan, std::ostream& avisos);

// results.csv: a header and one row per judged run.
std::string TextoResultados(const t_estudio& estudio, const t_resultados_estudio& resultados);

// fronts.csv: a row per possible solution of every judged run, its cost pair as the indicators
// took it (`map,label,seed,ff,fs`); a run on a map without an exact front has none.
std::string TextoFrentes(const t_estudio& estudio, const t_resultados_estudio& resultados);

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CampoCsv(const std::string& texto);
