#pragma once
// Every file the program writes goes through here, so that no write ever destroys or half-writes
// a file: a whole file goes to a temporary file beside it, flushed to the disk, which then takes
// the old file's place in one step; an append is all or nothing; a set of files that belong
// together is put in place only when every one of them is written. A path that is a folder, a
// pipe or a device is refused, never replaced; a symbolic link is followed, and the file it
// ends at replaced, the link kept. And opening a file the user chose for reading without
// waiting forever on it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Refuses, before anything is made, an output that could not be saved safely: throws ErrorFichero
// naming `fichero` when it (through its links) exists and is not a regular file, or is the same
// file as one of `entradas` (also through a link or a second name).
void ComprobarSalida(const std::filesystem::path& fichero,
                     std::initializer_list<std::filesystem::path> entradas = {});

// Writes `bytes` as the whole of `fichero`, flushed to the disk with its folder; a replaced file
// keeps its permissions. Throws ErrorFichero naming the file, and the system's reason, when it
// cannot be written; the file is then as it was.
void GuardarFichero(const std::filesystem::path& fichero, std::string_view bytes);

// Appends `bytes` to `fichero`, flushed to the disk, all or nothing: a write that fails cuts the
// file back to its old length. A missing file is made holding `si_nuevo` and then `bytes`, or
// refused when `si_nuevo` is not given. `que` names the file in the error ("the report file").
// Throws ErrorFichero, which says whether the file was left as it was.
void AnadirAFichero(const std::filesystem::path& fichero, std::string_view bytes,
                    std::optional<std::string_view> si_nuevo, std::string_view que = "the file");

// Flushes a folder's entries (files made, renamed or removed in it) to the disk.
void SincronizarCarpeta(const std::filesystem::path& carpeta);

// Files that belong together, put in place whole. Each is written beside its place as
// `<name>` + sufijo_pendiente and flushed; Colocar() then renames them into place in the order
// they were written (the last one last) and flushes their folders. Until then, and on any
// failure to write one, the files in place stay as they were and the temporaries are removed.
// One set at a time per folder: the temporaries' names are fixed, so that what a killed process
// left is known (QuitarPendientes).
class ConjuntoFicheros {
 public:
  ConjuntoFicheros() = default;
  ConjuntoFicheros(const ConjuntoFicheros&) = delete;
  ConjuntoFicheros& operator=(const ConjuntoFicheros&) = delete;
  ~ConjuntoFicheros();

  // Throws ErrorFichero naming `fichero` and the reason, after removing every temporary.
  void Escribir(const std::filesystem::path& fichero, std::string_view bytes);
  // Throws ErrorFichero naming the file that could not take its place.
  void Colocar();

 private:
  void Descartar() noexcept;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>>
      ficheros_;  // temporary, final
};

inline constexpr const char* sufijo_pendiente = ".pending";

// Removes the regular files named *`sufijo_pendiente` in `carpeta` (not below it).
void QuitarPendientes(const std::filesystem::path& carpeta);

// An advisory lock on `fichero` (made if missing), waited for, and held for the object's life;
// the kernel releases it however the process ends. Throws ErrorFichero.
class Cerrojo {
 public:
  explicit Cerrojo(const std::filesystem::path& fichero);
  Cerrojo(const Cerrojo&) = delete;
  Cerrojo& operator=(const Cerrojo&) = delete;
  ~Cerrojo();

 private:
  int fd_;
};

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
