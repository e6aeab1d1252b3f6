// The summary attainment surfaces of a map: each label's median as a staircase, the baseline's
// best and worst with the region between them shaded, and the exact front's points on top.
#include <algorithm>

#include "dibujo.h"
#include "marco.h"

namespace {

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
    leyenda.push_back({texto, t_muestra::linea, ColorEtiqueta(int(i)), TrazoEtiqueta(int(i)),
                       MarcadorEtiqueta(int(i))});
  }
  if (sombra)
    leyenda.push_back(
        {Texto(g.base) + ", best to worst run", t_muestra::sombra, ColorEtiqueta(indice_base)});
  if (!exacto.empty()) leyenda.push_back({"Exact front", t_muestra::punto, ColorExacto()});

  const t_leyenda plan = PlanLeyenda(p, marco, f, leyenda);
  t_rotulos r{Texto(g.titulo), "Resources Cost", "Health Cost"};
  ReservarLeyenda(r, f, plan);
  const t_marco m = Enmarcar(p, marco, f, r, EscalaDatos(rx.minimo, rx.maximo),
                             EscalaDatos(ry.minimo, ry.maximo));
  DibujarEjes(p, marco, m, f, r);

  p.setRenderHint(QPainter::Antialiasing, true);
  const double grosor = GrosorDatos(f);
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
    }
  }
  // Each label's line and markers a little thinner than the one before, so that of equal
  // staircases the later one runs inside the earlier and both show.
  const std::size_t n = medianas.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QPainterPath escalera = Escalera(m, medianas[i]);
    if (escalera.isEmpty()) continue;
    const double ancho = n > 1 ? 1 + 1.2 * double(n - 1 - i) / double(n - 1) : 1;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ColorEtiqueta(int(i)), grosor * ancho, TrazoEtiqueta(int(i)), Qt::SquareCap,
                  Qt::MiterJoin));
    p.drawPath(escalera);
    // At most a dozen of its points marked, spread along it and shifted per label.
    const std::size_t puntos = medianas[i].size(), marcados = std::min<std::size_t>(puntos, 12);
    for (std::size_t k = 0; k < marcados; ++k) {
      const double fase = puntos > marcados ? double(i + 1) / double(n + 1) : 0;
      const std::size_t j =
          std::min(puntos - 1, std::size_t((k + fase) * double(puntos) / double(marcados)));
      DibujarMarcador(p, m.Pixel(medianas[i][j].x(), medianas[i][j].y()),
                      MarcadorEtiqueta(int(i)), ColorEtiqueta(int(i)),
                      f.base * 0.28 * (1 + 0.5 * (ancho - 1)));
    }
  }
  // The optimal points over every surface: small dots ringed in white, so they show on lines.
  p.setPen(QPen(Qt::white, std::max(0.8, f.base / 16)));
  p.setBrush(ColorExacto());
  const double radio = f.base * 0.26;
  for (const QPointF& q : exacto) p.drawEllipse(m.Pixel(q.x(), q.y()), radio, radio);
  DibujarBorde(p, m);
  if (vacio) DibujarSinDatos(p, m.area, f);

  if (!leyenda.empty()) DibujarLeyenda(p, LugarLeyenda(marco, m, f, plan), f, plan, leyenda);
  p.restore();
}
