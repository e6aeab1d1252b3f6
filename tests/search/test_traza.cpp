// A run's convergence trace: trace.csv beside the solutions file with the archive after every
// so many iterations and after the last, then the front the run saves. Keeping it changes no
// other file of the run; its last search block is the archive the run then refines, and its
// final block the refined front, as saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exacto.h"
#include "fichero_soluciones.h"
#include "registro.h"
#include "search_fixture.h"
#include "texto.h"

namespace {

namespace fs = std::filesystem;

using Points = std::vector<std::pair<double, double>>;
struct Trace {
  // Iteration -> its search rows' (ff, fs), in file order.
  std::map<std::int32_t, Points> search;
  // The final block's iteration and rows, when it has rows.
  std::optional<std::pair<std::int32_t, Points>> final;
  bool operator==(const Trace&) const = default;
};

double ReadDouble(const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("not a number: '" + text + "'");
  return value;
}

// Reads trace.csv; fails the test on a bad header, a bad row, iterations out of order or a
// search row after the final block.
Trace ReadTrace(const fs::path& file) {
  const std::vector<std::string> lines = Split(ReadBytes(file), '\n');
  Trace trace;
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return trace;
  EXPECT_EQ("iteration,ff,fs,stage", lines[0]);
  std::int32_t previous = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> cells = Split(lines[i], ',');
    EXPECT_EQ(4u, cells.size()) << lines[i];
    if (cells.size() != 4) continue;
    const std::int32_t iteration = std::stoi(cells[0]);
    EXPECT_GE(iteration, previous) << "rows of one iteration go together, in order";
    previous = iteration;
    const std::pair<double, double> point{ReadDouble(cells[1]), ReadDouble(cells[2])};
    // The shortest text that reads back as the same double.
    EXPECT_EQ(cells[1], TextoExacto(point.first));
    if (cells[3] == "final") {
      if (!trace.final) trace.final.emplace(iteration, Points{});
      EXPECT_EQ(trace.final->first, iteration) << "one final block";
      trace.final->second.push_back(point);
    } else {
      EXPECT_EQ("search", cells[3]);
      EXPECT_FALSE(trace.final) << "the final block comes last: " << lines[i];
      trace.search[iteration].push_back(point);
    }
  }
  return trace;
}

Points Sorted(Points points) {
  std::sort(points.begin(), points.end());
  return points;
}

// Every file of a folder by name, the trace left out.
std::map<std::string, std::string> RunFiles(const fs::path& dir) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : FilesIn(dir))
    if (name != "trace.csv" && fs::is_regular_file(dir / name))
      contents[name] = ReadBytes(dir / name);
  return contents;
}

// open15 for BiAnt, which finds nothing on hills30 in a short run.
t_parametros_gorv ShortRun(const std::string& id, const fs::path& dir) {
  return ShortRunOn(id == "biant" ? "open15.mpc" : "hills30.mpc", dir);
}

struct Made {
  t_resultado_busqueda result;
  std::map<std::string, std::string> files;  // all but the trace
  bool traced = false;                       // trace.csv was written
  Trace trace;
  t_fichero_soluciones saved;
};

// Makes the run in a scratch folder of its own (report files land in the current one).
Made MakeRun(const std::string& id, const t_parametros_gorv& given) {
  ScratchDir dir;
  InDirectory here(dir.path());
  MessageRecorder messages;
  t_parametros_gorv p = given;
  p.fichero_soluciones = (dir / "run.sol").string();
  Made made;
  made.result = Busqueda(id).entrada(p, t_configuracion{}, messages, nullptr);
  made.files = RunFiles(dir.path());
  made.traced = fs::exists(dir / "trace.csv");
  if (made.traced) made.trace = ReadTrace(dir / "trace.csv");
  if (fs::exists(dir / "run.sol")) made.saved = LeerSoluciones(dir / "run.sol");
  return made;
}

// The saved front's cost pairs as the trace gives them. monoGORV saves its aggregated cost; the
// trace, like the report, gives its path's two costs, recomputed here from the path.
Points SavedPoints(const std::string& id, const t_parametros_gorv& p,
                   const t_fichero_soluciones& saved) {
  Points points;
  MessageRecorder messages;
  t_base_busqueda board(t_configuracion{}, messages);
  EXPECT_TRUE(PrepararMapaExacto(board, p));
  for (t_solucion s : saved.frente.soluciones) {
    if (id == "mono") EvaluarSolucion(board, s, p.salud_unidad, p.recursos_unidad);
    points.push_back({s.ff, s.fs});
  }
  return points;
}

std::vector<std::string> SearchIds() {
  std::vector<std::string> ids;
  for (const t_busqueda_registrada& b : Busquedas())
    if (b.HaceSeries()) ids.push_back(b.id);
  return ids;
}

struct Variant {
  const char* name;
  t_regla rule;
  t_modo_lambda lambda;
};
const Variant variants[] = {
    {"RT aLBD", t_regla::combinada, t_modo_lambda::constante},
    {"RD aLBD", t_regla::dominancia, t_modo_lambda::constante},
    {"RT pLBD", t_regla::combinada, t_modo_lambda::por_hormiga},
    {"RD pLBD", t_regla::dominancia, t_modo_lambda::por_hormiga},
};

}  // namespace

TEST(Trace, LeavesEveryOtherFileOfEverySearchByteForByte) {
  ASSERT_GE(SearchIds().size(), 6u);  // the six searches, and any added later
  for (const std::string& id : SearchIds())
    for (const Variant& v : variants) {
      SCOPED_TRACE(id + " " + v.name);
      t_parametros_gorv p = ShortRun(id, "");
      p.regla_transicion = v.rule;
      p.tipo_lambda = v.lambda;
      const Made plain = MakeRun(id, p);
      p.traza_cada = 3;
      const Made traced = MakeRun(id, p);
      EXPECT_FALSE(plain.traced);
      ASSERT_TRUE(traced.traced);
      EXPECT_GT(plain.result.num_soluciones, 0);
      EXPECT_EQ(plain.result.num_soluciones, traced.result.num_soluciones);
      EXPECT_TRUE(plain.files.count("run.sol"));
      EXPECT_GE(plain.files.size(), 2u) << "the solutions file and a report";
      EXPECT_TRUE(plain.files == traced.files);
      // After iterations 3, 6 and 9 and the last, 10, when the archive had points by then;
      // then the saved front, in the file's order, under the 10 iterations made.
      ASSERT_FALSE(traced.trace.search.empty());
      EXPECT_EQ(10, traced.trace.search.rbegin()->first);
      for (const auto& [iteration, points] : traced.trace.search) {
        EXPECT_TRUE(iteration % 3 == 0 || iteration == 10) << iteration;
        EXPECT_FALSE(points.empty());
      }
      ASSERT_TRUE(traced.trace.final);
      EXPECT_EQ(10, traced.trace.final->first);
      EXPECT_EQ(SavedPoints(id, p, traced.saved), traced.trace.final->second);
    }
}

TEST(Trace, ItsLastSearchBlockIsTheArchiveRefinedAndItsFinalBlockTheFrontSaved) {
  bool some_refinement_changed_the_front = false;
  for (const std::string& id : SearchIds())
    for (const Variant& v : {variants[0], variants[3]}) {
      SCOPED_TRACE(id + " " + v.name);
      t_parametros_gorv p = ShortRun(id, "");
      p.regla_transicion = v.rule;
      p.tipo_lambda = v.lambda;
      p.traza_cada = 4;
      p.refinamiento = false;
      const Made unrefined = MakeRun(id, p);
      ASSERT_TRUE(unrefined.traced);
      ASSERT_FALSE(unrefined.trace.search.empty());
      ASSERT_TRUE(unrefined.trace.final);
      const Points last = unrefined.trace.search.rbegin()->second;
      // Without refinement the archive is saved as it is; the final block is it, in the
      // solutions file's order.
      EXPECT_EQ(Sorted(SavedPoints(id, p, unrefined.saved)), Sorted(last));
      EXPECT_EQ(SavedPoints(id, p, unrefined.saved), unrefined.trace.final->second);

      // Refinement comes after the iterations: the search blocks are the same, so the last is
      // the archive that was refined; the final block is the refined front.
      p.refinamiento = true;
      const Made refined = MakeRun(id, p);
      EXPECT_EQ(unrefined.trace.search, refined.trace.search);
      const Points saved = SavedPoints(id, p, refined.saved);
      ASSERT_TRUE(refined.trace.final);
      EXPECT_EQ(saved, refined.trace.final->second);
      EXPECT_EQ(unrefined.trace.final->first, refined.trace.final->first);
      some_refinement_changed_the_front =
          some_refinement_changed_the_front || Sorted(saved) != Sorted(last);
    }
  EXPECT_TRUE(some_refinement_changed_the_front) << "no case tells the two archives apart";
}

TEST(Trace, IsReadAtEveryMultipleAndOnceAfterTheLastIteration) {
  const struct {
    std::int32_t every;
    std::int32_t iterations;
    std::vector<std::int32_t> read_after;
  } cases[] = {
      {3, 10, {3, 6, 9, 10}},
      {5, 10, {5, 10}},  // the last is a multiple: once
      {1, 4, {1, 2, 3, 4}},
      {50, 10, {10}},  // more than the run makes: the last only
      {7, 0, {}},      // no iteration, nothing to read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("every " + std::to_string(c.every) + " of " + std::to_string(c.iterations));
    // Greedy's archive holds a path from its first iteration on open15.
    t_parametros_gorv p = ShortRun("greedy", "");
    p.fichero_mapa = std::string(GORV_EXAMPLES_DIR) + "/open15.mpc";
    p.num_iteraciones = c.iterations;
    p.traza_cada = c.every;
    const Made made = MakeRun("greedy", p);
    ASSERT_TRUE(made.traced);
    std::vector<std::int32_t> read_after;
    for (const auto& [iteration, points] : made.trace.search) read_after.push_back(iteration);
    EXPECT_EQ(c.read_after, read_after);
    // The saved front comes once, under the iterations made; a run of none saves nothing.
    EXPECT_EQ(c.iterations > 0, made.trace.final.has_value());
    if (made.trace.final) {
      EXPECT_EQ(c.iterations, made.trace.final->first);
    }
  }
}

// Nothing found, nothing saved: every block, the final one too, has no rows.
TEST(Trace, ARunWithoutSolutionsTracesAnEmptyArchive) {
  for (const std::string& id : SearchIds()) {
    SCOPED_TRACE(id);
    ScratchDir dir;
    InDirectory here(dir.path());
    MessageRecorder messages;
    t_parametros_gorv p = ShortRun(id, dir.path());
    p.fichero_mapa = SaveMap(dir, "walled.mpc", WalledOrigin());
    p.traza_cada = 2;
    EXPECT_EQ(0, Busqueda(id).entrada(p, t_configuracion{}, messages, nullptr).num_soluciones);
    EXPECT_EQ("iteration,ff,fs,stage\n", ReadBytes(dir / "trace.csv"));
  }
}

// A stopped run, a refused map and a negative interval: the run saves nothing, trace included.
TEST(Trace, ARunThatSavesNothingWritesNoTrace) {
  t_tablero no_target = PaintedBoard(3, 3);
  no_target[0][0].contenido = contenido_origen;
  const std::atomic<bool> stop{true};
  for (const std::string& id : SearchIds()) {
    SCOPED_TRACE(id);
    ScratchDir dir;
    InDirectory here(dir.path());
    MessageRecorder messages;
    const t_entrada_busqueda entry = Busqueda(id).entrada;
    t_parametros_gorv p = ShortRun(id, dir.path());
    p.traza_cada = 2;

    t_parametros_gorv stopped = p;
    stopped.parar = &stop;
    EXPECT_THROW(entry(stopped, t_configuracion{}, messages, nullptr), t_ejecucion_detenida);

    t_parametros_gorv refused = p;
    refused.fichero_mapa = SaveMap(dir, "notarget.mpc", no_target);
    EXPECT_TRUE(entry(refused, t_configuracion{}, messages, nullptr).rechazada);

    t_parametros_gorv negative = p;
    negative.traza_cada = -1;
    try {
      entry(negative, t_configuracion{}, messages, nullptr);
      ADD_FAILURE() << "a negative trace interval was taken";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string("The trace interval is -1: it cannot be negative."), error.what());
    }
    EXPECT_EQ(std::vector<std::string>{"notarget.mpc"}, FilesIn(dir.path()));
  }
}

TEST(TraceCli, RunWritesTheTraceBesideTheSolutionsAndNothingElseChanges) {
  ScratchDir plain, traced;
  for (const ScratchDir* dir : {&plain, &traced}) {
    fs::create_directories(dir->path() / "out");
    fs::copy_file(fs::path(GORV_EXAMPLES_DIR) / "hills30.mpc", dir->path() / "hills30.mpc");
  }
  const std::string arguments =
      "run moacs hills30.mpc --iterations 12 --ants 6 --seed 9 --solutions out/h.sol";
  const Outcome without = Cli(plain.path(), arguments);
  const Outcome with = Cli(traced.path(), arguments + " --trace 5");
  ASSERT_EQ(0, without.status) << without.output;
  ASSERT_EQ(0, with.status) << with.output;
  EXPECT_EQ(without.output, with.output);
  EXPECT_EQ(FilesIn(plain.path()), FilesIn(traced.path()));
  EXPECT_TRUE(RunFiles(plain.path()) == RunFiles(traced.path()));
  EXPECT_EQ(std::vector<std::string>{"h.sol"}, FilesIn(plain / "out"));
  ASSERT_EQ((std::vector<std::string>{"h.sol", "trace.csv"}), FilesIn(traced / "out"));
  EXPECT_EQ(ReadBytes(plain / "out" / "h.sol"), ReadBytes(traced / "out" / "h.sol"));
  const Trace trace = ReadTrace(traced / "out" / "trace.csv");
  std::vector<std::int32_t> read_after;
  for (const auto& [iteration, points] : trace.search) read_after.push_back(iteration);
  EXPECT_EQ((std::vector<std::int32_t>{5, 10, 12}), read_after);
  ASSERT_TRUE(trace.final);
  EXPECT_EQ(12, trace.final->first);
  EXPECT_EQ(LeerSoluciones(plain / "out" / "h.sol").frente.soluciones.size(),
            trace.final->second.size());
}

TEST(TraceCli, BadIntervalsAndSeriesAreRefusedBeforeAnythingRuns) {
  const struct {
    const char* options;
    const char* said;
  } cases[] = {
      {"--trace 0", "--trace"},
      {"--trace -2", "--trace"},
      {"--trace x", "--trace"},
      {"--trace", "--trace"},
      {"--trace 5 --seeds 1:3", "--trace cannot go with --seeds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    ScratchDir dir;
    fs::copy_file(fs::path(GORV_EXAMPLES_DIR) / "open15.mpc", dir / "open15.mpc");
    const Outcome refused =
        Cli(dir.path(), std::string("run gorv open15.mpc --iterations 5 ") + c.options);
    EXPECT_EQ(2, refused.status) << refused.output;
    EXPECT_NE(std::string::npos, refused.output.find(c.said)) << refused.output;
    EXPECT_EQ(std::vector<std::string>{"open15.mpc"}, FilesIn(dir.path()));
  }
}
