// "Import Terrain...": the command the dialog's fields make, the fields each check enables, what
// the dialog says when it cannot run the command, and the command run from it and from the
// editor's File menu.
#include <QtTest>
#include <filesystem>

#include "fichero_mapa.h"
#include "importar_terreno.h"
#include "rasters.h"
#include "scripted_dialogs.h"
#include "ventana_en_prueba.h"

namespace {

QString Q(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

// A small grid a unit can cross from corner to corner, one level a column.
std::filesystem::path GentleGrid(const ScratchDir& dir) {
  // Every row reads 0 to 6. The tests ask for 2 rows and 7 columns, so the board has fewer rows
  // than the raster's 3.
  WriteAsciiGrid(dir / "gentle.asc", 7, 3, SameRows({0, 1, 2, 3, 4, 5, 6}, 3));
  return dir / "gentle.asc";
}

}  // namespace

// Most tests build the dialog directly, with scripted answers in place of file choosers. The last
// one needs the whole editor, so it calls Abrir and Cerrar itself.
class TestImportarTerreno : public VentanaEnPrueba {
  Q_OBJECT

 private slots:
  void theFieldsMakeTheCommandsArguments() {
    // Shared start of the expected list: the raster, rows and columns are set in the loop below,
    // and the output name is passed there. Lists are compared in order, so an option's position
    // counts too.
    const QStringList base = {"import-terrain", "dem.tif", "out.mpc", "--rows", "30",
                              "--cols",         "40"};
    const struct {
      const char* name;
      std::function<void(TdlgImportarTerreno&)> fill;
      QStringList extra;
    } cases[] = {
        {"the defaults: origin and target at the corners", [](TdlgImportarTerreno&) {},
         {"--levels", "equal", "--corners"}},
        {"a window and quantiles",
         [](TdlgImportarTerreno& d) {
           d.chkVentana->setChecked(true);
           // The blanks around the text must not reach the command: the expected argument is
           // 5.8,49.5,6.4,50.1 without them.
           d.edtVentana->setText(" 5.8,49.5,6.4,50.1 ");
           d.cmbNiveles->setCurrentIndex(1);
         },
         {"--levels", "quantile", "--window", "5.8,49.5,6.4,50.1", "--corners"}},
        {"water, slope and land cover",
         [](TdlgImportarTerreno& d) {
           d.chkAgua->setChecked(true);
           d.spnAgua->setValue(120.5);
           d.chkPendiente->setChecked(true);
           d.spnPendiente->setValue(12);
           d.chkCobertura->setChecked(true);
           d.edtCobertura->setText("cover.tif");
           d.edtClases->setText("classes.txt");
         },
         {"--levels", "equal", "--water-below", "120.5", "--obstacle-slope", "12", "--landcover", "cover.tif",
          "--classes", "classes.txt", "--corners"}},
        {"given origin and target, enemies with their seed",
         [](TdlgImportarTerreno& d) {
           // Giving both cells replaces --corners with --origin and --target. The enemy options
           // appear in this case alone, since the others leave the count untouched.
           d.rbtDados->setChecked(true);
           d.edtOrigen->setText("6.0,49.6");
           d.edtDestino->setText("6.3,50.0");
           d.spnEnemigos->setValue(4);
           d.spnSemilla->setValue(7);
         },
         {"--levels", "equal", "--origin", "6.0,49.6", "--target", "6.3,50.0", "--enemies", "4", "--seed", "7"}},
        {"values of unchecked fields are left out",
         [](TdlgImportarTerreno& d) {
           // Code can fill a disabled field, so these values really are in the dialog; what keeps
           // them out of the arguments is that their boxes stay unchecked.
           d.edtVentana->setText("1,2,3,4");
           d.spnAgua->setValue(3);
           d.edtCobertura->setText("cover.tif");
         },
         {"--levels", "equal", "--corners"}},
    };
    for (const auto& c : cases) {
      ScriptedDialogs dialogs;
      // A new dialog for each case, so boxes checked by one do not carry into the next. No button
      // is pressed; the options are just read.
      TdlgImportarTerreno dialog(nullptr, dialogs, "gorv-cli");
      dialog.edtRaster->setText("dem.tif");
      dialog.spnFilas->setValue(30);
      dialog.spnColumnas->setValue(40);
      c.fill(dialog);
      QCOMPARE(ArgumentosTerreno(dialog.Opciones(), "out.mpc"), base + c.extra);
    }
  }

  void eachCheckEnablesItsFields() {
    ScriptedDialogs dialogs;
    TdlgImportarTerreno dialog(nullptr, dialogs, "gorv-cli");
    const struct {
      QAbstractButton* check;
      std::vector<QWidget*> fields;
    } pairs[] = {{dialog.chkVentana, {dialog.edtVentana}},
                 {dialog.chkAgua, {dialog.spnAgua}},
                 {dialog.chkPendiente, {dialog.spnPendiente}},
                 {dialog.chkCobertura, {dialog.edtCobertura, dialog.edtClases}},
                 {dialog.rbtDados, {dialog.edtOrigen, dialog.edtDestino}}};
    for (const auto& p : pairs) {
      // Boxes checked in earlier rounds stay checked, so a field that also obeyed another row's
      // box would already be enabled here and fail.
      for (QWidget* f : p.fields) QVERIFY(!f->isEnabled());
      p.check->setChecked(true);
      for (QWidget* f : p.fields) QVERIFY(f->isEnabled());
    }
    dialog.rbtEsquinas->setChecked(true);
    QVERIFY(!dialog.edtOrigen->isEnabled());
  }

  void whatCannotRunIsSaidAndNothingIsImported() {
    ScriptedDialogs dialogs;
    {
      TdlgImportarTerreno dialog(nullptr, dialogs, "");
      dialog.edtRaster->setText("dem.tif");
      dialog.btnVista->click();
      QVERIFY(dialog.lblEstado->text().contains("gorv-cli"));
    }
    {
      TdlgImportarTerreno dialog(nullptr, dialogs, "gorv-cli");
      // An answer is waiting in case the dialog asks where to save, so the empty Fichero() below
      // comes from the missing raster, not from a cancelled chooser.
      dialogs.respuestas.push_back("out.mpc");
      dialog.btnImportar->click();
      QCOMPARE(dialog.lblEstado->text(), QString("Choose the elevation raster first."));
      QVERIFY(dialog.Fichero().isEmpty());
      // Rejected is also the result a QDialog has before it is ever closed, so this says no more
      // than that it was not accepted.
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    {
      TdlgImportarTerreno dialog(nullptr, dialogs, "/nonexistent/gorv-cli");
      dialog.edtRaster->setText("dem.tif");
      dialog.btnVista->click();
      QTRY_VERIFY(dialog.lblEstado->text().startsWith("Cannot start /nonexistent/gorv-cli"));
      QVERIFY(dialog.btnVista->isEnabled());
    }
  }

  // Preview shows the map the command makes; Import writes it where asked and closes.
  void previewAndImportRunTheCommand() {
    ScratchDir dir;
    ScriptedDialogs dialogs;
    TdlgImportarTerreno dialog(nullptr, dialogs, GORV_CLI);
    dialog.edtRaster->setText(Q(GentleGrid(dir)));
    dialog.spnFilas->setValue(2);
    dialog.spnColumnas->setValue(7);
    dialog.btnVista->click();
    // Checked before any event is processed: the click itself must disable the button, so a second
    // run cannot be started on top of the first.
    QVERIFY(!dialog.btnVista->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(dialog.vista->Tablero().size(), std::size_t(2), 20000);
    QCOMPARE(dialog.vista->Tablero()[0].size(), std::size_t(7));
    // Read with no further wait, so the text and the button must be up to date by the time the new
    // board can be seen.
    QVERIFY2(dialog.lblEstado->text().contains("origin at row 0, column 0"),
             qPrintable(dialog.lblEstado->text()));
    QVERIFY(dialog.btnVista->isEnabled());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialogs.respuestas.push_back(Q(dir / "imported.mpc"));
    dialog.btnImportar->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), 20000);
    QCOMPARE(dialog.Fichero(), Q(dir / "imported.mpc"));
    // The very map the command line writes from the same options.
    const Outcome direct = RunProgram(
        GORV_CLI, dir.path(), "import-terrain gentle.asc direct.mpc --rows 2 --cols 7 --levels "
                              "equal --corners");
    QCOMPARE(direct.status, 0);
    // Byte for byte equality also means that the file can hold neither its own name nor anything
    // that changes from run to run.
    QCOMPARE(ReadBytes(dir / "imported.mpc"), ReadBytes(dir / "direct.mpc"));
  }

  void aRasterTheCommandRefusesIsNamedAndNothingIsWritten() {
    ScratchDir dir;
    WriteBytes(dir / "notes.txt", "not a raster\n");
    ScriptedDialogs dialogs;
    TdlgImportarTerreno dialog(nullptr, dialogs, GORV_CLI);
    dialog.edtRaster->setText(Q(dir / "notes.txt"));
    dialogs.respuestas.push_back(Q(dir / "out.mpc"));
    dialog.btnImportar->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.lblEstado->text().contains("notes.txt"), 20000);
    QTRY_VERIFY(dialog.btnImportar->isEnabled());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!std::filesystem::exists(dir / "out.mpc"));
  }

  // From the File menu: the imported map becomes the editor's, as a loaded one does.
  void theEditorLoadsTheImportedMap() {
    // The window finds the command beside itself or on the PATH; this test program has it on
    // neither until the PATH names the build's.
    const QByteArray path = qgetenv("PATH");
    // Put in front, so the build's directory is searched first, and set before Abrir() so the
    // window has it from the start.
    qputenv("PATH", Q(std::filesystem::path(GORV_CLI).parent_path()).toUtf8() + ":" + path);
    Abrir();
    const std::filesystem::path grid = GentleGrid(*dir);
    dialogos->respuestas.push_back(Q(*dir / "imported.mpc"));
    // Plays the user while trigger() below is still busy with the dialog, so it must be set
    // beforehand; the locals it captures by reference are alive then.
    dialogos->al_mostrar = [&](QDialog& ventana_modal) {
      auto& d = dynamic_cast<TdlgImportarTerreno&>(ventana_modal);
      d.edtRaster->setText(Q(grid));
      d.spnFilas->setValue(2);
      d.spnColumnas->setValue(7);
      d.btnImportar->click();
      // Waiting here keeps events flowing, so the command's end can reach the dialog. A failed
      // check leaves just this lambda: the failure is recorded, and the lines after trigger()
      // still run.
      QVERIFY2(QTest::qWaitFor([&] { return d.result() == QDialog::Accepted; }, 20000),
               qPrintable(d.lblEstado->text()));
    };
    ventana->actImportarTerreno->trigger();
    QCOMPARE(dialogos->modales, 1);
    QVERIFY(!dialogos->mensajes.empty());
    QCOMPARE(dialogos->mensajes.back(), QString("Map Loaded Correctly"));
    QCOMPARE(ventana->Mapa().size(), std::size_t(2));
    QCOMPARE(ventana->Mapa()[0][0].contenido, contenido_origen);
    Cerrar();
    qputenv("PATH", path);
  }
};

QTEST_MAIN(TestImportarTerreno)
#include "test_importar_terreno.moc"
