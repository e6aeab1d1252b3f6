#pragma once
// What a caller of the searches needs: the run's parameters, its result, where its report
// lines go, and the type of a run entry. Each entry loads the map file into a board of its own,
// searches, writes the solutions and report files and returns how many solutions it saved.
// The entries are reached through the list of searches, with what each takes, in registro.h.

#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "configuracion.h"
#include "mensajes.h"
#include "modos.h"

class t_mapa_preparado;

// The values a run takes from the parameters window, in the window's terms.
struct t_parametros_gorv {
  std::string fichero_mapa;
  // The map's file bytes when they are already in memory: the set-up reads these instead of
  // the file, which then only names the map in messages. They must outlive the run.
  std::optional<std::string_view> bytes_mapa;
  t_modo_lambda tipo_lambda = t_modo_lambda::constante;
  std::int32_t radio_zvo = 18;
  double lambda = 0.5;
  t_regla regla_transicion = t_regla::combinada;
  double salud_unidad = 1000.0;
  double recursos_unidad = 2000.0;
  std::int32_t num_iteraciones = 500;
  std::int32_t num_hormigas = 20;
  bool busqueda_local = false;
  std::int32_t iteraciones_bl = 10;
  bool refinamiento = true;
  std::int32_t semilla = 7777;
  bool enemigos_conocidos = true;
  std::int32_t pasos_busqueda_enemigos = 1;
  std::string fichero_soluciones;
  bool varias_ejecuciones = false;
  bool estadisticas = false;
  // Every how many iterations the run's trace reads the archive (traza.h); 0: no trace.
  std::int32_t traza_cada = 0;
  // Where a window watching the run reads the iteration under way; null when nobody watches.
  std::atomic<std::int32_t>* progreso = nullptr;
  // Set by whoever may stop the run; null when nobody may.
  const std::atomic<bool>* parar = nullptr;
  // The map set up once for many runs (mapa_preparado.h); null: the run sets it up itself.
  const t_mapa_preparado* preparado = nullptr;
};

// A run asked to stop ends with this between two iterations, before it has written any file.
struct t_ejecucion_detenida : std::exception {
  const char* what() const noexcept override { return "The run was stopped; nothing was saved"; }
};

// One line appended to a report file; the parameter block heads a file that is new.
struct t_linea_informe {
  std::string fichero;
  std::string bloque_parametros;
  std::string linea;
};

// Where a run's report lines go: straight to the files, or held for a series to append in
// seed order.
class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void append(const t_linea_informe& linea) = 0;
};

struct t_resultado_busqueda {
  std::int32_t num_soluciones = 0;
  // The map or the settings were refused before the search started (a message said why).
  bool rechazada = false;
};

// A run entry: each search has one, in its registry row (registro.h). Report lines go to
// `informes`, or straight to the files when it is null.
using t_entrada_busqueda = t_resultado_busqueda (*)(const t_parametros_gorv& parametros,
                                                    const t_configuracion& configuracion,
                                                    MessageSink& mensajes, ReportSink* informes);
