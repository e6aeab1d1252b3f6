#include "capa_frente_vivo.h"

#include <QPainter>
#include <QPainterPath>

TCapaFrenteVivo::TCapaFrenteVivo(QWidget* parent) : QWidget(parent) {
  // The map under it takes the mouse and shows through.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
}

void TCapaFrenteVivo::PonerRutas(std::vector<t_ruta_dibujada> nuevas) {
  rutas = std::move(nuevas);
  update();
}

void TCapaFrenteVivo::paintEvent(QPaintEvent*) {
  if (rutas.empty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The safest last, so that the two ends of the front stay in sight where routes share cells.
  for (const t_ruta_dibujada& ruta : rutas) {
    if (ruta.centros.size() < 2) continue;
    QPainterPath trazo(ruta.centros.front());
    for (std::size_t i = 1; i < ruta.centros.size(); ++i) trazo.lineTo(ruta.centros[i]);
    p.setPen(QPen(ruta.color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trazo);
  }
}
