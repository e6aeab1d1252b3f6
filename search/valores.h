#pragma once
// The run values: each value a run takes from `run`'s options, a study's keys and the
// parameters window's controls is one row of one table. `gorv-cli`'s options, the study
// reader's keys and checks, run.json's options, the window's defaults and conversions, and the
// run record made from options are all made from it; which searches read a value is their
// registry rows' lists (registro.h). The values that are no run option (the map and solutions
// files, the seed, the enemies' dynamism, the several-runs mode) have no row: `run`, the study
// and the window each set them their own way, since a series gives every run its own seed and
// file.

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "busqueda.h"
#include "configuracion.h"
#include "registro.h"

// The options of one run as the command line names them. `run` and the studies share them, so
// a study's run is the very run `gorv-cli run` makes; their defaults are also the window's.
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

// How the parameters window shows a value.
enum class t_control {
  ninguno,       // it has no control: the window leaves the record's default
  entero,        // a line edit holding a whole number
  marca,         // a check box or radio button: checked is true (for the rule, RT)
  marca_negada,  // checked is false (for the rule, RD)
  deslizador,    // a slider's position
};

// What a window control shows: a line edit's text, a button's check, a slider's position.
struct t_estado_control {
  std::string texto = "";
  bool marcado = false;
  int posicion = 0;
};

struct t_valor_ejecucion {
  enum class t_forma { entero, logico, real, regla, radio };
  const char* clave;  // `run`'s long option without its dashes, and the study key
  t_valor valor;
  t_forma forma;
  const char* ayuda;  // the option's help, with its default
  // The field, by its form (radio: the optional radius, regla: the rule's text); its
  // initializer in t_opciones_ejecucion is the value's default everywhere.
  int t_opciones_ejecucion::*entero = nullptr;
  bool t_opciones_ejecucion::*logico = nullptr;
  double t_opciones_ejecucion::*real = nullptr;
  // The whole numbers a study takes, and `run` (whose search refuses the rest in its own words);
  // a maximum of INT32_MAX is none.
  std::int32_t minimo_estudio = INT32_MIN;
  std::int32_t minimo_run = INT32_MIN;
  std::int32_t maximo = INT32_MAX;
  // The parameters window's control: its member's name, which is also its object name, its
  // caption, and how it shows the value.
  const char* control = nullptr;
  // The text the parameters window shows on or beside that control, which also names the
  // control in its messages and labels the value in the study window's search editor.
  const char* leyenda = nullptr;
  t_control tipo_control = t_control::ninguno;
  // Puts the value of the options into the run record, where the searches read it.
  void (*poner)(const t_opciones_ejecucion& o, const t_configuracion& configuracion,
                t_parametros_gorv& p) = nullptr;
};
std::span<const t_valor_ejecucion> ValoresEjecucion();
// The row of a study key, or null.
const t_valor_ejecucion* ValorEjecucion(std::string_view clave);
// The row of a value, or null for one that is no run option.
const t_valor_ejecucion* ValorEjecucion(t_valor valor);
bool LeeValor(std::string_view algoritmo, t_valor valor);

// The run record of these options; the solutions file defaults to the map's with ".sol".
t_parametros_gorv ParametrosDeOpciones(const t_opciones_ejecucion& o,
                                       const t_configuracion& configuracion);

// Row v's value in `o` as its window control shows it; the radius given by none shows the
// unit's acquisition capability.
t_estado_control EstadoDeControl(const t_valor_ejecucion& v, const t_opciones_ejecucion& o,
                                 const t_configuracion& configuracion);
// Row v's value from what its window control shows, into `o`; std::invalid_argument ("'7OO'
// is not a valid integer value") when a line edit holds no whole number.
void TomarDeControl(const t_valor_ejecucion& v, const t_estado_control& estado,
                    t_opciones_ejecucion& o);
