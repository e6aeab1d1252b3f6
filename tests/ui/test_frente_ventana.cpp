// The exact front and the front plot from the windows: the parameters window's "Exact" button,
// the plot beside the editor linked to the list and the map, and its overlay against the
// command line's figures.
#include <QScreen>
#include <QtTest>
#include <filesystem>

#include "exacto.h"
#include "fichero_soluciones.h"
#include "gorv.h"
#include "parametros.h"
#include "principal.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

namespace {

QString Q(const std::filesystem::path& ruta) {
  return QString::fromStdString(ruta.string());
}

}  // namespace

class TestFrenteVentana : public VentanaEnPrueba {
  Q_OBJECT

  // The 30 x 30 example map saved in the scratch folder and loaded into the editor.
  void CargarEjemplo() {
    std::filesystem::copy_file(std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc",
                               dir->path() / "hills.mpc");
    QVERIFY(ventana->CargarMapa(Q(dir->path() / "hills.mpc")));
  }

  // "Exact" pressed in the parameters window, which then closes.
  void EjecutarExacto(bool varias_ejecuciones) {
    dialogos->al_mostrar = [varias_ejecuciones](QDialog& ventana_modal) {
      auto* parametros = qobject_cast<TfmrParametrosGORV*>(&ventana_modal);
      QVERIFY(parametros);
      parametros->show();
      parametros->chkVariasEjecuciones->setChecked(varias_ejecuciones);
      parametros->btnEjecutarExacto->click();
      parametros->close();
    };
    ventana->btnEjecutar->click();
  }

  TfrmFrente* AbrirGrafico() {
    ventana->btnGrafico->click();
    return ventana->frmFrente;
  }

  // How many times the exact front has been computed for the plot.
  int CalculosExactos() const { return int(dialogos->progresos.count("Exact front")); }

  // The plot of the example's exact front, with the front shown over it and a point selected.
  TfrmFrente* GraficoConFrente() {
    CargarEjemplo();
    EjecutarExacto(false);
    TfrmFrente* grafico = AbrirGrafico();
    grafico->chkFrenteExacto->setChecked(true);
    ventana->sgSoluciones->setCurrentCell(1, 0);
    return grafico;
  }

  // Two of the example's optimal solutions in a file of their own, listed.
  t_frente_pareto CargarDosOptimas() {
    t_frente_pareto dos = LeerSoluciones(dir->path() / "hills [EXACT].sol").frente;
    dos.soluciones.resize(2);
    dos.num_soluciones = 2;
    EscribirFicheroSoluciones(dir->path() / "two.sol", dos, 0.5);
    dialogos->respuestas.push_back(Q(dir->path() / "two.sol"));
    ventana->btnCargarSoluciones->click();
    return dos;
  }

  static void NadaQueMostrar(TfrmFrente* grafico) {
    QVERIFY(grafico->grafico->Soluciones().empty());
    QVERIFY(grafico->grafico->FrenteExacto().empty());
    QVERIFY(grafico->grafico->NoAlcanzados().empty());
    QCOMPARE(grafico->grafico->Seleccionado(), -1);
    QVERIFY(grafico->txtCalidad->text().isEmpty());
  }

  QString PrimerDetalle() const {
    return ventana->lbDetalleSoluciones->count() ? ventana->lbDetalleSoluciones->item(0)->text()
                                                 : QString();
  }

 private slots:
  void init() { Abrir(); }
  void cleanup() { Cerrar(); }

  void exactWritesAFileTheViewerLoads_data() {
    QTest::addColumn<bool>("varias");
    QTest::newRow("one run") << false;
    QTest::newRow("several runs asked for") << true;
  }
  void exactWritesAFileTheViewerLoads() {
    QFETCH(bool, varias);
    CargarEjemplo();
    EjecutarExacto(varias);
    const auto fichero = dir->path() / "hills [EXACT].sol";
    QVERIFY(std::filesystem::exists(fichero));
    const std::size_t optimas = LeerSoluciones(fichero).frente.soluciones.size();
    QVERIFY(optimas > 1);
    QCOMPARE(std::size_t(ventana->sgSoluciones->rowCount()), optimas);
    QVERIFY(ventana->SolucionesCargadas());
    QCOMPARE(dialogos->mensajes,
             QStringList{QString("%1 Solutions Found and Saved. Close the Parameters Window to "
                                 "see them")
                             .arg(optimas)});
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(ventana->txtInfoLAMBDASol->text(), QString(" 50% speed  -  50% safety"));
  }

  void thePlotIsAWindowBesideTheFixedEditor() {
    CargarEjemplo();
    EjecutarExacto(false);
    TfrmFrente* grafico = AbrirGrafico();
    QVERIFY(grafico != nullptr);
    QVERIFY(grafico->isVisible());
    QVERIFY(grafico->isWindow());
    QCOMPARE(ventana->AreaCliente->size(), QSize(986, 704));
    QCOMPARE(grafico->grafico->Soluciones().size(), std::size_t(ventana->sgSoluciones->rowCount()));
    // A second "Plot" brings the same window forward.
    ventana->btnGrafico->click();
    QCOMPARE(ventana->frmFrente, grafico);
  }

  void clickingAPointSelectsItsRowAndDrawsItsPath() {
    CargarEjemplo();
    EjecutarExacto(false);
    TfrmFrente* grafico = AbrirGrafico();
    const int filas = ventana->sgSoluciones->rowCount();
    QVERIFY(filas > 1);
    QCOMPARE(grafico->grafico->Seleccionado(), 0);
    const int k = filas - 1;
    QTest::mouseClick(grafico->grafico, Qt::LeftButton, Qt::NoModifier,
                      grafico->grafico->PosicionDe(k));
    QCOMPARE(ventana->sgSoluciones->currentRow(), k);
    QCOMPARE(PrimerDetalle(), QString("SOLUTION %1").arg(k));
    QCOMPARE(ventana->CaminosMostrados(), 1);
    const t_camino& camino = ventana->FrenteSoluciones().soluciones[k].camino;
    for (std::size_t i = 1; i + 1 < camino.size(); ++i)
      QCOMPARE(ventana->MapaHEX->GetCellStyle(camino[i].x + 1, camino[i].y + 1).BrushStyle,
               std::uint8_t(bsVertical));

    // Choosing a row in the list highlights its point.
    ventana->sgSoluciones->setCurrentCell(1, 0);
    QCOMPARE(grafico->grafico->Seleccionado(), 1);
  }

  void thePlotFollowsEveryLoad() {
    CargarEjemplo();
    EjecutarExacto(false);
    TfrmFrente* grafico = AbrirGrafico();
    // Another file: two solutions of the exact front's.
    const t_frente_pareto dos = CargarDosOptimas();
    QCOMPARE(grafico->grafico->Soluciones().size(), std::size_t(2));
    QCOMPARE(grafico->grafico->Soluciones()[1],
             QPointF(dos.soluciones[1].ff, dos.soluciones[1].fs));
    ventana->chkModoInfo->setChecked(false);  // a loaded map opens in info mode
    ventana->btnLimpiarMapa->click();
    QVERIFY(grafico->grafico->Soluciones().empty());
  }

  void thePlotOpensInsideTheScreen() {
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    TfrmFrente* grafico = AbrirGrafico();
    QVERIFY(QTest::qWaitForWindowExposed(grafico));
    const QRect pantalla = ventana->screen()->availableGeometry();
    QVERIFY2(pantalla.contains(grafico->frameGeometry()),
             qPrintable(QString("%1,%2 %3x%4 on %5x%6")
                            .arg(grafico->frameGeometry().x())
                            .arg(grafico->frameGeometry().y())
                            .arg(grafico->frameGeometry().width())
                            .arg(grafico->frameGeometry().height())
                            .arg(pantalla.width())
                            .arg(pantalla.height())));
    // Still a plot to read, not a sliver.
    QVERIFY(grafico->grafico->width() >= 300 && grafico->grafico->height() >= 200);
  }

  void clearingTheListClearsThePlot_data() {
    QTest::addColumn<QString>("como");
    QTest::newRow("Clean Map") << "clean";
    QTest::newRow("Clean and Redimension Map, same size") << "resize";
    QTest::newRow("Clean and Redimension Map, another size") << "resize 15";
    QTest::newRow("loading a map of the same size") << "load 30";
    QTest::newRow("loading a map of another size") << "load 45";
  }
  void clearingTheListClearsThePlot() {
    QFETCH(QString, como);
    TfrmFrente* grafico = GraficoConFrente();
    QVERIFY(!grafico->grafico->FrenteExacto().empty());
    QVERIFY(grafico->txtCalidad->text().startsWith("Hypervolume ratio 1.0000"));
    QCOMPARE(grafico->grafico->Seleccionado(), 1);
    const int calculos = CalculosExactos();
    QCOMPARE(calculos, 1);
    if (como == "clean") {
      ventana->chkModoInfo->setChecked(false);  // a loaded map opens in info mode
      ventana->btnLimpiarMapa->click();
    } else if (como.startsWith("resize")) {
      if (como.endsWith("15")) ventana->rbtn15x15->setChecked(true);
      ventana->btnRedimensionarMapa->click();
    } else {
      const char* mapa = como.endsWith("30") ? "hills30.mpc" : "large45.mpc";
      std::filesystem::copy_file(std::filesystem::path(GORV_EXAMPLES_DIR) / mapa,
                                 dir->path() / "other.mpc");
      QVERIFY(ventana->CargarMapa(Q(dir->path() / "other.mpc")));
    }
    QCOMPARE(ventana->sgSoluciones->rowCount(), 0);
    NadaQueMostrar(grafico);
    // Nothing was computed for the emptied list, from the previous map's file or another.
    QCOMPARE(CalculosExactos(), calculos);
    QVERIFY(dialogos->errores.isEmpty());
    // The choice to see the front stays, for the next solutions listed.
    QVERIFY(grafico->chkFrenteExacto->isChecked());
  }

  void theNextSolutionsAreComparedAfterAClear() {
    TfrmFrente* grafico = GraficoConFrente();
    ventana->btnRedimensionarMapa->click();
    NadaQueMostrar(grafico);
    // The map is loaded again and solutions listed: the front is computed for them.
    QVERIFY(ventana->CargarMapa(Q(dir->path() / "hills.mpc")));
    CargarDosOptimas();
    QCOMPARE(grafico->grafico->Soluciones().size(), std::size_t(2));
    QVERIFY(!grafico->grafico->FrenteExacto().empty());
    QVERIFY(grafico->txtCalidad->text().endsWith("2 of 2 solutions optimal"));
    QCOMPARE(CalculosExactos(), 2);
  }

  void theOptimaNotListedAreMarkedMissed() {
    TfrmFrente* grafico = GraficoConFrente();
    // Every optimum listed: none missed.
    QVERIFY(grafico->grafico->NoAlcanzados().empty());
    QCOMPARE(grafico->grafico->Leyenda().last(), QString("Optimal points missed (0)"));
    CargarDosOptimas();
    const std::vector<QPointF>& frente = grafico->grafico->FrenteExacto();
    const std::vector<QPointF>& perdidos = grafico->grafico->NoAlcanzados();
    QCOMPARE(perdidos.size(), frente.size() - 2);
    for (const QPointF& p : perdidos) {
      QVERIFY(std::find(frente.begin(), frente.end(), p) != frente.end());
      for (const QPointF& listado : grafico->grafico->Soluciones()) QVERIFY(p != listado);
    }
    QCOMPARE(grafico->grafico->Leyenda().last(),
             QString("Optimal points missed (%1)").arg(perdidos.size()));
  }

  void aRefusedLoadStopsOfferingThePlottedSolutions() {
    TfrmFrente* grafico = GraficoConFrente();
    const std::size_t puntos = grafico->grafico->Soluciones().size();
    dialogos->respuestas.push_back(Q(dir->path() / "missing.sol"));
    ventana->btnCargarSoluciones->click();
    QCOMPARE(dialogos->errores.size(), 1);
    // The list stays on screen, and so do its points and front, but neither offers them.
    QVERIFY(!ventana->SolucionesCargadas());
    QCOMPARE(grafico->grafico->Soluciones().size(), puntos);
    QVERIFY(!grafico->grafico->FrenteExacto().empty());
    QCOMPARE(grafico->grafico->Seleccionado(), -1);
    QTest::mouseClick(grafico->grafico, Qt::LeftButton, Qt::NoModifier,
                      grafico->grafico->PosicionDe(2));
    QCOMPARE(grafico->grafico->Seleccionado(), -1);
    QCOMPARE(ventana->CaminosMostrados(), 0);
  }

  void zoomingThePlotKeepsItLinkedToTheList() {
    TfrmFrente* grafico = GraficoConFrente();
    TGraficoFrente* g = grafico->grafico;
    QVERIFY(g->Soluciones().size() >= 2);
    const int k = 0;
    // Zoomed to the rectangle around two neighbouring points.
    const QRect alrededor =
        QRect(g->PosicionDe(k), g->PosicionDe(k + 1)).normalized().adjusted(-12, -12, 12, 12);
    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, alrededor.topLeft());
    QTest::mouseMove(g, alrededor.center());
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, alrededor.bottomRight());
    QVERIFY(g->Ampliado());
    QVERIFY(g->PosicionDe(k) != QPoint(-1, -1) && g->PosicionDe(k + 1) != QPoint(-1, -1));
    QCOMPARE(ventana->CaminosMostrados(), 0);  // a drag is no click
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->PosicionDe(k));
    QCOMPARE(ventana->sgSoluciones->currentRow(), k);
    QCOMPARE(ventana->CaminosMostrados(), 1);
    // New solutions show their whole front.
    CargarDosOptimas();
    QVERIFY(!g->Ampliado());
  }

  void theOverlayAgreesWithTheCommandLine() {
    CargarEjemplo();
    // A short GORV run's file, listed and plotted.
    t_parametros_gorv p;
    p.fichero_mapa = (dir->path() / "hills.mpc").string();
    p.fichero_soluciones = (dir->path() / "gorv.sol").string();
    p.num_iteraciones = 20;
    p.varias_ejecuciones = true;
    MessageRecorder mensajes;
    QVERIFY(EjecutarGORV(p, ventana->Configuracion(), mensajes, nullptr).num_soluciones > 0);
    dialogos->respuestas.push_back(Q(dir->path() / "gorv.sol"));
    ventana->btnCargarSoluciones->click();
    TfrmFrente* grafico = AbrirGrafico();
    grafico->chkFrenteExacto->setChecked(true);
    QVERIFY(!grafico->grafico->FrenteExacto().empty());

    const Outcome calidad = RunProgram(GORV_CLI, dir->path(), "quality hills.mpc gorv.sol --csv");
    QCOMPARE(calidad.status, 0);
    const std::vector<std::string> fila = Split(Split(calidad.output, '\n')[2], ',');
    QCOMPARE(fila.size(), std::size_t(8));
    const QString esperado = QString("Hypervolume ratio %1 - %2 of %3 solutions optimal")
                                 .arg(std::stod(fila[4]), 0, 'f', 4)
                                 .arg(QString::fromStdString(fila[2]))
                                 .arg(QString::fromStdString(fila[1]));
    QCOMPARE(grafico->txtCalidad->text(), esperado);
  }

  void anUnsavedMapHasNoExactFront() {
    // Solutions listed over a map never saved or loaded.
    t_frente_pareto una;
    t_celda celda = CeldaVacia();
    una.soluciones = {{3, 4, 0, 0, {celda, celda}}};
    una.num_soluciones = 1;
    EscribirFicheroSoluciones(dir->path() / "one.sol", una, 0.5);
    QVERIFY(ventana->CargarSoluciones(Q(dir->path() / "one.sol")));
    TfrmFrente* grafico = AbrirGrafico();
    grafico->chkFrenteExacto->setChecked(true);
    QVERIFY(grafico->txtCalidad->text().startsWith("Save or load the map first"));
    QVERIFY(grafico->grafico->FrenteExacto().empty());
  }

  void withNothingListedNothingIsComputed() {
    CargarEjemplo();
    TfrmFrente* grafico = AbrirGrafico();
    grafico->chkFrenteExacto->setChecked(true);
    NadaQueMostrar(grafico);
    QCOMPARE(CalculosExactos(), 0);
  }
};

QTEST_MAIN(TestFrenteVentana)
#include "test_frente_ventana.moc"
