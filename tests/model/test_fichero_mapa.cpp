/*
 * Tests reading and writing map files, which consist of 40-byte records: a header first, then one
 * record per cell. VariedBoard supplies boards whose cells differ, EscribirMapa saves them and
 * LeerMapa brings them back, while damaged inputs are built by hand from Record and CellRecord and
 * read from a string stream. Failures are expected as ErrorFichero with a text that names the
 * file. The saving cases also count the directory entries, since a save must leave no temporary
 * file behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <sstream>

#include "errores.h"
#include "fichero_mapa.h"
#include "records.h"
#include "test_support.h"

namespace {

// A board with every terrain, several heights and every role.
t_tablero VariedBoard(int rows, int columns) {
  t_tablero board(rows, std::vector<t_celda>(columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      board[r][c] = CeldaPintada(r, c, std::uint8_t((r + c) % 4), (r * 7 + c) % 7 - 3,
                                 std::uint8_t((r * c) % 5), 1 + (r * 31 + c) % 100);
  return board;
}

// A read that succeeds yields "(no error)", which then fails the caller's search for the fault and
// shows why.
std::string ReadError(const std::string& bytes) {
  std::istringstream in(bytes);
  try {
    LeerMapa(in, "broken.mpc");
  } catch (const ErrorFichero& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(MapFile, ThirtyByThirtyRoundTripsByteForByte) {
  ScratchDir dir;
  const t_tablero board = VariedBoard(30, 30);
  EscribirMapa(dir / "m.mpc", board, 30, 30);
  const std::string bytes = ReadBytes(dir / "m.mpc");
  // 1 header and 900 cells make 901 records of 40 bytes.
  ASSERT_EQ(36040u, bytes.size());
  EXPECT_EQ(std::string(32, '\0'), bytes.substr(8, 32)) << "unused header bytes are zero";

  const t_mapa map = LeerMapa(dir / "m.mpc");
  ASSERT_EQ(30, map.num_filas);
  ASSERT_EQ(30, map.num_columnas);
  std::string again = Record(30, 30);
  for (const auto& row : map.tablero)
    for (const t_celda& cell : row) again += CellRecord(cell);
  EXPECT_EQ(bytes, again);
  EXPECT_EQ(board[29][17].letalidad, map.tablero[29][17].letalidad);
}

// The board is not square, so swapped rows and columns cannot pass unnoticed. Cell [2][7] is
// record 1 + 2 x 15 + 7 = 38 and starts at byte 1520.
TEST(MapFile, HeaderHoldsColumnsThenRowsAndCellsAreRowMajor) {
  ScratchDir dir;
  const t_tablero board = VariedBoard(10, 15);
  EscribirMapa(dir / "m.mpc", board, 10, 15);
  const std::string bytes = ReadBytes(dir / "m.mpc");
  ASSERT_EQ(40u * 151, bytes.size());
  EXPECT_EQ(Record(15, 10), bytes.substr(0, 40));
  // Record 1 + r x columns + c holds cell [r][c].
  EXPECT_EQ(CellRecord(board[2][7]), bytes.substr(40 * (1 + 2 * 15 + 7), 40));
  const t_mapa map = LeerMapa(dir / "m.mpc");
  EXPECT_EQ(10, map.num_filas);
  EXPECT_EQ(15, map.num_columnas);
  EXPECT_EQ(7, map.tablero[2][7].x);
  EXPECT_EQ(2, map.tablero[2][7].y);
}

TEST(MapFile, UnreadableFilesAreRefusedNamingFileAndFault) {
  // Record takes the columns first, so Record(10, -3) means -3 rows. With two counts of 2000000000
  // the product no longer fits 32 bits, so the limit has to hold for such values too. In the last
  // case the header is record 0, two cells are complete and 7 bytes of record 3 follow.
  const std::pair<std::string, const char*> cases[] = {
      {"", "shorter than one record (0 bytes)"},
      {std::string(39, '\0'), "shorter than one record (39 bytes)"},
      {Record(0, 10), "header gives 10 rows and 0 columns"},
      {Record(10, -3), "header gives -3 rows and 10 columns"},
      {Record(10, 1001), "asks for 1001 rows and 10 columns"},
      {Record(2000000000, 2000000000), "more than the 1000 x 1000 accepted"},
      {Record(3, 3) + std::string(40 * 2 + 7, '\0'), "ends inside record 3"},
  };
  for (const auto& [bytes, fault] : cases) {
    const std::string error = ReadError(bytes);
    EXPECT_NE(std::string::npos, error.find("'broken.mpc'")) << error;
    EXPECT_NE(std::string::npos, error.find(fault)) << error;
  }
}

TEST(MapFile, MissingFileIsRefusedByName) {
  ScratchDir dir;
  try {
    LeerMapa(dir / "absent.mpc");
    FAIL() << "a missing map was read";
  } catch (const ErrorFichero& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find((dir / "absent.mpc").string()));
  }
  // A directory exists and yet must be refused with the same exception type.
  EXPECT_THROW(LeerMapa(dir.path()), ErrorFichero);
}

TEST(MapFile, APipeIsRefusedWithoutWaitingForAWriter) {
  // Opening a pipe for reading waits until something writes to it: it must not be opened.
  ScratchDir dir;
  ASSERT_EQ(0, ::mkfifo((dir / "pipe.mpc").c_str(), 0600));
  try {
    // A reader that opened the pipe would hang here instead of failing, as nothing ever writes to
    // it.
    LeerMapa(dir / "pipe.mpc");
    FAIL() << "a pipe was read as a map";
  } catch (const ErrorFichero& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("pipe.mpc': it is not a regular file"))
        << e.what();
  }
}

// A file that stops between two records is accepted, unlike one that stops inside a record. Here 4
// of 9 cells are present, so [1][0] is the last one read and [1][1] the first one left as filled.
TEST(MapFile, MissingCellsStayAsTheReaderClearedThem) {
  const t_tablero board = VariedBoard(3, 3);
  std::string bytes = Record(3, 3);
  for (int c = 0; c < 3; ++c) bytes += CellRecord(board[0][c]);
  bytes += CellRecord(board[1][0]);

  std::istringstream editor_in(bytes);
  const t_mapa editor = LeerMapa(editor_in, "short.mpc");
  EXPECT_EQ(board[1][0].altura, editor.tablero[1][0].altura);
  EXPECT_EQ(-10000, editor.tablero[1][1].altura);
  EXPECT_EQ(-10000, editor.tablero[2][2].altura);

  std::istringstream search_in(bytes);
  // The third argument replaces the default fill, so absent cells get height 0 instead of -10000.
  // A new stream is needed because the first read used up the other.
  const t_mapa search = LeerMapa(search_in, "short.mpc", t_celda{});
  EXPECT_EQ(0, search.tablero[2][2].altura);
  EXPECT_EQ(0.0, search.tablero[2][2].r0);
}

// After the 5 records of a 2 x 2 board come one whole record and 4 stray bytes; a partial record
// is no error once the board is complete.
TEST(MapFile, RecordsBeyondTheBoardAreIgnored) {
  const t_tablero board = VariedBoard(2, 2);
  std::string bytes = Record(2, 2);
  for (const auto& row : board)
    for (const t_celda& cell : row) bytes += CellRecord(cell);
  bytes += CellRecord(CeldaPintada(9, 9, tipo_agua, 3)) + "tail";
  std::istringstream in(bytes);
  const t_mapa map = LeerMapa(in, "long.mpc");
  ASSERT_EQ(2u, map.tablero.size());
  EXPECT_EQ(board[1][1].altura, map.tablero[1][1].altura);
}

TEST(MapFile, FailedSaveKeepsThePreviousFileAndNamesTheFile) {
  ScratchDir dir;
  EscribirMapa(dir / "keep.mpc", VariedBoard(10, 10), 10, 10);
  const std::string before = ReadBytes(dir / "keep.mpc");
  // A full disk, as far as this process can tell: writes past 10,000 bytes fail.
  rlimit old_limit;
  getrlimit(RLIMIT_FSIZE, &old_limit);
  // By default this signal ends the process. When it is ignored, the write past the limit returns
  // an error that the writer can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The new map
  // needs 36040 bytes and crosses it; the old one has 4040.
  small.rlim_cur = 10000;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error = "(no error)";
  try {
    EscribirMapa(dir / "keep.mpc", VariedBoard(30, 30), 30, 30);
  } catch (const ErrorFichero& e) {
    error = e.what();
  }
  // Restored before any check, so that later writes in this process are not cut short.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_NE(std::string::npos, error.find((dir / "keep.mpc").string())) << error;
  EXPECT_EQ(before, ReadBytes(dir / "keep.mpc"));
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}))
      << "the temporary file is removed";
}

TEST(MapFile, SaveWhereAFolderStandsFailsAndLeavesTheFolderAlone) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "folder.mpc");
  EscribirMapa(dir / "folder.mpc" / "inside.mpc", VariedBoard(2, 2), 2, 2);
  EXPECT_THROW(EscribirMapa(dir / "folder.mpc", VariedBoard(3, 3), 3, 3), ErrorFichero);
  EXPECT_EQ(40u * 5, ReadBytes(dir / "folder.mpc" / "inside.mpc").size());
  // The iterator does not descend, so the one entry is folder.mpc itself and a leftover temporary
  // file would make it two.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
  EXPECT_THROW(EscribirMapa(dir / "no-such-folder" / "m.mpc", VariedBoard(2, 2), 2, 2),
               ErrorFichero);
}

TEST(MapFile, SaveReplacesAnExistingFileWholly) {
  ScratchDir dir;
  EscribirMapa(dir / "m.mpc", VariedBoard(30, 30), 30, 30);
  EscribirMapa(dir / "m.mpc", VariedBoard(10, 10), 10, 10);
  // 101 records from the second save; leftovers of the first would keep the size near 36040.
  EXPECT_EQ(40u * 101, ReadBytes(dir / "m.mpc").size());
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}))
      << "no temporary file is left behind";
}
