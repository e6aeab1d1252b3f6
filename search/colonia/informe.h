#pragma once
// Run report files: one text file per map and set of run parameters in the current folder, a
// parameter block when the file is new, then one line of results per run.

#include <string>

#include "estado_gorv.h"

// "[map] BestF<tag>_<rule>_<lambda mode>_<its>it<ants>a[_ls]<_rs|_+r|_+s>.txt"
std::string NombreInforme(const t_base_busqueda& b, const std::string& fichero_mapa,
                          const std::string& etiqueta);
// The parameter block, its last line the column header.
std::string BloqueParametrosCon(const t_base_busqueda& b, const std::string& cabecera);
std::string BloqueParametros(const t_estado_gorv& e, bool estadisticas);
std::string LineaDatos(const t_estado_gorv& e, const std::string& etiqueta,
                       const std::string& texto_semilla, bool estadisticas);

// Builds the run's line and hands it to the run's report sink, or appends it at once.
void EscribirInforme(const t_estado_gorv& e, const std::string& fichero_mapa,
                     const std::string& etiqueta, const std::string& texto_semilla,
                     bool estadisticas);
// Appends a line, creating the file with its parameter block when it does not exist yet.
// Throws ErrorFichero naming the file.
void AnotarInforme(const t_linea_informe& linea);
// Hands a line to the run's report sink, or appends it at once.
void EnviarInforme(const t_base_busqueda& b, const t_linea_informe& linea);
