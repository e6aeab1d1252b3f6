#pragma once
// A study's plan, made once from the study file: every run in the study's order with its
// folder, and what its record must hold, the search's part resolved once per search and the
// map's once per map. `study run`, `jobs`, `status` and `report` all read it.

#include <filesystem>
#include <vector>

#include "estudio.h"
#include "registro_ejecucion.h"

struct t_ejecucion_plan : t_ejecucion_estudio {
  std::filesystem::path carpeta;  // runs/<map name>/<label>/seed-<seed>
};

class t_plan_estudio {
 public:
  // The study must outlive the plan.
  explicit t_plan_estudio(const t_estudio& estudio);

  const t_estudio& estudio;
  std::vector<t_ejecucion_plan> ejecuciones;

  // The run's options: its search's, with the map, the seed and "<map name>.sol" in its folder.
  t_opciones_ejecucion Opciones(const t_ejecucion_plan& e) const;
  // What makes the run this run: its search's values and settings, the map and the seed.
  t_json Configuracion(const t_ejecucion_plan& e) const;
  t_estado_ejecucion Estado(const t_ejecucion_plan& e) const;
  bool Hecha(const t_ejecucion_plan& e) const { return Estado(e) == t_estado_ejecucion::hecha; }
  // A path as the records keep it: from the study's folder.
  std::string Relativa(const std::filesystem::path& ruta) const;

 private:
  std::vector<t_json> busquedas_;  // algorithm, options and settings of each search
  std::vector<t_json> mapas_;      // file and digest of each map
};
