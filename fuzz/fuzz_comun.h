#pragma once
// What every fuzz target shares: the input bound, the gate on costly map headers, and a message
// sink that keeps nothing. Every target reads its input in place from memory.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fichero_mapa.h"
#include "mensajes.h"

// No sane outside file our readers take comes near this; larger inputs only slow the fuzzer.
inline constexpr std::size_t tamano_maximo_entrada = 1u << 20;

// While fuzzing, map headers asking for many more cells than the input carries are skipped:
// the reader builds the whole board the header asks for, each cell a copy of the filling, so
// such an input costs a large board (and the sanitizers' quarantine holds it a while) to take
// the very path a small short map takes. The corpus replays still read every header.
inline bool CabeceraDeMapaCostosa(const std::uint8_t* data, std::size_t size) {
#ifdef GORV_FUZZ_RAPIDO
  if (size < 8) return false;
  std::int32_t columnas = 0, filas = 0;
  std::memcpy(&columnas, data, 4);
  std::memcpy(&filas, data + 4, 4);
  const std::int64_t registros = std::int64_t(size / tamano_registro);
  return std::int64_t(columnas) * std::int64_t(filas) > registros + 1024;
#else
  (void)data;
  (void)size;
  return false;
#endif
}

inline std::string_view Texto(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Messages are the reader's normal way to refuse; the fuzzer only cares about faults.
class MensajesDescartados : public MessageSink {
 public:
  void show(const std::string&) override {}
};
