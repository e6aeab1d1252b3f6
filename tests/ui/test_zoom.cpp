// Zoom and pan of the editor's map, driven headless: "fit" is the written picture, every zoom
// is drawn afresh and comes back to the very same pixels, the mouse edits the cell under it
// at every zoom and scroll, Ctrl+wheel zooms about the cursor, the middle button pans.
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "edicion.h"
#include "fichero_mapa.h"
#include "map_mouse.h"
#include "principal.h"
#include "scripted_dialogs.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

class TestZoom : public VentanaEnPrueba {
  Q_OBJECT

  void LoadExample(const char* name) {
    QVERIFY(ventana->CargarMapa(QDir(GORV_EXAMPLES_DIR).filePath(name)));
    ventana->chkModoInfo->setChecked(false);
  }
  void LoadEmpty(int size) {
    const auto path = dir->path() / "empty.mpc";
    EscribirMapa(path, t_tablero(size, std::vector<t_celda>(size, CeldaVacia())), size, size);
    QVERIFY(ventana->CargarMapa(QString::fromStdString(path.string())));
    ventana->chkModoInfo->setChecked(false);
  }
  QImage Panel() const { return ventana->PanelMapa->grab().toImage(); }
  THexMap* Map() const { return ventana->MapaHEX; }
  // A cell's centre in the panel's pixels.
  QPoint InPanel(int row, int column) const {
    return Map()->mapTo(ventana->PanelMapa, CentreOf(Map(), row, column));
  }
  void Wheel(QWidget* w, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                  Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(Map()->mapToGlobal(at)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(Map(), &e);
  }

 private slots:
  void init() {
    Abrir();
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
  }
  void cleanup() { Cerrar(); }

  void atFitTheWrittenSizesShowAsTheyAlwaysDid_data() {
    QTest::addColumn<QString>("map");
    QTest::newRow("15 x 15") << "open15.mpc";
    QTest::newRow("30 x 30") << "hills30.mpc";
    QTest::newRow("45 x 45") << "large45.mpc";
  }
  void atFitTheWrittenSizesShowAsTheyAlwaysDid() {
    QFETCH(QString, map);
    LoadExample(map.toUtf8().constData());
    QCOMPARE(Map()->Zoom(), 1.0);
    QCOMPARE(Map()->pos(), QPoint(0, 0));
    QVERIFY(!ventana->ZoomMapa().BarraHorizontal()->isVisible());
    QVERIFY(!ventana->ZoomMapa().BarraVertical()->isVisible());
    QCOMPARE(ventana->lblEsquina->text(), QString("100%"));
    ventana->MarcarCeldasOcultas();  // marks, drawn over the cells, come back too
    const QImage panel = Panel();
    const QImage buffer = Map()->Buffer();
    ventana->actAcercar->trigger();
    QCOMPARE(Map()->Zoom(), 1.25);
    QCOMPARE(ventana->lblEsquina->text(), QString("125%"));
    ventana->actAcercar->trigger();
    QCOMPARE(Map()->Zoom(), 1.5);
    QVERIFY(Map()->Buffer().width() > buffer.width());
    ventana->actAjustar->trigger();
    QCOMPARE(Map()->Zoom(), 1.0);
    QCOMPARE(Map()->Buffer(), buffer);
    QCOMPARE(Panel(), panel);
    // Zoom Out stops at fit, which is the whole map.
    ventana->actAlejar->trigger();
    QCOMPARE(Map()->Zoom(), 1.0);
  }

  void aZoomIsDrawnAfreshNotScaled() {
    LoadExample("hills30.mpc");
    const QImage at1 = Map()->Buffer();
    Map()->setZoom(2.0);
    const QImage at2 = Map()->Buffer();
    QCOMPARE(at2.size(), at1.size() * 2);
    QCOMPARE(Map()->size(), Map()->MapSize() * 2);
    // The grid's lines stay one screen pixel wide: the picture is not the old one's pixels
    // doubled.
    QVERIFY(at2 != at1.scaled(at2.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // The widget shows the buffer one pixel for one.
    const QImage shown = Map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected = at2.copy(0, 0, 200, 200);
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    QCOMPARE(shown.copy(0, 0, 200, 200), expected);
  }

  void theMouseEditsTheCellUnderItAtEveryZoomAndScroll_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("at 200%, far corner") << 2.0 << 44 << 44;
    QTest::newRow("at 300%, middle") << 3.0 << 22 << 23;
    QTest::newRow("at 150%, first cell") << 1.5 << 0 << 0;
  }
  void theMouseEditsTheCellUnderItAtEveryZoomAndScroll() {
    QFETCH(double, zoom);
    QFETCH(int, row);
    QFETCH(int, column);
    LoadEmpty(45);
    ventana->ZoomMapa().ZoomEn(zoom, QPoint(0, 0));
    QCOMPARE(Map()->Zoom(), zoom);
    // The cell brought into sight with the scroll bars, as a user would.
    TZoomMapa& z = ventana->ZoomMapa();
    const QPoint centre = CentreOf(Map(), row, column);
    z.BarraHorizontal()->setValue(centre.x() - 200);
    z.BarraVertical()->setValue(centre.y() - 200);
    QVERIFY(ventana->PanelMapa->rect().contains(InPanel(row, column)));
    // A stroke of two cells, the second beside the first, through the panel's pixels too.
    QTest::mousePress(Map(), Qt::LeftButton, Qt::NoModifier, CentreOf(Map(), row, column));
    const int next = column > 0 ? column - 1 : column + 1;
    SendMove(Map(), row, next, Qt::LeftButton);
    QTest::mouseRelease(Map(), Qt::LeftButton, Qt::NoModifier, CentreOf(Map(), row, next));
    for (int r = 0; r < 45; ++r)
      for (int c = 0; c < 45; ++c)
        QCOMPARE(ventana->Mapa()[r][c].altura == 0, r == row && (c == column || c == next));
    QCOMPARE(Map()->GetCellStyle(column + 1, row + 1).FillColor,
             Map()->GetCellStyle(next + 1, row + 1).FillColor);
    // The cell information follows the pointer.
    ventana->txtInfoCelda->clear();
    SendMove(Map(), row, column, Qt::NoButton);
    QVERIFY(!ventana->txtInfoCelda->text().trimmed().isEmpty());
  }

  void ctrlWheelZoomsAboutTheCursorAndTheMiddleButtonPans() {
    LoadExample("large45.mpc");
    const QPoint at = InPanel(30, 30);
    Wheel(Map(), CentreOf(Map(), 30, 30), 2, Qt::ControlModifier);
    QCOMPARE(Map()->Zoom(), 1.5);
    QVERIFY((InPanel(30, 30) - at).manhattanLength() <= 2);
    Wheel(ventana->PanelMapa, at, -1, Qt::ControlModifier);
    QCOMPARE(Map()->Zoom(), 1.25);
    QVERIFY((InPanel(30, 30) - at).manhattanLength() <= 2);
    // Without Ctrl the wheel scrolls.
    QScrollBar* v = ventana->ZoomMapa().BarraVertical();
    QVERIFY(v->isVisible());
    const int before = v->value();
    Wheel(Map(), CentreOf(Map(), 30, 30), -1, Qt::NoModifier);
    QVERIFY(v->value() > before);
    // A middle-button drag moves the map with the pointer and paints nothing.
    const t_tablero board = ventana->Mapa();
    const QPoint origin = Map()->pos();
    const QPoint start = CentreOf(Map(), 30, 30);
    Mouse(QEvent::MouseButtonPress, start, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, start + QPoint(-20, -30), Qt::NoButton, Qt::MiddleButton);
    Mouse(QEvent::MouseButtonRelease, start + QPoint(-20, -30), Qt::MiddleButton, Qt::NoButton);
    QCOMPARE(Map()->pos(), origin + QPoint(-20, -30));
    for (std::size_t r = 0; r < board.size(); ++r)
      for (std::size_t c = 0; c < board[r].size(); ++c)
        QVERIFY(MismaCelda(ventana->Mapa()[r][c], board[r][c]));
    QCOMPARE(ventana->Documento().Ediciones(), std::size_t(0));
  }

  void theKeysZoomAndUndoAfterAZoomPutsThePictureBack() {
    LoadExample("hills30.mpc");
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
    QTest::keyClick(ventana.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(Map()->Zoom(), 1.25);
    QTest::keyClick(ventana.get(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(Map()->Zoom(), 1.5);
    const QImage before = Map()->Buffer();
    QTest::keyClick(ventana.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(Map()->Zoom(), 1.25);
    Click(Map(), 5, 5);
    QTest::keyClick(ventana.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(Map()->Zoom(), 1.0);
    Click(Map(), 6, 6);
    ventana->ZoomMapa().ZoomEn(1.5, QPoint(0, 0));
    ventana->btnDeshacer->click();
    ventana->btnDeshacer->click();
    QCOMPARE(Map()->Buffer(), before);
  }

  void aLargeMapFitsThePanelAndCanBeEditedCellByCell() {
    LoadEmpty(200);
    const double fit = Map()->Zoom();
    QVERIFY(fit < 1.0);
    // Zoomed out, the whole grid is drawn smaller, not cut at the panel: a cell painted in the
    // far corner shows at its place.
    Click(Map(), 199, 199);
    const QImage shown = Map()->grab().toImage();
    const QPoint corner = CentreOf(Map(), 199, 199) * shown.devicePixelRatio();
    QCOMPARE(QColor(shown.pixel(corner)), ColorQt(ColorTerreno(tipo_normal, 0)));
    ventana->btnDeshacer->click();
    QVERIFY(Map()->width() <= ventana->PanelMapa->width());
    QVERIFY(Map()->height() <= ventana->PanelMapa->height());
    QCOMPARE(ventana->lblEsquina->text(), QString::number(std::rint(fit * 100)) + "%");
    while (Map()->Zoom() < 1.0) ventana->actAcercar->trigger();
    QVERIFY(Map()->Zoom() <= Map()->MaxZoom());
    TZoomMapa& z = ventana->ZoomMapa();
    z.BarraHorizontal()->setValue(z.BarraHorizontal()->maximum());
    z.BarraVertical()->setValue(z.BarraVertical()->maximum());
    QVERIFY(ventana->PanelMapa->rect().contains(InPanel(199, 199)));
    Click(Map(), 199, 199);
    Click(Map(), 198, 199);
    QCOMPARE(ventana->Mapa()[199][199].altura, 0);
    QCOMPARE(ventana->Mapa()[198][199].altura, 0);
    QCOMPARE(ventana->Mapa()[199][198].altura, altura_vacia);
  }
};

QTEST_MAIN(TestZoom)
#include "test_zoom.moc"
