#pragma once
// Small maps for the search tests: paint a board, save it, and load it into a run state the
// way a run does.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ejecucion.h"
#include "fichero_mapa.h"
#include "gorv.h"
#include "gorv4.h"
#include "test_support.h"

// Gives a state the parameters `change` makes of its own, as a run given them holds them; the
// lambda the walk uses now stays unless `change` sets another.
template <typename State, typename Change>
void ChangeParameters(State& e, Change&& change) {
  t_parametros_gorv p = e.parametros();
  change(p);
  const bool same_lambda = p.lambda == e.parametros().lambda;
  const float lambda = e.lambda;
  e.AsignarParametros(p);
  if (same_lambda) e.lambda = lambda;
}

inline t_preparacion Preparar(t_estado_gorv& e, const std::string& fichero) {
  return PrepararBusqueda(e, fichero);
}
inline t_preparacion Preparar(t_estado_gorv4& e, const std::string& fichero) {
  return PrepararBusqueda4(e, fichero);
}

// A run state over `board`, saved into `dir` and set up the way its search's run sets it up.
template <typename State>
struct RunFixture {
  ScratchDir dir;
  MessageRecorder messages;
  t_configuracion settings;
  std::unique_ptr<State> state;
  std::string map_file;

  // Saves the board and prepares a run state with the given parameters (the entry's defaults
  // otherwise). Returns what the set-up said.
  t_preparacion Prepare(const t_tablero& board, const t_parametros_gorv& parameters = {}) {
    map_file = (dir / "map.mpc").string();
    EscribirMapa(map_file, board, std::int32_t(board.size()), std::int32_t(board[0].size()));
    state = std::make_unique<State>(settings, messages, parameters);
    State& e = *state;
    e.generador.estado_aleatorio = std::uint32_t(parameters.semilla);
    return Preparar(e, map_file);
  }

  State& e() { return *state; }
};

using SearchFixture = RunFixture<t_estado_gorv>;
using Search4Fixture = RunFixture<t_estado_gorv4>;

// The parameters of a loop test: `iterations` iterations of `ants` ants from `seed`.
inline t_parametros_gorv Colony(std::int32_t iterations, std::int32_t ants,
                                std::int32_t seed = t_parametros_gorv{}.semilla) {
  t_parametros_gorv p;
  p.num_iteraciones = iterations;
  p.num_hormigas = ants;
  p.semilla = seed;
  return p;
}

// One iteration of `ants` ants at `lambda`, constant or per ant.
inline t_parametros_gorv OneIteration(std::int32_t ants, double lambda = 0.5,
                                      t_modo_lambda mode = t_modo_lambda::constante) {
  t_parametros_gorv p = Colony(1, ants);
  p.tipo_lambda = mode;
  p.lambda = lambda;
  return p;
}

// A flat normal board with the origin and target at the given cells.
inline t_tablero BoardWithEnds(int rows, int columns, int origin_row, int origin_col,
                               int target_row, int target_col) {
  t_tablero board = PaintedBoard(rows, columns);
  board[origin_row][origin_col].contenido = contenido_origen;
  board[target_row][target_col].contenido = contenido_destino;
  return board;
}

// A flat board from the bottom-left corner to the top-right one with an obstacle and an enemy,
// (row, column) each: cells a start value must not count as moves.
inline t_tablero BoardWithObstacleAndEnemy(int rows, int columns, std::pair<int, int> obstacle,
                                           std::pair<int, int> enemy) {
  t_tablero board = BoardWithEnds(rows, columns, rows - 1, 0, 0, columns - 1);
  board[obstacle.first][obstacle.second] =
      CeldaPintada(obstacle.first, obstacle.second, tipo_obstaculo, 0);
  board[enemy.first][enemy.second].contenido = contenido_enemigo;
  return board;
}

// Sets `f` up over `board` with `parameters` but no iterations, and runs `loop` on its state:
// what the loop lays before its first iteration.
template <typename State, typename Loop>
void StartLoop(RunFixture<State>& f, const t_tablero& board, Loop&& loop,
               t_parametros_gorv parameters = {}) {
  parameters.num_iteraciones = 0;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board, parameters));
  loop(f.e());
}

// The lambda a solutions file holds in its header.
inline double HeaderLambda(const std::filesystem::path& file) {
  const std::string bytes = ReadBytes(file);
  double lambda = 0.0;
  if (bytes.size() >= 24) std::memcpy(&lambda, bytes.data() + 16, 8);
  return lambda;
}

// Saves `board` as `name` in `dir`; returns the file's name.
inline std::string SaveMap(const ScratchDir& dir, const std::string& name, const t_tablero& board) {
  const std::string file = (dir / name).string();
  EscribirMapa(file, board, std::int32_t(board.size()), std::int32_t(board[0].size()));
  return file;
}

// A random terrain: half the cells normal, then forest, water and one in ten an obstacle.
inline std::uint8_t RandomTerrain(std::mt19937& random) {
  const int kind = int(random() % 10);
  return kind < 5 ? tipo_normal : kind < 7 ? tipo_bosque : kind < 9 ? tipo_agua : tipo_obstaculo;
}

// The board's cells at (row, column) positions, as a path.
inline t_camino PathOn(const t_tablero& board, const std::vector<std::pair<int, int>>& cells) {
  t_camino path;
  for (auto [r, c] : cells) path.push_back(board[r][c]);
  return path;
}

// Open rows watched by an enemy over two forest rows that hide whoever walks in them: every
// mix of the two gives another trade between speed and safety.
inline t_tablero Trade() {
  t_tablero board = PaintedBoard(5, 9);
  for (int r = 3; r < 5; ++r)
    for (int c = 0; c < 9; ++c) board[r][c] = CeldaPintada(r, c, tipo_bosque, 0);
  board[2][0].contenido = contenido_origen;
  board[2][8].contenido = contenido_destino;
  board[0][4].contenido = contenido_enemigo;
  return board;
}

// A target whose six neighbours are obstacles: no ant ever reaches it.
inline t_tablero WalledTarget() {
  t_tablero board = BoardWithEnds(6, 6, 5, 0, 2, 3);
  for (const auto& [r, c] : {std::pair{1, 3}, {3, 3}, {2, 2}, {2, 4}, {3, 2}, {3, 4}})
    board[r][c] = CeldaPintada(r, c, tipo_obstaculo, 0);
  return board;
}

// One row of four flat cells, origin first, target last: the only path is the row itself.
// Every cell sees every other, so each step costs 1 resource, 0.1 health and full exposure.
inline t_tablero FourCellCorridor() {
  return BoardWithEnds(1, 4, 0, 0, 0, 3);
}

// The costs of the corridor's one path: per step 1 resource and 0.1 health, plus the full
// exposure weighed 0.5 and 10 as the default settings weigh it.
inline const double corridor_ff = 3 * (1.0 + 0.5);
inline const double corridor_fs = 3 * (double(0.1f) + 10.0);

// What a run outside batch mode says once it has saved the corridor's one solution.
inline const std::string corridor_saved_message =
    "1 Solutions Found and Saved. Close the Parameters Window to see them";

// A run over the four-cell corridor in a scratch folder of its own, the current folder while it
// lasts: the map saved as corridor.mpc, the solutions bound for corridor.sol, the messages
// recorded; the test sets the rest of `p`.
struct CorridorRun {
  ScratchDir dir;
  InDirectory here{dir.path()};
  MessageRecorder messages;
  t_parametros_gorv p;

  CorridorRun() {
    p.fichero_mapa = SaveMap(dir, "corridor.mpc", FourCellCorridor());
    p.fichero_soluciones = (dir / "corridor.sol").string();
  }

  // The folder's files: `reports`, the map and the solutions, sorted as FilesIn gives them.
  static std::vector<std::string> FilesWith(std::vector<std::string> reports) {
    reports.push_back("corridor.mpc");
    reports.push_back("corridor.sol");
    std::sort(reports.begin(), reports.end());
    return reports;
  }

  // Expects the result line of each of `reports`: the seed 7777 and the corridor's costs, and
  // with `statistics` both best pairs and the means of the one-solution front, then its size.
  void ExpectResultLines(const std::vector<std::string>& reports, bool statistics) const {
    for (const std::string& name : reports) {
      const std::vector<std::string> lines = Split(ReadBytes(dir / name), '\n');
      ASSERT_EQ(14u, lines.size()) << name;
      const std::vector<std::string> fields = Split(lines[13], '\t');
      ASSERT_EQ(statistics ? 8u : 3u, fields.size()) << lines[13];
      EXPECT_EQ("7777", fields[0]);
      for (std::size_t k = 1; k + 1 < fields.size(); k += 2) {
        EXPECT_DOUBLE_EQ(corridor_ff, std::stod(fields[k])) << lines[13];
        EXPECT_NEAR(corridor_fs, std::stod(fields[k + 1]), 1e-12) << lines[13];
      }
      if (statistics) {
        EXPECT_EQ("1", fields[7]);
      }
    }
  }
};

// The same row with an obstacle before the target: an ant takes one step and is stuck.
inline t_tablero StuckCorridor() {
  t_tablero board = FourCellCorridor();
  board[0][2] = CeldaPintada(0, 2, tipo_obstaculo, 0);
  return board;
}

// An ant about to walk, with health and resources enough for any walk of these small boards.
inline t_hormiga SuppliedAnt() {
  t_hormiga ant;
  ant.salud_restante = 1000;
  ant.recursos_restantes = 2000;
  return ant;
}

// An origin in the corner closed in by obstacles: no ant ever leaves it.
inline t_tablero WalledOrigin() {
  t_tablero board = BoardWithEnds(3, 3, 0, 0, 2, 2);
  board[0][1] = CeldaPintada(0, 1, tipo_obstaculo, 0);
  board[1][0] = CeldaPintada(1, 0, tipo_obstaculo, 0);
  return board;
}

// A front of two paths on a 5 x 5 board: (ff 10, fs 20) over (4,1) -> (3,1) -> (2,1) and (4, 40)
// over (3,1) -> (2,1) -> (1,1). Returns the moves only the first, both and only the second use.
struct TwoPathMoves {
  std::size_t only_first, shared, only_second;
};
inline TwoPathMoves SetTwoPathFront(t_estado_gorv& e) {
  const auto path = [&](const std::vector<std::pair<int, int>>& cells) {
    return PathOn(e.tablero, cells);
  };
  e.frente_pareto.soluciones = {{10.0, 20.0, 0.0, 0.0, path({{4, 1}, {3, 1}, {2, 1}})},
                                {4.0, 40.0, 0.0, 0.0, path({{3, 1}, {2, 1}, {1, 1}})}};
  e.frente_pareto.num_soluciones = 2;
  return {e.Movimiento(e.tablero[4][1], e.tablero[3][1]),
          e.Movimiento(e.tablero[3][1], e.tablero[2][1]),
          e.Movimiento(e.tablero[2][1], e.tablero[1][1])};
}

// Expects every entry of `table` but the listed ones to hold `value`.
inline void ExpectEntriesBut(const std::vector<double>& table,
                             const std::vector<std::size_t>& except, double value) {
  for (std::size_t m = 0; m < table.size(); ++m) {
    if (std::find(except.begin(), except.end(), m) != except.end()) continue;
    ASSERT_EQ(value, table[m]) << "entry " << m;
  }
}

// The local update of a search of one pheromone table, on a 5 x 5 flat board whose entries all
// hold 0.25 but the move from (2, 2) to `to`, at 0.5: `update`(e, a, b) must pull that entry
// towards the start value 0.01 at `rate` and leave every other entry and the unused second
// table as they were.
template <typename State, typename Update>
void ExpectSingleTableLocalUpdate(RunFixture<State>& f, std::pair<int, int> to, double rate,
                                  Update&& update) {
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 5, 4, 0, 0, 4)));
  State& e = f.e();
  e.tau0_unica = 0.01f;
  InicializarFeromona(e, -1.0f, 0.25f);
  const t_celda& a = e.tablero[2][2];
  const t_celda& b = e.tablero[to.first][to.second];
  const std::size_t m = e.Movimiento(a, b);
  e.feromona_f[m] = 0.5;
  update(e, a, b);
  EXPECT_DOUBLE_EQ((1.0 - rate) * 0.5 + rate * double(0.01f), e.feromona_f[m]);
  ExpectEntriesBut(e.feromona_s, {}, -1.0);
  ExpectEntriesBut(e.feromona_f, {m}, 0.25);
}

// Runs `entry` in a scratch folder over a map whose origin is walled in: nothing is found, so
// the run writes the one report `report`, whose result line must be `line`, and outside batch
// mode says so.
template <typename Entry>
void ExpectNoSolutionReport(Entry entry, t_parametros_gorv p, const std::string& report,
                            const std::string& line) {
  ScratchDir dir;
  InDirectory here(dir.path());
  MessageRecorder messages;
  p.fichero_mapa = SaveMap(dir, "walled.mpc", WalledOrigin());
  p.fichero_soluciones = (dir / "walled.sol").string();
  EXPECT_EQ(0, entry(p, t_configuracion{}, messages, nullptr).num_soluciones);
  ASSERT_EQ((std::vector<std::string>{report, "walled.mpc"}), FilesIn(dir.path()));
  const std::vector<std::string> lines = Split(ReadBytes(dir / report), '\n');
  ASSERT_EQ(14u, lines.size());
  EXPECT_EQ(line, lines[13]);
  const std::vector<std::string> said = {"No solution has been found"};
  EXPECT_EQ(p.varias_ejecuciones ? std::vector<std::string>{} : said, messages.messages);
}

// Two pheromone values 1 ulp apart, met after failed walks, and a heuristic with which their
// products tau x eta^2 differ in extended precision but round to the same double.
constexpr double tie_tau_high = 0x1.d7f96f3cefa11p-19;
constexpr double tie_tau_low = 0x1.d7f96f3cefa1p-19;
constexpr double tie_eta = 0.3;

// The roulette's pick for the draws `g` is about to give: draws until one is above 0, then the
// first candidate whose running share of share / (sum of shares), shares weight / total,
// reaches it (-1 when rounding keeps the sum below it).
inline int ExpectedRoulette(t_generador& g, const std::vector<double>& weights) {
  double r = 0.0;
  do {
    r = g.AleatorioReal();
  } while (!(r > 0.0));
  double total = 0.0;
  for (const double w : weights) total += w;
  std::vector<double> shares;
  double sum = 0.0;
  for (const double w : weights) {
    shares.push_back(w / total);
    sum += shares.back();
  }
  double running = 0.0;
  for (std::size_t k = 0; k < shares.size(); ++k) {
    running += shares[k] / sum;
    if (running >= r) return int(k);
  }
  return -1;
}

// A rule's pick with an exploitation branch: one draw for the branch; at most q0 the `greedy`
// candidate, otherwise the roulette.
inline int ExpectedPick(t_generador& g, float q0, const std::vector<double>& weights, int greedy) {
  if (g.AleatorioReal() <= double(q0)) return greedy;
  return ExpectedRoulette(g, weights);
}

// The same when exploitation takes the greatest weight, the earliest on ties (-1: none above 0).
inline int ExpectedChoice(t_generador& g, float q0, const std::vector<double>& weights) {
  int greatest = -1;
  double value = 0.0;
  for (std::size_t k = 0; k < weights.size(); ++k)
    if (weights[k] > value) {
      value = weights[k];
      greatest = int(k);
    }
  return ExpectedPick(g, q0, weights, greatest);
}

// A short run of the example map `map` with local search on, so that every draw of the run
// counts; batch mode, solutions into `dir`/run.sol.
inline t_parametros_gorv ShortRunOn(const std::string& map, const std::filesystem::path& dir) {
  t_parametros_gorv p;
  p.fichero_mapa = std::string(GORV_EXAMPLES_DIR) + "/" + map;
  p.fichero_soluciones = (dir / "run.sol").string();
  p.num_iteraciones = 10;
  p.num_hormigas = 5;
  p.busqueda_local = true;
  p.iteraciones_bl = 3;
  p.semilla = 4242;
  p.varias_ejecuciones = true;
  return p;
}

// Runs gorv-cli with `arguments` (already quoted where needed) inside `dir`.
inline Outcome Cli(const std::filesystem::path& dir, const std::string& arguments) {
  return RunProgram(GORV_CLI, dir, arguments);
}

// A bench for a transition rule: a 5 x 5 flat map with the ant at (2, 2), an even column; the
// candidates are some of its six neighbours, in the order the scan finds them.
template <typename State = t_estado_gorv>
struct CandidateBenchOf {
  RunFixture<State> f;

  const t_celda& Current() { return f.e().tablero[2][2]; }

  // `n` candidates; `set`(e, m, k) writes the table entries of move m of candidate k.
  template <typename Set>
  t_alcanzables Candidates(std::size_t n, Set&& set) {
    static constexpr int cells[6][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 2}};
    State& e = f.e();
    t_alcanzables list;
    for (std::size_t k = 0; k < n; ++k) {
      const t_celda& b = e.tablero[cells[k][0]][cells[k][1]];
      list.push_back(b);
      set(e, e.Movimiento(Current(), b), k);
    }
    return list;
  }

  // Makes `decisions` choices with `choose`(), each compared with `expected`(copy) on a copy of
  // the generator, which must also end where the rule left it: the same pick from the same
  // draws. Returns how often each of `n` candidates was picked.
  template <typename Expected, typename Choose>
  std::vector<int> ReplayChoices(std::size_t n, int decisions, Expected&& expected,
                                 Choose&& choose) {
    std::vector<int> picked(n, 0);
    for (int i = 0; i < decisions; ++i) {
      t_generador copy = f.e().generador;
      const int want = expected(copy);
      const int got = choose();
      if (want != got || copy.estado_aleatorio != f.e().generador.estado_aleatorio) {
        ADD_FAILURE() << "decision " << i << ": expected " << want << ", chose " << got
                      << (want == got ? ", with other draws" : "");
        break;
      }
      if (got >= 0 && std::size_t(got) < n) ++picked[got];
    }
    return picked;
  }

  // Replays 300 choices of `choose`() against ExpectedChoice of `weights` with exploitation up
  // to `q0`, and expects every candidate to be picked at least once.
  template <typename Choose>
  void ExpectChoicesFollow(const std::vector<double>& weights, float q0, Choose&& choose) {
    const std::vector<int> picked = ReplayChoices(
        weights.size(), 300, [&](t_generador& copy) { return ExpectedChoice(copy, q0, weights); },
        choose);
    for (std::size_t k = 0; k < weights.size(); ++k)
      EXPECT_GT(picked[k], 0) << "q0 " << q0 << ", candidate " << k;
  }

  // Expects `choose`() to pick candidate `expected` with one draw alone, the exploitation
  // branch's; `name` names the case.
  template <typename Choose>
  void ExpectExploited(const std::string& name, int expected, Choose&& choose) {
    t_generador copy = f.e().generador;
    copy.Avanzar();
    EXPECT_EQ(expected, choose()) << name;
    EXPECT_EQ(copy.estado_aleatorio, f.e().generador.estado_aleatorio)
        << name << ": exploiting takes exactly one draw";
  }

  // The index of the candidate `rule`(e, current, list, chosen) chose, -1 when none.
  template <typename Rule>
  int Choose(const t_alcanzables& list, Rule&& rule) {
    t_celda chosen;
    chosen.x = chosen.y = -1;
    if (!rule(f.e(), Current(), list, chosen)) return -1;
    for (std::int32_t k = 0; k < list.size(); ++k)
      if (MismaPosicion(list[k], chosen)) return k;
    ADD_FAILURE() << "chose a cell outside the list";
    return -2;
  }
};
using CandidateBench = CandidateBenchOf<>;
