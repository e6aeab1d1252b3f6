#pragma once
// Sensor ranges, the climbing limit and the ant colony constants, read once from
// "tuk_GORV.ini" beside the executable and read-only afterwards.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entrada.h"
#include "ini.h"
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

// Why `texto` cannot be a settings file: a NUL byte, or lines of which none reads as a section,
// a key or a comment (a map, a binary or another program's file); nothing when it can.
std::optional<std::string> NoEsTextoDeAjustes(std::string_view texto);

// The whole text of a settings file a user named, up to the reader's size limit; what cannot be
// read (a folder, a FIFO, a device, a loop of links, too large a file) calls `rechazar`(why),
// which must throw.
template <typename Rechazar>
std::string LeerTextoAjustes(const std::filesystem::path& fichero, Rechazar&& rechazar) {
  std::ifstream entrada = AbrirEntrada(fichero, rechazar);
  return LeerAcotado(entrada, FicheroIni::tamano_maximo, rechazar);
}

// A settings file holding every key, which LeerConfiguracion reads back as these very values.
std::string TextoConfiguracion(const t_configuracion& configuracion);

// RHO in (0, 1/9]: above, the penalty factor 1 - 9 RHO turns negative, and so would the pheromone.
bool RHOValido(float rho);

// Why a key's value, as it is stored, lies outside what the searches take; nothing when it lies
// inside or the key is unknown. Sections and keys ignore case, as the reader's do. The ranges:
// the sensor ranges 1 .. 2000 cells and the climbing limit 0 .. 2000 levels (past 2000 neither
// changes anything on a map the searches take: 1000 x 1000 cells, heights within +-1000);
// ALPHA and BETA 0 .. 255 (the reader would wrap them into a byte); RHO in (0, 1/9]; q0 and PHI
// in [0, 1]; the heuristic weights at least 0 and the two visibility penalties above 0 (the
// pheromone deposit divides by them).
std::optional<std::string> MotivoFueraDeRango(std::string_view seccion, std::string_view clave,
                                              double valor);

// One problem of a settings file's text.
struct t_aviso_configuracion {
  int linea = 0;                  // from 1
  std::string seccion;            // the section the line lies in, as written; empty before any
  std::string clave;              // the key, as written; empty on a line that holds none
  bool linea_de_seccion = false;  // the line names the section itself
  std::string motivo;             // what is wrong
  // What LeerConfiguracion does with the line today when it does not take it as written (it
  // passes over it, uses a default instead, or stops reading); empty when it takes it.
  std::string efecto;
};

// Every problem of the text, line by line, as the reader would take it: an unknown section, an
// unknown key in a known one, a key repeated in its section (the reader keeps the first), a key
// outside any section, a line that is neither a section, a key, a comment nor blank, a section
// line with no "]" or with text after it, a NUL byte, a value the reader cannot read as its
// key's kind, and a value out of range (MotivoFueraDeRango). No problem: the text is sound.
std::vector<t_aviso_configuracion> RevisarConfiguracion(std::string_view texto);

// The same for a file, read as the reader would; a file that does not exist, cannot be read, is
// a folder, a pipe or a device, or is larger than the reader takes, throws ErrorFichero naming it.
std::vector<t_aviso_configuracion> RevisarFicheroConfiguracion(
    const std::filesystem::path& fichero);

// "FILE:LINE: KEY: reason", "FILE:LINE: [SECTION]: reason" on a section line, and
// "FILE:LINE: reason" on a line with neither.
std::string TextoAviso(std::string_view fichero, const t_aviso_configuracion& aviso);
