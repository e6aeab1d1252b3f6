// Faults of the file system met from the windows: saving into a folder that takes no new file,
// and loading a file that vanished or is not a file. Each shows an error naming the file, and
// the file on disk, the editor's map and the viewer's list stay as they were.
#include <sys/stat.h>

#include <QDir>
#include <QtTest>
#include <filesystem>

#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "parametros.h"
#include "principal.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

namespace {

// Each test sets up files in a scratch folder, drives the real window by clicking its buttons, and
// then compares disk and screen with what was recorded before the fault. File dialogs are answered
// from a queue in `dialogos`, which also collects the errors and messages checked afterwards, so
// answers are queued before the click that needs them. Tests that watch the list first load a map
// and two solutions through CargarMapaYSoluciones and take a snapshot with Lista. Runs go through
// EjecutarGorv, which operates the modal parameters window from a hook.
QString Q(const std::filesystem::path& ruta) { return QString::fromStdString(ruta.string()); }

// A flat 10 x 10 map with the origin at [2][2] and the target at [6][6].
t_tablero MapaCorto() {
  t_tablero tablero = PaintedBoard(10, 10);
  tablero[2][2] = CeldaPintada(2, 2, tipo_normal, 0, contenido_origen);
  tablero[6][6] = CeldaPintada(6, 6, tipo_normal, 0, contenido_destino);
  return tablero;
}

// Two solutions over that map.
t_frente_pareto DosSoluciones() {
  const t_tablero t = MapaCorto();
  t_frente_pareto frente;
  // The leading figures are 5 and 1 against 4 and 2, so each solution is lower in one of them and
  // neither dominates the other. The first path steps along the diagonal in five cells; the second
  // holds just origin and target.
  frente.soluciones = {{5, 1, 0, 0, {t[2][2], t[3][3], t[4][4], t[5][5], t[6][6]}},
                       {4, 2, 0, 0, {t[2][2], t[6][6]}}};
  // The count is stored apart from the vector, so it must be changed together with the two entries
  // above.
  frente.num_soluciones = 2;
  return frente;
}

}  // namespace

// QtTest runs the private slots as tests, with init before and cleanup after each one; the helpers
// above them are not slots, so they are never run as tests.
class TestFallosFichero : public VentanaEnPrueba {
  Q_OBJECT

  // The short map saved in the scratch folder and loaded, with its two solutions listed.
  void CargarMapaYSoluciones() {
    EscribirMapa(dir->path() / "run.mpc", MapaCorto(), 10, 10);
    QVERIFY(ventana->CargarMapa(Q(dir->path() / "run.mpc")));
    EscribirFicheroSoluciones(dir->path() / "two.sol", DosSoluciones(), 0.5);
    dialogos->respuestas.push_back(Q(dir->path() / "two.sol"));
    ventana->btnCargarSoluciones->click();
    QCOMPARE(ventana->sgSoluciones->rowCount(), 2);
  }

  // A GORV run of a few ants from the parameters window, saving into `soluciones`.
  void EjecutarGorv(const QString& soluciones) {
    // The hook is set before the click because the window it operates is modal and opens during
    // that click. It captures the path by value, since the stored hook can outlive this call.
    dialogos->al_mostrar = [soluciones](QDialog& ventana_modal) {
      auto* parametros = qobject_cast<TfmrParametrosGORV*>(&ventana_modal);
      QVERIFY(parametros);
      parametros->show();
      parametros->FicheroSoluciones = soluciones;
      parametros->edNumIteraciones->setText("3");
      parametros->edNumHormigas->setText("4");
      parametros->btnEjecutarGORV->click();
      parametros->close();
    };
    ventana->btnEjecutar->click();
  }

  // What the viewer shows, to compare before and after a fault.
  QStringList Lista() const {
    // Rows and detail lines go into one flat list, so a single comparison covers both: two
    // solutions give two "column 1 column 2" entries, followed by the detail lines.
    QStringList filas;
    for (int k = 0; k < ventana->sgSoluciones->rowCount(); ++k)
      filas << ventana->sgSoluciones->item(k, 1)->text() + " " +
                   ventana->sgSoluciones->item(k, 2)->text();
    for (int i = 0; i < ventana->lbDetalleSoluciones->count(); ++i)
      filas << ventana->lbDetalleSoluciones->item(i)->text();
    return filas;
  }

  // A file that vanished after it was chosen, and a folder where the file should be.
  std::vector<std::filesystem::path> FicherosIlegibles(const char* extension) {
    const auto desaparecido = dir->path() / (std::string("gone") + extension);
    // Written and then removed, so the path is a valid one in an existing folder with nothing at
    // its end.
    WriteBytes(desaparecido, "x");
    std::filesystem::remove(desaparecido);
    const auto carpeta = dir->path() / (std::string("folder") + extension);
    // This path does exist, so a check for existence alone would let it through.
    std::filesystem::create_directory(carpeta);
    return {desaparecido, carpeta};
  }

 private slots:
  void init() { Abrir(); }
  void cleanup() { Cerrar(); }

  void savingAMapIntoAReadOnlyFolderKeepsThePreviousFile() {
    const auto carpeta = dir->path() / "locked";
    std::filesystem::create_directory(carpeta);
    // The earlier file has to be written before the folder is locked, as no new file can be
    // created there afterwards.
    EscribirMapa(carpeta / "m.mpc", MapaCorto(), 10, 10);
    const std::string antes = ReadBytes(carpeta / "m.mpc");
    ReadOnlyFolder bloqueo(carpeta);
    if (!bloqueo.usable()) QSKIP("no way to make a folder read-only on this machine");

    dialogos->respuestas.push_back(Q(carpeta / "m.mpc"));
    ventana->btnGuardarMapa->click();
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].contains(Q(carpeta / "m.mpc")));
    QVERIFY(!dialogos->mensajes.contains("File correctly saved"));
    QCOMPARE(ReadBytes(carpeta / "m.mpc"), antes);
    // The exact listing also catches a temporary or partial file left beside the map.
    QCOMPARE(FilesIn(carpeta), std::vector<std::string>{"m.mpc"});
    QCOMPARE(ventana->windowTitle(), QString("tuk-GORV (Hexa)"));
  }

  void aRunThatCannotSaveItsSolutionsKeepsThePreviousFileAndTheList() {
    CargarMapaYSoluciones();
    const QStringList lista = Lista();
    const auto carpeta = dir->path() / "locked";
    std::filesystem::create_directory(carpeta);
    EscribirFicheroSoluciones(carpeta / "run.sol", DosSoluciones(), 0.5);
    const std::string antes = ReadBytes(carpeta / "run.sol");
    ReadOnlyFolder bloqueo(carpeta);
    if (!bloqueo.usable()) QSKIP("no way to make a folder read-only on this machine");

    // The map and the list live outside the locked folder, so saving the solutions is what fails
    // here.
    EjecutarGorv(Q(carpeta / "run.sol"));
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].contains(Q(carpeta / "run.sol")));
    // Filtering by substring rejects any message containing "Saved", whatever number of solutions
    // it reports.
    QVERIFY(dialogos->mensajes.filter("Saved").isEmpty());
    QCOMPARE(ReadBytes(carpeta / "run.sol"), antes);
    QCOMPARE(FilesIn(carpeta), std::vector<std::string>{"run.sol"});
    QCOMPARE(Lista(), lista);
  }

  void aRunWhoseSolutionsFileIsItsMapIsRefusedBeforeItStarts() {
    CargarMapaYSoluciones();
    const QStringList lista = Lista();
    const std::string mapa = ReadBytes(dir->path() / "run.mpc");
    // The target is relative and resolves from the link's own folder, so link.sol leads to the
    // run.mpc beside it.
    std::filesystem::create_symlink("run.mpc", dir->path() / "link.sol");
    // The first name equals the map's path; the second differs in name and extension but reaches
    // the same file, which comparing path text would miss.
    for (const char* nombre : {"run.mpc", "link.sol"}) {
      // Cleared on each pass, so the count of one below belongs to this name alone.
      dialogos->errores.clear();
      EjecutarGorv(Q(dir->path() / nombre));
      QCOMPARE(dialogos->errores.size(), 1);
      QVERIFY2(dialogos->errores[0].contains("it is the input file"),
               qPrintable(dialogos->errores[0]));
      QCOMPARE(ReadBytes(dir->path() / "run.mpc"), mapa);
      QCOMPARE(Lista(), lista);
    }
    // Had the run replaced the link with a file of its own, the map would be intact but this would
    // fail.
    QVERIFY(std::filesystem::is_symlink(dir->path() / "link.sol"));
  }

  void savingAMapOverAPipeIsRefusedAndThroughALinkKeepsTheLink() {
    const auto tuberia = dir->path() / "pipe.mpc";
    // Opening a pipe for writing normally blocks until a reader appears, and there is none here,
    // so the refusal has to come before such an open.
    QCOMPARE(::mkfifo(tuberia.c_str(), 0600), 0);
    dialogos->respuestas.push_back(Q(tuberia));
    ventana->btnGuardarMapa->click();
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY2(dialogos->errores[0].contains("it is not a regular file (a FIFO)"),
             qPrintable(dialogos->errores[0]));
    QVERIFY(std::filesystem::is_fifo(tuberia));

    std::filesystem::create_directory(dir->path() / "real");
    // "old" is not a map, so reading a map back from this file at the end proves that the save
    // went through the link.
    WriteBytes(dir->path() / "real" / "m.mpc", "old");
    std::filesystem::create_symlink("real/m.mpc", dir->path() / "link.mpc");
    dialogos->respuestas.push_back(Q(dir->path() / "link.mpc"));
    ventana->btnGuardarMapa->click();
    // Still the one error from the pipe: the list was not cleared, so this shows that the second
    // save added none.
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->mensajes.contains("File correctly saved"));
    QVERIFY(std::filesystem::is_symlink(dir->path() / "link.mpc"));
    QCOMPARE(LeerMapa(dir->path() / "real" / "m.mpc").num_filas, ventana->FilasMapa());
  }

  void aRunThatCannotWriteItsReportNamesIt() {
    CargarMapaYSoluciones();
    const QStringList lista = Lista();
    // Report files land in the current folder.
    const auto carpeta = dir->path() / "locked";
    std::filesystem::create_directory(carpeta);
    ReadOnlyFolder bloqueo(carpeta);
    if (!bloqueo.usable()) QSKIP("no way to make a folder read-only on this machine");
    QDir::setCurrent(Q(carpeta));

    // The solutions go to the scratch folder, outside the locked one, which leaves the report as
    // the file that cannot be written.
    EjecutarGorv(Q(dir->path() / "run.sol"));
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY2(dialogos->errores[0].contains("Cannot write the report file '[run] BestF"),
             qPrintable(dialogos->errores[0]));
    // The folder started empty, so even an empty report file would show up here.
    QVERIFY(FilesIn(carpeta).empty());
    QCOMPARE(Lista(), lista);
  }

  void aMapThatVanishedOrIsNoFileLeavesTheEditorsMap() {
    CargarMapaYSoluciones();
    const QString titulo = ventana->windowTitle();
    for (const auto& ruta : FicherosIlegibles(".mpc")) {
      dialogos->errores.clear();
      dialogos->respuestas.push_back(Q(ruta));
      ventana->btnCargarMapa->click();
      QCOMPARE(dialogos->errores.size(), 1);
      QVERIFY(dialogos->errores[0].contains(Q(ruta)));
      // Origin and target are the two cells that tell the short map from a blank board, so finding
      // both shows that the failed load did not clear it.
      QCOMPARE(int(ventana->Mapa()[2][2].contenido), int(contenido_origen));
      QCOMPARE(int(ventana->Mapa()[6][6].contenido), int(contenido_destino));
      QCOMPARE(ventana->FilasMapa(), 10);
      QCOMPARE(ventana->windowTitle(), titulo);
      // A successful map load empties the list, so two rows remaining means the failed one stopped
      // before that step.
      QCOMPARE(ventana->sgSoluciones->rowCount(), 2);
    }
  }

  void aSolutionsFileThatVanishedOrIsNoFileLeavesTheList() {
    CargarMapaYSoluciones();
    const QStringList lista = Lista();
    for (const auto& ruta : FicherosIlegibles(".sol")) {
      dialogos->errores.clear();
      dialogos->respuestas.push_back(Q(ruta));
      ventana->btnCargarSoluciones->click();
      QCOMPARE(dialogos->errores.size(), 1);
      QVERIFY(dialogos->errores[0].contains(Q(ruta)));
      QCOMPARE(Lista(), lista);
      // The front kept by the window is checked as well as the visible rows, since the two could
      // fall out of step.
      QCOMPARE(ventana->FrenteSoluciones().soluciones.size(), std::size_t(2));
    }
  }
};

QTEST_MAIN(TestFallosFichero)
#include "test_fallos_fichero.moc"
