/*
 * Runs whole searches and seed series against small maps in scratch folders, then checks the files
 * written, the messages shown and the returned summary. In the search tests a MapRun puts a map on
 * disk, the test adjusts its parameters, the call operator runs the search, and the files are read
 * back; parameters must therefore be set before the call. Expected values are worked out by hand,
 * recomputed from the saved solutions file, or taken from a second run. The series tests either
 * drive real searches through TradeSeries or hand EjecutarSerie small fake runs that show, report,
 * stop or throw on chosen indexes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bicriterio.h"
#include "errores.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "gorv.h"
#include "search_fixture.h"
#include "serie.h"
#include "test_support.h"
#include "texto.h"

namespace {

// Every file of a folder by name, for comparing whole runs.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> contents;
  // Keyed by name, so comparing two of these maps with == checks the set of files and their bytes
  // at once, whatever order the folder was listed in.
  for (const std::string& name : FilesIn(dir)) contents[name] = ReadBytes(dir / name);
  return contents;
}

// The newline that ends the file adds no empty last element, so a report of 13 block lines and one
// data line gives exactly 14 entries. An empty file gives none.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::istringstream in(ReadBytes(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The parameter block of a new report file takes its first 13 lines.
constexpr std::size_t block_lines = 13;

// A file shorter than the block gives an empty list instead of an iterator past the end, so a
// truncated report shows up as a failed comparison in the caller.
std::vector<std::string> DataLines(const std::filesystem::path& file) {
  const std::vector<std::string> lines = Lines(file);
  if (lines.size() < block_lines) return {};
  return {lines.begin() + block_lines, lines.end()};
}

// The tab goes in front of a field once the line has some text, so {"7777", "6"} gives "7777", a
// tab, "6". The first field must not be empty, or the tab after it would be lost.
std::string Tab(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
  return line;
}

// Reads the eight-byte lambda stored 16 bytes into the record that starts at offset. The copy
// through memcpy is needed because the position in the string need not be aligned for a double.
// The caller must make sure that at least 24 bytes follow offset.
double LambdaAt(const std::string& bytes, std::size_t offset) {
  double value;
  std::memcpy(&value, bytes.data() + offset + 16, 8);
  return value;
}

// One row from origin to target: every ant walks straight along it, so the front is that one
// path. Open flat ground is seen from everywhere: each step costs 1 + 0.5 and 0.1 + 10.
t_tablero Corridor() {
  t_tablero board = PaintedBoard(1, 5);
  board[0][0].contenido = contenido_origen;
  board[0][4].contenido = contenido_destino;
  return board;
}

// A run over a map saved into its own scratch folder, with its files kept there.
struct MapRun {
  // One folder per run: several tests count or list its files, so nothing but the map, the
  // solutions and the reports may end up here.
  ScratchDir dir;
  MessageRecorder messages;
  t_configuracion settings;
  t_parametros_gorv p;

  // Takes the size from the board itself, so it needs at least one row. The 20 iterations and 10
  // ants set here come back in the report names as "20it10a"; a test that changes them must change
  // the name it looks for. The seed keeps its default, which the reports show as 7777.
  MapRun(const t_tablero& board, const std::string& map_name = "map") {
    p.fichero_mapa = (dir / (map_name + ".mpc")).string();
    EscribirMapa(p.fichero_mapa, board, std::int32_t(board.size()), std::int32_t(board[0].size()));
    p.fichero_soluciones = (dir / (map_name + ".sol")).string();
    p.num_iteraciones = 20;
    p.num_hormigas = 10;
  }
  // Works on a copy of the example under the name map_name, so that the solutions file lands in
  // the scratch folder and not beside the original.
  MapRun(const std::filesystem::path& example, const std::string& map_name) {
    p.fichero_mapa = (dir / (map_name + ".mpc")).string();
    std::filesystem::copy_file(example, p.fichero_mapa);
    p.fichero_soluciones = (dir / (map_name + ".sol")).string();
    p.num_iteraciones = 20;
    p.num_hormigas = 10;
  }

  // Runs with whatever p and settings hold at the time of the call. The scratch folder is the
  // current directory meanwhile, and Report looks for the report files there.
  t_resultado_busqueda operator()() {
    InDirectory here(dir.path());
    return EjecutarGORV(p, settings, messages);
  }
  std::filesystem::path Report(const std::string& name) const { return dir / name; }
};

// GORV_EXAMPLES_DIR has to be defined by the build as a string with the folder of the example
// maps.
std::filesystem::path Example(const std::string& name) {
  return std::filesystem::path(GORV_EXAMPLES_DIR) / name;
}

// The wording does not change for a single solution: one path gives "1 Solutions Found and
// Saved...".
std::string SavedMessage(std::int32_t n) {
  return std::to_string(n) + " Solutions Found and Saved. Close the Parameters Window to see them";
}

}  // namespace

// One ant and ten ants must give the same answer: ten ants walking the same path still leave a
// single solution in the front, so copies of a path must not be kept.
TEST(SearchRun, CorridorGivesItsOnlyPathWithHandComputedCosts) {
  for (const int ants : {1, 10}) {
    MapRun run(Corridor(), "corridor");
    run.p.num_iteraciones = 3;
    run.p.num_hormigas = ants;
    const t_resultado_busqueda result = run();
    EXPECT_EQ(1, result.num_soluciones) << ants << " ants";
    EXPECT_FALSE(result.rechazada);
    EXPECT_EQ(std::vector<std::string>{SavedMessage(1)}, run.messages.messages);

    const std::string bytes = ReadBytes(run.p.fichero_soluciones);
    // One header record, one record for the solution and one for each of the five cells: 7 records
    // of 40 bytes, 280 in all. Being an ASSERT, it stops the test before a file of the wrong size
    // is parsed.
    ASSERT_EQ(40u * (1 + 1 + 5), bytes.size()) << ants << " ants";
    const t_fichero_soluciones read = LeerSoluciones(run.p.fichero_soluciones);
    ASSERT_EQ(1, read.frente.num_soluciones);
    const t_solucion& s = read.frente.soluciones[0];
    // Five cells make four steps: 4 * 1.5 = 6, which a double holds exactly, and 4 * 10.1 = 40.4,
    // which it does not, hence the tolerance on the second cost only.
    EXPECT_EQ(6.0, s.ff);
    EXPECT_NEAR(40.4, s.fs, 1e-6);
    const t_tablero board = Corridor();
    ASSERT_EQ(5u, s.camino.size());
    for (int c = 0; c < 5; ++c) {
      unsigned char expected[tamano_registro], actual[tamano_registro];
      // Both cells are encoded into records and the bytes compared, so whatever the file format
      // stores of a cell has to survive the round trip.
      CodificarCelda(board[0][c], expected);
      CodificarCelda(s.camino[c], actual);
      EXPECT_EQ(0, std::memcmp(expected, actual, tamano_registro)) << "cell " << c;
    }

    const auto report =
        run.Report("[corridor] BestF_GORV_RT_aLBD_3it" + std::to_string(ants) + "a_rs.txt");
    const std::vector<std::string> lines = Lines(report);
    // The 13 block lines are indexes 0 to 12, with the column titles last, so the single data line
    // is index 13. The ASSERT protects the indexing below.
    ASSERT_EQ(block_lines + 1, lines.size()) << report;
    EXPECT_EQ("ALPHA=1  BETA=2  LAMBDA=0.5(aLBD)", lines[2]);
    EXPECT_EQ("resources = 2000  health = 1000  Adquisition Capability = 18", lines[6]);
    EXPECT_EQ("Adquisition Capability = 18  num. known enemies = 0", lines[9]);
    EXPECT_EQ("Semilla\tFf Cost\tFs Cost", lines[12]);
    // Uses the cost read back and not the text "40.4", because the sum is only known to lie within
    // 1e-6 of it.
    EXPECT_EQ(Tab({"7777", "6", FormatoGeneral(s.fs)}), lines[13]);
  }
}

TEST(SearchRun, CombinedRuleOrdersByTheFavouredObjective) {
  struct Case {
    double lambda;
    bool by_ff;
    std::string balance;
    double read_lambda;  // as the viewer takes it
  };
  // Above 0.5 the front is ordered by ff, at 0.5 or below by fs. The expected lambdas go through
  // float because the stored value has float precision: double(0.7f) is not equal to 0.7. A lambda
  // of 1.0 is stored as 1.0 in the file, yet LeerSoluciones gives it back as 0.0.
  const Case cases[] = {
      {0.5, false, "_rs", double(0.5f)},
      {0.7, true, "_+r", double(0.7f)},
      {0.3, false, "_+s", double(0.3f)},
      {1.0, true, "_+r", 0.0},
  };
  for (const Case& c : cases) {
    MapRun run(Trade(), "trade");
    run.p.lambda = c.lambda;
    const t_resultado_busqueda result = run();
    const std::string bytes = ReadBytes(run.p.fichero_soluciones);
    const t_fichero_soluciones read = LeerSoluciones(run.p.fichero_soluciones);
    const std::vector<t_solucion>& sols = read.frente.soluciones;
    ASSERT_GE(sols.size(), 2u) << "the map offers many trades; lambda " << c.lambda;
    EXPECT_EQ(result.num_soluciones, read.frente.num_soluciones);
    EXPECT_EQ(std::vector<std::string>{SavedMessage(result.num_soluciones)}, run.messages.messages);
    EXPECT_EQ(c.read_lambda, read.lambda);

    std::size_t offset = 0;
    EXPECT_EQ(double(float(c.lambda)), LambdaAt(bytes, offset)) << "file header";
    for (std::size_t i = 0; i < sols.size(); ++i) {
      // Steps from one solution record to the next. The first lies one record in, after the
      // header; each later one lies past the previous solution's own record and its cells. With a
      // first path of 5 cells, solution 0 starts at record 1 and solution 1 at record 1 + 6 = 7.
      offset += tamano_registro * (i == 0 ? 1 : 1 + sols[i - 1].camino.size());
      EXPECT_EQ(double(float(c.lambda)), LambdaAt(bytes, offset)) << "solution " << i;
      if (i == 0) continue;
      // The favoured cost must rise strictly while the other falls strictly. Together the two
      // checks rule out duplicates and any solution that is beaten in both costs by a neighbour.
      const double key = c.by_ff ? sols[i].ff : sols[i].fs;
      const double previous_key = c.by_ff ? sols[i - 1].ff : sols[i - 1].fs;
      const double other = c.by_ff ? sols[i].fs : sols[i].ff;
      const double previous_other = c.by_ff ? sols[i - 1].fs : sols[i - 1].ff;
      EXPECT_LT(previous_key, key) << "lambda " << c.lambda << ", solution " << i;
      EXPECT_GT(previous_other, other) << "a front trades one objective for the other";
    }

    // Without statistics the report gets one line for the whole run, holding the first saved
    // solution, which is the best one in the favoured cost.
    const auto report = run.Report("[trade] BestF_GORV_RT_aLBD_20it10a" + c.balance + ".txt");
    EXPECT_EQ((std::vector<std::string>{
                  Tab({"7777", FormatoGeneral(sols[0].ff), FormatoGeneral(sols[0].fs)})}),
              DataLines(report))
        << report;
    EXPECT_EQ(3u, FilesIn(run.dir.path()).size()) << "map, solutions and one report";
  }
}

TEST(SearchRun, StatisticsLineSummarisesTheSavedFront) {
  MapRun run(Trade(), "trade");
  run.p.estadisticas = true;
  run.p.lambda = 0.7;
  run();
  const t_fichero_soluciones read = LeerSoluciones(run.p.fichero_soluciones);
  const std::vector<t_solucion>& sols = read.frente.soluciones;
  ASSERT_GE(sols.size(), 2u);
  // The statistics walk the front in its saved order.
  const double n = double(sols.size());
  // These point into sols, which is not changed afterwards. The strict comparisons below keep the
  // earlier solution on a tie.
  const t_solucion* fastest = &sols[0];
  const t_solucion* safest = &sols[0];
  // Each cost is divided by n before it is added, in saved order. Summing first and dividing once
  // could round differently in the last bits, and the means are compared as text.
  double mean_ff = sols[0].ff / n, mean_fs = sols[0].fs / n;
  for (std::size_t i = 1; i < sols.size(); ++i) {
    if (sols[i].ff < fastest->ff) fastest = &sols[i];
    if (sols[i].fs < safest->fs) safest = &sols[i];
    mean_ff += sols[i].ff / n;
    mean_fs += sols[i].fs / n;
  }
  const auto report = run.Report("[trade] BestF_GORV_RT_aLBD_20it10a_+r.txt");
  const std::vector<std::string> lines = Lines(report);
  ASSERT_EQ(block_lines + 1, lines.size()) << report;
  // With statistics on, the titles change to eight columns: the seed, both costs of the fastest
  // solution, both of the safest, both means, and the size of the front.
  EXPECT_EQ(
      "Seed\tFf Cost(+r)\tFs Cost (+r)\tFf Cost (+s)\tFs Cost (+s)\tFf Cost (avg)\tFs Cost "
      "(avg)\tNum Sols PF",
      lines[12]);
  EXPECT_EQ(Tab({"7777", FormatoGeneral(fastest->ff), FormatoGeneral(fastest->fs),
                 FormatoGeneral(safest->ff), FormatoGeneral(safest->fs), FormatoGeneral(mean_ff),
                 FormatoGeneral(mean_fs), std::to_string(sols.size())}),
            lines[13]);
}

TEST(SearchRun, DominanceRuleReportsBothOrdersAndSavesSafestFirstAtLambdaHalf) {
  MapRun run(Trade(), "trade");
  run.p.regla_transicion = t_regla::dominancia;
  run.p.lambda = 0.7;  // the rule sets its own
  const t_resultado_busqueda result = run();
  const std::string bytes = ReadBytes(run.p.fichero_soluciones);
  const t_fichero_soluciones read = LeerSoluciones(run.p.fichero_soluciones);
  const std::vector<t_solucion>& sols = read.frente.soluciones;
  ASSERT_GE(sols.size(), 2u);
  EXPECT_EQ(result.num_soluciones, read.frente.num_soluciones);
  // 0.5 is exact in a float as well as in a double, so no conversion is needed here. The 0.7 set
  // above must appear neither in the header nor in the first solution record.
  EXPECT_EQ(0.5, LambdaAt(bytes, 0));
  EXPECT_EQ(0.5, LambdaAt(bytes, tamano_registro));
  // Strictly rising fs makes sols[0] the safest, which the (+s) report relies on below. The
  // fastest is searched for, so the test does not assume that it comes last.
  for (std::size_t i = 1; i < sols.size(); ++i) EXPECT_LT(sols[i - 1].fs, sols[i].fs) << i;
  const t_solucion& fastest =
      *std::min_element(sols.begin(), sols.end(),
                        [](const t_solucion& a, const t_solucion& b) { return a.ff < b.ff; });

  const auto by_ff = run.Report("[trade] BestF_GORV_(+r)_RD_aLBD_20it10a_rs.txt");
  const auto by_fs = run.Report("[trade] BestF_GORV_(+s)_RD_aLBD_20it10a_rs.txt");
  EXPECT_EQ((std::vector<std::string>{
                Tab({"7777", FormatoGeneral(fastest.ff), FormatoGeneral(fastest.fs)})}),
            DataLines(by_ff));
  EXPECT_EQ((std::vector<std::string>{
                Tab({"7777", FormatoGeneral(sols[0].ff), FormatoGeneral(sols[0].fs)})}),
            DataLines(by_fs));
  // Guards the index 2 below. Both reports must state the lambda the rule used, 0.5, and not the
  // one asked for.
  ASSERT_GE(Lines(by_ff).size(), 3u);
  EXPECT_EQ("ALPHA=1  BETA=2  LAMBDA=0.5(aLBD)", Lines(by_ff)[2]);
  EXPECT_EQ(Lines(by_ff)[2], Lines(by_fs)[2]);
  EXPECT_EQ(4u, FilesIn(run.dir.path()).size()) << "map, solutions and two reports";
  EXPECT_EQ(std::vector<std::string>{SavedMessage(result.num_soluciones)}, run.messages.messages);
}

TEST(SearchRun, NoSolutionWritesTheReportLineButNoSolutionsFile) {
  struct Case {
    bool batch, statistics;
    std::vector<std::string> messages;
    std::string line;
  };
  // Batch mode drops the message but not the report line. The costs are written as -1; with
  // statistics there are six of them, for the three pairs of costs, followed by a front size of 0.
  const Case cases[] = {
      {false, false, {"No solution has been found"}, "4321\t-1\t-1"},
      {true, false, {}, "4321\t-1\t-1"},
      {false, true, {"No solution has been found"}, "4321\t-1\t-1\t-1\t-1\t-1\t-1\t0"},
  };
  for (const Case& c : cases) {
    MapRun run(WalledTarget(), "walled");
    run.p.semilla = 4321;
    run.p.varias_ejecuciones = c.batch;
    run.p.estadisticas = c.statistics;
    // Planted before the run, so that the check below can tell an untouched file from one that was
    // emptied or rewritten. It is also one of the three files counted at the end, with the map and
    // the report.
    WriteBytes(run.p.fichero_soluciones, "an earlier run's solutions");
    const t_resultado_busqueda result = run();
    EXPECT_EQ(0, result.num_soluciones);
    EXPECT_FALSE(result.rechazada) << "the search ran";
    EXPECT_EQ(c.messages, run.messages.messages);
    EXPECT_EQ("an earlier run's solutions", ReadBytes(run.p.fichero_soluciones));
    const auto report = run.Report("[walled] BestF_GORV_RT_aLBD_20it10a_rs.txt");
    EXPECT_EQ(std::vector<std::string>{c.line}, DataLines(report));
    EXPECT_EQ(3u, FilesIn(run.dir.path()).size());
  }
}

TEST(SearchRun, MapWithoutOriginOrTargetWritesNothing) {
  t_tablero no_origin = PaintedBoard(4, 4);
  no_origin[3][3].contenido = contenido_destino;
  t_tablero no_target = PaintedBoard(4, 4);
  no_target[0][0].contenido = contenido_origen;
  const t_tablero neither = PaintedBoard(4, 4);
  // Three boards, lacking the target, the origin or both, and two modes give six runs, each in a
  // folder of its own.
  for (const t_tablero& board : {no_origin, no_target, neither}) {
    for (const bool batch : {false, true}) {
      MapRun run(board, "ends");
      run.p.varias_ejecuciones = batch;
      const t_resultado_busqueda result = run();
      EXPECT_EQ(0, result.num_soluciones);
      EXPECT_EQ(std::vector<std::string>{"There is no Origin or Destination Point in the Map "
                                         "saved in the File"},
                run.messages.messages)
          << "batch mode does not silence it";
      // Only the map is left: unlike a search that finds nothing, a refused map does not even
      // leave a report line.
      EXPECT_EQ(std::vector<std::string>{"ends.mpc"}, FilesIn(run.dir.path()));
    }
  }
}

TEST(SearchRun, MissingMapIsAFileError) {
  MapRun run(Corridor(), "corridor");
  // Points the run at a file that was never written. The constructor has already saved
  // corridor.mpc, which is why that name is still the only one in the folder afterwards.
  run.p.fichero_mapa = (run.dir / "absent.mpc").string();
  EXPECT_THROW(run(), ErrorFichero);
  EXPECT_EQ(std::vector<std::string>{"corridor.mpc"}, FilesIn(run.dir.path()));
}

TEST(SearchRun, BatchModeSilencesTheEndMessages) {
  MapRun run(Trade(), "trade");
  run.p.varias_ejecuciones = true;
  const t_resultado_busqueda result = run();
  EXPECT_GT(result.num_soluciones, 0);
  // Only the messages go away in batch mode; the solutions file and the report line are still
  // written, as the next two checks show.
  EXPECT_TRUE(run.messages.messages.empty());
  EXPECT_EQ(result.num_soluciones, LeerSoluciones(run.p.fichero_soluciones).frente.num_soluciones);
  EXPECT_EQ(1u, DataLines(run.Report("[trade] BestF_GORV_RT_aLBD_20it10a_rs.txt")).size());
}

TEST(SearchRun, RhoOutsideItsRangeIsRefusedBeforeSearching) {
  struct Case {
    float rho;
    bool accepted;
  };
  // The range is open at 0 and closed at 1/9 = 0.1111...: 0.1111111f lies just under the upper end
  // and is accepted, 0.112f lies just over it and is refused.
  const Case cases[] = {
      {0.1f, true},   {0.11f, true},   {0.1111111f, true}, {0.0f, false},
      {-0.1f, false}, {0.112f, false}, {0.5f, false},      {1.0f, false},
  };
  for (const Case& c : cases) {
    MapRun run(Corridor(), "corridor");
    run.settings.RHO = c.rho;
    if (c.accepted) {
      EXPECT_EQ(1, run().num_soluciones) << c.rho;
      EXPECT_EQ(std::vector<std::string>{SavedMessage(1)}, run.messages.messages) << c.rho;
    } else {
      // A try block in place of EXPECT_THROW, so that the message can be checked too. ADD_FAILURE
      // catches the case where nothing is thrown, which would otherwise pass unnoticed.
      try {
        run();
        ADD_FAILURE() << c.rho << " was accepted";
      } catch (const std::invalid_argument& e) {
        EXPECT_EQ("RHO = " + FormatoGeneral(double(c.rho)) +
                      " (settings file) must lie in (0, 1/9]: a larger value turns the "
                      "pheromone penalty negative.",
                  e.what());
      }
      EXPECT_TRUE(run.messages.messages.empty()) << c.rho;
      // Nothing but the map in the folder shows that the refusal comes before any output is
      // written.
      EXPECT_EQ(std::vector<std::string>{"corridor.mpc"}, FilesIn(run.dir.path())) << c.rho;
    }
  }
}

TEST(SearchRun, DegenerateColonySizesEndCleanly) {
  struct Case {
    int iterations, ants;
    int solutions;
  };
  // No iterations or no ants is not an error: the run ends like a search that found nothing, with
  // its message and a -1 line. One ant in one iteration is already enough for the corridor.
  const Case cases[] = {
      {0, 10, 0},
      {10, 0, 0},
      {1, 1, 1},
      {10, 1, 1},
  };
  for (const Case& c : cases) {
    MapRun run(Corridor(), "corridor");
    run.p.num_iteraciones = c.iterations;
    run.p.num_hormigas = c.ants;
    const std::string what = std::to_string(c.iterations) + "it " + std::to_string(c.ants) + "a";
    const t_resultado_busqueda result = run();
    EXPECT_EQ(c.solutions, result.num_soluciones) << what;
    const auto report = run.Report("[corridor] BestF_GORV_RT_aLBD_" + std::to_string(c.iterations) +
                                   "it" + std::to_string(c.ants) + "a_rs.txt");
    if (c.solutions == 0) {
      EXPECT_EQ(std::vector<std::string>{"No solution has been found"}, run.messages.messages)
          << what;
      EXPECT_EQ(std::vector<std::string>{"7777\t-1\t-1"}, DataLines(report)) << what;
      EXPECT_FALSE(std::filesystem::exists(run.p.fichero_soluciones)) << what;
    } else {
      EXPECT_EQ(1, LeerSoluciones(run.p.fichero_soluciones).frente.num_soluciones) << what;
      EXPECT_EQ(1u, DataLines(report).size()) << what;
    }
  }
  // One ant with a lambda of its own on a map of many choices.
  MapRun run(Trade(), "trade");
  // The test does not fix how many solutions this run finds, only that the result and the disk
  // agree: a file with that many solutions, or no file when there are none.
  run.p.tipo_lambda = t_modo_lambda::por_hormiga;
  run.p.num_hormigas = 1;
  const t_resultado_busqueda result = run();
  if (result.num_soluciones > 0)
    EXPECT_EQ(result.num_soluciones,
              LeerSoluciones(run.p.fichero_soluciones).frente.num_soluciones);
  else
    EXPECT_FALSE(std::filesystem::exists(run.p.fichero_soluciones));
}

TEST(SearchRun, SameSeedGivesByteIdenticalFiles) {
  struct Case {
    std::string name;
    bool example;
    std::string rule, mode;
    bool local_search, statistics;
    double lambda;
  };
  const Case cases[] = {
      {"combined", false, "RT", "aLBD", false, false, 0.5},
      {"dominance", false, "RD", "aLBD", false, true, 0.5},
      {"lambda per ant, local search", false, "RT", "pLBD", true, false, 0.5},
      {"hills, fastest", true, "RT", "aLBD", true, true, 0.8},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> first;
    for (int pass = 0; pass < 2; ++pass) {
      // Held by pointer because the two kinds of map need different constructors and the choice is
      // made at run time. Each pass gets a new folder, so nothing from the first can leak into the
      // second.
      auto run = c.example ? std::make_unique<MapRun>(Example("hills30.mpc"), "hills")
                           : std::make_unique<MapRun>(Trade(), "trade");
      run->p.semilla = 99;
      run->p.regla_transicion = ReglaDeTexto(c.rule);
      run->p.tipo_lambda = ModoLambdaDeTexto(c.mode);
      run->p.busqueda_local = c.local_search;
      run->p.iteraciones_bl = 5;
      run->p.estadisticas = c.statistics;
      run->p.lambda = c.lambda;
      (*run)();
      const auto contents = Contents(run->dir.path());
      // Without this, two runs that wrote nothing would compare as equal and the test would pass.
      EXPECT_GE(contents.size(), 3u) << c.name;
      if (pass == 0) {
        first = contents;
      } else {
        // EXPECT_TRUE on the comparison keeps a failure short; EXPECT_EQ would print the bytes of
        // both sets of files.
        EXPECT_TRUE(first == contents) << c.name;
      }
    }
  }
}

// Seed series.
TEST(SeedSeries, RunCountAndSeeds) {
  // The number of runs is last - first + 1 and takes no account of the step. With 1 to 30 and step
  // 2 there are 30 runs, and run 29 has seed 1 + 2 * 29 = 59, well past "last".
  EXPECT_EQ(30, NumeroEjecucionesSerie(1, 30));
  std::vector<std::int32_t> seeds;
  for (std::int64_t i = 0; i < 30; ++i) seeds.push_back(SemillaSerie(1, 2, i));
  EXPECT_EQ(1, seeds.front());
  EXPECT_EQ(59, seeds.back());
  for (std::size_t i = 1; i < seeds.size(); ++i) EXPECT_EQ(seeds[i - 1] + 2, seeds[i]);

  EXPECT_EQ(0, NumeroEjecucionesSerie(5, 3));
  EXPECT_EQ(1, NumeroEjecucionesSerie(4, 4));
  EXPECT_EQ(3, NumeroEjecucionesSerie(1, 3));
  EXPECT_EQ((std::vector<std::int32_t>{1, 11, 21}),
            (std::vector<std::int32_t>{SemillaSerie(1, 10, 0), SemillaSerie(1, 10, 1),
                                       SemillaSerie(1, 10, 2)}));
  EXPECT_EQ(7, SemillaSerie(7, 0, 5)) << "step 0 repeats the seed";
  // The full int32 range holds 2^32 seeds, so the count needs 64 bits. The lowest value is written
  // as -2147483647 - 1 because 2147483648 does not fit an int.
  EXPECT_EQ(std::int64_t(4294967296), NumeroEjecucionesSerie(-2147483647 - 1, 2147483647));
  EXPECT_EQ(-2147483647 - 1, SemillaSerie(2147483647, 1, 1)) << "seeds wrap as int32 does";
}

TEST(SeedSeries, SolutionsFileNames) {
  // With local search off, its "10" leaves no trace in the name. Iterations and ants are passed as
  // text and kept as typed, so "0500" below stays "0500it".
  EXPECT_EQ(" [RT,s1,500it,20a,rs_aLBD].sol",
            SufijoSerieGORV("RT", EtiquetaBusquedaLocal(false, "10"), 1, "500", "20",
                            EtiquetaBalance(50), "aLBD"));
  EXPECT_EQ(" [RT,LS(10),s1,500it,20a,rs_aLBD].sol",
            SufijoSerieGORV("RT", EtiquetaBusquedaLocal(true, "10"), 1, "500", "20",
                            EtiquetaBalance(50), "aLBD"));
  EXPECT_EQ(" [RD,s-3,0500it,7a,+s_pLBD].sol",
            SufijoSerieGORV("RD", "", -3, "0500", "7", EtiquetaBalance(51), "pLBD"));
  // The balance is a 0 to 100 scale that runs opposite to lambda: below 50 gives +r and above it
  // +s, while a lambda above 0.5 gives +r in the report names.
  EXPECT_EQ("+r", EtiquetaBalance(49));
  EXPECT_EQ("+r", EtiquetaBalance(0));
  EXPECT_EQ("+s", EtiquetaBalance(100));
  // The new ending brings its own ".sol", so it replaces the old extension and is not put before
  // it. The backslashes of the folder part stay as they are.
  EXPECT_EQ("C:\\maps\\hill [RT,s1,500it,20a,rs_aLBD].sol",
            CambiarExtension("C:\\maps\\hill.sol", " [RT,s1,500it,20a,rs_aLBD].sol"));
}

namespace {

// A GORV series over the trade map as the parameters window makes one, in `dir`.
t_resumen_serie TradeSeries(const ScratchDir& dir, unsigned jobs, std::int32_t first,
                            std::int32_t last, std::int32_t step, MessageSink& messages) {
  const std::string map = (dir / "trade.mpc").string();
  const t_tablero board = Trade();
  EscribirMapa(map, board, std::int32_t(board.size()), std::int32_t(board[0].size()));
  // Entered once around the whole series and not inside each run, because the current directory
  // belongs to the process and runs going at once would change it for one another.
  InDirectory here(dir.path());
  const t_configuracion settings;
  return EjecutarSerie(NumeroEjecucionesSerie(first, last), jobs, messages,
                       [&](std::int64_t i, MessageSink& run_messages, ReportSink& reports) {
                         t_parametros_gorv p;
                         p.fichero_mapa = map;
                         p.num_iteraciones = 15;
                         p.num_hormigas = 8;
                         p.varias_ejecuciones = true;
                         // The seed must be set before the file name is built, since the name
                         // contains it. That is what gives each run its own solutions file.
                         p.semilla = SemillaSerie(first, step, i);
                         p.fichero_soluciones = CambiarExtension(
                             (dir / "trade.sol").string(),
                             SufijoSerieGORV("RT", "", p.semilla, "15", "8", "rs", "aLBD"));
                         // Passing the sink sends the report line through the series, which writes
                         // the lines in run order. MapRun calls the search without one.
                         return EjecutarGORV(p, settings, run_messages, &reports);
                       });
}

}  // namespace

TEST(SeedSeries, ParallelRunsWriteWhatOneAtATimeWrites) {
  ScratchDir one, many;
  MessageRecorder one_messages, many_messages;
  // 1 to 12 with step 2 makes 12 runs with seeds 1, 3, ... 23. The first series goes one run at a
  // time, the second up to 8.
  const t_resumen_serie a = TradeSeries(one, 1, 1, 12, 2, one_messages);
  const t_resumen_serie b = TradeSeries(many, 8, 1, 12, 2, many_messages);
  EXPECT_EQ(12, a.ejecuciones);
  EXPECT_EQ(12, b.ejecuciones);
  EXPECT_EQ(a.con_soluciones, b.con_soluciones);
  EXPECT_EQ(a.ultima.num_soluciones, b.ultima.num_soluciones);
  EXPECT_TRUE(one_messages.messages.empty()) << "batch runs say nothing";
  EXPECT_TRUE(many_messages.messages.empty());

  const auto files = Contents(one.path());
  EXPECT_TRUE(files == Contents(many.path()));
  // Map, report and one solutions file per seed.
  EXPECT_EQ(2u + 12, files.size());
  // Together with the count of 14 files this also demands that each of the 12 seeds finds a
  // solution, as a run without one saves no solutions file.
  for (int seed = 1; seed <= 23; seed += 2)
    EXPECT_EQ(1u, files.count("trade [RT,s" + std::to_string(seed) + ",15it,8a,rs_aLBD].sol"))
        << seed;

  const std::vector<std::string> lines = Lines(many / "[trade] BestF_GORV_RT_aLBD_15it8a_rs.txt");
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "Parameters")) << "one block";
  const std::vector<std::string> data =
      DataLines(many / "[trade] BestF_GORV_RT_aLBD_15it8a_rs.txt");
  ASSERT_EQ(12u, data.size());
  // Compares the seed together with the tab after it, so that seed 1 cannot be mistaken for 11. A
  // line without a tab gives an empty string and fails.
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(std::to_string(1 + 2 * k) + "\t", data[k].substr(0, data[k].find('\t') + 1))
        << "lines in seed order";
}

TEST(SeedSeries, SeriesRunSavesWhatASingleRunSaves) {
  ScratchDir series_dir;
  MessageRecorder messages;
  // Runs seeds 5, 6 and 7. Seed 6 is the second, hence data line [1] below against line [0] of the
  // single run.
  TradeSeries(series_dir, 4, 5, 7, 1, messages);

  MapRun single(Trade(), "trade");
  single.p.num_iteraciones = 15;
  single.p.num_hormigas = 8;
  single.p.semilla = 6;
  single();
  EXPECT_EQ(ReadBytes(single.p.fichero_soluciones),
            ReadBytes(series_dir / "trade [RT,s6,15it,8a,rs_aLBD].sol"));
  EXPECT_EQ(DataLines(single.Report("[trade] BestF_GORV_RT_aLBD_15it8a_rs.txt"))[0],
            DataLines(series_dir / "[trade] BestF_GORV_RT_aLBD_15it8a_rs.txt")[1]);
}

TEST(SeedSeries, NoRunWhenLastIsBelowFirst) {
  ScratchDir dir;
  MessageRecorder messages;
  const t_resumen_serie summary = TradeSeries(dir, 8, 5, 3, 1, messages);
  EXPECT_EQ(0, summary.ejecuciones);
  // The map is written by TradeSeries itself before the series starts, so it is there even when no
  // run is made.
  EXPECT_EQ(std::vector<std::string>{"trade.mpc"}, FilesIn(dir.path()));
}

TEST(SeedSeries, RefusedMapIsReportedForEveryRun) {
  ScratchDir dir;
  const std::string map = (dir / "ends.mpc").string();
  EscribirMapa(map, PaintedBoard(4, 4), 4, 4);
  MessageRecorder messages;
  const t_resumen_serie summary =
      EjecutarSerie(3, 8, messages, [&](std::int64_t i, MessageSink& m, ReportSink& r) {
        t_parametros_gorv p;
        p.fichero_mapa = map;
        p.semilla = std::int32_t(i);
        p.varias_ejecuciones = true;
        p.fichero_soluciones = (dir / ("s" + std::to_string(i) + ".sol")).string();
        return EjecutarGORV(p, t_configuracion{}, m, &r);
      });
  // A refused run still counts as made, unlike a stopped one. Its message reaches the caller
  // although batch mode is on, once for each run.
  EXPECT_EQ(3, summary.ejecuciones);
  EXPECT_EQ(0, summary.con_soluciones);
  EXPECT_TRUE(summary.alguna_rechazada);
  EXPECT_EQ(std::vector<std::string>(
                3, "There is no Origin or Destination Point in the Map saved in the File"),
            messages.messages);
  EXPECT_EQ(std::vector<std::string>{"ends.mpc"}, FilesIn(dir.path()));
}

TEST(SeedSeries, FailingRunStopsTheSeriesAfterTheRunsBeforeIt) {
  for (const unsigned jobs : {1u, 8u}) {
    ScratchDir dir;
    const std::string report = (dir / "report.txt").string();
    MessageRecorder messages;
    EXPECT_THROW(EjecutarSerie(20, jobs, messages,
                               [&](std::int64_t i, MessageSink& m, ReportSink& r) {
                                 // With 8 jobs, later runs may already have started or finished
                                 // when this one fails. What they showed and reported must still
                                 // be held back, so the outcome is the same as with one job.
                                 if (i == 3) throw std::runtime_error("disk full");
                                 m.show("run " + std::to_string(i));
                                 r.append({report, "block\n", std::to_string(i)});
                                 return t_resultado_busqueda{1, false};
                               }),
                 std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{"run 0", "run 1", "run 2"}), messages.messages) << jobs;
    // The second field given to append is written once, at the head of the new file; the third
    // becomes a line of its own for each run.
    EXPECT_EQ("block\n0\n1\n2\n", ReadBytes(report)) << jobs;
  }
}

// Runs stopped under way (their own stop flag) were not made: they pass nothing on, and the
// runs made after them still are, in order, whether one or many go at once.
TEST(SeedSeries, StoppedRunsAreSkippedAndTheOthersKept) {
  for (const unsigned jobs : {1u, 3u, 8u}) {
    ScratchDir dir;
    const std::string report = (dir / "report.txt").string();
    MessageRecorder messages;
    const t_resumen_serie summary =
        EjecutarSerie(7, jobs, messages, [&](std::int64_t i, MessageSink& m, ReportSink& r) {
          // Shown before the stop on purpose: the messages of runs 2 and 6 must be discarded, not
          // just their results.
          m.show("run " + std::to_string(i));
          if (i == 2 || i == 6) throw t_ejecucion_detenida();
          r.append({report, "block\n", std::to_string(i)});
          return t_resultado_busqueda{std::int32_t(10 + i), false};
        });
    // Of runs 0 to 6, two are stopped and five made. The last one made is 5, as 6 was stopped, so
    // its result is 10 + 5 = 15. Stopping one run in the middle and one at the end covers both the
    // gap in the order and the choice of the last run.
    EXPECT_EQ(5, summary.ejecuciones) << jobs;
    EXPECT_EQ(2, summary.detenidas) << jobs;
    EXPECT_EQ(5, summary.indice_ultima) << jobs;
    EXPECT_EQ(15, summary.ultima.num_soluciones) << jobs;
    EXPECT_EQ((std::vector<std::string>{"run 0", "run 1", "run 3", "run 4", "run 5"}),
              messages.messages)
        << jobs;
    EXPECT_EQ("block\n0\n1\n3\n4\n5\n", ReadBytes(report)) << jobs;
  }
  MessageRecorder messages;
  // The lambda never returns, so its return type has to be spelled out. With no run made there is
  // no last one, and the index stays at -1.
  const t_resumen_serie none = EjecutarSerie(
      2, 1, messages, [](std::int64_t, MessageSink&, ReportSink&) -> t_resultado_busqueda {
        throw t_ejecucion_detenida();
      });
  EXPECT_EQ(0, none.ejecuciones);
  EXPECT_EQ(2, none.detenidas);
  EXPECT_EQ(-1, none.indice_ultima);
}
