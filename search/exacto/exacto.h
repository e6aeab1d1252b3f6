#pragma once
// The exact set of Pareto-optimal paths of the two costs ff and fs: a bi-objective
// label-setting search (in the manner of BOA*) over exactly the moves an ant may make, giving
// each path exactly the costs a finished walk is given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estado_gorv.h"
#include "registro.h"

struct t_opciones_exacto {
  // Labels are the search's memory (60 to 90 bytes each, so at most some 350 MiB): past this
  // many it gives up.
  std::int64_t max_etiquetas = 4'000'000;
};

enum class t_estado_exacto {
  completo,
  limite_etiquetas,  // the map needs more labels than allowed
  costes_negativos,  // a step lowers a cost: no label-setting search is exact then
};

struct t_frente_exacto {
  t_estado_exacto estado = t_estado_exacto::completo;
  // One path per optimal cost pair, by ascending ff (so descending fs); empty when no path
  // reaches the target or the search did not complete.
  std::vector<t_solucion> soluciones;
  // The health and resources of the unit could bind, so the search weighed them too.
  bool con_presupuestos = false;
  std::int64_t etiquetas = 0;
};

// Over a run state set up as the searches set it up (board, origin, target, hidden values,
// unit health and resources).
t_frente_exacto BuscarFrenteExacto(const t_base_busqueda& b,
                                   const t_opciones_exacto& opciones = {});

// Whether an ant could have walked `camino` on the board: origin to target, each step to a hex
// neighbour the terrain allows, strictly affordable with the health and resources left, never
// a cell twice. Cells are taken by position; a position off the board makes the path impossible.
bool CaminoPosible(const t_base_busqueda& b, const t_camino& camino);

// Loads the map file into `b` and sets it up as a search sets it up, for the exact search and for
// checking paths; false when the map was refused (a message said why).
bool PrepararMapaExacto(t_base_busqueda& b, const t_parametros_gorv& p);

// The same, then the exact front. Nothing when the
// map was refused (a message said why).
std::optional<t_frente_exacto> CalcularFrenteExacto(const t_parametros_gorv& p,
                                                    const t_configuracion& configuracion,
                                                    MessageSink& mensajes,
                                                    const t_opciones_exacto& opciones = {});

// Saves the front as a dominance-rule run saves its own (lambda 0.5, safest first); returns how
// many solutions it holds.
std::int32_t GuardarFrenteExacto(const t_frente_exacto& frente, const std::string& fichero);

// The exact front's solutions file is named from the map or the solutions box with this suffix:
// it has no seed or parameters to be named by.
inline constexpr const char* sufijo_frente_exacto = " [EXACT].sol";

// The message of a search that did not complete, for whoever shows it.
const char* MensajeExactoIncompleto(t_estado_exacto estado);

// The exact front saved as a solutions file (lambda 0.5, safest first) with the searches'
// messages. It writes no report: the front has no seed or statistics.
t_resultado_busqueda EjecutarExacto(const t_parametros_gorv& parametros,
                                    const t_configuracion& configuracion, MessageSink& mensajes,
                                    ReportSink* informes = nullptr);
// Its row in the list of searches (registro.h).
extern const t_busqueda_registrada busqueda_exacto;
