#pragma once
// BiAnt: a bi-criteria colony that evaporates and deposits by its own rules. Its steps, for its
// entry and the tests.

#include "bicriterio.h"

// BiAnt.
void BucleBiAnt(t_estado_gorv& e);
bool CaminarHormigaBiAnt(t_estado_gorv& e, t_hormiga& hormiga);
bool ReglaBiAnt(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista,
                t_celda& elegida);
void EvaporarBiAnt(t_estado_gorv& e, float factor);
void DepositarBiAnt(t_estado_gorv& e);
