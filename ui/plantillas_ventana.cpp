#include "plantillas_ventana.h"

#include <QLabel>

#include "colocar.h"
#include "errores.h"

namespace {

constexpr const char* titulo_plantilla = "Select a Template Attack Zone File (South Front) to Load";

}  // namespace

TPlantillasVentana::TPlantillasVentana(TEntornoVentana& entorno, t_controles_plantillas& controles,
                                       QGroupBox& unidades, QWidget& muestra)
    : entorno_(entorno), c_(controles) {
  // The group grows downward for the template controls; the sample moves beside it, under the
  // height group, so that nothing below has to move.
  unidades.setGeometry(68, 78, 128, 220);
  for (QLabel* etiqueta :
       entorno_.Ventana().findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (etiqueta->text() == "Cell Appearance") {
      etiqueta->setGeometry(4, 228, 62, 26);
      etiqueta->setWordWrap(true);
    }
  muestra.move(4, 254);

  c_.chkMarcarZonaAtaque = Colocar(new QCheckBox("Mark Attacking Area", &unidades), 6, 146, 118, 18,
                                   "Check it to select a unit display file (NOT FINE YET)");
  Colocar(new QLabel("(Front Direction)", &unidades), 6, 170, 56, 28)->setWordWrap(true);
  c_.grbxDireccionEnemigo = Colocar(new QGroupBox(&unidades), 64, 164, 58, 48,
                                    "Orientation of the enemy's front (NOT FINE YET)");
  // A small compass: one button per hexagon side.
  const auto boton = [this](int x, int y) {
    return Colocar(new QRadioButton(c_.grbxDireccionEnemigo), x, y, 14, 14);
  };
  c_.rbtn_dir_N = boton(22, 2);
  c_.rbtn_dir_NO = boton(5, 10);
  c_.rbtn_dir_NE = boton(39, 10);
  c_.rbtn_dir_SO = boton(5, 24);
  c_.rbtn_dir_SE = boton(39, 24);
  c_.rbtn_dir_S = boton(22, 32);
}

void TPlantillasVentana::MarcarZonaAtaque() {
  if (!c_.chkMarcarZonaAtaque->isChecked()) {
    c_.grbxDireccionEnemigo->setEnabled(false);
    return;
  }
  // On cancel the box stays checked and the kept template is stamped.
  const auto fichero = AbrirFichero(entorno_.Cuadros(), titulo_plantilla, filtro_mapa, "*.mpc");
  if (fichero) CargarPlantilla(*fichero);
}

bool TPlantillasVentana::CargarPlantilla(const QString& fichero) {
  t_mapa leido;
  try {
    // Cells the file lacks stay all zero, and so stamp nothing.
    leido = LeerMapa(fichero.toStdString(), t_celda{});
  } catch (const ErrorFichero& error) {
    entorno_.Fallo(error);
    return false;
  }
  c_.grbxDireccionEnemigo->setEnabled(true);
  if (!TomarPlantilla(plantilla_ataque_, leido)) {
    entorno_.Cuadros().Mensaje("Bad Template. No enemy position is defined");
    c_.chkMarcarZonaAtaque->setChecked(false);
    c_.grbxDireccionEnemigo->setEnabled(false);
    return false;
  }
  entorno_.Cuadros().Mensaje("Template Loaded Correctly");
  return true;
}

void TPlantillasVentana::Orientar(t_frente frente) {
  OrientarPlantilla(plantilla_ataque_, frente);
}

void TPlantillasVentana::Estampar(std::int32_t fila, std::int32_t columna) {
  const t_cambios cambios = CambiosPlantilla(plantilla_ataque_, entorno_.Mapa(), fila, columna);
  // A stamp takes a role only away, so the role cells now are all it draws again.
  std::vector<QPoint> celdas = entorno_.CeldasDeRol();
  for (const t_cambio_celda& cambio : cambios)
    celdas.emplace_back(cambio.columna + 1, cambio.fila + 1);
  const auto dibujar = [&] {
    for (const t_cambio_celda& cambio : cambios)
      DibujarImpacto(cambio.fila, cambio.columna, cambio.despues.letalidad);
    // The roles' thick outlines go back on top of the impacts beside them.
    entorno_.DibujarRoles();
    entorno_.Vista().RefreshMap();
  };
  // One step with the enemy just placed.
  entorno_.Registrar(cambios, celdas, dibujar, true);
}

// A stamped impact takes the editor's own colour table, so a later redraw of the cell agrees
// with the stamp (a lethality above 100, which a template may carry, has no band: white).
void TPlantillasVentana::DibujarImpacto(std::int32_t fila, std::int32_t columna, double letalidad) {
  const QPoint en_control(columna + 1, fila + 1);
  THexMap& mapa = entorno_.Vista();
  if (entorno_.VerImagen()) {
    mapa.MarkCellEdges(en_control, color_gris, 1, color_gris, 1, color_gris, 1, color_gris, 1,
                       color_gris, 1, color_gris, 1, false);
    return;
  }
  mapa.FillCell(ColorImpacto(letalidad), bsSolid, en_control, psSolid, color_gris, 1, true, false);
}
