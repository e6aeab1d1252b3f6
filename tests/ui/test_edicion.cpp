// The editing tools of the window, driven headless: the Battle Units group greyed out with the
// obstacle, the height slider's keys, and Info Mode's clicks on the map.
#include <QStyleOptionSlider>
#include <QtTest>

#include "fichero_mapa.h"
#include "map_mouse.h"
#include "principal.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

namespace {

// The darkest grey of the group's title row: its text's full colour, the edges of its glyphs
// and the frame being lighter.
int DarkestOfTheTitle(QGroupBox* group) {
  const QImage picture = group->grab().toImage();
  const qreal ratio = picture.devicePixelRatio();
  int darkest = 255;
  for (int y = 0; y < int(12 * ratio); ++y)
    for (int x = 0; x < picture.width(); ++x)
      darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  return darkest;
}

// The top of the slider's handle, in the slider's pixels.
int HandleTop(QSlider* slider) {
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = option.sliderValue = slider->value();
  option.upsideDown = slider->invertedAppearance() != (slider->orientation() == Qt::Vertical);
  option.tickPosition = slider->tickPosition();
  return slider->style()
      ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
      .top();
}

}  // namespace

class TestEdicion : public VentanaEnPrueba {
  Q_OBJECT

 private slots:
  void init() {
    Abrir();
    ventana->show();
    QCoreApplication::processEvents();
  }
  void cleanup() { Cerrar(); }

  // The obstacle has no role: the group is disabled and its title grey, the controls inside
  // keeping the window's font; a terrain brings the black title back.
  void battleUnitsGreysWithTheObstacleAndKeepsTheWindowsFont() {
    QGroupBox* group = ventana->grbxUnidadesBatalla;
    QVERIFY(DarkestOfTheTitle(group) < 0x30);
    for (QRadioButton* terrain : {ventana->rbtnCeldaOBSTACULO, ventana->rbtnCeldaAgua,
                                  ventana->rbtnCeldaOBSTACULO, ventana->rbtnCeldaNormal}) {
      terrain->click();
      const bool off = terrain == ventana->rbtnCeldaOBSTACULO;
      QCOMPARE(group->isEnabled(), !off);
      const int darkest = DarkestOfTheTitle(group);
      QVERIFY2(off ? std::abs(darkest - 0x80) <= 8 : darkest < 0x30, qPrintable(QString::number(darkest)));
      for (const QWidget* control : group->findChildren<QWidget*>())
        QVERIFY2(control->font() == ventana->font(), control->metaObject()->className());
    }
  }

  // The slider shows the highest ground at its top; its keys move toward what they name.
  void theHeightSlidersKeysRaiseTowardItsTop() {
    QSlider* slider = ventana->trAltura;
    slider->setFocus();
    const struct {
      Qt::Key key;
      int height;
    } steps[] = {{Qt::Key_Up, 1},      {Qt::Key_PageUp, 2}, {Qt::Key_Up, 3},   {Qt::Key_Up, 3},
                 {Qt::Key_Down, 2},    {Qt::Key_PageDown, 1}, {Qt::Key_End, -3}, {Qt::Key_Home, 3}};
    for (const auto& step : steps) {
      QTest::keyClick(slider, step.key);
      QCOMPARE(ventana->Herramienta().altura, step.height);
      QCOMPARE(ventana->lblValAltura->text(), QString("[%1]").arg(step.height));
    }
    const int top = HandleTop(slider);
    QTest::keyClick(slider, Qt::Key_End);
    QVERIFY2(HandleTop(slider) > top, "the deepest ground is not at the bottom");
  }

  // A click in Info Mode edits nothing; where nothing would show, the line says why.
  void infoModeClicksSayWhatIsUnderThem() {
    t_tablero board = PaintedBoard(30, 30);
    board[5][7] = CeldaVacia();
    EscribirMapa(dir->path() / "m.mpc", board, 30, 30);
    QVERIFY(ventana->CargarMapa(QString::fromStdString((dir->path() / "m.mpc").string())));
    QVERIFY(ventana->chkModoInfo->isChecked());
    THexMap* map = ventana->MapaHEX;
    QLineEdit* line = ventana->txtInfoCelda;
    Click(map, 5, 7);
    QCOMPARE(line->text(), QString("[7,5] EMPTY: nothing is painted on this cell yet"));
    Click(map, 2, 3);
    QCOMPARE(line->text(), QString("[3,2]  NORMAL (FLAT)  ,  Hgt = 0  |  (d0=0.1-r0=1)"));
    // Beyond the grid's last column and under its last row, on the control and on the panel.
    const QPoint corner = CentreOf(map, 29, 29);
    const QPoint outside[] = {corner + QPoint(0, 40), QPoint(map->width() - 1, 2)};
    for (const QPoint p : outside) {
      line->clear();
      QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, p);
      QCOMPARE(line->text(), QString("No cell here: the click is outside the map's grid"));
    }
    line->clear();
    QTest::mouseClick(ventana->PanelMapa, Qt::LeftButton, Qt::NoModifier,
                      QPoint(ventana->PanelMapa->width() - 2, ventana->PanelMapa->height() - 2));
    QCOMPARE(line->text(), QString("No cell here: the click is outside the map's grid"));
    QCOMPARE(ventana->Mapa()[5][7].altura, altura_vacia);
    QVERIFY(!ventana->MapaCambiado());
  }
};

QTEST_MAIN(TestEdicion)
#include "test_edicion.moc"
