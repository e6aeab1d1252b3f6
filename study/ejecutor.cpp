/*
 * Makes the pending runs of a study on several threads, each into its own folder, and tells their
 * progress. EjecutarEstudio first checks the settings of every search, then writes the settings
 * files, sets aside the runs already done and prepares the maps; only then do workers take runs
 * from an atomic counter and hand them to HacerEjecucion. That function writes run.json last, and
 * EjecucionHecha reads this record to decide whether a run is done, so the two must agree on its
 * layout.
 */
#include "ejecutor.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

#include "comprobacion.h"
#include "errores.h"
#include "fichero_seguro.h"
#include "mapa_preparado.h"
#include "registro.h"
#include "texto.h"

#ifndef GORV_VERSION
#define GORV_VERSION "unknown"
#endif

namespace {

// The run's report files, each appended to as the direct writer appends to it in a fresh
// folder, then saved into the run's folder when the run is over. A run is made on one thread,
// so its sinks need no lock.
class InformesEnCarpeta : public ReportSink {
 public:
  // The first line for a file starts it with that line's parameter block; the blocks of later
  // lines for the same file are ignored.
  void append(const t_linea_informe& linea) override {
    auto fichero = ficheros_.begin();
    while (fichero != ficheros_.end() && fichero->first != linea.fichero) ++fichero;
    if (fichero == ficheros_.end()) {
      ficheros_.emplace_back(linea.fichero, linea.bloque_parametros);
      fichero = std::prev(ficheros_.end());
    }
    fichero->second += linea.linea + "\n";
  }
  // Only the last component of each name is used, so the files land in the run's folder whatever
  // path the report line carried.
  void Guardar(const std::filesystem::path& carpeta) const {
    for (const auto& [nombre, bytes] : ficheros_)
      GuardarFichero(carpeta / std::filesystem::path(nombre).filename(), bytes);
  }

 private:
  std::vector<std::pair<std::string, std::string>> ficheros_;
};

std::string Json(const std::string& texto) {
  std::string salida = "\"";
  for (const char c : texto) {
    switch (c) {
      case '"': salida += "\\\""; break;
      case '\\': salida += "\\\\"; break;
      case '\n': salida += "\\n"; break;
      case '\t': salida += "\\t"; break;
      case '\r': salida += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char codigo[8];
          std::snprintf(codigo, sizeof codigo, "\\u%04x", unsigned(c));
          salida += codigo;
        } else {
          salida += c;
        }
    }
  }
  return salida + "\"";
}

// The key of run.json that keeps the settings file of a search's own keys as the run read it.
const std::string clave_ajustes_propios = "own_settings";

// A bare string literal given to Json would choose this overload, since a pointer converts to bool
// in preference to std::string; that is why literals are wrapped in std::string first.
std::string Json(bool valor) {
  return valor ? "true" : "false";
}

// JSON has no infinity nor NaN, which a TOML file may give.
std::string JsonReal(double valor, int digitos) {
  return std::isfinite(valor) ? FormatoGeneral(valor, digitos) : std::string("null");
}

// The outcome of one run, used both for its run.json and for the progress line.
struct t_hecho {
  int estado = 0;
  std::int32_t soluciones = 0;
  double segundos = 0.0;
  std::vector<std::string> mensajes;
};

using t_campos = std::vector<std::pair<std::string, std::string>>;

// A JSON object of values already written as JSON, one key a line.
std::string Objeto(const t_campos& campos, const std::string& sangria) {
  // The values go in unquoted, so the caller must have written them as JSON. `sangria` indents the
  // keys and the closing brace but not the opening one, which follows the parent's key on its
  // line.
  std::string texto = "{\n";
  for (std::size_t i = 0; i < campos.size(); ++i)
    texto += sangria + "  " + Json(campos[i].first) + ": " + campos[i].second +
             (i + 1 < campos.size() ? ",\n" : "\n");
  return texto + sangria + "}";
}

std::string RegistroEjecucion(const t_estudio& estudio, const t_ejecucion_estudio& e,
                              const t_parametros_gorv& p, const t_hecho& hecho) {
  const t_busqueda_estudio& b = estudio.busquedas[e.busqueda];
  const t_opciones_ejecucion& o = b.opciones;
  std::string mensajes;
  for (const std::string& m : hecho.mensajes) mensajes += (mensajes.empty() ? "" : ", ") + Json(m);
  const std::string opciones = Objeto(
      {
          {"algorithm", Json(o.algorithm)},
          {"balance", std::to_string(o.balance)},
          {"variable-lambda", Json(o.variable_lambda)},
          {"rule", Json(o.rule)},
          {"iterations", std::to_string(o.iterations)},
          {"ants", std::to_string(o.ants)},
          {"local-search", Json(o.local_search)},
          {"ls-rounds", std::to_string(o.ls_rounds)},
          {"no-refine", Json(o.no_refine)},
          {"stats", Json(o.stats)},
          {"health", JsonReal(o.health, 17)},
          {"resources", JsonReal(o.resources, 17)},
          {"radius", std::to_string(p.radio_zvo)},  // as the run took it: given or the unit's
          {"settings", Json(o.settings_file)},
          {"trace", std::to_string(o.trace)},
      },
      "  ");
  // The order matters: the search's own settings are inserted at position 7, counted from 0, just
  // after "options" at 6. A field added before that point has to move the number too. They must
  // also not become the last field, because EjecucionHecha looks for the comma after them.
  t_campos campos = {
      {"study", Json(estudio.nombre)},
      {"index", std::to_string(e.indice)},
      {"map", Json(NombreMapa(estudio.mapas[e.mapa]))},
      {"map_file", Json(estudio.mapas[e.mapa].string())},
      {"label", Json(b.etiqueta)},
      {"seed", std::to_string(e.semilla)},
      {"options", opciones},
      {"exit_status", std::to_string(hecho.estado)},
      {"solutions", std::to_string(hecho.soluciones)},
      {"seconds", JsonReal(hecho.segundos, 6)},
      {"messages", "[" + mensajes + "]"},
      {"version", Json(std::string(GORV_VERSION))},
  };
  // Right after the options it completes.
  if (!b.ajustes_propios.empty())
    campos.insert(campos.begin() + 7, {clave_ajustes_propios, Json(b.ajustes_propios)});
  return Objeto(campos, "") + "\n";
}

// The settings file of a search's own keys, written only when its text changes.
void GuardarAjustesPropios(const t_busqueda_estudio& b) {
  const std::filesystem::path fichero = b.opciones.settings_file;
  std::ifstream entrada(fichero, std::ios::binary);
  if (entrada && std::string(std::istreambuf_iterator<char>(entrada), {}) == b.ajustes_propios)
    return;
  // Closed so that the file is not held open while it is written again.
  entrada.close();
  std::filesystem::create_directories(fichero.parent_path());
  GuardarFichero(fichero, b.ajustes_propios);
}

// Makes the run from an empty folder and marks it done; throws when a file cannot be written.
t_hecho HacerEjecucion(const t_estudio& estudio, const t_ejecucion_estudio& e,
                       const t_configuracion& configuracion, const t_mapas_preparados& mapas) {
  const std::filesystem::path carpeta = CarpetaEjecucion(estudio, e);
  // Whatever a stopped attempt left must not be appended to.
  std::filesystem::remove_all(carpeta);
  std::filesystem::create_directories(carpeta);
  const t_opciones_ejecucion opciones = OpcionesEjecucion(estudio, e);
  t_parametros_gorv p = ParametrosDeOpciones(opciones, configuracion);
  p.preparado = mapas.Para(p, configuracion);
  const t_busqueda_registrada& busqueda = Busqueda(opciones.algorithm);
  MensajesGuardados mensajes;
  InformesEnCarpeta informes;
  // The clock covers only the search itself, not the shared map set-up nor the saving of the
  // reports.
  const auto inicio = std::chrono::steady_clock::now();
  const t_resultado_busqueda resultado = busqueda.entrada(p, configuracion, mensajes, &informes);
  t_hecho hecho;
  hecho.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  informes.Guardar(carpeta);
  hecho.estado = EstadoSalida(resultado);
  hecho.soluciones = resultado.num_soluciones;
  hecho.mensajes = std::move(mensajes.mensajes);
  // Written last because its presence marks the run as done. If anything above throws, the folder
  // has no record and the next attempt starts it afresh.
  GuardarFichero(carpeta / "run.json", RegistroEjecucion(estudio, e, p, hecho));
  return hecho;
}

std::string Duracion(double segundos) {
  // Rounded to whole seconds before splitting: 3725.4 gives 3725, shown as 1:02:05. The hours have
  // no upper limit.
  const long total = std::lround(segundos);
  char texto[32];
  std::snprintf(texto, sizeof texto, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return texto;
}

// What has been done so far, drawn as a bar or told a line per run.
class Progreso {
 public:
  Progreso(std::ostream& salida, bool terminal, std::size_t todas, std::size_t saltadas)
      : salida_(salida),
        terminal_(terminal),
        todas_(todas),
        saltadas_(saltadas),
        inicio_(std::chrono::steady_clock::now()) {
    // Drawn without the lock, as no other thread can know the object while it is being built.
    if (terminal_) Barra();
  }

  void Hecha(const std::string& que, const t_hecho& hecho) {
    std::lock_guard<std::mutex> cierre(cierre_);
    ++hechas_;
    if (terminal_) {
      Barra();
    } else {
      // Skipped and failed runs count in the position: with 3 skipped and 1 failed, the first run
      // made is told as run 5.
      salida_ << "run " << saltadas_ + hechas_ + fallidas_ << "/" << todas_ << " done: " << que
              << " (exit status " << hecho.estado << ", " << FormatoGeneral(hecho.segundos, 3)
              << " s)" << std::endl;
    }
  }

  void Fallida(const std::string& que, const std::string& motivo) {
    std::lock_guard<std::mutex> cierre(cierre_);
    ++fallidas_;
    // Leaves the drawn bar on its own line, so the error does not run on from it; a fresh bar is
    // then drawn below.
    if (terminal_) salida_ << "\n";
    salida_ << "run " << que << " failed: " << motivo << std::endl;
    if (terminal_) Barra();
  }

  void Fin() {
    std::lock_guard<std::mutex> cierre(cierre_);
    if (terminal_) salida_ << std::endl;
  }

 private:
  void Barra() {
    constexpr std::size_t ancho = 30;
    const std::size_t hechas = saltadas_ + hechas_ + fallidas_;
    // Integer division rounds down, so the bar is full only when every run is over: 7 of 20 gives
    // 10 marks of 30. An empty selection shows a full bar instead of dividing by zero. The count
    // must not pass `todas_`, or the number of dots would wrap around.
    const std::size_t llenas = todas_ == 0 ? ancho : hechas * ancho / todas_;
    std::string texto = "\r[" + std::string(llenas, '#') + std::string(ancho - llenas, '.') + "] " +
                        std::to_string(hechas) + "/" + std::to_string(todas_) + " runs, " +
                        std::to_string(saltadas_) + " skipped as done, ";
    if (hechas_ + fallidas_ == 0) {
      texto += "time left unknown";
    } else {
      const double pasados =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
      // The average leaves out skipped runs, which took no time. It is elapsed time per run ended,
      // so it already reflects the threads at work: 4 runs ended in 120 s with 6 to go give 30 x 6
      // = 180 s, shown as 0:03:00.
      texto += Duracion(pasados / double(hechas_ + fallidas_) * double(todas_ - hechas)) + " left";
    }
    // The trailing blanks cover what a slightly longer previous text would leave behind on the
    // line.
    salida_ << texto << "   " << std::flush;
  }

  std::mutex cierre_;
  std::ostream& salida_;
  bool terminal_;
  std::size_t todas_, saltadas_, hechas_ = 0, fallidas_ = 0;
  std::chrono::steady_clock::time_point inicio_;
};

// Quotes a word for a POSIX shell, where nothing is special inside single quotes. A single quote
// in the text closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& texto) {
  std::string salida = "'";
  for (const char c : texto) salida += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return salida + "'";
}

}  // namespace

bool EjecucionHecha(const t_estudio& estudio, const t_ejecucion_estudio& e) {
  const std::filesystem::path registro = CarpetaEjecucion(estudio, e) / "run.json";
  const std::string& propios = estudio.busquedas[e.busqueda].ajustes_propios;
  std::error_code error;
  // With the error_code overload a failed lookup counts as not done instead of throwing.
  if (propios.empty()) return std::filesystem::exists(registro, error);
  // A run made before one of its search's own keys changed must be made again.
  std::ifstream entrada(registro, std::ios::binary);
  if (!entrada) return false;
  const std::string texto(std::istreambuf_iterator<char>(entrada), {});
  // Compares raw text, not parsed JSON, so it depends on the exact spacing, escaping and comma
  // that Objeto and Json produce. Changing that layout would make finished runs of these searches
  // count as pending.
  return texto.find(Json(clave_ajustes_propios) + ": " + Json(propios) + ",\n") !=
         std::string::npos;
}

t_resumen_estudio EjecutarEstudio(const t_estudio& estudio, const t_opciones_estudio& opciones,
                                  std::ostream& progreso) {
  // Kept in the order of the study's searches, so that a run's `busqueda` indexes both lists.
  std::vector<t_configuracion> configuraciones;
  for (const t_busqueda_estudio& b : estudio.busquedas) {
    MensajesGuardados mensajes;
    configuraciones.push_back(ConfiguracionBusqueda(b, mensajes));
    // What every run of the search would refuse stops the study before it starts.
    try {
      ComprobarRHO(configuraciones.back());
      ComprobarParametros(ParametrosDeOpciones(b.opciones, configuraciones.back()),
                          Busqueda(b.opciones.algorithm).valores);
    } catch (const std::invalid_argument& error) {
      // The error points at the line of the search's settings when it has one, otherwise at the
      // line of the search.
      const bool de_settings = b.linea_settings > 0;
      throw ErrorEstudio(estudio.fichero.string() + ":" +
                         std::to_string(de_settings ? b.linea_settings : b.linea) + ": " +
                         (de_settings ? "settings" : "search") + ": " + error.what());
    }
    for (const std::string& m : mensajes.mensajes) progreso << b.etiqueta << ": " << m << std::endl;
  }
  const std::vector<t_ejecucion_estudio> todas = EjecucionesEstudio(estudio);
  if (opciones.ejecucion && *opciones.ejecucion >= todas.size())
    throw std::invalid_argument("--job " + std::to_string(*opciones.ejecucion) +
                                ": the study has runs 0 .. " + std::to_string(todas.size() - 1));
  // Beside the runs, so that each is the run `gorv-cli run --settings FILE` makes.
  for (const t_busqueda_estudio& b : estudio.busquedas)
    if (!b.ajustes_propios.empty()) GuardarAjustesPropios(b);
  std::vector<t_ejecucion_estudio> pendientes;
  t_resumen_estudio resumen;
  std::size_t elegidas = 0;
  for (const t_ejecucion_estudio& e : todas) {
    // A single chosen run overrides the split into parts. `parte` counts from 1: part 2 of 3 takes
    // the indices 1, 4, 7 and so on.
    if (opciones.ejecucion ? e.indice != *opciones.ejecucion
                           : e.indice % opciones.de != opciones.parte - 1)
      continue;
    ++elegidas;
    if (EjecucionHecha(estudio, e))
      ++resumen.saltadas;
    else
      pendientes.push_back(e);
  }
  // The runs of a map share its set-up, made before they start, once per map and set of
  // inputs it depends on; a lone run gains nothing from it.
  t_mapas_preparados mapas;
  if (pendientes.size() > 1) {
    std::vector<bool> anotada(estudio.mapas.size() * estudio.busquedas.size(), false);
    for (const t_ejecucion_estudio& e : pendientes) {
      // Flattens map and search into one index: with 3 searches, map 2 and search 1 give 7. Only
      // the first pending run of each pair is noted, so the other seeds of that pair add nothing.
      const std::size_t par = e.mapa * estudio.busquedas.size() + e.busqueda;
      if (anotada[par]) continue;
      anotada[par] = true;
      const t_configuracion& configuracion = configuraciones[e.busqueda];
      mapas.Anotar(estudio.busquedas[e.busqueda].opciones.algorithm,
                   ParametrosDeOpciones(OpcionesEjecucion(estudio, e), configuracion),
                   configuracion);
    }
    // Done before the threads exist; from here on the workers only read `mapas`, through a const
    // reference.
    mapas.Preparar();
  }
  Progreso barra(progreso, opciones.terminal, elegidas, resumen.saltadas);
  std::atomic<std::size_t> siguiente{0};
  std::atomic<std::size_t> hechas{0}, fallidas{0}, rechazadas{0};
  const auto trabajar = [&] {
    // The atomic increment hands each pending run to exactly one worker. Each worker ends when the
    // index it draws is past the end.
    for (std::size_t i; (i = siguiente++) < pendientes.size();) {
      const t_ejecucion_estudio& e = pendientes[i];
      const std::string que = NombreMapa(estudio.mapas[e.mapa]) + " " +
                              estudio.busquedas[e.busqueda].etiqueta + " seed " +
                              std::to_string(e.semilla) + " [job " + std::to_string(e.indice) + "]";
      try {
        const t_hecho hecho = HacerEjecucion(estudio, e, configuraciones[e.busqueda], mapas);
        ++hechas;
        // A refused run also counts in `hechas`: it has its run.json and will not be made again.
        if (hecho.estado == salida_rechazo) ++rechazadas;
        barra.Hecha(que, hecho);
      } catch (const std::exception& error) {
        // An exception that left a thread's function would end the whole process. Here the failure
        // is counted and told, and the worker goes on to the next run.
        ++fallidas;
        barra.Fallida(que, error.what());
      }
    }
  };
  // No more threads than pending runs, and at least one, since the calling thread does a share of
  // the work itself.
  const unsigned hilos = unsigned(std::min<std::size_t>(
      std::max(1u, opciones.trabajos), std::max<std::size_t>(1, pendientes.size())));
  std::vector<std::thread> trabajadores;
  for (unsigned t = 1; t < hilos; ++t) trabajadores.emplace_back(trabajar);
  trabajar();
  for (std::thread& t : trabajadores) t.join();
  barra.Fin();
  resumen.hechas = hechas;
  resumen.fallidas = fallidas;
  resumen.rechazadas = rechazadas;
  return resumen;
}

// The job number is the run's index in the whole study, not its place in this list, so a command
// still means the same run after others have finished.
std::vector<std::string> OrdenesPendientes(const t_estudio& estudio, const std::string& programa) {
  std::vector<std::string> ordenes;
  for (const t_ejecucion_estudio& e : EjecucionesEstudio(estudio))
    if (!EjecucionHecha(estudio, e))
      ordenes.push_back(Quoted(programa) + " study run " + Quoted(estudio.fichero.string()) +
                        " --job " + std::to_string(e.indice));
  return ordenes;
}
