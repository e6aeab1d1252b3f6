#include "grafico_frente.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A click this close to a point (in pixels) picks it.
constexpr double radio_pulsacion = 6.0;
// Points are kept this far inside the frame so none sits on an axis line.
constexpr double holgura_interior = 8.0;
constexpr int longitud_marca = 4;
constexpr int separacion = 4;
constexpr int margen_exterior = 6;

const QColor color_solucion(40, 90, 170);
const QColor color_seleccion(210, 30, 30);
const QColor color_exacto(225, 120, 0);
const QColor color_rejilla(225, 225, 225);

bool Finito(const QPointF& p) {
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Where `valor` falls between the ends of the scale, 0 at the minimum and 1 at the maximum. The
// halves keep the difference finite for scales spanning most of the double range.
double Fraccion(double valor, const t_escala_eje& e) {
  return (valor / 2 - e.minimo / 2) / (e.maximo / 2 - e.minimo / 2);
}

// The ticks of a scale, from its minimum to its maximum.
std::vector<double> Marcas(const t_escala_eje& e) {
  std::vector<double> marcas;
  const double n = std::round((e.maximo / 2 - e.minimo / 2) / e.paso * 2);
  if (!std::isfinite(n) || n < 1 || n > 1000) return {e.minimo, e.maximo};
  for (int i = 0; i <= int(n); ++i)
    marcas.push_back(i == int(n) ? e.maximo : e.minimo + i * e.paso);
  return marcas;
}

}  // namespace

t_escala_eje EscalaLegible(double minimo, double maximo, int marcas) {
  marcas = std::max(marcas, 1);
  if (!std::isfinite(minimo) && !std::isfinite(maximo)) {
    minimo = 0;
    maximo = 1;
  } else if (!std::isfinite(minimo)) {
    minimo = maximo;
  } else if (!std::isfinite(maximo)) {
    maximo = minimo;
  }
  if (minimo > maximo) std::swap(minimo, maximo);
  // A span the doubles cannot split into ticks is widened around its centre.
  const double mayor = std::max(std::abs(minimo), std::abs(maximo));
  if (maximo - minimo <= mayor * 1e-9) {
    const double centro = minimo / 2 + maximo / 2;
    const double holgura = centro != 0 ? std::abs(centro) * 0.1 : 1.0;
    minimo = centro - holgura;
    maximo = centro + holgura;
  }
  const double bruto = (maximo / marcas - minimo / marcas);
  const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
  const double relativo = bruto / potencia;
  const double factor = relativo <= 1 ? 1 : relativo <= 2 ? 2 : relativo <= 5 ? 5 : 10;
  const double paso = factor * potencia;
  double bajo = std::floor(minimo / paso) * paso;
  double alto = std::ceil(maximo / paso) * paso;
  if (!std::isfinite(paso) || paso <= 0 || !std::isfinite(bajo) || !std::isfinite(alto))
    return {minimo, maximo, (maximo / 2 - minimo / 2) * 2 / marcas};
  // Rounding of the products may leave an end just inside the range.
  if (bajo > minimo) bajo -= paso;
  if (alto < maximo) alto += paso;
  if (alto <= bajo) alto = bajo + paso;
  return {bajo, alto, paso};
}

QString EtiquetaMarca(double valor, double paso) {
  if (std::abs(valor) < std::abs(paso) * 1e-6) return "0";
  const double mayor = std::max(std::abs(valor), std::abs(paso));
  if (mayor >= 1e6 || std::abs(paso) < 1e-4) {
    const int cifras =
        int(std::floor(std::log10(mayor)) - std::floor(std::log10(std::abs(paso)))) + 1;
    return QString::number(valor, 'g', std::clamp(cifras, 1, 15));
  }
  const int decimales = paso >= 1 ? 0 : int(std::ceil(-std::log10(paso) - 1e-9));
  return QString::number(valor, 'f', decimales);
}

TGraficoFrente::TGraficoFrente(QWidget* parent) : QWidget(parent) {
  setMinimumSize(minimumSizeHint());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TGraficoFrente::PonerSoluciones(const std::vector<QPointF>& puntos) {
  soluciones = puntos;
  seleccionado = -1;
  Reescalar();
}

void TGraficoFrente::PonerFrenteExacto(const std::vector<QPointF>& puntos) {
  frente_exacto = puntos;
  Reescalar();
}

void TGraficoFrente::Seleccionar(int indice) {
  seleccionado = indice >= 0 && indice < int(soluciones.size()) ? indice : -1;
  update();
}

void TGraficoFrente::Reescalar() {
  double x_min = std::numeric_limits<double>::infinity(), x_max = -x_min;
  double y_min = x_min, y_max = -x_min;
  for (const auto* conjunto : {&soluciones, &frente_exacto})
    for (const QPointF& p : *conjunto) {
      if (!Finito(p)) continue;
      x_min = std::min(x_min, p.x());
      x_max = std::max(x_max, p.x());
      y_min = std::min(y_min, p.y());
      y_max = std::max(y_max, p.y());
    }
  // With nothing to show, the axes still show a plain 0 to 1 range.
  if (x_min > x_max) x_min = y_min = 0, x_max = y_max = 1;
  escala_x = EscalaLegible(x_min, x_max);
  escala_y = EscalaLegible(y_min, y_max);
  update();
}

QRectF TGraficoFrente::AreaDibujo() const {
  const QFontMetrics fm = fontMetrics();
  int ancho_etiquetas = 0;
  for (double v : Marcas(escala_y))
    ancho_etiquetas =
        std::max(ancho_etiquetas, fm.horizontalAdvance(EtiquetaMarca(v, escala_y.paso)));
  const QString ultima_x = EtiquetaMarca(escala_x.maximo, escala_x.paso);
  const int izquierda =
      margen_exterior + fm.height() + separacion + ancho_etiquetas + separacion + longitud_marca;
  const int abajo =
      longitud_marca + separacion + fm.height() + separacion + fm.height() + margen_exterior;
  const int arriba = margen_exterior + fm.height() / 2;
  const int derecha = margen_exterior + fm.horizontalAdvance(ultima_x) / 2;
  const QRectF area(izquierda, arriba, width() - izquierda - derecha, height() - arriba - abajo);
  // Too small a widget for the labels: the frame takes nearly all of it.
  if (area.width() < 2 * holgura_interior + 4 || area.height() < 2 * holgura_interior + 4)
    return QRectF(rect()).adjusted(1, 1, -1, -1);
  return area;
}

QPointF TGraficoFrente::APixel(const QPointF& punto) const {
  return APixel(punto, AreaDibujo());
}

QPointF TGraficoFrente::APixel(const QPointF& punto, const QRectF& area) const {
  const double h = std::min(holgura_interior, std::min(area.width(), area.height()) / 4);
  const QRectF interior = area.adjusted(h, h, -h, -h);
  return QPointF(interior.left() + Fraccion(punto.x(), escala_x) * interior.width(),
                 interior.bottom() - Fraccion(punto.y(), escala_y) * interior.height());
}

QPoint TGraficoFrente::PosicionDe(int indice) const {
  if (indice < 0 || indice >= int(soluciones.size()) || !Finito(soluciones[indice]))
    return QPoint(-1, -1);
  return APixel(soluciones[indice]).toPoint();
}

int TGraficoFrente::MasCercano(const QPointF& pixel) const {
  const QRectF area = AreaDibujo();
  int mejor = -1;
  double mejor_distancia = radio_pulsacion * radio_pulsacion + 1e-9;
  for (int i = 0; i < int(soluciones.size()); ++i) {
    if (!Finito(soluciones[i])) continue;
    // Measured from the pixel PosicionDe gives, so a click there always hits that point.
    const QPointF d = QPointF(APixel(soluciones[i], area).toPoint()) - pixel;
    const double distancia = d.x() * d.x() + d.y() * d.y();
    // Strictly nearer only: of points drawn on the same pixel the first one wins.
    if (distancia < mejor_distancia) {
      mejor = i;
      mejor_distancia = distancia;
    }
  }
  return mejor;
}

void TGraficoFrente::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(evento);
    return;
  }
  const int indice = MasCercano(evento->position());
  if (indice < 0) return;
  Seleccionar(indice);
  emit PuntoPulsado(indice);
}

void TGraficoFrente::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const QRectF area = AreaDibujo();
  const QFontMetrics fm = fontMetrics();
  const auto marcas_x = Marcas(escala_x);
  const auto marcas_y = Marcas(escala_y);

  // Grid, ticks and their labels.
  for (double v : marcas_x) {
    const double x = APixel(QPointF(v, escala_y.minimo), area).x();
    p.setPen(color_rejilla);
    p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    p.setPen(Qt::black);
    p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + longitud_marca));
    const QString texto = EtiquetaMarca(v, escala_x.paso);
    p.drawText(QPointF(x - fm.horizontalAdvance(texto) / 2.0,
                       area.bottom() + longitud_marca + separacion + fm.ascent()),
               texto);
  }
  for (double v : marcas_y) {
    const double y = APixel(QPointF(escala_x.minimo, v), area).y();
    p.setPen(color_rejilla);
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(Qt::black);
    p.drawLine(QPointF(area.left() - longitud_marca, y), QPointF(area.left(), y));
    const QString texto = EtiquetaMarca(v, escala_y.paso);
    p.drawText(QPointF(area.left() - longitud_marca - separacion - fm.horizontalAdvance(texto),
                       y + (fm.ascent() - fm.descent()) / 2.0),
               texto);
  }
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(area);

  // Axis titles: ff along the bottom, fs up the left side.
  const QString titulo_x = "Ff Cost";
  p.drawText(QPointF(area.center().x() - fm.horizontalAdvance(titulo_x) / 2.0,
                     height() - margen_exterior - fm.descent()),
             titulo_x);
  const QString titulo_y = "Fs Cost";
  p.save();
  p.translate(margen_exterior + fm.ascent(),
              area.center().y() + fm.horizontalAdvance(titulo_y) / 2.0);
  p.rotate(-90);
  p.drawText(QPointF(0, 0), titulo_y);
  p.restore();

  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(area);

  // The true front: hollow markers on the staircase bounding the region it dominates.
  std::vector<QPointF> exacto;
  for (const QPointF& q : frente_exacto)
    if (Finito(q)) exacto.push_back(q);
  std::sort(exacto.begin(), exacto.end(), [](const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() > b.y());
  });
  if (!exacto.empty()) {
    QPainterPath escalera(APixel(exacto.front(), area));
    for (std::size_t i = 1; i < exacto.size(); ++i) {
      escalera.lineTo(APixel(QPointF(exacto[i].x(), exacto[i - 1].y()), area));
      escalera.lineTo(APixel(exacto[i], area));
    }
    p.setPen(QPen(color_exacto, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(escalera);
    for (const QPointF& q : exacto) p.drawEllipse(APixel(q, area), 5.0, 5.0);
  }

  p.setPen(QPen(color_solucion.darker(140), 1));
  p.setBrush(color_solucion);
  for (const QPointF& q : soluciones)
    if (Finito(q)) p.drawEllipse(APixel(q, area), 4.0, 4.0);

  // The selected solution last, so nothing covers it.
  if (seleccionado >= 0 && Finito(soluciones[seleccionado])) {
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(color_seleccion);
    p.drawEllipse(APixel(soluciones[seleccionado], area), 6.0, 6.0);
  }
}
