#pragma once
// Saving a whole file so that a failure never destroys the file it replaces: the bytes go to
// a temporary file beside it, which then takes the old file's place in one step. And opening a
// file the user chose for reading without waiting forever on it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// Throws ErrorFichero naming the file when it cannot be written.
void GuardarFichero(const std::filesystem::path& fichero, std::string_view bytes);

// "it cannot be opened (the system's reason)", from errno.
std::string MotivoSinAbrir();

// Opens a file the user chose for binary reading; a folder, a pipe or a device (whose reading
// could wait forever) or a file that cannot be opened calls `rechazar`(why), which must throw.
template <typename Rechazar>
std::ifstream AbrirParaLeer(const std::filesystem::path& fichero, Rechazar&& rechazar) {
  std::error_code error;
  const std::filesystem::file_status estado = std::filesystem::status(fichero, error);
  if (std::filesystem::is_directory(estado)) rechazar("it is a folder");
  if (std::filesystem::exists(estado) && !std::filesystem::is_regular_file(estado))
    rechazar("it is not a regular file");
  std::ifstream entrada(fichero, std::ios::binary);
  if (!entrada) rechazar(MotivoSinAbrir());
  return entrada;
}

// The rest of an opened file, read in blocks so that memory follows what the file holds; more
// than `maximo` bytes, or a read that fails, calls `rechazar`(why), which must throw.
template <typename Rechazar>
std::string LeerAcotado(std::istream& entrada, std::uintmax_t maximo, Rechazar&& rechazar) {
  std::string texto;
  std::array<char, 1 << 16> bloque;
  do {
    entrada.read(bloque.data(), bloque.size());
    texto.append(bloque.data(), std::size_t(entrada.gcount()));
    if (texto.size() > maximo)
      rechazar("it is larger than " + std::to_string(maximo >> 20) + " MiB");
  } while (entrada);
  if (entrada.bad()) rechazar("a read failed");
  return texto;
}
