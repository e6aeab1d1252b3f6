/*
 * Keeps the running count of a study's runs while several threads report on them. Avisar folds
 * each notice into one shared state under a mutex. Estado copies that state under the same mutex
 * and works out the times on its copy, so a reader sees whole notices and the stored state never
 * holds times.
 */
#include "progreso_estudio.h"

#include <algorithm>

t_progreso_estudio::t_progreso_estudio(const t_plan_estudio& plan, t_reloj::time_point inicio)
    : plan_(plan), inicio_(inicio) {
  estado_.total = plan.ejecuciones.size();
  estado_.semillas = plan.estudio.semillas.size();
  estado_.hechas_celda.assign(plan.estudio.mapas.size() * plan.estudio.busquedas.size(), 0);
}

void t_progreso_estudio::Avisar(const t_aviso_ejecucion& aviso) {
  using t_tipo = t_aviso_ejecucion::t_tipo;
  const t_ejecucion_plan& e = *aviso.ejecucion;
  std::lock_guard<std::mutex> cierre(cierre_);
  std::vector<std::size_t>& en_curso = estado_.en_curso;
  const auto terminada = [&] {
    en_curso.erase(std::remove(en_curso.begin(), en_curso.end(), e.indice), en_curso.end());
  };
  const auto contar = [&] {
    ++estado_.hechas;
    // Row by map, column by search: with 3 searches, map 1 and search 2 fall in cell 1 * 3 + 2 =
    // 5.
    ++estado_.hechas_celda[e.mapa * plan_.estudio.busquedas.size() + e.busqueda];
  };
  switch (aviso.tipo) {
    case t_tipo::empezada:
      // Inserting at the upper bound keeps the indices sorted whatever order the threads start in.
      en_curso.insert(std::upper_bound(en_curso.begin(), en_curso.end(), e.indice), e.indice);
      break;
    case t_tipo::hecha:
      terminada();
      contar();
      ++hechas_ahora_;
      break;
    case t_tipo::saltada:
      contar();
      ++estado_.saltadas;
      break;
    // Counted as done but not in hechas_ahora_, so it does not distort the time per run.
    case t_tipo::fuera: contar(); break;
    case t_tipo::fallida:
      terminada();
      ++estado_.fallidas;
      estado_.errores.push_back(NombreMapa(plan_.estudio.mapas[e.mapa]) + " " +
                                plan_.estudio.busquedas[e.busqueda].etiqueta + " seed " +
                                std::to_string(e.semilla) + ": " + aviso.motivo);
      break;
  }
}

t_estado_progreso t_progreso_estudio::Estado(t_reloj::time_point ahora) const {
  std::lock_guard<std::mutex> cierre(cierre_);
  t_estado_progreso estado = estado_;
  estado.segundos = std::chrono::duration<double>(ahora - inicio_).count();
  // As the command line's bar: the time per run made so far, times the runs left.
  const std::size_t intentadas = hechas_ahora_ + estado.fallidas;
  // Of 10 runs, with 4 skipped and 2 made in 60 seconds, 60 / 2 * (10 - 6) = 120 seconds are left.
  // With none tried yet the division is avoided and the -1 stays.
  if (intentadas > 0)
    estado.segundos_restantes = estado.segundos / double(intentadas) *
                                double(estado.total - estado.hechas - estado.fallidas);
  return estado;
}
