/*
 * Takes pictures of the map before and after each fresh edit, so that undo and redo can put pixels
 * back instead of redrawing. Preparar sets the cells and the drawing, then the document's notices
 * drive the rest: Antes takes the first picture, Despues draws and takes the second, Recorrer
 * replays them. Preparar must come before the edit, because Antes already uses its cells.
 */
#include "historia_dibujada.h"

#include <algorithm>

THistoriaDibujada::THistoriaDibujada(TDocumentoMapa& documento, THexMap& mapa,
                                     std::function<void()> limpio)
    : documento_(documento), mapa_(mapa), limpio_(std::move(limpio)) {
  documento_.AlCambiar([this](const t_aviso_cambio& aviso) { Antes(aviso); },
                       [this](const t_aviso_cambio& aviso) { Despues(aviso); });
  // The pictures of edits the document forgot go with them.
  documento_.AlCambiarHistoria([this] {
    const std::vector<std::uint64_t> guardadas = documento_.Identidades();
    // The binary search needs Identidades in ascending order; out of order, pictures of edits
    // still kept could be dropped.
    std::erase_if(imagenes_, [&](const auto& par) {
      return !std::binary_search(guardadas.begin(), guardadas.end(), par.first);
    });
  });
}

void THistoriaDibujada::Preparar(std::vector<QPoint> celdas, std::function<void()> dibujar) {
  celdas_ = std::move(celdas);
  dibujar_ = std::move(dibujar);
}

void THistoriaDibujada::Olvidar() {
  celdas_.clear();
  dibujar_ = nullptr;
}

void THistoriaDibujada::Antes(const t_aviso_cambio& aviso) {
  if (aviso.nueva) antes_ = mapa_.TakePatch(celdas_);
}

void THistoriaDibujada::Despues(const t_aviso_cambio& aviso) {
  if (!aviso.nueva) {
    Recorrer(aviso);
    return;
  }
  if (dibujar_) dibujar_();
  t_paso paso{std::move(antes_), mapa_.TakePatch(celdas_)};
  Olvidar();
  if (aviso.edicion == 0) {
    // A cell painted again as it was: when its pixels came out the same, the picture is
    // still the one the history knows.
    if (paso.antes.pixels == paso.despues.pixels && paso.antes.styles == paso.despues.styles)
      mapa_.PutPatch(paso.antes, false);
    return;
  }
  t_imagenes& imagenes = imagenes_[aviso.edicion];
  // Something drawn between two steps would be lost by putting their pictures back.
  if (aviso.unida && !imagenes.pasos.empty() &&
      paso.antes.version != imagenes.pasos.back().despues.version)
    imagenes.seguidos = false;
  imagenes.pasos.push_back(std::move(paso));
}

void THistoriaDibujada::Recorrer(const t_aviso_cambio& aviso) {
  const auto encontradas = imagenes_.find(aviso.edicion);
  bool imagen = encontradas != imagenes_.end() && !encontradas->second.pasos.empty();
  if (imagen) {
    const t_imagenes& imagenes = encontradas->second;
    const std::vector<t_paso>& pasos = imagenes.pasos;
    const bool hacer = aviso.sentido == t_sentido::hacer;
    // Redo starts from the picture before the first step, undo from the one after the last. With
    // steps from version 7 to 8 and 8 to 9, undo needs the map at 9 and redo needs it at 7.
    imagen = imagenes.seguidos &&
             mapa_.PictureVersion() == (hacer ? pasos.front().antes : pasos.back().despues).version;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
      const t_paso& paso = pasos[hacer ? i : pasos.size() - 1 - i];
      // Once a patch is refused the rest are skipped, and the full redraw below covers those
      // already put.
      imagen = imagen && mapa_.PutPatch(hacer ? paso.despues : paso.antes, false);
    }
  }
  if (imagen)
    mapa_.RefreshMap();
  else
    limpio_();
}
