// Whole four-objective runs: how they end, the files they leave and the command-line tool.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "gorv4.h"
#include "search_fixture.h"
#include "test_support.h"
#include "texto.h"

namespace {

// Takes its own copy, so a braced list of names can be passed. The comparisons with FilesIn depend
// on order, and a report name's leading "[" sorts ahead of the lowercase map and solutions names.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Keyed by bare file name, so comparing two of these maps checks both the set of files and their
// bytes, whichever folders they came from.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : FilesIn(dir)) contents[name] = ReadBytes(dir / name);
  return contents;
}

// The newline is dropped and a final line counts with or without one, so comparisons built on this
// do not see whether a report ends in a newline. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Joins fields with tabs. The separator is chosen by whether the line is still empty, so the first
// field must not be empty: {"7", "a"} gives "7", a tab, then "a".
std::string Tab(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
  return line;
}

// The parameter block that heads a new four-objective report, with the default settings.
std::vector<std::string> Block(const std::string& lambda, const std::string& kind, int enemies) {
  // Thirteen lines, so the first data line of a report has index 13. RHO and q0 show float values
  // widened to double: 0.1f prints as 0.100000001490116, not 0.1.
  return {"Parameters",
          "----------",
          "ALPHA=1  BETA=2  LAMBDA=" + lambda + "(" + kind + ")",
          "RHO=0.100000001490116  q0=0.400000005960464",
          "------------------------------------",
          "UNIT:",
          "resources = 2000  health = 1000  Adquisition Capability = 18",
          "------------------------------------",
          "ENEMY:",
          "Adquisition Capability = 18  num. known enemies = " + std::to_string(enemies),
          "---",
          "---",
          "Seed\tFf Cost\tFs Cost"};
}

// A report file of `data` lines under its block.
std::vector<std::string> Report(const std::vector<std::string>& block,
                                const std::vector<std::string>& data) {
  std::vector<std::string> lines = block;
  lines.insert(lines.end(), data.begin(), data.end());
  return lines;
}

// Starts with a tab so that it can follow the seed directly. The result has the same eight columns
// as DataLine, with a dash for each of the two costs and four objectives.
const std::string no_solution_values = "\t-\t-\t|4objs|\t-\t-\t-\t-";

// The expected data line: seed, the two costs, the "|4objs|" marker, then the four objectives. The
// costs pass through FormatoGeneral, so the comparison is on printed text and not on raw doubles.
std::string DataLine(std::int32_t seed, const t_solucion4& s) {
  return Tab({std::to_string(seed), FormatoGeneral(s.ff), FormatoGeneral(s.fs), "|4objs|",
              FormatoGeneral(s.recursos), FormatoGeneral(s.distancia), FormatoGeneral(s.salud),
              FormatoGeneral(s.visibilidad)});
}

std::string SavedMessage(std::int32_t n) {
  return std::to_string(n) + " Solutions Found and Saved. Close the Parameters Window to see them";
}

// Copies the bytes because the offset need not be aligned for a double. Nothing checks the length:
// the caller must ensure that offset + 8 does not pass the end.
double DoubleAt(const std::string& bytes, std::size_t offset) {
  double value;
  std::memcpy(&value, bytes.data() + offset, 8);
  return value;
}

std::int32_t IntAt(const std::string& bytes, std::size_t offset) {
  std::int32_t value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// The lambda of the file header and of every solution header.
std::vector<double> LambdasOf(const std::string& bytes) {
  // Read without a length check, so the file must hold at least its header. A file that does not
  // hold the lambda's 8 bytes at offset 16 must not be passed in.
  std::vector<double> lambdas{DoubleAt(bytes, 16)};
  // Walks the file in fixed-size records. It starts just after the file header and continues while
  // one whole record is left, which keeps both reads inside the buffer.
  for (std::size_t at = tamano_registro; at + tamano_registro <= bytes.size();) {
    lambdas.push_back(DoubleAt(bytes, at + 16));
    // A solution header opens with the number of records that follow it, so a count of 12 moves on
    // 13 records, the header included, to reach the next solution header.
    at += tamano_registro * (1 + std::size_t(IntAt(bytes, at)));
  }
  return lambdas;
}

// Keeps a copy of each report line in arrival order. Tests rely on that order to tell the "+r"
// line from the "+s" line.
class RecordedReports : public ReportSink {
 public:
  void append(const t_linea_informe& line) override { lines.push_back(line); }
  std::vector<t_linea_informe> lines;
};

// A run over a map saved into its own scratch folder, which also receives the reports.
struct Run4 {
  ScratchDir dir;
  MessageRecorder messages;
  // Settings and parameters are public so that a test can change them between construction and the
  // call. Saved() reads them again, so they must still describe the run whose solutions it loads.
  t_configuracion settings;
  t_parametros_gorv p;
  std::string map_name;

  // The name becomes the stem of the map and solutions files and the bracketed prefix of the
  // reports. The board needs at least one row, since the column count comes from row 0.
  explicit Run4(const t_tablero& board, const std::string& name = "trade") : map_name(name) {
    p.fichero_mapa = (dir / (name + ".mpc")).string();
    EscribirMapa(p.fichero_mapa, board, std::int32_t(board.size()), std::int32_t(board[0].size()));
    p.fichero_soluciones = (dir / (name + ".sol")).string();
    // These two counts reappear in the report names as "20it10a", so changing them means changing
    // the expected names too.
    p.num_iteraciones = 20;
    p.num_hormigas = 10;
  }

  // Report names carry no folder, so the run is made with the scratch folder as the working
  // directory. It can be called repeatedly on one object, in which case later runs meet the files
  // left by earlier ones.
  t_resultado_busqueda operator()(ReportSink* reports = nullptr) {
    InDirectory here(dir.path());
    return EjecutarGORV4(p, settings, messages, reports);
  }

  std::filesystem::path File(const std::string& name) const { return dir / name; }
  // Tag "_GORV4" and rest "RT_aLBD_20it10a_rs" on the map "trade" give "[trade]
  // BestF_GORV4_RT_aLBD_20it10a_rs.txt".
  std::string ReportName(const std::string& tag, const std::string& rest) const {
    return "[" + map_name + "] BestF" + tag + "_" + rest + ".txt";
  }

  // The saved solutions, each re-evaluated on the four objectives over the run's own map.
  std::vector<t_solucion4> Saved() {
    // A fresh search state is prepared with the run's settings, radius, known enemies and ant
    // count, so that the costs are recomputed independently of the state the run used.
    t_estado_gorv4 e(settings, messages);
    ChangeParameters(e, [&](t_parametros_gorv& q) {
      q.radio_zvo = p.radio_zvo;
      q.enemigos_conocidos = p.enemigos_conocidos;
      q.num_hormigas = p.num_hormigas;
    });
    // A failure here is recorded without stopping the helper, because the fatal ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_EQ(t_preparacion::lista, PrepararBusqueda4(e, p.fichero_mapa));
    std::vector<t_solucion4> saved;
    for (const t_solucion& s : LeerSoluciones(p.fichero_soluciones).frente.soluciones) {
      t_solucion4 s4;
      // Only the path is taken over from the file. The costs and the four objectives come from
      // evaluating it again, and file order is kept, so saved[0] is the first solution in the
      // file.
      s4.camino = s.camino;
      EvaluarSolucion4(e, s4);
      // Exact equality of doubles: evaluating the path again must reproduce the stored costs to
      // the last bit, not just closely.
      EXPECT_EQ(s.ff, s4.ff) << "the saved ff is the path's";
      EXPECT_EQ(s.fs, s4.fs) << "the saved fs is the path's";
      saved.push_back(s4);
    }
    return saved;
  }
};

}  // namespace

TEST(Gorv4Run, DominanceRuleReportsBothOrdersThenSavesSafestFirst) {
  Run4 run(Trade());
  run.p.regla_transicion = t_regla::dominancia;
  run.p.lambda = 0.7;  // overridden by the rule: every name and value says 0.5
  const t_resultado_busqueda result = run();
  // The dominance rule leaves two reports, one per ordering. Both end in "_rs", the mark for
  // lambda 0.5, although 0.7 was requested.
  const std::string by_r = run.ReportName("_GORV4_(+r)", "RD_aLBD_20it10a_rs");
  const std::string by_s = run.ReportName("_GORV4_(+s)", "RD_aLBD_20it10a_rs");
  EXPECT_EQ(Sorted({by_r, by_s, "trade.mpc", "trade.sol"}), FilesIn(run.dir.path()));

  const std::vector<t_solucion4> saved = run.Saved();
  ASSERT_GE(saved.size(), 2u) << "the map offers many trades";
  EXPECT_EQ(std::int32_t(saved.size()), result.num_soluciones);
  EXPECT_EQ(std::vector<std::string>{SavedMessage(result.num_soluciones)}, run.messages.messages);
  // 0.5 is exactly representable as a float and as a double, so no rounded value is needed here.
  for (const double lambda : LambdasOf(ReadBytes(run.p.fichero_soluciones))) EXPECT_EQ(0.5, lambda);
  for (std::size_t i = 1; i < saved.size(); ++i)
    EXPECT_LE(saved[i - 1].fs, saved[i].fs) << "ordered by fs, solution " << i;

  // The "+s" line is the first saved solution; the "+r" line one of least ff.
  const std::vector<std::string> block = Block("0.5", "aLBD", 1);
  // 7777 is the default seed, as this test never sets one. The whole report is the block plus this
  // single line.
  EXPECT_EQ(Report(block, {DataLine(7777, saved[0])}), Lines(ReadBytes(run.File(by_s))));
  const std::vector<std::string> r_lines = Lines(ReadBytes(run.File(by_r)));
  ASSERT_EQ(block.size() + 1, r_lines.size());
  EXPECT_EQ(block, std::vector<std::string>(r_lines.begin(), r_lines.end() - 1));
  double least_ff = saved[0].ff;
  for (const t_solucion4& s : saved) least_ff = std::min(least_ff, s.ff);
  // Several saved solutions may tie on the least ff, so the line may match any one of them, not
  // just the first.
  bool found = false;
  for (const t_solucion4& s : saved)
    found = found || (s.ff == least_ff && DataLine(7777, s) == r_lines.back());
  EXPECT_TRUE(found) << r_lines.back();

  // Through a report sink: "+r" first, then "+s", the same lines; no report file is written.
  Run4 held(Trade());
  // Copying the parameters brings over the rule and lambda but also the first run's paths. Both
  // paths must be redirected afterwards, or this run would write its solutions into the other
  // folder.
  held.p = run.p;
  held.p.fichero_mapa = held.File("trade.mpc").string();
  held.p.fichero_soluciones = held.File("trade.sol").string();
  RecordedReports reports;
  EXPECT_EQ(result.num_soluciones, held(&reports).num_soluciones);
  ASSERT_EQ(2u, reports.lines.size());
  EXPECT_EQ(by_r, reports.lines[0].fichero);
  EXPECT_EQ(by_s, reports.lines[1].fichero);
  EXPECT_EQ(r_lines.back(), reports.lines[0].linea);
  EXPECT_EQ(DataLine(7777, saved[0]), reports.lines[1].linea);
  EXPECT_EQ(block, Lines(reports.lines[0].bloque_parametros));
  EXPECT_EQ((std::vector<std::string>{"trade.mpc", "trade.sol"}), FilesIn(held.dir.path()));
}

TEST(Gorv4Run, CombinedRuleOrdersByTheObjectiveLambdaFavours) {
  struct Case {
    double lambda;
    std::string kind;
    bool by_ff;
    std::string mark;
    std::string lambda_text;
  };
  // Lambda above 0.5 gives the mark "_+r" and order by ff; below 0.5 it gives "_+s" and order by
  // fs. At exactly 0.5 the mark is "_rs" and the order is by fs.
  const Case cases[] = {
      {0.5, "aLBD", false, "_rs", "0.5"},
      {0.7, "aLBD", true, "_+r", "0.699999988079071"},
      {0.3, "aLBD", false, "_+s", "0.300000011920929"},
      // Lambda per ant weighs nothing by lambda, yet the name and the ordering still show it.
      {0.7, "pLBD", true, "_+r", "0.699999988079071"},
  };
  for (const Case& c : cases) {
    Run4 run(Trade());
    run.p.lambda = c.lambda;
    run.p.tipo_lambda = ModoLambdaDeTexto(c.kind);
    const t_resultado_busqueda result = run();
    const std::string name = run.ReportName("_GORV4", "RT_" + c.kind + "_20it10a" + c.mark);
    EXPECT_EQ(Sorted({name, "trade.mpc", "trade.sol"}), FilesIn(run.dir.path())) << c.mark;

    const std::vector<t_solucion4> saved = run.Saved();
    ASSERT_GE(saved.size(), 2u) << c.kind << " " << c.lambda;
    EXPECT_EQ(std::int32_t(saved.size()), result.num_soluciones);
    EXPECT_EQ(std::vector<std::string>{SavedMessage(result.num_soluciones)}, run.messages.messages);
    // Lambda goes through a float before it is stored, so the expected value is narrowed and
    // widened the same way: 0.7 becomes about 0.699999988, which is not equal to the double 0.7.
    for (const double lambda : LambdasOf(ReadBytes(run.p.fichero_soluciones)))
      EXPECT_EQ(double(float(c.lambda)), lambda) << c.kind << " " << c.lambda;
    for (std::size_t i = 1; i < saved.size(); ++i) {
      if (c.by_ff) {
        EXPECT_LE(saved[i - 1].ff, saved[i].ff) << c.kind << " " << c.lambda << ", " << i;
      } else {
        EXPECT_LE(saved[i - 1].fs, saved[i].fs) << c.kind << " " << c.lambda << ", " << i;
      }
    }
    // Under the combined rule the single report line describes the first saved solution, whichever
    // objective orders the file.
    EXPECT_EQ(Report(Block(c.lambda_text, c.kind, 1), {DataLine(7777, saved[0])}),
              Lines(ReadBytes(run.File(name))))
        << c.kind << " " << c.lambda;
  }
}

TEST(Gorv4Run, NoSolutionWritesADashedLineAndNoSolutionsFile) {
  struct Case {
    const char* rule;
    double lambda;
    bool batch;
    std::string rest;
    std::string lambda_text;
  };
  // Nothing is ordered, so the dominance rule keeps the lambda it was given.
  const Case cases[] = {
      {"RT", 0.5, false, "RT_aLBD_20it10a_rs", "0.5"},
      {"RD", 0.7, false, "RD_aLBD_20it10a_+r", "0.699999988079071"},
      {"RT", 0.5, true, "RT_aLBD_20it10a_rs", "0.5"},
  };
  for (const Case& c : cases) {
    Run4 run(WalledTarget(), "walled");
    run.p.regla_transicion = ReglaDeTexto(c.rule);
    run.p.lambda = c.lambda;
    run.p.varias_ejecuciones = c.batch;
    run.p.semilla = 31;
    // A marker left where the solutions would go. It must survive, which shows that a run without
    // solutions neither replaces nor deletes an earlier file.
    WriteBytes(run.p.fichero_soluciones, "an older file");
    const t_resultado_busqueda result = run();
    EXPECT_EQ(0, result.num_soluciones) << c.rest;
    EXPECT_EQ(c.batch ? std::vector<std::string>{}
                      : std::vector<std::string>{"No solution has been found"},
              run.messages.messages)
        << c.rest;
    // The tag is plain "_GORV4" for the dominance rule as well: with nothing found there is one
    // report instead of a "(+r)" and "(+s)" pair.
    const std::string name = run.ReportName("_GORV4", c.rest);
    EXPECT_EQ(Sorted({name, "walled.mpc", "walled.sol"}), FilesIn(run.dir.path())) << c.rest;
    // This map has no known enemies, hence the 0 in the block. The dashed line still carries the
    // run's seed, 31.
    EXPECT_EQ(Report(Block(c.lambda_text, "aLBD", 0), {"31" + no_solution_values}),
              Lines(ReadBytes(run.File(name))))
        << c.rest;
    EXPECT_EQ("an older file", ReadBytes(run.p.fichero_soluciones)) << c.rest;
  }
}

TEST(Gorv4Run, ZeroIterationsOrZeroAntsFindNothing) {
  // The pairs switch off one count at a time. The zero also shows in the name: the first case
  // writes "RT_aLBD_0it10a_rs".
  for (const auto& [iterations, ants] : {std::pair{0, 10}, {20, 0}}) {
    Run4 run(Trade());
    run.p.num_iteraciones = iterations;
    run.p.num_hormigas = ants;
    EXPECT_EQ(0, run().num_soluciones) << iterations << " it, " << ants << " ants";
    EXPECT_EQ(std::vector<std::string>{"No solution has been found"}, run.messages.messages);
    const std::string name = run.ReportName(
        "_GORV4", "RT_aLBD_" + std::to_string(iterations) + "it" + std::to_string(ants) + "a_rs");
    // A report is still written, but no solutions file is created.
    EXPECT_EQ(Sorted({name, "trade.mpc"}), FilesIn(run.dir.path()));
    EXPECT_EQ(Report(Block("0.5", "aLBD", 1), {"7777" + no_solution_values}),
              Lines(ReadBytes(run.File(name))));
  }
}

TEST(Gorv4Run, MapWithoutOriginOrTargetIsReportedAndWritesNothing) {
  t_tablero no_target = PaintedBoard(5, 5);
  no_target[4][0].contenido = contenido_origen;
  t_tablero no_origin = PaintedBoard(5, 5);
  no_origin[0][4].contenido = contenido_destino;
  // The three boards have only an origin, only a target, and neither. With two rules and batch
  // mode on and off that makes twelve runs, each in a fresh folder.
  for (const t_tablero& board : {no_target, no_origin, PaintedBoard(5, 5)})
    for (const char* rule : {"RT", "RD"})
      for (const bool batch : {false, true}) {
        Run4 run(board, "ends");
        run.p.regla_transicion = ReglaDeTexto(rule);
        run.p.varias_ejecuciones = batch;
        EXPECT_EQ(0, run().num_soluciones) << rule;
        // Shown in batch mode too.
        EXPECT_EQ(std::vector<std::string>{"There is no Origin or Destination Point in the Map "
                                           "saved in the File"},
                  run.messages.messages)
            << rule << " batch " << batch;
        EXPECT_EQ(std::vector<std::string>{"ends.mpc"}, FilesIn(run.dir.path())) << rule;
      }
}

TEST(Gorv4Run, RhoOutsideItsRangeIsRefusedBeforeTheMapIsRead) {
  // 0.2f is itself refused, while the default 0.1f and the 0.11f used below are accepted.
  for (const float rho : {0.2f, 0.5f, 0.0f, -0.1f}) {
    for (const bool map_exists : {true, false}) {
      Run4 run(Trade());
      run.settings.RHO = rho;
      // The constructor has already saved trade.mpc, which stays on disk while the path points
      // elsewhere. That is why the expected folder listing is the same in both cases.
      if (!map_exists) run.p.fichero_mapa = run.File("absent.mpc").string();
      // Refused for RHO even when the map is missing: the map is never opened.
      try {
        run();
        ADD_FAILURE() << rho << " was accepted";
      } catch (const std::invalid_argument& e) {
        // A position of 0 means that the text begins with "RHO = ". An exception of another type,
        // such as one about the missing map, would not be caught here and would fail the test.
        EXPECT_EQ(0u, std::string(e.what()).find("RHO = ")) << e.what();
      }
      EXPECT_TRUE(run.messages.messages.empty()) << rho;
      EXPECT_EQ(std::vector<std::string>{"trade.mpc"}, FilesIn(run.dir.path())) << rho;
    }
  }
  Run4 run(Trade());
  run.settings.RHO = 0.11f;
  EXPECT_GT(run().num_soluciones, 0) << "a value inside the range runs";
}

TEST(Gorv4Run, UnpaintedMapIsRefused) {
  t_tablero board = Trade();
  // One blank cell in an otherwise usable map is enough to have the whole map refused.
  board[1][6] = CeldaVacia();
  Run4 run(board);
  const t_resultado_busqueda result = run();
  EXPECT_EQ(0, result.num_soluciones);
  // This flag tells a refused map from a search that ran and found nothing, since both return zero
  // solutions.
  EXPECT_TRUE(result.rechazada);
  EXPECT_EQ(1u, run.messages.messages.size());
  EXPECT_EQ(std::vector<std::string>{"trade.mpc"}, FilesIn(run.dir.path()));
}

TEST(Gorv4Run, StatisticsFlagChangesNothing) {
  for (const char* rule : {"RT", "RD"}) {
    Run4 plain(Trade()), with_stats(Trade());
    plain.p.regla_transicion = with_stats.p.regla_transicion = ReglaDeTexto(rule);
    with_stats.p.estadisticas = true;
    EXPECT_EQ(plain().num_soluciones, with_stats().num_soluciones) << rule;
    EXPECT_EQ(plain.messages.messages, with_stats.messages.messages) << rule;
    // Comparing inside EXPECT_TRUE keeps the raw bytes of the files out of the failure output.
    EXPECT_TRUE(Contents(plain.dir.path()) == Contents(with_stats.dir.path())) << rule;
  }
}

TEST(Gorv4Run, SameSeedGivesByteIdenticalFiles) {
  struct Case {
    const char* rule;
    bool local_search;
    bool refinement;
    std::int32_t seed;
  };
  // The cases mix both rules with local search and refinement on and off, and include a negative
  // seed.
  const Case cases[] = {{"RT", false, true, 7777},
                        {"RT", true, true, 11},
                        {"RD", true, false, 12},
                        {"RD", false, true, -5}};
  for (const Case& c : cases) {
    Run4 first(Trade()), second(Trade());
    for (Run4* run : {&first, &second}) {
      run->p.regla_transicion = ReglaDeTexto(c.rule);
      run->p.busqueda_local = c.local_search;
      run->p.refinamiento = c.refinement;
      run->p.semilla = c.seed;
    }
    const std::int32_t n = first().num_soluciones;
    // Requires a real result, so that the comparison covers saved paths and not just two identical
    // dashed reports.
    EXPECT_GT(n, 0) << c.rule << " seed " << c.seed;
    EXPECT_EQ(n, second().num_soluciones);
    const auto files = Contents(first.dir.path());
    // The combined rule leaves the map, the solutions and one report. The dominance rule adds a
    // second report, making four.
    EXPECT_EQ(c.rule == std::string("RT") ? 3u : 4u, files.size()) << c.rule;
    EXPECT_TRUE(files == Contents(second.dir.path())) << c.rule << " seed " << c.seed;
  }
}

TEST(Gorv4Run, SeedsOfOneSetUpShareAReportAndBatchModeOnlySilences) {
  Run4 run(Trade()), batch(Trade());
  batch.p.varias_ejecuciones = true;
  for (const std::int32_t seed : {1, 2}) {
    // Both objects keep their folders from one seed to the next, so the second pass adds to the
    // report that the first one started.
    run.p.semilla = batch.p.semilla = seed;
    run();
    batch();
    // Each run rewrites the solutions file; only the report gathers the seeds.
    EXPECT_TRUE(Contents(run.dir.path()) == Contents(batch.dir.path())) << "seed " << seed;
  }
  EXPECT_EQ(2u, run.messages.messages.size());
  EXPECT_TRUE(batch.messages.messages.empty());
  const std::vector<std::string> lines =
      Lines(ReadBytes(run.File(run.ReportName("_GORV4", "RT_aLBD_20it10a_rs"))));
  // The block appears once and is followed by one line per seed: 13 + 2 = 15 lines, with the data
  // at indexes 13 and 14.
  ASSERT_EQ(Block("0.5", "aLBD", 1).size() + 2, lines.size());
  // rfind with position 0 can match only at the start, so this checks that the line begins with
  // the seed and a tab.
  EXPECT_EQ(0u, lines[13].rfind("1\t", 0)) << lines[13];
  EXPECT_EQ(0u, lines[14].rfind("2\t", 0)) << lines[14];
  // The solutions file holds only the last run, so Saved() can vouch for the line of seed 2 but
  // not for that of seed 1.
  EXPECT_EQ(DataLine(2, run.Saved()[0]), lines[14]);
}

// ---------------------------------------------------------------------------------------------
// The command-line tool

namespace {

// A folder with hills30 and an empty settings file, so that every setting is its default.
void Stage(const ScratchDir& dir) {
  std::filesystem::copy_file(std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc",
                             dir / "hills30.mpc");
  WriteBytes(dir / "settings.ini", "");
}

// Mirrors the tool's "--iterations 5 --ants 5" arguments and must be kept in step with them. Both
// file names are relative, so the search has to run inside a staged folder.
t_parametros_gorv Hills(std::int32_t seed, const std::string& solutions) {
  t_parametros_gorv p;
  p.fichero_mapa = "hills30.mpc";
  p.fichero_soluciones = solutions;
  p.num_iteraciones = 5;
  p.num_hormigas = 5;
  p.semilla = seed;
  return p;
}

}  // namespace

TEST(Gorv4Cli, RunWritesTheLibraryRunsFilesAndRepeats) {
  ScratchDir first, second, library;
  // The library folder gets settings.ini too, although the direct call is given its settings as an
  // object. Without it the folder contents could not compare equal.
  for (const ScratchDir* dir : {&first, &second, &library}) Stage(*dir);
  const std::string arguments =
      "run gorv4 hills30.mpc --iterations 5 --ants 5 --seed 3 --settings settings.ini";
  for (const ScratchDir* dir : {&first, &second}) {
    const Outcome run = Cli(dir->path(), arguments);
    EXPECT_EQ(0, run.status) << run.output;
  }
  EXPECT_EQ((std::vector<std::string>{"[hills30] BestF_GORV4_RT_aLBD_5it5a_rs.txt", "hills30.mpc",
                                      "hills30.sol", "settings.ini"}),
            FilesIn(first.path()));
  const auto files = Contents(first.path());
  EXPECT_TRUE(files == Contents(second.path())) << "two runs, the same files";
  EXPECT_GT(LeerSoluciones(first / "hills30.sol").frente.num_soluciones, 0);

  MessageRecorder messages;
  {
    // The scope limits the change of working directory to the search call. The default
    // t_configuracion passed there matches the empty settings file used by the tool.
    InDirectory here(library.path());
    EjecutarGORV4(Hills(3, "hills30.sol"), t_configuracion{}, messages);
  }
  EXPECT_TRUE(files == Contents(library.path())) << "the tool runs the library's search";
}

TEST(Gorv4Cli, SeedSeriesNamesOneSolutionsFilePerSeed) {
  ScratchDir dir, library;
  Stage(dir);
  Stage(library);
  // The range "1:2" includes both ends and runs seeds 1 and 2. Each solutions file then carries
  // its seed in its name, so the second run does not replace the first one's.
  const Outcome run = Cli(dir.path(),
                          "run gorv4 hills30.mpc --iterations 5 --ants 5 --seeds 1:2 "
                          "--settings settings.ini");
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_EQ(std::string::npos, run.output.find("Solutions Found and Saved")) << run.output;
  const std::string report = "[hills30] BestF_GORV4_RT_aLBD_5it5a_rs.txt";
  EXPECT_EQ(Sorted({report, "hills30 [RT,s1,5it,5a,rs].sol", "hills30 [RT,s2,5it,5a,rs].sol",
                    "hills30.mpc", "settings.ini"}),
            FilesIn(dir.path()));

  // The same as single batch runs of each seed, reported in seed order.
  MessageRecorder messages;
  {
    InDirectory here(library.path());
    for (const std::int32_t seed : {1, 2}) {
      // These short names differ from the tool's, so the solutions are compared file by file below
      // instead of by whole folder.
      t_parametros_gorv p = Hills(seed, "s" + std::to_string(seed) + ".sol");
      p.varias_ejecuciones = true;
      EjecutarGORV4(p, t_configuracion{}, messages);
    }
  }
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(ReadBytes(library / "s1.sol"), ReadBytes(dir / "hills30 [RT,s1,5it,5a,rs].sol"));
  EXPECT_EQ(ReadBytes(library / "s2.sol"), ReadBytes(dir / "hills30 [RT,s2,5it,5a,rs].sol"));
  // The report name has no seed in it, so both sides use the same name and gather both seeds in
  // one file. Equal bytes also prove equal order.
  EXPECT_EQ(ReadBytes(library / report), ReadBytes(dir / report));
  const std::vector<std::string> lines = Lines(ReadBytes(dir / report));
  ASSERT_EQ(15u, lines.size());
  EXPECT_EQ(0u, lines[13].rfind("1\t", 0)) << lines[13];
  EXPECT_EQ(0u, lines[14].rfind("2\t", 0)) << lines[14];
}
