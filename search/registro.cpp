/*
 * Gathers the rows that the searches define into one list and answers every lookup from it. The
 * list is built at the first call of Busquedas and not changed afterwards, so positions and
 * references taken from it stay good while the program runs.
 */
#include "registro.h"

#include <algorithm>
#include <stdexcept>

#include "serie.h"

// The rows in the order of search/CMakeLists.txt's gorv_search lines (lista_busquedas.cpp, made
// from them).
extern const t_busqueda_registrada* const filas_busquedas[];
extern const std::size_t num_filas_busquedas;

std::string SufijoVariante(const std::string& cabeza, const t_nombre_serie& n,
                           std::int32_t semilla) {
  return SufijoSerieVariante(cabeza, n.etiqueta_bl, semilla, n.iteraciones, n.hormigas, n.balance);
}

std::span<const t_busqueda_registrada> Busquedas() {
  // A local static is initialised once, even if several threads call at the same time.
  static const std::vector<t_busqueda_registrada> registro = [] {
    std::vector<t_busqueda_registrada> filas;
    for (std::size_t i = 0; i < num_filas_busquedas; ++i) filas.push_back(*filas_busquedas[i]);
    return filas;
  }();
  return registro;
}

std::size_t PosicionBusqueda(std::string_view id) {
  const auto busquedas = Busquedas();
  const auto it = std::find_if(busquedas.begin(), busquedas.end(),
                               [&](const t_busqueda_registrada& b) { return id == b.id; });
  // An unknown id throws instead of returning an end position, so Busqueda can index the list
  // without a check.
  if (it == busquedas.end())
    throw std::invalid_argument("unknown algorithm '" + std::string(id) + "'");
  return std::size_t(it - busquedas.begin());
}

std::vector<std::string> IdsConSeries() {
  std::vector<std::string> ids;
  for (const t_busqueda_registrada& b : Busquedas())
    if (b.HaceSeries()) ids.push_back(b.id);
  return ids;
}

const t_busqueda_registrada& Busqueda(std::string_view id) {
  return Busquedas()[PosicionBusqueda(id)];
}
