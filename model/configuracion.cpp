/*
 * Settings are gathered by name from a parsed settings text into a t_configuracion that already
 * holds its defaults, and written out again as text that reads back to the same values. Reading
 * from disk and reading from memory both meet in ConfiguracionDeIni, which turns a bad float into
 * a message rather than a failure for the caller. Writing runs the other way: TextoReal checks
 * each candidate text with SeLeeComo, which repeats LeerReal's conversion and range test. A change
 * to how floats are read therefore has to be made in both.
 */
#include "configuracion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "errores.h"
#include "ini.h"
#include "texto.h"

// If the link cannot be read, the current folder stands in; if that fails too, current_path gives
// an empty path and the result is the bare file name.
std::filesystem::path RutaConfiguracion() {
  std::error_code error;
  const std::filesystem::path ejecutable = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path carpeta =
      error ? std::filesystem::current_path(error) : ejecutable.parent_path();
  return carpeta / nombre_fichero_configuracion;
}

namespace {

// A float key: its text, or the default text, converted through extended precision into a
// single value. Throws std::invalid_argument with the offending text.
float LeerReal(const FicheroIni& ini, const char* seccion, const char* clave,
               const char* por_defecto) {
  const std::string texto = ini.LeerTexto(seccion, clave, por_defecto);
  const long double valor = ParsearReal(texto);
  // The limit is tested before the cast, since converting a value outside float's range is
  // undefined; 1e39 is refused here, and so is -1e39.
  if (std::fabs(valor) > std::numeric_limits<float>::max())
    throw std::invalid_argument("'" + texto + "' is not a valid floating point value");
  return static_cast<float>(valor);
}

// The defaults here repeat the member initialisers of t_configuracion, which apply when there is
// no file, so the two must change together. The order matters as well: a bad q0 leaves the
// integers and RHO as read, while PHI and everything below it stay at their defaults.
void LeerClaves(const FicheroIni& ini, t_configuracion& c) {
  c.cap_adquisicion_unidad = ini.LeerEntero("Unit", "Adquisition_Capability", 18);
  c.max_dif_altura = ini.LeerEntero("Unit", "Max_Height_Difference_Can_Go_Trough", 2);
  c.cap_adquisicion_enemigo = ini.LeerEntero("Enemy", "Adquisition_Capability", 18);
  // Stored in a byte: the value is taken modulo 256.
  c.ALPHA = static_cast<std::uint8_t>(ini.LeerEntero("GORV_Algorithm", "ALPHA", 1));
  // BETA wraps like ALPHA: 258 in the file becomes 2, and -1 becomes 255.
  c.BETA = static_cast<std::uint8_t>(ini.LeerEntero("GORV_Algorithm", "BETA", 2));
  c.RHO = LeerReal(ini, "GORV_Algorithm", "RHO", "0.1");
  c.q0 = LeerReal(ini, "GORV_Algorithm", "q0", "0.4");
  c.PHI = LeerReal(ini, "GORV_Algorithm", "PHI", "0.1");
  c.WEIGHT_N1_RESOURCES = LeerReal(ini, "GORV_Algorithm", "WEIGHT_N1_RESOURCES", "0.1");
  c.WEIGHT_N1_VISIB = LeerReal(ini, "GORV_Algorithm", "WEIGHT_N1_VISIB", "0.05");
  c.WEIGHT_N1_TARGET_DIST = LeerReal(ini, "GORV_Algorithm", "WEIGHT_N1_TARGET_DIST", "0.85");
  c.WEIGHT_N1_HEALTH = LeerReal(ini, "GORV_Algorithm", "WEIGHT_N1_HEALTH", "0.1");
  c.WEIGHT_N2_VISIB = LeerReal(ini, "GORV_Algorithm", "WEIGHT_N2_VISIB", "0.85");
  c.WEIGHT_N2_TARGET_DIST = LeerReal(ini, "GORV_Algorithm", "WEIGHT_N2_TARGET_DIST", "0.05");
  c.WEIGHT_EV1_HZ = LeerReal(ini, "GORV_Algorithm", "WEIGHT_EV1_HZ", "0.5");
  c.WEIGHT_EV2_HZ = LeerReal(ini, "GORV_Algorithm", "WEIGHT_EV2_HZ", "10.0");
}

// Keys are stored as they are read; after a bad float the rest keep their defaults.
t_configuracion ConfiguracionDeIni(const FicheroIni& ini, MessageSink& mensajes) {
  t_configuracion configuracion;
  try {
    // The structure is filled by reference so that what was stored before an exception survives
    // it.
    LeerClaves(ini, configuracion);
  } catch (const std::invalid_argument& error) {
    mensajes.show(error.what());
  }
  return configuracion;
}

// Whether LeerReal turns the text back into this very single value, and does not refuse it as
// beyond single precision.
bool SeLeeComo(const char* texto, float valor) {
  const long double leido = ParsearReal(texto);
  // The range test comes first so that the cast is only reached with a value float can hold.
  return std::fabs(leido) <= std::numeric_limits<float>::max() &&
         static_cast<float>(leido) == valor;
}

// The shortest text of the single value when LeerReal reads it back as such; else the fewest
// digits it does, the exact expansion, which every float has, at worst.
std::string TextoReal(float valor) {
  char texto[192];
  // to_chars writes no terminator, so one byte is held back for it.
  const auto [fin, error] = std::to_chars(texto, texto + sizeof texto - 1, valor);
  *fin = '\0';
  if (error == std::errc() && SeLeeComo(texto, valor)) return texto;
  // The largest float needs this loop: its shortest text, 3.4028235e+38, lies slightly above the
  // limit and would be refused on reading. Nine digits still round up past it, and ten,
  // 3.402823466e+38, are accepted.
  for (int digitos = 1;; ++digitos) {
    std::snprintf(texto, sizeof texto, "%.*g", digitos, double(valor));
    // The cap ends the search even for a value that never compares equal, such as a NaN; 120
    // digits with sign, point and exponent fit in the buffer.
    if (SeLeeComo(texto, valor) || digitos >= 120) return texto;
  }
}

}  // namespace

t_configuracion LeerConfiguracion(const std::filesystem::path& fichero, MessageSink& mensajes) {
  t_configuracion configuracion;
  std::optional<FicheroIni> ini;
  try {
    // A missing file comes back as an empty optional and gives the defaults silently, whereas one
    // that exists but cannot be read is reported first.
    ini = FicheroIni::Abrir(fichero);
  } catch (const ErrorFichero& error) {
    mensajes.show(std::string(error.what()) + " The default settings are used.");
    return configuracion;
  }
  if (!ini) return configuracion;
  return ConfiguracionDeIni(*ini, mensajes);
}

t_configuracion ConfiguracionDeTexto(std::string_view texto, MessageSink& mensajes) {
  return ConfiguracionDeIni(FicheroIni::DesdeTexto(texto), mensajes);
}

// Section and key names must match those in LeerClaves letter for letter apart from case, and each
// key must follow its own section header, or it would read back as its default.
std::string TextoConfiguracion(const t_configuracion& c) {
  const auto entero = [](const char* clave, std::int32_t valor) {
    return std::string(clave) + "=" + std::to_string(valor) + "\n";
  };
  const auto real = [](const char* clave, float valor) {
    return std::string(clave) + "=" + TextoReal(valor) + "\n";
  };
  return "[Unit]\n" + entero("Adquisition_Capability", c.cap_adquisicion_unidad) +
         entero("Max_Height_Difference_Can_Go_Trough", c.max_dif_altura) + "\n[Enemy]\n" +
         entero("Adquisition_Capability", c.cap_adquisicion_enemigo) + "\n[GORV_Algorithm]\n" +
         entero("ALPHA", c.ALPHA) + entero("BETA", c.BETA) + real("RHO", c.RHO) + real("q0", c.q0) +
         real("PHI", c.PHI) + real("WEIGHT_N1_RESOURCES", c.WEIGHT_N1_RESOURCES) +
         real("WEIGHT_N1_VISIB", c.WEIGHT_N1_VISIB) +
         real("WEIGHT_N1_TARGET_DIST", c.WEIGHT_N1_TARGET_DIST) +
         real("WEIGHT_N1_HEALTH", c.WEIGHT_N1_HEALTH) + real("WEIGHT_N2_VISIB", c.WEIGHT_N2_VISIB) +
         real("WEIGHT_N2_TARGET_DIST", c.WEIGHT_N2_TARGET_DIST) +
         real("WEIGHT_EV1_HZ", c.WEIGHT_EV1_HZ) + real("WEIGHT_EV2_HZ", c.WEIGHT_EV2_HZ);
}
