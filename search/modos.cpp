/*
 * Turns modes into their short texts and back. Each Texto tests one enumerator and gives the other
 * text for the rest, so a new enumerator needs its own branch. The readers match the whole text,
 * case included, and throw on anything else, even an empty text.
 */
#include "modos.h"

#include <stdexcept>
#include <string>

const char* Texto(t_modo_lambda modo) {
  return modo == t_modo_lambda::constante ? "aLBD" : "pLBD";
}

const char* Texto(t_regla regla) {
  return regla == t_regla::combinada ? "RT" : "RD";
}

const char* Texto(t_orden_frente orden) {
  return orden == t_orden_frente::recursos ? "+r" : "+s";
}

t_modo_lambda ModoLambdaDeTexto(std::string_view texto) {
  if (texto == "aLBD") return t_modo_lambda::constante;
  if (texto == "pLBD") return t_modo_lambda::por_hormiga;
  throw std::invalid_argument("The lambda mode '" + std::string(texto) +
                              "' is neither aLBD nor pLBD.");
}

t_regla ReglaDeTexto(std::string_view texto) {
  if (texto == "RT") return t_regla::combinada;
  if (texto == "RD") return t_regla::dominancia;
  throw std::invalid_argument("The transition rule '" + std::string(texto) +
                              "' is neither RT nor RD.");
}
