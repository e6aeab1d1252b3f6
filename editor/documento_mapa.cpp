/*
 * Writes steps to the board, keeps them as edits that can be undone, and tells the followers.
 * indice_ splits ediciones_ into edits done (below it) and undone (from it on), and limpio_ is the
 * value of indice_ at the last save. A new step is announced before and after the write, an undo
 * or redo just after it. History followers come last, when indice_ and the board already agree.
 */
#include "documento_mapa.h"

bool TDocumentoMapa::Editar(const t_cambios& cambios, bool en_trazo, t_estado estado) {
  const bool guardar = CambiaAlgo(cambios);
  const bool une = en_trazo && trazo_abierto_;
  // A stroke joins the edit at the top while it lasts, unless that edit is the saved state
  // or either of them follows more than the board.
  const bool unir = guardar && une && !estado && indice_ > 0 && std::int64_t(indice_) != limpio_ &&
                    !ediciones_[indice_ - 1].estado;
  // Worked out before the write because the first notice already carries it; ultima_identidad_
  // moves on only when a new edit is really kept.
  const std::uint64_t identidad = !guardar ? 0
                                  : unir   ? ediciones_[indice_ - 1].identidad
                                           : ultima_identidad_ + 1;
  // The notice points at the caller's list, so followers must not hold on to its span after the
  // call.
  const t_aviso_cambio aviso{std::span(&cambios, 1), t_sentido::hacer, true, identidad, unir};
  Avisar(antes_, aviso);
  AplicarCambios(tablero_, cambios, t_sentido::hacer);
  if (guardar) {
    // A new edit forgets the ones undone; the saved state goes with them.
    ediciones_.resize(indice_);
    // The saved state lay among the undone edits just dropped, so no undo or redo can reach it
    // again.
    if (limpio_ > std::int64_t(indice_)) limpio_ = -1;
    if (unir) {
      // Joining leaves indice_ as it is. That is why an edit at the saved mark takes no more
      // steps: Guardado would go on saying true over a changed board.
      ediciones_.back().pasos.push_back(cambios);
    } else {
      ultima_identidad_ = identidad;
      ediciones_.push_back({identidad, {cambios}, une, std::move(estado)});
      // With a 101st edit, sobran is 1: the oldest goes, indice_ drops from 100 to 99 and the
      // increment below restores 100. A saved mark of 40 becomes 39; a mark of 0 is lost, as the
      // board before the oldest edit can't be reached any more.
      if (ediciones_.size() > limite_historia) {
        const std::size_t sobran = ediciones_.size() - limite_historia;
        ediciones_.erase(ediciones_.begin(), ediciones_.begin() + std::ptrdiff_t(sobran));
        indice_ -= sobran;
        if (limpio_ != -1)
          limpio_ = limpio_ < std::int64_t(sobran) ? -1 : limpio_ - std::int64_t(sobran);
      }
      ++indice_;
    }
    // Skipped for a step that changed nothing, which neither opens nor closes a stroke.
    trazo_abierto_ = en_trazo;
  }
  Avisar(despues_, aviso);
  if (guardar)
    for (const auto& seguidor : historia_) seguidor();
  return guardar;
}

// The index moves first, so followers read the new position: with two edits done it drops to 1 and
// ediciones_[1] is undone.
void TDocumentoMapa::Deshacer() {
  if (!PuedeDeshacer()) return;
  --indice_;
  Recorrer(ediciones_[indice_], t_sentido::deshacer);
}

void TDocumentoMapa::Rehacer() {
  if (!PuedeRehacer()) return;
  ++indice_;
  Recorrer(ediciones_[indice_ - 1], t_sentido::hacer);
}

// Closing the stroke makes the next step of a drag start its own edit. Undoing walks the steps
// backwards, since a later step's `antes` may hold what an earlier one wrote.
void TDocumentoMapa::Recorrer(t_edicion& edicion, t_sentido sentido) {
  CerrarTrazo();
  if (sentido == t_sentido::hacer)
    for (const t_cambios& paso : edicion.pasos) AplicarCambios(tablero_, paso, sentido);
  else
    for (auto paso = edicion.pasos.rbegin(); paso != edicion.pasos.rend(); ++paso)
      AplicarCambios(tablero_, *paso, sentido);
  // The edit's own follower first: what it puts back is part of the state the others see.
  if (edicion.estado) edicion.estado(sentido);
  Avisar(despues_, {edicion.pasos, sentido, false, edicion.identidad, false});
  for (const auto& seguidor : historia_) seguidor();
}

std::vector<std::uint64_t> TDocumentoMapa::Identidades() const {
  std::vector<std::uint64_t> identidades;
  for (const t_edicion& edicion : ediciones_) identidades.push_back(edicion.identidad);
  return identidades;
}

// The board stays as it is and ultima_identidad_ is not reset, so old identities are not given out
// again.
void TDocumentoMapa::VaciarHistoria() {
  ediciones_.clear();
  indice_ = 0;
  limpio_ = 0;
  trazo_abierto_ = false;
  for (const auto& seguidor : historia_) seguidor();
}

void TDocumentoMapa::AlCambiar(t_seguidor antes, t_seguidor despues) {
  if (antes) antes_.push_back(std::move(antes));
  if (despues) despues_.push_back(std::move(despues));
}

void TDocumentoMapa::AlCambiarHistoria(std::function<void()> seguidor) {
  historia_.push_back(std::move(seguidor));
}

// Followers run in the order they were added. One must not add another from inside the call, as
// that could grow the vector being walked.
void TDocumentoMapa::Avisar(const std::vector<t_seguidor>& seguidores,
                            const t_aviso_cambio& aviso) const {
  for (const auto& seguidor : seguidores) seguidor(aviso);
}
