#pragma once
// The checks a run makes before anything else: values it cannot start with are refused with
// std::invalid_argument and a text for the user, before the map is read or any file written.

#include <span>

#include "configuracion.h"
#include "estado_gorv.h"
#include "registro.h"

// Among the values the search takes (`valores`): no negative count of iterations, ants or
// local search rounds (the rounds only with local search on) and no negative radius.
void ComprobarParametros(const t_parametros_gorv& p, std::span<const t_valor> valores);

// RHO (settings file) in (0, 1/9] (RHOValido).
void ComprobarRHO(const t_configuracion& configuracion);

// The files the run will write (its solutions file, its trace when it keeps one), each a
// regular file or none yet, and none the map file it reads: throws ErrorFichero naming it.
void ComprobarSalidas(const t_parametros_gorv& p);
