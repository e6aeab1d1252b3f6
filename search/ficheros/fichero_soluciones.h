#pragma once
// Solutions files (".sol"): 40-byte records like the map file. A file header (the number of
// solutions, lambda), then per solution a header (path length, lambda, fs, ff) and its cells.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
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

// The board a file's paths must lie on, when the reader is given it.
struct t_medidas_mapa {
  std::int32_t num_filas = 0;
  std::int32_t num_columnas = 0;
};

// Throws ErrorFichero naming the file: when it cannot be read, and with the first fault's
// record and byte when it is not a solutions file: counts that do not fit its length, bytes
// after its last solution, a lambda outside [0, 1], a cost that is not finite, a path of no
// cell, a cell at a negative row or column; given `mapa`, also a path cell off that map or not
// a neighbour of the cell before it.
t_fichero_soluciones LeerSoluciones(std::istream& entrada, const std::string& nombre,
                                    std::optional<t_medidas_mapa> mapa = std::nullopt);
t_fichero_soluciones LeerSoluciones(const std::filesystem::path& fichero,
                                    std::optional<t_medidas_mapa> mapa = std::nullopt);

// As the editor's viewer and `gorv-cli show` read a file: besides what LeerSoluciones refuses, a
// file that lists no solution throws ErrorFichero naming the file, since no search writes one.
t_fichero_soluciones LeerSolucionesCompletas(std::istream& entrada, const std::string& nombre);
t_fichero_soluciones LeerSolucionesCompletas(const std::filesystem::path& fichero);
