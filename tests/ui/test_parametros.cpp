// The parameters window, driven headless: its fields and rules, what each run button hands to
// its search, the series over seeds and the iterations-by-ants grid. The searches are recording
// fakes, except one run of the real GORV search.
#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "bicriterio.h"
#include "fichero_mapa.h"
#include "parametros.h"
#include "run_values.h"
#include "scripted_dialogs.h"
#include "test_support.h"

namespace {

// What the fake searches were given.
struct Llamada {
  // The id that the registry gives the search at the fake's position, so a test can tell which
  // search a button reached.
  std::string entrada;
  t_parametros_gorv p;
};
// Held by a fake for its whole call, because a series may run its searches side by side. The tests
// read the list without it once click() has returned.
std::mutex candado;
// In the order in which the fakes took the lock. With one run at a time that is seed order; side
// by side it need not be, so those tests sort before comparing.
std::vector<Llamada> llamadas;
// The fakes' answer, and what they do while "running" (called with the lock held).
std::function<std::int32_t(const t_parametros_gorv&)> resultado_falso;
// May throw, as TerminarSiSePidio does: the call is then already recorded, no result is returned,
// and the lock is released as the exception leaves the fake.
std::function<void(const t_parametros_gorv&, MessageSink&)> durante_falso;

// Each value of N makes a function of its own, so a fake knows its position in the registry
// without captured state. All of them share the list and the two hooks above.
template <int N>
t_resultado_busqueda Falsa(const t_parametros_gorv& p, const t_configuracion&,
                           MessageSink& mensajes, ReportSink*) {
  // Taken before anything else, so the hooks of two runs never overlap. That is what makes a test
  // such as `llamadas.size() == 6` inside a hook true for exactly one run.
  std::lock_guard<std::mutex> lock(candado);
  // Recorded before the hook runs, so a run that is stopped still counts as started, and inside
  // the hook the size of the list is the ordinal of the current run.
  llamadas.push_back({Busquedas()[N].id, p});
  if (durante_falso) durante_falso(p, mensajes);
  // With no answer set, a run returns 3: a positive count, as if solutions had been found.
  return {resultado_falso ? resultado_falso(p) : 3, false};
}

// Expands the sequence 0, 1, 2... into the list Falsa<0>, Falsa<1>, Falsa<2>..., so an entry's
// index equals its template argument.
template <int... N>
t_entradas_busqueda FalsasDe(std::integer_sequence<int, N...>) {
  return {Falsa<N>...};
}
// A fake for every registered search, in the registry's order (room for sixteen).
const t_entradas_busqueda falsas = [] {
  // Template arguments must be known at compile time and the size of the registry is read at run
  // time, so sixteen fakes are made first and the surplus is cut off.
  t_entradas_busqueda todas = FalsasDe(std::make_integer_sequence<int, 16>());
  // Drops the fakes beyond the registry's end. Those are the ones whose Busquedas()[N] would be
  // out of range, and once dropped nothing can call them.
  todas.resize(Busquedas().size());
  return todas;
}();

// The seeds of the runs started, in the order of `llamadas`, including runs that were stopped.
// Empty if no search was called.
std::vector<std::int32_t> Semillas() {
  std::vector<std::int32_t> semillas;
  for (const Llamada& l : llamadas) semillas.push_back(l.p.semilla);
  return semillas;
}

// The whole message of a series made to its end, and the tail of the message of a stopped one,
// after the count of runs made.
const QString fin = "END of Running. Close the Window to see the solutions";
// The only message of a stopped single run. A stopped series never shows it: it reports how many
// runs were made.
const QString detenida = "The run was stopped; nothing was saved";

// The error of a box whose text is no whole number: the box's caption, then the number's fault.
QString NoEsEntero(const QString& leyenda, const QString& texto) {
  // For "Unit Health" and "1.5" this gives two lines: Unit Health, then '1.5' is not a valid
  // integer value. An empty box is quoted as ''.
  return leyenda + "\n'" + texto + "' is not a valid integer value";
}

// What a fake search does when its user has asked it to stop: it ends between iterations.
void TerminarSiSePidio(const t_parametros_gorv& p) {
  // Leaves by exception, so the fake returns no count and the window has to tell a stopped run
  // from one that found nothing. A null flag means that the run cannot be stopped.
  if (p.parar != nullptr && p.parar->load()) throw t_ejecucion_detenida();
}

// The real GORV search, after `antes_de_gorv`(p): how a test steps into a real series.
std::function<void(const t_parametros_gorv&)> antes_de_gorv;
// A plain function with the signature of an entry, which is why its hook is a global and not a
// capture. It records nothing in `llamadas` and takes no lock, so it suits a series that makes one
// run at a time.
t_resultado_busqueda GorvConGancho(const t_parametros_gorv& p, const t_configuracion& c,
                                   MessageSink& m, ReportSink* r) {
  // Calling an empty std::function throws std::bad_function_call, so the hook is optional only
  // thanks to this test.
  if (antes_de_gorv) antes_de_gorv(p);
  return Busqueda("gorv").entrada(p, c, m, r);
}

}  // namespace

// Qt Test runs init(), one test and cleanup() for each private slot, and for each row of the
// slot's _data function, so every case starts with a new window over new scripted dialogs. A test
// opens the window with Abrir, fills boxes, clicks a button, then compares what the fakes recorded
// with what the window and the dialogs show.
class TestParametros : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedDialogs> dialogos;
  // Declared after `dialogos`, which it works through, so that it is destroyed first.
  std::unique_ptr<TfmrParametrosGORV> ventana;
  // The current folder before the test. Some tests change it, directly or through the map picker.
  QString anterior;

  // The settings' acquisition capability, unlike the record's default, shows where the
  // radius comes from.
  static t_configuracion Configuracion() {
    t_configuracion c;
    c.cap_adquisicion_unidad = 11;
    return c;
  }

  // Replaces the window, with the same dialogs. The new one has not been opened yet, so the next
  // Abrir proposes a solutions name again, which a window already opened would not do.
  void Crear(const t_entradas_busqueda& entradas) {
    ventana = std::make_unique<TfmrParametrosGORV>(*dialogos, Configuracion(), entradas);
    // One run at a time makes the order of the calls, and so `llamadas`, predictable. The
    // side-by-side tests raise it to 4 before they click.
    ventana->TrabajosSerie = 1;
  }

  // The map and the enemies flag are set before show(), because the tests expect the boxes to be
  // filled, and the radius box enabled or not, as soon as the window is open.
  void Abrir(const QString& mapa, bool enemigos = false) {
    ventana->FicheroMapa = mapa;
    ventana->HayEnemigos = enemigos;
    ventana->show();
  }

  // Finds a button by the name used in the data rows. The map is built anew at each call because
  // Crear may have replaced the window and its buttons. An unknown name throws std::out_of_range.
  QPushButton* Boton(const QString& nombre) {
    const std::map<QString, QPushButton*> botones = {
        {"GORV", ventana->btnEjecutarGORV},         {"GORV 4", ventana->btnEjecutarGORV4},
        {"MOACS", ventana->btnEjecutarMOACS},       {"BiAnt", ventana->btnEjecutarBiAnt},
        {"monoGORV", ventana->btnEjecutarGORVmono}, {"GreedyMO", ventana->btnEjecutarGreedy}};
    return botones.at(nombre);
  }

  // Takes the same names as Leyenda, so a data row that names a box gives both the box to fill and
  // the caption that its error must quote. A name added here needs its caption there.
  QLineEdit* Campo(const QString& nombre) {
    const std::map<QString, QLineEdit*> campos = {{"iterations", ventana->edNumIteraciones},
                                                  {"ants", ventana->edNumHormigas},
                                                  {"rounds", ventana->edIteracsBL},
                                                  {"health", ventana->edSaludCIA},
                                                  {"resources", ventana->edRecursosCIA},
                                                  {"radius", ventana->edDistanciaZVO},
                                                  {"seed", ventana->edSemilla},
                                                  {"step", ventana->edPasosBusquedaEnemigos},
                                                  {"first seed", ventana->edSemillaIni}};
    return campos.at(nombre);
  }

  // The caption beside each of those boxes, as the window shows it.
  static QString Leyenda(const QString& nombre) {
    const std::map<QString, QString> leyendas = {
        {"iterations", "Number of Iterations"},
        {"ants", "Number of Ants"},
        {"rounds", "Local Search iterations"},
        {"health", "Unit Health"},
        {"resources", "Unit Resources"},
        {"radius", "Capac. Adquisic. Unidad (radio en celdas)"},
        {"seed", "Random Seed"},
        {"step", "Search for enemies every ... step"},
        {"first seed", "Some Runnings (RANDOM SEED): initial"}};
    return leyendas.at(nombre);
  }

  // Ticks the series box and fills its three seeds. It uses setChecked and not click, so a second
  // call in the same test leaves the box ticked instead of clearing it.
  void Serie(int primera, int ultima, int paso) {
    ventana->chkVariasEjecuciones->setChecked(true);
    ventana->edSemillaIni->setText(QString::number(primera));
    ventana->edSemillaFin->setText(QString::number(ultima));
    ventana->edSemillaInc->setText(QString::number(paso));
  }

 private slots:
  // The order matters at the end: the dialogs must exist before Crear hands them to the window.
  void init() {
    anterior = QDir::currentPath();
    llamadas.clear();
    // The hooks are globals and often hold lambdas that refer to locals of the test that set them.
    // Kept into the next test, they would use variables that no longer exist.
    resultado_falso = nullptr;
    durante_falso = nullptr;
    antes_de_gorv = nullptr;
    dialogos = std::make_unique<ScriptedDialogs>();
    Crear(falsas);
  }
  // Runs after a failed test too. The window goes first, while its dialogs still exist, since the
  // next init() replaces them.
  void cleanup() {
    ventana.reset();
    // The current folder belongs to the whole process, so without this the next test would start
    // in a folder left by this one.
    QDir::setCurrent(anterior);
  }

  // Checks the window as constructed: Abrir is not called, so these are the values before any map
  // or enemies flag is taken into account.
  void startValues() {
    QCOMPARE(falsas.size(), Busquedas().size());  // a fake for every registered search
    QCOMPARE(ventana->windowTitle(), QString("Program Parameters"));
    QVERIFY(ventana->isModal());
    QCOMPARE(ventana->edRecursosCIA->text(), QString("2000"));
    QCOMPARE(ventana->edSaludCIA->text(), QString("1000"));
    QCOMPARE(ventana->edNumIteraciones->text(), QString("500"));
    QCOMPARE(ventana->edNumHormigas->text(), QString("20"));
    QCOMPARE(ventana->trLH->value(), 50);
    QCOMPARE(ventana->trLH->minimum(), 0);
    QCOMPARE(ventana->trLH->maximum(), 100);
    QCOMPARE(ventana->lblRapidoSeguro->text(), QString("[ 50%  |  50% ]"));
    QVERIFY(ventana->rbtnANTLBD->isChecked() && !ventana->rbtnPOSLBD->isChecked());
    QVERIFY(ventana->rbtnRT->isChecked() && !ventana->rbtnRD->isChecked());
    QVERIFY(!ventana->chkBL->isChecked());
    QCOMPARE(ventana->edIteracsBL->text(), QString("10"));
    // The rounds box starts disabled because local search starts off; localSearchBoxEnablesRounds
    // checks the link between the two.
    QVERIFY(!ventana->edIteracsBL->isEnabled() && !ventana->lblIteracionesBL->isEnabled());
    QVERIFY(ventana->chkRefinarSols->isChecked());
    QCOMPARE(ventana->edTmpoLimite->text(), QString("0"));
    QVERIFY(!ventana->edTmpoLimite->isEnabled() && !ventana->lblTmpoLimite->isEnabled());
    // The 11 of Configuracion(), not the record's own default.
    QCOMPARE(ventana->edDistanciaZVO->text(), QString("11"));
    QCOMPARE(ventana->edSemilla->text(), QString("7777"));
    QVERIFY(!ventana->grboxDinamismo->isEnabled());
    QVERIFY(ventana->rbtnEnemConocido->isChecked());
    QCOMPARE(ventana->edPasosBusquedaEnemigos->text(), QString("1"));
    QVERIFY(!ventana->chkVariasEjecuciones->isChecked());
    QVERIFY(!ventana->grboxVariasEjecuciones->isEnabled());
    QCOMPARE(ventana->edSemillaIni->text(), QString("1"));
    QCOMPARE(ventana->edSemillaFin->text(), QString("30"));
    QCOMPARE(ventana->edSemillaInc->text(), QString("1"));
    QVERIFY(ventana->btnVariasItGORV->isEnabled());
    QCOMPARE(ventana->btnEjecutarGORV->text(), QString("GORV"));
    QVERIFY(ventana->btnEjecutarGORV->font().bold());
    QVERIFY(ventana->btnEjecutarGORV4->font().bold());
    QCOMPARE(ventana->btnEjecutarGORV->toolTip(), QString("GORV Algorithm (2 objectives)"));
    // A result of 0 and an empty name are the state before any run.
    QCOMPARE(ventana->ResultadoEjecucion, 0);
    QVERIFY(ventana->FicheroSoluciones.isEmpty());
  }

  // Every run value's control is the one its row of the table names, of the kind the row
  // reads and, if a box, with a caption; and the window opens with the run values `run` takes
  // by default.
  void runValuesFromTheTable() {
    // Walks the table instead of a list of names, so a value added to the table is checked without
    // a change here. Rows with no control in the window are skipped.
    for (const t_valor_ejecucion& v : ValoresEjecucion()) {
      if (v.tipo_control == t_control::ninguno) continue;
      // Found by object name, so a control renamed in the window without its row in the table
      // gives null here.
      QWidget* control = ventana->findChild<QWidget*>(v.control);
      QVERIFY2(control != nullptr, v.clave);
      // qobject_cast gives null for a widget of another class. Any kind that is neither a number
      // nor a slider must be a button, which in Qt covers check boxes and radio buttons.
      const bool de_su_tipo = v.tipo_control == t_control::entero
                                  ? qobject_cast<QLineEdit*>(control) != nullptr
                              : v.tipo_control == t_control::deslizador
                                  ? qobject_cast<QAbstractSlider*>(control) != nullptr
                                  : qobject_cast<QAbstractButton*>(control) != nullptr;
      QVERIFY2(de_su_tipo, v.clave);
      // A box's bad number is reported under its caption.
      if (v.tipo_control == t_control::entero)
        QVERIFY2(!control->accessibleName().isEmpty(), v.clave);
    }
    Abrir("/maps/hill.mpc");
    ventana->btnEjecutarGORV->click();
    QCOMPARE(llamadas.size(), std::size_t(1));
    // Both sides are written out as text by the same function, so a default changed in the window
    // but not in the options, or the other way round, shows up as a difference.
    QCOMPARE(QString::fromStdString(RunValuesText(llamadas[0].p)),
             QString::fromStdString(RunValuesText(ParametrosDeOpciones({}, Configuracion()))));
  }

  // The run buttons where they have always been, in the order a user tabs through them; a
  // search registered later goes where its row says.
  void runButtonsKeepTheirPlaces() {
    // One control with the place and weight it must keep.
    struct Lugar {
      QWidget* control;
      QRect rectangulo;
      bool negrita;
    };
    // Listed in the expected tab order, row by row. Columns are 80 pixels apart (4, 84, 164, 244)
    // and rows 32 apart (604, 636); the check box sits 4 lower than its row because it is only 18
    // high.
    const Lugar lugares[] = {{ventana->btnEjecutarGORV, {4, 604, 76, 26}, true},
                             {ventana->btnEjecutarGORVmono, {84, 604, 76, 26}, false},
                             {ventana->btnEjecutarMOACS, {164, 604, 76, 26}, false},
                             {ventana->chkDatosEstadisticas, {244, 608, 76, 18}, false},
                             {ventana->btnEjecutarGORV4, {4, 636, 76, 26}, true},
                             {ventana->btnEjecutarGreedy, {84, 636, 76, 26}, false},
                             {ventana->btnEjecutarBiAnt, {164, 636, 76, 26}, false},
                             {ventana->btnEjecutarExacto, {244, 636, 76, 26}, false}};
    // The list of children follows the order of creation, which is also Qt's tab order unless
    // another is set. Rising indices below therefore stand for the order a user tabs through.
    const QList<QWidget*> hijos = ventana->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Starting at -1 also catches a control that is not a direct child of the window: indexOf
    // gives -1 for it, which is not greater.
    qsizetype anterior_indice = -1;
    for (const Lugar& l : lugares) {
      QCOMPARE(l.control->geometry(), l.rectangulo);
      QCOMPARE(l.control->font().bold(), l.negrita);
      const qsizetype indice = hijos.indexOf(l.control);
      QVERIFY2(indice > anterior_indice, qPrintable(l.control->objectName()));
      anterior_indice = indice;
    }
    // Checks each registered search against its own row, so it holds for any number of searches.
    // Column 2, row 1 gives 4 + 160 = 164 and 604 + 32 = 636, the place of BiAnt above.
    for (const t_busqueda_registrada& b : Busquedas()) {
      QPushButton* boton = ventana->BotonBusqueda(b.id);
      QCOMPARE(boton->text(), QString(b.titulo));
      QCOMPARE(boton->toolTip(), QString(b.pista));
      QCOMPARE(boton->pos(), QPoint(4 + 80 * b.boton.columna, 604 + 32 * b.boton.fila));
    }
    // With seven searches the buttons fill two rows, and the grid button comes at 604 + 2 * 32 =
    // 668. Further searches may need more rows, so these fixed sizes are compared only for seven.
    if (Busquedas().size() == 7) {
      QCOMPARE(ventana->btnVariasItGORV->geometry(), QRect(4, 668, 313, 26));
      QCOMPARE(ventana->size(), QSize(321, 704));
    }
  }

  // Opens the same window twice, so it also shows that a closed window can be opened again.
  void closeButtonAndEscapeClose() {
    Abrir("hill.mpc");
    QVERIFY(ventana->isVisible());
    ventana->btnCerrar->click();
    QVERIFY(!ventana->isVisible());
    QCOMPARE(ventana->result(), int(QDialog::Rejected));
    Abrir("hill.mpc");
    // QDialog turns Escape into a rejection, with no button involved.
    QTest::keyClick(ventana.get(), Qt::Key_Escape);
    QVERIFY(!ventana->isVisible());
  }

  // The extension is what follows the last dot of the file name, whichever separator the path
  // uses.
  void solutionsNameProposed_data() {
    QTest::addColumn<QString>("mapa");
    QTest::addColumn<QString>("soluciones");
    QTest::newRow("extension") << "C:\\maps\\hill.mpc"
                               << "C:\\maps\\hill.sol";
    QTest::newRow("no extension") << "C:\\maps\\hill"
                                  << "C:\\maps\\hill.sol";
    // The dot belongs to the folder. Cutting at the last dot of the whole path would give
    // C:\my.sol.
    QTest::newRow("dot in a folder") << "C:\\my.maps\\hill"
                                     << "C:\\my.maps\\hill.sol";
    QTest::newRow("slash folder") << "/tmp/my.maps/hill"
                                  << "/tmp/my.maps/hill.sol";
    // An empty map name still gets the extension, so the proposed name is never empty.
    QTest::newRow("empty") << ""
                           << ".sol";
  }
  // The name must reach both the box and FicheroSoluciones, the field read by the window's caller.
  void solutionsNameProposed() {
    QFETCH(QString, mapa);
    QFETCH(QString, soluciones);
    Abrir(mapa);
    QCOMPARE(ventana->edFicheroMapa->text(), mapa);
    QCOMPARE(ventana->edFicheroSoluciones->text(), soluciones);
    QCOMPARE(ventana->FicheroSoluciones, soluciones);
    // Once per opening: a later activation keeps the name.
    ventana->edFicheroMapa->setText("other.mpc");
    // Hiding and showing stands for a later activation. The map box now reads other.mpc, so a
    // second proposal would be seen as other.sol.
    ventana->hide();
    ventana->show();
    QCOMPARE(ventana->edFicheroSoluciones->text(), soluciones);
  }

  // With enemies on the map the user cannot edit the radius, but the value in the disabled box is
  // still passed to the search.
  void radiusBoxFollowsEnemiesAndIsAlwaysPassed() {
    Abrir("hill.mpc", true);
    QVERIFY(!ventana->edDistanciaZVO->isEnabled());
    QVERIFY(!ventana->lblZVO->isEnabled() && !ventana->lblRadioZVO->isEnabled() &&
            !ventana->lblRadioZVO2->isEnabled());
    ventana->btnEjecutarGORV->click();
    QCOMPARE(llamadas.size(), std::size_t(1));
    QCOMPARE(llamadas[0].p.radio_zvo, 11);

    // The box's state is settled by the flag given on opening, so the opposite case starts from a
    // new window.
    Crear(falsas);
    Abrir("hill.mpc", false);
    QVERIFY(ventana->edDistanciaZVO->isEnabled() && ventana->lblZVO->isEnabled());
  }

  // The left figure of the label is 100 minus the position, and lambda is that figure over 100:
  // position 30 gives 70% and 0.7.
  void slider_data() {
    QTest::addColumn<int>("posicion");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<double>("lambda");
    QTest::newRow("middle") << 50 << "[ 50%  |  50% ]" << 0.5;
    QTest::newRow("fastest end") << 0 << "[ 100%  |  0% ]" << 1.0;
    QTest::newRow("safest end") << 100 << "[ 0%  |  100% ]" << 0.0;
    QTest::newRow("30") << 30 << "[ 70%  |  30% ]" << 0.7;
  }
  void slider() {
    QFETCH(int, posicion);
    QFETCH(QString, rotulo);
    QFETCH(double, lambda);
    Abrir("hill.mpc");
    ventana->trLH->setValue(posicion);
    QCOMPARE(ventana->lblRapidoSeguro->text(), rotulo);
    ventana->btnEjecutarGORV->click();
    QCOMPARE(llamadas.size(), std::size_t(1));
    // QCOMPARE allows doubles a small relative difference, so 0.7 need not match to the last bit.
    // The tolerance shrinks to nothing at the safest end, where lambda must be exactly 0.
    QCOMPARE(llamadas[0].p.lambda, lambda);
  }

  // The rounds box and its label must follow the check box both ways, not only when it is ticked.
  void localSearchBoxEnablesRounds() {
    ventana->chkBL->click();
    QVERIFY(ventana->edIteracsBL->isEnabled() && ventana->lblIteracionesBL->isEnabled());
    ventana->chkBL->click();
    QVERIFY(!ventana->edIteracsBL->isEnabled() && !ventana->lblIteracionesBL->isEnabled());
  }

  // Uses click(), so it takes the same path as a user: the first click enables the series boxes,
  // the second disables them.
  void severalRunsBoxEnablesSeedBoxes() {
    const auto serie = [&] {
      return std::vector<QWidget*>{
          ventana->grboxVariasEjecuciones, ventana->edSemillaIni, ventana->lblInicial,
          ventana->edSemillaFin,           ventana->lblFinal,     ventana->edSemillaInc,
          ventana->lblIncremento};
    };
    for (bool marcado : {true, false}) {
      ventana->chkVariasEjecuciones->click();
      QCOMPARE(ventana->chkVariasEjecuciones->isChecked(), marcado);
      // isEnabled() is false for a widget whose parent is disabled, so this checks what the user
      // can reach, whichever of the widgets the window disables itself.
      for (QWidget* w : serie()) QCOMPARE(w->isEnabled(), marcado);
      // The single seed has no part in a series, so its box is enabled exactly when the others are
      // not.
      QCOMPARE(ventana->edSemilla->isEnabled(), !marcado);
      QCOMPARE(ventana->lblSemilla->isEnabled(), !marcado);
    }
  }

  // The values set here differ from the start values, so one that is not passed on shows up as its
  // default.
  void gorvPassesEveryValue() {
    Abrir("/maps/hill.mpc");
    ventana->rbtnPOSLBD->setChecked(true);
    ventana->edDistanciaZVO->setText("7");
    ventana->trLH->setValue(25);
    ventana->rbtnRD->setChecked(true);
    ventana->edSaludCIA->setText("900");
    ventana->edRecursosCIA->setText("1800");
    ventana->edNumIteraciones->setText("40");
    ventana->edNumHormigas->setText("6");
    ventana->chkBL->setChecked(true);
    ventana->edIteracsBL->setText("4");
    ventana->chkRefinarSols->setChecked(false);
    ventana->edSemilla->setText("123");
    ventana->chkDatosEstadisticas->setChecked(true);
    // A count that neither the window nor the fakes give by default, so ResultadoEjecucion can
    // only have it from this run.
    resultado_falso = [](const t_parametros_gorv&) { return 9; };
    ventana->btnEjecutarGORV->click();

    QCOMPARE(llamadas.size(), std::size_t(1));
    const Llamada& l = llamadas[0];
    QCOMPARE(l.entrada, std::string("gorv"));
    QCOMPARE(l.p.fichero_mapa, std::string("/maps/hill.mpc"));
    QCOMPARE(std::string(Texto(l.p.tipo_lambda)), std::string("pLBD"));
    QCOMPARE(l.p.radio_zvo, 7);
    // Slider at 25: (100 - 25) / 100.
    QCOMPARE(l.p.lambda, 0.75);
    QCOMPARE(std::string(Texto(l.p.regla_transicion)), std::string("RD"));
    QCOMPARE(l.p.salud_unidad, 900.0);
    QCOMPARE(l.p.recursos_unidad, 1800.0);
    QCOMPARE(l.p.num_iteraciones, 40);
    QCOMPARE(l.p.num_hormigas, 6);
    QVERIFY(l.p.busqueda_local);
    QCOMPARE(l.p.iteraciones_bl, 4);
    QVERIFY(!l.p.refinamiento);
    QCOMPARE(l.p.semilla, 123);
    // This value and the next were not touched: the start values, known enemies and a step of 1,
    // are passed as they stand.
    QVERIFY(l.p.enemigos_conocidos);
    QCOMPARE(l.p.pasos_busqueda_enemigos, 1);
    QCOMPARE(l.p.fichero_soluciones, std::string("/maps/hill.sol"));
    QVERIFY(!l.p.varias_ejecuciones);
    QVERIFY(l.p.estadisticas);
    QCOMPARE(ventana->ResultadoEjecucion, 9);
    QCOMPARE(ventana->FicheroSoluciones, QString("/maps/hill.sol"));
    // A single run shows no message of its own.
    QVERIFY(dialogos->mensajes.isEmpty());
  }

  void eachButtonCallsItsEntry_data() {
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("entrada");
    QTest::newRow("GORV") << "GORV"
                          << "gorv";
    QTest::newRow("GORV 4") << "GORV 4"
                            << "gorv4";
    QTest::newRow("MOACS") << "MOACS"
                           << "moacs";
    QTest::newRow("BiAnt") << "BiAnt"
                           << "biant";
    QTest::newRow("monoGORV") << "monoGORV"
                              << "mono";
    QTest::newRow("GreedyMO") << "GreedyMO"
                              << "greedy";
  }
  // Checks the values common to the six searches. The ants and the rounds are left out because
  // GreedyMO does not take them, as the rows of badNumberStopsTheClick show.
  void eachButtonCallsItsEntry() {
    QFETCH(QString, boton);
    QFETCH(QString, entrada);
    Abrir("/maps/hill.mpc");
    ventana->edDistanciaZVO->setText("5");
    ventana->trLH->setValue(80);
    ventana->edSaludCIA->setText("700");
    ventana->edRecursosCIA->setText("1500");
    ventana->edNumIteraciones->setText("33");
    ventana->chkRefinarSols->setChecked(false);
    ventana->edSemilla->setText("42");
    ventana->chkDatosEstadisticas->setChecked(true);
    resultado_falso = [](const t_parametros_gorv&) { return 4; };
    Boton(boton)->click();

    QCOMPARE(llamadas.size(), std::size_t(1));
    const t_parametros_gorv& p = llamadas[0].p;
    QCOMPARE(QString::fromStdString(llamadas[0].entrada), entrada);
    // The values every entry takes.
    QCOMPARE(p.fichero_mapa, std::string("/maps/hill.mpc"));
    QCOMPARE(p.radio_zvo, 5);
    QCOMPARE(p.lambda, 0.2);
    QCOMPARE(p.salud_unidad, 700.0);
    QCOMPARE(p.recursos_unidad, 1500.0);
    QCOMPARE(p.num_iteraciones, 33);
    QVERIFY(!p.refinamiento);
    QCOMPARE(p.semilla, 42);
    QCOMPARE(p.fichero_soluciones, std::string("/maps/hill.sol"));
    QVERIFY(!p.varias_ejecuciones);
    QVERIFY(p.estadisticas);
    QCOMPARE(p.traza_cada, 0);  // the window's runs write no trace
    QCOMPARE(ventana->ResultadoEjecucion, 4);
    QVERIFY(dialogos->errores.isEmpty());
  }

  // This search differs from the other single runs in two ways: its file is named from the
  // solutions box, with a tag, and the series box has no effect on it.
  void exactRunsOnceNamedFromTheSolutionsBox() {
    Abrir("/maps/hill.mpc");
    ventana->edDistanciaZVO->setText("5");
    ventana->edSaludCIA->setText("700");
    ventana->edRecursosCIA->setText("1500");
    // A name unrelated to the map's, so the expected name below can only come from this box.
    ventana->edFicheroSoluciones->setText("/out/run.sol");
    Serie(1, 30, 1);  // the front has no seed: still one run
    resultado_falso = [](const t_parametros_gorv&) { return 5; };
    ventana->btnEjecutarExacto->click();
    QCOMPARE(llamadas.size(), std::size_t(1));
    const t_parametros_gorv& p = llamadas[0].p;
    QCOMPARE(llamadas[0].entrada, std::string("exact"));
    QCOMPARE(p.fichero_mapa, std::string("/maps/hill.mpc"));
    QCOMPARE(p.radio_zvo, 5);
    QCOMPARE(p.salud_unidad, 700.0);
    QCOMPARE(p.recursos_unidad, 1500.0);
    // The tag goes before the extension. It keeps the exact front from overwriting the file of
    // another search with the same base name.
    QCOMPARE(p.fichero_soluciones, std::string("/out/run [EXACT].sol"));
    QVERIFY(!p.varias_ejecuciones);
    QCOMPARE(ventana->ResultadoEjecucion, 5);
    QCOMPARE(ventana->FicheroSoluciones, QString("/out/run [EXACT].sol"));
    QCOMPARE(dialogos->progresos, QStringList{"Exact"});
    QCOMPARE(dialogos->paradas, std::vector<t_parada>{t_parada::ninguna});  // quick: no button

    // A bad number stops the click before the search; so does a front with no solution
    // leave nothing for the editor to load.
    ventana->edSaludCIA->setText("7OO");
    ventana->btnEjecutarExacto->click();
    QCOMPARE(llamadas.size(), std::size_t(1));
    QCOMPARE(dialogos->errores, QStringList{NoEsEntero("Unit Health", "7OO")});
    ventana->edSaludCIA->setText("700");
    resultado_falso = [](const t_parametros_gorv&) { return 0; };
    ventana->btnEjecutarExacto->click();
    // The 5 of the earlier run is replaced by 0, unlike after the refused click above, which never
    // reached the search.
    QCOMPARE(ventana->ResultadoEjecucion, 0);
  }

  // `bloquea` tells whether the button reads that box at all: a bad text stops only the searches
  // that take the value.
  void badNumberStopsTheClick_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("boton");
    QTest::addColumn<bool>("bloquea");
    // The rounds box is disabled (no local search) and still converted by those that pass it.
    for (const char* b : {"GORV", "GORV 4", "MOACS", "BiAnt", "monoGORV"}) {
      // addRow formats its name like printf, which gives each button a row name of its own in the
      // test report.
      QTest::addRow("rounds, %s", b) << "rounds"
                                     << "abc" << b << true;
      QTest::addRow("ants, %s", b) << "ants"
                                   << "x" << b << true;
    }
    // GreedyMO takes no rounds, no ants and no enemy step, so bad text in those boxes must not get
    // in its way.
    QTest::newRow("rounds, GreedyMO") << "rounds"
                                      << "abc"
                                      << "GreedyMO" << false;
    QTest::newRow("ants, GreedyMO") << "ants"
                                    << "x"
                                    << "GreedyMO" << false;
    QTest::newRow("enemy step, GreedyMO") << "step"
                                          << "?"
                                          << "GreedyMO" << false;
    QTest::newRow("iterations, GreedyMO") << "iterations"
                                          << "12a"
                                          << "GreedyMO" << true;
    // Health reaches the search as a double, but the box accepts whole numbers only.
    QTest::newRow("health, GORV") << "health"
                                  << "1.5"
                                  << "GORV" << true;
    // An empty box counts as a bad number; it is not read as 0.
    QTest::newRow("resources, GreedyMO") << "resources"
                                         << ""
                                         << "GreedyMO" << true;
    // The test opens the window with enemies, which disables this box. Its text is converted all
    // the same.
    QTest::newRow("disabled radius, MOACS") << "radius"
                                            << "r"
                                            << "MOACS" << true;
    QTest::newRow("seed, monoGORV") << "seed"
                                    << "7 7"
                                    << "monoGORV" << true;
    // Series seeds are not read by a single run.
    QTest::newRow("first seed, GORV") << "first seed"
                                      << "z"
                                      << "GORV" << false;
  }
  // Makes a good run first and spoils one box afterwards, so the final result tells which
  // happened: 6 means that the earlier result was kept, 2 that the second click ran.
  void badNumberStopsTheClick() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, boton);
    QFETCH(bool, bloquea);
    Abrir("hill.mpc", true);
    resultado_falso = [](const t_parametros_gorv&) { return 6; };
    Boton(boton)->click();
    // Forgets the good run, so that an empty list proves that the second click reached no search.
    llamadas.clear();
    resultado_falso = [](const t_parametros_gorv&) { return 2; };
    Campo(campo)->setText(texto);
    Boton(boton)->click();
    if (bloquea) {
      QVERIFY(llamadas.empty());
      // The whole list is compared: one click gives one error, with the text quoted exactly as
      // typed.
      QCOMPARE(dialogos->errores, QStringList{NoEsEntero(Leyenda(campo), texto)});
      QCOMPARE(ventana->ResultadoEjecucion, 6);
    } else {
      QCOMPARE(llamadas.size(), std::size_t(1));
      QVERIFY(dialogos->errores.isEmpty());
      QCOMPARE(ventana->ResultadoEjecucion, 2);
    }
  }

  // Both boxes are bad, and each click reports only the first one that its search converts. The
  // same pair therefore gives a different error for each button.
  void firstBadFieldInTheEntrysOrderIsQuoted() {
    // monoGORV converts the iterations before the health.
    Abrir("hill.mpc");
    ventana->edSaludCIA->setText("h");
    ventana->edNumIteraciones->setText("i");
    ventana->btnEjecutarGORVmono->click();
    QCOMPARE(dialogos->errores, QStringList{NoEsEntero("Number of Iterations", "i")});
    ventana->btnEjecutarGORV->click();
    QCOMPARE(dialogos->errores.last(), NoEsEntero("Unit Health", "h"));
  }

  // A single run writes to the name proposed from the map. Only a series, the exact search or the
  // file picker takes the name from elsewhere; compare seriesNamesUseTheTypedSolutionsBox and
  // filePickers.
  void typedSolutionsNameDoesNotReachASingleRun() {
    Abrir("/maps/hill.mpc");
    ventana->edFicheroSoluciones->setText("/maps/typed.sol");
    ventana->btnEjecutarGORV->click();
    QCOMPARE(llamadas.at(0).p.fichero_soluciones, std::string("/maps/hill.sol"));
    QCOMPARE(ventana->FicheroSoluciones, QString("/maps/hill.sol"));
  }

  void filePickers() {
    ScratchDir dir;
    const QString carpeta = QString::fromStdString(dir.path().string());
    Abrir("/maps/hill.mpc");
    // Cancel changes nothing.
    ventana->btnFicheroMapa->click();
    QCOMPARE(ventana->edFicheroMapa->text(), QString("/maps/hill.mpc"));
    QCOMPARE(dialogos->titulos, QStringList{"Select a Map File to Load"});

    dialogos->respuestas = {carpeta + "/valley.mpc"};
    // Unlike text typed into the map box, a map picked here brings a new solutions name with it.
    ventana->btnFicheroMapa->click();
    QCOMPARE(ventana->edFicheroMapa->text(), carpeta + "/valley.mpc");
    QCOMPARE(ventana->edFicheroSoluciones->text(), carpeta + "/valley.sol");
    QCOMPARE(ventana->FicheroSoluciones, carpeta + "/valley.sol");
    // The picker also moves the current folder to that of the chosen file. Canonical paths are
    // compared because a temporary folder may be reached through a symbolic link.
    QCOMPARE(QDir(QDir::currentPath()).canonicalPath(), QDir(carpeta).canonicalPath());
    ventana->btnEjecutarGORV->click();
    QCOMPARE(llamadas.at(0).p.fichero_mapa, (carpeta + "/valley.mpc").toStdString());
    QCOMPARE(llamadas.at(0).p.fichero_soluciones, (carpeta + "/valley.sol").toStdString());

    dialogos->respuestas = {carpeta + "/mine.sol"};
    ventana->btnFicheroSoluciones->click();
    QCOMPARE(dialogos->titulos.last(), QString("Select a Solutions File to Save"));
    QCOMPARE(ventana->edFicheroSoluciones->text(), carpeta + "/mine.sol");
    // A picked solutions name reaches the field as well as the box, whereas a typed one stays in
    // the box.
    QCOMPARE(ventana->FicheroSoluciones, carpeta + "/mine.sol");
  }

  // A later run that finds nothing must clear the count of an earlier one, or the caller would
  // take the old solutions for new.
  void resultIsTheLastEntrysReturn() {
    Abrir("hill.mpc");
    resultado_falso = [](const t_parametros_gorv&) { return 5; };
    ventana->btnEjecutarGORV->click();
    QCOMPARE(ventana->ResultadoEjecucion, 5);
    resultado_falso = [](const t_parametros_gorv&) { return 0; };
    ventana->btnEjecutarBiAnt->click();
    QCOMPARE(ventana->ResultadoEjecucion, 0);
  }

  void searchMessagesShownInOrderAfterTheRun() {
    Abrir("hill.mpc");
    QStringList vistos_durante;
    durante_falso = [&](const t_parametros_gorv& p, MessageSink& m) {
      m.show("first");
      m.show("second");
      // The display tells the iteration under way.
      p.progreso->store(7);
      // Copies the messages shown so far and adds the state line. The expected list holds that
      // line alone, which proves that both messages were held back until the run ended.
      vistos_durante = dialogos->mensajes;
      vistos_durante << dialogos->estado();
    };
    ventana->btnEjecutarGORV->click();
    QCOMPARE(vistos_durante, QStringList{"Iteration 7 of 500"});
    QCOMPARE(dialogos->mensajes, (QStringList{"first", "second"}));
    QCOMPARE(dialogos->progresos, QStringList{"GORV"});
    // The display is also given its text with the iteration at its maximum, here the 500 of the
    // iterations box.
    QCOMPARE(dialogos->mas_anchos, QStringList{"Iteration 500 of 500"});
  }

  // Its button reads "Stop" and ends the run after its iteration under way: nothing saved,
  // so the window keeps what the earlier run left for the editor.
  void aSingleRunCanBeStopped() {
    Abrir("/maps/hill.mpc");
    for (const char* boton : {"GORV", "GORV 4", "MOACS", "BiAnt", "monoGORV", "GreedyMO"}) {
      // The flag is still set from the previous button and would stop the first run of this one.
      dialogos->parar = false;
      resultado_falso = [](const t_parametros_gorv&) { return 4; };
      Boton(boton)->click();
      // A finished run comes first, so that there is an earlier result for the stopped run to
      // leave alone.
      QCOMPARE(ventana->ResultadoEjecucion, 4);
      dialogos->mensajes.clear();

      // Sets the flag the way the user's button does and then polls it through the parameters, so
      // the run ends only if the window passed on that same flag.
      durante_falso = [&](const t_parametros_gorv& p, MessageSink&) {
        p.progreso->store(12);
        dialogos->parar = true;  // the user, during iteration 12
        TerminarSiSePidio(p);
      };
      // Would become the result if the stopped run were treated as finished; 4 must remain.
      resultado_falso = [](const t_parametros_gorv&) { return 9; };
      Boton(boton)->click();
      // A single run polls the dialog's own stop flag. Only the address is compared, since the run
      // is over.
      QVERIFY2(llamadas.back().p.parar == &dialogos->parar, boton);
      QCOMPARE(dialogos->paradas.back(), t_parada::ejecucion);
      QCOMPARE(dialogos->mensajes, QStringList{detenida});
      QVERIFY(dialogos->errores.isEmpty());
      QCOMPARE(ventana->ResultadoEjecucion, 4);
      QCOMPARE(ventana->FicheroSoluciones, QString("/maps/hill.sol"));
      durante_falso = nullptr;
    }
  }

  // The number of runs is last - first + 1, whatever the step; the step only spaces the seeds.
  void seriesSeeds_data() {
    QTest::addColumn<int>("primera");
    QTest::addColumn<int>("ultima");
    QTest::addColumn<int>("paso");
    QTest::addColumn<std::vector<std::int32_t>>("semillas");
    QTest::newRow("step 10") << 1 << 3 << 10 << std::vector<std::int32_t>{1, 11, 21};
    // 4 - 1 + 1 = 4 runs, with seeds 1, 3, 5 and 7, so the seeds go beyond the "last" one typed.
    QTest::newRow("step 2 keeps the count") << 1 << 4 << 2 << std::vector<std::int32_t>{1, 3, 5, 7};
    // Two runs with the same seed.
    QTest::newRow("step 0") << 4 << 5 << 0 << std::vector<std::int32_t>{4, 4};
    QTest::newRow("one run") << 8 << 8 << 3 << std::vector<std::int32_t>{8};
    // 3 - 5 + 1 is negative, so no run is made.
    QTest::newRow("last below first") << 5 << 3 << 1 << std::vector<std::int32_t>{};
  }
  void seriesSeeds() {
    QFETCH(int, primera);
    QFETCH(int, ultima);
    QFETCH(int, paso);
    QFETCH(std::vector<std::int32_t>, semillas);
    Abrir("/maps/hill.mpc");
    // A value that no run here returns, so a series with no runs can be seen to leave it alone.
    ventana->ResultadoEjecucion = 77;
    Serie(primera, ultima, paso);
    // Ties the result to the seed: 121 after seeds 1, 11 and 21 can only come from the last run.
    resultado_falso = [](const t_parametros_gorv& p) { return p.semilla + 100; };
    ventana->btnEjecutarGORV->click();
    QCOMPARE(Semillas(), semillas);
    for (const Llamada& l : llamadas) QVERIFY(l.p.varias_ejecuciones);
    // The closing message appears once for the series, and even when there was no run to make.
    QCOMPARE(dialogos->mensajes, QStringList{fin});
    if (semillas.empty()) {
      QCOMPARE(ventana->ResultadoEjecucion, 77);
      QCOMPARE(ventana->FicheroSoluciones, QString("/maps/hill.sol"));
    } else {
      QCOMPARE(ventana->ResultadoEjecucion, semillas.back() + 100);
      QCOMPARE(ventana->FicheroSoluciones,
               QString::fromStdString(llamadas.back().p.fichero_soluciones));
    }
  }

  // A series puts its settings in each file's name, so its runs do not overwrite one another. Each
  // search names only what it uses: GreedyMO has no ants, and only GORV adds the kind of lambda.
  void seriesNames_data() {
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("GORV") << "GORV"
                          << "C:\\maps\\hill [RT,s1,500it,20a,rs_aLBD].sol";
    QTest::newRow("GORV 4") << "GORV 4"
                            << "C:\\maps\\hill [RT,s1,500it,20a,rs].sol";
    QTest::newRow("MOACS") << "MOACS"
                           << "C:\\maps\\hill [MOACS,s1,500it,20a,rs].sol";
    QTest::newRow("BiAnt") << "BiAnt"
                           << "C:\\maps\\hill [BiAnt,s1,500it,20a,rs].sol";
    QTest::newRow("monoGORV") << "monoGORV"
                              << "C:\\maps\\hill [monoGORV,s1,500it,20a,rs].sol";
    QTest::newRow("GreedyMO") << "GreedyMO"
                              << "C:\\maps\\hill [GRDYMO,s1,500it].sol";
  }
  void seriesNames() {
    QFETCH(QString, boton);
    QFETCH(QString, nombre);
    Abrir("C:\\maps\\hill.mpc");
    Serie(1, 2, 1);
    Boton(boton)->click();
    QCOMPARE(llamadas.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(llamadas[0].p.fichero_soluciones), nombre);
    // The commas are part of the text replaced, so only the seed's tag can match and not an s1
    // elsewhere in the path.
    QCOMPARE(QString::fromStdString(llamadas[1].p.fichero_soluciones),
             QString(nombre).replace(",s1,", ",s2,"));
    QCOMPARE(ventana->FicheroSoluciones, QString(nombre).replace(",s1,", ",s2,"));
  }

  // Each row changes the settings that show in a tag, with a series of one run so that there is
  // one name to compare.
  void seriesNameTags_data() {
    QTest::addColumn<int>("posicion");
    QTest::addColumn<bool>("bl");
    QTest::addColumn<bool>("dominancia");
    QTest::addColumn<bool>("lambda_variable");
    QTest::addColumn<QString>("iteraciones");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("iteraciones_pasadas");
    // The 10 in LS(10) is the start value of the rounds box, which is named only when local search
    // is on.
    QTest::newRow("local search") << 50 << true << false << false << "500"
                                  << "C:\\maps\\hill [RT,LS(10),s1,500it,20a,rs_aLBD].sol" << 500;
    // One step to either side of the middle changes the tag: 50 gives rs, 51 gives +s and 49 gives
    // +r.
    QTest::newRow("favours safety") << 51 << false << false << false << "500"
                                    << "C:\\maps\\hill [RT,s1,500it,20a,+s_aLBD].sol" << 500;
    QTest::newRow("favours resources") << 49 << false << true << true << "500"
                                       << "C:\\maps\\hill [RD,s1,500it,20a,+r_pLBD].sol" << 500;
    // The name takes the text of the box, while the search gets the number: 0500 in the name, 500
    // passed.
    QTest::newRow("iterations as typed") << 50 << false << false << false << "0500"
                                         << "C:\\maps\\hill [RT,s1,0500it,20a,rs_aLBD].sol" << 500;
  }
  void seriesNameTags() {
    QFETCH(int, posicion);
    QFETCH(bool, bl);
    QFETCH(bool, dominancia);
    QFETCH(bool, lambda_variable);
    QFETCH(QString, iteraciones);
    QFETCH(QString, nombre);
    QFETCH(int, iteraciones_pasadas);
    Abrir("C:\\maps\\hill.mpc");
    ventana->trLH->setValue(posicion);
    ventana->chkBL->setChecked(bl);
    ventana->rbtnRD->setChecked(dominancia);
    ventana->rbtnPOSLBD->setChecked(lambda_variable);
    ventana->edNumIteraciones->setText(iteraciones);
    Serie(1, 1, 1);
    ventana->btnEjecutarGORV->click();
    QCOMPARE(llamadas.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(llamadas[0].p.fichero_soluciones), nombre);
    QCOMPARE(llamadas[0].p.num_iteraciones, iteraciones_pasadas);
  }

  void seriesNamesUseTheTypedSolutionsBox() {
    Abrir("/maps/hill.mpc");
    // Typed without an extension: the tag and .sol are added at the end.
    ventana->edFicheroSoluciones->setText("/out/typed");
    Serie(3, 3, 1);
    ventana->btnEjecutarGreedy->click();
    QCOMPARE(llamadas.at(0).p.fichero_soluciones, std::string("/out/typed [GRDYMO,s3,500it].sol"));
  }

  // Goes through the order in which a series reads its boxes: the seeds first, then the search's
  // values if there is at least one run to make.
  void seriesBadBoxes() {
    Abrir("hill.mpc");
    Serie(1, 3, 1);
    ventana->edSemillaFin->setText("end");
    ventana->btnEjecutarGORV->click();
    QVERIFY(llamadas.empty());
    QCOMPARE(dialogos->errores,
             QStringList{NoEsEntero("Some Runnings (RANDOM SEED): final", "end")});
    QVERIFY(dialogos->mensajes.isEmpty());

    ventana->edSemillaFin->setText("3");
    ventana->edNumHormigas->setText("many");
    ventana->btnEjecutarGORV->click();
    QVERIFY(llamadas.empty());
    QCOMPARE(dialogos->errores.last(), NoEsEntero("Number of Ants", "many"));
    // The single-run seed box is not read by a series.
    ventana->edNumHormigas->setText("20");
    ventana->edSemilla->setText("seed");
    ventana->btnEjecutarGORV->click();
    // Three runs in spite of the bad text in the single-run seed box.
    QCOMPARE(llamadas.size(), std::size_t(3));
    // With no run to make, the other boxes are not converted.
    dialogos->errores.clear();
    dialogos->mensajes.clear();
    // Zero runs, so the ants box, bad again, is never reached and no error appears.
    Serie(5, 3, 1);
    ventana->edNumHormigas->setText("many");
    ventana->btnEjecutarGORV->click();
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(dialogos->mensajes, QStringList{fin});
  }

  // "Stop after the runs under way": the run under way finishes and keeps its files.
  void stopEndsTheSeriesBetweenRuns() {
    Abrir("/maps/hill.mpc");
    Serie(1, 10, 1);
    std::vector<bool> corre_sin_parada;
    durante_falso = [&](const t_parametros_gorv& p, MessageSink&) {
      // Asked for during the second run. That run still ends normally, which is why two runs are
      // counted below and its result is kept.
      if (p.semilla == 2) dialogos->parar = true;
      // The runs poll "Stop now" only, which is not set.
      corre_sin_parada.push_back(p.parar != nullptr && p.parar != &dialogos->parar &&
                                 !p.parar->load());
      // Does not throw here, because the flag passed to the runs of a series is another one than
      // the flag just set.
      TerminarSiSePidio(p);
    };
    resultado_falso = [](const t_parametros_gorv& p) { return p.semilla * 10; };
    ventana->btnEjecutarMOACS->click();
    QCOMPARE(dialogos->paradas.back(), t_parada::serie);
    QCOMPARE(Semillas(), (std::vector<std::int32_t>{1, 2}));
    QCOMPARE(ventana->ResultadoEjecucion, 20);
    QCOMPARE(ventana->FicheroSoluciones, QString("/maps/hill [MOACS,s2,500it,20a,rs].sol"));
    // The count of runs made comes before the usual closing message.
    QCOMPARE(dialogos->mensajes, QStringList{"2 of 10 runs were made. " + fin});
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(corre_sin_parada, (std::vector<bool>{true, true}));

    // Stopped during its first run, one of them.
    llamadas.clear();
    dialogos->mensajes.clear();
    dialogos->parar = false;
    durante_falso = [&](const t_parametros_gorv&, MessageSink&) { dialogos->parar = true; };
    ventana->btnEjecutarGORV->click();
    // The message agrees in number: "1 of 10 runs was", against "2 of 10 runs were".
    QCOMPARE(dialogos->mensajes, QStringList{"1 of 10 runs was made. " + fin});

    // Over the grid, of all its runs.
    llamadas.clear();
    dialogos->mensajes.clear();
    dialogos->parar = false;
    durante_falso = [&](const t_parametros_gorv&, MessageSink&) {
      // A call is recorded before this hook runs, so size 13 means during the 13th run. The total
      // is 3 iteration counts by 3 ant counts by 10 seeds, 90.
      if (llamadas.size() == 13) dialogos->parar = true;
    };
    ventana->btnVariasItGORV->click();
    QCOMPARE(dialogos->mensajes, QStringList{"13 of 90 runs were made. " + fin});
  }

  // "Stop now": the run under way ends after its iteration and is not one of those made; the
  // runs before it are kept, no other starts, and the stopped run passes nothing on.
  void stopNowEndsTheRunsUnderWay() {
    Abrir("/maps/hill.mpc");
    Serie(1, 10, 1);
    durante_falso = [&](const t_parametros_gorv& p, MessageSink& m) {
      // Shown before the stop is polled, so run 3 also leaves a message. The expected list lacks
      // it: the messages of a stopped run are dropped with its result.
      m.show("run " + std::to_string(p.semilla));
      p.progreso->store(7);
      if (p.semilla == 3) dialogos->PararYa();  // the user, during iteration 7
      TerminarSiSePidio(p);
    };
    resultado_falso = [](const t_parametros_gorv& p) { return p.semilla * 10; };
    ventana->btnEjecutarMOACS->click();
    QCOMPARE(dialogos->paradas.back(), t_parada::serie);
    QCOMPARE(dialogos->parar_ya_ofrecido.back(), true);
    // Seed 3 was started, so the fake recorded it, although the message counts only two runs made.
    QCOMPARE(Semillas(), (std::vector<std::int32_t>{1, 2, 3}));
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(dialogos->mensajes,
             (QStringList{"run 1", "run 2",
                          "2 of 10 runs were made; the run under way was stopped. " + fin}));
    // From seed 2, the last run made: 2 * 10. The stopped run changes neither the result nor the
    // file name.
    QCOMPARE(ventana->ResultadoEjecucion, 20);
    QCOMPARE(ventana->FicheroSoluciones, QString("/maps/hill [MOACS,s2,500it,20a,rs].sol"));

    // Asked first to stop after the runs under way, then at once, during the first run:
    // nothing was made, and the editor keeps what it had.
    llamadas.clear();
    dialogos->mensajes.clear();
    dialogos->parar = false;
    durante_falso = [&](const t_parametros_gorv& p, MessageSink&) {
      dialogos->parar = true;
      // The stronger request wins over the one already set; otherwise this run would finish and
      // count as made.
      dialogos->PararYa();
      TerminarSiSePidio(p);
    };
    ventana->btnEjecutarGORV->click();
    QCOMPARE(Semillas(), std::vector<std::int32_t>{1});
    QCOMPARE(dialogos->mensajes,
             QStringList{"0 of 10 runs were made; the run under way was stopped. " + fin});
    // Still those of the MOACS series above, because no run was made since then.
    QCOMPARE(ventana->ResultadoEjecucion, 20);
    QCOMPARE(ventana->FicheroSoluciones, QString("/maps/hill [MOACS,s2,500it,20a,rs].sol"));

    // A single run offers no "Stop now": its "Stop" already ends it after its iteration.
    dialogos->parar = false;
    ventana->chkVariasEjecuciones->setChecked(false);
    durante_falso = nullptr;
    ventana->btnEjecutarGORV->click();
    QCOMPARE(dialogos->paradas.back(), t_parada::ejecucion);
    QCOMPARE(dialogos->parar_ya_ofrecido.back(), false);
  }

  // Side by side, 12 seeds 4 at a time, stopped at once during the sixth run to start: the
  // five that ran before it are made, every run under way then is stopped, none starts after.
  void stopNowEndsEveryRunUnderWaySideBySide() {
    Abrir("/maps/hill.mpc");
    ventana->TrabajosSerie = 4;
    Serie(1, 12, 1);
    std::vector<std::int32_t> hechas;
    durante_falso = [&](const t_parametros_gorv& p, MessageSink& m) {
      // True for one run only, since each call adds one entry under the lock. That run then polls
      // the flag itself and is the first to be cut.
      if (llamadas.size() == 6) dialogos->PararYa();
      TerminarSiSePidio(p);
      // Reached only by runs that were not stopped, and safe to share between runs because the
      // fake holds the lock.
      hechas.push_back(p.semilla);
      m.show("run " + std::to_string(p.semilla));
    };
    resultado_falso = [](const t_parametros_gorv& p) { return p.semilla; };
    ventana->btnEjecutarGORV->click();
    QVERIFY(dialogos->errores.isEmpty());
    // The first five to take the lock end their hooks before the sixth sets the flag.
    QCOMPARE(hechas.size(), std::size_t(5));
    // At most the four that went side by side with the sixth were under way.
    const std::size_t cortadas = llamadas.size() - hechas.size();
    QVERIFY2(cortadas >= 1 && cortadas <= 4, qPrintable(QString::number(cortadas)));
    // The runs end in any order, but the window passes on their messages in seed order.
    std::sort(hechas.begin(), hechas.end());
    QStringList esperados;
    for (std::int32_t s : hechas) esperados << "run " + QString::number(s);
    // The wording depends on how many runs were cut, which may differ from one execution to the
    // next.
    esperados << QString("5 of 12 runs were made; the %1. ")
                         .arg(cortadas == 1 ? "run under way was stopped"
                                            : "runs under way were stopped") +
                     fin;
    QCOMPARE(dialogos->mensajes, esperados);
    // The editor loads the last run made, by seed.
    QCOMPARE(ventana->ResultadoEjecucion, hechas.back());
    QCOMPARE(ventana->FicheroSoluciones,
             QString("/maps/hill [RT,s%1,500it,20a,rs_aLBD].sol").arg(hechas.back()));
  }

  void seriesProgressAndMessages() {
    Abrir("hill.mpc");
    Serie(1, 3, 1);
    QStringList estados;
    durante_falso = [&](const t_parametros_gorv& p, MessageSink& m) {
      // Each run stores an iteration of its own (4, 8, 12), so a state line that read the counter
      // of another run would show the wrong number.
      p.progreso->store(p.semilla * 4);
      estados << dialogos->estado();
      m.show("run " + std::to_string(p.semilla));
    };
    ventana->btnEjecutarGORV->click();
    // One run at a time: the iteration shown is that of the run under way.
    QCOMPARE(estados, (QStringList{"Runs finished 0 of 3 (1 running), iteration 4",
                                   "Runs finished 1 of 3 (1 running), iteration 8",
                                   "Runs finished 2 of 3 (1 running), iteration 12"}));
    // Once the series is over the display has no state function left to call.
    QCOMPARE(dialogos->estado, nullptr);
    // The longest text has every run finished and the iteration at its maximum.
    QCOMPARE(dialogos->mas_anchos, QStringList{"Runs finished 3 of 3 (1 running), iteration 500"});
    QCOMPARE(dialogos->mensajes, (QStringList{"run 1", "run 2", "run 3", fin}));
  }

  // The same series as one run at a time would make, so its messages and its final result must not
  // depend on which run ends first.
  void sideBySideSeriesKeepsSeedOrder() {
    Abrir("hill.mpc");
    ventana->TrabajosSerie = 4;
    Serie(1, 12, 1);
    QStringList estados;
    durante_falso = [&](const t_parametros_gorv& p, MessageSink& m) {
      p.progreso->store(p.semilla * 4);
      estados << dialogos->estado();
      m.show("run " + std::to_string(p.semilla));
    };
    resultado_falso = [](const t_parametros_gorv& p) { return p.semilla; };
    ventana->btnEjecutarGORV->click();
    // Sorted because only the set of seeds is fixed side by side, not the order of their starts.
    std::vector<std::int32_t> semillas = Semillas();
    std::sort(semillas.begin(), semillas.end());
    QCOMPARE(semillas, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QStringList esperados;
    for (int s = 1; s <= 12; ++s) esperados << "run " + QString::number(s);
    esperados << fin;
    QCOMPARE(dialogos->mensajes, esperados);
    // Side by side, no iteration: it would be some run's, not that of any run shown.
    const QRegularExpression estado("^Runs finished (\\d+) of 12 \\(([1-4]) running\\)$");
    QCOMPARE(estados.size(), 12);
    // The finished and running counts vary with the threads, so only the form is checked, with 1
    // to 4 runs under way.
    for (const QString& e : estados) QVERIFY2(estado.match(e).hasMatch(), qPrintable(e));
    QCOMPARE(dialogos->mas_anchos, QStringList{"Runs finished 12 of 12 (4 running)"});
    // The result and the name are those of the highest seed, not of the run that happened to end
    // last.
    QCOMPARE(ventana->ResultadoEjecucion, 12);
    QCOMPARE(ventana->FicheroSoluciones, QString("hill [RT,s12,500it,20a,rs_aLBD].sol"));
  }

  void iterationsAntsGrid() {
    Abrir("/maps/hill.mpc");
    Serie(1, 2, 1);
    ventana->btnVariasItGORV->click();
    // 3 iteration counts by 3 ant counts by 2 seeds.
    QCOMPARE(llamadas.size(), std::size_t(18));
    std::size_t k = 0;
    // The nesting is the expected order of the runs: all seeds of one pair first, then the next
    // ant count, then the next iteration count.
    for (int its : {800, 1500, 2200}) {
      for (int ants : {20, 50, 80}) {
        for (int semilla : {1, 2}) {
          const Llamada& l = llamadas[k++];
          QCOMPARE(l.entrada, std::string("gorv"));
          QCOMPARE(l.p.num_iteraciones, its);
          QCOMPARE(l.p.num_hormigas, ants);
          QCOMPARE(l.p.semilla, semilla);
          QCOMPARE(l.p.fichero_soluciones, "/maps/hill [RT,s" + std::to_string(semilla) + "," +
                                               std::to_string(its) + "it," + std::to_string(ants) +
                                               "a,rs_aLBD].sol");
        }
      }
    }
    // The grid works through the two boxes, so they keep the last pair afterwards and not what the
    // user had typed.
    QCOMPARE(ventana->edNumIteraciones->text(), QString("2200"));
    QCOMPARE(ventana->edNumHormigas->text(), QString("80"));
    // One closing message for the whole grid, not one for each of its nine series.
    QCOMPARE(dialogos->mensajes, QStringList{fin});
  }

  // With the series box clear, the button does what the GORV button does: the boxes' own 500
  // iterations and the single seed, 7777.
  void iterationsAntsGridWithoutSeriesIsOneGorvRun() {
    Abrir("/maps/hill.mpc");
    ventana->btnVariasItGORV->click();
    QCOMPARE(llamadas.size(), std::size_t(1));
    QCOMPARE(llamadas[0].entrada, std::string("gorv"));
    QCOMPARE(llamadas[0].p.num_iteraciones, 500);
    QCOMPARE(llamadas[0].p.semilla, 7777);
    QVERIFY(dialogos->mensajes.isEmpty());
  }

  // The window with the real searches over a small map saved in `dir`, also the current folder.
  void AbrirConBusquedasReales(const ScratchDir& dir,
                               const t_entradas_busqueda& entradas = EntradasDeBusqueda()) {
    // A file that a search names without a folder then lands in `dir`, where Contenidos finds it.
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    // Four rows by six columns, with the origin in the first column and the target in the last.
    t_tablero board = PaintedBoard(4, 6);
    board[1][0].contenido = contenido_origen;
    board[2][5].contenido = contenido_destino;
    const std::filesystem::path mapa = dir / "small.mpc";
    EscribirMapa(mapa, board, 4, 6);
    // Replaces the window with the fakes that init() made.
    Crear(entradas);
    Abrir(QString::fromStdString(mapa.string()));
    // Small counts, to keep the real searches short.
    ventana->edNumIteraciones->setText("5");
    ventana->edNumHormigas->setText("4");
  }

  // File names with their bytes. Comparing two of these maps finds a changed file as well as one
  // added or missing.
  static std::map<std::string, std::string> Contenidos(const ScratchDir& dir) {
    std::map<std::string, std::string> contenidos;
    for (const std::string& nombre : FilesIn(dir.path()))
      contenidos[nombre] = ReadBytes(dir / nombre);
    return contenidos;
  }

  void realGorvRunFromTheWindow() {
    ScratchDir dir;
    AbrirConBusquedasReales(dir);
    ventana->btnEjecutarGORV->click();

    QVERIFY(dialogos->errores.isEmpty());
    QVERIFY(ventana->ResultadoEjecucion > 0);
    QCOMPARE(ventana->FicheroSoluciones, QString::fromStdString((dir / "small.sol").string()));
    QVERIFY(std::filesystem::exists(dir / "small.sol"));
    // The message comes from the search itself, and its count must be the one that the window
    // keeps.
    QCOMPARE(dialogos->mensajes,
             QStringList{QString::number(ventana->ResultadoEjecucion) +
                         " Solutions Found and Saved. Close the Parameters Window to see them"});
  }

  // A value the search refuses reaches the user as an error box; nothing is written and the
  // editor has nothing to load. A button that does not pass the value runs.
  void realRunRefusedForANegativeCount() {
    ScratchDir dir;
    AbrirConBusquedasReales(dir);
    // A good run first, so that there are files and a positive result which the refused run could
    // disturb.
    ventana->btnEjecutarGORV->click();
    QVERIFY(ventana->ResultadoEjecucion > 0);
    const std::map<std::string, std::string> antes = Contenidos(dir);
    dialogos->mensajes.clear();

    // A whole number, so the window's own conversion accepts it; it is the search that refuses it.
    ventana->edNumHormigas->setText("-3");
    ventana->btnEjecutarMOACS->click();
    QCOMPARE(dialogos->errores, QStringList{"The Number of Ants is -3: it cannot be negative."});
    QVERIFY(dialogos->mensajes.isEmpty());
    // Unlike a bad text, which stops the click and keeps the earlier result, a refusal by the
    // search resets it to 0.
    QCOMPARE(ventana->ResultadoEjecucion, 0);
    QVERIFY(Contenidos(dir) == antes);

    dialogos->errores.clear();
    // GreedyMO does not take the ants, so the -3 still in the box does not matter.
    ventana->btnEjecutarGreedy->click();
    QVERIFY(dialogos->errores.isEmpty());
    QVERIFY(ventana->ResultadoEjecucion > 0);
  }

  // Stopped, the real search leaves the solutions and report files of the run before it byte
  // for byte, and writes no other.
  void realGorvRunStoppedLeavesTheFilesAsTheyWere() {
    ScratchDir dir;
    AbrirConBusquedasReales(dir);
    ventana->btnEjecutarGORV->click();
    const std::int32_t resultado = ventana->ResultadoEjecucion;
    QVERIFY(resultado > 0);
    const std::map<std::string, std::string> antes = Contenidos(dir);
    QCOMPARE(antes.size(), std::size_t(3));  // the map, the solutions and the report
    dialogos->mensajes.clear();

    // Set before the click, so the search finds the request the first time it looks.
    dialogos->parar = true;
    ventana->btnEjecutarGORV->click();
    QCOMPARE(dialogos->mensajes, QStringList{detenida});
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(ventana->ResultadoEjecucion, resultado);
    QVERIFY(Contenidos(dir) == antes);
  }

  // A real series of seeds 1 to 4 stopped at once in its third run leaves exactly the files of
  // a series of seeds 1 and 2 made to its end, byte for byte: nothing of the stopped run, no
  // part of a file, no line in the report.
  void realSeriesStoppedNowKeepsOnlyTheRunsMade() {
    // A copy of the real entries in which only GORV is replaced, so that the test can act between
    // two runs of a real series.
    t_entradas_busqueda entradas = EntradasDeBusqueda();
    entradas[PosicionBusqueda("gorv")] = GorvConGancho;
    ScratchDir hasta_dos;
    AbrirConBusquedasReales(hasta_dos, entradas);
    // The reference: a series of two seeds left to finish, in a folder of its own.
    Serie(1, 2, 1);
    ventana->btnEjecutarGORV->click();
    QCOMPARE(dialogos->mensajes.last(), fin);
    const std::map<std::string, std::string> esperados = Contenidos(hasta_dos);
    QCOMPARE(esperados.size(), std::size_t(4));  // the map, two solutions files, the report
    // Only the file's name is kept, because the two series write to different folders.
    const QString fichero_esperado = QFileInfo(ventana->FicheroSoluciones).fileName();
    const std::int32_t resultado_esperado = ventana->ResultadoEjecucion;

    ScratchDir parada;
    dialogos->mensajes.clear();
    // Makes a new window over the second folder, which also becomes the current one.
    AbrirConBusquedasReales(parada, entradas);
    Serie(1, 4, 1);
    antes_de_gorv = [&](const t_parametros_gorv& p) {
      // Asked for just before the search of seed 3 starts, when seeds 1 and 2 have already saved
      // their files.
      if (p.semilla == 3) dialogos->PararYa();
    };
    ventana->btnEjecutarGORV->click();
    QVERIFY(dialogos->errores.isEmpty());
    QCOMPARE(dialogos->mensajes.last(),
             "2 of 4 runs were made; the run under way was stopped. " + fin);
    // Equal maps mean the same files with the same bytes, so a partial file or an extra report
    // line from seed 3 would show here.
    QVERIFY(Contenidos(parada) == esperados);
    QCOMPARE(QFileInfo(ventana->FicheroSoluciones).fileName(), fichero_esperado);
    QCOMPARE(ventana->ResultadoEjecucion, resultado_esperado);
  }
};

// Makes the main() that creates the application and runs the slots. The .moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestParametros)
#include "test_parametros.moc"
