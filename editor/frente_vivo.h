#pragma once
// The live front: the exact front of the board under edit, read back from the very bytes "Save
// Map" would write, so that it is the front of the saved file to the bit. No widget: the window
// runs it off its own thread and only shows what it gives.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "configuracion.h"
#include "editor_modelo.h"
#include "exacto.h"
#include "simulador.h"
#include "tipos.h"

struct t_frente_vivo {
  // One path per optimal cost pair, by ascending ff (fastest first, safest last); empty when
  // there is no front, and then `motivo` says why.
  std::vector<t_solucion> soluciones;
  std::string motivo;
  // Given up for a newer board before the search: nothing to show from it.
  bool abandonado = false;
};

// The front of `tablero` with the defaults a run starts with (the unit's health and resources,
// the settings' acquisition radius), as the exact entry computes it from the saved file.
// `abandonar` is asked between the set-up and the search: true stops there.
t_frente_vivo CalcularFrenteVivo(const t_tablero& tablero, std::int32_t num_filas,
                                 std::int32_t num_columnas, const t_configuracion& configuracion,
                                 const std::function<bool()>& abandonar = {},
                                 const t_opciones_exacto& opciones = {});

// The line under the map: how many routes, and what the fastest and the safest cost; or why
// there is none.
std::string TextoFrenteVivo(const t_frente_vivo& frente);

// The colour of route `k` of `n` (fastest first): orange for the fastest through to sky blue
// for the safest, apart from the black hatches and outlines of the solutions shown.
inline constexpr t_color color_ruta_rapida = 0x0078FF;
inline constexpr t_color color_ruta_segura = 0xFFC800;
t_color ColorRuta(std::size_t k, std::size_t n);
