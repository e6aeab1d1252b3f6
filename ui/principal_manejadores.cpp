// The window's handlers of the controls its concerns make: each is connected here and hands
// the press to its concern.
#include "principal.h"

// Each connect copies the button pointer as it stands at the call, so the controls have to be
// created before this runs. It is meant to run once per window: a second call would add a second
// set of connections, and one press would then run its handler twice.
void TfrmMapaGORV::ConectarEventosYLotes() {
  connect(btnCargarEventos, &QPushButton::clicked, this, &TfrmMapaGORV::btnCargarEventosClick);
  connect(btnDInicio, &QPushButton::clicked, this, &TfrmMapaGORV::btnDInicioClick);
  connect(btnDRetroceder, &QPushButton::clicked, this, &TfrmMapaGORV::btnDRetrocederClick);
  connect(btnDAvanzar, &QPushButton::clicked, this, &TfrmMapaGORV::btnDAvanzarClick);
  connect(btnDFin, &QPushButton::clicked, this, &TfrmMapaGORV::btnDFinClick);
  connect(btnEscogerMejoresSoluciones, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnEscogerMejoresSolucionesClick);
  connect(btnFPG, &QPushButton::clicked, this, &TfrmMapaGORV::btnFPGClick);
}

// The result goes back unchanged, so a caller learns from it whether the load succeeded.
bool TfrmMapaGORV::CargarEventos(const QString& fichero) {
  return eventos_->CargarEventos(fichero);
}

void TfrmMapaGORV::btnCargarEventosClick() {
  eventos_->ElegirEventos();
}

void TfrmMapaGORV::btnDInicioClick() {
  eventos_->Reiniciar();
}

// This button and the two after it share DarPaso and differ only in the step they pass; the start
// button goes through Reiniciar instead.
void TfrmMapaGORV::btnDRetrocederClick() {
  eventos_->DarPaso(Retroceder);
}

void TfrmMapaGORV::btnDAvanzarClick() {
  eventos_->DarPaso(Avanzar);
}

void TfrmMapaGORV::btnDFinClick() {
  eventos_->DarPaso(IrAlFinal);
}

void TfrmMapaGORV::btnEscogerMejoresSolucionesClick() {
  lotes_->EscogerMejoresSoluciones();
}

void TfrmMapaGORV::btnFPGClick() {
  lotes_->AnadirFrenteGlobal();
}

void TfrmMapaGORV::ConectarPlantillasYAnalisis() {
  // A check box runs its handler also when the program changes it; a radio button only when it
  // becomes checked.
  connect(chkMarcarZonaAtaque, &QCheckBox::toggled, this, &TfrmMapaGORV::chkMarcarZonaAtaqueClick);
  // The member pointer is captured by value because the inner lambda outlives this call. Passing
  // the window as context ends the connection when the window is destroyed.
  const auto al_marcar = [this](QRadioButton* b, void (TfrmMapaGORV::*manejador)()) {
    connect(b, &QRadioButton::toggled, this, [this, manejador](bool marcado) {
      // Moving from rbtn_dir_S to rbtn_dir_N emits toggled twice, false from the first and true
      // from the second. The test drops the false one, so only rbtn_dir_NClick runs.
      if (marcado) (this->*manejador)();
    });
  };
  al_marcar(rbtn_dir_S, &TfrmMapaGORV::rbtn_dir_SClick);
  al_marcar(rbtn_dir_N, &TfrmMapaGORV::rbtn_dir_NClick);
  al_marcar(rbtn_dir_SE, &TfrmMapaGORV::rbtn_dir_SEClick);

  connect(btnMarcarVOEnemigos, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnMarcarVOEnemigosClick);
  connect(btnMarcarObstaculosNat, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnMarcarObstaculosNatClick);
  connect(btnMostrarAreaCA, &QPushButton::clicked, this, &TfrmMapaGORV::btnMostrarAreaCAClick);
  connect(btnLimpiarMarcasMapa, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnLimpiarMarcasMapaClick);
  connect(btnVisibilidad, &QPushButton::clicked, this, &TfrmMapaGORV::btnVisibilidadClick);
  connect(btnVisibilidadZona, &QPushButton::clicked, this, &TfrmMapaGORV::btnVisibilidadZonaClick);
  connect(btnActualizarValoresMapa, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnActualizarValoresMapaClick);
}

// The signal's bool is dropped by this slot without parameters, so checking and unchecking both
// arrive here and the state has to be read from the box.
void TfrmMapaGORV::chkMarcarZonaAtaqueClick() {
  plantillas_->MarcarZonaAtaque();
}

bool TfrmMapaGORV::CargarPlantilla(const QString& fichero) {
  return plantillas_->CargarPlantilla(fichero);
}

void TfrmMapaGORV::rbtn_dir_SClick() {
  plantillas_->Orientar(t_frente::sur);
}

void TfrmMapaGORV::rbtn_dir_NClick() {
  plantillas_->Orientar(t_frente::norte);
}

void TfrmMapaGORV::rbtn_dir_SEClick() {
  plantillas_->Orientar(t_frente::sureste);
}

void TfrmMapaGORV::EstamparPlantilla(std::int32_t fila, std::int32_t columna) {
  plantillas_->Estampar(fila, columna);
}

void TfrmMapaGORV::DibujarImpacto(std::int32_t fila, std::int32_t columna, double letalidad) {
  plantillas_->DibujarImpacto(fila, columna, letalidad);
}

void TfrmMapaGORV::btnMarcarVOEnemigosClick() {
  analisis_->MostrarCeldasOcultas();
}

void TfrmMapaGORV::MarcarCeldasOcultas() {
  analisis_->MarcarCeldasOcultas();
}

void TfrmMapaGORV::btnMarcarObstaculosNatClick() {
  analisis_->MostrarObstaculosNaturales();
}

void TfrmMapaGORV::btnMostrarAreaCAClick() {
  analisis_->MostrarAreasAdquisicion();
}

void TfrmMapaGORV::MarcarAreaAdquisicion(const t_celda& centro, std::int32_t radio) {
  analisis_->MarcarAreaAdquisicion(centro, radio);
}

// Marks are not undone one by one: the cells are drawn again. BorrarCaminosMostrados uses the same
// redraw to remove solution paths, so paths on the map go together with the marks.
void TfrmMapaGORV::btnLimpiarMarcasMapaClick() {
  RedibujarCeldas();
}

void TfrmMapaGORV::btnVisibilidadClick() {
  analisis_->Visibilidad();
}

void TfrmMapaGORV::btnVisibilidadZonaClick() {
  analisis_->VisibilidadZona();
}

void TfrmMapaGORV::btnActualizarValoresMapaClick() {
  analisis_->ActualizarValores();
}

void TfrmMapaGORV::ConectarSoluciones() {
  connect(btnEjecutar, &QPushButton::clicked, this, &TfrmMapaGORV::btnEjecutarClick);
  connect(btnCargarSoluciones, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnCargarSolucionesClick);
  // Any change of the selected row, by mouse or keyboard, shows its details.
  connect(sgSoluciones, &QTableWidget::currentCellChanged, this, &TfrmMapaGORV::sgSolucionesClick);
  connect(btnMostrarSolucion, &QPushButton::clicked, this, &TfrmMapaGORV::btnMostrarSolucionClick);
  connect(btnLimpiarSoluciones, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnLimpiarSolucionesClick);
  connect(btnGrafico, &QPushButton::clicked, this, &TfrmMapaGORV::btnGraficoClick);
}

bool TfrmMapaGORV::CargarSoluciones(const QString& fichero) {
  return soluciones_->CargarSoluciones(fichero);
}

void TfrmMapaGORV::btnEjecutarClick() {
  soluciones_->Ejecutar();
}

void TfrmMapaGORV::btnCargarSolucionesClick() {
  soluciones_->ElegirSoluciones();
}

// Selecting a row from code also ends here unless the table's signals are blocked, as they are
// while the list is filled. The signal's row and column arguments are dropped, so the current row
// must be read from the table.
void TfrmMapaGORV::sgSolucionesClick() {
  soluciones_->MostrarDetalles();
}

void TfrmMapaGORV::btnMostrarSolucionClick() {
  soluciones_->MostrarSolucion();
}

void TfrmMapaGORV::btnLimpiarSolucionesClick() {
  soluciones_->LimpiarSoluciones();
}

void TfrmMapaGORV::btnGraficoClick() {
  // The plot is made on the first press and reused afterwards. Its connection is made inside this
  // branch for that reason: made on every press, it would run the point handler three times per
  // click after three presses.
  if (frmFrente == nullptr) {
    // This must come before the connect, which needs frmFrente already set.
    soluciones_->CrearGrafico();
    connect(frmFrente, &TfrmFrente::PuntoPulsado, this, &TfrmMapaGORV::frmFrentePuntoPulsado);
    // The box may have been checked before there was a plot, so a new plot is told of the live
    // front here.
    if (chkFrenteVivo->isChecked()) vivo_->AlGrafico();
  }
  frmFrente->show();
  // On a plot already visible, show changes nothing; raise is what brings it in front of the other
  // windows.
  frmFrente->raise();
}

void TfrmMapaGORV::frmFrentePuntoPulsado(int indice) {
  soluciones_->PuntoPulsado(indice);
}

void TfrmMapaGORV::chkFrenteVivoClick() {
  // Unchecking passes 0, which gives the reserved strip back. The reservation is settled before
  // Marcar runs.
  zoom_->ReservarAbajo(chkFrenteVivo->isChecked() ? TVivoVentana::reserva_linea : 0);
  vivo_->Marcar();
}

void TfrmMapaGORV::MostrarFrenteVivo(const t_frente_vivo& frente) {
  // The signal goes out only after Mostrar has returned true, so a front it turns down is not
  // announced.
  if (vivo_->Mostrar(frente)) emit FrenteVivoMostrado();
}

// Ctrl+Z arrives here too, because its action clicks the button, and only while the button is
// enabled and visible.
void TfrmMapaGORV::btnDeshacerClick() {
  historia_->Deshacer();
}

void TfrmMapaGORV::btnRehacerClick() {
  historia_->Rehacer();
}

void TfrmMapaGORV::chkVerImagenClick() {
  // The image view lays the grid anew, under the live front's routes too.
  if (dibujo_->CambiarVista()) vivo_->Dibujar();
}

void TfrmMapaGORV::btnImagenFondoClick() {
  dibujo_->ElegirImagen();
}
