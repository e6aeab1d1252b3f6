// gorv-cli: the searches without a window, for experimenters and for tests.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "configuracion.h"
#include "errores.h"
#include "gorv.h"
#include "gorv4.h"
#include "serie.h"
#include "texto.h"
#include "variantes.h"

namespace {

constexpr int salida_con_soluciones = 0;
constexpr int salida_sin_soluciones = 1;
constexpr int salida_rechazo = 2;

using Entry = t_resultado_busqueda (*)(const t_parametros_gorv&, const t_configuracion&,
                                       MessageSink&, ReportSink*);

struct Algorithm {
  const char* name;
  Entry entry;
  const char* series_head;  // empty for GORV (the rule heads its names) and GreedyMO
};

constexpr Algorithm algorithms[] = {
    {"gorv", EjecutarGORV, ""},
    {"gorv4", EjecutarGORV4, ""},
    {"mono", EjecutarGORVmono, "monoGORV"},
    {"moacs", EjecutarMOACS, "MOACS"},
    {"biant", EjecutarBiAnt, "BiAnt"},
    {"greedy", EjecutarGreedyMO, ""},
};

const Algorithm& FindAlgorithm(const std::string& name) {
  for (const Algorithm& a : algorithms)
    if (name == a.name) return a;
  throw std::invalid_argument("unknown algorithm '" + name + "'");
}

class PrintedMessages : public MessageSink {
 public:
  void show(const std::string& text) override { std::cout << text << std::endl; }
};

struct Options {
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
  std::string seeds;
  std::optional<int> radius;
  bool stats = false;
  std::string settings_file;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

struct SeedRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t step = 1;
};

// "A:B" or "A:B:S"; throws std::invalid_argument.
SeedRange ParseSeeds(const std::string& text) {
  SeedRange range;
  const std::size_t first_colon = text.find(':');
  if (first_colon == std::string::npos)
    throw std::invalid_argument("--seeds takes FIRST:LAST or FIRST:LAST:STEP, not '" + text + "'");
  const std::size_t second_colon = text.find(':', first_colon + 1);
  range.first = ParsearEntero(text.substr(0, first_colon));
  range.last = ParsearEntero(text.substr(first_colon + 1, second_colon - first_colon - 1));
  if (second_colon != std::string::npos) range.step = ParsearEntero(text.substr(second_colon + 1));
  return range;
}

t_parametros_gorv Parameters(const Options& o, const t_configuracion& settings) {
  t_parametros_gorv p;
  p.fichero_mapa = o.map_file;
  p.tipo_lambda = o.variable_lambda ? "pLBD" : "aLBD";
  p.radio_zvo = o.radius.value_or(settings.cap_adquisicion_unidad);
  p.lambda = 1.0 - double(o.balance) / 100.0;
  p.regla_transicion = o.rule;
  p.salud_unidad = o.health;
  p.recursos_unidad = o.resources;
  p.num_iteraciones = o.iterations;
  p.num_hormigas = o.ants;
  p.busqueda_local = o.local_search;
  p.iteraciones_bl = o.ls_rounds;
  p.refinamiento = !o.no_refine;
  p.semilla = o.seed;
  p.fichero_soluciones =
      o.solutions_file.empty() ? CambiarExtension(o.map_file, ".sol") : o.solutions_file;
  p.estadisticas = o.stats;
  return p;
}

int Status(std::int64_t runs_with_solutions, bool refused) {
  if (refused) return salida_rechazo;
  return runs_with_solutions > 0 ? salida_con_soluciones : salida_sin_soluciones;
}

int RunOne(const Algorithm& algorithm, const t_parametros_gorv& p,
           const t_configuracion& settings) {
  PrintedMessages messages;
  const t_resultado_busqueda result = algorithm.entry(p, settings, messages, nullptr);
  return Status(result.num_soluciones > 0 ? 1 : 0, result.rechazada);
}

// The solutions-file suffix of one run of a series, as the parameters window names it.
std::string SeriesSuffix(const Algorithm& algorithm, const Options& o, std::int32_t seed,
                         const std::string& lambda_mode) {
  const std::string its = std::to_string(o.iterations);
  const std::string ants = std::to_string(o.ants);
  const std::string ls_tag = EtiquetaBusquedaLocal(o.local_search, std::to_string(o.ls_rounds));
  const std::string balance = EtiquetaBalance(o.balance);
  if (std::string(algorithm.name) == "greedy") return SufijoSerieGreedy(seed, its);
  if (std::string(algorithm.name) == "gorv")
    return SufijoSerieGORV(o.rule, ls_tag, seed, its, ants, balance, lambda_mode);
  if (std::string(algorithm.name) == "gorv4")
    return SufijoSerieVariante(o.rule, ls_tag, seed, its, ants, balance);
  return SufijoSerieVariante(algorithm.series_head, ls_tag, seed, its, ants, balance);
}

int RunSeries(const Algorithm& algorithm, const Options& o, t_parametros_gorv p,
              const t_configuracion& settings) {
  const SeedRange range = ParseSeeds(o.seeds);
  p.varias_ejecuciones = true;
  const std::string base_name = p.fichero_soluciones;
  PrintedMessages messages;
  const t_resumen_serie summary =
      EjecutarSerie(NumeroEjecucionesSerie(range.first, range.last), o.jobs, messages,
                    [&](std::int64_t i, MessageSink& run_messages, ReportSink& reports) {
                      t_parametros_gorv run = p;
                      run.semilla = SemillaSerie(range.first, range.step, i);
                      run.fichero_soluciones = CambiarExtension(
                          base_name, SeriesSuffix(algorithm, o, run.semilla, p.tipo_lambda));
                      return algorithm.entry(run, settings, run_messages, &reports);
                    });
  messages.show("END of Running. Close the Window to see the solutions");
  return Status(summary.con_soluciones, summary.alguna_rechazada);
}

}  // namespace

int main(int argc, char* argv[]) {
  CLI::App app{
      "gorv-cli: runs the route searches over a saved map file, without a window.\n"
      "Solutions and report files are written as the windows write them; report files "
      "land in the current folder.\nExit status: 0 solutions were saved, 1 none were "
      "found, 2 bad usage or a refused input."};
  app.require_subcommand(1);
  Options o;
  CLI::App* run = app.add_subcommand("run", "Run one search, or a series over seeds");
  run->add_option("ALGORITHM", o.algorithm,
                  "The search: gorv (GORV), gorv4 (four-objective GORV), mono (monoGORV), moacs "
                  "(MOACS), biant (BiAnt) or greedy (GreedyMO); each reads only the options it "
                  "searches with")
      ->required()
      ->check(CLI::IsMember({"gorv", "gorv4", "mono", "moacs", "biant", "greedy"}));
  run->add_option("MAPFILE", o.map_file, "The map file (.mpc)")->required();
  run->add_option("--solutions", o.solutions_file,
                  "Solutions file (default: MAPFILE with its extension changed to .sol)");
  run->add_option("--balance", o.balance,
                  "Criteria slider position 0..100 (default 50); lambda = 1 - P/100")
      ->check(CLI::Range(0, 100));
  run->add_flag("--variable-lambda", o.variable_lambda, "Lambda mode \"pLBD\" (default \"aLBD\")");
  run->add_option("--rule", o.rule, "Transition rule RT or RD (default RT)")
      ->check(CLI::IsMember({"RT", "RD"}));
  run->add_option("--health", o.health, "Unit health (default 1000)");
  run->add_option("--resources", o.resources, "Unit resources (default 2000)");
  run->add_option("--iterations", o.iterations, "Number of iterations (default 500)");
  run->add_option("--ants", o.ants, "Number of ants (default 20)");
  run->add_flag("--local-search", o.local_search, "Local search on (default off)");
  run->add_option("--ls-rounds", o.ls_rounds, "Local search attempts per solution (default 10)");
  run->add_flag("--no-refine", o.no_refine, "Final refinement off (default on)");
  run->add_option("--seed", o.seed, "Random seed (default 7777)");
  run->add_option("--seeds", o.seeds,
                  "A series over seeds FIRST:LAST[:STEP]: batch mode, one solutions file per "
                  "seed named after its parameters, report lines in seed order");
  run->add_option("--radius", o.radius,
                  "Visible/hidden radius (default: the unit's acquisition capability)");
  run->add_flag("--stats", o.stats, "Statistics report format");
  run->add_option("--settings", o.settings_file,
                  "Settings file (default: tuk_GORV.ini beside the executable)");
  run->add_option("--jobs", o.jobs, "Runs of a series side by side (default: all cores)")
      ->check(CLI::PositiveNumber);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : salida_rechazo;
  }

  try {
    PrintedMessages messages;
    std::filesystem::path settings_path = RutaConfiguracion();
    if (!o.settings_file.empty()) {
      settings_path = o.settings_file;
      if (!std::filesystem::exists(settings_path))
        throw ErrorFichero("The settings file '" + o.settings_file + "' does not exist.");
    }
    const t_configuracion settings = LeerConfiguracion(settings_path, messages);
    const t_parametros_gorv parameters = Parameters(o, settings);
    const Algorithm& algorithm = FindAlgorithm(o.algorithm);
    return o.seeds.empty() ? RunOne(algorithm, parameters, settings)
                           : RunSeries(algorithm, o, parameters, settings);
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return salida_rechazo;
  }
}
