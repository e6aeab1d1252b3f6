#pragma once
// A run's convergence trace: the archive's cost pairs after every so many iterations and after
// the last, then the front the run saves, as rows "iteration,ff,fs,stage", saved beside the
// solutions file as trace.csv. It only reads the archive, so a run writes the same solutions and
// reports with or without it.

#include <cstdint>
#include <filesystem>
#include <string>

// A row's stage: the archive while the search runs, or the front the run saves once its
// iterations are over and refined (the last block, under the number of iterations made).
enum class t_etapa_traza { busqueda, final };
inline constexpr const char* nombres_etapa[] = {"search", "final"};
inline const char* Texto(t_etapa_traza etapa) {
  return nombres_etapa[int(etapa)];
}

// The trace's first line; a trace written before the stage column had "iteration,ff,fs".
inline constexpr const char* cabecera_traza = "iteration,ff,fs,stage";
inline constexpr const char* cabecera_traza_sin_etapa = "iteration,ff,fs";

struct t_traza {
  // Every how many iterations the archive is read; 0: never.
  std::int32_t cada = 0;
  std::string filas = std::string(cabecera_traza) + "\n";

  // Whether the archive is read once `hechas` of the run's `total` iterations are done: at every
  // multiple of `cada` and after the last, once.
  bool Toca(std::int32_t hechas, std::int32_t total) const {
    return cada > 0 && hechas > 0 && (hechas % cada == 0 || hechas == total);
  }
  void Anotar(std::int32_t iteracion, double ff, double fs,
              t_etapa_traza etapa = t_etapa_traza::busqueda);
};

// trace.csv in the solutions file's folder.
std::filesystem::path FicheroTraza(const std::filesystem::path& fichero_soluciones);

// Saves the trace beside the solutions file when the run keeps one; throws ErrorFichero when it
// cannot be written.
void GuardarTraza(const t_traza& traza, const std::filesystem::path& fichero_soluciones);
