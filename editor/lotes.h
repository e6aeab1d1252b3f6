#pragma once
// What the batch result tools decide without a widget: the names of the 30 seeds' solutions
// files and of the output files, the best solution of a file by one objective, the global list
// of non-dominated cost pairs, and appending lines to an output file that must already exist.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tipos.h"

struct t_punto_fit {
  double ff = 0.0;
  double fs = 0.0;
};

// The points gathered by "FPGlobal", in order of arrival.
struct frente_pareto_fit {
  std::int32_t num_puntos = 0;
  std::vector<t_punto_fit> puntos;
};

// The texts of the five boxes, used as they stand.
struct t_nombres_lote {
  std::string fichero;      // F: start of the solutions file names
  std::string regla;        // R: "RT" or "RD"
  std::string iteraciones;  // IT
  std::string hormigas;     // H
  std::string objetivo;     // S: "+r" or "+s"
};

inline constexpr std::int32_t semillas_lote = 30;

// F [R,s<n>,ITit,Hh,S].sol and F (RS).min
std::string FicheroMejoresSemilla(const t_nombres_lote& nombres, std::int32_t semilla);
std::string FicheroMejores(const t_nombres_lote& nombres);
// F [R, s<n>,ITit,Hh,S].sol (a blank after the comma) and F (RS).txt
std::string FicheroFPGSemilla(const t_nombres_lote& nombres, std::int32_t semilla);
std::string FicheroFPG(const t_nombres_lote& nombres);

// The first solution with the smallest ff when `objetivo` is exactly "+r", else with the
// smallest fs. Throws ErrorFichero naming `nombre` when the front holds no solution.
t_punto_fit MejorSolucion(const t_frente_pareto& frente, const std::string& objetivo,
                          const std::string& nombre);

// Adds the point at the end unless a listed point dominates or equals it; listed points are
// never removed. True when added.
bool OfrecerPunto(frente_pareto_fit& frente, t_punto_fit punto);

// "ff<TAB>fs" in the general format.
std::string LineaPunto(t_punto_fit punto);
// Appends the lines to an existing file; a missing file is never created: ErrorFichero names it.
void AnadirLineas(const std::filesystem::path& fichero, const std::vector<std::string>& lineas);

// The whole tools, relative to the current folder as the boxes name the files. A file that
// cannot be read or written throws ErrorFichero; lines appended before it stay.
void EscogerMejoresSoluciones(const t_nombres_lote& nombres);
void AnadirFrenteGlobal(frente_pareto_fit& frente_global, const t_nombres_lote& nombres);
