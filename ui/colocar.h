#pragma once
// Controls of the fixed-size windows are placed by pixel, as the windows were designed.

#include <QFont>
#include <QString>

template <typename Control>
Control* Colocar(Control* control, int x, int y, int ancho, int alto, const QString& pista = {}) {
  control->setGeometry(x, y, ancho, alto);
  if (!pista.isEmpty()) control->setToolTip(pista);
  return control;
}

// The windows' font: 8-point "MS Sans Serif", or the closest the system has.
inline QFont FuenteDeVentana() {
  QFont fuente("MS Sans Serif");
  fuente.setPointSize(8);
  return fuente;
}
