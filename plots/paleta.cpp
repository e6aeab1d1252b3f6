/*
 * Turns a label's index into a colour, a line style and a marker, and paints the marker shapes.
 * The choices depend on the index alone, so a label looks the same in the lines and in the legend
 * as long as both pass the same index. Colour and marker repeat together every six labels, which
 * leaves the line style to tell those labels apart.
 */
#include "dibujo.h"

#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Okabe and Ito's palette for the colour-blind, without its yellow and black: the yellow is
// too faint on white and the black is the exact front's.
const std::array<QColor, 6> paleta = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                                      QColor(0x00, 0x9E, 0x73), QColor(0xCC, 0x79, 0xA7),
                                      QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9)};
const std::array<Qt::PenStyle, 4> trazos = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                            Qt::DashDotLine};
const std::array<t_marcador, 6> marcadores = {t_marcador::circulo,   t_marcador::cuadrado,
                                              t_marcador::triangulo, t_marcador::rombo,
                                              t_marcador::triangulo_abajo, t_marcador::estrella};

}  // namespace

QColor ColorEtiqueta(int indice) {
  // Must come before the remainder: size() is unsigned, so a negative index would turn into a huge
  // one and pick an arbitrary colour.
  if (indice < 0) return QColor(110, 110, 110);
  return paleta[indice % paleta.size()];
}

Qt::PenStyle TrazoEtiqueta(int indice) {
  if (indice < 0) return Qt::SolidLine;
  // Shifted after twelve labels, when the colours and markers come round together.
  return trazos[(indice + indice / 12) % trazos.size()];
}

t_marcador MarcadorEtiqueta(int indice) {
  if (indice < 0) return t_marcador::circulo;
  return marcadores[indice % marcadores.size()];
}

void DibujarMarcador(QPainter& p, QPointF c, t_marcador marcador, const QColor& color,
                     double r) {
  QPainterPath forma;
  switch (marcador) {
    case t_marcador::circulo:
      forma.addEllipse(c, r, r);
      break;
    case t_marcador::cuadrado:
      forma.addRect(QRectF(c.x() - r * 0.85, c.y() - r * 0.85, r * 1.7, r * 1.7));
      break;
    case t_marcador::triangulo:
      // The first corner is repeated because addPolygon leaves the path open, and the outline
      // would otherwise lack a side.
      forma.addPolygon(QPolygonF({c + QPointF(0, -r * 1.15), c + QPointF(r, r * 0.7),
                                  c + QPointF(-r, r * 0.7), c + QPointF(0, -r * 1.15)}));
      break;
    case t_marcador::triangulo_abajo:
      forma.addPolygon(QPolygonF({c + QPointF(0, r * 1.15), c + QPointF(r, -r * 0.7),
                                  c + QPointF(-r, -r * 0.7), c + QPointF(0, r * 1.15)}));
      break;
    case t_marcador::rombo:
      forma.addPolygon(QPolygonF({c + QPointF(0, -r * 1.2), c + QPointF(r * 1.2, 0),
                                  c + QPointF(0, r * 1.2), c + QPointF(-r * 1.2, 0),
                                  c + QPointF(0, -r * 1.2)}));
      break;
    case t_marcador::estrella: {
      QPolygonF puntas;
      // Ten corners 36 degrees apart, long and short in turn, starting straight up since y grows
      // downwards. The eleventh falls on the first and closes the star.
      for (int k = 0; k <= 10; ++k) {
        const double angulo = std::numbers::pi * (k / 5.0 - 0.5);
        const double largo = k % 2 ? r * 0.55 : r * 1.3;
        puntas << c + QPointF(largo * std::cos(angulo), largo * std::sin(angulo));
      }
      forma.addPolygon(puntas);
      break;
    }
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The white rim sets the marker off from lines of its own colour; at r 4 it is 1 pixel wide.
  p.setPen(QPen(Qt::white, std::max(0.6, r / 4)));
  p.setBrush(color);
  p.drawPath(forma);
  p.restore();
}

QColor ColorExacto() {
  return QColor(0, 0, 0);
}
