// The summary attainment surfaces of a map: each label's median as a staircase, the baseline's
// best and worst with the region between them shaded, and the exact front's points on top.
#include <algorithm>

#include "dibujo.h"
#include "marco.h"

namespace {

// The finite points, by ascending ff and, on ties, descending fs: the staircase's order.
std::vector<QPointF> Ordenados(const t_puntos_grafico& puntos) {
  std::vector<QPointF> q;
  for (const auto& [ff, fs] : puntos)
    if (std::isfinite(ff) && std::isfinite(fs)) q.emplace_back(ff, fs);
  std::sort(q.begin(), q.end(), [](const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() > b.y());
  });
  return q;
}

// The boundary of what a surface attains (both costs minimised): down from the frame's top to
// the first point, then right and down from point to point, then right to the frame's edge.
QPainterPath Escalera(const t_marco& m, const std::vector<QPointF>& q) {
  QPainterPath camino;
  if (q.empty()) return camino;
  camino.moveTo(m.X(q.front().x()), m.area.top());
  camino.lineTo(m.Pixel(q.front().x(), q.front().y()));
  for (std::size_t i = 1; i < q.size(); ++i) {
    camino.lineTo(m.X(q[i].x()), m.Y(q[i - 1].y()));
    camino.lineTo(m.Pixel(q[i].x(), q[i].y()));
  }
  camino.lineTo(m.area.right(), m.Y(q.back().y()));
  return camino;
}

// The region a surface attains within the frame: its staircase closed by the top right corner.
QPainterPath Region(const t_marco& m, const std::vector<QPointF>& q) {
  QPainterPath region = Escalera(m, q);
  if (region.isEmpty()) return region;
  region.lineTo(m.area.topRight());
  region.closeSubpath();
  return region;
}

}  // namespace

void DibujarAlcance(QPainter& p, const QRectF& marco, const t_grafico_alcance& g) {
  p.save();
  const t_fuentes f = FuentesPara(marco);
  std::vector<std::vector<QPointF>> medianas;
  for (const t_escalera& e : g.medianas) medianas.push_back(Ordenados(e.puntos));
  const std::vector<QPointF> mejor = Ordenados(g.mejor), peor = Ordenados(g.peor),
                             exacto = Ordenados(g.exacto);
  int indice_base = -1;
  for (std::size_t i = 0; i < g.medianas.size(); ++i)
    if (!g.base.empty() && g.medianas[i].etiqueta == g.base) indice_base = int(i);
  const bool sombra = indice_base >= 0 && !mejor.empty();

  t_rango rx, ry;
  for (const auto* conjunto : {&mejor, &peor, &exacto})
    for (const QPointF& q : *conjunto) rx.Anadir(q.x()), ry.Anadir(q.y());
  for (const auto& m : medianas)
    for (const QPointF& q : m) rx.Anadir(q.x()), ry.Anadir(q.y());
  const bool vacio = rx.Vacio();

  std::vector<t_entrada_leyenda> leyenda;
  for (std::size_t i = 0; i < g.medianas.size(); ++i) {
    QString texto = Texto(g.medianas[i].etiqueta);
    if (int(i) == indice_base) texto += " (baseline)";
    if (medianas[i].empty()) texto += ": no data";
    leyenda.push_back({texto, t_muestra::linea, ColorEtiqueta(int(i)), TrazoEtiqueta(int(i))});
  }
  if (sombra)
    leyenda.push_back(
        {Texto(g.base) + ", best to worst run", t_muestra::sombra, ColorEtiqueta(indice_base)});
  if (!exacto.empty()) leyenda.push_back({"Exact front", t_muestra::punto, ColorExacto()});

  const QSizeF tamano = TamanoLeyenda(p, f, leyenda);
  const bool fuera = LeyendaFuera(marco, tamano);
  t_rotulos r{Texto(g.titulo), "Resources Cost", "Health Cost"};
  if (fuera) r.reserva_derecha = tamano.width() + f.base;
  const t_marco m = Enmarcar(p, marco, f, r, EscalaDatos(rx.minimo, rx.maximo),
                             EscalaDatos(ry.minimo, ry.maximo));
  DibujarEjes(p, marco, m, f, r);

  p.setRenderHint(QPainter::Antialiasing, true);
  const double grosor = GrosorDatos(f);
  std::vector<QPointF> ocupados;
  if (sombra) {
    // Both regions in one odd-even path: the worst's lies within the best's, so what is filled
    // is the region between them.
    QPainterPath entre = Region(m, mejor);
    entre.addPath(Region(m, peor));
    entre.setFillRule(Qt::OddEvenFill);
    QColor claro = ColorEtiqueta(indice_base);
    claro.setAlphaF(0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(claro);
    p.drawPath(entre);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ColorEtiqueta(indice_base), std::max(1.0, grosor / 2), Qt::DashLine, Qt::FlatCap,
                  Qt::MiterJoin));
    for (const auto* borde : {&mejor, &peor}) {
      const QPainterPath escalera = Escalera(m, *borde);
      if (escalera.isEmpty()) continue;
      p.drawPath(escalera);
      Muestrear(escalera, ocupados);
    }
  }
  p.setBrush(Qt::NoBrush);
  for (std::size_t i = 0; i < medianas.size(); ++i) {
    const QPainterPath escalera = Escalera(m, medianas[i]);
    if (escalera.isEmpty()) continue;
    p.setPen(
        QPen(ColorEtiqueta(int(i)), grosor, TrazoEtiqueta(int(i)), Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(escalera);
    Muestrear(escalera, ocupados);
  }
  // The optimal points over every surface: small dots ringed in white, so they show on lines.
  p.setPen(QPen(Qt::white, std::max(0.8, f.base / 16)));
  p.setBrush(ColorExacto());
  const double radio = f.base * 0.26;
  for (const QPointF& q : exacto) {
    p.drawEllipse(m.Pixel(q.x(), q.y()), radio, radio);
    ocupados.push_back(m.Pixel(q.x(), q.y()));
  }
  DibujarBorde(p, m);
  if (vacio) DibujarSinDatos(p, m.area, f);

  if (!leyenda.empty()) {
    DibujarLeyenda(p,
                   LugarLeyenda(m, f, tamano, fuera,
                                {Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::TopLeftCorner,
                                 Qt::BottomRightCorner},
                                ocupados),
                   f, leyenda);
  }
  p.restore();
}
