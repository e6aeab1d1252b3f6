#pragma once
// The picture of the map's history: follows the map document, keeps the picture round the
// cells of every step kept, before and after it, and on an undo or redo puts those very pixels
// back while nothing else was drawn over them since; otherwise it has the map drawn again
// from the board. A fresh step is drawn by whoever made it: it names the cells it will draw
// and how, just before it edits the document.

#include <QPoint>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "documento_mapa.h"
#include "hexmap.h"

class THistoriaDibujada {
 public:
  // `limpio` draws the whole map again from the board.
  THistoriaDibujada(TDocumentoMapa& documento, THexMap& mapa, std::function<void()> limpio);

  // The next fresh step of the document draws only inside `celdas` (control cells), with
  // `dibujar`; Olvidar drops it when no step came.
  void Preparar(std::vector<QPoint> celdas, std::function<void()> dibujar);
  void Olvidar();

 private:
  struct t_paso {
    TPicturePatch antes;
    TPicturePatch despues;
  };
  struct t_imagenes {
    std::vector<t_paso> pasos;
    bool seguidos = true;  // nothing was drawn between its steps
  };
  void Antes(const t_aviso_cambio& aviso);
  void Despues(const t_aviso_cambio& aviso);
  void Recorrer(const t_aviso_cambio& aviso);

  TDocumentoMapa& documento_;
  THexMap& mapa_;
  std::function<void()> limpio_;
  std::vector<QPoint> celdas_;
  std::function<void()> dibujar_;
  TPicturePatch antes_;
  std::map<std::uint64_t, t_imagenes> imagenes_;  // by edit, the edits the document keeps
};
