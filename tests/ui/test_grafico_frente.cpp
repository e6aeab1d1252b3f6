// The front plot and its window, headless: clicks go to the pixels the plot reports for its
// points, highlights are read back from grabbed images, and the exact front comes from a
// counting stand-in for the owner's computation.
#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "grafico_frente.h"
#include "ventana_frente.h"

using Puntos = std::vector<QPointF>;
// QTest::addColumn and QFETCH carry cell values through the meta-type system, so the whole vector
// of points has to be registered before a data table can use it as a column.
Q_DECLARE_METATYPE(Puntos)
Q_DECLARE_METATYPE(QRect)

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_ = std::numeric_limits<double>::infinity();

// Five trade-offs between the costs, far apart on any reasonable plot.
Puntos Frente() {
  // ff rises while fs falls, so no point beats another on both costs. The tests lean on this
  // order: index 0 lies at the upper left, index 4 at the lower right, and the opposite corner
  // stays empty.
  return {{1, 9}, {2, 5}, {4, 4}, {7, 2}, {10, 1}};
}

// One NaN or infinite cost is enough to keep a point off the plot, so both coordinates have to
// pass.
bool Finito(const QPointF& p) {
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Positions are in the widget's own pixels. QTest hands the press and the release straight to the
// widget, so it need not be visible.
void Pulsar(QWidget* w, QPoint donde, Qt::MouseButton boton = Qt::LeftButton) {
  QTest::mouseClick(w, boton, Qt::NoModifier, donde);
}

// A press at `desde`, moves through the way to `hasta` and a release there.
void Arrastrar(QWidget* w, QPoint desde, QPoint hasta, Qt::MouseButton boton = Qt::LeftButton) {
  // The moves land at quarters of the way: for a drag of 120 pixels at 30, 60, 90 and 120. The
  // last one is already at the release point, so the rectangle has its final size before the
  // button goes up.
  QTest::mousePress(w, boton, Qt::NoModifier, desde);
  for (int paso = 1; paso <= 4; ++paso) QTest::mouseMove(w, desde + (hasta - desde) * paso / 4);
  QTest::mouseRelease(w, boton, Qt::NoModifier, hasta);
}

// `muescas` notches of the wheel at `donde`: forwards (positive) or backwards.
void Rueda(QWidget* w, QPointF donde, int muescas) {
  // Qt counts 120 units of angle to a notch. All notches travel in one event, so three of them
  // arrive as a single delta of 360 and the plot has to zoom by the size of the delta, not by the
  // number of events.
  QWheelEvent evento(donde, w->mapToGlobal(donde), QPoint(), QPoint(0, 120 * muescas), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
  // Delivery is synchronous: the visible range has already changed when this returns, and the
  // event may live on the stack.
  QApplication::sendEvent(w, &evento);
}

// A double-click as a mouse gives it: a click, then the second press, which arrives as the
// double-click, and its release.
void DobleClic(QWidget* w, QPoint donde) {
  // This first click counts as an ordinary one, so on a point it selects and emits. Tests that
  // double-click on a point therefore expect exactly one signal.
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, donde);
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, donde);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, donde);
}

// The tolerance applies to each axis separately. One pixel absorbs the rounding between
// PosicionDe, which gives whole pixels, and PixelDe, which gives fractions.
bool Cerca(QPointF a, QPointF b, double pixeles = 1.0) {
  return std::abs(a.x() - b.x()) <= pixeles && std::abs(a.y() - b.y()) <= pixeles;
}

bool Igual(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// These rectangles are ranges of costs, not pixels: left and right bound ff, top is the smallest
// fs and bottom the largest. The range's top is therefore what is drawn lowest on the plot.
bool MismoRango(const QRectF& a, const QRectF& b) {
  return Igual(a.left(), b.left()) && Igual(a.right(), b.right()) && Igual(a.top(), b.top()) &&
         Igual(a.bottom(), b.bottom());
}

QString Texto(const QRectF& r) {
  return QString("ff %1 to %2, fs %3 to %4")
      .arg(r.left())
      .arg(r.right())
      .arg(r.top())
      .arg(r.bottom());
}

// How far apart two colours are, the largest difference of their channels.
int Distancia(QRgb a, QRgb b) {
  // The result runs from 0 to 255. For instance the solutions' blue (40, 90, 170) against white
  // differs by 215, 165 and 85, which gives 215.
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

// QTest runs the private slots as tests, and a slot with the suffix _data fills the table for the
// test of the same name, which then runs once for each row. The class has no fields: every test
// builds its own plot, so the order of the tests does not matter.
class TestGraficoFrente : public QObject {
  Q_OBJECT

  // A plot of a fixed size holding `puntos`. Clicks and grabs need it laid out, not shown.
  static std::unique_ptr<TGraficoFrente> Grafico(const Puntos& puntos = Frente()) {
    // The widget has no parent, so the returned pointer is its only owner. A spy or an image taken
    // from it must be declared after it if it still refers to the plot.
    auto g = std::make_unique<TGraficoFrente>();
    // A hidden widget takes its new size at once, although its resize event waits until it is
    // shown. The pixel offsets in the tests below are chosen for this size.
    g->resize(400, 300);
    g->PonerSoluciones(puntos);
    return g;
  }

 private slots:
  // Clicking.

  void clickingAPointEmitsAndSelectsIt_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QPoint>("desvio");
    QTest::newRow("first, on it") << 0 << QPoint(0, 0);
    QTest::newRow("middle, on it") << 2 << QPoint(0, 0);
    QTest::newRow("last, on it") << 4 << QPoint(0, 0);
    // The offsets of this row and the next are about 3 and 4.2 pixels from the point and must
    // still hit it, while the next test expects 15 pixels to miss. The plot's reach may lie
    // anywhere between.
    QTest::newRow("second, 3 px right") << 1 << QPoint(3, 0);
    QTest::newRow("fourth, 3 px up and left") << 3 << QPoint(-3, -3);
  }
  void clickingAPointEmitsAndSelectsIt() {
    QFETCH(int, indice);
    QFETCH(QPoint, desvio);
    auto g = Grafico();
    // The spy records only what is emitted after it is made, so it has to exist before the click.
    QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
    Pulsar(g.get(), g->PosicionDe(indice) + desvio);
    QCOMPARE(pulsados.count(), 1);
    QCOMPARE(pulsados.at(0).at(0).toInt(), indice);
    QCOMPARE(g->Seleccionado(), indice);
  }

  void clickingAwayFromThePointsEmitsNothing_data() {
    // The places are given by name because their pixels depend on a plot, and none exists yet
    // while the table is being filled.
    QTest::addColumn<QString>("donde");
    QTest::addColumn<int>("boton");
    QTest::newRow("15 px below a point") << "below" << int(Qt::LeftButton);
    QTest::newRow("halfway between two points") << "between" << int(Qt::LeftButton);
    QTest::newRow("empty corner of the plot") << "corner" << int(Qt::LeftButton);
    QTest::newRow("in the axis margin") << "margin" << int(Qt::LeftButton);
    QTest::newRow("right button on a point") << "on" << int(Qt::RightButton);
  }
  void clickingAwayFromThePointsEmitsNothing() {
    QFETCH(QString, donde);
    QFETCH(int, boton);
    auto g = Grafico();
    // With a point already selected, the last check tells that a miss leaves the selection alone.
    // Starting from none could not tell a kept selection from a cleared one.
    g->Seleccionar(1);
    const QRectF area = g->AreaDibujo();
    QPoint punto;
    if (donde == "below") punto = g->PosicionDe(2) + QPoint(0, 15);
    if (donde == "between") punto = (g->PosicionDe(0) + g->PosicionDe(1)) / 2;
    // This is three pixels inside the upper right corner, which the falling front leaves empty.
    if (donde == "corner") punto = area.topLeft().toPoint() + QPoint(area.width() - 3, 3);
    if (donde == "margin") punto = QPoint(2, g->height() - 2);
    if (donde == "on") punto = g->PosicionDe(3);
    QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
    Pulsar(g.get(), punto, Qt::MouseButton(boton));
    QCOMPARE(pulsados.count(), 0);
    QCOMPARE(g->Seleccionado(), 1);
  }

  void identicalPointsPickTheFirstIndex() {
    auto g = Grafico({{5, 1}, {3, 3}, {1, 5}, {3, 3}, {3, 3}});
    // Points 1, 3 and 4 have equal costs and so share a pixel. The click below is aimed through
    // index 4 and must still report 1, the lowest of them.
    QCOMPARE(g->PosicionDe(3), g->PosicionDe(1));
    QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
    Pulsar(g.get(), g->PosicionDe(4));
    QCOMPARE(pulsados.count(), 1);
    QCOMPARE(pulsados.at(0).at(0).toInt(), 1);
  }

  // Selection.

  void selectingHighlightsThePoint_data() {
    QTest::addColumn<int>("indice");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 2;
    QTest::newRow("last") << 4;
  }
  void selectingHighlightsThePoint() {
    QFETCH(int, indice);
    auto g = Grafico();
    // The picture without a selection is the reference for the whole test: the chosen point must
    // differ from it, the other points must not, and clearing the selection must bring it back
    // pixel for pixel.
    const QImage sin_seleccion = g->grab().toImage();
    g->Seleccionar(indice);
    QCOMPARE(g->Seleccionado(), indice);
    const QImage con_seleccion = g->grab().toImage();
    const QPoint p = g->PosicionDe(indice);
    QVERIFY(con_seleccion.pixel(p) != sin_seleccion.pixel(p));
    // Only that point changes: the others look as before.
    for (int i = 0; i < int(Frente().size()); ++i)
      if (i != indice)
        QCOMPARE(con_seleccion.pixel(g->PosicionDe(i)), sin_seleccion.pixel(g->PosicionDe(i)));
    g->Seleccionar(-1);
    QCOMPARE(g->Seleccionado(), -1);
    QCOMPARE(g->grab().toImage(), sin_seleccion);
  }

  void selectingWithoutASolutionSelectsNone_data() {
    QTest::addColumn<int>("indice");
    // The five points have indices 0 to 4, so 5 is the first one without a solution.
    QTest::newRow("past the end") << 5;
    QTest::newRow("far past the end") << 1000;
    QTest::newRow("negative") << -7;
  }
  void selectingWithoutASolutionSelectsNone() {
    QFETCH(int, indice);
    auto g = Grafico();
    // Selecting a real point first shows that an index without a solution clears the selection
    // instead of being ignored, unlike a click on empty ground, which keeps it.
    g->Seleccionar(2);
    g->Seleccionar(indice);
    QCOMPARE(g->Seleccionado(), -1);
  }

  void newSolutionsClearTheSelection() {
    auto g = Grafico();
    g->Seleccionar(3);
    // Even the same points loaded again clear the selection, since an index means nothing once the
    // list it refers to has been replaced.
    g->PonerSoluciones(Frente());
    QCOMPARE(g->Seleccionado(), -1);
  }

  // Placement.

  void pointsLieInTheirCostsOrder_data() {
    QTest::addColumn<Puntos>("puntos");
    QTest::newRow("small costs") << Frente();
    QTest::newRow("costs near 1e7") << Puntos{{1.0e7, 3.0e7}, {1.5e7, 2.0e7}, {2.5e7, 1.2e7}};
    QTest::newRow("negative costs") << Puntos{{-10, -1}, {-4, -3}, {-1, -9}};
    QTest::newRow("close fractions") << Puntos{{0.101, 0.109}, {0.104, 0.103}, {0.109, 0.101}};
    // The order must hold on each axis by itself, so it may not depend on the points forming a
    // front.
    QTest::newRow("not a front") << Puntos{{1, 1}, {5, 5}, {3, 8}, {8, 3}};
  }
  void pointsLieInTheirCostsOrder() {
    QFETCH(Puntos, puntos);
    auto g = Grafico(puntos);
    const QRectF area = g->AreaDibujo();
    QVERIFY(QRectF(g->rect()).contains(area));
    for (int i = 0; i < int(puntos.size()); ++i) {
      const QPoint pi = g->PosicionDe(i);
      QVERIFY2(area.contains(pi), qPrintable(QString("point %1").arg(i)));
      // Each pair is met in both orders, so testing only for smaller covers larger too. Equal
      // costs demand nothing, but different ones must land on different pixels, which the spacing
      // of the rows allows at this size.
      for (int j = 0; j < int(puntos.size()); ++j) {
        const QPoint pj = g->PosicionDe(j);
        // Pixel rows count downwards, so the smaller fs has the larger y.
        if (puntos[i].x() < puntos[j].x()) QVERIFY(pi.x() < pj.x());
        if (puntos[i].y() < puntos[j].y()) QVERIFY(pi.y() > pj.y());  // higher up
      }
    }
  }

  void theScaleCoversTheExactFront() {
    auto g = Grafico({{2, 3}, {3, 2}});
    const QPoint antes0 = g->PosicionDe(0), antes1 = g->PosicionDe(1);
    // A front reaching far beyond the solutions squeezes them into part of the plot.
    g->PonerFrenteExacto({{0, 20}, {20, 0}});
    const QPoint ahora0 = g->PosicionDe(0), ahora1 = g->PosicionDe(1);
    // The solutions are 1 apart on each axis. Once the scale has to reach from 0 to 20, that step
    // takes at most a twentieth of the drawing area, far below the third allowed here.
    QVERIFY(std::abs(ahora1.x() - ahora0.x()) < std::abs(antes1.x() - antes0.x()) / 3);
    QVERIFY(std::abs(ahora1.y() - ahora0.y()) < std::abs(antes1.y() - antes0.y()) / 3);
    QVERIFY(ahora0.x() < ahora1.x() && ahora0.y() < ahora1.y());
    QVERIFY(g->AreaDibujo().contains(ahora0) && g->AreaDibujo().contains(ahora1));
    // Removing the front must undo the scale exactly, so the positions are compared without a
    // tolerance.
    g->PonerFrenteExacto({});
    QCOMPARE(g->PosicionDe(0), antes0);
    QCOMPARE(g->PosicionDe(1), antes1);
  }

  void theExactFrontIsDrawnOverThePlot() {
    auto g = Grafico();
    const QImage sin_frente = g->grab().toImage();
    // Within the solutions' range, so only the overlay can change the picture.
    g->PonerFrenteExacto({{1, 8}, {3, 3}, {9, 1}});
    QVERIFY(g->grab().toImage() != sin_frente);
    QCOMPARE(g->FrenteExacto().size(), std::size_t(3));
    g->PonerFrenteExacto({});
    QVERIFY(g->FrenteExacto().empty());
    QCOMPARE(g->grab().toImage(), sin_frente);
  }

  void positionsFollowTheWidgetSize() {
    auto g = Grafico();
    const QPoint antes = g->PosicionDe(4);
    // The plot is still hidden here, so positions have to be worked out from the current size and
    // not from something stored when it was last painted.
    g->resize(800, 600);
    QVERIFY(g->PosicionDe(4) != antes);
    QVERIFY(g->PosicionDe(4).x() > antes.x());
    for (int i = 0; i < 5; ++i) QVERIFY(g->AreaDibujo().contains(g->PosicionDe(i)));
    QCOMPARE(g->grab().size(), QSize(800, 600));
  }

  // Awkward inputs.

  void awkwardInputsAreDrawnSafely_data() {
    QTest::addColumn<Puntos>("puntos");
    QTest::newRow("no points") << Puntos{};
    QTest::newRow("one point") << Puntos{{4, 7}};
    QTest::newRow("one point at zero") << Puntos{{0, 0}};
    // Equal costs give both axes a range of zero width, which would divide by zero if it were used
    // as it is.
    QTest::newRow("all equal") << Puntos{{3, 3}, {3, 3}, {3, 3}};
    QTest::newRow("equal ff") << Puntos{{2, 1}, {2, 5}, {2, 9}};
    QTest::newRow("NaN among them") << Puntos{{1, 5}, {nan_, 2}, {3, nan_}, {5, 1}};
    QTest::newRow("infinities among them") << Puntos{{inf_, 1}, {1, 5}, {-inf_, -inf_}, {5, 1}};
    // No finite value is left to build a scale from, yet the axes still have to appear.
    QTest::newRow("nothing finite") << Puntos{{nan_, nan_}, {inf_, 2}};
    QTest::newRow("huge") << Puntos{{1e7, 2e7}, {3e7, 1e7}, {1e7, 1e7}};
    QTest::newRow("huge and tiny") << Puntos{{1e7, 1e-7}, {1e-7, 1e7}};
    // The width of this range is 2e308, more than the largest double of about 1.8e308, so a plain
    // maximum minus minimum overflows to infinity.
    QTest::newRow("near the double limits") << Puntos{{-1e308, 1e308}, {1e308, -1e308}};
    // The costs differ by 1e-6 at 1e7. A double still tells them apart there, its spacing being
    // about 2e-9, but the range is tiny beside its own values.
    QTest::newRow("almost equal") << Puntos{{1e7, 1e7}, {1e7 + 1e-6, 1e7 - 1e-6}};
  }
  void awkwardInputsAreDrawnSafely() {
    QFETCH(Puntos, puntos);
    auto g = Grafico(puntos);
    // The second pass feeds the same awkward points in as the exact front too, so both ways into
    // the scale and the painting are covered.
    for (bool con_frente : {false, true}) {
      if (con_frente) g->PonerFrenteExacto(puntos);
      const QImage imagen = g->grab().toImage();
      QCOMPARE(imagen.size(), g->size());
      // The axes are drawn even with nothing to show.
      QVERIFY(imagen.pixel(g->AreaDibujo().bottomLeft().toPoint()) != QColor(Qt::white).rgb());
      for (int i = 0; i < int(puntos.size()); ++i) {
        const QPoint p = g->PosicionDe(i);
        // Points that cannot be drawn keep their index and report (-1, -1). They are not removed,
        // so the indices after them still match the caller's list.
        if (!Finito(puntos[i])) {
          QCOMPARE(p, QPoint(-1, -1));
          continue;
        }
        QVERIFY2(g->rect().contains(p),
                 qPrintable(QString("point %1 at %2,%3").arg(i).arg(p.x()).arg(p.y())));
        // A click there picks the first point drawn on that pixel.
        int esperado = i;
        while (esperado > 0 && g->PosicionDe(esperado - 1) == p) --esperado;
        // The loop above goes back only through direct neighbours on the same pixel. This one also
        // finds an earlier point with others in between, and setting the limit to j ends it at the
        // lowest such index.
        for (int j = 0; j < esperado; ++j)
          if (g->PosicionDe(j) == p) esperado = j;
        QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
        Pulsar(g.get(), p);
        QCOMPARE(pulsados.count(), 1);
        QCOMPARE(pulsados.at(0).at(0).toInt(), esperado);
      }
      // For an empty list this selects -1, that is, none. In the row with nothing finite it
      // selects a point that is not drawn, and painting has to cope with that as well.
      g->Seleccionar(int(puntos.size()) - 1);
      g->grab();
    }
  }

  // Titles and legend.

  void theAxesAreTitledAsTheListsColumns() {
    QCOMPARE(QString(TGraficoFrente::titulo_x), QString("Resources Cost"));
    QCOMPARE(QString(TGraficoFrente::titulo_y), QString("Health Cost"));
    // The titles are drawn: below the frame and left of its tick labels the picture is not
    // blank.
    auto g = Grafico();
    const QImage imagen = g->grab().toImage();
    const QRectF area = g->AreaDibujo();
    // Tells whether the zone holds any pixel that is not pure white. QRect's right and bottom are
    // the last pixels inside it, hence the inclusive loops.
    const auto tinta = [&](QRect zona) {
      for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
          if (imagen.pixel(x, y) != QColor(Qt::white).rgb()) return true;
      return false;
    };
    // The zones are measured in the plot's own font height, so the test follows whatever font the
    // platform supplies.
    const int alto_letra = g->fontMetrics().height();
    // Under the tick labels, above the legend.
    const int titulo = int(area.bottom()) + 4 + 4 + alto_letra + 4;
    // A strip 40 pixels wide about the middle of the frame, where a centred title must leave ink.
    QVERIFY(tinta(QRect(int(area.center().x()) - 20, titulo, 40, alto_letra)));
    QVERIFY(titulo + alto_letra <= g->CajasLeyenda().front().top());
    // The strip for the vertical axis is the same one turned round: one line of text wide and 40
    // pixels high.
    QVERIFY(tinta(QRect(6, int(area.center().y()) - 20, alto_letra, 40)));
  }

  void theLegendNamesWhatIsDrawn() {
    auto g = Grafico();
    QCOMPARE(g->Leyenda(), QStringList{"Loaded solutions"});
    g->PonerFrenteExacto({{1, 8}, {3, 3}, {9, 1}}, {{1, 8}, {9, 1}});
    QCOMPARE(g->Leyenda(),
             (QStringList{"Loaded solutions", "Exact front", "Optimal points missed (2)"}));
    g->PonerFrenteExacto({{1, 8}, {3, 3}, {9, 1}});
    // With no missed points given, the entry stays and counts 0. It disappears only together with
    // the front.
    QCOMPARE(g->Leyenda().last(), QString("Optimal points missed (0)"));
    g->PonerFrenteExacto({});
    QCOMPARE(g->Leyenda(), QStringList{"Loaded solutions"});
    // It is drawn under the frame, each entry's box holding its sample and its text.
    g->PonerFrenteExacto({{1, 8}, {3, 3}, {9, 1}}, {{1, 8}});
    const QImage imagen = g->grab().toImage();
    const std::vector<QRectF> cajas = g->CajasLeyenda();
    QCOMPARE(int(cajas.size()), 3);
    for (const QRectF& caja : cajas) {
      QVERIFY(caja.top() > g->AreaDibujo().bottom());
      QVERIFY(QRectF(g->rect()).contains(caja));
      int oscuros = 0;
      for (int y = int(caja.top()); y < int(caja.bottom()); ++y)
        for (int x = int(caja.left()); x < int(caja.right()); ++x)
          oscuros += qGray(imagen.pixel(x, y)) < 100;
      // A box that was merely reserved, or held only a pale sample, would not reach this many dark
      // pixels; the text has to be there.
      QVERIFY(oscuros > 20);
    }
    // Only neighbouring entries are compared.
    for (std::size_t i = 1; i < cajas.size(); ++i) QVERIFY(!cajas[i].intersects(cajas[i - 1]));
  }

  // No drawn point lies under the legend, wherever the points are and however the plot is
  // zoomed: a lone solution in the top right corner (as BiAnt's single one), a front filling the
  // whole frame, the exact front and its missed points, many compared files whose entries wrap.
  void noDrawnPointLiesUnderTheLegend_data() {
    QTest::addColumn<Puntos>("puntos");
    QTest::addColumn<int>("ficheros");
    QTest::addColumn<int>("muescas");
    QTest::newRow("a lone point top right") << Puntos{{10, 1}} << 0 << 0;
    QTest::newRow("a lone point, zoomed in about it") << Puntos{{10, 1}} << 0 << 4;
    QTest::newRow("a lone point with the front") << Puntos{{10, 9}} << 0 << 0;
    QTest::newRow("points in every corner") << Puntos{{0, 0}, {0, 10}, {10, 0}, {10, 10}} << 0
                                            << 0;
    QTest::newRow("eight compared files, zoomed")
        << Puntos{{0, 0}, {0, 10}, {10, 0}, {10, 10}} << 8 << 3;
  }
  void noDrawnPointLiesUnderTheLegend() {
    QFETCH(Puntos, puntos);
    QFETCH(int, ficheros);
    QFETCH(int, muescas);
    auto g = Grafico(puntos);
    std::vector<TGraficoFrente::t_serie> series;
    // File k holds (1 + k, 9 - k) and (9, 9). With eight files the first points run from (1, 9) to
    // (8, 2), and the second ones all coincide near the upper right.
    for (int k = 0; k < ficheros; ++k)
      series.push_back({QString("compared_%1.sol").arg(k), {{1.0 + k, 9.0 - k}, {9.0, 9.0}}});
    g->PonerComparados(series);
    g->PonerFrenteExacto({{0, 9}, {5, 5}, {10, 1}}, {{0, 9}});
    QVERIFY(!g->CajasLeyenda().empty());
    // Zooming about the last solution keeps it under the cursor, so it is still in view for the
    // colour check at the end.
    if (muescas != 0) Rueda(g.get(), g->PixelDe(puntos.back()), muescas);
    QCOMPARE(g->Ampliado(), muescas != 0);
    // Every point inside the frame, with the ring of a missed one (the largest mark), and
    // the legend's boxes.
    std::vector<QPointF> dibujados;
    // Pointers avoid copying the two sets. The as_const gives both the same type, which the braced
    // list needs to be deduced.
    for (const Puntos* conjunto : {&std::as_const(puntos), &g->FrenteExacto()})
      for (const QPointF& p : *conjunto) dibujados.push_back(g->PixelDe(p));
    for (const auto& serie : series)
      for (const QPointF& p : serie.puntos) dibujados.push_back(g->PixelDe(p));
    int vistos = 0;
    for (const QPointF& pixel : dibujados) {
      // Zooming leaves some points outside the frame, where they are not drawn and cannot collide.
      // The count makes sure the loop did not skip everything and pass without a check.
      if (!g->AreaDibujo().contains(pixel)) continue;
      ++vistos;
      // The mark is taken as a square reaching 8 pixels to each side of the point.
      const QRectF marca(pixel - QPointF(8, 8), QSizeF(16, 16));
      for (const QRectF& caja : g->CajasLeyenda())
        QVERIFY2(!caja.intersects(marca), qPrintable(QString("a point at %1, %2 under the legend")
                                                         .arg(pixel.x())
                                                         .arg(pixel.y())));
    }
    QVERIFY(vistos > 0);
    // The lone point is seen in its own colour, not the legend's white.
    const QPoint lone = g->PosicionDe(int(puntos.size()) - 1);
    QVERIFY(lone != QPoint(-1, -1));
    // The limit of 40 on each channel leaves room for blending at the edges, while white would be
    // 215 away.
    QVERIFY(Distancia(g->grab().toImage().pixel(lone), QColor(40, 90, 170).rgb()) < 40);
  }

  void comparedFilesHaveTheirOwnColourAndMarker() {
    auto g = Grafico();
    std::vector<TGraficoFrente::t_serie> series;
    // All files hold the same point, since only their names, colours and markers matter here.
    for (int k = 0; k < 30; ++k) series.push_back({QString("f%1.sol").arg(k), {{5, 5}}});
    g->PonerComparados(series);
    // The listed solutions take entry 0, so 30 files make 31 entries and file k is found at k + 1,
    // which is why entry 3 is f2.sol.
    QCOMPARE(g->Leyenda().size(), 31);
    QCOMPARE(g->Leyenda()[3], QString("f2.sol"));
    // No two of the files share both: told apart without colour, and with colour alone.
    for (int a = 0; a < 30; ++a)
      for (int b = a + 1; b < 30; ++b)
        QVERIFY(TGraficoFrente::MarcadorDe(a) != TGraficoFrente::MarcadorDe(b) ||
                TGraficoFrente::ColorDe(a) != TGraficoFrente::ColorDe(b));
    // The first five must differ in both, while the loop above lets two files share a colour or a
    // marker as long as they do not share the pair.
    for (int a = 0; a < 5; ++a)
      for (int b = a + 1; b < 5; ++b)
        QVERIFY(TGraficoFrente::MarcadorDe(a) != TGraficoFrente::MarcadorDe(b) &&
                TGraficoFrente::ColorDe(a) != TGraficoFrente::ColorDe(b));
    // The scale takes them in, and emptying drops them with the listed solutions' name.
    g->PonerComparados({{"far.sol", {{50, 40}}}});
    // The range's bottom is its largest fs, so it has to reach the 40 of the far point.
    QVERIFY(g->RangoCompleto().right() >= 50 && g->RangoCompleto().bottom() >= 40);
    g->PonerNombreSoluciones("listed.sol");
    QCOMPARE(g->Leyenda(), (QStringList{"listed.sol", "far.sol"}));
    // Emptying also forgets the name given above: the legend goes back to the default text.
    g->Vaciar();
    QCOMPARE(g->Leyenda(), QStringList{"Loaded solutions"});
    QVERIFY(g->Comparados().empty());
  }

  void aLiveFrontCountsNothing() {
    auto g = Grafico();
    // Missed points are set first so that the checks below can tell that the live front removes
    // them, along with their legend entry.
    g->PonerFrenteExacto({{1, 8}, {9, 1}}, {{1, 8}});
    g->PonerFrenteSinCuenta({{1, 8}, {9, 1}});
    QCOMPARE(g->Leyenda(), (QStringList{"Loaded solutions", "Live front"}));
    QVERIFY(g->NoAlcanzados().empty());
    QCOMPARE(int(g->FrenteExacto().size()), 2);
  }

  void missedOptimalPointsAreRinged() {
    auto g = Grafico();
    const Puntos exacto{{1, 8}, {3, 3}, {9, 1}};
    g->PonerFrenteExacto(exacto);
    const QImage sin_perdidos = g->grab().toImage();
    g->PonerFrenteExacto(exacto, {{1, 8}, {9, 1}});
    QCOMPARE(g->NoAlcanzados(), (Puntos{{1, 8}, {9, 1}}));
    const QImage con_perdidos = g->grab().toImage();
    // A ring around each missed point, in a colour of its own; none around the attained one.
    const QColor anillo(150, 0, 170);
    // Looks at the pixels between 6 and 8 from the centre and keeps the one closest to the ring's
    // colour. The offset (5, 5) is 7.1 away and counts; (3, 3) is 4.2 away and belongs to the
    // point's own marker. One pixel within 40 of the colour is enough.
    const auto en_anillo = [&](const QImage& imagen, QPointF centro) {
      int menor = 255;
      for (int dy = -9; dy <= 9; ++dy)
        for (int dx = -9; dx <= 9; ++dx) {
          const double r = std::hypot(dx, dy);
          if (r >= 6 && r <= 8)
            menor = std::min(
                menor, Distancia(imagen.pixel(centro.toPoint() + QPoint(dx, dy)), anillo.rgb()));
        }
      return menor < 40;
    };
    for (const QPointF& q : {QPointF(1, 8), QPointF(9, 1)}) {
      QVERIFY(en_anillo(con_perdidos, g->PixelDe(q)));
      // The same spots without missed points must show no such colour, so what was found above
      // comes from the ring and not from the front or the solutions.
      QVERIFY(!en_anillo(sin_perdidos, g->PixelDe(q)));
    }
    QVERIFY(!en_anillo(con_perdidos, g->PixelDe({3, 3})));
    // Without a front there is nothing to miss.
    g->PonerFrenteExacto({}, {{1, 8}});
    QVERIFY(g->NoAlcanzados().empty());
  }

  void emptyingLeavesNothing() {
    auto g = Grafico();
    // The reference is a plot that never held anything. The image is a value of its own and
    // outlives the temporary plot.
    const QImage vacio = Grafico({})->grab().toImage();
    g->PonerFrenteExacto({{1, 8}, {3, 3}, {9, 1}}, {{1, 8}});
    g->Seleccionar(2);
    // With this zoom the plot holds solutions, a front, missed points, a selection and a changed
    // range, so a part that Vaciar forgot would show in one of the checks.
    Rueda(g.get(), g->PosicionDe(2), 2);
    QVERIFY(g->Ampliado());
    g->Vaciar();
    QVERIFY(g->Soluciones().empty());
    QVERIFY(g->FrenteExacto().empty());
    QVERIFY(g->NoAlcanzados().empty());
    QCOMPARE(g->Seleccionado(), -1);
    QVERIFY(!g->Ampliado());
    QCOMPARE(g->Leyenda(), QStringList{"Loaded solutions"});
    QCOMPARE(g->grab().toImage(), vacio);
  }

  // Zoom.

  void theWheelZoomsAboutTheCursor_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("muescas");
    QTest::newRow("one notch on the middle point") << 2 << 1;
    QTest::newRow("three notches on the first point") << 0 << 3;
    QTest::newRow("two notches on the last point") << 4 << 2;
  }
  void theWheelZoomsAboutTheCursor() {
    QFETCH(int, indice);
    QFETCH(int, muescas);
    auto g = Grafico();
    const QRectF todo = g->RangoVisible();
    QCOMPARE(todo, g->RangoCompleto());
    QVERIFY(!g->Ampliado());
    const QPoint cursor = g->PosicionDe(indice);
    // The costs under the cursor have to be read before the wheel turns, because the same pixel
    // could stand for other costs afterwards.
    const QPointF costes = g->CostesEn(cursor);
    Rueda(g.get(), cursor, muescas);
    QVERIFY(g->Ampliado());
    const QRectF vista = g->RangoVisible();
    // Each notch shows 0.8 of the range, still within the whole front's.
    const double esperado = std::pow(0.8, muescas);
    QVERIFY2(Igual(vista.width() / todo.width(), esperado), qPrintable(Texto(vista)));
    QVERIFY2(Igual(vista.height() / todo.height(), esperado), qPrintable(Texto(vista)));
    // Zooming in about a point shrinks the range towards it, so the new range never leaves the old
    // one.
    QVERIFY(todo.contains(vista));
    // The costs under the cursor stay there, and so does the point.
    QVERIFY(Cerca(g->PixelDe(costes), cursor));
    QVERIFY(Cerca(g->PosicionDe(indice), cursor));
    // As many notches back show the whole front again.
    Rueda(g.get(), cursor, -muescas);
    // The range may come back with rounding errors, hence the tolerant comparison. The plot must
    // count it as the whole front all the same, or it would go on reporting itself as zoomed.
    QVERIFY2(MismoRango(g->RangoVisible(), todo), qPrintable(Texto(g->RangoVisible())));
    QVERIFY(!g->Ampliado());
  }

  void zoomingOutNeverGoesBeyondTheWholeFront() {
    auto g = Grafico();
    const QRectF todo = g->RangoCompleto();
    // Turning outwards from the whole front must change nothing, so the range is compared without
    // the tolerant helper.
    Rueda(g.get(), g->PosicionDe(1), -3);
    QCOMPARE(g->RangoVisible(), todo);
    QVERIFY(!g->Ampliado());
    // Zoomed in at a corner and out elsewhere: the range is shifted back inside.
    Rueda(g.get(), g->PosicionDe(0), 4);
    Rueda(g.get(), g->PosicionDe(4), -2);
    QVERIFY(g->Ampliado());
    QVERIFY2(todo.contains(g->RangoVisible()), qPrintable(Texto(g->RangoVisible())));
    // Zooming in far stops at a range still drawn with readable ticks.
    for (int i = 0; i < 200; ++i) Rueda(g.get(), g->PosicionDe(2), 3);
    const QRectF hondo = g->RangoVisible();
    QVERIFY(hondo.width() > 0 && hondo.height() > 0);
    // The zoom may stop earlier than this, but it must keep at least a hundred-thousandth of the
    // full width.
    QVERIFY(hondo.width() >= todo.width() * 1e-5);
    QVERIFY(Cerca(g->PosicionDe(2), g->PixelDe(Frente()[2])));
    QVERIFY(g->AreaDibujo().contains(g->PosicionDe(2)));
    g->grab();
  }

  void aDraggedRectangleZoomsToIt() {
    auto g = Grafico();
    const QRectF todo = g->RangoVisible();
    // Around the second, third and fourth points, leaving out the first and the last.
    const QPoint desde(g->PosicionDe(1).x() - 10, g->PosicionDe(1).y() - 10);
    const QPoint hasta(g->PosicionDe(3).x() + 10, g->PosicionDe(3).y() + 10);
    // Both corners are turned into costs before the drag, while the pixels still belong to the old
    // range.
    const QPointF arriba_izquierda = g->CostesEn(desde), abajo_derecha = g->CostesEn(hasta);
    QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
    Arrastrar(g.get(), desde, hasta);
    QCOMPARE(pulsados.count(), 0);  // a drag selects nothing
    QCOMPARE(g->Seleccionado(), -1);
    QVERIFY(g->Ampliado());
    const QRectF vista = g->RangoVisible();
    QVERIFY2(Igual(vista.left(), arriba_izquierda.x()) && Igual(vista.right(), abajo_derecha.x()),
             qPrintable(Texto(vista)));
    // The vertical ends swap: the lower corner of the drag holds the smaller fs, which is the
    // range's top.
    QVERIFY2(Igual(vista.top(), abajo_derecha.y()) && Igual(vista.bottom(), arriba_izquierda.y()),
             qPrintable(Texto(vista)));
    for (int i : {1, 2, 3}) QVERIFY(g->AreaDibujo().contains(g->PosicionDe(i)));
    // Points outside the visible range report (-1, -1), as those that cannot be drawn do.
    for (int i : {0, 4}) QCOMPARE(g->PosicionDe(i), QPoint(-1, -1));
    // Dragging the other way round zooms to the same rectangle of costs.
    g->VerTodo();
    Arrastrar(g.get(), hasta, desde);
    QVERIFY(MismoRango(g->RangoVisible(), vista));
    // A double-click shows the whole front again.
    DobleClic(g.get(), g->AreaDibujo().center().toPoint());
    QCOMPARE(g->RangoVisible(), todo);
    QVERIFY(!g->Ampliado());
    // The double-click was in the middle of the frame and away from the points, so nothing has
    // been emitted in the whole test.
    QCOMPARE(pulsados.count(), 0);
  }

  void aFlatDragZoomsOneAxis() {
    auto g = Grafico();
    const QRectF todo = g->RangoVisible();
    const QPoint medio = g->AreaDibujo().center().toPoint();
    // The drag is 120 pixels wide but only 2 high. So small a height is not taken as a choice, and
    // the range of fs has to stay whole.
    Arrastrar(g.get(), medio - QPoint(60, 1), medio + QPoint(60, 1));
    QVERIFY(g->Ampliado());
    QVERIFY(g->RangoVisible().width() < todo.width() / 2);
    QVERIFY(Igual(g->RangoVisible().top(), todo.top()) &&
            Igual(g->RangoVisible().bottom(), todo.bottom()));
    g->VerTodo();
    // The other way round: 100 pixels high and 4 wide, so only fs is zoomed.
    Arrastrar(g.get(), medio - QPoint(2, 50), medio + QPoint(2, 50));
    QVERIFY(g->RangoVisible().height() < todo.height() / 2);
    QVERIFY(Igual(g->RangoVisible().left(), todo.left()) &&
            Igual(g->RangoVisible().right(), todo.right()));
  }

  void aPressThatBarelyMovesIsAClick() {
    auto g = Grafico();
    QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
    // Two pixels each way are the tremor of a hand: the release must select the point and leave
    // the range alone.
    Arrastrar(g.get(), g->PosicionDe(3), g->PosicionDe(3) + QPoint(2, 2));
    QCOMPARE(pulsados.count(), 1);
    QCOMPARE(pulsados.at(0).at(0).toInt(), 3);
    QVERIFY(!g->Ampliado());
    // Other buttons neither zoom nor select.
    Arrastrar(g.get(), g->PosicionDe(0), g->PosicionDe(4), Qt::RightButton);
    QVERIFY(!g->Ampliado());
    QCOMPARE(pulsados.count(), 1);
  }

  void zoomedPointsAreStillClicked() {
    auto g = Grafico();
    Rueda(g.get(), g->PosicionDe(2), 2);
    // The second zoom starts from the first, not from the whole front. The positions are worked
    // out before the drag begins, while the first zoom still holds.
    Arrastrar(g.get(), g->PosicionDe(1) - QPoint(8, 8), g->PosicionDe(2) + QPoint(8, 8));
    QVERIFY(g->Ampliado());
    QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
    for (int i : {1, 2}) {
      Pulsar(g.get(), g->PosicionDe(i));
      QCOMPARE(pulsados.count(), 1);
      // Taking the signal out empties the spy, so the count is 1 again on the next turn.
      QCOMPARE(pulsados.takeFirst().at(0).toInt(), i);
      QCOMPARE(g->Seleccionado(), i);
    }
    // A double-click on a point selects it with its first click and shows the whole front.
    DobleClic(g.get(), g->PosicionDe(1));
    QVERIFY(!g->Ampliado());
    QCOMPARE(g->Seleccionado(), 1);
    // The second press of the double-click must not emit again.
    QCOMPARE(pulsados.count(), 1);
  }

  void newDataShowTheWholeFront() {
    auto g = Grafico();
    Rueda(g.get(), g->PosicionDe(2), 2);
    g->PonerSoluciones(Frente());
    QVERIFY(!g->Ampliado());
    // The plot is zoomed again so that the front is tested by itself: new solutions and a new
    // front each have to reset the range.
    Rueda(g.get(), g->PosicionDe(2), 2);
    g->PonerFrenteExacto({{0, 20}, {20, 0}});
    QVERIFY(!g->Ampliado());
    QCOMPARE(g->RangoVisible(), g->RangoCompleto());
  }

  // Uses the same rows as the drawing test, so an input added there is zoomed here as well.
  void zoomingAwkwardInputsIsSafe_data() { awkwardInputsAreDrawnSafely_data(); }
  void zoomingAwkwardInputsIsSafe() {
    QFETCH(Puntos, puntos);
    auto g = Grafico(puntos);
    std::vector<QPoint> antes;
    for (int i = 0; i < int(puntos.size()); ++i) antes.push_back(g->PosicionDe(i));
    const QPoint medio = g->AreaDibujo().center().toPoint();
    Rueda(g.get(), medio, 3);
    // A range that is zero, infinite or NaN would spoil each later conversion between costs and
    // pixels. The row near the double limits is the hardest, as its full width does not fit in a
    // double.
    QVERIFY(std::isfinite(g->RangoVisible().width()) && g->RangoVisible().width() > 0);
    QVERIFY(std::isfinite(g->RangoVisible().height()) && g->RangoVisible().height() > 0);
    g->grab();
    Arrastrar(g.get(), medio - QPoint(40, 30), medio + QPoint(40, 30));
    QVERIFY(g->RangoVisible().width() > 0 && g->RangoVisible().height() > 0);
    g->grab();
    DobleClic(g.get(), medio);
    QVERIFY(!g->Ampliado());
    // After the reset each point is exactly where it was, and those that cannot be drawn report
    // (-1, -1) again.
    for (int i = 0; i < int(puntos.size()); ++i) QCOMPARE(g->PosicionDe(i), antes[i]);
  }

  // Placement of the window beside the editor.

  // The editors below are frames as a window manager draws them round the 986 x 704 client
  // area (a border and a title bar), centred on the screen or moved by hand; the tool column is
  // the frame's left 200 pixels of client. "3840 x 2160 at 2" is that screen in the logical
  // pixels the windows see, the manager's frame being half as wide there.
  void theWindowGoesBesideTheEditorInsideTheScreen_data() {
    QTest::addColumn<QRect>("pantalla");
    QTest::addColumn<QRect>("editor");
    QTest::addColumn<QSize>("ventana");
    QTest::addColumn<QRect>("esperado");
    const QSize plot(482, 424);
    const QRect s1366(0, 0, 1366, 768), s1920(0, 0, 1920, 1080);
    // The editor reaches from 189 to 1177, leaving 189 pixels on either side, too few for the
    // least width of 420. The window therefore ends at the screen's right edge, at 1366 - 420 =
    // 946.
    QTest::newRow("1366 x 768, centred: over the editor's right side at the least size")
        << s1366 << QRect(189, 20, 988, 728) << plot << QRect(946, 20, 420, 424);
    QTest::newRow("1366 x 768, moved to the left edge: the same")
        << s1366 << QRect(0, 20, 988, 728) << plot << QRect(946, 20, 420, 424);
    // The free side is now the left one, but its 378 pixels are too few. Going to the left edge
    // would cover the tools, so the place stays the same.
    QTest::newRow("1366 x 768, moved to the right edge: over the far side, not the tools")
        << s1366 << QRect(378, 20, 988, 728) << plot << QRect(946, 20, 420, 424);
    // The editor ends at 1454 and a gap of 8 pixels follows, so the window starts at 1462. The 458
    // left up to 1920 are less than the 482 wanted but more than 420.
    QTest::newRow("1920 x 1080, centred: shrunk to the room on the right")
        << s1920 << QRect(466, 176, 988, 728) << plot << QRect(1462, 176, 458, 424);
    // Right of the editor 1920 - 1472 = 448 pixels remain, left of it 476 - 8 = 468. Neither holds
    // 482, so the wider side is taken.
    QTest::newRow("1920 x 1080, centred a little right: shrunk on the left")
        << s1920 << QRect(476, 176, 988, 728) << plot << QRect(0, 176, 468, 424);
    QTest::newRow("1920 x 1080, at the left edge: room on the right")
        << s1920 << QRect(0, 176, 988, 728) << plot << QRect(996, 176, 482, 424);
    QTest::newRow("1920 x 1080, at the right edge: room on the left")
        << s1920 << QRect(932, 0, 988, 728) << plot << QRect(442, 0, 482, 424);
    QTest::newRow("3840 x 2160 at 2, centred: shrunk to the room on the right")
        << s1920 << QRect(466, 182, 987, 716) << QSize(481, 412) << QRect(1461, 182, 459, 412);
    // The screen's usable area starts at 30, below the editor's top, so the window is moved down
    // to it.
    QTest::newRow("3840 x 2160 at 2, panel on top, at the left edge")
        << QRect(0, 30, 1920, 1050) << QRect(0, 0, 987, 716) << QSize(481, 412)
        << QRect(995, 30, 481, 412);
    // The room is exact: 1098 + 822 = 1920, so a comparison off by one pixel would fail here.
    QTest::newRow("just room on the right")
        << s1920 << QRect(100, 50, 990, 708) << QSize(1920 - 1098, 404)
        << QRect(1098, 50, 822, 404);
    // Level with the editor the window would end at 700 + 424 = 1124, past the screen, so it goes
    // up to 1080 - 424 = 656.
    QTest::newRow("low editor: raised to fit")
        << s1920 << QRect(100, 700, 990, 708) << plot << QRect(1098, 656, 482, 424);
    QTest::newRow("a screen narrower than the editor: short of the tools")
        << QRect(0, 0, 800, 800) << QRect(0, 0, 988, 728) << plot << QRect(380, 0, 420, 424);
    // At the least width the window would start at 80 and cover the tools, which end at 201. It
    // starts 8 pixels after them instead, at 209, and has to make do with 291.
    QTest::newRow("a screen barely wider than the tools: narrower still")
        << QRect(0, 0, 500, 800) << QRect(0, 0, 988, 728) << plot << QRect(209, 0, 291, 424);
    QTest::newRow("a window larger than the screen")
        << s1366 << QRect(189, 20, 988, 728) << QSize(2000, 1500) << QRect(946, 0, 420, 768);
    QTest::newRow("second screen, room on the right")
        << QRect(1920, 30, 1600, 1170) << QRect(2000, 100, 990, 708) << plot
        << QRect(2998, 100, 482, 424);
    // The screen reaches from 1920 to 3200. Right of the editor 202 pixels remain and left of it
    // 72, so the window takes the last 420 of the screen, and its top goes from 10 to 30.
    // Positions must be counted from the screen's own corner, not from zero.
    QTest::newRow("second screen, no room")
        << QRect(1920, 30, 1280, 994) << QRect(2000, 10, 990, 708) << plot
        << QRect(2780, 30, 420, 424);
  }
  void theWindowGoesBesideTheEditorInsideTheScreen() {
    QFETCH(QRect, pantalla);
    QFETCH(QRect, editor);
    QFETCH(QSize, ventana);
    QFETCH(QRect, esperado);
    const QRect herramientas(editor.left() + 1, editor.top() + 23, 200, 704);
    const QRect lugar = LugarJuntoAlEditor(pantalla, editor, herramientas, ventana);
    QCOMPARE(lugar, esperado);
    QVERIFY(pantalla.contains(lugar));
    // Never over the tools while the screen leaves them room; beside the editor, or at least as
    // large as the least size, before it lies over the editor.
    if (pantalla.right() - herramientas.right() > tamano_minimo_frente.width())
      QVERIFY(!lugar.intersects(herramientas));
    // A window lying over the editor may not be wider than the least width, so as to hide no more
    // than it must. Beside the editor it may not fall below that width, unless it was asked to be
    // smaller.
    if (lugar.intersects(editor))
      QVERIFY(lugar.width() <= tamano_minimo_frente.width());
    else
      QVERIFY(lugar.width() >= std::min(tamano_minimo_frente.width(), ventana.width()));
  }

  void toolsOnTheRightAreKeptClearToo() {
    // The same rule mirrored: an editor whose tools are on its right side is covered from the
    // screen's left edge.
    const QRect editor(189, 20, 988, 728);
    // QRect's right is the last pixel inside, here 1176, so the tools cover 976 to 1175 and leave
    // one pixel of border.
    const QRect herramientas(editor.right() - 200, editor.top() + 23, 200, 704);
    const QRect lugar =
        LugarJuntoAlEditor(QRect(0, 0, 1366, 768), editor, herramientas, QSize(482, 424));
    QCOMPARE(lugar, QRect(0, 20, 420, 424));
    QVERIFY(!lugar.intersects(herramientas));
  }

  // Scales.

  void scalesUseRoundSteps_data() {
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("maximo");
    QTest::newRow("0 to 1") << 0.0 << 1.0;
    QTest::newRow("1 to 9") << 1.0 << 9.0;
    QTest::newRow("odd fractions") << 0.0137 << 0.0893;
    QTest::newRow("negative") << -37.0 << -2.0;
    QTest::newRow("across zero") << -3.3 << 71.0;
    QTest::newRow("near 1e7") << 1.2e7 << 3.7e7;
    QTest::newRow("tiny") << 3e-9 << 8e-9;
    QTest::newRow("equal") << 5.0 << 5.0;
    QTest::newRow("equal at zero") << 0.0 << 0.0;
    QTest::newRow("equal and huge") << 1e7 << 1e7;
    // The two ends may come in either order; the scale still has to run upwards.
    QTest::newRow("reversed") << 10.0 << 2.0;
    QTest::newRow("NaN minimum") << nan_ << 4.0;
    QTest::newRow("infinite maximum") << 2.0 << inf_;
    QTest::newRow("nothing finite") << nan_ << -inf_;
  }
  void scalesUseRoundSteps() {
    QFETCH(double, minimo);
    QFETCH(double, maximo);
    const t_escala_eje e = EscalaLegible(minimo, maximo);
    QVERIFY(std::isfinite(e.minimo) && std::isfinite(e.maximo) && std::isfinite(e.paso));
    QVERIFY(e.paso > 0);
    QVERIFY(e.maximo > e.minimo);
    // The scale must hold each end that is finite. Ends that are NaN or infinite only have to
    // leave the result usable.
    for (double v : {minimo, maximo})
      if (std::isfinite(v)) QVERIFY(e.minimo <= v && v <= e.maximo);
    // Divides the step by its power of ten to get its leading figure. For 0.02 the logarithm is
    // about -1.7, its floor -2, and 0.02 / 0.01 gives 2. Only 1, 2 and 5 are accepted.
    const double mantisa = e.paso / std::pow(10.0, std::floor(std::log10(e.paso)));
    QVERIFY2(std::abs(mantisa - 1) < 1e-9 || std::abs(mantisa - 2) < 1e-9 ||
                 std::abs(mantisa - 5) < 1e-9,
             qPrintable(QString::number(e.paso)));
    // Both ends are whole multiples of the step, so the marks fall on round values. Dividing is
    // not exact, hence the small tolerance.
    for (double extremo : {e.minimo, e.maximo})
      QVERIFY(std::abs(extremo / e.paso - std::round(extremo / e.paso)) < 1e-6);
    // This counts the intervals, one less than the marks: a scale from 0 to 10 in steps of 2 would
    // have 5.
    const double marcas = (e.maximo - e.minimo) / e.paso;
    QVERIFY2(marcas >= 2 && marcas <= 12, qPrintable(QString::number(marcas)));
  }

  void tickLabelsReadBackAsTheirValues_data() { scalesUseRoundSteps_data(); }
  void tickLabelsReadBackAsTheirValues() {
    QFETCH(double, minimo);
    QFETCH(double, maximo);
    const t_escala_eje e = EscalaLegible(minimo, maximo);
    QStringList etiquetas;
    // The half step added to the limit keeps the last mark when rounding puts it just above the
    // maximum. Multiplying by i instead of adding up steps keeps the errors from growing along the
    // axis.
    for (int i = 0; e.minimo + i * e.paso <= e.maximo + e.paso / 2; ++i) {
      const double v = e.minimo + i * e.paso;
      const QString texto = TextoMarca(v, e.paso);
      bool leido = false;
      const double valor = texto.toDouble(&leido);
      QVERIFY2(leido, qPrintable(texto));
      // A tenth of a step is close enough that a label cannot be mistaken for its neighbour's
      // value.
      QVERIFY2(std::abs(valor - v) < e.paso / 10, qPrintable(texto));
      // A label such as -0.5 is fine, but zero must not be written with a sign, as -0 or -0.0.
      QVERIFY(!texto.startsWith("-0") || valor != 0);
      etiquetas << texto;
    }
    // At least two intervals mean at least three marks, and their labels must still differ once
    // duplicates are gone; too few decimals would make them equal.
    etiquetas.removeDuplicates();
    QVERIFY(etiquetas.size() >= 3);
  }
};

class TestVentanaFrente : public QObject {
  Q_OBJECT

  // A stand-in for the owner's computation, counting its calls; each call names itself in
  // `optimas` so a shown result tells which call made it.
  int llamadas = 0;
  // The text each result carries as its error. It is read at the time of the call, so a test can
  // make the next computation fail after an earlier one went well.
  QString error;
  // Makes the call throw instead of returning, so the text in `error` is then never delivered.
  bool lanzar = false;
  const Puntos frente{{1, 8}, {3, 3}, {9, 1}};
  const Puntos perdidos{{1, 8}};

  // The computation is installed before the solutions arrive. The box starts unchecked, so loading
  // them calls nothing and a test begins with a count of 0.
  std::unique_ptr<TfrmFrente> Ventana() {
    llamadas = 0;
    error.clear();
    lanzar = false;
    auto v = std::make_unique<TfrmFrente>();
    v->PonerCalculoExacto([this] {
      // Counted before the throw, so failed calls are included.
      ++llamadas;
      if (lanzar) throw std::runtime_error("out of memory");
      // The call number stands in the place of the optimal solutions, so a second result reads "2
      // of 5". The ratio has one digit more than the window shows, which makes the text test the
      // formatting to four decimals as well.
      return t_calidad_frente{frente, 0.87654, llamadas, 5, error, perdidos};
    });
    v->PonerSoluciones(Frente());
    return v;
  }

  static QString Texto(int optimas) {
    return QString("Hypervolume ratio 0.8765 - %1 of 5 solutions optimal").arg(optimas);
  }

 private slots:
  void theWindowIsASmallNonModalWindow() {
    auto v = Ventana();
    QVERIFY(v->isWindow());
    QVERIFY(!v->isModal());
    QCOMPARE(v->windowTitle(), QString("Pareto Front"));
    QCOMPARE(v->chkFrenteExacto->text(), QString("Show exact front"));
    QVERIFY(!v->chkFrenteExacto->isChecked());
    QVERIFY(v->txtCalidad->text().isEmpty());
    QVERIFY(v->width() >= 300 && v->height() >= 300);
    QVERIFY(v->width() <= 800 && v->height() <= 700);
    // A minimum below the maximum means that the user can resize the window.
    QVERIFY(v->minimumWidth() < v->maximumWidth() && v->minimumHeight() < v->maximumHeight());
    QVERIFY(v->isAncestorOf(v->grafico));
    // The figures sit under the plot.
    v->show();
    // The layout places its widgets when the window is shown, so their geometry can only be
    // compared from here on.
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    QVERIFY(v->txtCalidad->geometry().top() >= v->grafico->geometry().bottom());
    QVERIFY(v->grafico->width() > v->width() / 2);
  }

  void checkingComputesAndShowsTheFront_data() {
    // Qt emits clicked only for the user's clicks but toggled for both ways, so a window that
    // listened to clicked would fail the second row.
    QTest::addColumn<bool>("por_el_usuario");
    QTest::newRow("clicked") << true;
    QTest::newRow("set by the program") << false;
  }
  void checkingComputesAndShowsTheFront() {
    QFETCH(bool, por_el_usuario);
    auto v = Ventana();
    QCOMPARE(llamadas, 0);  // nothing is computed until asked for
    if (por_el_usuario)
      v->chkFrenteExacto->click();
    else
      v->chkFrenteExacto->setChecked(true);
    QCOMPARE(llamadas, 1);
    QCOMPARE(v->grafico->FrenteExacto(), frente);
    QCOMPARE(v->txtCalidad->text(), QString("Hypervolume ratio 0.8765 - 1 of 5 solutions optimal"));
  }

  void eachLoadWhileCheckedComputesAgain() {
    auto v = Ventana();
    v->chkFrenteExacto->setChecked(true);
    v->PonerSoluciones({{2, 2}, {1, 3}});
    QCOMPARE(llamadas, 2);
    // The number in the text shows that the figures come from the second call and are not left
    // over from the first.
    QCOMPARE(v->txtCalidad->text(), Texto(2));
    QCOMPARE(v->grafico->Soluciones(), (Puntos{{2, 2}, {1, 3}}));
    v->PonerSoluciones(Frente());
    QCOMPARE(llamadas, 3);
    QCOMPARE(v->txtCalidad->text(), Texto(3));
    QCOMPARE(v->grafico->FrenteExacto(), frente);
    // Unchecked, loads compute nothing; checking again computes for what is loaded now.
    v->chkFrenteExacto->setChecked(false);
    v->PonerSoluciones({{5, 5}});
    QCOMPARE(llamadas, 3);
    QVERIFY(v->grafico->FrenteExacto().empty());
    v->chkFrenteExacto->setChecked(true);
    QCOMPARE(llamadas, 4);
    QCOMPARE(v->txtCalidad->text(), Texto(4));
  }

  void uncheckingRemovesTheFrontAndTheFigures() {
    auto v = Ventana();
    v->chkFrenteExacto->click();
    QVERIFY(!v->grafico->FrenteExacto().empty());
    v->chkFrenteExacto->click();
    QVERIFY(v->grafico->FrenteExacto().empty());
    QVERIFY(v->txtCalidad->text().isEmpty());
    // Unchecking only clears; the one call is the one made when the box was checked.
    QCOMPARE(llamadas, 1);
  }

  void aFailedComputationShowsWhyAndNoFront_data() {
    QTest::addColumn<bool>("lanzando");
    QTest::addColumn<bool>("tras_un_exito");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("reported") << false << false << "The map has no origin";
    QTest::newRow("reported after a success") << false << true << "The map has no origin";
    QTest::newRow("thrown") << true << false << "out of memory";
  }
  void aFailedComputationShowsWhyAndNoFront() {
    QFETCH(bool, lanzando);
    QFETCH(bool, tras_un_exito);
    QFETCH(QString, esperado);
    auto v = Ventana();
    // A front from an earlier success is put on the plot first, so a failure has to remove it and
    // not merely draw nothing new.
    if (tras_un_exito) {
      v->chkFrenteExacto->setChecked(true);
      QVERIFY(!v->grafico->FrenteExacto().empty());
    }
    // Set only now because Ventana clears it. In the thrown row it is set as well, but the
    // exception comes first, so its text is the one expected.
    error = "The map has no origin";
    lanzar = lanzando;
    if (tras_un_exito)
      v->PonerSoluciones(Frente());
    else
      v->chkFrenteExacto->setChecked(true);
    QCOMPARE(v->txtCalidad->text(), esperado);
    QVERIFY(v->grafico->FrenteExacto().empty());
    // The earlier success adds a call of its own, and a failed computation is not tried again.
    QCOMPARE(llamadas, tras_un_exito ? 2 : 1);
  }

  void theMissedOptimaAreShown() {
    auto v = Ventana();
    v->chkFrenteExacto->setChecked(true);
    QCOMPARE(v->grafico->NoAlcanzados(), perdidos);
    QCOMPARE(v->grafico->Leyenda().last(), QString("Optimal points missed (1)"));
    v->chkFrenteExacto->setChecked(false);
    QVERIFY(v->grafico->NoAlcanzados().empty());
  }

  void emptyingClearsEverythingAndComputesNothing() {
    auto v = Ventana();
    v->chkFrenteExacto->setChecked(true);
    v->Seleccionar(2);
    QCOMPARE(llamadas, 1);
    v->Vaciar();
    QVERIFY(v->grafico->Soluciones().empty());
    QVERIFY(v->grafico->FrenteExacto().empty());
    QVERIFY(v->grafico->NoAlcanzados().empty());
    QCOMPARE(v->grafico->Seleccionado(), -1);
    QVERIFY(v->txtCalidad->text().isEmpty());
    QCOMPARE(llamadas, 1);
    // The choice stays for the next solutions, which are compared as they arrive.
    QVERIFY(v->chkFrenteExacto->isChecked());
    v->PonerSoluciones(Frente());
    QCOMPARE(llamadas, 2);
    QCOMPARE(v->txtCalidad->text(), Texto(2));
  }

  void withoutSolutionsNothingIsComputed() {
    auto v = Ventana();
    v->PonerSoluciones({});
    // Checking the box with nothing loaded must not start the computation.
    v->chkFrenteExacto->setChecked(true);
    QCOMPARE(llamadas, 0);
    QVERIFY(v->grafico->FrenteExacto().empty());
    QVERIFY(v->txtCalidad->text().isEmpty());
    v->chkFrenteExacto->setChecked(false);
    v->PonerSoluciones(Frente());
    v->chkFrenteExacto->setChecked(true);
    // Loading an empty list with the box checked removes the front and the figures without a call,
    // so the count stays at the 1 made just above.
    v->PonerSoluciones({});
    QCOMPARE(llamadas, 1);
    QVERIFY(v->grafico->FrenteExacto().empty());
    QVERIFY(v->txtCalidad->text().isEmpty());
  }

  void theWindowPassesOnClicksAndSelection() {
    auto v = Ventana();
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    QSignalSpy pulsados(v.get(), &TfrmFrente::PuntoPulsado);
    // The click goes to the plot, but the spy listens to the window, which has to pass the index
    // on. The calls below test the other direction, from the window to the plot.
    Pulsar(v->grafico, v->grafico->PosicionDe(3));
    QCOMPARE(pulsados.count(), 1);
    QCOMPARE(pulsados.at(0).at(0).toInt(), 3);
    v->Seleccionar(1);
    QCOMPARE(v->grafico->Seleccionado(), 1);
    v->Seleccionar(-1);
    QCOMPARE(v->grafico->Seleccionado(), -1);
  }

  void thePlotFollowsTheWindowSize() {
    auto v = Ventana();
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    const QSize antes = v->grafico->size();
    const QPoint punto = v->grafico->PosicionDe(4);
    v->resize(v->width() + 200, v->height() + 150);
    // Lets pending layout and resize events reach the plot before its size is read.
    QCoreApplication::processEvents();
    QVERIFY(v->grafico->width() > antes.width() && v->grafico->height() > antes.height());
    QVERIFY(v->grafico->PosicionDe(4) != punto);
  }
};

int main(int argc, char** argv) {
  // Widgets cannot be made without an application object, so it comes before both test objects and
  // outlives them.
  QApplication aplicacion(argc, argv);
  int fallos = 0;
  {
    TestGraficoFrente grafico;
    // The two classes run one after the other, and the second runs even if the first fails. The
    // sum becomes the exit code, which is 0 only when neither had a failure.
    fallos += QTest::qExec(&grafico, argc, argv);
  }
  {
    TestVentanaFrente ventana;
    fallos += QTest::qExec(&ventana, argc, argv);
  }
  return fallos;
}

#include "test_grafico_frente.moc"
