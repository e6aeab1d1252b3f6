#pragma once
// Zoom and pan of the editor's map in its panel: Ctrl+wheel zooms about the cursor, the menu's
// entries step the zoom or fit the map to the panel, the scroll bars, the wheel and a drag with
// the middle button move the map under the panel. At "fit" a map that fits the panel at its
// own size is shown at it, at the panel's top-left corner, with no scroll bar: the written
// picture. A grid of another size starts at "fit".

#include <QFrame>
#include <QObject>
#include <QPoint>
#include <QScrollBar>
#include <functional>
#include <optional>

#include "hexmap.h"

class TZoomMapa : public QObject {
 public:
  // `cambiado` is told after every change of the zoom or of the part of the map in sight.
  TZoomMapa(QFrame& panel, THexMap& mapa, std::function<void()> cambiado);

  void Acercar();
  void Alejar();
  void Ajustar();
  // The zoom `zoom` about the panel's pixel `punto`, which keeps the map's pixel under it.
  void ZoomEn(double zoom, QPoint punto);
  // The zoom at which the whole map fits the panel, never above 1: 1 for a map that reaches at
  // most a cell past the panel, as the written sizes do.
  double ZoomAjustado() const;
  // A pixel of the map kept inside the panel's edges (a few pixels in), as a drag that
  // leaves the panel paints its edge's cells.
  QPoint DentroDelPanel(QPoint punto_mapa) const;
  // Keeps `pixeles` at the panel's bottom free of the map (the live front's cost line): "fit"
  // shrinks a map that would reach into them, and the scroll bars end above them.
  void ReservarAbajo(int pixeles);
  QScrollBar* BarraHorizontal() const { return horizontal_; }
  QScrollBar* BarraVertical() const { return vertical_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // The scroll bars for the map's size at its zoom, and the map moved to their values.
  void Colocar();
  void Mover();
  double Escalon(int sentido) const;
  // How far past the panel a map may reach at zoom 1 and up to it: one cell.
  QSize Holgura() const;
  // The panel's height less the reserved strip.
  int AltoVisible() const { return panel_.height() - reserva_; }

  QFrame& panel_;
  THexMap& mapa_;
  std::function<void()> cambiado_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  int reserva_ = 0;
  std::optional<QPoint> arrastre_;  // the global pixel a middle-button drag is at
  QCursor cursor_;                  // the panel's, put back when the drag ends
};
