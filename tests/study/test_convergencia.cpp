// A study's convergence: read from the runs' traces, of today's form (`iteration,ff,fs,stage`,
// ending on the saved front) and of the older one (`iteration,ff,fs`), and every run's curve
// ends exactly on the hv_ratio results.csv gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "errores.h"
#include "registro.h"
#include "resultados.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

using Points = std::vector<std::pair<double, double>>;

Points PairsOf(const std::vector<t_punto_coste>& points) {
  Points pairs;
  for (const t_punto_coste& p : points) pairs.push_back({p.ff, p.fs});
  return pairs;
}

t_traza_leida ReadText(const std::string& text) {
  ScratchDir dir;
  WriteBytes(dir / "trace.csv", text);
  return LeerTraza(dir / "trace.csv");
}

// The runs' rows of a CSV file by their first fields, in file order.
std::vector<std::vector<std::string>> Rows(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(ReadBytes(file), '\n')) rows.push_back(Split(line, ','));
  return rows;
}

}  // namespace

TEST(TraceReading, TodaysTracesEndOnTheSavedFrontAndOlderOnesAreAllSearch) {
  const t_traza_leida today = ReadText(
      "iteration,ff,fs,stage\n3,10,20,search\n3,12,18,search\n6,9,19,search\n6,9,19,final\n"
      "6,8.5,30,final\n");
  ASSERT_EQ(today.busqueda.size(), 2u);
  EXPECT_EQ(today.busqueda[0].first, 3);
  EXPECT_EQ(PairsOf(today.busqueda[0].second), (Points{{10, 20}, {12, 18}}));
  EXPECT_EQ(today.busqueda[1].first, 6);
  EXPECT_TRUE(today.con_final);
  ASSERT_TRUE(today.final);
  EXPECT_EQ(today.final->first, 6);
  EXPECT_EQ(PairsOf(today.final->second), (Points{{9, 19}, {8.5, 30}}));

  // A run that saved nothing: its final block has no rows, but the header says it is there.
  const t_traza_leida nothing = ReadText("iteration,ff,fs,stage\n");
  EXPECT_TRUE(nothing.con_final);
  EXPECT_FALSE(nothing.final);
  EXPECT_TRUE(nothing.busqueda.empty());

  const t_traza_leida older = ReadText("iteration,ff,fs\n3,10,20\n6,9,19\n6,8.5,30\n");
  EXPECT_FALSE(older.con_final);
  EXPECT_FALSE(older.final);
  ASSERT_EQ(older.busqueda.size(), 2u);
  EXPECT_EQ(PairsOf(older.busqueda[1].second), (Points{{9, 19}, {8.5, 30}}));
}

TEST(TraceReading, WhatIsNoTraceIsRefusedNamingTheLine) {
  const struct {
    const char* text;
    const char* said;
  } cases[] = {
      {"", "its first line is not 'iteration,ff,fs,stage'"},
      {"iteration,ff,fs,phase\n", "its first line is not 'iteration,ff,fs,stage'"},
      {"iteration,ff,fs,stage\n3,10,20\n", "line 2 is not 'iteration,ff,fs,stage'"},
      {"iteration,ff,fs\n3,10,20,search\n", "line 2 is not 'iteration,ff,fs'"},
      {"iteration,ff,fs,stage\n3,10,20,search\n3,10,20,refined\n",
       "line 3 is not 'iteration,ff,fs,stage'"},
      {"iteration,ff,fs,stage\n3,10,2x,search\n", "line 2 is not"},
      {"iteration,ff,fs,stage\n3,10,20,search,\n", "line 2 is not"},
      {"iteration,ff,fs,stage\n3,10,20,final\n6,9,19,search\n",
       "line 3 is of the search, after the final block"},
      {"iteration,ff,fs,stage\n3,10,20,final\n6,9,19,final\n", "line 3 starts a second final"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadText(c.text);
      ADD_FAILURE() << "read";
    } catch (const ErrorFichero& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find("trace.csv' cannot be read: "), std::string::npos) << what;
      EXPECT_NE(what.find(c.said), std::string::npos) << what;
    }
  }
}

// Search blocks are judged as traced; the final block is the run's hv_ratio, whatever its rows,
// under its iteration, or the iterations asked for when it has none; an older trace has no end.
TEST(TraceReading, ConvergenceEndsOnTheSavedFrontsRatioWhenTheTraceHasIt) {
  // The exact front's area under (4, 4) is 3 + 2.
  const std::vector<t_punto_coste> exact = {{1, 3}, {3, 1}};
  const t_punto_coste reference{4, 4};
  const struct {
    const char* trace;
    std::vector<std::pair<std::int32_t, double>> search;
    std::optional<std::pair<std::int32_t, double>> final;
  } cases[] = {
      {"iteration,ff,fs,stage\n2,2,2,search\n4,1,3,search\n4,2,2,search\n4,3.5,3.5,final\n",
       {{2, 0.8}, {4, 1.0}},
       std::pair<std::int32_t, double>{4, 0.75}},
      {"iteration,ff,fs,stage\n", {}, std::pair<std::int32_t, double>{9, 0.75}},
      {"iteration,ff,fs\n2,1,3\n4,2,2\n", {{2, 0.6}, {4, 0.8}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trace);
    t_resultado_ejecucion run;
    ConvergenciaDeTraza(ReadText(c.trace), exact, reference, 0.75, 9, run);
    ASSERT_EQ(run.convergencia.size(), c.search.size());
    for (std::size_t k = 0; k < c.search.size(); ++k) {
      EXPECT_EQ(run.convergencia[k].first, c.search[k].first);
      EXPECT_DOUBLE_EQ(run.convergencia[k].second, c.search[k].second);
    }
    EXPECT_EQ(run.convergencia_final, c.final);
  }
}

// A short study of every search over two maps: each run's curve ends on a `final` row, after
// its search rows, under the iterations made, with the very hv_ratio of results.csv.
TEST(StudyConvergence, EveryRunsCurveEndsOnItsHvRatio) {
  ScratchDir dir;
  const char* const maps[] = {"hills30", "open15"};
  std::string text = "maps = [\"hills30.mpc\", \"open15.mpc\"]\nseeds = [1, 2]\n";
  for (const char* map : maps)
    fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/" + map + ".mpc",
                  dir / (std::string(map) + ".mpc"));
  std::size_t searches = 0;
  for (const t_busqueda_registrada& b : Busquedas())
    if (b.HaceSeries()) {
      text += std::string("\n[[search]]\nlabel = \"") + b.id + "\"\nalgorithm = \"" + b.id +
              "\"\niterations = 7\ntrace = 3\n";
      // Only where it is read: a study refuses a key its search does not read.
      if (std::find(b.valores.begin(), b.valores.end(), t_valor::hormigas) != b.valores.end())
        text += "ants = 4\n";
      ++searches;
    }
  ASSERT_GE(searches, 6u);  // the six searches, and any added later
  WriteBytes(dir / "c.toml", text);
  const Outcome made = RunProgram(GORV_CLI, dir.path(), "study run c.toml --jobs 4");
  ASSERT_LE(made.status, 1) << made.output;  // 1: some run found nothing
  const Outcome reported = RunProgram(GORV_CLI, dir.path(), "study report c.toml");
  ASSERT_EQ(reported.status, 0) << reported.output;

  const fs::path folder = dir / "c";
  const std::vector<std::vector<std::string>> results = Rows(folder / "results.csv");
  ASSERT_EQ(results.size(), 1 + std::size(maps) * searches * 2);
  ASSERT_EQ(results[0][7], "hv_ratio");
  bool some_final_differs = false, some_run_found_nothing = false;
  for (const char* map : maps) {
    const fs::path file = folder / "plots" / ("convergence-" + std::string(map) + ".csv");
    const std::vector<std::vector<std::string>> rows = Rows(file);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], Split("label,seed,iteration,hv_ratio,stage", ','));
    // label seed -> its rows
    std::map<std::string, std::vector<std::vector<std::string>>> curves;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].size(), 5u);
      curves[rows[i][0] + " " + rows[i][1]].push_back(rows[i]);
    }
    for (std::size_t r = 1; r < results.size(); ++r) {
      if (results[r][0] != map) continue;
      const std::string run = results[r][1] + " " + results[r][3];
      SCOPED_TRACE(std::string(map) + " " + run);
      const std::vector<std::vector<std::string>>& curve = curves[run];
      ASSERT_FALSE(curve.empty());
      EXPECT_EQ(curve.back()[4], "final");
      EXPECT_EQ(curve.back()[2], "7");
      EXPECT_EQ(curve.back()[3], results[r][7]);
      for (std::size_t k = 0; k + 1 < curve.size(); ++k) EXPECT_EQ(curve[k][4], "search");
      if (curve.size() >= 2 && curve[curve.size() - 2][3] != curve.back()[3])
        some_final_differs = true;
      if (results[r][4] == "0") some_run_found_nothing = true;
    }
  }
  EXPECT_TRUE(some_final_differs) << "no run's saved front differs from its last archive";
  EXPECT_TRUE(some_run_found_nothing) << "no case of a final block without rows";
}
