/*
 * Zooms and scrolls the map widget inside a fixed panel. The values of the two scroll bars hold
 * the scroll position: Mover places the map at minus those values and then runs the callback. A
 * change of zoom sets the map's zoom first, then Colocar works out bars and ranges for the new
 * size. The wheel and the middle-button drag just change a bar's value, whose signal leads to
 * Mover.
 */
#include "zoom_mapa.h"

#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The steps of Zoom In and Zoom Out; "fit" lies between two of them for a large map.
constexpr std::array<double, 14> escalones = {0.1, 0.15, 0.25, 0.33, 0.5,  0.67, 0.75,
                                              1.0, 1.25, 1.5,  2.0,  3.0,  4.0,  6.0};

}  // namespace

// The panel is the Qt parent of this object and of both bars, so it deletes them with itself.
TZoomMapa::TZoomMapa(QFrame& panel, THexMap& mapa, std::function<void()> cambiado)
    : QObject(&panel), panel_(panel), mapa_(mapa), cambiado_(std::move(cambiado)) {
  horizontal_ = new QScrollBar(Qt::Horizontal, &panel_);
  vertical_ = new QScrollBar(Qt::Vertical, &panel_);
  horizontal_->hide();
  vertical_->hide();
  connect(horizontal_, &QScrollBar::valueChanged, this, [this] { Mover(); });
  connect(vertical_, &QScrollBar::valueChanged, this, [this] { Mover(); });
  connect(&mapa_, &THexMap::MapSizeChanged, this, [this] { Ajustar(); });
  // After the window's own filters, so that the wheel and the middle button are seen first.
  panel_.installEventFilter(this);
  mapa_.installEventFilter(this);
}

// ZoomAjustado and Colocar both use this allowance, so that a map judged to fit at zoom 1 is not
// then given scroll bars.
QSize TZoomMapa::Holgura() const {
  // A map may not reach under the reserved strip, whose text would cover its cells.
  return {2 * mapa_.HexRadius(), reserva_ > 0 ? 0 : 2 * mapa_.HexHalfHeight()};
}

// Never above 1. With a panel 800 wide and an allowance of 40, a map 840 wide stays at 1.0 if its
// height fits too, while one of 841 is scaled to the bare panel, 800 / 841 = 0.951.
double TZoomMapa::ZoomAjustado() const {
  const QSize tamano = mapa_.MapSize();
  if (tamano.isEmpty()) return 1.0;
  const QSize holgura = Holgura();
  if (tamano.width() <= panel_.width() + holgura.width() &&
      tamano.height() <= AltoVisible() + holgura.height())
    return 1.0;
  return std::min({1.0, double(panel_.width()) / tamano.width(),
                   double(AltoVisible()) / tamano.height()});
}

// Only the sign of `sentido` counts. With a fit of 0.6, zooming out from 0.67 gives 0.6 and then
// stays there, since 0.5 is raised to the minimum. The 0.01% margins keep rounding from returning
// the current step as the next one.
double TZoomMapa::Escalon(int sentido) const {
  const double actual = mapa_.Zoom();
  const double ajustado = ZoomAjustado();
  // The fit of a large map is a step too, and the smallest.
  std::vector<double> todos(escalones.begin(), escalones.end());
  todos.push_back(ajustado);
  std::sort(todos.begin(), todos.end());
  const double minimo = std::min(ajustado, 1.0);
  const double maximo = mapa_.MaxZoom();
  if (sentido > 0) {
    for (double z : todos)
      if (z > actual * 1.0001) return std::min(z, maximo);
    return std::min(actual, maximo);
  }
  for (auto z = todos.rbegin(); z != todos.rend(); ++z)
    if (*z < actual * 0.9999) return std::max(*z, minimo);
  return std::max(actual, minimo);
}

void TZoomMapa::Acercar() {
  ZoomEn(Escalon(+1), QPoint(panel_.width() / 2, AltoVisible() / 2));
}

void TZoomMapa::Alejar() {
  ZoomEn(Escalon(-1), QPoint(panel_.width() / 2, AltoVisible() / 2));
}

void TZoomMapa::Ajustar() {
  mapa_.setZoom(ZoomAjustado());
  horizontal_->setValue(0);
  vertical_->setValue(0);
  Colocar();
}

void TZoomMapa::ReservarAbajo(int pixeles) {
  if (pixeles == reserva_) return;
  // Must be tested before the reserve changes, since ZoomAjustado depends on it. A fitted map is
  // fitted again; another zoom is kept.
  const bool ajustado = std::abs(mapa_.Zoom() - ZoomAjustado()) < 1e-9;
  reserva_ = pixeles;
  if (ajustado)
    Ajustar();
  else
    Colocar();
}

// Keeps the same spot of the map under `punto`, given in panel coordinates, as far as the ranges
// allow. With the map at x = -100 and the point at 300, going from zoom 1 to 2 takes spot 400 to
// 800, so the bar goes to 500.
void TZoomMapa::ZoomEn(double zoom, QPoint punto) {
  const double antes = mapa_.Zoom();
  // The map's pixel under the point, at zoom 1.
  const QPointF bajo = QPointF(punto - mapa_.pos()) / antes;
  mapa_.setZoom(zoom);
  const QPointF nuevo = bajo * mapa_.Zoom() - QPointF(punto);
  // The ranges must fit the new size before the values are set, or the bars would cut them to the
  // old range.
  Colocar();
  horizontal_->setValue(int(std::lround(nuevo.x())));
  vertical_->setValue(int(std::lround(nuevo.y())));
  Mover();
}

void TZoomMapa::Colocar() {
  const int grueso = panel_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize mapa = mapa_.size();
  // Up to zoom 1 the map may reach a cell past the panel, under its edge, as the written
  // window shows the largest maps; above it every cell can be brought into sight.
  const QSize holgura = mapa_.Zoom() <= 1.0 ? Holgura() : QSize(0, 0);
  // A bar takes room from the other direction, which may then need its bar too.
  bool ver_h = mapa.width() > panel_.width() + holgura.width();
  bool ver_v = mapa.height() > AltoVisible() + holgura.height();
  // With a panel of 400 x 300, bars 16 thick and a map of 390 x 350 above zoom 1, the vertical bar
  // leaves 384 of width, so the horizontal one is needed too.
  ver_h = ver_h || (ver_v && mapa.width() > panel_.width() - grueso);
  ver_v = ver_v || (ver_h && mapa.height() > AltoVisible() - grueso);
  const int ancho = panel_.width() - (ver_v ? grueso : 0);
  const int alto = AltoVisible() - (ver_h ? grueso : 0);
  {
    // A new range may change a bar's value; blocked, that does not move the map halfway through,
    // and the Mover at the end does it once.
    const QSignalBlocker h(horizontal_), v(vertical_);
    // A hidden bar may still have a range: the part of the map past the edge within the allowance
    // can be reached by wheel or drag.
    horizontal_->setRange(0, std::max(0, mapa.width() - ancho));
    vertical_->setRange(0, std::max(0, mapa.height() - alto));
    horizontal_->setPageStep(ancho);
    vertical_->setPageStep(alto);
    horizontal_->setSingleStep(std::max(1, int(mapa_.HexRadius() * mapa_.Zoom())));
    vertical_->setSingleStep(std::max(1, int(mapa_.HexRadius() * mapa_.Zoom())));
  }
  horizontal_->setGeometry(0, AltoVisible() - grueso, ancho, grueso);
  vertical_->setGeometry(panel_.width() - grueso, 0, grueso, alto);
  horizontal_->setVisible(ver_h);
  vertical_->setVisible(ver_v);
  horizontal_->raise();
  vertical_->raise();
  Mover();
}

void TZoomMapa::Mover() {
  mapa_.move(-horizontal_->value(), -vertical_->value());
  if (cambiado_) cambiado_();
}

// The panel's inset corners are turned into map points to bound the result. The std::max keeps the
// upper bound from falling below the lower, which std::clamp does not allow.
QPoint TZoomMapa::DentroDelPanel(QPoint punto_mapa) const {
  const QPoint desde = mapa_.MapPoint(QPointF(QPoint(3, 3) - mapa_.pos()));
  const QPoint hasta =
      mapa_.MapPoint(QPointF(QPoint(panel_.width() - 10, AltoVisible() - 10) - mapa_.pos()));
  return {std::clamp(punto_mapa.x(), desde.x(), std::max(desde.x(), hasta.x())),
          std::clamp(punto_mapa.y(), desde.y(), std::max(desde.y(), hasta.y()))};
}

bool TZoomMapa::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != &panel_ && objeto != &mapa_) return false;
  auto* widget = static_cast<QWidget*>(objeto);
  switch (evento->type()) {
    case QEvent::Wheel: {
      auto* rueda = static_cast<QWheelEvent*>(evento);
      const int muescas = rueda->angleDelta().y() / 120;
      if (rueda->modifiers().testFlag(Qt::ControlModifier)) {
        if (muescas != 0) {
          const QPoint punto = widget->mapTo(&panel_, rueda->position().toPoint());
          // The step is worked out again on each turn, as it starts from the zoom just set; a
          // delta of 240 makes two.
          for (int k = 0; k < std::abs(muescas); ++k) ZoomEn(Escalon(muescas), punto);
        }
        return true;
      }
      QScrollBar* barra = rueda->modifiers().testFlag(Qt::ShiftModifier) ? horizontal_ : vertical_;
      const int paso = rueda->angleDelta().y() != 0 ? rueda->angleDelta().y() : rueda->angleDelta().x();
      // Three single steps a notch: a delta of 120 with a step of 20 moves 60 pixels, and a
      // positive delta goes back towards the start. Multiplying first keeps deltas under 120 from
      // being lost.
      barra->setValue(barra->value() - paso * barra->singleStep() * 3 / 120);
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* raton = static_cast<QMouseEvent*>(evento);
      if (raton->button() != Qt::MiddleButton) return false;
      // Global coordinates, because the map moves under the pointer during the drag and its local
      // ones would shift with it.
      arrastre_ = raton->globalPosition().toPoint();
      cursor_ = panel_.cursor();
      panel_.setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!arrastre_) return false;
      auto* raton = static_cast<QMouseEvent*>(evento);
      const QPoint ahora = raton->globalPosition().toPoint();
      const QPoint paso = ahora - *arrastre_;
      arrastre_ = ahora;
      // The map follows the pointer: 10 pixels to the right lower the value by 10.
      horizontal_->setValue(horizontal_->value() - paso.x());
      vertical_->setValue(vertical_->value() - paso.y());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* raton = static_cast<QMouseEvent*>(evento);
      if (raton->button() != Qt::MiddleButton || !arrastre_) return false;
      arrastre_.reset();
      panel_.setCursor(cursor_);
      return true;
    }
    default: return false;
  }
}
