// THexMap on a screen of device pixel ratio 2 (the program runs with QT_SCALE_FACTOR=2): the
// buffer holds two pixels per logical pixel each way and is shown at that resolution, while the
// geometry, the pixel-to-cell rule and the mouse stay in logical pixels.
#include <QSignalSpy>
#include <QtTest>

#include "hexmap.h"
#include "imagen_de_prueba.h"

namespace {

constexpr int kRatio = 2;

// The device pixels of logical pixel p, all of which must have one colour.
bool PixelLogicoEs(const QImage& imagen, QPoint p, const QColor& color) {
  for (int dy = 0; dy < kRatio; ++dy)
    for (int dx = 0; dx < kRatio; ++dx)
      if (imagen.pixelColor(p.x() * kRatio + dx, p.y() * kRatio + dy) != color) return false;
  return true;
}

// A bitmap drawn at ratio 1 and doubled has every 2 x 2 block of one colour; one drawn at
// ratio 2 has finer steps along its slanted edges.
int BloquesMixtos(const QImage& imagen) {
  int n = 0;
  for (int y = 0; y + 1 < imagen.height(); y += 2)
    for (int x = 0; x + 1 < imagen.width(); x += 2) {
      const QRgb p = imagen.pixel(x, y);
      n += imagen.pixel(x + 1, y) != p || imagen.pixel(x, y + 1) != p ||
           imagen.pixel(x + 1, y + 1) != p;
    }
  return n;
}

void MapaDelEditor(THexMap& mapa) {
  mapa.setHexRadius(12);
  mapa.setHexColumns(30);
  mapa.setHexRows(30);
  mapa.setHex3d(false);
  mapa.setHexColor(0xFFFFFF);
  mapa.setLineColor(0x808080);
}

}  // namespace

class TestHexMapHiDpi : public QObject {
  Q_OBJECT

 private slots:
  void theBufferHasTheScreensRatioAndTheLogicalSize() {
    THexMap mapa;
    QCOMPARE(mapa.devicePixelRatioF(), qreal(kRatio));
    QCOMPARE(mapa.Buffer().devicePixelRatio(), qreal(kRatio));
    QCOMPARE(mapa.size(), QSize(375, 442));
    QCOMPARE(mapa.Buffer().size(), QSize(375, 442) * kRatio);
    MapaDelEditor(mapa);
    QCOMPARE(mapa.size(), QSize(546, 610));
    QCOMPARE(mapa.Buffer().size(), QSize(1092, 1220));
  }

  void aFilledCellHasItsColourAtItsCentre() {
    THexMap mapa;
    MapaDelEditor(mapa);
    mapa.FillCell(0x3B649A, bsSolid, {2, 3}, psSolid, 0x808080, 1, true, false);
    const QPoint centro = mapa.ConvertCoords({2, 3}, 0);
    QCOMPARE(centro, QPoint(30, 60));
    const QColor relleno = ColorQt(0x3B649A);
    // The inside, well clear of the outline, in every one of its device pixels.
    for (int dy = -7; dy <= 7; ++dy)
      for (int dx = -5; dx <= 5; ++dx)
        QVERIFY2(PixelLogicoEs(mapa.Buffer(), centro + QPoint(dx, dy), relleno),
                 qPrintable(QString("%1,%2").arg(dx).arg(dy)));
    QVERIFY(PixelLogicoEs(mapa.Buffer(), mapa.ConvertCoords({3, 3}, 0), ColorQt(0xFFFFFF)));
    QVERIFY(PixelLogicoEs(mapa.Buffer(), {1, 1}, ColorQt(0x808000)));  // the background
  }

  void cellsAreFoundByLogicalPixels() {
    THexMap mapa;
    MapaDelEditor(mapa);
    QCOMPARE(mapa.ConvertCoords({12, 10}, 1), QPoint(1, 1));
    QCOMPARE(mapa.ConvertCoords({4, 10}, 1), QPoint(1, 1));
    QCOMPARE(mapa.ConvertCoords({3, 10}, 1), QPoint(0, 0));
    QCOMPARE(mapa.ConvertCoords({534, 600}, 1), QPoint(30, 30));
    QCOMPARE(mapa.ConvertCoords({30, 30}, 0), QPoint(534, 600));
  }

  void aClickAtACellsCentreReportsItsLogicalPixel() {
    QWidget ventana;
    ventana.resize(600, 650);
    THexMap mapa(&ventana);
    MapaDelEditor(mapa);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QSignalSpy pulsado(&mapa, &THexMap::MouseDown);
    for (const QPoint celda : {QPoint(1, 1), QPoint(2, 3), QPoint(17, 12), QPoint(30, 30)}) {
      const QPoint centro = mapa.ConvertCoords(celda, 0);
      QTest::mouseClick(&mapa, Qt::LeftButton, Qt::NoModifier, centro);
      QCOMPARE(pulsado.count(), 1);
      const QList<QVariant> args = pulsado.takeFirst();
      const QPoint pixel(args.at(2).toInt(), args.at(3).toInt());
      QCOMPARE(pixel, centro);
      QCOMPARE(mapa.ConvertCoords(pixel, 1), celda);
    }
  }

  void theScreenGetsTheBufferAtFullResolution() {
    THexMap mapa;
    MapaDelEditor(mapa);
    mapa.FillCell(0x0000FF, bsSolid, {4, 4}, psSolid, 0x000000, 2, true, false);
    mapa.MarkCellEdges({6, 6}, 0xFF, 3, 0, 0, 0xFF00, 2, 0, 0, 0, 0, 0, 0, false);
    const QImage pantalla = mapa.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pantalla.devicePixelRatio(), qreal(kRatio));
    QCOMPARE(pantalla, mapa.Buffer());
    // Sharp, not a doubled bitmap.
    QVERIFY(BloquesMixtos(pantalla) > 0);
  }

  void anEdgeIsDrawnOnItsLogicalLine() {
    THexMap mapa;
    mapa.setHex3d(false);
    mapa.MarkCellEdges({2, 3}, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0x00FF00, 3, 0xFF, 0, false);
    // The bottom edge of cell (2, 3), inset to y = 181, from x = 61 to 89.
    for (int x = 62; x <= 88; ++x)
      QVERIFY(PixelLogicoEs(mapa.Buffer(), {x, 181}, ColorQt(0x00FF00)));
    QVERIFY(PixelLogicoEs(mapa.Buffer(), {75, 176}, ColorQt(0x808080)));
  }

  void theImageGridKeepsTheImagesLogicalSize() {
    CarpetaConImagen carpeta;
    THexMap mapa;
    MapaSobreImagen(mapa);
    QCOMPARE(mapa.HexColumns(), 30);
    QCOMPARE(mapa.HexRows(), 32);
    QCOMPARE(mapa.size(), QSize(545, 640));
    QCOMPARE(mapa.Buffer().size(), QSize(1090, 1280));
    QVERIFY(PixelLogicoEs(mapa.Buffer(), {12, 10}, QColor(0xF0, 0x10, 0xE0)));
    QVERIFY(PixelLogicoEs(mapa.Buffer(), {30, 20}, QColor(0x20, 0xC0, 0x40)));
  }

  void clearingPutsBackTheGridAtTheSameRatio() {
    THexMap mapa;
    MapaDelEditor(mapa);
    const QImage limpio = mapa.Buffer();
    mapa.FillCell(0x3B649A, bsVertical, {1, 1}, psSolid, 0xFF00FF, 2, true, false);
    mapa.MarkCellEdges({30, 30}, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, false);
    QVERIFY(mapa.Buffer() != limpio);
    mapa.ClearCells(true);
    QCOMPARE(mapa.Buffer(), limpio);
    QCOMPARE(mapa.Buffer().devicePixelRatio(), qreal(kRatio));
  }
};

QTEST_MAIN(TestHexMapHiDpi)
#include "test_hexmap_hidpi.moc"
