// Attack-zone templates: "Mark Attacking Area", the front-direction compass, loading a template
// and stamping it around a placed enemy.
#include "colocar.h"
#include "errores.h"
#include "principal.h"

namespace {

constexpr const char* titulo_plantilla = "Select a Template Attack Zone File (South Front) to Load";
constexpr const char* filtro_mapa = "GORV Map File|*.mpc";

}  // namespace

void TfrmMapaGORV::CrearPlantillas() {
  // The group grows downward for the template controls; the sample moves beside it, under the
  // height group, so that nothing below has to move.
  grbxUnidadesBatalla->setGeometry(68, 78, 128, 220);
  for (QLabel* etiqueta : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (etiqueta->text() == "Cell Appearance") {
      etiqueta->setGeometry(4, 228, 62, 26);
      etiqueta->setWordWrap(true);
    }
  HexaMuestra->move(4, 254);

  chkMarcarZonaAtaque = Colocar(new QCheckBox("Mark Attacking Area", grbxUnidadesBatalla), 6, 146,
                                118, 18, "Check it to select a unit display file (NOT FINE YET)");
  Colocar(new QLabel("(Front Direction)", grbxUnidadesBatalla), 6, 170, 56, 28)->setWordWrap(true);
  grbxDireccionEnemigo = Colocar(new QGroupBox(grbxUnidadesBatalla), 64, 164, 58, 48,
                                 "Orientation of the enemy's front (NOT FINE YET)");
  // A small compass: one button per hexagon side.
  const auto boton = [this](int x, int y) {
    return Colocar(new QRadioButton(grbxDireccionEnemigo), x, y, 14, 14);
  };
  rbtn_dir_N = boton(22, 2);
  rbtn_dir_NO = boton(5, 10);
  rbtn_dir_NE = boton(39, 10);
  rbtn_dir_SO = boton(5, 24);
  rbtn_dir_SE = boton(39, 24);
  rbtn_dir_S = boton(22, 32);

  // A check box runs its handler also when the program changes it; a radio button only when it
  // becomes checked.
  connect(chkMarcarZonaAtaque, &QCheckBox::toggled, this, &TfrmMapaGORV::chkMarcarZonaAtaqueClick);
  const auto al_marcar = [this](QRadioButton* b, void (TfrmMapaGORV::*manejador)()) {
    connect(b, &QRadioButton::toggled, this, [this, manejador](bool marcado) {
      if (marcado) (this->*manejador)();
    });
  };
  al_marcar(rbtn_dir_S, &TfrmMapaGORV::rbtn_dir_SClick);
  al_marcar(rbtn_dir_N, &TfrmMapaGORV::rbtn_dir_NClick);
  al_marcar(rbtn_dir_SE, &TfrmMapaGORV::rbtn_dir_SEClick);
}

void TfrmMapaGORV::chkMarcarZonaAtaqueClick() {
  if (!chkMarcarZonaAtaque->isChecked()) {
    grbxDireccionEnemigo->setEnabled(false);
    return;
  }
  // On cancel the box stays checked and the kept template is stamped.
  const auto fichero = AbrirFichero(dialogos, titulo_plantilla, filtro_mapa, "*.mpc");
  if (fichero) CargarPlantilla(*fichero);
}

bool TfrmMapaGORV::CargarPlantilla(const QString& fichero) {
  t_mapa leido;
  try {
    // Cells the file lacks stay all zero, and so stamp nothing.
    leido = LeerMapa(fichero.toStdString(), t_celda{});
  } catch (const ErrorFichero& error) {
    Fallo(error);
    return false;
  }
  grbxDireccionEnemigo->setEnabled(true);
  if (!TomarPlantilla(plantilla_ataque, leido)) {
    dialogos.Mensaje("Bad Template. No enemy position is defined");
    chkMarcarZonaAtaque->setChecked(false);
    grbxDireccionEnemigo->setEnabled(false);
    return false;
  }
  dialogos.Mensaje("Template Loaded Correctly");
  return true;
}

void TfrmMapaGORV::rbtn_dir_SClick() {
  OrientarPlantilla(plantilla_ataque, t_frente::sur);
}

void TfrmMapaGORV::rbtn_dir_NClick() {
  OrientarPlantilla(plantilla_ataque, t_frente::norte);
}

void TfrmMapaGORV::rbtn_dir_SEClick() {
  OrientarPlantilla(plantilla_ataque, t_frente::sureste);
}

void TfrmMapaGORV::EstamparPlantilla(std::int32_t fila, std::int32_t columna) {
  const t_cambios cambios = CambiosPlantilla(plantilla_ataque, Mapa(), fila, columna);
  // A stamp takes a role only away, so the role cells now are all it draws again.
  std::vector<QPoint> celdas = CeldasDeRol();
  for (const t_cambio_celda& cambio : cambios)
    celdas.emplace_back(cambio.columna + 1, cambio.fila + 1);
  const auto dibujar = [&] {
    for (const t_cambio_celda& cambio : cambios)
      DibujarImpacto(cambio.fila, cambio.columna, cambio.despues.letalidad);
    // The roles' thick outlines go back on top of the impacts beside them.
    DibujarRoles();
    MapaHEX->RefreshMap();
  };
  // One step with the enemy just placed.
  Registrar(cambios, celdas, dibujar, true);
}

// A stamped impact takes the editor's own colour table, so a later redraw of the cell agrees
// with the stamp (a lethality above 100, which a template may carry, has no band: white).
void TfrmMapaGORV::DibujarImpacto(std::int32_t fila, std::int32_t columna, double letalidad) {
  const QPoint en_control(columna + 1, fila + 1);
  if (chkVerImagen->isChecked()) {
    MapaHEX->MarkCellEdges(en_control, color_gris, 1, color_gris, 1, color_gris, 1, color_gris, 1,
                           color_gris, 1, color_gris, 1, false);
    return;
  }
  MapaHEX->FillCell(ColorImpacto(letalidad), bsSolid, en_control, psSolid, color_gris, 1, true,
                    false);
}
