/*
 * Edits a study (its maps, searches, seeds and settings), runs it on a worker thread, and shows
 * its progress and report. The model is `estudio_`: `Mostrar` copies it into the controls and
 * `Tomar` copies the settings back, while the map and search buttons change the model first and
 * then redraw their list. `Trabajar` saves the study, reads the file back into `leido_`, derives
 * `plan_` and `progreso_` from it and starts `trabajador_`. The worker touches no widget: `reloj_`
 * polls the progress on the window's thread and calls `Terminado` once `terminado_` is set. The
 * worker must be joined before its plan is replaced or the window goes away.
 */
#include "estudio_ventana.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <sstream>

#include "texto_qt.h"
#include "dibujos.h"
#include "editor_modelo.h"
#include "errores.h"
#include "fichero_mapa.h"
#include "informe_estudio.h"
#include "registro.h"
#include "texto.h"

namespace {

const char* const filtro_estudio = "Study File|*.toml";

// Half a second is added before the cut to whole seconds, so the time is rounded, not truncated.
// Minutes and seconds are padded to two digits and hours are left as they are: 3725.6 becomes 3726
// and gives "1:02:06".
QString Duracion(double segundos) {
  const long total = long(segundos + 0.5);
  return QString("%1:%2:%3")
      .arg(total / 3600)
      .arg(total / 60 % 60, 2, 10, QChar('0'))
      .arg(total % 60, 2, 10, QChar('0'));
}

}  // namespace

// Both callbacks may be empty, and are tested before they are called. `Construir` has to come
// before `Mostrar`, which writes into the controls made there.
TfrmEstudio::TfrmEstudio(QWidget* editor, Dialogos& dialogos,
                         std::function<std::optional<std::filesystem::path>()> mapa_actual,
                         t_mostrar_ejecuciones mostrar_ejecuciones)
    : QWidget(editor, Qt::Window),
      dialogos_(dialogos),
      mapa_actual_(std::move(mapa_actual)),
      mostrar_ejecuciones_(std::move(mostrar_ejecuciones)) {
  setWindowTitle("Run Study");
  // `hardware_concurrency` may return 0 when the number is not known; at least one job is needed.
  estudio_.trabajos = std::max(1u, std::thread::hardware_concurrency());
  Construir();
  Mostrar();
  reloj_.setInterval(200);
  // Progress and the end of the work are handled here because widgets may be touched only from the
  // window's thread. The `joinable` test keeps `Terminado` from running again for work already
  // joined.
  connect(&reloj_, &QTimer::timeout, this, [this] {
    ActualizarProgreso();
    if (terminado_ && trabajador_.joinable()) Terminado();
  });
}

// The worker uses this object's members, and destroying a `std::thread` that is still joinable
// ends the program, so it is joined here. The stop is asked for first, to shorten the wait.
TfrmEstudio::~TfrmEstudio() {
  parar_ = true;
  if (trabajador_.joinable()) trabajador_.join();
}

// The order of the tabs matters: `Error` and `Trabajar` bring the run's page forward by its index,
// 1. Widgets made here without a parent get one when their layout or tab is put in place.
void TfrmEstudio::Construir() {
  auto* todo = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  // Makes a button, stores it in the member passed by reference and connects it to a handler
  // without arguments. The object name lets the button be found by name from outside.
  const auto boton = [&](QPushButton*& b, const char* nombre, const char* texto,
                         void (TfrmEstudio::*manejador)(), QBoxLayout* donde) {
    b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    connect(b, &QPushButton::clicked, this, manejador);
    donde->addWidget(b);
  };
  boton(btnNuevo, "btnNuevo", "New", &TfrmEstudio::btnNuevoClick, barra);
  boton(btnAbrir, "btnAbrir", "Open...", &TfrmEstudio::btnAbrirClick, barra);
  boton(btnGuardar, "btnGuardar", "Save", &TfrmEstudio::btnGuardarClick, barra);
  boton(btnGuardarComo, "btnGuardarComo", "Save As...", &TfrmEstudio::btnGuardarComoClick, barra);
  barra->addStretch();
  boton(btnEjecutar, "btnEjecutar", "Run", &TfrmEstudio::btnEjecutarClick, barra);
  boton(btnParar, "btnParar", "Stop", &TfrmEstudio::btnPararClick, barra);
  boton(btnInforme, "btnInforme", "Report", &TfrmEstudio::btnInformeClick, barra);
  btnParar->setEnabled(false);
  todo->addLayout(barra);
  tabs = new QTabWidget(this);
  todo->addWidget(tabs);

  // The study.
  auto* pagina = new QWidget;
  auto* columnas = new QHBoxLayout(pagina);
  auto* izquierda = new QVBoxLayout;
  auto* grupo_mapas = new QGroupBox("Maps");
  auto* capa_mapas = new QVBoxLayout(grupo_mapas);
  lstMapas = new QTreeWidget;
  lstMapas->setObjectName("lstMapas");
  lstMapas->setHeaderLabels({"Map", "Size", "Enemies", "File"});
  lstMapas->setRootIsDecorated(false);
  capa_mapas->addWidget(lstMapas);
  auto* botones_mapas = new QHBoxLayout;
  boton(btnAnadirMapas, "btnAnadirMapas", "Add Maps...", &TfrmEstudio::btnAnadirMapasClick,
        botones_mapas);
  boton(btnMapaActual, "btnMapaActual", "Add Current Map", &TfrmEstudio::btnMapaActualClick,
        botones_mapas);
  boton(btnQuitarMapa, "btnQuitarMapa", "Remove", &TfrmEstudio::btnQuitarMapaClick, botones_mapas);
  capa_mapas->addLayout(botones_mapas);
  izquierda->addWidget(grupo_mapas);

  auto* grupo_busquedas = new QGroupBox("Searches");
  auto* capa_busquedas = new QVBoxLayout(grupo_busquedas);
  tblBusquedas = new QTableWidget(0, 3);
  tblBusquedas->setObjectName("tblBusquedas");
  tblBusquedas->setHorizontalHeaderLabels({"Label", "Algorithm", "Values"});
  tblBusquedas->horizontalHeader()->setStretchLastSection(true);
  tblBusquedas->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblBusquedas->setSelectionMode(QAbstractItemView::SingleSelection);
  // Text typed into a cell would not reach `estudio_`, so a search is changed through its dialog,
  // which also checks it.
  tblBusquedas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(tblBusquedas, &QTableWidget::cellDoubleClicked, this, [this] { btnEditarBusquedaClick(); });
  capa_busquedas->addWidget(tblBusquedas);
  auto* botones_busquedas = new QHBoxLayout;
  boton(btnAnadirBusqueda, "btnAnadirBusqueda", "Add Search",
        &TfrmEstudio::btnAnadirBusquedaClick, botones_busquedas);
  boton(btnEditarBusqueda, "btnEditarBusqueda", "Edit", &TfrmEstudio::btnEditarBusquedaClick,
        botones_busquedas);
  boton(btnQuitarBusqueda, "btnQuitarBusqueda", "Remove", &TfrmEstudio::btnQuitarBusquedaClick,
        botones_busquedas);
  btnSubir = new QPushButton("Up");
  btnBajar = new QPushButton("Down");
  // `Mover` takes the direction as an argument, which `boton` cannot pass, so these two are
  // connected by hand.
  connect(btnSubir, &QPushButton::clicked, this, [this] { Mover(-1); });
  connect(btnBajar, &QPushButton::clicked, this, [this] { Mover(1); });
  botones_busquedas->addWidget(btnSubir);
  botones_busquedas->addWidget(btnBajar);
  capa_busquedas->addLayout(botones_busquedas);
  izquierda->addWidget(grupo_busquedas);
  columnas->addLayout(izquierda, 3);

  auto* derecha = new QVBoxLayout;
  auto* forma = new QFormLayout;
  // A named line edit on a row of its own.
  const auto campo = [forma](const char* nombre, const char* etiqueta) {
    auto* edicion = new QLineEdit;
    edicion->setObjectName(nombre);
    forma->addRow(etiqueta, edicion);
    return edicion;
  };
  edtSemillas = campo("edtSemillas", "Seeds");
  edtSemillas->setToolTip("FIRST:LAST[:STEP] (FIRST, FIRST+STEP, ... up to LAST), or a list 1, 5, 9");
  spnTrabajos = new QSpinBox;
  spnTrabajos->setObjectName("spnTrabajos");
  spnTrabajos->setRange(1, 1024);
  forma->addRow("Jobs", spnTrabajos);
  spnTraza = new QSpinBox;
  spnTraza->setObjectName("spnTraza");
  spnTraza->setRange(0, 1000000);
  spnTraza->setToolTip("Every how many iterations the runs trace their archive; 0: no trace");
  forma->addRow("Trace every", spnTraza);
  cmbReferencia = new QComboBox;
  cmbReferencia->setObjectName("cmbReferencia");
  // `Mostrar` and `Tomar` translate the type by its place in this list: 0 is `conjunta`, 1
  // `exacta` and 2 `dada`. A change of order here has to be made in both.
  cmbReferencia->addItems({"union", "exact", "point"});
  edtReferenciaFF = new QLineEdit;
  edtReferenciaFS = new QLineEdit;
  edtReferenciaFF->setPlaceholderText("ff");
  edtReferenciaFS->setPlaceholderText("fs");
  auto* referencia = new QHBoxLayout;
  referencia->addWidget(cmbReferencia);
  referencia->addWidget(edtReferenciaFF);
  referencia->addWidget(edtReferenciaFS);
  forma->addRow("Reference point", referencia);
  edtBaseline = campo("edtBaseline", "Baseline");
  edtBaseline->setPlaceholderText("best median hv_ratio");
  edtAlfa = campo("edtAlfa", "Alpha");
  derecha->addLayout(forma);
  derecha->addWidget(new QLabel("Other keys (kept as written):"));
  txtOtras = new QPlainTextEdit;
  txtOtras->setObjectName("txtOtras");
  derecha->addWidget(txtOtras);
  columnas->addLayout(derecha, 2);
  tabs->addTab(pagina, "Study");

  // The run.
  auto* ejecucion = new QWidget;
  auto* capa_ejecucion = new QVBoxLayout(ejecucion);
  barProgreso = new QProgressBar;
  barProgreso->setObjectName("barProgreso");
  // Qt puts the bar's value for %v and its maximum for %m; `Trabajar` sets the maximum to the
  // number of runs in the plan.
  barProgreso->setFormat("%v / %m runs");
  lblTiempo = new QLabel;
  lblEnCurso = new QLabel;
  lblEnCurso->setWordWrap(true);
  tblHechas = new QTableWidget;
  tblHechas->setObjectName("tblHechas");
  tblHechas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstErrores = new QListWidget;
  lstErrores->setObjectName("lstErrores");
  capa_ejecucion->addWidget(barProgreso);
  capa_ejecucion->addWidget(lblTiempo);
  capa_ejecucion->addWidget(lblEnCurso);
  capa_ejecucion->addWidget(new QLabel("Runs done per map and label:"));
  capa_ejecucion->addWidget(tblHechas, 3);
  capa_ejecucion->addWidget(new QLabel("Errors:"));
  capa_ejecucion->addWidget(lstErrores, 1);
  tabs->addTab(ejecucion, "Run");

  // The report's results; a double-click on a map's table shows that label's runs in the editor.
  wResultados = new TResultadosEstudio;
  wResultados->setObjectName("wResultados");
  // The folder is read when the double-click comes, not when the signal is connected, so it is the
  // one last stored in `carpeta_resultados_`.
  connect(wResultados, &TResultadosEstudio::MostrarEjecuciones, this,
          [this](const QString& mapa, const QString& etiqueta) {
            if (mostrar_ejecuciones_) mostrar_ejecuciones_(carpeta_resultados_, mapa, etiqueta);
          });
  tabs->addTab(wResultados, "Results");
  resize(1000, 640);
}

void TfrmEstudio::Error(const QString& texto) {
  lstErrores->addItem(texto);
  tabs->setCurrentIndex(1);
}

// Overwrites the controls from `estudio_`: text typed but not yet taken by `Tomar` is lost. It
// also reads the map files again, through `MostrarMapas`.
void TfrmEstudio::Mostrar() {
  MostrarMapas();
  MostrarBusquedas();
  edtSemillas->setText(Q(estudio_.semillas.Texto()));
  spnTrabajos->setValue(int(estudio_.trabajos));
  spnTraza->setValue(estudio_.traza);
  using t_tipo = t_forma_referencia::t_tipo;
  cmbReferencia->setCurrentIndex(estudio_.referencia.tipo == t_tipo::conjunta ? 0
                                 : estudio_.referencia.tipo == t_tipo::exacta ? 1
                                                                               : 2);
  // The coordinates belong to a given point alone; for the other two types the fields are emptied.
  const bool punto = estudio_.referencia.tipo == t_tipo::dada;
  edtReferenciaFF->setText(punto ? Q(TextoExacto(estudio_.referencia.punto.ff)) : QString());
  edtReferenciaFS->setText(punto ? Q(TextoExacto(estudio_.referencia.punto.fs)) : QString());
  edtBaseline->setText(Q(estudio_.baseline));
  edtAlfa->setText(Q(TextoExacto(estudio_.alfa)));
  txtOtras->setPlainText(Q(estudio_.otras));
  setWindowTitle(fichero_.empty() ? "Run Study" : "Run Study - " + Q(fichero_.string()));
}

// Each call reads the map files anew for their size and enemies. A map that cannot be read keeps
// its row, with the error as its tooltip, so that row i stays `estudio_.mapas[i]`, as
// `btnQuitarMapaClick` needs.
void TfrmEstudio::MostrarMapas() {
  lstMapas->clear();
  for (const std::filesystem::path& mapa : estudio_.mapas) {
    auto* fila = new QTreeWidgetItem(lstMapas);
    fila->setText(0, Q(NombreMapa(mapa)));
    fila->setText(3, Q(mapa.string()));
    try {
      const t_mapa leido = LeerMapa(mapa);
      fila->setText(1, QString("%1 x %2").arg(leido.num_filas).arg(leido.num_columnas));
      fila->setText(2, QString::number(ListarEnemigos(leido.tablero).size()));
    } catch (const std::exception& error) {
      fila->setText(1, "unreadable");
      fila->setToolTip(0, error.what());
    }
  }
}

// Row f is `estudio_.busquedas[f]`, which the edit, remove and move handlers count on. The table
// owns the items set here and deletes those they replace.
void TfrmEstudio::MostrarBusquedas() {
  tblBusquedas->setRowCount(int(estudio_.busquedas.size()));
  for (int f = 0; f < int(estudio_.busquedas.size()); ++f) {
    const t_busqueda_editable& b = estudio_.busquedas[std::size_t(f)];
    QString valores;
    for (const auto& [clave, valor] : b.Valores())
      valores += (valores.isEmpty() ? "" : ", ") + Q(clave) + " = " + Q(valor);
    tblBusquedas->setItem(f, 0, new QTableWidgetItem(Q(b.etiqueta)));
    tblBusquedas->setItem(f, 1, new QTableWidgetItem(Q(b.algoritmo)));
    tblBusquedas->setItem(f, 2, new QTableWidgetItem(valores));
  }
}

// Fills a copy and moves it into `estudio_` at the end, so an exception from a badly written field
// leaves the model as it was. The copy also carries over the maps and searches, which are not read
// from their lists. It does not catch anything itself; `GuardarEn` calls it inside `Intentar`.
void TfrmEstudio::Tomar() {
  t_estudio_editable e = estudio_;
  const std::string semillas = S(edtSemillas->text());
  e.semillas = t_semillas_editables::DeTexto(semillas);
  e.trabajos = unsigned(spnTrabajos->value());
  e.traza = spnTraza->value();
  using t_tipo = t_forma_referencia::t_tipo;
  const int referencia = cmbReferencia->currentIndex();
  e.referencia.tipo = referencia == 0 ? t_tipo::conjunta : referencia == 1 ? t_tipo::exacta : t_tipo::dada;
  // The two fields are parsed only for a given point, since they are empty for the other types.
  if (e.referencia.tipo == t_tipo::dada)
    e.referencia.punto = {double(ParsearReal(S(edtReferenciaFF->text()))),
                          double(ParsearReal(S(edtReferenciaFS->text())))};
  e.baseline = S(edtBaseline->text());
  e.alfa = double(ParsearReal(S(edtAlfa->text())));
  e.otras = txtOtras->toPlainText().toStdString();
  estudio_ = std::move(e);
}

// Runs `hacer` and turns a standard exception into a line in the error list and a false result.
// What `hacer` had done before the exception is not undone, so the order of its steps matters.
bool TfrmEstudio::Intentar(const std::function<void()>& hacer) {
  try {
    hacer();
    return true;
  } catch (const std::exception& error) {
    Error(error.what());
    return false;
  }
}

// The file is read into a local first, so a failed read changes neither the study nor its file
// name. The number of jobs stays the one in `estudio_`, not the one read. Whether there are
// results to show does not affect the outcome.
bool TfrmEstudio::Abrir(const std::filesystem::path& fichero) {
  return Intentar([&] {
    t_estudio_editable e = LeerEstudioEditable(fichero);
    e.trabajos = estudio_.trabajos;
    estudio_ = std::move(e);
    // An absolute path keeps naming the same file if the working directory changes.
    fichero_ = std::filesystem::absolute(fichero).lexically_normal();
    Mostrar();
    MostrarResultados();
  });
}

bool TfrmEstudio::MostrarResultados() {
  try {
    carpeta_resultados_ = LeerEstudio(fichero_).Carpeta();
  } catch (const std::exception&) {
    // A study the reader refuses has no folder to show; its errors come when it is run.
    return false;
  }
  // The summary is taken as the sign that a report was made; without it the results page is not
  // touched.
  if (!std::filesystem::exists(carpeta_resultados_ / "summary.csv")) return false;
  return wResultados->Mostrar(carpeta_resultados_);
}

// The controls are taken before writing, and `fichero_` changes only once the file is written. If
// the writing fails, the study keeps the values just taken and the old file name. The last
// `Mostrar` puts the stored values and the new title on screen.
bool TfrmEstudio::GuardarEn(const std::filesystem::path& fichero) {
  return Intentar([&] {
    Tomar();
    GuardarEstudioEditable(estudio_, fichero);
    fichero_ = std::filesystem::absolute(fichero).lexically_normal();
    Mostrar();
  });
}

void TfrmEstudio::btnNuevoClick() {
  t_estudio_editable e;
  e.trabajos = std::max(1u, std::thread::hardware_concurrency());
  estudio_ = std::move(e);
  // Without a file name, the next Save asks for one.
  fichero_.clear();
  Mostrar();
}

void TfrmEstudio::btnAbrirClick() {
  if (const auto fichero = dialogos_.ElegirAbrir("Open Study", filtro_estudio, "toml", true))
    Abrir(fichero->toStdString());
}

void TfrmEstudio::btnGuardarClick() {
  if (fichero_.empty()) return btnGuardarComoClick();
  GuardarEn(fichero_);
}

void TfrmEstudio::btnGuardarComoClick() {
  if (const auto fichero = dialogos_.ElegirGuardar("Save Study As", filtro_estudio, "toml"))
    GuardarEn(fichero->toStdString());
}

void TfrmEstudio::btnAnadirMapasClick() {
  for (const QString& fichero : dialogos_.ElegirVarios("Add Maps", filtro_mapa, "mpc"))
    estudio_.mapas.push_back(std::filesystem::absolute(fichero.toStdString()).lexically_normal());
  MostrarMapas();
}

void TfrmEstudio::btnMapaActualClick() {
  // Nothing is added when there is no callback or when it has no map to give.
  if (const std::optional<std::filesystem::path> mapa = mapa_actual_ ? mapa_actual_() : std::nullopt) {
    estudio_.mapas.push_back(std::filesystem::absolute(*mapa).lexically_normal());
    MostrarMapas();
  }
}

void TfrmEstudio::btnQuitarMapaClick() {
  // With no current item the index is -1, and nothing is removed.
  const int fila = lstMapas->indexOfTopLevelItem(lstMapas->currentItem());
  if (fila < 0) return;
  estudio_.mapas.erase(estudio_.mapas.begin() + fila);
  MostrarMapas();
}

// Shows the dialog on `b` and returns the accepted search, or nothing on cancel; storing it in
// `estudio_` is left to the caller. `fila` is the search's place, or the number of searches for a
// new one: with three searches, 1 replaces the second in the trial study and 3 adds a fourth.
std::optional<t_busqueda_editable> TfrmEstudio::EditarBusqueda(const t_busqueda_editable& b,
                                                                std::size_t fila) {
  // The study reader checks it among the other searches (their labels are its), as a study of
  // the first map.
  TdlgBusquedaEstudio dialogo(this, b, [this, fila](const t_busqueda_editable& nueva) {
    // The trial study needs a map, so with none in the list the search is not checked here.
    if (estudio_.mapas.empty()) return;
    t_estudio_editable prueba;
    prueba.mapas = {estudio_.mapas.front()};
    prueba.busquedas = estudio_.busquedas;
    if (fila < prueba.busquedas.size())
      prueba.busquedas[fila] = nueva;
    else
      prueba.busquedas.push_back(nueva);
    // One fixed seed is enough for the check, and keeps what is in the seeds field from affecting
    // it.
    prueba.semillas = t_semillas_editables::DeTexto("1");
    prueba.Comprobar(fichero_.empty() ? std::filesystem::absolute("study.toml") : fichero_);
  });
  dialogos_.MostrarModal(dialogo);
  if (dialogo.result() != QDialog::Accepted) return std::nullopt;
  return dialogo.Aceptada();
}

void TfrmEstudio::btnAnadirBusquedaClick() {
  t_busqueda_editable b;
  b.algoritmo = "gorv";
  // The label offered follows the number of searches: with two in the list it is "search-3".
  b.etiqueta = "search-" + std::to_string(estudio_.busquedas.size() + 1);
  if (const auto nueva = EditarBusqueda(b, estudio_.busquedas.size())) {
    estudio_.busquedas.push_back(*nueva);
    MostrarBusquedas();
    tblBusquedas->selectRow(int(estudio_.busquedas.size()) - 1);
  }
}

void TfrmEstudio::btnEditarBusquedaClick() {
  const int fila = tblBusquedas->currentRow();
  if (fila < 0 || fila >= int(estudio_.busquedas.size())) return;
  if (const auto nueva = EditarBusqueda(estudio_.busquedas[std::size_t(fila)], std::size_t(fila))) {
    estudio_.busquedas[std::size_t(fila)] = *nueva;
    MostrarBusquedas();
    tblBusquedas->selectRow(fila);
  }
}

void TfrmEstudio::btnQuitarBusquedaClick() {
  const int fila = tblBusquedas->currentRow();
  if (fila < 0 || fila >= int(estudio_.busquedas.size())) return;
  estudio_.busquedas.erase(estudio_.busquedas.begin() + fila);
  MostrarBusquedas();
}

// Swaps the current search with its neighbour, `paso` being -1 for up and 1 for down. At the ends
// nothing moves: up from row 0 gives -1, and down from the last row gives the number of searches.
// The selection follows the moved search, so that repeated clicks carry it on.
void TfrmEstudio::Mover(int paso) {
  const int fila = tblBusquedas->currentRow(), otra = fila + paso;
  if (fila < 0 || otra < 0 || otra >= int(estudio_.busquedas.size())) return;
  std::swap(estudio_.busquedas[std::size_t(fila)], estudio_.busquedas[std::size_t(otra)]);
  MostrarBusquedas();
  tblBusquedas->selectRow(otra);
}

// Run makes the runs and then the report; Report makes the report without running anything.
void TfrmEstudio::btnEjecutarClick() { Trabajar(true, true); }
void TfrmEstudio::btnInformeClick() { Trabajar(false, true); }
void TfrmEstudio::btnPararClick() {
  // This only asks for the stop. The worker ends in its own time, and `Terminado` then enables the
  // other buttons again.
  parar_ = true;
  btnParar->setEnabled(false);
}

// A study runs from its saved file, so that what runs is what `gorv-cli study run` of that file
// makes; the window saves it first.
void TfrmEstudio::Trabajar(bool ejecutar, bool informe) {
  // One piece of work at a time: the worker uses `plan_` and `progreso_`, replaced below, and
  // assigning to a `std::thread` still joinable would end the program.
  if (Ocupado()) return;
  lstErrores->clear();
  if (fichero_.empty()) btnGuardarComoClick();
  // A cancelled Save As leaves the name empty, and the work is not started; nor is it when saving
  // fails.
  if (fichero_.empty() || !GuardarEn(fichero_)) return;
  // A study refused here is listed as an error before the buttons and flags change, so the window
  // stays ready for another try.
  if (!Intentar([&] {
        leido_ = std::make_unique<t_estudio>(LeerEstudio(fichero_));
        plan_ = std::make_unique<t_plan_estudio>(*leido_);
      }))
    return;
  progreso_ = std::make_unique<t_progreso_estudio>(*plan_);
  const std::size_t busquedas = leido_->busquedas.size();
  // Maps are rows and searches are columns, the layout `ActualizarProgreso` assumes when it turns
  // a cell's number into a row and a column.
  tblHechas->setRowCount(int(leido_->mapas.size()));
  tblHechas->setColumnCount(int(busquedas));
  QStringList etiquetas, mapas;
  for (const t_busqueda_estudio& b : leido_->busquedas) etiquetas << Q(b.etiqueta);
  for (const std::filesystem::path& m : leido_->mapas) mapas << Q(NombreMapa(m));
  tblHechas->setHorizontalHeaderLabels(etiquetas);
  tblHechas->setVerticalHeaderLabels(mapas);
  barProgreso->setRange(0, int(plan_->ejecuciones.size()));
  barProgreso->setValue(0);
  tabs->setCurrentIndex(1);
  // The flags are reset before the thread starts: a `parar_` left from an earlier stop would hold
  // back the new report, and an old `terminado_` would make the timer finish work that has just
  // begun.
  parar_ = false;
  terminado_ = false;
  informe_ = informe;
  errores_trabajo_.clear();
  btnEjecutar->setEnabled(false);
  btnInforme->setEnabled(false);
  btnParar->setEnabled(ejecutar);
  t_opciones_estudio opciones;
  opciones.trabajos = estudio_.trabajos;
  opciones.parar = &parar_;
  // Notices go to `progreso_` and not to the widgets; the timer picks them up later through
  // `Estado`. The plain pointer stays valid because `progreso_` is not replaced until the worker
  // has been joined.
  opciones.avisar = [p = progreso_.get()](const t_aviso_ejecucion& aviso) { p->Avisar(aviso); };
  const std::optional<std::string> baseline =
      estudio_.baseline.empty() ? std::nullopt : std::optional<std::string>(estudio_.baseline);
  const double alfa = estudio_.alfa;
  // The options, baseline and alpha are captured by value, so editing the study meanwhile does not
  // change the work under way. The plan and the stop flag are reached through `this`, which
  // outlives the thread because the destructor joins it.
  trabajador_ = std::thread([this, opciones, ejecutar, informe, baseline, alfa] {
    // Takes the text the study's functions write; it is dropped when the thread ends.
    std::ostringstream salida;
    try {
      if (ejecutar) EjecutarEstudio(*plan_, opciones, salida);
      // A stopped run is reported when it is finished.
      if (informe && !parar_)
        InformarEstudio(*plan_, baseline, alfa, DibujarFiguras, salida, DibujarRangosEstudio);
    } catch (const std::exception& error) {
      // An exception leaving the thread would end the program, so its text is kept. The list needs
      // no lock: `Terminado` reads it after the join.
      errores_trabajo_.push_back(error.what());
    }
    // Set last, after an error too, so that the join that follows has next to nothing to wait for.
    terminado_ = true;
  });
  reloj_.start();
}

// Redraws the run's page from one state taken from `progreso_`. There is none before the first
// run, and then nothing is drawn.
void TfrmEstudio::ActualizarProgreso() {
  if (!progreso_) return;
  const t_estado_progreso e = progreso_->Estado();
  barProgreso->setValue(int(e.hechas));
  // A negative time left means that it is not known yet.
  lblTiempo->setText("Elapsed " + Duracion(e.segundos) + ", " +
                     (e.segundos_restantes < 0 ? QString("time left unknown")
                                               : Duracion(e.segundos_restantes) + " left") +
                     QString(", %1 skipped as done, %2 failed").arg(e.saltadas).arg(e.fallidas));
  QString en_curso;
  for (const std::size_t i : e.en_curso) {
    const t_ejecucion_plan& r = plan_->ejecuciones[i];
    en_curso += (en_curso.isEmpty() ? "" : "; ") + Q(NombreMapa(leido_->mapas[r.mapa])) + " " +
                Q(leido_->busquedas[r.busqueda].etiqueta) + " seed " + QString::number(r.semilla);
  }
  lblEnCurso->setText("Under way: " + (en_curso.isEmpty() ? QString("none") : en_curso));
  const std::size_t busquedas = leido_->busquedas.size();
  // The cells come map by map, with one entry for each search: with 3 searches, cell 7 is row 2,
  // column 1.
  for (std::size_t c = 0; c < e.hechas_celda.size(); ++c)
    tblHechas->setItem(int(c / busquedas), int(c % busquedas),
                       new QTableWidgetItem(QString("%1 / %2").arg(e.hechas_celda[c]).arg(e.semillas)));
  while (lstErrores->count() < int(e.errores.size()))
    lstErrores->addItem(Q(e.errores[std::size_t(lstErrores->count())]));
}

// Ends the work on the window's thread. Both callers check that the worker is joinable first, as
// joining one that is not throws.
void TfrmEstudio::Terminado() {
  trabajador_.join();
  reloj_.stop();
  // Drawn once more for notices that came after the last poll. The worker's own errors are added
  // after this, because `ActualizarProgreso` takes the number of rows listed as the index of the
  // next run error.
  ActualizarProgreso();
  for (const std::string& error : errores_trabajo_) Error(Q(error));
  // A report made is shown; one left unmade (a stop, an error) leaves the last one shown.
  if (informe_ && !parar_ && errores_trabajo_.empty()) {
    // The folder comes from the study that was run, since another may have been opened in the
    // meantime.
    carpeta_resultados_ = leido_->Carpeta();
    if (wResultados->Mostrar(carpeta_resultados_) && lstErrores->count() == 0)
      tabs->setCurrentWidget(wResultados);
  }
  btnEjecutar->setEnabled(true);
  btnInforme->setEnabled(true);
  btnParar->setEnabled(false);
}

// Blocks until the work under way is over and finishes it as the timer would; without work it
// returns at once. The timer cannot fire while this thread sleeps, so `Terminado` is called here,
// and it leaves nothing joinable for a later tick.
void TfrmEstudio::Esperar() {
  if (trabajador_.joinable()) {
    while (!terminado_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Terminado();
  }
}
