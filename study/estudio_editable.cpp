/*
 * Turns a study file's TOML into the editable form the window's controls hold, and that form back
 * into TOML text. Reading parses the text and offers each key to the control that could hold it; a
 * key that none takes is kept as text in `otras`, both for the study and inside each search.
 * Writing builds a fresh toml::table from the controls, adds `otras` last so that a repeated key
 * is refused, and formats the whole with its reals shortened. Whether the result makes a study is
 * left to LeerEstudioDeTexto, which saving runs before the file is touched.
 */
#include "estudio_editable.h"

#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "errores.h"
#include "fichero_seguro.h"
#include "texto.h"

namespace {

// The byte where `columna` (1-based, in characters) of `linea` (1-based) of `texto` starts.
std::size_t Byte(const std::string& texto, std::size_t linea, std::size_t columna) {
  std::size_t i = 0;
  for (std::size_t l = 1; l < linea; ++l) i = texto.find('\n', i) + 1;
  // A character's UTF-8 continuation bytes (10xxxxxx) are stepped over with it. In `"é" = 1.5` the
  // 1 is at column 7 and at byte 7, not 6, because é takes two bytes.
  for (std::size_t c = 1; c < columna; ++c)
    do ++i;
    while (i < texto.size() && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80);
  return i;
}

// Gathers the floating-point nodes at any depth of tables and arrays. The pointers lead into the
// parsed tree, so they hold only while that tree lives.
void Reales(const toml::node& nodo, std::vector<const toml::node*>& reales) {
  if (nodo.is_floating_point()) reales.push_back(&nodo);
  if (const toml::table* tabla = nodo.as_table())
    for (auto&& [clave, valor] : *tabla) Reales(valor, reales);
  if (const toml::array* lista = nodo.as_array())
    for (const toml::node& valor : *lista) Reales(valor, reales);
}

// toml++ writes a real with 17 digits (1500.1 as 1500.0999999999999); a person writes the
// shortest text that reads back as the same double, and so does the window.
std::string RealesCortos(std::string texto) {
  // The text is parsed again for the source positions: they say where each real stands in this
  // very text.
  const toml::table leida = toml::parse(texto);
  std::vector<const toml::node*> reales;
  Reales(leida, reales);
  // From the last, so that the places of those before stay where the parser saw them.
  for (auto r = reales.rbegin(); r != reales.rend(); ++r) {
    const toml::source_position donde = (*r)->source().begin;
    // Counted anew in the text as edited so far. A replacement adds no line, so only reals that
    // share a line, as in an array, can shift one another.
    const std::size_t inicio = Byte(texto, donde.line, donde.column);
    // The set covers digits, sign, exponent, inf and nan, so the real ends at the first comma,
    // space, bracket or newline. When it ends the text, `fin` is npos and replace stops at the end
    // by itself.
    const std::size_t fin = texto.find_first_not_of("0123456789.eE+-infa", inicio);
    std::string corto = TextoExacto(*(*r)->value<double>());
    // TOML would read a bare 1500 as an integer, so it becomes 1500.0 to stay a real. The 'n'
    // spares inf and nan, which take no decimals.
    if (corto.find_first_of(".en") == std::string::npos) corto += ".0";
    texto.replace(inicio, fin - inicio, corto);
  }
  return texto;
}

std::string Formato(const toml::table& tabla) {
  std::ostringstream texto;
  texto << toml::toml_formatter(tabla);
  return RealesCortos(texto.str());
}

// A value alone as TOML writes it: "0.1", "\"RD\"", "[1, 2]"; a real as the shortest text that
// reads back as it.
std::string TextoNodo(const toml::node& nodo) {
  if (nodo.is_floating_point()) return TextoExacto(*nodo.value<double>());
  toml::table tabla;
  tabla.insert("v", nodo);
  std::string texto = Formato(tabla);
  // The value was formatted under a throwaway key, as "v = 3": the cut takes everything up to the
  // '=' and the space after it, leaving "3".
  texto.erase(0, texto.find('=') + 2);
  while (!texto.empty() && texto.back() == '\n') texto.pop_back();
  return texto;
}

// Other keys as the user wrote them, read in the reader's words when they are no TOML.
toml::table TablaDeTexto(const std::string& texto, const std::string& quien) {
  // Empty text parses to an empty table, so callers pass an empty `otras` without a test. The line
  // in the message counts within `texto`, not within the study file.
  try {
    return toml::parse(texto, quien);
  } catch (const toml::parse_error& error) {
    throw ErrorEstudio(quien + ":" + std::to_string(error.source().begin.line) +
                       ": (syntax): " + std::string(error.description()));
  }
}

// `tabla`'s keys laid into `destino`; one the window writes itself may not be repeated.
void Anadir(toml::table& destino, const toml::table& tabla, const std::string& quien) {
  // insert leaves a key that is already there as it was and returns false, which is how a repeat
  // is noticed.
  for (auto&& [clave, valor] : tabla)
    if (!destino.insert(clave, valor).second)
      throw ErrorEstudio(quien + ": " + std::string(clave.str()) +
                         ": the window sets this key itself");
}

// value_exact takes TOML integers alone: 3.0 gives nothing, and neither does 2147483648, one past
// the 32-bit range. Callers then leave the key to `otras` instead of rounding or cutting it.
std::optional<std::int32_t> Entero32(const toml::node& nodo) {
  const std::optional<std::int64_t> n = nodo.value_exact<std::int64_t>();
  if (!n || *n < std::numeric_limits<std::int32_t>::min() ||
      *n > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return std::int32_t(*n);
}

// A run value into the options when its control can hold it.
bool TomarValor(const t_valor_ejecucion& v, const toml::node& nodo, t_opciones_ejecucion& o) {
  using t_forma = t_valor_ejecucion::t_forma;
  // False leaves `o` unchanged, and BusquedaDeTabla goes on to try the key elsewhere.
  switch (v.forma) {
    case t_forma::entero:
      // The comma operator stores the number first and then returns true.
      if (const auto n = Entero32(nodo)) return o.*v.entero = *n, true;
      return false;
    case t_forma::radio:
      if (const auto n = Entero32(nodo)) return o.radius = *n, true;
      return false;
    case t_forma::logico:
      if (!nodo.is_boolean()) return false;
      o.*v.logico = *nodo.value<bool>();
      return true;
    // An integer is taken too: 2 is held as 2.0 and written back as a real.
    case t_forma::real:
      if (!nodo.is_number()) return false;
      o.*v.real = *nodo.value<double>();
      return true;
    case t_forma::regla:
      if (!nodo.is_string()) return false;
      o.rule = *nodo.value<std::string>();
      return true;
  }
  return false;
}

void PonerValor(const t_valor_ejecucion& v, const t_opciones_ejecucion& o, toml::table& tabla) {
  using t_forma = t_valor_ejecucion::t_forma;
  switch (v.forma) {
    case t_forma::entero: tabla.insert(v.clave, std::int64_t(o.*v.entero)); break;
    case t_forma::radio:
      // An unset radius has no TOML value, so its key is left out even when `dadas` names it.
      if (o.radius) tabla.insert(v.clave, std::int64_t(*o.radius));
      break;
    case t_forma::logico: tabla.insert(v.clave, o.*v.logico); break;
    case t_forma::real: tabla.insert(v.clave, o.*v.real); break;
    case t_forma::regla: tabla.insert(v.clave, o.rule); break;
  }
}

std::string TextoValor(const t_valor_ejecucion& v, const t_opciones_ejecucion& o) {
  using t_forma = t_valor_ejecucion::t_forma;
  switch (v.forma) {
    case t_forma::entero: return std::to_string(o.*v.entero);
    case t_forma::radio: return o.radius ? std::to_string(*o.radius) : "";
    case t_forma::logico: return o.*v.logico ? "true" : "false";
    case t_forma::real: return TextoExacto(o.*v.real);
    case t_forma::regla: return o.rule;
  }
  return "";
}

// Measured against freshly built options, so the defaults are those of t_opciones_ejecucion
// itself. Reals are compared exactly: the smallest change counts.
bool Diferente(const t_valor_ejecucion& v, const t_opciones_ejecucion& o) {
  const t_opciones_ejecucion defecto;
  using t_forma = t_valor_ejecucion::t_forma;
  switch (v.forma) {
    case t_forma::entero: return o.*v.entero != defecto.*v.entero;
    case t_forma::radio: return o.radius != defecto.radius;
    case t_forma::logico: return o.*v.logico != defecto.*v.logico;
    case t_forma::real: return o.*v.real != defecto.*v.real;
    case t_forma::regla: return o.rule != defecto.rule;
  }
  return false;
}

// Sorts one [[search]] table's keys among the controls. Each test asks for both the name and a
// value of a fitting type, so a known key with an unfitting value falls through to `otras`.
t_busqueda_editable BusquedaDeTabla(const toml::table& tabla) {
  t_busqueda_editable b;
  const std::vector<std::string> ajustes = ClavesAjustesPropios();
  toml::table otras;
  for (auto&& [k, valor] : tabla) {
    const std::string clave(k.str());
    const t_valor_ejecucion* v = ValorEjecucion(clave);
    if (clave == "label" && valor.is_string()) {
      b.etiqueta = *valor.value<std::string>();
    } else if (clave == "algorithm" && valor.is_string()) {
      b.algoritmo = *valor.value<std::string>();
    } else if (v && TomarValor(*v, valor, b.opciones)) {
      // TomarValor has already stored the value while the condition was tested; here the key is
      // only marked as given.
      b.dadas.push_back(clave);
    } else if (clave == "trace" && Entero32(valor)) {
      b.traza = *Entero32(valor);
    } else if (std::find(ajustes.begin(), ajustes.end(), clave) != ajustes.end() &&
               valor.is_number()) {
      // Kept as text rather than as a number, for TablaDeBusqueda to parse again when writing.
      b.ajustes.emplace_back(clave, TextoNodo(valor));
    } else {
      otras.insert(k, valor);
    }
  }
  b.otras = otras.empty() ? "" : Formato(otras);
  return b;
}

// The reverse of BusquedaDeTabla. `numero` counts from 1 and serves only to name the search in
// error messages.
toml::table TablaDeBusqueda(const t_busqueda_editable& b, int traza, std::size_t numero) {
  const std::string quien = "search " + std::to_string(numero) + " (" + b.etiqueta + ")";
  toml::table tabla;
  tabla.insert("label", b.etiqueta);
  tabla.insert("algorithm", b.algoritmo);
  for (const std::string& clave : b.dadas)
    if (const t_valor_ejecucion* v = ValorEjecucion(clave)) PonerValor(*v, b.opciones, tabla);
  // A file has no trace for the whole study, so the value in force goes into each search unless it
  // is the default of 10. With a study trace of 25, a search without its own gets trace = 25, and
  // one that sets 10 gets no key, which reads back as 10.
  if (b.traza.value_or(traza) != traza_estudio) tabla.insert("trace", b.traza.value_or(traza));
  for (const auto& [clave, texto] : b.ajustes) {
    // Parsing gives the value its TOML type: "3" enters as an integer, "0.1" as a real.
    const toml::table uno = TablaDeTexto(clave + " = " + texto, quien);
    Anadir(tabla, uno, quien);
  }
  Anadir(tabla, TablaDeTexto(b.otras, quien), quien);
  return tabla;
}

// Paths as a study file names them: from its folder, where that is shorter than absolute.
std::string RutaDesde(const std::filesystem::path& ruta, const std::filesystem::path& carpeta) {
  // Works on the text of the paths alone, without looking at the disk: /a/x.mpc from /a/b is
  // ../x.mpc. It is empty when no relative path exists, as between two Windows drives, and the
  // path is then written as it stands.
  const std::filesystem::path relativa = ruta.lexically_relative(carpeta);
  return relativa.empty() ? ruta.generic_string() : relativa.generic_string();
}

}  // namespace

// Follows the order of ValoresEjecucion, not that of `dadas`; the trace appears only when the
// search sets its own, and the settings come last.
std::vector<std::pair<std::string, std::string>> t_busqueda_editable::Valores() const {
  std::vector<std::pair<std::string, std::string>> valores;
  for (const t_valor_ejecucion& v : ValoresEjecucion())
    if (std::find(dadas.begin(), dadas.end(), v.clave) != dadas.end())
      valores.emplace_back(v.clave, TextoValor(v, opciones));
  if (traza) valores.emplace_back("trace", std::to_string(*traza));
  for (const auto& ajuste : ajustes) valores.push_back(ajuste);
  return valores;
}

// Starts from nothing, so a value given explicitly but equal to its default is dropped. One that
// the algorithm does not read leaves `dadas` but stays in `opciones`.
void t_busqueda_editable::DarDiferentes() {
  dadas.clear();
  for (const t_valor_ejecucion& v : ValoresEjecucion())
    if (LeeValor(algoritmo, v.valor) && Diferente(v, opciones)) dadas.push_back(v.clave);
}

std::string t_semillas_editables::Texto() const {
  if (es_rango)
    return std::to_string(rango.primera) + ":" + std::to_string(rango.ultima) +
           (rango.paso == 1 ? "" : ":" + std::to_string(rango.paso));
  std::string texto;
  for (const std::int32_t s : lista) texto += (texto.empty() ? "" : ", ") + std::to_string(s);
  return texto;
}

t_semillas_editables t_semillas_editables::DeTexto(const std::string& texto) {
  t_semillas_editables semillas;
  // A colon anywhere makes it a range; `es_rango` is true from the start. Otherwise it is a list,
  // even for a lone "7".
  if (texto.find(':') != std::string::npos) {
    semillas.rango = LeerRangoSemillas(texto, "expected");
    return semillas;
  }
  semillas.es_rango = false;
  std::istringstream partes(texto);
  for (std::string parte; std::getline(partes, parte, ',');) {
    const std::size_t inicio = parte.find_first_not_of(" \t");
    // Blank pieces are passed over: "1, ,5," gives 1 and 5, and empty text gives an empty list.
    if (inicio == std::string::npos) continue;
    const std::size_t fin = parte.find_last_not_of(" \t");
    semillas.lista.push_back(ParsearEntero(parte.substr(inicio, fin - inicio + 1)));
  }
  return semillas;
}

std::string t_estudio_editable::Texto(const std::filesystem::path& fichero) const {
  // Made absolute and normal to match the form of `mapas`, since a relative path cannot be worked
  // out between an absolute and a relative one.
  const std::filesystem::path carpeta =
      std::filesystem::absolute(fichero).lexically_normal().parent_path();
  toml::table raiz;
  toml::array mapas_toml;
  for (const std::filesystem::path& mapa : mapas) mapas_toml.push_back(RutaDesde(mapa, carpeta));
  // A study of [[map]] tables alone has no list (kept with the other keys).
  if (!mapas_toml.empty()) raiz.insert("maps", std::move(mapas_toml));
  if (semillas.es_rango) {
    raiz.insert("seeds", semillas.Texto());
  } else {
    toml::array lista;
    for (const std::int32_t s : semillas.lista) lista.push_back(std::int64_t(s));
    raiz.insert("seeds", std::move(lista));
  }
  using t_tipo = t_forma_referencia::t_tipo;
  // The union form writes no key, being what the reader assumes without one.
  if (referencia.tipo == t_tipo::exacta) raiz.insert("reference_point", "exact");
  if (referencia.tipo == t_tipo::dada)
    raiz.insert("reference_point", toml::array{referencia.punto.ff, referencia.punto.fs});
  toml::array tablas;
  for (std::size_t b = 0; b < busquedas.size(); ++b)
    tablas.push_back(TablaDeBusqueda(busquedas[b], traza, b + 1));
  if (!tablas.empty()) raiz.insert("search", std::move(tablas));
  // Added last, so that a key the controls have already written is found repeated and throws.
  Anadir(raiz, TablaDeTexto(otras, "other keys"), "other keys");
  return Formato(raiz) + "\n";
}

t_estudio t_estudio_editable::Comprobar(const std::filesystem::path& fichero) const {
  return LeerEstudioDeTexto(Texto(fichero), fichero);
}

t_estudio_editable EstudioEditableDeTexto(const std::string& texto,
                                          const std::filesystem::path& fichero) {
  const toml::table raiz = TablaDeTexto(texto, fichero.string());
  const std::filesystem::path carpeta =
      std::filesystem::absolute(fichero).lexically_normal().parent_path();
  t_estudio_editable e;
  toml::table otras;
  // Each of these lambdas returns whether its control took the value; on false the main loop puts
  // the key into `otras`.
  const auto de_mapas = [&](const toml::node& valor) {
    const toml::array* lista = valor.as_array();
    if (!lista || lista->empty()) return false;
    // Every element is checked before any is added, so a mixed list leaves `mapas` empty.
    for (const toml::node& mapa : *lista)
      if (!mapa.is_string()) return false;
    // An absolute entry replaces the folder when joined, so both kinds end up absolute.
    for (const toml::node& mapa : *lista)
      e.mapas.push_back((carpeta / *mapa.value<std::string>()).lexically_normal());
    return true;
  };
  const auto de_semillas = [&](const toml::node& valor) {
    if (const std::optional<std::string> rango = valor.value_exact<std::string>()) {
      try {
        e.semillas = t_semillas_editables::DeTexto(*rango);
        return e.semillas.es_rango;
      } catch (const std::invalid_argument&) {
        return false;
      }
    }
    const toml::array* lista = valor.as_array();
    if (!lista) return false;
    // Filled apart, so that an unfitting element, as in [1, 2.5], leaves the seeds as they were.
    t_semillas_editables s;
    s.es_rango = false;
    for (const toml::node& semilla : *lista) {
      if (!Entero32(semilla)) return false;
      s.lista.push_back(*Entero32(semilla));
    }
    e.semillas = s;
    return true;
  };
  const auto de_referencia = [&](const toml::node& valor) {
    using t_tipo = t_forma_referencia::t_tipo;
    const std::optional<std::string> texto = valor.value_exact<std::string>();
    // An empty optional equals no text, so a value that is not a string goes on to the test for a
    // pair.
    if (texto == "exact" || texto == "union") {
      e.referencia.tipo = *texto == "exact" ? t_tipo::exacta : t_tipo::conjunta;
      return true;
    }
    const toml::array* lista = valor.as_array();
    if (!lista || lista->size() != 2 || !(*lista)[0].is_number() || !(*lista)[1].is_number())
      return false;
    e.referencia = {t_tipo::dada, {*(*lista)[0].value<double>(), *(*lista)[1].value<double>()}};
    return true;
  };
  const auto de_busquedas = [&](const toml::node& valor) {
    const toml::array* lista = valor.as_array();
    // Also false for an empty array; past this test as_table cannot return null.
    if (!lista || !lista->is_array_of_tables()) return false;
    for (const toml::node& tabla : *lista) e.busquedas.push_back(BusquedaDeTabla(*tabla.as_table()));
    return true;
  };
  for (auto&& [k, valor] : raiz) {
    const std::string clave(k.str());
    const bool tomada = (clave == "maps" && de_mapas(valor)) ||
                        (clave == "seeds" && de_semillas(valor)) ||
                        (clave == "reference_point" && de_referencia(valor)) ||
                        (clave == "search" && de_busquedas(valor));
    if (!tomada) otras.insert(k, valor);
  }
  e.otras = otras.empty() ? "" : Formato(otras);
  // One trace for every search is the study's own.
  if (!e.busquedas.empty() &&
      std::all_of(e.busquedas.begin(), e.busquedas.end(), [&](const t_busqueda_editable& b) {
        return b.traza == e.busquedas.front().traza;
      })) {
    // Searches that all say 25 make the study's trace 25 and lose their own; when none says
    // anything it is 10. If they differ, each keeps what it had and the study's stays at the
    // default, which is what a search without the key runs with.
    e.traza = e.busquedas.front().traza.value_or(traza_estudio);
    for (t_busqueda_editable& b : e.busquedas) b.traza.reset();
  }
  return e;
}

t_estudio_editable LeerEstudioEditable(const std::filesystem::path& fichero) {
  // Throws whatever the reason; both helpers below receive it, so opening and reading fail with
  // the same wording.
  const auto ilegible = [&](const std::string& motivo) {
    throw ErrorFichero("The study file '" + fichero.string() + "' cannot be read: " + motivo +
                       ".");
  };
  std::ifstream entrada = AbrirParaLeer(fichero, ilegible);
  return EstudioEditableDeTexto(LeerAcotado(entrada, tamano_maximo_estudio, ilegible), fichero);
}

t_estudio GuardarEstudioEditable(const t_estudio_editable& estudio,
                                 const std::filesystem::path& fichero) {
  // Built once, so that the text checked is byte for byte the text written.
  const std::string texto = estudio.Texto(fichero);
  // Must come before GuardarFichero: when the reader throws, a file already there keeps its
  // content.
  t_estudio leido = LeerEstudioDeTexto(texto, fichero);
  GuardarFichero(fichero, texto);
  return leido;
}
