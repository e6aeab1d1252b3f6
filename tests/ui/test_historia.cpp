// The history of edits in the map editor window, driven headless: every edit undoes and redoes
// to the exact board and picture, the buttons follow the stack, the keys act, and a changed map
// asks before it would be lost.
#include <QApplication>
#include <QMouseEvent>
#include <QtTest>
#include <memory>

#include "fichero_mapa.h"
#include "map_mouse.h"
#include "principal.h"
#include "scripted_dialogs.h"
#include "template_board.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

namespace {

// A stroke: press on the first cell, moves with the button held over the others, release.
void Stroke(THexMap* map, const std::vector<std::pair<int, int>>& cells) {
  QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier,
                    CentreOf(map, cells.front().first, cells.front().second));
  for (std::size_t k = 1; k < cells.size(); ++k)
    SendMove(map, cells[k].first, cells[k].second, Qt::LeftButton);
  QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier,
                      CentreOf(map, cells.back().first, cells.back().second));
}

// The board, the map's pixels and every cell's recorded style.
struct Snapshot {
  t_tablero board;
  QImage picture;
  std::vector<TCellStyle> styles;
};

Snapshot Take(const TfrmMapaGORV& window) {
  Snapshot s{window.Mapa(), window.MapaHEX->Buffer(), {}};
  for (int c = 1; c <= window.MapaHEX->HexColumns(); ++c)
    for (int r = 1; r <= window.MapaHEX->HexRows(); ++r)
      s.styles.push_back(window.MapaHEX->GetCellStyle(c, r));
  return s;
}

// Empty when equal; else what differs first.
QString Difference(const Snapshot& a, const Snapshot& b) {
  if (a.board.size() != b.board.size()) return "board sizes differ";
  for (std::size_t r = 0; r < a.board.size(); ++r)
    for (std::size_t c = 0; c < a.board[r].size(); ++c)
      if (!MismaCelda(a.board[r][c], b.board[r][c]))
        return QString("board cell [%1][%2] differs").arg(r).arg(c);
  if (a.picture.size() != b.picture.size()) return "picture sizes differ";
  for (int y = 0; y < a.picture.height(); ++y)
    for (int x = 0; x < a.picture.width(); ++x)
      if (a.picture.pixel(x, y) != b.picture.pixel(x, y))
        return QString("pixel (%1, %2) differs").arg(x).arg(y);
  if (a.styles != b.styles) return "cell styles differ";
  return {};
}

// A 15 x 15 map: flat ground with a forest block, the origin at [3][3] and the target at
// [10][11], an enemy at [6][8]; its last row is left empty, so that edits reach cells that were
// never drawn.
t_tablero TestBoard() {
  t_tablero board = PaintedBoard(15, 15);
  for (int r = 4; r <= 6; ++r)
    for (int c = 4; c <= 6; ++c) board[r][c] = CeldaPintada(r, c, tipo_bosque, 2);
  board[3][3] = CeldaPintada(3, 3, tipo_normal, 0, contenido_origen);
  board[10][11] = CeldaPintada(10, 11, tipo_agua, -1, contenido_destino);
  board[6][8] = CeldaPintada(6, 8, tipo_normal, 1, contenido_enemigo);
  for (int c = 0; c < 15; ++c) board[14][c] = CeldaVacia();
  return board;
}

enum class Edit { click, clickBesideARole, drag, stamp, allMap, eventStep };
enum class Action { close, load, clean, resize };

}  // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Dialogos::Respuesta)

class TestHistoria : public VentanaEnPrueba {
  Q_OBJECT

  QString Path(const std::string& name) const {
    return QString::fromStdString((*dir / name).string());
  }

  // The test board saved and loaded, editable.
  void LoadTestBoard() {
    EscribirMapa(*dir / "map.mpc", TestBoard(), 15, 15);
    QVERIFY(ventana->CargarMapa(Path("map.mpc")));
    ventana->chkModoInfo->setChecked(false);
  }

  void MakeEdit(Edit edit) {
    switch (edit) {
      case Edit::click:
        ventana->rbtnCeldaAgua->setChecked(true);
        ventana->trAltura->setValue(-2);
        Click(ventana->MapaHEX, 14, 7);  // an empty cell
        break;
      case Edit::clickBesideARole:
        // A fill over the origin's thick outline, and the outline of a new target over its
        // neighbours.
        ventana->rbtnCeldaBosque->setChecked(true);
        Click(ventana->MapaHEX, 3, 4);
        ventana->rbtnCIADestino->setChecked(true);
        Click(ventana->MapaHEX, 10, 11);
        break;
      case Edit::drag:
        ventana->rbtnLetalidad->setChecked(true);
        ventana->trLetalidad->setValue(90);
        Stroke(ventana->MapaHEX, {{13, 2}, {13, 3}, {14, 4}, {6, 8}, {3, 3}, {13, 3}});
        break;
      case Edit::stamp:
        EscribirMapa(*dir / "t.mpc", PlantillaTresPorTres(), 3, 3);
        dialogos->respuestas.push_back(Path("t.mpc"));
        ventana->chkMarcarZonaAtaque->setChecked(true);
        ventana->rbtnSituacionEnemigo->setChecked(true);
        Click(ventana->MapaHEX, 3, 2);  // beside the origin, which the zone covers
        break;
      case Edit::allMap:
        ventana->rbtnCeldaBosque->setChecked(true);
        ventana->trAltura->setValue(3);
        ventana->btnTodoMapaIgual->click();
        break;
      case Edit::eventStep:
        WriteBytes(*dir / "e.eve",
                   "[DATOS_EVENTOS]\nNumero_eventos=1\n[EVENTO_1]\nIteracion=4\nAccion=ME\n"
                   "Xactual=8\nYactual=6\nXsiguiente=9\nYsiguiente=2\n");
        ventana->PanelDinamismo->setEnabled(true);
        ventana->btnCargarEventos->setEnabled(true);
        dialogos->respuestas.push_back(Path("e.eve"));
        ventana->btnCargarEventos->click();
        ventana->btnDAvanzar->click();
        break;
    }
  }

  // The map edited by one click, so that it has changes not saved.
  void EditOnce() {
    Click(ventana->MapaHEX, 14, 1);
    QVERIFY(ventana->MapaCambiado());
  }

 private slots:
  void init() { Abrir(); }
  void cleanup() { Cerrar(); }

  void eachEditUndoesAndRedoesToTheExactBoardAndPicture_data() {
    QTest::addColumn<Edit>("edit");
    QTest::newRow("click") << Edit::click;
    QTest::newRow("clicks beside roles") << Edit::clickBesideARole;
    QTest::newRow("drag") << Edit::drag;
    QTest::newRow("template stamp") << Edit::stamp;
    QTest::newRow("All Map") << Edit::allMap;
    QTest::newRow("events step") << Edit::eventStep;
  }
  void eachEditUndoesAndRedoesToTheExactBoardAndPicture() {
    QFETCH(Edit, edit);
    LoadTestBoard();
    const Snapshot before = Take(*ventana);
    MakeEdit(edit);
    const Snapshot after = Take(*ventana);
    QVERIFY2(!Difference(before, after).isEmpty(), "the edit changed nothing");
    const int steps = edit == Edit::clickBesideARole ? 2 : 1;
    QCOMPARE(int(ventana->Documento().Ediciones()), steps);
    for (int round = 0; round < 2; ++round) {
      for (int k = 0; k < steps; ++k) ventana->btnDeshacer->click();
      QVERIFY2(Difference(before, Take(*ventana)).isEmpty(),
               qPrintable("undone: " + Difference(before, Take(*ventana))));
      QVERIFY(!ventana->MapaCambiado());
      for (int k = 0; k < steps; ++k) ventana->btnRehacer->click();
      QVERIFY2(Difference(after, Take(*ventana)).isEmpty(),
               qPrintable("redone: " + Difference(after, Take(*ventana))));
      QVERIFY(ventana->MapaCambiado());
    }
    // What the screen shows is the buffer.
    for (int k = 0; k < steps; ++k) ventana->btnDeshacer->click();
    QCOMPARE(ventana->MapaHEX->grab().toImage().convertToFormat(QImage::Format_RGB32),
             before.picture.convertToFormat(QImage::Format_RGB32));
  }

  void aStrokeIsOneStepUntilTheButtonIsReleased() {
    LoadTestBoard();
    // Moves with the button held and no press seen still make one step.
    SendMove(ventana->MapaHEX, 14, 1, Qt::LeftButton);
    SendMove(ventana->MapaHEX, 14, 2, Qt::LeftButton);
    ventana->rbtnCeldaAgua->setChecked(true);
    SendMove(ventana->MapaHEX, 14, 3, Qt::LeftButton);
    QCOMPARE(int(ventana->Documento().Ediciones()), 1);
    QCOMPARE(int(ventana->Mapa()[14][3].tipo), int(tipo_agua));
    // A move without the button ends it, and so does a release.
    SendMove(ventana->MapaHEX, 0, 0, Qt::NoButton);
    SendMove(ventana->MapaHEX, 14, 5, Qt::LeftButton);
    QCOMPARE(int(ventana->Documento().Ediciones()), 2);
    Stroke(ventana->MapaHEX, {{14, 6}, {14, 7}, {14, 8}});
    Stroke(ventana->MapaHEX, {{14, 9}, {14, 10}});
    QCOMPARE(int(ventana->Documento().Ediciones()), 4);
    // A drag over cells already so changes nothing and adds no step.
    Stroke(ventana->MapaHEX, {{14, 9}, {14, 10}});
    QCOMPARE(int(ventana->Documento().Ediciones()), 4);
    ventana->btnDeshacer->click();
    QCOMPARE(ventana->Mapa()[14][9].altura, altura_vacia);
    QCOMPARE(ventana->Mapa()[14][10].altura, altura_vacia);
    QCOMPARE(int(ventana->Mapa()[14][8].tipo), int(tipo_agua));
    // A refused press or drag adds nothing.
    ventana->rbtnCIAOrigen->setChecked(true);
    Click(ventana->MapaHEX, 8, 8);
    SendMove(ventana->MapaHEX, 8, 9, Qt::LeftButton);
    QCOMPARE(dialogos->mensajes,
             (QStringList{"There is an Origin cell yet", "There is an Origin cell yet"}));
    QCOMPARE(int(ventana->Documento().Ediciones()), 4);
    QCOMPARE(int(ventana->Documento().Indice()), 3);
  }

  void theButtonsFollowTheStack() {
    QCOMPARE(ventana->btnDeshacer->text(), QString("&Undo"));
    QCOMPARE(ventana->btnRehacer->text(), QString("&Redo"));
    // In the left column, between "Run Algorithms" and "Close".
    for (const QPushButton* b : {ventana->btnDeshacer, ventana->btnRehacer}) {
      QVERIFY(b->geometry().top() > ventana->btnEjecutar->geometry().bottom());
      QVERIFY(b->geometry().bottom() < ventana->btnSalir->geometry().top());
      QVERIFY(b->geometry().right() < 200);
    }
    const auto buttons = [this] {
      return std::pair{ventana->btnDeshacer->isEnabled(), ventana->btnRehacer->isEnabled()};
    };
    QCOMPARE(buttons(), std::pair(false, false));
    Click(ventana->MapaHEX, 1, 1);
    Click(ventana->MapaHEX, 1, 2);
    QCOMPARE(buttons(), std::pair(true, false));
    ventana->btnDeshacer->click();
    QCOMPARE(buttons(), std::pair(true, true));
    ventana->btnDeshacer->click();
    QCOMPARE(buttons(), std::pair(false, true));
    QCOMPARE(ventana->Mapa()[1][1].altura, altura_vacia);
    ventana->btnRehacer->click();
    QCOMPARE(buttons(), std::pair(true, true));
    // A new edit drops what was undone.
    Click(ventana->MapaHEX, 5, 5);
    QCOMPARE(buttons(), std::pair(true, false));
    QCOMPARE(int(ventana->Documento().Ediciones()), 2);
    QCOMPARE(ventana->Mapa()[1][2].altura, altura_vacia);
    // Loading, cleaning and resizing start a new history.
    const std::function<void()> starts[] = {
        [this] { ventana->btnLimpiarMapa->click(); },
        [this] { ventana->btnRedimensionarMapa->click(); },
        [this] {
          EscribirMapa(*dir / "map.mpc", TestBoard(), 15, 15);
          dialogos->respuestas.push_back(Path("map.mpc"));
          ventana->btnCargarMapa->click();
          ventana->chkModoInfo->setChecked(false);
        },
    };
    for (const auto& start : starts) {
      Click(ventana->MapaHEX, 2, 2);
      ventana->btnDeshacer->click();
      Click(ventana->MapaHEX, 2, 3);
      Click(ventana->MapaHEX, 2, 4);
      ventana->btnDeshacer->click();
      QCOMPARE(buttons(), std::pair(true, true));
      start();
      QCOMPARE(buttons(), std::pair(false, false));
      QCOMPARE(int(ventana->Documento().Ediciones()), 0);
      QVERIFY(!ventana->MapaCambiado());
    }
  }

  void theKeysActOnTheWindow() {
    ventana->show();
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
    Click(ventana->MapaHEX, 1, 1);
    QTest::keyClick(ventana.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ventana->Mapa()[1][1].altura, altura_vacia);
    QTest::keyClick(ventana.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(int(ventana->Mapa()[1][1].tipo), int(tipo_normal));
    QCOMPARE(ventana->Mapa()[1][1].altura, 0);
    QTest::keyClick(ventana.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(ventana.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(ventana->Mapa()[1][1].altura, 0);
    // Nothing left to redo: the key does nothing.
    QTest::keyClick(ventana.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(int(ventana->Documento().Indice()), 1);
    // The file and run keys press their buttons; the dialogs are cancelled.
    QTest::keyClick(ventana.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(ventana.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogos->titulos,
             (QStringList{"Select a Map File to Save", "Select a Map File to Load"}));
    QTest::keyClick(ventana.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(dialogos->mensajes.last(),
             QString("You must define an Origin and a Destination cell"));
    // The captions' mnemonics: Alt+A is "All Map", Alt+U "Undo". A mnemonic shows its button
    // pressed for a moment and clicks it when the event loop comes back to it.
    QTest::keyClick(ventana.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(ventana->Mapa()[29][29].altura, 0);
    QTest::keyClick(ventana.get(), Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(ventana->Mapa()[29][29].altura, altura_vacia);
    // The hints name the keys.
    const struct {
      QWidget* control;
      const char* key;
    } hints[] = {{ventana->btnDeshacer, "Ctrl+Z"},    {ventana->btnRehacer, "Ctrl+Shift+Z"},
                 {ventana->btnRehacer, "Ctrl+Y"},     {ventana->btnCargarMapa, "Ctrl+O"},
                 {ventana->btnGuardarMapa, "Ctrl+Shift+S"}, {ventana->btnEjecutar, "Ctrl+R"}};
    for (const auto& h : hints)
      QVERIFY2(h.control->toolTip().contains(h.key), qPrintable(h.control->toolTip()));
  }

  void theUnsavedQuestion_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<Dialogos::Respuesta>("answer");
    QTest::addColumn<bool>("saveChosen");  // a file given to the save dialog
    QTest::addColumn<bool>("goesOn");
    using R = Dialogos::Respuesta;
    const std::pair<const char*, Action> actions[] = {
        {"Close", Action::close},
        {"Load Map", Action::load},
        {"Clean Map", Action::clean},
        {"Clean and Redimension Map", Action::resize}};
    for (const auto& [name, action] : actions) {
      const QByteArray n(name);
      QTest::newRow(n + ", unchanged") << action << false << R::cancelar << false << true;
      QTest::newRow(n + ", Cancel") << action << true << R::cancelar << false << false;
      QTest::newRow(n + ", Discard") << action << true << R::descartar << false << true;
      QTest::newRow(n + ", Save") << action << true << R::guardar << true << true;
      QTest::newRow(n + ", Save cancelled") << action << true << R::guardar << false << false;
    }
  }
  void theUnsavedQuestion() {
    QFETCH(Action, action);
    QFETCH(bool, edited);
    QFETCH(Dialogos::Respuesta, answer);
    QFETCH(bool, saveChosen);
    QFETCH(bool, goesOn);
    ventana->show();
    EscribirMapa(*dir / "other.mpc", TestBoard(), 15, 15);
    if (edited) EditOnce();
    const Snapshot before = Take(*ventana);
    const int steps = int(ventana->Documento().Ediciones());
    dialogos->respuestas_pregunta.push_back(answer);
    // With no file scripted, a dialog is cancelled.
    if (answer == Dialogos::Respuesta::guardar && saveChosen)
      dialogos->respuestas.push_back(Path("saved.mpc"));
    if (action == Action::load && goesOn) dialogos->respuestas.push_back(Path("other.mpc"));
    switch (action) {
      case Action::close: ventana->btnSalir->click(); break;
      case Action::load: ventana->btnCargarMapa->click(); break;
      case Action::clean: ventana->btnLimpiarMapa->click(); break;
      case Action::resize:
        ventana->rbtn10x10->setChecked(true);
        ventana->btnRedimensionarMapa->click();
        break;
    }
    const QStringList asked =
        edited ? QStringList{"The map has changes that are not saved. Save them?"} : QStringList{};
    QCOMPARE(dialogos->preguntas, asked);
    if (saveChosen) {
      QCOMPARE(dialogos->titulos.first(), QString("Select a Map File to Save"));
      QCOMPARE(LeerMapa((*dir / "saved.mpc").string()).tablero[14][1].altura, 0);
      QVERIFY(dialogos->mensajes.contains("File correctly saved"));
    } else {
      QVERIFY(!std::filesystem::exists(*dir / "saved.mpc"));
    }
    if (!goesOn) {
      // Cancel keeps everything: the window, the board, the picture, the history.
      QVERIFY(ventana->isVisible());
      QVERIFY(!dialogos->titulos.contains("Select a Map File to Load"));
      QVERIFY2(Difference(before, Take(*ventana)).isEmpty(),
               qPrintable(Difference(before, Take(*ventana))));
      QCOMPARE(int(ventana->Documento().Ediciones()), steps);
      QVERIFY(ventana->MapaCambiado());
      return;
    }
    switch (action) {
      case Action::close:
        QVERIFY(!ventana->isVisible());
        return;  // discarded or not, what was not saved is gone with the window
      case Action::load:
        QCOMPARE(ventana->FilasMapa(), 15);
        QCOMPARE(int(ventana->Mapa()[3][3].contenido), int(contenido_origen));
        break;
      case Action::clean: QCOMPARE(ventana->Mapa()[14][1].altura, altura_vacia); break;
      case Action::resize: QCOMPARE(ventana->FilasMapa(), 10); break;
    }
    QVERIFY(!ventana->MapaCambiado());
  }

  // Saved, or undone back to where it was saved, the map has nothing to lose.
  void theQuestionFollowsTheSavedState() {
    EditOnce();
    dialogos->respuestas.push_back(Path("m.mpc"));
    ventana->btnGuardarMapa->click();
    QVERIFY(!ventana->MapaCambiado());
    Click(ventana->MapaHEX, 14, 2);
    QVERIFY(ventana->MapaCambiado());
    ventana->btnDeshacer->click();
    QVERIFY(!ventana->MapaCambiado());
    ventana->btnDeshacer->click();  // before the save: changed again
    QVERIFY(ventana->MapaCambiado());
    ventana->btnRehacer->click();
    ventana->btnLimpiarMapa->click();
    QVERIFY(dialogos->preguntas.isEmpty());
    // A failed save does not go on.
    EditOnce();
    dialogos->respuestas_pregunta.push_back(Dialogos::Respuesta::guardar);
    dialogos->respuestas.push_back(Path("no/such/folder/m.mpc"));
    ventana->btnLimpiarMapa->click();
    QCOMPARE(dialogos->preguntas.size(), 1);
    QCOMPARE(dialogos->errores.size(), 1);
    QCOMPARE(int(ventana->Mapa()[14][1].tipo), int(tipo_normal));
    QVERIFY(ventana->MapaCambiado());
  }

  // Undone, an events step also puts the panel back on the event it showed.
  void anEventStepsUndoPutsThePanelBack() {
    LoadTestBoard();
    MakeEdit(Edit::eventStep);
    QCOMPARE(int(ventana->Mapa()[6][8].contenido), 0);
    QCOMPARE(int(ventana->Mapa()[2][9].contenido), int(contenido_enemigo));
    QCOMPARE(ventana->edNumEvento->text(), QString("F"));
    QCOMPARE(ventana->EventoActual(), 0);
    ventana->btnDeshacer->click();
    QCOMPARE(int(ventana->Mapa()[6][8].contenido), int(contenido_enemigo));
    QCOMPARE(int(ventana->Mapa()[2][9].contenido), 0);
    QCOMPARE(ventana->edNumEvento->text(), QString("I"));
    QCOMPARE(ventana->edAccionEvento->text(), QString("ACCION"));
    QCOMPARE(ventana->EventoActual(), -1);
    ventana->btnRehacer->click();
    QCOMPARE(ventana->edNumEvento->text(), QString("F"));
    QCOMPARE(ventana->edAccionEvento->text(), QString("MOV_ENE"));
    QCOMPARE(ventana->EventoActual(), 0);
    // The replay goes on from the event the panel shows.
    ventana->btnDAvanzar->click();
    QCOMPARE(dialogos->mensajes.last(), QString("No hay eventos posteriores"));
  }

  // A picture drawn over after an edit (here the steep-edge marks) cannot be put back piece
  // by piece: undone, the map is drawn again from the board, exactly as a load draws it.
  void aPictureDrawnOverIsDrawnAgainFromTheBoard() {
    LoadTestBoard();
    const Snapshot loaded = Take(*ventana);
    ventana->rbtnCeldaNormal->setChecked(true);
    ventana->trAltura->setValue(-3);
    Stroke(ventana->MapaHEX, {{8, 2}, {8, 3}});
    const Snapshot edited = Take(*ventana);
    ventana->btnMarcarObstaculosNat->click();
    QVERIFY2(!Difference(edited, Take(*ventana)).isEmpty(), "no marks drawn");
    ventana->btnDeshacer->click();
    QVERIFY2(Difference(loaded, Take(*ventana)).isEmpty(),
             qPrintable(Difference(loaded, Take(*ventana))));
    ventana->btnRehacer->click();
    QCOMPARE(ventana->Mapa()[8][3].altura, 3);
    ventana->RedibujarCeldas();
    const Snapshot clean = Take(*ventana);
    ventana->btnDeshacer->click();
    ventana->btnRehacer->click();
    QVERIFY2(Difference(clean, Take(*ventana)).isEmpty(),
             qPrintable(Difference(clean, Take(*ventana))));
  }

  // The image view gives a 30 x 30 map 32 rows: the edits kept name cells of the old size, so
  // the history starts again, but a map with unsaved edits still has them.
  void theImageViewsResizeStartsAHistoryAndKeepsTheUnsavedState_data() {
    QTest::addColumn<bool>("edited");
    QTest::newRow("edited") << true;
    QTest::newRow("unchanged") << false;
  }
  void theImageViewsResizeStartsAHistoryAndKeepsTheUnsavedState() {
    QFETCH(bool, edited);
    if (edited) EditOnce();
    QImage image(545, 640, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(Path("fondo.bmp"), "BMP"));
    dialogos->respuestas.push_back(Path("fondo.bmp"));
    ventana->btnImagenFondo->click();
    ventana->chkVerImagen->click();
    QCOMPARE(ventana->FilasMapa(), 32);
    QCOMPARE(int(ventana->Documento().Ediciones()), 0);
    QVERIFY(!ventana->btnDeshacer->isEnabled());
    QCOMPARE(ventana->MapaCambiado(), edited);
    // Edited over the image, undone: back to the state before, saved or not.
    Click(ventana->MapaHEX, 31, 4);
    QCOMPARE(int(ventana->Mapa()[31][4].tipo), int(tipo_normal));
    QVERIFY(ventana->MapaCambiado());
    ventana->btnDeshacer->click();
    QCOMPARE(ventana->Mapa()[31][4].altura, altura_vacia);
    QCOMPARE(ventana->MapaCambiado(), edited);
    dialogos->respuestas_pregunta.push_back(Dialogos::Respuesta::cancelar);
    ventana->btnLimpiarMapa->click();
    QCOMPARE(dialogos->preguntas.size(), edited ? 1 : 0);
    QCOMPARE(ventana->Mapa()[14][1].altura, edited ? 0 : altura_vacia);
  }
};

QTEST_MAIN(TestHistoria)
#include "test_historia.moc"
