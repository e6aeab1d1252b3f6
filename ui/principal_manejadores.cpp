// The window's handlers of the controls its concerns make: each is connected here and hands
// the press to its concern.
#include "principal.h"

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

bool TfrmMapaGORV::CargarEventos(const QString& fichero) {
  return eventos_->CargarEventos(fichero);
}

void TfrmMapaGORV::btnCargarEventosClick() {
  eventos_->ElegirEventos();
}

void TfrmMapaGORV::btnDInicioClick() {
  eventos_->Reiniciar();
}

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
