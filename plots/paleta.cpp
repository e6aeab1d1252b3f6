#include "dibujo.h"

#include <array>

namespace {

// Okabe and Ito's palette for the colour-blind, without its yellow and black: the yellow is
// too faint on white and the black is the exact front's.
const std::array<QColor, 6> paleta = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                                      QColor(0x00, 0x9E, 0x73), QColor(0xCC, 0x79, 0xA7),
                                      QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9)};
const std::array<Qt::PenStyle, 4> trazos = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                            Qt::DashDotLine};

}  // namespace

QColor ColorEtiqueta(int indice) {
  if (indice < 0) return QColor(110, 110, 110);
  return paleta[indice % paleta.size()];
}

Qt::PenStyle TrazoEtiqueta(int indice) {
  if (indice < 0) return Qt::SolidLine;
  return trazos[(indice / paleta.size()) % trazos.size()];
}

QColor ColorExacto() {
  return QColor(0, 0, 0);
}
