// The editing tools: terrain, height, battle role, lethality, the sample, and painting with
// the mouse.
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "colocar.h"
#include "geometria.h"
#include "pinceles.h"
#include "principal.h"

namespace {

// A radio button runs its handler only when it becomes checked.
template <typename Ventana, typename Manejador>
void AlMarcar(QRadioButton* boton, Ventana* ventana, Manejador manejador) {
  // The toggled signal also fires when a button goes off, and when code rather than the user
  // changes it. Dropping the false case means that moving from one button to another runs one
  // handler, the new button's. Passing the window as context ends the connection when the window
  // is destroyed.
  QObject::connect(boton, &QRadioButton::toggled, ventana, [ventana, manejador](bool marcado) {
    if (marcado) (ventana->*manejador)();
  });
}

// Setting a text puts the cursor at its end, and a description longer than the box would then
// show its tail; the cell's "[x,y]" at its start is what must stay in sight.
void MostrarInfoCelda(QLineEdit* linea, const QString& texto) {
  linea->setText(texto);
  linea->setCursorPosition(0);
}

constexpr const char* info_fuera = "No cell here: the click is outside the map's grid";
constexpr const char* info_vacia = "[%1,%2] EMPTY: nothing is painted on this cell yet";

// A group box whose title turns grey while the group is disabled, its frame and the controls
// inside drawn as the window's style draws them: a grey in the group's palette would reach the
// controls inside, and a style sheet would take the window's font from them.
class TituloApagado : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* opcion,
                          QPainter* pintor, const QWidget* control_qt) const override {
    const auto* caja = qstyleoption_cast<const QStyleOptionGroupBox*>(opcion);
    if (control != CC_GroupBox || caja == nullptr || caja->state.testFlag(State_Enabled)) {
      QProxyStyle::drawComplexControl(control, opcion, pintor, control_qt);
      return;
    }
    QStyleOptionGroupBox gris(*caja);
    gris.palette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    gris.textColor = QColor(0x80, 0x80, 0x80);
    QProxyStyle::drawComplexControl(control, &gris, pintor, control_qt);
  }
};

}  // namespace

void TfrmMapaGORV::CrearHerramientas() {
  grbxTipoCelda = Colocar(new QGroupBox("Cell Type", this), 4, 4, 192, 70, "Define terrains type");
  rbtnCeldaNormal = Colocar(new QRadioButton("Normal", grbxTipoCelda), 8, 18, 84, 18,
                            "flat terrain (sand or roads)");
  rbtnCeldaAgua = Colocar(new QRadioButton("Water", grbxTipoCelda), 100, 18, 84, 18);
  rbtnCeldaBosque = Colocar(new QRadioButton("Forest", grbxTipoCelda), 8, 44, 84, 18);
  rbtnCeldaOBSTACULO = Colocar(new QRadioButton("Obstacle", grbxTipoCelda), 100, 44, 84, 18,
                               "the cell cannot go through (artificial obstancle)");

  grbxAltura = Colocar(new QGroupBox(this), 4, 78, 60, 150, "Define heights in the map");
  lblAltura = Colocar(new QLabel("Height", grbxAltura), 6, 8, 50, 16);
  lblValAltura = Colocar(new QLabel("[0]", grbxAltura), 6, 24, 50, 16);
  trAltura = Colocar(new QSlider(Qt::Vertical, grbxAltura), 16, 42, 30, 100, "negative means deep");
  trAltura->setRange(-3, 3);
  trAltura->setPageStep(1);
  trAltura->setInvertedAppearance(true);  // -3 at the top
  // The top is the highest ground: Up, Page Up and the wheel turned up move toward it.
  trAltura->setInvertedControls(true);
  trAltura->setTickPosition(QSlider::TicksBothSides);
  trAltura->setValue(0);

  grbxUnidadesBatalla = Colocar(new QGroupBox("Battle Units", this), 68, 78, 128, 150,
                                "Define Enemy and Own Units, and dangerous cells");
  auto* titulo_apagado = new TituloApagado;
  titulo_apagado->setParent(this);  // made after the group, so deleted after it
  grbxUnidadesBatalla->setStyle(titulo_apagado);
  Colocar(new QLabel("Enemy", grbxUnidadesBatalla), 6, 16, 60, 14);
  rbtnSituacionEnemigo = Colocar(new QRadioButton("Situation", grbxUnidadesBatalla), 10, 30, 110,
                                 18, "Place an enemy in the map");
  rbtnLetalidad = Colocar(new QRadioButton("Lethality", grbxUnidadesBatalla), 10, 50, 110, 18,
                          "select it to define weapons impact zones in the map");
  trLetalidad = Colocar(new QSlider(Qt::Horizontal, grbxUnidadesBatalla), 10, 70, 76, 18,
                        "moving right increase the associated lethality to a cell");
  trLetalidad->setRange(1, 100);
  trLetalidad->setPageStep(1);
  trLetalidad->setTickPosition(QSlider::NoTicks);
  trLetalidad->setValue(50);
  lblLetalidad = Colocar(new QLabel("[ ]", grbxUnidadesBatalla), 88, 70, 36, 18);
  Colocar(new QLabel("Own", grbxUnidadesBatalla), 6, 92, 60, 14);
  rbtnCIAOrigen = Colocar(new QRadioButton("Origin Point", grbxUnidadesBatalla), 10, 106, 110, 18,
                          "Place the problem unit in the map");
  rbtnCIADestino = Colocar(new QRadioButton("Target Point", grbxUnidadesBatalla), 10, 126, 110, 18,
                           "Destination cell that the unit must reach");
  grupo_roles = new QButtonGroup(this);
  for (QRadioButton* boton : {rbtnSituacionEnemigo, rbtnLetalidad, rbtnCIAOrigen, rbtnCIADestino})
    grupo_roles->addButton(boton);

  Colocar(new QLabel("Cell Appearance", this), 4, 234, 192, 14);
  HexaMuestra = new THexMap(this);
  HexaMuestra->move(70, 250);
  HexaMuestra->setHexRadius(30);
  HexaMuestra->setHexColumns(1);
  HexaMuestra->setHexRows(1);
  HexaMuestra->setHex3d(false);
  HexaMuestra->setHexColor(clBtnFace);
  HexaMuestra->setBackColor(clBtnFace);
  HexaMuestra->setLineColor(color_negro);

  AlMarcar(rbtnCeldaNormal, this, &TfrmMapaGORV::rbtnTerrenoClick);
  AlMarcar(rbtnCeldaAgua, this, &TfrmMapaGORV::rbtnTerrenoClick);
  AlMarcar(rbtnCeldaBosque, this, &TfrmMapaGORV::rbtnTerrenoClick);
  AlMarcar(rbtnCeldaOBSTACULO, this, &TfrmMapaGORV::rbtnCeldaOBSTACULOClick);
  AlMarcar(rbtnSituacionEnemigo, this, &TfrmMapaGORV::rbtnSituacionEnemigoClick);
  AlMarcar(rbtnLetalidad, this, &TfrmMapaGORV::rbtnLetalidadClick);
  AlMarcar(rbtnCIAOrigen, this, &TfrmMapaGORV::rbtnCIAOrigenClick);
  AlMarcar(rbtnCIADestino, this, &TfrmMapaGORV::rbtnCIADestinoClick);
  // A track bar runs its handler on every change of position.
  connect(trAltura, &QSlider::valueChanged, this, &TfrmMapaGORV::trAlturaChange);
  connect(trLetalidad, &QSlider::valueChanged, this, &TfrmMapaGORV::trLetalidadChange);
}

// The tool is read from the controls at each call and not stored, so it cannot lag behind them.
// With no terrain checked it is normal ground, and with no role checked it has no content.
t_herramienta TfrmMapaGORV::Herramienta() const {
  t_herramienta h;
  h.tipo = rbtnCeldaAgua->isChecked()        ? tipo_agua
           : rbtnCeldaBosque->isChecked()    ? tipo_bosque
           : rbtnCeldaOBSTACULO->isChecked() ? tipo_obstaculo
                                             : tipo_normal;
  // The slider has its lowest value at the top, so the sign is turned round: the top position, -3,
  // gives height 3 and the bottom one, 3, gives height -3. trAlturaChange applies the same rule.
  h.altura = -trAltura->value();
  h.contenido = rbtnCIAOrigen->isChecked()          ? contenido_origen
                : rbtnCIADestino->isChecked()       ? contenido_destino
                : rbtnLetalidad->isChecked()        ? contenido_impacto
                : rbtnSituacionEnemigo->isChecked() ? contenido_enemigo
                                                    : contenido_ninguno;
  // The lethality is filled in whatever the role; contenido tells whether the cell is an impact.
  h.letalidad = trLetalidad->value();
  return h;
}

void TfrmMapaGORV::DibujarMuestra() {
  // The previous tool's thick outline reached past the hexagon, where no fill covers it.
  HexaMuestra->ClearCells(false);
  HexaMuestra->FillCell(color_relleno, bsSolid, QPoint(1, 1), psSolid, color_contorno,
                        ancho_contorno, true, true);
}

void TfrmMapaGORV::DesmarcarRoles() {
  // An exclusive group never lets its last checked button go on its own.
  grupo_roles->setExclusive(false);
  // Each button that goes off emits toggled(false), which AlMarcar drops, so no role handler runs
  // and the fill and outline stay as the caller set them.
  for (QAbstractButton* boton : grupo_roles->buttons()) boton->setChecked(false);
  // Without this, several roles could be checked together and Herramienta would take the first in
  // its own order.
  grupo_roles->setExclusive(true);
}

void TfrmMapaGORV::rbtnTerrenoClick() {
  color_relleno = ColorTerreno(Herramienta().tipo, 0);
  color_contorno = color_gris;
  ancho_contorno = 1;
  DibujarMuestra();
  trAltura->setEnabled(true);
  lblValAltura->setEnabled(true);
  trAltura->setValue(0);
  DesmarcarRoles();
  grbxUnidadesBatalla->setEnabled(true);
  color_muestra = color_relleno;
  lblLetalidad->setText("[ ]");
}

void TfrmMapaGORV::rbtnCeldaOBSTACULOClick() {
  color_relleno = color_negro;
  color_contorno = color_gris;
  ancho_contorno = 1;
  DibujarMuestra();
  trAltura->setEnabled(false);
  lblValAltura->setEnabled(false);
  trAltura->setValue(0);
  DesmarcarRoles();
  grbxUnidadesBatalla->setEnabled(false);
  lblLetalidad->setText("[ ]");
}

// The role shows in the outline, red and 4 wide, while the fill stays that of the terrain under
// it.
void TfrmMapaGORV::rbtnSituacionEnemigoClick() {
  color_relleno = color_muestra;
  color_contorno = color_rojo;
  ancho_contorno = 4;
  DibujarMuestra();
  lblLetalidad->setText("[ ]");
  // A new enemy starts facing south.
  if (chkMarcarZonaAtaque->isChecked()) rbtn_dir_S->setChecked(true);
}

// An impact replaces the terrain's fill with a colour for its lethality; a slider at 50 shows
// "[50]". color_muestra is left alone, so the terrain's colour comes back when another role is
// picked.
void TfrmMapaGORV::rbtnLetalidadClick() {
  color_relleno = ColorImpacto(trLetalidad->value());
  lblLetalidad->setText("[" + QString::number(trLetalidad->value()) + "]");
  color_contorno = color_gris;
  ancho_contorno = 1;
  DibujarMuestra();
}

void TfrmMapaGORV::rbtnCIAOrigenClick() {
  color_relleno = color_muestra;
  color_contorno = color_negro;
  ancho_contorno = 4;
  DibujarMuestra();
  lblLetalidad->setText("[ ]");
}

void TfrmMapaGORV::rbtnCIADestinoClick() {
  color_relleno = color_muestra;
  color_contorno = color_amarillo;
  ancho_contorno = 4;
  DibujarMuestra();
  lblLetalidad->setText("[ ]");
}

void TfrmMapaGORV::trAlturaChange() {
  const std::int32_t altura = -trAltura->value();
  // With an obstacle or no terrain checked the fill is kept, and just the label and the sample
  // follow the slider. At slider position -2 the label reads "[2]".
  if (rbtnCeldaNormal->isChecked() || rbtnCeldaAgua->isChecked() || rbtnCeldaBosque->isChecked())
    color_relleno = ColorTerreno(Herramienta().tipo, altura);
  lblValAltura->setText("[" + QString::number(altura) + "]");
  color_muestra = color_relleno;
  DibujarMuestra();
}

void TfrmMapaGORV::trLetalidadChange() {
  // Another tool's sample must not turn into an impact. The new position is not lost:
  // rbtnLetalidadClick reads the slider when that tool is chosen.
  if (!rbtnLetalidad->isChecked()) return;
  color_relleno = ColorImpacto(trLetalidad->value());
  lblLetalidad->setText("[" + QString::number(trLetalidad->value()) + "]");
  DibujarMuestra();
}

// Turns a point of the panel into a board cell counted from 0. On false, fila and columna are left
// untouched, so callers must stop there.
bool TfrmMapaGORV::CeldaDelTablero(int x, int y, std::int32_t& fila, std::int32_t& columna) const {
  const QPoint celda = MapaHEX->ConvertCoords(QPoint(x, y), 1);
  if (celda.x() < 1 || celda.y() < 1) return false;
  // A point past the last row or column counts as the last one: with 10 rows, control row 12 gives
  // min(11, 9) = 9. This keeps the index valid for mapa.
  fila = std::min(celda.y() - 1, filas_mapa - 1);
  columna = std::min(celda.x() - 1, columnas_mapa - 1);
  return true;
}

// Takes a cell in the control's numbering, from 1. The flag that DibujarCelda passes as true for
// the plain map is off here while the background image shows.
void TfrmMapaGORV::PintarConHerramienta(QPoint celda_control, bool refrescar) {
  MapaHEX->FillCell(color_relleno, bsSolid, celda_control, psSolid, color_contorno, ancho_contorno,
                    !chkVerImagen->isChecked(), refrescar);
}

std::vector<QPoint> TfrmMapaGORV::CeldasDelTrazo(QPoint celda_control) const {
  std::vector<QPoint> celdas{celda_control};
  const std::int32_t fila = celda_control.y() - 1, columna = celda_control.x() - 1;
  if (fila < 0 || fila >= filas_mapa || columna < 0 || columna >= columnas_mapa) return celdas;
  for (std::int32_t f = fila - 1; f <= fila + 1; ++f)
    for (std::int32_t c = columna - 1; c <= columna + 1; ++c)
      if ((f != fila || c != columna) && EsVecina(fila, columna, f, c, filas_mapa, columnas_mapa))
        celdas.emplace_back(c + 1, f + 1);
  // The roles one cell further, whose thick outlines reach onto the cells beside this one.
  const t_tablero& tablero = Mapa();
  for (std::int32_t f = fila - 2; f <= fila + 2; ++f)
    for (std::int32_t c = columna - 2; c <= columna + 2; ++c) {
      if (f < 0 || f >= filas_mapa || c < 0 || c >= columnas_mapa || (f == fila && c == columna) ||
          EsVecina(fila, columna, f, c, filas_mapa, columnas_mapa) || !EsCeldaDeRol(tablero[f][c]))
        continue;
      const bool mas_alla = std::ranges::any_of(celdas.begin() + 1, celdas.end(), [&](QPoint v) {
        return EsVecina(v.y() - 1, v.x() - 1, f, c, filas_mapa, columnas_mapa);
      });
      if (mas_alla) celdas.emplace_back(c + 1, f + 1);
    }
  return celdas;
}

void TfrmMapaGORV::PintarTrazo(QPoint celda_control, bool era_rol) {
  if (chkVerImagen->isChecked()) return;  // over the image the roles are marked on their own
  const std::vector<QPoint> celdas = CeldasDelTrazo(celda_control);
  const std::int32_t fila = celda_control.y() - 1, columna = celda_control.x() - 1;
  const auto vecina = [&](QPoint celda) {
    return EsVecina(fila, columna, celda.y() - 1, celda.x() - 1, filas_mapa, columnas_mapa);
  };
  // A role's thick outline lay half over the cells beside it, and beyond the grid's edge or on
  // unpainted cells over what no cell covers: the bare grid goes back round it, and the cells
  // beside it are drawn again from the board, under the new cell.
  if (era_rol) {
    MapaHEX->ClearCellsAround({celda_control}, false);
    for (std::size_t k = 1; k < celdas.size(); ++k)
      if (vecina(celdas[k])) dibujo_->DibujarCeldaEn(celdas[k].y() - 1, celdas[k].x() - 1);
  }
  PintarConHerramienta(celda_control, false);
  // The new cell's fill covered half the thick outlines of the roles beside it, and the cells
  // drawn again those of the roles beyond them: they go on top again, the new cell among them
  // when it is one, in the board's order as a fresh load draws them.
  std::vector<QPoint> roles;
  const bool dentro = fila >= 0 && fila < filas_mapa && columna >= 0 && columna < columnas_mapa;
  for (std::size_t k = dentro ? 0 : 1; k < celdas.size(); ++k)
    if ((k == 0 || era_rol || vecina(celdas[k])) &&
        EsCeldaDeRol(Mapa()[celdas[k].y() - 1][celdas[k].x() - 1]))
      roles.push_back(celdas[k]);
  std::ranges::sort(roles, {}, [](QPoint c) { return std::pair(c.y(), c.x()); });
  for (const QPoint& celda : roles) dibujo_->DibujarCeldaEn(celda.y() - 1, celda.x() - 1);
  MapaHEX->RefreshMap();
}

void TfrmMapaGORV::PanelMapaMouseDown(Qt::MouseButton, Qt::MouseButtons, int x, int y) {
  CerrarTrazo();
  std::int32_t fila = 0, columna = 0;
  const bool en_celda = CeldaDelTablero(x, y, fila, columna);
  if (chkModoInfo->isChecked()) {
    // A click that shows nothing says why; on a painted cell, what the cell holds.
    const t_celda* celda = en_celda ? &Mapa()[fila][columna] : nullptr;
    MostrarInfoCelda(txtInfoCelda, celda == nullptr                 ? QString(info_fuera)
                                   : celda->altura == altura_vacia
                                       ? QString(info_vacia).arg(columna).arg(fila)
                                       : QString::fromStdString(TextoInfoCelda(*celda)));
    return;
  }
  if (!en_celda) return;
  const t_herramienta herramienta = Herramienta();
  const QPoint celda = MapaHEX->ConvertCoords(QPoint(x, y), 1);
  const bool era_rol = EsCeldaDeRol(Mapa()[fila][columna]);
  historia_->Preparar(CeldasDelTrazo(celda), [&] { PintarTrazo(celda, era_rol); });
  const t_gesto gesto = PincelDe(herramienta, chkMarcarZonaAtaque->isChecked())
                            .PulsarEn(documento, fila, columna, herramienta);
  historia_->Olvidar();
  if (!gesto.rechazo.empty()) {
    dialogos.Mensaje(QString::fromStdString(gesto.rechazo));
    return;
  }
  if (gesto.estampar) EstamparPlantilla(fila, columna);
}

void TfrmMapaGORV::PanelMapaMouseMove(Qt::MouseButtons botones, int x, int y) {
  std::int32_t fila = 0, columna = 0;
  if (!CeldaDelTablero(x, y, fila, columna)) return;
  const bool arrastrando = botones.testFlag(Qt::LeftButton);
  if (!arrastrando) {
    CerrarTrazo();
    MostrarInfoCelda(txtInfoCelda, QString::fromStdString(TextoInfoCelda(Mapa()[fila][columna])));
  }
  if (arrastrando && !chkModoInfo->isChecked()) {
    const t_herramienta herramienta = Herramienta();
    const QPoint celda = MapaHEX->ConvertCoords(zoom_->DentroDelPanel(QPoint(x, y)), 1);
    const std::vector<QPoint> celdas = CeldasDelTrazo(celda);
    // Off the board the clamped point has no cell of its own, and no neighbours either.
    const bool era_rol = celdas.size() > 1 && EsCeldaDeRol(Mapa()[celda.y() - 1][celda.x() - 1]);
    historia_->Preparar(celdas, [&] { PintarTrazo(celda, era_rol); });
    const t_gesto gesto = PincelDe(herramienta, chkMarcarZonaAtaque->isChecked())
                              .ArrastrarEn(documento, fila, columna, herramienta);
    historia_->Olvidar();
    if (!gesto.rechazo.empty()) {
      dialogos.Mensaje(QString::fromStdString(gesto.rechazo));
      return;
    }
  }
  if (Mapa()[fila][columna].altura == altura_vacia) MostrarInfoCelda(txtInfoCelda, "EMPTY");
}

void TfrmMapaGORV::PanelMapaMouseUp() {
  CerrarTrazo();
}

void TfrmMapaGORV::btnTodoMapaIgualClick() {
  if (chkModoInfo->isChecked()) {
    dialogos.Mensaje("Info Mode. The Map cannot be edited");
    return;
  }
  if (rbtnCIAOrigen->isChecked()) {
    dialogos.Mensaje("Just an Origin cell can be defined");
    return;
  }
  if (rbtnCIADestino->isChecked()) {
    dialogos.Mensaje("Just a Destination cell can be defined");
    return;
  }
  CerrarTrazo();
  const auto pintar = [this] {
    for (std::int32_t fila = 0; fila < filas_mapa; ++fila)
      for (std::int32_t columna = 0; columna < columnas_mapa; ++columna)
        PintarConHerramienta(QPoint(columna + 1, fila + 1), false);
    MapaHEX->RefreshMap();
  };
  Registrar(CambiosTodoMapa(Mapa(), Herramienta()), TodasLasCeldas(), pintar, false);
}
