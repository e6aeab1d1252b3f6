// The study window driven headless: a study built in it and saved means what a hand-written
// file means; its run makes the files `gorv-cli study run` makes; stopped and run again it ends
// with the same files; a refused map is listed with the reader's message; reopened, the same rows.
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>

#include <QFormLayout>

#include "estudio_ventana.h"
#include "fichero_soluciones.h"
#include "informe_leido.h"
#include "parametros.h"
#include "principal.h"
#include "scripted_dialogs.h"
#include "study_meaning.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

namespace fs = std::filesystem;

namespace {

// The whole-study fixture that Built() repeats through the window, so a change here needs the same
// change there. Seeds "2:6:2" run from 2 to 6 in steps of 2, giving 2, 4 and 6; with two maps and
// three searches that is 2 x 3 x 3 = 18 runs, the count the run test waits for. The name is left
// out because the test that uses the text puts its own name line in front, where it stays a
// top-level key ahead of the first [[search]] table.
const char* const hand_written = R"(maps = ["open15.mpc", "hills30.mpc"]
seeds = "2:6:2"
[[search]]
label = "G-RD"
algorithm = "gorv"
rule = "RD"
iterations = 4
ants = 3
[[search]]
label = "MO"
algorithm = "moacs"
iterations = 3
ants = 3
trace = 10
[[search]]
label = "G4"
algorithm = "gorv4"
iterations = 3
ants = 3
RHO = 0.05
)";

// Every file under `dir`, run.json without its seconds.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    // The recursive iterator yields folders too, and those have no bytes to compare.
    if (!entry.is_regular_file()) continue;
    std::string bytes = ReadBytes(entry.path());
    if (entry.path().filename() == "run.json") {
      // Wall time differs between two equal runs, so the key and its number are cut up to the next
      // comma, newline or brace: `"seconds": 1.5,` leaves just the comma. The key has to be there,
      // as erase throws std::out_of_range when given npos.
      const std::size_t at = bytes.find("\"seconds\": ");
      bytes.erase(at, bytes.find_first_of(",\n}", at) - at);
    }
    // Keys are relative to `dir`, so trees under different roots compare equal, and the ordered
    // map makes the iterator's unspecified order irrelevant.
    files[fs::relative(entry.path(), dir).string()] = bytes;
  }
  return files;
}

}  // namespace

// Drives the study window through its own buttons, with scripted dialogs standing in for the user.
// Most tests start from Built(), which fills in maps, searches and seeds, and go on through
// Saved(), which answers the save dialog with made.toml in the scratch folder; a run then writes
// its results to the folder "made" beside that file. Answers and the al_mostrar hook must be set
// before the click that opens a dialog. Runs go on in the background, so a test calls Esperar()
// before it reads their results.
class TestEstudioVentana : public VentanaEnPrueba {
  Q_OBJECT

  TfrmEstudio* Window() {
    ventana->MostrarEstudio();
    return ventana->frmEstudio;
  }
  // A search typed into the search editor and accepted.
  void AddSearch(TfrmEstudio* w, const QString& algorithm, const QString& label,
                 const std::map<QString, QString>& values, const QString& keys = "") {
    // The hook runs while the editor is open, inside the click below, so it has to be installed
    // first. It captures the parameters by reference and must be cleared before this function
    // returns, or a later dialog would call it with dangling references.
    dialogos->al_mostrar = [&](QDialog& d) {
      auto& editor = static_cast<TdlgBusquedaEstudio&>(d);
      editor.cmbAlgoritmo->setCurrentText(algorithm);
      editor.edtEtiqueta->setText(label);
      for (const auto& [key, value] : values) {
        // Each value's control carries the value's key as its object name. If none is found,
        // QVERIFY2 returns from the lambda alone, before accept().
        QWidget* control = editor.findChild<QWidget*>(key);
        QVERIFY2(control, qPrintable(key));
        // A check box is ticked for "on" and cleared for any other text. Whatever is not a check
        // box is taken to be a line edit without a check, so `values` may name only those two
        // kinds.
        if (auto* marca = qobject_cast<QCheckBox*>(control)) marca->setChecked(value == "on");
        else static_cast<QLineEdit*>(control)->setText(value);
      }
      editor.txtAjustes->setPlainText(keys);
      editor.accept();
    };
    w->btnAnadirBusqueda->click();
    dialogos->al_mostrar = nullptr;
  }
  // Flattens searches, maps and seeds into one list, so a single comparison covers content, row
  // order and row counts.
  QStringList Rows(TfrmEstudio* w) {
    QStringList rows;
    for (int r = 0; r < w->tblBusquedas->rowCount(); ++r)
      rows << w->tblBusquedas->item(r, 0)->text() + "|" + w->tblBusquedas->item(r, 1)->text() +
                  "|" + w->tblBusquedas->item(r, 2)->text();
    for (int r = 0; r < w->lstMapas->topLevelItemCount(); ++r)
      rows << w->lstMapas->topLevelItem(r)->text(0) + "|" + w->lstMapas->topLevelItem(r)->text(1) +
                  "|" + w->lstMapas->topLevelItem(r)->text(2);
    return rows << w->edtSemillas->text();
  }
  TfrmEstudio* Built() {
    // copy_file throws when the target exists, so Built() can be called once per scratch folder.
    for (const char* map : {"open15", "hills30"})
      fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/" + map + ".mpc",
                    dir->path() / (std::string(map) + ".mpc"));
    TfrmEstudio* w = Window();
    w->spnTrabajos->setValue(2);
    // The maps are queued as one multiple choice, in the order of the hand-written list; map rows
    // and result tabs are later looked up by that order.
    dialogos->respuestas_varias.push_back(
        {QString::fromStdString((dir->path() / "open15.mpc").string()),
         QString::fromStdString((dir->path() / "hills30.mpc").string())});
    w->btnAnadirMapas->click();
    // "Combined STR" off: the dominance rule, as in the parameters window.
    AddSearch(w, "gorv", "G-RD", {{"rule", "off"}, {"iterations", "4"}, {"ants", "3"}});
    // No trace is typed here although the hand-written file says trace = 10: the two studies mean
    // the same only if leaving the value alone comes to 10 as well.
    AddSearch(w, "moacs", "MO", {{"iterations", "3"}, {"ants", "3"}});
    // RHO goes in as a line of free text, which covers the editor's settings box beside its named
    // controls.
    AddSearch(w, "gorv4", "G4", {{"iterations", "3"}, {"ants", "3"}}, "RHO = 0.05");
    w->edtSemillas->setText("2:6:2");
    return w;
  }
  // Returns the path whether or not the file was written; the refused map test relies on that to
  // check that nothing was saved.
  fs::path Saved(TfrmEstudio* w) {
    const fs::path file = dir->path() / "made.toml";
    dialogos->respuestas.push_back(QString::fromStdString(file.string()));
    w->btnGuardarClick();
    return file;
  }

 private slots:
  void init() { Abrir(); }
  void cleanup() {
    // A check that fails halfway returns from its test with the run still going, so the run is
    // waited for before the window is torn down. Both pointers are tested because a test may end
    // before either window exists.
    if (ventana && ventana->frmEstudio) ventana->frmEstudio->Esperar();
    Cerrar();
  }

  void theRunStudyEntryOpensOneWindowOwnedByTheEditor() {
    ventana->actEstudio->trigger();
    TfrmEstudio* w = ventana->frmEstudio;
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->parentWidget(), ventana.get());
    QVERIFY(!w->isModal());
    ventana->actEstudio->trigger();
    // The second trigger must give back the same object, or rows already entered would be split
    // between two windows.
    QCOMPARE(ventana->frmEstudio, w);
    QCOMPARE(ventana->mnuEjecutar->actions().indexOf(ventana->actEstudio), 1);
  }

  void aStudyBuiltInTheWindowMeansTheHandWrittenFile() {
    TfrmEstudio* w = Built();
    QCOMPARE(w->tblBusquedas->rowCount(), 3);
    // The unticked "rule" box has to come out as RD, the name the file uses, and not as the box's
    // own state.
    QCOMPARE(w->tblBusquedas->item(0, 2)->text(), QString("rule = RD, iterations = 4, ants = 3"));
    QCOMPARE(w->lstMapas->topLevelItem(1)->text(1), QString("30 x 30"));
    const fs::path made = Saved(w);
    QVERIFY2(w->lstErrores->count() == 0,
             qPrintable(w->lstErrores->count() ? w->lstErrores->item(0)->text() : ""));
    // Beside it, under the same study name.
    WriteBytes(dir->path() / "hand.toml", std::string("name = \"made\"\n") + hand_written);
    // The meanings are compared and not the bytes, as the window need not lay out its file the way
    // a person does.
    QCOMPARE(StudyMeaning(made), StudyMeaning(dir->path() / "hand.toml"));
  }

  void reopenedTheSavedFileShowsTheSameRows() {
    TfrmEstudio* w = Built();
    const QStringList rows = Rows(w);
    Saved(w);
    w->btnNuevoClick();
    // Shows that New emptied the tables, so the rows compared below can only come from the file.
    QCOMPARE(w->tblBusquedas->rowCount(), 0);
    dialogos->respuestas.push_back(QString::fromStdString((dir->path() / "made.toml").string()));
    w->btnAbrirClick();
    QCOMPARE(Rows(w), rows);
  }

  void theWindowsRunMakesTheFilesOfTheCommandLineAndResumesAfterAStop() {
    TfrmEstudio* w = Built();
    const fs::path made = Saved(w);
    // The command line's run of the saved file, in a copy of the folder.
    ScratchDir cli;
    for (const char* f : {"open15.mpc", "hills30.mpc", "made.toml"})
      fs::copy_file(dir->path() / f, cli / f);
    // The command line works in its own folder, so neither run can find the other's finished
    // results and skip work.
    const Outcome outcome = RunProgram(GORV_CLI, cli.path(), "study run made.toml --jobs 2");
    QVERIFY2(outcome.status == 0, outcome.output.c_str());
    const auto expected = Files(cli / "made" / "runs");
    // More files than the 18 runs: an empty or stunted tree here would make the comparison at the
    // end prove little.
    QVERIFY(expected.size() > std::size_t(2 * 3 * 3));

    // Stopped after the first runs: only whole runs are left, and Run finishes the rest.
    w->btnEjecutarClick();
    // The click returns with the run under way, which is what leaves room to stop it.
    QVERIFY(w->Ocupado());
    w->btnPararClick();
    w->Esperar();
    // How many runs finish before the stop takes hold depends on timing, so the check asks only
    // that some were left to do.
    QVERIFY(w->barProgreso->value() < 18);
    w->btnEjecutarClick();
    w->Esperar();
    // The count after resuming covers all 18 runs, those finished before the stop included.
    QCOMPARE(w->barProgreso->value(), 18);
    QCOMPARE(w->tblHechas->item(1, 2)->text(), QString("3 / 3"));
    QCOMPARE(w->lstErrores->count(), 0);
    // Compares every file byte for byte apart from the seconds, so a study stopped and resumed
    // must equal one run straight through.
    QVERIFY(Files(dir->path() / "made" / "runs") == expected);
    // The report was made as `study report` makes it.
    QVERIFY(fs::exists(dir->path() / "made" / "summary.csv"));
    QVERIFY(fs::exists(dir->path() / "made" / "plots" / "hv-open15.svg"));
    QVERIFY(fs::exists(dir->path() / "made" / "index.html"));
    (void)made;
  }

  void theSearchEditorLabelsEachValueWithTheParametersWindowsCaption() {
    TfmrParametrosGORV parametros(*dialogos, t_configuracion{}, EntradasDeBusqueda());
    TfrmEstudio* w = Window();
    // Counts the values checked inside the hook. Without it the test would pass if the editor
    // never opened or listed too few values.
    int seen = 0;
    dialogos->al_mostrar = [&](QDialog& d) {
      auto& editor = static_cast<TdlgBusquedaEstudio&>(d);
      auto* forma = editor.findChild<QFormLayout*>();
      QVERIFY(forma);
      for (const auto& [v, control] : editor.controles) {
        const QString caption = v->leyenda;
        auto* label = qobject_cast<QLabel*>(forma->labelForField(control));
        QVERIFY2(label, v->clave);
        QCOMPARE(label->text(), caption);
        QVERIFY(control->toolTip().startsWith(QString(v->clave) + ": "));
        QVERIFY(control->toolTip().contains(v->ayuda));
        // The parameters window shows the same caption on or beside the same value.
        QWidget* there = parametros.findChild<QWidget*>(v->control);
        QVERIFY2(there, v->control);
        // The caption sits in a different place for each kind of control: a line edit's accessible
        // name, a button's text. Anything else must be declared a slider, whose caption is not
        // compared here.
        if (auto* caja = qobject_cast<QLineEdit*>(there)) QCOMPARE(caja->accessibleName(), caption);
        else if (auto* boton = qobject_cast<QAbstractButton*>(there)) QCOMPARE(boton->text(), caption);
        else QCOMPARE(v->tipo_control, t_control::deslizador);
        ++seen;
      }
      // Leaving by reject adds no search, which the row count at the end confirms.
      editor.reject();
    };
    w->btnAnadirBusqueda->click();
    dialogos->al_mostrar = nullptr;
    QCOMPARE(seen, int(ValoresEjecucion().size()));
    QCOMPARE(w->tblBusquedas->rowCount(), 0);
  }

  void aRefusedSearchKeepsTheEditorOpenWithTheReadersMessage() {
    TfrmEstudio* w = Built();
    QStringList shown;
    // Starts as true so that the test fails if the hook never runs.
    bool closed_on_refusal = true;
    dialogos->al_mostrar = [&](QDialog& d) {
      auto& editor = static_cast<TdlgBusquedaEstudio&>(d);
      editor.edtEtiqueta->setText("G-RD");  // the first search's label
      editor.accept();
      closed_on_refusal = editor.result() == QDialog::Accepted;
      // A hidden label is recorded as an empty string, so a refusal shown nowhere fails on its
      // text and not on the list's size.
      shown << (editor.lblError->isHidden() ? QString() : editor.lblError->text());
      // The label is put right before the iterations are spoilt, so the second refusal can have
      // one cause only.
      editor.edtEtiqueta->setText("fresh");
      editor.findChild<QLineEdit*>("iterations")->setText("0");
      editor.accept();
      shown << editor.lblError->text();
      editor.findChild<QLineEdit*>("iterations")->setText("2");
      // The third accept is valid and closes the editor, which lets the click that opened it
      // return.
      editor.accept();
    };
    w->tblBusquedas->selectRow(2);
    w->btnEditarBusqueda->click();
    dialogos->al_mostrar = nullptr;
    QVERIFY(!closed_on_refusal);
    QCOMPARE(shown.size(), 2);
    // Each in the reader's words: a label of another search, iterations of 0.
    QVERIFY2(shown[0].contains("'G-RD' labels another search already"), qPrintable(shown[0]));
    QVERIFY2(shown[1].contains("iterations") && shown[1].contains("0"), qPrintable(shown[1]));
    QCOMPARE(w->lstErrores->count(), 0);
    QCOMPARE(w->tblBusquedas->item(2, 0)->text(), QString("fresh"));
    QVERIFY(w->tblBusquedas->item(2, 2)->text().contains("iterations = 2"));
  }

  void afterARunTheResultsTabSaysWhatSummaryCsvSaysAndADoubleClickShowsTheRuns() {
    TfrmEstudio* w = Built();
    const fs::path made = Saved(w);
    w->btnEjecutarClick();
    w->Esperar();
    QCOMPARE(w->tabs->currentWidget(), static_cast<QWidget*>(w->wResultados));
    TResultadosEstudio* results = w->wResultados;
    QCOMPARE(results->pgResultados->count(), 3);  // two maps and Friedman's
    // Every summary.csv line is the cell of its map's tab, label's row and indicator's column.
    const fs::path folder = dir->path() / "made";
    const std::vector<std::vector<std::string>> lines = LeerCsv(folder / "summary.csv");
    // One header line, then 2 maps x 3 searches x 6 indicators, 37 lines in all.
    QCOMPARE(lines.size(), std::size_t(1 + 2 * 3 * 6));
    for (std::size_t l = 1; l < lines.size(); ++l) {
      const std::vector<std::string>& csv = lines[l];
      const int m = csv[0] == "open15" ? 0 : 1;
      QCOMPARE(results->pgResultados->tabText(m).toStdString(), csv[0]);
      QTableWidget* table = results->TablaMapa(m);
      // Row and column are found by their texts, so the table may order them differently from the
      // file. Both loops stop at the table's edge, and the check after them turns a name not found
      // into a failure.
      int row = 0, column = 0;
      while (row < table->rowCount() && table->item(row, 0)->text().toStdString() != csv[1]) ++row;
      while (column < table->columnCount() &&
             table->horizontalHeaderItem(column)->text().toStdString() != csv[2])
        ++column;
      QVERIFY2(row < table->rowCount() && column < table->columnCount(), csv[1].c_str());
      const QString cell = table->item(row, column)->text();
      // A cell is two pieces split by a space, with the mark as an optional third. Two spaces mean
      // a mark is present; otherwise the empty string must match an empty csv field.
      const QString mark = cell.count(' ') == 2 ? cell.section(' ', 2, 2) : QString();
      QCOMPARE(mark.toStdString(), csv[11]);
      // The cell shows a rounded median, so it may be off by 5e-4 of the value: 0.001 for a median
      // of 2. NaN is skipped because no comparison with it can hold.
      const double median = std::stod(csv[4]);
      if (!std::isnan(median))
        QVERIFY2(std::fabs(cell.section(' ', 0, 0).toDouble() - median) <= 5e-4 * std::fabs(median),
                 qPrintable(cell));
    }

    // A double-click on hills30's MO row shows MO's runs of hills30 in the editor.
    results->pgResultados->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTableWidget* table = results->TablaMapa(1);
    int row = 0;
    while (table->item(row, 0)->text() != "MO") ++row;
    // visualItemRect answers in viewport coordinates, hence the events go to the viewport and not
    // to the table. The tab has to be current and the window exposed for the rectangle to be laid
    // out.
    const QPoint at = table->visualItemRect(table->item(row, 2)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(fs::path(ventana->FicheroMapa()), dir->path() / "hills30.mpc");
    const fs::path runs = folder / "runs" / "hills30" / "MO";
    // The first seed's solutions become the editor's own front, and the other two seeds are laid
    // beside it for comparison, which is why two are expected below and not three.
    QCOMPARE(ventana->FrenteSoluciones().soluciones.size(),
             LeerSoluciones(runs / "seed-2" / "hills30.sol").frente.soluciones.size());
    QVERIFY(ventana->frmFrente != nullptr);
    const auto& laid = ventana->frmFrente->grafico->Comparados();
    QCOMPARE(laid.size(), std::size_t(2));
    QCOMPARE(laid[0].nombre, QString("MO seed-4"));
    QCOMPARE(laid[1].nombre, QString("MO seed-6"));

    // Opened again, a study with a report shows it.
    w->btnNuevoClick();
    // Pointing the results at a folder that does not exist empties the tabs, so the three seen
    // after reopening were read again from the report.
    results->Mostrar(dir->path() / "nowhere");
    QCOMPARE(results->pgResultados->count(), 0);
    QVERIFY(w->Abrir(made));
    QCOMPARE(results->pgResultados->count(), 3);
  }

  void aRefusedMapIsListedWithTheReadersMessage() {
    TfrmEstudio* w = Built();
    WriteBytes(dir->path() / "broken.mpc", "not a map");
    dialogos->respuestas_varias.push_back({QString::fromStdString((dir->path() / "broken.mpc").string())});
    w->btnAnadirMapasClick();
    // The refused map still takes a row, the third after the two good ones, so the user can see
    // which file it was.
    QCOMPARE(w->lstMapas->topLevelItem(2)->text(1), QString("unreadable"));
    const fs::path made = Saved(w);
    QVERIFY(!fs::exists(made));
    QCOMPARE(w->lstErrores->count(), 1);
    const QString message = w->lstErrores->item(0)->text();
    try {
      // The same text and path go straight to the reader, so the expected message follows its
      // wording; the check after the catch pins the one phrase that matters.
      LeerEstudioDeTexto(w->Estudio().Texto(made), made);
      QFAIL("the reader took it");
    } catch (const std::exception& error) {
      QCOMPARE(message, QString(error.what()));
    }
    QVERIFY(message.contains("is not a map file"));
    QVERIFY(dialogos->errores.isEmpty());
  }
};

// Supplies main with an application object and runs the private slots. The .moc include below is
// needed because a Q_OBJECT class declared in a .cpp file has no header for moc to handle.
QTEST_MAIN(TestEstudioVentana)
#include "test_estudio_ventana.moc"
