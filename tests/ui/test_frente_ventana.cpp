// The exact front and the front plot from the windows: the parameters window's "Exact" button,
// the plot beside the editor linked to the list and the map, and its overlay against the
// command line's figures.
#include <QFileInfo>
#include <QScreen>
#include <QWindow>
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

// How the question before running a changed map is answered.
enum class Respuesta { guardar, guardar_cancelado, guardar_falla, guardado, cancelar };

QString Q(const std::filesystem::path& ruta) {
  return QString::fromStdString(ruta.string());
}

}  // namespace

class TestFrenteVentana : public VentanaEnPrueba {
  Q_OBJECT

  // The 30 x 30 example map saved in the scratch folder and loaded into the editor.
  void CargarEjemplo() {
    // copy_file without options fails when the target exists, so this helper can run only once for
    // a given folder. The name matters too: the exact search's results are later looked for as
    // "hills [EXACT].sol".
    std::filesystem::copy_file(std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc",
                               dir->path() / "hills.mpc");
    // A failing QVERIFY returns from this helper alone; the calling test goes on, with the failure
    // already recorded.
    QVERIFY(ventana->CargarMapa(Q(dir->path() / "hills.mpc")));
  }

  // "Exact" pressed in the parameters window, which then closes.
  void EjecutarExacto(bool varias_ejecuciones) {
    // The handler must be in place before btnEjecutar is clicked, since that click brings up the
    // window it acts on. It stays stored in dialogos after this function returns, hence the
    // capture by value.
    dialogos->al_mostrar = [varias_ejecuciones](QDialog& ventana_modal) {
      // qobject_cast gives null for any other kind of dialog, and the check below then leaves the
      // handler before the pointer is used.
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
    // Row 1 rather than 0: a plot just opened over a list has point 0 selected, so only a
    // selection that really travelled from the list to the plot gives 1.
    ventana->sgSoluciones->setCurrentCell(1, 0);
    return grafico;
  }

  // Two of the example's optimal solutions in a file of their own, listed.
  t_frente_pareto CargarDosOptimas() {
    // Reads the file that the exact search wrote, so EjecutarExacto must have run first in the
    // same folder.
    t_frente_pareto dos = LeerSoluciones(dir->path() / "hills [EXACT].sol").frente;
    dos.soluciones.resize(2);
    // The count is a separate field from the vector and has to be cut along with it before the
    // front is written.
    dos.num_soluciones = 2;
    EscribirFicheroSoluciones(dir->path() / "two.sol", dos, 0.5);
    // The answer is queued before the click, because the button asks for the file name while the
    // click is being handled.
    dialogos->respuestas.push_back(Q(dir->path() / "two.sol"));
    ventana->btnCargarSoluciones->click();
    return dos;
  }

  // The state of a plot with an empty list: no points, no front, no missed optima, no quality
  // text, and -1 for no selection.
  static void NadaQueMostrar(TfrmFrente* grafico) {
    QVERIFY(grafico->grafico->Soluciones().empty());
    QVERIFY(grafico->grafico->FrenteExacto().empty());
    QVERIFY(grafico->grafico->NoAlcanzados().empty());
    QCOMPARE(grafico->grafico->Seleccionado(), -1);
    QVERIFY(grafico->txtCalidad->text().isEmpty());
  }

  // With no details listed this gives an empty string, so a comparison fails normally instead of
  // reading through the null pointer that item(0) would return.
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
  // Both rows expect the same file, list and single message: asking for several runs makes no
  // difference to the exact search.
  void exactWritesAFileTheViewerLoads() {
    QFETCH(bool, varias);
    CargarEjemplo();
    EjecutarExacto(varias);
    const auto fichero = dir->path() / "hills [EXACT].sol";
    QVERIFY(std::filesystem::exists(fichero));
    // The expected count is read back from the file, so the test holds whatever number of optima
    // the example map has.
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
    // The last row, which differs from the initially selected 0 because there is more than one
    // row; the click therefore has to change the selection.
    const int k = filas - 1;
    QTest::mouseClick(grafico->grafico, Qt::LeftButton, Qt::NoModifier,
                      grafico->grafico->PosicionDe(k));
    QCOMPARE(ventana->sgSoluciones->currentRow(), k);
    // Solutions are numbered from 0 in the details: with 5 rows, the last one is headed "SOLUTION
    // 4".
    QCOMPARE(PrimerDetalle(), QString("SOLUTION %1").arg(k));
    QCOMPARE(ventana->CaminosMostrados(), 1);
    const t_camino& camino = ventana->FrenteSoluciones().soluciones[k].camino;
    // Only the cells between the two ends are checked. Writing i + 1 < size() avoids the unsigned
    // wrap that size() - 1 would give on an empty path. Grid indices are one higher than board
    // ones, so a cell with x 3 and y 4 is looked up at 4, 5.
    for (std::size_t i = 1; i + 1 < camino.size(); ++i)
      QCOMPARE(ventana->MapaHEX->GetCellStyle(camino[i].x + 1, camino[i].y + 1).BrushStyle,
               std::uint8_t(bsVertical));

    // Choosing a row in the list highlights its point.
    ventana->sgSoluciones->setCurrentCell(1, 0);
    // The link also works in this direction, with no click on the plot.
    QCOMPARE(grafico->grafico->Seleccionado(), 1);
  }

  void thePlotFollowsEveryLoad() {
    CargarEjemplo();
    EjecutarExacto(false);
    TfrmFrente* grafico = AbrirGrafico();
    // Another file: two solutions of the exact front's.
    const t_frente_pareto dos = CargarDosOptimas();
    QCOMPARE(grafico->grafico->Soluciones().size(), std::size_t(2));
    // A solution is plotted with ff across and fs up the other axis, in the order of the list.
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
    // It belongs to the editor, so a window manager keeps it above the editor.
    QCOMPARE(grafico->windowHandle()->transientParent(), ventana->windowHandle());
    // On X11 only a dialog or tool window is marked as belonging to another (WM_TRANSIENT_FOR);
    // a plain window's transient parent never reaches the window manager.
    QCOMPARE(grafico->windowType(), Qt::Dialog);
    QVERIFY(grafico->windowFlags() & Qt::WindowMinMaxButtonsHint);
    // Still a plot to read, not a sliver.
    QVERIFY(grafico->grafico->width() >= 300 && grafico->grafico->height() >= 200);
  }

  void clearingTheListClearsThePlot_data() {
    // The text is a small command read by the test: the first word picks the action and a trailing
    // number the size. "resize 15" ticks the 15 x 15 button first, while plain "resize" keeps the
    // current size.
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
    // The list holds the exact front itself, so its ratio to that front is exactly one.
    QVERIFY(grafico->txtCalidad->text().startsWith("Hypervolume ratio 1.0000"));
    QCOMPARE(grafico->grafico->Seleccionado(), 1);
    // Taken before the clear, so that the later comparison shows whether clearing set off another
    // computation.
    const int calculos = CalculosExactos();
    QCOMPARE(calculos, 1);
    if (como == "clean") {
      ventana->chkModoInfo->setChecked(false);  // a loaded map opens in info mode
      ventana->btnLimpiarMapa->click();
    } else if (como.startsWith("resize")) {
      if (como.endsWith("15")) ventana->rbtn15x15->setChecked(true);
      ventana->btnRedimensionarMapa->click();
    } else {
      // "load 30" brings in a map as large as the current one and "load 45" a larger one, covering
      // a load that keeps the grid's size and one that changes it.
      const char* mapa = como.endsWith("30") ? "hills30.mpc" : "large45.mpc";
      // A name of its own, as hills.mpc is already in the folder and copy_file would refuse to
      // replace it.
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
    // Resizing the board left the earlier exact results on disk, so two of them can still be taken
    // from there.
    CargarDosOptimas();
    QCOMPARE(grafico->grafico->Soluciones().size(), std::size_t(2));
    QVERIFY(!grafico->grafico->FrenteExacto().empty());
    QVERIFY(grafico->txtCalidad->text().endsWith("2 of 2 solutions optimal"));
    // One computation when the box was ticked and one for the two solutions just listed; neither
    // the clear nor loading the map with an empty list adds any.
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
    // Both listed solutions come from the front, so exactly two of its points are reached: a front
    // of 7 would leave 5 missed.
    QCOMPARE(perdidos.size(), frente.size() - 2);
    for (const QPointF& p : perdidos) {
      QVERIFY(std::find(frente.begin(), frente.end(), p) != frente.end());
      // Together with the count above, this shows that the missed points are precisely the front
      // without the listed ones.
      for (const QPointF& listado : grafico->grafico->Soluciones()) QVERIFY(p != listado);
    }
    QCOMPARE(grafico->grafico->Leyenda().last(),
             QString("Optimal points missed (%1)").arg(perdidos.size()));
  }

  void aRefusedLoadStopsOfferingThePlottedSolutions() {
    TfrmFrente* grafico = GraficoConFrente();
    const std::size_t puntos = grafico->grafico->Soluciones().size();
    // No such file is ever written, so the load must fail, with one error reported.
    dialogos->respuestas.push_back(Q(dir->path() / "missing.sol"));
    ventana->btnCargarSoluciones->click();
    QCOMPARE(dialogos->errores.size(), 1);
    // The list stays on screen, and so do its points and front, but neither offers them.
    QVERIFY(!ventana->SolucionesCargadas());
    QCOMPARE(grafico->grafico->Soluciones().size(), puntos);
    QVERIFY(!grafico->grafico->FrenteExacto().empty());
    // Point 1 was selected before the refused load, so -1 shows that the selection was withdrawn.
    QCOMPARE(grafico->grafico->Seleccionado(), -1);
    // The points are still drawn, so a click can land on one; it must neither select it nor draw a
    // path.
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
    // The rectangle is normalized because the second point may lie above or to the left of the
    // first, and the margin of 12 pixels keeps both points inside the dragged area.
    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, alrededor.topLeft());
    QTest::mouseMove(g, alrededor.center());
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, alrededor.bottomRight());
    QVERIFY(g->Ampliado());
    // PosicionDe is asked again after the zoom, as the points have moved on screen; (-1, -1) would
    // mean that a point has no position in the view.
    QVERIFY(g->PosicionDe(k) != QPoint(-1, -1) && g->PosicionDe(k + 1) != QPoint(-1, -1));
    QCOMPARE(ventana->CaminosMostrados(), 0);  // a drag is no click
    // Clicking at the position given under the zoom checks that drawing and hit testing use the
    // same scale.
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
    // The run uses the window's own settings, so the search and the plot's comparison start from
    // the same configuration.
    QVERIFY(EjecutarGORV(p, ventana->Configuracion(), mensajes, nullptr).num_soluciones > 0);
    dialogos->respuestas.push_back(Q(dir->path() / "gorv.sol"));
    ventana->btnCargarSoluciones->click();
    TfrmFrente* grafico = AbrirGrafico();
    grafico->chkFrenteExacto->setChecked(true);
    QVERIFY(!grafico->grafico->FrenteExacto().empty());

    // The program runs inside the scratch folder, so plain file names reach the same files that
    // the window loaded by full path.
    const Outcome calidad = RunProgram(GORV_CLI, dir->path(), "quality hills.mpc gorv.sol --csv");
    QCOMPARE(calidad.status, 0);
    // The figures are on the third line of the output, and the field count is checked before the
    // fields are used.
    const std::vector<std::string> fila = Split(Split(calidad.output, '\n')[2], ',');
    QCOMPARE(fila.size(), std::size_t(8));
    // The ratio is rounded to four decimals as the plot shows it, so 0.98768 becomes 0.9877; the
    // optimal count comes from field 2 and the total from field 1.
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
    // One made-up solution with costs 3 and 4 and a two-cell path is enough to fill the list
    // without any search having run.
    una.soluciones = {{3, 4, 0, 0, {celda, celda}}};
    una.num_soluciones = 1;
    EscribirFicheroSoluciones(dir->path() / "one.sol", una, 0.5);
    QVERIFY(ventana->CargarSoluciones(Q(dir->path() / "one.sol")));
    TfrmFrente* grafico = AbrirGrafico();
    grafico->chkFrenteExacto->setChecked(true);
    // The front is computed from the map's file, so without one the quality line asks for it
    // instead of showing figures.
    QVERIFY(grafico->txtCalidad->text().startsWith("Save or load the map first"));
    QVERIFY(grafico->grafico->FrenteExacto().empty());
  }

  // Comparing files in the plot.

  // The example's exact front listed and plotted, with "two.sol" (two of its optima) and
  // "short.sol" (its paths cut short of the target: of another map) beside it.
  TfrmFrente* GraficoParaComparar() {
    CargarEjemplo();
    EjecutarExacto(false);
    t_frente_pareto dos = LeerSoluciones(dir->path() / "hills [EXACT].sol").frente;
    dos.soluciones.resize(2);
    dos.num_soluciones = 2;
    EscribirFicheroSoluciones(dir->path() / "two.sol", dos, 0.5);
    for (t_solucion& s : dos.soluciones) s.camino.pop_back();
    EscribirFicheroSoluciones(dir->path() / "short.sol", dos, 0.5);
    return AbrirGrafico();
  }

  void theListAndThePlotNameTheListedFile() {
    TfrmFrente* grafico = GraficoParaComparar();
    // After a run from the window: its file, above the list and in the legend.
    QCOMPARE(grafico->grafico->Leyenda().front(), QString("hills [EXACT].sol"));
    QVERIFY(ventana->lblFicheroSoluciones->toolTip().endsWith("hills [EXACT].sol"));
    QVERIFY(!ventana->lblFicheroSoluciones->text().isEmpty());
    // The label fits its room, between the list's heading and "Load", whatever the name.
    QVERIFY(ventana->lblFicheroSoluciones->fontMetrics().horizontalAdvance(
                ventana->lblFicheroSoluciones->text()) <= ventana->lblFicheroSoluciones->width());
    QVERIFY(ventana->lblFicheroSoluciones->geometry().left() > 755 + 75);
    QVERIFY(!ventana->lblFicheroSoluciones->geometry().intersects(
        ventana->btnCargarSoluciones->geometry()));
    dialogos->respuestas.push_back(Q(dir->path() / "two.sol"));
    ventana->btnCargarSoluciones->click();
    QCOMPARE(ventana->lblFicheroSoluciones->text(), QString("two.sol"));
    QCOMPARE(grafico->grafico->Leyenda().front(), QString("two.sol"));
    ventana->chkModoInfo->setChecked(false);
    ventana->btnLimpiarMapa->click();
    QVERIFY(ventana->lblFicheroSoluciones->text().isEmpty());
    QCOMPARE(grafico->grafico->Leyenda().front(), QString("Loaded solutions"));
  }

  void addFilesLaysFilesOfTheSameMapOverTheList() {
    TfrmFrente* grafico = GraficoParaComparar();
    grafico->chkFrenteExacto->setChecked(true);
    const int calculos = CalculosExactos();
    dialogos->respuestas_varias.push_back(
        {Q(dir->path() / "two.sol"), Q(dir->path() / "short.sol"), Q(dir->path() / "none.sol")});
    grafico->btnAnadirFicheros->click();
    // The file of another map and the unreadable one refused, each by name; the other added.
    QCOMPARE(dialogos->errores.size(), 2);
    QVERIFY(dialogos->errores[0].contains("short.sol") &&
            dialogos->errores[0].contains("another map"));
    QVERIFY(dialogos->errores[1].contains("none.sol"));
    QCOMPARE(grafico->grafico->Comparados().size(), std::size_t(1));
    QCOMPARE(grafico->grafico->Comparados()[0].puntos.size(), std::size_t(2));
    QCOMPARE(grafico->grafico->Leyenda().mid(0, 3),
             (QStringList{"hills [EXACT].sol", "two.sol", "Exact front"}));
    // Any number of them, the same file twice too; the listed solutions alone are counted.
    dialogos->respuestas_varias.push_back({Q(dir->path() / "two.sol")});
    grafico->btnAnadirFicheros->click();
    QCOMPARE(grafico->grafico->Comparados().size(), std::size_t(2));
    QCOMPARE(grafico->grafico->Leyenda().last(), QString("Optimal points missed (0)"));
    QCOMPARE(CalculosExactos(), calculos);
    // Cancelled, nothing changes; "Remove Files" takes them all off.
    grafico->btnAnadirFicheros->click();
    QCOMPARE(grafico->grafico->Comparados().size(), std::size_t(2));
    QVERIFY(grafico->btnQuitarFicheros->isEnabled());
    grafico->btnQuitarFicheros->click();
    QVERIFY(grafico->grafico->Comparados().empty());
    QVERIFY(!grafico->btnQuitarFicheros->isEnabled());
    // Another map loaded: the files of the old one go with its list.
    dialogos->respuestas_varias.push_back({Q(dir->path() / "two.sol")});
    grafico->btnAnadirFicheros->click();
    QVERIFY(ventana->CargarMapa(Q(dir->path() / "hills.mpc")));
    QVERIFY(grafico->grafico->Comparados().empty());
  }

  void addFilesWithoutASavedMapSaysSo() {
    TfrmFrente* grafico = AbrirGrafico();
    grafico->btnAnadirFicheros->click();
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].startsWith("Save or load the map first"));
    QVERIFY(dialogos->titulos.isEmpty());  // no file was asked for
  }

  // Running a map with changes not saved.

  void runningAChangedMapAsksFirst_data() {
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("ejecuta");
    QTest::addColumn<QString>("mapa_ejecutado");
    QTest::newRow("Save: saved, then run") << int(Respuesta::guardar) << true << "edited.mpc";
    QTest::newRow("Save, its dialog cancelled: no run")
        << int(Respuesta::guardar_cancelado) << false << "";
    QTest::newRow("Save, failing: no run") << int(Respuesta::guardar_falla) << false << "";
    QTest::newRow("Run the saved map") << int(Respuesta::guardado) << true << "hills.mpc";
    QTest::newRow("Cancel: no run") << int(Respuesta::cancelar) << false << "";
  }
  void runningAChangedMapAsksFirst() {
    QFETCH(int, respuesta);
    QFETCH(bool, ejecuta);
    QFETCH(QString, mapa_ejecutado);
    CargarEjemplo();
    // Without changes, no question.
    EjecutarExacto(false);
    QVERIFY(dialogos->preguntas.isEmpty());
    ventana->chkModoInfo->setChecked(false);
    ventana->rbtnCeldaBosque->setChecked(true);
    QTest::mouseClick(ventana->MapaHEX, Qt::LeftButton, Qt::NoModifier,
                      ventana->MapaHEX->ConvertCoords(QPoint(16, 16), 0));
    QVERIFY(ventana->MapaCambiado());
    const auto r = Respuesta(respuesta);
    dialogos->respuestas_pregunta.push_back(
        r == Respuesta::cancelar   ? Dialogos::Respuesta::cancelar
        : r == Respuesta::guardado ? Dialogos::Respuesta::descartar
                                   : Dialogos::Respuesta::guardar);
    if (r == Respuesta::guardar) dialogos->respuestas.push_back(Q(dir->path() / "edited.mpc"));
    if (r == Respuesta::guardar_falla)
      dialogos->respuestas.push_back(Q(dir->path() / "no folder" / "edited.mpc"));
    QString ejecutado;
    dialogos->al_mostrar = [&](QDialog& modal) {
      auto* parametros = qobject_cast<TfmrParametrosGORV*>(&modal);
      QVERIFY(parametros);
      ejecutado = parametros->FicheroMapa;
    };
    const int modales = dialogos->modales;
    ventana->btnEjecutar->click();
    QCOMPARE(dialogos->preguntas,
             QStringList{"The map has changes that are not saved. Save them before running?"});
    QCOMPARE(dialogos->botones_descartar, QStringList{"Run the saved map"});
    QCOMPARE(dialogos->modales - modales, ejecuta ? 1 : 0);
    if (ejecuta) QCOMPARE(QFileInfo(ejecutado).fileName(), mapa_ejecutado);
    QCOMPARE(dialogos->errores.size(), r == Respuesta::guardar_falla ? 1 : 0);
    // Saved, the run's map is the board; else the board keeps its changes.
    QCOMPARE(ventana->MapaCambiado(), r != Respuesta::guardar);
  }

  void withNothingListedNothingIsComputed() {
    CargarEjemplo();
    TfrmFrente* grafico = AbrirGrafico();
    grafico->chkFrenteExacto->setChecked(true);
    NadaQueMostrar(grafico);
    // Ticking the box over an empty list must not start the search, even though the map has a
    // file.
    QCOMPARE(CalculosExactos(), 0);
  }
};

// Supplies main() with a QApplication. The class is declared in a .cpp, so its generated moc code
// has to be included here, after the definition.
QTEST_MAIN(TestFrenteVentana)
#include "test_frente_ventana.moc"
