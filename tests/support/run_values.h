#pragma once
// The run record's fields the table of run values puts, as one line: two records that hold the
// same run values give the same text, and a difference shows which.

#include <sstream>
#include <string>

#include "busqueda.h"

inline std::string RunValuesText(const t_parametros_gorv& p) {
  std::ostringstream text;
  text.precision(17);
  text << "lambda " << p.lambda << ", mode " << Texto(p.tipo_lambda) << ", rule "
       << Texto(p.regla_transicion) << ", iterations " << p.num_iteraciones << ", ants "
       << p.num_hormigas << ", local search " << p.busqueda_local << ", rounds " << p.iteraciones_bl
       << ", refine " << p.refinamiento << ", stats " << p.estadisticas << ", health "
       << p.salud_unidad << ", resources " << p.recursos_unidad << ", radius " << p.radio_zvo;
  return text.str();
}
