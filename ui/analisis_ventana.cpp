/*
 * Creates the row of analysis buttons and carries out the map analyses, reaching the board,
 * configuration, map view and dialogs through the window's environment. The calculations are left
 * to free functions; the methods here paint their results on the hex map or report them in a
 * dialog. The enemy list is a reference to one held outside, refilled by two of the tools and read
 * as it stands by MarcarCeldasOcultas. Board rows and columns count from 0 and the map control's
 * from 1, so drawing code adds 1 to both. Painting leaves the board alone; only ActualizarValores
 * replaces it.
 */
#include "analisis_ventana.h"

#include <QWidget>

#include "texto_qt.h"
#include "analisis_mapa.h"
#include "colocar.h"
#include "vision.h"

// The buttons are children of the window, which deletes them; the caller gets plain pointers
// through c.
TAnalisisVentana::TAnalisisVentana(TEntornoVentana& entorno, t_controles_analisis& c,
                                   t_lista_enemigos& enemigos)
    : entorno_(entorno), enemigos_(enemigos) {
  QWidget* ventana = &entorno_.Ventana();
  c.btnMarcarVOEnemigos = Colocar(new QPushButton("Show Hidden Cells", ventana), 204, 674, 133, 26,
                                  "Show the hidden cells (to all the enemies)");
  c.btnMarcarObstaculosNat = Colocar(new QPushButton("Show Natural Obstacles", ventana), 341, 674,
                                     133, 26, "Show the borders which the unit cannot go throught");
  c.btnMostrarAreaCA = Colocar(new QPushButton("Show Adqu. Capab. Area", ventana), 478, 674, 133,
                               26, "Show the area in which the enemy and the unit can see");
  c.btnLimpiarMarcasMapa = Colocar(new QPushButton("Clean Marks", ventana), 615, 674, 134, 26,
                                   "Clean all the marks in the map");
  // These three share the strip of the four above, both sets running from x = 204 to 749 (615 +
  // 134 and 572 + 177), so the two sets cannot be shown together.
  c.btnVisibilidad =
      Colocar(new QPushButton("Celda Origen V/O desde Destino", ventana), 204, 674, 180, 26,
              "Calcula si el punto ORIGEN es visto u oculto desde el punto DESTINO");
  c.btnVisibilidadZona =
      Colocar(new QPushButton("Zona Alrededor Origen V/O", ventana), 388, 674, 180, 26,
              "Obtiene una media de vistas/ocultas alrededor de la Celda Origen (r=2)");
  c.btnActualizarValoresMapa =
      Colocar(new QPushButton("Actualizar Valores Mapa", ventana), 572, 674, 177, 26);
  for (QPushButton* oculto : {c.btnVisibilidad, c.btnVisibilidadZona, c.btnActualizarValoresMapa})
    oculto->setVisible(false);
}

// The list is refilled first because the board may have changed since the last analysis. With no
// enemies it stops before painting.
void TAnalisisVentana::MostrarCeldasOcultas() {
  enemigos_ = ListarEnemigos(entorno_.Mapa());
  if (enemigos_.empty()) {
    entorno_.Cuadros().Mensaje("There is no Enemy in the Map");
    return;
  }
  MarcarCeldasOcultas();
  entorno_.Cuadros().Mensaje(
      Q(TextoCeldasOcultas(entorno_.Configuracion().cap_adquisicion_enemigo)));
}

void TAnalisisVentana::MarcarCeldasOcultas() {
  THexMap& mapa = entorno_.Vista();
  for (const t_posicion& oculta :
       CeldasOcultas(entorno_.Mapa(), enemigos_, entorno_.Configuracion())) {
    // The hatching keeps the cell's outline as it was last drawn.
    const QPoint en_control(oculta.columna + 1, oculta.fila + 1);
    // The control takes column before row: a hidden cell at row 4, column 7 is read and filled as
    // (8, 5). The style must be read before FillCell, which is given its pen values.
    const TCellStyle estilo = mapa.GetCellStyle(en_control.x(), en_control.y());
    mapa.FillCell(color_negro, bsDiagCross, en_control, estilo.PenStyle, estilo.PenColor,
                  estilo.PenWidth, true, false);
  }
  mapa.RefreshMap();
}

void TAnalisisVentana::MostrarObstaculosNaturales() {
  THexMap& mapa = entorno_.Vista();
  for (const t_borde& borde : BordesEscarpados(entorno_.Mapa(), entorno_.Configuracion())) {
    // Zeroed for each border, so one call gives width to a single edge. Directions must run from 1
    // to 6, as they index this array: direction 4 sets anchos[3].
    std::int32_t anchos[6] = {};
    anchos[borde.direccion - 1] = 3;
    mapa.MarkCellEdges(QPoint(borde.columna + 1, borde.fila + 1), color_negro, anchos[0],
                       color_negro, anchos[1], color_negro, anchos[2], color_negro, anchos[3],
                       color_negro, anchos[4], color_negro, anchos[5], false);
  }
  mapa.RefreshMap();
  entorno_.Cuadros().Mensaje(Q(TextoObstaculosNaturales(entorno_.Configuracion().max_dif_altura)));
}

void TAnalisisVentana::MostrarAreasAdquisicion() {
  const t_configuracion& configuracion = entorno_.Configuracion();
  const auto origen = BuscarCelda(entorno_.Mapa(), 'O');
  enemigos_ = ListarEnemigos(entorno_.Mapa());
  // The origin is optional: without one, only the enemies' areas are painted.
  if (origen) MarcarAreaAdquisicion(*origen, configuracion.cap_adquisicion_unidad);
  // Later areas cover earlier ones: the enemies', in list order, cover the unit's.
  for (const t_celda& enemigo : enemigos_)
    MarcarAreaAdquisicion(enemigo, configuracion.cap_adquisicion_enemigo);
  entorno_.Cuadros().Mensaje(Q(TextoAreasAdquisicion(configuracion.cap_adquisicion_unidad,
                                                     configuracion.cap_adquisicion_enemigo)));
}

// The centre's content picks the colour: red for an enemy, yellow for anything else, here the
// origin.
void TAnalisisVentana::MarcarAreaAdquisicion(const t_celda& centro, std::int32_t radio) {
  THexMap& mapa = entorno_.Vista();
  const TColor color = centro.contenido == contenido_enemigo ? color_rojo : color_amarillo;
  for (const t_posicion& celda :
       AreaAdquisicion(centro, radio, entorno_.FilasMapa(), entorno_.ColumnasMapa()))
    mapa.FillCell(color, bsCross, QPoint(celda.columna + 1, celda.fila + 1), psSolid, color_gris, 1,
                  true, false);
  mapa.RefreshMap();
}

void TAnalisisVentana::Visibilidad() {
  const t_tablero& tablero = entorno_.Mapa();
  const auto origen = BuscarCelda(tablero, 'O');
  const auto destino = BuscarCelda(tablero, 'D');
  if (!origen || !destino) {
    entorno_.Cuadros().Mensaje("You must define an Origin and Destination cells");
    return;
  }
  // EsVisible takes the last valid indices, not the counts AreaAdquisicion gets: 44 and 44 for a
  // 45 x 45 board.
  const bool visible = EsVisible(*origen, *destino, tablero, entorno_.FilasMapa() - 1,
                                 entorno_.ColumnasMapa() - 1, entorno_.Configuracion());
  entorno_.Cuadros().Mensaje(visible ? "Visible Cell" : "Hidden Cell");
}

void TAnalisisVentana::VisibilidadZona() {
  // Without an origin there is nothing to look at: the origin-and-target tool's message.
  t_visibilidad_zona zona;
  // The leading :: is required, since the method of the same name hides the free function inside
  // the class.
  if (!::VisibilidadZona(entorno_.Mapa(), entorno_.Configuracion(), zona)) {
    entorno_.Cuadros().Mensaje("You must define an Origin and Destination cells");
    return;
  }
  entorno_.Cuadros().Mensaje(Q(TextoVisibilidadZona(zona)));
}

void TAnalisisVentana::ActualizarValores() {
  // The costs are not an edit: they follow the terrain, which the history keeps.
  t_tablero tablero = entorno_.Mapa();
  // The values are updated on a copy, which is then moved into the document and must not be used
  // afterwards.
  ActualizarValoresMapa(tablero);
  entorno_.DocumentoEditado().PonerTablero(std::move(tablero));
  entorno_.Cuadros().Mensaje("Map Updated");
}
