#pragma once
// The options of one run as the command line names them, and the run record they make. `run`
// and the studies share them, so a study's run is the very run `gorv-cli run` makes.

#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "busqueda.h"
#include "configuracion.h"
#include "registro.h"

inline constexpr int salida_con_soluciones = 0;
inline constexpr int salida_sin_soluciones = 1;
inline constexpr int salida_rechazo = 2;

struct t_opciones_ejecucion {
  std::string algorithm;
  std::string map_file;
  std::string solutions_file;
  int balance = 50;
  bool variable_lambda = false;
  std::string rule = "RT";
  double health = 1000.0;
  double resources = 2000.0;
  int iterations = 500;
  int ants = 20;
  bool local_search = false;
  int ls_rounds = 10;
  bool no_refine = false;
  int seed = 7777;
  std::optional<int> radius;
  bool stats = false;
  std::string settings_file;
  // Every how many iterations trace.csv gets the archive; 0: no trace.
  int trace = 0;
};

// The table of run values: each value a run takes from `run`'s options and a study's keys, one
// row each. The command line's options, the study reader's keys and checks and run.json's
// options are all made from it; which searches read a value is their registry row's list.
struct t_valor_ejecucion {
  enum class t_forma { entero, logico, real, regla, radio };
  const char* clave;  // `run`'s long option without its dashes, and the study key
  t_valor valor;
  t_forma forma;
  const char* ayuda;  // the option's help, with its default
  // The field, by its form (radio: the optional radius, regla: the rule's text).
  int t_opciones_ejecucion::*entero = nullptr;
  bool t_opciones_ejecucion::*logico = nullptr;
  double t_opciones_ejecucion::*real = nullptr;
  // The whole numbers a study takes, and `run` (whose search refuses the rest in its own words);
  // a maximum of INT32_MAX is none.
  std::int32_t minimo_estudio = INT32_MIN;
  std::int32_t minimo_run = INT32_MIN;
  std::int32_t maximo = INT32_MAX;
};
std::span<const t_valor_ejecucion> ValoresEjecucion();
// The row of a study key, or null.
const t_valor_ejecucion* ValorEjecucion(std::string_view clave);
bool LeeValor(std::string_view algoritmo, t_valor valor);

// The run record of these options; the solutions file defaults to the map's with ".sol".
t_parametros_gorv ParametrosDeOpciones(const t_opciones_ejecucion& o,
                                       const t_configuracion& configuracion);

// The settings file the options name, or tuk_GORV.ini beside the executable when none is.
std::filesystem::path FicheroConfiguracion(const t_opciones_ejecucion& o);

// The settings of FicheroConfiguracion. Throws ErrorFichero when a named file does not exist.
t_configuracion ConfiguracionDeOpciones(const t_opciones_ejecucion& o, MessageSink& mensajes);

// The exit status of runs: 2 when one was refused, else 0 when some saved solutions, else 1.
int EstadoSalida(std::int64_t ejecuciones_con_soluciones, bool rechazada);
// The exit status of one run.
int EstadoSalida(const t_resultado_busqueda& resultado);
