// THexMap::FillCells, which paints many fills in bands of pixel rows on several threads,
// against FillCell called once per fill: the same pixels and the same records, whatever the
// number of bands, the pens, the brushes and the screen's device pixel ratio. Run at ratio 1,
// 2 and 1.5 (QT_SCALE_FACTOR), which cuts logical pixels between device rows.
#include <QtTest>
#include <vector>

#include "hexmap.h"
#include "imagen_de_prueba.h"
#include "pixel_differences.h"

namespace {

qreal RatioDeLaPantalla() {
  return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
}

int RecordsThatDiffer(const THexMap& a, const THexMap& b) {
  int n = 0;
  for (int c = 1; c <= a.HexColumns(); ++c)
    for (int r = 1; r <= a.HexRows(); ++r) n += a.GetCellStyle(c, r) != b.GetCellStyle(c, r);
  return n;
}

// A small generator, so that the fills are varied yet the same on every run.
struct Mezcla {
  std::uint32_t estado;
  std::uint32_t operator()(std::uint32_t n) {
    estado = estado * 1664525u + 1013904223u;
    return (estado >> 8) % n;
  }
};

// Every cell of the grid, in an order that jumps about, most twice with different looks (the
// later fill must win where they overlap), with pens up to 6 pixels wide, every brush and pen
// style, and a few fills of cells off the grid whose outlines reach into it or past the buffer.
std::vector<TCellFill> Rellenos(const THexMap& mapa) {
  Mezcla azar{12345};
  std::vector<TCellFill> rellenos;
  const auto uno = [&](QPoint celda) {
    const TColor colores[] = {0x3B649A, 0x00FF00, 0xEF9900, 0x000000, 0xFFFFFF, 0x808080};
    rellenos.push_back({colores[azar(6)], std::uint8_t(azar(8)), celda, std::uint8_t(azar(7)),
                        colores[azar(6)], std::int32_t(azar(7))});
  };
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int r = 1; r <= mapa.HexRows(); ++r)
      for (int c = 1; c <= mapa.HexColumns(); ++c)
        if (vuelta == 0 || azar(3) != 0)
          uno(QPoint(1 + (c * 7 + r) % mapa.HexColumns(), 1 + (r * 5 + c) % mapa.HexRows()));
  for (const QPoint fuera : {QPoint(0, 0), QPoint(0, 3), QPoint(mapa.HexColumns() + 1, 2),
                             QPoint(4, mapa.HexRows() + 1), QPoint(3, 0)})
    uno(fuera);
  return rellenos;
}

using Ajuste = std::function<void(THexMap&)>;

}  // namespace

class TestRellenoEnBandas : public QObject {
  Q_OBJECT

 private slots:
  void manyFillsLookAsEachFillInTurn_data() {
    QTest::addColumn<Ajuste>("ajuste");
    QTest::addColumn<int>("bandas");  // 0: one per core
    const Ajuste editor = [](THexMap& m) {
      m.setHexRadius(12);
      m.setHexColumns(14);
      m.setHexRows(12);
    };
    const Ajuste sin_relieve = [editor](THexMap& m) {
      editor(m);
      m.setHex3d(false);
    };
    const Ajuste grande = [](THexMap& m) {
      m.setHexColumns(6);
      m.setHexRows(5);
    };
    QTest::newRow("one painter") << editor << 1;
    QTest::newRow("2 bands") << editor << 2;
    QTest::newRow("5 bands") << editor << 5;
    QTest::newRow("one band per core") << editor << 0;
    QTest::newRow("61 bands") << editor << 61;
    QTest::newRow("a band per pixel row") << editor << 1000000;
    QTest::newRow("no rim, 9 bands") << sin_relieve << 9;
    QTest::newRow("no rim, a band per pixel row") << sin_relieve << 1000000;
    QTest::newRow("radius 30, 3 bands") << grande << 3;
    QTest::newRow("radius 30, 97 bands") << grande << 97;
  }
  void manyFillsLookAsEachFillInTurn() {
    QFETCH(Ajuste, ajuste);
    QFETCH(int, bandas);
    THexMap en_turno, en_bandas;
    ajuste(en_turno);
    ajuste(en_bandas);
    QCOMPARE(en_bandas.Buffer().devicePixelRatio(), RatioDeLaPantalla());
    const QImage rejilla = en_bandas.Buffer().copy();
    const std::vector<TCellFill> rellenos = Rellenos(en_bandas);

    for (const TCellFill& f : rellenos)
      en_turno.FillCell(f.FillColor, f.BrushStyle, f.Cell, f.PenStyle, f.PenColor, f.PenWidth, true,
                        false);
    en_bandas.setDrawingBands(bandas);
    const std::int64_t version = en_bandas.PictureVersion();
    en_bandas.FillCells(rellenos, false);

    QVERIFY(!PixelDifferences(rejilla, en_bandas.Buffer()).isEmpty());
    QCOMPARE(PixelDifferences(en_turno.Buffer(), en_bandas.Buffer()), QString());
    QCOMPARE(RecordsThatDiffer(en_turno, en_bandas), 0);
    QVERIFY(en_bandas.GetCellStyle(1, 1) != TCellStyle{});
    QVERIFY(en_bandas.PictureVersion() != version);
    // The grid is never painted through its own buffer: clearing still gives the bare grid.
    en_bandas.ClearCells(false);
    QCOMPARE(PixelDifferences(rejilla, en_bandas.Buffer()), QString());
  }

  // Over an image a clear brush lets it show, and the map's cells outnumber its records.
  void manyFillsOverAnImageLookAsEachFillInTurn() {
    CarpetaConImagen carpeta;
    THexMap en_turno, en_bandas;
    MapaSobreImagen(en_turno);
    MapaSobreImagen(en_bandas);
    const std::vector<TCellFill> rellenos = Rellenos(en_bandas);
    for (const TCellFill& f : rellenos)
      en_turno.FillCell(f.FillColor, f.BrushStyle, f.Cell, f.PenStyle, f.PenColor, f.PenWidth, true,
                        false);
    en_bandas.setDrawingBands(7);
    en_bandas.FillCells(rellenos, false);
    QCOMPARE(PixelDifferences(en_turno.Buffer(), en_bandas.Buffer()), QString());
    QCOMPARE(RecordsThatDiffer(en_turno, en_bandas), 0);
  }

  // Inside BeginDrawing and EndDrawing, between fills of the shared painter.
  void manyFillsBetweenSharedPainterFillsKeepTheirOrder() {
    THexMap en_turno, en_bandas;
    for (THexMap* m : {&en_turno, &en_bandas}) {
      m->setHexRadius(12);
      m->setHexColumns(10);
      m->setHexRows(10);
    }
    const std::vector<TCellFill> rellenos = Rellenos(en_bandas);
    const auto antes_y_despues = [](THexMap& m) {
      m.FillCell(0x0000FF, bsSolid, {5, 5}, psSolid, 0x00FFFF, 6, true, false);
    };
    en_turno.BeginDrawing();
    antes_y_despues(en_turno);
    for (const TCellFill& f : rellenos)
      en_turno.FillCell(f.FillColor, f.BrushStyle, f.Cell, f.PenStyle, f.PenColor, f.PenWidth, true,
                        false);
    antes_y_despues(en_turno);
    en_turno.EndDrawing();
    en_bandas.setDrawingBands(4);
    en_bandas.BeginDrawing();
    antes_y_despues(en_bandas);
    en_bandas.FillCells(rellenos, false);
    antes_y_despues(en_bandas);
    en_bandas.EndDrawing();
    QCOMPARE(PixelDifferences(en_turno.Buffer(), en_bandas.Buffer()), QString());
    QCOMPARE(RecordsThatDiffer(en_turno, en_bandas), 0);
  }

  void fillsAreIgnored_data() {
    QTest::addColumn<Ajuste>("ajuste");
    QTest::addColumn<bool>("vacia");  // no fills at all
    QTest::newRow("grid off") << Ajuste([](THexMap& m) { m.setMapGridOn(false); }) << false;
    QTest::newRow("saved map") << Ajuste([](THexMap& m) { m.setUseSavedMap(true); }) << false;
    QTest::newRow("an empty list") << Ajuste([](THexMap&) {}) << true;
  }
  void fillsAreIgnored() {
    QFETCH(Ajuste, ajuste);
    QFETCH(bool, vacia);
    THexMap mapa;
    ajuste(mapa);
    mapa.setDrawingBands(3);
    const QImage antes = mapa.Buffer().copy();
    const std::int64_t version = mapa.PictureVersion();
    mapa.FillCells(vacia ? std::vector<TCellFill>{} : Rellenos(mapa), true);
    QCOMPARE(PixelDifferences(antes, mapa.Buffer()), QString());
    QCOMPARE(mapa.GetCellStyle(1, 1), TCellStyle{});
    QCOMPARE(mapa.PictureVersion(), version);
  }
};

QTEST_MAIN(TestRellenoEnBandas)
#include "test_relleno_en_bandas.moc"
