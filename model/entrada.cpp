/*
 * Turns the state of a path, with its links followed, into the words that refuse it, or into an
 * empty string when opening it may go ahead. The path is only asked for its kind, not opened, so a
 * FIFO cannot make the caller wait.
 */
#include "entrada.h"

#include <system_error>

std::string MotivoNoLegible(const std::filesystem::path& ruta) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status estado = fs::status(ruta, error);
  if (error == std::errc::too_many_symbolic_link_levels)
    return "cannot be reached: too many levels of symbolic links in its path (links that lead "
           "round in a loop)";
  switch (estado.type()) {
    case fs::file_type::directory: return "is a folder";
    case fs::file_type::fifo: return "is not a regular file but a FIFO (never read)";
    case fs::file_type::character:
      return "is not a regular file but a character device (never read)";
    case fs::file_type::block: return "is not a regular file but a block device (never read)";
    case fs::file_type::socket: return "is not a regular file but a socket (never read)";
    default: break;
  }
  // Reached with an error when the kind could not be learned, as when a folder on the way denies
  // access.
  if (error && error != std::errc::no_such_file_or_directory)
    return "cannot be reached (" + error.message() + ")";
  return "";
}
