// The main window: start-up, layout and the life of the edited map.
#include "principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMouseEvent>

#include "colocar.h"
#include "texto_qt.h"
#include "errores.h"
#include "estudio_ventana.h"
#include "fichero_mapa.h"
#include "calculo_vivo.h"
#include "importar_terreno.h"

// Builds the window in four steps that depend on each other: settings, controls, client area,
// first map. Every reset of the map then follows one path: the size fields filas_mapa,
// columnas_mapa and radio_mapa are set, the grid is rebuilt from them, and the document gets a
// matching board, after which solutions, history and live front start afresh. Loading reuses that
// reset before putting in the board it read. Actions that would discard edits first ask
// historia_->ConservarCambios() and stop when it returns false.
TfrmMapaGORV::TfrmMapaGORV(Dialogos& dialogos, const std::filesystem::path& fichero_configuracion,
                           QWidget* parent)
    : QWidget(parent), dialogos(dialogos) {
  MensajesEnCuadros mensajes(dialogos);
  configuracion = LeerConfiguracion(fichero_configuracion, mensajes);
  setWindowTitle("tuk-GORV (Hexa)");
  setFont(FuenteDeVentana());
  CrearControles();
  PonerAreaCliente();
  FormCreate();
}

// The history's picture follows the document, which the window's fields hold.
TfrmMapaGORV::~TfrmMapaGORV() = default;

// The order matters because later steps dereference what earlier ones made: the templates take
// grbxUnidadesBatalla and HexaMuestra, the live front takes PanelMapa, and each connection needs
// its button to exist. CrearMenu comes last because it collects buttons from several concerns and
// uses historia_.
void TfrmMapaGORV::CrearControles() {
  CrearHerramientas();
  CrearTamanosYFicheros();
  CrearFilaSuperiorYMapa();
  soluciones_ = std::make_unique<TSolucionesVentana>(*this, *this, frmFrente, enemigos_mapa);
  ConectarSoluciones();
  // -- Attack-zone templates and map analysis.
  plantillas_ =
      std::make_unique<TPlantillasVentana>(*this, *this, *grbxUnidadesBatalla, *HexaMuestra);
  analisis_ = std::make_unique<TAnalisisVentana>(*this, *this, enemigos_mapa);
  ConectarPlantillasYAnalisis();
  // -- Events replay and batch result tools.
  eventos_ = std::make_unique<TEventosVentana>(*this, *this);
  lotes_ = std::make_unique<TLotesVentana>(*this, *this);
  ConectarEventosYLotes();
  // -- The history of edits and its buttons.
  historia_ = std::make_unique<THistoriaVentana>(*this, *this);
  connect(btnDeshacer, &QPushButton::clicked, this, &TfrmMapaGORV::btnDeshacerClick);
  connect(btnRehacer, &QPushButton::clicked, this, &TfrmMapaGORV::btnRehacerClick);
  // -- The live front.
  vivo_ = std::make_unique<TVivoVentana>(*this, *this, *PanelMapa, frmFrente);
  connect(chkFrenteVivo, &QCheckBox::toggled, this, &TfrmMapaGORV::chkFrenteVivoClick);
  connect(&vivo_->Calculo(), &TCalculoFrenteVivo::Calculado, this,
          &TfrmMapaGORV::MostrarFrenteVivo);
  // -- The menu bar, over the buttons of several concerns.
  CrearMenu();
}

void TfrmMapaGORV::CrearTamanosYFicheros() {
  btnTodoMapaIgual =
      Colocar(new QPushButton("&All Map", this), 4, 332, 94, 24, "Put a cell type in all the map");
  btnLimpiarMapa = Colocar(new QPushButton("&Clean Map", this), 102, 332, 94, 24,
                           "Clean all the contents in the map");
  // Radio buttons with the same parent exclude one another, so this box of their own keeps the
  // choice of size independent of the radio buttons elsewhere in the window.
  auto* grupo_tamano = Colocar(new QGroupBox(this), 4, 360, 192, 112);
  rbtn10x10 = Colocar(new QRadioButton("10 x 10", grupo_tamano), 8, 14, 80, 18);
  rbtn15x15 = Colocar(new QRadioButton("15 x 15", grupo_tamano), 96, 14, 80, 18);
  rbtn30x30 = Colocar(new QRadioButton("30 x 30", grupo_tamano), 8, 34, 80, 18);
  rbtn45x45 = Colocar(new QRadioButton("45 x 45", grupo_tamano), 96, 34, 80, 18);
  txtInfoDimensiones =
      Colocar(new QLineEdit(grupo_tamano), 8, 56, 176, 20, "Current dimensions of the map");
  txtInfoDimensiones->setReadOnly(true);
  btnRedimensionarMapa = Colocar(
      new QPushButton("Clean and Redimension Map", grupo_tamano), 8, 82, 176, 24,
      "Clean all the contents in the current map and creates another one with the specified "
      "dimensions");
  auto* grupo_ficheros = Colocar(new QGroupBox(this), 4, 476, 192, 52);
  btnGuardarMapa = Colocar(new QPushButton("&Save Map", grupo_ficheros), 8, 16, 84, 28,
                           "Save the current map (*.mpc) (Ctrl+Shift+S)");
  btnCargarMapa = Colocar(new QPushButton("&Load Map", grupo_ficheros), 100, 16, 84, 28,
                          "Load an existent map (*.mpc) (Ctrl+O)");
  btnSalir = Colocar(new QPushButton("Cl&ose", this), 4, 650, 192, 26, "Close the application");
  Colocar(new QLabel(QString::fromUtf8("Versión H.1.5 - EN"), this), 4, 684, 192, 16);

  connect(btnLimpiarMapa, &QPushButton::clicked, this, &TfrmMapaGORV::btnLimpiarMapaClick);
  connect(btnRedimensionarMapa, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnRedimensionarMapaClick);
  connect(btnGuardarMapa, &QPushButton::clicked, this, &TfrmMapaGORV::btnGuardarMapaClick);
  connect(btnCargarMapa, &QPushButton::clicked, this, &TfrmMapaGORV::btnCargarMapaClick);
  connect(btnSalir, &QPushButton::clicked, this, &TfrmMapaGORV::btnSalirClick);
  connect(btnTodoMapaIgual, &QPushButton::clicked, this, &TfrmMapaGORV::btnTodoMapaIgualClick);
}

void TfrmMapaGORV::CrearFilaSuperiorYMapa() {
  // Goes first because it makes chkVerImagen and btnImagenFondo, which are connected at the end of
  // this method.
  dibujo_ = std::make_unique<TDibujoVentana>(*this, *this);
  txtInfoCelda = Colocar(new QLineEdit(this), 444, 4, 420, 22, "Cursor pointed cell properties");
  txtInfoCelda->setReadOnly(true);
  chkModoInfo = Colocar(new QCheckBox("Info Mode", this), 872, 6, 100, 18,
                        "Checked means the map cannot be modified");

  PanelMapa = Colocar(new QFrame(this), 204, 30, 545, 640);
  PanelMapa->setFrameStyle(QFrame::Box | QFrame::Plain);
  PanelMapa->setCursor(Qt::DragMoveCursor);
  // Presses and moves that land on the panel beside the map control reach eventFilter, which
  // passes them on in map pixels.
  PanelMapa->installEventFilter(this);
  MapaHEX = new THexMap(PanelMapa);
  MapaHEX->installEventFilter(this);  // for the release that ends a stroke
  MapaHEX->move(0, 0);
  // Without tracking, Qt reports moves only while a button is held, and the cursor could not be
  // followed over the cells.
  MapaHEX->setMouseTracking(true);
  PanelMapa->setMouseTracking(true);
  // The callback can only reach what exists when it runs: vivo_ and menu_ are made later, which is
  // why TrasZoom and ActualizarEsquina test them.
  zoom_ = std::make_unique<TZoomMapa>(*PanelMapa, *MapaHEX, [this] { TrasZoom(); });

  // A check box runs its handler also when the program changes it.
  connect(chkModoInfo, &QCheckBox::toggled, this, &TfrmMapaGORV::chkModoInfoClick);
  connect(chkVerImagen, &QCheckBox::toggled, this, &TfrmMapaGORV::chkVerImagenClick);
  connect(btnImagenFondo, &QPushButton::clicked, this, &TfrmMapaGORV::btnImagenFondoClick);
  connect(MapaHEX, &THexMap::MouseDown, this, &TfrmMapaGORV::PanelMapaMouseDown);
  connect(MapaHEX, &THexMap::MouseMove, this, &TfrmMapaGORV::PanelMapaMouseMove);
}

void TfrmMapaGORV::CrearMenu() {
  // The keys are the window's, not their buttons' concerns': they act anywhere in it, and the
  // whole window's keys are the menu's, listed there together.
  // The buttons an entry presses, and what the entries without a button do.
  t_ordenes_menu ordenes{
      .cargar_mapa = btnCargarMapa, .guardar_mapa = btnGuardarMapa, .cerrar = btnSalir,
      .deshacer = btnDeshacer, .rehacer = btnRehacer, .ejecutar = btnEjecutar,
      .guardar = [this] { Guardar(); }, .acercar = [this] { zoom_->Acercar(); },
      .alejar = [this] { zoom_->Alejar(); }, .ajustar = [this] { zoom_->Ajustar(); },
      .herramientas_lote = [this](bool ver) { lotes_->Mostrar(ver); },
      .estudio = [this] { MostrarEstudio(); },
      .importar_terreno = [this] { ImportarTerreno(); }};
  menu_ = std::make_unique<TMenuVentana>(*this, *this, std::move(ordenes));
  // From here on the history itself reports changes of its saved state, so the code that edits or
  // saves need not update the corner.
  historia_->AlCambiarGuardado([this] { ActualizarEsquina(); });
  ActualizarEsquina();
}

void TfrmMapaGORV::PonerAreaCliente() {
  // The window grows by the bar: the client area keeps its written size, and every control
  // its written place in it.
  AreaCliente = new QWidget(this);
  // Only direct children are moved, since nested controls travel with their group box.
  // findChildren returns a finished list, so changing parents inside the loop does not disturb it.
  for (QWidget* hijo : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (hijo == mnuPrincipal || hijo == AreaCliente || hijo->isWindow()) continue;
    // A control that has not been shown yet also counts as hidden, so isHidden() alone is not
    // enough. Only one hidden by an explicit call has both conditions true and stays hidden.
    const bool oculto = hijo->isHidden() && hijo->testAttribute(Qt::WA_WState_ExplicitShowHide);
    hijo->setParent(AreaCliente);
    // setParent hides the widget it moves, so each one must be shown again or it would be missing
    // from the window.
    if (!oculto) hijo->show();
  }
  const int alto_barra = mnuPrincipal->sizeHint().height();
  mnuPrincipal->setGeometry(0, 0, 986, alto_barra);
  // With a bar 22 pixels high, for example, the window is 726 high and the "Close" button, placed
  // at y 650, appears at 672 in the window.
  AreaCliente->setGeometry(0, alto_barra, 986, 704);
  setFixedSize(986, 704 + alto_barra);
}

void TfrmMapaGORV::ActualizarEsquina() {
  // Testing menu_ also covers historia_, which MapaCambiado() dereferences and which is made
  // before the menu.
  if (menu_) menu_->PonerEsquina(MapaCambiado(), MapaHEX->Zoom());
}

void TfrmMapaGORV::TrasZoom() {
  if (vivo_) vivo_->Dibujar();
  ActualizarEsquina();
}

bool TfrmMapaGORV::eventFilter(QObject* objeto, QEvent* evento) {
  // Qt sends the release to the widget that took the press, so both widgets are watched. The
  // release is not consumed here and goes on to its normal handling.
  if ((objeto == PanelMapa || objeto == MapaHEX) && evento->type() == QEvent::MouseButtonRelease)
    PanelMapaMouseUp();
  // The panel around the map control answers the mouse as the control does, in the map's
  // pixels: at zoom "fit" the control sits at its top-left corner, so their pixels are the same.
  if (objeto == PanelMapa) {
    const auto EnMapa = [this](const QMouseEvent* raton) {
      // mapFrom removes the control's offset within the panel, then MapPoint converts the result
      // to map pixels. mapFrom requires PanelMapa to be an ancestor of MapaHEX.
      return MapaHEX->MapPoint(MapaHEX->mapFrom(PanelMapa, raton->position()));
    };
    if (evento->type() == QEvent::MouseButtonPress) {
      const auto* raton = static_cast<QMouseEvent*>(evento);
      const QPoint p = EnMapa(raton);
      PanelMapaMouseDown(raton->button(), raton->buttons(), p.x(), p.y());
      return true;
    }
    if (evento->type() == QEvent::MouseMove) {
      const auto* raton = static_cast<QMouseEvent*>(evento);
      const QPoint p = EnMapa(raton);
      PanelMapaMouseMove(raton->buttons(), p.x(), p.y());
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

void TfrmMapaGORV::FormCreate() {
  // The three size fields must be set before RedimensionarMapa, which builds both grid and board
  // from them. Checking rbtn30x30 keeps the buttons in step, because btnRedimensionarMapaClick
  // reads the size from them.
  filas_mapa = 30;
  columnas_mapa = 30;
  radio_mapa = 12;
  RedimensionarMapa();
  rbtn30x30->setChecked(true);
  rbtnCeldaNormal->setChecked(true);
  MostrarDimensiones();
  MapaHEX->setMapImageName("");
  soluciones_->Iniciar();
}

void TfrmMapaGORV::MostrarDimensiones() {
  txtInfoDimensiones->setText(Q(TextoDimensiones(filas_mapa, columnas_mapa, radio_mapa)));
}

void TfrmMapaGORV::ActualizarTitulo() {
  setWindowTitle(Q(TituloVentana(fichero_mapa)));
}

// Copies the size fields to the control, so they must already hold the new size. Applying
// unchanged values may not rebuild the grid, so both callers that need an empty picture force a
// rebuild themselves.
void TfrmMapaGORV::AplicarRejilla() {
  MapaHEX->setHexColumns(columnas_mapa);
  MapaHEX->setHexRows(filas_mapa);
  MapaHEX->setHexRadius(radio_mapa);
  MapaHEX->setHex3d(false);
  MapaHEX->setHexColor(color_blanco);
  MapaHEX->setBackColor(clBtnFace);
  MapaHEX->setLineColor(color_gris);
}

void TfrmMapaGORV::LimpiarMapa() {
  documento.PonerTablero(t_tablero(filas_mapa, std::vector<t_celda>(columnas_mapa, CeldaVacia())));
  // Two changes, so that the grid is rebuilt and every drawn cell vanishes.
  MapaHEX->setHexColumns(1);
  AplicarRejilla();
  txtInfoCelda->clear();
  // If the box was checked, this runs chkModoInfoClick, which also brings back the editing cursor.
  chkModoInfo->setChecked(false);
  soluciones_->Vaciar();
  // The emptied board becomes the starting point of a new history, so it does not count as an
  // unsaved change.
  historia_->Nueva();
  PedirFrenteVivo(true);
}

void TfrmMapaGORV::RedimensionarMapa() {
  const std::int64_t antes = MapaHEX->Rebuilds();
  AplicarRejilla();
  // The picture is always emptied with the board, even when nothing changed.
  if (MapaHEX->Rebuilds() == antes) {
    // The detour must use a different column count to force a rebuild: 30 columns go to 1 and back
    // to 30, while a map of 1 column goes to 2 and back to 1.
    MapaHEX->setHexColumns(columnas_mapa == 1 ? 2 : 1);
    MapaHEX->setHexColumns(columnas_mapa);
  }
  documento.PonerTablero(t_tablero(filas_mapa, std::vector<t_celda>(columnas_mapa, CeldaVacia())));
  soluciones_->Vaciar();
  txtInfoCelda->clear();
  chkModoInfo->setChecked(false);
  historia_->Nueva();
  PedirFrenteVivo(true);
}

void TfrmMapaGORV::btnRedimensionarMapaClick() {
  if (!historia_->ConservarCambios()) return;
  // The order must match tamanos_mapa, since the index links them: rbtn15x15 is entry 1 and takes
  // the side and radius of tamanos_mapa[1]. With no button checked, the size stays and the map is
  // only emptied.
  const QRadioButton* botones[] = {rbtn10x10, rbtn15x15, rbtn30x30, rbtn45x45};
  for (std::size_t i = 0; i < std::size(botones); ++i) {
    if (!botones[i]->isChecked()) continue;
    filas_mapa = columnas_mapa = tamanos_mapa[i].lado;
    radio_mapa = tamanos_mapa[i].radio;
  }
  RedimensionarMapa();
  MostrarDimensiones();
}

void TfrmMapaGORV::btnLimpiarMapaClick() {
  // CargarMapa leaves this box checked, so a map just loaded cannot be cleaned until the user
  // unchecks it.
  if (chkModoInfo->isChecked()) {
    dialogos.Mensaje("Info Mode. The Map cannot be edited");
    return;
  }
  if (!historia_->ConservarCambios()) return;
  LimpiarMapa();
}

void TfrmMapaGORV::chkModoInfoClick() {
  txtInfoCelda->setText(" ");
  PanelMapa->setCursor(chkModoInfo->isChecked() ? Qt::WhatsThisCursor : Qt::DragMoveCursor);
}

void TfrmMapaGORV::btnCargarMapaClick() {
  if (!historia_->ConservarCambios()) return;
  const auto fichero = AbrirFichero(dialogos, "Select a Map File to Load", filtro_mapa, "*.mpc");
  // A cancelled dialog gives no file and ends quietly. After a failed load CargarMapa has already
  // shown the error, so only success is announced here.
  if (fichero && CargarMapa(*fichero)) dialogos.Mensaje("Map Loaded Correctly");
}

void TfrmMapaGORV::ImportarTerreno() {
  if (!historia_->ConservarCambios()) return;
  TdlgImportarTerreno dialogo(this, dialogos, ProgramaLineaOrdenes());
  dialogos.MostrarModal(dialogo);
  // The result is loaded like any other map file, so its path becomes fichero_mapa and a later
  // "Save" writes to it.
  if (dialogo.result() == QDialog::Accepted && CargarMapa(dialogo.Fichero()))
    dialogos.Mensaje("Map Loaded Correctly");
}

bool TfrmMapaGORV::CargarMapa(const QString& fichero) {
  // The whole file is read and checked before the editor's map is touched.
  t_mapa leido;
  try {
    leido = LeerMapa(fichero.toStdString());
  } catch (const ErrorFichero& error) {
    Fallo(error);
    return false;
  }
  // Both branches leave an empty board of the file's size, no solutions and a new history. The
  // size fields change only when the file's size differs, and they must do so before
  // RedimensionarMapa reads them.
  if (leido.num_columnas == columnas_mapa && leido.num_filas == filas_mapa) {
    LimpiarMapa();
  } else {
    filas_mapa = leido.num_filas;
    columnas_mapa = leido.num_columnas;
    // The lookup uses the number of rows alone. When it finds nothing, the radius in use and the
    // checked size button stay as they were.
    if (const auto tamano = TamanoPorFilas(filas_mapa)) {
      QRadioButton* botones[] = {rbtn10x10, rbtn15x15, rbtn30x30, rbtn45x45};
      for (std::size_t i = 0; i < std::size(botones); ++i)
        if (tamanos_mapa[i].lado == tamano->lado) botones[i]->setChecked(true);
      radio_mapa = tamano->radio;
    }
    MostrarDimensiones();
    RedimensionarMapa();
  }
  documento.PonerTablero(std::move(leido.tablero));
  // Drawing follows the board's replacement because the cells are drawn from the document;
  // RefreshMap comes once they are all done.
  DibujarTodas();
  MapaHEX->RefreshMap();
  // Must come after the reset above, which unchecks this box.
  chkModoInfo->setChecked(true);
  PanelMapa->setCursor(Qt::WhatsThisCursor);
  // Set only once the load has succeeded, so a refused file does not change where "Save" writes.
  fichero_mapa = fichero.toStdString();
  ActualizarTitulo();
  // The reset already asked for the front of the empty board; this request is for the loaded one.
  PedirFrenteVivo(true);
  return true;
}

void TfrmMapaGORV::btnGuardarMapaClick() {
  GuardarMapaElegido();
}

bool TfrmMapaGORV::Guardar() {
  if (fichero_mapa.empty()) return GuardarMapaElegido();
  // The corner's "Unsaved changes" going says it: no box to close at every Ctrl+S.
  return GuardarMapa(QString::fromStdString(fichero_mapa), false);
}

bool TfrmMapaGORV::GuardarMapaElegido() {
  const auto fichero = GuardarFichero(dialogos, "Select a Map File to Save", filtro_mapa, "*.mpc");
  return fichero && GuardarMapa(*fichero);
}

bool TfrmMapaGORV::GuardarMapa(const QString& fichero, bool avisar) {
  try {
    EscribirMapa(fichero.toStdString(), Mapa(), filas_mapa, columnas_mapa);
  } catch (const ErrorFichero& error) {
    Fallo(error);
    return false;
  }
  // Reached only after a successful write. A failed save keeps the earlier file name and leaves
  // the map marked as changed.
  fichero_mapa = fichero.toStdString();
  ActualizarTitulo();
  historia_->Guardado();
  if (avisar) dialogos.Mensaje("File correctly saved");
  return true;
}

void TfrmMapaGORV::btnSalirClick() {
  // Goes through closeEvent, so the question about unsaved changes is asked there and not here.
  close();
}

void TfrmMapaGORV::closeEvent(QCloseEvent* evento) {
  if (historia_->ConservarCambios())
    evento->accept();
  else
    evento->ignore();
}

// Works opposite to AplicarRejilla: the control's grid is taken as correct, and the fields and
// board are adjusted to it. A change of radius alone leaves board and history untouched.
void TfrmMapaGORV::TomarRejillaDeVista() {
  const std::int32_t filas = MapaHEX->HexRows();
  const std::int32_t columnas = MapaHEX->HexColumns();
  radio_mapa = MapaHEX->HexRadius();
  if (filas != filas_mapa || columnas != columnas_mapa) {
    // Cells that still fit stay; the new ones are empty.
    t_tablero tablero = Mapa();
    // This resize only adds or drops whole rows; rows that stay keep their old width until the
    // loop below. Going from 30 x 30 to 32 rows by 28 columns, rows 30 and 31 arrive with 28 empty
    // cells, and rows 0 to 29 then lose columns 28 and 29.
    tablero.resize(filas, std::vector<t_celda>(columnas, CeldaVacia()));
    for (auto& fila : tablero) fila.resize(columnas, CeldaVacia());
    documento.PonerTablero(std::move(tablero));
    filas_mapa = filas;
    columnas_mapa = columnas;
    historia_->TrasRedimensionar();  // the edits kept name cells of the old size
    PedirFrenteVivo(true);
  }
  MostrarDimensiones();
}

void TfrmMapaGORV::Fallo(const std::exception& error) {
  dialogos.Error(error.what());
}

void TfrmMapaGORV::MostrarEstudio() {
  if (!frmEstudio) {
    // The editor's saved map, saved first when the board changed.
    const auto mapa_actual = [this]() -> std::optional<std::filesystem::path> {
      // Either return of nullopt means the user cancelled or the save failed, so there is no map
      // to hand over. A board without changes can still lack a file, hence the separate test of
      // fichero_mapa.
      if (!historia_->ConservarCambios()) return std::nullopt;
      if (fichero_mapa.empty() && !GuardarMapaElegido()) return std::nullopt;
      return std::filesystem::path(fichero_mapa);
    };
    // The window gets functions, not values, so each call uses the editor's map as it is at that
    // moment. As a child of the editor it is deleted with it.
    frmEstudio = new TfrmEstudio(
        this, dialogos, mapa_actual,
        [this](const std::filesystem::path& carpeta, const QString& mapa, const QString& etiqueta) {
          MostrarEjecucionesEstudio(carpeta, mapa, etiqueta);
        });
  }
  frmEstudio->show();
  // show() does nothing for a window that is already visible, so these two calls bring an open
  // study window to the front and give it the focus.
  frmEstudio->raise();
  frmEstudio->activateWindow();
}
