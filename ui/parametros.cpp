// The parameters window: its controls, the creation and activation steps and the small rules
// that tie the controls together. The runs themselves are in parametros_series.cpp.
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QStyle>

#include "colocar.h"
#include "parametros.h"
#include "texto.h"

namespace {

// Two radio buttons of a group of their own, one of them always checked.
void Alternativas(QWidget* grupo, QRadioButton* una, QRadioButton* otra) {
  auto* alternativas = new QButtonGroup(grupo);
  alternativas->addButton(una);
  alternativas->addButton(otra);
}

constexpr const char* filtro_soluciones = "GORV Solutions File|*.sol";

// Labels are 16 pixels high and edits 21, so callers give only position and width. Coordinates are
// relative to the parent, which for most controls is a group box and not the window.
QLabel* Etiqueta(const QString& texto, QWidget* padre, int x, int y, int ancho,
                 Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* etiqueta = Colocar(new QLabel(texto, padre), x, y, ancho, 16);
  etiqueta->setAlignment(alineacion);
  return etiqueta;
}

QLineEdit* Edicion(const QString& texto, QWidget* padre, int x, int y, int ancho,
                   const QString& pista = {}) {
  return Colocar(new QLineEdit(texto, padre), x, y, ancho, 21, pista);
}

// The caption of a run value's control, kept in the value's row of the table of run values.
QString Leyenda(std::string_view clave) {
  return ValorEjecucion(clave)->leyenda;
}

// A box that holds a run value takes its row's names: the control's as object name, and the
// caption beside it as the name under which a text that is no number is reported.
void Nombrar(QLineEdit* caja, std::string_view clave) {
  const t_valor_ejecucion* v = ValorEjecucion(clave);
  caja->setObjectName(v->control);
  caja->setAccessibleName(v->leyenda);
}

// Both FormActivate and the map picker derive the name here, so the default follows one rule.
// QString converts to and from std::string as UTF-8, so accented names survive the round trip.
QString SolucionesDe(const QString& mapa) {
  return QString::fromStdString(CambiarExtension(mapa.toStdString(), ".sol"));
}

}  // namespace

// Copies the entry of each registered search, in the order of Busquedas(), into the type the
// window's constructor takes.
t_entradas_busqueda EntradasDeBusqueda() {
  t_entradas_busqueda entradas;
  for (const t_busqueda_registrada& b : Busquedas()) entradas.push_back(b.entrada);
  return entradas;
}

TfmrParametrosGORV::TfmrParametrosGORV(Dialogos& dialogos, const t_configuracion& configuracion,
                                       const t_entradas_busqueda& entradas, QWidget* parent)
    : QDialog(parent), dialogos_(dialogos), configuracion_(configuracion), entradas_(entradas) {
  setWindowTitle("Program Parameters");
  setModal(true);
  setFixedSize(321, AltoVentana());
  setFont(FuenteDeVentana());
  CrearControles();
  FormCreate();
}

void TfmrParametrosGORV::CrearControles() {
  btnCerrar = Colocar(new QPushButton(this), 296, 4, 21, 20);
  btnCerrar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // this one and close the window.
  btnCerrar->setAutoDefault(false);
  // The cancel button: Escape closes the window too, which QDialog does on its own.
  connect(btnCerrar, &QPushButton::clicked, this, &TfmrParametrosGORV::btnCerrarClick);
  // Qt's default tab order is the order of creation, so reordering these calls also changes how
  // Tab walks through the window.
  CrearGenerales();
  CrearParametrosGORV();
  CrearDinamismoYSeries();
  CrearBotones();
}

void TfmrParametrosGORV::CrearGenerales() {
  auto* grupo = Colocar(new QGroupBox("General Parameters", this), 4, 24, 313, 124);
  Etiqueta("Map File", grupo, 8, 16, 120);
  edFicheroMapa = Edicion({}, grupo, 8, 32, 268, "File where the map to solve is");
  btnFicheroMapa = Colocar(new QPushButton("...", grupo), 280, 32, 25, 21,
                           "Select a Map File to solve (if different to the current one)");
  Etiqueta("Solutions File", grupo, 8, 56, 120);
  edFicheroSoluciones = Edicion({}, grupo, 8, 72, 268, "File where the solutions will be saved");
  btnFicheroSoluciones =
      Colocar(new QPushButton("...", grupo), 280, 72, 25, 21,
              "Select a Solution File to save (if different to the current one)");
  Etiqueta(Leyenda("resources"), grupo, 8, 98, 90);
  edRecursosCIA = Edicion({}, grupo, 98, 96, 52, "Maximum resources amount to move in the map");
  Nombrar(edRecursosCIA, "resources");
  Etiqueta(Leyenda("health"), grupo, 164, 98, 76);
  edSaludCIA = Edicion({}, grupo, 244, 96, 52, "Maximum health points to move in the map");
  Nombrar(edSaludCIA, "health");
  connect(btnFicheroMapa, &QPushButton::clicked, this, &TfmrParametrosGORV::btnFicheroMapaClick);
  connect(btnFicheroSoluciones, &QPushButton::clicked, this,
          &TfmrParametrosGORV::btnFicheroSolucionesClick);
}

void TfmrParametrosGORV::CrearParametrosGORV() {
  auto* grupo = Colocar(new QGroupBox("GORV Parameters", this), 4, 152, 313, 324);
  Etiqueta(Leyenda("iterations"), grupo, 8, 18, 140);
  edNumIteraciones =
      Edicion({}, grupo, 150, 16, 60,
              "More iterations means more accurate results (and also more execution time)");
  Nombrar(edNumIteraciones, "iterations");
  Etiqueta(Leyenda("ants"), grupo, 8, 42, 140);
  edNumHormigas = Edicion({}, grupo, 150, 40, 60,
                          "More ants means more diverse results (and also more execution time)");
  Nombrar(edNumHormigas, "ants");

  Etiqueta(Leyenda("balance"), grupo, 8, 66, 297, Qt::AlignCenter);
  Etiqueta("Fastest", grupo, 8, 82, 60);
  lblRapidoSeguro = Etiqueta({}, grupo, 70, 82, 170, Qt::AlignCenter);
  Etiqueta("Safest", grupo, 245, 82, 60, Qt::AlignRight | Qt::AlignVCenter);
  trLH = Colocar(new QSlider(Qt::Horizontal, grupo), 8, 98, 297, 22,
                 "Criteria balance slide. Choose the desired relevance for both objectives.");
  trLH->setObjectName("trLH");
  trLH->setRange(0, 100);
  trLH->setPageStep(1);
  trLH->setTickPosition(QSlider::NoTicks);
  connect(trLH, &QSlider::valueChanged, this, &TfmrParametrosGORV::trLHChange);

  rbtnANTLBD = Colocar(new QRadioButton(Leyenda("variable-lambda"), grupo), 8, 124, 145, 18,
                       "Lambda is constant in the search (more accurate results)");
  rbtnPOSLBD = Colocar(new QRadioButton("VAR. LAMBDA", grupo), 160, 124, 145, 18,
                       "Lambda is variable in the search (more diverse results)");
  rbtnANTLBD->setObjectName("rbtnANTLBD");
  Alternativas(grupo, rbtnANTLBD, rbtnPOSLBD);

  Etiqueta("Next Node Selection Type", grupo, 8, 146, 297);
  rbtnRT = Colocar(
      new QRadioButton(Leyenda("rule"), grupo), 8, 162, 145, 18,
      "State Transition Rule based in the combination of pheromone and heuristic information");
  rbtnRD = Colocar(new QRadioButton("Dominance-based STR", grupo), 160, 162, 145, 18,
                   "State Transition Rule based in dominance-criteria using pheromone and "
                   "heuristic information");
  rbtnRT->setObjectName("rbtnRT");
  Alternativas(grupo, rbtnRT, rbtnRD);

  Etiqueta("Improvement of Solutions", grupo, 8, 184, 297);
  chkBL = Colocar(new QCheckBox(Leyenda("local-search"), grupo), 8, 200, 100, 18,
                  "Local improvement of solutions (more execution time)");
  chkBL->setObjectName("chkBL");
  edIteracsBL = Edicion({}, grupo, 110, 198, 40, "Number of iterations for local search");
  Nombrar(edIteracsBL, "ls-rounds");
  lblIteracionesBL = Etiqueta("iterations", grupo, 154, 200, 70);
  // toggled, not clicked: the rounds box follows the check box also when the program sets it.
  connect(chkBL, &QCheckBox::toggled, this, &TfmrParametrosGORV::chkBLClick);
  chkRefinarSols = Colocar(new QCheckBox(Leyenda("no-refine"), grupo), 8, 222, 200, 18,
                           "Extra cells deleting");
  chkRefinarSols->setObjectName("chkRefinarSols");

  lblTmpoLimite = Etiqueta("Time Limit", grupo, 8, 246, 70);
  edTmpoLimite = Edicion("0", grupo, 80, 244, 40);
  edTmpoLimite->setAccessibleName("Time Limit");
  lblSegs = Etiqueta("segs", grupo, 124, 246, 40);

  lblZVO = Etiqueta("Visible/Hidden Area", grupo, 8, 270, 160);
  lblRadioZVO = Etiqueta("Capac. Adquisic. Unidad", grupo, 8, 286, 160);
  lblRadioZVO2 = Etiqueta("     (radio en celdas)", grupo, 8, 302, 160);
  edDistanciaZVO = Edicion(
      {}, grupo, 170, 286, 40,
      "Actived only if there is no enemy in the map. Sets the radious to explore visibility");
  Nombrar(edDistanciaZVO, "radius");

  lblSemilla = Etiqueta("Random Seed", grupo, 222, 246, 84);
  edSemilla = Edicion("7777", grupo, 222, 262, 80,
                      "Seed used to repeat results (they are the same for the same seed)");
  edSemilla->setAccessibleName("Random Seed");
}

void TfmrParametrosGORV::CrearDinamismoYSeries() {
  grboxDinamismo = Colocar(new QGroupBox("Dynamism", this), 4, 480, 313, 62, "NOT IMPLEMENTED YET");
  rbtnEnemConocido =
      Colocar(new QRadioButton("Known Enemies (if exists)", grboxDinamismo), 8, 16, 200, 18);
  rbtnBuscarEnemigo =
      Colocar(new QRadioButton("Search for enemies", grboxDinamismo), 8, 36, 140, 18);
  lblCada = Etiqueta("every", grboxDinamismo, 150, 38, 36);
  edPasosBusquedaEnemigos = Edicion("1", grboxDinamismo, 188, 36, 40);
  edPasosBusquedaEnemigos->setAccessibleName("Search for enemies every ... step");
  lblPasos = Etiqueta("step", grboxDinamismo, 234, 38, 40);
  rbtnEnemConocido->setChecked(true);
  connect(rbtnEnemConocido, &QRadioButton::toggled, this, [this](bool marcado) {
    if (marcado) rbtnEnemConocidoClick();
  });
  connect(rbtnBuscarEnemigo, &QRadioButton::toggled, this, [this](bool marcado) {
    if (marcado) rbtnBuscarEnemigoClick();
  });

  grboxVariasEjecuciones = Colocar(
      new QGroupBox(QString(25, ' ') + "Some Runnings (RANDOM SEED)" + QString(23, ' '), this), 4,
      546, 313, 52,
      "Use it to do more than 1 run over one map. Use some seeds, from initial to final");
  lblInicial = Etiqueta("initial", grboxVariasEjecuciones, 8, 24, 36);
  edSemillaIni = Edicion("1", grboxVariasEjecuciones, 44, 22, 44, "Initial Random Seed");
  lblFinal = Etiqueta("final", grboxVariasEjecuciones, 96, 24, 28);
  edSemillaFin = Edicion("30", grboxVariasEjecuciones, 124, 22, 44, "Final Random Seed");
  lblIncremento = Etiqueta("increasing", grboxVariasEjecuciones, 176, 24, 62);
  edSemillaInc = Edicion("1", grboxVariasEjecuciones, 240, 22, 44, "Seed increasing");
  edSemillaIni->setAccessibleName("Some Runnings (RANDOM SEED): initial");
  edSemillaFin->setAccessibleName("Some Runnings (RANDOM SEED): final");
  edSemillaInc->setAccessibleName("Some Runnings (RANDOM SEED): increasing");
  // On the group's frame line, outside the group so that it stays enabled with the group off.
  chkVariasEjecuciones =
      Colocar(new QCheckBox(this), 14, 544, 16, 16, "Check it to do some runs over one map");
  chkVariasEjecuciones->raise();
  connect(chkVariasEjecuciones, &QCheckBox::toggled, this,
          &TfmrParametrosGORV::chkVariasEjecucionesClick);
}

namespace {

// The grid of run buttons under the parameters: 76 x 26 buttons 80 pixels apart in a row, rows
// 32 pixels apart from y = 604; below them the series button, then the window's bottom margin.
constexpr int x_botones = 4, y_botones = 604, paso_x = 80, paso_y = 32;

// How many rows of run buttons the registered searches fill.
int FilasBotones() {
  int filas = 1;
  for (const t_busqueda_registrada& b : Busquedas()) filas = std::max(filas, b.boton.fila + 1);
  return filas;
}

}  // namespace

int TfmrParametrosGORV::AltoVentana() {
  return y_botones + paso_y * FilasBotones() + 36;
}

QPushButton* TfmrParametrosGORV::BotonBusqueda(std::string_view id) const {
  return botones_busqueda_.at(PosicionBusqueda(id));
}

void TfmrParametrosGORV::CrearBotones() {
  QFont negrita = font();
  negrita.setBold(true);
  // Each search's button where its row in the list of searches puts it, made row by row as a
  // user tabs through them; the statistics box in the first row's fourth place.
  const auto busquedas = Busquedas();
  std::vector<std::size_t> orden(busquedas.size());
  for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
    const t_lugar_boton &la = busquedas[a].boton, &lb = busquedas[b].boton;
    return std::pair(la.fila, la.columna) < std::pair(lb.fila, lb.columna);
  });
  botones_busqueda_.assign(busquedas.size(), nullptr);
  const auto estadisticas = [this] {
    chkDatosEstadisticas = Colocar(new QCheckBox(Leyenda("stats"), this), x_botones + 3 * paso_x,
                                   y_botones + 4, 76, 18, "Generate Stats File");
    chkDatosEstadisticas->setObjectName("chkDatosEstadisticas");
  };
  for (const std::size_t i : orden) {
    const t_busqueda_registrada& b = busquedas[i];
    if (chkDatosEstadisticas == nullptr &&
        std::pair(b.boton.fila, b.boton.columna) > std::pair(0, 3))
      estadisticas();
    QPushButton* boton =
        Colocar(new QPushButton(b.titulo, this), x_botones + paso_x * b.boton.columna,
                y_botones + paso_y * b.boton.fila, 76, 26, b.pista);
    if (b.boton.destacado) boton->setFont(negrita);
    // Enter in an edit must not start a search.
    boton->setAutoDefault(false);
    // A search over seeds runs alone or as a series; the exact front, which has no seed, once.
    if (b.HaceSeries())
      connect(boton, &QPushButton::clicked, this, [this, id = std::string(b.id)] { Ejecutar(id); });
    else
      connect(boton, &QPushButton::clicked, this, &TfmrParametrosGORV::btnEjecutarExactoClick);
    botones_busqueda_[i] = boton;
  }
  if (chkDatosEstadisticas == nullptr) estadisticas();
  // The names the six searches' buttons and the exact front's are known by.
  btnEjecutarGORV = BotonBusqueda("gorv");
  btnEjecutarGORVmono = BotonBusqueda("mono");
  btnEjecutarMOACS = BotonBusqueda("moacs");
  btnEjecutarGORV4 = BotonBusqueda("gorv4");
  btnEjecutarGreedy = BotonBusqueda("greedy");
  btnEjecutarBiAnt = BotonBusqueda("biant");
  btnEjecutarExacto = BotonBusqueda("exact");
  // Offered enabled: nine GORV series over a grid of iterations and ants.
  btnVariasItGORV = Colocar(new QPushButton("Ej. Varias IT GORV", this), x_botones,
                            y_botones + paso_y * FilasBotones(), 313, 26);
  btnVariasItGORV->setAutoDefault(false);
  connect(btnVariasItGORV, &QPushButton::clicked, this, &TfmrParametrosGORV::btnVariasItGORVClick);
}

void TfmrParametrosGORV::FormCreate() {
  ResultadoEjecucion = 0;
  FicheroSoluciones.clear();
  // The run values' controls were made empty: their defaults are the table's.
  MostrarPorDefecto();
  trLHChange();
  edDistanciaZVO->setEnabled(false);
  chkBLClick();
  for (QWidget* w : std::initializer_list<QWidget*>{lblTmpoLimite, edTmpoLimite, lblSegs})
    w->setEnabled(false);
  rbtnEnemConocidoClick();
  grboxDinamismo->setEnabled(false);
  chkVariasEjecucionesClick();
}

// A window can be shown without becoming the active one, so the boxes are filled here as well as
// on activation. The base class goes first.
void TfmrParametrosGORV::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  FormActivate();
}

// The event arrives both when the window gains activation and when it loses it; the second test
// keeps only the gain.
void TfmrParametrosGORV::changeEvent(QEvent* evento) {
  QDialog::changeEvent(evento);
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// Runs on showing and again whenever the window becomes active, for example after a file dialog
// closes. It must therefore never undo what the user has picked: mapa_tomado_ and a filled
// FicheroSoluciones guard the two names, and only the enabling below is repeated each time.
void TfmrParametrosGORV::FormActivate() {
  // The opener's map name reaches the box once; later the map picker owns it.
  if (!mapa_tomado_ && !FicheroMapa.isEmpty()) edFicheroMapa->setText(FicheroMapa);
  // Set even when the opener gave no name, so a FicheroMapa assigned after the first showing no
  // longer reaches the box.
  mapa_tomado_ = true;
  if (FicheroSoluciones.isEmpty()) {
    edFicheroSoluciones->setText(SolucionesDe(edFicheroMapa->text()));
    // Recording the derived name closes this branch for later activations, so text typed into the
    // solutions box is not overwritten.
    FicheroSoluciones = edFicheroSoluciones->text();
  }
  // With an enemy on the board its own sight decides; the radius is still passed.
  for (QWidget* w :
       std::initializer_list<QWidget*>{lblZVO, lblRadioZVO, lblRadioZVO2, edDistanciaZVO})
    w->setEnabled(!HayEnemigos);
}

// The slider's value is the share of the "Safest" side, at the right. At 70 the label reads "[ 30%
// |  70% ]", and the two numbers add up to 100.
void TfmrParametrosGORV::trLHChange() {
  const int p = trLH->value();
  lblRapidoSeguro->setText(QString("[ %1%  |  %2% ]").arg(100 - p).arg(p));
}

// Only enabling changes; the number of rounds stays in the box while local search is off and is
// there again when it is turned back on.
void TfmrParametrosGORV::chkBLClick() {
  edIteracsBL->setEnabled(chkBL->isChecked());
  lblIteracionesBL->setEnabled(chkBL->isChecked());
}

// The single seed and the seed series exclude each other, so exactly one of the two sets of boxes
// is enabled. The children are listed beside their group because a widget disabled explicitly
// stays disabled when its parent is enabled again.
void TfmrParametrosGORV::chkVariasEjecucionesClick() {
  const bool varias = chkVariasEjecuciones->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{grboxVariasEjecuciones, edSemillaIni, lblInicial,
                                       edSemillaFin, lblFinal, edSemillaInc, lblIncremento})
    w->setEnabled(varias);
  edSemilla->setEnabled(!varias);
  lblSemilla->setEnabled(!varias);
}

// Knowing the enemies leaves no search interval to set. Its counterpart below enables the same
// three widgets, so a control added to one list belongs in the other too.
void TfmrParametrosGORV::rbtnEnemConocidoClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{lblCada, edPasosBusquedaEnemigos, lblPasos})
    w->setEnabled(false);
}

void TfmrParametrosGORV::rbtnBuscarEnemigoClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{lblCada, edPasosBusquedaEnemigos, lblPasos})
    w->setEnabled(true);
}

// Cancelling returns no value and leaves both boxes as they were. Picking a map also replaces the
// solutions name, including one chosen by hand earlier, so a special name has to be picked after
// the map.
void TfmrParametrosGORV::btnFicheroMapaClick() {
  const std::optional<QString> elegido =
      AbrirFichero(dialogos_, "Select a Map File to Load", filtro_mapa, "*.mpc", true);
  if (!elegido) return;
  edFicheroMapa->setText(*elegido);
  edFicheroSoluciones->setText(SolucionesDe(*elegido));
  // The box and the field are set together, here and in the solutions picker, so that they agree
  // after a pick and FormActivate finds the name already settled.
  FicheroSoluciones = edFicheroSoluciones->text();
}

// Changes only the output name; the map box keeps its text even when the two names no longer
// match.
void TfmrParametrosGORV::btnFicheroSolucionesClick() {
  const std::optional<QString> elegido =
      GuardarFichero(dialogos_, "Select a Solutions File to Save", filtro_soluciones, "*.sol");
  if (!elegido) return;
  edFicheroSoluciones->setText(*elegido);
  FicheroSoluciones = *elegido;
}

// Ends the dialog with the Rejected result, the same one Escape gives.
void TfmrParametrosGORV::btnCerrarClick() {
  reject();
}
