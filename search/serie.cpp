/*
 * Names the files of a series, derives its seeds and runs it on several threads. Workers take run
 * numbers in order, make the runs without holding the lock, and leave each result in a map.
 * Whichever worker completes the next run due passes on that run and any finished ones that follow
 * it. Output thus keeps the order of the runs, whatever order they end in.
 */
#include "serie.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "informe.h"

std::int64_t NumeroEjecucionesSerie(std::int32_t primera, std::int32_t ultima) {
  // Computed in 64 bits: the full range of seeds is 4,294,967,296 runs. A last seed below the
  // first means none.
  return ultima < primera ? 0 : std::int64_t(ultima) - std::int64_t(primera) + 1;
}

std::int32_t SemillaSerie(std::int32_t primera, std::int32_t paso, std::int64_t i) {
  // Unsigned arithmetic wraps by definition, where signed overflow would be undefined. From
  // 2147483647 with step 1, run 1 gets -2147483648.
  return std::int32_t(std::uint32_t(primera) + std::uint32_t(paso) * std::uint32_t(i));
}

std::string EtiquetaBalance(std::int32_t posicion) {
  if (posicion > 50) return "+s";
  return posicion == 50 ? "rs" : "+r";
}

std::string EtiquetaBusquedaLocal(bool busqueda_local, const std::string& texto_rondas) {
  return busqueda_local ? ",LS(" + texto_rondas + ")" : "";
}

std::string SufijoSerieVariante(const std::string& cabeza, const std::string& etiqueta_bl,
                                std::int32_t semilla, const std::string& texto_iteraciones,
                                const std::string& texto_hormigas, const std::string& balance) {
  return " [" + cabeza + etiqueta_bl + ",s" + std::to_string(semilla) + "," + texto_iteraciones +
         "it," + texto_hormigas + "a," + balance + "]" + ".sol";
}

std::string SufijoSerieGORV(const std::string& regla, const std::string& etiqueta_bl,
                            std::int32_t semilla, const std::string& texto_iteraciones,
                            const std::string& texto_hormigas, const std::string& balance,
                            const std::string& modo) {
  // The variants' name with the lambda mode before the closing bracket.
  std::string sufijo =
      SufijoSerieVariante(regla, etiqueta_bl, semilla, texto_iteraciones, texto_hormigas, balance);
  // Inserts in front of the five closing characters: " [RT,s1,500it,20a,rs].sol" with mode aLBD
  // becomes " [RT,s1,500it,20a,rs_aLBD].sol".
  return sufijo.insert(sufijo.size() - std::string("].sol").size(), "_" + modo);
}

std::string SufijoSerieGreedy(std::int32_t semilla, const std::string& texto_iteraciones) {
  return " [GRDYMO,s" + std::to_string(semilla) + "," + texto_iteraciones + "it" + "]" + ".sol";
}

namespace {

// Keeps what a run says until its turn comes, so runs going side by side do not mix their lines.
class Diferidos : public MessageSink, public ReportSink {
 public:
  void show(const std::string& text) override { mensajes.push_back(text); }
  void append(const t_linea_informe& linea) override { informes.push_back(linea); }
  std::vector<std::string> mensajes;
  std::vector<t_linea_informe> informes;
};

struct t_ejecucion_hecha {
  Diferidos salida;
  t_resultado_busqueda resultado;
  std::exception_ptr error;
  bool detenida = false;
};

}  // namespace

t_resumen_serie EjecutarSerie(std::int64_t cuantas, unsigned trabajos, MessageSink& mensajes,
                              const t_ejecucion_serie& ejecutar, const std::atomic<bool>* parar) {
  trabajos = std::max(1u, trabajos);
  // Finished runs wait for their turn; a bounded window keeps them from piling up.
  const std::int64_t ventana = 4 * std::int64_t(trabajos);
  // Guards the shared variables below it, from `hechas` to `resumen`.
  std::mutex candado;
  std::condition_variable turno;
  std::map<std::int64_t, t_ejecucion_hecha> hechas;
  std::int64_t siguiente = 0;
  std::int64_t por_publicar = 0;
  bool detener = false;
  std::exception_ptr fallo;
  t_resumen_serie resumen;

  // Called with the lock held and in run order, so `ultima` is the highest run made, not the last
  // to finish. A failed run's messages are passed on before its error is thrown.
  const auto publicar = [&](std::int64_t i, t_ejecucion_hecha& hecha) {
    if (hecha.detenida) {
      ++resumen.detenidas;
      return;
    }
    for (const std::string& texto : hecha.salida.mensajes) mensajes.show(texto);
    for (const t_linea_informe& linea : hecha.salida.informes) AnotarInforme(linea);
    if (hecha.error) std::rethrow_exception(hecha.error);
    ++resumen.ejecuciones;
    if (hecha.resultado.num_soluciones > 0) ++resumen.con_soluciones;
    resumen.alguna_rechazada = resumen.alguna_rechazada || hecha.resultado.rechazada;
    resumen.ultima = hecha.resultado;
    resumen.indice_ultima = i;
  };

  const auto trabajador = [&] {
    for (;;) {
      std::int64_t i = 0;
      {
        std::unique_lock<std::mutex> lock(candado);
        // With 2 jobs the window is 8: while run 3 is still due, runs up to 10 may start and run
        // 11 waits.
        turno.wait(lock, [&] {
          return detener || siguiente >= cuantas || siguiente < por_publicar + ventana;
        });
        if (detener || siguiente >= cuantas) return;
        // Looked at before a number is taken. A number once taken must end up in `hechas`, or the
        // runs after it would never be passed on.
        if (parar != nullptr && parar->load()) return;
        i = siguiente++;
      }
      t_ejecucion_hecha hecha;
      try {
        hecha.resultado = ejecutar(i, hecha.salida, hecha.salida);
      } catch (const t_ejecucion_detenida&) {
        hecha.detenida = true;
      } catch (...) {
        hecha.error = std::current_exception();
      }
      std::unique_lock<std::mutex> lock(candado);
      hechas.emplace(i, std::move(hecha));
      // If run 2 ends before run 1 it stays in the map; when run 1 arrives, this loop passes on
      // both.
      for (auto it = hechas.find(por_publicar); !detener && it != hechas.end();
           it = hechas.find(por_publicar)) {
        try {
          publicar(it->first, it->second);
        } catch (...) {
          // Holds the run's own error or one thrown while passing it on. After it nothing more is
          // published, even if already finished.
          fallo = std::current_exception();
          detener = true;
        }
        hechas.erase(it);
        ++por_publicar;
      }
      // Both a moved window and a stop can release several waiting workers.
      turno.notify_all();
    }
  };

  std::vector<std::thread> hilos;
  const auto num_hilos =
      std::int64_t(std::min<std::int64_t>(trabajos, std::max<std::int64_t>(cuantas, 1)));
  // Starts at 1 because the calling thread works too.
  for (std::int64_t t = 1; t < num_hilos; ++t) hilos.emplace_back(trabajador);
  trabajador();
  for (std::thread& hilo : hilos) hilo.join();
  // Only after the joins, since the workers use this function's local variables.
  if (fallo) std::rethrow_exception(fallo);
  return resumen;
}
