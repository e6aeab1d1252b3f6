#pragma once
// Sensor ranges, the climbing limit and the ant colony constants, read once from
// "tuk_GORV.ini" beside the executable and read-only afterwards.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "mensajes.h"

struct t_configuracion {
  std::int32_t cap_adquisicion_unidad = 18;
  std::int32_t max_dif_altura = 2;
  std::int32_t cap_adquisicion_enemigo = 18;
  std::uint8_t ALPHA = 1;
  std::uint8_t BETA = 2;
  // Single values, as converted from their default texts through extended precision.
  float RHO = static_cast<float>(0.1L);
  float q0 = static_cast<float>(0.4L);
  float PHI = static_cast<float>(0.1L);
  float WEIGHT_N1_RESOURCES = static_cast<float>(0.1L);
  float WEIGHT_N1_VISIB = static_cast<float>(0.05L);
  float WEIGHT_N1_TARGET_DIST = static_cast<float>(0.85L);
  float WEIGHT_N1_HEALTH = static_cast<float>(0.1L);
  float WEIGHT_N2_VISIB = static_cast<float>(0.85L);
  float WEIGHT_N2_TARGET_DIST = static_cast<float>(0.05L);
  float WEIGHT_EV1_HZ = static_cast<float>(0.5L);
  float WEIGHT_EV2_HZ = static_cast<float>(10.0L);
};

inline constexpr const char* nombre_fichero_configuracion = "tuk_GORV.ini";

// "tuk_GORV.ini" in the folder of the running executable.
std::filesystem::path RutaConfiguracion();

// Reads the settings file; a missing file, section or key gives the default. A float key that
// holds no decimal number is reported through `mensajes` and ends the reading: the keys after
// it keep their defaults.
t_configuracion LeerConfiguracion(const std::filesystem::path& fichero, MessageSink& mensajes);

// The same reading of a settings file's text.
t_configuracion ConfiguracionDeTexto(std::string_view texto, MessageSink& mensajes);

// A settings file holding every key, which LeerConfiguracion reads back as these very values.
std::string TextoConfiguracion(const t_configuracion& configuracion);
