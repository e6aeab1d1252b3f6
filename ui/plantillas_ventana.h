#pragma once
// The attack-zone templates of the editor window: "Mark Attacking Area", the front-direction
// compass, loading a template and stamping it around a placed enemy.

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <cstdint>

#include "entorno_ventana.h"
#include "plantillas.h"

// The templates' controls, members of the window by these names.
struct t_controles_plantillas {
  QCheckBox* chkMarcarZonaAtaque;
  QGroupBox* grbxDireccionEnemigo;
  QRadioButton* rbtn_dir_N;
  QRadioButton* rbtn_dir_NE;
  QRadioButton* rbtn_dir_SE;
  QRadioButton* rbtn_dir_S;
  QRadioButton* rbtn_dir_SO;
  QRadioButton* rbtn_dir_NO;
};

class TPlantillasVentana {
 public:
  // Makes the controls into `controles`, inside the battle units' group, which grows for them;
  // the tools' sample moves beside it.
  TPlantillasVentana(TEntornoVentana& entorno, t_controles_plantillas& controles,
                     QGroupBox& unidades, QWidget& muestra);

  // "Mark Attacking Area" checked or not.
  void MarcarZonaAtaque();
  // Loading a file that cannot be read as a map shows an error box and changes nothing; true
  // when a template with an enemy was loaded.
  bool CargarPlantilla(const QString& fichero);
  void Orientar(t_frente frente);
  // Stamps the template around the enemy at board cell [fila][columna] and repaints once.
  void Estampar(std::int32_t fila, std::int32_t columna);
  void DibujarImpacto(std::int32_t fila, std::int32_t columna, double letalidad);
  const t_plantilla& PlantillaAtaque() const { return plantilla_ataque_; }

 private:
  TEntornoVentana& entorno_;
  t_controles_plantillas& c_;
  t_plantilla plantilla_ataque_;
};
