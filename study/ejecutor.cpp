#include "ejecutor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "errores.h"
#include "fichero_seguro.h"
#include "mapa_preparado.h"
#include "registro.h"
#include "texto.h"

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

// Beside the run's folder: `seed-<s>.lock`, the claim on the run, which replacing the folder
// never removes, and `seed-<s>.staging`, where the run is made before it takes the folder's
// place.
std::filesystem::path Junto(const std::filesystem::path& carpeta, const char* extension) {
  std::filesystem::path ruta = carpeta;
  return ruta += extension;
}

// An advisory lock on a run, held while it is made; the kernel releases it when the process
// ends in any way, so a killed run is never left claimed.
class Reserva {
 public:
  // The run's claim, or nothing when another process holds it and `esperar` is false.
  static std::optional<Reserva> Tomar(const std::filesystem::path& carpeta, bool esperar) {
    const std::filesystem::path fichero = Junto(carpeta, ".lock");
    std::filesystem::create_directories(fichero.parent_path());
    const int fd = ::open(fichero.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
      throw ErrorFichero("Cannot open the lock '" + fichero.string() + "': " +
                         std::strerror(errno) + ".");
    int hecho;
    while ((hecho = ::flock(fd, esperar ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (hecho != 0) {
      const int motivo = errno;
      ::close(fd);
      if (motivo == EWOULDBLOCK) return std::nullopt;
      throw ErrorFichero("Cannot lock '" + fichero.string() + "': " + std::strerror(motivo) + ".");
    }
    return Reserva(fd);
  }
  Reserva(Reserva&& otra) noexcept : fd_(std::exchange(otra.fd_, -1)) {}
  Reserva(const Reserva&) = delete;
  Reserva& operator=(const Reserva&) = delete;
  Reserva& operator=(Reserva&&) = delete;
  ~Reserva() {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  explicit Reserva(int fd) : fd_(fd) {}
  int fd_;
};

// What an attempt killed at any point may have left beside the run; only the holder of its
// claim may remove it.
void QuitarRestos(const std::filesystem::path& carpeta) {
  std::filesystem::remove_all(Junto(carpeta, ".staging"));
  std::filesystem::remove_all(Junto(carpeta, ".old"));
}

// The finished `nueva` takes the place of the run's folder in one step, so the old run's files
// stay whole until then; the old folder goes afterwards.
void Sustituir(const std::filesystem::path& nueva, const std::filesystem::path& carpeta) {
  const auto fallo = [&](const std::string& motivo) {
    return ErrorFichero("Cannot put the run made in '" + nueva.string() + "' in place of '" +
                        carpeta.string() + "': " + motivo + ".");
  };
  std::error_code error;
  if (!std::filesystem::exists(carpeta, error)) {
    std::filesystem::rename(nueva, carpeta, error);
    if (error) throw fallo(error.message());
    return;
  }
  if (::renameat2(AT_FDCWD, nueva.c_str(), AT_FDCWD, carpeta.c_str(), RENAME_EXCHANGE) == 0) {
    std::filesystem::remove_all(nueva);
    return;
  }
  // A file system without the exchange: the old folder steps aside first.
  const std::filesystem::path vieja = Junto(carpeta, ".old");
  std::filesystem::remove_all(vieja);
  std::filesystem::rename(carpeta, vieja, error);
  if (!error) std::filesystem::rename(nueva, carpeta, error);
  if (error) throw fallo(error.message());
  std::filesystem::remove_all(vieja);
}

// A message as it would read from the run's own folder in any copy of the study: the absolute
// paths of the map and of the folder the run was made in become the record's relative ones.
std::string SinRutasAbsolutas(std::string texto, const std::vector<std::pair<std::string, std::string>>& cambios) {
  for (const auto& [de, a] : cambios)
    for (std::size_t donde = 0; (donde = texto.find(de, donde)) != std::string::npos;
         donde += a.size())
      texto.replace(donde, de.size(), a);
  return texto;
}

// Makes the run in its staging folder, records it there and puts it in place of the run's
// folder; the caller holds its claim. Throws when a file cannot be written.
t_hecho HacerEjecucion(const t_plan_estudio& plan, const t_ejecucion_plan& e,
                       const t_configuracion& configuracion, const t_mapas_preparados& mapas) {
  const t_estudio& estudio = plan.estudio;
  const std::filesystem::path& carpeta = e.carpeta;
  const std::filesystem::path obra = Junto(carpeta, ".staging");
  QuitarRestos(carpeta);
  std::filesystem::create_directories(obra);
  t_opciones_ejecucion opciones = plan.Opciones(e);
  opciones.solutions_file = (obra / std::filesystem::path(opciones.solutions_file).filename()).string();
  t_parametros_gorv p = ParametrosDeOpciones(opciones, configuracion);
  p.preparado = mapas.Para(p, configuracion);
  const t_busqueda_registrada& busqueda = Busqueda(opciones.algorithm);
  // The record keeps what `gorv-cli run` would print in the run's folder.
  struct : MensajesGuardados {
    bool on_command_line() const override { return true; }
  } mensajes;
  InformesEnCarpeta informes;
  const auto inicio = std::chrono::steady_clock::now();
  const t_resultado_busqueda resultado = busqueda.entrada(p, configuracion, mensajes, &informes);
  t_hecho hecho;
  hecho.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  informes.Guardar(obra);
  hecho.estado = EstadoSalida(resultado);
  hecho.soluciones = resultado.num_soluciones;
  const std::filesystem::path relativa_estudio = estudio.Carpeta();
  const std::vector<std::pair<std::string, std::string>> cambios = {
      {(obra / "").string(), ""},
      {obra.string(), carpeta.lexically_relative(relativa_estudio).generic_string()},
      {estudio.mapas[e.mapa].string(),
       estudio.mapas[e.mapa].lexically_relative(relativa_estudio).generic_string()},
  };
  for (const std::string& m : mensajes.mensajes)
    hecho.mensajes.push_back(SinRutasAbsolutas(m, cambios));
  GuardarFichero(obra / "run.json", TextoRegistro(estudio, e, plan.Configuracion(e), hecho, obra));
  Sustituir(obra, carpeta);
  // The swap itself survives a power loss, as the files did.
  SincronizarCarpeta(carpeta.parent_path());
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
      salida_ << "run " << Cuenta() << "/" << todas_ << " done: " << que << " (exit status "
              << hecho.estado << ", " << FormatoGeneral(hecho.segundos, 3) << " s)" << std::endl;
    }
  }

  void Fallida(const std::string& que, const std::string& motivo) {
    std::lock_guard<std::mutex> cierre(cierre_);
    ++fallidas_;
    Linea("run " + que + " failed: " + motivo);
  }

  // Claimed by another process: told once, and counted when it is found done there.
  void Ocupada(const std::string& que) {
    std::lock_guard<std::mutex> cierre(cierre_);
    Linea("run " + que + " is being made by another process: it is left to it");
  }
  void HechaFuera(const std::string& que) {
    std::lock_guard<std::mutex> cierre(cierre_);
    ++fuera_;
    if (terminal_)
      Barra();
    else
      salida_ << "run " << Cuenta() << "/" << todas_ << " made by another process: " << que
              << std::endl;
  }

  void Fin() {
    std::lock_guard<std::mutex> cierre(cierre_);
    if (terminal_) salida_ << std::endl;
  }

 private:
  std::size_t Cuenta() const { return saltadas_ + hechas_ + fallidas_ + fuera_; }

  void Linea(const std::string& texto) {
    if (terminal_) salida_ << "\n";
    salida_ << texto << std::endl;
    if (terminal_) Barra();
  }

  void Barra() {
    constexpr std::size_t ancho = 30;
    const std::size_t hechas = Cuenta();
    const std::size_t llenas = todas_ == 0 ? ancho : hechas * ancho / todas_;
    std::string texto = "\r[" + std::string(llenas, '#') + std::string(ancho - llenas, '.') + "] " +
                        std::to_string(hechas) + "/" + std::to_string(todas_) + " runs, " +
                        std::to_string(saltadas_) + " skipped as done, ";
    if (hechas_ + fallidas_ == 0) {
      texto += "time left unknown";
    } else {
      const double pasados =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
      texto += Duracion(pasados / double(hechas_ + fallidas_) * double(todas_ - hechas)) + " left";
    }
    salida_ << texto << "   " << std::flush;
  }

  std::mutex cierre_;
  std::ostream& salida_;
  bool terminal_;
  std::size_t todas_, saltadas_, hechas_ = 0, fallidas_ = 0, fuera_ = 0;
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

t_resumen_estudio EjecutarEstudio(const t_plan_estudio& plan, const t_opciones_estudio& opciones,
                                  std::ostream& progreso) {
  const t_estudio& estudio = plan.estudio;
  const std::vector<t_ejecucion_plan>& todas = plan.ejecuciones;
  if (opciones.ejecucion && *opciones.ejecucion >= todas.size())
    throw std::invalid_argument("--job " + std::to_string(*opciones.ejecucion) +
                                ": the study has runs 0 .. " + std::to_string(todas.size() - 1));
  // Beside the runs, so that each is the run `gorv-cli run --settings FILE` makes.
  for (const t_busqueda_estudio& b : estudio.busquedas)
    if (!b.ajustes_propios.empty()) GuardarAjustesPropios(b);
  std::vector<t_ejecucion_plan> pendientes;
  t_resumen_estudio resumen;
  std::size_t elegidas = 0;
  for (const t_ejecucion_plan& e : todas) {
    if (opciones.ejecucion ? e.indice != *opciones.ejecucion
                           : e.indice % opciones.de != opciones.parte - 1)
      continue;
    ++elegidas;
    if (!plan.Hecha(e)) {
      pendientes.push_back(e);
      continue;
    }
    ++resumen.saltadas;
    if (opciones.avisar) opciones.avisar({t_aviso_ejecucion::t_tipo::saltada, &e});
    // A process killed between putting its run in place and clearing the old one left that
    // behind; whoever can claim the run clears it.
    std::error_code error;
    if (std::filesystem::exists(Junto(e.carpeta, ".staging"), error) ||
        std::filesystem::exists(Junto(e.carpeta, ".old"), error))
      if (const std::optional<Reserva> reserva = Reserva::Tomar(e.carpeta, false))
        QuitarRestos(e.carpeta);
  }
  // The runs of a map share its set-up, made before they start, once per map and set of
  // inputs it depends on; a lone run gains nothing from it.
  t_mapas_preparados mapas;
  if (pendientes.size() > 1) {
    std::vector<bool> anotada(estudio.mapas.size() * estudio.busquedas.size(), false);
    for (const t_ejecucion_plan& e : pendientes) {
      const std::size_t par = e.mapa * estudio.busquedas.size() + e.busqueda;
      if (anotada[par]) continue;
      anotada[par] = true;
      const t_configuracion& configuracion = estudio.busquedas[e.busqueda].configuracion;
      mapas.Anotar(estudio.busquedas[e.busqueda].opciones.algorithm,
                   ParametrosDeOpciones(plan.Opciones(e), configuracion),
                   configuracion);
    }
    mapas.Preparar();
  }
  Progreso barra(progreso, opciones.terminal, elegidas, resumen.saltadas);
  std::atomic<std::size_t> hechas{0}, fallidas{0}, rechazadas{0}, fuera{0};
  std::mutex cierre_ocupadas;
  std::vector<t_ejecucion_plan> ocupadas;
  // Each run is made under its claim. Without waiting, a run another process holds is left to
  // it; waiting, it is made here only if that process did not finish it.
  const auto avisar = [&](t_aviso_ejecucion aviso) {
    if (opciones.avisar) opciones.avisar(aviso);
  };
  const auto trabajar = [&](const std::vector<t_ejecucion_plan>& lista, bool esperar) {
    std::atomic<std::size_t> siguiente{0};
    const auto hilo = [&] {
      for (std::size_t i; (i = siguiente++) < lista.size();) {
        if (opciones.parar && *opciones.parar) break;
        const t_ejecucion_plan& e = lista[i];
        const std::string que = NombreMapa(estudio.mapas[e.mapa]) + " " +
                                estudio.busquedas[e.busqueda].etiqueta + " seed " +
                                std::to_string(e.semilla) + " [job " + std::to_string(e.indice) +
                                "]";
        try {
          const std::optional<Reserva> reserva =
              Reserva::Tomar(e.carpeta, esperar);
          if (!reserva) {
            barra.Ocupada(que);
            std::lock_guard<std::mutex> cierre(cierre_ocupadas);
            ocupadas.push_back(e);
            continue;
          }
          if (plan.Hecha(e)) {
            ++fuera;
            barra.HechaFuera(que);
            avisar({t_aviso_ejecucion::t_tipo::fuera, &e});
            continue;
          }
          avisar({t_aviso_ejecucion::t_tipo::empezada, &e});
          const t_hecho hecho = HacerEjecucion(plan, e, estudio.busquedas[e.busqueda].configuracion, mapas);
          ++hechas;
          if (hecho.estado == salida_rechazo) ++rechazadas;
          barra.Hecha(que, hecho);
          avisar({t_aviso_ejecucion::t_tipo::hecha, &e, hecho.segundos, hecho.estado, ""});
        } catch (const std::exception& error) {
          ++fallidas;
          barra.Fallida(que, error.what());
          avisar({t_aviso_ejecucion::t_tipo::fallida, &e, 0, 0, error.what()});
        }
      }
    };
    const unsigned hilos = unsigned(std::min<std::size_t>(std::max(1u, opciones.trabajos),
                                                          std::max<std::size_t>(1, lista.size())));
    std::vector<std::thread> trabajadores;
    for (unsigned t = 1; t < hilos; ++t) trabajadores.emplace_back(hilo);
    hilo();
    for (std::thread& t : trabajadores) t.join();
  };
  trabajar(pendientes, false);
  // The claimed runs are this job's too: it ends only when they are made, there or here.
  const std::vector<t_ejecucion_plan> esperadas = std::move(ocupadas);
  trabajar(esperadas, true);
  barra.Fin();
  resumen.hechas = hechas;
  resumen.fallidas = fallidas;
  resumen.rechazadas = rechazadas;
  resumen.fuera = fuera;
  return resumen;
}

std::vector<std::string> OrdenesPendientes(const t_plan_estudio& plan, const std::string& programa) {
  const t_estudio& estudio = plan.estudio;
  // The list gives one command a line, as GNU parallel reads it, and a POSIX shell has no quote
  // that keeps a newline on one line: such a path cannot be listed.
  for (const std::string& ruta : {programa, estudio.fichero.string()})
    if (ruta.find('\n') != std::string::npos)
      throw ErrorEstudio("The path '" + ruta + "' holds a newline, and study jobs gives one " +
                         "command a line: run the study from a path without one, or with " +
                         "study run --shard.");
  std::vector<std::string> ordenes;
  for (const t_ejecucion_plan& e : plan.ejecuciones)
    if (!plan.Hecha(e))
      ordenes.push_back(Quoted(programa) + " study run " + Quoted(estudio.fichero.string()) +
                        " --job " + std::to_string(e.indice));
  return ordenes;
}
