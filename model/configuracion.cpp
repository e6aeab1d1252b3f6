/*
 * Reads, writes and checks the program's settings, kept as INI text. LeerClaves fills a
 * t_configuracion key by key, TextoConfiguracion writes one back, and RevisarConfiguracion walks
 * the raw text line by line to tell what the reader would skip, replace or take out of range.
 * Reading is lenient: problems go to a MessageSink and defaults fill the gaps, while the check
 * returns a list of warnings and leaves the text alone. Key names are repeated in all three
 * places, and defaults and reading order in LeerClaves and claves_conocidas, so a change to a key
 * must reach each of them.
 */
#include "configuracion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "errores.h"
#include "fichero_mapa.h"
#include "fichero_seguro.h"
#include "ini.h"
#include "texto.h"

// Looks beside the executable, found through Linux's /proc/self/exe, so the result does not depend
// on where the program is started. If the link cannot be read, the current directory serves. Both
// lookups take an error code instead of throwing; if the second fails too, the path is the bare
// file name.
std::filesystem::path RutaConfiguracion() {
  std::error_code error;
  const std::filesystem::path ejecutable = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path carpeta =
      error ? std::filesystem::current_path(error) : ejecutable.parent_path();
  return carpeta / nombre_fichero_configuracion;
}

namespace {

// A float key's text converted through extended precision into a single value. Throws
// std::invalid_argument with the offending text.
float RealDeTexto(const std::string& texto) {
  // The size is checked while the value is still in extended precision, because converting one
  // beyond float's range is undefined. 1e39 is refused here, the largest float being about 3.4e38.
  const long double valor = ParsearReal(texto);
  if (std::fabs(valor) > std::numeric_limits<float>::max())
    throw std::invalid_argument("'" + texto + "' is not a valid floating point value");
  return static_cast<float>(valor);
}

// A float key: its text, or the default text, as a single value.
float LeerReal(const FicheroIni& ini, const char* seccion, const char* clave,
               const char* por_defecto) {
  // The default is passed as text so that it goes through the same conversion as the file's: a
  // missing key and a written "0.1" end in the same float.
  return RealDeTexto(ini.LeerTexto(seccion, clave, por_defecto));
}

// A bad float throws out of this function with the earlier keys already stored, so the order of
// these lines decides which keys keep their defaults. claves_conocidas must list the keys in this
// same order for the check to tell where reading stops.
void LeerClaves(const FicheroIni& ini, t_configuracion& c) {
  c.cap_adquisicion_unidad = ini.LeerEntero("Unit", "Adquisition_Capability", 18);
  c.max_dif_altura = ini.LeerEntero("Unit", "Max_Height_Difference_Can_Go_Trough", 2);
  c.cap_adquisicion_enemigo = ini.LeerEntero("Enemy", "Adquisition_Capability", 18);
  // Stored in a byte: the value is taken modulo 256.
  c.ALPHA = static_cast<std::uint8_t>(ini.LeerEntero("GORV_Algorithm", "ALPHA", 1));
  // The cast wraps silently: 300 is stored as 44.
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
  // The struct's own initial values are what the keys after a bad float end up with, so they must
  // agree with the default texts in LeerClaves.
  t_configuracion configuracion;
  try {
    LeerClaves(ini, configuracion);
  } catch (const std::invalid_argument& error) {
    mensajes.show(error.what());
  }
  return configuracion;
}

// Whether LeerReal turns the text back into this very single value, and does not refuse it as
// beyond single precision.
bool SeLeeComo(const char* texto, float valor) {
  // Repeats the size test and the cast of RealDeTexto, answering false for a value too large where
  // that one throws. The two must stay alike, or text written here could be refused on reading.
  const long double leido = ParsearReal(texto);
  return std::fabs(leido) <= std::numeric_limits<float>::max() &&
         static_cast<float>(leido) == valor;
}

// The shortest text of the single value when LeerReal reads it back as such; else the fewest
// digits it does, the exact expansion, which every float has, at worst.
std::string TextoReal(float valor) {
  char texto[192];
  // One byte is held back for the terminator, which to_chars does not write. The shortest text is
  // not always accepted: the largest float gives 3.4028235e+38, slightly above its true value, so
  // SeLeeComo refuses it and the loop below settles on 3.402823466e+38.
  const auto [fin, error] = std::to_chars(texto, texto + sizeof texto - 1, valor);
  *fin = '\0';
  if (error == std::errc() && SeLeeComo(texto, valor)) return texto;
  for (int digitos = 1;; ++digitos) {
    std::snprintf(texto, sizeof texto, "%.*g", digitos, double(valor));
    // The limit on digits ends the loop; 120 significant digits are more than any finite float's
    // exact expansion has, and they fit in the buffer with sign, point and exponent.
    if (SeLeeComo(texto, valor) || digitos >= 120) return texto;
  }
}

}  // namespace

// The caller gets a usable configuration whether or not the file can be opened. An ErrorFichero is
// shown with a note that the defaults apply; an empty result from Abrir gives the defaults without
// a message.
t_configuracion LeerConfiguracion(const std::filesystem::path& fichero, MessageSink& mensajes) {
  t_configuracion configuracion;
  std::optional<FicheroIni> ini;
  try {
    ini = FicheroIni::Abrir(fichero);
  } catch (const ErrorFichero& error) {
    mensajes.show(std::string(error.what()) + " The default settings are used.");
    return configuracion;
  }
  if (!ini) return configuracion;
  return ConfiguracionDeIni(*ini, mensajes);
}

// Returns the reason to refuse the text, or nothing when it may be settings. One recognisable line
// is enough to accept it, and so is a text that is empty or all blank; only text with some content
// and no such line is turned down.
std::optional<std::string> NoEsTextoDeAjustes(std::string_view texto) {
  if (texto.find('\0') != std::string_view::npos) return "it holds a NUL byte, as no text does";
  bool con_texto = false;
  for (std::size_t inicio = 0; inicio < texto.size();) {
    // On a last line without a newline find gives npos, the largest size_t, which min brings down
    // to the text's end.
    const std::size_t fin = std::min(texto.find('\n', inicio), texto.size());
    const t_linea_ini linea = LineaIni(texto.substr(inicio, fin - inicio));
    if (linea.forma == t_linea_ini::seccion || linea.forma == t_linea_ini::clave ||
        linea.forma == t_linea_ini::comentario)
      return std::nullopt;
    con_texto = con_texto || linea.forma != t_linea_ini::vacia;
    inicio = fin + 1;
  }
  if (!con_texto) return std::nullopt;
  return "none of its lines is a section, a key = value or a comment";
}

t_configuracion ConfiguracionDeTexto(std::string_view texto, MessageSink& mensajes) {
  return ConfiguracionDeIni(FicheroIni::DesdeTexto(texto), mensajes);
}

std::string TextoConfiguracion(const t_configuracion& c) {
  // Taking an int32 widens the byte fields ALPHA and BETA, so they are printed as numbers like the
  // rest.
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

// Works in double on the float as stored. 0.11 passes, as 1 - 0.99 leaves 0.01, but the float
// nearest 1/9 lies just above it and is refused. NaN fails the first comparison.
bool RHOValido(float rho) {
  const double valor = rho;
  return valor > 0.0 && 1.0 - 9.0 * valor >= 0.0;
}

namespace {

// How the reader reads a key.
enum class t_lectura { entero, byte, real };

// A key the reader reads, in its order, with its range. The range's bounds hold unless
// `sin_minimo` leaves the lower one out; RHO's is RHOValido.
struct t_clave_conocida {
  std::string_view seccion, clave;
  t_lectura lectura;
  // The text LeerClaves passes as the default; warnings quote it.
  std::string_view por_defecto;
  double minimo, maximo;
  bool sin_minimo;
  // rango repeats the bounds as text for the messages and must be kept in step with them. An empty
  // porque leaves the reason out.
  std::string_view rango, porque;
};

constexpr double sin_limite = std::numeric_limits<double>::infinity();
// The sensor ranges and the climbing limit past which nothing changes on a map the searches
// take: no two cells lie farther apart, nor differ more in height (within +-1000).
constexpr double alcance_maximo = max_filas_mapa + max_columnas_mapa;
static_assert(alcance_maximo == 2000, "the ranges' texts below say 2000");

constexpr std::string_view peso_heuristico =
    "a negative weight can make a move's desirability negative";
// A key's index here is its place in the reading order, which RevisarConfiguracion uses to find
// the first float that ends reading. RHO's bounds are not consulted, since FueraDeRango asks
// RHOValido instead.
constexpr t_clave_conocida claves_conocidas[] = {
    {"Unit", "Adquisition_Capability", t_lectura::entero, "18", 1, alcance_maximo, false,
     "1 .. 2000", "a sensor range in cells"},
    {"Unit", "Max_Height_Difference_Can_Go_Trough", t_lectura::entero, "2", 0, alcance_maximo,
     false, "0 .. 2000", "a climbing limit in height levels"},
    {"Enemy", "Adquisition_Capability", t_lectura::entero, "18", 1, alcance_maximo, false,
     "1 .. 2000", "a sensor range in cells"},
    {"GORV_Algorithm", "ALPHA", t_lectura::byte, "1", 0, 255, false, "0 .. 255",
     "the reader keeps it in a byte"},
    {"GORV_Algorithm", "BETA", t_lectura::byte, "2", 0, 255, false, "0 .. 255",
     "the reader keeps it in a byte"},
    {"GORV_Algorithm", "RHO", t_lectura::real, "0.1", 0, 1.0 / 9.0, true, "(0, 1/9]",
     "a larger value turns the pheromone penalty negative"},
    {"GORV_Algorithm", "q0", t_lectura::real, "0.4", 0, 1, false, "[0, 1]", ""},
    {"GORV_Algorithm", "PHI", t_lectura::real, "0.1", 0, 1, false, "[0, 1]", ""},
    {"GORV_Algorithm", "WEIGHT_N1_RESOURCES", t_lectura::real, "0.1", 0, sin_limite, false,
     "[0, infinity)", peso_heuristico},
    {"GORV_Algorithm", "WEIGHT_N1_VISIB", t_lectura::real, "0.05", 0, sin_limite, false,
     "[0, infinity)", peso_heuristico},
    {"GORV_Algorithm", "WEIGHT_N1_TARGET_DIST", t_lectura::real, "0.85", 0, sin_limite, false,
     "[0, infinity)", peso_heuristico},
    {"GORV_Algorithm", "WEIGHT_N1_HEALTH", t_lectura::real, "0.1", 0, sin_limite, false,
     "[0, infinity)", peso_heuristico},
    {"GORV_Algorithm", "WEIGHT_N2_VISIB", t_lectura::real, "0.85", 0, sin_limite, false,
     "[0, infinity)", peso_heuristico},
    {"GORV_Algorithm", "WEIGHT_N2_TARGET_DIST", t_lectura::real, "0.05", 0, sin_limite, false,
     "[0, infinity)", peso_heuristico},
    {"GORV_Algorithm", "WEIGHT_EV1_HZ", t_lectura::real, "0.5", 0, sin_limite, true,
     "(0, infinity)", "the pheromone deposit divides by it"},
    {"GORV_Algorithm", "WEIGHT_EV2_HZ", t_lectura::real, "10.0", 0, sin_limite, true,
     "(0, infinity)", "the pheromone deposit divides by it"},
};
constexpr std::string_view secciones_conocidas[] = {"Unit", "Enemy", "GORV_Algorithm"};

// Folds by plain ASCII arithmetic, independent of the locale; the bytes of accented UTF-8 letters
// pass unchanged.
char Plegada(char c) {
  return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// Names compare as the reader compares them: ASCII letters without regard to case.
bool MismoNombre(std::string_view a, std::string_view b) {
  // The form of equal with both ends also compares lengths, so a prefix is no match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Plegada(x) == Plegada(y); });
}

// Edits (insertions, deletions, changes, swaps of neighbours) from a name to a known one, by
// three rows on the stack: the known names are short.
std::size_t Distancia(std::string_view a, std::string_view b) {
  constexpr std::size_t ancho = 40;
  // A row needs b.size() + 1 entries, so 39 characters is the most that fits. For longer names the
  // greater length is returned, which the distance never exceeds.
  if (b.size() >= ancho) return std::max(a.size(), b.size());
  std::array<std::array<std::size_t, ancho>, 3> filas;
  for (std::size_t j = 0; j <= b.size(); ++j) filas[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    const auto& previa = filas[(i - 1) % 3];
    // Row i - 2 sits at (i + 1) % 3, the same remainder. For i = 1 it has not been filled yet, and
    // the i > 1 test below keeps it from being read.
    const auto& antepenultima = filas[(i + 1) % 3];
    auto& fila = filas[i % 3];
    fila[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool igual = Plegada(a[i - 1]) == Plegada(b[j - 1]);
      fila[j] = std::min({previa[j] + 1, fila[j - 1] + 1, previa[j - 1] + !igual});
      // Two neighbours swapped count as one edit: "ROH" is 1 away from "RHO", where two changes
      // would make it 2.
      if (i > 1 && j > 1 && Plegada(a[i - 1]) == Plegada(b[j - 2]) &&
          Plegada(a[i - 2]) == Plegada(b[j - 1]))
        fila[j] = std::min(fila[j], antepenultima[j - 2] + 1);
    }
  }
  return filas[a.size() % 3][b.size()];
}

// The name among `nombres` a misspelling of `nombre` most likely meant: one edit away for
// short names, two for longer ones.
template <typename Nombres, typename Nombre>
std::optional<std::string_view> Parecido(std::string_view nombre, const Nombres& nombres,
                                         Nombre&& de) {
  // Names this long are never meant: comparing them would cost more than the hint is worth.
  if (nombre.size() > 64) return std::nullopt;
  // A short name with two edits could be almost anything: "ALPA" still suggests ALPHA, but "ALFA",
  // two edits away, suggests nothing.
  const std::size_t tope = nombre.size() <= 4 ? 1 : 2;
  std::optional<std::string_view> mejor;
  // Starting one past the limit lets the single comparison below enforce it as well. On a tie the
  // first candidate stays.
  std::size_t menor = tope + 1;
  for (const auto& candidato : nombres)
    if (const std::size_t d = Distancia(nombre, de(candidato)); d < menor) {
      menor = d;
      mejor = de(candidato);
    }
  return mejor;
}

// The pointer leads into claves_conocidas, so callers may subtract the table's start to get the
// key's index. Null means that the section has no such key.
const t_clave_conocida* ClaveConocida(std::string_view seccion, std::string_view clave) {
  for (const t_clave_conocida& c : claves_conocidas)
    if (MismoNombre(c.seccion, seccion) && MismoNombre(c.clave, clave)) return &c;
  return nullptr;
}

std::optional<std::string> FueraDeRango(const t_clave_conocida& c, double valor) {
  // RHO is narrowed to float first because that is the value the reader would hold. The result is
  // a phrase meant to follow the value: 0.2 for RHO gives "must lie in (0, 1/9]" and the reason.
  const bool dentro =
      c.clave == "RHO" ? RHOValido(float(valor))
                       : (c.sin_minimo ? valor > c.minimo : valor >= c.minimo) && valor <= c.maximo;
  if (dentro) return std::nullopt;
  std::string motivo = "must lie in " + std::string(c.rango);
  if (!c.porque.empty()) motivo += ": " + std::string(c.porque);
  return motivo;
}

constexpr std::string_view pasa_por_alto = "the reader passes over it";

// The problem of a key's value, as the reader would take `texto`; `parada` is set for a float
// the reader cannot read, which ends its reading.
void RevisarValor(const t_clave_conocida& c, std::string_view texto, t_aviso_configuracion& aviso,
                  bool& parada) {
  const std::string valor(texto);
  const auto por_defecto = [&] { return "the default " + std::string(c.por_defecto) + " is used"; };
  if (c.lectura != t_lectura::real) {
    // A bad whole number costs only its own key, which takes its default; unlike a bad float, it
    // does not set `parada`.
    const std::optional<std::int32_t> entero = EnteroDeTexto(valor);
    if (!entero) {
      aviso.motivo = "'" + valor + "' is not a whole number";
      aviso.efecto = por_defecto();
    } else if (const std::optional<std::string> motivo = FueraDeRango(c, *entero)) {
      aviso.motivo = valor + " " + *motivo;
      // Values out of range are still stored, so only a byte key has a change to report: 300 is
      // read as 44, and -1 as 255.
      if (c.lectura == t_lectura::byte)
        aviso.efecto = "it is read as " + std::to_string(std::uint8_t(*entero));
    }
    return;
  }
  std::optional<float> real;
  try {
    real = RealDeTexto(valor);
  } catch (const std::invalid_argument&) {
    // RealDeTexto throws the same exception for both failures. Parsing again without the size test
    // tells them apart: if this succeeds, the number was only too large.
    bool decimal = true;
    try {
      ParsearReal(valor);
    } catch (const std::invalid_argument&) {
      decimal = false;
    }
    aviso.motivo = "'" + valor + "' is " +
                   (decimal ? "too large for a single-precision value"
                            : "not a decimal number (with a point as separator)");
    // Provisional: if this proves to be the float that ends the reading, RevisarConfiguracion
    // replaces the effect.
    aviso.efecto = por_defecto();
    parada = true;
    return;
  }
  // No effect is given, because the reader uses such a float as it stands.
  if (const std::optional<std::string> motivo = FueraDeRango(c, *real))
    aviso.motivo = valor + " " + *motivo;
}

std::string MotivoClaveDesconocida(std::string_view seccion, std::string_view clave) {
  std::string motivo = "unknown key of [" + std::string(seccion) + "]";
  std::string otras;
  // A right name in the wrong section is looked for before a misspelling: Adquisition_Capability
  // under [GORV_Algorithm] is said to belong in [Unit] or [Enemy].
  for (const t_clave_conocida& c : claves_conocidas)
    if (MismoNombre(c.clave, clave))
      otras += (otras.empty() ? "[" : " or [") + std::string(c.seccion) + "]";
  if (!otras.empty()) return motivo + ": it belongs in " + otras;
  std::vector<std::string_view> suyas;
  // An exact comparison is enough because the caller passes the section's name as the tables spell
  // it, not as the file does.
  for (const t_clave_conocida& c : claves_conocidas)
    if (c.seccion == seccion) suyas.push_back(c.clave);
  if (const auto parecida = Parecido(clave, suyas, [](std::string_view n) { return n; }))
    return motivo + " (did you mean " + std::string(*parecida) + "?)";
  return motivo;
}

std::string MotivoSeccionDesconocida(std::string_view seccion) {
  const auto parecida =
      Parecido(seccion, secciones_conocidas, [](std::string_view n) { return n; });
  if (parecida) return "unknown section (did you mean [" + std::string(*parecida) + "]?)";
  // These names are written out by hand and must follow secciones_conocidas.
  return "unknown section: the sections are [Unit], [Enemy] and [GORV_Algorithm]";
}

}  // namespace

std::optional<std::string> MotivoFueraDeRango(std::string_view seccion, std::string_view clave,
                                              double valor) {
  const t_clave_conocida* c = ClaveConocida(seccion, clave);
  // An unknown key gives the same empty answer as a value in range, so callers cannot tell the two
  // apart.
  if (c == nullptr) return std::nullopt;
  return FueraDeRango(*c, valor);
}

std::vector<t_aviso_configuracion> RevisarConfiguracion(std::string_view texto) {
  std::vector<t_aviso_configuracion> avisos;
  // Removed first, or the mark would be taken as part of the first line.
  if (texto.starts_with(bom_utf8)) texto.remove_prefix(bom_utf8.size());
  std::optional<std::string_view> seccion;  // as written
  std::string_view conocida;                // its own name when it is known
  // The line where each known key was first set, 0 while it was not.
  std::array<int, std::size(claves_conocidas)> primeras{};
  // The first float the reader cannot read, by the reader's order, ends its reading.
  std::optional<std::pair<std::size_t, std::size_t>> parada;  // key, aviso
  int numero = 0;
  while (!texto.empty()) {
    const std::size_t fin = texto.find('\n');
    const std::string_view bruta = texto.substr(0, fin);
    texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
    ++numero;
    const t_linea_ini linea = LineaIni(bruta);
    // Sound lines, nearly all of them, cost no allocation.
    t_aviso_configuracion aviso;
    if (linea.forma == t_linea_ini::seccion) {
      seccion = linea.nombre;
      // Cleared before the search, so that keys under an unknown section are not judged by the
      // previous one. They get no warnings of their own, as the section's warning already covers
      // them.
      conocida = {};
      for (const std::string_view s : secciones_conocidas)
        if (MismoNombre(s, linea.nombre)) conocida = s;
      aviso.linea_de_seccion = true;
      if (conocida.empty()) {
        aviso.motivo = MotivoSeccionDesconocida(linea.nombre);
        aviso.efecto = "the reader passes over it and its keys";
      } else if (!linea.cerrada) {
        aviso.motivo = "a section without its closing ']'";
      } else if (linea.resto.find_first_not_of(" \t") != std::string_view::npos) {
        aviso.motivo = "text after the section's ']'";
      }
    } else if (linea.forma == t_linea_ini::otra) {
      aviso.motivo = "neither a section, a key = value, a comment (;) nor blank";
      aviso.efecto = pasa_por_alto;
    } else if (linea.forma == t_linea_ini::clave && !seccion) {
      aviso.motivo = "a key outside any section";
      aviso.efecto = pasa_por_alto;
    } else if (linea.forma == t_linea_ini::clave && !conocida.empty()) {
      const t_clave_conocida* c = ClaveConocida(conocida, linea.nombre);
      // The 0 is a mere placeholder: for an unknown key the first branch is taken and k is not
      // used.
      const std::size_t k = c == nullptr ? 0 : std::size_t(c - claves_conocidas);
      if (c == nullptr) {
        aviso.motivo = MotivoClaveDesconocida(conocida, linea.nombre);
        aviso.efecto = pasa_por_alto;
      } else if (const int primera = primeras[k]; primera != 0) {
        // The first lines are remembered across sections, so a key set again under a second header
        // of the same section is caught too. The later value is not checked, as the reader does
        // not use it.
        aviso.motivo = "repeated in [" + std::string(conocida) + "]: line " +
                       std::to_string(primera) + " already sets it";
        aviso.efecto = "the reader keeps the value of line " + std::to_string(primera);
      } else {
        // Recorded before the value is judged: even a bad first value hides the later ones.
        primeras[k] = numero;
        bool para = false;
        RevisarValor(*c, linea.valor, aviso, para);
        if (para && (!parada || k < parada->first)) parada = {k, avisos.size()};
      }
    }
    // Replaces whatever reason was found but leaves the effect as it was.
    if (bruta.find('\0') != std::string_view::npos)
      aviso.motivo = "a NUL byte: a settings file is text";
    if (aviso.motivo.empty()) continue;
    aviso.linea = numero;
    aviso.seccion = seccion.value_or("");
    if (linea.forma == t_linea_ini::clave) aviso.clave = linea.nombre;
    avisos.push_back(std::move(aviso));
  }
  if (parada) {
    // Only key lines set `parada`, so this warning has a key name to quote.
    t_aviso_configuracion& aviso = avisos[parada->second];
    aviso.efecto =
        "reading stops here: " + aviso.clave + " and the keys read after it keep their defaults";
  }
  return avisos;
}

std::vector<t_aviso_configuracion> RevisarFicheroConfiguracion(
    const std::filesystem::path& fichero) {
  // Throws, so no partial text goes on to be checked.
  const auto rechazar = [&](const std::string& motivo) {
    throw ErrorFichero("Cannot read the settings file '" + fichero.string() + "': " + motivo + ".");
  };
  const std::string texto = LeerTextoAjustes(fichero, rechazar);
  return RevisarConfiguracion(texto);
}

// Gives the form "file:4: RHO: reason", with [section] in place of the key for a header line and
// neither for lines that are no key. The effect is left out, so a caller that wants it must add
// it.
std::string TextoAviso(std::string_view fichero, const t_aviso_configuracion& aviso) {
  std::string texto = std::string(fichero) + ":" + std::to_string(aviso.linea) + ": ";
  if (aviso.linea_de_seccion)
    texto += "[" + aviso.seccion + "]: ";
  else if (!aviso.clave.empty())
    texto += aviso.clave + ": ";
  return texto + aviso.motivo;
}
