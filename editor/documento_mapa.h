#pragma once
// The map under edit as a document: the board, the history of its edits, and the news of
// every change. Whatever changes the board (a tool, a template's stamp, an events step, an
// undo or a redo) goes through Editar, Deshacer or Rehacer here, and whoever shows the board
// follows the notices instead of being told by each editor part. The history keeps the rules
// the window's undo buttons always had: at most 100 edits, a stroke of the mouse is one edit,
// and the map is unsaved while the history is not where it was last saved.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "edicion.h"
#include "simulador.h"

// One change of the board as its followers hear it.
struct t_aviso_cambio {
  // The step written by Editar, or every step of the edit an undo or redo wrote, in the order
  // they were first written.
  std::span<const t_cambios> pasos;
  t_sentido sentido = t_sentido::hacer;
  bool nueva = true;          // written now by Editar, not by an undo or redo
  std::uint64_t edicion = 0;  // the edit it belongs to; 0: a step that changed nothing
  bool unida = false;         // a new step joined the edit at the top of the history
};

class TDocumentoMapa {
 public:
  using t_seguidor = std::function<void(const t_aviso_cambio&)>;
  using t_estado = std::function<void(t_sentido)>;

  static constexpr std::size_t limite_historia = 100;

  const t_tablero& Tablero() const { return tablero_; }
  // A new board (loaded, cleaned, resized): no notice, and the history stays as it is; the
  // caller empties it when the old edits no longer name cells of this board.
  void PonerTablero(t_tablero tablero) { tablero_ = std::move(tablero); }

  // Writes `cambios`. The step joins the stroke under way when `en_trazo` and one is open,
  // else it starts a new edit; a step that changes no cell is written and announced but not
  // kept. `estado`, when given, follows the edit's undo and redo with what else it changed,
  // and such an edit never takes more steps. True when kept.
  bool Editar(const t_cambios& cambios, bool en_trazo, t_estado estado = {});
  // The stroke under way ends: the next step starts a new edit.
  void CerrarTrazo() { trazo_abierto_ = false; }

  bool PuedeDeshacer() const { return indice_ > 0; }
  bool PuedeRehacer() const { return indice_ < ediciones_.size(); }
  void Deshacer();
  void Rehacer();
  // The edits kept and how many of them are done.
  std::size_t Ediciones() const { return ediciones_.size(); }
  std::size_t Indice() const { return indice_; }
  // The identities of the edits kept, oldest first.
  std::vector<std::uint64_t> Identidades() const;

  // The board as saved: the history is clean while it stands where it was marked.
  void MarcarGuardado() { limpio_ = std::int64_t(indice_); }
  bool Guardado() const { return limpio_ == std::int64_t(indice_); }
  // Nothing to undo or redo, at a saved state.
  void VaciarHistoria();

  // Told before a step writes the board (its cells still as they were) and after.
  void AlCambiar(t_seguidor antes, t_seguidor despues);
  // Told when the history's shape changed: an edit kept, undone, redone, forgotten.
  void AlCambiarHistoria(std::function<void()> seguidor);

 private:
  struct t_edicion {
    std::uint64_t identidad = 0;
    std::vector<t_cambios> pasos;
    bool une = false;  // its first step asked to join a stroke
    t_estado estado;
  };
  void Recorrer(t_edicion& edicion, t_sentido sentido);
  void Avisar(const std::vector<t_seguidor>& a, const t_aviso_cambio& aviso) const;

  t_tablero tablero_;
  std::vector<t_edicion> ediciones_;
  std::size_t indice_ = 0;
  std::int64_t limpio_ = 0;  // -1: the saved state was forgotten
  bool trazo_abierto_ = false;
  std::uint64_t ultima_identidad_ = 0;
  std::vector<t_seguidor> antes_;
  std::vector<t_seguidor> despues_;
  std::vector<std::function<void()>> historia_;
};
