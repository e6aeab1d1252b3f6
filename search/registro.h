#pragma once
// The list of searches: for each its id, its caption, its report tag, how the files of a series
// over seeds are named, its entry and the window's values it takes. The command line, the
// parameters window, the study and the tests read it; nothing else lists the searches. Each
// search defines its own row, `busqueda_<folder>`, in its folder; search/CMakeLists.txt's
// gorv_search lines put the rows in this list, in their order.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "busqueda.h"

// The values a run can take from the parameters window, in the order of the run record.
enum class t_valor {
  mapa = 1,
  modo_lambda,
  radio,
  lambda,
  regla,
  salud,
  recursos,
  iteraciones,
  hormigas,
  busqueda_local,
  rondas_bl,
  refinamiento,
  semilla,
  enemigos_conocidos,
  pasos_enemigos,
  soluciones,
  varias_ejecuciones,
  estadisticas
};
inline constexpr int num_valores = int(t_valor::estadisticas);

// clang-format off
// Every value, in the order of the run record: what GORV and GORV4 take.
inline constexpr t_valor valores_todos[] = {
    t_valor::mapa, t_valor::modo_lambda, t_valor::radio, t_valor::lambda, t_valor::regla,
    t_valor::salud, t_valor::recursos, t_valor::iteraciones, t_valor::hormigas,
    t_valor::busqueda_local, t_valor::rondas_bl, t_valor::refinamiento, t_valor::semilla,
    t_valor::enemigos_conocidos, t_valor::pasos_enemigos, t_valor::soluciones,
    t_valor::varias_ejecuciones, t_valor::estadisticas};
// All but the rule, for a search that chooses by its own (MOACS, BiAnt).
inline constexpr t_valor valores_sin_regla[] = {
    t_valor::mapa, t_valor::modo_lambda, t_valor::radio, t_valor::lambda, t_valor::salud,
    t_valor::recursos, t_valor::iteraciones, t_valor::hormigas, t_valor::busqueda_local,
    t_valor::rondas_bl, t_valor::refinamiento, t_valor::semilla, t_valor::enemigos_conocidos,
    t_valor::pasos_enemigos, t_valor::soluciones, t_valor::varias_ejecuciones,
    t_valor::estadisticas};
// clang-format on

// The pieces of a series run's file name, as texts: the rule and lambda mode as passed, the
// local search tag, the iterations and ants as typed, the balance tag.
struct t_nombre_serie {
  std::string regla;
  std::string modo;
  std::string etiqueta_bl;
  std::string iteraciones;
  std::string hormigas;
  std::string balance;
};

// The series name most searches use: `cabeza`, the local search tag, the seed, iterations, ants
// and balance.
std::string SufijoVariante(const std::string& cabeza, const t_nombre_serie& nombre,
                           std::int32_t semilla);

// Where the parameters window puts a search's run button: the row and column of the grid of
// buttons under the parameters (row 0, column 3 holds the statistics box), and whether its
// caption is bold.
struct t_lugar_boton {
  std::int32_t fila = 0;
  std::int32_t columna = 0;
  bool destacado = false;
};

// The tables a map prepared for many runs (mapa_preparado.h) sets up for a search's runs
// beyond the board and its steps, as their own set-up would: the bi-criteria heuristics,
// monoGORV's one, GORV4's four, and the fixed powers of the run's lambda.
struct t_tablas_preparadas {
  bool bicriterio = false;
  bool mono = false;
  bool cuatro = false;
  bool potencias = false;
};

struct t_busqueda_registrada {
  const char* id;        // the command line's name
  const char* titulo;    // caption of its run button and title of its progress display
  const char* pista;     // what it is, in a few words
  const char* etiqueta;  // the tag its report files carry after "BestF"
  t_entrada_busqueda entrada;
  // The solutions-file suffix of the series run with this seed; null for a search that does not
  // depend on the seed and so makes no series.
  std::string (*sufijo_serie)(const t_nombre_serie& nombre, std::int32_t semilla);
  // What its run reads from the window, in the order the values are converted.
  std::span<const t_valor> valores;
  t_lugar_boton boton;
  // What a prepared map sets up for its runs with these parameters; null: the board alone.
  t_tablas_preparadas (*tablas_preparadas)(const t_parametros_gorv& parametros) = nullptr;

  bool HaceSeries() const { return sufijo_serie != nullptr; }
};

// Every search, in the command line's order; the exact front last.
std::span<const t_busqueda_registrada> Busquedas();
// The search of that id; std::invalid_argument when there is none.
const t_busqueda_registrada& Busqueda(std::string_view id);
// The ids of the searches that run over seeds: all but the exact front.
std::vector<std::string> IdsConSeries();
// Its position in Busquedas().
std::size_t PosicionBusqueda(std::string_view id);
