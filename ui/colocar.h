#pragma once
// Controls of the fixed-size windows are placed by pixel: the windows never resize, and every
// control keeps the place and size its caption was fitted to.

#include <QFont>
#include <QString>

template <typename Control>
Control* Colocar(Control* control, int x, int y, int ancho, int alto, const QString& pista = {}) {
  control->setGeometry(x, y, ancho, alto);
  if (!pista.isEmpty()) control->setToolTip(pista);
  return control;
}

// The windows' font. The controls' pixel sizes were laid out for an Arial-wide 8-point face;
// Liberation Sans has Arial's widths, and at 10 pixels every caption, the bold ones and the
// grid's bold titles included, fits its control with a few pixels to spare (at 11 the bold
// "Resources Cost" title and the longest detail lines no longer do). The scripts install it
// (fonts-liberation2); a size in pixels keeps the fit whatever the screen's dots per inch.
inline constexpr const char* familia_ventana = "Liberation Sans";
inline constexpr int pixeles_ventana = 10;

inline QFont FuenteDeVentana() {
  QFont fuente(familia_ventana);
  fuente.setPixelSize(pixeles_ventana);
  return fuente;
}
