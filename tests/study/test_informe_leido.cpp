// A study's report read back from its folder: the summary rebuilt from summary.csv writes
// summary.csv and friedman.csv again byte for byte and gives the page's tables, the exact
// fronts are the page's, a missing or broken file is named, and a map and label's runs are
// results.csv's in its order.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "errores.h"
#include "fichero_soluciones.h"
#include "informe_leido.h"
#include "test_support.h"
#include "texto.h"
#include "tiny_study.h"

namespace {

namespace fs = std::filesystem;

// Checks that a study's report, read back from its folder, agrees with the bytes that were written
// there. One small study is made and reported for the whole suite, and the tests only read its
// folder through static pointers. A test that removes or overwrites a file works on a copy in its
// own scratch folder, so no test sees another's damage. What the reader returns is handed to the
// CSV and HTML writers again and compared with the files, while damaged files must raise
// ErrorFichero. The CSV parser is also tested alone, on a file of its own.
class ReadReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    std::string output;
    folder_ = new fs::path(MakeReportedStudy(dir_->path(), GORV_CLI, GORV_EXAMPLES_DIR, output));
    // An empty path is how a failed study shows itself; the output then tells why. Stopping here
    // matters, since each test dereferences folder_.
    ASSERT_FALSE(folder_->empty()) << output;
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete dir_;
  }
  // A copy of the report's folder, for a test that damages it.
  fs::path Copy() const {
    const fs::path copy = copy_ / "tiny";
    // Without an overwrite option fs::copy fails on files that already exist, so a test that calls
    // this more than once must remove the earlier copy first. Only the report's folder is copied,
    // not the study file or maps beside it.
    fs::copy(*folder_, copy, fs::copy_options::recursive);
    return copy;
  }

  static ScratchDir* dir_;
  static fs::path* folder_;
  // Not static: each test gets a fresh one, unlike the shared report above.
  ScratchDir copy_;
};

ScratchDir* ReadReport::dir_ = nullptr;
fs::path* ReadReport::folder_ = nullptr;

TEST_F(ReadReport, RebuildsTheSummaryTheFilesWereWrittenFrom) {
  const t_informe_leido informe = LeerInformeEstudio(*folder_);
  ASSERT_EQ(informe.estudio.mapas.size(), 2u);
  EXPECT_EQ(NombreMapa(informe.estudio.mapas[0]), "open15");
  EXPECT_EQ(NombreMapa(informe.estudio.mapas[1]), "hills30");
  ASSERT_EQ(informe.estudio.busquedas.size(), 2u);
  EXPECT_EQ(informe.estudio.busquedas[1].etiqueta, "GREEDY");
  // The writers of the report, given what was read, write the same files again.
  EXPECT_EQ(SumarioCsv(informe.estudio, informe.sumario), ReadBytes(*folder_ / "summary.csv"));
  EXPECT_EQ(FriedmanCsv(informe.estudio, informe.sumario), ReadBytes(*folder_ / "friedman.csv"));
  // One header row and then one row per indicator, which is why friedman[0] below holds column
  // names; the last of them is the rank of the study's last label.
  ASSERT_EQ(informe.friedman.size(), 1 + indicadores_sumario.size());
  EXPECT_EQ(informe.friedman[0].back(), "rank_GREEDY");
}

TEST_F(ReadReport, GivesThePagesTables) {
  // The trailing slash leaves the path without a filename, so this also checks that a folder
  // spelled that way is read.
  const t_informe_leido informe = LeerInformeEstudio(folder_->string() + "/");
  const std::string page = ReadBytes(*folder_ / "index.html");
  for (std::size_t m = 0; m < informe.estudio.mapas.size(); ++m) {
    const t_tabla tabla = TablaMapa(informe.estudio, informe.sumario, m);
    // Heading and table are searched for as one string, so a right table under another map's
    // heading does not pass.
    EXPECT_NE(page.find("<h2>" + Html(tabla.titulo) + "</h2>\n" + TablaHtml(tabla)),
              std::string::npos)
        << tabla.titulo;
  }
  const std::optional<t_tabla> friedman = TablaFriedman(informe.estudio, informe.sumario);
  ASSERT_TRUE(friedman);
  EXPECT_NE(page.find("<p>" + Html(friedman->nota) + "</p>\n" + TablaHtml(*friedman)),
            std::string::npos);
}

TEST_F(ReadReport, FindsEachMapsExactFrontAndPictures) {
  const t_informe_leido informe = LeerInformeEstudio(*folder_);
  const std::string page = ReadBytes(*folder_ / "index.html");
  for (std::size_t m = 0; m < informe.estudio.mapas.size(); ++m) {
    const std::string map = NombreMapa(informe.estudio.mapas[m]);
    // Asserted rather than expected, because the next line takes the first front by index.
    ASSERT_EQ(informe.frentes[m].size(), 1u) << map;
    const t_frente_leido& front = informe.frentes[m][0];
    EXPECT_EQ(front.fichero, *folder_ / "exact" / (map + " [EXACT].sol"));
    EXPECT_GT(front.puntos, 0u);
    // The time must be rounded as the page rounds it, to three figures, or the same value would
    // not be found as text.
    EXPECT_NE(page.find("<code>" + map + " [EXACT].sol</code>: " + std::to_string(front.puntos) +
                        " points, computed in " + FormatoGeneral(front.milisegundos, 3) + " ms"),
              std::string::npos)
        << map;
    ASSERT_EQ(informe.imagenes[m].size(), 3u);
    EXPECT_EQ(informe.imagenes[m][1], *folder_ / "plots" / ("hv-" + map + ".svg"));
  }
  // A front whose time was lost is still shown, without a time.
  const fs::path copy = Copy();
  fs::remove(copy / "exact" / "open15 [EXACT].milliseconds");
  // NaN stands for the lost time and is unequal even to itself, hence isnan. Index 0 is open15,
  // the study's first map, whose time was removed.
  EXPECT_TRUE(std::isnan(LeerInformeEstudio(copy).frentes[0][0].milisegundos));
}

TEST_F(ReadReport, NamesTheMissingOrBrokenFile) {
  const struct {
    const char* name;
    const char* file;
    const char* bytes;  // nullptr: the file removed
    const char* says;
  } cases[] = {
      {"no summary", "summary.csv", nullptr, "summary.csv: it is missing"},
      {"no friedman", "friedman.csv", nullptr, "friedman.csv: it is missing"},
      {"empty summary", "summary.csv", "", "summary.csv line 1: not the header"},
      {"other header", "summary.csv", "map,label\nopen15,GORV\n", "summary.csv line 1"},
      {"header alone", "summary.csv", "map,label,indicator,runs,median,iqr,baseline,p_value,"
                                      "p_holm,a12,magnitude,mark\n",
       "summary.csv line 2: no rows"},
      {"bad number", "summary.csv", "map,label,indicator,runs,median,iqr,baseline,p_value,"
                                    "p_holm,a12,magnitude,mark\n"
                                    "open15,GORV,hv_ratio,3,zero,0,GORV,,,,,\n",
       "summary.csv line 2: 'zero' is not a number"},
      {"wrong indicator", "summary.csv", "map,label,indicator,runs,median,iqr,baseline,p_value,"
                                         "p_holm,a12,magnitude,mark\n"
                                         "open15,GORV,igd,3,1,0,GORV,,,,,\n",
       "summary.csv line 2: indicator 'igd' where hv_ratio was expected"},
      {"short summary", "summary.csv", "map,label,indicator,runs,median,iqr,baseline,p_value,"
                                       "p_holm,a12,magnitude,mark\n"
                                       "open15,GORV,hv_ratio,3,1,0,GORV,,,,,\n",
       "summary.csv line 2: the last label lacks indicators"},
      {"old summary, without a12", "summary.csv",
       "map,label,indicator,runs,median,iqr,baseline,p_value,p_holm,mark\n"
       "open15,GORV,hv_ratio,3,1,0,GORV,,,\n",
       "summary.csv line 1: not the header"},
      {"open quote", "friedman.csv", "indicator,\"maps\n", "friedman.csv: a quoted field"},
      {"friedman of other labels", "friedman.csv",
       "indicator,maps,labels,chi_squared,df,p_value,critical_difference,rank_A,rank_B\n",
       "friedman.csv line 1"},
      {"broken front", "exact/hills30 [EXACT].sol", "not a front", "hills30 [EXACT].sol"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path copy = Copy();
    if (c.bytes == nullptr)
      fs::remove(copy / c.file);
    else
      WriteBytes(copy / c.file, c.bytes);
    try {
      LeerInformeEstudio(copy);
      // Reached only if the damaged report was read without an error. Only ErrorFichero is caught
      // below, so an exception of another type also fails the test.
      ADD_FAILURE() << "read";
    } catch (const ErrorFichero& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
    // The next case copies to the same path, and the copy would fail on files left from this one.
    fs::remove_all(copy);
  }
}

TEST_F(ReadReport, ListsTheRunsOfAMapAndLabelInTheStudysOrder) {
  const t_ejecuciones_etiqueta runs = EjecucionesDeEtiqueta(*folder_, "hills30", "GORV");
  ASSERT_EQ(runs.soluciones.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    // The order expected is 3, 1, 2 and not a sorted one: k = 0 must give seed-3, k = 1 seed-1 and
    // k = 2 seed-2.
    const int seed = std::array{3, 1, 2}[k];
    EXPECT_EQ(runs.soluciones[k], *folder_ / "runs" / "hills30" / "GORV" /
                                      ("seed-" + std::to_string(seed)) / "hills30.sol");
    EXPECT_NO_THROW(LeerSoluciones(runs.soluciones[k]));
  }
  ASSERT_TRUE(runs.fichero_mapa);
  EXPECT_EQ(*runs.fichero_mapa, fs::absolute(dir_->path() / "hills30.mpc"));
  // A label that is not in the study gives an empty list, not an error. The swapped arguments on
  // the next line show that map and label are each matched against their own column.
  EXPECT_TRUE(EjecucionesDeEtiqueta(*folder_, "hills30", "NONE").soluciones.empty());
  EXPECT_TRUE(EjecucionesDeEtiqueta(*folder_, "GORV", "hills30").soluciones.empty());

  // Without the study file beside it, the runs are still listed, without their map's file; a
  // run whose solutions file went is left out.
  const fs::path copy = Copy();
  fs::remove(copy / "runs" / "open15" / "GREEDY" / "seed-1" / "open15.sol");
  const t_ejecuciones_etiqueta alone = EjecucionesDeEtiqueta(copy, "open15", "GREEDY");
  EXPECT_FALSE(alone.fichero_mapa);
  ASSERT_EQ(alone.soluciones.size(), 2u);
  // With seed-1 gone from 3, 1, 2 the list is seed-3, seed-2, so the second entry shows that the
  // order is kept around the gap.
  EXPECT_EQ(alone.soluciones[1].parent_path().filename(), "seed-2");

  fs::remove(copy / "results.csv");
  // A run without its solutions file is passed over, but without results.csv there is nothing to
  // list from, and that is an error.
  EXPECT_THROW(EjecucionesDeEtiqueta(copy, "open15", "GREEDY"), ErrorFichero);
}

TEST(ReadCsv, UnquotesFieldsAsTheReportQuotesThem) {
  ScratchDir dir;
  // Covers a comma, doubled quotes and a line break inside quotes, a row ended by CR LF, and a row
  // of two empty fields. The break inside quotes must not split its row, and the final newline
  // must not add a fifth.
  WriteBytes(dir / "a.csv", "map,label\n\"a,b\",x\n\"say \"\"hi\"\"\",\"two\nlines\"\r\n,\n");
  const std::vector<std::vector<std::string>> rows = LeerCsv(dir / "a.csv");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"a,b", "x"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"say \"hi\"", "two\nlines"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"", ""}));
  EXPECT_THROW(LeerCsv(dir.path()), ErrorFichero);
}

}  // namespace
