// The hypervolume ratio over the iterations: per label its median as a line over its
// interquartile band, then the saved front's as a dashed last step to a hollow square with its
// quartiles as a whisker.
#include <algorithm>

#include "dibujo.h"
#include "marco.h"

namespace {

// Indexes past the end read as NaN, so quartile lists left empty or cut short fail the finite
// tests instead of being read out of bounds.
double En(const std::vector<double>& v, std::size_t i) {
  return i < v.size() ? v[i] : std::numeric_limits<double>::quiet_NaN();
}

// The shorter of the two lists bounds the loops, so iteracion and mediana can be indexed directly;
// q1 and q3 may still be shorter and go through En.
std::size_t Largo(const t_curva& c) {
  return std::min(c.iteracion.size(), c.mediana.size());
}

// The band between the quartiles: one closed piece per stretch of iterations where both are
// finite.
QPainterPath Banda(const t_marco& m, const t_curva& c) {
  QPainterPath banda;
  const std::size_t n = Largo(c);
  std::size_t i = 0;
  while (i < n) {
    // Once this passes, q1 and q3 are known to reach k, which is why the loops below index them
    // directly.
    const auto valido = [&](std::size_t k) {
      return std::isfinite(c.iteracion[k]) && std::isfinite(c.mediana[k]) &&
             std::isfinite(En(c.q1, k)) && std::isfinite(En(c.q3, k));
    };
    if (!valido(i)) {
      ++i;
      continue;
    }
    std::size_t fin = i;
    while (fin + 1 < n && valido(fin + 1)) ++fin;
    if (fin > i) {
      QPolygonF trozo;
      for (std::size_t k = i; k <= fin; ++k) trozo << m.Pixel(c.iteracion[k], c.q3[k]);
      // Back along q1 to meet the start of q3. The test reads k before the decrement, so with i =
      // 0 and fin = 2 it visits 2, 1, 0 and ends there although k is unsigned.
      for (std::size_t k = fin + 1; k-- > i;) trozo << m.Pixel(c.iteracion[k], c.q1[k]);
      banda.addPolygon(trozo);
      banda.closeSubpath();
    }
    i = fin + 1;
  }
  return banda;
}

// The median's line, broken where a value is not finite; lone points come back apart.
QPainterPath Linea(const t_marco& m, const t_curva& c, std::vector<QPointF>& sueltos) {
  QPainterPath linea;
  const std::size_t n = Largo(c);
  std::size_t i = 0;
  while (i < n) {
    // Quartiles are not asked for, so the line runs on where the band breaks.
    const auto valido = [&](std::size_t k) {
      return std::isfinite(c.iteracion[k]) && std::isfinite(c.mediana[k]);
    };
    if (!valido(i)) {
      ++i;
      continue;
    }
    std::size_t fin = i;
    while (fin + 1 < n && valido(fin + 1)) ++fin;
    if (fin == i) {
      // A single point has no segment to stroke, so it goes to the caller in pixels, to be drawn
      // as a dot.
      sueltos.push_back(m.Pixel(c.iteracion[i], c.mediana[i]));
    } else {
      linea.moveTo(m.Pixel(c.iteracion[i], c.mediana[i]));
      for (std::size_t k = i + 1; k <= fin; ++k)
        linea.lineTo(m.Pixel(c.iteracion[k], c.mediana[k]));
    }
    i = fin + 1;
  }
  return linea;
}

bool ConFinal(const t_curva& c) {
  return std::isfinite(c.final.iteracion) && std::isfinite(c.final.mediana);
}

// The last step, `despues` iterations after the final block's so that it stands apart from the
// line: dashed across from the line's last point, if it has one, then up or down to the saved
// front's median, with its quartiles as a whisker and a hollow square on the median.
void DibujarFinal(QPainter& p, const t_marco& m, const t_curva& c, double despues,
                  const QColor& color, double grosor) {
  const double x = c.final.iteracion + despues;
  const QPointF final = m.Pixel(x, c.final.mediana);
  for (std::size_t k = Largo(c); k-- > 0;) {
    if (!std::isfinite(c.iteracion[k]) || !std::isfinite(c.mediana[k])) continue;
    const QPointF esquina = m.Pixel(x, c.mediana[k]);
    p.setPen(QPen(color, grosor, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({m.Pixel(c.iteracion[k], c.mediana[k]), esquina, final}));
    break;
  }
  const double lado = grosor * 4;
  if (std::isfinite(c.final.q1) && std::isfinite(c.final.q3)) {
    const QPointF bajo = m.Pixel(x, c.final.q1);
    const QPointF alto = m.Pixel(x, c.final.q3);
    p.setPen(QPen(color, grosor * 0.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(bajo, alto);
    for (const QPointF& q : {bajo, alto})
      p.drawLine(q - QPointF(lado / 2, 0), q + QPointF(lado / 2, 0));
  }
  p.setPen(QPen(color, grosor));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(final.x() - lado / 2, final.y() - lado / 2, lado, lado));
}

}  // namespace

void DibujarConvergencia(QPainter& p, const QRectF& marco, const t_grafico_convergencia& g) {
  p.save();
  const t_fuentes f = FuentesPara(marco);
  t_rango rx, ry;
  std::vector<bool> con_datos;
  for (const t_curva& c : g.curvas) {
    bool alguno = false;
    for (std::size_t i = 0; i < Largo(c); ++i) {
      if (!std::isfinite(c.iteracion[i]) || !std::isfinite(c.mediana[i])) continue;
      alguno = true;
      rx.Anadir(c.iteracion[i]);
      ry.Anadir(c.mediana[i]);
      // Quartiles count where the median does: a band never stands alone.
      ry.Anadir(En(c.q1, i));
      ry.Anadir(En(c.q3, i));
    }
    if (ConFinal(c)) {
      alguno = true;
      rx.Anadir(c.final.iteracion);
      for (const double v : {c.final.mediana, c.final.q1, c.final.q3}) ry.Anadir(v);
    }
    con_datos.push_back(alguno);
  }
  // The final steps stand a twentieth of the iterations shown after their blocks.
  double despues = 0;
  if (std::any_of(g.curvas.begin(), g.curvas.end(), ConFinal)) {
    despues = rx.maximo > rx.minimo ? (rx.maximo - rx.minimo) / 20 : 1;
    for (const t_curva& c : g.curvas)
      if (ConFinal(c)) rx.Anadir(c.final.iteracion + despues);
  }
  const bool vacio = rx.Vacio();
  const t_escala_eje ex = EscalaDatos(rx.minimo, rx.maximo, 0.03, 6, true);
  const t_escala_eje ey = EscalaDatos(ry.minimo, ry.maximo);

  std::vector<t_entrada_leyenda> leyenda;
  for (std::size_t i = 0; i < g.curvas.size(); ++i)
    leyenda.push_back({Texto(g.curvas[i].etiqueta) + (con_datos[i] ? "" : ": no data"),
                       t_muestra::banda, ColorEtiqueta(int(i)), TrazoEtiqueta(int(i)),
                       MarcadorEtiqueta(int(i))});
  if (std::any_of(g.curvas.begin(), g.curvas.end(), ConFinal))
    leyenda.push_back({"Saved front, after refinement", t_muestra::cuadro, QColor(90, 90, 90)});
  const t_leyenda plan = PlanLeyenda(p, marco, f, leyenda);
  t_rotulos r{Texto(g.titulo), "Iteration", Texto(g.eje)};
  ReservarLeyenda(r, f, plan);
  const t_marco m = Enmarcar(p, marco, f, r, ex, ey);
  DibujarEjes(p, marco, m, f, r);

  p.setRenderHint(QPainter::Antialiasing, true);
  // Every band under every line, so no band dims another label's median.
  for (std::size_t i = 0; i < g.curvas.size(); ++i) {
    const QPainterPath banda = Banda(m, g.curvas[i]);
    if (banda.isEmpty()) continue;
    QColor claro = ColorEtiqueta(int(i));
    claro.setAlphaF(0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(claro);
    p.drawPath(banda);
  }
  const double grosor = GrosorDatos(f);
  for (std::size_t i = 0; i < g.curvas.size(); ++i) {
    std::vector<QPointF> sueltos;
    const QPainterPath linea = Linea(m, g.curvas[i], sueltos);
    const QColor color = ColorEtiqueta(int(i));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, grosor, TrazoEtiqueta(int(i)), Qt::RoundCap, Qt::RoundJoin));
    if (!linea.isEmpty()) p.drawPath(linea);
    // Six of its points marked, shifted per label so that close curves' markers part.
    std::vector<QPointF> validos;
    for (std::size_t k = 0; k < Largo(g.curvas[i]); ++k)
      if (std::isfinite(g.curvas[i].iteracion[k]) && std::isfinite(g.curvas[i].mediana[k]))
        validos.push_back(m.Pixel(g.curvas[i].iteracion[k], g.curvas[i].mediana[k]));
    const std::size_t marcados = std::min<std::size_t>(validos.size(), 6);
    for (std::size_t k = 0; k < marcados; ++k) {
      const double fase = double(i + 1) / double(g.curvas.size() + 1);
      const std::size_t j = std::min(
          validos.size() - 1, std::size_t((k + fase) * double(validos.size()) / double(marcados)));
      DibujarMarcador(p, validos[j], MarcadorEtiqueta(int(i)), color, f.base * 0.28);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QPointF& q : sueltos) {
      p.drawEllipse(q, grosor * 1.5, grosor * 1.5);
    }
    if (ConFinal(g.curvas[i])) DibujarFinal(p, m, g.curvas[i], despues, color, grosor);
  }
  DibujarBorde(p, m);
  if (vacio) DibujarSinDatos(p, m.area, f);
  if (!leyenda.empty()) DibujarLeyenda(p, LugarLeyenda(marco, m, f, plan), f, plan, leyenda);
  p.restore();
}
