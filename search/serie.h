#pragma once
// A series of runs over seeds. Runs may go side by side on several threads; their messages and
// report lines are passed on in run order, so the files are the same as one after another.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "busqueda.h"
#include "mensajes.h"

// Run i of a series from `primera` to `ultima` by `paso`: last - first + 1 runs, each seed the
// previous plus the step, wrapping as 32-bit integers do.
std::int64_t NumeroEjecucionesSerie(std::int32_t primera, std::int32_t ultima);
std::int32_t SemillaSerie(std::int32_t primera, std::int32_t paso, std::int64_t i);

// The name pieces of a series run's solutions file.
std::string EtiquetaBalance(std::int32_t posicion_deslizador);  // "+s", "rs" or "+r"
std::string EtiquetaBusquedaLocal(bool busqueda_local, const std::string& texto_rondas);
std::string SufijoSerieGORV(const std::string& regla, const std::string& etiqueta_bl,
                            std::int32_t semilla, const std::string& texto_iteraciones,
                            const std::string& texto_hormigas, const std::string& balance,
                            const std::string& modo);

// MOACS, BiAnt and monoGORV: " [" + cabeza ("MOACS", "BiAnt", "monoGORV") ... "]" + ".sol".
std::string SufijoSerieVariante(const std::string& cabeza, const std::string& etiqueta_bl,
                                std::int32_t semilla, const std::string& texto_iteraciones,
                                const std::string& texto_hormigas, const std::string& balance);
std::string SufijoSerieGreedy(std::int32_t semilla, const std::string& texto_iteraciones);

struct t_resumen_serie {
  std::int64_t ejecuciones = 0;
  std::int64_t con_soluciones = 0;
  bool alguna_rechazada = false;
  t_resultado_busqueda ultima;
  // The index of the last run made (-1: none), and how many runs were stopped under way.
  std::int64_t indice_ultima = -1;
  std::int64_t detenidas = 0;
};

using t_ejecucion_serie = std::function<t_resultado_busqueda(std::int64_t i, MessageSink& mensajes,
                                                             ReportSink& informes)>;

// Makes runs 0 .. cuantas - 1 on up to `trabajos` threads. A run that throws stops the series
// once every run before it has been passed on; the exception then reaches the caller. When
// `parar` turns true no further run starts; the runs started finish and are passed on. A run
// that ends with t_ejecucion_detenida (stopped under way, it wrote nothing) was not made: it
// passes nothing on, is counted in `detenidas`, and the runs after it are passed on as made.
t_resumen_serie EjecutarSerie(std::int64_t cuantas, unsigned trabajos, MessageSink& mensajes,
                              const t_ejecucion_serie& ejecutar,
                              const std::atomic<bool>* parar = nullptr);
