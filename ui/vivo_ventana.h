#pragma once
// The live front of the editor window: while "Live Front" is checked, each change of the board
// asks for the exact front of the board as it is now; its routes are drawn on a layer over the
// map, its costs in the line under the map, and the front plot's exact overlay follows it.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "entorno_ventana.h"
#include "frente_vivo.h"
#include "ventana_frente.h"

class TCalculoFrenteVivo;
class TCapaFrenteVivo;

// The live front's controls, members of the window by these names.
struct t_controles_vivo {
  QCheckBox* chkFrenteVivo;
  QLineEdit* txtFrenteVivo;  // under the map
  TCapaFrenteVivo* capaFrenteVivo;
};

class TVivoVentana {
 public:
  // The strip at the bottom of the map's panel the cost line needs while "Live Front" is
  // checked: the map is fitted above it.
  static constexpr int alto_linea = 22;
  static constexpr int reserva_linea = alto_linea + 4;

  // Makes the controls into `controles`: the check box in the window, the layer and the line
  // in the map's panel. The front follows every change of the document; `grafico` is the
  // window's plot, none before the first "Plot".
  TVivoVentana(TEntornoVentana& entorno, t_controles_vivo& controles, QFrame& panel,
               TfrmFrente*& grafico);

  // The thread that works the fronts out, whose answers the window hands to Mostrar.
  TCalculoFrenteVivo& Calculo() { return *calculo_; }
  // "Live Front" checked or not.
  void Marcar();
  // The board changed: its front is asked for while "Live Front" is checked. A new board
  // (loaded, cleaned, resized) shows nothing of the old one's front meanwhile.
  void Pedir(bool tablero_nuevo = false);
  // A front worked out: shown while "Live Front" is checked; true when shown.
  bool Mostrar(const t_frente_vivo& frente);
  // The last live front's routes laid over the grid as it is now (the image view lays the grid
  // anew), and the line placed under it.
  void Dibujar();
  // The front plot's exact overlay shows the last live front.
  void AlGrafico();

  // The last front shown; empty, with no reason, while "Live Front" is not checked.
  const t_frente_vivo& FrenteVivo() const { return frente_vivo_; }
  // A change of the board whose front has not been shown yet.
  bool Pendiente() const;

 private:
  void ColocarLinea();

  TEntornoVentana& entorno_;
  t_controles_vivo& c_;
  QFrame& panel_;
  TfrmFrente*& grafico_;
  TCalculoFrenteVivo* calculo_ = nullptr;
  t_frente_vivo frente_vivo_;
};
