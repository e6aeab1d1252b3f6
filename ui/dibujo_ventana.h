#pragma once
// The drawing of the editor window's map: every cell coloured by its terrain, height and role,
// the plain map drawn again from the board, and the background image view, over which only
// the impacts' edges and the roles' thick outlines are drawn.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "entorno_ventana.h"

// The background image's controls, members of the window by these names.
struct t_controles_dibujo {
  QPushButton* btnImagenFondo;
  QLineEdit* edImagenFondo;
  QCheckBox* chkVerImagen;
};

class TDibujoVentana {
 public:
  // Makes the image's controls into `controles`, in the window's top row; the map is drawn on
  // the window's hex view, made after them.
  TDibujoVentana(TEntornoVentana& entorno, t_controles_dibujo& controles);

  void DibujarCelda(const t_celda& celda);
  // The board's cell [fila][columna], drawn where it lies on the board.
  void DibujarCeldaEn(std::int32_t fila, std::int32_t columna);
  // Every cell, then the role cells again so that their thick outlines lie on top.
  void DibujarTodas();
  // The origin, target and enemy cells drawn again, their thick outlines on top.
  void DibujarRoles();
  // The plain map drawn again from the board, leaving the image view.
  void RedibujarCeldas();
  // The bare grid, then every cell as DibujarTodas draws them (with the role marks over an
  // image when one is shown), and one repaint: also for a picture that cannot be put back.
  void DibujarMapaLimpio();

  bool VerImagen() const { return c_.chkVerImagen->isChecked(); }
  // "See Image" checked or not: the image under the grid, the board taking the image's grid,
  // or the plain map again. True when the grid was laid anew, so that what lies over it is
  // drawn again; false when no image is chosen or it could not be read.
  bool CambiarVista();
  // "IMG": the image chosen in the open dialog, shown on the next "See Image".
  void ElegirImagen();

 private:
  void MarcarRolesSobreImagen();

  TEntornoVentana& entorno_;
  t_controles_dibujo& c_;
};
