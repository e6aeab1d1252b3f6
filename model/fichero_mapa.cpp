/*
 * Converts boards to and from their file form. Reading goes from the path through the checked
 * opening to the stream version, which validates the header before it makes the board and then
 * decodes row by row into it. Writing builds all the bytes in memory first and hands them to the
 * whole-file save. Both directions share one record layout, so the encoder and the decoder must
 * change together.
 */
#include "fichero_mapa.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <vector>

#include "entrada.h"
#include "errores.h"
#include "fichero_seguro.h"

// Fields are copied in the host's byte order, so a big-endian build would swap them; it is stopped
// at compile time.
static_assert(std::endian::native == std::endian::little,
              "map and solutions files are little-endian, as the host must be");

void CodificarCelda(const t_celda& celda, unsigned char* registro) {
  // Bytes 14 and 15 belong to no field. Clearing the record first keeps them zero, so the same
  // cell gives the same bytes every time.
  std::memset(registro, 0, tamano_registro);
  std::memcpy(registro + 0, &celda.x, 4);
  std::memcpy(registro + 4, &celda.y, 4);
  std::memcpy(registro + 8, &celda.altura, 4);
  registro[12] = celda.tipo;
  registro[13] = celda.contenido;
  std::memcpy(registro + 16, &celda.letalidad, 8);
  std::memcpy(registro + 24, &celda.d0, 8);
  std::memcpy(registro + 32, &celda.r0, 8);
}

t_celda DecodificarCelda(const unsigned char* registro) {
  t_celda celda;
  std::memcpy(&celda.x, registro + 0, 4);
  std::memcpy(&celda.y, registro + 4, 4);
  std::memcpy(&celda.altura, registro + 8, 4);
  celda.tipo = registro[12];
  celda.contenido = registro[13];
  std::memcpy(&celda.letalidad, registro + 16, 8);
  std::memcpy(&celda.d0, registro + 24, 8);
  std::memcpy(&celda.r0, registro + 32, 8);
  return celda;
}

namespace {

[[noreturn]] void Rechazar(const std::string& nombre, const std::string& motivo) {
  throw ErrorFichero("Cannot read the map file '" + nombre + "': " + motivo + ".");
}

// Bytes read into `registro`: 40, or fewer at the end of the file.
std::streamsize LeerRegistro(std::istream& entrada, unsigned char* registro,
                             const std::string& nombre) {
  entrada.read(reinterpret_cast<char*>(registro), tamano_registro);
  // Reaching the end early sets eofbit and failbit but not badbit, so a short record comes back as
  // a count for the caller to judge.
  if (entrada.bad()) Rechazar(nombre, "a read error occurred");
  return entrada.gcount();
}

}  // namespace

t_mapa LeerMapa(std::istream& entrada, const std::string& nombre, const t_celda& relleno) {
  unsigned char registro[tamano_registro];
  const std::streamsize cabecera = LeerRegistro(entrada, registro, nombre);
  if (cabecera < static_cast<std::streamsize>(tamano_registro))
    Rechazar(nombre, "it is shorter than one record (" + std::to_string(cabecera) +
                         " bytes), so it has no header");
  t_mapa mapa;
  // Columns come first, then rows; swapped, a board of 20 rows and 30 columns would be read as 30
  // rows and 20 columns.
  std::memcpy(&mapa.num_columnas, registro + 0, 4);
  std::memcpy(&mapa.num_filas, registro + 4, 4);
  const std::string tamano = std::to_string(mapa.num_filas) + " rows and " +
                             std::to_string(mapa.num_columnas) + " columns";
  if (mapa.num_filas <= 0 || mapa.num_columnas <= 0) Rechazar(nombre, "its header gives " + tamano);
  // Tested before the board is allocated. It also bounds the cells to 1,000,000, so the record
  // number computed below fits in 32 bits.
  if (mapa.num_filas > max_filas_mapa || mapa.num_columnas > max_columnas_mapa)
    Rechazar(nombre, "its header asks for " + tamano + ", more than the " +
                         std::to_string(max_filas_mapa) + " x " +
                         std::to_string(max_columnas_mapa) + " accepted");

  mapa.tablero.assign(mapa.num_filas, std::vector<t_celda>(mapa.num_columnas, relleno));
  // A row at a time: a large map is read in few calls. Cells the file lacks stay cleared;
  // records past the board are not part of the map.
  std::vector<unsigned char> fila_leida(tamano_registro * std::size_t(mapa.num_columnas));
  for (std::int32_t fila = 0; fila < mapa.num_filas; ++fila) {
    entrada.read(reinterpret_cast<char*>(fila_leida.data()), std::streamsize(fila_leida.size()));
    if (entrada.bad()) Rechazar(nombre, "a read error occurred");
    const std::size_t leidos = std::size_t(entrada.gcount());
    // With 3 columns a row is 120 bytes. If only 95 arrive, 2 records are complete and 15 bytes
    // are left over, which the test below refuses.
    const std::size_t completos = leidos / tamano_registro;
    for (std::size_t columna = 0; columna < completos; ++columna)
      mapa.tablero[fila][columna] = DecodificarCelda(fila_leida.data() + columna * tamano_registro);
    // The header counts as record 0. With 10 columns, a file cut in row 2 after 3 complete cells
    // ends inside record 1 + 20 + 3 = 24.
    if (leidos % tamano_registro != 0)
      Rechazar(nombre, "it ends inside record " +
                           std::to_string(1 + fila * mapa.num_columnas + std::int32_t(completos)));
    // A short row that stops on a record boundary means the file has ended, so the remaining cells
    // keep `relleno`.
    if (completos < std::size_t(mapa.num_columnas)) return mapa;
  }
  return mapa;
}

t_mapa LeerMapa(const std::filesystem::path& fichero, const t_celda& relleno) {
  std::ifstream entrada =
      AbrirEntrada(fichero, [&](const std::string& motivo) { Rechazar(fichero.string(), motivo); });
  return LeerMapa(entrada, fichero.string(), relleno);
}

std::string BytesMapa(const t_tablero& tablero, std::int32_t num_filas, std::int32_t num_columnas) {
  // One extra record for the header: 2 rows by 3 columns take 40 * 7 = 280 bytes.
  std::string bytes(tamano_registro * (1 + std::size_t(num_filas) * std::size_t(num_columnas)),
                    '\0');
  auto* destino = reinterpret_cast<unsigned char*>(bytes.data());
  std::memcpy(destino + 0, &num_columnas, 4);
  std::memcpy(destino + 4, &num_filas, 4);
  for (std::int32_t fila = 0; fila < num_filas; ++fila)
    for (std::int32_t columna = 0; columna < num_columnas; ++columna) {
      // Advancing before encoding steps over the header, so the first cell lands at byte 40.
      destino += tamano_registro;
      CodificarCelda(tablero.at(fila).at(columna), destino);
    }
  return bytes;
}

void EscribirMapa(const std::filesystem::path& fichero, const t_tablero& tablero,
                  std::int32_t num_filas, std::int32_t num_columnas) {
  GuardarFichero(fichero, BytesMapa(tablero, num_filas, num_columnas));
}
