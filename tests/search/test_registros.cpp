// The layout of the move tables (six slots a cell) and the power records made only for the
// cells the ants stand on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "caminata.h"
#include "geometria.h"
#include "gorv.h"
#include "gorv4.h"
#include "mapa_preparado.h"
#include "movimientos_internos.h"
#include "por_filas.h"
#include "search_fixture.h"

namespace {

bool SameBits(long double a, long double b) {
  // The 80-bit value alone: the padding after it holds anything.
  return std::memcmp(&a, &b, 10) == 0;
}

// Bits are stricter than ==: zero and negative zero differ, while a NaN matches an identical NaN.
// The pheromone keys compared below can be NaN.
bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A random board with a wall down column 6 that closes off the columns right of it.
t_tablero WalledRandomBoard(std::uint32_t seed) {
  std::mt19937 random(seed);
  t_tablero board = PaintedBoard(12, 10);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 10; ++c) {
      // Obstacles only in the wall, so the cells left of it stay within the ants' reach.
      std::uint8_t terrain = RandomTerrain(random);
      if (terrain == tipo_obstaculo) terrain = tipo_bosque;
      // Set after the forest swap, so the wall stays whole. A hex move changes the column by at
      // most one, so no ant gets past a full column of obstacles: the tests can expect no record
      // at column 6 or beyond.
      if (c == 6) terrain = tipo_obstaculo;
      board[r][c] = CeldaPintada(r, c, terrain, int(random() % 2));
    }
  // The ends and the enemy come last, over whatever the loop drew. Both ends lie left of the wall,
  // so it does not part them.
  board[11][0] = CeldaPintada(11, 0, tipo_normal, 0, contenido_origen);
  board[0][5] = CeldaPintada(0, 5, tipo_normal, 0, contenido_destino);
  board[5][2].contenido = contenido_enemigo;
  return board;
}

t_parametros_gorv ShortRun(std::uint32_t seed) {
  t_parametros_gorv p;
  p.num_iteraciones = 6;
  p.num_hormigas = 5;
  p.semilla = std::int32_t(seed);
  // Strictly between 0 and 1, so both objectives get a nonzero exponent and the two differ: 0.3
  // beta for the fastest, 0.7 beta for the safest. Swapped exponents would show.
  p.lambda = 0.3;
  p.recursos_unidad = 400.0;
  p.salud_unidad = 400.0;
  return p;
}

}  // namespace

TEST(MoveSlots, EachCellHasOneSlotForEachOfItsSixHexNeighbours) {
  // A cell in the middle of a board, in an even and in an odd column.
  for (const int column : {4, 5}) {
    const int row = 4;
    std::set<int> slots;
    for (int k = 0; k < 3; ++k)
      for (int l = 0; l < 3; ++l) {
        // k and l are offsets plus one, so (1, 1) is the cell itself. Of the nine positions six
        // are neighbours; the centre and two corners must give a negative slot.
        const bool neighbour =
            !(k == 1 && l == 1) && EsVecina(row, column, row + k - 1, column + l - 1, 9, 9);
        const int slot = HuecoMovimiento(column, k, l);
        EXPECT_EQ(neighbour, slot >= 0)
            << "column " << column << ", offsets " << k - 1 << ", " << l - 1;
        if (slot < 0) continue;
        EXPECT_LT(slot, movimientos_por_celda);
        EXPECT_TRUE(slots.insert(slot).second) << "slot " << slot << " twice";
        // posiciones_huecos undoes HuecoMovimiento: for the column's parity and a slot it gives
        // the position k * 3 + l. Position 5, say, is k 1 and l 2: same row, next column.
        EXPECT_EQ(k * 3 + l, posiciones_huecos[column & 1][slot]) << "slot " << slot;
      }
    EXPECT_EQ(std::size_t(movimientos_por_celda), slots.size()) << "column " << column;
  }

  // The move from a cell to a neighbour lands among that cell's six entries, the same whether
  // named by cells or by offsets.
  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(BoardWithEnds(5, 6, 4, 0, 0, 5)));
  const t_estado_gorv& e = f.e();
  std::set<std::size_t> entries;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c)
      for (const std::int8_t position : posiciones_huecos[c & 1]) {
        const int k = position / 3, l = position % 3;
        const std::size_t m = e.Movimiento(r, c, k, l);
        // The entries of cell n fill 6n to 6n + 5, so the integer division gives back the cell.
        EXPECT_EQ(e.Celda(r, c), m / movimientos_por_celda);
        EXPECT_TRUE(entries.insert(m).second);
        // Slots at the edge may point off the board. They have an entry all the same, but only a
        // real neighbour has a cell to name the move by.
        if (EsVecina(r, c, r + k - 1, c + l - 1, 5, 6)) {
          EXPECT_EQ(m, e.Movimiento(e.tablero[r][c], e.tablero[r + k - 1][c + l - 1]));
        }
      }
  // 30 cells of six slots give 180 different entries; a table of that same size has no gap.
  EXPECT_EQ(e.heuristica_f.size(), entries.size()) << "every entry is some cell's move";
}

TEST(CellRecords, EachCellIsBuiltOnceAndItsRecordsNeverMove) {
  t_registros_celda<int> records;
  EXPECT_TRUE(records.empty());
  const std::size_t cells = 3000;  // several blocks
  records.Reiniciar(cells);
  // Not empty though no record exists yet: empty() tells whether the store has been sized, while
  // Construidas counts the records.
  EXPECT_FALSE(records.empty());
  int builds = 0;
  // build(cell) returns the function that fills a new set of records and counts its calls. The
  // value cell * 10 + h names both cell and slot: cell 2, slot 0 holds 20.
  const auto build = [&](std::size_t cell) {
    return [&builds, cell](auto& fresh) {
      ++builds;
      for (std::size_t h = 0; h < fresh.size(); ++h) fresh[h] = int(cell * 10 + h);
    };
  };
  std::vector<const int*> first_address(cells, nullptr);
  // Only even cells are asked for, 1500 of them. Their addresses are noted while the store still
  // grows, so a later block that moved earlier records would be caught below.
  for (std::size_t cell = 0; cell < cells; cell += 2)
    first_address[cell] = records.De(cell, build(cell)).data();
  EXPECT_EQ(int(cells / 2), builds);
  EXPECT_EQ(cells / 2, records.Construidas());
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const auto* found = records.Buscar(cell);
    if (cell % 2 == 1) {
      EXPECT_EQ(nullptr, found) << "cell " << cell << " was never asked for";
      continue;
    }
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(first_address[cell], found->data()) << "cell " << cell << " moved";
    EXPECT_EQ(int(cell * 10 + 5), (*found)[5]);
    // Asked again, it is not built again.
    EXPECT_EQ(first_address[cell], records.De(cell, build(cell)).data());
  }
  EXPECT_EQ(int(cells / 2), builds);

  // A copy holds records of its own with the same values.
  t_registros_celda<int> copy = records;
  // Cell 2 already has records in the copy, so De returns them without building. Writing -1 there
  // must leave the 20 of the original alone.
  copy.De(2, build(2))[0] = -1;
  EXPECT_EQ(20, (*records.Buscar(2))[0]);
  EXPECT_EQ(int(cells - 2) * 10 + 3, (*copy.Buscar(cells - 2))[3]);
  EXPECT_EQ(nullptr, copy.Buscar(1));

  // Sizing again to the same number of cells still drops the records; clear() also undoes the
  // sizing.
  records.Reiniciar(cells);
  EXPECT_EQ(0u, records.Construidas());
  EXPECT_EQ(nullptr, records.Buscar(0));
  records.clear();
  EXPECT_TRUE(records.empty());
}

TEST(LazyPowers, OnlyCellsAntsStandOnGetRecordsHoldingThePowersOfTheRunsLambda) {
  for (const std::uint32_t seed : {3u, 11u, 29u}) {
    const t_tablero board = WalledRandomBoard(seed);
    SearchFixture f;
    ASSERT_EQ(t_preparacion::lista, f.Prepare(board, ShortRun(seed)));
    t_estado_gorv& e = f.e();
    BucleIteraciones(e);
    ASSERT_FALSE(e.potencias.empty()) << "constant lambda and the combined rule keep records";
    ASSERT_GT(e.potencias.Construidas(), 0u);
    // The run holds lambda as a float, so the expected value goes through float too. From the
    // double 0.3 the last bits would differ and SameBits would fail.
    const long double lambda = float(0.3);
    const long double beta = e.configuracion.BETA;
    std::size_t built = 0;
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 10; ++c) {
        const auto* records = e.potencias.Buscar(e.Celda(r, c));
        const std::string where = "seed " + std::to_string(seed) + ", cell " + std::to_string(r) +
                                  "," + std::to_string(c);
        // Records are made when an ant chooses a move from a cell. No ant crosses the wall or
        // enters the enemy cell, and a walk ends on the target without choosing again.
        const bool never_stood_on = c >= 6 || board[r][c].contenido == contenido_enemigo ||
                                    board[r][c].contenido == contenido_destino;
        if (never_stood_on) {
          EXPECT_EQ(nullptr, records) << where;
        }
        if (board[r][c].contenido == contenido_origen) {
          EXPECT_NE(nullptr, records) << where;
        }
        // Other cells left of the wall may or may not have been visited, so a missing record there
        // is no failure.
        if (records == nullptr) continue;
        ++built;
        for (std::size_t h = 0; h < records->size(); ++h) {
          const std::size_t m = e.Celda(r, c) * movimientos_por_celda + h;
          const t_potencias_movimiento& p = (*records)[h];
          EXPECT_TRUE(SameBits(Potencia(e.heuristica_f[m], beta * lambda), p.hf)) << where;
          EXPECT_TRUE(SameBits(Potencia(e.heuristica_s[m], beta * (1.0L - lambda)), p.hs)) << where;
          // A kept pheromone power is that of the entry it was kept for.
          if (p.clave_f == p.clave_f) {
            // A NaN key is not equal to itself and is skipped: no pheromone power has been kept
            // under it.
            EXPECT_TRUE(SameBits(Potencia(p.clave_f, e.configuracion.ALPHA * lambda), p.tf))
                << where;
          }
        }
      }
    EXPECT_EQ(e.potencias.Construidas(), built);
  }
}

TEST(LazyPowers, FourObjectiveRecordsAreMadeOnlyWhereAntsStand) {
  const t_tablero board = WalledRandomBoard(7);
  Search4Fixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board, ShortRun(7)));
  t_estado_gorv4& e = f.e();
  BucleGORV4(e);
  ASSERT_GT(e.potencias.Construidas(), 0u);
  const auto heuristics = e.Heuristicas();
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 10; ++c) {
      const auto* records = e.potencias.Buscar(e.Celda(r, c));
      if (c >= 6 || board[r][c].contenido == contenido_destino) {
        EXPECT_EQ(nullptr, records);
      }
      if (records == nullptr) continue;
      for (std::size_t h = 0; h < records->size(); ++h)
        for (std::size_t k = 0; k < 4; ++k) {
          const std::size_t m = e.Celda(r, c) * movimientos_por_celda + h;
          // Each of the four objectives has its own table and its own exponent, so index k must
          // mean the same objective in the tables, the exponents and the records.
          EXPECT_TRUE(SameBits(Potencia((*heuristics[k])[m], e.exponentes_heuristicos[k]),
                               (*records)[h].h[k]))
              << r << "," << c << " slot " << h << " objective " << k;
        }
    }
  // A rule that keeps no powers makes no records.
  Search4Fixture g;
  t_parametros_gorv dominance = ShortRun(7);
  dominance.regla_transicion = t_regla::dominancia;
  ASSERT_EQ(t_preparacion::lista, g.Prepare(board, dominance));
  BucleGORV4(g.e());
  EXPECT_TRUE(g.e().potencias.empty());
}

TEST(LazyPowers, ARunOnAPreparedMapReadsItsPowersInPlaceAndKeepsTheSameRecords) {
  const t_tablero board = WalledRandomBoard(5);
  SearchFixture alone;
  ASSERT_EQ(t_preparacion::lista, alone.Prepare(board, ShortRun(5)));
  BucleIteraciones(alone.e());

  t_parametros_gorv p = ShortRun(5);
  p.fichero_mapa = alone.map_file;
  const t_mapa_preparado prepared("gorv", p, alone.settings);
  ASSERT_EQ(1u, prepared.NumPotencias());
  // prepared must outlive the run, which reads it through this pointer.
  p.preparado = &prepared;
  MessageRecorder messages;
  t_estado_gorv e(alone.settings, messages, p);
  // Seeded with the seed the first run was given. Without equal draws the ants would take other
  // paths and the records could not be compared cell by cell.
  e.generador.estado_aleatorio = std::uint32_t(p.semilla);
  ASSERT_EQ(t_preparacion::lista, PrepararBusqueda(e, alone.map_file));
  BucleIteraciones(e);
  ASSERT_NE(nullptr, e.potencias_preparadas);
  // The same address, not just equal values: the run must read the prepared powers where they are.
  EXPECT_EQ(prepared.PotenciasPreparadas(e), e.potencias_preparadas);

  const t_estado_gorv& a = alone.e();
  ASSERT_EQ(a.potencias.Construidas(), e.potencias.Construidas());
  for (std::size_t cell = 0; cell < 120; ++cell) {
    const auto* mine = a.potencias.Buscar(cell);
    const auto* shared = e.potencias.Buscar(cell);
    ASSERT_EQ(mine == nullptr, shared == nullptr) << "cell " << cell;
    if (mine == nullptr) continue;
    for (std::size_t h = 0; h < mine->size(); ++h) {
      EXPECT_TRUE(SameBits((*mine)[h].hf, (*shared)[h].hf)) << cell;
      EXPECT_TRUE(SameBits((*mine)[h].hs, (*shared)[h].hs)) << cell;
      EXPECT_TRUE(SameBits((*mine)[h].clave_f, (*shared)[h].clave_f)) << cell;
      EXPECT_TRUE(SameBits((*mine)[h].clave_s, (*shared)[h].clave_s)) << cell;
    }
  }
  EXPECT_EQ(a.feromona_f, e.feromona_f);
  EXPECT_EQ(a.feromona_s, e.feromona_s);
}

TEST(RowBands, EveryRowIsDoneOnceWhateverTheThreadsAndAFailureReachesTheCaller) {
  for (const unsigned threads : {1u, 3u, 16u}) {
    for (const int rows : {0, 1, 7, 103}) {
      // The counters are atomic because rows may be done on several threads at once. Sixteen
      // threads for 0, 1 or 7 rows cover the case of more threads than work.
      std::vector<std::atomic<int>> done(static_cast<std::size_t>(rows));
      RepartirFilas(rows, threads, [&] { return [&](std::int32_t row) { ++done[row]; }; });
      for (int r = 0; r < rows; ++r)
        EXPECT_EQ(1, done[r].load()) << threads << " threads, row " << r << " of " << rows;
    }
    EXPECT_THROW(RepartirFilas(50, threads,
                               [] {
                                 return [](std::int32_t row) {
                                   // An exception that left a thread's own function would end the
                                   // program, so it has to be carried back to the calling thread
                                   // and thrown there.
                                   if (row == 21) throw std::runtime_error("row 21");
                                 };
                               }),
                 std::runtime_error)
        << threads << " threads";
  }
}

TEST(RowBands, TablesOfABoardLargeEnoughForThreadsHoldEachMovesOwnValue) {
  // 150 x 150 cells: the tables are computed on every core.
  std::mt19937 random(17);
  t_tablero board = PaintedBoard(150, 150);
  for (int r = 0; r < 150; ++r)
    for (int c = 0; c < 150; ++c)
      board[r][c] = CeldaPintada(r, c, RandomTerrain(random), int(random() % 3),
                                 random() % 9 == 0 ? contenido_impacto : contenido_ninguno,
                                 1.0 + double(random() % 20));
  board[140][3].contenido = contenido_origen;
  board[2][145].contenido = contenido_destino;
  board[70][70].contenido = contenido_enemigo;
  ASSERT_GT(HilosTablas(150 * 150), 0u);

  SearchFixture f;
  ASSERT_EQ(t_preparacion::lista, f.Prepare(board));
  const t_estado_gorv& e = f.e();
  Search4Fixture f4;
  ASSERT_EQ(t_preparacion::lista, f4.Prepare(board));
  const t_estado_gorv4& e4 = f4.e();
  const auto heuristics4 = e4.Heuristicas();
  for (int r = 0; r < 150; ++r)
    for (int c = 0; c < 150; ++c) {
      ASSERT_EQ(PasosPosibles(e, e.tablero[r][c]), PasosDe(e, e.tablero[r][c])) << r << "," << c;
      for (const std::int8_t position : posiciones_huecos[c & 1]) {
        const int k = position / 3, l = position % 3;
        const std::size_t m = e.Movimiento(r, c, k, l);
        ASSERT_TRUE(SameBits(HeuristicaRapida(e, r, c, k, l), e.heuristica_f[m])) << r << "," << c;
        ASSERT_TRUE(SameBits(HeuristicaSegura(e, r, c, k, l), e.heuristica_s[m])) << r << "," << c;
        // Legality comes first, since the neighbour of an edge cell may not exist and is read
        // below. An illegal move holds the marker in all four tables.
        if (!MovimientoLegal(e4, r, c, k, l)) {
          for (const auto* table : heuristics4) ASSERT_EQ(movimiento_ilegal, (*table)[m]);
          continue;
        }
        const t_celda& n = e4.tablero[r + k - 1][c + l - 1];
        ASSERT_TRUE(
            SameBits(1.0 / (CosteRecursosPaso(e4.tablero[r][c], n) * double(factor_recursos)),
                     e4.heuristica_recursos[m]));
        // A concealment of 0 enters the table as 0.1: a heuristic of 0 under a positive exponent
        // would make the move's whole product zero.
        const double hidden = e4.ocultacion[e4.Celda(n.y, n.x)];
        ASSERT_TRUE(SameBits(hidden == 0.0 ? 0.1 : hidden, e4.heuristica_visibilidad[m]));
      }
    }
}

TEST(MoveTables, LargeAndSmallTablesAreSizedToZerosWhateverTheyHeldBefore) {
  // Below and above the size at which the tables are made side by side in large pages.
  for (const std::size_t entries : {std::size_t(0), std::size_t(6 * 35), std::size_t(6 << 20)}) {
    // The tables start with 17 entries, with none and with nine more than asked for, so the call
    // must both grow and shrink them and wipe the old 3.5 and -1.
    std::vector<double> a(17, 3.5), b, c(entries + 9, -1.0);
    ReservarTablasMovimientos({&a, &b, &c}, entries);
    for (const std::vector<double>* table : {&a, &b, &c}) {
      ASSERT_EQ(entries, table->size());
      EXPECT_EQ(table->end(), std::find_if(table->begin(), table->end(),
                                           [](double v) { return !SameBits(v, 0.0); }))
          << entries << " entries";
    }
  }
}
