// The table of run values: each row's window control shows the options' value and reads it
// back, the controls' conversions and their errors, the run record the options make, and the
// defaults the options' help gives.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "run_values.h"
#include "valores.h"

namespace {

using t_forma = t_valor_ejecucion::t_forma;

// The settings' acquisition capability, unlike the record's default, shows where the radius
// comes from.
t_configuracion Settings() {
  t_configuracion c;
  c.cap_adquisicion_unidad = 11;
  return c;
}

// Options whose every run value is not its default.
t_opciones_ejecucion Changed() {
  t_opciones_ejecucion o;
  for (const t_valor_ejecucion& v : ValoresEjecucion()) {
    switch (v.forma) {
      case t_forma::entero: o.*v.entero += 7; break;
      case t_forma::logico: o.*v.logico = !(o.*v.logico); break;
      case t_forma::real: o.*v.real += 250.0; break;
      case t_forma::regla: o.rule = "RD"; break;
      case t_forma::radio: o.radius = 7; break;
    }
  }
  return o;
}

// What row v alone puts into a record from `o`.
std::string Put(const t_valor_ejecucion& v, const t_opciones_ejecucion& o) {
  t_parametros_gorv p;
  v.poner(o, Settings(), p);
  return RunValuesText(p);
}

const t_valor_ejecucion& Row(const char* key) {
  const t_valor_ejecucion* v = ValorEjecucion(key);
  if (v == nullptr) throw std::invalid_argument(std::string("no row ") + key);
  return *v;
}

}  // namespace

TEST(RunValues, EveryRowIsOneValueWithAWayIntoTheRecord) {
  std::set<std::string> keys;
  for (const t_valor_ejecucion& v : ValoresEjecucion()) {
    SCOPED_TRACE(v.clave);
    EXPECT_TRUE(keys.insert(v.clave).second) << "a key twice";
    EXPECT_EQ(ValorEjecucion(v.clave), &v);
    EXPECT_EQ(ValorEjecucion(v.valor), &v);
    ASSERT_NE(v.poner, nullptr);
    // It puts what the options hold: a changed value changes the record.
    EXPECT_NE(Put(v, Changed()), Put(v, t_opciones_ejecucion{}));
  }
  // The window's and the runs' own values, set by each their own way.
  for (t_valor own : {t_valor::mapa, t_valor::semilla, t_valor::enemigos_conocidos,
                      t_valor::pasos_enemigos, t_valor::soluciones, t_valor::varias_ejecuciones})
    EXPECT_EQ(ValorEjecucion(own), nullptr) << int(own);
  EXPECT_EQ(ValorEjecucion("seed"), nullptr);
}

// What the parameters window shows of a value is what it reads back, for the defaults it opens
// with and for any other value.
TEST(RunValues, EachControlShowsTheOptionsValueAndReadsItBack) {
  for (const t_valor_ejecucion& v : ValoresEjecucion()) {
    if (v.tipo_control == t_control::ninguno) continue;
    SCOPED_TRACE(v.clave);
    for (const t_opciones_ejecucion& o : {t_opciones_ejecucion{}, Changed()}) {
      const t_estado_control shown = EstadoDeControl(v, o, Settings());
      t_opciones_ejecucion back;
      back.radius = 99;  // what the control shows replaces it
      TomarDeControl(v, shown, back);
      EXPECT_EQ(Put(v, back), Put(v, o));
    }
  }
}

TEST(RunValues, ControlsConvertAsTheWindowShowsThem) {
  struct Case {
    const char* key;
    t_estado_control shown;
    const char* put;  // part of the record's text
  };
  const Case cases[] = {
      {"balance", {.posicion = 25}, "lambda 0.75,"},
      {"balance", {.posicion = 0}, "lambda 1,"},
      {"balance", {.posicion = 100}, "lambda 0,"},
      // The constant-lambda button: checked is the constant mode.
      {"variable-lambda", {.marcado = true}, "mode aLBD"},
      {"variable-lambda", {.marcado = false}, "mode pLBD"},
      {"rule", {.marcado = true}, "rule RT"},
      {"rule", {.marcado = false}, "rule RD"},
      {"no-refine", {.marcado = true}, "refine 1"},
      {"no-refine", {.marcado = false}, "refine 0"},
      {"local-search", {.marcado = true}, "local search 1"},
      {"health", {.texto = "900"}, "health 900,"},
      {"resources", {.texto = "0x10"}, "resources 16,"},
      {"radius", {.texto = "$10"}, "radius 16"},
      // A negative count is the search's to refuse, in its own words.
      {"iterations", {.texto = "-5"}, "iterations -5,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.put);
    t_opciones_ejecucion o;
    TomarDeControl(Row(c.key), c.shown, o);
    EXPECT_NE(Put(Row(c.key), o).find(c.put), std::string::npos) << Put(Row(c.key), o);
  }
}

TEST(RunValues, ALineEditWithoutAWholeNumberIsRefusedInTheWindowsWords) {
  for (const auto& [key, text] : {std::pair{"ants", "7OO"}, std::pair{"health", "1.5"},
                                  std::pair{"radius", ""}, std::pair{"ls-rounds", "ten"}}) {
    t_opciones_ejecucion o;
    const t_opciones_ejecucion before = o;
    try {
      TomarDeControl(Row(key), {.texto = text}, o);
      ADD_FAILURE() << key << " took '" << text << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
    EXPECT_EQ(Put(Row(key), o), Put(Row(key), before)) << key << " changed";
  }
}

TEST(RunValues, TheRecordOfTheOptions) {
  t_opciones_ejecucion o = Changed();
  o.map_file = "maps/hill.mpc";
  o.balance = 25;
  o.seed = 123;
  o.trace = 5;
  t_parametros_gorv p = ParametrosDeOpciones(o, Settings());
  EXPECT_EQ(p.fichero_mapa, "maps/hill.mpc");
  EXPECT_EQ(p.fichero_soluciones, "maps/hill.sol");
  EXPECT_EQ(p.semilla, 123);
  EXPECT_EQ(p.traza_cada, 5);
  EXPECT_EQ(RunValuesText(p),
            "lambda 0.75, mode pLBD, rule RD, iterations 507, ants 27, local "
            "search 1, rounds 17, refine 0, stats 1, health 1250, resources 2250, radius 7");
  o.solutions_file = "out/run.sol";
  o.radius.reset();
  p = ParametrosDeOpciones(o, Settings());
  EXPECT_EQ(p.fichero_soluciones, "out/run.sol");
  EXPECT_EQ(p.radio_zvo, 11);  // the unit's acquisition capability
  // The record's own defaults are the options'.
  EXPECT_EQ(RunValuesText(ParametrosDeOpciones({}, {})), RunValuesText(t_parametros_gorv{}));
}

// The balance is divided in extended precision; the searches keep the float, which for every
// position is the one a double quotient gives.
TEST(RunValues, EveryBalanceGivesTheFloatOfTheDoubleQuotient) {
  for (int balance = 0; balance <= 100; ++balance) {
    t_opciones_ejecucion o;
    o.balance = balance;
    EXPECT_EQ(float(ParametrosDeOpciones(o, {}).lambda), float(1.0 - double(balance) / 100.0))
        << balance;
  }
}

// The help of `run`'s options names the default the options hold.
TEST(RunValues, TheHelpGivesTheDefault) {
  const t_opciones_ejecucion defaults;
  int numbers = 0;
  for (const t_valor_ejecucion& v : ValoresEjecucion()) {
    const std::string help = v.ayuda;
    const std::size_t at = help.find("(default ");
    if (at == std::string::npos) continue;
    const std::string given = help.substr(at + 9, help.find(')', at) - at - 9);
    SCOPED_TRACE(std::string(v.clave) + ": " + help);
    if (v.forma == t_forma::entero) {
      EXPECT_EQ(given, std::to_string(defaults.*v.entero));
      ++numbers;
    } else if (v.forma == t_forma::real) {
      EXPECT_EQ(std::stod(given), defaults.*v.real);
      ++numbers;
    } else if (v.forma == t_forma::regla) {
      EXPECT_EQ(given, defaults.rule);
    }
  }
  EXPECT_GE(numbers, 6);
}
