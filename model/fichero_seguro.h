#pragma once
// Saving a whole file so that a failure never destroys the file it replaces: the bytes go to
// a temporary file beside it, which then takes the old file's place in one step.

#include <filesystem>
#include <string_view>

// Throws ErrorFichero naming the file when it cannot be written.
void GuardarFichero(const std::filesystem::path& fichero, std::string_view bytes);
