#include "vivo_ventana.h"

#include <algorithm>

#include "calculo_vivo.h"
#include "capa_frente_vivo.h"
#include "colocar.h"

TVivoVentana::TVivoVentana(TEntornoVentana& entorno, t_controles_vivo& controles, QFrame& panel,
                           TfrmFrente*& grafico)
    : entorno_(entorno), c_(controles), panel_(panel), grafico_(grafico) {
  // In the left column's free room under "Undo" and "Redo": the row above the solutions list
  // names the listed file.
  c_.chkFrenteVivo = Colocar(new QCheckBox("Live Front", &entorno_.Ventana()), 4, 614, 192, 18,
                             "Check it to see the map's optimal routes, and what the fastest and "
                             "the safest cost, computed again after every edit");
  c_.capaFrenteVivo = new TCapaFrenteVivo(&panel_);
  c_.capaFrenteVivo->setGeometry(panel_.rect());
  c_.capaFrenteVivo->hide();
  // The window has no row to spare under the map panel: the line lies in the panel, under the
  // grid where the grid leaves room, and lets the mouse through to the map.
  c_.txtFrenteVivo = new QLineEdit(&panel_);
  c_.txtFrenteVivo->setReadOnly(true);
  c_.txtFrenteVivo->setAttribute(Qt::WA_TransparentForMouseEvents);
  c_.txtFrenteVivo->setFocusPolicy(Qt::NoFocus);
  c_.txtFrenteVivo->hide();
  calculo_ = new TCalculoFrenteVivo(&entorno_.Ventana());
  // Every change of the board the history keeps, undone and redone too, asks for its front.
  entorno_.DocumentoEditado().AlCambiar({}, [this](const t_aviso_cambio& aviso) {
    if (!aviso.nueva || aviso.edicion != 0) Pedir();
  });
}

void TVivoVentana::ColocarLinea() {
  // Under the grid, or at the panel's foot when the map reaches further (zoomed in): the map
  // is fitted above the strip the window keeps for the line.
  const THexMap& mapa = entorno_.Vista();
  const int fondo = std::min(mapa.y() + mapa.height(), panel_.height() - reserva_linea);
  c_.txtFrenteVivo->setGeometry(1, fondo + 3, panel_.width() - 2, alto_linea);
  c_.txtFrenteVivo->setPalette(entorno_.Ventana().palette());
  c_.txtFrenteVivo->setVisible(c_.chkFrenteVivo->isChecked());
}

bool TVivoVentana::Pendiente() const {
  return calculo_->Pendiente();
}

void TVivoVentana::Marcar() {
  frente_vivo_ = {};
  c_.capaFrenteVivo->PonerRutas({});
  c_.txtFrenteVivo->clear();
  if (c_.chkFrenteVivo->isChecked()) {
    c_.capaFrenteVivo->raise();
    c_.capaFrenteVivo->show();
    c_.txtFrenteVivo->raise();
    ColocarLinea();
    Pedir();
    return;
  }
  calculo_->Olvidar();
  c_.capaFrenteVivo->hide();
  c_.txtFrenteVivo->hide();
  if (grafico_ != nullptr) grafico_->PonerFrenteVivo(false);
}

void TVivoVentana::Pedir(bool tablero_nuevo) {
  if (!c_.chkFrenteVivo->isChecked()) return;
  if (tablero_nuevo) {
    c_.capaFrenteVivo->PonerRutas({});
    c_.txtFrenteVivo->clear();
      ColocarLinea();
  }
  calculo_->Pedir(entorno_.Mapa(), entorno_.FilasMapa(), entorno_.ColumnasMapa(),
                  entorno_.Configuracion());
}

bool TVivoVentana::Mostrar(const t_frente_vivo& frente) {
  if (!c_.chkFrenteVivo->isChecked()) return false;
  frente_vivo_ = frente;
  Dibujar();
  c_.txtFrenteVivo->setText(QString::fromStdString(TextoFrenteVivo(frente)));
  c_.txtFrenteVivo->setCursorPosition(0);
  AlGrafico();
  return true;
}

void TVivoVentana::Dibujar() {
  if (!c_.chkFrenteVivo->isChecked()) return;
  THexMap& mapa = entorno_.Vista();
  std::vector<t_ruta_dibujada> rutas;
  const std::size_t n = frente_vivo_.soluciones.size();
  for (std::size_t k = 0; k < n; ++k) {
    const t_solucion& s = frente_vivo_.soluciones[k];
    t_ruta_dibujada ruta{{}, ColorQt(ColorRuta(k, n))};
    for (const t_celda& c : s.camino)
      ruta.centros.push_back(
          mapa.mapTo(&panel_, mapa.WidgetPoint(mapa.ConvertCoords(QPoint(c.x + 1, c.y + 1), 0))));
    rutas.push_back(std::move(ruta));
  }
  c_.capaFrenteVivo->PonerRutas(std::move(rutas));
  ColocarLinea();  // the grid may have changed size under it
}

void TVivoVentana::AlGrafico() {
  if (grafico_ == nullptr) return;
  std::vector<QPointF> puntos;
  for (const t_solucion& s : frente_vivo_.soluciones) puntos.emplace_back(s.ff, s.fs);
  grafico_->PonerFrenteVivo(true, puntos, c_.txtFrenteVivo->text());
}
