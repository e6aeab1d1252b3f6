// The map analysis tools under the map: hidden cells, steep borders, acquisition areas, clean
// marks, and the three test tools the window keeps hidden.
#include "analisis_mapa.h"
#include "colocar.h"
#include "principal.h"
#include "vision.h"

namespace {

QString Q(const std::string& texto) {
  return QString::fromStdString(texto);
}

}  // namespace

// The four map tools and the three test tools share one strip, from x 204 to 749 at y 674, so the
// two sets overlap and cannot be shown together without moving one of them.
void TfrmMapaGORV::CrearAnalisis() {
  btnMarcarVOEnemigos = Colocar(new QPushButton("Show Hidden Cells", this), 204, 674, 133, 26,
                                "Show the hidden cells (to all the enemies)");
  btnMarcarObstaculosNat = Colocar(new QPushButton("Show Natural Obstacles", this), 341, 674, 133,
                                   26, "Show the borders which the unit cannot go throught");
  btnMostrarAreaCA = Colocar(new QPushButton("Show Adqu. Capab. Area", this), 478, 674, 133, 26,
                             "Show the area in which the enemy and the unit can see");
  btnLimpiarMarcasMapa = Colocar(new QPushButton("Clean Marks", this), 615, 674, 134, 26,
                                 "Clean all the marks in the map");
  btnVisibilidad =
      Colocar(new QPushButton("Celda Origen V/O desde Destino", this), 204, 674, 180, 26,
              "Calcula si el punto ORIGEN es visto u oculto desde el punto DESTINO");
  btnVisibilidadZona =
      Colocar(new QPushButton("Zona Alrededor Origen V/O", this), 388, 674, 180, 26,
              "Obtiene una media de vistas/ocultas alrededor de la Celda Origen (r=2)");
  btnActualizarValoresMapa =
      Colocar(new QPushButton("Actualizar Valores Mapa", this), 572, 674, 177, 26);
  // The test buttons are hidden explicitly, which in Qt keeps them hidden when the window itself
  // is shown. They are still connected below, so making one visible is enough for it to work.
  for (QPushButton* oculto : {btnVisibilidad, btnVisibilidadZona, btnActualizarValoresMapa})
    oculto->setVisible(false);

  connect(btnMarcarVOEnemigos, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnMarcarVOEnemigosClick);
  connect(btnMarcarObstaculosNat, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnMarcarObstaculosNatClick);
  connect(btnMostrarAreaCA, &QPushButton::clicked, this, &TfrmMapaGORV::btnMostrarAreaCAClick);
  connect(btnLimpiarMarcasMapa, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnLimpiarMarcasMapaClick);
  connect(btnVisibilidad, &QPushButton::clicked, this, &TfrmMapaGORV::btnVisibilidadClick);
  connect(btnVisibilidadZona, &QPushButton::clicked, this, &TfrmMapaGORV::btnVisibilidadZonaClick);
  connect(btnActualizarValoresMapa, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnActualizarValoresMapaClick);
}

// The enemy list is read from the board again on each click, because MarcarCeldasOcultas takes it
// from the member and does not look for enemies itself. With no enemies the handler stops before
// marking anything.
void TfrmMapaGORV::btnMarcarVOEnemigosClick() {
  enemigos_mapa = ListarEnemigos(Mapa());
  if (enemigos_mapa.empty()) {
    dialogos.Mensaje("There is no Enemy in the Map");
    return;
  }
  MarcarCeldasOcultas();
  dialogos.Mensaje(Q(TextoCeldasOcultas(configuracion.cap_adquisicion_enemigo)));
}

// Needs enemigos_mapa filled from the current board beforehand. It draws on the map control only:
// the board is unchanged, and marks already there are not cleared first.
void TfrmMapaGORV::MarcarCeldasOcultas() {
  for (const t_posicion& oculta : CeldasOcultas(Mapa(), enemigos_mapa, configuracion)) {
    // The hatching keeps the cell's outline as it was last drawn.
    const QPoint en_control(oculta.columna + 1, oculta.fila + 1);
    // Board positions count from 0 and the control's from 1, column first: row 2, column 5 becomes
    // the point (6, 3). The style has to be read before the fill, which passes the same pen back.
    const TCellStyle estilo = MapaHEX->GetCellStyle(en_control.x(), en_control.y());
    MapaHEX->FillCell(color_negro, bsDiagCross, en_control, estilo.PenStyle, estilo.PenColor,
                      estilo.PenWidth, true, false);
  }
  MapaHEX->RefreshMap();
}

void TfrmMapaGORV::btnMarcarObstaculosNatClick() {
  for (const t_borde& borde : BordesEscarpados(Mapa(), configuracion)) {
    std::int32_t anchos[6] = {};
    // Directions run from 1 to 6 and index the array less one: direction 3 sets anchos[2] to 3 and
    // leaves the other five edges at width 0. A direction outside that range would write past the
    // array.
    anchos[borde.direccion - 1] = 3;
    MapaHEX->MarkCellEdges(QPoint(borde.columna + 1, borde.fila + 1), color_negro, anchos[0],
                           color_negro, anchos[1], color_negro, anchos[2], color_negro, anchos[3],
                           color_negro, anchos[4], color_negro, anchos[5], false);
  }
  MapaHEX->RefreshMap();
  dialogos.Mensaje(Q(TextoObstaculosNaturales(configuracion.max_dif_altura)));
}

void TfrmMapaGORV::btnMostrarAreaCAClick() {
  // The origin is optional here: without one only the enemies' areas are drawn, and the message
  // with both ranges appears in either case.
  const auto origen = BuscarCelda(Mapa(), 'O');
  enemigos_mapa = ListarEnemigos(Mapa());
  if (origen) MarcarAreaAdquisicion(*origen, configuracion.cap_adquisicion_unidad);
  // Later areas cover earlier ones: the enemies', in list order, cover the unit's.
  for (const t_celda& enemigo : enemigos_mapa)
    MarcarAreaAdquisicion(enemigo, configuracion.cap_adquisicion_enemigo);
  dialogos.Mensaje(Q(TextoAreasAdquisicion(configuracion.cap_adquisicion_unidad,
                                           configuracion.cap_adquisicion_enemigo)));
}

// The colour comes from the centre's own content, red for an enemy and yellow for any other cell,
// so callers pass the cell itself and not just its position.
void TfrmMapaGORV::MarcarAreaAdquisicion(const t_celda& centro, std::int32_t radio) {
  const TColor color = centro.contenido == contenido_enemigo ? color_rojo : color_amarillo;
  for (const t_posicion& celda : AreaAdquisicion(centro, radio, filas_mapa, columnas_mapa))
    MapaHEX->FillCell(color, bsCross, QPoint(celda.columna + 1, celda.fila + 1), psSolid,
                      color_gris, 1, true, false);
  MapaHEX->RefreshMap();
}

// RedibujarCeldas also leaves the image view when it is on, so cleaning the marks ends with the
// plain map.
void TfrmMapaGORV::btnLimpiarMarcasMapaClick() {
  RedibujarCeldas();
}

void TfrmMapaGORV::btnVisibilidadClick() {
  const auto origen = BuscarCelda(Mapa(), 'O');
  const auto destino = BuscarCelda(Mapa(), 'D');
  if (!origen || !destino) {
    dialogos.Mensaje("You must define an Origin and Destination cells");
    return;
  }
  // Both cells are dereferenced here, so the check above must come first. The limits passed are
  // the last valid indexes, not the sizes: 20 rows give 19.
  const bool visible =
      EsVisible(*origen, *destino, Mapa(), filas_mapa - 1, columnas_mapa - 1, configuracion);
  dialogos.Mensaje(visible ? "Visible Cell" : "Hidden Cell");
}

void TfrmMapaGORV::btnVisibilidadZonaClick() {
  // Without an origin there is nothing to look at: the origin-and-target tool's message.
  t_visibilidad_zona zona;
  if (!VisibilidadZona(Mapa(), configuracion, zona)) {
    dialogos.Mensaje("You must define an Origin and Destination cells");
    return;
  }
  dialogos.Mensaje(Q(TextoVisibilidadZona(zona)));
}

void TfrmMapaGORV::btnActualizarValoresMapaClick() {
  // The costs are not an edit: they follow the terrain, which the history keeps.
  t_tablero tablero = Mapa();
  ActualizarValoresMapa(tablero);
  documento.PonerTablero(std::move(tablero));
  dialogos.Mensaje("Map Updated");
}
