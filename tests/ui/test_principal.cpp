// The map editor window, driven headless: clicks and drags on the map, the tools, loading and
// saving, the background image.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "parametros.h"
#include "principal.h"
#include "scripted_dialogs.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

namespace {

// The board counts rows and columns from 0, while the map control counts from 1 and takes the
// column first. Board cell [4][7] therefore becomes the point (8, 5) here, the same pair that
// GetCellStyle expects, and ConvertCoords turns it into a position on the widget where mouse
// events can be sent.
QPoint CentroDe(THexMap* mapa, int fila, int columna) {
  return mapa->ConvertCoords(QPoint(columna + 1, fila + 1), 0);
}

// The press and the release are delivered before the call returns, so a test can check the board
// on the very next line.
void Pulsar(THexMap* mapa, int fila, int columna) {
  QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, CentroDe(mapa, fila, columna));
}

// A move over the map with the left button held, as a drag sends it.
void Arrastrar(THexMap* mapa, int fila, int columna) {
  const QPoint p = CentroDe(mapa, fila, columna);
  // Qt takes the button that caused the event and the buttons held down as separate arguments. A
  // move is caused by no button, so the first is NoButton, and only the second says that this is a
  // drag.
  QMouseEvent evento(QEvent::MouseMove, QPointF(p), mapa->mapToGlobal(QPointF(p)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once and does not take ownership, which is what an event living on the
  // stack needs. A posted event would have to be on the heap.
  QApplication::sendEvent(mapa, &evento);
}

// Differs from Arrastrar only in the held buttons. With none held the move is plain hovering,
// which the information line follows.
void Mover(THexMap* mapa, int fila, int columna) {
  const QPoint p = CentroDe(mapa, fila, columna);
  QMouseEvent evento(QEvent::MouseMove, QPointF(p), mapa->mapToGlobal(QPointF(p)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(mapa, &evento);
}

// A 30 x 30 flat map with the origin at [10][10], the target at [10][13], a forest cell at
// [10][11] and an enemy at [8][12].
t_tablero MapaConRoles() {
  // CeldaPintada takes the row and then the column, and both must match the index the cell is
  // stored at. The cells are copied into the solution paths below, where their own coordinates
  // decide what is listed and drawn.
  t_tablero tablero = PaintedBoard(30, 30);
  tablero[10][10] = CeldaPintada(10, 10, tipo_normal, 0, contenido_origen);
  tablero[10][11] = CeldaPintada(10, 11, tipo_bosque, 0);
  tablero[10][13] = CeldaPintada(10, 13, tipo_normal, 0, contenido_destino);
  tablero[8][12] = CeldaPintada(8, 12, tipo_normal, 0, contenido_enemigo);
  return tablero;
}

// Three solutions over that map: the straight path, a path through a cell off the board, and a
// path of origin and target alone.
t_frente_pareto FrenteDelMapa(const t_tablero& t) {
  t_frente_pareto frente;
  // The first two figures of each solution are the costs shown in the grid. For the first path
  // they are 12.5 and 0.25, deliberately unlike the 5 and 0.5 that its cells add up to, so a test
  // can tell the stored costs from those worked out for the details.
  frente.soluciones = {
      {12.5, 0.25, 0, 0, {t[10][10], t[10][11], t[10][12], t[10][13]}},
      {1234567.8, 3, 0, 0, {t[10][10], CeldaPintada(40, 40, tipo_normal, 0), t[10][12], t[10][13]}},
      {7, 8, 0, 0, {t[10][10], t[10][13]}},
  };
  // The count is held beside the vector and has to agree with its length, three here.
  frente.num_soluciones = 3;
  return frente;
}

}  // namespace

// Each test gets its own window, opened by init and closed by cleanup. Answers for file dialogs
// are queued in dialogos->respuestas before the click that asks for them, and the messages, errors
// and titles shown are read back from the same object. Qt Test runs only private slots that return
// void and take no arguments, so the helpers that return a value can stand among the tests without
// being run as tests.
class TestPrincipal : public VentanaEnPrueba {
  Q_OBJECT

 private slots:
  void init() { Abrir(); }
  void cleanup() { Cerrar(); }

  void startsWithAnEmpty30x30MapOfRadius12() {
    QCOMPARE(ventana->windowTitle(), QString("tuk-GORV (Hexa)"));
    // The written client area, under the menu bar; the window grows by the bar.
    QCOMPARE(ventana->AreaCliente->size(), QSize(986, 704));
    // The client area starts right below the menu bar, so the height of the window is 704 plus
    // whatever height the bar has on the platform running the test.
    QCOMPARE(ventana->AreaCliente->pos(), QPoint(0, ventana->mnuPrincipal->height()));
    QCOMPARE(ventana->size(), QSize(986, 704 + ventana->mnuPrincipal->height()));
    QCOMPARE(ventana->txtInfoDimensiones->text(), QString(" 30 Rows x 30 Cols | Rad = 12"));
    QCOMPARE(ventana->MapaHEX->size(), QSize(546, 610));
    QVERIFY(ventana->rbtn30x30->isChecked());
    QVERIFY(ventana->rbtnCeldaNormal->isChecked());
    QVERIFY(!ventana->rbtnCIAOrigen->isChecked() && !ventana->rbtnSituacionEnemigo->isChecked());
    // An empty cell is recognised by its height, altura_vacia. The tests below use the same check
    // to show that a cell was left unpainted or was cleared.
    QCOMPARE(ventana->Mapa()[29][29].altura, altura_vacia);
    QCOMPARE(ventana->MapaHEX->MapImageName(), QString());
    QVERIFY(dialogos->mensajes.isEmpty());
  }

  void aClickPaintsTheToolIntoTheCellAndTheMap() {
    ventana->rbtnCeldaBosque->setChecked(true);
    // The slider holds the height with its sign reversed, so -3 stands for a height of 3 in both
    // the label and the painted cell.
    ventana->trAltura->setValue(-3);  // the top of the slider
    QCOMPARE(ventana->lblValAltura->text(), QString("[3]"));
    Pulsar(ventana->MapaHEX, 4, 7);
    const t_celda& celda = ventana->Mapa()[4][7];
    // In a cell x is the column and y the row, the reverse of the index order: Mapa()[4][7] holds
    // x = 7 and y = 4.
    QCOMPARE(celda.x, 7);
    QCOMPARE(celda.y, 4);
    QCOMPARE(int(celda.tipo), int(tipo_bosque));
    QCOMPARE(celda.altura, 3);
    // This is the float 0.3 widened to double. QCOMPARE on doubles tolerates only a tiny relative
    // difference, so a plain 0.3 would not match.
    QCOMPARE(celda.d0, 0.30000001192092896);
    QCOMPARE(celda.r0, 3.0);
    QCOMPARE(int(celda.contenido), 0);
    // The picture is checked as well as the board, at column 8 and row 5 counted from 1, which is
    // board cell [4][7].
    QCOMPARE(ventana->MapaHEX->GetCellStyle(8, 5).FillColor, TColor(0x264800));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(8, 5).PenWidth, 1);
  }

  void lethalityPaintsAnImpactInItsBandColour() {
    ventana->rbtnLetalidad->setChecked(true);
    ventana->trLetalidad->setValue(80);
    QCOMPARE(ventana->lblLetalidad->text(), QString("[80]"));
    // With the lethality tool the click stores two things, the impact as the content of the cell
    // and the slider value as its letalidad. The fill colour then depends on that value.
    Pulsar(ventana->MapaHEX, 2, 2);
    QCOMPARE(int(ventana->Mapa()[2][2].contenido), int(contenido_impacto));
    QCOMPARE(ventana->Mapa()[2][2].letalidad, 80.0);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(3, 3).FillColor, TColor(0x001AFF));
  }

  void aSecondOriginIsRefusedButTheSameCellMayBePaintedAgain() {
    ventana->rbtnCIAOrigen->setChecked(true);
    Pulsar(ventana->MapaHEX, 1, 1);
    // The origin already sits at [1][1], so this click must give one message and leave [5][5]
    // empty.
    Pulsar(ventana->MapaHEX, 5, 5);
    QCOMPARE(dialogos->mensajes, QStringList{"There is an Origin cell yet"});
    QCOMPARE(ventana->Mapa()[5][5].altura, altura_vacia);
    // Painting the origin again on its own cell is not a second origin. The message count staying
    // at 1 shows that the click was accepted.
    Pulsar(ventana->MapaHEX, 1, 1);
    QCOMPARE(dialogos->mensajes.size(), 1);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(2, 2).PenWidth, 4);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(2, 2).PenColor, TColor(0x000000));
  }

  void draggingPaintsAndStopsAtAnExistingTarget() {
    // No press comes first. A move with the left button held is enough to paint the cell under it,
    // and two moves paint two neighbouring cells.
    Arrastrar(ventana->MapaHEX, 3, 3);
    Arrastrar(ventana->MapaHEX, 3, 4);
    QCOMPARE(int(ventana->Mapa()[3][3].tipo), int(tipo_normal));
    QCOMPARE(int(ventana->Mapa()[3][4].tipo), int(tipo_normal));
    ventana->rbtnCIADestino->setChecked(true);
    Pulsar(ventana->MapaHEX, 6, 6);
    // The uniqueness rule holds for drags as well as for clicks. The target is at [6][6], so
    // dragging onto [6][7] gives the message and leaves that cell empty.
    Arrastrar(ventana->MapaHEX, 6, 7);
    QCOMPARE(dialogos->mensajes, QStringList{"There is an Target cell yet"});
    QCOMPARE(ventana->Mapa()[6][7].altura, altura_vacia);
  }

  void allMapRefusesTheUniqueRolesAndPaintsEveryCellOtherwise() {
    ventana->rbtnCIAOrigen->setChecked(true);
    // Filling the whole map with a role that may exist only once is refused, with a different
    // message for each role, and the board stays empty.
    ventana->btnTodoMapaIgual->click();
    ventana->rbtnCIADestino->setChecked(true);
    ventana->btnTodoMapaIgual->click();
    QCOMPARE(dialogos->mensajes, (QStringList{"Just an Origin cell can be defined",
                                              "Just a Destination cell can be defined"}));
    QCOMPARE(ventana->Mapa()[0][0].altura, altura_vacia);
    ventana->rbtnCeldaAgua->setChecked(true);
    ventana->btnTodoMapaIgual->click();
    // QCOMPARE returns from the test on the first mismatch, so one wrong cell among the 900 is
    // enough to fail it.
    for (const auto& fila : ventana->Mapa())
      for (const t_celda& c : fila) QCOMPARE(int(c.tipo), int(tipo_agua));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(30, 30).FillColor, TColor(0xEF9900));
  }

  void infoModeProtectsTheMapButTheInformationLineFollows() {
    // The cell is painted before info mode is switched on, which gives the later click something
    // to overwrite and the information line something to describe.
    Pulsar(ventana->MapaHEX, 0, 0);
    ventana->chkModoInfo->setChecked(true);
    ventana->rbtnCeldaAgua->setChecked(true);
    Pulsar(ventana->MapaHEX, 0, 0);
    QCOMPARE(int(ventana->Mapa()[0][0].tipo), int(tipo_normal));
    ventana->btnLimpiarMapa->click();
    ventana->btnTodoMapaIgual->click();
    // There is one message for each of the two buttons and none for the click on the map, which
    // info mode ignores silently.
    QCOMPARE(dialogos->mensajes, (QStringList{"Info Mode. The Map cannot be edited",
                                              "Info Mode. The Map cannot be edited"}));
    Mover(ventana->MapaHEX, 0, 0);
    QCOMPARE(ventana->txtInfoCelda->text(),
             QString("[0,0]  NORMAL (FLAT)  ,  Hgt = 0  |  (d0=0.1-r0=1)"));
    // Cell [9][9] was never painted, so the line shows the single word for an empty cell instead
    // of type, height and costs.
    Mover(ventana->MapaHEX, 9, 9);
    QCOMPARE(ventana->txtInfoCelda->text(), QString("EMPTY"));
  }

  void savingAndLoadingRoundTripTheBoardAndSetTheCaption() {
    ventana->rbtnCeldaBosque->setChecked(true);
    ventana->btnTodoMapaIgual->click();
    ventana->rbtnSituacionEnemigo->setChecked(true);
    Pulsar(ventana->MapaHEX, 10, 12);
    // This is a copy, not a reference. The board in the window is cleared and loaded again further
    // down, and the comparison needs the state as it was painted.
    const t_tablero pintado = ventana->Mapa();
    const QString fichero = QString::fromStdString((dir->path() / "saved.mpc").string());
    dialogos->respuestas.push_back(fichero);
    ventana->btnGuardarMapa->click();
    QCOMPARE(dialogos->mensajes.last(), QString("File correctly saved"));
    // The exact length is pinned, so a change in the layout of the file shows up here even if
    // saving and loading still agree with each other.
    QCOMPARE(ReadBytes(dir->path() / "saved.mpc").size(), std::size_t(36040));
    QCOMPARE(ventana->windowTitle(), "tuk-GORV (Hexa) - [" + fichero + "]");

    // Clearing first proves that the contents compared below come from the file and not from what
    // was left in the window.
    ventana->btnLimpiarMapa->click();
    QCOMPARE(ventana->Mapa()[10][12].altura, altura_vacia);
    dialogos->respuestas.push_back(fichero);
    ventana->btnCargarMapa->click();
    QCOMPARE(dialogos->mensajes.last(), QString("Map Loaded Correctly"));
    // A loaded map comes up in info mode, so it cannot be edited until the box is unticked.
    QVERIFY(ventana->chkModoInfo->isChecked());
    QCOMPARE(ventana->windowTitle(), "tuk-GORV (Hexa) - [" + fichero + "]");
    for (int r = 0; r < 30; ++r)
      for (int c = 0; c < 30; ++c) {
        QCOMPARE(ventana->Mapa()[r][c].tipo, pintado[r][c].tipo);
        QCOMPARE(ventana->Mapa()[r][c].contenido, pintado[r][c].contenido);
      }
    // Board cell [10][12] is the enemy painted before saving. Its outline shows that the load
    // redraws the picture and does not only refill the board.
    QCOMPARE(ventana->MapaHEX->GetCellStyle(13, 11).PenColor, TColor(0x0000FF));
    // Saving again writes the same bytes.
    const std::string antes = ReadBytes(dir->path() / "saved.mpc");
    // GuardarMapa takes the path directly, so no dialog answer has to be queued for this second
    // save.
    QVERIFY(ventana->GuardarMapa(fichero));
    QCOMPARE(ReadBytes(dir->path() / "saved.mpc"), antes);
  }

  void cleanAndRedimensionEmptiesBoardAndPictureEvenAtTheSameSize() {
    ventana->rbtnCeldaAgua->setChecked(true);
    Pulsar(ventana->MapaHEX, 5, 5);
    const QPoint centro = CentroDe(ventana->MapaHEX, 5, 5);
    // The pixel is read from the drawn buffer, since the stored board and the picture could fall
    // out of step. ColorQt converts the TColor value into the colour type that Qt returns.
    QCOMPARE(ventana->MapaHEX->Buffer().pixelColor(centro), ColorQt(0xEF9900));
    // The 30 x 30 button is still selected, so the size does not change. The board must be emptied
    // and the picture turned white all the same.
    ventana->btnRedimensionarMapa->click();
    QCOMPARE(ventana->Mapa()[5][5].altura, altura_vacia);
    QCOMPARE(ventana->MapaHEX->Buffer().pixelColor(centro), ColorQt(color_blanco));

    ventana->rbtn10x10->setChecked(true);
    ventana->btnRedimensionarMapa->click();
    QCOMPARE(ventana->FilasMapa(), 10);
    // The radius goes with the number of rows: 34 for 10 rows here, 22 for 15 and 12 for 30 in the
    // other tests.
    QCOMPARE(ventana->RadioMapa(), 34);
    QCOMPARE(ventana->txtInfoDimensiones->text(), QString(" 10 Rows x 10 Cols | Rad = 34"));
    QCOMPARE(ventana->MapaHEX->size(), QSize(527, 609));
  }

  void loadingAnotherSizeSelectsItsRadius() {
    t_tablero tablero = PaintedBoard(15, 15);
    EscribirMapa(dir->path() / "small.mpc", tablero, 15, 15);
    QVERIFY(ventana->CargarMapa(QString::fromStdString((dir->path() / "small.mpc").string())));
    QVERIFY(ventana->rbtn15x15->isChecked());
    QCOMPARE(ventana->RadioMapa(), 22);
    QCOMPARE(ventana->txtInfoDimensiones->text(), QString(" 15 Rows x 15 Cols | Rad = 22"));
    QCOMPARE(ventana->MapaHEX->size(), QSize(506, 589));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(15, 15).FillColor, TColor(0x3B649A));

    // Loading the 15 x 15 map first gives the window a radius of 22, so keeping the radius can be
    // told apart from going back to the initial 12.
    tablero = PaintedBoard(25, 25);
    EscribirMapa(dir->path() / "odd.mpc", tablero, 25, 25);
    QVERIFY(ventana->CargarMapa(QString::fromStdString((dir->path() / "odd.mpc").string())));
    // A row count outside the table keeps the radius.
    QCOMPARE(ventana->RadioMapa(), 22);
  }

  void aMalformedMapIsRefusedAndTheEditorKeepsItsMap() {
    // The painted cell marks the current map, so the test can show that the refused load did not
    // replace it.
    Pulsar(ventana->MapaHEX, 3, 3);
    WriteBytes(dir->path() / "broken.mpc", std::string(20, '\0'));
    const QString fichero = QString::fromStdString((dir->path() / "broken.mpc").string());
    QVERIFY(!ventana->CargarMapa(fichero));
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].contains(fichero));
    QCOMPARE(int(ventana->Mapa()[3][3].tipo), int(tipo_normal));
    // A successful load changes the caption and switches info mode on. Both are checked to show
    // that the refusal left neither half done.
    QCOMPARE(ventana->windowTitle(), QString("tuk-GORV (Hexa)"));
    QVERIFY(!ventana->chkModoInfo->isChecked());
  }

  void aFailedSaveShowsTheErrorAndChangesNothing() {
    const QString fichero =
        QString::fromStdString((dir->path() / "no-such-folder" / "m.mpc").string());
    // The folder does not exist, so the file cannot be created. The failure must be returned,
    // shown with the path, and must leave the caption without a file name.
    QVERIFY(!ventana->GuardarMapa(fichero));
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].contains(fichero));
    QVERIFY(!dialogos->mensajes.contains("File correctly saved"));
    QCOMPARE(ventana->windowTitle(), QString("tuk-GORV (Hexa)"));
  }

  void aChosenFileLeavesTheCurrentDirectoryAtItsFolder() {
    QDir(QString::fromStdString(dir->path().string())).mkdir("maps");
    const std::filesystem::path carpeta = dir->path() / "maps";
    EscribirMapa(carpeta / "m.mpc", PaintedBoard(30, 30), 30, 30);
    dialogos->respuestas.push_back(QString::fromStdString((carpeta / "m.mpc").string()));
    ventana->btnCargarMapa->click();
    // Both sides are made canonical because a temporary folder may be reached through a symbolic
    // link, and then the same folder has two spellings.
    QCOMPARE(QDir::current().canonicalPath(),
             QDir(QString::fromStdString(carpeta.string())).canonicalPath());
    QCOMPARE(dialogos->titulos, QStringList{"Select a Map File to Load"});
  }

  void seeImageLaysTheGridOverTheImageAndResizesTheBoard() {
    ventana->chkVerImagen->setChecked(true);  // no image chosen yet: nothing happens
    QCOMPARE(ventana->FilasMapa(), 30);
    ventana->chkVerImagen->setChecked(false);

    QImage imagen(545, 640, QImage::Format_RGB32);
    imagen.fill(Qt::green);
    const QString fichero = QString::fromStdString((dir->path() / "terrain.bmp").string());
    QVERIFY(imagen.save(fichero, "BMP"));
    // Painted before the image sets a new grid, so the test can show that resizing the board keeps
    // the cells already there.
    Pulsar(ventana->MapaHEX, 0, 0);
    dialogos->respuestas.push_back(fichero);
    ventana->btnImagenFondo->click();
    QCOMPARE(ventana->edImagenFondo->text(), QString("terrain.bmp"));
    ventana->chkVerImagen->setChecked(true);
    // The grid is fitted to the image of 545 x 640 pixels. At radius 12 that gives 32 rows and 30
    // columns, two rows more than before, and the last cell [31][29] is new and empty.
    QCOMPARE(ventana->FilasMapa(), 32);
    QCOMPARE(ventana->ColumnasMapa(), 30);
    QCOMPARE(ventana->txtInfoDimensiones->text(), QString(" 32 Rows x 30 Cols | Rad = 12"));
    QCOMPARE(ventana->Mapa()[31][29].altura, altura_vacia);
    QCOMPARE(int(ventana->Mapa()[0][0].tipo), int(tipo_normal));
    QCOMPARE(ventana->MapaHEX->size(), QSize(545, 640));
    // While the image is shown a click edits the board but paints nothing.
    ventana->rbtnCeldaAgua->setChecked(true);
    // GetCellStyle(3, 3) is board cell [2][2], the one clicked next. The copy taken here is what
    // its style must still equal afterwards.
    const TCellStyle antes = ventana->MapaHEX->GetCellStyle(3, 3);
    Pulsar(ventana->MapaHEX, 2, 2);
    QCOMPARE(int(ventana->Mapa()[2][2].tipo), int(tipo_agua));
    QVERIFY(ventana->MapaHEX->GetCellStyle(3, 3) == antes);
  }

  // --- Solutions viewer -------------------------------------------------------------------

  QString FicheroSoluciones(const char* nombre, double lambda = double(0.7f)) {
    // The default lambda is the float 0.7 widened to double, slightly under 0.7, and the window
    // must still show it as 70% and 30%. Calling again with the same name rewrites the same file.
    const auto ruta = dir->path() / nombre;
    EscribirFicheroSoluciones(ruta, FrenteDelMapa(MapaConRoles()), lambda);
    return QString::fromStdString(ruta.string());
  }

  QString CargarMapaConRoles() {
    const auto ruta = dir->path() / "roles.mpc";
    EscribirMapa(ruta, MapaConRoles(), 30, 30);
    const QString fichero = QString::fromStdString(ruta.string());
    // QVERIFY leaves the function with a bare return, so it cannot be used in one that returns a
    // value. The failure goes back as an empty path, which the callers check.
    if (!ventana->CargarMapa(fichero)) return {};
    return fichero;
  }

  QStringList Detalles() const {
    QStringList lineas;
    for (int i = 0; i < ventana->lbDetalleSoluciones->count(); ++i)
      lineas << ventana->lbDetalleSoluciones->item(i)->text();
    return lineas;
  }

  void theSolutionsColumnStartsEmpty() {
    QCOMPARE(ventana->sgSoluciones->columnCount(), 3);
    QCOMPARE(ventana->sgSoluciones->rowCount(), 0);
    QCOMPARE(ventana->sgSoluciones->horizontalHeaderItem(0)->text(), QString::fromUtf8("Nº"));
    QCOMPARE(ventana->sgSoluciones->horizontalHeaderItem(1)->text(), QString("Resources Cost"));
    QCOMPARE(ventana->sgSoluciones->horizontalHeaderItem(2)->text(), QString("Health Cost"));
    // Only the sum of the widths is checked, so space may move between columns as long as the grid
    // stays 227 wide.
    QCOMPARE(ventana->sgSoluciones->columnWidth(0) + ventana->sgSoluciones->columnWidth(1) +
                 ventana->sgSoluciones->columnWidth(2),
             47 + 84 + 96);
    QVERIFY(!ventana->btnMostrarSolucion->isEnabled());
    QVERIFY(!ventana->btnLimpiarSoluciones->isEnabled());
    // This flag is separate from the number of rows. It says whether the list may be drawn, and
    // other tests show it false while rows are still on screen.
    QVERIFY(!ventana->SolucionesCargadas());
    QCOMPARE(ventana->CaminosMostrados(), 0);
    QCOMPARE(ventana->btnEjecutar->text(), QString("Run Algorithms"));
    QVERIFY(ventana->btnEjecutar->font().bold());
    QCOMPARE(ventana->btnMostrarSolucion->text(), QString("Show Solution"));
    QCOMPARE(ventana->btnLimpiarSoluciones->toolTip(),
             QString("Clean all showed solutions in the map"));
    QVERIFY(!ventana->txtInfoLAMBDASol->isEnabled());
    QVERIFY(ventana->txtInfoLAMBDASol->text().isEmpty());
    // The viewer sits in the right-hand column, "Run Algorithms" in the left one's free room.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ventana->btnCargarSoluciones, ventana->txtInfoLAMBDASol, ventana->sgSoluciones,
             ventana->lbDetalleSoluciones, ventana->btnMostrarSolucion,
             ventana->btnLimpiarSoluciones})
      QVERIFY(w->geometry().left() >= 755 && w->geometry().right() < 986);
    QVERIFY(ventana->btnEjecutar->geometry().top() >= 530 &&
            ventana->btnEjecutar->geometry().bottom() < 648);
  }

  void loadFillsTheGridTheCriteriaAndTheDetails() {
    dialogos->respuestas.push_back(FicheroSoluciones("three.sol"));
    ventana->btnCargarSoluciones->click();
    QCOMPARE(dialogos->titulos, QStringList{"Select a File of Solutions"});
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(ventana->sgSoluciones->rowCount(), 3);
    // Large costs are rounded and small ones keep their decimals: 1234567.8 reads 1234568, while
    // 12.5 and 0.25 stay as they are.
    const char* esperadas[3][3] = {{"0", "12.5", "0.25"}, {"1", "1234568", "3"}, {"2", "7", "8"}};
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 3; ++c)
        QCOMPARE(ventana->sgSoluciones->item(k, c)->text(), QString(esperadas[k][c]));
    // Loading selects the first row, so the details of solution 0 are filled in without a click on
    // the grid.
    QCOMPARE(ventana->sgSoluciones->currentRow(), 0);
    QCOMPARE(ventana->txtInfoLAMBDASol->text(), QString(" 70% speed  -  30% safety"));
    QVERIFY(ventana->SolucionesCargadas());
    QVERIFY(ventana->btnMostrarSolucion->isEnabled());
    // Forest 3, then two plain steps of 1; health 0.3f + 0.1f + 0.1f.
    const QString guiones(68, '-');
    // The totals are worked out from the cells of the path and leave out the origin, so resources
    // are 3 + 1 + 1 = 5 although the grid shows the stored 12.5. Cells are listed with x first, so
    // board cell [10][11] reads [11,10].
    QCOMPARE(Detalles(),
             (QStringList{"SOLUTION 0", guiones, "[ resources: 5  |  health: 0.5 ]", guiones,
                          "[10,10],  hgt= 0, NORMAL, UNIT ORIGIN", "[11,10],  hgt= 0, FOREST, ",
                          "[12,10],  hgt= 0, NORMAL, ", "[13,10],  hgt= 0, NORMAL, TARGET POINT"}));
    ventana->sgSoluciones->setCurrentCell(2, 1);
    QCOMPARE(Detalles().first(), QString("SOLUTION 2"));
    // Four heading lines, which are the title, a rule, the totals and another rule, followed by
    // the two cells of this path.
    QCOMPARE(Detalles().size(), 4 + 2);
  }

  void showSolutionHatchesThePathAndCleanRedrawsTheMap() {
    QVERIFY(!CargarMapaConRoles().isEmpty());
    QVERIFY(ventana->CargarSoluciones(FicheroSoluciones("three.sol")));
    // The ends of the path keep their own look. Their styles are taken before drawing, to compare
    // against once the path is shown.
    const TCellStyle origen = ventana->MapaHEX->GetCellStyle(11, 11);
    const TCellStyle destino = ventana->MapaHEX->GetCellStyle(14, 11);
    ventana->btnMostrarSolucion->click();
    // The forest cell is hidden from the enemy, the plain one in its sight.
    const TCellStyle bosque = ventana->MapaHEX->GetCellStyle(12, 11);
    const TCellStyle llano = ventana->MapaHEX->GetCellStyle(13, 11);
    // The hatch marks the path and the outline colour tells whether the enemy sees the cell:
    // 0xFF00FF when hidden, black when in sight.
    QCOMPARE(bosque, (TCellStyle{color_negro, bsVertical, 0xFF00FF, psSolid, 2}));
    QCOMPARE(llano, (TCellStyle{color_negro, bsVertical, color_negro, psSolid, 2}));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(11, 11), origen);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(14, 11), destino);
    QVERIFY(ventana->btnLimpiarSoluciones->isEnabled());
    // Showing the same solution again counts as another path and takes the next hatch, horizontal
    // instead of vertical, so successive paths can be told apart.
    ventana->btnMostrarSolucion->click();
    QCOMPARE(ventana->MapaHEX->GetCellStyle(12, 11).BrushStyle, std::uint8_t(bsHorizontal));
    QCOMPARE(ventana->CaminosMostrados(), 2);

    ventana->btnLimpiarSoluciones->click();
    QVERIFY(!ventana->btnLimpiarSoluciones->isEnabled());
    QCOMPARE(ventana->CaminosMostrados(), 0);
    // Cleaning restores the cell from its terrain, with a solid forest fill and a thin grey
    // outline, instead of only removing the last hatch.
    QCOMPARE(ventana->MapaHEX->GetCellStyle(12, 11),
             (TCellStyle{ColorTerreno(tipo_bosque, 0), bsSolid, color_gris, psSolid, 1}));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(11, 11), origen);
  }

  void showSolutionSkipsCellsOffTheBoardAndAShortPathDrawsNothing() {
    QVERIFY(!CargarMapaConRoles().isEmpty());
    QVERIFY(ventana->CargarSoluciones(FicheroSoluciones("three.sol")));
    // The second cell of this path lies at [40][40], outside the 30 x 30 board. It must be passed
    // over without an error, and the next cell, [10][12], still gets its hatch.
    ventana->sgSoluciones->setCurrentCell(1, 0);
    ventana->btnMostrarSolucion->click();
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(ventana->MapaHEX->GetCellStyle(13, 11).BrushStyle, std::uint8_t(bsVertical));
    const TCellStyle antes = ventana->MapaHEX->GetCellStyle(13, 11);
    // This path has only its origin and target, and neither is hatched, so the picture stays as
    // the previous path left it.
    ventana->sgSoluciones->setCurrentCell(2, 0);
    ventana->btnMostrarSolucion->click();
    QCOMPARE(ventana->MapaHEX->GetCellStyle(13, 11), antes);
    QVERIFY(ventana->btnLimpiarSoluciones->isEnabled());
  }

  void showSolutionNeedsAnOriginAndATarget() {
    // A solutions file can be loaded over an empty map. Only drawing it needs the origin and the
    // target on the board.
    QVERIFY(ventana->CargarSoluciones(FicheroSoluciones("three.sol")));
    ventana->btnMostrarSolucion->click();
    QCOMPARE(dialogos->mensajes,
             QStringList{"A Map with an Origin and Destination must be Loaded"});
    QCOMPARE(ventana->CaminosMostrados(), 0);
    QVERIFY(!ventana->btnLimpiarSoluciones->isEnabled());
  }

  void loadingAnotherFileRemovesTheDrawnPaths() {
    QVERIFY(!CargarMapaConRoles().isEmpty());
    QVERIFY(ventana->CargarSoluciones(FicheroSoluciones("three.sol")));
    ventana->btnMostrarSolucion->click();
    // The helper writes the file and returns its path, which becomes the dialog answer. Its lambda
    // of 0.5 makes the new caption differ from the 70% of the first file.
    dialogos->respuestas.push_back(FicheroSoluciones("again.sol", 0.5));
    ventana->btnCargarSoluciones->click();
    QCOMPARE(ventana->CaminosMostrados(), 0);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(12, 11).BrushStyle, std::uint8_t(bsSolid));
    QCOMPARE(ventana->txtInfoLAMBDASol->text(), QString(" 50% speed  -  50% safety"));
  }

  void aRefusedFileKeepsThePreviousList() {
    dialogos->respuestas.push_back(FicheroSoluciones("three.sol"));
    ventana->btnCargarSoluciones->click();
    const QStringList detalles = Detalles();
    // One whole record of zero bytes is not accepted as a list of solutions, even though its
    // length is a full tamano_registro.
    WriteBytes(dir->path() / "empty.sol", std::string(tamano_registro, '\0'));
    const QString vacio = QString::fromStdString((dir->path() / "empty.sol").string());
    dialogos->respuestas.push_back(vacio);
    ventana->btnCargarSoluciones->click();
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].contains(vacio));
    QCOMPARE(ventana->sgSoluciones->rowCount(), 3);
    // The grid and the front behind it are checked separately, because a refused load must leave
    // both as they were.
    QCOMPARE(ventana->FrenteSoluciones().soluciones.size(), std::size_t(3));
    QCOMPARE(Detalles(), detalles);
    QCOMPARE(ventana->txtInfoLAMBDASol->text(), QString(" 70% speed  -  30% safety"));
    // A failed manual load leaves the list on screen but no longer offers it.
    QVERIFY(!ventana->SolucionesCargadas());
    QVERIFY(!ventana->btnMostrarSolucion->isEnabled());
  }

  void runAlgorithmsNeedsAnOriginAndATarget() {
    // Each case lists the roles to paint: none, only the origin, only the target. All three must
    // be refused.
    const std::vector<std::pair<int, int>> roles[] = {
        {}, {{int(contenido_origen), 0}}, {{int(contenido_destino), 0}}};
    for (const auto& caso : roles) {
      // The window is shared by the three cases, so the role painted by the previous one has to be
      // cleared first.
      ventana->btnLimpiarMapa->click();
      for (const auto& [rol, columna] : caso) {
        ventana->rbtnCIAOrigen->setChecked(rol == contenido_origen);
        ventana->rbtnCIADestino->setChecked(rol == contenido_destino);
        Pulsar(ventana->MapaHEX, 2, columna);
      }
      dialogos->mensajes.clear();
      ventana->btnEjecutar->click();
      QCOMPARE(dialogos->mensajes, QStringList{"You must define an Origin and a Destination cell"});
    }
    // The check for both roles comes before the parameters window opens, so no modal window may
    // have been shown.
    QCOMPARE(dialogos->modales, 0);
  }

  void runAlgorithmsOpensTheParametersAndLoadsWhatTheRunWrote() {
    const QString mapa = CargarMapaConRoles();
    QVERIFY(!mapa.isEmpty());
    const QString soluciones = FicheroSoluciones("run.sol");
    QString fichero_visto;
    bool enemigos_vistos = false;
    // The hook runs where the modal window would wait for the user. It reads what the editor
    // passed in, then fills in the fields as a finished run would. The locals are captured by
    // reference and outlive the click that calls it.
    dialogos->al_mostrar = [&](QDialog& ventana_modal) {
      auto* parametros = qobject_cast<TfmrParametrosGORV*>(&ventana_modal);
      QVERIFY(parametros);
      fichero_visto = parametros->FicheroMapa;
      // True because the map has an enemy at [8][12].
      enemigos_vistos = parametros->HayEnemigos;
      parametros->FicheroSoluciones = soluciones;
      parametros->ResultadoEjecucion = 3;
    };
    ventana->btnEjecutar->click();
    QCOMPARE(dialogos->modales, 1);
    QCOMPARE(fichero_visto, mapa);
    QVERIFY(enemigos_vistos);
    QCOMPARE(ventana->sgSoluciones->rowCount(), 3);
    QVERIFY(ventana->SolucionesCargadas());
    QCOMPARE(Detalles().first(), QString("SOLUTION 0"));

    // A run that saved nothing loads nothing, and a refused file keeps the list.
    ventana->btnMostrarSolucion->click();
    // The first case names a valid file with a result of 0, so loading it by mistake would change
    // the caption to 50%. The second has a result above 0 but a missing file, so the load is tried
    // and fails.
    const std::pair<int, QString> despues[] = {
        {0, FicheroSoluciones("other.sol", 0.5)},
        {2, QString::fromStdString((dir->path() / "missing.sol").string())}};
    for (const auto& [resultado, fichero] : despues) {
      dialogos->al_mostrar = [&](QDialog& ventana_modal) {
        auto* parametros = qobject_cast<TfmrParametrosGORV*>(&ventana_modal);
        parametros->FicheroSoluciones = fichero;
        parametros->ResultadoEjecucion = resultado;
      };
      ventana->btnEjecutar->click();
      QCOMPARE(ventana->txtInfoLAMBDASol->text(), QString(" 70% speed  -  30% safety"));
      QCOMPARE(ventana->sgSoluciones->rowCount(), 3);
      // Unlike a failed load from the button, a failed load after a run leaves the earlier list
      // available for drawing.
      QVERIFY(ventana->SolucionesCargadas());
    }
    // Only the missing file gives an error. The run with a result of 0 passes silently.
    QCOMPARE(dialogos->errores.size(), 1);
  }

  void aShortGorvRunFromTheParametersWindowIsListedAndDrawn() {
    // A painted, saved map: flat ground with the origin and the target a few cells apart.
    t_tablero tablero = PaintedBoard(10, 10);
    tablero[2][2] = CeldaPintada(2, 2, tipo_normal, 0, contenido_origen);
    tablero[6][6] = CeldaPintada(6, 6, tipo_normal, 0, contenido_destino);
    const auto ruta = dir->path() / "run.mpc";
    EscribirMapa(ruta, tablero, 10, 10);
    QVERIFY(ventana->CargarMapa(QString::fromStdString(ruta.string())));
    dialogos->al_mostrar = [](QDialog& ventana_modal) {
      auto* parametros = qobject_cast<TfmrParametrosGORV*>(&ventana_modal);
      QVERIFY(parametros);
      parametros->show();  // not modal: only its activation steps run
      // Few iterations and few ants keep the real run short, since the test needs some solutions
      // and not good ones.
      parametros->edNumIteraciones->setText("3");
      parametros->edNumHormigas->setText("4");
      parametros->btnEjecutarGORV->click();
      parametros->close();
    };
    ventana->btnEjecutar->click();
    QVERIFY(dialogos->errores.isEmpty());
    // The run writes its solutions next to the map under the same base name, so run.mpc gives
    // run.sol.
    QVERIFY(std::filesystem::exists(dir->path() / "run.sol"));
    const int filas = ventana->sgSoluciones->rowCount();
    QVERIFY(filas > 0);
    // The number of solutions is not fixed in advance, so the rows are compared with the file read
    // back independently.
    QCOMPARE(std::size_t(filas), LeerSoluciones(dir->path() / "run.sol").frente.soluciones.size());
    QCOMPARE(Detalles().first(), QString("SOLUTION 0"));
    QVERIFY(Detalles().last().endsWith("TARGET POINT"));
    ventana->btnMostrarSolucion->click();
    // Every cell between the ends is drawn vertically hatched; without enemies, outlined black.
    const t_camino& camino = ventana->FrenteSoluciones().soluciones[0].camino;
    QVERIFY(camino.size() >= 2);
    // The first and last cells are left out because the ends are not hatched; a path of five cells
    // is checked at 1, 2 and 3. Writing i + 1 < size avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < camino.size(); ++i) {
      const TCellStyle estilo = ventana->MapaHEX->GetCellStyle(camino[i].x + 1, camino[i].y + 1);
      QCOMPARE(estilo.BrushStyle, std::uint8_t(bsVertical));
      QCOMPARE(estilo.PenColor, TColor(color_negro));
    }
  }

  void clearingTheMapEmptiesTheListAndDisablesShowSolution() {
    QPushButton* botones[] = {ventana->btnLimpiarMapa, ventana->btnRedimensionarMapa};
    for (QPushButton* boton : botones) {
      // Each button empties the list, so it is loaded again for every round.
      QVERIFY(ventana->CargarSoluciones(FicheroSoluciones("three.sol")));
      ventana->sgSoluciones->setFocus();
      boton->click();
      QCOMPARE(ventana->sgSoluciones->rowCount(), 0);
      QCOMPARE(ventana->lbDetalleSoluciones->count(), 0);
      QVERIFY(ventana->txtInfoLAMBDASol->text().isEmpty());
      QVERIFY(ventana->FrenteSoluciones().soluciones.empty());
      QVERIFY(!ventana->SolucionesCargadas());
      QVERIFY(!ventana->btnMostrarSolucion->isEnabled());
      QCOMPARE(ventana->CaminosMostrados(), 0);
    }
  }
};

// Supplies main with a QApplication, which widgets need. The .moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPrincipal)
#include "test_principal.moc"
