/*
 * Saves, appends to and locks files through POSIX calls. A whole file takes one path: its links
 * are resolved, the target is checked to be regular, a temporary beside it is written and flushed,
 * and a rename puts it in place. The single save does this in one call, while the set holds its
 * temporaries until they are placed together. Appends work on the file itself under a lock and try
 * to undo a failed write. The low-level writers return errno values, which their callers turn into
 * ErrorFichero naming the path the user gave.
 */
#include "fichero_seguro.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "errores.h"

namespace {

namespace fs = std::filesystem;

std::string Motivo(int numero) {
  return std::strerror(numero);
}

std::string Nombrado(const fs::path& fichero) {
  return "'" + fichero.string() + "'";
}

// Returned rather than thrown, so that each caller writes its own `throw` and the compiler sees
// that the path ends there.
ErrorFichero NoSeEscribe(const fs::path& fichero, const std::string& motivo) {
  return ErrorFichero("Cannot write the file " + Nombrado(fichero) + ": " + motivo + ".");
}

const char* Clase(mode_t modo) {
  if (S_ISDIR(modo)) return "a folder";
  if (S_ISFIFO(modo)) return "a FIFO";
  if (S_ISCHR(modo) || S_ISBLK(modo)) return "a device";
  if (S_ISSOCK(modo)) return "a socket";
  return "not a file";
}

// The file a chain of symbolic links from `fichero` ends at (which may not exist yet), or
// `fichero` itself: writing there keeps the links, as editors do.
fs::path Destino(const fs::path& fichero) {
  fs::path ruta = fichero;
  for (int saltos = 0;; ++saltos) {
    struct stat estado;
    // A path that cannot be examined ends the walk too: it may be a file still to be made, and any
    // other trouble shows up in the calls that follow.
    if (::lstat(ruta.c_str(), &estado) != 0 || !S_ISLNK(estado.st_mode)) return ruta;
    // Forty links are followed and a forty-first is refused, so links that form a loop end in an
    // error instead of running forever.
    if (saltos == 40)
      throw NoSeEscribe(fichero, "there are too many levels of symbolic links in it");
    std::error_code error;
    const fs::path enlace = fs::read_symlink(ruta, error);
    if (error) throw NoSeEscribe(fichero, error.message());
    // A relative link is read from the folder holding it: `a/b` pointing to `../c` becomes
    // `a/../c`.
    ruta = enlace.is_absolute() ? enlace : ruta.parent_path() / enlace;
  }
}

// The state of the file at `destino`, or nothing when there is none; anything but a regular file
// is refused under the name the user gave.
std::optional<struct stat> FicheroRegular(const fs::path& fichero, const fs::path& destino) {
  struct stat estado;
  if (::stat(destino.c_str(), &estado) != 0) {
    // Only a missing file counts as nothing there; an error such as denied access must not pass
    // for a free name.
    if (errno == ENOENT) return std::nullopt;
    throw NoSeEscribe(fichero, Motivo(errno));
  }
  if (!S_ISREG(estado.st_mode))
    throw NoSeEscribe(fichero,
                      std::string("it is not a regular file (") + Clase(estado.st_mode) + ")");
  return estado;
}

// Every byte to `fd`; 0, or the reason of the write that failed.
int EscribirTodo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t escritos = ::write(fd, bytes.data(), bytes.size());
    if (escritos < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take only part: if 4096 of 10000 bytes go out, the next round starts at byte
    // 4096 with 5904 left.
    bytes.remove_prefix(std::size_t(escritos));
  }
  return 0;
}

// A new file `temporal` holding `bytes`, flushed to the disk, with the permissions of the file
// it will replace when there is one. On failure it is removed and the reason returned.
int EscribirNuevo(const fs::path& temporal, std::string_view bytes,
                  const std::optional<struct stat>& anterior) {
  // What a killed process left under this name goes first.
  if (::unlink(temporal.c_str()) != 0 && errno != ENOENT) return errno;
  // O_EXCL makes the call fail if the name has come back since the unlink, so neither another file
  // nor a link is written through.
  const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  // The mode given to open is trimmed by the umask, so the old permissions are set explicitly. The
  // mask 07777 drops the file type bits and keeps the permissions.
  int fallo = anterior && ::fchmod(fd, anterior->st_mode & 07777) != 0 ? errno : 0;
  if (fallo == 0) fallo = EscribirTodo(fd, bytes);
  // The data must reach the disk before any rename, or a crash could leave the final name on an
  // incomplete file.
  if (fallo == 0 && ::fsync(fd) != 0) fallo = errno;
  // Closing happens even after a failure, but its error is kept only when there is no earlier one,
  // so the first cause is reported.
  if (::close(fd) != 0 && fallo == 0) fallo = errno;
  if (fallo != 0) ::unlink(temporal.c_str());
  return fallo;
}

fs::path Con(const fs::path& fichero, const std::string& sufijo) {
  fs::path ruta = fichero;
  return ruta += sufijo;
}

}  // namespace

void ComprobarSalida(const fs::path& fichero, std::initializer_list<fs::path> entradas) {
  const fs::path destino = Destino(fichero);
  // An output that does not exist yet cannot be one of the inputs.
  if (!FicheroRegular(fichero, destino)) return;
  for (const fs::path& entrada : entradas) {
    std::error_code error;
    // Compares the files themselves, not their names, so a hard link is caught. An input that
    // cannot be examined gives false and is passed over.
    if (fs::equivalent(destino, entrada, error))
      throw NoSeEscribe(fichero, "it is the input file " + Nombrado(entrada) + " itself");
  }
}

void GuardarFichero(const fs::path& fichero, std::string_view bytes) {
  const fs::path destino = Destino(fichero);
  const std::optional<struct stat> anterior = FicheroRegular(fichero, destino);
  // Unique per process and call: runs of a series may save side by side.
  static std::atomic<unsigned> contador{0};
  // The temporary stands beside the resolved target, not beside the link, because rename cannot
  // cross file systems.
  const fs::path temporal =
      Con(destino, ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(contador++));
  if (const int fallo = EscribirNuevo(temporal, bytes, anterior))
    throw NoSeEscribe(fichero, Motivo(fallo));
  if (::rename(temporal.c_str(), destino.c_str()) != 0) {
    // Saved first, since the unlink may overwrite errno.
    const int fallo = errno;
    ::unlink(temporal.c_str());
    throw NoSeEscribe(fichero, Motivo(fallo));
  }
  // The rename changes the folder, not the file, so the folder needs its own flush to survive a
  // power loss.
  SincronizarCarpeta(destino.parent_path());
}

void AnadirAFichero(const fs::path& fichero, std::string_view bytes,
                    std::optional<std::string_view> si_nuevo, std::string_view que) {
  const std::string nombre = std::string(que) + " " + Nombrado(fichero);
  const auto error = [&](const std::string& motivo) {
    return ErrorFichero("Cannot write " + nombre + ": " + motivo + ".");
  };
  const fs::path destino = Destino(fichero);
  // Called for its refusal alone; the state it returns is not used, as the open below settles
  // whether the file exists.
  FicheroRegular(fichero, destino);
  bool nuevo = false;
  int fd = -1;
  if (si_nuevo) {
    // O_EXCL lets just one process create the file, and that one writes `si_nuevo`. The others get
    // EEXIST and go on to open the existing file.
    fd = ::open(destino.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    nuevo = fd >= 0;
    if (!nuevo && errno != EEXIST) throw error(Motivo(errno));
  }
  // Never waiting on a pipe put there since the check; it is refused below.
  if (fd < 0) fd = ::open(destino.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw error(errno == ENOENT ? std::string("it does not exist") : Motivo(errno));
  // Our own appends from other processes wait, so that cutting back never cuts theirs.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  struct stat estado;
  // Taken after the lock, so `st_size` is the length to return to if this append fails.
  int fallo = ::fstat(fd, &estado) != 0 ? errno : 0;
  if (fallo == 0 && !S_ISREG(estado.st_mode)) {
    ::close(fd);
    throw error(std::string("it is not a regular file (") + Clase(estado.st_mode) + ")");
  }
  if (fallo == 0 && nuevo) fallo = EscribirTodo(fd, *si_nuevo);
  if (fallo == 0) fallo = EscribirTodo(fd, bytes);
  if (fallo == 0 && ::fsync(fd) != 0) fallo = errno;
  if (fallo == 0) {
    if (::close(fd) != 0) throw error(Motivo(errno));
    if (nuevo) SincronizarCarpeta(destino.parent_path());
    return;
  }
  std::string deja;
  // A file made by this call is removed whole, while one that existed is cut back to its earlier
  // length.
  if (nuevo) {
    deja = ::unlink(destino.c_str()) == 0 ? "; it was not made" : "; the part written stays";
  } else if (::ftruncate(fd, estado.st_size) == 0 && ::fsync(fd) == 0) {
    deja = "; it was left as it was";
  } else {
    deja = "; it could not be cut back to its " + std::to_string(estado.st_size) + " bytes (" +
           Motivo(errno) + ")";
  }
  ::close(fd);
  throw error(Motivo(fallo) + deja);
}

void SincronizarCarpeta(const fs::path& carpeta) {
  // A bare name such as `datos.txt` has an empty parent path, which stands for the current folder.
  const fs::path ruta = carpeta.empty() ? fs::path(".") : carpeta;
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A file system that cannot flush a folder (EINVAL) keeps its entries its own way.
  const int fallo = fd < 0 ? errno : ::fsync(fd) != 0 ? errno : 0;
  if (fd >= 0) ::close(fd);
  if (fallo != 0 && fallo != EINVAL)
    throw ErrorFichero("Cannot flush the folder " + Nombrado(ruta) +
                       " to the disk: " + Motivo(fallo) + ".");
}

ConjuntoFicheros::~ConjuntoFicheros() {
  Descartar();
}

void ConjuntoFicheros::Descartar() noexcept {
  // Only temporaries still listed are removed, so entries must leave the list once they are
  // renamed.
  for (const auto& [temporal, final] : ficheros_) ::unlink(temporal.c_str());
  ficheros_.clear();
}

void ConjuntoFicheros::Escribir(const fs::path& fichero, std::string_view bytes) {
  // Any failure, even one in resolving the links, drops the whole set, so an incomplete group is
  // not left waiting to be placed.
  try {
    const fs::path destino = Destino(fichero);
    const std::optional<struct stat> anterior = FicheroRegular(fichero, destino);
    const fs::path temporal = Con(destino, sufijo_pendiente);
    if (const int fallo = EscribirNuevo(temporal, bytes, anterior))
      throw NoSeEscribe(fichero, Motivo(fallo));
    // Recorded only once fully written; EscribirNuevo has already removed its own file when it
    // fails.
    ficheros_.emplace_back(temporal, destino);
  } catch (...) {
    Descartar();
    throw;
  }
}

void ConjuntoFicheros::Colocar() {
  std::vector<fs::path> carpetas;
  for (std::size_t i = 0; i < ficheros_.size(); ++i) {
    const auto& [temporal, final] = ficheros_[i];
    if (::rename(temporal.c_str(), final.c_str()) != 0) {
      const int fallo = errno;
      // The first `i` files are already in place. Dropping them leaves the rest, including the one
      // that failed, for the destructor to remove.
      ficheros_.erase(ficheros_.begin(), ficheros_.begin() + std::ptrdiff_t(i));
      throw ErrorFichero("Cannot put the file " + Nombrado(final) + " in place: " + Motivo(fallo) +
                         ".");
    }
    const fs::path carpeta = final.parent_path();
    // Each folder is listed once, so ten files in one folder cost one flush.
    if (std::find(carpetas.begin(), carpetas.end(), carpeta) == carpetas.end())
      carpetas.push_back(carpeta);
  }
  // Cleared before the flushes, which may throw: by then every temporary has been renamed.
  ficheros_.clear();
  for (const fs::path& carpeta : carpetas) SincronizarCarpeta(carpeta);
}

void QuitarPendientes(const fs::path& carpeta) {
  std::error_code error;
  // With the error code form, a folder that cannot be opened gives an empty walk instead of an
  // exception.
  for (const fs::directory_entry& entrada : fs::directory_iterator(carpeta, error)) {
    const std::string nombre = entrada.path().filename().string();
    const std::string sufijo = sufijo_pendiente;
    // The name must be longer than the suffix, so a file called just `.pending` stays. Links are
    // tested first because is_regular_file follows them.
    if (nombre.size() > sufijo.size() &&
        nombre.compare(nombre.size() - sufijo.size(), sufijo.size(), sufijo) == 0 &&
        !entrada.is_symlink(error) && entrada.is_regular_file(error))
      fs::remove(entrada.path(), error);
  }
}

Cerrojo::Cerrojo(const fs::path& fichero)
    : fd_(::open(fichero.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
  if (fd_ < 0)
    throw ErrorFichero("Cannot open the lock " + Nombrado(fichero) + ": " + Motivo(errno) + ".");
  // Blocks until the holder lets go; a signal only restarts the wait.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int fallo = errno;
    ::close(fd_);
    // The destructor does not run when a constructor throws, so the descriptor is closed by hand
    // just before this.
    throw ErrorFichero("Cannot lock " + Nombrado(fichero) + ": " + Motivo(fallo) + ".");
  }
}

// Closing the descriptor releases the lock. The file itself stays, so later processes lock the
// same one.
Cerrojo::~Cerrojo() {
  ::close(fd_);
}

// Must be called right after the failed opening, before another call can change errno.
std::string MotivoSinAbrir() {
  return std::string("it cannot be opened (") + std::strerror(errno) + ")";
}
