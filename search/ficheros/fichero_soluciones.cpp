/*
 * Turns a Pareto front into fixed-size binary records and back. The writer builds the whole file
 * image in memory and passes it to GuardarFichero in one call. Reading goes through Lector, which
 * tracks the records still unread so that a count is checked before it sizes a vector.
 * LeerSoluciones drives it in file order: file header, then each solution's header and cells, then
 * the check for leftover bytes. LeerSolucionesCompletas adds the demands that there is a solution
 * and that the length matches exactly, and the overloads taking a path only open the file and
 * forward.
 */
#include "fichero_soluciones.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "entrada.h"
#include "errores.h"
#include "fichero_mapa.h"
#include "fichero_seguro.h"
#include "geometria.h"
#include "texto.h"

namespace {

// Serves both the file header and each solution's header: the count in bytes 0 to 3, lambda in
// bytes 16 to 23, zeros elsewhere. It clears the whole record first, so the costs of a solution
// must be copied in after this call.
void Cabecera(unsigned char* registro, std::int32_t cuenta, double lambda) {
  std::memset(registro, 0, tamano_registro);
  std::memcpy(registro + 0, &cuenta, 4);
  std::memcpy(registro + 16, &lambda, 8);
}

// For failures of the file as a whole, which have no record to point at; faults inside the records
// go through Lector::NoEs instead.
[[noreturn]] void Rechazar(const std::string& nombre, const std::string& motivo) {
  throw ErrorFichero("Cannot read the solutions file '" + nombre + "': " + motivo + ".");
}

// Reads records strictly forward and knows how many are left. It keeps references to the stream
// and the name, so both must outlive it.
class Lector {
 public:
  Lector(std::istream& entrada, const std::string& nombre) : entrada_(entrada), nombre_(nombre) {
    // The length is measured from the current position, not from the start of the stream, and the
    // position is restored before reading. A failed tellg gives -1, which the test below turns
    // into an error.
    const auto inicio = entrada.tellg();
    entrada.seekg(0, std::ios::end);
    const auto fin = entrada.tellg();
    entrada.seekg(inicio);
    if (inicio < 0 || fin < inicio) Rechazar(nombre, "its length cannot be told");
    bytes_restantes_ = std::int64_t(fin - inicio);
    // Division drops a partial record: 100 bytes make 2 records of 40, and the 20 bytes over stay
    // visible only in bytes_restantes_, where Final finds them.
    restantes_ = bytes_restantes_ / std::int64_t(tamano_registro);
  }

  // Reads one record; `que` names it in the error when the file ends first.
  void Leer(unsigned char* registro, const std::string& que) {
    entrada_.read(reinterpret_cast<char*>(registro), tamano_registro);
    // Tested before the byte count, because a failing device also delivers too few bytes and would
    // otherwise be reported as a file that ends early.
    if (entrada_.bad()) Rechazar(nombre_, "a read error occurred");
    if (entrada_.gcount() != std::streamsize(tamano_registro))
      NoEs("it ends inside " + que, leidos_);
    --restantes_;
    bytes_restantes_ -= std::int64_t(tamano_registro);
    ++leidos_;
  }

  // A count read from the file, checked against the records left before anything is sized.
  std::int32_t Cuenta(const unsigned char* registro, std::int64_t registros_por_unidad,
                      const std::string& que) {
    std::int32_t cuenta = 0;
    std::memcpy(&cuenta, registro, 4);
    // The product is computed in 64 bits, so a huge count cannot wrap round and pass. The record
    // holding the count is already subtracted: a header announcing 3 solutions needs at least 3
    // more records.
    if (cuenta < 0 || cuenta * registros_por_unidad > restantes_)
      Falta(que + " " + std::to_string(cuenta) + " does not fit the file's length");
    return cuenta;
  }

  // What the format cannot hold, at the record last read.
  [[noreturn]] void Falta(const std::string& motivo) const { NoEs(motivo, leidos_ - 1); }
  // Records are numbered from 0, so record 2 starts at byte 80. Leer and Final pass leidos_, the
  // record not yet consumed, while Falta passes the one before it.
  [[noreturn]] void NoEs(const std::string& motivo, std::int64_t registro) const {
    throw ErrorFichero("'" + nombre_ + "' is not a solutions file: " + motivo + " (record " +
                       std::to_string(registro) + ", byte " +
                       std::to_string(registro * std::int64_t(tamano_registro)) + ").");
  }

  // A lambda of the header just read: the criteria's weight, in [0, 1].
  double Lambda(const unsigned char* registro, const std::string& de) const {
    double lambda = 0.0;
    std::memcpy(&lambda, registro + 16, 8);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(lambda >= 0.0 && lambda <= 1.0))
      Falta("the lambda of " + de + " is " + FormatoGeneral(lambda) + ", outside [0, 1]");
    return lambda;
  }

  // Call it after the last solution has been read; it catches extra whole records as well as a
  // partial one at the end.
  void Final() const {
    if (bytes_restantes_ > 0)
      NoEs(std::to_string(bytes_restantes_) + " bytes follow its last solution", leidos_);
  }

 private:
  std::istream& entrada_;
  const std::string& nombre_;
  std::int64_t restantes_ = 0;
  std::int64_t bytes_restantes_ = 0;
  std::int64_t leidos_ = 0;
};

std::string Posicion(const t_celda& c) {
  return "row " + std::to_string(c.y) + ", column " + std::to_string(c.x);
}

}  // namespace

template <typename Frente>
void EscribirFicheroSoluciones(const std::filesystem::path& fichero, const Frente& frente,
                               double lambda) {
  // The size is worked out before any encoding, so destino never points into a buffer that grows.
  // Two solutions of 3 and 4 cells take 1 + 4 + 5 = 10 records.
  std::size_t registros = 1;
  for (const auto& s : frente.soluciones) registros += 1 + s.camino.size();
  std::string bytes(registros * tamano_registro, '\0');
  auto* destino = reinterpret_cast<unsigned char*>(bytes.data());
  // The count comes from num_soluciones but the blocks come from the vector, so the two must agree
  // or the reader will refuse the file.
  Cabecera(destino, frente.num_soluciones, lambda);
  for (const auto& s : frente.soluciones) {
    destino += tamano_registro;
    Cabecera(destino, std::int32_t(s.camino.size()), lambda);
    // The objective values sit where a cell keeps d0 and r0.
    std::memcpy(destino + 24, &s.fs, 8);
    std::memcpy(destino + 32, &s.ff, 8);
    for (const t_celda& celda : s.camino) {
      destino += tamano_registro;
      CodificarCelda(celda, destino);
    }
  }
  GuardarFichero(fichero, bytes);
}

// The template's body is in this source file, so each front type needs an instantiation here to
// link. Of a four-objective solution only ff, fs and the path are stored.
template void EscribirFicheroSoluciones(const std::filesystem::path&, const t_frente_pareto&,
                                        double);
template void EscribirFicheroSoluciones(const std::filesystem::path&, const t_frente_pareto4&,
                                        double);

t_fichero_soluciones LeerSoluciones(std::istream& entrada, const std::string& nombre,
                                    std::optional<t_medidas_mapa> mapa) {
  Lector lector(entrada, nombre);
  unsigned char registro[tamano_registro];
  lector.Leer(registro, "the file header");
  t_fichero_soluciones leido;
  // Every solution takes at least its header record.
  const std::int32_t n = lector.Cuenta(registro, 1, "the number of solutions");
  const double lambda = lector.Lambda(registro, "the file");
  // A lambda that is valid but outside 0.1 to 0.9 is read as 0: 0.05 becomes 0, while 0.5 is kept.
  leido.lambda = lambda >= 0.1 && lambda <= 0.9 ? lambda : 0.0;
  leido.frente.soluciones.resize(n);
  leido.frente.num_soluciones = n;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string que = "solution " + std::to_string(i + 1);
    t_solucion& s = leido.frente.soluciones[i];
    lector.Leer(registro, "the header of " + que);
    const std::int32_t largo = lector.Cuenta(registro, 1, "the path length of " + que);
    // Cuenta lets zero through, so an empty path needs its own test.
    if (largo < 1) lector.Falta("the path of " + que + " holds no cell");
    // Called only for its range check; the value is dropped and is not compared with the file's
    // lambda.
    lector.Lambda(registro, que);
    std::memcpy(&s.fs, registro + 24, 8);
    std::memcpy(&s.ff, registro + 32, 8);
    if (!std::isfinite(s.ff) || !std::isfinite(s.fs))
      lector.Falta("the costs of " + que + " are " + FormatoGeneral(s.ff) + " and " +
                   FormatoGeneral(s.fs) + ", not both finite");
    s.camino.resize(largo);
    for (std::int32_t j = 0; j < largo; ++j) {
      lector.Leer(registro, "the path of " + que);
      const t_celda& celda = s.camino[j] = DecodificarCelda(registro);
      const std::string paso = "cell " + std::to_string(j + 1) + " of " + que;
      if (celda.x < 0 || celda.y < 0 ||
          (mapa && (celda.y >= mapa->num_filas || celda.x >= mapa->num_columnas)))
        lector.Falta(paso + " lies at " + Posicion(celda) + ", off the " +
                     (mapa ? std::to_string(mapa->num_filas) + " x " +
                                 std::to_string(mapa->num_columnas) + " map"
                           : std::string("map")));
      // The first cell has no predecessor. The pointer stays valid because camino got its full
      // size before the loop.
      const t_celda* antes = j > 0 ? &s.camino[j - 1] : nullptr;
      // Adjacency is tested only when the map is given, since EsVecina needs its dimensions. A
      // cell repeated in place is refused along with a jump.
      if (mapa && antes &&
          (MismaPosicion(*antes, celda) ||
           !EsVecina(antes->y, antes->x, celda.y, celda.x, mapa->num_filas, mapa->num_columnas)))
        lector.Falta(paso + ", at " + Posicion(celda) +
                     ", is no neighbour of the cell before, at " + Posicion(*antes));
    }
  }
  lector.Final();
  return leido;
}

t_fichero_soluciones LeerSoluciones(const std::filesystem::path& fichero,
                                    std::optional<t_medidas_mapa> mapa) {
  std::ifstream entrada =
      AbrirEntrada(fichero, [&](const std::string& motivo) { Rechazar(fichero.string(), motivo); });
  return LeerSoluciones(entrada, fichero.string(), mapa);
}

t_fichero_soluciones LeerSolucionesCompletas(std::istream& entrada, const std::string& nombre) {
  // The reader refuses a stream whose length cannot be told before this matters.
  const auto inicio = entrada.tellg();
  entrada.seekg(0, std::ios::end);
  const auto fin = entrada.tellg();
  entrada.seekg(inicio);
  t_fichero_soluciones leido = LeerSoluciones(entrada, nombre);
  if (leido.frente.num_soluciones == 0) Rechazar(nombre, "it holds no solutions");
  std::uintmax_t registros = 1;
  for (const t_solucion& s : leido.frente.soluciones) registros += 1 + s.camino.size();
  // The signs are tested before the casts, as a negative length would become a huge unsigned one.
  // A single solution of 5 cells must span exactly 1 + 1 + 5 = 7 records.
  if (inicio < 0 || fin < inicio || std::uintmax_t(fin - inicio) != registros * tamano_registro)
    Rechazar(nombre, "its records are not the blocks of its " +
                         std::to_string(leido.frente.num_soluciones) + " solutions");
  return leido;
}

// No map is taken here, so cells are checked for negative coordinates but not against a board's
// edges or for adjacency.
t_fichero_soluciones LeerSolucionesCompletas(const std::filesystem::path& fichero) {
  std::ifstream entrada = AbrirEntrada(
      fichero, [&](const std::string& motivo) { Rechazar(fichero.string(), motivo); });
  return LeerSolucionesCompletas(entrada, fichero.string());
}
