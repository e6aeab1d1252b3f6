// The live front in the editor window, driven headless: each edit shows the exact front of the
// board as the exact entry computes it from the saved file, the last of a quick series of
// edits wins, undo brings the earlier front back, unchecking leaves no trace, and a board with
// no front says why and shows nothing stale.
#include <QApplication>
#include <QMouseEvent>
#include <QtTest>
#include <bit>
#include <filesystem>

#include "capa_frente_vivo.h"
#include "exacto.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "geometria.h"
#include "map_mouse.h"
#include "principal.h"
#include "test_support.h"
#include "text_fit.h"
#include "ventana_en_prueba.h"

namespace {

// Empty when both fronts hold the same costs, to the bit, and the same paths, in the same
// order; else what differs first.
QString Difference(const std::vector<t_solucion>& a, const std::vector<t_solucion>& b) {
  if (a.size() != b.size()) return QString("%1 routes against %2").arg(a.size()).arg(b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (std::bit_cast<std::uint64_t>(a[k].ff) != std::bit_cast<std::uint64_t>(b[k].ff) ||
        std::bit_cast<std::uint64_t>(a[k].fs) != std::bit_cast<std::uint64_t>(b[k].fs))
      return QString("route %1 costs differ").arg(k);
    if (a[k].camino.size() != b[k].camino.size()) return QString("route %1 lengths differ").arg(k);
    for (std::size_t i = 0; i < a[k].camino.size(); ++i)
      if (a[k].camino[i].x != b[k].camino[i].x || a[k].camino[i].y != b[k].camino[i].y)
        return QString("route %1 step %2 differs").arg(k).arg(i);
  }
  return {};
}

// The board cells beside a cell, as [row, column].
std::vector<std::pair<int, int>> NeighboursOf(const t_tablero& board, const t_celda& cell) {
  std::vector<std::pair<int, int>> cells;
  const int rows = int(board.size());
  const int columns = rows > 0 ? int(board[0].size()) : 0;
  for (int row = cell.y - 1; row <= cell.y + 1; ++row)
    for (int column = cell.x - 1; column <= cell.x + 1; ++column)
      if ((row != cell.y || column != cell.x) &&
          EsVecina(cell.y, cell.x, row, column, rows, columns))
        cells.emplace_back(row, column);
  return cells;
}

enum class Edit { enemyBesideTheFastest, wallAcrossTheFastest, forestOnTheSafest };
enum class Board { noOrigin, noTarget, walledInOrigin, unpaintedCell };

}  // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Board)

class TestFrenteVivo : public VentanaEnPrueba {
  Q_OBJECT

  QString Path(const std::string& name) const {
    return QString::fromStdString((dir->path() / name).string());
  }

  // An example map loaded, editable.
  void LoadExample(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(GORV_EXAMPLES_DIR) / name, dir->path() / name);
    QVERIFY(ventana->CargarMapa(Path(name)));
    ventana->chkModoInfo->setChecked(false);
  }

  void WaitForTheFront() { QTRY_VERIFY_WITH_TIMEOUT(!ventana->FrenteVivoPendiente(), 60000); }

  void TurnOn() {
    ventana->chkFrenteVivo->setChecked(true);
    WaitForTheFront();
  }

  // The board saved and its front computed by the command line's exact entry, fastest first.
  std::vector<t_solucion> FrontOfTheSavedBoard() {
    dialogos->mensajes.clear();
    if (!ventana->GuardarMapa(Path("saved.mpc"))) return {};
    const Outcome exact = RunProgram(GORV_CLI, dir->path(), "exact saved.mpc");
    if (exact.status != 0) return {};
    std::vector<t_solucion> front =
        LeerSoluciones(dir->path() / "saved [EXACT].sol").frente.soluciones;
    std::reverse(front.begin(), front.end());  // the file keeps the safest first
    return front;
  }

  // A cell beside the middle of a route, on neither end nor on the route, that a unit could
  // stand on.
  t_celda BesideTheMiddle(const t_solucion& ruta) const {
    const t_celda& middle = ruta.camino[ruta.camino.size() / 2];
    for (const auto& [row, column] : NeighboursOf(ventana->Mapa(), middle)) {
      const t_celda& cell = ventana->Mapa()[row][column];
      bool on_route = false;
      for (const t_celda& c : ruta.camino) on_route = on_route || (c.x == column && c.y == row);
      if (!on_route && cell.tipo != tipo_obstaculo && cell.contenido == contenido_ninguno)
        return cell;
    }
    return middle;
  }

  void MakeEdit(Edit edit) {
    const std::vector<t_solucion>& front = ventana->FrenteVivo().soluciones;
    switch (edit) {
      case Edit::enemyBesideTheFastest: {
        const t_celda beside = BesideTheMiddle(front.front());
        ventana->rbtnSituacionEnemigo->setChecked(true);
        Click(ventana->MapaHEX, beside.y, beside.x);
        break;
      }
      case Edit::wallAcrossTheFastest: {
        // A stroke of obstacles over three cells of the fastest route, the button released.
        const t_camino& ruta = front.front().camino;
        const std::size_t m = ruta.size() / 2;
        ventana->rbtnCeldaOBSTACULO->setChecked(true);
        QTest::mousePress(ventana->MapaHEX, Qt::LeftButton, Qt::NoModifier,
                          CentreOf(ventana->MapaHEX, ruta[m - 1].y, ruta[m - 1].x));
        SendMove(ventana->MapaHEX, ruta[m].y, ruta[m].x, Qt::LeftButton);
        SendMove(ventana->MapaHEX, ruta[m + 1].y, ruta[m + 1].x, Qt::LeftButton);
        QTest::mouseRelease(ventana->MapaHEX, Qt::LeftButton, Qt::NoModifier,
                            CentreOf(ventana->MapaHEX, ruta[m + 1].y, ruta[m + 1].x));
        break;
      }
      case Edit::forestOnTheSafest: {
        const t_celda& cell = front.back().camino[front.back().camino.size() / 2];
        ventana->rbtnCeldaBosque->setChecked(true);
        ventana->trAltura->setValue(-3);
        Click(ventana->MapaHEX, cell.y, cell.x);
        break;
      }
    }
  }

  // The map panel as shown: the map, and the live front's layer and line over it.
  QImage Picture() const { return ventana->PanelMapa->grab().toImage(); }

 private slots:
  void init() {
    Abrir();
    ventana->show();
  }
  void cleanup() { Cerrar(); }

  void anEditShowsTheFrontOfTheSavedMap_data() {
    QTest::addColumn<QString>("map");
    QTest::addColumn<Edit>("edit");
    QTest::newRow("enemy beside the fastest route") << "hills30.mpc" << Edit::enemyBesideTheFastest;
    QTest::newRow("wall across the fastest route") << "hills30.mpc" << Edit::wallAcrossTheFastest;
    QTest::newRow("forest on the safest route") << "large45.mpc" << Edit::forestOnTheSafest;
    QTest::newRow("enemy on an open map") << "open15.mpc" << Edit::enemyBesideTheFastest;
  }
  void anEditShowsTheFrontOfTheSavedMap() {
    QFETCH(QString, map);
    QFETCH(Edit, edit);
    LoadExample(map.toStdString());
    TurnOn();
    const std::vector<t_solucion> before = ventana->FrenteVivo().soluciones;
    QVERIFY(!before.empty());
    QCOMPARE(Difference(before, FrontOfTheSavedBoard()), QString());

    MakeEdit(edit);
    QVERIFY(ventana->MapaCambiado());
    WaitForTheFront();
    const std::vector<t_solucion>& after = ventana->FrenteVivo().soluciones;
    QVERIFY(!after.empty());
    QVERIFY(!Difference(before, after).isEmpty());  // the edit mattered
    QCOMPARE(Difference(after, FrontOfTheSavedBoard()), QString());

    // Drawn: one line per route through its cells' centres, fastest first.
    const auto& routes = ventana->capaFrenteVivo->Rutas();
    QCOMPARE(routes.size(), after.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
      QCOMPARE(routes[k].centros.size(), after[k].camino.size());
      QCOMPARE(routes[k].centros.back(),
               CentreOf(ventana->MapaHEX, after[k].camino.back().y, after[k].camino.back().x));
    }
    QVERIFY(ventana->capaFrenteVivo->isVisible());
    QCOMPARE(ventana->txtFrenteVivo->text(),
             QString::fromStdString(TextoFrenteVivo(ventana->FrenteVivo())));
  }

  void aQuickSeriesOfEditsEndsWithTheLastBoard() {
    LoadExample("large45.mpc");
    TurnOn();
    // Obstacles painted one click after another without waiting, then a drag of forest.
    ventana->rbtnCeldaOBSTACULO->setChecked(true);
    for (int row = 10; row < 30; row += 2) Click(ventana->MapaHEX, row, 20);
    ventana->rbtnCeldaBosque->setChecked(true);
    QTest::mousePress(ventana->MapaHEX, Qt::LeftButton, Qt::NoModifier,
                      CentreOf(ventana->MapaHEX, 30, 5));
    for (int column = 6; column < 25; ++column)
      SendMove(ventana->MapaHEX, 30, column, Qt::LeftButton);
    QTest::mouseRelease(ventana->MapaHEX, Qt::LeftButton, Qt::NoModifier,
                        CentreOf(ventana->MapaHEX, 30, 24));
    QVERIFY(ventana->FrenteVivoPendiente());
    QSignalSpy shown(ventana.get(), &TfrmMapaGORV::FrenteVivoMostrado);
    WaitForTheFront();
    QVERIFY(!ventana->FrenteVivo().soluciones.empty());
    QCOMPARE(Difference(ventana->FrenteVivo().soluciones, FrontOfTheSavedBoard()), QString());
    // The computation runs one board at a time, so any older board's result would have come
    // first: none was shown.
    QCOMPARE(int(shown.count()), 1);
  }

  void undoAndRedoBringTheirFrontsBack() {
    LoadExample("hills30.mpc");
    TurnOn();
    const std::vector<t_solucion> first = ventana->FrenteVivo().soluciones;
    const QString first_text = ventana->txtFrenteVivo->text();
    MakeEdit(Edit::enemyBesideTheFastest);
    WaitForTheFront();
    const std::vector<t_solucion> second = ventana->FrenteVivo().soluciones;
    QVERIFY(!Difference(first, second).isEmpty());

    ventana->btnDeshacer->click();
    QVERIFY(ventana->FrenteVivoPendiente());
    WaitForTheFront();
    QCOMPARE(Difference(ventana->FrenteVivo().soluciones, first), QString());
    QCOMPARE(ventana->txtFrenteVivo->text(), first_text);
    ventana->btnRehacer->click();
    WaitForTheFront();
    QCOMPARE(Difference(ventana->FrenteVivo().soluciones, second), QString());
  }

  // The costs are shown where they cover no cell at every size the editor offers and at loaded
  // sizes between them: under the grid, which is fitted above the line where it would reach it.
  void theCostLineNeverCoversTheGrid_data() {
    QTest::addColumn<int>("side");
    for (const int side : {10, 15, 30, 45, 14, 37, 50}) QTest::addRow("%d x %d", side, side) << side;
  }
  void theCostLineNeverCoversTheGrid() {
    QFETCH(int, side);
    t_tablero board = PaintedBoard(side, side);
    board[0][0] = CeldaPintada(0, 0, tipo_normal, 0, contenido_origen);
    board[side - 1][side - 1] = CeldaPintada(side - 1, side - 1, tipo_normal, 0, contenido_destino);
    EscribirMapa(dir->path() / "m.mpc", board, side, side);
    ventana->show();
    QVERIFY(ventana->CargarMapa(Path("m.mpc")));
    TurnOn();
    QVERIFY(!ventana->FrenteVivo().soluciones.empty());
    const QString text = QString::fromStdString(TextoFrenteVivo(ventana->FrenteVivo()));

    // The controls lie in the client area under the menu bar.
    QWidget* area = ventana->AreaCliente;
    const QRect panel = ventana->PanelMapa->geometry();
    const QRect grid =
        QRect(ventana->MapaHEX->mapTo(area, QPoint(0, 0)), ventana->MapaHEX->size()) & panel;
    QWidget* shown = ventana->txtFrenteVivo;
    QVERIFY(shown->isVisible());
    QCOMPARE(ventana->txtFrenteVivo->text(), text);
    const QRect where(shown->mapTo(area, QPoint(0, 0)), shown->size());
    QVERIFY2(where.top() > grid.bottom(), qPrintable(QString("the costs at %1,%2 cover the grid")
                                                         .arg(where.x()).arg(where.y())));
    QVERIFY(panel.contains(where));
    // Nothing else of the window lies under them, and their text is whole.
    for (QWidget* control : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (control->isVisible() && control != ventana->PanelMapa)
        QVERIFY2(!control->geometry().intersects(where), control->metaObject()->className());
    TextFit fit;
    fit.Window(ventana.get());
    fit.Line(ventana->txtFrenteVivo);
    QVERIFY2(fit.misfits.isEmpty(), qPrintable(fit.misfits.join('\n')));
    QVERIFY(fit.checked.contains(text));
    // Unchecked, the map takes back the strip: at "fit" the offered sizes are drawn as written.
    ventana->chkFrenteVivo->setChecked(false);
    QCOMPARE(ventana->MapaHEX->Zoom(), ventana->ZoomMapa().ZoomAjustado());
    if (side == 10 || side == 15 || side == 30 || side == 45) QCOMPARE(ventana->MapaHEX->Zoom(), 1.0);
  }

  void uncheckingLeavesThePictureAsItWas() {
    LoadExample("hills30.mpc");
    const QImage without = Picture();
    TurnOn();
    QVERIFY(Picture() != without);  // the routes and the line are drawn
    ventana->chkFrenteVivo->setChecked(false);
    QVERIFY(!ventana->FrenteVivoPendiente());
    QCOMPARE(Picture(), without);
    QVERIFY(ventana->FrenteVivo().soluciones.empty());
    QVERIFY(ventana->capaFrenteVivo->Rutas().empty());
    // An edit with the box unchecked computes nothing and draws no route.
    ventana->rbtnCeldaBosque->setChecked(true);
    Click(ventana->MapaHEX, 5, 5);
    QVERIFY(ventana->MapaCambiado());
    QVERIFY(!ventana->FrenteVivoPendiente());
    QVERIFY(ventana->capaFrenteVivo->Rutas().empty());
    QVERIFY(ventana->txtFrenteVivo->isHidden());
  }

  void uncheckingWhileComputingDropsTheResult() {
    LoadExample("large45.mpc");
    QSignalSpy shown(ventana.get(), &TfrmMapaGORV::FrenteVivoMostrado);
    ventana->chkFrenteVivo->setChecked(true);
    ventana->chkFrenteVivo->setChecked(false);
    QVERIFY(!ventana->FrenteVivoPendiente());
    // The wall goes in unchecked, so only the second front can have it.
    ventana->rbtnCeldaOBSTACULO->setChecked(true);
    for (int row = 0; row < 45; ++row) Click(ventana->MapaHEX, row, 10);
    ventana->chkFrenteVivo->setChecked(true);
    WaitForTheFront();
    // The first computation, made before, would have come before: it was dropped.
    QCOMPARE(int(shown.count()), 1);
    QVERIFY(ventana->FrenteVivo().soluciones.empty());
    QVERIFY(ventana->txtFrenteVivo->text().startsWith("Live front: No path"));
  }

  void theFrontPlotFollows() {
    LoadExample("hills30.mpc");
    ventana->btnGrafico->click();
    TfrmFrente* plot = ventana->frmFrente;
    QVERIFY(plot->grafico->FrenteExacto().empty());
    TurnOn();
    // "Show exact front" governs the live front too.
    QVERIFY(plot->grafico->FrenteExacto().empty());
    QVERIFY(plot->txtCalidad->text().isEmpty());
    plot->chkFrenteExacto->setChecked(true);
    const auto points = [](const std::vector<t_solucion>& front) {
      std::vector<QPointF> p;
      for (const t_solucion& s : front) p.emplace_back(s.ff, s.fs);
      return p;
    };
    QCOMPARE(plot->grafico->FrenteExacto(), points(ventana->FrenteVivo().soluciones));
    MakeEdit(Edit::enemyBesideTheFastest);
    WaitForTheFront();
    QCOMPARE(plot->grafico->FrenteExacto(), points(ventana->FrenteVivo().soluciones));
    QCOMPARE(plot->txtCalidad->text(), ventana->txtFrenteVivo->text());
    ventana->chkFrenteVivo->setChecked(false);
    QVERIFY(plot->grafico->FrenteExacto().empty());
    QVERIFY(plot->txtCalidad->text().isEmpty());
  }

  // With solutions listed the plot counts only while the board is the map they were computed
  // on; a changed board's live front is drawn, said to be of another board, and counts nothing.
  void theLiveFrontCountsOnlyOnTheBoardOfTheSolutions() {
    LoadExample("hills30.mpc");
    TurnOn();
    t_frente_pareto two;
    two.soluciones = {ventana->FrenteVivo().soluciones.front(),
                      ventana->FrenteVivo().soluciones.back()};
    two.num_soluciones = 2;
    const std::size_t optima = ventana->FrenteVivo().soluciones.size();
    QVERIFY(optima > 2);
    EscribirFicheroSoluciones(dir->path() / "two.sol", two, 0.5);
    QVERIFY(ventana->CargarSoluciones(Path("two.sol")));
    ventana->btnGrafico->click();
    TfrmFrente* plot = ventana->frmFrente;
    QVERIFY(plot->grafico->FrenteExacto().empty());
    plot->chkFrenteExacto->setChecked(true);
    const QString missed = QString("Optimal points missed (%1)").arg(optima - 2);
    const QStringList counted{"two.sol", "Exact front", missed};
    QCOMPARE(plot->grafico->Leyenda(), counted);
    const QString figures = plot->txtCalidad->text();
    QVERIFY(figures.startsWith("Hypervolume ratio") && figures.endsWith("2 of 2 solutions optimal"));
    // The same without the live front.
    ventana->chkFrenteVivo->setChecked(false);
    QCOMPARE(plot->grafico->Leyenda(), counted);
    QCOMPARE(plot->txtCalidad->text(), figures);
    TurnOn();
    QCOMPARE(plot->grafico->Leyenda(), counted);
    QCOMPARE(plot->txtCalidad->text(), figures);
    // An edit: the board is no longer the solutions' map.
    MakeEdit(Edit::wallAcrossTheFastest);
    WaitForTheFront();
    QCOMPARE(plot->txtCalidad->text(), QString("The solutions were computed on the saved map; "
                                               "the board has changed since"));
    QCOMPARE(plot->grafico->Leyenda(), (QStringList{"two.sol", "Live front"}));
    QVERIFY(plot->grafico->NoAlcanzados().empty());
    std::vector<QPointF> live;
    for (const t_solucion& s : ventana->FrenteVivo().soluciones) live.emplace_back(s.ff, s.fs);
    QCOMPARE(plot->grafico->FrenteExacto(), live);
    // Unchecked, neither front; undone, the same board again, counted as before.
    plot->chkFrenteExacto->setChecked(false);
    QVERIFY(plot->grafico->FrenteExacto().empty());
    QVERIFY(plot->txtCalidad->text().isEmpty());
    plot->chkFrenteExacto->setChecked(true);
    ventana->btnDeshacer->click();
    WaitForTheFront();
    QCOMPARE(plot->grafico->Leyenda(), counted);
    QCOMPARE(plot->txtCalidad->text(), figures);
    // Saving the edited board does not make it the solutions' map.
    ventana->btnRehacer->click();
    WaitForTheFront();
    QVERIFY(ventana->GuardarMapa(Path("hills30.mpc")));
    ventana->chkFrenteVivo->setChecked(false);
    ventana->chkFrenteVivo->setChecked(true);
    WaitForTheFront();
    QCOMPARE(plot->grafico->Leyenda(), (QStringList{"two.sol", "Live front"}));
  }

  void aBoardWithoutAFrontSaysWhy_data() {
    QTest::addColumn<Board>("board");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no origin") << Board::noOrigin << "Place an Origin and a Destination cell";
    QTest::newRow("no target") << Board::noTarget << "Place an Origin and a Destination cell";
    QTest::newRow("walled-in origin")
        << Board::walledInOrigin << "No path of the map reaches the target";
    QTest::newRow("unpainted cell")
        << Board::unpaintedCell << "The map has an unpainted cell at row 0, column 0";
  }
  void aBoardWithoutAFrontSaysWhy() {
    QFETCH(Board, board);
    QFETCH(QString, reason);
    LoadExample("hills30.mpc");
    TurnOn();
    QVERIFY(!ventana->capaFrenteVivo->Rutas().empty());
    const std::optional<t_celda> origin = BuscarCelda(ventana->Mapa(), 'O');
    const std::optional<t_celda> target = BuscarCelda(ventana->Mapa(), 'D');
    QVERIFY(origin && target);
    switch (board) {
      case Board::noOrigin:
      case Board::noTarget: {
        // The role painted over by plain ground.
        const t_celda& role = board == Board::noOrigin ? *origin : *target;
        ventana->rbtnCeldaNormal->setChecked(true);
        Click(ventana->MapaHEX, role.y, role.x);
        break;
      }
      case Board::walledInOrigin:
        ventana->rbtnCeldaOBSTACULO->setChecked(true);
        for (const auto& [row, column] : NeighboursOf(ventana->Mapa(), *origin))
          Click(ventana->MapaHEX, row, column);
        for (const auto& [row, column] : NeighboursOf(ventana->Mapa(), *origin))
          QCOMPARE(ventana->Mapa()[row][column].tipo, std::uint8_t(tipo_obstaculo));
        break;
      case Board::unpaintedCell:
        // An origin and a target placed on a fresh map, whose other cells are unpainted.
        ventana->btnLimpiarMapa->click();
        ventana->rbtnCIAOrigen->setChecked(true);
        Click(ventana->MapaHEX, 3, 3);
        ventana->rbtnCIADestino->setChecked(true);
        Click(ventana->MapaHEX, 20, 20);
        break;
    }
    WaitForTheFront();
    QVERIFY(ventana->FrenteVivo().soluciones.empty());
    QVERIFY2(ventana->txtFrenteVivo->text().startsWith("Live front: " + reason),
             qPrintable(ventana->txtFrenteVivo->text()));
    QVERIFY(ventana->capaFrenteVivo->Rutas().empty());
    // The exact entry finds none either.
    if (board == Board::walledInOrigin) {
      QVERIFY(ventana->GuardarMapa(Path("walled.mpc")));
      const Outcome exact = RunProgram(GORV_CLI, dir->path(), "exact walled.mpc");
      QVERIFY2(exact.output.find("No solution has been found") != std::string::npos,
               exact.output.c_str());
    }
    // Undone, the front is back (cleaning the map started a new history).
    if (board == Board::unpaintedCell) return;
    while (ventana->btnDeshacer->isEnabled()) ventana->btnDeshacer->click();
    WaitForTheFront();
    QVERIFY(!ventana->capaFrenteVivo->Rutas().empty());
  }

  void aNewBoardShowsNothingOfTheOld() {
    LoadExample("hills30.mpc");
    TurnOn();
    QVERIFY(!ventana->capaFrenteVivo->Rutas().empty());
    // Cleaned: the old routes go at once, before any result.
    ventana->btnLimpiarMapa->click();
    QVERIFY(ventana->capaFrenteVivo->Rutas().empty());
    QVERIFY(ventana->txtFrenteVivo->text().isEmpty());
    WaitForTheFront();
    QVERIFY(ventana->capaFrenteVivo->Rutas().empty());
    QVERIFY(ventana->txtFrenteVivo->text().startsWith("Live front: Place an Origin"));
    // Loaded: the loaded map's front, on its larger grid.
    LoadExample("large45.mpc");
    QVERIFY(ventana->capaFrenteVivo->Rutas().empty());
    WaitForTheFront();
    QCOMPARE(Difference(ventana->FrenteVivo().soluciones, FrontOfTheSavedBoard()), QString());
    const t_solucion& fastest = ventana->FrenteVivo().soluciones.front();
    QCOMPARE(ventana->capaFrenteVivo->Rutas().front().centros.front(),
             CentreOf(ventana->MapaHEX, fastest.camino.front().y, fastest.camino.front().x));
    // Resized: an empty board again.
    ventana->rbtn15x15->setChecked(true);
    ventana->btnRedimensionarMapa->click();
    QVERIFY(ventana->capaFrenteVivo->Rutas().empty());
    WaitForTheFront();
    QVERIFY(ventana->FrenteVivo().soluciones.empty());
    QVERIFY(ventana->txtFrenteVivo->text().startsWith("Live front: Place an Origin"));
  }
};

QTEST_MAIN(TestFrenteVivo)
#include "test_frente_vivo.moc"
