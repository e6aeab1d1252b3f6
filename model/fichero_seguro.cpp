/*
 * A save writes a temporary file in full, then renames it over the target, and removes it if a
 * step fails.
 */
#include "fichero_seguro.h"

#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "errores.h"

void GuardarFichero(const std::filesystem::path& fichero, std::string_view bytes) {
  // Unique per process and call: runs of a series may save side by side.
  static std::atomic<unsigned> contador{0};
  std::filesystem::path temporal = fichero;
  temporal += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(contador++);
  const auto fallo = [&](const std::string& motivo) {
    std::error_code ignorado;
    std::filesystem::remove(temporal, ignorado);
    return ErrorFichero("Cannot write the file '" + fichero.string() + "': " + motivo + ".");
  };
  {
    std::ofstream salida(temporal, std::ios::binary | std::ios::trunc);
    if (!salida) throw fallo(std::strerror(errno));
    salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may only show up here; the stream is
    // tested afterwards, before the rename.
    salida.close();
    if (!salida) throw fallo(std::strerror(errno));
  }
  std::error_code error;
  std::filesystem::rename(temporal, fichero, error);
  if (error) throw fallo(error.message());
}

std::string MotivoSinAbrir() {
  // Must be called straight after the failed open, as later library calls may change errno.
  return std::string("it cannot be opened (") + std::strerror(errno) + ")";
}
