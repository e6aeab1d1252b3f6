#pragma once
// What every fuzz target shares: the input bound, a message sink that keeps nothing, and a
// private temporary folder for the readers that only take a path.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "mensajes.h"

// No sane outside file our readers take comes near this; larger inputs only slow the fuzzer.
inline constexpr std::size_t tamano_maximo_entrada = 1u << 20;

// While fuzzing, map headers asking for far more cells than a small input carries are skipped:
// each costs a full-size board (tens of MiB under the sanitizers, a tenth of a second or more)
// and teaches the fuzzer nothing. The corpus replays still read the largest accepted header.
inline bool CabeceraDeMapaCostosa(const std::uint8_t* data, std::size_t size) {
#ifdef GORV_FUZZ_RAPIDO
  if (size < 8) return false;
  std::int32_t columnas = 0, filas = 0;
  std::memcpy(&columnas, data, 4);
  std::memcpy(&filas, data + 4, 4);
  return std::int64_t(columnas) * std::int64_t(filas) > (std::int64_t(1) << 16);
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

// One folder per process, so parallel fuzzers and replays never share a file; removed at exit.
class CarpetaTemporal {
 public:
  CarpetaTemporal()
      : ruta_(std::filesystem::temp_directory_path() /
              ("gorv_fuzz_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(ruta_);
  }
  ~CarpetaTemporal() {
    std::error_code error;
    std::filesystem::remove_all(ruta_, error);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  // Writes the bytes to `nombre` in the folder. A failed write is a fault of the harness, not of
  // the reader, so it escapes loudly instead of fuzzing nothing.
  std::filesystem::path Escribir(const std::string& nombre, std::string_view bytes) const {
    const std::filesystem::path fichero = ruta_ / nombre;
    std::ofstream salida(fichero, std::ios::binary | std::ios::trunc);
    salida.write(bytes.data(), std::streamsize(bytes.size()));
    salida.close();
    if (!salida) throw std::runtime_error("cannot write the fuzz input " + fichero.string());
    return fichero;
  }

 private:
  std::filesystem::path ruta_;
};

inline const CarpetaTemporal& Temporal() {
  static const CarpetaTemporal carpeta;
  return carpeta;
}
