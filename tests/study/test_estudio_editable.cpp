// The study as the study window edits it: the file read and written back with the same meaning,
// the keys it has no control for kept, values checked by the study reader, and the progress of
// a run counted from the runner's notices.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>

#include "errores.h"
#include "estudio_editable.h"
#include "progreso_estudio.h"
#include "study_meaning.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

const char* const hand_written = R"(# written by hand, comments and all
name = "trial"
maps = ["maps/open15.mpc", "hills30.mpc"]
seeds = "3:11:4"
reference_point = [120, 300.5]

[reference_points]
open15 = "exact"

[[search]]
label = "GORV-RD"
algorithm = "gorv"
rule = "RD"
iterations = 12
ants = 4
variable-lambda = true
health = 900
resources = 1500.1
trace = 3
RHO = 0.1
ALPHA = 3

[[search]]
label = "mo_ls.2"
algorithm = "moacs"
local-search = true
ls-rounds = 3
radius = 7
trace = 3
q0 = 0.35
)";

class EditableStudy : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "maps");
    fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/open15.mpc", dir_ / "maps" / "open15.mpc");
    fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/hills30.mpc", dir_ / "hills30.mpc");
  }
  fs::path Write(const std::string& name, const std::string& text) {
    WriteBytes(dir_ / name, text);
    return dir_ / name;
  }
  ScratchDir dir_;
};

TEST_F(EditableStudy, AFileReadAndSavedUnchangedMeansTheSame) {
  const fs::path original = Write("trial.toml", hand_written);
  const t_estudio_editable e = LeerEstudioEditable(original);
  ASSERT_EQ(e.mapas.size(), 2u);
  EXPECT_EQ(e.mapas[0], dir_ / "maps" / "open15.mpc");
  EXPECT_EQ(e.semillas.Texto(), "3:11:4");
  EXPECT_EQ(e.traza, 3);  // every search's, so the study's
  ASSERT_EQ(e.busquedas.size(), 2u);
  EXPECT_EQ(e.busquedas[0].etiqueta, "GORV-RD");
  EXPECT_EQ(e.busquedas[0].opciones.resources, 1500.1);
  EXPECT_EQ(e.busquedas[1].opciones.radius, 7);
  EXPECT_EQ(e.referencia.tipo, t_forma_referencia::t_tipo::dada);

  // Saved over itself, and in another folder, whose maps it names from there.
  const std::string meaning = StudyMeaning(original);
  GuardarEstudioEditable(e, original);
  EXPECT_NE(ReadBytes(original), hand_written);
  EXPECT_EQ(StudyMeaning(original), meaning) << ReadBytes(original);
  fs::create_directories(dir_ / "elsewhere");
  GuardarEstudioEditable(LeerEstudioEditable(original), dir_ / "elsewhere" / "trial.toml");
  EXPECT_EQ(LeerEstudio(dir_ / "elsewhere" / "trial.toml").mapas, LeerEstudio(original).mapas);
  const fs::path again = original;
  // Read back, it is the same edit.
  const t_estudio_editable reread = LeerEstudioEditable(again);
  EXPECT_EQ(reread.Texto(again), e.Texto(again));
}

TEST_F(EditableStudy, KeysWithoutAControlAreKeptAsWritten) {
  const fs::path file = Write("trial.toml", hand_written);
  const t_estudio_editable e = LeerEstudioEditable(file);
  // The name and the table of per-map points have no control: they are the other keys.
  EXPECT_NE(e.otras.find("name = 'trial'"), std::string::npos) << e.otras;
  EXPECT_NE(e.otras.find("[reference_points]"), std::string::npos) << e.otras;
  // A value its control cannot hold is another key too, so the reader still refuses it.
  const fs::path wrong = Write(
      "wrong.toml", "maps = [\"hills30.mpc\"]\nseeds = [1]\n[[search]]\nlabel = \"a\"\n"
                    "algorithm = \"gorv\"\niterations = \"many\"\nsettings_bonus = 1\n");
  const t_estudio_editable w = LeerEstudioEditable(wrong);
  ASSERT_EQ(w.busquedas.size(), 1u);
  EXPECT_NE(w.busquedas[0].otras.find("iterations = 'many'"), std::string::npos)
      << w.busquedas[0].otras;
  EXPECT_NE(w.busquedas[0].otras.find("settings_bonus = 1"), std::string::npos);
  EXPECT_THROW(w.Comprobar(wrong), ErrorEstudio);
  // Other keys that repeat one the window writes, or are no TOML, are refused before saving.
  t_estudio_editable twice = e;
  twice.otras = "maps = []\n";
  EXPECT_THROW(twice.Texto(file), ErrorEstudio);
  twice.otras = "name = ";
  EXPECT_THROW(GuardarEstudioEditable(twice, file), ErrorEstudio);
  EXPECT_EQ(ReadBytes(file), hand_written);
}

TEST_F(EditableStudy, BadValuesAreRefusedInTheReadersWords) {
  const fs::path file = Write("trial.toml", hand_written);
  const t_estudio_editable good = LeerEstudioEditable(file);
  const struct {
    const char* what;
    void (*edit)(t_estudio_editable&);
  } cases[] = {
      {"rule: expected \"RT\" or \"RD\"", [](t_estudio_editable& e) { e.busquedas[0].opciones.rule = "RX"; }},
      {"ants: 1 is too small: at least 2 with variable-lambda",
       [](t_estudio_editable& e) { e.busquedas[0].opciones.ants = 1; }},
      {"ALPHA: expected an integer",
       [](t_estudio_editable& e) { e.busquedas[0].ajustes[0] = {"ALPHA", "0.5"}; }},
      {"RHO: 0.5", [](t_estudio_editable& e) { e.busquedas[0].ajustes[1] = {"RHO", "0.5"}; }},
      {"'GORV-RD' labels another search already",
       [](t_estudio_editable& e) { e.busquedas[1].etiqueta = "GORV-RD"; }},
      {"seeds: the list of seeds is empty",
       [](t_estudio_editable& e) { e.semillas = t_semillas_editables::DeTexto(""); }},
      {"does not exist", [](t_estudio_editable& e) { e.mapas.push_back("/nowhere/m.mpc"); }},
  };
  for (const auto& c : cases) {
    t_estudio_editable e = good;
    c.edit(e);
    try {
      GuardarEstudioEditable(e, file);
      ADD_FAILURE() << "saved: " << c.what;
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.what), std::string::npos) << error.what();
      // The reader's own message for the same text.
      try {
        LeerEstudioDeTexto(e.Texto(file), file);
      } catch (const std::exception& same) {
        EXPECT_STREQ(same.what(), error.what());
      }
    }
    EXPECT_EQ(ReadBytes(file), hand_written) << c.what;
  }
}

TEST_F(EditableStudy, RealsAreWrittenAsTheShortestTextThatReadsBackTheSame) {
  std::string text = hand_written;
  const std::string exact = "open15 = \"exact\"\n";
  text.replace(text.find(exact), exact.size(), exact + "hills30 = [0.3, 2.5e30]\n");
  const fs::path original = Write("trial.toml", text);
  const std::string meaning = StudyMeaning(original);
  t_estudio_editable e = LeerEstudioEditable(original);
  e.busquedas[1].opciones.health = 0.1 + 0.2;  // a sum, no decimal a person typed
  e.busquedas[1].dadas.push_back("health");
  GuardarEstudioEditable(e, original);
  const std::string saved = ReadBytes(original);
  for (const char* written :
       {"resources = 1500.1\n", "health = 900.0\n", "RHO = 0.1\n",
        "reference_point = [ 120.0, 300.5 ]", "[ 0.3, 2.5e+30 ]", "health = 0.30000000000000004\n"})
    EXPECT_NE(saved.find(written), std::string::npos) << written << " in\n" << saved;
  EXPECT_EQ(saved.find("99999"), std::string::npos) << saved;
  // The same study as before, but the sum.
  t_estudio_editable back = LeerEstudioEditable(original);
  EXPECT_EQ(back.busquedas[1].opciones.health, 0.1 + 0.2);
  std::erase(back.busquedas[1].dadas, "health");
  GuardarEstudioEditable(back, original);
  EXPECT_EQ(StudyMeaning(original), meaning) << ReadBytes(original);

  // Reals after characters wider than a byte on their line, and those with no digits to spare.
  e.otras = "note = { \"año\" = \"ñ\", r = 0.3 }\ntiny = [5e-324, -0.0, 1e300, inf, -inf, nan]\n";
  const std::string other = e.Texto(original);
  for (const char* written : {"r = 0.3 }", " 5e-324,", " -0.0,", " 1e+300,", " inf,", " -inf,", " nan"})
    EXPECT_NE(other.find(written), std::string::npos) << written << " in\n" << other;
}

TEST_F(EditableStudy, OnlyTheValuesASearchReadsThatDifferFromTheDefaultsAreWritten) {
  t_busqueda_editable b;
  b.etiqueta = "g";
  b.algoritmo = "moacs";
  b.opciones.iterations = 7;
  b.opciones.rule = "RD";  // moacs does not read it
  b.opciones.health = 1000.0;  // the default
  b.opciones.resources = 0.1;
  b.DarDiferentes();
  // In the table of run values' order.
  EXPECT_EQ(b.dadas, (std::vector<std::string>{"iterations", "resources"}));
  EXPECT_EQ(b.Valores(),
            (std::vector<std::pair<std::string, std::string>>{{"iterations", "7"},
                                                              {"resources", "0.1"}}));
  t_estudio_editable e;
  e.mapas = {dir_ / "hills30.mpc"};
  e.semillas = t_semillas_editables::DeTexto("4, 2");
  e.busquedas = {b};
  const t_estudio read = GuardarEstudioEditable(e, dir_ / "s.toml");
  EXPECT_EQ(read.semillas, (std::vector<std::int32_t>{4, 2}));
  EXPECT_EQ(read.busquedas[0].opciones.resources, 0.1);
  EXPECT_EQ(read.busquedas[0].opciones.trace, traza_estudio);
}

TEST_F(EditableStudy, ProgressCountsTheRunnersNotices) {
  Write("p.toml", "maps = [\"hills30.mpc\", \"maps/open15.mpc\"]\nseeds = \"1:3\"\n"
                  "[[search]]\nlabel = \"a\"\nalgorithm = \"gorv\"\n"
                  "[[search]]\nlabel = \"b\"\nalgorithm = \"moacs\"\n");
  const t_estudio study = LeerEstudio(dir_ / "p.toml");
  const t_plan_estudio plan(study);
  ASSERT_EQ(plan.ejecuciones.size(), 12u);
  const auto start = t_progreso_estudio::t_reloj::now();
  t_progreso_estudio progress(plan, start);
  using t_tipo = t_aviso_ejecucion::t_tipo;
  const auto& runs = plan.ejecuciones;
  progress.Avisar({t_tipo::saltada, &runs[0]});
  progress.Avisar({t_tipo::saltada, &runs[1]});
  EXPECT_LT(progress.Estado(start).segundos_restantes, 0);  // nothing made yet
  progress.Avisar({t_tipo::empezada, &runs[7]});
  progress.Avisar({t_tipo::empezada, &runs[3]});
  progress.Avisar({t_tipo::empezada, &runs[4]});
  progress.Avisar({t_tipo::hecha, &runs[3], 0.5, 0, ""});
  progress.Avisar({t_tipo::fallida, &runs[4], 0, 0, "disk full"});
  progress.Avisar({t_tipo::fuera, &runs[9]});
  const t_estado_progreso s = progress.Estado(start + std::chrono::seconds(10));
  EXPECT_EQ(s.total, 12u);
  EXPECT_EQ(s.hechas, 4u);
  EXPECT_EQ(s.saltadas, 2u);
  EXPECT_EQ(s.fallidas, 1u);
  EXPECT_EQ(s.en_curso, (std::vector<std::size_t>{7}));
  EXPECT_DOUBLE_EQ(s.segundos, 10);
  // Two runs tried in 10 s, seven left.
  EXPECT_DOUBLE_EQ(s.segundos_restantes, 35);
  // Runs 0, 1 and 3 are hills30 x a (seeds 1, 2) and hills30 x b; 9 is open15 x b.
  EXPECT_EQ(s.hechas_celda, (std::vector<std::size_t>{2, 1, 0, 1}));
  EXPECT_EQ(s.semillas, 3u);
  ASSERT_EQ(s.errores.size(), 1u);
  EXPECT_EQ(s.errores[0], "hills30 b seed 2: disk full");
}

TEST_F(EditableStudy, TheRunnerTellsEveryRunAndStopsBetweenRuns) {
  Write("p.toml", "maps = [\"maps/open15.mpc\"]\nseeds = \"1:4\"\n"
                  "[[search]]\nlabel = \"a\"\nalgorithm = \"gorv\"\niterations = 2\nants = 2\n");
  const t_estudio study = LeerEstudio(dir_ / "p.toml");
  const t_plan_estudio plan(study);
  std::atomic<bool> stop{false};
  t_progreso_estudio progress(plan);
  t_opciones_estudio options;
  options.parar = &stop;
  // Stopped once the second run is made: the runs under way finish, no other begins.
  options.avisar = [&](const t_aviso_ejecucion& aviso) {
    progress.Avisar(aviso);
    if (progress.Estado().hechas == 2) stop = true;
  };
  std::ostringstream lines;
  t_resumen_estudio summary = EjecutarEstudio(plan, options, lines);
  EXPECT_EQ(summary.hechas, 2u);
  EXPECT_EQ(progress.Estado().hechas, 2u);
  stop = false;
  t_progreso_estudio again(plan);
  options.avisar = [&](const t_aviso_ejecucion& aviso) { again.Avisar(aviso); };
  summary = EjecutarEstudio(plan, options, lines);
  EXPECT_EQ(summary.saltadas, 2u);
  EXPECT_EQ(summary.hechas, 2u);
  EXPECT_EQ(again.Estado().hechas, 4u);
  EXPECT_EQ(again.Estado().saltadas, 2u);
  EXPECT_TRUE(again.Estado().en_curso.empty());
}

}  // namespace
