#pragma once
// The run's modes. The searches decide on these values; their texts ("aLBD", "RT", "+r", ...)
// are for the edges alone: the window's and the command line's choices, file names and
// reports.

#include <string_view>

// Lambda the same for every ant ("aLBD"), or each ant's own ("pLBD").
enum class t_modo_lambda { constante, por_hormiga };
// The combined state transition rule ("RT") or the dominance-based one ("RD").
enum class t_regla { combinada, dominancia };
// A front ordered by its resources cost first ("+r") or by its health cost first ("+s").
enum class t_orden_frente { recursos, salud };

const char* Texto(t_modo_lambda modo);
const char* Texto(t_regla regla);
const char* Texto(t_orden_frente orden);

// The mode of a text; std::invalid_argument naming the text and the choices otherwise.
t_modo_lambda ModoLambdaDeTexto(std::string_view texto);
t_regla ReglaDeTexto(std::string_view texto);

// The order of the objective a constant lambda favours: resources above 0.5, health otherwise.
inline t_orden_frente OrdenFavorecido(float lambda) {
  return lambda > 0.5f ? t_orden_frente::recursos : t_orden_frente::salud;
}
