// The history of edits: each change of the board kept as one command of an undo stack, the
// "Undo" and "Redo" buttons and their keys, the file keys, and the question asked before a
// changed map would be lost.
#include <QAction>
#include <QCloseEvent>
#include <QUndoCommand>

#include "colocar.h"
#include "principal.h"

namespace {

constexpr const char* pregunta_cambios = "The map has changes that are not saved. Save them?";

// One step of an edit: the cells written and the picture round the cells drawn, before the
// step and after it.
struct t_paso_edicion {
  t_cambios cambios;
  TPicturePatch antes;
  TPicturePatch despues;
};

}  // namespace

// An edit of the board: a click with the drag that follows it, "All Map", a template's stamp,
// an event of the replay. Undone, its steps go back in reverse order; the picture is put back
// exactly when nothing else was drawn since, and otherwise drawn again from the board.
class OrdenEdicion : public QUndoCommand {
 public:
  OrdenEdicion(TfrmMapaGORV& ventana, t_paso_edicion paso, bool une,
               std::function<void(t_sentido)> estado)
      : ventana_(ventana), une_(une), estado_(std::move(estado)) {
    pasos_.push_back(std::move(paso));
  }

  // Strokes join the edit at the top of the stack while they last.
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* otra) override {
    const auto* orden = static_cast<const OrdenEdicion*>(otra);
    if (!orden->une_ || orden->estado_ || estado_) return false;
    // Something drawn between two steps would be lost by putting their pictures back.
    if (orden->pasos_.front().antes.version != pasos_.back().despues.version) seguidos_ = false;
    pasos_.insert(pasos_.end(), orden->pasos_.begin(), orden->pasos_.end());
    return true;
  }

  void undo() override { Recorrer(t_sentido::deshacer); }

  void redo() override {
    // The first time the window has already written and drawn the edit.
    if (hecha_) {
      hecha_ = false;
      return;
    }
    Recorrer(t_sentido::hacer);
  }

 private:
  // The steps' changes written forwards (their pictures after) or backwards (their pictures
  // before); the pictures go back only while nothing else was drawn over them.
  void Recorrer(t_sentido sentido) {
    ventana_.CerrarTrazo();
    THexMap* mapa = ventana_.MapaHEX;
    const bool hacer = sentido == t_sentido::hacer;
    bool imagen = seguidos_ && mapa->PictureVersion() ==
                                   (hacer ? pasos_.front().antes : pasos_.back().despues).version;
    for (std::size_t i = 0; i < pasos_.size(); ++i) {
      const t_paso_edicion& paso = pasos_[hacer ? i : pasos_.size() - 1 - i];
      AplicarCambios(ventana_.mapa, paso.cambios, sentido);
      imagen = imagen && mapa->PutPatch(hacer ? paso.despues : paso.antes, false);
    }
    Terminar(imagen, sentido);
  }

  void Terminar(bool imagen, t_sentido sentido) {
    if (imagen)
      ventana_.MapaHEX->RefreshMap();
    else
      ventana_.DibujarMapaLimpio();
    if (estado_) estado_(sentido);
    ventana_.PedirFrenteVivo();
  }

  TfrmMapaGORV& ventana_;
  std::vector<t_paso_edicion> pasos_;
  bool une_;
  bool hecha_ = true;
  bool seguidos_ = true;
  std::function<void(t_sentido)> estado_;
};

void TfrmMapaGORV::CrearHistoria() {
  historia = new QUndoStack(this);
  // A step keeps the picture round its cells twice; "All Map" or an events step the whole map.
  historia->setUndoLimit(100);
  btnDeshacer = Colocar(new QPushButton("&Undo", this), 4, 574, 94, 26,
                        "Undo the last edit of the map (Ctrl+Z)");
  btnRehacer = Colocar(new QPushButton("&Redo", this), 102, 574, 94, 26,
                       "Redo the edit last undone (Ctrl+Shift+Z or Ctrl+Y)");
  btnDeshacer->setEnabled(false);
  btnRehacer->setEnabled(false);
  connect(historia, &QUndoStack::canUndoChanged, btnDeshacer, &QPushButton::setEnabled);
  connect(historia, &QUndoStack::canRedoChanged, btnRehacer, &QPushButton::setEnabled);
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
  return !historia->isClean() || cambios_sin_historia;
}

void TfrmMapaGORV::btnDeshacerClick() {
  historia->undo();
}

void TfrmMapaGORV::btnRehacerClick() {
  historia->redo();
}

void TfrmMapaGORV::Registrar(const t_cambios& cambios, const std::vector<QPoint>& celdas,
                             const std::function<void()>& dibujar, bool en_trazo,
                             const std::function<void(t_sentido)>& estado) {
  t_paso_edicion paso{cambios, MapaHEX->TakePatch(celdas), {}};
  AplicarCambios(mapa, cambios, t_sentido::hacer);
  if (dibujar) dibujar();
  paso.despues = MapaHEX->TakePatch(celdas);
  if (!CambiaAlgo(cambios)) {
    // A cell painted again as it was: when its pixels came out the same, the picture is
    // still the one the history knows.
    if (paso.antes.pixels == paso.despues.pixels && paso.antes.styles == paso.despues.styles)
      MapaHEX->PutPatch(paso.antes, false);
    return;
  }
  const bool une = en_trazo && trazo_abierto;
  historia->push(new OrdenEdicion(*this, std::move(paso), une, estado));
  trazo_abierto = en_trazo;
  PedirFrenteVivo();
}

void TfrmMapaGORV::NuevaHistoria() {
  historia->clear();
  trazo_abierto = false;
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
  for (const auto& fila : mapa)
    for (const t_celda& celda : fila)
      if (EsCeldaDeRol(celda)) celdas.emplace_back(celda.x + 1, celda.y + 1);
  return celdas;
}
