// What every search entry promises alike: a map without a target is refused with the message
// and nothing written; the same seed gives the same files; a series gives the same files
// whether its runs go one after another or side by side; a run asked to stop ends between two
// iterations and writes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include <stdexcept>

#include "registro.h"
#include "search_fixture.h"
#include "serie.h"

namespace {

struct Algorithm {
  std::string id;
  std::string name;
  t_entrada_busqueda entry;
  const char* map;  // one on which a short run finds solutions
  t_modo_lambda lambda_kind;
};

// Every registered search that runs over seeds. BiAnt finds nothing on hills30 in a short run;
// MOACS and BiAnt run with lambda per ant, which they read in a way of their own.
std::vector<Algorithm> Algorithms() {
  std::vector<Algorithm> all;
  for (const t_busqueda_registrada& b : Busquedas()) {
    if (!b.HaceSeries()) continue;
    const std::string id = b.id;
    const bool per_ant = id == "moacs" || id == "biant";
    all.push_back({id, b.titulo, b.entrada, id == "biant" ? "open15.mpc" : "hills30.mpc",
                   per_ant ? t_modo_lambda::por_hormiga : t_modo_lambda::constante});
  }
  return all;
}
const std::vector<Algorithm> algorithms = Algorithms();

t_parametros_gorv ShortRun(const Algorithm& a, const ScratchDir& dir) {
  t_parametros_gorv p = ShortRunOn(a.map, dir.path());
  p.tipo_lambda = a.lambda_kind;
  return p;
}

// Every file of a folder by name.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : FilesIn(dir)) contents[name] = ReadBytes(dir / name);
  return contents;
}

}  // namespace

TEST(EveryEntry, RefusesAMapWithoutTargetAndWritesNothing) {
  t_tablero board = PaintedBoard(3, 3);
  board[0][0].contenido = contenido_origen;
  for (const Algorithm& a : algorithms) {
    ScratchDir dir;
    InDirectory here(dir.path());
    MessageRecorder messages;
    t_parametros_gorv p = ShortRun(a, dir);
    p.fichero_mapa = SaveMap(dir, "notarget.mpc", board);
    const t_resultado_busqueda result = a.entry(p, t_configuracion{}, messages, nullptr);
    EXPECT_EQ(0, result.num_soluciones) << a.name;
    EXPECT_TRUE(result.rechazada) << a.name;
    EXPECT_EQ(std::vector<std::string>{"notarget.mpc"}, FilesIn(dir.path())) << a.name;
    EXPECT_EQ(
        std::vector<std::string>{
            "There is no Origin or Destination Point in the Map saved in the File"},
        messages.messages)
        << a.name << ": shown in batch mode too";
  }
}

TEST(EveryEntry, TheSameSeedGivesByteIdenticalFiles) {
  for (const Algorithm& a : algorithms) {
    std::map<std::string, std::string> first;
    for (int run = 0; run < 2; ++run) {
      ScratchDir dir;
      InDirectory here(dir.path());
      MessageRecorder messages;
      // The second run may be stopped, and never is.
      const std::atomic<bool> never{false};
      t_parametros_gorv p = ShortRun(a, dir);
      if (run == 1) p.parar = &never;
      ASSERT_GT(a.entry(p, t_configuracion{}, messages, nullptr).num_soluciones, 0) << a.name;
      if (run == 0) {
        first = Contents(dir.path());
        EXPECT_TRUE(first.count("run.sol")) << a.name;
      } else {
        EXPECT_TRUE(first == Contents(dir.path())) << a.name;
      }
    }
  }
}

TEST(EveryEntry, ASeriesSideBySideWritesWhatOneAfterAnotherWrites) {
  for (const Algorithm& a : algorithms) {
    std::map<std::string, std::string> sequential;
    for (unsigned jobs : {1u, 4u}) {
      ScratchDir dir;
      InDirectory here(dir.path());
      MessageRecorder messages;
      const t_parametros_gorv p = ShortRun(a, dir);
      const t_resumen_serie summary =
          EjecutarSerie(6, jobs, messages, [&](std::int64_t i, MessageSink& m, ReportSink& r) {
            t_parametros_gorv run = p;
            run.semilla = SemillaSerie(1, 1, i);
            run.fichero_soluciones = (dir / ("s" + std::to_string(run.semilla) + ".sol")).string();
            return a.entry(run, t_configuracion{}, m, &r);
          });
      EXPECT_EQ(6, summary.ejecuciones) << a.name;
      if (jobs == 1) {
        sequential = Contents(dir.path());
        EXPECT_GT(sequential.size(), 6u) << a.name << ": solutions files and reports";
      } else {
        EXPECT_TRUE(sequential == Contents(dir.path())) << a.name << " with " << jobs << " jobs";
      }
    }
  }
}

TEST(EveryEntry, TellsTheIterationUnderWayToWhoeverWatches) {
  for (const Algorithm& a : algorithms) {
    ScratchDir dir;
    InDirectory here(dir.path());
    MessageRecorder messages;
    std::atomic<std::int32_t> progreso{-1};
    t_parametros_gorv p = ShortRun(a, dir);
    p.progreso = &progreso;
    a.entry(p, t_configuracion{}, messages, nullptr);
    EXPECT_EQ(p.num_iteraciones - 1, progreso.load()) << a.name;
  }
}

TEST(Series, AStopRequestEndsTheSeriesBetweenRuns) {
  for (unsigned jobs : {1u, 3u}) {
    MessageRecorder messages;
    std::atomic<bool> parar{false};
    std::vector<std::int64_t> made;
    std::mutex guard;
    const t_resumen_serie summary = EjecutarSerie(
        50, jobs, messages,
        [&](std::int64_t i, MessageSink& m, ReportSink&) {
          {
            std::lock_guard<std::mutex> lock(guard);
            made.push_back(i);
          }
          m.show("run " + std::to_string(i));
          if (i == 1) parar = true;
          return t_resultado_busqueda{1, false};
        },
        &parar);
    // The runs already started finish and are passed on, in order; no run starts afterwards.
    EXPECT_LT(summary.ejecuciones, 50) << jobs << " jobs";
    EXPECT_EQ(std::size_t(summary.ejecuciones), made.size()) << jobs << " jobs";
    for (std::int64_t i = 0; i < summary.ejecuciones; ++i)
      EXPECT_EQ("run " + std::to_string(i), messages.messages[std::size_t(i)]);
  }
}

// The files of an earlier run of the same name stay byte for byte, and no file appears.
TEST(EveryEntry, AStoppedRunLeavesTheDiskUntouched) {
  for (const Algorithm& a : algorithms) {
    ScratchDir dir;
    InDirectory here(dir.path());
    MessageRecorder messages;
    t_parametros_gorv p = ShortRun(a, dir);
    p.varias_ejecuciones = false;
    ASSERT_GT(a.entry(p, t_configuracion{}, messages, nullptr).num_soluciones, 0) << a.name;
    const std::map<std::string, std::string> before = Contents(dir.path());
    ASSERT_TRUE(before.count("run.sol")) << a.name;
    ASSERT_GE(before.size(), 2u) << a.name << ": the solutions file and a report";
    messages.messages.clear();

    const std::atomic<bool> stop{true};
    p.parar = &stop;
    EXPECT_THROW(a.entry(p, t_configuracion{}, messages, nullptr), t_ejecucion_detenida) << a.name;
    EXPECT_TRUE(before == Contents(dir.path())) << a.name;
    EXPECT_TRUE(messages.messages.empty()) << a.name;
  }
}

TEST(EveryEntry, AStopEndsTheRunAfterTheIterationUnderWay) {
  for (const Algorithm& a : algorithms) {
    ScratchDir dir;
    InDirectory here(dir.path());
    MessageRecorder messages;
    t_parametros_gorv p = ShortRun(a, dir);
    p.num_iteraciones = 100'000'000;  // far longer than the test
    std::atomic<std::int32_t> iteration{-1};
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    p.progreso = &iteration;
    p.parar = &stop;
    std::int32_t under_way = -1;
    std::thread user([&] {
      while (iteration.load() < 3 && !ended.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      stop = true;
      under_way = iteration.load();
    });
    EXPECT_THROW(a.entry(p, t_configuracion{}, messages, nullptr), t_ejecucion_detenida) << a.name;
    ended = true;
    user.join();
    // No iteration starts after the one under way when the stop came.
    EXPECT_GE(under_way, 3) << a.name;
    EXPECT_LE(iteration.load(), under_way + 1) << a.name;
    EXPECT_TRUE(FilesIn(dir.path()).empty()) << a.name;
    EXPECT_TRUE(messages.messages.empty()) << a.name;
  }
}

// A count a search takes may not be negative: the run is refused before the map is read, with
// a text naming the value; a value the search does not take is not looked at.
TEST(EveryEntry, RefusesANegativeCountItTakesAndNoOther) {
  struct Case {
    const char* what;
    void (*set)(t_parametros_gorv& p);
    t_valor value;
    const char* message;
  };
  const Case cases[] = {
      {"iterations", [](t_parametros_gorv& p) { p.num_iteraciones = -5; }, t_valor::iteraciones,
       "The Number of Iterations is -5: it cannot be negative."},
      {"ants", [](t_parametros_gorv& p) { p.num_hormigas = -3; }, t_valor::hormigas,
       "The Number of Ants is -3: it cannot be negative."},
      {"local search rounds",
       [](t_parametros_gorv& p) {
         p.busqueda_local = true;
         p.iteraciones_bl = -1;
       },
       t_valor::rondas_bl, "The number of local search iterations is -1: it cannot be negative."},
      {"radius", [](t_parametros_gorv& p) { p.radio_zvo = -2; }, t_valor::radio,
       "The Visible/Hidden Area radius is -2: it cannot be negative."},
  };
  for (const Case& c : cases) {
    for (const Algorithm& a : algorithms) {
      ScratchDir dir;
      InDirectory here(dir.path());
      MessageRecorder messages;
      t_parametros_gorv p = ShortRun(a, dir);
      c.set(p);
      const auto& taken = Busqueda(a.id).valores;
      if (std::find(taken.begin(), taken.end(), c.value) == taken.end()) {
        EXPECT_NO_THROW(a.entry(p, t_configuracion{}, messages, nullptr))
            << a.name << " " << c.what;
        continue;
      }
      try {
        a.entry(p, t_configuracion{}, messages, nullptr);
        ADD_FAILURE() << a.name << " took negative " << c.what;
      } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(c.message, e.what()) << a.name;
      }
      EXPECT_TRUE(messages.messages.empty()) << a.name << " " << c.what;
      EXPECT_TRUE(FilesIn(dir.path()).empty()) << a.name << " " << c.what;
    }
  }
  // Local search rounds are looked at only with local search on.
  for (const Algorithm& a : algorithms) {
    ScratchDir dir;
    InDirectory here(dir.path());
    MessageRecorder messages;
    t_parametros_gorv p = ShortRun(a, dir);
    p.busqueda_local = false;
    p.iteraciones_bl = -1;
    EXPECT_NO_THROW(a.entry(p, t_configuracion{}, messages, nullptr)) << a.name;
  }
  // The exact front takes the radius too.
  ScratchDir dir;
  MessageRecorder messages;
  t_parametros_gorv p = ShortRun(algorithms.front(), dir);
  p.radio_zvo = -1;
  EXPECT_THROW(Busqueda("exact").entrada(p, t_configuracion{}, messages, nullptr),
               std::invalid_argument);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}
