// Cell rendering: colours by terrain, height and role, and the background image view.
#include <QFileInfo>

#include "principal.h"

namespace {

// The fill of a drawn cell in the plain map view: an impact by its lethality, any other cell
// by its terrain and height with the outline of its role.
TCellFill RellenoDe(const t_celda& celda) {
  const QPoint en_control(celda.x + 1, celda.y + 1);
  if (celda.contenido == contenido_impacto)
    return {.FillColor = ColorImpacto(celda.letalidad),
            .BrushStyle = bsSolid,
            .Cell = en_control,
            .PenStyle = psSolid,
            .PenColor = color_gris,
            .PenWidth = 1};
  const t_contorno contorno = ContornoCelda(celda);
  return {.FillColor = ColorTerreno(celda.tipo, celda.altura),
          .BrushStyle = bsSolid,
          .Cell = en_control,
          .PenStyle = psSolid,
          .PenColor = contorno.color,
          .PenWidth = contorno.ancho};
}

}  // namespace

void TfrmMapaGORV::DibujarCelda(const t_celda& celda) {
  if (celda.altura == altura_vacia) return;
  if (chkVerImagen->isChecked()) {
    // Over the image only the impacts show, by their edges; the other fills are not drawn.
    if (celda.contenido == contenido_impacto)
      MapaHEX->MarkCellEdges(QPoint(celda.x + 1, celda.y + 1), color_gris, 1, color_gris, 1,
                             color_gris, 1, color_gris, 1, color_gris, 1, color_gris, 1, false);
    return;
  }
  const TCellFill r = RellenoDe(celda);
  MapaHEX->FillCell(r.FillColor, r.BrushStyle, r.Cell, r.PenStyle, r.PenColor, r.PenWidth, true,
                    false);
}

void TfrmMapaGORV::DibujarTodas() {
  MapaHEX->BeginDrawing();
  if (chkVerImagen->isChecked()) {
    for (const auto& fila : Mapa())
      for (const t_celda& celda : fila)
        if (!EsCeldaDeRol(celda)) DibujarCelda(celda);
    DibujarRoles();
  } else {
    // All the fills in one call, in the order the cells are drawn one by one: the map control
    // paints a whole map on several cores.
    std::vector<TCellFill> rellenos;
    for (const bool roles : {false, true})
      for (const auto& fila : Mapa())
        for (const t_celda& celda : fila)
          if (EsCeldaDeRol(celda) == roles && celda.altura != altura_vacia)
            rellenos.push_back(RellenoDe(celda));
    MapaHEX->FillCells(rellenos, false);
  }
  MapaHEX->EndDrawing();
}

void TfrmMapaGORV::DibujarRoles() {
  for (const auto& fila : Mapa())
    for (const t_celda& celda : fila)
      if (EsCeldaDeRol(celda)) DibujarCelda(celda);
}

void TfrmMapaGORV::RedibujarCeldas() {
  if (chkVerImagen->isChecked()) {
    chkVerImagen->setChecked(false);  // its handler draws the plain map
    return;
  }
  DibujarMapaLimpio();
}

void TfrmMapaGORV::DibujarMapaLimpio() {
  // The 2-pixel outlines of paths and the marks reach past their cells, onto empty cells and
  // the background round the grid, which no cell's fill covers: the grid is put back bare
  // first, so the map looks as it did before anything was drawn over it.
  MapaHEX->ClearCells(false);
  DibujarTodas();
  if (chkVerImagen->isChecked()) MarcarRolesSobreImagen();
  MapaHEX->RefreshMap();
}

void TfrmMapaGORV::chkVerImagenClick() {
  if (!chkVerImagen->isChecked()) {
    MapaHEX->setNoMapImage(true);
    DibujarMapaLimpio();
    vivo_->Dibujar();
    return;
  }
  if (MapaHEX->MapImageName().isEmpty()) return;
  try {
    MapaHEX->setNoMapImage(false);
  } catch (const std::exception& error) {
    // Unticked, its handler draws the plain map again, so that later edits show; the map
    // control holds the plain grid still, since the image never came to be drawn.
    chkVerImagen->setChecked(false);
    Fallo(error);
    return;
  }
  const std::int32_t filas = MapaHEX->HexRows();
  const std::int32_t columnas = MapaHEX->HexColumns();
  radio_mapa = MapaHEX->HexRadius();
  if (filas != filas_mapa || columnas != columnas_mapa) {
    // Cells that still fit stay; the new ones are empty.
    t_tablero tablero = Mapa();
    tablero.resize(filas, std::vector<t_celda>(columnas, CeldaVacia()));
    for (auto& fila : tablero) fila.resize(columnas, CeldaVacia());
    documento.PonerTablero(std::move(tablero));
    filas_mapa = filas;
    columnas_mapa = columnas;
    HistoriaTrasRedimensionar();  // the edits kept name cells of the old size
    PedirFrenteVivo(true);
  }
  MostrarDimensiones();
  MarcarRolesSobreImagen();
  MapaHEX->RefreshMap();
  vivo_->Dibujar();
}

void TfrmMapaGORV::MarcarRolesSobreImagen() {
  for (const auto& fila : Mapa())
    for (const t_celda& celda : fila) {
      if (!EsCeldaDeRol(celda) || celda.altura == altura_vacia) continue;
      const TColor color = celda.contenido == contenido_enemigo  ? color_rojo
                           : celda.contenido == contenido_origen ? color_negro
                                                                 : color_amarillo;
      MapaHEX->MarkCellEdges(QPoint(celda.x + 1, celda.y + 1), color, 3, color, 3, color, 3, color,
                             3, color, 3, color, 3, false);
    }
}

void TfrmMapaGORV::btnImagenFondoClick() {
  const auto fichero = AbrirFichero(dialogos, "Select an Image with the Map to be Modelled",
                                    "Background Image File (545x640)|*.bmp", "*.bmp");
  if (!fichero) return;
  // The dialog left the current directory at the image's folder, where it is read from.
  const QString nombre = QFileInfo(*fichero).fileName();
  // The image view is left before the name changes: with the view on, the new name would be
  // read at once, failing on a bad file, and would lay its grid over a board not sized to it.
  chkVerImagen->setChecked(false);
  MapaHEX->setMapImageName(nombre);
  edImagenFondo->setText(nombre);
}
