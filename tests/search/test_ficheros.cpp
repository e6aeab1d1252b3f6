/*
 * Checks the binary solutions file, the memory use of the INI reader, and the names and text of
 * the report files. Solutions tests either write a front and look at its bytes, or join hand-made
 * header and cell records into files that the reader must take or refuse with a given message. The
 * global operator new is replaced for this whole program and notes the largest request while
 * `watching` is set, so a test sets that flag just around the read it measures. Report tests fill
 * a search state by hand and compare the text exactly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bicriterio.h"
#include "errores.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "informe.h"
#include "ini.h"
#include "registro.h"
#include "search_fixture.h"
#include "test_support.h"

// The largest single allocation made while `watching` is set: a reader must size nothing
// from a count before the file has shown it holds that much.
namespace {
// Atomic because any thread may allocate, and initialised at compile time because operator new can
// run before the other globals are built.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest_allocation{0};
}  // namespace

// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // The standard array form of new calls this one by default, so array allocations are counted
  // too.
  if (watching.load(std::memory_order_relaxed)) {
    std::size_t seen = largest_allocation.load(std::memory_order_relaxed);
    // A failed exchange loads the current maximum into `seen`, so the loop ends once this size is
    // stored or another thread has stored one at least as large.
    while (size > seen && !largest_allocation.compare_exchange_weak(seen, size)) {
    }
  }
  // malloc(0) may return null, which would be taken for lack of memory, while operator new must
  // return a real pointer even for size 0.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The compiler may call the form with a size instead of the plain one, so both must give the block
// back to free.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// Cells of every terrain, height and role, so that a round trip has something to lose.
t_camino VariedPath(int length, int salt) {
  // The moduli keep each value in a fixed range: columns 0 to 28, the fourth argument -3 to 3, the
  // last 1 to 100. With salt 1 the first cell is row 0, column 1 and the second row 1, column 4.
  // Cells in a row are thus no neighbours, and such a path reads back only when no map is given.
  t_camino path;
  for (int i = 0; i < length; ++i)
    path.push_back(CeldaPintada(i, (i * 3 + salt) % 29, std::uint8_t((i + salt) % 3),
                                (i + salt) % 7 - 3, std::uint8_t((i * salt) % 5),
                                1 + (i * 37 + salt) % 100));
  return path;
}

t_frente_pareto FrontWithPaths(const std::vector<int>& lengths) {
  t_frente_pareto front;
  int salt = 1;
  for (int length : lengths) {
    t_solucion s;
    // For salt 1 this sum is 0.30000000000000004, a value that a detour through a single or a
    // short decimal text would change.
    s.ff = 0.1 + 0.2 * salt;
    s.fs = 1e-300 * salt + 12345.678;
    // Not zero on purpose: the file has no place for these totals, and the round trip expects them
    // back as 0.
    s.recursos_gastados = 7;
    s.salud_perdida = 8;
    // The salt moves on only after the costs have used it, so the next solution gets another ff
    // and other cells.
    s.camino = VariedPath(length, salt++);
    front.soluciones.push_back(s);
  }
  front.num_soluciones = std::int32_t(front.soluciones.size());
  return front;
}

// Comparing encoded records checks all that the format keeps of a cell in one string comparison.
std::string Record(const t_celda& cell) {
  std::string record(tamano_registro, '\0');
  CodificarCelda(cell, reinterpret_cast<unsigned char*>(record.data()));
  return record;
}

template <typename T>
T At(const std::string& bytes, std::size_t offset) {
  // Copied rather than read through a cast pointer, which would break the aliasing and alignment
  // rules. The caller must keep offset plus size within the bytes.
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// A header record: a count at offset 0, lambda at 16, fs and ff at 24 and 32.
std::string Header(std::int32_t count, double lambda = 0.5, double fs = 0, double ff = 0) {
  // Starts as zeros, so bytes 4 to 15, which no field covers, are zero as in a written file.
  std::string record(tamano_registro, '\0');
  std::memcpy(record.data(), &count, 4);
  std::memcpy(record.data() + 16, &lambda, 8);
  std::memcpy(record.data() + 24, &fs, 8);
  std::memcpy(record.data() + 32, &ff, 8);
  return record;
}

}  // namespace

TEST(SolutionsFile, SizeIsOneRecordPerHeaderAndCell) {
  ScratchDir dir;
  // One file header, three path headers and 10 + 12 + 15 = 37 cells make 41 records of 40 bytes,
  // 1640 in all.
  EscribirFicheroSoluciones(dir / "s.sol", FrontWithPaths({10, 12, 15}), 0.5);
  EXPECT_EQ(1640u, ReadBytes(dir / "s.sol").size());
  EscribirFicheroSoluciones(dir / "one.sol", FrontWithPaths({1}), 0.5);
  EXPECT_EQ(40u * 3, ReadBytes(dir / "one.sol").size());
}

TEST(SolutionsFile, HeadersSitAtTheirOffsets) {
  ScratchDir dir;
  const t_frente_pareto front = FrontWithPaths({10, 12, 15});
  // A widened single differs from the double 0.7, so the exact comparisons below would show any
  // rounding of lambda on its way to the file.
  const double lambda = double(0.7f);
  EscribirFicheroSoluciones(dir / "s.sol", front, lambda);
  const std::string bytes = ReadBytes(dir / "s.sol");
  ASSERT_EQ(1640u, bytes.size());

  EXPECT_EQ(3, At<std::int32_t>(bytes, 0));
  EXPECT_EQ(std::string(12, '\0'), bytes.substr(4, 12));
  EXPECT_EQ(lambda, At<double>(bytes, 16));
  EXPECT_EQ(std::string(16, '\0'), bytes.substr(24, 16));

  // Record 0 is the file header. The path headers follow at records 1, 12 and 25, since each path
  // takes its own header plus its 10, 12 or 15 cells.
  std::size_t record = 1;
  for (const t_solucion& s : front.soluciones) {
    const std::size_t at = record * tamano_registro;
    EXPECT_EQ(std::int32_t(s.camino.size()), At<std::int32_t>(bytes, at)) << "record " << record;
    EXPECT_EQ(std::string(12, '\0'), bytes.substr(at + 4, 12)) << "record " << record;
    EXPECT_EQ(lambda, At<double>(bytes, at + 16)) << "record " << record;
    EXPECT_EQ(s.fs, At<double>(bytes, at + 24)) << "fs where a cell keeps d0";
    EXPECT_EQ(s.ff, At<double>(bytes, at + 32)) << "ff where a cell keeps r0";
    for (std::size_t i = 0; i < s.camino.size(); ++i)
      EXPECT_EQ(Record(s.camino[i]), bytes.substr(at + (1 + i) * tamano_registro, tamano_registro))
          << "record " << record << ", cell " << i;
    record += 1 + s.camino.size();
  }
}

TEST(SolutionsFile, RoundTripKeepsEveryCellAndBothCosts) {
  ScratchDir dir;
  for (const std::vector<int>& lengths :
       {std::vector<int>{10, 12, 15}, std::vector<int>{1}, std::vector<int>{}}) {
    const t_frente_pareto front = FrontWithPaths(lengths);
    // The same file is written again with ever shorter fronts. Old bytes left at its end would
    // make the reader refuse it, so this also shows that the writer replaces what was there.
    EscribirFicheroSoluciones(dir / "s.sol", front, 0.5);
    const t_fichero_soluciones read = LeerSoluciones(dir / "s.sol");
    EXPECT_EQ(0.5, read.lambda);
    ASSERT_EQ(front.num_soluciones, read.frente.num_soluciones);
    ASSERT_EQ(front.soluciones.size(), read.frente.soluciones.size());
    for (std::size_t k = 0; k < front.soluciones.size(); ++k) {
      const t_solucion& written = front.soluciones[k];
      const t_solucion& back = read.frente.soluciones[k];
      EXPECT_EQ(written.ff, back.ff) << k;
      EXPECT_EQ(written.fs, back.fs) << k;
      EXPECT_EQ(0.0, back.recursos_gastados) << "totals are not stored";
      EXPECT_EQ(0.0, back.salud_perdida) << "totals are not stored";
      ASSERT_EQ(written.camino.size(), back.camino.size()) << k;
      for (std::size_t i = 0; i < written.camino.size(); ++i)
        EXPECT_EQ(Record(written.camino[i]), Record(back.camino[i])) << k << ", cell " << i;
    }
  }
}

TEST(SolutionsFile, ReaderTakesLambdaOnlyWithinTheSliderRange) {
  struct Case {
    double written, read;
  };
  // Outside 0.1 to 0.9 the file is still read, but its lambda comes back as 0.0. The widened
  // singles 0.1f and 0.9f lie just inside both ends.
  const Case cases[] = {
      {0.5, 0.5},
      {0.1, 0.1},
      {0.9, 0.9},
      {double(0.1f), double(0.1f)},
      {double(0.9f), double(0.9f)},
      {double(0.7f), double(0.7f)},
      {1.0, 0.0},
      {0.0, 0.0},
      {0.09, 0.0},
      {0.91, 0.0},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    EscribirFicheroSoluciones(dir / "s.sol", FrontWithPaths({2}), c.written);
    const std::string bytes = ReadBytes(dir / "s.sol");
    EXPECT_EQ(0, std::memcmp(&c.written, bytes.data() + 16, 8)) << "written as given";
    EXPECT_EQ(c.read, LeerSoluciones(dir / "s.sol").lambda) << c.written;
  }
}

TEST(SolutionsFile, MalformedFilesAreRefusedByNameWithoutOversizedAllocations) {
  const std::string cell = Record(CeldaPintada(0, 0, tipo_normal, 0));
  // The arguments after lambda are fs and then ff, so this solution has fs 3 and ff 4. Header,
  // path header and two cells make 160 bytes.
  const std::string valid = Header(1) + Header(2, 0.5, 3, 4) + cell + cell;
  struct Case {
    std::string name, bytes;
  };
  // The largest counts matter for arithmetic as well as memory: 2147483647 records of 40 bytes are
  // far beyond what 32 bits can hold.
  const Case cases[] = {
      {"empty", ""},
      {"shorter than a header", std::string(39, '\0')},
      {"negative solution count", Header(-1)},
      {"more solutions than records", Header(3) + Header(1) + cell},
      {"a million solutions in two records", Header(1000000) + Header(0)},
      {"largest solution count", Header(std::numeric_limits<std::int32_t>::max()) + Header(0)},
      {"negative path length", Header(1) + Header(-5) + cell},
      {"a million cells in three records", Header(1) + Header(1000000) + cell + cell},
      {"largest path length", Header(1) + Header(std::numeric_limits<std::int32_t>::max()) + cell},
      {"path ends early", Header(1) + Header(5) + cell + cell + cell},
      {"second solution missing", Header(2) + Header(2) + cell + cell},
      {"last record cut short", valid.substr(0, valid.size() - 10)},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.bytes);
    // The stream already holds its copy of the bytes here, so that copy is not counted.
    largest_allocation = 0;
    watching = true;
    // Stays as it is if the read succeeds. It lacks the file name, so the check below then fails.
    std::string message = "(no error)";
    try {
      LeerSoluciones(in, "broken.sol");
    } catch (const ErrorFichero& error) {
      message = error.what();
    } catch (const std::exception& error) {
      // A bad_alloc or length_error from an oversized request lands here. It becomes a message
      // without the file name, which fails the check under the name of the case.
      message = std::string("wrong exception: ") + error.what();
    }
    // Switched off before the expectations, which allocate memory of their own.
    watching = false;
    EXPECT_NE(std::string::npos, message.find("broken.sol")) << c.name << ": " << message;
    // The 4096 bytes leave room for small strings and messages. A million cells would take some 40
    // MB, against a limit of 2 x 160 + 4096 = 4416 bytes for that case.
    EXPECT_LE(largest_allocation.load(), 2 * c.bytes.size() + 4096) << c.name;
  }
  // The well-formed file those were cut from reads.
  std::istringstream in(valid);
  const t_fichero_soluciones read = LeerSoluciones(in, "valid.sol");
  ASSERT_EQ(1, read.frente.num_soluciones);
  EXPECT_EQ(3.0, read.frente.soluciones[0].fs);
  EXPECT_EQ(4.0, read.frente.soluciones[0].ff);
  EXPECT_EQ(2u, read.frente.soluciones[0].camino.size());
}

// What the format cannot hold is refused with the first fault and where it lies; a map given
// also bounds the paths' cells and makes each a neighbour of the one before.
TEST(SolutionsFile, WhatIsNoSolutionsFileIsRefusedAtItsFirstFault) {
  const auto cell = [](int row, int column) {
    return Record(CeldaPintada(row, column, tipo_normal, 0));
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string hills = ReadBytes(std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc");
  // `none` leaves out the checks that need a map; `five` stands for a map of 5 rows and 5 columns,
  // whose last row and column are 4.
  const std::optional<t_medidas_mapa> none, five{{5, 5}};
  struct Case {
    std::string name, bytes;
    std::optional<t_medidas_mapa> map;
    std::string why;
  };
  // Messages count solutions and cells from 1 but records from 0, with byte = record x 40. The
  // header of solution 1 is record 1, byte 40; its second cell is record 3, byte 120. Both lambdas
  // are bounded by [0, 1] here, not by the narrower slider range.
  const Case cases[] = {
      {"file lambda above 1", Header(1, 1.5) + Header(1) + cell(0, 0), none,
       "the lambda of the file is 1.5, outside [0, 1] (record 0, byte 0)"},
      {"file lambda not a number", Header(1, nan) + Header(1) + cell(0, 0), none,
       "outside [0, 1] (record 0, byte 0)"},
      {"solution lambda below 0", Header(1) + Header(1, -0.5) + cell(0, 0), none,
       "the lambda of solution 1 is -0.5, outside [0, 1] (record 1, byte 40)"},
      {"infinite cost",
       Header(2) + Header(1, 0.5, 1, 2) + cell(0, 0) + Header(1, 0.5, inf, 2) + cell(0, 0), none,
       "the costs of solution 2 are 2 and "},
      {"cost not a number", Header(1) + Header(1, 0.5, 3, nan) + cell(0, 0), none,
       "not both finite (record 1, byte 40)"},
      {"empty path", Header(1) + Header(0), none,
       "the path of solution 1 holds no cell (record 1, byte 40)"},
      {"a map read as solutions", hills, none, "the path of solution 1 holds no cell (record 1"},
      {"a record after the last solution", Header(0) + std::string(40, '\0'), none,
       "40 bytes follow its last solution (record 1, byte 40)"},
      {"zeros after an empty front", Header(0) + std::string(1 << 20, '\0'), none,
       "1048576 bytes follow its last solution"},
      {"a part of a record after the last one", Header(1) + Header(1) + cell(0, 0) + "xyz", none,
       "3 bytes follow its last solution (record 3, byte 120)"},
      {"negative row", Header(1) + Header(1) + cell(-1, 0), none,
       "cell 1 of solution 1 lies at row -1, column 0, off the map (record 2, byte 80)"},
      {"row off the map given", Header(1) + Header(2) + cell(4, 4) + cell(5, 4), five,
       "cell 2 of solution 1 lies at row 5, column 4, off the 5 x 5 map (record 3, byte 120)"},
      {"a jump", Header(1) + Header(2) + cell(0, 0) + cell(0, 2), five,
       "cell 2 of solution 1, at row 0, column 2, is no neighbour of the cell before, at row 0, "
       "column 0 (record 3, byte 120)"},
      {"a cell twice", Header(1) + Header(2) + cell(3, 3) + cell(3, 3), five,
       "is no neighbour of the cell before"},
      {"an even column's lower side is no neighbour",
       Header(1) + Header(2) + cell(1, 2) + cell(2, 3), five,
       "cell 2 of solution 1, at row 2, column 3, is no neighbour"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.bytes);
    try {
      LeerSoluciones(in, "odd.sol", c.map);
      ADD_FAILURE() << c.name << " was read";
    } catch (const ErrorFichero& error) {
      // Found at position 0 means that the message begins with the file name as the caller gave
      // it.
      EXPECT_EQ(0u, std::string(error.what()).find("'odd.sol' is not a solutions file: "))
          << c.name << ": " << error.what();
      EXPECT_NE(std::string::npos, std::string(error.what()).find(c.why))
          << c.name << ": " << error.what();
    }
  }
  // Without the map, only what the format itself bounds is looked at.
  for (const std::string& bytes :
       {Header(1) + Header(2) + cell(0, 0) + cell(0, 2), Header(1) + Header(1) + cell(7, 900)}) {
    // The first of these has the same jump that is refused above when a map is given; the second
    // lies far outside 5 x 5.
    std::istringstream in(bytes);
    EXPECT_EQ(1, LeerSoluciones(in, "fine.sol").frente.num_soluciones);
  }
  // A path of neighbours on the map, both lambda ends, a negative cost and an empty front read.
  for (const std::string& bytes :
       {Header(1, 0.0) + Header(3, 1.0, -1, 4) + cell(1, 2) + cell(0, 2) + cell(0, 3),
        Header(1) + Header(2) + cell(2, 3) + cell(3, 2), Header(0, 1.0)}) {
    // Which diagonal steps are allowed depends on the column. From (0, 2) the step to (0, 3) is
    // fine, and from the odd column 3 the cell (3, 2) below (2, 3) is one too, while (1, 2) to (2,
    // 3) was refused above.
    std::istringstream in(bytes);
    EXPECT_NO_THROW(LeerSoluciones(in, "fine.sol", five));
  }
}

// Whatever the program writes, its reader takes, on the map it was searched on: one file of
// every search (the exact front's too), each lambda mode where the search has two.
TEST(SolutionsFile, EverySearchsFileReadsBackOnItsMap) {
  ScratchDir dir;
  std::filesystem::copy_file(std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc",
                             dir / "hills30.mpc");
  // The relative names below are meant to resolve in the scratch folder. Declared after `dir`,
  // this object is destroyed before it.
  InDirectory here(dir.path());
  int files = 0;
  for (const t_busqueda_registrada& search : Busquedas())
    for (const t_modo_lambda mode : {t_modo_lambda::constante, t_modo_lambda::por_hormiga}) {
      // Only a search that lists modo_lambda among its values runs a second time, in the
      // por_hormiga mode; the others run once with constante.
      const bool modes = std::find(search.valores.begin(), search.valores.end(),
                                   t_valor::modo_lambda) != search.valores.end();
      if (mode == t_modo_lambda::por_hormiga && !modes) continue;
      t_parametros_gorv p;
      p.fichero_mapa = "hills30.mpc";
      // Search id and mode are both in the name, so no run overwrites the file of another.
      p.fichero_soluciones = std::string(search.id) + Texto(mode) + ".sol";
      p.tipo_lambda = mode;
      p.num_iteraciones = 60;
      p.num_hormigas = 10;
      p.busqueda_local = true;
      MessageRecorder messages;
      const t_resultado_busqueda result = search.entrada(p, t_configuracion{}, messages, nullptr);
      // A run without a solution would leave nothing worth reading back, so the test stops here
      // and prints what the search reported.
      ASSERT_GT(result.num_soluciones, 0)
          << search.id << " " << Texto(mode) << ": " << ::testing::PrintToString(messages.messages);
      try {
        const t_fichero_soluciones read =
            LeerSoluciones(p.fichero_soluciones, t_medidas_mapa{30, 30});
        EXPECT_EQ(result.num_soluciones, read.frente.num_soluciones) << p.fichero_soluciones;
        ++files;
      } catch (const ErrorFichero& error) {
        ADD_FAILURE() << error.what();
      }
    }
  // Each search should give at least its constante file, so fewer files than searches means that
  // some could not be read.
  EXPECT_GE(files, int(Busquedas().size()));
}

TEST(IniText, ManyLinesWithFewKeysSizeNothingByTheirCount) {
  // Blank lines, and one key said over and over: memory follows the text and its keys.
  const std::string repeated = "[s]\n" + [] {
    std::string lines;
    // Four bytes a line, 2^20 times, is 4 MiB, the same size as the text of blank lines.
    for (int k = 0; k < 1 << 20; ++k) lines += "k=v\n";
    return lines;
  }();
  for (const std::string& text : {std::string(std::size_t(4) << 20, '\n'), repeated}) {
    largest_allocation = 0;
    watching = true;
    const FicheroIni ini = FicheroIni::DesdeTexto(text);
    watching = false;
    // One block as large as the text is allowed. A table with even 8 bytes for each of the 4194304
    // blank lines would take 32 MiB and fail.
    EXPECT_LE(largest_allocation.load(), text.size() + 4096);
    // Section and key are asked for in capitals though the text has them in small letters, so the
    // lookup must ignore case. The blank text has neither and gives the default.
    EXPECT_EQ(text == repeated ? "v" : "none", ini.LeerTexto("S", "K", "none"));
  }
}

TEST(SolutionsFile, MissingFileFolderOrPipeIsRefusedByName) {
  ScratchDir dir;
  // A pipe would keep the reader waiting for a writer: it is refused unopened.
  ASSERT_EQ(0, ::mkfifo((dir / "pipe.sol").c_str(), 0600));
  // The pipe's mode lets its owner read and write, so missing permission is not what makes the
  // reader refuse it.
  for (const std::filesystem::path& file : {dir / "absent.sol", dir.path(), dir / "pipe.sol"}) {
    try {
      LeerSoluciones(file);
      ADD_FAILURE() << file << " was read";
    } catch (const ErrorFichero& error) {
      EXPECT_NE(std::string::npos, std::string(error.what()).find(file.string())) << error.what();
    }
  }
}

// Report files.
namespace {

// Members are built in the order declared and `e` is given the other two, so it must stay last.
struct ReportState {
  MessageRecorder messages;
  t_configuracion settings;
  t_estado_gorv e{settings, messages};
};

class RecordingReports : public ReportSink {
 public:
  // Keeps a copy, so a test can look at the line after the call that handed it over.
  void append(const t_linea_informe& line) override { lines.push_back(line); }
  std::vector<t_linea_informe> lines;
};

}  // namespace

TEST(ReportFile, NameRecordsMapTagAndParameters) {
  struct Case {
    std::string map, tag, rule, mode;
    int iterations, ants;
    bool local_search;
    double lambda;
    std::string expected;
  };
  // The name keeps the part of the map path after the last slash of either kind and drops only the
  // last extension, so hill.v2.mpc gives hill.v2. The ending follows lambda: rs at exactly 0.5, +r
  // above, +s below, with ls before it when local search is on.
  const Case cases[] = {
      {"valley.mpc", "_GORV", "RT", "aLBD", 500, 20, false, 0.5,
       "[valley] BestF_GORV_RT_aLBD_500it20a_rs.txt"},
      {"/maps/hill.mpc", "_GORV", "RT", "aLBD", 20, 10, true, 0.7,
       "[hill] BestF_GORV_RT_aLBD_20it10a_ls_+r.txt"},
      {"C:\\maps\\hill.v2.mpc", "_GORV_(+s)", "RD", "pLBD", 1, 1, false, 0.3,
       "[hill.v2] BestF_GORV_(+s)_RD_pLBD_1it1a_+s.txt"},
      {"maps/plain", "_GORV_(+r)", "RD", "aLBD", 0, 0, true, 0.5,
       "[plain] BestF_GORV_(+r)_RD_aLBD_0it0a_ls_rs.txt"},
      {"m.mpc", "_GORV", "RT", "aLBD", 50, 5, false, 1.0, "[m] BestF_GORV_RT_aLBD_50it5a_+r.txt"},
      {"m.mpc", "_GORV", "RT", "aLBD", 50, 5, false, 0.0, "[m] BestF_GORV_RT_aLBD_50it5a_+s.txt"},
      {"m.mpc", "_GORV", "RT", "aLBD", 50, 5, false, 0.51, "[m] BestF_GORV_RT_aLBD_50it5a_+r.txt"},
      {"m.mpc", "_GORV", "RT", "aLBD", 50, 5, false, 0.49, "[m] BestF_GORV_RT_aLBD_50it5a_+s.txt"},
  };
  for (const Case& c : cases) {
    ReportState state;
    ChangeParameters(state.e, [&](t_parametros_gorv& q) {
      q.regla_transicion = ReglaDeTexto(c.rule);
      q.tipo_lambda = ModoLambdaDeTexto(c.mode);
      q.num_iteraciones = c.iterations;
      q.num_hormigas = c.ants;
      q.busqueda_local = c.local_search;
    });
    // 0.5 is exact as a single, so narrowing cannot push that case into the +r or +s ending.
    state.e.lambda = float(c.lambda);
    EXPECT_EQ(c.expected, NombreInforme(state.e, c.map, c.tag));
  }
}

TEST(ReportFile, ParameterBlockLines) {
  ReportState state;
  // Printed with fifteen significant digits, a widened single shows its rounding: 0.7f becomes
  // 0.699999988079071.
  state.e.lambda = 0.7f;
  ChangeParameters(state.e, [&](t_parametros_gorv& q) {
    q.tipo_lambda = t_modo_lambda::por_hormiga;
    q.recursos_unidad = 2000;
    q.salud_unidad = 1000;
  });
  state.e.num_enemigos = 3;
  EXPECT_EQ(
      "Parameters\n"
      "----------\n"
      "ALPHA=1  BETA=2  LAMBDA=0.699999988079071(pLBD)\n"
      "RHO=0.100000001490116  q0=0.400000005960464\n"
      "------------------------------------\n"
      "UNIT:\n"
      "resources = 2000  health = 1000  Adquisition Capability = 18\n"
      "------------------------------------\n"
      "ENEMY:\n"
      "Adquisition Capability = 18  num. known enemies = 3\n"
      "---\n"
      "---\n"
      "Semilla\tFf Cost\tFs Cost\n",
      BloqueParametros(state.e, false));

  t_configuracion settings;
  settings.ALPHA = 3;
  settings.BETA = 5;
  settings.RHO = 0.05f;
  settings.q0 = 0.5f;
  // Unit and enemy share the default 18, which would hide a swap in the block above; 7 and 9 show
  // which one is printed where.
  settings.cap_adquisicion_unidad = 7;
  settings.cap_adquisicion_enemigo = 9;
  MessageRecorder messages;
  t_estado_gorv e(settings, messages);
  e.lambda = 0.5f;
  ChangeParameters(e, [&](t_parametros_gorv& q) {
    q.tipo_lambda = t_modo_lambda::constante;
    q.recursos_unidad = 1500.5;
    q.salud_unidad = 0.25;
  });
  e.num_enemigos = 0;
  // With `true` the last line holds the eight statistics headings, in the same order as the eight
  // fields LineaDatos writes with statistics.
  EXPECT_EQ(
      "Parameters\n"
      "----------\n"
      "ALPHA=3  BETA=5  LAMBDA=0.5(aLBD)\n"
      "RHO=0.0500000007450581  q0=0.5\n"
      "------------------------------------\n"
      "UNIT:\n"
      "resources = 1500.5  health = 0.25  Adquisition Capability = 7\n"
      "------------------------------------\n"
      "ENEMY:\n"
      "Adquisition Capability = 9  num. known enemies = 0\n"
      "---\n"
      "---\n"
      "Seed\tFf Cost(+r)\tFs Cost (+r)\tFf Cost (+s)\tFs Cost (+s)\tFf Cost (avg)\tFs Cost "
      "(avg)\tNum Sols PF\n",
      BloqueParametros(e, true));
}

TEST(ReportFile, DataLineShapes) {
  ReportState state;
  t_estado_gorv& e = state.e;
  // Each field gets its own value, so a field printed in the wrong column shows up in the expected
  // line.
  e.mejor_ff = 12.5;
  e.mejor_fs = 30;
  e.mejor_r_ff = 3;
  e.mejor_r_fs = 4.5;
  e.mejor_s_ff = 0.1 + 0.2;  // fifteen digits make it 0.3
  // Very small and very large numbers switch to an exponent with a capital E, no plus sign and no
  // leading zeros: 5E-5 and 1E20.
  e.mejor_s_fs = 0.00005;
  e.media_ff = 1e20;
  e.media_fs = -2;
  e.frente_pareto.num_soluciones = 6;
  EXPECT_EQ("42\t12.5\t30", LineaDatos(e, "_GORV", "42", false));
  EXPECT_EQ("42\t12.5\t30", LineaDatos(e, "_GORV_(+r)", "42", false));
  EXPECT_EQ("42\t3\t4.5\t0.3\t5E-5\t1E20\t-2\t6", LineaDatos(e, "_GORV", "42", true));
  // This tag puts -1 where the second cost would be and adds mejor_r_ff and mejor_r_fs, whether or
  // not statistics are asked for.
  EXPECT_EQ("42\t12.5\t-1\t3\t4.5", LineaDatos(e, "_GORVmono", "42", false));
  EXPECT_EQ("42\t12.5\t-1\t3\t4.5", LineaDatos(e, "_GORVmono", "42", true))
      << "the single-objective shape wins over statistics";
}

TEST(ReportFile, StatisticsLineOfOneSolutionAndOfNone) {
  ReportState state;
  t_estado_gorv& e = state.e;
  t_solucion s;
  s.ff = 12.5;
  s.fs = 30;
  // A front of one solution makes that solution the best for either cost and the average as well,
  // so the same pair is expected three times, then the count 1.
  InsertarEnFrente(e.frente_pareto, s);
  EstadisticasFrente(e);
  EXPECT_EQ("9\t12.5\t30\t12.5\t30\t12.5\t30\t1", LineaDatos(e, "_GORV", "9", true));

  ReportState none;
  // LineaDatos prints the fields as they stand, so the -1 marks are set by hand here. The count is
  // left alone and prints as 0 for a fresh state.
  for (double* value : {&none.e.mejor_ff, &none.e.mejor_fs, &none.e.mejor_r_ff, &none.e.mejor_r_fs,
                        &none.e.mejor_s_ff, &none.e.mejor_s_fs, &none.e.media_ff, &none.e.media_fs})
    *value = -1.0;
  EXPECT_EQ("7777\t-1\t-1", LineaDatos(none.e, "_GORV", "7777", false));
  EXPECT_EQ("7777\t-1\t-1\t-1\t-1\t-1\t-1\t0", LineaDatos(none.e, "_GORV", "7777", true));
}

TEST(ReportFile, BlockOnlyWhenNewThenOneLinePerRun) {
  ScratchDir dir;
  InDirectory here(dir.path());
  ReportState state;
  t_estado_gorv& e = state.e;
  ChangeParameters(e, [&](t_parametros_gorv& q) {
    q.num_iteraciones = 500;
    q.num_hormigas = 20;
  });
  e.mejor_ff = 1.5;
  e.mejor_fs = 2.5;
  const std::string name = "[valley] BestF_GORV_RT_aLBD_500it20a_rs.txt";
  // Taken once and used for all the files below: the number of ants appears in the file name but
  // not in the block, so changing it later leaves this text valid.
  const std::string block = BloqueParametros(e, false);

  EscribirInforme(e, "maps/valley.mpc", "_GORV", "1", false);
  EXPECT_EQ(block + "1\t1.5\t2.5\n", ReadBytes(dir / name));
  // Only the first cost changes, so the second line must read 3 and 2.5 and the first line must
  // stay as it was.
  e.mejor_ff = 3;
  EscribirInforme(e, "maps/valley.mpc", "_GORV", "2", false);
  EXPECT_EQ(block + "1\t1.5\t2.5\n2\t3\t2.5\n", ReadBytes(dir / name));

  // Another number of ants names another file, which starts with its own block.
  ChangeParameters(e, [&](t_parametros_gorv& q) { q.num_hormigas = 21; });
  EscribirInforme(e, "maps/valley.mpc", "_GORV", "3", false);
  EXPECT_EQ(block + "1\t1.5\t2.5\n2\t3\t2.5\n", ReadBytes(dir / name));
  EXPECT_EQ(block + "3\t3\t2.5\n", ReadBytes(dir / "[valley] BestF_GORV_RT_aLBD_500it21a_rs.txt"));
  EXPECT_EQ(2u, FilesIn(dir.path()).size());

  // An existing file gets no block, whatever it holds.
  WriteBytes(dir / "[other] BestF_GORV_RT_aLBD_500it21a_rs.txt", "kept\n");
  // The state still has 21 ants and 500 iterations, so the name it builds for other.mpc is that of
  // the file just made.
  EscribirInforme(e, "other.mpc", "_GORV", "4", false);
  EXPECT_EQ("kept\n4\t3\t2.5\n", ReadBytes(dir / "[other] BestF_GORV_RT_aLBD_500it21a_rs.txt"));
}

TEST(ReportFile, RunWithASinkHandsItTheLineAndWritesNothing) {
  ScratchDir dir;
  InDirectory here(dir.path());
  ReportState state;
  RecordingReports reports;
  // With a sink set, EscribirInforme passes the name, block and line to it and touches no file.
  state.e.informes = &reports;
  ChangeParameters(state.e, [&](t_parametros_gorv& q) {
    q.num_iteraciones = 10;
    q.num_hormigas = 2;
  });
  state.e.mejor_ff = 4;
  state.e.mejor_fs = 5;
  EscribirInforme(state.e, "m.mpc", "_GORV", "11", false);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
  ASSERT_EQ(1u, reports.lines.size());
  EXPECT_EQ("[m] BestF_GORV_RT_aLBD_10it2a_rs.txt", reports.lines[0].fichero);
  // The block travels with the line because only at the time of appending is it known whether the
  // file is new.
  EXPECT_EQ(BloqueParametros(state.e, false), reports.lines[0].bloque_parametros);
  EXPECT_EQ("11\t4\t5", reports.lines[0].linea);

  // Appending the held line later gives the file a direct run would have written.
  AnotarInforme(reports.lines[0]);
  // The held line has no line end; AnotarInforme adds it, and puts the block first as the file
  // does not exist yet.
  EXPECT_EQ(BloqueParametros(state.e, false) + "11\t4\t5\n",
            ReadBytes(dir / "[m] BestF_GORV_RT_aLBD_10it2a_rs.txt"));
}

TEST(ReportFile, UnwritableReportIsRefusedByName) {
  ScratchDir dir;
  // A folder in the place of the file cannot be opened for writing whatever the user's rights,
  // which makes the failure certain.
  std::filesystem::create_directory(dir / "taken.txt");
  const t_linea_informe line{(dir / "taken.txt").string(), "block\n", "1\t2\t3"};
  try {
    AnotarInforme(line);
    ADD_FAILURE() << "a folder took a report line";
  } catch (const ErrorFichero& error) {
    EXPECT_NE(std::string::npos, std::string(error.what()).find("taken.txt")) << error.what();
  }
}
