#pragma once
// The batch result tools of the editor window: the best solution of each of 30 seeds' files,
// and the global front that "FPGlobal" gathers.

#include <QLineEdit>
#include <QPushButton>

#include "entorno_ventana.h"
#include "lotes.h"

// The tools' controls, members of the window by these names.
struct t_controles_lote {
  QPushButton* btnEscogerMejoresSoluciones;
  QPushButton* btnFPG;
  QLineEdit* edFicheroSoluciones;
  QLineEdit* edRSel;
  QLineEdit* edNumIT;
  QLineEdit* edNumH;
  QLineEdit* edrs;
};

class TLotesVentana {
 public:
  // Makes the tools' controls into `controles`, in the window, hidden.
  TLotesVentana(TEntornoVentana& entorno, t_controles_lote& controles);
  // Shows or hides the tools' controls.
  void Mostrar(bool ver);

  void EscogerMejoresSoluciones();
  void AnadirFrenteGlobal();
  // The points "FPGlobal" has gathered since the program started.
  const frente_pareto_fit& FrenteGlobal() const { return frente_global_; }

 private:
  t_nombres_lote NombresLote() const;

  TEntornoVentana& entorno_;
  t_controles_lote& c_;
  frente_pareto_fit frente_global_;  // grows with every "FPGlobal", never emptied
};
