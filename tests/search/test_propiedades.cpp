// Every search, and the exact front, on a few hundred small random maps and random parameters
// within the parameters window's ranges: never an exception or a hang, and every saved path is
// a chain of hex neighbours from the origin to the target that enters no obstacle or enemy cell
// and never comes back to a cell.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "exacto.h"
#include "fichero_soluciones.h"
#include "geometria.h"
#include "registro.h"
#include "search_fixture.h"

namespace {

// A random fully painted board: some maps are one row, some wall the origin in, some make
// every cell lethal, some lack the origin or the target.
t_tablero RandomBoard(std::mt19937& random) {
  std::uniform_int_distribution<int> size(1, 8);
  const int rows = random() % 5 == 0 ? 1 : size(random);
  const int columns = std::max(2, size(random));
  const bool all_lethal = random() % 10 == 0;
  t_tablero board(rows, std::vector<t_celda>(columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::uint8_t tipo = RandomTerrain(random);
      const int altura = int(random() % 7) - 3;
      std::uint8_t contenido = contenido_ninguno;
      if (all_lethal || random() % 12 == 0) contenido = contenido_impacto;
      if (random() % 15 == 0) contenido = contenido_enemigo;
      board[r][c] = CeldaPintada(r, c, tipo, tipo == tipo_obstaculo ? 0 : altura, contenido,
                                 1 + double(random() % 100));
    }
  const auto place = [&](std::uint8_t role) {
    const int r = int(random() % rows), c = int(random() % columns);
    board[r][c] = CeldaPintada(r, c, tipo_normal, board[r][c].altura, role);
    return std::pair{r, c};
  };
  const int missing = int(random() % 20);
  if (missing != 0) {
    const auto [r, c] = place(contenido_origen);
    if (random() % 6 == 0) {  // walled in
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if ((dr || dc) && r + dr >= 0 && r + dr < rows && c + dc >= 0 && c + dc < columns)
            board[r + dr][c + dc] = CeldaPintada(r + dr, c + dc, tipo_obstaculo, 0);
    }
  }
  if (missing != 1) {
    // The target must not overwrite the origin.
    for (int attempt = 0; attempt < 10; ++attempt) {
      const int r = int(random() % rows), c = int(random() % columns);
      if (board[r][c].contenido == contenido_origen) continue;
      board[r][c] = CeldaPintada(r, c, tipo_normal, board[r][c].altura, contenido_destino);
      break;
    }
  }
  return board;
}

t_parametros_gorv RandomParameters(std::mt19937& random) {
  t_parametros_gorv p;
  p.tipo_lambda = random() % 2 ? t_modo_lambda::constante : t_modo_lambda::por_hormiga;
  p.radio_zvo = 1 + int(random() % 18);
  p.lambda = 1.0 - double(random() % 101) / 100.0;
  p.regla_transicion = random() % 2 ? t_regla::combinada : t_regla::dominancia;
  p.salud_unidad = double(1 + random() % 1000);
  p.recursos_unidad = double(1 + random() % 2000);
  p.num_iteraciones = int(random() % 4);
  p.num_hormigas = int(random() % 4);
  p.busqueda_local = random() % 2;
  p.iteraciones_bl = int(random() % 4);
  p.refinamiento = random() % 2;
  p.semilla = int(random());
  p.enemigos_conocidos = random() % 4 != 0;
  p.varias_ejecuciones = random() % 2;
  p.estadisticas = random() % 2;
  return p;
}

// The faults a saved path must not have, or an empty text.
std::string PathFault(const t_camino& path, const t_tablero& board) {
  if (path.empty()) return "an empty path";
  if (path.front().contenido != contenido_origen) return "does not start at the origin";
  if (path.back().contenido != contenido_destino) return "does not end at the target";
  std::set<std::pair<int, int>> seen;
  const int rows = int(board.size()), columns = int(board[0].size());
  for (std::size_t k = 0; k < path.size(); ++k) {
    const t_celda& c = path[k];
    if (c.x < 0 || c.x >= columns || c.y < 0 || c.y >= rows) return "leaves the board";
    if (c.tipo == tipo_obstaculo || c.contenido == contenido_enemigo)
      return "enters an obstacle or an enemy";
    if (!seen.insert({c.x, c.y}).second) return "comes back to a cell";
    if (k > 0 && !EsVecina(path[k - 1].y, path[k - 1].x, c.y, c.x, rows, columns))
      return "jumps between cells that are not neighbours";
  }
  return "";
}

}  // namespace

TEST(RandomMaps, NoSearchCrashesHangsOrSavesAnImpossiblePath) {
  std::mt19937 random(20261220);
  ScratchDir dir;
  InDirectory here(dir.path());
  int saved = 0;
  for (int map = 0; map < 300; ++map) {
    const t_tablero board = RandomBoard(random);
    const std::string file = SaveMap(dir, "m.mpc", board);
    for (const t_busqueda_registrada& search : Busquedas()) {
      const std::string name = search.titulo;
      const t_entrada_busqueda entry = search.entrada;
      t_parametros_gorv p = RandomParameters(random);
      p.fichero_mapa = file;
      p.fichero_soluciones = (dir / "m.sol").string();
      std::filesystem::remove(p.fichero_soluciones);
      MessageRecorder messages;
      t_resultado_busqueda result;
      ASSERT_NO_THROW(result = entry(p, t_configuracion{}, messages, nullptr))
          << name << " on map " << map;
      if (result.num_soluciones == 0) continue;
      ++saved;
      const t_fichero_soluciones read = LeerSoluciones(dir / "m.sol");
      ASSERT_EQ(result.num_soluciones, read.frente.num_soluciones) << name << " map " << map;
      for (const t_solucion& s : read.frente.soluciones)
        ASSERT_EQ("", PathFault(s.camino, board)) << name << " on map " << map;
    }
  }
  EXPECT_GT(saved, 100) << "the maps must give the searches something to find";
}
