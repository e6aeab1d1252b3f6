#pragma once
// The history of edits of the editor window: the document's undo and redo behind "Undo" and
// "Redo", the picture of every edit kept by THistoriaDibujada, whether the map has changes
// not saved, and the question asked before they would be lost. Every change of the board is
// one step to undo and redo; the map has unsaved changes when the history is not where the
// map was last loaded, cleaned or saved.

#include <QPoint>
#include <QPushButton>
#include <functional>
#include <vector>

#include "entorno_ventana.h"
#include "historia_dibujada.h"

// The history's controls, members of the window by these names.
struct t_controles_historia {
  QPushButton* btnDeshacer;
  QPushButton* btnRehacer;
};

class THistoriaVentana {
 public:
  // Makes the buttons into `controles`, in the window, enabled while there is a step to undo
  // or redo. The picture round an edit's cells is kept twice; "All Map" or an events step the
  // whole map, hence the document's limit of 100 edits.
  THistoriaVentana(TEntornoVentana& entorno, t_controles_historia& controles);

  void Deshacer();
  void Rehacer();
  // Writes `cambios` into the document, `dibujar` drawing them only inside `celdas` (control
  // cells), whose picture the history keeps before and after; en_trazo and `estado` as the
  // document's Editar takes them.
  void Registrar(const t_cambios& cambios, const std::vector<QPoint>& celdas,
                 const std::function<void()>& dibujar, bool en_trazo,
                 const std::function<void(t_sentido)>& estado = {});
  // For a step whoever edits the document writes: the next fresh step draws only inside
  // `celdas` with `dibujar`; Olvidar drops it when no step came.
  void Preparar(std::vector<QPoint> celdas, std::function<void()> dibujar);
  void Olvidar();

  bool MapaCambiado() const;
  // Told whenever MapaCambiado may have changed.
  void AlCambiarGuardado(std::function<void()> seguidor) { al_cambiar_guardado_ = std::move(seguidor); }
  // Loading, cleaning and resizing start a history with nothing to undo, at a saved state.
  void Nueva();
  // A resize by the image view empties the history too, but an unsaved map stays unsaved.
  void TrasRedimensionar();
  // The map was saved: no changes are left unsaved, and the next step starts a new edit.
  void Guardado();
  // On a changed map, asks whether to save it first; false when the user cancels or the save
  // failed, and the caller then stops.
  bool ConservarCambios();

  // The cells of the board as control cells, all of them or those of the roles.
  std::vector<QPoint> TodasLasCeldas() const;
  std::vector<QPoint> CeldasDeRol() const;

 private:
  TEntornoVentana& entorno_;
  t_controles_historia& c_;
  THistoriaDibujada dibujada_;
  bool cambios_sin_historia_ = false;  // unsaved changes whose history was emptied
  std::function<void()> al_cambiar_guardado_;
  void AvisarGuardado() {
    if (al_cambiar_guardado_) al_cambiar_guardado_();
  }
};
