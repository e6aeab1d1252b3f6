/*
 * Turns the TOML text of a study into a t_estudio, then lists its runs and derives the folder and
 * options of each. LeerEstudio reads the bytes, LeerEstudioDeTexto parses and checks them, and
 * GuardarMapasGenerados writes the drawn maps once the whole study has been accepted. The first
 * fault ends the reading with an exception carrying file, line and key, so a caller gets a
 * complete study or none. In an accepted study, mapas, referencias and huellas_mapas share one
 * index, with the listed maps before the generated ones. EjecucionesEstudio walks maps, searches
 * and seeds by index, and CarpetaEjecucion and OpcionesEjecucion turn those indices back into
 * paths and options.
 */
#include "estudio.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "comprobacion.h"
#include "entrada.h"
#include "errores.h"
#include "estado_gorv.h"
#include "fichero_mapa.h"
#include "fichero_seguro.h"
#include "huella.h"
#include "informe.h"
#include "registro.h"
#include "texto.h"

namespace {

// Names the file, the line and the key of every complaint.
class Lector {
 public:
  explicit Lector(std::string fichero) : fichero_(std::move(fichero)) {}

  // Marked noreturn because callers go straight on to use a value after testing it, with no else
  // branch. Every refusal of a key's value ends here as an ErrorEstudio that reads 'file:line:
  // key: reason'.
  [[noreturn]] void Error(const toml::source_region& donde, const std::string& clave,
                          const std::string& motivo) const {
    throw ErrorEstudio(fichero_ + ":" + std::to_string(donde.begin.line) + ": " + clave + ": " +
                       motivo);
  }

  std::string Texto(const toml::node& valor, const std::string& clave) const {
    // The type is tested before value<>() because that call converts between some types and gives
    // an empty optional when it cannot. The tests below work alike, so 0 or 1 is refused where
    // true or false is expected.
    if (!valor.is_string()) Error(valor.source(), clave, "expected a string");
    return *valor.value<std::string>();
  }

  bool Logico(const toml::node& valor, const std::string& clave) const {
    if (!valor.is_boolean()) Error(valor.source(), clave, "expected true or false");
    return *valor.value<bool>();
  }

  std::int32_t Entero(const toml::node& valor, const std::string& clave) const {
    if (!valor.is_integer()) Error(valor.source(), clave, "expected an integer");
    const std::int64_t n = *valor.value<std::int64_t>();
    // TOML integers have 64 bits, so the range is tested before the cast: 3000000000 is a valid
    // TOML integer but exceeds 2147483647 and would change value if narrowed.
    if (n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max())
      Error(valor.source(), clave, "the integer does not fit in 32 bits");
    return std::int32_t(n);
  }

  // An integer is a number too: health = 1000 means 1000.0.
  double Real(const toml::node& valor, const std::string& clave) const {
    if (!valor.is_number()) Error(valor.source(), clave, "expected a number");
    return *valor.value<double>();
  }

 private:
  std::string fichero_;
};

// Accepts ASCII letters, digits, '-', '_' and '.' by explicit ranges, so the result does not
// depend on the locale and a separator such as '/' cannot enter a path. The names '.' and '..'
// pass this test, which is why the callers refuse them on their own.
bool EtiquetaValida(const std::string& etiqueta) {
  if (etiqueta.empty()) return false;
  for (const char c : etiqueta)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '_' || c == '.'))
      return false;
  return true;
}

// Joins the names with a comma and a space for use in messages; an empty list gives an empty text.
std::string Lista(const std::vector<std::string>& ids) {
  std::string texto;
  for (const std::string& id : ids) texto += (texto.empty() ? "" : ", ") + id;
  return texto;
}

// The settings-file keys a search may set itself, spelt as in the settings file.
using t_clave_byte = std::uint8_t t_configuracion::*;
using t_clave_real = float t_configuracion::*;
// Pairs a key with a pointer to its member, so one loop can find a key by name and then read or
// write that member in whichever t_configuracion is at hand. The byte and float members need
// separate tables because the pointer types differ.
const std::pair<const char*, t_clave_byte> claves_byte[] = {
    {"ALPHA", &t_configuracion::ALPHA},
    {"BETA", &t_configuracion::BETA},
};
const std::pair<const char*, t_clave_real> claves_real[] = {
    {"RHO", &t_configuracion::RHO},
    {"q0", &t_configuracion::q0},
    {"PHI", &t_configuracion::PHI},
    {"WEIGHT_N1_RESOURCES", &t_configuracion::WEIGHT_N1_RESOURCES},
    {"WEIGHT_N1_VISIB", &t_configuracion::WEIGHT_N1_VISIB},
    {"WEIGHT_N1_TARGET_DIST", &t_configuracion::WEIGHT_N1_TARGET_DIST},
    {"WEIGHT_N1_HEALTH", &t_configuracion::WEIGHT_N1_HEALTH},
    {"WEIGHT_N2_VISIB", &t_configuracion::WEIGHT_N2_VISIB},
    {"WEIGHT_N2_TARGET_DIST", &t_configuracion::WEIGHT_N2_TARGET_DIST},
    {"WEIGHT_EV1_HZ", &t_configuracion::WEIGHT_EV1_HZ},
    {"WEIGHT_EV2_HZ", &t_configuracion::WEIGHT_EV2_HZ},
};

// Looks the key up by exact spelling, case included, so 'q0' is found and 'Q0' is not. An empty
// result lets LeerBusqueda try the next table and, in the end, call the key unknown.
template <typename Miembro, std::size_t n>
std::optional<Miembro> Clave(const std::pair<const char*, Miembro> (&claves)[n],
                             const std::string& clave) {
  for (const auto& [nombre, miembro] : claves)
    if (clave == nombre) return miembro;
  return std::nullopt;
}

// The keys a search sets itself, to be laid over its settings file or the defaults.
struct t_ajustes_dados {
  // Holds the given values, but just the members listed in bytes and reales count. The others
  // still have their defaults and must not be copied from here.
  t_configuracion valores;
  std::vector<t_clave_byte> bytes;
  std::vector<t_clave_real> reales;

  bool Vacios() const { return bytes.empty() && reales.empty(); }
  // Copies the listed members and leaves the rest of c alone: a search that gives RHO alone
  // changes RHO and keeps the q0 of its settings file.
  void Aplicar(t_configuracion& c) const {
    for (const t_clave_byte m : bytes) c.*m = valores.*m;
    for (const t_clave_real m : reales) c.*m = valores.*m;
  }
};

// What keeps a path the user named from being read as an input file: nothing, or why.
std::string QueFalta(const std::filesystem::path& fichero) {
  // The returned text continues a sentence that the caller has begun, such as "the map 'x' does
  // not exist". Both tests report through values, and exists takes an error_code so that a failing
  // query does not throw.
  if (std::string motivo = MotivoNoLegible(fichero); !motivo.empty()) return motivo;
  std::error_code error;
  if (!std::filesystem::exists(fichero, error)) return "does not exist";
  return "";
}

// Values a search would ignore or could not run with, refused at the key that gives them.
void ComprobarValoresLeidos(const Lector& lector, const t_opciones_ejecucion& o,
                            const std::map<std::string, toml::source_region>& donde) {
  // Looks at the keys written in the table, so a default value is not complained about. It also
  // guards donde.at below, which would throw for a key that was not given.
  const auto dada = [&](const char* clave) { return donde.count(clave) > 0; };
  const auto rechazar = [&](const char* clave, const std::string& motivo) {
    lector.Error(donde.at(clave), clave, motivo);
  };
  // Whether a value is read depends on the chosen algorithm, so this has to wait until the whole
  // table has been gone through.
  for (const t_valor_ejecucion& v : ValoresEjecucion())
    if (dada(v.clave) && !LeeValor(o.algorithm, v.valor))
      rechazar(v.clave, "the search '" + o.algorithm + "' does not read it");
  if (dada("ls-rounds") && !o.local_search)
    rechazar("ls-rounds", "it is read only with local-search = true");
  // Tests a lower bound on a key that was given; porque is appended to the message to explain a
  // bound that comes from another key.
  const auto al_menos = [&](const char* clave, std::int32_t valor, std::int32_t minimo,
                            const std::string& porque) {
    if (dada(clave) && valor < minimo)
      rechazar(clave, std::to_string(valor) + " is too small: at least " +
                          std::to_string(minimo) + porque);
  };
  // INT32_MAX as maximo means no top and INT32_MIN as minimo_estudio means no minimum. What is
  // left to test here are the rows that have a lower bound alone.
  for (const t_valor_ejecucion& v : ValoresEjecucion()) {
    // A range with a top is checked as the value is read.
    if (v.maximo != INT32_MAX || v.minimo_estudio == INT32_MIN) continue;
    if (v.forma == t_valor_ejecucion::t_forma::entero)
      al_menos(v.clave, o.*v.entero, v.minimo_estudio, "");
    else if (v.forma == t_valor_ejecucion::t_forma::radio && o.radius)
      al_menos(v.clave, *o.radius, v.minimo_estudio, "");
  }
  // The lambda of each ant divides by the ants less one.
  if (o.variable_lambda)
    al_menos("ants", o.ants, 2,
             " with variable-lambda, whose lambda per ant divides by the ants less one");
}

// A key of the table of run values, read as its row's form and range say.
void LeerValorEjecucion(const Lector& lector, const t_valor_ejecucion& v, const toml::node& valor,
                        t_opciones_ejecucion& o) {
  using t_forma = t_valor_ejecucion::t_forma;
  // The row's form decides which member pointer is valid, so a branch must use the pointer of its
  // own form. The rule and the radius have fixed fields in the options instead of a pointer in the
  // row.
  switch (v.forma) {
    case t_forma::entero: {
      const std::int32_t n = lector.Entero(valor, v.clave);
      // Rows without a top are left to ComprobarValoresLeidos. A row with a range of 1 .. 10 would
      // refuse 0 and 11 here, at the line of the value.
      if (v.maximo != INT32_MAX && (n < v.minimo_estudio || n > v.maximo))
        lector.Error(valor.source(), v.clave,
                     "expected " + std::to_string(v.minimo_estudio) + " .. " +
                         std::to_string(v.maximo));
      o.*v.entero = n;
      break;
    }
    case t_forma::logico: o.*v.logico = lector.Logico(valor, v.clave); break;
    case t_forma::real: o.*v.real = lector.Real(valor, v.clave); break;
    case t_forma::regla:
      o.rule = lector.Texto(valor, v.clave);
      if (o.rule != "RT" && o.rule != "RD")
        lector.Error(valor.source(), v.clave, "expected \"RT\" or \"RD\"");
      break;
    case t_forma::radio: o.radius = lector.Entero(valor, v.clave); break;
  }
}

// The map reader's reason, without the file name the study's message already gives.
std::string MotivoMapa(const ErrorFichero& error, const std::filesystem::path& ruta) {
  // Lector puts its own file, line and key before the reason and callers build a sentence around
  // it, so the reader's opening words and its final full stop are cut off. The opening must match
  // the reader's wording exactly; if it does not, the message is kept whole and merely reads
  // longer.
  std::string motivo = error.what();
  const std::string cabeza = "Cannot read the map file '" + ruta.string() + "': ";
  if (motivo.rfind(cabeza, 0) == 0) motivo.erase(0, cabeza.size());
  if (!motivo.empty() && motivo.back() == '.') motivo.pop_back();
  return motivo;
}

// The bytes of a settings file a search names, which every run of it reads.
std::string TextoFicheroAjustes(const std::filesystem::path& fichero) {
  // Throws ErrorFichero because no line of the study is known here; LeerBusqueda catches it and
  // reports it again at the 'settings' key.
  const auto rechazar = [&](const std::string& motivo) {
    throw ErrorFichero("The settings file '" + fichero.string() + "' cannot be read: " + motivo +
                       ".");
  };
  return LeerTextoAjustes(fichero, rechazar);
}

// Works in three stages: it reads the keys one by one, then checks those that depend on one
// another, then settles the settings text. The last stage needs both the settings file and the
// keys laid over it, whatever order they were met in.
t_busqueda_estudio LeerBusqueda(const Lector& lector, const toml::table& tabla,
                                const std::filesystem::path& carpeta) {
  t_busqueda_estudio b;
  t_opciones_ejecucion& o = b.opciones;
  // A study draws how its searches converge, so its runs keep a trace unless told not to.
  o.trace = traza_estudio;
  b.linea = int(tabla.source().begin.line);
  bool con_etiqueta = false, con_algoritmo = false;
  t_ajustes_dados dados;
  std::map<std::string, toml::source_region> donde;
  for (auto&& [k, valor] : tabla) {
    const std::string clave(k.str());
    // Kept for every key so that checks made after the loop can still point at the line of the
    // value.
    donde[clave] = valor.source();
    if (clave == "label") {
      b.etiqueta = lector.Texto(valor, clave);
      // Both name a folder that is not the run's own.
      if (b.etiqueta == "." || b.etiqueta == "..")
        lector.Error(valor.source(), clave, "a label cannot be '.' or '..'");
      if (!EtiquetaValida(b.etiqueta))
        lector.Error(valor.source(), clave,
                     "'" + b.etiqueta + "' may hold only letters, digits, '-', '_' and '.'");
      con_etiqueta = true;
    } else if (clave == "algorithm") {
      o.algorithm = lector.Texto(valor, clave);
      const std::vector<std::string> ids = IdsConSeries();
      // The id has to be one of IdsConSeries, and the message lists them all so that the reader of
      // it can pick a valid one.
      if (std::find(ids.begin(), ids.end(), o.algorithm) == ids.end())
        lector.Error(valor.source(), clave,
                     "'" + o.algorithm + "' is not a search of a study (" + Lista(ids) + ")");
      con_algoritmo = true;
    } else if (const t_valor_ejecucion* v = ValorEjecucion(clave)) {
      LeerValorEjecucion(lector, *v, valor, o);
    } else if (clave == "trace") {
      o.trace = lector.Entero(valor, clave);
      if (o.trace < 0) lector.Error(valor.source(), clave, "expected 0 (no trace) or more");
    } else if (clave == "settings") {
      // A relative path counts from the study file's folder, not from the working directory, while
      // an absolute one replaces the folder. lexically_normal folds parts like 'a/../b' into 'b'
      // by text alone, without looking at the disk.
      const std::filesystem::path fichero =
          (carpeta / lector.Texto(valor, clave)).lexically_normal();
      if (const std::string falta = QueFalta(fichero); !falta.empty())
        lector.Error(valor.source(), clave, "the settings file '" + fichero.string() + "' " + falta);
      o.settings_file = fichero.string();
      b.linea_settings = int(valor.source().begin.line);
    } else if (const std::optional<t_clave_byte> byte = Clave(claves_byte, clave)) {
      // The settings reader would keep the value modulo 256: a study refuses what it would wrap.
      const std::int32_t n = lector.Entero(valor, clave);
      // For example 300 would become 44 when kept in one byte, a value nobody wrote.
      if (n < 0 || n > 255) lector.Error(valor.source(), clave, "expected 0 .. 255");
      dados.valores.*(*byte) = std::uint8_t(n);
      // TOML forbids a repeated key in a table, so a member enters this list at most once.
      dados.bytes.push_back(*byte);
    } else if (const std::optional<t_clave_real> real = Clave(claves_real, clave)) {
      const double x = lector.Real(valor, clave);
      // TOML admits inf and nan, and nan compares false with everything, so the magnitude test
      // alone would let it through. The size is tested before the cast because a double such as
      // 1e39 does not fit in a float.
      if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max())
        lector.Error(valor.source(), clave,
                     "expected a finite number of single precision (at most " +
                         FormatoGeneral(std::numeric_limits<float>::max(), 9) + " in magnitude)");
      dados.valores.*(*real) = static_cast<float>(x);
      // The range is tested on the value after rounding to float, which is the one the
      // configuration keeps, while the message shows the number as it was written.
      if (const std::optional<std::string> motivo =
              MotivoFueraDeRango("GORV_Algorithm", clave, double(dados.valores.*(*real))))
        lector.Error(valor.source(), clave, FormatoGeneral(x) + " " + *motivo);
      dados.reales.push_back(*real);
    } else {
      lector.Error(k.source(), clave, "unknown key of a search");
    }
  }
  // A missing key has no place of its own, so the complaint points at the table.
  if (!con_etiqueta) lector.Error(tabla.source(), "label", "every search needs a label");
  if (!con_algoritmo) lector.Error(tabla.source(), "algorithm", "every search needs an algorithm");
  // Comes after the checks for missing keys because it needs a known algorithm to tell which
  // values are read.
  ComprobarValoresLeidos(lector, o, donde);
  // A study is new ground, so its settings file is read strictly: every line must be one the
  // reader takes as written, with every value in its range.
  std::string texto_fichero;
  if (!o.settings_file.empty()) {
    try {
      texto_fichero = TextoFicheroAjustes(o.settings_file);
    } catch (const ErrorFichero& error) {
      lector.Error(donde["settings"], "settings", error.what());
    }
    const std::vector<t_aviso_configuracion> avisos = RevisarConfiguracion(texto_fichero);
    // Spells out the first fault and counts the others: three faults give the first one and '(and
    // 2 more faults)'.
    if (!avisos.empty())
      lector.Error(donde["settings"], "settings",
                   TextoAviso(o.settings_file, avisos.front()) +
                       (avisos.size() > 1
                            ? " (and " + std::to_string(avisos.size() - 1) + " more faults)"
                            : std::string()));
  }
  MensajesGuardados ninguno;  // the text passed the strict check, so its reading says nothing
  // Three cases settle the text. With keys of its own, the search starts from its file or the
  // defaults, lays its keys on top and writes the result out as ajustes_propios. With a file
  // alone, the file's bytes are kept unchanged. With neither, the text of the defaults is used. An
  // empty ajustes_propios therefore tells LeerEstudioDeTexto that the search needs no settings
  // file made for it.
  if (!dados.Vacios()) {
    t_configuracion configuracion;
    if (!o.settings_file.empty()) configuracion = ConfiguracionDeTexto(texto_fichero, ninguno);
    dados.Aplicar(configuracion);
    b.ajustes_propios = TextoConfiguracion(configuracion);
    b.texto_ajustes = b.ajustes_propios;
  } else if (!o.settings_file.empty()) {
    b.texto_ajustes = std::move(texto_fichero);
  } else {
    b.texto_ajustes = TextoConfiguracion(t_configuracion{});
  }
  // Read back from the final text in all three cases, so that configuracion and texto_ajustes
  // cannot disagree, for instance over a float rounded when it was written as text.
  b.configuracion = ConfiguracionDeTexto(b.texto_ajustes, ninguno);
  return b;
}

// Takes a range such as "1:10:3", which gives 1, 4, 7 and 10, or a list of integers whose order is
// kept. The refusals of SemillasDeRango carry no line, so they are caught and reported again at
// the value.
std::vector<std::int32_t> LeerSemillas(const Lector& lector, const toml::node& valor) {
  std::vector<std::int32_t> semillas;
  if (valor.is_string()) {
    try {
      semillas = SemillasDeRango(*valor.value<std::string>());
    } catch (const std::exception& error) {
      lector.Error(valor.source(), "seeds", error.what());
    }
  } else if (const toml::array* lista = valor.as_array()) {
    for (const toml::node& semilla : *lista) semillas.push_back(lector.Entero(semilla, "seeds"));
  } else {
    lector.Error(valor.source(), "seeds", "expected \"FIRST:LAST[:STEP]\" or a list of integers");
  }
  // Reached with an empty list, but also with a range whose step leads away from its end, such as
  // "5:1:1".
  if (semillas.empty()) lector.Error(valor.source(), "seeds", "the list of seeds is empty");
  // A seed names the folder of its run, so a repeated one would send two runs of the same map and
  // search to the same place. A range cannot repeat a seed, but a list can.
  std::set<std::int32_t> vistas;
  for (const std::int32_t s : semillas)
    if (!vistas.insert(s).second)
      lector.Error(valor.source(), "seeds", "seed " + std::to_string(s) + " appears twice");
  return semillas;
}

// A [[map]] table as read: its maps' names (one, or a family's) and options, before drawing.
struct t_mapa_pedido {
  // The two places are kept because some faults show up later: a repeated name is reported at the
  // name, while too many cells or a failed drawing is reported at the table.
  std::string nombre;
  t_opciones_mapa opciones;
  toml::source_region donde_nombre, donde_tabla;
};

// A value of a `generate` table as make-map's option text.
std::string TextoOpcionMapa(const Lector& lector, const toml::node& valor,
                            const std::string& clave) {
  // value_exact does not convert, so the order of these three attempts does not matter: true stays
  // 'true' and does not become 1. A float, a date or a nested table falls through to the refusal.
  if (const auto n = valor.value_exact<std::int64_t>()) return std::to_string(*n);
  if (const auto t = valor.value_exact<std::string>()) return *t;
  if (const auto b = valor.value_exact<bool>()) return *b ? "true" : "false";
  lector.Error(valor.source(), clave, "expected an integer, a string or true");
}

// Feeds the table to the parser of make-map's options, one text value at a time, so both accept
// the same options. The exception types decide where a fault is reported: invalid_argument at the
// value, out_of_range at the key, since that one means an unknown option.
t_opciones_mapa LeerGenerar(const Lector& lector, const toml::node& valor) {
  const toml::table* tabla = valor.as_table();
  if (tabla == nullptr)
    lector.Error(valor.source(), "generate", "expected a table of make-map's options");
  std::string nombres;
  for (const t_clave_mapa& k : ClavesOpcionesMapa())
    nombres += (nombres.empty() ? "" : ", ") + std::string(k.clave);
  t_opciones_mapa o;
  for (auto&& [k, v] : *tabla) {
    std::string opcion(k.str());
    // Lets an option be spelt with '_' or '-'; the messages keep the spelling used in the study.
    std::replace(opcion.begin(), opcion.end(), '_', '-');
    const std::string clave = "generate." + std::string(k.str());
    try {
      AsignarOpcionMapa(o, opcion, TextoOpcionMapa(lector, v, clave));
    } catch (const std::invalid_argument& error) {
      lector.Error(v.source(), clave, error.what());
    } catch (const std::out_of_range&) {
      lector.Error(k.source(), clave, "unknown option of a generated map (" + nombres + ")");
    }
  }
  try {
    // Checks the options as a set once all have been assigned, because a check made halfway would
    // depend on the order of the keys.
    ComprobarOpcionesMapa(o);
  } catch (const std::invalid_argument& error) {
    lector.Error(valor.source(), "generate", error.what());
  }
  return o;
}

// A [[map]] table: one map, or with `count` a family name-1 .. name-N of seeds seed ..
// seed + N - 1.
std::vector<t_mapa_pedido> LeerMapaPedido(const Lector& lector, const toml::table& tabla) {
  t_mapa_pedido pedido;
  pedido.donde_tabla = tabla.source();
  bool con_nombre = false, con_opciones = false;
  // Stays 0 when there is no 'count' key, which is why a written 0 has to be refused below. A
  // count of 1 is still a family, with the single name 'name-1'.
  std::int32_t cuantos = 0;
  for (auto&& [k, valor] : tabla) {
    const std::string clave(k.str());
    if (clave == "name") {
      pedido.nombre = lector.Texto(valor, clave);
      pedido.donde_nombre = valor.source();
      if (!EtiquetaValida(pedido.nombre) || pedido.nombre == "." || pedido.nombre == "..")
        lector.Error(valor.source(), clave,
                     "'" + pedido.nombre +
                         "' cannot name a map's file: letters, digits, '-', '_' and '.' only");
      con_nombre = true;
    } else if (clave == "generate") {
      pedido.opciones = LeerGenerar(lector, valor);
      con_opciones = true;
    } else if (clave == "count") {
      cuantos = lector.Entero(valor, clave);
      if (cuantos < 1 || cuantos > max_familia_mapas)
        lector.Error(valor.source(), clave, "expected 1 .. " + std::to_string(max_familia_mapas));
    } else {
      lector.Error(k.source(), clave, "unknown key of a [[map]] (name, generate, count)");
    }
  }
  if (!con_nombre) lector.Error(tabla.source(), "name", "the [[map]] has no name");
  if (!con_opciones) lector.Error(tabla.source(), "generate", "the [[map]] has no generate table");
  if (cuantos == 0) return {pedido};
  // The last seed is semilla + cuantos - 1. The comparison is turned round so that it cannot wrap:
  // with a count of 3 the highest first seed allowed is 18446744073709551613, which makes the last
  // one exactly the maximum.
  if (pedido.opciones.semilla > UINT64_MAX - std::uint64_t(cuantos - 1))
    lector.Error(tabla.source(), "count", "the family's seeds would pass 18446744073709551615");
  std::vector<t_mapa_pedido> familia;
  // A map 'llano' with seed 7 and count 3 becomes llano-1, llano-2 and llano-3 with seeds 7, 8 and
  // 9. These names may clash with others in the study, which LeerEstudioDeTexto checks once it has
  // them all.
  for (std::int32_t k = 1; k <= cuantos; ++k) {
    t_mapa_pedido uno = pedido;
    uno.nombre += "-" + std::to_string(k);
    uno.opciones.semilla += std::uint64_t(k - 1);
    familia.push_back(std::move(uno));
  }
  return familia;
}

// Draws each asked map into the study, in order, after every check of the file passed.
void GenerarMapasPedidos(const Lector& lector, const std::vector<t_mapa_pedido>& pedidos,
                         std::size_t primero, t_estudio& estudio) {
  // Adds the fingerprints in the order of the requests, after those of the listed maps, which
  // keeps huellas_mapas in step with mapas. The board itself is dropped after hashing, and the
  // options stored in g are enough for GuardarMapasGenerados to draw it again.
  for (std::size_t k = 0; k < pedidos.size(); ++k) {
    t_mapa_generado_estudio g;
    g.mapa = primero + k;
    g.opciones = pedidos[k].opciones;
    try {
      const t_mapa_generado mapa = GenerarMapa(g.opciones);
      g.intentos = mapa.intentos;
      estudio.huellas_mapas.push_back(
          HuellaTexto(BytesMapa(mapa.tablero, mapa.num_filas, mapa.num_columnas)));
    } catch (const ErrorMapaNoConectado& error) {
      lector.Error(pedidos[k].donde_tabla, "generate",
                   "the map '" + pedidos[k].nombre + "': " + error.what());
    }
    estudio.generados.push_back(std::move(g));
  }
}

// A study judges by "union": "exact" scores 0 for every run beyond the front's box, which tells
// nothing apart on large maps.
const t_forma_referencia referencia_estudio{t_forma_referencia::t_tipo::conjunta, {}};

// "exact", "union" or [ff, fs] with two finite positive numbers.
t_forma_referencia LeerFormaReferencia(const Lector& lector, const toml::node& valor,
                                       const std::string& clave) {
  using t_tipo = t_forma_referencia::t_tipo;
  const char* const esperado = "expected \"exact\", \"union\" or [ff, fs]";
  // Text is tried first; whatever is not text must then be a list of two numbers.
  if (const std::optional<std::string> texto = valor.value_exact<std::string>()) {
    if (*texto == "exact") return {t_tipo::exacta, {}};
    if (*texto == "union") return {t_tipo::conjunta, {}};
    lector.Error(valor.source(), clave, std::string(esperado) + ", not \"" + *texto + "\"");
  }
  const toml::array* lista = valor.as_array();
  if (lista == nullptr) lector.Error(valor.source(), clave, esperado);
  if (lista->size() != 2)
    lector.Error(valor.source(), clave,
                 "expected [ff, fs], two numbers, not " + std::to_string(lista->size()));
  double costes[2] = {};
  for (std::size_t i = 0; i < 2; ++i) {
    costes[i] = lector.Real((*lista)[i], clave);
    // Written as !(x > 0.0), so zero and negative numbers are refused, while isfinite deals with
    // inf and nan. Integers are accepted, so [100, 250] is valid.
    if (!std::isfinite(costes[i]) || !(costes[i] > 0.0))
      lector.Error((*lista)[i].source(), clave, "expected a finite positive number");
  }
  return {t_tipo::dada, {costes[0], costes[1]}};
}

// [reference_points]: a form per map, keyed by the map's name.
void LeerReferenciasMapas(const Lector& lector, const toml::table& tabla, t_estudio& estudio) {
  // Holds the names in the order of estudio.mapas, so the position where a name is found is also
  // its index in referencias. That vector must already have one entry per map, generated ones
  // included, before this is called.
  std::vector<std::string> nombres;
  for (const std::filesystem::path& mapa : estudio.mapas) nombres.push_back(NombreMapa(mapa));
  for (auto&& [k, valor] : tabla) {
    const std::string nombre(k.str());
    const std::string clave = "reference_points." + nombre;
    const auto donde = std::find(nombres.begin(), nombres.end(), nombre);
    if (donde == nombres.end())
      lector.Error(
          k.source(), clave,
          "'" + nombre + "' is not the name of a map of the study (" + Lista(nombres) + ")");
    estudio.referencias[std::size_t(donde - nombres.begin())] =
        LeerFormaReferencia(lector, valor, clave);
  }
}

// The longest name of a report file that a run of `b` on the map writes: its report's name
// as the search makes it, with the order tag of variable lambda.
std::string NombreInformeMasLargo(const t_busqueda_estudio& b, const std::filesystem::path& mapa) {
  // Works on a copy, so the map and the balance set here do not leak into the search's real
  // options.
  t_opciones_ejecucion o = b.opciones;
  o.map_file = mapa.string();
  o.balance = 0;  // "_+r", as long as any balance's tag
  MensajesGuardados mensajes;
  // Builds the same kind of base that a search would, because the name depends on its
  // configuration and parameters and not just on the map.
  const t_base_busqueda base(b.configuracion, mensajes, ParametrosDeOpciones(o, b.configuracion));
  const std::string orden = o.variable_lambda ? "_(+r)" : "";
  return NombreInforme(base, o.map_file, Busqueda(o.algorithm).etiqueta + orden);
}

// A name the study builds from a map's name or a label must fit in a folder entry, with room
// for the suffix of the temporary file it is written as: one too long would fail every run of
// it in the same way, so it is refused here.
void ComprobarNombres(const Lector& lector, const t_estudio& estudio,
                      const std::vector<toml::source_region>& donde_mapas,
                      const std::vector<toml::source_region>& donde_etiquetas) {
  // size() counts bytes, not characters, so an accented letter in UTF-8 counts for more than one.
  const auto comprobar = [&](const toml::source_region& donde, const char* clave,
                             const std::string& patron, const std::string& nombre) {
    if (nombre.size() > largo_maximo_nombre)
      lector.Error(donde, clave,
                   "the file name " + patron + " would be " + std::to_string(nombre.size()) +
                       " bytes long; a name built from a map or a label may be at most " +
                       std::to_string(largo_maximo_nombre));
  };
  // The label checks below need just the longest map name, since the length is the sum of map,
  // label and a fixed part. If that one fits, the shorter ones fit as well.
  std::string mapa_mas_largo;
  for (std::size_t m = 0; m < estudio.mapas.size(); ++m) {
    const std::string mapa = NombreMapa(estudio.mapas[m]);
    if (mapa.size() > mapa_mas_largo.size()) mapa_mas_largo = mapa;
    // The fixed part takes 21 bytes, so a map name of 40 bytes gives a file name of 61.
    comprobar(donde_mapas[m], "maps", "'<map> [EXACT].milliseconds'",
              mapa + " [EXACT].milliseconds");
    comprobar(donde_mapas[m], "maps", "'convergence-<map>.csv'", "convergence-" + mapa + ".csv");
    // The report's name depends on both the map and the search, so each pair is tested. A fault is
    // reported at the map, though the message names the search too.
    for (const t_busqueda_estudio& b : estudio.busquedas)
      comprobar(donde_mapas[m], "maps", "of the report of '" + b.etiqueta + "'",
                NombreInformeMasLargo(b, estudio.mapas[m]));
  }
  for (std::size_t b = 0; b < estudio.busquedas.size(); ++b) {
    const std::string& etiqueta = estudio.busquedas[b].etiqueta;
    comprobar(donde_etiquetas[b], "label", "'<label>.ini'", etiqueta + ".ini");
    comprobar(donde_etiquetas[b], "label", "'<map> <label> [EXACT].milliseconds'",
              mapa_mas_largo + " " + etiqueta + " [EXACT].milliseconds");
  }
}

}  // namespace

std::filesystem::path t_estudio::Carpeta() const {
  // A study at '/datos/prueba.toml' keeps its results in '/datos/prueba'. Moving or renaming the
  // study file therefore changes where its runs are looked for.
  return fichero.parent_path() / fichero.stem();
}

t_forma_referencia t_estudio::Referencia(std::size_t mapa) const {
  // Falls back to the default form for an index beyond the vector, as in a t_estudio whose
  // referencias have not been filled.
  return mapa < referencias.size() ? referencias[mapa] : referencia_estudio;
}

// Splits the text at its colons without judging the range: direction, a zero step and the number
// of seeds are left to the caller. quien opens the message, so the caller decides how the
// complaint begins.
t_rango_semillas LeerRangoSemillas(const std::string& texto, const std::string& quien) {
  const auto rechazar = [&](const std::string& por) {
    throw std::invalid_argument(quien + " FIRST:LAST or FIRST:LAST:STEP" + por + ", not '" + texto +
                                "'");
  };
  const std::size_t dos_puntos = texto.find(':');
  if (dos_puntos == std::string::npos) rechazar("");
  const std::size_t segundos = texto.find(':', dos_puntos + 1);
  t_rango_semillas rango;
  try {
    rango.primera = ParsearEntero(texto.substr(0, dos_puntos));
    // For "1:10:2" the colons are at 1 and 4, so the middle part starts at 2 and has 4 - 1 - 1 = 2
    // characters, '10'. Without a second colon segundos is npos, the length becomes huge and
    // substr stops at the end of the text.
    rango.ultima = ParsearEntero(texto.substr(dos_puntos + 1, segundos - dos_puntos - 1));
    // Without a third part the step keeps the default of t_rango_semillas.
    if (segundos != std::string::npos) rango.paso = ParsearEntero(texto.substr(segundos + 1));
  } catch (const std::invalid_argument&) {
    rechazar(", whole numbers from -2147483648 to 2147483647");
  }
  return rango;
}

std::vector<std::int32_t> SemillasDeRango(const std::string& texto, std::int64_t maximo) {
  const t_rango_semillas rango = LeerRangoSemillas(texto, "expected");
  // Must come before the count, which divides by the step.
  if (rango.paso == 0) throw std::invalid_argument("the step of '" + texto + "' is 0");
  // Computed in 64 bits because the distance between two 32-bit seeds can reach 4294967295.
  const std::int64_t tramo = std::int64_t(rango.ultima) - rango.primera;
  // Counts both ends: 1:10:4 has a distance of 9 and gives 9 / 4 + 1 = 3 seeds (1, 5, 9), and
  // 10:1:-3 gives -9 / -3 + 1 = 4 (10, 7, 4, 1). A step that points away from the end gives 0.
  // When both ends are equal there is one seed, whatever the sign of the step.
  const std::int64_t cuantas =
      (tramo < 0) != (rango.paso < 0) && tramo != 0 ? 0 : tramo / rango.paso + 1;
  // Tested on the computed count, before anything is stored, so a range of thousands of millions
  // of seeds is refused without filling memory.
  if (cuantas > maximo)
    throw std::invalid_argument("'" + texto + "' names " + std::to_string(cuantas) +
                                " seeds; a study holds at most " + std::to_string(maximo) +
                                " runs");
  std::vector<std::int32_t> semillas;
  const std::int64_t paso = rango.paso;
  // The counter has 64 bits so that the last addition may pass 2147483647 without overflow. The
  // sign of the step chooses which way the end is compared.
  for (std::int64_t s = rango.primera; paso > 0 ? s <= rango.ultima : s >= rango.ultima; s += paso)
    semillas.push_back(std::int32_t(s));
  return semillas;
}

t_estudio LeerEstudio(const std::filesystem::path& fichero) {
  const auto rechazar = [&](const std::string& motivo) {
    throw ErrorFichero("The study file '" + fichero.string() + "' " + motivo + ".");
  };
  // Asked before opening, so that a missing file gets a plain reason.
  if (const std::string falta = QueFalta(fichero); !falta.empty()) rechazar(falta);
  const auto ilegible = [&](const std::string& motivo) { rechazar("cannot be read: " + motivo); };
  std::ifstream entrada = AbrirParaLeer(fichero, ilegible);
  // Reads at most tamano_maximo_estudio bytes. The path is passed along with the text because the
  // relative paths, the results folder and the messages depend on it.
  t_estudio estudio =
      LeerEstudioDeTexto(LeerAcotado(entrada, tamano_maximo_estudio, ilegible), fichero);
  // Comes after the full reading, so a refused study does not get its generated maps written.
  GuardarMapasGenerados(estudio);
  return estudio;
}

t_estudio LeerEstudioDeTexto(std::string_view texto, const std::filesystem::path& fichero,
                             std::int64_t max_celdas) {
  // Uses the path as the caller gave it, so messages show the name the user knows rather than the
  // absolute one.
  const Lector lector(fichero.string());
  toml::table tabla;
  try {
    tabla = toml::parse(texto, fichero.string());
  } catch (const toml::parse_error& error) {
    // A syntax error belongs to no key, so a placeholder takes its place in the message.
    lector.Error(error.source(), "(syntax)", std::string(error.description()));
  }
  t_estudio estudio;
  // Made absolute at once, so the paths derived from it survive a later change of the working
  // directory.
  estudio.fichero = std::filesystem::absolute(fichero).lexically_normal();
  // The file's name without extension is the default, which a 'name' key replaces.
  estudio.nombre = estudio.fichero.stem().string();
  const std::filesystem::path carpeta = estudio.fichero.parent_path();
  bool con_mapas = false, con_semillas = false;
  std::map<std::string, int> lineas_etiquetas;
  t_forma_referencia referencia = referencia_estudio;
  // Points into tabla, which lives until the end of the function. The table is read after the loop
  // because its keys may name generated maps, which are not in estudio.mapas yet.
  const toml::table* referencias_mapas = nullptr;
  std::vector<toml::source_region> donde_mapas, donde_etiquetas;
  std::vector<t_mapa_pedido> pedidos;
  // toml++ keeps a table sorted by key, so this does not follow the order of the file. Whatever
  // needs two keys together has to wait until the loop is over.
  for (auto&& [k, valor] : tabla) {
    const std::string clave(k.str());
    if (clave == "name") {
      estudio.nombre = lector.Texto(valor, clave);
    } else if (clave == "maps") {
      const toml::array* lista = valor.as_array();
      if (lista == nullptr) lector.Error(valor.source(), clave, "expected a list of map files");
      if (lista->empty()) lector.Error(valor.source(), clave, "the list of maps is empty");
      std::set<std::string> nombres;
      for (const toml::node& mapa : *lista) {
        // Like the settings path, a relative one counts from the study's folder.
        const std::filesystem::path ruta = (carpeta / lector.Texto(mapa, clave)).lexically_normal();
        if (const std::string falta = QueFalta(ruta); !falta.empty())
          lector.Error(mapa.source(), clave, "the map '" + ruta.string() + "' " + falta);
        const std::string nombre = NombreMapa(ruta);
        if (nombre.empty() || nombre == "." || nombre == "..")
          lector.Error(mapa.source(), clave,
                       "the map '" + ruta.string() + "' has no name for its runs' folder");
        // A file that is not a map would make every run of it fail: it is refused here.
        try {
          // The map read is thrown away: the call is made for the exception it throws on a file
          // that is not a map.
          LeerMapa(ruta);
          estudio.huellas_mapas.push_back(HuellaFichero(ruta));
        } catch (const ErrorFichero& error) {
          lector.Error(mapa.source(), clave,
                       "'" + ruta.string() + "' is not a map file: " + MotivoMapa(error, ruta));
        }
        // The name leaves out folder and extension, so 'a/llano.mpc' and 'b/llano.mpc' clash even
        // though they are different files.
        if (!nombres.insert(nombre).second)
          lector.Error(mapa.source(), clave,
                       "two maps are named '" + NombreMapa(ruta) + "': their runs would mix");
        estudio.mapas.push_back(ruta);
        donde_mapas.push_back(mapa.source());
      }
      con_mapas = true;
    } else if (clave == "map") {
      const toml::array* lista = valor.as_array();
      if (lista == nullptr || !lista->is_array_of_tables())
        lector.Error(valor.source(), clave, "expected [[map]] tables");
      // Requests are only collected here; the names, the total of cells and the drawing are dealt
      // with after the loop.
      for (const toml::node& tabla : *lista)
        for (t_mapa_pedido& p : LeerMapaPedido(lector, *tabla.as_table()))
          pedidos.push_back(std::move(p));
    } else if (clave == "seeds") {
      estudio.semillas = LeerSemillas(lector, valor);
      con_semillas = true;
    } else if (clave == "search") {
      const toml::array* lista = valor.as_array();
      if (lista == nullptr || !lista->is_array_of_tables())
        lector.Error(valor.source(), clave, "expected [[search]] tables");
      for (const toml::node& busqueda : *lista) {
        estudio.busquedas.push_back(LeerBusqueda(lector, *busqueda.as_table(), carpeta));
        const std::string& etiqueta = estudio.busquedas.back().etiqueta;
        // A search with keys of its own points at the file reserved for its merged settings
        // instead of the one it named, whose values are already inside ajustes_propios. This must
        // follow LeerBusqueda, since the path is built from the label.
        if (!estudio.busquedas.back().ajustes_propios.empty())
          estudio.busquedas.back().opciones.settings_file =
              FicheroAjustesPropios(estudio.Carpeta(), etiqueta).string();
        // get("label") cannot be null here: LeerBusqueda has already refused a search without a
        // label.
        donde_etiquetas.push_back(busqueda.as_table()->get("label")->source());
        const int linea = int(donde_etiquetas.back().begin.line);
        // emplace keeps the first entry when the label is already there, so vista gives the line
        // of the earlier search for the message. Labels must differ because they name the folders
        // of the runs.
        const auto [vista, nueva] = lineas_etiquetas.emplace(etiqueta, linea);
        if (!nueva)
          lector.Error(busqueda.as_table()->get("label")->source(), "label",
                       "'" + etiqueta + "' labels another search already (line " +
                           std::to_string(vista->second) + ")");
      }
    } else if (clave == "reference_point") {
      referencia = LeerFormaReferencia(lector, valor, clave);
    } else if (clave == "reference_points") {
      referencias_mapas = valor.as_table();
      if (referencias_mapas == nullptr)
        lector.Error(valor.source(), clave, "expected a table: map name = reference point");
    } else if (clave == "figure_width") {
      const std::string ancho = lector.Texto(valor, clave);
      if (ancho != "column" && ancho != "page")
        lector.Error(valor.source(), clave,
                     "expected \"column\" or \"page\", not \"" + ancho + "\"");
      estudio.ancho_figuras = ancho == "page" ? t_estudio::t_ancho_figuras::pagina
                                              : t_estudio::t_ancho_figuras::columna;
    } else if (clave == "figure_titles") {
      estudio.titulos_figuras = lector.Logico(valor, clave);
    } else if (clave == "four_objectives") {
      estudio.cuatro_objetivos = lector.Logico(valor, clave);
    } else {
      lector.Error(k.source(), clave, "unknown key of a study");
    }
  }
  const toml::source_region inicio{{1, 1}, {1, 1}, nullptr};
  if (!con_mapas && pedidos.empty()) lector.Error(inicio, "maps", "the study names no map");
  // Names are unique over the listed maps and the made ones: they name the runs' folders.
  const std::size_t primero_generado = estudio.mapas.size();
  std::int64_t celdas = 0;
  for (const t_mapa_pedido& p : pedidos) {
    // A running total in 64 bits, tested before any map is drawn: maps of 1000 x 1000 add 1000000
    // cells each.
    celdas += std::int64_t(p.opciones.filas) * p.opciones.columnas;
    if (celdas > max_celdas)
      lector.Error(p.donde_tabla, "generate",
                   "the study's generated maps would hold more than " + std::to_string(max_celdas) +
                       " cells together (ten of 1000 x 1000)");
    // estudio.mapas grows inside this loop, so a request is compared with the listed maps and also
    // with the requests before it.
    for (std::size_t m = 0; m < estudio.mapas.size(); ++m)
      if (NombreMapa(estudio.mapas[m]) == p.nombre)
        lector.Error(p.donde_nombre, "name",
                     "two maps are named '" + p.nombre + "' (the other at line " +
                         std::to_string(donde_mapas[m].begin.line) + "): their runs would mix");
    // Just the path where the map will be; the file may not exist until GuardarMapasGenerados
    // writes it.
    estudio.mapas.push_back(estudio.Carpeta() / "maps" / (p.nombre + ".mpc"));
    donde_mapas.push_back(p.donde_nombre);
  }
  // Has to wait until mapas is complete, so that every map gets the general form before
  // [reference_points] replaces some of them.
  estudio.referencias.assign(estudio.mapas.size(), referencia);
  if (referencias_mapas) LeerReferenciasMapas(lector, *referencias_mapas, estudio);
  if (!con_semillas) lector.Error(inicio, "seeds", "the study names no seeds");
  if (estudio.busquedas.empty()) lector.Error(inicio, "search", "the study has no [[search]]");
  // Multiplied in 64 bits: 4 maps, 3 searches and 50 seeds make 600 runs.
  const std::int64_t ejecuciones = std::int64_t(estudio.mapas.size()) *
                                   std::int64_t(estudio.busquedas.size()) *
                                   std::int64_t(estudio.semillas.size());
  if (ejecuciones > max_ejecuciones_estudio)
    lector.Error(inicio, "seeds",
                 "the study makes " + std::to_string(ejecuciones) + " runs (maps x searches x "
                 "seeds); it may make at most " + std::to_string(max_ejecuciones_estudio));
  // Placed after the limit on runs, which also bounds the pairs of map and search that it goes
  // through, and before the drawing, which is the costly step.
  ComprobarNombres(lector, estudio, donde_mapas, donde_etiquetas);
  GenerarMapasPedidos(lector, pedidos, primero_generado, estudio);
  return estudio;
}

void GuardarMapasGenerados(const t_estudio& estudio) {
  for (const t_mapa_generado_estudio& g : estudio.generados) {
    const std::filesystem::path& fichero = estudio.mapas.at(g.mapa);
    // One record per cell plus one more, so a map of 10 x 20 takes 201 times tamano_registro
    // bytes.
    const std::uintmax_t tamano =
        std::uintmax_t(g.opciones.filas) * std::uintmax_t(g.opciones.columnas) * tamano_registro +
        tamano_registro;
    std::error_code error;
    // Goes from cheap to costly: the fingerprint is computed only for a file of the right size. A
    // file that matches is left untouched, while one with other contents is replaced.
    if (std::filesystem::is_regular_file(fichero, error) &&
        std::filesystem::file_size(fichero, error) == tamano &&
        HuellaFichero(fichero) == estudio.huellas_mapas.at(g.mapa))
      continue;
    // Drawn again rather than kept from the reading: a family's maps need not all sit in memory.
    const t_mapa_generado mapa = GenerarMapa(g.opciones);
    std::filesystem::create_directories(fichero.parent_path(), error);
    // The error is tested rather than the returned value, because create_directories also returns
    // false when the folder is already there.
    if (error)
      throw ErrorFichero("Cannot make the folder '" + fichero.parent_path().string() +
                         "': " + error.message() + ".");
    GuardarFichero(fichero, BytesMapa(mapa.tablero, mapa.num_filas, mapa.num_columnas));
  }
}

std::filesystem::path FicheroAjustesPropios(const std::filesystem::path& carpeta_estudio,
                                            const std::string& etiqueta) {
  // One file per label, so searches do not overwrite each other's settings as long as labels are
  // unique.
  return carpeta_estudio / "settings" / (etiqueta + ".ini");
}

// Seeds change fastest, then searches, then maps. A run's first field is its position: with 3
// searches and 5 seeds, the third seed of the first search on the second map is (1 * 3 + 0) * 5 +
// 2 = 17. Changing the nesting would renumber the runs.
std::vector<t_ejecucion_estudio> EjecucionesEstudio(const t_estudio& estudio) {
  std::vector<t_ejecucion_estudio> ejecuciones;
  for (std::size_t m = 0; m < estudio.mapas.size(); ++m)
    for (std::size_t b = 0; b < estudio.busquedas.size(); ++b)
      for (const std::int32_t semilla : estudio.semillas)
        ejecuciones.push_back({ejecuciones.size(), m, b, semilla});
  return ejecuciones;
}

// The folders, the check for repeated names and the keys of [reference_points] all take a map's
// name from here, so they agree on it.
std::string NombreMapa(const std::filesystem::path& mapa) {
  return NombreSinCarpetaNiExtension(mapa.string());
}

// Gives paths such as 'runs/llano/rapida/seed-7' inside the study's folder. Unique map names,
// labels and seeds are what keep two runs from sharing a folder.
std::filesystem::path CarpetaEjecucion(const t_estudio& estudio, const t_ejecucion_estudio& e) {
  return estudio.Carpeta() / "runs" / NombreMapa(estudio.mapas[e.mapa]) /
         estudio.busquedas[e.busqueda].etiqueta / ("seed-" + std::to_string(e.semilla));
}

t_opciones_ejecucion OpcionesEjecucion(const t_estudio& estudio, const t_ejecucion_estudio& e) {
  // Starts from a copy of the search's options and fills in what changes from run to run. The
  // folder of the solutions file is named here but not created.
  t_opciones_ejecucion o = estudio.busquedas[e.busqueda].opciones;
  o.map_file = estudio.mapas[e.mapa].string();
  o.seed = e.semilla;
  o.solutions_file =
      (CarpetaEjecucion(estudio, e) / (NombreMapa(estudio.mapas[e.mapa]) + ".sol")).string();
  return o;
}

// Built from the same tables that LeerBusqueda searches, so a key added there appears here too;
// the byte keys come first.
std::vector<std::string> ClavesAjustesPropios() {
  std::vector<std::string> claves;
  for (const auto& [nombre, miembro] : claves_byte) claves.push_back(nombre);
  for (const auto& [nombre, miembro] : claves_real) claves.push_back(nombre);
  return claves;
}
