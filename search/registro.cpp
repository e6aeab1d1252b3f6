/*
 * Holds the table of searches and the lookups over it. Each entry ties an id and its captions to
 * the function that runs the search, the one that names its series files and the list of window
 * values it reads. Lookups by id go through PosicionBusqueda, which throws for an unknown id, and
 * then index the table. The table is constant and lives as long as the program, so the spans and
 * references handed out stay valid.
 */
#include "registro.h"

#include <algorithm>
#include <stdexcept>

#include "serie.h"

namespace {

using V = t_valor;

// clang-format off
constexpr t_valor todos[] = {
    V::mapa, V::modo_lambda, V::radio, V::lambda, V::regla, V::salud, V::recursos,
    V::iteraciones, V::hormigas, V::busqueda_local, V::rondas_bl, V::refinamiento, V::semilla,
    V::enemigos_conocidos, V::pasos_enemigos, V::soluciones, V::varias_ejecuciones,
    V::estadisticas};
// MOACS and BiAnt choose by their own rule.
constexpr t_valor sin_regla[] = {
    V::mapa, V::modo_lambda, V::radio, V::lambda, V::salud, V::recursos, V::iteraciones,
    V::hormigas, V::busqueda_local, V::rondas_bl, V::refinamiento, V::semilla,
    V::enemigos_conocidos, V::pasos_enemigos, V::soluciones, V::varias_ejecuciones,
    V::estadisticas};
// monoGORV has one objective, so neither a lambda mode nor a rule; it converts the iterations
// before lambda.
constexpr t_valor de_mono[] = {
    V::mapa, V::radio, V::iteraciones, V::lambda, V::salud, V::recursos, V::hormigas,
    V::busqueda_local, V::rondas_bl, V::refinamiento, V::semilla, V::enemigos_conocidos,
    V::pasos_enemigos, V::soluciones, V::varias_ejecuciones, V::estadisticas};
// GreedyMO has no ants, no local search and no enemy settings.
constexpr t_valor de_greedy[] = {
    V::mapa, V::radio, V::iteraciones, V::lambda, V::salud, V::recursos, V::refinamiento,
    V::semilla, V::soluciones, V::varias_ejecuciones, V::estadisticas};
// The exact front takes what shapes the map's moves and hidden values.
constexpr t_valor de_exacto[] = {
    V::mapa, V::enemigos_conocidos, V::radio, V::salud, V::recursos};
// clang-format on

// The series names: a head, the local search tag, the seed, iterations, ants and balance.
std::string Variante(const std::string& cabeza, const t_nombre_serie& n, std::int32_t semilla) {
  // `semilla` comes apart from the name's other pieces, so one t_nombre_serie serves a whole
  // series while the seed changes.
  return SufijoSerieVariante(cabeza, n.etiqueta_bl, semilla, n.iteraciones, n.hormigas, n.balance);
}

// GORV's name also carries its lambda mode.
std::string SerieGORV(const t_nombre_serie& n, std::int32_t semilla) {
  return SufijoSerieGORV(n.regla, n.etiqueta_bl, semilla, n.iteraciones, n.hormigas, n.balance,
                         n.modo);
}
std::string SerieGORV4(const t_nombre_serie& n, std::int32_t semilla) {
  return Variante(n.regla, n, semilla);
}
std::string SerieMono(const t_nombre_serie& n, std::int32_t semilla) {
  return Variante("monoGORV", n, semilla);
}
std::string SerieMOACS(const t_nombre_serie& n, std::int32_t semilla) {
  return Variante("MOACS", n, semilla);
}
std::string SerieBiAnt(const t_nombre_serie& n, std::int32_t semilla) {
  return Variante("BiAnt", n, semilla);
}
// Only the seed and the iterations enter this name; two runs that differ in any other piece get
// the same suffix.
std::string SerieGreedy(const t_nombre_serie& n, std::int32_t semilla) {
  return SufijoSerieGreedy(semilla, n.iteraciones);
}

// Positions in this table are what PosicionBusqueda returns, so moving an entry changes them. The
// order inside each value list matters as well: it is the order of conversion. A null naming
// function marks a search without series, and HaceSeries must be checked before calling it.
const t_busqueda_registrada registro[] = {
    {"gorv", "GORV", "GORV Algorithm (2 objectives)", "_GORV", EjecutarGORV, SerieGORV, todos},
    {"gorv4", "GORV 4", "GORV Algorithm (4 objectives)", "_GORV4", EjecutarGORV4, SerieGORV4,
     todos},
    {"mono", "monoGORV", "GORV Algorithm (1 objective)", "_GORVmono", EjecutarGORVmono, SerieMono,
     de_mono},
    {"moacs", "MOACS", "MultiObjective Ant Colony System", "_MOACS", EjecutarMOACS, SerieMOACS,
     sin_regla},
    {"biant", "BiAnt", "Bicriterion Ant", "_BiAnt", EjecutarBiAnt, SerieBiAnt, sin_regla},
    {"greedy", "GreedyMO", "Greedy Approach for MO problems", "_GreedyMO", EjecutarGreedyMO,
     SerieGreedy, de_greedy},
    {"exact", "Exact", "Exact Pareto front of the map (no ants, no seed)", "", EjecutarExacto,
     nullptr, de_exacto},
};

}  // namespace

std::span<const t_busqueda_registrada> Busquedas() {
  return registro;
}

// Ids must match exactly, case included: "gorv4" gives 1, while "GORV" throws.
std::size_t PosicionBusqueda(std::string_view id) {
  const auto busquedas = Busquedas();
  const auto it = std::find_if(busquedas.begin(), busquedas.end(),
                               [&](const t_busqueda_registrada& b) { return id == b.id; });
  if (it == busquedas.end())
    throw std::invalid_argument("unknown algorithm '" + std::string(id) + "'");
  return std::size_t(it - busquedas.begin());
}

// Picks entries by their naming function rather than by id, so a new search joins the list as soon
// as it has one. The table's order is kept.
std::vector<std::string> IdsConSeries() {
  std::vector<std::string> ids;
  for (const t_busqueda_registrada& b : Busquedas())
    if (b.HaceSeries()) ids.push_back(b.id);
  return ids;
}

// Refers to the table's own entry, not a copy; an unknown id throws from PosicionBusqueda before
// anything is indexed.
const t_busqueda_registrada& Busqueda(std::string_view id) {
  return Busquedas()[PosicionBusqueda(id)];
}
