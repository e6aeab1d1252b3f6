#pragma once
// SHA-256 digests, as lower-case hex, of the bytes a study's runs depend on and write: its maps
// and every file of a run, so that a changed map or a damaged run is told from a done one.

#include <filesystem>
#include <string>
#include <string_view>

std::string HuellaTexto(std::string_view bytes);

// Throws ErrorFichero naming the file when it cannot be read.
std::string HuellaFichero(const std::filesystem::path& fichero);
