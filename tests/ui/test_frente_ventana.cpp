// The exact front and the front plot from the windows: the parameters window's "Exact" button,
// the plot beside the editor linked to the list and the map, and its overlay against the
// command line's figures.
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
    QCOMPARE(ventana->size(), QSize(986, 704));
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
    t_frente_pareto dos = LeerSoluciones(dir->path() / "hills [EXACT].sol").frente;
    dos.soluciones.resize(2);
    dos.num_soluciones = 2;
    EscribirFicheroSoluciones(dir->path() / "two.sol", dos, 0.5);
    dialogos->respuestas.push_back(Q(dir->path() / "two.sol"));
    ventana->btnCargarSoluciones->click();
    QCOMPARE(grafico->grafico->Soluciones().size(), std::size_t(2));
    QCOMPARE(grafico->grafico->Soluciones()[1],
             QPointF(dos.soluciones[1].ff, dos.soluciones[1].fs));
    ventana->chkModoInfo->setChecked(false);  // a loaded map opens in info mode
    ventana->btnLimpiarMapa->click();
    QVERIFY(grafico->grafico->Soluciones().empty());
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
    QCOMPARE(fila.size(), std::size_t(7));
    const QString esperado = QString("Hypervolume ratio %1 - %2 of %3 solutions optimal")
                                 .arg(std::stod(fila[4]), 0, 'f', 4)
                                 .arg(QString::fromStdString(fila[2]))
                                 .arg(QString::fromStdString(fila[1]));
    QCOMPARE(grafico->txtCalidad->text(), esperado);
  }

  void anUnsavedMapHasNoExactFront() {
    TfrmFrente* grafico = AbrirGrafico();
    grafico->chkFrenteExacto->setChecked(true);
    QVERIFY(grafico->txtCalidad->text().startsWith("Save or load the map first"));
    QVERIFY(grafico->grafico->FrenteExacto().empty());
  }
};

QTEST_MAIN(TestFrenteVentana)
#include "test_frente_ventana.moc"
