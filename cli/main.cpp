// gorv-cli: the searches without a window, for experimenters and for tests.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifdef GORV_CON_DIBUJOS
#include <QGuiApplication>

#include "dibujos.h"
#endif

#include "calidad.h"
#include "calidad4.h"
#include "configuracion.h"
#include "ejecutor.h"
#include "errores.h"
#include "estadistica.h"
#include "estudio.h"
#include "exacto.h"
#include "fichero_mapa.h"
#include "fichero_seguro.h"
#include "fichero_soluciones.h"
#include "generador_mapas.h"
#include "geometria.h"
#include "informe_estudio.h"
#include "juicio.h"
#include "mapa_preparado.h"
#include "numeros.h"
#include "opciones.h"
#include "registro.h"
#include "registro_ejecucion.h"
#include "serie.h"
#include "texto.h"

namespace {

// Builds the ALGORITHM help from the registered searches that can make series. Each adds its own
// trailing comma, so the last character is turned into the semicolon that leads on to the closing
// words; this relies on at least one such search being registered.
std::string RunnableHelp() {
  std::string help = "The search:";
  for (const t_busqueda_registrada& b : Busquedas())
    if (b.HaceSeries()) help += std::string(" ") + b.id + " (" + b.titulo + "),";
  help.back() = ';';
  return help + " each reads only the options it searches with";
}

// Sends a search's messages to standard output. The flush after each line lets the progress of a
// long search be seen at once, also through a pipe.
class PrintedMessages : public MessageSink {
 public:
  void show(const std::string& text) override { std::cout << text << std::endl; }
  bool on_command_line() const override { return true; }
};

// Each line of the settings file that the reader does not take as written (an unknown section
// or key, a repeated key, a value it cannot read), as a warning on standard error, where it
// cannot mix with the figures scripts read from standard output. The reading stays as it was:
// old files rely on it. A file that cannot be read at all is the reader's to report.
void WarnAboutSettings(const std::filesystem::path& file) {
  std::vector<t_aviso_configuracion> problems;
  try {
    problems = RevisarFicheroConfiguracion(file);
  } catch (const ErrorFichero&) {
    return;
  }
  // A problem whose effect text is empty is passed over; each of the others gets one line with the
  // problem and its effect.
  for (const t_aviso_configuracion& problem : problems)
    if (!problem.efecto.empty())
      std::cerr << "warning: " << TextoAviso(file.string(), problem) << "; " << problem.efecto
                << std::endl;
}

// One object behind run, exact, quality and show: the parser demands exactly one command, so they
// can share fields such as csv without disturbing each other. In the text fields without a
// default, empty means that the option was not given.
struct Options : t_opciones_ejecucion {
  std::string seeds;
  // hardware_concurrency may return 0 when the number of cores is unknown, and a series needs at
  // least one job.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  // quality
  std::vector<std::string> solution_files;
  std::string reference_file;
  std::string reference_point;
  bool csv = false;
  std::string value;  // one column of the table alone, for scripts
  // Kept as text: the option's validator and RunQuality compare it with "2" and "4", and
  // PrintQuality puts it into a message.
  std::string objectives = "2";
  std::string reference_set;
};

// A single run gets no report sink, whereas RunSeries hands each run one of its own. The exit
// status is derived from the search's result.
int RunOne(const t_busqueda_registrada& search, const t_parametros_gorv& p,
           const t_configuracion& settings) {
  PrintedMessages messages;
  const t_resultado_busqueda result = search.entrada(p, settings, messages, nullptr);
  return EstadoSalida(result);
}

// The name pieces of a series' solutions files, from the options as given.
t_nombre_serie SeriesName(const Options& o, const t_parametros_gorv& p) {
  // Filled by position, so the order must match the fields of t_nombre_serie. The rule and the
  // lambda come from the parameters, the rest from the options.
  return {Texto(p.regla_transicion),
          Texto(p.tipo_lambda),
          EtiquetaBusquedaLocal(o.local_search, std::to_string(o.ls_rounds)),
          std::to_string(o.iterations),
          std::to_string(o.ants),
          EtiquetaBalance(o.balance)};
}

// Runs one search once per seed, with o.jobs as the number side by side. Each run works on its own
// copy of the parameters, while the prepared map is shared; `p` is taken by value, so the changes
// made here do not reach the caller.
int RunSeries(const t_busqueda_registrada& search, const Options& o, t_parametros_gorv p,
              const t_configuracion& settings) {
  const t_rango_semillas range = LeerRangoSemillas(o.seeds, "--seeds takes");
  p.varias_ejecuciones = true;
  // Kept apart because each run derives its own file from this name, by replacing its extension.
  const std::string base_name = p.fichero_soluciones;
  const t_nombre_serie name = SeriesName(o, p);
  // Every run searches the same map: it is set up once and shared by them.
  t_mapas_preparados maps;
  // The order matters: the map is noted, then set up, and only then asked for. `maps` stays in
  // scope until the series has ended, as the runs search what it prepared.
  maps.Anotar(search.id, p, settings);
  maps.Preparar();
  p.preparado = maps.Para(p, settings);
  PrintedMessages messages;
  const t_resumen_serie summary =
      EjecutarSerie(NumeroEjecucionesSerie(range.primera, range.ultima), o.jobs, messages,
                    [&](std::int64_t i, MessageSink& run_messages, ReportSink& reports) {
                      // A copy per run, since runs may go on at the same time and must not see
                      // each other's seed or file name.
                      t_parametros_gorv run = p;
                      // The seed follows from the range and the index alone, so it does not depend
                      // on which worker takes the run, or when.
                      run.semilla = SemillaSerie(range.primera, range.paso, i);
                      run.fichero_soluciones =
                          CambiarExtension(base_name, search.sufijo_serie(name, run.semilla));
                      return search.entrada(run, settings, run_messages, &reports);
                    });
  messages.show("End of the series: " + std::to_string(summary.con_soluciones) + " of " +
                std::to_string(summary.ejecuciones) + " runs saved solutions");
  // A refused run is passed on beside the count of successes, so that a refusal can be told from a
  // series that merely found nothing.
  return EstadoSalida(summary.con_soluciones, summary.alguna_rechazada);
}

// The exact front's default file: beside the map, named as the parameters window names it.
std::string ExactSolutionsFile(const Options& o) {
  // RunExact calls this for its early check and again for the save, so both concern the same file.
  return o.solutions_file.empty() ? CambiarExtension(o.map_file, sufijo_frente_exacto)
                                  : o.solutions_file;
}

// steady_clock does not jump when the system time is set. The conversion keeps fractions: 1500
// microseconds give 1.5.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The front, or nothing after printing why there is none.
std::optional<t_frente_exacto> ExactFront(const t_base_busqueda& board, double& milliseconds) {
  // Only the search is timed, as the map has been prepared before the call. The time is stored
  // even when the front turns out incomplete.
  const auto start = std::chrono::steady_clock::now();
  t_frente_exacto front = BuscarFrenteExacto(board);
  milliseconds = MillisecondsSince(start);
  // An incomplete front is dropped whole, since part of a front cannot stand as the exact one.
  if (front.estado != t_estado_exacto::completo) {
    std::cerr << MensajeExactoIncompleto(front.estado) << std::endl;
    return std::nullopt;
  }
  return front;
}

// Prepares the map, computes the front, prints it and saves it. A refused map or a search that did
// not complete gives the refusal status; an empty front gives the status for no solutions and
// writes no file.
int RunExact(const Options& o, const t_parametros_gorv& p, const t_configuracion& settings) {
  // Refused before the front is computed, which may take long.
  ComprobarSalida(ExactSolutionsFile(o), {o.map_file});
  PrintedMessages messages;
  t_base_busqueda board(settings, messages);
  if (!PrepararMapaExacto(board, p)) return salida_rechazo;
  double milliseconds = 0.0;
  const std::optional<t_frente_exacto> front = ExactFront(board, milliseconds);
  if (!front) return salida_rechazo;
  // std::fixed and the precision stay set on std::cout from here on; the costs below are not
  // affected, since FormatoGeneral turns them into text first.
  std::cout << "Exact front of " << o.map_file << ": " << front->soluciones.size()
            << " Pareto-optimal paths in " << std::fixed << std::setprecision(1) << milliseconds
            << " ms, " << front->etiquetas << " labels, budgets "
            << (front->con_presupuestos ? "binding" : "not binding") << std::endl;
  if (front->soluciones.empty()) {
    std::cout << "No solution has been found" << std::endl;
    return salida_sin_soluciones;
  }
  std::cout << "Ff\tFs\tSteps" << std::endl;
  // Steps are the moves between cells, one fewer than the cells: a path of 5 cells has 4 steps.
  for (const t_solucion& s : front->soluciones)
    std::cout << FormatoGeneral(s.ff) << '\t' << FormatoGeneral(s.fs) << '\t' << s.camino.size() - 1
              << std::endl;
  const std::string file = ExactSolutionsFile(o);
  GuardarFrenteExacto(*front, file);
  std::cout << "Saved to " << file << std::endl;
  return salida_con_soluciones;
}

// "FF,FS"; throws std::invalid_argument.
t_punto_coste ParsePoint(const std::string& text) {
  // Throws whenever it is called; a missing comma and an unreadable number thus get the same
  // message, with the whole text in it.
  const auto refuse = [&] {
    throw std::invalid_argument("--ref takes exact, union or FF,FS (two numbers), not '" + text +
                                "'");
  };
  // Splits at the first comma: "120,35.5" gives ff 120 and fs 35.5.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) refuse();
  try {
    return {double(ParsearReal(text.substr(0, comma))),
            double(ParsearReal(text.substr(comma + 1)))};
  } catch (const std::exception&) {
    refuse();
  }
  // Not reached, as refuse() throws, but the compiler cannot be sure of that and the path needs a
  // return.
  return {};
}

// --ref: "exact", "union" (over the exact front and the possible points of the files judged) or
// FF,FS.
t_punto_coste ReferencePoint(const t_juicio& judge, const Options& o) {
  // The form starts out as the one that serves "exact", so only the other two cases set it.
  // `judged` gets points for "union" alone.
  t_forma_referencia form;
  std::vector<t_punto_coste> judged;
  if (o.reference_point == "union") {
    form.tipo = t_forma_referencia::t_tipo::conjunta;
    for (const std::string& file : o.solution_files) {
      try {
        const std::vector<t_punto_coste> points = judge.Posibles(file);
        judged.insert(judged.end(), points.begin(), points.end());
      } catch (const ErrorFichero&) {
        // Judging it says why; the union is over the files that can be judged.
      }
    }
  } else if (o.reference_point != "exact") {
    // Whatever is neither of the two words has to be a point; ParsePoint refuses the rest with a
    // message that names all three forms.
    form = {t_forma_referencia::t_tipo::dada, ParsePoint(o.reference_point)};
  }
  return PuntoReferencia(form, judge.exacto, judged);
}

// One row of the quality table, tab- or comma-separated.
void PrintRow(const std::vector<std::string>& cells, bool csv) {
  // The separator goes before each cell but the first. Cells are written as they are, so one that
  // contains a comma must arrive already quoted, as ShowSolutions sends it.
  for (std::size_t i = 0; i < cells.size(); ++i)
    std::cout << (i ? (csv ? "," : "\t") : "") << cells[i];
  std::cout << std::endl;
}

// Infinite values as "-" in the table; in CSV every number as the text that reads back exact.
std::string Number(double value, bool csv) {
  // CSV is settled first, so an infinite value goes to TextoExacto there and becomes "-" only in
  // the table.
  if (csv) return TextoExacto(value);
  return std::isfinite(value) ? FormatoGeneral(value, 7) : std::string("-");
}

// The quality table of the files, each valued by `judge`(its index), which throws ErrorFichero
// for a file it cannot judge: with --value one column, a line per file; else the `head` line,
// the table and, over several files, their median and IQR. Every file that can be judged is;
// those that cannot are listed after the others, exit 2.
template <std::size_t N, typename Judge>
int PrintQuality(const Options& o, const std::array<const char*, N>& names,
                 const std::string& head, Judge&& judge) {
  // The position of the --value column in this table, or names.size() if it is not there. The
  // parser accepts the columns of both tables, so a name that belongs only to the other one gets
  // as far as the test below.
  const std::size_t chosen =
      std::size_t(std::find(names.begin(), names.end(), o.value) - names.begin());
  if (!o.value.empty() && chosen == names.size())
    throw std::invalid_argument("--value " + o.value + " is not a column of the " +
                                o.objectives + "-objective table");
  std::vector<std::string> unjudged;
  // Only ErrorFichero is held back, as a matter of that one file: its text is kept for the verdict
  // and the file yields nothing. Other exceptions leave the function and end the command.
  const auto judged = [&](std::size_t i) -> std::optional<std::array<double, N>> {
    try {
      return judge(i);
    } catch (const ErrorFichero& error) {
      unjudged.push_back(error.what());
      return std::nullopt;
    }
  };
  // Called last, so the reasons follow the figures. One unjudged file among many is enough for the
  // refusal status, although the values of the others have been printed.
  const auto verdict = [&] {
    if (unjudged.empty()) return salida_con_soluciones;
    std::cerr << unjudged.size() << " of " << o.solution_files.size()
              << " files could not be judged:" << std::endl;
    for (const std::string& why : unjudged) std::cerr << "  " << why << std::endl;
    return salida_rechazo;
  };
  if (!o.value.empty()) {
    // A line per file still, so that the lines match the files: nan for one not judged.
    for (std::size_t i = 0; i < o.solution_files.size(); ++i) {
      const auto values = judged(i);
      std::cout << (values ? TextoExacto((*values)[chosen]) : "nan") << std::endl;
    }
    return verdict();
  }
  std::cout << head << std::endl;
  std::vector<std::string> header{"file"};
  header.insert(header.end(), names.begin(), names.end());
  PrintRow(header, o.csv);
  // One list per column, filled only from judged files; the median and IQR below therefore leave
  // the others out.
  std::vector<std::vector<double>> columns(names.size());
  for (std::size_t i = 0; i < o.solution_files.size(); ++i) {
    const auto values = judged(i);
    if (!values) continue;
    std::vector<std::string> row{o.solution_files[i]};
    for (std::size_t k = 0; k < values->size(); ++k) {
      columns[k].push_back((*values)[k]);
      row.push_back(Number((*values)[k], o.csv));
    }
    PrintRow(row, o.csv);
  }
  // A judged file adds a value to each column, so the first column tells how many there are. For a
  // single file the median would only repeat its row.
  if (columns[0].size() > 1) {
    std::vector<std::string> median{"median"}, iqr{"iqr"};
    for (const std::vector<double>& column : columns) {
      const t_resumen summary = Resumen(column);
      median.push_back(Number(summary.mediana, o.csv));
      iqr.push_back(Number(summary.iqr, o.csv));
    }
    PrintRow(median, o.csv);
    PrintRow(iqr, o.csv);
  }
  return verdict();
}

// "a, b, c, d"
std::string PointText(const t_punto4& point) {
  std::string text;
  for (const double v : point) text += (text.empty() ? "" : ", ") + FormatoGeneral(v);
  return text;
}

// The four-objective table: every file's possible paths valued in the four objectives on the
// map set up as for two, against the reference set of --reference-set or, without it, the
// non-dominated union of the files judged.
int RunQuality4(const Options& o, const t_parametros_gorv& p, const t_configuracion& settings) {
  // Refused before the map is prepared, so the wrong combination costs no time.
  if (!o.reference_file.empty() || !o.reference_point.empty())
    throw std::invalid_argument(
        "--reference and --ref belong to the exact two-objective front; with --objectives 4 the "
        "files are judged against --reference-set FILE or the union of the files judged");
  PrintedMessages messages;
  t_juicio judge(settings, messages);
  if (!PrepararMapaExacto(judge.tablero, p)) return salida_rechazo;
  // Stays empty when there is no --reference-set. The first judging then serves only to get each
  // file's possible points, and the indicators are worked out again once the union is known.
  t_referencia4 reference;
  if (!o.reference_set.empty()) {
    // Dominated points are dropped first, so the file given may contain them without their
    // becoming part of the reference.
    reference = Referencia4(NoDominados4(LeerConjunto4(o.reference_set)));
    if (reference.puntos.empty()) {
      std::cerr << "The reference set '" << o.reference_set
                << "' holds no point: there is nothing to compare with." << std::endl;
      return salida_sin_soluciones;
    }
  }
  // Each file read once: without a reference set its possible points make the union first.
  std::vector<std::optional<t_calidad4>> judged(o.solution_files.size());
  // Runs parallel to `judged`: where judged[i] is empty, why[i] holds the reason.
  std::vector<std::string> why(o.solution_files.size());
  std::vector<t_punto4> all;
  for (std::size_t i = 0; i < o.solution_files.size(); ++i) {
    try {
      judged[i] = judge.Juzgar4(o.solution_files[i], reference);
      all.insert(all.end(), judged[i]->posibles.begin(), judged[i]->posibles.end());
    } catch (const ErrorFichero& error) {
      why[i] = error.what();
    }
  }
  if (o.reference_set.empty()) {
    // The possible points of all the files that could be judged, less the dominated ones, become
    // the reference. `all` is not needed again, so it is moved.
    reference = Referencia4(NoDominados4(std::move(all)));
    if (reference.puntos.empty()) {
      std::cerr << "No file judged holds a path possible on this map: there is no union to "
                   "compare with."
                << std::endl;
      return salida_sin_soluciones;
    }
    // Values each file anew from the points already held, now against the union. The new result is
    // built before it replaces the old one, which is why the points can be moved out of it here.
    for (std::optional<t_calidad4>& q : judged)
      if (q) q = Calidad4(std::move(q->posibles), q->soluciones, reference);
  }
  const t_escala4& scale = reference.escala;
  std::ostringstream head;
  // The head states the reference and its scale: the union changes with the files given, so
  // figures from two calls can be compared only if these agree.
  head << "# reference set: " << reference.puntos.size() << " points, "
       << (o.reference_set.empty() ? "the non-dominated union of the files judged"
                                   : "from " + o.reference_set)
       << "; ideal " << PointText(scale.ideal) << "; nadir " << PointText(scale.nadir) << " ("
       << nombres_objetivos4[0] << ", " << nombres_objetivos4[1] << ", " << nombres_objetivos4[2]
       << ", " << nombres_objetivos4[3] << ")";
  return PrintQuality(o, columnas_calidad4, head.str(), [&](std::size_t i) {
    // Throws the stored reason again, so PrintQuality lists a file that failed in the first pass
    // like one that fails while it is being judged.
    if (!judged[i]) throw ErrorFichero(why[i]);
    return ValoresCalidad4(*judged[i]);
  });
}

// For two objectives the judge is prepared with the exact front, computed or taken from
// --reference, and each file is valued while the table is printed. Four objectives branch off
// first, since they are judged without an exact front.
int RunQuality(const Options& o, const t_parametros_gorv& p, const t_configuracion& settings) {
  if (o.objectives == "4") return RunQuality4(o, p, settings);
  if (!o.reference_set.empty())
    throw std::invalid_argument("--reference-set goes with --objectives 4");
  PrintedMessages messages;
  t_juicio judge(settings, messages);
  // A refused map returns without a further line from here; the other two failures print the
  // judge's reason. An empty front gives the status for no solutions, not the one for a refusal.
  switch (PrepararJuicio(judge, p, o.reference_file)) {
    case t_estado_juicio::listo: break;
    case t_estado_juicio::mapa_rechazado: return salida_rechazo;
    case t_estado_juicio::exacto_incompleto:
      std::cerr << judge.motivo << std::endl;
      return salida_rechazo;
    case t_estado_juicio::sin_frente:
      std::cerr << judge.motivo << std::endl;
      return salida_sin_soluciones;
  }
  // Replaces the reference point that the preparation left in the judge, so it has to come after
  // the preparation and before the first file is judged.
  if (!o.reference_point.empty()) judge.referencia = ReferencePoint(judge, o);
  std::ostringstream head;
  head << "# exact front: " << judge.exacto.size() << " points; hypervolume reference point "
       << FormatoGeneral(judge.referencia.ff) << ", " << FormatoGeneral(judge.referencia.fs);
  return PrintQuality(o, columnas_calidad, head.str(), [&](std::size_t i) {
    return ValoresCalidad(judge.Juzgar(o.solution_files[i]));
  });
}

// "(x,y) (x,y) ...": each cell by its column and row as the file holds them, origin first.
std::string CellsText(const t_camino& path) {
  std::string text;
  for (const t_celda& c : path)
    text += (text.empty() ? "(" : " (") + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
  return text;
}

// The file's solutions in its order, with the totals its cells give: the resources spent and
// the health lost along the path, step by step as a search sums them.
int ShowSolutions(const std::string& file, bool csv) {
  const t_fichero_soluciones read = LeerSolucionesCompletas(file);
  // The line with # is for the table alone: in CSV the header has to come first. A lambda of 0 is
  // not mentioned.
  if (!csv)
    std::cout << "# " << file << ": " << read.frente.num_soluciones
              << (read.frente.num_soluciones == 1 ? " solution" : " solutions")
              << (read.lambda != 0.0 ? ", lambda " + FormatoGeneral(read.lambda) : "") << std::endl;
  PrintRow({"index", "ff", "fs", "resources", "health", "length", "cells"}, csv);
  for (std::size_t k = 0; k < read.frente.soluciones.size(); ++k) {
    const t_solucion& s = read.frente.soluciones[k];
    // The index of the last cell, so that 0 to `last` spans the whole path. The size is made
    // signed before 1 is taken away: an empty path gives -1 and not a huge unsigned number.
    const auto last = std::int32_t(s.camino.size()) - 1;
    const std::string cells = CellsText(s.camino);
    // The length counts cells, where the Steps column of RunExact counts moves. In CSV the cells
    // are quoted, because "(3,7) (4,7)" has commas of its own.
    PrintRow({std::to_string(k), Number(s.ff, csv), Number(s.fs, csv),
              Number(CosteRecursosTramo(s.camino, 0, last), csv),
              Number(CosteSaludTramo(s.camino, 0, last), csv), std::to_string(s.camino.size()),
              csv ? "\"" + cells + "\"" : cells},
             csv);
  }
  return salida_con_soluciones;
}

// make-map's options as given, by name; corners is a flag.
struct MakeMapOptions {
  std::string file;
  // Name and text of each option in the order the parser hands them over; they are interpreted
  // only in MakeMap.
  std::vector<std::pair<std::string, std::string>> given;
  bool corners = false;
};

// Makes the command's options from the rows of ClavesOpcionesMapa, so a new row there becomes an
// option without a change here. Apart from the flag, values are only collected as text at this
// stage.
void AddMakeMapOptions(CLI::App* command, MakeMapOptions& m) {
  command->add_option("OUT", m.file, "The map file to write (.mpc)")->required();
  for (const t_clave_mapa& k : ClavesOpcionesMapa()) {
    const std::string name = std::string("--") + k.clave;
    if (std::string_view(k.clave) == "corners") {
      command->add_flag(name, m.corners, k.ayuda);
      continue;
    }
    // The callback runs during the parse, after this function has returned. It therefore holds its
    // own copy of the row `k`, but `m` by reference, so the caller must keep `m` alive until then.
    command
        ->add_option_function<std::string>(
            name, [&m, k](const std::string& text) { m.given.emplace_back(k.clave, text); },
            k.ayuda)
        ->type_name(k.forma);
  }
  // Looked up by name after the loop, because get_option throws for an option that has not been
  // added.
  command->get_option("--rows")->required();
  command->get_option("--cols")->required();
  command->get_option("--corners")->excludes("--origin")->excludes("--target");
}

// Draws the map, refusing a bad option by its name, and writes it whole or not at all.
int MakeMap(const MakeMapOptions& m) {
  t_opciones_mapa options;
  // The try block is the body of the loop, so the handler still knows which option failed; the
  // first bad one ends the command.
  for (const auto& [name, text] : m.given) try {
      AsignarOpcionMapa(options, name, text);
    } catch (const std::invalid_argument& error) {
      std::cerr << "--" << name << ": " << error.what() << std::endl;
      return salida_rechazo;
    }
  // Checked before the map is drawn, as the drawing may take many tries.
  ComprobarSalida(m.file);
  const t_mapa_generado map = GenerarMapa(options);
  // The bytes are complete in memory before GuardarFichero is called, so a failure to draw the map
  // never leaves a started file.
  GuardarFichero(m.file, BytesMapa(map.tablero, map.num_filas, map.num_columnas));
  int enemies = 0;
  for (const auto& row : map.tablero)
    for (const t_celda& cell : row) enemies += cell.contenido == contenido_enemigo;
  std::cout << "Made " << m.file << ": " << map.num_filas << " rows x " << map.num_columnas
            << " columns, seed " << options.semilla << ", origin " << map.origen.columna << ","
            << map.origen.fila << ", target " << map.destino.columna << "," << map.destino.fila
            << ", " << enemies << (enemies == 1 ? " enemy" : " enemies") << "; joined at try "
            << map.intentos << " of at most " << max_intentos_mapa << std::endl;
  return 0;
}

// The option of a row of the table of run values, checked as `run` takes it: a negative count
// is the search's to refuse, in the window's words.
void AddValueOption(CLI::App* command, Options& o, const t_valor_ejecucion& v) {
  using t_forma = t_valor_ejecucion::t_forma;
  // The table row holds pointers to members: o.*v.entero is the very field of `o` that the option
  // will write. The row's form decides which pointer is used and which check applies.
  const std::string name = std::string("--") + v.clave;
  switch (v.forma) {
    case t_forma::entero:
      command->add_option(name, o.*v.entero, v.ayuda)
          ->check(WholeNumber(name, int(v.minimo_run), int(v.maximo)));
      break;
    case t_forma::logico: command->add_flag(name, o.*v.logico, v.ayuda); break;
    case t_forma::real: command->add_option(name, o.*v.real, v.ayuda)->check(RealNumber(name)); break;
    case t_forma::regla:
      command->add_option(name, o.rule, v.ayuda)->check(CLI::IsMember({"RT", "RD"}));
      break;
    case t_forma::radio:
      // The lower limit is that of int itself, so the parser only demands a whole number and
      // negative ones pass.
      command->add_option(name, o.radius, v.ayuda)
          ->check(WholeNumber(name, std::numeric_limits<int>::min()));
      break;
  }
}

// What shapes the map's front: the values the exact search reads.
bool ShapesTheMap(const t_valor_ejecucion& v) {
  // Splits the table in two: these rows go to run, exact and quality through AddMapOptions, the
  // others to run alone. No command may get a row from both sides, because CLI11 refuses a second
  // option of the same name.
  return LeeValor("exact", v.valor);
}

// The options the exact search and the quality report share with a run.
void AddMapOptions(CLI::App* command, Options& o) {
  // Called for three commands over the same `o`, which works because only one of them can be given
  // in a call.
  command->add_option("MAPFILE", o.map_file, "The map file (.mpc)")->required();
  for (const t_valor_ejecucion& v : ValoresEjecucion())
    if (ShapesTheMap(v)) AddValueOption(command, o, v);
  command->add_option("--settings", o.settings_file,
                      "Settings file (default: tuk_GORV.ini beside the executable)");
}

// Shared by the four study commands: each reads the fields it needs, and the rest keep their
// defaults.
struct StudyOptions {
  std::string file;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::string shard;
  // Optional because 0 is a valid index and must differ from no --job at all.
  std::optional<std::size_t> job;
  // report
  std::optional<std::string> baseline;
  double alpha = 0.05;
  bool allow_incomplete = false;
};

// "K/N" with 1 <= K <= N; throws std::invalid_argument.
std::pair<std::size_t, std::size_t> ParseShard(const std::string& text) {
  // Turns "2/4" into {2, 4}, which stands for the runs 1, 5, 9 and so on, those whose index modulo
  // 4 is 1.
  const std::size_t slash = text.find('/');
  const auto refuse = [&] {
    throw std::invalid_argument("--shard takes K/N with 1 <= K <= N, not '" + text + "'");
  };
  if (slash == std::string::npos) refuse();
  std::int32_t k = 0, n = 0;
  try {
    k = ParsearEntero(text.substr(0, slash));
    n = ParsearEntero(text.substr(slash + 1));
  } catch (const std::exception&) {
    refuse();
  }
  // Compared as signed numbers, before the conversion to size_t could turn -1 into a huge count.
  // 4/4 passes; 0/4 and 5/4 are refused.
  if (k < 1 || n < 1 || k > n) refuse();
  return {std::size_t(k), std::size_t(n)};
}

// Makes the runs still to do and sums them up. Runs refused by their search or made by another
// process are reported but leave the status at success; only failed ones change it.
int RunStudy(const StudyOptions& s) {
  const t_estudio study = LeerEstudio(s.file);
  t_opciones_estudio options;
  options.trabajos = s.jobs;
  options.ejecucion = s.job;
  // Assigns both halves at once. Without --shard they keep the defaults of t_opciones_estudio, as
  // they do with --job, which the parser does not let stand beside --shard.
  if (!s.shard.empty()) std::tie(options.parte, options.de) = ParseShard(s.shard);
  // Tells the study whether standard output is a terminal, as opposed to a file or a pipe.
  options.terminal = isatty(STDOUT_FILENO) != 0;
  const t_resumen_estudio summary = EjecutarEstudio(t_plan_estudio(study), options, std::cout);
  std::cout << summary.hechas << " runs made, " << summary.saltadas << " skipped as done";
  if (summary.rechazadas > 0)
    std::cout << ", " << summary.rechazadas << " refused by their search (see their run.json)";
  if (summary.fuera > 0) std::cout << ", " << summary.fuera << " made by another process";
  if (summary.fallidas > 0) std::cout << ", " << summary.fallidas << " failed: run the study again";
  std::cout << std::endl;
  return summary.fallidas > 0 ? salida_sin_soluciones : salida_con_soluciones;
}

// This program by an absolute path, for commands run from anywhere.
std::string ThisProgram(const char* argv0) {
  // On Linux this link names the running executable whatever argv[0] says. If it cannot be read,
  // argv[0] is completed from the current folder instead.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::absolute(argv0).string() : self.string();
}

int StudyJobs(const StudyOptions& s, const char* argv0) {
  const t_estudio study = LeerEstudio(s.file);
  // Standard output carries the commands and nothing else, one to a line, so that it can be fed
  // straight to another program.
  for (const std::string& command : OrdenesPendientes(t_plan_estudio(study), ThisProgram(argv0)))
    std::cout << command << "\n";
  std::cout << std::flush;
  return salida_con_soluciones;
}

// Comes in two builds. With pictures the report is made in this process; without them the process
// first tries to become gorv-report, and makes a report without pictures itself only if that
// fails.
int StudyReport(const StudyOptions& s, int argc, char* argv[]) {
  const t_estudio study = LeerEstudio(s.file);
#ifdef GORV_CON_DIBUJOS
  // The pictures' text needs a GUI application, which needs no screen on this platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Created after the platform variable is set, because Qt reads it on construction, and in scope
  // for as long as the pictures are being drawn.
  QGuiApplication application(argc, argv);
  const t_informe report =
      InformarEstudio(t_plan_estudio(study), s.baseline, s.alpha, DibujarFiguras, std::cout,
                      DibujarRangosEstudio);
#else
  // The program that draws, beside this one, makes the report with its pictures.
  const std::filesystem::path drawer =
      std::filesystem::path(ThisProgram(argv[0])).parent_path() / "gorv-report";
  // The same arguments with another program's path in front. execv wants the list ended by a null
  // pointer and does not change the strings, hence the const_cast.
  std::vector<char*> arguments(argv, argv + argc);
  arguments[0] = const_cast<char*>(drawer.c_str());
  arguments.push_back(nullptr);
  // Text still in the buffer would be lost when execv replaces the process. On success execv does
  // not return, so what follows it is reached only when it failed.
  std::cout << std::flush;
  ::execv(drawer.c_str(), arguments.data());
#ifdef GORV_INFORME_APARTE
  // A build with pictures has it there; a copy of gorv-cli alone still reports.
  std::cerr << "Cannot start " << drawer.string() << " (" << std::strerror(errno)
            << "): the report is written without its pictures." << std::endl;
#endif
  // A null pointer takes the place of the drawing function, so this report is made without
  // pictures.
  const t_informe report =
      InformarEstudio(t_plan_estudio(study), s.baseline, s.alpha, nullptr, std::cout);
#endif
  if (report.faltan == 0) return salida_con_soluciones;
  // The total is the sum of both counts: 3 missing and 17 judged read as "3 of 20".
  std::cerr << report.faltan << " of " << report.faltan + report.juzgadas
            << " runs are missing or stale: the report leaves them out" << std::endl;
  return s.allow_incomplete ? salida_con_soluciones : salida_sin_soluciones;
}

// Per map and label, how many runs are in each state; 0 only when every run is done.
int StudyStatus(const StudyOptions& s) {
  const t_estudio study = LeerEstudio(s.file);
  // The order fixes the printed columns, and `hecha` must stay first because the exit status reads
  // totals[0]. The list has to name every state that Estado can return, since the position found
  // is used as an index.
  const std::vector<t_estado_ejecucion> states = {
      t_estado_ejecucion::hecha, t_estado_ejecucion::obsoleta, t_estado_ejecucion::rota,
      t_estado_ejecucion::falta};
  // One row per map and search in a flat list, at map * searches + search: with 3 searches, map 1
  // and search 2 have row 5.
  std::vector<std::vector<std::size_t>> counts(study.mapas.size() * study.busquedas.size(),
                                               std::vector<std::size_t>(states.size(), 0));
  std::vector<std::size_t> totals(states.size(), 0);
  const t_plan_estudio plan(study);
  for (const t_ejecucion_plan& e : plan.ejecuciones) {
    const std::size_t state =
        std::size_t(std::find(states.begin(), states.end(), plan.Estado(e)) -
                    states.begin());
    ++counts[e.mapa * study.busquedas.size() + e.busqueda][state];
    ++totals[state];
  }
  const auto row = [&](const std::string& map, const std::string& label,
                       const std::vector<std::size_t>& n) {
    std::cout << map << '\t' << label;
    for (const std::size_t c : n) std::cout << '\t' << c;
    std::cout << '\n';
  };
  std::cout << "map\tlabel";
  for (const t_estado_ejecucion state : states) std::cout << '\t' << Texto(state);
  std::cout << '\n';
  // Walks the counts in the order they were laid out, not the runs, so a pair without runs would
  // still show, as zeros.
  for (std::size_t m = 0; m < study.mapas.size(); ++m)
    for (std::size_t b = 0; b < study.busquedas.size(); ++b)
      row(NombreMapa(study.mapas[m]), study.busquedas[b].etiqueta,
          counts[m * study.busquedas.size() + b]);
  row("all", "all", totals);
  std::cout << std::flush;
  return totals[0] == plan.ejecuciones.size() ? salida_con_soluciones
                                                       : salida_sin_soluciones;
}

// `import-terrain` is gorv-terrain's, beside this program: it links GDAL, which no other
// command loads. It takes this process's place, so its output and exit status are the command's.
int ImportTerrain(int argc, char* argv[]) {
  const std::filesystem::path importer =
      std::filesystem::path(ThisProgram(argv[0])).parent_path() / "gorv-terrain";
  // The path of gorv-terrain takes the place of the program's name, and argv + 2 leaves out
  // "import-terrain" itself. main calls this only with argc of at least 2, which keeps the range
  // valid.
  std::vector<char*> arguments{const_cast<char*>(importer.c_str())};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  arguments.push_back(nullptr);
  ::execv(importer.c_str(), arguments.data());
  // Reached only when execv failed, as it does not return otherwise.
  std::cerr << "import-terrain needs " << importer.string() << ", which cannot be started ("
            << std::strerror(errno) << ")" << std::endl;
  return salida_rechazo;
}

}  // namespace

// Declares the commands, parses, then dispatches in two steps: show, make-map and the study
// commands run without the settings, while exact, quality and run first read them and turn the
// options into parameters. A standard exception from either step becomes its message on standard
// error and the refusal status.
int main(int argc, char* argv[]) {
  CLI::App app{
      "gorv-cli: runs the route searches over a saved map file, without a window, and judges "
      "their fronts against the exact one.\n"
      "Solutions and report files are written as the windows write them; report files "
      "land in the current folder.\nExit status: 0 solutions were saved, 1 none were "
      "found, 2 bad usage or a refused input."};
  app.require_subcommand(1);
  app.failure_message(PlainFailure);
  // Handed over before the parser sees the arguments, so gorv-terrain reads all of its own
  // options, --help included.
  if (argc >= 2 && std::string_view(argv[1]) == "import-terrain") return ImportTerrain(argc, argv);
  Options o;
  CLI::App* run = app.add_subcommand("run", "Run one search, or a series over seeds");
  run->add_option("ALGORITHM", o.algorithm, RunnableHelp())
      ->required()
      ->check(CLI::IsMember(IdsConSeries()));
  run->add_option("--solutions", o.solutions_file,
                  "Solutions file (default: MAPFILE with its extension changed to .sol)");
  // Only the rows that AddMapOptions leaves out; it adds the others to the same command further
  // down.
  for (const t_valor_ejecucion& v : ValoresEjecucion())
    if (!ShapesTheMap(v)) AddValueOption(run, o, v);
  run->add_option("--seed", o.seed, "Random seed (default 7777)")
      ->check(WholeNumber("--seed", std::numeric_limits<int>::min()));
  run->add_option("--seeds", o.seeds,
                  "A series over seeds FIRST:LAST[:STEP]: batch mode, one solutions file per "
                  "seed named after its parameters, report lines in seed order");
  run->add_option("--trace", o.trace,
                  "Also write trace.csv beside the solutions file: the archive's points "
                  "(iteration,ff,fs) after every EVERY-th iteration and after the last; the "
                  "run's other files stay as they are without it")
      ->type_name("EVERY")
      ->check(WholeNumber("--trace", 1));
  AddMapOptions(run, o);
  run->add_option("--jobs", o.jobs, "Runs of a series side by side (default: all cores)")
      ->check(WholeNumber("--jobs", 1u));

  CLI::App* exact = app.add_subcommand(
      "exact",
      "Compute the exact Pareto front of ff and fs over the moves the ants may make, and save "
      "it as a solutions file (lambda 0.5, safest first)");
  AddMapOptions(exact, o);
  exact->add_option(
      "--solutions", o.solutions_file,
      std::string("Solutions file (default: MAPFILE named with \"") + sufijo_frente_exacto + "\")");

  CLI::App* quality = app.add_subcommand(
      "quality",
      "Compare solutions files with the exact front of the map: per file the number of "
      "solutions, how many are exactly Pareto-optimal, how many are impossible on the map, the "
      "hypervolume ratio, the additive epsilon indicator, IGD and IGD+ (these four over the "
      "possible solutions, with costs recomputed from their paths; epsilon, IGD and IGD+ on the "
      "exact front's scale, each cost divided by the front's extent); with several files also "
      "their median and interquartile range");
  AddMapOptions(quality, o);
  quality->add_option("SOLFILE", o.solution_files, "Solutions files to judge")->required();
  quality->add_option("--reference", o.reference_file,
                      "Take the exact front from this solutions file (one `exact` wrote) "
                      "instead of computing it");
  quality->add_option("--ref", o.reference_point,
                      "Hypervolume reference point: exact (the default: 1.1 x the exact "
                      "front's worst ff and fs), union (1.1 x the worst ff and fs of the exact "
                      "front and the files' possible solutions) or FF,FS");
  quality->add_flag("--csv", o.csv,
                    "Comma-separated output for a spreadsheet, every number as the shortest text "
                    "that reads back as the same double");
  // The columns of both tables, each name once, because this check does not know which
  // --objectives goes with the --value. PrintQuality holds the name against the table in use.
  std::vector<std::string> quality_columns(columnas_calidad.begin(), columnas_calidad.end());
  for (const char* name : columnas_calidad4)
    if (std::find(quality_columns.begin(), quality_columns.end(), name) == quality_columns.end())
      quality_columns.push_back(name);
  quality
      ->add_option("--value", o.value,
                   "Print only this column, one line per file, as the shortest text that reads "
                   "back as the same double (a file without a possible solution: hv_ratio 0, "
                   "epsilon, igd and igd_plus inf); with --objectives 4 one of its columns")
      ->check(CLI::IsMember(quality_columns))
      ->excludes("--csv");
  quality
      ->add_option("--objectives", o.objectives,
                   "2 (the default): against the exact front of ff and fs; 4: each path valued "
                   "in the four objectives of GORV4 (resources, distance, health, visibility) "
                   "against a reference set, the columns solutions, in_union, infeasible, "
                   "hv_ratio, epsilon and igd_plus")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // In CLI11 an empty text from a validator means that the value is accepted; any other
            // text is the error to show.
            return text == "2" || text == "4" ? "" : "--objectives takes 2 or 4, not '" + text + "'";
          },
          "2|4"));
  quality->add_option("--reference-set", o.reference_set,
                      "With --objectives 4: the reference set, a CSV file with the header "
                      "resources,distance,health,visibility and a point a row (default: the "
                      "non-dominated union of the files judged)");

  std::string show_file;
  CLI::App* show = app.add_subcommand(
      "show",
      "Print a solutions file's solutions: index (from 0, as the viewer lists them), ff and fs as "
      "stored (monoGORV stores its combined cost as ff and -1 as fs), the resources spent and "
      "health lost along the path (summed from its cells), the number of cells and the cells as "
      "(x,y), origin first");
  show->add_option("SOLFILE", show_file, "The solutions file")->required();
  show->add_flag("--csv", o.csv,
                 "Comma-separated with a header, every number as the shortest text that reads back "
                 "as the same double, the cells in one quoted field");

  // Has to live in main's scope, because the callbacks that AddMakeMapOptions sets up write into
  // it during the parse.
  MakeMapOptions make_map_options;
  CLI::App* make_map = app.add_subcommand(
      "make-map",
      "Make a random map: the same options make the same bytes on every machine; origin and "
      "target are always joined (the exact front with the unit's default budgets is not "
      "empty), drawing again from the seed's next sub-seed until they are");
  AddMakeMapOptions(make_map, make_map_options);

  StudyOptions study_options;
  CLI::App* study = app.add_subcommand(
      "study",
      "Studies: every run of maps x searches x seeds named in a TOML file, each in a folder of "
      "its own beside the file, with the very files `run` writes");
  study->require_subcommand(1);
  // Adds a study command together with its STUDY argument, stored in the same field for each of
  // them, so the caller only has to add what is particular to the command.
  const auto study_command = [&](const char* name, const std::string& description) {
    CLI::App* command = study->add_subcommand(name, description);
    command->add_option("STUDY", study_options.file, "The study file (.toml)")->required();
    return command;
  };
  CLI::App* study_run = study_command(
      "run",
      "Make the runs of the study not done yet: missing, stale (made with other values than the "
      "study's now) or failed; each run is claimed by a lock while it is made, so several "
      "processes may run one study");
  study_run->add_option("--jobs", study_options.jobs, "Runs side by side (default: all cores)")
      ->check(WholeNumber("--jobs", 1u));
  // Kept in a variable so that --job can exclude it: a single index and a share of the indices
  // cannot both choose the runs.
  CLI::Option* shard =
      study_run->add_option("--shard", study_options.shard,
                            "K/N: only the runs whose index modulo N is K - 1 (a machine's share)");
  study_run->add_option("--job", study_options.job, "Only the run of this index (from 0)")
      ->check(WholeNumber("--job", std::size_t(0)))
      ->excludes(shard);
  CLI::App* study_jobs = study_command(
      "jobs", "Print one shell command per run not done yet, for GNU parallel or a cluster");
  CLI::App* study_report = study_command(
      "report",
      "Judge the done runs against each map's exact front (computed once into exact/) and write "
      "results.csv (a row per run: the indicators of `quality` and the seconds), summary.csv, "
      "summary.md and summary.tex (median and IQR per map and label, Wilcoxon rank-sum tests "
      "against a baseline with Holm's correction and +/-/= marks, and with two maps or more "
      "Friedman's test), per map in plots/ its attainment surfaces, hypervolume boxes and "
      "convergence as SVG and PNG with their numbers as CSV, and index.html showing it all, "
      "into the study's folder; missing runs are listed and left out");
  study_report->add_option("--baseline", study_options.baseline,
                           "The label every other is tested against (default, per map: the "
                           "label with the best median hv_ratio)");
  study_report
      ->add_option("--alpha", study_options.alpha, "Significance level of the marks (default 0.05)")
      ->check(RealNumber("--alpha", 0.0, 1.0));
  study_report->add_flag("--allow-incomplete", study_options.allow_incomplete,
                         "Exit 0 also when runs are missing or stale (they are left out and "
                         "listed either way; without it the exit status is then 1)");
  CLI::App* study_status = study_command(
      "status",
      "Per map and label, how many runs are done, stale (made with other values than the "
      "study's now, or over another map file), failed (a record or files not as written) and "
      "missing; exit status 0 only when every run is done");

  // Listed for the help only: main hands the command to gorv-terrain before parsing.
  app.add_subcommand("import-terrain",
                     "A map from an elevation raster (GeoTIFF, ESRI ASCII grid, any raster GDAL "
                     "reads); `import-terrain --help` lists its options")
      ->prefix_command();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives as a ParseError, with status 0; the library's error codes
    // are reduced to the refusal status.
    const int status = app.exit(error);
    return status == 0 ? 0 : salida_rechazo;
  }

  try {
    // parsed() is true only for a command that was given. The ones tested here do not use the
    // settings file, so a bad one cannot stop them.
    if (show->parsed()) return ShowSolutions(show_file, o.csv);
    if (make_map->parsed()) return MakeMap(make_map_options);
    if (study_run->parsed()) return RunStudy(study_options);
    if (study_jobs->parsed()) return StudyJobs(study_options, argv[0]);
    if (study_report->parsed()) return StudyReport(study_options, argc, argv);
    if (study_status->parsed()) return StudyStatus(study_options);
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return salida_rechazo;
  }

  try {
    // A file that cannot be settings is refused before any warning about its lines.
    MensajesGuardados reading;
    // What the reader has to say is held in `reading` and shown only after the warnings, once the
    // file has been accepted as settings.
    const t_configuracion settings = ConfiguracionDeOpciones(o, reading);
    WarnAboutSettings(FicheroConfiguracion(o));
    PrintedMessages messages;
    for (const std::string& message : reading.mensajes) messages.show(message);
    const t_parametros_gorv parameters = ParametrosDeOpciones(o, settings);
    // exact and quality leave here, before o.algorithm is looked up, because only run has the
    // argument that fills it.
    if (exact->parsed()) return RunExact(o, parameters, settings);
    if (quality->parsed()) return RunQuality(o, parameters, settings);
    const t_busqueda_registrada& search = Busqueda(o.algorithm);
    if (!o.seeds.empty() && o.trace > 0) {
      std::cerr << "--trace cannot go with --seeds: every run of the series would write the "
                   "same trace.csv. Trace single runs, or make a study, which traces each run "
                   "in its own folder."
                << std::endl;
      return salida_rechazo;
    }
    // Without --seeds this is a single run whose seed is already in `parameters`; with it,
    // RunSeries sets the seed of each run itself.
    return o.seeds.empty() ? RunOne(search, parameters, settings)
                           : RunSeries(search, o, parameters, settings);
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return salida_rechazo;
  }
}
