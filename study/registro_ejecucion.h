#pragma once
// run.json, a study run's record, written last into its folder: the run's complete
// configuration (what makes it this run: the search and every value it reads, the settings
// text, the map's digest and the seed), what it gave, and every file it wrote with its size and
// digest. A run is done only when its record holds the configuration the study asks for now and
// every file it lists is there as it was written. Paths are relative to the study's folder, so
// copies of a study in other folders hold the same records but for the seconds.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "estudio.h"

using t_json = nlohmann::ordered_json;

// What the run of search `b` is but for its map and seed: the algorithm, every value it reads
// (after defaults) and the settings it reads, `ajustes` the settings file as the records name it.
t_json ConfiguracionBusquedaEjecucion(const t_busqueda_estudio& b, const std::string& ajustes);

struct t_hecho {
  int estado = 0;
  std::int32_t soluciones = 0;
  double segundos = 0.0;
  std::vector<std::string> mensajes;
};

// The record of the run whose files are in `carpeta` (any folder: the run's own, or the one it
// is made in before it takes that one's place), `configuracion` its configuration; every
// regular file there but run.json is listed.
std::string TextoRegistro(const t_estudio& estudio, const t_ejecucion_estudio& e,
                          const t_json& configuracion, const t_hecho& hecho,
                          const std::filesystem::path& carpeta);

enum class t_estado_ejecucion {
  hecha,     // its record is the study's, and its files are as recorded
  obsoleta,  // its record is of another configuration: the study has changed since
  rota,      // a folder without a readable record, or files that are not as recorded
  falta,     // nothing made yet
};
const char* Texto(t_estado_ejecucion estado);

// The state of the run in `carpeta` that must hold `configuracion`.
t_estado_ejecucion EstadoEjecucion(const std::filesystem::path& carpeta,
                                   const t_json& configuracion);

// The record of a done run, parsed; throws ErrorFichero when it cannot be read.
t_json LeerRegistro(const std::filesystem::path& carpeta);
