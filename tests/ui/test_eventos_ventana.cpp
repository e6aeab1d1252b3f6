// The events panel and the batch result tools of the map editor window, driven headless. The
// panel is created disabled; these tests enable it to drive what lies behind it.
#include <QDir>
#include <QtTest>
#include <memory>

#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "principal.h"
#include "scripted_dialogs.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

namespace {

const QString accion_incorrecta =
    QString::fromUtf8("El Evento tiene asociada una acción incorrecta");

// An events file: the count, then one section per entry, "EVENTO_" + 1, 2, ... in order.
std::string Eventos(int numero, const std::vector<std::string>& secciones) {
  // Each section body must end in a newline, as the next header is appended right behind it.
  // Sections are numbered from 1 while the window's event index counts from 0, so [EVENTO_1] is
  // event 0.
  std::string texto = "[DATOS_EVENTOS]\nNumero_eventos=" + std::to_string(numero) + "\n";
  for (std::size_t k = 0; k < secciones.size(); ++k)
    texto += "[EVENTO_" + std::to_string(k + 1) + "]\n" + secciones[k];
  return texto;
}

// Builds a front from cost pairs alone. Every solution gets the same two-cell path, since the
// batch tools are checked on costs only.
t_frente_pareto Frente(std::initializer_list<std::pair<double, double>> costes) {
  t_frente_pareto frente;
  for (const auto& [ff, fs] : costes)
    frente.soluciones.push_back(
        {ff, fs, 0, 0, {CeldaPintada(0, 0, tipo_normal, 0), CeldaPintada(0, 1, tipo_normal, 0)}});
  // The count is stored apart from the vector and has to be set to agree with it.
  frente.num_soluciones = std::int32_t(frente.soluciones.size());
  return frente;
}

}  // namespace

// Steps the window through scripted events and runs its two batch tools on files in a scratch
// folder. Event tests load a map, then an events file, then press the step buttons and read back
// the event index, the text fields and the board's roles; index -1 stands for the map before any
// event. Batch tests write thirty seeds' solutions files, fill in the fields that make up the file
// names, press a button and read the output file. Dialog answers are queued before the click that
// asks for them, and messages gather in `dialogos` until a test takes or clears them.
class TestEventosVentana : public VentanaEnPrueba {
  Q_OBJECT

  QString fichero_mapa;

  QString Ruta(const std::string& nombre) const {
    return QString::fromStdString((*dir / nombre).string());
  }

  // A 10 x 10 map with an enemy at row 1, column 1, saved and loaded into the editor.
  void CargarMapaDePrueba() {
    t_tablero tablero = PaintedBoard(10, 10);
    // The one enemy that the delete and move events act on; tests look for it at row 1, column 1
    // to tell whether an event was applied, undone or ignored.
    tablero[1][1] = CeldaPintada(1, 1, tipo_normal, 0, contenido_enemigo);
    EscribirMapa(*dir / "map.mpc", tablero, 10, 10);
    fichero_mapa = Ruta("map.mpc");
    QVERIFY(ventana->CargarMapa(fichero_mapa));
  }

  // Loads an events file through the panel's button, as a user of the enabled panel would.
  void CargarEventos(const std::string& texto) {
    WriteBytes(*dir / "events.eve", texto);
    // Panel and button are disabled separately, and a click on a disabled button does nothing, so
    // both have to be enabled.
    ventana->PanelDinamismo->setEnabled(true);
    ventana->btnCargarEventos->setEnabled(true);
    dialogos->respuestas.push_back(Ruta("events.eve"));
    ventana->btnCargarEventos->click();
    // Taking the message off the list lets a test compare the whole of `mensajes` afterwards
    // without counting the load.
    QCOMPARE(dialogos->mensajes.takeLast(), QString("Eventos leidos correctamente"));
  }

  // Row first, whereas events give X, the column, before Y, the row: an event at X 3, Y 4 is read
  // back with Papel(4, 3).
  std::uint8_t Papel(int fila, int columna) const {
    return ventana->Mapa()[fila][columna].contenido;
  }

  // The order is number, iteration, action, sign, X, Y, next X, next Y; the expected lists and the
  // mid(4) below depend on it.
  QStringList Campos() const {
    return {ventana->edNumEvento->text(),    ventana->edITEvento->text(),
            ventana->edAccionEvento->text(), ventana->lblAccionEvento->text(),
            ventana->edXactEvento->text(),   ventana->edYactEvento->text(),
            ventana->edXsigEvento->text(),   ventana->edYsigEvento->text()};
  }

  // Thirty seeds' solutions files named by `nombre`, seed n holding the costs of `costes` (n).
  template <typename Nombre, typename Costes>
  void EscribirSemillas(Nombre nombre, Costes costes) {
    // Both arguments are functions of the seed number, which runs from 1 to 30. The names differ
    // between the two tools, so each test passes its own.
    for (int n = 1; n <= 30; ++n) EscribirFicheroSoluciones(*dir / nombre(n), costes(n), 0.0);
  }

  // These texts are the parts of the file names: with "+s" the tools look for names such as "exp
  // [RT,s1,100it,10h,+s].sol" and write to "exp (RT+s)" with their own extension.
  void RellenarLote(const QString& objetivo) {
    ventana->edFicheroSoluciones->setText("exp");
    ventana->edRSel->setText("RT");
    ventana->edNumIT->setText("100");
    ventana->edNumH->setText("10");
    ventana->edrs->setText(objetivo);
  }

 private slots:
  void init() { Abrir(); }
  void cleanup() { Cerrar(); }

  void thePanelIsCreatedDisabledWithItsStartTexts() {
    QVERIFY(!ventana->PanelDinamismo->isEnabled());
    QCOMPARE(ventana->PanelDinamismo->toolTip(), QString("Dynamism not implemented yet"));
    QCOMPARE(ventana->btnCargarEventos->toolTip(), QString("NOT IMPLEMENTED YET"));
    // Enabling the panel alone enables no button: a load enables the steps.
    ventana->PanelDinamismo->setEnabled(true);
    for (QPushButton* boton : {ventana->btnCargarEventos, ventana->btnDInicio,
                               ventana->btnDRetroceder, ventana->btnDAvanzar, ventana->btnDFin})
      QVERIFY(!boton->isEnabled());
    QCOMPARE(Campos(), (QStringList{"", "IT", "ACCION", "X", "X", "Y", "X", "Y"}));
    QCOMPARE(ventana->EventoActual(), -1);
    QVERIFY(ventana->ListaEventos().empty());
  }

  void loadingReadsTheFileWithoutTouchingTheBoard() {
    CargarMapaDePrueba();
    const t_tablero antes = ventana->Mapa();
    CargarEventos(Eventos(1, {"Iteracion=2\nAccion=DE\nXactual=1\nYactual=1\n"}));
    QCOMPARE(dialogos->titulos.last(), QString("Seleccione un Fichero de Soluciones para Cargar"));
    QCOMPARE(ventana->edNumEvento->text(), QString("I"));
    // Loading applies nothing: the index stays before the first event and the field shows "I".
    QCOMPARE(ventana->EventoActual(), -1);
    QCOMPARE(int(ventana->ListaEventos().size()), 1);
    for (QPushButton* boton :
         {ventana->btnDInicio, ventana->btnDRetroceder, ventana->btnDAvanzar, ventana->btnDFin})
      QVERIFY(boton->isEnabled());
    QCOMPARE(Papel(1, 1), antes[1][1].contenido);
    // A cancelled dialog changes nothing.
    ventana->btnCargarEventos->click();
    // No answer is queued for this second click, so the dialog counts as cancelled. The load's own
    // message was taken by the helper, so the list must be empty.
    QVERIFY(dialogos->mensajes.isEmpty());
    QCOMPARE(int(ventana->ListaEventos().size()), 1);
  }

  void anInsertSteppedForwardAndBack() {
    CargarMapaDePrueba();
    CargarEventos(Eventos(2, {"Iteracion=5\nAccion=IE\nXactual=3\nYactual=4\n",
                              "Iteracion=9\nAccion=DE\nXactual=1\nYactual=1\n"}));
    ventana->btnDAvanzar->click();
    // X 3, Y 4 lands on row 4, column 3, and the map control, which takes the column first and
    // counts from 1, has the same cell at (4, 5).
    QCOMPARE(int(Papel(4, 3)), int(contenido_enemigo));
    QCOMPARE(Campos(), (QStringList{"0", "5", "INS_ENE", "+", "3", "4", "-1", "-1"}));
    // The map was redrawn: the new enemy has its thick red outline (the control counts from 1).
    QCOMPARE(ventana->MapaHEX->GetCellStyle(4, 5).PenWidth, 4);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(4, 5).PenColor, TColor(color_rojo));

    ventana->btnDAvanzar->click();
    // The last event shows "F" instead of its index 1. The coordinates of the next cell stay -1
    // because a delete has none.
    QCOMPARE(Campos(), (QStringList{"F", "9", "DEL_ENE", "-", "1", "1", "-1", "-1"}));
    QCOMPARE(int(Papel(1, 1)), int(contenido_ninguno));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(2, 2).PenWidth, 1);
    // Already on the last event, both buttons only report it and leave the index at 1.
    ventana->btnDAvanzar->click();
    ventana->btnDFin->click();
    QCOMPARE(dialogos->mensajes,
             (QStringList{"No hay eventos posteriores", "Ya estamos en el mapa final"}));
    QCOMPARE(ventana->EventoActual(), 1);

    // Back one: the delete undone, the insert applied again.
    ventana->btnDRetroceder->click();
    // Going back undoes the current event and applies the one before it again, so the deleted
    // enemy returns and the inserted one stays.
    QCOMPARE(ventana->EventoActual(), 0);
    QCOMPARE(ventana->edNumEvento->text(), QString("0"));
    QCOMPARE(int(Papel(1, 1)), int(contenido_enemigo));
    QCOMPARE(int(Papel(4, 3)), int(contenido_enemigo));

    // Back from the first event: the map file is loaded again.
    ventana->chkModoInfo->setChecked(false);
    ventana->btnDRetroceder->click();
    QCOMPARE(ventana->EventoActual(), -1);
    // The texts after returning to the start are not those the panel was created with: the action
    // gains its accent, the sign is empty and all four coordinates show "X".
    QCOMPARE(Campos(),
             (QStringList{"I", "IT", QString::fromUtf8("ACCIÓN"), "", "X", "X", "X", "X"}));
    QCOMPARE(int(Papel(4, 3)), int(contenido_ninguno));
    QCOMPARE(int(Papel(1, 1)), int(contenido_enemigo));
    // Info Mode was switched off just before the step; finding it on again shows that the map
    // really went through a load.
    QVERIFY(ventana->chkModoInfo->isChecked());
    QCOMPARE(ventana->MapaHEX->GetCellStyle(4, 5).PenWidth, 1);

    // Earlier messages are dropped so that the comparison sees the next one alone.
    dialogos->mensajes.clear();
    ventana->btnDRetroceder->click();
    QCOMPARE(dialogos->mensajes, QStringList{"No hay eventos anteriores"});
    QVERIFY(dialogos->errores.isEmpty());
  }

  void goingToTheEndAndBackToTheStart() {
    CargarMapaDePrueba();
    CargarEventos(Eventos(3, {"Iteracion=1\nAccion=ME\nXactual=1\nYactual=1\nXsiguiente=2\n"
                              "Ysiguiente=2\n",
                              "Iteracion=2\nAccion=MD\nXactual=5\nYactual=5\nXsiguiente=6\n"
                              "Ysiguiente=6\n",
                              "Iteracion=3\nAccion=IE\nXactual=7\nYactual=8\n"}));
    ventana->btnDFin->click();
    // Reaching the end from the start is silent; the message about being there already belongs to
    // a press made on the last event.
    QVERIFY(dialogos->mensajes.isEmpty());
    QCOMPARE(ventana->EventoActual(), 2);
    QCOMPARE(Campos(), (QStringList{"F", "3", "INS_ENE", "+", "7", "8", "-1", "-1"}));
    // The move has to clear the enemy's old cell as well as fill the new one at row 2, column 2.
    QCOMPARE(int(Papel(1, 1)), int(contenido_ninguno));
    QCOMPARE(int(Papel(2, 2)), int(contenido_enemigo));
    QCOMPARE(int(Papel(6, 6)), int(contenido_destino));
    QCOMPARE(int(Papel(8, 7)), int(contenido_enemigo));
    ventana->btnDInicio->click();
    // One press goes back over all three events, and the checks below find the board as the map
    // file has it.
    QCOMPARE(ventana->EventoActual(), -1);
    QCOMPARE(ventana->edNumEvento->text(), QString("I"));
    QCOMPARE(int(Papel(1, 1)), int(contenido_enemigo));
    QCOMPARE(int(Papel(2, 2)), int(contenido_ninguno));
    QCOMPARE(int(Papel(8, 7)), int(contenido_ninguno));
  }

  void aLowerCaseActionIsAnInvalidEvent() {
    CargarMapaDePrueba();
    CargarEventos(Eventos(2, {"Iteracion=5\nAccion=ie\nXactual=3\nYactual=4\n",
                              "Iteracion=6\nAccion=IE\nXactual=5\nYactual=5\n"}));
    const QStringList antes = Campos();
    ventana->btnDAvanzar->click();
    QCOMPARE(dialogos->mensajes, QStringList{accion_incorrecta});
    // A single step moves onto the invalid event, so the index becomes 0, but the board and the
    // fields keep what they showed.
    QCOMPARE(ventana->EventoActual(), 0);
    QCOMPARE(int(Papel(4, 3)), int(contenido_ninguno));
    QCOMPARE(Campos(), antes);
    // ">|" from the initial map stops at once: nothing applied, the index unchanged.
    ventana->btnDInicio->click();
    ventana->btnDFin->click();
    QCOMPARE(dialogos->mensajes.last(), accion_incorrecta);
    // Unlike the single step, the jump to the end does not move onto the invalid event: the index
    // stays -1 and the valid insert behind it is not applied.
    QCOMPARE(ventana->EventoActual(), -1);
    QCOMPARE(int(Papel(5, 5)), int(contenido_ninguno));
  }

  void theEndStopsAtAnInvalidEventOnTheLastOneApplied() {
    CargarMapaDePrueba();
    CargarEventos(Eventos(3, {"Iteracion=1\nAccion=IE\nXactual=3\nYactual=3\n",
                              "Iteracion=2\nAccion=XX\nXactual=1\nYactual=1\n",
                              "Iteracion=3\nAccion=IE\nXactual=5\nYactual=5\n"}));
    ventana->btnDFin->click();
    QCOMPARE(dialogos->mensajes, QStringList{accion_incorrecta});
    // Event 0 is applied, event 1 stops the jump, and event 2 is never reached, so the index names
    // the last event that took effect.
    QCOMPARE(ventana->EventoActual(), 0);
    QCOMPARE(ventana->edNumEvento->text(), QString("0"));
    QCOMPARE(int(Papel(3, 3)), int(contenido_enemigo));
    QCOMPARE(int(Papel(5, 5)), int(contenido_ninguno));
    // ">>" onto the invalid event, then past it; "<<" back over it never erases its cell.
    ventana->btnDAvanzar->click();
    // The first press steps onto the invalid event 1, the second past it to event 2, the last,
    // shown as "F".
    ventana->btnDAvanzar->click();
    QCOMPARE(ventana->edNumEvento->text(), QString("F"));
    ventana->btnDRetroceder->click();
    ventana->btnDRetroceder->click();
    QCOMPARE(ventana->EventoActual(), 0);
    // The invalid event names the enemy's cell, so an undo that trusted its coordinates would show
    // up here as a lost enemy.
    QCOMPARE(int(Papel(1, 1)), int(contenido_enemigo));
    QCOMPARE(int(Papel(5, 5)), int(contenido_ninguno));
  }

  void eventsOffTheBoardAreIgnored() {
    CargarMapaDePrueba();
    const t_tablero antes = ventana->Mapa();
    // Each event breaks the board's limits in its own way: column 10 where 9 is the last, a move
    // with no next X, which reads as -1, and a row of -1.
    CargarEventos(Eventos(3, {"Iteracion=1\nAccion=IE\nXactual=10\nYactual=3\n",
                              "Iteracion=2\nAccion=ME\nXactual=1\nYactual=1\nYsiguiente=4\n",
                              "Iteracion=3\nAccion=DE\nXactual=1\nYactual=-1\n"}));
    ventana->btnDFin->click();
    // An event off the board is passed over without a message and does not stop the jump, whereas
    // an invalid action does both.
    QVERIFY(dialogos->mensajes.isEmpty());
    QCOMPARE(ventana->edNumEvento->text(), QString("F"));
    QCOMPARE(Campos().mid(4), (QStringList{"1", "-1", "-1", "-1"}));
    // The whole board is compared, as the move must not take the enemy from its old cell when its
    // target is off the board.
    for (int f = 0; f < 10; ++f)
      for (int c = 0; c < 10; ++c) QCOMPARE(Papel(f, c), antes[f][c].contenido);
    ventana->btnDRetroceder->click();
    ventana->btnDRetroceder->click();
    QCOMPARE(ventana->EventoActual(), 0);
    // Undoing ignored events has to be as harmless as applying them: the move and the delete both
    // name column 1, where the enemy still stands.
    QCOMPARE(int(Papel(1, 1)), int(contenido_enemigo));
  }

  void anUnreadableEventsFileIsRefusedAndTheEventsStay() {
    CargarMapaDePrueba();
    CargarEventos(Eventos(1, {"Iteracion=1\nAccion=IE\nXactual=3\nYactual=3\n"}));
    // A folder is passed as the events file, something that cannot be read as one. The refusal
    // returns false with one error and keeps the event loaded before.
    QVERIFY(!ventana->CargarEventos(QString::fromStdString(dir->path().string())));
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->mensajes.isEmpty());
    QCOMPARE(int(ventana->ListaEventos().size()), 1);
  }

  void theBatchToolsAreHiddenUntilToolsBatchToolsShowsThem() {
    const std::initializer_list<QWidget*> controles = {
        ventana->btnEscogerMejoresSoluciones, ventana->btnFPG, ventana->edFicheroSoluciones,
        ventana->edRSel, ventana->edNumIT,  ventana->edNumH, ventana->edrs};
    ventana->show();
    // isVisible is false for every child of a window not yet shown, so without this the hidden
    // checks would pass whatever the tools did.
    QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    QVERIFY(!ventana->actHerramientasLote->isChecked());
    for (QWidget* control : controles) QVERIFY(!control->isVisible());
    ventana->actHerramientasLote->trigger();
    QVERIFY(ventana->actHerramientasLote->isChecked());
    for (QWidget* control : controles) QVERIFY(control->isVisible());
    ventana->actHerramientasLote->trigger();
    for (QWidget* control : controles) QVERIFY(!control->isVisible());
    // A third press leaves the tools showing while their starting texts are read.
    ventana->actHerramientasLote->trigger();
    QCOMPARE(ventana->btnEscogerMejoresSoluciones->text(), QString("Escoger Mejores Soluciones"));
    QCOMPARE(ventana->btnFPG->text(), QString("FPGlobal"));
    QCOMPARE(
        (QStringList{ventana->edFicheroSoluciones->text(), ventana->edRSel->text(),
                     ventana->edNumIT->text(), ventana->edNumH->text(), ventana->edrs->text()}),
        (QStringList{"Fichero", "RT", "ITs", "Hs", "+s"}));
  }

  void theBestSolutionOfEachSeedByTheNamedObjective() {
    const struct {
      const char* objetivo;
      double ff, fs;  // of seed 1; seed n has n times the ff
    } casos[] = {{"+r", 8, 9}, {"+s", 10, 5}};
    for (const auto& caso : casos) {
      const std::string s = caso.objetivo;
      // This tool's file names have no space after "RT,", while the global front's have one.
      EscribirSemillas(
          [&](int n) { return "exp [RT,s" + std::to_string(n) + ",100it,10h," + s + "].sol"; },
          [](int n) {
            // The last two solutions tie on the first cost. For "+r" the lowest first cost is 8n,
            // and the tie goes to the earlier one, with 9, although 7 would be lower; for "+s" the
            // lowest second cost is 5, from the first solution.
            return Frente({{10.0 * n, 5}, {8.0 * n, 9}, {8.0 * n, 7}});
          });
      const std::string salida = "exp (RT" + s + ").min";
      // The output file has to exist beforehand, and its earlier line must survive, since the tool
      // appends.
      WriteBytes(*dir / salida, "earlier\n");
      RellenarLote(caso.objetivo);
      dialogos->mensajes.clear();
      ventana->btnEscogerMejoresSoluciones->click();
      QCOMPARE(dialogos->mensajes, QStringList{QString::fromUtf8("Yastá")});
      QVERIFY(dialogos->errores.isEmpty());
      std::string esperado = "earlier\n";
      // One line per seed in seed order: for "+r", seed 2 gives 16, a tab and 9.
      for (int n = 1; n <= 30; ++n)
        esperado += std::to_string(int(caso.ff * n)) + "\t" + std::to_string(int(caso.fs)) + "\n";
      QCOMPARE(ReadBytes(*dir / salida), esperado);
    }
  }

  void theGlobalFrontKeepsEveryPointNonDominatedOnArrival() {
    // Seed 1 brings (5, 5), (4, 6) and (4, 4); the others repeat (5, 5), which is dropped.
    EscribirSemillas([](int n) { return "exp [RT, s" + std::to_string(n) + ",100it,10h,+s].sol"; },
                     [](int n) {
                       return n == 1 ? Frente({{5, 5}, {4, 6}, {4, 4}}) : Frente({{5, 5}});
                     });
    WriteBytes(*dir / "exp (RT+s).txt", "");
    RellenarLote("+s");
    ventana->btnFPG->click();
    QCOMPARE(dialogos->mensajes, QStringList{QString::fromUtf8("El FPG Yastá")});
    // (4, 4) dominates both points before it, yet they stay: a point is tested against the front
    // when it arrives, and later arrivals remove nothing.
    const std::string puntos = "5\t5\n4\t6\n4\t4\n";
    QCOMPARE(ReadBytes(*dir / "exp (RT+s).txt"), puntos);
    QCOMPARE(ventana->FrenteGlobal().num_puntos, 3);
    // A second press offers the same points again and appends the whole list once more.
    ventana->btnFPG->click();
    // On the second press every point offered is equal to or dominated by one already held, so the
    // count stays at 3 while the file gets the same three lines again.
    QCOMPARE(ventana->FrenteGlobal().num_puntos, 3);
    QCOMPARE(ReadBytes(*dir / "exp (RT+s).txt"), puntos + puntos);
  }

  void aMissingOutputFileIsReportedByNameAndNotCreated() {
    // Both spellings of the solutions files are written, one for each tool, so that the output
    // file is the one thing either lacks.
    EscribirSemillas([](int n) { return "exp [RT,s" + std::to_string(n) + ",100it,10h,+s].sol"; },
                     [](int) {
                       return Frente({{1, 2}});
                     });
    EscribirSemillas([](int n) { return "exp [RT, s" + std::to_string(n) + ",100it,10h,+s].sol"; },
                     [](int) {
                       return Frente({{1, 2}});
                     });
    // The listing taken before the clicks lets the last check prove that neither tool created its
    // output or left anything else behind.
    const auto ficheros = FilesIn(dir->path());
    RellenarLote("+s");
    const struct {
      QPushButton* boton;
      const char* salida;
    } casos[] = {{ventana->btnEscogerMejoresSoluciones, "exp (RT+s).min"},
                 {ventana->btnFPG, "exp (RT+s).txt"}};
    for (const auto& caso : casos) {
      dialogos->errores.clear();
      caso.boton->click();
      QCOMPARE(dialogos->errores.size(), 1);
      QVERIFY2(dialogos->errores[0].contains(caso.salida), qPrintable(dialogos->errores[0]));
      QVERIFY(dialogos->mensajes.isEmpty());
    }
    QCOMPARE(FilesIn(dir->path()), ficheros);
  }

  void aMissingSolutionsFileStopsTheToolByName() {
    // The outputs exist here and the solutions do not, so the error can only concern the inputs;
    // each tool stops at seed 1, the first it asks for.
    WriteBytes(*dir / "exp (RT+s).min", "");
    WriteBytes(*dir / "exp (RT+s).txt", "");
    RellenarLote("+s");
    ventana->btnEscogerMejoresSoluciones->click();
    ventana->btnFPG->click();
    QCOMPARE(dialogos->errores.size(), 2);
    QVERIFY(dialogos->errores[0].contains("exp [RT,s1,100it,10h,+s].sol"));
    QVERIFY(dialogos->errores[1].contains("exp [RT, s1,100it,10h,+s].sol"));
    QVERIFY(dialogos->mensajes.isEmpty());
    // Still empty, so a tool that stops has written no partial result.
    QCOMPARE(ReadBytes(*dir / "exp (RT+s).min"), "");
    QCOMPARE(ReadBytes(*dir / "exp (RT+s).txt"), "");
  }
};

// Provides main and runs each private slot between init() and cleanup(), so every test gets a
// fresh window and no event, message or front carries over.
QTEST_MAIN(TestEventosVentana)
#include "test_eventos_ventana.moc"
