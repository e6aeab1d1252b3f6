// The front plot and its window, headless: clicks go to the pixels the plot reports for its
// points, highlights are read back from grabbed images, and the exact front comes from a
// counting stand-in for the owner's computation.
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "grafico_frente.h"
#include "ventana_frente.h"

using Puntos = std::vector<QPointF>;
Q_DECLARE_METATYPE(Puntos)

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_ = std::numeric_limits<double>::infinity();

// Five trade-offs between the costs, far apart on any reasonable plot.
Puntos Frente() {
  return {{1, 9}, {2, 5}, {4, 4}, {7, 2}, {10, 1}};
}

bool Finito(const QPointF& p) {
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

void Pulsar(QWidget* w, QPoint donde, Qt::MouseButton boton = Qt::LeftButton) {
  QTest::mouseClick(w, boton, Qt::NoModifier, donde);
}

}  // namespace

class TestGraficoFrente : public QObject {
  Q_OBJECT

  // A plot of a fixed size holding `puntos`. Clicks and grabs need it laid out, not shown.
  static std::unique_ptr<TGraficoFrente> Grafico(const Puntos& puntos = Frente()) {
    auto g = std::make_unique<TGraficoFrente>();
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
    QTest::newRow("second, 3 px right") << 1 << QPoint(3, 0);
    QTest::newRow("fourth, 3 px up and left") << 3 << QPoint(-3, -3);
  }
  void clickingAPointEmitsAndSelectsIt() {
    QFETCH(int, indice);
    QFETCH(QPoint, desvio);
    auto g = Grafico();
    QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
    Pulsar(g.get(), g->PosicionDe(indice) + desvio);
    QCOMPARE(pulsados.count(), 1);
    QCOMPARE(pulsados.at(0).at(0).toInt(), indice);
    QCOMPARE(g->Seleccionado(), indice);
  }

  void clickingAwayFromThePointsEmitsNothing_data() {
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
    g->Seleccionar(1);
    const QRectF area = g->AreaDibujo();
    QPoint punto;
    if (donde == "below") punto = g->PosicionDe(2) + QPoint(0, 15);
    if (donde == "between") punto = (g->PosicionDe(0) + g->PosicionDe(1)) / 2;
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
    QTest::newRow("past the end") << 5;
    QTest::newRow("far past the end") << 1000;
    QTest::newRow("negative") << -7;
  }
  void selectingWithoutASolutionSelectsNone() {
    QFETCH(int, indice);
    auto g = Grafico();
    g->Seleccionar(2);
    g->Seleccionar(indice);
    QCOMPARE(g->Seleccionado(), -1);
  }

  void newSolutionsClearTheSelection() {
    auto g = Grafico();
    g->Seleccionar(3);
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
      for (int j = 0; j < int(puntos.size()); ++j) {
        const QPoint pj = g->PosicionDe(j);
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
    QVERIFY(std::abs(ahora1.x() - ahora0.x()) < std::abs(antes1.x() - antes0.x()) / 3);
    QVERIFY(std::abs(ahora1.y() - ahora0.y()) < std::abs(antes1.y() - antes0.y()) / 3);
    QVERIFY(ahora0.x() < ahora1.x() && ahora0.y() < ahora1.y());
    QVERIFY(g->AreaDibujo().contains(ahora0) && g->AreaDibujo().contains(ahora1));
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
    QTest::newRow("all equal") << Puntos{{3, 3}, {3, 3}, {3, 3}};
    QTest::newRow("equal ff") << Puntos{{2, 1}, {2, 5}, {2, 9}};
    QTest::newRow("NaN among them") << Puntos{{1, 5}, {nan_, 2}, {3, nan_}, {5, 1}};
    QTest::newRow("infinities among them") << Puntos{{inf_, 1}, {1, 5}, {-inf_, -inf_}, {5, 1}};
    QTest::newRow("nothing finite") << Puntos{{nan_, nan_}, {inf_, 2}};
    QTest::newRow("huge") << Puntos{{1e7, 2e7}, {3e7, 1e7}, {1e7, 1e7}};
    QTest::newRow("huge and tiny") << Puntos{{1e7, 1e-7}, {1e-7, 1e7}};
    QTest::newRow("near the double limits") << Puntos{{-1e308, 1e308}, {1e308, -1e308}};
    QTest::newRow("almost equal") << Puntos{{1e7, 1e7}, {1e7 + 1e-6, 1e7 - 1e-6}};
  }
  void awkwardInputsAreDrawnSafely() {
    QFETCH(Puntos, puntos);
    auto g = Grafico(puntos);
    for (bool con_frente : {false, true}) {
      if (con_frente) g->PonerFrenteExacto(puntos);
      const QImage imagen = g->grab().toImage();
      QCOMPARE(imagen.size(), g->size());
      // The axes are drawn even with nothing to show.
      QVERIFY(imagen.pixel(g->AreaDibujo().bottomLeft().toPoint()) != QColor(Qt::white).rgb());
      for (int i = 0; i < int(puntos.size()); ++i) {
        const QPoint p = g->PosicionDe(i);
        if (!Finito(puntos[i])) {
          QCOMPARE(p, QPoint(-1, -1));
          continue;
        }
        QVERIFY2(g->rect().contains(p),
                 qPrintable(QString("point %1 at %2,%3").arg(i).arg(p.x()).arg(p.y())));
        // A click there picks the first point drawn on that pixel.
        int esperado = i;
        while (esperado > 0 && g->PosicionDe(esperado - 1) == p) --esperado;
        for (int j = 0; j < esperado; ++j)
          if (g->PosicionDe(j) == p) esperado = j;
        QSignalSpy pulsados(g.get(), &TGraficoFrente::PuntoPulsado);
        Pulsar(g.get(), p);
        QCOMPARE(pulsados.count(), 1);
        QCOMPARE(pulsados.at(0).at(0).toInt(), esperado);
      }
      g->Seleccionar(int(puntos.size()) - 1);
      g->grab();
    }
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
    for (double v : {minimo, maximo})
      if (std::isfinite(v)) QVERIFY(e.minimo <= v && v <= e.maximo);
    const double mantisa = e.paso / std::pow(10.0, std::floor(std::log10(e.paso)));
    QVERIFY2(std::abs(mantisa - 1) < 1e-9 || std::abs(mantisa - 2) < 1e-9 ||
                 std::abs(mantisa - 5) < 1e-9,
             qPrintable(QString::number(e.paso)));
    for (double extremo : {e.minimo, e.maximo})
      QVERIFY(std::abs(extremo / e.paso - std::round(extremo / e.paso)) < 1e-6);
    const double marcas = (e.maximo - e.minimo) / e.paso;
    QVERIFY2(marcas >= 2 && marcas <= 12, qPrintable(QString::number(marcas)));
  }

  void tickLabelsReadBackAsTheirValues_data() { scalesUseRoundSteps_data(); }
  void tickLabelsReadBackAsTheirValues() {
    QFETCH(double, minimo);
    QFETCH(double, maximo);
    const t_escala_eje e = EscalaLegible(minimo, maximo);
    QStringList etiquetas;
    for (int i = 0; e.minimo + i * e.paso <= e.maximo + e.paso / 2; ++i) {
      const double v = e.minimo + i * e.paso;
      const QString texto = EtiquetaMarca(v, e.paso);
      bool leido = false;
      const double valor = texto.toDouble(&leido);
      QVERIFY2(leido, qPrintable(texto));
      QVERIFY2(std::abs(valor - v) < e.paso / 10, qPrintable(texto));
      QVERIFY(!texto.startsWith("-0") || valor != 0);
      etiquetas << texto;
    }
    etiquetas.removeDuplicates();
    QVERIFY(etiquetas.size() >= 3);
  }
};

class TestVentanaFrente : public QObject {
  Q_OBJECT

  // A stand-in for the owner's computation, counting its calls; each call names itself in
  // `optimas` so a shown result tells which call made it.
  int llamadas = 0;
  QString error;
  bool lanzar = false;
  const Puntos frente{{1, 8}, {3, 3}, {9, 1}};

  std::unique_ptr<TfrmFrente> Ventana() {
    llamadas = 0;
    error.clear();
    lanzar = false;
    auto v = std::make_unique<TfrmFrente>();
    v->PonerCalculoExacto([this] {
      ++llamadas;
      if (lanzar) throw std::runtime_error("out of memory");
      return t_calidad_frente{frente, 0.87654, llamadas, 5, error};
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
    QVERIFY(v->minimumWidth() < v->maximumWidth() && v->minimumHeight() < v->maximumHeight());
    QVERIFY(v->isAncestorOf(v->grafico));
    // The figures sit under the plot.
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    QVERIFY(v->txtCalidad->geometry().top() >= v->grafico->geometry().bottom());
    QVERIFY(v->grafico->width() > v->width() / 2);
  }

  void checkingComputesAndShowsTheFront_data() {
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
    if (tras_un_exito) {
      v->chkFrenteExacto->setChecked(true);
      QVERIFY(!v->grafico->FrenteExacto().empty());
    }
    error = "The map has no origin";
    lanzar = lanzando;
    if (tras_un_exito)
      v->PonerSoluciones(Frente());
    else
      v->chkFrenteExacto->setChecked(true);
    QCOMPARE(v->txtCalidad->text(), esperado);
    QVERIFY(v->grafico->FrenteExacto().empty());
    QCOMPARE(llamadas, tras_un_exito ? 2 : 1);
  }

  void theWindowPassesOnClicksAndSelection() {
    auto v = Ventana();
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    QSignalSpy pulsados(v.get(), &TfrmFrente::PuntoPulsado);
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
    QCoreApplication::processEvents();
    QVERIFY(v->grafico->width() > antes.width() && v->grafico->height() > antes.height());
    QVERIFY(v->grafico->PosicionDe(4) != punto);
  }
};

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  int fallos = 0;
  {
    TestGraficoFrente grafico;
    fallos += QTest::qExec(&grafico, argc, argv);
  }
  {
    TestVentanaFrente ventana;
    fallos += QTest::qExec(&ventana, argc, argv);
  }
  return fallos;
}

#include "test_grafico_frente.moc"
