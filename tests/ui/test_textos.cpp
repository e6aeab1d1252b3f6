// The windows' texts against their controls: the font the windows ask for is the one they
// get, every caption, title and header fits the room its control gives it, at start and with
// the texts the windows write at their longest, and the cell information line keeps its start
// in sight.
#include <QFontInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>

#include "colocar.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "parametros.h"
#include "principal.h"
#include "test_support.h"
#include "text_fit.h"
#include "ventana_en_prueba.h"

namespace {

// Without the font the windows were fitted to, every measure below would be of another face:
// say so instead of reporting its misfits.
QString FontProblem(const QWidget* window) {
  const QFontInfo resolved(window->font());
  if (resolved.family() == QLatin1String(familia_ventana) &&
      resolved.pixelSize() == pixeles_ventana)
    return {};
  return QStringLiteral(
             "the windows' font \"%1\" at %2 px resolved to \"%3\" at %4 px: is its package "
             "(fonts-liberation2) installed?")
      .arg(familia_ventana)
      .arg(pixeles_ventana)
      .arg(resolved.family())
      .arg(resolved.pixelSize());
}

void Move(THexMap* map, int row, int column) {
  const QPoint p = map->ConvertCoords(QPoint(column + 1, row + 1), 0);
  QMouseEvent event(QEvent::MouseMove, QPointF(p), map->mapToGlobal(QPointF(p)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(map, &event);
}

// A 45 x 45 map, the largest the editor offers, so coordinates take two digits.
t_tablero LargeBoard() {
  t_tablero board = PaintedBoard(45, 45, tipo_bosque, -3);
  board[40][10] = CeldaPintada(40, 10, tipo_agua, -3, contenido_origen);
  board[40][39] = CeldaPintada(40, 39, tipo_bosque, -3, contenido_destino);
  return board;
}

// The detail lines at their longest: two-digit coordinates, the deepest height, the longest
// terrain words and roles, and a path long enough for the list to need its scroll bar.
t_frente_pareto LongPaths(const t_tablero& board) {
  t_solucion path{1234.567, 8.700001, 0, 0, {}};
  for (int column = 10; column <= 39; ++column) path.camino.push_back(board[40][column]);
  t_frente_pareto front;
  front.soluciones = {path, path};
  front.num_soluciones = 2;
  return front;
}

}  // namespace

class TestTextos : public VentanaEnPrueba {
  Q_OBJECT

  std::unique_ptr<TfmrParametrosGORV> parametros;

  static void VerifyFits(const TextFit& fit, const QStringList& expected) {
    QVERIFY2(fit.misfits.isEmpty(), qPrintable("\n" + fit.misfits.join('\n')));
    // The walk reached the controls known to have been cut off.
    for (const QString& text : expected)
      QVERIFY2(fit.checked.contains(text), qPrintable("not measured: " + text));
  }

 private slots:
  void init() {
    Abrir();
    parametros =
        std::make_unique<TfmrParametrosGORV>(*dialogos, t_configuracion{}, EntradasDeBusqueda());
    ventana->show();
    parametros->show();
    QCoreApplication::processEvents();
  }
  void cleanup() {
    parametros.reset();
    Cerrar();
  }

  void theWindowsGetTheFontTheyAskFor() {
    for (const QWidget* window : {static_cast<const QWidget*>(ventana.get()),
                                  static_cast<const QWidget*>(parametros.get())}) {
      const QString problem = FontProblem(window);
      QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // The bold and italic controls keep the family and size.
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             ventana->btnEjecutar, ventana->btnMostrarSolucion, ventana->txtInfoLAMBDASol,
             parametros->btnEjecutarGORV}) {
      QCOMPARE(QFontInfo(control->font()).family(), QString(familia_ventana));
      QCOMPARE(QFontInfo(control->font()).pixelSize(), pixeles_ventana);
    }
    QVERIFY(QFontInfo(ventana->btnEjecutar->font()).bold());
    QVERIFY(QFontInfo(ventana->txtInfoLAMBDASol->font()).italic());
  }

  void everyCaptionOfTheMainWindowFits() {
    QVERIFY2(FontProblem(ventana.get()).isEmpty(), qPrintable(FontProblem(ventana.get())));
    TextFit fit;
    fit.Window(ventana.get());
    fit.Line(ventana->txtInfoDimensiones);
    VerifyFits(fit, {"Mark Attacking Area", "Show Adqu. Capab. Area", "Escoger Mejores Soluciones",
                     "Resources Cost", "Health Cost", "Clean and Redimension Map",
                     "Cell Appearance", " 30 Rows x 30 Cols | Rad = 12", "&Undo", "&Redo"});
  }

  void theMainWindowsTextsFitAtTheirLongest() {
    QVERIFY2(FontProblem(ventana.get()).isEmpty(), qPrintable(FontProblem(ventana.get())));
    const t_tablero board = LargeBoard();
    const auto map = dir->path() / "large.mpc";
    EscribirMapa(map, board, 45, 45);
    QVERIFY(ventana->CargarMapa(QString::fromStdString(map.string())));
    const auto solutions = dir->path() / "long.sol";
    EscribirFicheroSoluciones(solutions, LongPaths(board), double(0.7f));
    QVERIFY(ventana->CargarSoluciones(QString::fromStdString(solutions.string())));
    ventana->trAltura->setValue(ventana->trAltura->minimum());
    ventana->rbtnLetalidad->setChecked(true);
    ventana->trLetalidad->setValue(ventana->trLetalidad->maximum());
    QCoreApplication::processEvents();
    // The list is at its narrowest, beside its scroll bar.
    QVERIFY(ventana->lbDetalleSoluciones->verticalScrollBar()->isVisible());

    TextFit fit;
    fit.Window(ventana.get());
    fit.Lines(ventana->lbDetalleSoluciones);
    fit.Line(ventana->txtInfoDimensiones);
    fit.Line(ventana->txtInfoLAMBDASol);
    VerifyFits(fit, {"[ resources: 87  |  health: 8.7 ]", "[10,40],  hgt= -3, WATER, UNIT ORIGIN",
                     "[39,40],  hgt= -3, FOREST, TARGET POINT", "[3]", "[100]",
                     " 45 Rows x 45 Cols | Rad = 8", " 70% speed  -  30% safety"});
  }

  // A tool or terrain chosen may restyle the controls round it: the walk is made again after
  // each click, as the user makes them, the template's file dialog cancelled.
  void everyCaptionOfTheMainWindowFitsAfterEachToolAndTerrainClick() {
    QVERIFY2(FontProblem(ventana.get()).isEmpty(), qPrintable(FontProblem(ventana.get())));
    const QList<QAbstractButton*> clicks = {
        ventana->rbtnCeldaAgua,        ventana->rbtnSituacionEnemigo, ventana->rbtnCeldaBosque,
        ventana->rbtnLetalidad,        ventana->rbtnCeldaOBSTACULO,   ventana->rbtnCeldaNormal,
        ventana->rbtnCIAOrigen,        ventana->rbtnCIADestino,       ventana->chkMarcarZonaAtaque,
        ventana->chkModoInfo,          ventana->chkModoInfo,          ventana->chkFrenteVivo,
        ventana->btnMarcarVOEnemigos,  ventana->btnMarcarObstaculosNat, ventana->btnMostrarAreaCA,
        ventana->btnLimpiarMarcasMapa, ventana->rbtnCeldaOBSTACULO,   ventana->rbtnCeldaAgua};
    for (QAbstractButton* control : clicks) {
      QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier,
                        control->rect().topLeft() + QPoint(6, control->height() / 2));
      QCoreApplication::processEvents();
      TextFit fit;
      fit.Window(ventana.get());
      QVERIFY2(fit.misfits.isEmpty(), qPrintable("after clicking " + control->text() + ":\n" +
                                                 fit.misfits.join('\n')));
      QVERIFY(fit.checked.contains("Mark Attacking Area"));
      QVERIFY(fit.checked.contains("Battle Units"));
    }
    QVERIFY(ventana->rbtnCeldaAgua->isChecked());
    QVERIFY(!ventana->chkModoInfo->isChecked());
  }

  void everyCaptionOfTheParametersWindowFits() {
    QVERIFY2(FontProblem(parametros.get()).isEmpty(), qPrintable(FontProblem(parametros.get())));
    // The slider's label at its widest.
    parametros->trLH->setValue(0);
    TextFit fit;
    fit.Window(parametros.get());
    VerifyFits(fit, {"Stats Data", "Dominance-based STR", "Final Solution Refinement", "monoGORV",
                     "GORV 4", "[ 100%  |  0% ]", "Capac. Adquisic. Unidad"});
  }

  // The check itself: each kind of control, given a text wider than its room, is reported by
  // name with the text, its width and the room.
  void theCheckReportsEveryKindOfControlThatIsTooNarrow() {
    QWidget window;
    window.setFont(FuenteDeVentana());
    window.resize(400, 300);
    const QString text = "A caption far wider than its control";
    Colocar(new QPushButton(text, &window), 0, 0, 60, 24);
    Colocar(new QCheckBox(text, &window), 0, 30, 60, 18);
    Colocar(new QRadioButton(text, &window), 0, 50, 60, 18);
    Colocar(new QLabel(text, &window), 0, 70, 60, 16);
    auto* wrapped = Colocar(new QLabel(text, &window), 0, 90, 100, 14);
    wrapped->setWordWrap(true);
    Colocar(new QGroupBox(text, &window), 0, 110, 60, 40);
    auto* table = Colocar(new QTableWidget(1, 1, &window), 100, 0, 200, 100);
    table->setHorizontalHeaderLabels({text});
    table->setColumnWidth(0, 60);
    auto* list = Colocar(new QListWidget(&window), 100, 110, 60, 60);
    list->addItems({text, QString(80, '-')});
    auto* edit = Colocar(new QLineEdit(text, &window), 100, 180, 60, 20);
    window.show();
    QCoreApplication::processEvents();

    TextFit fit;
    fit.Window(&window);
    fit.Lines(list);
    fit.Line(edit);
    const QStringList kinds = {"QPushButton", "QCheckBox",   "QRadioButton", "QLabel",   "QLabel",
                               "QGroupBox",   "QHeaderView", "QListWidget",  "QLineEdit"};
    QCOMPARE(fit.misfits.size(), kinds.size());
    for (const QString& kind : kinds)
      QVERIFY2(std::any_of(fit.misfits.begin(), fit.misfits.end(),
                           [&](const QString& m) { return m.startsWith(kind + " \""); }),
               qPrintable(kind + " not reported:\n" + fit.misfits.join('\n')));
    const QString width = QString::number(QFontMetrics(window.font()).horizontalAdvance(text));
    QVERIFY2(fit.misfits.first().contains("\"" + text + "\" is " + width + " px wide, its room "),
             qPrintable(fit.misfits.first()));
    // The same controls with room enough report nothing.
    for (QWidget* control : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      control->resize(control == wrapped ? QSize(400, 60) : QSize(400, control->height()));
    table->setColumnWidth(0, 390);
    QCoreApplication::processEvents();
    TextFit roomy;
    roomy.Window(&window);
    roomy.Lines(list);
    roomy.Line(edit);
    QVERIFY2(roomy.misfits.isEmpty(), qPrintable(roomy.misfits.join('\n')));
  }

  // A description longer than the box shows its start, the cell's coordinates, also when the
  // mouse moves on within the same cell or comes back to it.
  void theCellInformationLineShowsItsBeginning() {
    t_tablero board = LargeBoard();
    board[44][44] = CeldaPintada(44, 44, tipo_normal, -3, contenido_impacto, 1.23456789012345e-300);
    const auto map = dir->path() / "odd.mpc";
    EscribirMapa(map, board, 45, 45);
    QVERIFY(ventana->CargarMapa(QString::fromStdString(map.string())));
    QLineEdit* line = ventana->txtInfoCelda;
    const struct {
      int row, column;
      const char* start;
    } moves[] = {
        {44, 44, "[44,44] "}, {44, 44, "[44,44] "}, {40, 39, "[39,40] "}, {44, 44, "[44,44] "}};
    for (const auto& move : moves) {
      Move(ventana->MapaHEX, move.row, move.column);
      QVERIFY2(line->text().startsWith(move.start), qPrintable(line->text()));
      QCOMPARE(line->cursorPosition(), 0);
    }
    QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) > line->width(),
             qPrintable("not longer than the box: " + line->text()));
    line->grab();  // a paint scrolls the text to its cursor
    const QRect cursor = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(cursor.left() < line->fontMetrics().horizontalAdvance("["),
             qPrintable(QString::number(cursor.left())));
  }
};

QTEST_MAIN(TestTextos)
#include "test_textos.moc"
