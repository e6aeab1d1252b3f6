// The editor window's menu bar, driven headless: its entries and keys, "Save" without asking,
// the caption, and the corner that says whether the map has unsaved changes.
#include <QtTest>
#include <map>
#include <memory>

#include "fichero_mapa.h"
#include "map_mouse.h"
#include "principal.h"
#include "scripted_dialogs.h"
#include "editor_modelo.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

class TestMenu : public VentanaEnPrueba {
  Q_OBJECT

  QString MapFile(const char* name) {
    // Fifteen by fifteen empty cells, so a height other than altura_vacia read back later was put
    // there by the test.
    const auto path = dir->path() / name;
    EscribirMapa(path, t_tablero(15, std::vector<t_celda>(15, CeldaVacia())), 15, 15);
    return QString::fromStdString(path.string());
  }
  QString Corner() const { return ventana->lblEsquina->text(); }

 private slots:
  // QtTest calls init before each test and cleanup after it, even after a failed one, so no test
  // inherits another's window.
  void init() { Abrir(); }
  void cleanup() { Cerrar(); }

  void theMenusHoldTheWindowsCommandsEachKeyOnce() {
    QStringList titles;
    for (QAction* a : ventana->mnuPrincipal->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "Ru&n", "&View", "&Tools"}));
    const struct {
      QMenu* menu;
      QAction* entry;
      QString text, keys;
    } entries[] = {
        {ventana->mnuFichero, ventana->actCargarMapa, "&Load Map...", "Ctrl+O"},
        {ventana->mnuFichero, ventana->actImportarTerreno, "&Import Terrain...", ""},
        {ventana->mnuFichero, ventana->actGuardar, "&Save", "Ctrl+S"},
        {ventana->mnuFichero, ventana->actGuardarComo, "Save &As...", "Ctrl+Shift+S"},
        {ventana->mnuFichero, ventana->actCerrar, "&Close", ""},
        {ventana->mnuEdicion, ventana->actDeshacer, "&Undo", "Ctrl+Z"},
        {ventana->mnuEdicion, ventana->actRehacer, "&Redo", "Ctrl+Shift+Z; Ctrl+Y"},
        {ventana->mnuEjecutar, ventana->actEjecutar, "&Run Algorithms...", "Ctrl+R"},
        {ventana->mnuVer, ventana->actAcercar, "Zoom &In", "Ctrl++; Ctrl+="},
        {ventana->mnuVer, ventana->actAlejar, "Zoom &Out", "Ctrl+-"},
        {ventana->mnuVer, ventana->actAjustar, "&Fit", "Ctrl+0"},
        {ventana->mnuHerramientas, ventana->actHerramientasLote, "&Batch Tools", ""},
    };
    for (const auto& e : entries) {
      QVERIFY2(e.menu->actions().contains(e.entry), qPrintable(e.text));
      QCOMPARE(e.entry->text(), e.text);
      // Portable text keeps the comparison independent of the platform's key names. Several keys
      // are joined with "; ", as in "Ctrl++; Ctrl+=", and an entry with none gives an empty
      // string.
      QCOMPARE(QKeySequence::listToString(e.entry->shortcuts(), QKeySequence::PortableText),
               e.keys);
    }
    QVERIFY(ventana->actHerramientasLote->isCheckable());
    // No key is bound twice anywhere in the window, menus' titles and buttons' letters included.
    std::map<QString, int> uses;
    for (QAction* a : ventana->findChildren<QAction*>())
      for (const QKeySequence& k : a->shortcuts()) ++uses[k.toString()];
    // A letter counts as its Alt key: "&File" takes Alt+F, so a button marked with the same F
    // would bring that count to 2. Buttons without a letter are skipped, or they would pile up
    // under one empty key.
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
      if (!QKeySequence::mnemonic(b->text()).isEmpty())
        ++uses[QKeySequence::mnemonic(b->text()).toString()];
    // The titles are counted apart because their letters are not among shortcuts(). The letters of
    // entries inside the menus, such as "&Save", are not counted.
    for (QAction* a : ventana->mnuPrincipal->actions())
      ++uses[QKeySequence::mnemonic(a->text()).toString()];
    for (const auto& [key, n] : uses) QVERIFY2(n == 1, qPrintable(key));
  }

  void theEntriesPressTheirButtonsWhileTheyAreEnabled() {
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    QVERIFY(!ventana->actDeshacer->isEnabled() && !ventana->actRehacer->isEnabled());
    // This click turns cell (1, 1) from altura_vacia to 0, so undo must bring back altura_vacia
    // and redo 0, with the enabled entry swapping each time.
    Click(ventana->MapaHEX, 1, 1);
    QVERIFY(ventana->actDeshacer->isEnabled() && !ventana->actRehacer->isEnabled());
    ventana->actDeshacer->trigger();
    QCOMPARE(ventana->Mapa()[1][1].altura, altura_vacia);
    QVERIFY(!ventana->actDeshacer->isEnabled() && ventana->actRehacer->isEnabled());
    ventana->actRehacer->trigger();
    QCOMPARE(ventana->Mapa()[1][1].altura, 0);
    // No answers are queued, so both choosers are cancelled; their titles are still recorded,
    // which is enough to show that the entries reached them.
    ventana->actGuardarComo->trigger();
    ventana->actCargarMapa->trigger();
    QCOMPARE(dialogos->titulos,
             (QStringList{"Select a Map File to Save", "Select a Map File to Load"}));
    ventana->actEjecutar->trigger();
    QCOMPARE(dialogos->mensajes.last(),
             QString("You must define an Origin and a Destination cell"));
    ventana->actCerrar->trigger();
    QVERIFY(!ventana->isVisible());
  }

  void saveWritesTheKnownFileWithoutAskingAndTheCaptionStays() {
    ventana->show();  // an entry presses only a button in sight
    const QString file = MapFile("known.mpc");
    // Loading through the method bypasses the chooser, so titulos is still empty when the checks
    // below look for a question from "Save".
    QVERIFY(ventana->CargarMapa(file));
    const QString caption = ventana->windowTitle();
    QCOMPARE(caption, QString::fromStdString(TituloVentana(file.toStdString())));
    ventana->chkModoInfo->setChecked(false);
    Click(ventana->MapaHEX, 0, 0);
    QVERIFY(Corner().startsWith("Unsaved changes"));
    ventana->actGuardar->trigger();
    // "Save" on a known file is silent: no chooser, no message, no error. "Save As..." by contrast
    // reports "File correctly saved".
    QVERIFY(dialogos->titulos.isEmpty());
    QVERIFY(dialogos->mensajes.isEmpty());
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(Corner(), QString("100%"));
    QCOMPARE(LeerMapa(file.toStdString()).tablero[0][0].altura, 0);
    QCOMPARE(ventana->windowTitle(), caption);
    // Cleaning keeps the caption, and "Save" writes the clean board to the same file.
    ventana->btnLimpiarMapa->click();
    QCOMPARE(ventana->windowTitle(), caption);
    ventana->rbtn10x10->setChecked(true);
    ventana->btnRedimensionarMapa->click();
    QCOMPARE(ventana->windowTitle(), caption);
    // One save covers both the cleaning and the resize; the 10 rows read from disk, where the file
    // had 15, prove it was rewritten.
    ventana->actGuardar->trigger();
    QVERIFY(dialogos->titulos.isEmpty());
    QCOMPARE(LeerMapa(file.toStdString()).num_filas, 10);
    // "Save As..." asks, and "Save" then writes the file chosen.
    const QString other = QString::fromStdString((dir->path() / "other.mpc").string());
    dialogos->respuestas.push_back(other);
    ventana->actGuardarComo->trigger();
    QCOMPARE(dialogos->titulos, QStringList{"Select a Map File to Save"});
    QCOMPARE(dialogos->mensajes, QStringList{"File correctly saved"});
    ventana->chkModoInfo->setChecked(false);
    Click(ventana->MapaHEX, 2, 2);
    ventana->actGuardar->trigger();
    QCOMPARE(dialogos->titulos.size(), 1);
    QCOMPARE(LeerMapa(other.toStdString()).tablero[2][2].altura, 0);
    // The new file has height 0 here and the old one still has an empty cell: "Save As..." moved
    // the target of "Save" to the chosen file.
    QCOMPARE(LeerMapa(file.toStdString()).tablero[2][2].altura, altura_vacia);
  }

  void aMapNeverSavedAsksAndACancelKeepsItUnsaved() {
    Click(ventana->MapaHEX, 3, 3);
    QVERIFY(Corner().startsWith("Unsaved changes"));
    ventana->actGuardar->trigger();  // no answer scripted: the dialog is cancelled
    QCOMPARE(dialogos->titulos, QStringList{"Select a Map File to Save"});
    QVERIFY(Corner().startsWith("Unsaved changes"));
    const QString file = QString::fromStdString((dir->path() / "new.mpc").string());
    dialogos->respuestas.push_back(file);
    ventana->actGuardar->trigger();
    // The cancelled chooser left no file name behind, so the second "Save" asks again, making two
    // titles.
    QCOMPARE(dialogos->titulos.size(), 2);
    QCOMPARE(Corner(), QString("100%"));
    QCOMPARE(LeerMapa(file.toStdString()).tablero[3][3].altura, 0);
  }

  void theCornerFollowsTheHistory() {
    QCOMPARE(Corner(), QString("100%"));
    Click(ventana->MapaHEX, 1, 1);
    QCOMPARE(Corner(), QString("Unsaved changes    100%"));
    ventana->btnDeshacer->click();
    // Undoing back to the starting state clears the notice and redo brings it back: it depends on
    // the position in the history, not on whether an edit ever happened.
    QCOMPARE(Corner(), QString("100%"));
    ventana->btnRehacer->click();
    QVERIFY(Corner().startsWith("Unsaved changes"));
    ventana->btnLimpiarMapa->click();  // the question is answered Discard
    QCOMPARE(Corner(), QString("100%"));
    // A failed save leaves the changes unsaved.
    Click(ventana->MapaHEX, 1, 1);
    // The answer is a directory, which cannot be written as a file, so the save fails and one
    // error is recorded.
    dialogos->respuestas.push_back(QString::fromStdString(dir->path().string()));
    ventana->actGuardar->trigger();
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(Corner().startsWith("Unsaved changes"));
    // The corner's text fits the bar.
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    // Measured with the longer text, since the failed save left the notice up. The layout may
    // settle after the window is exposed, hence the polling.
    QTRY_VERIFY(ventana->lblEsquina->width() >= ventana->lblEsquina->sizeHint().width());
    QVERIFY(ventana->lblEsquina->geometry().right() < ventana->mnuPrincipal->width());
  }
};

QTEST_MAIN(TestMenu)
#include "test_menu.moc"
