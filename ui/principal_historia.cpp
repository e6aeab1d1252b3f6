// The history of edits: the document's undo and redo behind the "Undo" and "Redo" buttons and
// their keys, the picture of every edit kept by THistoriaDibujada, the file keys, and the
// question asked before a changed map would be lost.
#include <QAction>
#include <QCloseEvent>

#include "colocar.h"
#include "historia_dibujada.h"
#include "principal.h"

namespace {

constexpr const char* pregunta_cambios = "The map has changes that are not saved. Save them?";

}  // namespace

void TfrmMapaGORV::CrearHistoria() {
  // The picture round an edit's cells is kept twice; "All Map" or an events step the whole
  // map, hence the document's limit of 100 edits.
  historia_dibujada =
      std::make_unique<THistoriaDibujada>(documento, *MapaHEX, [this] { DibujarMapaLimpio(); });
  btnDeshacer = Colocar(new QPushButton("&Undo", this), 4, 574, 94, 26,
                        "Undo the last edit of the map (Ctrl+Z)");
  btnRehacer = Colocar(new QPushButton("&Redo", this), 102, 574, 94, 26,
                       "Redo the edit last undone (Ctrl+Shift+Z or Ctrl+Y)");
  btnDeshacer->setEnabled(false);
  btnRehacer->setEnabled(false);
  documento.AlCambiarHistoria([this] {
    btnDeshacer->setEnabled(documento.PuedeDeshacer());
    btnRehacer->setEnabled(documento.PuedeRehacer());
  });
  connect(btnDeshacer, &QPushButton::clicked, this, &TfrmMapaGORV::btnDeshacerClick);
  connect(btnRehacer, &QPushButton::clicked, this, &TfrmMapaGORV::btnRehacerClick);

  // Keys that act anywhere in the window; a disabled button's key does nothing.
  const auto tecla = [this](QAbstractButton* boton, const QList<QKeySequence>& teclas) {
    auto* accion = new QAction(this);
    accion->setShortcuts(teclas);
    accion->setShortcutContext(Qt::WindowShortcut);
    connect(accion, &QAction::triggered, boton, [boton] {
      if (boton->isEnabled() && boton->isVisible()) boton->click();
    });
    addAction(accion);
  };
  tecla(btnDeshacer, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
  tecla(btnRehacer,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  tecla(btnCargarMapa, {QKeySequence(Qt::CTRL | Qt::Key_O)});
  tecla(btnGuardarMapa, {QKeySequence(Qt::CTRL | Qt::Key_S)});
  tecla(btnEjecutar, {QKeySequence(Qt::CTRL | Qt::Key_R)});
}

bool TfrmMapaGORV::MapaCambiado() const {
  return !documento.Guardado() || cambios_sin_historia;
}

void TfrmMapaGORV::btnDeshacerClick() {
  documento.Deshacer();
}

void TfrmMapaGORV::btnRehacerClick() {
  documento.Rehacer();
}

void TfrmMapaGORV::Registrar(const t_cambios& cambios, const std::vector<QPoint>& celdas,
                             const std::function<void()>& dibujar, bool en_trazo,
                             const std::function<void(t_sentido)>& estado) {
  historia_dibujada->Preparar(celdas, dibujar);
  documento.Editar(cambios, en_trazo, estado);
}

void TfrmMapaGORV::NuevaHistoria() {
  documento.VaciarHistoria();
  cambios_sin_historia = false;
}

void TfrmMapaGORV::HistoriaTrasRedimensionar() {
  const bool cambiado = MapaCambiado();
  NuevaHistoria();
  cambios_sin_historia = cambiado;
}

bool TfrmMapaGORV::ConservarCambios() {
  if (!MapaCambiado()) return true;
  switch (dialogos.PreguntarGuardar(pregunta_cambios)) {
    case Dialogos::Respuesta::guardar: return GuardarMapaElegido();
    case Dialogos::Respuesta::descartar: return true;
    case Dialogos::Respuesta::cancelar: return false;
  }
  return false;
}

void TfrmMapaGORV::closeEvent(QCloseEvent* evento) {
  if (ConservarCambios())
    evento->accept();
  else
    evento->ignore();
}

std::vector<QPoint> TfrmMapaGORV::TodasLasCeldas() const {
  std::vector<QPoint> celdas;
  for (std::int32_t fila = 0; fila < filas_mapa; ++fila)
    for (std::int32_t columna = 0; columna < columnas_mapa; ++columna)
      celdas.emplace_back(columna + 1, fila + 1);
  return celdas;
}

std::vector<QPoint> TfrmMapaGORV::CeldasDeRol() const {
  std::vector<QPoint> celdas;
  for (const auto& fila : Mapa())
    for (const t_celda& celda : fila)
      if (EsCeldaDeRol(celda)) celdas.emplace_back(celda.x + 1, celda.y + 1);
  return celdas;
}
