#pragma once
// What a study file means, as the study reader reads it: two files mean the same study when
// they make the same runs of the same configurations, by the same name and reference points.

#include <filesystem>
#include <string>

#include "estudio.h"
#include "plan.h"

inline std::string StudyMeaning(const std::filesystem::path& file) {
  const t_estudio study = LeerEstudio(file);
  const t_plan_estudio plan(study);
  std::string text = "name " + study.nombre + "\n";
  for (std::size_t m = 0; m < study.mapas.size(); ++m) {
    const t_forma_referencia r = study.Referencia(m);
    text += "map " + study.mapas[m].string() + " reference " + std::to_string(int(r.tipo)) + " " +
            std::to_string(r.punto.ff) + " " + std::to_string(r.punto.fs) + "\n";
  }
  for (const t_busqueda_estudio& b : study.busquedas) text += "label " + b.etiqueta + "\n";
  for (const t_ejecucion_plan& e : plan.ejecuciones)
    text += std::to_string(e.indice) + " " + plan.Relativa(e.carpeta) + " " +
            plan.Configuracion(e).dump() + "\n";
  return text;
}
