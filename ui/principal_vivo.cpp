// The live front: while "Live Front" is checked, each change of the board asks for the exact
// front of the board as it is now; its routes are drawn on a layer over the map, its costs in
// the line under the map, and the front plot's exact overlay follows it.
#include <algorithm>

#include "calculo_vivo.h"
#include "capa_frente_vivo.h"
#include "colocar.h"
#include "principal.h"

void TfrmMapaGORV::CrearFrenteVivo() {
  chkFrenteVivo = Colocar(new QCheckBox("Live Front", this), 838, 33, 72, 18,
                          "Check it to see the map's optimal routes, and what the fastest and the "
                          "safest cost, computed again after every edit");
  capaFrenteVivo = new TCapaFrenteVivo(PanelMapa);
  capaFrenteVivo->setGeometry(PanelMapa->rect());
  capaFrenteVivo->hide();
  // The window has no row to spare under the map panel: the line lies in the panel, under the
  // grid where the grid leaves room, and lets the mouse through to the map.
  txtFrenteVivo = new QLineEdit(PanelMapa);
  txtFrenteVivo->setReadOnly(true);
  txtFrenteVivo->setAttribute(Qt::WA_TransparentForMouseEvents);
  txtFrenteVivo->setFocusPolicy(Qt::NoFocus);
  txtFrenteVivo->hide();
  calculo_vivo = new TCalculoFrenteVivo(this);
  connect(chkFrenteVivo, &QCheckBox::toggled, this, &TfrmMapaGORV::chkFrenteVivoClick);
  connect(calculo_vivo, &TCalculoFrenteVivo::Calculado, this, &TfrmMapaGORV::MostrarFrenteVivo);
  // Every change of the board the history keeps, undone and redone too, asks for its front.
  documento.AlCambiar({}, [this](const t_aviso_cambio& aviso) {
    if (!aviso.nueva || aviso.edicion != 0) PedirFrenteVivo();
  });
}

void TfrmMapaGORV::ColocarLineaFrenteVivo() {
  constexpr int alto = 22;
  const int debajo = MapaHEX->height() + 3;
  const int y = std::clamp(debajo, 1, PanelMapa->height() - alto - 1);
  txtFrenteVivo->setGeometry(1, y, PanelMapa->width() - 2, alto);
  // Over the last row of the largest grid the cells show through it.
  QPalette colores = palette();
  QColor fondo = colores.color(QPalette::Base);
  fondo.setAlpha(y < debajo ? 170 : 255);
  colores.setColor(QPalette::Base, fondo);
  txtFrenteVivo->setPalette(colores);
}

bool TfrmMapaGORV::FrenteVivoPendiente() const {
  return calculo_vivo->Pendiente();
}

void TfrmMapaGORV::chkFrenteVivoClick() {
  frente_vivo = {};
  capaFrenteVivo->PonerRutas({});
  txtFrenteVivo->clear();
  if (chkFrenteVivo->isChecked()) {
    capaFrenteVivo->raise();
    capaFrenteVivo->show();
    ColocarLineaFrenteVivo();
    txtFrenteVivo->raise();
    txtFrenteVivo->show();
    PedirFrenteVivo();
    return;
  }
  calculo_vivo->Olvidar();
  capaFrenteVivo->hide();
  txtFrenteVivo->hide();
  if (frmFrente != nullptr) frmFrente->PonerFrenteVivo(false);
}

void TfrmMapaGORV::PedirFrenteVivo(bool tablero_nuevo) {
  if (!chkFrenteVivo->isChecked()) return;
  if (tablero_nuevo) {
    capaFrenteVivo->PonerRutas({});
    txtFrenteVivo->clear();
    ColocarLineaFrenteVivo();
  }
  calculo_vivo->Pedir(Mapa(), filas_mapa, columnas_mapa, configuracion);
}

void TfrmMapaGORV::MostrarFrenteVivo(const t_frente_vivo& frente) {
  if (!chkFrenteVivo->isChecked()) return;
  frente_vivo = frente;
  DibujarFrenteVivo();
  txtFrenteVivo->setText(QString::fromStdString(TextoFrenteVivo(frente)));
  txtFrenteVivo->setCursorPosition(0);
  GraficoConFrenteVivo();
  emit FrenteVivoMostrado();
}

void TfrmMapaGORV::DibujarFrenteVivo() {
  if (!chkFrenteVivo->isChecked()) return;
  std::vector<t_ruta_dibujada> rutas;
  const std::size_t n = frente_vivo.soluciones.size();
  for (std::size_t k = 0; k < n; ++k) {
    const t_solucion& s = frente_vivo.soluciones[k];
    t_ruta_dibujada ruta{{}, ColorQt(ColorRuta(k, n))};
    for (const t_celda& c : s.camino)
      ruta.centros.push_back(MapaHEX->ConvertCoords(QPoint(c.x + 1, c.y + 1), 0));
    rutas.push_back(std::move(ruta));
  }
  capaFrenteVivo->PonerRutas(std::move(rutas));
  ColocarLineaFrenteVivo();  // the grid may have changed size under it
}

void TfrmMapaGORV::GraficoConFrenteVivo() {
  if (frmFrente == nullptr) return;
  std::vector<QPointF> puntos;
  for (const t_solucion& s : frente_vivo.soluciones) puntos.emplace_back(s.ff, s.fs);
  frmFrente->PonerFrenteVivo(true, puntos, txtFrenteVivo->text());
}
