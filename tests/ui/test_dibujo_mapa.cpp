// The map's picture in the editor window, driven headless: a background image that cannot be
// read, what "Clean Solutions" and "Clean Marks" leave behind, and the map's buffer at the
// screen's device pixel ratio. Built twice: at ratio 1, and with QT_SCALE_FACTOR=2 as
// map_drawing_hidpi_tests (GORV_RATIO=2), where every test runs the same on a 2x screen.
#include <QtTest>
#include <functional>

#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "pixel_differences.h"
#include "principal.h"
#include "scripted_dialogs.h"
#include "template_board.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

#ifndef GORV_RATIO
#define GORV_RATIO 1
#endif

namespace {

constexpr qreal kRatio = GORV_RATIO;

QPoint CentroDe(const THexMap* mapa, int fila, int columna) {
  return mapa->ConvertCoords(QPoint(columna + 1, fila + 1), 0);
}

void Pulsar(THexMap* mapa, int fila, int columna) {
  QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, CentroDe(mapa, fila, columna));
}

// What the map widget shows: its picture as the screen gets it.
QImage Imagen(THexMap* mapa) {
  return mapa->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixel at the middle of a logical pixel.
QColor PixelLogico(const QImage& imagen, QPoint p) {
  const qreal r = imagen.devicePixelRatio();
  return imagen.pixelColor(int((p.x() + 0.5) * r), int((p.y() + 0.5) * r));
}

// A 30 x 30 map of the three terrains at every height, so that most neighbours differ in
// colour and many steps are steep; the origin in the top-left corner cell with the target
// below it, an enemy, an obstacle, a weapon impact, and empty cells beside the interior path.
// A larger side gives a larger map with the same top-left corner.
t_tablero MapaVariado(int lado = 30) {
  t_tablero t = PaintedBoard(lado, lado);
  const std::uint8_t tipos[] = {tipo_agua, tipo_normal, tipo_bosque};
  for (int r = 0; r < lado; ++r)
    for (int c = 0; c < lado; ++c)
      t[r][c] = CeldaPintada(r, c, tipos[(r + c) % 3], (r + 2 * c) % 7 - 3);
  t[0][0] = CeldaPintada(0, 0, tipo_normal, 0, contenido_origen);
  t[1][0] = CeldaPintada(1, 0, tipo_normal, 0, contenido_destino);
  t[20][20] = CeldaPintada(20, 20, tipo_normal, 3, contenido_enemigo);
  t[16][8] = CeldaPintada(16, 8, tipo_obstaculo, 0);
  t[12][20] = CeldaPintada(12, 20, tipo_normal, 0, contenido_impacto, 60);
  for (const auto& [r, c] : {std::pair{13, 10}, {15, 11}, {13, 18}, {15, 18}}) {
    t[r][c] = CeldaVacia();
    t[r][c].x = c;
    t[r][c].y = r;
  }
  return t;
}

// Every outer cell, clockwise from the origin round to the target under it.
t_camino CaminoPorElBorde(const t_tablero& t) {
  t_camino camino;
  for (int c = 0; c < 30; ++c) camino.push_back(t[0][c]);
  for (int r = 1; r < 30; ++r) camino.push_back(t[r][29]);
  for (int c = 28; c >= 0; --c) camino.push_back(t[29][c]);
  for (int r = 28; r >= 1; --r) camino.push_back(t[r][0]);
  return camino;
}

// Across the middle of the board, between the empty cells.
t_camino CaminoPorDentro(const t_tablero& t) {
  t_camino camino;
  for (int c = 2; c <= 27; ++c) camino.push_back(t[14][c]);
  return camino;
}

}  // namespace

class TestDibujoMapa : public VentanaEnPrueba {
  Q_OBJECT

  QString Fichero(const std::string& nombre) const {
    return QString::fromStdString((*dir / nombre).string());
  }
  // The varied map loaded and editable, with both paths as solutions 0 and 1.
  void CargarMapaYSoluciones(TfrmMapaGORV& v) {
    const t_tablero t = MapaVariado();
    EscribirMapa(*dir / "m.mpc", t, 30, 30);
    QVERIFY(v.CargarMapa(Fichero("m.mpc")));
    t_frente_pareto frente;
    frente.soluciones = {{1, 2, 0, 0, CaminoPorElBorde(t)}, {2, 1, 0, 0, CaminoPorDentro(t)}};
    frente.num_soluciones = 2;
    EscribirFicheroSoluciones(*dir / "m.sol", frente, 0.5);
    QVERIFY(v.CargarSoluciones(Fichero("m.sol")));
    QVERIFY(dialogos->errores.isEmpty());
  }
  // A file the image dialog hands over; "bad" holds bytes no image reader takes.
  QString FicheroDeImagen(const std::string& nombre, bool buena) {
    if (buena) {
      QImage imagen(545, 640, QImage::Format_RGB32);
      imagen.fill(Qt::green);
      imagen.save(Fichero(nombre), "BMP");
    } else {
      WriteBytes(*dir / nombre, "BM this is no bitmap");
    }
    return Fichero(nombre);
  }
  void ElegirImagen(const QString& fichero) {
    dialogos->respuestas.push_back(fichero);
    ventana->btnImagenFondo->click();
  }

 private slots:
  void init() { Abrir(); }
  void cleanup() { Cerrar(); }

  // --- A background image that cannot be read ----------------------------------------------

  void aFailedImageUnticksSeeImageAndTheMapFollowsTheBoard_data() {
    QTest::addColumn<bool>("missing");
    QTest::newRow("not a bitmap") << false;
    QTest::newRow("gone from its folder") << true;
  }
  void aFailedImageUnticksSeeImageAndTheMapFollowsTheBoard() {
    QFETCH(bool, missing);
    CargarMapaYSoluciones(*ventana);
    ventana->chkModoInfo->setChecked(false);
    const QImage plano = Imagen(ventana->MapaHEX);
    ElegirImagen(FicheroDeImagen("fondo.bmp", false));
    if (missing) std::filesystem::remove(*dir / "fondo.bmp");
    QCOMPARE(ventana->edImagenFondo->text(), QString("fondo.bmp"));

    ventana->chkVerImagen->click();
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY2(dialogos->errores[0].contains("fondo.bmp"), qPrintable(dialogos->errores[0]));
    QVERIFY(!ventana->chkVerImagen->isChecked());
    QVERIFY(ventana->MapaHEX->NoMapImage());
    QCOMPARE(ventana->FilasMapa(), 30);
    QCOMPARE(ventana->MapaHEX->size(), QSize(546, 610));
    QCOMPARE(PixelDifferences(plano, Imagen(ventana->MapaHEX)), QString());

    // An edit shows at once, exactly as in a window that never tried the image.
    ventana->rbtnCeldaAgua->setChecked(true);
    Pulsar(ventana->MapaHEX, 5, 6);
    QCOMPARE(int(ventana->Mapa()[5][6].tipo), int(tipo_agua));
    const QImage editado = Imagen(ventana->MapaHEX);
    QVERIFY(!PixelDifferences(plano, editado).isEmpty());
    QCOMPARE(PixelLogico(editado, CentroDe(ventana->MapaHEX, 5, 6)), ColorQt(0xEF9900));
    dialogos->errores.clear();
    TfrmMapaGORV otra(*dialogos, *dir / "tuk_GORV.ini");
    CargarMapaYSoluciones(otra);
    otra.chkModoInfo->setChecked(false);
    otra.rbtnCeldaAgua->setChecked(true);
    Pulsar(otra.MapaHEX, 5, 6);
    QCOMPARE(PixelDifferences(Imagen(otra.MapaHEX), editado), QString());
  }

  void aBadImageChosenWhileAnImageIsShownLeavesTheViewWithoutAnError() {
    ElegirImagen(FicheroDeImagen("good.bmp", true));
    ventana->chkVerImagen->click();
    QVERIFY(ventana->chkVerImagen->isChecked());
    QVERIFY(!ventana->MapaHEX->NoMapImage());
    QCOMPARE(ventana->FilasMapa(), 32);

    // The view is left first, so the bad file is not read yet and nothing fails.
    ElegirImagen(FicheroDeImagen("bad.bmp", false));
    QVERIFY(dialogos->errores.isEmpty());
    QVERIFY(!ventana->chkVerImagen->isChecked());
    QVERIFY(ventana->MapaHEX->NoMapImage());
    QCOMPARE(ventana->MapaHEX->MapImageName(), QString("bad.bmp"));
    QCOMPARE(ventana->edImagenFondo->text(), QString("bad.bmp"));
    // The plain grid at the counts the board took from the first image.
    QCOMPARE(ventana->MapaHEX->HexRows(), 32);
    QCOMPARE(ventana->MapaHEX->size(), QSize(546, 650));
    ventana->chkVerImagen->click();
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(!ventana->chkVerImagen->isChecked());
  }

  // --- Clean Solutions and Clean Marks ------------------------------------------------------

  void cleanSolutionsPutsBackThePictureOfBefore_data() {
    QTest::addColumn<QList<int>>("solutions");
    QTest::newRow("along the outer cells") << QList<int>{0};
    QTest::newRow("across the interior") << QList<int>{1};
    QTest::newRow("both, one over the other") << QList<int>{0, 1, 0};
  }
  void cleanSolutionsPutsBackThePictureOfBefore() {
    QFETCH(QList<int>, solutions);
    CargarMapaYSoluciones(*ventana);
    const QImage antes = Imagen(ventana->MapaHEX);
    const QImage buffer_antes = ventana->MapaHEX->Buffer();
    for (const int k : solutions) {
      ventana->sgSoluciones->setCurrentCell(k, 0);
      ventana->btnMostrarSolucion->click();
    }
    QVERIFY(!PixelDifferences(antes, Imagen(ventana->MapaHEX)).isEmpty());
    ventana->btnLimpiarSoluciones->click();
    QCOMPARE(PixelDifferences(antes, Imagen(ventana->MapaHEX)), QString());
    QCOMPARE(PixelDifferences(buffer_antes, ventana->MapaHEX->Buffer()), QString());
  }

  void cleanMarksPutsBackThePictureOfBefore_data() {
    QTest::addColumn<std::function<void(TfrmMapaGORV&)>>("mark");
    using Marca = std::function<void(TfrmMapaGORV&)>;
    QTest::newRow("hidden cells") << Marca([](TfrmMapaGORV& v) { v.btnMarcarVOEnemigos->click(); });
    QTest::newRow("natural obstacles")
        << Marca([](TfrmMapaGORV& v) { v.btnMarcarObstaculosNat->click(); });
    QTest::newRow("acquisition areas")
        << Marca([](TfrmMapaGORV& v) { v.btnMostrarAreaCA->click(); });
    QTest::newRow("all marks over a path") << Marca([](TfrmMapaGORV& v) {
      v.btnMostrarSolucion->click();
      v.btnMostrarAreaCA->click();
      v.btnMarcarObstaculosNat->click();
      v.btnMarcarVOEnemigos->click();
    });
  }
  void cleanMarksPutsBackThePictureOfBefore() {
    QFETCH(std::function<void(TfrmMapaGORV&)>, mark);
    CargarMapaYSoluciones(*ventana);
    const QImage antes = Imagen(ventana->MapaHEX);
    mark(*ventana);
    QVERIFY(!PixelDifferences(antes, Imagen(ventana->MapaHEX)).isEmpty());
    ventana->btnLimpiarMarcasMapa->click();
    QCOMPARE(PixelDifferences(antes, Imagen(ventana->MapaHEX)), QString());
  }

  void aMarkOverACleanedAreaLooksAsOnAMapNeverMarked() {
    // The reference: the hidden cells marked on the freshly loaded map.
    TfrmMapaGORV otra(*dialogos, *dir / "tuk_GORV.ini");
    CargarMapaYSoluciones(otra);
    otra.btnMarcarVOEnemigos->click();
    const QImage referencia = Imagen(otra.MapaHEX);

    // The same mark after paths and the other marks came and went; its hatch lets through
    // whatever lies under it, and it takes the cells' recorded outlines.
    CargarMapaYSoluciones(*ventana);
    ventana->btnMostrarSolucion->click();
    ventana->sgSoluciones->setCurrentCell(1, 0);
    ventana->btnMostrarSolucion->click();
    ventana->btnMostrarAreaCA->click();
    ventana->btnMarcarObstaculosNat->click();
    ventana->btnLimpiarMarcasMapa->click();
    ventana->btnMarcarVOEnemigos->click();
    QCOMPARE(PixelDifferences(referencia, Imagen(ventana->MapaHEX)), QString());
    // And once more after "Clean Solutions".
    ventana->btnMostrarSolucion->click();
    ventana->btnLimpiarSoluciones->click();
    ventana->btnMarcarVOEnemigos->click();
    QCOMPARE(PixelDifferences(referencia, Imagen(ventana->MapaHEX)), QString());
  }

  // --- What an edit leaves behind ----------------------------------------------------------

  // The sample shows the tool chosen as a window that never showed another would.
  void theSampleShowsOnlyTheToolChosen_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("enemy, then forest") << "Situation" << "Forest";
    QTest::newRow("origin, then lethality") << "Origin Point" << "Lethality";
    QTest::newRow("target, then water") << "Target Point" << "Water";
    QTest::newRow("enemy, then obstacle") << "Situation" << "Obstacle";
  }
  void theSampleShowsOnlyTheToolChosen() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    const auto choose = [](TfrmMapaGORV& v, const QString& caption) {
      for (QRadioButton* b : v.findChildren<QRadioButton*>())
        if (b->text() == caption) b->setChecked(true);
    };
    TfrmMapaGORV otra(*dialogos, *dir / "tuk_GORV.ini");
    choose(otra, after);
    choose(*ventana, before);
    const QImage thick = Imagen(ventana->HexaMuestra);
    choose(*ventana, after);
    QVERIFY(!PixelDifferences(thick, Imagen(otra.HexaMuestra)).isEmpty());
    QCOMPARE(PixelDifferences(Imagen(otra.HexaMuestra), Imagen(ventana->HexaMuestra)), QString());
  }

  // A cell painted with the mouse: the map looks as a map loaded with the new board at once,
  // and undoing puts back the very picture of before. An enemy's thick outline reaches past its
  // cell, also where no cell is drawn over it: onto the background beyond the grid's edge and
  // onto unpainted cells, which show the bare grid again. At every zoom, also one taken after
  // the edit, which draws the picture again.
  void paintingBesideOrOverARoleLooksAsTheBoardDrawnAfresh_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<double>("zoom");        // when painting
    QTest::addColumn<double>("zoom_after");  // when compared
    QTest::newRow("normal terrain over the enemy") << 20 << 20 << "Normal" << 1.0 << 1.0;
    QTest::newRow("water over the enemy") << 20 << 20 << "Water" << 1.0 << 1.0;
    QTest::newRow("forest beside the enemy") << 19 << 20 << "Forest" << 1.0 << 1.0;
    QTest::newRow("the target over the enemy") << 20 << 20 << "Target Point" << 1.0 << 1.0;
    for (const double zoom : {1.0, 1.37, 2.5}) {
      const QByteArray en = zoom == 1.0 ? QByteArray() : " at zoom " + QByteArray::number(zoom);
      QTest::newRow("normal over the enemy in the corner" + en)
          << 29 << 29 << "Normal" << zoom << zoom;
      QTest::newRow("water over the enemy on the top edge" + en)
          << 0 << 15 << "Water" << zoom << zoom;
      QTest::newRow("forest over the enemy among empty cells" + en)
          << 14 << 18 << "Forest" << zoom << zoom;
    }
    QTest::newRow("over the enemy in the corner, then zoomed")
        << 29 << 29 << "Normal" << 1.0 << 2.0;
    QTest::newRow("over the enemy among empty cells, then fitted")
        << 14 << 18 << "Water" << 2.5 << 1.0;
  }
  void paintingBesideOrOverARoleLooksAsTheBoardDrawnAfresh() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, tool);
    QFETCH(double, zoom);
    QFETCH(double, zoom_after);
    t_tablero t = MapaVariado();
    if (tool == "Target Point") t[1][0] = CeldaPintada(1, 0, tipo_normal, 0);  // room for it
    // Another enemy two cells from the one at (14, 18), beside the cells round it.
    for (const auto& [r, c] : {std::pair{29, 29}, {0, 15}, {14, 18}, {14, 20}})
      t[r][c] = CeldaPintada(r, c, tipo_bosque, 2, contenido_enemigo);
    // Four of the six cells round the enemy at (14, 18) unpainted.
    for (const auto& [r, c] : {std::pair{13, 17}, {14, 19}}) {
      t[r][c] = CeldaVacia();
      t[r][c].x = c;
      t[r][c].y = r;
    }
    EscribirMapa(*dir / "m.mpc", t, 30, 30);
    QVERIFY(ventana->CargarMapa(Fichero("m.mpc")));
    ventana->chkModoInfo->setChecked(false);
    for (QRadioButton* b : ventana->findChildren<QRadioButton*>())
      if (b->text() == tool) b->setChecked(true);
    THexMap* mapa = ventana->MapaHEX;
    mapa->setZoom(zoom);
    QCOMPARE(mapa->Zoom(), zoom);
    const QImage antes = Imagen(mapa);
    QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier,
                      mapa->WidgetPoint(CentroDe(mapa, row, column)));
    QVERIFY(dialogos->mensajes.isEmpty());
    // The click landed on its cell at this zoom.
    QVERIFY(!PixelDifferences(antes, Imagen(mapa)).isEmpty());
    mapa->setZoom(zoom_after);

    EscribirMapa(*dir / "after.mpc", ventana->Mapa(), 30, 30);
    TfrmMapaGORV otra(*dialogos, *dir / "tuk_GORV.ini");
    QVERIFY(otra.CargarMapa(Fichero("after.mpc")));
    otra.MapaHEX->setZoom(zoom_after);
    QCOMPARE(PixelDifferences(Imagen(otra.MapaHEX), Imagen(mapa)), QString());
    ventana->btnDeshacer->click();
    mapa->setZoom(zoom);
    QCOMPARE(PixelDifferences(antes, Imagen(mapa)), QString());
  }

  // A template stamped round an enemy placed on unpainted cells: its impacts are on the board,
  // so every redraw shows them where the stamp put them.
  void impactsStampedOnUnpaintedCellsStayAfterCleanMarks() {
    EscribirMapa(*dir / "t.mpc", PlantillaTresPorTres(), 3, 3);
    dialogos->respuestas.push_back(Fichero("t.mpc"));
    ventana->chkMarcarZonaAtaque->setChecked(true);
    ventana->rbtnSituacionEnemigo->setChecked(true);
    const QImage vacio = Imagen(ventana->MapaHEX);
    Pulsar(ventana->MapaHEX, 10, 10);
    QCOMPARE(int(ventana->Mapa()[11][10].contenido), int(contenido_impacto));
    QCOMPARE(ventana->Mapa()[11][10].altura, altura_vacia);
    const QImage estampado = Imagen(ventana->MapaHEX);
    QVERIFY(!PixelDifferences(vacio, estampado).isEmpty());
    QCOMPARE(PixelLogico(estampado, CentroDe(ventana->MapaHEX, 11, 10)),
             ColorQt(ColorImpacto(60)));
    ventana->btnLimpiarMarcasMapa->click();
    QCOMPARE(PixelDifferences(estampado, Imagen(ventana->MapaHEX)), QString());
    // The saved board, loaded in another window, looks the same.
    EscribirMapa(*dir / "stamped.mpc", ventana->Mapa(), 30, 30);
    TfrmMapaGORV otra(*dialogos, *dir / "tuk_GORV.ini");
    QVERIFY(otra.CargarMapa(Fichero("stamped.mpc")));
    QCOMPARE(PixelDifferences(estampado, Imagen(otra.MapaHEX)), QString());
  }

  // --- The full redraw -----------------------------------------------------------------------

  void aFullRedrawLooksAsDrawingEachCellOnItsOwn_data() {
    QTest::addColumn<QString>("mapa");  // the varied map of this side, or an example file
    QTest::addColumn<bool>("caminos");
    QTest::addColumn<int>("bandas");  // 0: as many as the machine has cores
    QTest::newRow("30 x 30 after paths were shown") << "30" << true << 0;
    QTest::newRow("30 x 30 with one painter") << "30" << false << 1;
    QTest::newRow("30 x 30 in 2 bands") << "30" << false << 2;
    QTest::newRow("30 x 30 in 7 bands") << "30" << false << 7;
    // Bands of two or three pixel rows: every cell and every outline is cut by many of them.
    QTest::newRow("30 x 30 in 500 bands") << "30" << false << 500;
    QTest::newRow("45 x 45 freshly loaded") << "45" << false << 0;
    QTest::newRow("45 x 45 in 13 bands") << "45" << false << 13;
    QTest::newRow("the large example") << "large45.mpc" << false << 0;
    QTest::newRow("the hills example") << "hills30.mpc" << false << 0;
  }

  // The redraw fills every cell in one call, painted in bands of pixel rows side by side; the
  // picture and the cells' records must be those each cell gives drawn on its own, in turn, as
  // a single edit draws it, over the bare grid.
  void aFullRedrawLooksAsDrawingEachCellOnItsOwn() {
    QFETCH(QString, mapa);
    QFETCH(bool, caminos);
    QFETCH(int, bandas);
    const bool ejemplo = mapa.endsWith(".mpc");
    const QString fichero = ejemplo ? QDir(GORV_EXAMPLES_DIR).filePath(mapa) : Fichero("m.mpc");
    if (caminos) {
      CargarMapaYSoluciones(*ventana);
      ventana->btnMostrarSolucion->click();
      QCOMPARE(ventana->CaminosMostrados(), 1);
    } else {
      if (!ejemplo)
        EscribirMapa(*dir / "m.mpc", MapaVariado(mapa.toInt()), mapa.toInt(), mapa.toInt());
      QVERIFY(ventana->CargarMapa(fichero));
    }
    if (!ejemplo) QCOMPARE(ventana->FilasMapa(), mapa.toInt());
    ventana->MapaHEX->setDrawingBands(bandas);
    ventana->RedibujarCeldas();
    const QImage redibujada = ventana->MapaHEX->Buffer().copy();
    QCOMPARE(redibujada.devicePixelRatio(), kRatio);

    TfrmMapaGORV otra(*dialogos, *dir / "tuk_GORV.ini");
    QVERIFY(otra.CargarMapa(fichero));
    otra.MapaHEX->ClearCells(false);
    const QImage rejilla = otra.MapaHEX->Buffer().copy();
    for (const bool roles : {false, true})
      for (const auto& fila : otra.Mapa())
        for (const t_celda& celda : fila)
          if (EsCeldaDeRol(celda) == roles) otra.DibujarCelda(celda);
    otra.MapaHEX->RefreshMap();

    QVERIFY(!PixelDifferences(rejilla, redibujada).isEmpty());
    QCOMPARE(PixelDifferences(otra.MapaHEX->Buffer(), redibujada), QString());
    QCOMPARE(PixelDifferences(Imagen(otra.MapaHEX), Imagen(ventana->MapaHEX)), QString());
    int distintos = 0;
    for (int c = 1; c <= otra.MapaHEX->HexColumns(); ++c)
      for (int r = 1; r <= otra.MapaHEX->HexRows(); ++r)
        distintos += otra.MapaHEX->GetCellStyle(c, r) != ventana->MapaHEX->GetCellStyle(c, r);
    QCOMPARE(distintos, 0);
    QVERIFY(ventana->MapaHEX->GetCellStyle(1, 1) != TCellStyle{});
  }

  // --- The screen's device pixel ratio ------------------------------------------------------

  void theMapIsDrawnAtTheScreensRatioInLogicalGeometry() {
    THexMap* mapa = ventana->MapaHEX;
    QCOMPARE(mapa->devicePixelRatioF(), kRatio);
    QCOMPARE(mapa->Buffer().devicePixelRatio(), kRatio);
    QCOMPARE(mapa->size(), QSize(546, 610));
    QCOMPARE(mapa->Buffer().size(), QSize(546, 610) * kRatio);
    QCOMPARE(ventana->HexaMuestra->Buffer().size(), ventana->HexaMuestra->size() * kRatio);
    // A click at a cell's logical centre paints that cell; its centre pixel has the fill.
    ventana->rbtnCeldaBosque->setChecked(true);
    Pulsar(mapa, 29, 29);
    QCOMPARE(int(ventana->Mapa()[29][29].tipo), int(tipo_bosque));
    const QImage imagen = Imagen(mapa);
    QCOMPARE(imagen.size(), QSize(546, 610) * kRatio);
    const QPoint centro = CentroDe(mapa, 29, 29);
    QCOMPARE(centro, QPoint(534, 600));
    QCOMPARE(mapa->ConvertCoords(centro, 1), QPoint(30, 30));
    QCOMPARE(imagen.pixelColor(centro * kRatio), ColorQt(ColorTerreno(tipo_bosque, 0)));
    QCOMPARE(PixelLogico(imagen, CentroDe(mapa, 28, 29)), ColorQt(color_blanco));
  }
};

QTEST_MAIN(TestDibujoMapa)
#include "test_dibujo_mapa.moc"
