/*
 * Turns a front of solutions into fixed-size binary records and back. Writing sizes one buffer for
 * the whole file, fills it in order and passes it to GuardarFichero in a single call. Reading goes
 * through Lector, which tracks how many whole records remain, so a count from the file is checked
 * before a vector is resized by it. Both directions must agree on the header offsets: count at 0,
 * lambda at 16, fs at 24, ff at 32.
 */
#include "fichero_soluciones.h"

#include <cstring>
#include <fstream>

#include "entrada.h"
#include "errores.h"
#include "fichero_mapa.h"
#include "fichero_seguro.h"

namespace {

// Clears the whole record first, so a caller adds fs and ff only after this call.
void Cabecera(unsigned char* registro, std::int32_t cuenta, double lambda) {
  std::memset(registro, 0, tamano_registro);
  std::memcpy(registro + 0, &cuenta, 4);
  std::memcpy(registro + 16, &lambda, 8);
}

[[noreturn]] void Rechazar(const std::string& nombre, const std::string& motivo) {
  throw ErrorFichero("Cannot read the solutions file '" + nombre + "': " + motivo + ".");
}

class Lector {
 public:
  // Measures from the stream's current position and returns to it, so the stream must be seekable.
  // The division drops a partial last record: 100 bytes in 40-byte records count as 2.
  Lector(std::istream& entrada, const std::string& nombre) : entrada_(entrada), nombre_(nombre) {
    const auto inicio = entrada.tellg();
    entrada.seekg(0, std::ios::end);
    const auto fin = entrada.tellg();
    entrada.seekg(inicio);
    if (inicio < 0 || fin < inicio) Rechazar(nombre, "its length cannot be told");
    restantes_ = std::int64_t(fin - inicio) / std::int64_t(tamano_registro);
  }

  // Reads one record; `que` names it in the error when the file ends first.
  void Leer(unsigned char* registro, const std::string& que) {
    entrada_.read(reinterpret_cast<char*>(registro), tamano_registro);
    if (entrada_.bad()) Rechazar(nombre_, "a read error occurred");
    if (entrada_.gcount() != std::streamsize(tamano_registro))
      Rechazar(nombre_, "it ends inside " + que);
    --restantes_;
  }

  // A count read from the file, checked against the records left before anything is sized.
  std::int32_t Cuenta(const unsigned char* registro, std::int64_t registros_por_unidad,
                      const std::string& que) {
    std::int32_t cuenta = 0;
    std::memcpy(&cuenta, registro, 4);
    // The product is 64-bit, so a huge count cannot overflow it. With 5 records in the file, 4
    // remain after the file header: a count of 4 passes and 5 is refused.
    if (cuenta < 0 || cuenta * registros_por_unidad > restantes_)
      Rechazar(nombre_, que + " " + std::to_string(cuenta) + " does not fit the file's length");
    return cuenta;
  }

 private:
  std::istream& entrada_;
  // Held by reference, so the name must outlive the reader.
  const std::string& nombre_;
  std::int64_t restantes_ = 0;
};

}  // namespace

template <typename Frente>
void EscribirFicheroSoluciones(const std::filesystem::path& fichero, const Frente& frente,
                               double lambda) {
  // Paths of 3 and 5 cells need 1 + 4 + 6 = 11 records.
  std::size_t registros = 1;
  for (const auto& s : frente.soluciones) registros += 1 + s.camino.size();
  std::string bytes(registros * tamano_registro, '\0');
  auto* destino = reinterpret_cast<unsigned char*>(bytes.data());
  // num_soluciones must equal the size of the vector, as the loop writes one block per element.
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

// The template's body is visible only here, so each front type needs its own instantiation to
// link.
template void EscribirFicheroSoluciones(const std::filesystem::path&, const t_frente_pareto&,
                                        double);
template void EscribirFicheroSoluciones(const std::filesystem::path&, const t_frente_pareto4&,
                                        double);

t_fichero_soluciones LeerSoluciones(std::istream& entrada, const std::string& nombre) {
  Lector lector(entrada, nombre);
  unsigned char registro[tamano_registro];
  lector.Leer(registro, "the file header");
  t_fichero_soluciones leido;
  // Every solution takes at least its header record.
  const std::int32_t n = lector.Cuenta(registro, 1, "the number of solutions");
  double lambda = 0.0;
  std::memcpy(&lambda, registro + 16, 8);
  // NaN fails both comparisons and so also becomes 0.
  leido.lambda = lambda >= 0.1 && lambda <= 0.9 ? lambda : 0.0;
  leido.frente.soluciones.resize(n);
  leido.frente.num_soluciones = n;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string que = "solution " + std::to_string(i + 1);
    t_solucion& s = leido.frente.soluciones[i];
    lector.Leer(registro, "the header of " + que);
    const std::int32_t largo = lector.Cuenta(registro, 1, "the path length of " + que);
    std::memcpy(&s.fs, registro + 24, 8);
    std::memcpy(&s.ff, registro + 32, 8);
    s.camino.resize(largo);
    for (std::int32_t j = 0; j < largo; ++j) {
      lector.Leer(registro, "the path of " + que);
      s.camino[j] = DecodificarCelda(registro);
    }
  }
  // Records after the last path are not refused here.
  return leido;
}

t_fichero_soluciones LeerSoluciones(const std::filesystem::path& fichero) {
  std::ifstream entrada = AbrirEntrada(
      fichero, [&](const std::string& motivo) { Rechazar(fichero.string(), motivo); });
  return LeerSoluciones(entrada, fichero.string());
}
