#pragma once
// Making a study's runs: each once, side by side on several threads and processes, into its own
// folder; a done run is skipped, so an interrupted study goes on where it stopped. Each run is
// claimed by a lock while it is made, and made in a folder of its own that takes the run's
// folder's place only when it is whole.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "plan.h"

// What a watcher of the runs hears: a run begun, made, failed, skipped as done before, or made
// by another process. Told from the runner's threads.
struct t_aviso_ejecucion {
  enum class t_tipo { empezada, hecha, fallida, saltada, fuera };
  t_tipo tipo;
  const t_ejecucion_plan* ejecucion;
  double segundos = 0;      // hecha
  int estado = 0;           // hecha: its exit status
  std::string motivo = "";  // fallida
};

struct t_opciones_estudio {
  unsigned trabajos = 1;
  // Only the runs whose index modulo `de` is `parte` - 1.
  std::size_t parte = 1;
  std::size_t de = 1;
  // Only this run.
  std::optional<std::size_t> ejecucion;
  // A progress bar redrawn on one line instead of a line per finished run.
  bool terminal = false;
  // Told of every run selected, from the runner's threads.
  std::function<void(const t_aviso_ejecucion&)> avisar;
  // Once set, no run is begun: those under way are finished, as when `study run` is
  // interrupted, and the rest are made next time.
  const std::atomic<bool>* parar = nullptr;
};

struct t_resumen_estudio {
  std::size_t hechas = 0;      // made now
  std::size_t saltadas = 0;    // done before
  std::size_t fallidas = 0;    // stopped by an error: no run.json, made again next time
  std::size_t rechazadas = 0;  // made now and refused by their search: done, with exit status 2
  std::size_t fuera = 0;       // claimed by another process when reached, and made there
};

// Makes the selected runs; `progreso` gets the bar or the lines, errors included.
// The study reader has refused whatever a run of it would refuse. Writes the settings file of each search's own keys whose text changed, before any run.
t_resumen_estudio EjecutarEstudio(const t_plan_estudio& plan, const t_opciones_estudio& opciones,
                                  std::ostream& progreso);

// One shell command per run not yet done: `programa` study run STUDY --job ID, absolute paths.
std::vector<std::string> OrdenesPendientes(const t_plan_estudio& plan, const std::string& programa);
