#include "dibujo_ventana.h"

#include <QFileInfo>
#include <QWidget>

#include "colocar.h"
#include "editor_modelo.h"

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

// An unpainted cell shows the bare grid, unless a template's impact landed on it: the board
// holds the impact, and so its picture shows it.
bool SeDibuja(const t_celda& celda) {
  return celda.altura != altura_vacia || celda.contenido == contenido_impacto;
}

// The board's cell as drawn: an unpainted cell keeps the zero coordinates of a cleared one, so
// its place on the board says where it lies.
t_celda EnSuSitio(const t_tablero& tablero, std::size_t fila, std::size_t columna) {
  t_celda celda = tablero[fila][columna];
  if (celda.altura == altura_vacia) {
    celda.x = std::int32_t(columna);
    celda.y = std::int32_t(fila);
  }
  return celda;
}

}  // namespace

TDibujoVentana::TDibujoVentana(TEntornoVentana& entorno, t_controles_dibujo& controles)
    : entorno_(entorno), c_(controles) {
  QWidget* ventana = &entorno_.Ventana();
  c_.btnImagenFondo = Colocar(new QPushButton("IMG", ventana), 204, 4, 36, 22,
                              "Select a real map image to be modelled (545x640)");
  c_.edImagenFondo = Colocar(new QLineEdit(ventana), 244, 4, 110, 22);
  c_.edImagenFondo->setReadOnly(true);
  c_.chkVerImagen = Colocar(new QCheckBox("See Image", ventana), 360, 6, 80, 18,
                            "Check it to see the real map image");
}

void TDibujoVentana::DibujarCelda(const t_celda& celda) {
  if (!SeDibuja(celda)) return;
  THexMap& mapa = entorno_.Vista();
  if (VerImagen()) {
    // Over the image only the impacts show, by their edges; the other fills are not drawn.
    if (celda.contenido == contenido_impacto)
      mapa.MarkCellEdges(QPoint(celda.x + 1, celda.y + 1), color_gris, 1, color_gris, 1,
                         color_gris, 1, color_gris, 1, color_gris, 1, color_gris, 1, false);
    return;
  }
  const TCellFill r = RellenoDe(celda);
  mapa.FillCell(r.FillColor, r.BrushStyle, r.Cell, r.PenStyle, r.PenColor, r.PenWidth, true,
                false);
}

void TDibujoVentana::DibujarTodas() {
  THexMap& mapa = entorno_.Vista();
  mapa.BeginDrawing();
  const t_tablero& tablero = entorno_.Mapa();
  if (VerImagen()) {
    for (std::size_t f = 0; f < tablero.size(); ++f)
      for (std::size_t c = 0; c < tablero[f].size(); ++c)
        if (!EsCeldaDeRol(tablero[f][c])) DibujarCelda(EnSuSitio(tablero, f, c));
    DibujarRoles();
  } else {
    // All the fills in one call, in the order the cells are drawn one by one: the map control
    // paints a whole map on several cores.
    std::vector<TCellFill> rellenos;
    for (const bool roles : {false, true})
      for (std::size_t f = 0; f < tablero.size(); ++f)
        for (std::size_t c = 0; c < tablero[f].size(); ++c)
          if (EsCeldaDeRol(tablero[f][c]) == roles && SeDibuja(tablero[f][c]))
            rellenos.push_back(RellenoDe(EnSuSitio(tablero, f, c)));
    mapa.FillCells(rellenos, false);
  }
  mapa.EndDrawing();
}

void TDibujoVentana::DibujarCeldaEn(std::int32_t fila, std::int32_t columna) {
  DibujarCelda(EnSuSitio(entorno_.Mapa(), std::size_t(fila), std::size_t(columna)));
}

void TDibujoVentana::DibujarRoles() {
  for (const auto& fila : entorno_.Mapa())
    for (const t_celda& celda : fila)
      if (EsCeldaDeRol(celda)) DibujarCelda(celda);
}

void TDibujoVentana::RedibujarCeldas() {
  if (VerImagen()) {
    c_.chkVerImagen->setChecked(false);  // its handler draws the plain map
    return;
  }
  DibujarMapaLimpio();
}

void TDibujoVentana::DibujarMapaLimpio() {
  // The 2-pixel outlines of paths and the marks reach past their cells, onto empty cells and
  // the background round the grid, which no cell's fill covers: the grid is put back bare
  // first, so the map looks as it did before anything was drawn over it.
  THexMap& mapa = entorno_.Vista();
  mapa.ClearCells(false);
  DibujarTodas();
  if (VerImagen()) MarcarRolesSobreImagen();
  mapa.RefreshMap();
}

bool TDibujoVentana::CambiarVista() {
  THexMap& mapa = entorno_.Vista();
  if (!VerImagen()) {
    mapa.setNoMapImage(true);
    DibujarMapaLimpio();
    return true;
  }
  if (mapa.MapImageName().isEmpty()) return false;
  try {
    mapa.setNoMapImage(false);
  } catch (const std::exception& error) {
    // Unticked, its handler draws the plain map again, so that later edits show; the map
    // control holds the plain grid still, since the image never came to be drawn.
    c_.chkVerImagen->setChecked(false);
    entorno_.Fallo(error);
    return false;
  }
  entorno_.TomarRejillaDeVista();
  MarcarRolesSobreImagen();
  mapa.RefreshMap();
  return true;
}

void TDibujoVentana::MarcarRolesSobreImagen() {
  THexMap& mapa = entorno_.Vista();
  for (const auto& fila : entorno_.Mapa())
    for (const t_celda& celda : fila) {
      if (!EsCeldaDeRol(celda) || celda.altura == altura_vacia) continue;
      const TColor color = celda.contenido == contenido_enemigo  ? color_rojo
                           : celda.contenido == contenido_origen ? color_negro
                                                                 : color_amarillo;
      mapa.MarkCellEdges(QPoint(celda.x + 1, celda.y + 1), color, 3, color, 3, color, 3, color, 3,
                         color, 3, color, 3, false);
    }
}

void TDibujoVentana::ElegirImagen() {
  const auto fichero =
      AbrirFichero(entorno_.Cuadros(), "Select an Image with the Map to be Modelled",
                   "Background Image File (545x640)|*.bmp", "*.bmp");
  if (!fichero) return;
  // The dialog left the current directory at the image's folder, where it is read from.
  const QString nombre = QFileInfo(*fichero).fileName();
  // The image view is left before the name changes: with the view on, the new name would be
  // read at once, failing on a bad file, and would lay its grid over a board not sized to it.
  c_.chkVerImagen->setChecked(false);
  entorno_.Vista().setMapImageName(nombre);
  c_.edImagenFondo->setText(nombre);
}
