/*
 * Resolves a study's runs, and the parts of their records that runs share, once in the
 * constructor; Configuracion then joins a run's search and map by index and adds its seed, and
 * Estado compares that with the run's folder.
 */
#include "plan.h"

t_plan_estudio::t_plan_estudio(const t_estudio& estudio) : estudio(estudio) {
  for (const t_ejecucion_estudio& e : EjecucionesEstudio(estudio))
    ejecuciones.push_back({e, CarpetaEjecucion(estudio, e)});
  for (const t_busqueda_estudio& b : estudio.busquedas)
    busquedas_.push_back(ConfiguracionBusquedaEjecucion(
        b, b.opciones.settings_file.empty() ? std::string() : Relativa(b.opciones.settings_file)));
  for (std::size_t m = 0; m < estudio.mapas.size(); ++m)
    mapas_.push_back(
        {{"file", Relativa(estudio.mapas[m])}, {"sha256", estudio.huellas_mapas.at(m)}});
}

std::string t_plan_estudio::Relativa(const std::filesystem::path& ruta) const {
  // Works on the text of the paths without touching the disk, and writes forward slashes on each
  // platform.
  return ruta.lexically_relative(estudio.Carpeta()).generic_string();
}

t_opciones_ejecucion t_plan_estudio::Opciones(const t_ejecucion_plan& e) const {
  return OpcionesEjecucion(estudio, e);
}

t_json t_plan_estudio::Configuracion(const t_ejecucion_plan& e) const {
  // A copy, so the part shared by the search's runs stays unchanged.
  t_json configuracion = busquedas_[e.busqueda];
  configuracion["map"] = mapas_[e.mapa];
  configuracion["seed"] = e.semilla;
  return configuracion;
}

t_estado_ejecucion t_plan_estudio::Estado(const t_ejecucion_plan& e) const {
  return EstadoEjecucion(e.carpeta, Configuracion(e));
}
