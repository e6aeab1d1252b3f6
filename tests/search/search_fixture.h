#pragma once
// Small maps for the search tests: paint a board, save it, and load it into a run state the
// way a run does.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstring>

#include <memory>
#include <string>
#include <vector>

#include "fichero_mapa.h"
#include "gorv.h"
#include "test_support.h"

// A run state over `board`, saved into `dir` and set up by PrepararBusqueda.
struct SearchFixture {
  ScratchDir dir;
  MessageRecorder messages;
  t_configuracion settings;
  std::unique_ptr<t_estado_gorv> state;
  std::string map_file;

  // Saves the board and prepares a run state with the given parameters (the entry's defaults
  // otherwise). Returns what the set-up said.
  t_preparacion Prepare(const t_tablero& board, const t_parametros_gorv& parameters = {}) {
    map_file = (dir / "map.mpc").string();
    EscribirMapa(map_file, board, std::int32_t(board.size()), std::int32_t(board[0].size()));
    state = std::make_unique<t_estado_gorv>(settings, messages);
    t_estado_gorv& e = *state;
    e.generador.estado_aleatorio = std::uint32_t(parameters.semilla);
    e.tipo_lambda = parameters.tipo_lambda;
    e.radio_zvo = parameters.radio_zvo;
    e.lambda = float(parameters.lambda);
    e.regla_transicion = parameters.regla_transicion;
    e.salud_unidad = parameters.salud_unidad;
    e.recursos_unidad = parameters.recursos_unidad;
    e.num_iteraciones = parameters.num_iteraciones;
    e.num_hormigas = parameters.num_hormigas;
    e.busqueda_local = parameters.busqueda_local;
    e.iteraciones_bl = parameters.iteraciones_bl;
    e.enemigos_conocidos = parameters.enemigos_conocidos;
    e.varias_ejecuciones = parameters.varias_ejecuciones;
    e.celda_origen.altura = 2147483647;
    e.celda_destino.altura = 2147483647;
    return PrepararBusqueda(e, map_file);
  }

  t_estado_gorv& e() { return *state; }
};

// A flat normal board with the origin and target at the given cells.
inline t_tablero BoardWithEnds(int rows, int columns, int origin_row, int origin_col,
                               int target_row, int target_col) {
  t_tablero board = PaintedBoard(rows, columns);
  board[origin_row][origin_col].contenido = contenido_origen;
  board[target_row][target_col].contenido = contenido_destino;
  return board;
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

// One row of four flat cells, origin first, target last: the only path is the row itself.
// Every cell sees every other, so each step costs 1 resource, 0.1 health and full exposure.
inline t_tablero FourCellCorridor() {
  return BoardWithEnds(1, 4, 0, 0, 0, 3);
}

// The same row with an obstacle before the target: an ant takes one step and is stuck.
inline t_tablero StuckCorridor() {
  t_tablero board = FourCellCorridor();
  board[0][2] = CeldaPintada(0, 2, tipo_obstaculo, 0);
  return board;
}

// An origin in the corner closed in by obstacles: no ant ever leaves it.
inline t_tablero WalledOrigin() {
  t_tablero board = BoardWithEnds(3, 3, 0, 0, 2, 2);
  board[0][1] = CeldaPintada(0, 1, tipo_obstaculo, 0);
  board[1][0] = CeldaPintada(1, 0, tipo_obstaculo, 0);
  return board;
}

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

// gorv-cli run in a folder: its exit status and what it printed.
struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs gorv-cli with `arguments` (already quoted where needed) inside `dir`.
inline Outcome Cli(const std::filesystem::path& dir, const std::string& arguments) {
  const std::string command =
      "cd " + Quoted(dir.string()) + " && " + Quoted(GORV_CLI) + " " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    outcome.output.append(buffer, n);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// A bench for a transition rule: a 5 x 5 flat map with the ant at (2, 2), an even column; the
// candidates are some of its six neighbours, in the order the scan finds them.
struct CandidateBench {
  SearchFixture f;

  const t_celda& Current() { return f.e().tablero[2][2]; }

  // `n` candidates; `set`(e, m, k) writes the table entries of move m of candidate k.
  template <typename Set>
  t_alcanzables Candidates(std::size_t n, Set&& set) {
    static constexpr int cells[6][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 2}};
    t_estado_gorv& e = f.e();
    t_alcanzables list;
    for (std::size_t k = 0; k < n; ++k) {
      const t_celda& b = e.tablero[cells[k][0]][cells[k][1]];
      list.push_back(b);
      set(e, e.Movimiento(Current(), b), k);
    }
    return list;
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
