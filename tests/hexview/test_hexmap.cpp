/*
 * Tests the hex map widget THexMap through its properties, the pixels of its buffer, the styles
 * recorded per cell, its rebuild and version numbers and its mouse signals. The usual case builds
 * a fresh map, keeps a copy of Buffer(), acts and compares, so no map is shared between cases. Two
 * results are followed apart: the painted picture, which a rebuild wipes, and the cell records,
 * which outlive it. Expected coordinates are worked out from the radius; for 30 the half height is
 * 26 and the columns lie 45 apart.
 */
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <stdexcept>

#include "hexmap.h"
#include "imagen_de_prueba.h"

namespace {

using Ajuste = std::function<void(THexMap&)>;

// Takes expected colours through ColorQt, so that they can be written as TColor values, system
// colours included, and compared with pixels.
QRgb Rgb(TColor color) {
  return ColorQt(color).rgb();
}
// Reads the buffer and not the widget, so no window has to be shown. The point must lie inside the
// buffer.
QRgb Pixel(const THexMap& mapa, int x, int y) {
  return mapa.Buffer().pixel(x, y);
}

// One cell of the constructor's radius 30: 60 x 78 pixels, the centre at (30, 26), h = 15,
// H = 26.
void UnaCelda(THexMap& mapa) {
  mapa.setHexColumns(1);
  mapa.setHexRows(1);
}

// The record this leaves is the colour, bsSolid, pen 0x808080, psSolid and the given width;
// several cases compare against exactly that.
void Rellenar(THexMap& mapa, TColor color, QPoint celda, std::int32_t ancho = 1) {
  mapa.FillCell(color, bsSolid, celda, psSolid, 0x808080, ancho, true, false);
}

// Pixels that differ between two buffers of one size.
QList<QPoint> Diferencias(const QImage& antes, const QImage& despues) {
  // Walks the size of the first image, so the second must not be smaller. An empty list means that
  // no pixel differs.
  QList<QPoint> puntos;
  for (int y = 0; y < antes.height(); ++y)
    for (int x = 0; x < antes.width(); ++x)
      if (antes.pixel(x, y) != despues.pixel(x, y)) puntos << QPoint(x, y);
  return puntos;
}

// Distance from a pixel to the segment a-b.
double Distancia(QPoint p, QPoint a, QPoint b) {
  // Projects p on the segment and clamps t to 0..1, so a point past an end is measured to that
  // end. largo is the squared length; for a == b it is 0, and t = 0 avoids the division. With p
  // (75, 183), a (61, 181) and b (89, 181), t = 392 / 784 = 0.5 and the distance is 2.
  const QPointF ab = b - a;
  const QPointF ap = p - a;
  const double largo = QPointF::dotProduct(ab, ab);
  const double t = largo == 0 ? 0 : std::clamp(QPointF::dotProduct(ap, ab) / largo, 0.0, 1.0);
  const QPointF q = QPointF(a) + t * ab;
  return std::hypot(p.x() - q.x(), p.y() - q.y());
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data feeds its rows to the slot
// of the same name. QVERIFY and QCOMPARE return from the function they stand in when they fail.
class TestHexMap : public QObject {
  Q_OBJECT

 private slots:
  void colourValuesAreBlueGreenRed() {
    // The low byte is red: 0x3B649A has blue 3B, green 64 and red 9A.
    QCOMPARE(ColorQt(0x3B649A), QColor(0x9A, 0x64, 0x3B));
    QCOMPARE(ColorQt(0x808000), QColor(0x00, 0x80, 0x80));
    QCOMPARE(ColorQt(0x0000FF), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(ColorQt(0xFFFFFF), QColor(Qt::white));
    // A system colour holds no components of its own here; ColorQt looks it up in the palette, so
    // the expected value is read from there too.
    QCOMPARE(ColorQt(clBtnFace).rgb(), QApplication::palette().color(QPalette::Button).rgb());
  }

  void constructorBuildsTheDefaultGrid() {
    THexMap mapa;
    QCOMPARE(mapa.HexColumns(), 8);
    QCOMPARE(mapa.HexRows(), 8);
    QCOMPARE(mapa.HexRadius(), 30);
    QCOMPARE(mapa.HexHalfHeight(), 26);
    QVERIFY(mapa.Hex3d());
    QVERIFY(mapa.MapGridOn());
    QVERIFY(mapa.NoMapImage());
    QVERIFY(!mapa.UseSavedMap());
    QVERIFY(!mapa.HexShowLabels());
    QCOMPARE(mapa.MapImageName(), QString("Rome.bmp"));
    QCOMPARE(mapa.HexColor(), TColor(0x808080));
    QCOMPARE(mapa.BackColor(), TColor(0x808000));
    QCOMPARE(mapa.LineColor(), TColor(0x000000));
    // The constructor lays the grid once, not once per default value.
    QCOMPARE(mapa.Rebuilds(), 1);
    // 45 x 7 + 60 by 52 x 8 + 26.
    QCOMPARE(mapa.Buffer().size(), QSize(375, 442));
    QCOMPARE(mapa.Buffer().devicePixelRatio(), 1.0);  // a screen of ratio 1: pixel for pixel
    QCOMPARE(mapa.size(), QSize(375, 442));
    // Equal minimum and maximum fix the widget at the size of its buffer, so a layout cannot
    // stretch it.
    QCOMPARE(mapa.minimumSize(), mapa.maximumSize());
    QCOMPARE(mapa.GetCellStyle(8, 8), TCellStyle{});
  }

  // The hexagon of radius 30 has its left vertex at (0, 26) and its top edge from (15, 0) to (45,
  // 0). The outline runs along y 0 and y 52, and the rim one pixel inside it, along y 1 and y 51.
  void gridPixels_data() {
    QTest::addColumn<bool>("rim");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<uint>("expected");
    const uint gris = Rgb(0x808080), verde = Rgb(0x808000), negro = Rgb(0), blanco = Rgb(0xFFFFFF);
    QTest::newRow("centre") << true << QPoint(30, 26) << gris;
    // Outside the hexagon: at y 2 its left side is still near x 14.
    QTest::newRow("background corner") << true << QPoint(2, 2) << verde;
    // Below the bottom edge at y 52, in the extra half cell of height that the lower, even columns
    // need.
    QTest::newRow("below the hexagon") << true << QPoint(30, 70) << verde;
    QTest::newRow("top edge") << true << QPoint(30, 0) << negro;
    QTest::newRow("bottom edge") << true << QPoint(30, 52) << negro;
    QTest::newRow("lit top rim") << true << QPoint(30, 1) << blanco;
    QTest::newRow("lit left rim") << true << QPoint(1, 26) << blanco;
    // The right vertex (60, 26) lies just past the buffer, whose last column is 59.
    QTest::newRow("shaded right rim") << true << QPoint(59, 26) << negro;
    QTest::newRow("shaded bottom rim") << true << QPoint(30, 51) << negro;
    QTest::newRow("no rim at the top") << false << QPoint(30, 1) << gris;
    QTest::newRow("no rim at the bottom") << false << QPoint(30, 51) << gris;
    QTest::newRow("outline without rim") << false << QPoint(30, 52) << negro;
  }
  void gridPixels() {
    QFETCH(bool, rim);
    QFETCH(QPoint, pixel);
    QFETCH(uint, expected);
    THexMap mapa;
    UnaCelda(mapa);
    mapa.setHex3d(rim);
    // 45 x 0 + 60 by 52 x 1 + 26.
    QCOMPARE(mapa.Buffer().size(), QSize(60, 78));
    QCOMPARE(Pixel(mapa, pixel.x(), pixel.y()), QRgb(expected));
  }

  void gridColoursFollowTheProperties() {
    THexMap mapa;
    UnaCelda(mapa);
    mapa.setHexColor(0x3B649A);
    mapa.setBackColor(clBtnFace);
    mapa.setLineColor(0x0000FF);
    // One pixel for each colour: the cell's centre, the background corner and the top edge.
    QCOMPARE(Pixel(mapa, 30, 26), qRgb(0x9A, 0x64, 0x3B));
    QCOMPARE(Pixel(mapa, 2, 2), Rgb(clBtnFace));
    QCOMPARE(Pixel(mapa, 30, 0), qRgb(0xFF, 0, 0));
  }

  void gridOffLeavesOnlyTheBackground() {
    THexMap mapa;
    UnaCelda(mapa);
    mapa.setMapGridOn(false);
    // The same format as the buffer, since QImage's comparison also looks at size and format.
    // Comparing whole images shows that no line of the grid is left.
    QImage fondo(60, 78, QImage::Format_RGB32);
    fondo.fill(ColorQt(0x808000));
    QCOMPARE(mapa.Buffer(), fondo);
  }

  void labelsSitCentredAboveTheCentre() {
    THexMap mapa;
    UnaCelda(mapa);
    mapa.setHex3d(false);
    // Taken just before the labels are switched on, so the differences are the pixels of the text
    // alone.
    const QImage sin_etiqueta = mapa.Buffer();
    mapa.setHexShowLabels(true);
    const QList<QPoint> cambios = Diferencias(sin_etiqueta, mapa.Buffer());
    QVERIFY(!cambios.isEmpty());
    const QFontMetrics medidas(mapa.font());
    // The box comes from the widget's own font and not from fixed numbers, as glyphs differ
    // between systems. It ends at the centre line y 26 and is one text height tall; "0101" is the
    // label of cell (1, 1).
    const int ancho = medidas.horizontalAdvance("0101");
    const QRect caja(30 - ancho / 2, 26 - medidas.height(), ancho, medidas.height());
    for (const QPoint& p : cambios)
      QVERIFY2(caja.contains(p), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
  }

  // For 13 the radius goes to 14, so H = round(sqrt(147)) = 12 and P = 21: the width is 21 x 7 +
  // 28 = 175 and the height 24 x 8 + 12 = 204. Even radii stay as given.
  void oddRadiusIsRaised_data() {
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("halfHeight");
    QTest::addColumn<QSize>("size");
    // 8 x 8 cells: P x 7 + 2R by 2H x 8 + H.
    QTest::newRow("13 becomes 14") << 13 << 14 << 12 << QSize(175, 204);
    QTest::newRow("12") << 12 << 12 << 10 << QSize(150, 170);
    QTest::newRow("33 becomes 34") << 33 << 34 << 29 << QSize(425, 493);
    QTest::newRow("8") << 8 << 8 << 7 << QSize(100, 119);
  }
  void oddRadiusIsRaised() {
    QFETCH(int, given);
    QFETCH(int, radius);
    QFETCH(int, halfHeight);
    QFETCH(QSize, size);
    THexMap mapa;
    mapa.setHexRadius(given);
    QCOMPARE(mapa.HexRadius(), radius);
    QCOMPARE(mapa.HexHalfHeight(), halfHeight);
    QCOMPARE(mapa.Buffer().size(), size);
    QCOMPARE(mapa.size(), size);
  }

  void settingTheCurrentValueKeepsTheFills() {
    THexMap mapa;
    // The fill serves as a witness, because a rebuild would wipe it.
    Rellenar(mapa, 0x3B649A, {2, 3});
    const QImage relleno = mapa.Buffer();
    const auto reconstrucciones = mapa.Rebuilds();
    // These are the constructor's values, so each setter must return without a rebuild. A changed
    // default has to be changed here as well.
    mapa.setUseSavedMap(false);
    mapa.setMapGridOn(true);
    mapa.setMapImageName("Rome.bmp");
    mapa.setNoMapImage(true);
    mapa.setHexColumns(8);
    mapa.setHexRows(8);
    mapa.setHexRadius(30);
    mapa.setHexShowLabels(false);
    mapa.setHex3d(true);
    mapa.setHexColor(0x808080);
    mapa.setBackColor(0x808000);
    mapa.setLineColor(0x000000);
    QCOMPARE(mapa.Rebuilds(), reconstrucciones);
    QCOMPARE(mapa.Buffer(), relleno);
  }

  // Each row sets a value other than the default; an equal one would not rebuild and the count
  // would fail.
  void changingAPropertyRebuildsAndWipesTheFills_data() {
    QTest::addColumn<Ajuste>("change");
    QTest::newRow("MapGridOn") << Ajuste([](THexMap& m) { m.setMapGridOn(false); });
    QTest::newRow("HexColumns") << Ajuste([](THexMap& m) { m.setHexColumns(9); });
    QTest::newRow("HexRows") << Ajuste([](THexMap& m) { m.setHexRows(9); });
    QTest::newRow("HexRadius") << Ajuste([](THexMap& m) { m.setHexRadius(22); });
    QTest::newRow("HexShowLabels") << Ajuste([](THexMap& m) { m.setHexShowLabels(true); });
    QTest::newRow("Hex3d") << Ajuste([](THexMap& m) { m.setHex3d(false); });
    QTest::newRow("HexColor") << Ajuste([](THexMap& m) { m.setHexColor(0xFFFFFF); });
    QTest::newRow("BackColor") << Ajuste([](THexMap& m) { m.setBackColor(clBtnFace); });
    QTest::newRow("LineColor") << Ajuste([](THexMap& m) { m.setLineColor(0x808080); });
  }
  void changingAPropertyRebuildsAndWipesTheFills() {
    QFETCH(Ajuste, change);
    THexMap mapa;
    const TCellStyle estilo{0x3B649A, bsCross, 0x0000FF, psSolid, 4};
    mapa.FillCell(estilo.FillColor, estilo.BrushStyle, {2, 3}, estilo.PenStyle, estilo.PenColor,
                  estilo.PenWidth, true, false);
    // Counted after the fill, so that only the change itself can add to it.
    const auto reconstrucciones = mapa.Rebuilds();
    change(mapa);
    QCOMPARE(mapa.Rebuilds(), reconstrucciones + 1);
    // Wiped: the same picture as a map that was never filled.
    THexMap limpio;
    // The clean map gets the same change, or its size or colours would differ for that reason
    // alone.
    change(limpio);
    QCOMPARE(mapa.Buffer(), limpio.Buffer());
    // Only the paint is lost; the record of the cell outlives the rebuild.
    QCOMPARE(mapa.GetCellStyle(2, 3), estilo);
  }

  void resizingKeepsTheRecordsThatStillExist() {
    THexMap mapa;
    const TCellStyle estilo{0x3B649A, bsSolid, 0x808080, psSolid, 1};
    Rellenar(mapa, 0x3B649A, {8, 8});
    Rellenar(mapa, 0x3B649A, {2, 3});
    mapa.setHexColumns(10);
    mapa.setHexRows(9);
    // Looked up by column and row after both counts have grown, so a record that slipped to
    // another cell would show here.
    QCOMPARE(mapa.GetCellStyle(8, 8), estilo);
    QCOMPARE(mapa.GetCellStyle(2, 3), estilo);
    QCOMPARE(mapa.GetCellStyle(10, 9), TCellStyle{});
    QCOMPARE(mapa.GetCellStyle(9, 1), TCellStyle{});
    Rellenar(mapa, 0x3B649A, {10, 9});
    QCOMPARE(mapa.GetCellStyle(10, 9), estilo);
    // Shrinking drops the records beyond the grid; growing again brings zeros, not them.
    mapa.setHexColumns(5);
    mapa.setHexRows(5);
    mapa.setHexColumns(10);
    mapa.setHexRows(9);
    QCOMPARE(mapa.GetCellStyle(10, 9), TCellStyle{});
    QCOMPARE(mapa.GetCellStyle(8, 8), TCellStyle{});
    // Cell (2, 3) lay inside the 5 x 5 grid, so its record went through the shrinking as well.
    QCOMPARE(mapa.GetCellStyle(2, 3), estilo);
  }

  void fillPaintsTheCellAndRecordsItsStyle() {
    THexMap mapa;
    mapa.setHex3d(false);
    const QImage antes = mapa.Buffer();
    mapa.FillCell(0x3B649A, bsSolid, {2, 3}, psSolid, 0x808080, 1, true, false);
    // Cell (2, 3) of radius 30: centre (75, 156), h = 15, H = 26.
    QCOMPARE(Pixel(mapa, 75, 156), qRgb(0x9A, 0x64, 0x3B));
    // One pixel below the top edge at 156 - 26 = 130. It has the fill colour because the rim is
    // switched off.
    QCOMPARE(Pixel(mapa, 75, 131), qRgb(0x9A, 0x64, 0x3B));
    QCOMPARE(Pixel(mapa, 75, 130), qRgb(0x80, 0x80, 0x80));  // the top edge, in the pen
    // The cell's bounding box: 75 - 30 to 75 + 30 across and 156 - 26 to 156 + 26 down.
    for (const QPoint& p : Diferencias(antes, mapa.Buffer())) {
      QVERIFY(p.x() >= 45 && p.x() <= 105);
      QVERIFY(p.y() >= 130 && p.y() <= 182);
    }
    QCOMPARE(mapa.GetCellStyle(2, 3), (TCellStyle{0x3B649A, bsSolid, 0x808080, psSolid, 1}));
    QCOMPARE(mapa.GetCellStyle(1, 1), TCellStyle{});
    // (0, 0) and column 9 are off the 8 x 8 grid; asking for them gives an empty style and no
    // error.
    QCOMPARE(mapa.GetCellStyle(0, 0), TCellStyle{});
    QCOMPARE(mapa.GetCellStyle(9, 1), TCellStyle{});

    // A clear brush leaves the inside alone but is recorded all the same.
    mapa.FillCell(0x0000FF, bsClear, {2, 3}, psSolid, 0x00FFFF, 4, true, false);
    QCOMPARE(Pixel(mapa, 75, 156), qRgb(0x9A, 0x64, 0x3B));
    // 0x00FFFF read as blue, green, red is yellow, so the outline was redrawn although the inside
    // was not.
    QCOMPARE(Pixel(mapa, 75, 130), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(mapa.GetCellStyle(2, 3), (TCellStyle{0x0000FF, bsClear, 0x00FFFF, psSolid, 4}));
  }

  // The rim is on by default, so the fill is followed by the light line at y 1 and the dark one at
  // y 51.
  void fillCarriesTheRimWhenAsked() {
    THexMap mapa;
    Rellenar(mapa, 0x0000FF, {1, 1});
    QCOMPARE(Pixel(mapa, 30, 26), qRgb(0xFF, 0, 0));
    QCOMPARE(Pixel(mapa, 30, 1), qRgb(0xFF, 0xFF, 0xFF));
    QCOMPARE(Pixel(mapa, 30, 51), qRgb(0, 0, 0));
  }

  // Three separate reasons to ignore a fill: its own draw flag, a grid that is off and a saved
  // map.
  void fillIsIgnored_data() {
    QTest::addColumn<Ajuste>("setUp");
    QTest::addColumn<bool>("draw");
    QTest::newRow("draw false") << Ajuste([](THexMap&) {}) << false;
    QTest::newRow("grid off") << Ajuste([](THexMap& m) { m.setMapGridOn(false); }) << true;
    QTest::newRow("saved map") << Ajuste([](THexMap& m) { m.setUseSavedMap(true); }) << true;
  }
  void fillIsIgnored() {
    QFETCH(Ajuste, setUp);
    QFETCH(bool, draw);
    THexMap mapa;
    setUp(mapa);
    // Taken after setUp, because switching the grid off already changes the picture.
    const QImage antes = mapa.Buffer();
    mapa.FillCell(0x3B649A, bsSolid, {2, 3}, psSolid, 0x808080, 4, draw, true);
    QCOMPARE(mapa.Buffer(), antes);
    // An ignored fill must leave no record either, or records and picture would disagree.
    QCOMPARE(mapa.GetCellStyle(2, 3), TCellStyle{});
  }

  void edgesAreIgnored_data() {
    QTest::addColumn<Ajuste>("setUp");
    QTest::newRow("grid off") << Ajuste([](THexMap& m) { m.setMapGridOn(false); });
    QTest::newRow("saved map") << Ajuste([](THexMap& m) { m.setUseSavedMap(true); });
  }
  void edgesAreIgnored() {
    QFETCH(Ajuste, setUp);
    THexMap mapa;
    setUp(mapa);
    const QImage antes = mapa.Buffer();
    // The arguments after the cell are pairs of colour and width, clockwise from the upper-left
    // edge. All have a width here, so any edge that was drawn would show.
    mapa.MarkCellEdges({2, 3}, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, true);
    QCOMPARE(mapa.Buffer(), antes);
  }

  void savedMapFreezesTheBuffer() {
    THexMap mapa;
    Rellenar(mapa, 0x3B649A, {2, 3});
    const QImage relleno = mapa.Buffer();
    const auto reconstrucciones = mapa.Rebuilds();
    // From here on the setters store their values but leave the picture alone, so the map reports
    // 3 columns while the buffer still shows 8.
    mapa.setUseSavedMap(true);
    mapa.setHexColor(0xFFFFFF);
    mapa.setHexColumns(3);
    QCOMPARE(mapa.HexColor(), TColor(0xFFFFFF));
    QCOMPARE(mapa.HexColumns(), 3);
    QCOMPARE(mapa.Rebuilds(), reconstrucciones);
    QCOMPARE(mapa.Buffer(), relleno);
    mapa.setUseSavedMap(false);
    // Leaving the saved map does not rebuild by itself, even though colour and columns changed in
    // the meantime.
    QCOMPARE(mapa.Rebuilds(), reconstrucciones);
  }

  // Width 0 has to mean no line at all. A QPen of width 0 still draws one pixel wide, so the width
  // cannot simply be handed on to the pen.
  void edgesWithNoWidthDrawNothing() {
    THexMap mapa;
    const QImage antes = mapa.Buffer();
    mapa.MarkCellEdges({2, 3}, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, true);
    QCOMPARE(mapa.Buffer(), antes);
  }

  void wideBottomEdgeIsInsetByOnePixel() {
    THexMap mapa;
    mapa.setHex3d(false);
    const QImage antes = mapa.Buffer();
    // Only the fifth pair, the bottom edge, has a width; the colours of the others must not
    // appear.
    mapa.MarkCellEdges({2, 3}, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0x00FF00, 3, 0xFF, 0, false);
    // Centre (75, 156): from the bottom-right vertex (90, 182) moved to (89, 181) to the
    // bottom-left (60, 182) moved to (61, 181).
    for (int x = 61; x <= 89; ++x) QCOMPARE(Pixel(mapa, x, 181), qRgb(0, 0xFF, 0));
    const QList<QPoint> cambios = Diferencias(antes, mapa.Buffer());
    QVERIFY(!cambios.isEmpty());
    for (const QPoint& p : cambios) {
      QVERIFY(Distancia(p, {61, 181}, {89, 181}) <= 2.0);
      // Each changed pixel has the pure colour, which rules out blended, antialiased borders.
      QCOMPARE(Pixel(mapa, p.x(), p.y()), qRgb(0, 0xFF, 0));
    }
  }

  // The first column is the edge's position among the pairs of MarkCellEdges. A coordinate equal
  // to the centre's does not move, so R (105, 156) goes to (104, 156).
  void eachEdgeIsOneInsetLine_data() {
    QTest::addColumn<int>("edge");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // Cell (2, 3): centre (75, 156); vertices TL (60, 130), TR (90, 130), R (105, 156),
    // BR (90, 182), BL (60, 182), L (45, 156), each moved one pixel toward the centre.
    QTest::newRow("upper-left") << 0 << QPoint(46, 156) << QPoint(61, 131);
    QTest::newRow("top") << 1 << QPoint(61, 131) << QPoint(89, 131);
    QTest::newRow("upper-right") << 2 << QPoint(89, 131) << QPoint(104, 156);
    QTest::newRow("lower-right") << 3 << QPoint(104, 156) << QPoint(89, 181);
    QTest::newRow("bottom") << 4 << QPoint(89, 181) << QPoint(61, 181);
    QTest::newRow("lower-left") << 5 << QPoint(61, 181) << QPoint(46, 156);
  }
  void eachEdgeIsOneInsetLine() {
    QFETCH(int, edge);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    THexMap mapa;
    mapa.setHex3d(false);
    const QImage antes = mapa.Buffer();
    // All widths but one stay 0. The colour is the same for the six, so the width alone selects
    // the edge.
    std::int32_t w[6] = {};
    w[edge] = 1;
    const TColor c = 0xFF00FF;
    mapa.MarkCellEdges({2, 3}, c, w[0], c, w[1], c, w[2], c, w[3], c, w[4], c, w[5], false);
    QCOMPARE(Pixel(mapa, from.x(), from.y()), Rgb(c));
    QCOMPARE(Pixel(mapa, to.x(), to.y()), Rgb(c));
    // A pixel exactly on the line, near its middle.
    const QPoint paso = to - from;
    // Dividing by the gcd gives the smallest whole step along the line. For the upper-left edge
    // the way is (15, -25), the gcd 5 and the step (3, -5); two steps from (46, 156) reach (52,
    // 146), a pixel that does not depend on how the line is rounded.
    const int g = std::gcd(std::abs(paso.x()), std::abs(paso.y()));
    const QPoint medio = from + paso / g * (g / 2);
    QCOMPARE(Pixel(mapa, medio.x(), medio.y()), Rgb(c));
    for (const QPoint& p : Diferencias(antes, mapa.Buffer()))
      QVERIFY(Distancia(p, from, to) <= 1.0);
  }

  void laterEdgesCoverTheSharedCorners() {
    THexMap mapa;
    mapa.setHex3d(false);
    // Upper-left, top, upper-right, lower-right, bottom, lower-left in the argument order.
    const TColor ul = 0x0000FF, t = 0x00FF00, ur = 0xFF0000, lr = 0x00FFFF, b = 0xFF00FF,
                 ll = 0xFFFF00;
    mapa.MarkCellEdges({2, 3}, ul, 1, t, 1, ur, 1, lr, 1, b, 1, ll, 1, false);
    // Drawn lower-left first and bottom last: each inset corner shows the later edge.
    QCOMPARE(Pixel(mapa, 46, 156), Rgb(ul));   // left: lower-left, then upper-left
    QCOMPARE(Pixel(mapa, 61, 131), Rgb(t));    // top-left: upper-left, then top
    QCOMPARE(Pixel(mapa, 89, 131), Rgb(ur));   // top-right: top, then upper-right
    QCOMPARE(Pixel(mapa, 104, 156), Rgb(lr));  // right: upper-right, then lower-right
    QCOMPARE(Pixel(mapa, 89, 181), Rgb(b));    // bottom-right: lower-right, then bottom
    // The lower-left edge is drawn first and loses both its corners, while the bottom edge is
    // drawn last and keeps both of its own.
    QCOMPARE(Pixel(mapa, 61, 181), Rgb(b));    // bottom-left: lower-left, then bottom
  }

  void clearingPutsBackTheLastRebuildAndForgetsTheFills() {
    THexMap mapa;
    mapa.setHexColor(0xFFFFFF);  // the picture of this rebuild is the one put back
    const QImage limpio = mapa.Buffer();
    // Clearing must copy the kept picture back and not build it again, so this count may not move.
    const auto reconstrucciones = mapa.Rebuilds();
    // Wide outlines reach the neighbours and, on the outer cells, the background.
    mapa.FillCell(0x3B649A, bsCross, {2, 3}, psSolid, 0xFF00FF, 4, true, false);
    mapa.FillCell(0x3B649A, bsSolid, {1, 1}, psSolid, 0x00FFFF, 4, true, false);
    // Cell (8, 8) is the last one of the grid; its edges add changes far from the two fills.
    mapa.MarkCellEdges({8, 8}, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, false);
    QVERIFY(mapa.Buffer() != limpio);
    mapa.ClearCells(false);
    QCOMPARE(mapa.Buffer(), limpio);
    QCOMPARE(mapa.GetCellStyle(2, 3), TCellStyle{});
    QCOMPARE(mapa.GetCellStyle(1, 1), TCellStyle{});
    QCOMPARE(mapa.Rebuilds(), reconstrucciones);
    // The size is that of the default 8 x 8 grid and stays as it was.
    QCOMPARE(mapa.size(), QSize(375, 442));
    // The next fill is drawn and recorded as on a fresh grid.
    Rellenar(mapa, 0x3B649A, {2, 3});
    THexMap nuevo;
    nuevo.setHexColor(0xFFFFFF);
    // The fresh map takes the same steps without any clearing, so a leftover of the earlier fills
    // would show as a difference.
    Rellenar(nuevo, 0x3B649A, {2, 3});
    QCOMPARE(mapa.Buffer(), nuevo.Buffer());
    QCOMPARE(mapa.GetCellStyle(2, 3), nuevo.GetCellStyle(2, 3));
  }

  void clearingOverAnImageKeepsTheImageAndItsCounts() {
    CarpetaConImagen carpeta;
    THexMap mapa;
    MapaSobreImagen(mapa);
    // This picture already holds the image and the outlines, and clearing has to bring back both.
    const QImage limpio = mapa.Buffer();
    mapa.MarkCellEdges({1, 1}, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, false);
    // Row 32 exists only because the image is 640 high: 640 / 20 = 32.
    Rellenar(mapa, 0x3B649A, {5, 32});
    mapa.ClearCells(true);
    QCOMPARE(mapa.Buffer(), limpio);
    // Clearing must not go back to the 30 rows that were asked for before the image was shown.
    QCOMPARE(mapa.HexRows(), 32);
    QCOMPARE(mapa.size(), QSize(545, 640));
  }

  void clearingIsIgnoredOnASavedMap() {
    THexMap mapa;
    Rellenar(mapa, 0x3B649A, {2, 3});
    const QImage relleno = mapa.Buffer();
    mapa.setUseSavedMap(true);
    // A saved map is frozen as a whole: the paint and the records both stay.
    mapa.ClearCells(true);
    QCOMPARE(mapa.Buffer(), relleno);
    QCOMPARE(mapa.GetCellStyle(2, 3).FillColor, TColor(0x3B649A));
  }

  void paintingCopiesTheBuffer() {
    THexMap mapa;
    Rellenar(mapa, 0x3B649A, {2, 3});
    // Only the upper-left edge, 2 wide, and the bottom edge, 3 wide, are drawn; the remaining
    // pairs have width 0.
    mapa.MarkCellEdges({4, 4}, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0xFF00, 3, 0, 0, true);
    mapa.RefreshMap();
    // grab() renders the widget itself. Its image is converted first because images of different
    // formats compare as unequal.
    QCOMPARE(mapa.grab().toImage().convertToFormat(QImage::Format_RGB32), mapa.Buffer());
  }

  // The counts are whole cells that fit a 545 x 640 image, cut and not rounded: for radius 22, 545
  // / 33 = 16.5 and 640 / 38 = 16.8 give 16 by 16.
  void gridOverAnImage_data() {
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("R 12") << 12 << 30 << 32;
    QTest::newRow("R 8") << 8 << 45 << 45;
    QTest::newRow("R 22") << 22 << 16 << 16;
    QTest::newRow("R 34") << 34 << 10 << 11;
  }
  void gridOverAnImage() {
    QFETCH(int, radius);
    QFETCH(int, columns);
    QFETCH(int, rows);
    // Declared before the map because the image is looked up by bare name in the current folder;
    // its destructor sets the earlier folder again.
    CarpetaConImagen carpeta;
    THexMap mapa;
    MapaSobreImagen(mapa);
    // The radius changes with the image already shown, so the counts must be worked out again
    // while the buffer keeps the image's size.
    mapa.setHexRadius(radius);
    QCOMPARE(mapa.HexColumns(), columns);
    QCOMPARE(mapa.HexRows(), rows);
    QCOMPARE(mapa.Buffer().size(), QSize(545, 640));
    QCOMPARE(mapa.size(), QSize(545, 640));
  }

  void imageShowsThroughTheOutlines() {
    CarpetaConImagen carpeta;
    THexMap mapa;
    mapa.setHexRadius(12);
    mapa.setHexColumns(30);
    mapa.setHexRows(30);
    // Only a name while the plain grid is shown: nothing is read or drawn.
    const auto reconstrucciones = mapa.Rebuilds();
    mapa.setMapImageName("fondo.bmp");
    QCOMPARE(mapa.Rebuilds(), reconstrucciones);
    // Still the plain grid: 18 x 29 + 24 by 20 x 30 + 10.
    QCOMPARE(mapa.Buffer().size(), QSize(546, 610));
    mapa.setNoMapImage(false);
    QCOMPARE(mapa.Rebuilds(), reconstrucciones + 1);
    QCOMPARE(mapa.HexColumns(), 30);
    QCOMPARE(mapa.HexRows(), 32);
    QCOMPARE(mapa.size(), QSize(545, 640));
    const QImage imagen = Imagen();
    // The single marker pixel sits here, so an image shifted by one pixel would be noticed.
    QCOMPARE(Pixel(mapa, 12, 10), imagen.pixel(12, 10));      // copied at (0, 0)
    QCOMPARE(Pixel(mapa, 30, 20), imagen.pixel(30, 20));      // no fill in cell (2, 1)
    // The centre of (30, 31): x = 18 x 29 + 12 and, in an even column, y = 20 x 31.
    QCOMPARE(Pixel(mapa, 534, 620), imagen.pixel(534, 620));  // nor in the new row 31
    QCOMPARE(Pixel(mapa, 12, 0), Rgb(0x000000));              // the top edge of (1, 1)
    QCOMPARE(Pixel(mapa, 12, 1), Rgb(0xFFFFFF));              // and its rim
    // Back to the plain grid at the image's counts: 18 x 29 + 24 by 20 x 32 + 10.
    mapa.setNoMapImage(true);
    QCOMPARE(mapa.size(), QSize(546, 650));
  }

  void fillsBeyondTheStoreAreNotRecorded() {
    CarpetaConImagen carpeta;
    THexMap mapa;
    MapaSobreImagen(mapa);
    QCOMPARE(mapa.HexRows(), 32);
    // Row 32 exists on screen but the store still has 30 rows.
    Rellenar(mapa, 0x3B649A, {5, 32});
    Rellenar(mapa, 0x3B649A, {5, 30});
    // x = 12 + 18 x 4 = 84 and, in an odd column, y = 20 x 32 - 10 = 630. The cell is painted
    // although it cannot be recorded.
    QCOMPARE(Pixel(mapa, 84, 630), qRgb(0x9A, 0x64, 0x3B));  // centre of (5, 32)
    QCOMPARE(mapa.GetCellStyle(5, 30).FillColor, TColor(0x3B649A));
    QCOMPARE(mapa.GetCellStyle(5, 32), TCellStyle{});
    // Sizing the store to 32 rows brings new, empty records: the fill was dropped.
    mapa.setNoMapImage(true);
    // The count is already 32, and setting an equal value does nothing. The step through 31 makes
    // the next call size the store.
    mapa.setHexRows(31);
    mapa.setHexRows(32);
    QCOMPARE(mapa.GetCellStyle(5, 32), TCellStyle{});
    QCOMPARE(mapa.GetCellStyle(5, 30).FillColor, TColor(0x3B649A));
  }

  void missingImageThrowsNamingTheFile() {
    CarpetaConImagen carpeta;
    THexMap mapa;
    mapa.setMapImageName("missing.bmp");  // not read while the plain grid is shown
    const QImage antes = mapa.Buffer();
    try {
      mapa.setNoMapImage(false);
      // Reached only when nothing was thrown; without it a silent success would pass the test.
      QFAIL("no error for a missing image");
    } catch (const std::runtime_error& e) {
      QVERIFY2(QString(e.what()).contains("missing.bmp"), e.what());
    }
    // The property keeps its new value although loading failed, and only the picture stays as it
    // was.
    QVERIFY(!mapa.NoMapImage());
    QCOMPARE(mapa.Buffer(), antes);

    // With an image shown, a bad name keeps the old picture but holds the new name.
    THexMap otro;
    MapaSobreImagen(otro);
    // Here the image shown before is the picture that must survive the failed load.
    const QImage con_imagen = otro.Buffer();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, otro.setMapImageName("gone.bmp"));
    QCOMPARE(otro.MapImageName(), QString("gone.bmp"));
    QCOMPARE(otro.Buffer(), con_imagen);
  }

  void mouseReportsTheLocalPixel() {
    QWidget ventana;
    THexMap mapa(&ventana);
    // The map stands away from the window's corner so that local and window coordinates differ:
    // the click at (75, 156) would be (115, 186) in the window.
    mapa.move(40, 30);
    ventana.resize(500, 500);
    ventana.show();
    // The window has to be on screen before events are sent to the map.
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QSignalSpy pulsado(&mapa, &THexMap::MouseDown);
    QTest::mouseClick(&mapa, Qt::RightButton, Qt::NoModifier, QPoint(75, 156));
    QCOMPARE(pulsado.count(), 1);
    const QList<QVariant> args = pulsado.takeFirst();
    QCOMPARE(args.at(0).value<Qt::MouseButton>(), Qt::RightButton);
    // The first argument is the button that caused the event, the second the set of buttons held
    // down.
    QCOMPARE(args.at(1).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::RightButton));
    QCOMPARE(args.at(2).toInt(), 75);
    QCOMPARE(args.at(3).toInt(), 156);
    // The reported pixel can go straight into ConvertCoords: (75, 156) is the centre of cell (2,
    // 3) at radius 30.
    QCOMPARE(mapa.ConvertCoords({75, 156}, 1), QPoint(2, 3));

    QSignalSpy movido(&mapa, &THexMap::MouseMove);
    QTest::mouseMove(&mapa, QPoint(20, 31));
    // The move may arrive only after a turn of the event loop, so this waits for it; the last
    // signal is read in case others came before.
    QTRY_VERIFY(!movido.isEmpty());
    const QList<QVariant> ultimo = movido.takeLast();
    // MouseMove carries x and y as arguments 1 and 2, where MouseDown has them as 2 and 3.
    QCOMPARE(ultimo.at(1).toInt(), 20);
    QCOMPARE(ultimo.at(2).toInt(), 31);
  }

  void convertCoordsBothWays() {
    THexMap mapa;
    mapa.setHexRadius(12);
    mapa.setHexColumns(30);
    mapa.setHexRows(30);
    // Mode 0 turns a cell into its centre pixel, and mode 1 a pixel into its cell.
    QCOMPARE(mapa.ConvertCoords({1, 1}, 0), QPoint(12, 10));
    QCOMPARE(mapa.ConvertCoords({2, 1}, 0), QPoint(30, 20));
    QCOMPARE(mapa.ConvertCoords({30, 30}, 0), QPoint(534, 600));
    QCOMPARE(mapa.ConvertCoords({4, 10}, 1), QPoint(1, 1));
    // (3 + 6) / 18 = 0.5 rounds to the even 0, which is outside the grid; at x 4 it is 0.56 and
    // gives column 1.
    QCOMPARE(mapa.ConvertCoords({3, 10}, 1), QPoint(0, 0));
    QCOMPARE(mapa.ConvertCoords({30, 9}, 1), QPoint(0, 0));
    QCOMPARE(mapa.ConvertCoords({534, 600}, 1), QPoint(30, 30));
    // The grid's own counts bound the result.
    mapa.setHexRows(29);
    // 600 / 20 = 30 is now one row past the last, so the answer is (0, 0).
    QCOMPARE(mapa.ConvertCoords({534, 600}, 1), QPoint(0, 0));
  }

  // A patch taken before drawing inside its cells puts the whole picture back: the wide
  // outlines that reach past a cell and its rim, the records; and the picture's version too.
  void aPatchPutsBackEverythingDrawnInsideItsCells() {
    THexMap mapa;
    mapa.setHexColor(0xFFFFFF);
    // A fill outside the patched cell: its paint and its record must come through the put back
    // untouched.
    Rellenar(mapa, 0x53AA00, {4, 4});
    const QImage antes = mapa.Buffer();
    // One cell inside the grid: its wide outline reaches into all six neighbours.
    const std::vector<QPoint> celdas = {{3, 3}};
    const TPicturePatch parche = mapa.TakePatch(celdas);
    const std::int64_t version = mapa.PictureVersion();
    // The patch remembers which picture it was taken from.
    QCOMPARE(parche.version, version);
    mapa.FillCell(0x3B649A, bsCross, {3, 3}, psSolid, 0xFF00FF, 6, true, false);
    // Once the buffer is rebuilt the patch is refused, and changes nothing.
    mapa.setHexColor(0xFFFFFE);
    // Two steps, as setting the same colour would not rebuild. The colours end up equal, yet the
    // patch belongs to an earlier buffer and must be refused.
    mapa.setHexColor(0xFFFFFF);
    const QImage reconstruido = mapa.Buffer();
    QVERIFY(!mapa.PutPatch(parche, false));
    QCOMPARE(mapa.Buffer(), reconstruido);
    // The rebuilds wiped this fill; painting it again gives the picture of the start, to be
    // compared with later.
    Rellenar(mapa, 0x53AA00, {4, 4});
    QCOMPARE(mapa.Buffer(), antes);
    const TPicturePatch de_nuevo = mapa.TakePatch(celdas);
    // A rebuild keeps the records: those of the first fills are the ones to come back.
    const TCellStyle estilo_33 = mapa.GetCellStyle(3, 3);
    // Width 6 comes from the fill made before the rebuilds, so the new patch holds that record.
    QCOMPARE(estilo_33.PenWidth, 6);
    mapa.FillCell(0x3B649A, bsCross, {3, 3}, psSolid, 0xFF00FF, 6, true, false);
    mapa.MarkCellEdges({3, 3}, 0xFF, 6, 0xFF, 6, 0xFF, 6, 0xFF, 6, 0xFF, 6, 0xFF, 6, false);
    QVERIFY(mapa.Buffer() != antes);
    QVERIFY(mapa.PictureVersion() != de_nuevo.version);
    QVERIFY(mapa.PutPatch(de_nuevo, false));
    QCOMPARE(Diferencias(antes, mapa.Buffer()), QList<QPoint>{});
    QCOMPARE(mapa.GetCellStyle(3, 3), estilo_33);
    // The fill before had the very style already recorded, so it could not show whether records
    // come back. This one overwrites it with another style, and also shows that a patch can be
    // used twice.
    mapa.FillCell(0x000000, bsSolid, {3, 3}, psSolid, 0x000000, 1, true, false);
    QVERIFY(mapa.PutPatch(de_nuevo, false));
    QCOMPARE(mapa.GetCellStyle(3, 3), estilo_33);
    QCOMPARE(mapa.GetCellStyle(4, 4).FillColor, TColor(0x53AA00));
    // The picture is again the one the patch was taken from, so it gets that number back and not a
    // new one.
    QCOMPARE(mapa.PictureVersion(), de_nuevo.version);
  }

  // Every change of the picture gives it a number never given before; what changes nothing
  // keeps it.
  void thePictureVersionNamesEachPicture() {
    THexMap mapa;
    std::vector<std::int64_t> vistas = {mapa.PictureVersion()};
    // Fails when the current number has been seen before, and otherwise adds it. QVERIFY2 returns
    // from the lambda only, so the test goes on after a failure here.
    const auto cambia = [&](const char* que) {
      QVERIFY2(std::find(vistas.begin(), vistas.end(), mapa.PictureVersion()) == vistas.end(), que);
      vistas.push_back(mapa.PictureVersion());
    };
    Rellenar(mapa, 0x53AA00, {2, 2});
    cambia("a fill");
    const TPicturePatch parche = mapa.TakePatch({{2, 2}});
    mapa.MarkCellEdges({2, 2}, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, false);
    cambia("marked edges");
    QVERIFY(mapa.PutPatch(parche, false));
    // Not checked with cambia, because putting the patch back restores a number already seen.
    QCOMPARE(mapa.PictureVersion(), parche.version);
    // The cleared grid looks like the very first picture, but clearing still gives it a new
    // number.
    mapa.ClearCells(false);
    cambia("clearing");
    mapa.setHexRows(5);
    cambia("a rebuild");
    const std::int64_t quieta = mapa.PictureVersion();
    // Of these two fills the first has draw false, so the change of number checked below comes
    // from the second.
    mapa.FillCell(0x53AA00, bsSolid, {2, 2}, psSolid, 0x808080, 1, false, false);
    mapa.FillCell(0x53AA00, bsSolid, {2, 2}, psSolid, 0x808080, 1, true, true);
    mapa.RefreshMap();
    QVERIFY(mapa.PictureVersion() != quieta);
    const std::int64_t tras_relleno = mapa.PictureVersion();
    mapa.FillCell(0x53AA00, bsSolid, {2, 2}, psSolid, 0x808080, 1, false, false);  // not drawn
    // Refreshing repaints from the same buffer, so it must not count as a new picture.
    mapa.RefreshMap();
    QCOMPARE(mapa.PictureVersion(), tras_relleno);
    // Cells off the grid give an empty patch, which puts back nothing but the version.
    const TPicturePatch fuera = mapa.TakePatch({{0, 1}, {9, 9}});
    // Column 0 does not exist, and (9, 9) lies past the 8 columns and 5 rows.
    QVERIFY(fuera.area.isEmpty());
    QVERIFY(fuera.styles.empty());
  }
};

// Creates the QApplication that widgets, fonts and the palette need before any slot runs.
QTEST_MAIN(TestHexMap)
#include "test_hexmap.moc"
