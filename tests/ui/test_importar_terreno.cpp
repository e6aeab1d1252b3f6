// "Import Terrain...": the command the dialog's fields make, the fields each check enables, and
// what the dialog says when it cannot run the command.
#include <QtTest>

#include "importar_terreno.h"
#include "scripted_dialogs.h"

class TestImportarTerreno : public QObject {
  Q_OBJECT

 private slots:
  void theFieldsMakeTheCommandsArguments() {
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
           d.rbtDados->setChecked(true);
           d.edtOrigen->setText("6.0,49.6");
           d.edtDestino->setText("6.3,50.0");
           d.spnEnemigos->setValue(4);
           d.spnSemilla->setValue(7);
         },
         {"--levels", "equal", "--origin", "6.0,49.6", "--target", "6.3,50.0", "--enemies", "4", "--seed", "7"}},
        {"values of unchecked fields are left out",
         [](TdlgImportarTerreno& d) {
           d.edtVentana->setText("1,2,3,4");
           d.spnAgua->setValue(3);
           d.edtCobertura->setText("cover.tif");
         },
         {"--levels", "equal", "--corners"}},
    };
    for (const auto& c : cases) {
      ScriptedDialogs dialogs;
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
      dialogs.respuestas.push_back("out.mpc");
      dialog.btnImportar->click();
      QCOMPARE(dialog.lblEstado->text(), QString("Choose the elevation raster first."));
      QVERIFY(dialog.Fichero().isEmpty());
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
};

QTEST_MAIN(TestImportarTerreno)
#include "test_importar_terreno.moc"
