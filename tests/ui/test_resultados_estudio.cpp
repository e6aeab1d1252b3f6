// The study window's results, on a tiny study made and reported by gorv-cli: the tables say
// what summary.csv and friedman.csv say, marks coloured, the pictures load from their SVG files,
// a missing or broken file is named in the widget, a double-click asks for the row's runs,
// the page and the folder open through the hook, and the editor shows a label's runs.
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>

#include "resultados_estudio.h"
#include "fichero_soluciones.h"
#include "informe_leido.h"
#include "tiny_study.h"
#include "ventana_en_prueba.h"

namespace fs = std::filesystem;

namespace {

// A cell's "median (IQR) mark" against a summary.csv row: the median to the 4 digits shown,
// and the mark.
void CheckCell(const QString& cell, const std::vector<std::string>& row) {
  const QString median = cell.section(' ', 0, 0);
  const double expected = std::stod(row[4]);
  if (std::isnan(expected)) {
    QCOMPARE(median, QString("n/a"));
  } else {
    bool number = false;
    const double shown = median.toDouble(&number);
    QVERIFY2(number, qPrintable(cell));
    QVERIFY2(std::fabs(shown - expected) <= 5e-4 * std::fabs(expected) + 1e-300,
             qPrintable(cell + " against " + QString::fromStdString(row[4])));
  }
  const QString mark = cell.count(' ') == 2 ? cell.section(' ', 2, 2) : QString();
  QCOMPARE(mark, QString::fromStdString(row[11]));
}

}  // namespace

class TestResultadosEstudio : public VentanaEnPrueba {
  Q_OBJECT

 private slots:
  void initTestCase() {
    std::string output;
    folder_ = MakeReportedStudy(study_.path(), GORV_CLI, GORV_EXAMPLES_DIR, output);
    QVERIFY2(!folder_.empty(), output.c_str());
  }
  void init() {
    resultados_ = std::make_unique<TResultadosEstudio>();
    resultados_->PonerAbrirUrl([this](const QUrl& url) {
      abiertas_ << url;
      return true;
    });
    resultados_->resize(1200, 700);
  }
  void cleanup() {
    resultados_.reset();
    if (ventana) Cerrar();
  }

  void TablesSayWhatSummaryCsvSays() {
    QVERIFY(resultados_->Mostrar(folder_));
    QVERIFY(resultados_->lblMensaje->isHidden());
    QCOMPARE(resultados_->pgResultados->count(), 3);
    QCOMPARE(resultados_->pgResultados->tabText(0), QString("open15"));
    QCOMPARE(resultados_->pgResultados->tabText(1), QString("hills30"));
    QCOMPARE(resultados_->pgResultados->tabText(2), QString("Friedman"));
    // Read by the study's own CSV reader, which its tests check.
    const std::vector<std::vector<std::string>> lines = LeerCsv(folder_ / "summary.csv");
    std::size_t line = 1;
    const t_informe_leido report = LeerInformeEstudio(folder_);
    int best = 0;
    for (int m = 0; m < 2; ++m) {
      QTableWidget* table = resultados_->TablaMapa(m);
      const t_tabla page = TablaMapa(report.estudio, report.sumario, std::size_t(m));
      QCOMPARE(table->rowCount(), 2);
      QCOMPARE(table->columnCount(), 8);
      QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("hv_ratio"));
      QCOMPARE(table->horizontalHeaderItem(7)->text(), QString("seconds"));
      for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 2; column < 8; ++column, ++line) {
          const std::vector<std::string>& csv = lines.at(line);
          QCOMPARE(csv[0], resultados_->pgResultados->tabText(m).toStdString());
          QCOMPARE(table->item(row, 0)->text().toStdString(), csv[1]);
          QCOMPARE(table->item(row, 1)->text().toStdString(), lines.at(line - column + 2)[3]);
          QCOMPARE(table->horizontalHeaderItem(column)->text().toStdString(), csv[2]);
          QTableWidgetItem* cell = table->item(row, column);
          CheckCell(cell->text(), csv);
          // As on the page: the baseline's row in italics, each column's best in bold; the
          // marks coloured.
          QCOMPARE(cell->font().italic(), csv[1] == csv[6]);
          QCOMPARE(cell->font().bold(), EsMejor(page, std::size_t(row), std::size_t(column)));
          best += cell->font().bold();
          if (csv[9] == "+") QCOMPARE(cell->foreground().color(), QColor(0x1a, 0x7f, 0x37));
          if (csv[9] == "-") QCOMPARE(cell->foreground().color(), QColor(0xa4, 0x00, 0x00));
          if (csv[9] == "=") QCOMPARE(cell->foreground().color(), QColor(0x55, 0x55, 0x55));
        }
    }
    QCOMPARE(line, lines.size());
    QVERIFY(best > 0);  // some column has a best value to show
    // Friedman's tab: the hv_ratio row's average ranks, as friedman.csv has them.
    const std::vector<std::string> hv = LeerCsv(folder_ / "friedman.csv").at(1);
    QCOMPARE(hv[0], std::string("hv_ratio"));
    const auto tables = resultados_->pgResultados->widget(2)->findChildren<QTableWidget*>();
    QCOMPARE(tables.size(), 2);
    for (int row = 0; row < 2; ++row) {
      const double rank = tables[0]->item(row, 1)->text().toDouble();
      QVERIFY(std::fabs(rank - std::stod(hv[7 + std::size_t(row)])) < 1e-3);
      QCOMPARE(tables[1]->item(0, 7 + row)->text().toStdString(), hv[7 + std::size_t(row)]);
    }
    QCOMPARE(tables[1]->rowCount(), 6);
  }

  // Three seeds give no significant difference: the marks are set in a copy's summary.csv.
  void MarksAreColoured() {
    ScratchDir copy;
    fs::copy(folder_, copy / "tiny", fs::copy_options::recursive);
    std::string summary = ReadBytes(copy / "tiny" / "summary.csv");
    for (const char* mark : {"+\n", "-\n"}) {
      const std::size_t at = summary.find(",=\n");
      QVERIFY(at != std::string::npos);
      summary.replace(at + 1, 2, mark);
    }
    WriteBytes(copy / "tiny" / "summary.csv", summary);
    QVERIFY(resultados_->Mostrar(copy / "tiny"));
    QList<QTableWidgetItem*> marked;
    for (int m = 0; m < 2; ++m)
      for (int row = 0; row < 2; ++row)
        for (int column = 2; column < 8; ++column) {
          QTableWidgetItem* cell = resultados_->TablaMapa(m)->item(row, column);
          if (cell->text().endsWith(" +") || cell->text().endsWith(" -")) marked << cell;
        }
    QCOMPARE(marked.size(), 2);
    QVERIFY(marked[0]->text().endsWith(" +"));
    QCOMPARE(marked[0]->foreground().color(), QColor(0x1a, 0x7f, 0x37));
    QCOMPARE(marked[1]->foreground().color(), QColor(0xa4, 0x00, 0x00));
    QVERIFY(marked[1]->background().color() != marked[0]->background().color());
  }

  void PicturesLoadFromTheirSvgFiles() {
    QVERIFY(resultados_->Mostrar(folder_));
    resultados_->show();
    for (int m = 0; m < 2; ++m) {
      const QString map = resultados_->pgResultados->tabText(m);
      const auto pictures = resultados_->pgResultados->widget(m)->findChildren<QSvgWidget*>();
      QStringList names;
      for (QSvgWidget* picture : pictures) {
        QVERIFY(picture->renderer()->isValid());
        // The report's 900 x 600 pictures; the differences' two panels 900 x 720.
        const QSize size = picture->renderer()->defaultSize();
        const bool panels = picture->objectName().startsWith("eafdiff-");
        QVERIFY(std::abs(size.width() * (panels ? 4 : 2) - size.height() * (panels ? 5 : 3)) <= 5);
        names << picture->objectName();
      }
      // Then the differences of each label but the baseline with it.
      QStringList expected{"attainment-" + map, "hv-" + map, "convergence-" + map};
      const t_informe_leido report = LeerInformeEstudio(folder_);
      for (std::size_t b = 0; b < report.estudio.busquedas.size(); ++b)
        if (b != report.sumario.mapas[std::size_t(m)].baseline)
          expected << "eafdiff-" + map + "-" + QString::fromStdString(report.estudio.busquedas[b].etiqueta);
      QCOMPARE(names, expected);
      // The exact front's size and time, as the page gives them.
      bool said = false;
      for (QLabel* label : resultados_->pgResultados->widget(m)->findChildren<QLabel*>())
        said = said || label->text().startsWith("Exact front " + map + " [EXACT].sol: ");
      QVERIFY(said);
    }
  }

  // A study judged in four objectives: a tab of its own, a table per map whose cells say what
  // summary4.csv says; a summary4.csv of other labels is named.
  void FourObjectivesHaveATabOfTheirOwn() {
    QVERIFY(resultados_->Mostrar(folder_));
    for (int t = 0; t < resultados_->pgResultados->count(); ++t)
      QVERIFY(resultados_->pgResultados->tabText(t) != "Four objectives");
    ScratchDir copy;
    fs::copy(study_.path(), copy.path(), fs::copy_options::recursive);
    WriteBytes(copy / "tiny.toml", "four_objectives = true\n" + ReadBytes(copy / "tiny.toml"));
    const Outcome report = RunProgram(GORV_CLI, copy.path(), "study report tiny.toml");
    QVERIFY2(report.status == 0, report.output.c_str());
    QVERIFY(resultados_->Mostrar(copy / "tiny"));
    QCOMPARE(resultados_->pgResultados->tabText(resultados_->pgResultados->count() - 1),
             QString("Four objectives"));
    const std::vector<std::vector<std::string>> lines = LeerCsv(copy / "tiny" / "summary4.csv");
    std::size_t line = 1;
    for (const char* map : {"open15", "hills30"}) {
      auto* table = resultados_->findChild<QTableWidget*>(QString("sgCuatro_") + map);
      QVERIFY2(table != nullptr, map);
      QCOMPARE(table->rowCount(), 2);
      QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("hv_ratio"));
      QCOMPARE(table->horizontalHeaderItem(3)->text(), QString("in_union"));
      for (int row = 0; row < 2; ++row)
        for (int column = 2; column < 6; ++column) CheckCell(table->item(row, column)->text(), lines[line++]);
    }
    // Labels other than summary.csv's.
    std::string other = ReadBytes(copy / "tiny" / "summary4.csv");
    for (std::size_t at = other.find(",GREEDY,"); at != std::string::npos; at = other.find(",GREEDY,"))
      other.replace(at, 8, ",OTHER,");
    WriteBytes(copy / "tiny" / "summary4.csv", other);
    QVERIFY(!resultados_->Mostrar(copy / "tiny"));
    QVERIFY(resultados_->lblMensaje->text().contains("summary4.csv"));
  }

  void MissingOrBrokenFilesAreNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("bytes");  // empty: the file removed
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("says");
    QTest::newRow("no summary") << "summary.csv" << "" << false << "summary.csv: it is missing";
    QTest::newRow("broken summary") << "summary.csv" << "map\n" << false << "summary.csv line 1";
    QTest::newRow("no friedman") << "friedman.csv" << "" << false << "friedman.csv: it is missing";
    QTest::newRow("no page") << "index.html" << "" << true << "index.html is missing";
    QTest::newRow("no picture") << "plots/hv-open15.svg" << "" << true
                                << "plots/hv-open15.svg is missing";
    QTest::newRow("broken picture") << "plots/convergence-hills30.svg" << "<svg" << true
                                    << "plots/convergence-hills30.svg cannot be read";
  }
  void MissingOrBrokenFilesAreNamed() {
    QFETCH(QString, file);
    QFETCH(QString, bytes);
    QFETCH(bool, shown);
    QFETCH(QString, says);
    ScratchDir copy;
    fs::copy(folder_, copy / "tiny", fs::copy_options::recursive);
    const fs::path damaged = copy / "tiny" / file.toStdString();
    if (bytes.isEmpty())
      fs::remove(damaged);
    else
      WriteBytes(damaged, bytes.toStdString());
    QCOMPARE(resultados_->Mostrar(copy / "tiny"), shown);
    QString texts = resultados_->lblMensaje->text();
    for (QLabel* label : resultados_->pgResultados->findChildren<QLabel*>()) texts += "\n" + label->text();
    QVERIFY2(texts.contains(says), qPrintable(texts));
    QCOMPARE(resultados_->pgResultados->count(), shown ? 3 : 0);
    QCOMPARE(resultados_->lblMensaje->isHidden(), !resultados_->lblMensaje->text().contains(says));
  }

  void AFolderWithoutReportSaysSo() {
    ScratchDir empty;
    QVERIFY(!resultados_->Mostrar(empty.path()));
    QVERIFY(resultados_->lblMensaje->text().contains("summary.csv: it is missing"));
    QVERIFY(!resultados_->btnAbrirPagina->isEnabled());
    // A report shown afterwards takes the message away.
    QVERIFY(resultados_->Mostrar(folder_));
    QVERIFY(resultados_->lblMensaje->isHidden());
  }

  void DoubleClickAsksForTheRowsRuns() {
    QVERIFY(resultados_->Mostrar(folder_));
    resultados_->show();
    resultados_->pgResultados->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(resultados_.get()));
    QSignalSpy pedidas(resultados_.get(), &TResultadosEstudio::MostrarEjecuciones);
    QTableWidget* table = resultados_->TablaMapa(1);
    const QPoint at = table->visualItemRect(table->item(1, 4)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(pedidas.size(), 1);
    QCOMPARE(pedidas[0][0].toString(), QString("hills30"));
    QCOMPARE(pedidas[0][1].toString(), QString("GREEDY"));
  }

  void OpenPageAndFolderThroughTheHook() {
    QVERIFY(resultados_->Mostrar(folder_));
    QVERIFY(resultados_->btnAbrirPagina->isEnabled());
    QTest::mouseClick(resultados_->btnAbrirPagina, Qt::LeftButton);
    QTest::mouseClick(resultados_->btnAbrirCarpeta, Qt::LeftButton);
    QCOMPARE(abiertas_.size(), 2);
    QCOMPARE(abiertas_[0], QUrl::fromLocalFile(QString::fromStdString((folder_ / "index.html").string())));
    QCOMPARE(abiertas_[1], QUrl::fromLocalFile(QString::fromStdString(folder_.string())));
  }

  void ShowARunListsTheLabelsFiles() {
    Abrir();
    QVERIFY(ventana->MostrarEjecucionesEstudio(folder_, "hills30", "GORV"));
    QVERIFY(dialogos->errores.isEmpty());
    // The study's map loaded, the first run of the study's seeds (3, 1, 2) listed, the others
    // laid over it, named by label and seed.
    QCOMPARE(fs::path(ventana->FicheroMapa()), fs::absolute(study_ / "hills30.mpc"));
    const fs::path runs = folder_ / "runs" / "hills30" / "GORV";
    QCOMPARE(ventana->FrenteSoluciones().soluciones.size(),
             LeerSoluciones(runs / "seed-3" / "hills30.sol").frente.soluciones.size());
    QVERIFY(ventana->frmFrente != nullptr && ventana->frmFrente->isVisible());
    const auto& laid = ventana->frmFrente->grafico->Comparados();
    QCOMPARE(laid.size(), std::size_t(2));
    QCOMPARE(laid[0].nombre, QString("GORV seed-1"));
    QCOMPARE(laid[1].nombre, QString("GORV seed-2"));
    QCOMPARE(laid[1].puntos.size(),
             LeerSoluciones(runs / "seed-2" / "hills30.sol").frente.soluciones.size());

    // Another label of the same map replaces them, without loading the map again.
    QVERIFY(ventana->MostrarEjecucionesEstudio(folder_, "hills30", "GREEDY"));
    QCOMPARE(ventana->frmFrente->grafico->Comparados()[0].nombre, QString("GREEDY seed-1"));
    QVERIFY(dialogos->preguntas.isEmpty());

    // Another map on a changed board: the question first; cancelled, nothing changes.
    ventana->chkModoInfo->setChecked(false);
    ventana->rbtnCeldaAgua->setChecked(true);
    ventana->btnTodoMapaIgual->click();
    QVERIFY(ventana->MapaCambiado());
    dialogos->respuestas_pregunta.push_back(Dialogos::Respuesta::cancelar);
    QVERIFY(!ventana->MostrarEjecucionesEstudio(folder_, "open15", "GORV"));
    QCOMPARE(dialogos->preguntas.size(), 1);
    QCOMPARE(fs::path(ventana->FicheroMapa()), fs::absolute(study_ / "hills30.mpc"));
    // Discarded, the other map is loaded and its runs shown.
    QVERIFY(ventana->MostrarEjecucionesEstudio(folder_, "open15", "GORV"));
    QCOMPARE(fs::path(ventana->FicheroMapa()), fs::absolute(study_ / "open15.mpc"));

    // A label without runs says so.
    QVERIFY(!ventana->MostrarEjecucionesEstudio(folder_, "open15", "NONE"));
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].contains("No run of NONE on open15"));
  }

 private:
  ScratchDir study_;
  fs::path folder_;
  std::unique_ptr<TResultadosEstudio> resultados_;
  QList<QUrl> abiertas_;
};

QTEST_MAIN(TestResultadosEstudio)
#include "test_resultados_estudio.moc"
