/*
 * Lays out a row of edit boxes with two buttons under it, and does the work behind each button.
 * Both operations read the boxes afresh through NombresLote, pass the names to a free function of
 * the same name, and then show either the file error or a closing message through the window's
 * environment.
 */
#include "lotes_ventana.h"

#include <QWidget>

#include "colocar.h"
#include "errores.h"

TLotesVentana::TLotesVentana(TEntornoVentana& entorno, t_controles_lote& controles)
    : entorno_(entorno), c_(controles) {
  QWidget* ventana = &entorno_.Ventana();
  c_.edFicheroSoluciones = Colocar(new QLineEdit("Fichero", ventana), 755, 662, 89, 19,
                                   "Principio del nombre del fichero de soluciones");
  c_.edRSel = Colocar(new QLineEdit("RT", ventana), 847, 662, 33, 19, "Regla Selección (RT o RD)");
  c_.edNumIT = Colocar(new QLineEdit("ITs", ventana), 883, 662, 33, 19, "Número de Iteraciones");
  c_.edNumH = Colocar(new QLineEdit("Hs", ventana), 919, 662, 32, 19, "Número de hormigas");
  c_.edrs = Colocar(new QLineEdit("+s", ventana), 954, 662, 30, 19, "+r o +s");
  const QString pista = QString::fromUtf8(
      "Nombre del Primer Fichero de Soluciones en el campo de texto y genera ficheros con los "
      "mínimos de cada uno");
  c_.btnEscogerMejoresSoluciones =
      Colocar(new QPushButton("Escoger Mejores Soluciones", ventana), 755, 683, 150, 20, pista);
  c_.btnFPG = Colocar(new QPushButton("FPGlobal", ventana), 909, 683, 75, 20, pista);
  // Must come after all seven controls are made, as Mostrar goes through each pointer.
  Mostrar(false);
}

void TLotesVentana::Mostrar(bool ver) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           c_.edFicheroSoluciones, c_.edRSel, c_.edNumIT, c_.edNumH, c_.edrs,
           c_.btnEscogerMejoresSoluciones, c_.btnFPG})
    control->setVisible(ver);
}

// The texts go as typed, unchecked: a box left alone gives its starting text, such as "ITs".
t_nombres_lote TLotesVentana::NombresLote() const {
  return {c_.edFicheroSoluciones->text().toStdString(), c_.edRSel->text().toStdString(),
          c_.edNumIT->text().toStdString(), c_.edNumH->text().toStdString(),
          c_.edrs->text().toStdString()};
}

// The leading :: picks the free function; the plain name would find this method, which takes no
// arguments.
void TLotesVentana::EscogerMejoresSoluciones() {
  try {
    ::EscogerMejoresSoluciones(NombresLote());
  } catch (const ErrorFichero& error) {
    entorno_.Fallo(error);
    // Leaves here so that the closing message appears only after success.
    return;
  }
  entorno_.Cuadros().Mensaje(QString::fromUtf8("Yastá"));
}

// Only ErrorFichero is caught; another exception would pass on to the caller.
void TLotesVentana::AnadirFrenteGlobal() {
  try {
    ::AnadirFrenteGlobal(frente_global_, NombresLote());
  } catch (const ErrorFichero& error) {
    entorno_.Fallo(error);
    return;
  }
  entorno_.Cuadros().Mensaje(QString::fromUtf8("El FPG Yastá"));
}
