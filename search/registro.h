#pragma once
// The list of searches: for each its id, its caption, its report tag, how the files of a series
// over seeds are named, its entry and the window's values it takes. The command line, the
// parameters window and the tests read it; nothing else lists the searches.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "busqueda.h"

// A run entry: the map file searched, the solutions and report files written.
using t_entrada_busqueda = t_resultado_busqueda (*)(const t_parametros_gorv&,
                                                    const t_configuracion&, MessageSink&,
                                                    ReportSink*);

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
