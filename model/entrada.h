#pragma once
// What keeps a path the user named from being read as an input file, said as what it is: a
// folder, a FIFO, a device, a socket or a loop of symbolic links, rather than "does not exist"
// or the system's bare reason.

#include <filesystem>
#include <fstream>
#include <string>

#include "fichero_seguro.h"

// "is a folder", "is not a regular file but a FIFO", ..., "cannot be reached: too many levels
// of symbolic links in its path ..."; empty for a regular file and for a path that does not
// exist (whose opening says so).
std::string MotivoNoLegible(const std::filesystem::path& ruta);

// AbrirParaLeer, with the path's kind named first: `rechazar`("it is a FIFO, ...") must throw.
template <typename Rechazar>
std::ifstream AbrirEntrada(const std::filesystem::path& fichero, Rechazar&& rechazar) {
  if (const std::string motivo = MotivoNoLegible(fichero); !motivo.empty())
    rechazar("it " + motivo);
  return AbrirParaLeer(fichero, rechazar);
}
