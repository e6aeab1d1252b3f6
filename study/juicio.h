#pragma once
// Judging solutions files against a map's exact front, as `gorv-cli quality` and a study's
// report both judge them: the map set up as for the exact search, the front's cost pairs and
// the hypervolume reference point.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "calidad.h"
#include "calidad4.h"
#include "estado_gorv.h"

enum class t_estado_juicio {
  listo,
  mapa_rechazado,     // a message to the sink said why
  exacto_incompleto,  // the exact search gave up
  sin_frente,         // no path reaches the target
};

struct t_juicio {
  t_juicio(const t_configuracion& configuracion, MessageSink& mensajes)
      : tablero(configuracion, mensajes) {}

  t_base_busqueda tablero;
  std::vector<t_punto_coste> exacto;
  t_punto_coste referencia;
  // How long the exact search took; NaN when the front was read from a file.
  double milisegundos = std::nan("");
  // Why the front cannot be judged against, when it cannot (for mapa_rechazado the sink has it).
  std::string motivo;

  // Throws ErrorFichero naming the file when it cannot be read.
  t_calidad Juzgar(const std::filesystem::path& soluciones) const;
  // The file's possible points, as Juzgar finds them, for a "union" reference point.
  std::vector<t_punto_coste> Posibles(const std::filesystem::path& soluciones) const;
  // The same file's possible points in the four objectives, for a reference set.
  std::vector<t_punto4> Posibles4(const std::filesystem::path& soluciones) const;
  // The file read as Juzgar reads it, judged in the four objectives against `referencia`
  // (Calidad4); throws ErrorFichero as Juzgar.
  t_calidad4 Juzgar4(const std::filesystem::path& soluciones,
                     const std::vector<t_punto4>& referencia) const;
  t_calidad4 Juzgar4(const std::filesystem::path& soluciones, const t_referencia4& referencia) const;
};

// Sets the map of `p` up and finds its front: read from `frente_guardado` when that names a file
// (one `exact` wrote), else computed, and saved as `guardar` when that is not empty. The
// reference point is the front's default one ("exact").
t_estado_juicio PrepararJuicio(t_juicio& juicio, const t_parametros_gorv& p,
                               const std::filesystem::path& frente_guardado,
                               const std::filesystem::path& guardar = {});
