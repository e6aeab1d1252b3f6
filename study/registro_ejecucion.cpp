/*
 * Turns a run's configuration and outcome into the JSON text of its record, and decides from a
 * stored record whether the run still stands. TextoRegistro embeds the configuration and lists the
 * folder's files with their sizes and digests; it only returns the text, so the caller writes it,
 * once the other files are complete. EstadoEjecucion goes the other way: it reads the record
 * through LeerRegistro, compares the configurations as text and checks the files last.
 */
#include "registro_ejecucion.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "errores.h"
#include "fichero_seguro.h"
#include "huella.h"
#include "valores.h"
#include "version_commit.h"

#ifndef GORV_VERSION
#define GORV_VERSION "unknown"
#endif

namespace {

const char* const nombre_registro = "run.json";

// Far more than any record this program writes; a larger file is no record of ours.
constexpr std::uintmax_t mayor_registro = std::uintmax_t(64) << 20;

// JSON has no infinity nor NaN, which a TOML file may give: they are recorded as null.
t_json Real(double valor) {
  return std::isfinite(valor) ? t_json(valor) : t_json(nullptr);
}

// A value of the table as the run takes it.
t_json Valor(const t_busqueda_estudio& b, const t_valor_ejecucion& v) {
  const t_opciones_ejecucion& o = b.opciones;
  switch (v.forma) {
    case t_valor_ejecucion::t_forma::entero: return o.*v.entero;
    case t_valor_ejecucion::t_forma::logico: return o.*v.logico;
    case t_valor_ejecucion::t_forma::real: return Real(o.*v.real);
    case t_valor_ejecucion::t_forma::regla: return o.rule;
    // Given, or the unit's from the settings.
    case t_valor_ejecucion::t_forma::radio:
      // The radius in force is recorded, not whether it was given: an explicit radius equal to the
      // unit's own yields the same configuration.
      return o.radius.value_or(b.configuracion.cap_adquisicion_unidad);
  }
  return nullptr;
}

// The dump both sides of a comparison go through: a text that is not UTF-8 is compared as
// written, not refused.
std::string Comparable(const t_json& json) {
  // The JSON type keeps keys in insertion order, so two objects with the same values in another
  // key order compare as different. Reordering the keys of a configuration would make existing
  // records stale.
  return json.dump(-1, ' ', false, t_json::error_handler_t::replace);
}

std::string TextoCorto(const std::filesystem::path& fichero) {
  const auto rechazar = [&](const std::string& motivo) {
    throw ErrorFichero("The run record '" + fichero.string() + "' cannot be read: " + motivo + ".");
  };
  // The callback throws, so a file that cannot be opened or is over the limit leaves here as an
  // ErrorFichero that names it.
  std::ifstream entrada = AbrirParaLeer(fichero, rechazar);
  return LeerAcotado(entrada, mayor_registro, rechazar);
}

bool FicherosComoRegistrados(const t_json& registro, const std::filesystem::path& carpeta) {
  const auto ficheros = registro.find("files");
  // Without a list nothing can be vouched for, so the answer is no; an empty list is valid and
  // passes.
  if (ficheros == registro.end() || !ficheros->is_array()) return false;
  for (const t_json& f : *ficheros) {
    // The types are checked before any get, which would otherwise throw a JSON exception that
    // EstadoEjecucion does not catch.
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("size") ||
        !f["size"].is_number_unsigned() || !f.contains("sha256") || !f["sha256"].is_string())
      return false;
    const std::filesystem::path nombre = f["name"].get<std::string>();
    // Only a plain name of the folder's own.
    if (nombre.empty() || nombre != nombre.filename() || nombre == "." || nombre == "..")
      return false;
    const std::filesystem::path fichero = carpeta / nombre;
    std::error_code error;
    if (!std::filesystem::is_regular_file(fichero, error)) return false;
    // The size is compared first because it is cheap: a truncated file is found without reading it
    // for its digest.
    const std::uintmax_t tamano = std::filesystem::file_size(fichero, error);
    if (error || tamano != f["size"].get<std::uintmax_t>()) return false;
    try {
      if (HuellaFichero(fichero) != f["sha256"].get<std::string>()) return false;
    } catch (const ErrorFichero&) {
      // A file that cannot be read counts as not being as recorded, instead of stopping the whole
      // check.
      return false;
    }
  }
  return true;
}

}  // namespace

t_json ConfiguracionBusquedaEjecucion(const t_busqueda_estudio& b, const std::string& ajustes) {
  const t_opciones_ejecucion& o = b.opciones;
  t_json opciones = t_json::object();
  // Only the values this algorithm reads are recorded, so changing an option it ignores leaves its
  // finished runs valid.
  for (const t_valor_ejecucion& v : ValoresEjecucion())
    if (LeeValor(o.algorithm, v.valor)) opciones[v.clave] = Valor(b, v);
  opciones["trace"] = o.trace;
  return {
      {"algorithm", o.algorithm},
      {"options", opciones},
      {"settings", {{"file", ajustes}, {"text", b.texto_ajustes}}},
  };
}

// Sizes and digests are taken from the disk during this call. A listed file that changes
// afterwards makes the run count as failed when its state is next asked for.
std::string TextoRegistro(const t_estudio& estudio, const t_ejecucion_estudio& e,
                          const t_json& configuracion, const t_hecho& hecho,
                          const std::filesystem::path& carpeta) {
  std::vector<std::filesystem::path> nombres;
  // The record is left out of its own list, since it cannot contain its own digest.
  for (const std::filesystem::directory_entry& entrada :
       std::filesystem::directory_iterator(carpeta))
    if (entrada.is_regular_file() && entrada.path().filename() != nombre_registro)
      nombres.push_back(entrada.path().filename());
  // Directory iteration has no fixed order; sorting gives the same list for the same files.
  std::sort(nombres.begin(), nombres.end());
  t_json ficheros = t_json::array();
  for (const std::filesystem::path& nombre : nombres)
    ficheros.push_back({{"name", nombre.string()},
                        {"size", std::filesystem::file_size(carpeta / nombre)},
                        {"sha256", HuellaFichero(carpeta / nombre)}});
  const t_json registro = {
      {"study", estudio.nombre},
      {"index", e.indice},
      {"map", NombreMapa(estudio.mapas[e.mapa])},
      {"label", estudio.busquedas[e.busqueda].etiqueta},
      {"seed", e.semilla},
      {"configuration", configuracion},
      {"exit_status", hecho.estado},
      {"solutions", hecho.soluciones},
      {"seconds", Real(hecho.segundos)},
      {"messages", hecho.mensajes},
      {"files", ficheros},
      {"version", GORV_VERSION},
      {"commit", GORV_COMMIT},
  };
  // Messages may hold bytes that are not UTF-8: they are replaced, where the default handler would
  // throw and leave the run without a record.
  return registro.dump(2, ' ', false, t_json::error_handler_t::replace) + "\n";
}

const char* Texto(t_estado_ejecucion estado) {
  switch (estado) {
    case t_estado_ejecucion::hecha: return "done";
    case t_estado_ejecucion::obsoleta: return "stale";
    case t_estado_ejecucion::rota: return "failed";
    case t_estado_ejecucion::falta: return "missing";
  }
  return "";
}

t_json LeerRegistro(const std::filesystem::path& carpeta) {
  const std::filesystem::path fichero = carpeta / nombre_registro;
  // With exceptions off, malformed text gives a discarded value, which the next check turns into
  // an ErrorFichero.
  const t_json registro = t_json::parse(TextoCorto(fichero), nullptr, false);
  if (registro.is_discarded() || !registro.is_object())
    throw ErrorFichero("The run record '" + fichero.string() + "' is not a JSON object.");
  return registro;
}

t_estado_ejecucion EstadoEjecucion(const std::filesystem::path& carpeta,
                                   const t_json& configuracion) {
  std::error_code error;
  // The record is written last, so a folder without one is a run that did not finish, while no
  // folder at all means it was never made.
  if (!std::filesystem::exists(carpeta / nombre_registro, error))
    return std::filesystem::exists(carpeta, error) ? t_estado_ejecucion::rota
                                                   : t_estado_ejecucion::falta;
  t_json registro;
  try {
    registro = LeerRegistro(carpeta);
  } catch (const ErrorFichero&) {
    return t_estado_ejecucion::rota;
  }
  const auto registrada = registro.find("configuration");
  // The configuration is compared before the files, so a run of an older configuration is stale
  // even if its files are damaged, and no digest is computed for it.
  if (registrada == registro.end() || Comparable(*registrada) != Comparable(configuracion))
    return t_estado_ejecucion::obsoleta;
  return FicherosComoRegistrados(registro, carpeta) ? t_estado_ejecucion::hecha
                                                    : t_estado_ejecucion::rota;
}
