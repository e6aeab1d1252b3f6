#pragma once
// Raw 40-byte records of map and solutions files, for tests that write files by hand.

#include <cstdint>
#include <cstring>
#include <string>

#include "fichero_mapa.h"

// A record whose first two 32-bit fields are these (a map's columns and rows, or a count).
inline std::string Record(std::int32_t first, std::int32_t second = 0) {
  std::string record(tamano_registro, '\0');
  std::memcpy(record.data(), &first, 4);
  std::memcpy(record.data() + 4, &second, 4);
  return record;
}

inline std::string CellRecord(const t_celda& cell) {
  std::string record(tamano_registro, '\0');
  CodificarCelda(cell, reinterpret_cast<unsigned char*>(record.data()));
  return record;
}
