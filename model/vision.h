#pragma once
// Line of sight between two cells, traced in index space from the higher cell to the lower.

#include <cstdint>

#include "configuracion.h"
#include "simulador.h"

// Heights of the sight line over the n - 1 intermediate cells of a line of n steps from the
// higher cell `alta` to the lower `baja`: falling from the higher side, never down to the lower
// cell's own height, spread over the levels as evenly as the cycle allows.
void AlturasLineaVision(const t_celda& alta, const t_celda& baja, std::int32_t n,
                        t_alt_max_VO& alturas);

// The observer Q sees the observed cell P (two different cells). Not symmetric: the range
// depends on what stands on Q, the forest cover on P only.
bool EsVisible(const t_celda& p, const t_celda& q, const t_tablero& tablero,
               std::int32_t ultima_fila, std::int32_t ultima_columna,
               const t_configuracion& configuracion);
// The same, with the caller's buffer for the line's heights: one per thread, so that tracing
// line after line allocates nothing.
bool EsVisible(const t_celda& p, const t_celda& q, const t_tablero& tablero,
               std::int32_t ultima_fila, std::int32_t ultima_columna,
               const t_configuracion& configuracion, t_alt_max_VO& perfil);
