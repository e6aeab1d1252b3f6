#pragma once
// What `run` and the studies share beyond the table of run values (valores.h): the settings
// file the options name, and the exit statuses.

#include <cstdint>
#include <filesystem>

#include "busqueda.h"
#include "configuracion.h"
#include "valores.h"

inline constexpr int salida_con_soluciones = 0;
inline constexpr int salida_sin_soluciones = 1;
inline constexpr int salida_rechazo = 2;

// The settings file the options name, or tuk_GORV.ini beside the executable when none is.
std::filesystem::path FicheroConfiguracion(const t_opciones_ejecucion& o);

// The settings of FicheroConfiguracion. Throws ErrorFichero when a named file does not exist.
t_configuracion ConfiguracionDeOpciones(const t_opciones_ejecucion& o, MessageSink& mensajes);

// The exit status of runs: 2 when one was refused, else 0 when some saved solutions, else 1.
int EstadoSalida(std::int64_t ejecuciones_con_soluciones, bool rechazada);
// The exit status of one run.
int EstadoSalida(const t_resultado_busqueda& resultado);
