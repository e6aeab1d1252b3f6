#pragma once
// The map analysis tools of the editor window, under the map: hidden cells, steep borders,
// acquisition areas, clean marks, and the three test tools the window keeps hidden. The marks
// are drawn over the map without repainting per cell.

#include <QPushButton>
#include <cstdint>

#include "editor_modelo.h"
#include "entorno_ventana.h"

// The tools' controls, members of the window by these names.
struct t_controles_analisis {
  QPushButton* btnMarcarVOEnemigos;
  QPushButton* btnMarcarObstaculosNat;
  QPushButton* btnMostrarAreaCA;
  QPushButton* btnLimpiarMarcasMapa;
  QPushButton* btnVisibilidad;  // the three test tools are created hidden
  QPushButton* btnVisibilidadZona;
  QPushButton* btnActualizarValoresMapa;
};

class TAnalisisVentana {
 public:
  // Makes the tools' controls into `controles`, in the window. `enemigos` is the window's list
  // of the board's enemies, which the tools rebuild and the solutions viewer reads.
  TAnalisisVentana(TEntornoVentana& entorno, t_controles_analisis& controles,
                   t_lista_enemigos& enemigos);

  void MostrarCeldasOcultas();
  void MarcarCeldasOcultas();
  void MostrarObstaculosNaturales();
  void MostrarAreasAdquisicion();
  void MarcarAreaAdquisicion(const t_celda& centro, std::int32_t radio);
  void Visibilidad();
  void VisibilidadZona();
  void ActualizarValores();

 private:
  TEntornoVentana& entorno_;
  t_lista_enemigos& enemigos_;
};
