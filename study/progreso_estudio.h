#pragma once
// How far a study's run has gone, for the study window: fed by the runner's notices (from its
// threads), read by the window whenever it redraws.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "ejecutor.h"

struct t_estado_progreso {
  std::size_t total = 0;    // runs of the study
  std::size_t hechas = 0;   // done: skipped as done, made now, or made by another process
  std::size_t saltadas = 0;
  std::size_t fallidas = 0;
  std::vector<std::size_t> en_curso;  // indices of the runs under way, in the study's order
  double segundos = 0;                // since the run began
  // Estimated from the runs made now; negative while none is.
  double segundos_restantes = -1;
  // Done per map x label: [mapa * searches + busqueda], and how many there are of each.
  std::vector<std::size_t> hechas_celda;
  std::size_t semillas = 0;
  std::vector<std::string> errores;  // "<map> <label> seed <s>: why", in the order they came
};

class t_progreso_estudio {
 public:
  using t_reloj = std::chrono::steady_clock;
  // The plan must outlive the progress.
  explicit t_progreso_estudio(const t_plan_estudio& plan, t_reloj::time_point inicio = t_reloj::now());

  // The runner's notice; safe from any thread.
  void Avisar(const t_aviso_ejecucion& aviso);
  // The state at `ahora`.
  t_estado_progreso Estado(t_reloj::time_point ahora = t_reloj::now()) const;

 private:
  const t_plan_estudio& plan_;
  t_reloj::time_point inicio_;
  mutable std::mutex cierre_;
  t_estado_progreso estado_;
  std::size_t hechas_ahora_ = 0;
};
