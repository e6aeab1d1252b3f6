// Settings-file keys set in a study's [[search]]: the study writes them, over the search's
// settings file or the defaults, into a settings file of the search that its runs read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "configuracion.h"
#include "settings_bits.h"
#include "errores.h"
#include "estudio.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Checks the settings keys a study's [[search]] may set for itself, from the reading of the study
// to the runs and the report. LeerEstudio lays the keys over the search's settings file or the
// defaults and keeps the result as text in ajustes_propios, while opciones.settings_file names the
// file that `study run` later writes from it. Some tests look at that structure directly; others
// run the program in a scratch folder and compare the files it leaves. Commands read the study
// file afresh, so a test changes a value by rewriting the file between two commands.
std::string Cli() {
  return GORV_CLI;
}

// Relative path -> bytes of every file under `dir`, run.json left out.
std::map<std::string, std::string> RunFiles(const fs::path& dir) {
  std::map<std::string, std::string> files;
  // Paths are relative so that trees from different studies can be compared. run.json has to stay
  // out because it records the name of the settings file, which differs between studies whose runs
  // are otherwise equal.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().filename() != "run.json")
      files[fs::relative(entry.path(), dir).string()] = ReadBytes(entry.path());
  return files;
}

// Reads a settings file and expects the reader to have no message about it, so a written file that
// draws a complaint fails the calling test even if its values come out right.
t_configuracion ReadSettings(const fs::path& file) {
  MessageRecorder recorder;
  const t_configuracion s = LeerConfiguracion(file, recorder);
  EXPECT_TRUE(recorder.messages.empty()) << file;
  return s;
}

// Every key a search may set, with values unlike the defaults, as TOML and as a settings file.
const char* const own_keys =
    "ALPHA = 3\nBETA = 1\nRHO = 0.05\nq0 = 0.7\nPHI = 0.08\nWEIGHT_N1_RESOURCES = 0.2\n"
    "WEIGHT_N1_VISIB = 0.15\nWEIGHT_N1_TARGET_DIST = 0.6\nWEIGHT_N1_HEALTH = 0.05\n"
    "WEIGHT_N2_VISIB = 0.7\nWEIGHT_N2_TARGET_DIST = 0.3\nWEIGHT_EV1_HZ = 0.25\n"
    "WEIGHT_EV2_HZ = 12\n";
// Must hold the same values as own_keys: the first test expects both to give byte-identical runs,
// so a change to one needs the same change in the other.
const char* const same_keys_ini =
    "[GORV_Algorithm]\nALPHA=3\nBETA=1\nRHO=0.05\nq0=0.7\nPHI=0.08\nWEIGHT_N1_RESOURCES=0.2\n"
    "WEIGHT_N1_VISIB=0.15\nWEIGHT_N1_TARGET_DIST=0.6\nWEIGHT_N1_HEALTH=0.05\n"
    "WEIGHT_N2_VISIB=0.7\nWEIGHT_N2_TARGET_DIST=0.3\nWEIGHT_EV1_HZ=0.25\nWEIGHT_EV2_HZ=12\n";

// Each search of a study set once by its own keys and once by a settings file.
const struct {
  // Names both the search's folder of runs and its settings file, so two searches with one label
  // would share paths.
  const char* label;
  // Ends in a newline, since further keys are appended straight after it.
  const char* keys;
} searches[] = {
    {"gorv", "algorithm = \"gorv\"\nrule = \"RD\"\niterations = 6\nants = 4\n"},
    {"gorv4", "algorithm = \"gorv4\"\niterations = 5\nants = 4\nvariable-lambda = true\n"},
    {"mono", "algorithm = \"mono\"\niterations = 6\nants = 4\n"},
    {"moacs", "algorithm = \"moacs\"\niterations = 5\nants = 4\nlocal-search = true\n"},
    {"biant", "algorithm = \"biant\"\niterations = 5\nants = 4\n"},
    {"greedy", "algorithm = \"greedy\"\n"},
};

// StudyText names the maps without a folder, so they are put beside the study file.
void CopyMaps(const fs::path& dir) {
  for (const char* map : {"open15.mpc", "hills30.mpc"})
    fs::copy_file(fs::path(GORV_EXAMPLES_DIR) / map, dir / map);
}

// Builds a study of all six searches, each with per_search added at the end of its own table.
// Name, maps and seeds must come first, because in TOML a key after a [[search]] header belongs to
// that search. An empty per_search leaves the searches on the defaults.
std::string StudyText(const std::string& name, const std::string& per_search) {
  std::string text =
      "name = \"" + name + "\"\nmaps = [\"open15.mpc\", \"hills30.mpc\"]\nseeds = [2, 7]\n";
  for (const auto& s : searches)
    text += std::string("\n[[search]]\nlabel = \"") + s.label + "\"\n" + s.keys + per_search;
  return text;
}

TEST(OwnSettings, KeysInASearchMakeTheFilesOfTheSameValuesInASettingsFile) {
  ScratchDir dir;
  CopyMaps(dir.path());
  WriteBytes(dir / "same.ini", same_keys_ini);
  WriteBytes(dir / "own.toml", StudyText("own", own_keys));
  WriteBytes(dir / "file.toml", StudyText("file", "settings = \"same.ini\"\n"));
  WriteBytes(dir / "plain.toml", StudyText("plain", ""));
  for (const char* study : {"own.toml", "file.toml", "plain.toml"}) {
    const Outcome made = RunProgram(Cli(), dir.path(), std::string("study run ") + study);
    ASSERT_EQ(made.status, 0) << study << "\n" << made.output;
    // Six searches on two maps with two seeds each: 6 x 2 x 2 = 24.
    EXPECT_NE(made.output.find("24 runs made"), std::string::npos) << made.output;
  }
  const std::map<std::string, std::string> own = RunFiles(dir / "own" / "runs");
  // Compared before the contents so that a missing or extra file shows as a plain count.
  EXPECT_EQ(own.size(), RunFiles(dir / "file" / "runs").size());
  EXPECT_EQ(own, RunFiles(dir / "file" / "runs"));
  // The keys were taken: the runs differ from those of the defaults.
  EXPECT_NE(own, RunFiles(dir / "plain" / "runs"));
  bool shown = false;
  // One file with the pair is enough; not every search has to print these settings.
  for (const auto& [name, bytes] : own)
    shown = shown || bytes.find("ALPHA=3  BETA=1") != std::string::npos;
  EXPECT_TRUE(shown) << "no report shows the search's own ALPHA and BETA";

  // The runs read one settings file per search, named after its label, as run.json says.
  for (const auto& s : searches) {
    const fs::path written = dir / "own" / "settings" / (std::string(s.label) + ".ini");
    ASSERT_TRUE(fs::is_regular_file(written)) << written;
    EXPECT_EQ(Bits(ReadSettings(written)), Bits(ReadSettings(dir / "same.ini")));
    // One run stands for each search: map hills30, seed 7. Runs lie under map, label and seed.
    const nlohmann::json record = nlohmann::json::parse(
        ReadBytes(dir / "own" / "runs" / "hills30" / s.label / "seed-7" / "run.json"));
    const nlohmann::json& settings = record["configuration"]["settings"];
    EXPECT_EQ(settings["file"], "settings/" + std::string(s.label) + ".ini") << record;
    // The record carries the whole text of the settings, not just the path, so it still tells what
    // a run used after the file is rewritten.
    EXPECT_EQ(settings["text"], ReadBytes(written));
  }
}

// A folder with a map and a study file written by the test.
class OwnSettingsFile : public ::testing::Test {
 protected:
  // Runs before each test on a new fixture object, so no test sees another's study or runs.
  void SetUp() override {
    fs::copy_file(fs::path(GORV_EXAMPLES_DIR) / "open15.mpc", dir_ / "open15.mpc");
  }
  fs::path Write(const std::string& searches_text) {
    WriteBytes(dir_ / "s.toml", "maps = [\"open15.mpc\"]\nseeds = [1, 2]\n" + searches_text);
    return dir_ / "s.toml";
  }
  ScratchDir dir_;
};

TEST_F(OwnSettingsFile, OtherKeysComeFromTheSearchSettingsFileElseFromTheDefaults) {
  WriteBytes(dir_ / "base.ini",
             "[Unit]\nAdquisition_Capability=12\nMax_Height_Difference_Can_Go_Trough=1\n"
             "[Enemy]\nAdquisition_Capability=15\n"
             "[GORV_Algorithm]\nALPHA=4\nBETA=3\nRHO=0.07\nq0=0.3\nWEIGHT_EV2_HZ=7.5\n");
  // In "over" the settings line stands between two of the search's own keys, so the result must
  // not depend on which comes first.
  const t_estudio study = LeerEstudio(
      Write("[[search]]\nlabel = \"over\"\nalgorithm = \"gorv\"\nRHO = 0.02\n"
            "settings = \"base.ini\"\nBETA = 5\n"
            "[[search]]\nlabel = \"bare\"\nalgorithm = \"mono\"\nPHI = 0.1\nq0 = 1\n"
            "[[search]]\nlabel = \"file\"\nalgorithm = \"gorv\"\nsettings = \"base.ini\"\n"));
  ASSERT_EQ(study.busquedas.size(), 3u);
  const t_busqueda_estudio& over = study.busquedas[0];
  const t_busqueda_estudio& bare = study.busquedas[1];
  const t_busqueda_estudio& file = study.busquedas[2];
  // The path of a file still to be written, in the study's output folder; the user's base.ini is
  // not the one the runs will read.
  EXPECT_EQ(over.opciones.settings_file, (study.Carpeta() / "settings" / "over.ini").string());
  EXPECT_EQ(bare.opciones.settings_file, (study.Carpeta() / "settings" / "bare.ini").string());
  // A search without keys of its own reads its settings file itself.
  EXPECT_TRUE(file.ajustes_propios.empty());
  EXPECT_EQ(file.opciones.settings_file, (dir_ / "base.ini").string());

  // Its own keys win, key by key, over the settings file's; the rest are the file's.
  t_configuracion expected = ReadSettings(dir_ / "base.ini");
  // Makes sure base.ini really reached the expected values, so that the comparison also covers
  // keys outside the algorithm's section.
  EXPECT_EQ(expected.cap_adquisicion_unidad, 12);
  // RHO goes from 0.07 to 0.02 and BETA from 3 to 5, while ALPHA 4, q0 0.3 and WEIGHT_EV2_HZ 7.5
  // stay as in the file.
  expected.RHO = 0.02f;
  expected.BETA = 5;
  MessageRecorder recorder;
  // The text to be written and the configuration held in memory are two forms of one merge and
  // must agree.
  EXPECT_EQ(Bits(ConfiguracionDeTexto(over.ajustes_propios, recorder)), Bits(expected));
  EXPECT_EQ(Bits(over.configuracion), Bits(expected));
  // The search also sets PHI = 0.1, which is not repeated here: the comparison holds because that
  // is PHI's default.
  t_configuracion defaults;
  defaults.q0 = 1.0f;  // an integer is a number too
  EXPECT_EQ(Bits(bare.configuracion), Bits(defaults));
  EXPECT_TRUE(recorder.messages.empty());
  // Reading the study writes nothing.
  EXPECT_FALSE(fs::exists(study.Carpeta()));

  // The study writes them before its runs; the runs read them as written.
  const Outcome made = RunProgram(Cli(), dir_.path(), "study run s.toml --job 0");
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_EQ(ReadBytes(over.opciones.settings_file), over.ajustes_propios);
  EXPECT_EQ(Bits(ReadSettings(over.opciones.settings_file)), Bits(expected));
  // Only job 0 was run, and it belongs to "over", yet bare.ini is there too: the settings of all
  // the study's searches are written, not just those of the job asked for.
  EXPECT_EQ(Bits(ReadSettings(bare.opciones.settings_file)), Bits(defaults));
}

TEST_F(OwnSettingsFile, FloatsAreWrittenSoThatTheyReadBackAsTheSameSingleValues) {
  // Ordinary fractions, a value that must be rounded and the ends of the single range. 16777217 is
  // 2^24 + 1, halfway between 16777216 and 16777218, and becomes 16777216.
  const double values[] = {0.1,
                           1e-7,
                           2.5,
                           1.0 / 3.0,
                           16777217.0,  // between two single values
                           double(std::numeric_limits<float>::max()),
                           double(std::numeric_limits<float>::min()),
                           double(std::numeric_limits<float>::denorm_min()),
                           0.0};
  for (const double value : values) {
    char text[64];
    // Seventeen significant digits bring back the same double, so the one rounding to single
    // precision happens in the code under test. The longest such text has 24 characters, well
    // within the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    SCOPED_TRACE(text);
    const t_estudio study = LeerEstudio(
        Write(std::string("[[search]]\nlabel = \"x\"\nalgorithm = \"gorv\"\nWEIGHT_N1_VISIB = ") +
              text + "\n"));
    MessageRecorder recorder;
    const t_configuracion read = ConfiguracionDeTexto(study.busquedas[0].ajustes_propios, recorder);
    EXPECT_TRUE(recorder.messages.empty());
    // Bit patterns are compared because == would take 0 and -0 for equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.WEIGHT_N1_VISIB),
              std::bit_cast<std::uint32_t>(static_cast<float>(value)));
  }
}

TEST_F(OwnSettingsFile, BadKeysAndValuesNameTheFileTheLineAndTheKey) {
  const std::string search = "[[search]]\nlabel = \"A\"\nalgorithm = \"gorv\"\n";
  // Each case has the line to add, the key the error must name and a part of its reason. Several
  // lie just past a limit, such as 256 for a largest value of 255, or -1e39, which is finite as a
  // double but too large for a single.
  const struct {
    std::string keys;
    std::string key;
    std::string why;
  } cases[] = {
      {"Rho = 0.05\n", "Rho", "unknown key of a search"},
      {"WEIGHT_N3_VISIB = 0.5\n", "WEIGHT_N3_VISIB", "unknown key of a search"},
      {"ALPHA = 1.5\n", "ALPHA", "expected an integer"},
      {"BETA = \"2\"\n", "BETA", "expected an integer"},
      {"ALPHA = 256\n", "ALPHA", "expected 0 .. 255"},
      {"BETA = -1\n", "BETA", "expected 0 .. 255"},
      {"RHO = \"0.05\"\n", "RHO", "expected a number"},
      {"q0 = true\n", "q0", "expected a number"},
      {"RHO = 0.2\n", "RHO", "0.2 must lie in (0, 1/9]"},
      {"RHO = 0\n", "RHO", "0 must lie in (0, 1/9]"},
      {"RHO = -0.05\n", "RHO", "must lie in (0, 1/9]"},
      {"PHI = inf\n", "PHI", "expected a finite number of single precision"},
      {"q0 = nan\n", "q0", "expected a finite number of single precision"},
      {"WEIGHT_EV2_HZ = -1e39\n", "WEIGHT_EV2_HZ", "at most 3.40282347E38 in magnitude"},
      {"q0 = 1.5\n", "q0", "1.5 must lie in [0, 1]"},
      {"PHI = -0.1\n", "PHI", "-0.1 must lie in [0, 1]"},
      {"WEIGHT_N1_VISIB = -2.5\n", "WEIGHT_N1_VISIB", "-2.5 must lie in [0, infinity)"},
      {"WEIGHT_EV1_HZ = 0\n", "WEIGHT_EV1_HZ", "0 must lie in"},
  };
  for (const auto& c : cases) {
    const fs::path file = Write(search + "iterations = 5\n" + c.keys);
    try {
      LeerEstudio(file);
      // Records the failure without leaving the test, so the remaining cases are still tried.
      ADD_FAILURE() << "accepted:\n" << c.keys;
    } catch (const ErrorEstudio& error) {
      const std::string what = error.what();
      const std::string where = file.string() + ":7: " + c.key + ": ";
      // Compares just the start of the message, so a wrong file, line or key is shown beside the
      // expected one.
      EXPECT_EQ(what.substr(0, where.size()), where) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
    }
  }
  // Just inside RHO's range, as its single value: 1/9 itself rounds up out of it.
  EXPECT_NO_THROW(LeerEstudio(Write(search + "RHO = 0.1111111\n")));
  // As a single this is about 0.11111111194, above 1/9, so it is refused: the range applies to the
  // value after rounding, the one the search would use.
  EXPECT_THROW(LeerEstudio(Write(search + "RHO = 0.1111111111111111\n")), ErrorEstudio);
}

TEST_F(OwnSettingsFile, ResumingRemakesTheRunsOfASearchWhoseOwnKeysChanged) {
  // Rewrites the study with the given RHO for "tuned" and leaves "fixed" as it was, so that only
  // one search's settings change.
  const auto study = [&](const std::string& rho) {
    Write(
        "[[search]]\nlabel = \"tuned\"\nalgorithm = \"gorv\"\niterations = 6\nants = 4\n"
        "RHO = " +
        rho + "\n[[search]]\nlabel = \"fixed\"\nalgorithm = \"gorv\"\niterations = 6\nants = 4\n");
  };
  const fs::path settings = dir_ / "s" / "settings" / "tuned.ini";
  const fs::path runs = dir_ / "s" / "runs" / "open15";
  study("0.05");
  Outcome made = RunProgram(Cli(), dir_.path(), "study run s.toml");
  ASSERT_EQ(made.status, 0) << made.output;
  // Two searches with two seeds on one map make four runs.
  EXPECT_NE(made.output.find("4 runs made, 0 skipped as done"), std::string::npos) << made.output;
  const std::string first_settings = ReadBytes(settings);
  const std::map<std::string, std::string> first = RunFiles(runs / "tuned");

  // Nothing changed: nothing is made again.
  made = RunProgram(Cli(), dir_.path(), "study run s.toml");
  EXPECT_NE(made.output.find("0 runs made, 4 skipped as done"), std::string::npos) << made.output;
  // With no run pending the list of jobs is empty, without even a heading.
  EXPECT_EQ(RunProgram(Cli(), dir_.path(), "study jobs s.toml").output, "");

  // A changed value: the tuned search's runs are pending again, the other's stay done.
  study("0.06");
  // One line per pending run; the two left are the tuned search's, for seeds 1 and 2.
  const std::vector<std::string> jobs =
      Split(RunProgram(Cli(), dir_.path(), "study jobs s.toml").output, '\n');
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_NE(jobs[0].find("--job 0"), std::string::npos);
  EXPECT_NE(jobs[1].find("--job 1"), std::string::npos);
  made = RunProgram(Cli(), dir_.path(), "study run s.toml");
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_NE(made.output.find("2 runs made, 2 skipped as done"), std::string::npos) << made.output;
  EXPECT_NE(ReadBytes(settings), first_settings);
  // The newline after the value rules out extra digits: the single nearest to 0.06 is about
  // 0.0599999987, and the file must give the short form.
  EXPECT_NE(ReadBytes(settings).find("RHO=0.06\n"), std::string::npos);
  EXPECT_NE(RunFiles(runs / "tuned"), first);

  // Back to the first value, the runs are those of the first value again.
  study("0.05");
  made = RunProgram(Cli(), dir_.path(), "study run s.toml");
  // The runs of 0.05 were replaced by those of 0.06 in the same folders, so they are made again
  // rather than found.
  EXPECT_NE(made.output.find("2 runs made, 2 skipped as done"), std::string::npos) << made.output;
  EXPECT_EQ(ReadBytes(settings), first_settings);
  // Equal settings and seeds must give equal bytes, which is what lets a remade run stand for the
  // first one.
  EXPECT_EQ(RunFiles(runs / "tuned"), first);
}

// The report judges the runs of the values the study holds now: those of older values are
// missing, also before `study run` has rewritten the settings file.
TEST_F(OwnSettingsFile, TheReportLeavesOutRunsMadeWithOtherValues) {
  // Changes the study file alone; the runs and the settings file on disk stay as the last `study
  // run` left them.
  const auto study = [&](const std::string& q0) {
    Write(
        "[[search]]\nlabel = \"tuned\"\nalgorithm = \"gorv\"\niterations = 6\nants = 4\n"
        "q0 = " +
        q0 + "\n");
  };
  study("0.6");
  ASSERT_EQ(RunProgram(Cli(), dir_.path(), "study run s.toml").status, 0);
  Outcome report = RunProgram(Cli(), dir_.path(), "study report s.toml");
  ASSERT_EQ(report.status, 0) << report.output;
  EXPECT_NE(report.output.find("2 runs judged, 0 missing"), std::string::npos) << report.output;
  study("0.65");
  report = RunProgram(Cli(), dir_.path(), "study report s.toml");
  // Missing runs make the report end with status 1, so a script can tell that it is incomplete.
  EXPECT_EQ(report.status, 1) << report.output;
  EXPECT_NE(report.output.find("0 runs judged, 2 missing"), std::string::npos) << report.output;
  // The run's files exist but were made with q0 = 0.6, so the report calls the run stale and gives
  // its job number.
  EXPECT_NE(report.output.find("stale: open15 tuned seed 1 [job 0]"), std::string::npos)
      << report.output;
  // The option accepts the gaps: the status is 0 even though no run could be judged.
  EXPECT_EQ(RunProgram(Cli(), dir_.path(), "study report s.toml --allow-incomplete").status, 0);
  // The settings file still holds the old value, so the runs were judged against the study file,
  // and the report rewrote nothing here.
  EXPECT_NE(ReadBytes(dir_ / "s" / "settings" / "tuned.ini").find("q0=0.6\n"), std::string::npos);
}

}  // namespace
