#include "grafico_frente.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <limits>

namespace {

// A click this close to a point (in pixels) picks it.
constexpr double radio_pulsacion = 6.0;
// A press that moves further than this (in pixels, across plus down) is a drag, not a click.
constexpr int umbral_arrastre = 5;
// Each notch of the wheel shows this part of the range (forwards), or its inverse (backwards).
constexpr double factor_rueda = 0.8;
// The least part of the whole range a zoom shows.
constexpr double ampliacion_maxima = 1e-4;
// Points are kept this far inside the frame so none sits on an axis line.
constexpr double holgura_interior = 8.0;
constexpr int longitud_marca = 4;
constexpr int separacion = 4;
constexpr int margen_exterior = 6;

const QColor color_solucion(40, 90, 170);
const QColor color_seleccion(210, 30, 30);
const QColor color_exacto(225, 120, 0);
const QColor color_perdido(150, 0, 170);
const QColor color_rejilla(225, 225, 225);
// The compared files' colours, none of them one of the above; with five markers (the circle
// being the listed solutions') the pairs repeat only after 30 files.
const QColor colores_comparados[] = {{0, 140, 70},  {150, 90, 20},  {0, 150, 170},
                                     {200, 0, 120}, {110, 110, 0}, {70, 70, 70}};
constexpr int marcadores_comparados = 5;
// The legend's sample of each entry, and the room between entries and rows.
constexpr int muestra_leyenda = 14;
constexpr int hueco_leyenda = 12;

bool Finito(const QPointF& p) {
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Where `valor` falls between the ends of the scale, 0 at the minimum and 1 at the maximum. The
// halves keep the difference finite for scales spanning most of the double range.
double Fraccion(double valor, const t_escala_eje& e) {
  return (valor / 2 - e.minimo / 2) / (e.maximo / 2 - e.minimo / 2);
}

// The value at `fraccion` of the way from the minimum to the maximum; Fraccion's inverse.
double Valor(double fraccion, const t_escala_eje& e) {
  return (e.minimo / 2 + fraccion * (e.maximo / 2 - e.minimo / 2)) * 2;
}

// The ticks of a scale: the multiples of its step between its ends, ends included when they are
// multiples (they are, but for a zoomed range).
std::vector<double> Marcas(const t_escala_eje& e) {
  const double primera = std::ceil(e.minimo / e.paso - 1e-6) * e.paso;
  const double n = std::floor((e.maximo / 2 - primera / 2) / e.paso * 2 + 1e-6);
  if (!std::isfinite(primera) || !std::isfinite(n) || n < 0 || n > 1000)
    return {e.minimo, e.maximo};
  std::vector<double> marcas;
  for (int i = 0; i <= int(n); ++i) {
    // In halves, so that no sum leaves the doubles.
    double v = (primera / 2 + i * (e.paso / 2)) * 2;
    if (std::abs(v / 2 - e.minimo / 2) < e.paso * 1e-7) v = e.minimo;
    if (std::abs(v / 2 - e.maximo / 2) < e.paso * 1e-7) v = e.maximo;
    marcas.push_back(v);
  }
  return marcas;
}

// The range [bajo, alto] of one axis kept inside the whole range `todo`: no wider (then it is
// the whole), no narrower than the deepest zoom, shifted back inside when it sticks out. True
// when the result is the whole range.
bool Recortar(double& bajo, double& alto, const t_escala_eje& todo) {
  // Halves keep the spans finite for ranges spanning most of the doubles.
  const double total = todo.maximo / 2 - todo.minimo / 2;
  double b = bajo / 2, a = alto / 2;
  if (!std::isfinite(b) || !std::isfinite(a) || !(a - b < total * (1 - 1e-9))) {
    bajo = todo.minimo;
    alto = todo.maximo;
    return true;
  }
  const double mayor = std::max(std::abs(todo.minimo), std::abs(todo.maximo)) / 2;
  const double menor = std::max(total * ampliacion_maxima, mayor * 1e-7);
  if (a - b < menor) {
    const double centro = b / 2 + a / 2;
    b = centro - menor / 2;
    a = centro + menor / 2;
  }
  if (b < todo.minimo / 2) a += todo.minimo / 2 - b, b = todo.minimo / 2;
  if (a > todo.maximo / 2) b -= a - todo.maximo / 2, a = todo.maximo / 2;
  bajo = std::max(b, todo.minimo / 2) * 2;
  alto = a * 2;
  return false;
}

// The scale shown for the range [bajo, alto] of an axis whose whole scale is `todo`.
t_escala_eje EscalaVista(double bajo, double alto, const t_escala_eje& todo, bool completo) {
  if (completo) return todo;
  return {bajo, alto, EscalaLegible(bajo, alto).paso};
}

// A compared file's marker of radius `r` about `c`: 1 square, 2 triangle up, 3 diamond,
// 4 triangle down, 5 cross; anything else the listed solutions' circle.
void DibujarMarcador(QPainter& p, QPointF c, int marcador, double r) {
  const auto poligono = [&](std::initializer_list<QPointF> vertices) {
    QPolygonF figura;
    for (const QPointF& v : vertices) figura << c + v * r;
    p.drawPolygon(figura);
  };
  switch (marcador) {
    case 1:
      p.drawRect(QRectF(c - QPointF(r, r) * 0.85, QSizeF(r, r) * 1.7));
      break;
    case 2:
      poligono({{0, -1.15}, {1, 0.75}, {-1, 0.75}});
      break;
    case 3:
      poligono({{0, -1.2}, {1.2, 0}, {0, 1.2}, {-1.2, 0}});
      break;
    case 4:
      poligono({{0, 1.15}, {1, -0.75}, {-1, -0.75}});
      break;
    case 5: {
      const QPen antes = p.pen();
      p.setPen(QPen(p.brush().color(), 2));
      p.drawLine(c - QPointF(r, r), c + QPointF(r, r));
      p.drawLine(c - QPointF(r, -r), c + QPointF(r, -r));
      p.setPen(antes);
      break;
    }
    default:
      p.drawEllipse(c, r, r);
  }
}

}  // namespace

t_escala_eje EscalaLegible(double minimo, double maximo, int marcas) {
  marcas = std::max(marcas, 1);
  std::tie(minimo, maximo) = RangoDibujable(minimo, maximo);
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

TGraficoFrente::TGraficoFrente(QWidget* parent) : QWidget(parent) {
  setMinimumSize(minimumSizeHint());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TGraficoFrente::PonerSoluciones(const std::vector<QPointF>& puntos) {
  soluciones = puntos;
  seleccionado = -1;
  Reescalar();
}

void TGraficoFrente::PonerFrenteExacto(const std::vector<QPointF>& puntos,
                                       const std::vector<QPointF>& no_alcanzados_) {
  frente_exacto = puntos;
  no_alcanzados = puntos.empty() ? std::vector<QPointF>{} : no_alcanzados_;
  contado = true;
  Reescalar();
}

void TGraficoFrente::PonerFrenteSinCuenta(const std::vector<QPointF>& puntos) {
  frente_exacto = puntos;
  no_alcanzados.clear();
  contado = false;
  Reescalar();
}

void TGraficoFrente::PonerNombreSoluciones(const QString& nombre) {
  nombre_soluciones = nombre;
  update();
}

void TGraficoFrente::PonerComparados(const std::vector<t_serie>& series) {
  comparados = series;
  Reescalar();
}

int TGraficoFrente::MarcadorDe(int serie) {
  return 1 + serie % marcadores_comparados;
}

QColor TGraficoFrente::ColorDe(int serie) {
  return colores_comparados[serie % std::size(colores_comparados)];
}

void TGraficoFrente::Vaciar() {
  soluciones.clear();
  frente_exacto.clear();
  no_alcanzados.clear();
  comparados.clear();
  nombre_soluciones.clear();
  seleccionado = -1;
  Reescalar();
}

QStringList TGraficoFrente::Leyenda() const {
  QStringList entradas{nombre_soluciones.isEmpty() ? QString("Loaded solutions")
                                                   : nombre_soluciones};
  for (const t_serie& serie : comparados) entradas << serie.nombre;
  if (!frente_exacto.empty() && contado)
    entradas << "Exact front" << QString("Optimal points missed (%1)").arg(no_alcanzados.size());
  else if (!frente_exacto.empty())
    entradas << "Live front";
  return entradas;
}

std::vector<QRectF> TGraficoFrente::CajasLeyendaEn(int ancho, double& alto) const {
  const QFontMetrics fm = fontMetrics();
  const int alto_linea = std::max(fm.height(), muestra_leyenda) + 2;
  std::vector<QRectF> cajas;
  double x = margen_exterior, y = 0;
  for (const QString& entrada : Leyenda()) {
    const double w = muestra_leyenda + separacion + fm.horizontalAdvance(entrada) + 1;
    if (x > margen_exterior && x + w > ancho - margen_exterior) x = margen_exterior, y += alto_linea;
    cajas.emplace_back(x, y, w, alto_linea);
    x += w + hueco_leyenda;
  }
  alto = y + alto_linea;
  return cajas;
}

std::vector<QRectF> TGraficoFrente::CajasLeyenda() const {
  double alto = 0;
  std::vector<QRectF> cajas = CajasLeyendaEn(width(), alto);
  // A plot too small for its legend under the frame shows none rather than cover the points.
  if (AreaDibujo().bottom() + alto > height()) return {};
  for (QRectF& caja : cajas) caja.translate(0, height() - margen_exterior - alto);
  return cajas;
}

void TGraficoFrente::Seleccionar(int indice) {
  seleccionado = indice >= 0 && indice < int(soluciones.size()) ? indice : -1;
  update();
}

void TGraficoFrente::Reescalar() {
  double x_min = std::numeric_limits<double>::infinity(), x_max = -x_min;
  double y_min = x_min, y_max = -x_min;
  std::vector<const std::vector<QPointF>*> conjuntos{&soluciones, &frente_exacto};
  for (const t_serie& serie : comparados) conjuntos.push_back(&serie.puntos);
  for (const auto* conjunto : conjuntos)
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
  VerTodo();
}

void TGraficoFrente::VerTodo() {
  vista_x = escala_x;
  vista_y = escala_y;
  ampliado = false;
  pulsado = arrastrando = false;
  update();
}

QRectF TGraficoFrente::RangoVisible() const {
  return QRectF(QPointF(vista_x.minimo, vista_y.minimo), QPointF(vista_x.maximo, vista_y.maximo));
}

QRectF TGraficoFrente::RangoCompleto() const {
  return QRectF(QPointF(escala_x.minimo, escala_y.minimo),
                QPointF(escala_x.maximo, escala_y.maximo));
}

void TGraficoFrente::MostrarRango(double x_min, double x_max, double y_min, double y_max) {
  const bool completo_x = Recortar(x_min, x_max, escala_x);
  const bool completo_y = Recortar(y_min, y_max, escala_y);
  vista_x = EscalaVista(x_min, x_max, escala_x, completo_x);
  vista_y = EscalaVista(y_min, y_max, escala_y, completo_y);
  ampliado = !(completo_x && completo_y);
  update();
}

void TGraficoFrente::AmpliarEn(const QPointF& pixel, double factor) {
  if (!std::isfinite(factor) || factor <= 0) return;
  const QRectF interior = Interior(AreaDibujo());
  const QPointF en(std::clamp(pixel.x(), interior.left(), interior.right()),
                   std::clamp(pixel.y(), interior.top(), interior.bottom()));
  const QPointF c = CostesEn(en);
  // Each end moves towards (or away from) the costs under the cursor, in halves.
  const auto extremo = [factor](double centro, double valor) {
    return (centro / 2 + (valor / 2 - centro / 2) * factor) * 2;
  };
  MostrarRango(extremo(c.x(), vista_x.minimo), extremo(c.x(), vista_x.maximo),
               extremo(c.y(), vista_y.minimo), extremo(c.y(), vista_y.maximo));
  // New tick labels may widen or narrow the margins: the range is shifted until the costs are
  // under the cursor again.
  for (int vuelta = 0; vuelta < 3 && ampliado; ++vuelta) {
    const QPointF donde = PixelDe(c);
    if (std::abs(donde.x() - en.x()) < 0.5 && std::abs(donde.y() - en.y()) < 0.5) break;
    const QPointF ahora = CostesEn(en);
    const double dx = c.x() / 2 - ahora.x() / 2, dy = c.y() / 2 - ahora.y() / 2;
    MostrarRango((vista_x.minimo / 2 + dx) * 2, (vista_x.maximo / 2 + dx) * 2,
                 (vista_y.minimo / 2 + dy) * 2, (vista_y.maximo / 2 + dy) * 2);
  }
}

void TGraficoFrente::AmpliarA(const QRectF& pixeles) {
  const QRectF interior = Interior(AreaDibujo());
  // The part over the range shown; a drag from the margins starts at the frame.
  const QRectF n = pixeles.normalized();
  const auto x = [&](double v) { return std::clamp(v, interior.left(), interior.right()); };
  const auto y = [&](double v) { return std::clamp(v, interior.top(), interior.bottom()); };
  const QRectF r(QPointF(x(n.left()), y(n.top())), QPointF(x(n.right()), y(n.bottom())));
  const bool en_x = r.width() > umbral_arrastre, en_y = r.height() > umbral_arrastre;
  if (!en_x && !en_y) return;
  const QPointF arriba_izquierda = CostesEn(r.topLeft());
  const QPointF abajo_derecha = CostesEn(r.bottomRight());
  MostrarRango(en_x ? arriba_izquierda.x() : vista_x.minimo,
               en_x ? abajo_derecha.x() : vista_x.maximo, en_y ? abajo_derecha.y() : vista_y.minimo,
               en_y ? arriba_izquierda.y() : vista_y.maximo);
}

QRectF TGraficoFrente::AreaDibujo() const {
  const QFontMetrics fm = fontMetrics();
  int ancho_etiquetas = 0;
  for (double v : Marcas(vista_y))
    ancho_etiquetas =
        std::max(ancho_etiquetas, fm.horizontalAdvance(TextoMarca(v, vista_y.paso)));
  const auto marcas_x = Marcas(vista_x);
  const QString ultima_x =
      TextoMarca(marcas_x.empty() ? vista_x.maximo : marcas_x.back(), vista_x.paso);
  const int izquierda =
      margen_exterior + fm.height() + separacion + ancho_etiquetas + separacion + longitud_marca;
  const int abajo =
      longitud_marca + separacion + fm.height() + separacion + fm.height() + margen_exterior;
  const int arriba = margen_exterior + fm.height() / 2;
  const int derecha = margen_exterior + fm.horizontalAdvance(ultima_x) / 2;
  // The legend lies under the axis title, outside the frame, so that it hides no point
  // whatever the data and the zoom (a corner of the frame is not always empty).
  double leyenda = 0;
  CajasLeyendaEn(width(), leyenda);
  const auto cabe = [](const QRectF& a) {
    return a.width() >= 2 * holgura_interior + 4 && a.height() >= 2 * holgura_interior + 4;
  };
  const QRectF area(izquierda, arriba, width() - izquierda - derecha,
                    height() - arriba - abajo - leyenda - separacion);
  if (cabe(area)) return area;
  // Too small a widget for the legend: none; for the labels too, the frame takes nearly all.
  const QRectF sin_leyenda = area.adjusted(0, 0, 0, leyenda + separacion);
  return cabe(sin_leyenda) ? sin_leyenda : QRectF(rect()).adjusted(1, 1, -1, -1);
}

QRectF TGraficoFrente::Interior(const QRectF& area) const {
  const double h = std::min(holgura_interior, std::min(area.width(), area.height()) / 4);
  return area.adjusted(h, h, -h, -h);
}

QPointF TGraficoFrente::PixelDe(const QPointF& costes) const {
  return APixel(costes, AreaDibujo());
}

QPointF TGraficoFrente::APixel(const QPointF& punto, const QRectF& area) const {
  const QRectF interior = Interior(area);
  return QPointF(interior.left() + Fraccion(punto.x(), vista_x) * interior.width(),
                 interior.bottom() - Fraccion(punto.y(), vista_y) * interior.height());
}

QPointF TGraficoFrente::CostesEn(const QPointF& pixel) const {
  const QRectF interior = Interior(AreaDibujo());
  return QPointF(Valor((pixel.x() - interior.left()) / interior.width(), vista_x),
                 Valor((interior.bottom() - pixel.y()) / interior.height(), vista_y));
}

QPoint TGraficoFrente::PosicionDe(int indice) const {
  if (indice < 0 || indice >= int(soluciones.size()) || !Finito(soluciones[indice]))
    return QPoint(-1, -1);
  const QRectF area = AreaDibujo();
  const QPoint pixel = APixel(soluciones[indice], area).toPoint();
  return area.contains(pixel) ? pixel : QPoint(-1, -1);
}

int TGraficoFrente::MasCercano(const QPointF& pixel) const {
  const QRectF area = AreaDibujo();
  int mejor = -1;
  double mejor_distancia = radio_pulsacion * radio_pulsacion + 1e-9;
  for (int i = 0; i < int(soluciones.size()); ++i) {
    if (!Finito(soluciones[i])) continue;
    // Measured from the pixel PosicionDe gives, so a click there always hits that point.
    const QPoint en = APixel(soluciones[i], area).toPoint();
    if (!area.contains(en)) continue;  // zoomed out of sight
    const QPointF d = QPointF(en) - pixel;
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
  pulsado = true;
  arrastrando = false;
  inicio_arrastre = fin_arrastre = evento->position();
}

void TGraficoFrente::mouseMoveEvent(QMouseEvent* evento) {
  if (!pulsado) {
    QWidget::mouseMoveEvent(evento);
    return;
  }
  fin_arrastre = evento->position();
  if (!arrastrando && (fin_arrastre - inicio_arrastre).manhattanLength() > umbral_arrastre)
    arrastrando = true;
  if (arrastrando) update();
}

void TGraficoFrente::mouseReleaseEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton || !pulsado) {
    QWidget::mouseReleaseEvent(evento);
    return;
  }
  pulsado = false;
  fin_arrastre = evento->position();
  if (arrastrando || (fin_arrastre - inicio_arrastre).manhattanLength() > umbral_arrastre) {
    arrastrando = false;
    AmpliarA(QRectF(inicio_arrastre, fin_arrastre));
    update();
    return;
  }
  // A click: the point pressed on, if any, is selected.
  const int indice = MasCercano(inicio_arrastre);
  if (indice < 0) return;
  Seleccionar(indice);
  emit PuntoPulsado(indice);
}

void TGraficoFrente::mouseDoubleClickEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton) {
    QWidget::mouseDoubleClickEvent(evento);
    return;
  }
  // The second press of a double-click: its release is no click.
  VerTodo();
}

void TGraficoFrente::wheelEvent(QWheelEvent* evento) {
  const double muescas = evento->angleDelta().y() / 120.0;
  if (muescas == 0) {
    QWidget::wheelEvent(evento);
    return;
  }
  AmpliarEn(evento->position(), std::pow(factor_rueda, muescas));
  evento->accept();
}

void TGraficoFrente::DibujarLeyenda(QPainter& p) const {
  const QFontMetrics fm = fontMetrics();
  const QStringList entradas = Leyenda();
  const std::vector<QRectF> cajas = CajasLeyenda();
  const int series = int(comparados.size());
  for (int i = 0; i < int(cajas.size()); ++i) {
    const QRectF& caja = cajas[i];
    const QPointF centro(caja.left() + muestra_leyenda / 2.0, caja.center().y());
    if (i == 0) {
      p.setPen(QPen(color_solucion.darker(140), 1));
      p.setBrush(color_solucion);
      p.drawEllipse(centro, 4.0, 4.0);
    } else if (i <= series) {
      p.setPen(QPen(ColorDe(i - 1).darker(140), 1));
      p.setBrush(ColorDe(i - 1));
      DibujarMarcador(p, centro, MarcadorDe(i - 1), 4.5);
    } else if (i == series + 1) {
      p.setPen(QPen(color_exacto, 1.5));
      p.drawLine(centro - QPointF(muestra_leyenda / 2.0, 0),
                 centro + QPointF(muestra_leyenda / 2.0, 0));
      p.setBrush(color_exacto);
      p.drawRect(QRectF(centro - QPointF(3, 3), QSizeF(6, 6)));
    } else {
      p.setPen(QPen(color_perdido, 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(centro, 6.0, 6.0);
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(caja.left() + muestra_leyenda + separacion,
                       caja.top() + (caja.height() + fm.ascent() - fm.descent()) / 2.0),
               entradas[i]);
  }
}

void TGraficoFrente::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const QRectF area = AreaDibujo();
  const QFontMetrics fm = fontMetrics();
  const auto marcas_x = Marcas(vista_x);
  const auto marcas_y = Marcas(vista_y);

  // Grid, ticks and their labels.
  for (double v : marcas_x) {
    const double x = APixel(QPointF(v, vista_y.minimo), area).x();
    p.setPen(color_rejilla);
    p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    p.setPen(Qt::black);
    p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + longitud_marca));
    const QString texto = TextoMarca(v, vista_x.paso);
    p.drawText(QPointF(x - fm.horizontalAdvance(texto) / 2.0,
                       area.bottom() + longitud_marca + separacion + fm.ascent()),
               texto);
  }
  for (double v : marcas_y) {
    const double y = APixel(QPointF(vista_x.minimo, v), area).y();
    p.setPen(color_rejilla);
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(Qt::black);
    p.drawLine(QPointF(area.left() - longitud_marca, y), QPointF(area.left(), y));
    const QString texto = TextoMarca(v, vista_y.paso);
    p.drawText(QPointF(area.left() - longitud_marca - separacion - fm.horizontalAdvance(texto),
                       y + (fm.ascent() - fm.descent()) / 2.0),
               texto);
  }
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(area);

  // Axis titles, as the list's columns: ff along the bottom, fs up the left side.
  const QString texto_x = titulo_x;
  p.drawText(QPointF(area.center().x() - fm.horizontalAdvance(texto_x) / 2.0,
                     area.bottom() + longitud_marca + separacion + fm.height() + separacion +
                         fm.ascent()),
             texto_x);
  const QString texto_y = titulo_y;
  p.save();
  p.translate(margen_exterior + fm.ascent(),
              area.center().y() + fm.horizontalAdvance(texto_y) / 2.0);
  p.rotate(-90);
  p.drawText(QPointF(0, 0), texto_y);
  p.restore();

  p.setRenderHint(QPainter::Antialiasing);
  DibujarLeyenda(p);
  p.save();
  p.setClipRect(area);

  // The true front: small squares on the staircase bounding the region it dominates.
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
    p.setBrush(color_exacto);
    for (const QPointF& q : exacto)
      p.drawRect(QRectF(APixel(q, area) - QPointF(3, 3), QSizeF(6, 6)));
  }

  // The compared files under the listed solutions, which are the ones clicked.
  for (int k = 0; k < int(comparados.size()); ++k) {
    p.setPen(QPen(ColorDe(k).darker(140), 1));
    p.setBrush(ColorDe(k));
    for (const QPointF& q : comparados[k].puntos)
      if (Finito(q)) DibujarMarcador(p, APixel(q, area), MarcadorDe(k), 4.5);
  }

  p.setPen(QPen(color_solucion.darker(140), 1));
  p.setBrush(color_solucion);
  for (const QPointF& q : soluciones)
    if (Finito(q)) p.drawEllipse(APixel(q, area), 4.0, 4.0);

  // The optimal points no solution attains: hollow rings, over everything but the selection.
  p.setPen(QPen(color_perdido, 2));
  p.setBrush(Qt::NoBrush);
  for (const QPointF& q : no_alcanzados)
    if (Finito(q)) p.drawEllipse(APixel(q, area), 7.0, 7.0);

  // The selected solution last, so nothing covers it.
  if (seleccionado >= 0 && Finito(soluciones[seleccionado])) {
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(color_seleccion);
    p.drawEllipse(APixel(soluciones[seleccionado], area), 6.0, 6.0);
  }
  p.restore();

  // The rectangle being dragged, within the frame.
  if (arrastrando) {
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.setBrush(QColor(40, 90, 170, 40));
    p.drawRect(QRectF(inicio_arrastre, fin_arrastre).normalized().intersected(area));
  }
}
