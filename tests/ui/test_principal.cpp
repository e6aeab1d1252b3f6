// The map editor window, driven headless: clicks and drags on the map, the tools, loading and
// saving, the background image.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QtTest>
#include <deque>
#include <memory>

#include "fichero_mapa.h"
#include "principal.h"
#include "test_support.h"

namespace {

// Records every message and answers file dialogs from a script.
class ScriptedDialogs : public Dialogos {
 public:
  void Mensaje(const QString& texto) override { mensajes.push_back(texto); }
  void Error(const QString& texto) override { errores.push_back(texto); }
  std::optional<QString> ElegirAbrir(const QString& titulo, const QString&, const QString&,
                                     bool) override {
    titulos.push_back(titulo);
    return Siguiente();
  }
  std::optional<QString> ElegirGuardar(const QString& titulo, const QString&,
                                       const QString&) override {
    titulos.push_back(titulo);
    return Siguiente();
  }
  std::optional<QString> Siguiente() {
    if (respuestas.empty()) return std::nullopt;
    const QString r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
  QStringList mensajes, errores, titulos;
  std::deque<QString> respuestas;
};

QPoint CentroDe(THexMap* mapa, int fila, int columna) {
  return mapa->ConvertCoords(QPoint(columna + 1, fila + 1), 0);
}

void Pulsar(THexMap* mapa, int fila, int columna) {
  QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, CentroDe(mapa, fila, columna));
}

// A move over the map with the left button held, as a drag sends it.
void Arrastrar(THexMap* mapa, int fila, int columna) {
  const QPoint p = CentroDe(mapa, fila, columna);
  QMouseEvent evento(QEvent::MouseMove, QPointF(p), mapa->mapToGlobal(QPointF(p)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(mapa, &evento);
}

void Mover(THexMap* mapa, int fila, int columna) {
  const QPoint p = CentroDe(mapa, fila, columna);
  QMouseEvent evento(QEvent::MouseMove, QPointF(p), mapa->mapToGlobal(QPointF(p)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(mapa, &evento);
}

}  // namespace

class TestPrincipal : public QObject {
  Q_OBJECT

  std::unique_ptr<ScratchDir> dir;
  std::unique_ptr<ScriptedDialogs> dialogos;
  std::unique_ptr<TfrmMapaGORV> ventana;
  QString anterior;

 private slots:
  void init() {
    anterior = QDir::currentPath();
    dir = std::make_unique<ScratchDir>();
    QDir::setCurrent(QString::fromStdString(dir->path().string()));
    dialogos = std::make_unique<ScriptedDialogs>();
    ventana = std::make_unique<TfrmMapaGORV>(*dialogos, dir->path() / "tuk_GORV.ini");
  }
  void cleanup() {
    ventana.reset();
    QDir::setCurrent(anterior);
    dir.reset();
  }

  void startsWithAnEmpty30x30MapOfRadius12() {
    QCOMPARE(ventana->windowTitle(), QString("tuk-GORV (Hexa)"));
    QCOMPARE(ventana->size(), QSize(986, 704));
    QCOMPARE(ventana->txtInfoDimensiones->text(), QString(" 30 Rows x 30 Cols | Rad = 12"));
    QCOMPARE(ventana->MapaHEX->size(), QSize(546, 610));
    QVERIFY(ventana->rbtn30x30->isChecked());
    QVERIFY(ventana->rbtnCeldaNormal->isChecked());
    QVERIFY(!ventana->rbtnCIAOrigen->isChecked() && !ventana->rbtnSituacionEnemigo->isChecked());
    QCOMPARE(ventana->Mapa()[29][29].altura, altura_vacia);
    QCOMPARE(ventana->MapaHEX->MapImageName(), QString());
    QVERIFY(dialogos->mensajes.isEmpty());
  }

  void aClickPaintsTheToolIntoTheCellAndTheMap() {
    ventana->rbtnCeldaBosque->setChecked(true);
    ventana->trAltura->setValue(-3);  // the top of the slider
    QCOMPARE(ventana->lblValAltura->text(), QString("[3]"));
    Pulsar(ventana->MapaHEX, 4, 7);
    const t_celda& celda = ventana->Mapa()[4][7];
    QCOMPARE(celda.x, 7);
    QCOMPARE(celda.y, 4);
    QCOMPARE(int(celda.tipo), int(tipo_bosque));
    QCOMPARE(celda.altura, 3);
    QCOMPARE(celda.d0, 0.30000001192092896);
    QCOMPARE(celda.r0, 3.0);
    QCOMPARE(int(celda.contenido), 0);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(8, 5).FillColor, TColor(0x264800));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(8, 5).PenWidth, 1);
  }

  void lethalityPaintsAnImpactInItsBandColour() {
    ventana->rbtnLetalidad->setChecked(true);
    ventana->trLetalidad->setValue(80);
    QCOMPARE(ventana->lblLetalidad->text(), QString("[80]"));
    Pulsar(ventana->MapaHEX, 2, 2);
    QCOMPARE(int(ventana->Mapa()[2][2].contenido), int(contenido_impacto));
    QCOMPARE(ventana->Mapa()[2][2].letalidad, 80.0);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(3, 3).FillColor, TColor(0x001AFF));
  }

  void aSecondOriginIsRefusedButTheSameCellMayBePaintedAgain() {
    ventana->rbtnCIAOrigen->setChecked(true);
    Pulsar(ventana->MapaHEX, 1, 1);
    Pulsar(ventana->MapaHEX, 5, 5);
    QCOMPARE(dialogos->mensajes, QStringList{"There is an Origin cell yet"});
    QCOMPARE(ventana->Mapa()[5][5].altura, altura_vacia);
    Pulsar(ventana->MapaHEX, 1, 1);
    QCOMPARE(dialogos->mensajes.size(), 1);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(2, 2).PenWidth, 4);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(2, 2).PenColor, TColor(0x000000));
  }

  void draggingPaintsAndStopsAtAnExistingTarget() {
    Arrastrar(ventana->MapaHEX, 3, 3);
    Arrastrar(ventana->MapaHEX, 3, 4);
    QCOMPARE(int(ventana->Mapa()[3][3].tipo), int(tipo_normal));
    QCOMPARE(int(ventana->Mapa()[3][4].tipo), int(tipo_normal));
    ventana->rbtnCIADestino->setChecked(true);
    Pulsar(ventana->MapaHEX, 6, 6);
    Arrastrar(ventana->MapaHEX, 6, 7);
    QCOMPARE(dialogos->mensajes, QStringList{"There is an Target cell yet"});
    QCOMPARE(ventana->Mapa()[6][7].altura, altura_vacia);
  }

  void allMapRefusesTheUniqueRolesAndPaintsEveryCellOtherwise() {
    ventana->rbtnCIAOrigen->setChecked(true);
    ventana->btnTodoMapaIgual->click();
    ventana->rbtnCIADestino->setChecked(true);
    ventana->btnTodoMapaIgual->click();
    QCOMPARE(dialogos->mensajes, (QStringList{"Just an Origin cell can be defined",
                                              "Just a Destination cell can be defined"}));
    QCOMPARE(ventana->Mapa()[0][0].altura, altura_vacia);
    ventana->rbtnCeldaAgua->setChecked(true);
    ventana->btnTodoMapaIgual->click();
    for (const auto& fila : ventana->Mapa())
      for (const t_celda& c : fila) QCOMPARE(int(c.tipo), int(tipo_agua));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(30, 30).FillColor, TColor(0xEF9900));
  }

  void infoModeProtectsTheMapButTheInformationLineFollows() {
    Pulsar(ventana->MapaHEX, 0, 0);
    ventana->chkModoInfo->setChecked(true);
    ventana->rbtnCeldaAgua->setChecked(true);
    Pulsar(ventana->MapaHEX, 0, 0);
    QCOMPARE(int(ventana->Mapa()[0][0].tipo), int(tipo_normal));
    ventana->btnLimpiarMapa->click();
    ventana->btnTodoMapaIgual->click();
    QCOMPARE(dialogos->mensajes, (QStringList{"Info Mode. The Map cannot be edited",
                                              "Info Mode. The Map cannot be edited"}));
    Mover(ventana->MapaHEX, 0, 0);
    QCOMPARE(ventana->txtInfoCelda->text(),
             QString("[0,0]  NORMAL (FLAT)  ,  Hgt = 0  |  (d0=0.1-r0=1)"));
    Mover(ventana->MapaHEX, 9, 9);
    QCOMPARE(ventana->txtInfoCelda->text(), QString("EMPTY"));
  }

  void savingAndLoadingRoundTripTheBoardAndSetTheCaption() {
    ventana->rbtnCeldaBosque->setChecked(true);
    ventana->btnTodoMapaIgual->click();
    ventana->rbtnSituacionEnemigo->setChecked(true);
    Pulsar(ventana->MapaHEX, 10, 12);
    const t_tablero pintado = ventana->Mapa();
    const QString fichero = QString::fromStdString((dir->path() / "saved.mpc").string());
    dialogos->respuestas.push_back(fichero);
    ventana->btnGuardarMapa->click();
    QCOMPARE(dialogos->mensajes.last(), QString("File correctly saved"));
    QCOMPARE(ReadBytes(dir->path() / "saved.mpc").size(), std::size_t(36040));
    QCOMPARE(ventana->windowTitle(), "tuk-GORV (Hexa) - [" + fichero + "]");

    ventana->btnLimpiarMapa->click();
    QCOMPARE(ventana->Mapa()[10][12].altura, altura_vacia);
    dialogos->respuestas.push_back(fichero);
    ventana->btnCargarMapa->click();
    QCOMPARE(dialogos->mensajes.last(), QString("Map Loaded Correctly"));
    QVERIFY(ventana->chkModoInfo->isChecked());
    QCOMPARE(ventana->windowTitle(), "tuk-GORV (Hexa) - [" + fichero + "]");
    for (int r = 0; r < 30; ++r)
      for (int c = 0; c < 30; ++c) {
        QCOMPARE(ventana->Mapa()[r][c].tipo, pintado[r][c].tipo);
        QCOMPARE(ventana->Mapa()[r][c].contenido, pintado[r][c].contenido);
      }
    QCOMPARE(ventana->MapaHEX->GetCellStyle(13, 11).PenColor, TColor(0x0000FF));
    // Saving again writes the same bytes.
    const std::string antes = ReadBytes(dir->path() / "saved.mpc");
    QVERIFY(ventana->GuardarMapa(fichero));
    QCOMPARE(ReadBytes(dir->path() / "saved.mpc"), antes);
  }

  void cleanAndRedimensionEmptiesBoardAndPictureEvenAtTheSameSize() {
    ventana->rbtnCeldaAgua->setChecked(true);
    Pulsar(ventana->MapaHEX, 5, 5);
    const QPoint centro = CentroDe(ventana->MapaHEX, 5, 5);
    QCOMPARE(ventana->MapaHEX->Buffer().pixelColor(centro), ColorQt(0xEF9900));
    ventana->btnRedimensionarMapa->click();
    QCOMPARE(ventana->Mapa()[5][5].altura, altura_vacia);
    QCOMPARE(ventana->MapaHEX->Buffer().pixelColor(centro), ColorQt(color_blanco));

    ventana->rbtn10x10->setChecked(true);
    ventana->btnRedimensionarMapa->click();
    QCOMPARE(ventana->FilasMapa(), 10);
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

    tablero = PaintedBoard(25, 25);
    EscribirMapa(dir->path() / "odd.mpc", tablero, 25, 25);
    QVERIFY(ventana->CargarMapa(QString::fromStdString((dir->path() / "odd.mpc").string())));
    // A row count outside the table keeps the radius.
    QCOMPARE(ventana->RadioMapa(), 22);
  }

  void aMalformedMapIsRefusedAndTheEditorKeepsItsMap() {
    Pulsar(ventana->MapaHEX, 3, 3);
    WriteBytes(dir->path() / "broken.mpc", std::string(20, '\0'));
    const QString fichero = QString::fromStdString((dir->path() / "broken.mpc").string());
    QVERIFY(!ventana->CargarMapa(fichero));
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].contains(fichero));
    QCOMPARE(int(ventana->Mapa()[3][3].tipo), int(tipo_normal));
    QCOMPARE(ventana->windowTitle(), QString("tuk-GORV (Hexa)"));
    QVERIFY(!ventana->chkModoInfo->isChecked());
  }

  void aFailedSaveShowsTheErrorAndChangesNothing() {
    const QString fichero =
        QString::fromStdString((dir->path() / "no-such-folder" / "m.mpc").string());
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
    Pulsar(ventana->MapaHEX, 0, 0);
    dialogos->respuestas.push_back(fichero);
    ventana->btnImagenFondo->click();
    QCOMPARE(ventana->edImagenFondo->text(), QString("terrain.bmp"));
    ventana->chkVerImagen->setChecked(true);
    QCOMPARE(ventana->FilasMapa(), 32);
    QCOMPARE(ventana->ColumnasMapa(), 30);
    QCOMPARE(ventana->txtInfoDimensiones->text(), QString(" 32 Rows x 30 Cols | Rad = 12"));
    QCOMPARE(ventana->Mapa()[31][29].altura, altura_vacia);
    QCOMPARE(int(ventana->Mapa()[0][0].tipo), int(tipo_normal));
    QCOMPARE(ventana->MapaHEX->size(), QSize(545, 640));
    // While the image is shown a click edits the board but paints nothing.
    ventana->rbtnCeldaAgua->setChecked(true);
    const TCellStyle antes = ventana->MapaHEX->GetCellStyle(3, 3);
    Pulsar(ventana->MapaHEX, 2, 2);
    QCOMPARE(int(ventana->Mapa()[2][2].tipo), int(tipo_agua));
    QVERIFY(ventana->MapaHEX->GetCellStyle(3, 3) == antes);
  }
};

QTEST_MAIN(TestPrincipal)
#include "test_principal.moc"
