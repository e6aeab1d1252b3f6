#pragma once
// Map files (".mpc"): 40-byte little-endian records, a header with the column and row counts,
// then the cells in row-major order, each a t_celda byte for byte.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

#include "simulador.h"

inline constexpr std::size_t tamano_registro = 40;
// A corrupt header must not make a reader allocate gigabytes.
inline constexpr std::int32_t max_filas_mapa = 1000;
inline constexpr std::int32_t max_columnas_mapa = 1000;

struct t_mapa {
  std::int32_t num_filas = 0;
  std::int32_t num_columnas = 0;
  t_tablero tablero;
};

// One record as stored in map and solutions files (padding written as zero).
void CodificarCelda(const t_celda& celda, unsigned char* registro);
t_celda DecodificarCelda(const unsigned char* registro);

// Reads a map from a stream (a file's, or FlujoMemoria's over bytes in memory); cells the file
// does not hold stay as `relleno` (the editor clears to an empty cell, the searches to all
// zero). Throws ErrorFichero naming `nombre` and the fault; nothing is returned half read.
t_mapa LeerMapa(std::istream& entrada, const std::string& nombre,
                const t_celda& relleno = CeldaVacia());
// The file layer: a folder, pipe or device, or a file that cannot be opened, is refused by name.
t_mapa LeerMapa(const std::filesystem::path& fichero, const t_celda& relleno = CeldaVacia());

// The bytes of the file: the header and every cell.
std::string BytesMapa(const t_tablero& tablero, std::int32_t num_filas, std::int32_t num_columnas);
// Writes them; a failed save leaves the previous file as it was.
void EscribirMapa(const std::filesystem::path& fichero, const t_tablero& tablero,
                  std::int32_t num_filas, std::int32_t num_columnas);
