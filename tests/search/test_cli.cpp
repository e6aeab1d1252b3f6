#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bicriterio.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "gorv.h"
#include "registro.h"
#include "search_fixture.h"
#include "test_support.h"
#include "texto.h"

namespace {

std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> contents;
  // Comparing two of these maps with == covers names and bytes together, so a missing, extra or
  // altered file makes two folders differ.
  for (const std::string& name : FilesIn(dir)) contents[name] = ReadBytes(dir / name);
  return contents;
}

void CopyExample(const std::string& name, const std::filesystem::path& dir) {
  // Without options copy_file throws if the target exists, so a folder can take a given example
  // once.
  std::filesystem::copy_file(std::filesystem::path(GORV_EXAMPLES_DIR) / name, dir / name);
}

void SaveBoard(const t_tablero& board, const std::filesystem::path& file) {
  // The column count comes from board[0], so the board needs at least one row.
  EscribirMapa(file, board, std::int32_t(board.size()), std::int32_t(board[0].size()));
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

}  // namespace

// No command loads at start-up what only some need: Qt (the report's pictures), pagmo (the
// four-objective hypervolume), GDAL (terrain import) open on demand or run apart.
TEST(Cli, LoadsNoHeavyLibraryAtStartUp) {
  ScratchDir dir;
  const Outcome linked = RunProgram("ldd", dir.path(), Quoted(GORV_CLI));
  ASSERT_EQ(linked.status, 0) << linked.output;
  EXPECT_NE(linked.output.find("libc.so"), std::string::npos) << linked.output;
  for (const char* heavy : {"Qt6", "pagmo", "tbb", "boost", "gdal", "icu", "X11", "fontconfig"})
    EXPECT_EQ(linked.output.find(heavy), std::string::npos) << heavy << "\n" << linked.output;
}

TEST(Cli, SingleRunWritesSolutionsAndReport) {
  ScratchDir dir;
  CopyExample("hills30.mpc", dir.path());
  const Outcome run = Cli(dir.path(), "run gorv hills30.mpc --iterations 20");
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_EQ((std::vector<std::string>{"[hills30] BestF_GORV_RT_aLBD_20it20a_rs.txt", "hills30.mpc",
                                      "hills30.sol"}),
            FilesIn(dir.path()));
  const t_fichero_soluciones read = LeerSoluciones(dir / "hills30.sol");
  EXPECT_GT(read.frente.num_soluciones, 0);
  // The command line's own words, not the window's.
  const std::int32_t n = read.frente.num_soluciones;
  EXPECT_TRUE(Contains(run.output, std::to_string(n) + (n == 1 ? " solution" : " solutions") +
                                       " saved to hills30.sol\n"))
      << run.output;
  EXPECT_FALSE(Contains(run.output, "Window")) << run.output;
  const Outcome named = Cli(dir.path(), "run gorv hills30.mpc --iterations 2 --solutions b.sol");
  EXPECT_TRUE(Contains(named.output, " saved to b.sol\n")) << named.output;
}

TEST(Cli, RepeatedRunsAndTheLibraryRunWriteTheSameFiles) {
  ScratchDir first, second, library;
  // Pointers, because a braced list of the folders themselves would copy them.
  for (const ScratchDir* dir : {&first, &second, &library}) {
    CopyExample("open15.mpc", dir->path());
    // An empty settings file gives every setting its default, whatever lies beside the tool.
    WriteBytes(dir->path() / "settings.ini", "");
  }
  const std::string arguments =
      "run gorv open15.mpc --iterations 20 --ants 10 --seed 5 --settings settings.ini";
  EXPECT_EQ(0, Cli(first.path(), arguments).status);
  EXPECT_EQ(0, Cli(second.path(), arguments).status);
  const auto files = Contents(first.path());
  // Map, settings file, solutions and report. The count keeps the comparison below from passing on
  // two folders where nothing was written.
  EXPECT_EQ(4u, files.size());
  EXPECT_TRUE(files == Contents(second.path()));

  t_parametros_gorv p;
  p.fichero_mapa = "open15.mpc";
  p.fichero_soluciones = "open15.sol";
  p.num_iteraciones = 20;
  p.num_hormigas = 10;
  p.semilla = 5;
  MessageRecorder messages;
  {
    // Both file names in p are relative, so the search has to run inside the library folder. The
    // inner block limits this object to the call.
    InDirectory here(library.path());
    // The default t_configuracion matches the empty settings.ini of the other two runs; any other
    // value could change the files.
    EjecutarGORV(p, t_configuracion{}, messages);
  }
  EXPECT_TRUE(files == Contents(library.path())) << "the tool runs the library's search";
}

TEST(Cli, RefusedInputsExitWithTwo) {
  ScratchDir dir;
  t_tablero no_target = PaintedBoard(5, 5);
  // An origin but no destination: one missing end is enough for the refusal.
  no_target[4][0].contenido = contenido_origen;
  SaveBoard(no_target, dir / "notarget.mpc");

  const Outcome no_end = Cli(dir.path(), "run gorv notarget.mpc --iterations 10");
  EXPECT_EQ(2, no_end.status) << no_end.output;
  EXPECT_TRUE(Contains(no_end.output,
                       "There is no Origin or Destination Point in the Map saved in the File"))
      << no_end.output;

  const Outcome missing = Cli(dir.path(), "run gorv absent.mpc --iterations 10");
  EXPECT_EQ(2, missing.status) << missing.output;
  EXPECT_TRUE(Contains(missing.output, "absent.mpc")) << missing.output;
  EXPECT_EQ(std::vector<std::string>{"notarget.mpc"}, FilesIn(dir.path()));
}

// An output that would destroy the map, or that is no regular file, is refused before the run:
// exit 2, the map and the node as they were, nothing written. A link is followed.
TEST(Cli, AnOutputThatIsTheMapOrNoFileIsRefusedBeforeTheRun) {
  ScratchDir dir;
  CopyExample("hills30.mpc", dir.path());
  std::filesystem::copy_file(dir / "hills30.mpc", dir / "v.mpc");
  std::filesystem::create_symlink("v.mpc", dir / "link.sol");
  std::filesystem::create_directory(dir / "traced");
  ASSERT_EQ(0, ::mkfifo((dir / "fifo").c_str(), 0600));
  ASSERT_EQ(0, ::mkfifo((dir / "traced" / "trace.csv").c_str(), 0600));
  const std::string map = ReadBytes(dir / "v.mpc");
  const std::vector<std::string> files = FilesIn(dir.path());
  struct Case {
    const char* arguments;
    const char* text;
  };
  const Case cases[] = {
      {"run gorv v.mpc --iterations 5 --solutions v.mpc", "'v.mpc': it is the input file 'v.mpc'"},
      {"run gorv v.mpc --iterations 5 --solutions link.sol",
       "'link.sol': it is the input file 'v.mpc' itself"},
      {"exact v.mpc --solutions v.mpc", "'v.mpc': it is the input file 'v.mpc' itself"},
      {"exact v.mpc --solutions link.sol", "it is the input file"},
      {"run gorv v.mpc --iterations 5 --solutions fifo",
       "'fifo': it is not a regular file (a FIFO)"},
      {"exact v.mpc --solutions fifo", "'fifo': it is not a regular file (a FIFO)"},
      {"run gorv v.mpc --iterations 5 --trace 2 --solutions traced/v.sol",
       "trace.csv': it is not a regular file (a FIFO)"},
  };
  for (const Case& c : cases) {
    const Outcome run = Cli(dir.path(), c.arguments);
    EXPECT_EQ(2, run.status) << c.arguments << ": " << run.output;
    EXPECT_TRUE(Contains(run.output, c.text)) << c.arguments << ": " << run.output;
    EXPECT_EQ(map, ReadBytes(dir / "v.mpc")) << c.arguments;
    EXPECT_EQ(files, FilesIn(dir.path())) << c.arguments;
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.sol"));
  }
  EXPECT_EQ(std::vector<std::string>{"trace.csv"}, FilesIn(dir / "traced"));

  // A link to a solutions file: the file it names is replaced, the link stays.
  ScratchDir plain;
  CopyExample("hills30.mpc", plain.path());
  ASSERT_EQ(0, Cli(plain.path(), "run gorv hills30.mpc --iterations 5").status);
  std::filesystem::create_directory(dir / "real");
  WriteBytes(dir / "real" / "old.sol", "old");
  std::filesystem::create_symlink("real/old.sol", dir / "hills30.sol");
  const Outcome linked = Cli(dir.path(), "run gorv hills30.mpc --iterations 5");
  EXPECT_EQ(0, linked.status) << linked.output;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "hills30.sol"));
  EXPECT_EQ(ReadBytes(plain / "hills30.sol"), ReadBytes(dir / "real" / "old.sol"));
}

// A map that is no file, or a file whose cells no editor wrote, says what it is rather than
// "does not exist" or "unpainted cell at row 0, column 0".
TEST(Cli, MapsThatAreNoMapsSayWhatTheyAre) {
  ScratchDir dir;
  std::filesystem::create_symlink("b.mpc", dir / "a.mpc");
  std::filesystem::create_symlink("a.mpc", dir / "b.mpc");
  ASSERT_EQ(mkfifo((dir / "pipe.mpc").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.mpc");
  t_tablero board = BoardWithEnds(4, 4, 3, 0, 0, 3);
  // The cells of a 4 x 4 map under a header that says 2 x 8.
  std::string shifted = BytesMapa(board, 4, 4);
  const std::int32_t columns = 8, rows = 2;
  std::memcpy(shifted.data(), &columns, 4);
  std::memcpy(shifted.data() + 4, &rows, 4);
  WriteBytes(dir / "shifted.mpc", shifted);
  board[1][2].altura = 50000;
  SaveBoard(board, dir / "high.mpc");
  board[1][2].altura = 0;
  board[2][1].d0 = std::numeric_limits<double>::quiet_NaN();
  SaveBoard(board, dir / "nan.mpc");
  const struct {
    const char* map;
    std::string says;
  } cases[] = {
      {"a.mpc",
       "Cannot read the map file 'a.mpc': it cannot be reached: too many levels of "
       "symbolic links in its path"},
      {"pipe.mpc", "Cannot read the map file 'pipe.mpc': it is not a regular file but a FIFO"},
      {"folder.mpc", "Cannot read the map file 'folder.mpc': it is a folder"},
      {"shifted.mpc",
       "The map in the file 'shifted.mpc' has a cell at row 0, column 4 that says "
       "it lies at row 1, column 0: its cells are out of place"},
      {"high.mpc", "has a cell at row 1, column 2 of height 50000, outside -1000 .. 1000"},
      {"nan.mpc", "has a cell at row 2, column 1 whose d0 is NAN, not a finite number"},
  };
  for (const auto& c : cases)
    for (const std::string verb : {"run gorv ", "exact ", "quality "}) {
      const Outcome run = Cli(dir.path(), verb + c.map + (verb == "quality " ? " x.sol" : ""));
      EXPECT_EQ(2, run.status) << verb << c.map << ": " << run.output;
      EXPECT_TRUE(Contains(run.output, c.says)) << verb << c.map << ": " << run.output;
      EXPECT_FALSE(Contains(run.output, "unpainted")) << run.output;
    }
}

// A value the search cannot start with: exit 2 with the search's own text, nothing written,
// for a single run and for a series alike.
TEST(Cli, RefusedParametersExitWithTwoAndTheirText) {
  ScratchDir dir;
  CopyExample("open15.mpc", dir.path());
  struct Case {
    const char* arguments;
    const char* text;
  };
  // The gorv4 case asks for three seeds and so covers a series. The exact command takes the map
  // directly, with no algorithm name before it.
  const Case cases[] = {
      {"run moacs open15.mpc --ants -3", "The Number of Ants is -3: it cannot be negative."},
      {"run gorv4 open15.mpc --iterations -1 --seeds 1:3",
       "The Number of Iterations is -1: it cannot be negative."},
      {"run gorv open15.mpc --local-search --ls-rounds -2",
       "The number of local search iterations is -2: it cannot be negative."},
      {"run biant open15.mpc --radius -4",
       "The Visible/Hidden Area radius is -4: it cannot be negative."},
      {"exact open15.mpc --radius -4",
       "The Visible/Hidden Area radius is -4: it cannot be negative."},
  };
  // The accepted greedy run has to come after this loop, since the files of a successful run would
  // break the one-file listing checked for these cases.
  for (const Case& c : cases) {
    const Outcome run = Cli(dir.path(), c.arguments);
    EXPECT_EQ(2, run.status) << c.arguments << ": " << run.output;
    EXPECT_TRUE(Contains(run.output, c.text)) << c.arguments << ": " << run.output;
    EXPECT_EQ(std::vector<std::string>{"open15.mpc"}, FilesIn(dir.path())) << c.arguments;
  }
  // GreedyMO takes no ants: the count is not looked at.
  EXPECT_EQ(0, Cli(dir.path(), "run greedy open15.mpc --ants -3 --iterations 20").status);
}

// The settings lines the reader does not take are named on standard error, by file and line;
// the run itself is the one a file without them makes.
TEST(Cli, RunWarnsAboutSettingsLinesTheReaderDoesNotTakeAndRunsAsBefore) {
  ScratchDir bad, clean;
  for (const ScratchDir* dir : {&bad, &clean}) CopyExample("open15.mpc", dir->path());
  WriteBytes(bad / "settings.ini",
             "[GORV_Algoritm]\nALPHA=3\n[GORV_Algorithm]\nALPAH=3\nBETA=abc\nq0=0.7\n");
  WriteBytes(clean / "settings.ini", "[GORV_Algorithm]\nq0=0.7\n");
  const std::string arguments =
      "run gorv open15.mpc --iterations 20 --ants 10 --seed 5 --settings settings.ini";
  const Outcome warned = Cli(bad.path(), arguments);
  EXPECT_EQ(0, warned.status) << warned.output;
  for (const char* line :
       {"warning: settings.ini:1: [GORV_Algoritm]: unknown section (did you mean "
        "[GORV_Algorithm]?); the reader passes over it and its keys\n",
        "warning: settings.ini:4: ALPAH: unknown key of [GORV_Algorithm] (did you mean "
        "ALPHA?); the reader passes over it\n",
        "warning: settings.ini:5: BETA: 'abc' is not a whole number; the default 2 is used\n"})
    EXPECT_TRUE(Contains(warned.output, line)) << line << "\n" << warned.output;
  const Outcome quiet = Cli(clean.path(), arguments);
  EXPECT_EQ(0, quiet.status) << quiet.output;
  EXPECT_FALSE(Contains(quiet.output, "warning")) << quiet.output;
  std::map<std::string, std::string> written = Contents(bad.path()),
                                     expected = Contents(clean.path());
  written.erase("settings.ini");
  expected.erase("settings.ini");
  EXPECT_EQ(3u, written.size());
  EXPECT_TRUE(written == expected) << "the warnings change nothing in the run";

  // On standard error only, where no script reading the figures meets them; and `exact`, which
  // reads the settings the same way, warns too.
  const std::string exact = std::string(GORV_CLI) + " exact open15.mpc --settings settings.ini";
  const Outcome out = RunProgram("/bin/sh", bad.path(), "-c " + Quoted(exact + " 2>/dev/null"));
  EXPECT_FALSE(Contains(out.output, "warning")) << out.output;
  EXPECT_TRUE(Contains(out.output, "Exact front of open15.mpc")) << out.output;
  const Outcome err = RunProgram("/bin/sh", bad.path(), "-c " + Quoted(exact + " 2>&1 >/dev/null"));
  EXPECT_EQ(3u, Split(err.output, '\n').size()) << err.output;
  EXPECT_TRUE(Contains(err.output, "warning: settings.ini:4: ALPAH: ")) << err.output;
}

TEST(Cli, BadUsageExitsWithTwoAndWritesNothing) {
  ScratchDir dir;
  // The map is saved with both ends, so a refusal below must come from the arguments and not from
  // the map.
  SaveBoard(BoardWithEnds(5, 5, 4, 0, 0, 4), dir / "m.mpc");
  for (const std::string arguments : {
           "",
           "run",
           "run gorv",
           "run nosuch m.mpc",
           "walk gorv m.mpc",
           "run gorv m.mpc --balance 101",
           "run gorv m.mpc --rule XX",
           "run gorv m.mpc --iterations ten",
           "run gorv m.mpc --jobs 0",
           "run gorv m.mpc --seeds 5",
           "run gorv m.mpc --seeds 1:x",
           "run gorv m.mpc --no-such-option",
           "run gorv m.mpc --settings absent.ini",
       }) {
    const Outcome run = Cli(dir.path(), arguments);
    EXPECT_EQ(2, run.status) << "'" << arguments << "': " << run.output;
    EXPECT_EQ(std::vector<std::string>{"m.mpc"}, FilesIn(dir.path())) << "'" << arguments << "'";
  }
}

// Each numeric option's refusal names it and the numbers it takes, whatever CLI11 would say.
TEST(Cli, NumericOptionsSayWhatNumbersTheyTake) {
  ScratchDir dir;
  SaveBoard(BoardWithEnds(5, 5, 4, 0, 0, 4), dir / "m.mpc");
  WriteBytes(dir / "s.toml",
             "maps = [\"m.mpc\"]\nseeds = [1]\n[[search]]\nlabel = \"a\"\n"
             "algorithm = \"greedy\"\n");
  const struct {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"run gorv m.mpc --jobs 0", "--jobs takes a whole number of at least 1, not '0'\n"},
      {"run gorv m.mpc --jobs many", "--jobs takes a whole number of at least 1, not 'many'\n"},
      {"run gorv m.mpc --jobs 5000000000",
       "--jobs takes a whole number of at least 1, not '5000000000' (at most 4294967295)\n"},
      {"study run s.toml --jobs 0", "--jobs takes a whole number of at least 1, not '0'\n"},
      {"study run s.toml --job -1", "--job takes a whole number of at least 0, not '-1'\n"},
      {"run gorv m.mpc --balance 101", "--balance takes a whole number from 0 to 100, not '101'\n"},
      {"run gorv m.mpc --balance 2.5", "--balance takes a whole number from 0 to 100, not '2.5'"},
      {"run gorv m.mpc --iterations ten",
       "--iterations takes a whole number from -2147483648 to 2147483647, not 'ten'"},
      {"run gorv m.mpc --ants 3000000000", "--ants takes a whole number from -2147483648 to"},
      {"run gorv m.mpc --local-search --ls-rounds x", "--ls-rounds takes a whole number from"},
      {"run gorv m.mpc --seed 1e3", "--seed takes a whole number from -2147483648"},
      {"run gorv m.mpc --trace 0", "--trace takes a whole number of at least 1, not '0'"},
      {"run gorv m.mpc --radius r", "--radius takes a whole number from -2147483648"},
      {"exact m.mpc --radius 1.5", "--radius takes a whole number from -2147483648"},
      {"run gorv m.mpc --health strong", "--health takes a number, not 'strong'"},
      {"quality m.mpc x.sol --resources lots", "--resources takes a number, not 'lots'"},
      {"study report s.toml --alpha 1", "--alpha takes a number between 0 and 1 (both excluded)"},
      {"study report s.toml --alpha -0.1", "--alpha takes a number between 0 and 1"},
      {"run gorv m.mpc --seeds 1:x",
       "--seeds takes FIRST:LAST or FIRST:LAST:STEP, whole numbers from -2147483648 to "
       "2147483647, not '1:x'"},
      {"quality m.mpc x.sol --ref 1,y", "--ref takes exact, union or FF,FS (two numbers), not '1,y'"},
  };
  for (const auto& c : cases) {
    const Outcome run = Cli(dir.path(), c.arguments);
    EXPECT_EQ(2, run.status) << c.arguments << ": " << run.output;
    EXPECT_EQ(0u, run.output.find(c.says)) << c.arguments << ": " << run.output;
    EXPECT_FALSE(Contains(run.output, "not in range")) << c.arguments << ": " << run.output;
  }
  // What the options took before they still take, inf and hexadecimal included.
  for (const char* arguments : {"run greedy m.mpc --health inf --iterations 2 --seed 0x10",
                                "run greedy m.mpc --balance 0 --trace 2147483647 --jobs 1",
                                "run greedy m.mpc --iterations 2 --seeds -2:2:2 --jobs 4"})
    EXPECT_NE(2, Cli(dir.path(), arguments).status) << arguments;
}

TEST(Cli, NoSolutionExitsWithOne) {
  ScratchDir dir;
  t_tablero walled = BoardWithEnds(6, 6, 5, 0, 2, 3);
  // Obstacles fill the six cells around row 2, column 3, where the target lies. The first element
  // is spelled std::pair because a bare {3, 3} gives the list no type to deduce.
  for (const auto& [r, c] : {std::pair{1, 3}, {3, 3}, {2, 2}, {2, 4}, {3, 2}, {3, 4}})
    walled[r][c] = CeldaPintada(r, c, tipo_obstaculo, 0);
  SaveBoard(walled, dir / "walled.mpc");
  const Outcome run = Cli(dir.path(), "run gorv walled.mpc --iterations 10 --seed 3");
  EXPECT_EQ(1, run.status) << run.output;
  EXPECT_TRUE(Contains(run.output, "No solution has been found")) << run.output;
  const std::string report = ReadBytes(dir / "[walled] BestF_GORV_RT_aLBD_10it20a_rs.txt");
  // Matching from newline to newline checks the whole last line: seed 3, then -1 in place of both
  // costs.
  EXPECT_TRUE(report.ends_with("\n3\t-1\t-1\n")) << report;
  EXPECT_FALSE(std::filesystem::exists(dir / "walled.sol"));
}

TEST(Cli, SeedSeriesWritesOneSolutionsFilePerSeed) {
  ScratchDir dir;
  CopyExample("hills30.mpc", dir.path());
  const Outcome run = Cli(dir.path(), "run gorv hills30.mpc --iterations 10 --seeds 1:3");
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_TRUE(Contains(run.output, "End of the series: 3 of 3 runs saved solutions\n"))
      << run.output;
  EXPECT_FALSE(Contains(run.output, "saved to")) << "batch mode: " << run.output;
  EXPECT_EQ((std::vector<std::string>{"[hills30] BestF_GORV_RT_aLBD_10it20a_rs.txt",
                                      "hills30 [RT,s1,10it,20a,rs_aLBD].sol",
                                      "hills30 [RT,s2,10it,20a,rs_aLBD].sol",
                                      "hills30 [RT,s3,10it,20a,rs_aLBD].sol", "hills30.mpc"}),
            FilesIn(dir.path()));

  // No run at all still ends with the message.
  ScratchDir empty;
  CopyExample("hills30.mpc", empty.path());
  const Outcome none = Cli(empty.path(), "run gorv hills30.mpc --iterations 10 --seeds 5:3");
  EXPECT_TRUE(Contains(none.output, "End of the series: 0 of 0 runs saved solutions\n"))
      << none.output;
  EXPECT_EQ(std::vector<std::string>{"hills30.mpc"}, FilesIn(empty.path()));
}

TEST(Cli, SeriesFilesDoNotDependOnTheNumberOfJobs) {
  ScratchDir one, four;
  for (const ScratchDir* dir : {&one, &four}) CopyExample("hills30.mpc", dir->path());
  // The seeds read first:last:step. The count is 6 - 1 + 1 = 6 and run i takes seed 1 + 2i, so the
  // last is 11. Rule RD adds a second report.
  const std::string arguments =
      "run gorv hills30.mpc --iterations 10 --ants 8 --seeds 1:6:2 --rule RD --stats";
  const Outcome a = Cli(one.path(), arguments + " --jobs 1");
  const Outcome b = Cli(four.path(), arguments + " --jobs 4");
  EXPECT_EQ(0, a.status) << a.output;
  EXPECT_EQ(a.status, b.status);
  // The printed text must match as well, so parallel runs may not show their messages in the order
  // they happen to finish.
  EXPECT_EQ(a.output, b.output);
  const auto files = Contents(one.path());
  // Six runs, seeds 1 to 11: the step does not change the count.
  EXPECT_EQ(1u + 2 + 6, files.size()) << "map, two reports, six solutions files";
  EXPECT_EQ(1u, files.count("hills30 [RD,s11,10it,8a,rs_aLBD].sol"));
  EXPECT_TRUE(files == Contents(four.path()));
}

// A file written by hand: the stored costs as they are (monoGORV's -1 fs included), the totals
// summed from the cells (a climb of two levels and a descent of one), the cells in order.
TEST(Cli, ShowListsTheSolutionsOfAFile) {
  ScratchDir dir;
  const auto cell = [](int x, int y, int height, double r0, double d0, double lethality) {
    t_celda c;
    c.x = x, c.y = y, c.altura = height, c.r0 = r0, c.d0 = d0, c.letalidad = lethality;
    return c;
  };
  t_frente_pareto front;
  front.soluciones.resize(2);
  front.soluciones[0].ff = 12.5;
  front.soluciones[0].fs = -1.0;
  front.soluciones[0].camino = {cell(2, 3, 0, 1, 0.5, 0), cell(3, 3, 2, 1.5, 0.25, 4),
                                cell(3, 4, 1, 2, 0.5, 0)};
  front.soluciones[1].ff = 0.1;
  front.soluciones[1].fs = 3.0;
  front.soluciones[1].camino = {cell(0, 0, 5, 9, 9, 9)};
  front.num_soluciones = 2;
  EscribirFicheroSoluciones(dir / "hand.sol", front, 0.7);

  const Outcome csv = Cli(dir.path(), "show hand.sol --csv");
  ASSERT_EQ(0, csv.status) << csv.output;
  // Resources (1.5 + 2) + (2 + 1 / 2), health (0.25 + 4) + 0.5; a lone cell costs nothing.
  EXPECT_EQ((std::vector<std::string>{"index,ff,fs,resources,health,length,cells",
                                      "0,12.5,-1,6,4.75,3,\"(2,3) (3,3) (3,4)\"",
                                      "1,0.1,3,0,0,1,\"(0,0)\""}),
            Split(csv.output, '\n'));
  const Outcome text = Cli(dir.path(), "show hand.sol");
  ASSERT_EQ(0, text.status) << text.output;
  EXPECT_EQ(
      (std::vector<std::string>{
          "# hand.sol: 2 solutions, lambda 0.7", "index\tff\tfs\tresources\thealth\tlength\tcells",
          "0\t12.5\t-1\t6\t4.75\t3\t(2,3) (3,3) (3,4)", "1\t0.1\t3\t0\t0\t1\t(0,0)"}),
      Split(text.output, '\n'));
}

// Every search's file is shown, each solution's cells as the file holds them. GORV4's report line
// gives its first solution's raw resources and health, summed apart from ours.
TEST(Cli, ShowReadsEverySearchsFile) {
  ScratchDir dir;
  CopyExample("open15.mpc", dir.path());
  for (const t_busqueda_registrada& search : Busquedas()) {
    if (!search.HaceSeries()) continue;
    const std::string file = std::string(search.id) + ".sol";
    const Outcome run = Cli(dir.path(), "run " + std::string(search.id) +
                                            " open15.mpc --iterations 10 --solutions " + file);
    ASSERT_EQ(0, run.status) << search.id << ": " << run.output;
    const Outcome shown = Cli(dir.path(), "show " + file + " --csv");
    ASSERT_EQ(0, shown.status) << search.id << ": " << shown.output;
    const t_fichero_soluciones read = LeerSoluciones(dir / file);
    std::vector<std::string> lines = Split(shown.output, '\n');
    ASSERT_EQ(lines.size(), read.frente.soluciones.size() + 1) << search.id;
    for (std::size_t k = 0; k < read.frente.soluciones.size(); ++k) {
      const t_solucion& s = read.frente.soluciones[k];
      const std::size_t quote = lines[k + 1].find('"');
      ASSERT_NE(quote, std::string::npos) << lines[k + 1];
      const std::vector<std::string> fields = Split(lines[k + 1].substr(0, quote), ',');
      ASSERT_EQ(fields.size(), 6u) << lines[k + 1];  // the cells follow the last comma
      EXPECT_EQ(fields[0], std::to_string(k));
      EXPECT_EQ(std::stod(fields[1]), s.ff) << search.id;
      EXPECT_EQ(std::stod(fields[2]), s.fs) << search.id;
      EXPECT_EQ(fields[5], std::to_string(s.camino.size())) << search.id;
      const std::string cells = lines[k + 1].substr(quote);
      EXPECT_TRUE(cells.starts_with("\"(" + std::to_string(s.camino.front().x) + "," +
                                    std::to_string(s.camino.front().y) + ") "))
          << cells;
      EXPECT_TRUE(cells.ends_with(" (" + std::to_string(s.camino.back().x) + "," +
                                  std::to_string(s.camino.back().y) + ")\""))
          << cells;
      if (std::string(search.id) == "mono") {
        EXPECT_EQ(fields[2], "-1");
      }
      if (std::string(search.id) == "gorv4" && k == 0) {
        const std::vector<std::string> report = Split(
            Split(ReadBytes(dir / "[open15] BestF_GORV4_RT_aLBD_10it20a_rs.txt"), '\n').back(),
            '\t');
        ASSERT_EQ(report.size(), 8u);
        EXPECT_EQ(report[4], FormatoGeneral(std::stod(fields[3])));
        EXPECT_EQ(report[6], FormatoGeneral(std::stod(fields[4])));
      }
    }
  }
}

TEST(Cli, ShowRefusesWhatIsNotASolutionsFile) {
  ScratchDir dir;
  CopyExample("open15.mpc", dir.path());
  const std::string header(40, '\0');
  std::string one = header;
  one[0] = 1;  // one solution of one cell, then a record too many
  std::string cell(40, '\0');
  cell[0] = 1;
  one += cell + std::string(40, '\0');
  WriteBytes(dir / "one.sol", one);
  EXPECT_EQ(Cli(dir.path(), "show one.sol").status, 0);
  WriteBytes(dir / "empty.sol", "");
  WriteBytes(dir / "none.sol", header);
  WriteBytes(dir / "longer.sol", one + std::string(40, '\0'));
  WriteBytes(dir / "short.sol", one.substr(0, 100));
  for (const char* file :
       {"open15.mpc", "empty.sol", "none.sol", "longer.sol", "short.sol", "absent.sol"}) {
    const Outcome shown = Cli(dir.path(), std::string("show ") + file);
    EXPECT_EQ(2, shown.status) << file << ": " << shown.output;
    EXPECT_TRUE(Contains(shown.output, std::string("'") + file + "'")) << shown.output;
  }
  EXPECT_EQ(Cli(dir.path(), "show").status, 2);
}

// A settings file named on purpose that cannot be one is refused: a run on the defaults would
// pass for a run on the file.
TEST(Cli, ANamedSettingsFileThatIsNoSettingsFileIsRefused) {
  ScratchDir dir;
  CopyExample("open15.mpc", dir.path());
  std::filesystem::create_directory(dir / "folder.ini");
  ASSERT_EQ(mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
  WriteBytes(dir / "passwd", "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/bin/sh\n");
  WriteBytes(dir / "nul.ini", std::string("[GORV_Algorithm]\nALPHA=2\0\n", 27));
  WriteBytes(dir / "huge.ini", "[GORV_Algorithm]\n");
  std::filesystem::resize_file(dir / "huge.ini", (16u << 20) + 1);
  std::filesystem::create_symlink("loop-b.ini", dir / "loop-a.ini");
  std::filesystem::create_symlink("loop-a.ini", dir / "loop-b.ini");
  const struct {
    const char* file;
    const char* why;
  } refused[] = {
      {"folder.ini", "it is a folder"},
      {"pipe.ini", "it is not a regular file but a FIFO"},
      {"loop-a.ini", "it cannot be reached: too many levels of symbolic links"},
      {"open15.mpc", "it holds a NUL byte"},
      {"nul.ini", "it holds a NUL byte"},
      {"passwd", "none of its lines is a section, a key = value or a comment"},
      {"huge.ini", "it is larger than 16 MiB"},
  };
  for (const auto& r : refused)
    for (const char* command :
         {"run gorv open15.mpc --iterations 3", "exact open15.mpc", "quality open15.mpc x.sol"}) {
      SCOPED_TRACE(std::string(command) + " " + r.file);
      const Outcome out = Cli(dir.path(), std::string(command) + " --settings " + r.file);
      EXPECT_EQ(out.status, 2) << out.output;
      EXPECT_TRUE(Contains(out.output, std::string("The settings file '") + r.file +
                                           "' cannot be used: " + r.why))
          << out.output;
    }
  EXPECT_FALSE(std::filesystem::exists(dir / "open15.sol"));
  // Comments alone, or nothing, are settings that keep every default.
  WriteBytes(dir / "comments.ini", "; nothing tuned yet\n\n");
  WriteBytes(dir / "empty.ini", "");
  for (const char* file : {"comments.ini", "empty.ini"})
    EXPECT_EQ(Cli(dir.path(), std::string("run gorv open15.mpc --iterations 3 --settings ") + file)
                  .status,
              0)
        << file;
}
