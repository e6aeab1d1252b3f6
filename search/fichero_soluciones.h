#pragma once
// Solutions files (".sol"): 40-byte records like the map file. A file header (the number of
// solutions, lambda), then per solution a header (path length, lambda, fs, ff) and its cells.

#include <filesystem>
#include <istream>
#include <string>

#include "tipos.h"

// Writes the front in its order, each solution by its ff and fs; a failed save leaves a previous
// file as it was. For the bi-criteria and the four-objective fronts.
template <typename Frente>
void EscribirFicheroSoluciones(const std::filesystem::path& fichero, const Frente& frente,
                               double lambda);

struct t_fichero_soluciones {
  double lambda = 0.0;     // 0 unless the file's lies in 0.1 .. 0.9
  t_frente_pareto frente;  // costs and paths; the totals stay 0
};

// Throws ErrorFichero naming the file when its counts do not fit its length.
t_fichero_soluciones LeerSoluciones(std::istream& entrada, const std::string& nombre);
t_fichero_soluciones LeerSoluciones(const std::filesystem::path& fichero);

// As the editor's viewer and `gorv-cli show` read a file: besides what LeerSoluciones refuses, a
// file that lists no solution or whose records are not exactly its solutions' blocks throws
// ErrorFichero naming the file, since no search writes such a file.
t_fichero_soluciones LeerSolucionesCompletas(std::istream& entrada, const std::string& nombre);
t_fichero_soluciones LeerSolucionesCompletas(const std::filesystem::path& fichero);
