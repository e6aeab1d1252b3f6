// The differences of two labels' attainment: two panels sharing their scales, each shading where
// its label attains the points in more of its runs, darker as the difference grows, under the
// best and worst surfaces of all the runs and the panel's median. The shades are greys, so the
// picture prints as it shows; the medians keep their labels' colours and styles.
#include <QFontMetricsF>
#include <algorithm>

#include "dibujo.h"
#include "marco.h"

namespace {

// Runs from 225 at level 0 down to 97 at level 4, so even the darkest shade leaves the black
// surface lines visible. Levels out of range take the nearest shade.
QColor Gris(int nivel) {
  const int g = 225 - 32 * std::clamp(nivel, 0, niveles_diferencia - 1);
  return QColor(g, g, g);
}

// Gives "[0.0, 0.2)" for level 0 and "[0.8, 1.0]" for level 4: the last interval is closed because
// a difference of exactly 1 is counted in it.
QString Intervalo(int nivel) {
  const double paso = 1.0 / niveles_diferencia;
  return QString("[%1, %2%3")
      .arg(nivel * paso, 0, 'f', 1)
      .arg((nivel + 1) * paso, 0, 'f', 1)
      .arg(nivel == niveles_diferencia - 1 ? "]" : ")");
}

// The regions of one level as one path, so that neighbouring rectangles show no seam.
QPainterPath Regiones(const t_marco& m, const std::vector<t_region_diferencia>& regiones,
                      int nivel) {
  const QRectF& a = m.area;
  QPainterPath camino;
  for (const t_region_diferencia& r : regiones) {
    if (r.nivel != nivel) continue;
    // Accepts its two limits in either order. The callers allow one pixel beyond the area, so a
    // cut edge falls outside the panel's clip.
    const auto dentro = [](double v, double desde, double hasta) {
      return std::clamp(v, std::min(desde, hasta), std::max(desde, hasta));
    };
    const double izquierda = dentro(m.X(r.ff_min), a.left() - 1, a.right() + 1);
    // An infinite end is replaced by the area's far side before it can reach the pixel conversion.
    const double derecha =
        std::isfinite(r.ff_max) ? dentro(m.X(r.ff_max), a.left() - 1, a.right() + 1) : a.right() + 1;
    // Pixel y grows downwards, so the lower cost is the bottom edge and the higher one the top.
    const double abajo = dentro(m.Y(r.fs_min), a.top() - 1, a.bottom() + 1);
    const double arriba =
        std::isfinite(r.fs_max) ? dentro(m.Y(r.fs_max), a.top() - 1, a.bottom() + 1) : a.top() - 1;
    // A rectangle wholly outside the area has both edges clamped to the same value, and is dropped
    // here.
    if (derecha > izquierda && abajo > arriba)
      camino.addRect(QRectF(QPointF(izquierda, arriba), QPointF(derecha, abajo)));
  }
  return camino.simplified();
}

}  // namespace

// Works in a fixed order: the common ranges, the legends' sizes, the frame left over by title and
// legends, the two panels, and the legends last. It paints the whole of `marco` white and gives
// the painter back with the state it came with.
void DibujarDiferencias(QPainter& p, const QRectF& marco, const t_grafico_diferencias& g) {
  p.save();
  const t_fuentes f = FuentesPara(marco);
  const std::vector<QPointF> mejor = Ordenados(g.mejor), peor = Ordenados(g.peor),
                             mediana_etiqueta = Ordenados(g.mediana_etiqueta),
                             mediana_base = Ordenados(g.mediana_base);
  // Both panels' surfaces and regions feed one pair of ranges; separate ranges would make the
  // panels impossible to compare by eye.
  t_rango rx, ry;
  for (const auto* conjunto : {&mejor, &peor, &mediana_etiqueta, &mediana_base})
    for (const QPointF& q : *conjunto) rx.Anadir(q.x()), ry.Anadir(q.y());
  for (const auto* regiones : {&g.mas_etiqueta, &g.mas_base})
    for (const t_region_diferencia& r : *regiones) {
      rx.Anadir(r.ff_min), rx.Anadir(r.ff_max);
      ry.Anadir(r.fs_min), ry.Anadir(r.fs_max);
    }
  // Testing x is enough, as each point and region above adds to both ranges.
  const bool vacio = rx.Vacio();
  const t_escala_eje ex = EscalaDatos(rx.minimo, rx.maximo), ey = EscalaDatos(ry.minimo, ry.maximo);

  // Two legends, one over the other: the shades' narrow entries fit many to a row.
  std::vector<t_entrada_leyenda> sombras, leyenda;
  for (int nivel = 0; nivel < niveles_diferencia; ++nivel)
    sombras.push_back({Intervalo(nivel), t_muestra::relleno, Gris(nivel)});
  leyenda.push_back({"Best and worst of all runs", t_muestra::linea, Qt::black});
  leyenda.push_back({Texto(g.etiqueta) + " median", t_muestra::linea,
                     ColorEtiqueta(g.indice_etiqueta), TrazoEtiqueta(g.indice_etiqueta),
                     MarcadorEtiqueta(g.indice_etiqueta)});
  leyenda.push_back({Texto(g.base) + " (baseline) median", t_muestra::linea,
                     ColorEtiqueta(g.indice_base), TrazoEtiqueta(g.indice_base),
                     MarcadorEtiqueta(g.indice_base)});
  // Planned before the frame, which needs their heights to know how much room remains.
  const t_leyenda plan = PlanLeyenda(p, marco, f, leyenda, true),
                  plan_sombras = PlanLeyenda(p, marco, f, sombras, true);

  p.fillRect(marco, Qt::white);
  QRectF paneles = marco;
  if (!g.titulo.empty()) {
    // The picture's title over both panels; each panel's own names its label.
    const QFontMetricsF fm(f.titulo, p.device());
    const double h = std::round(f.base * 0.6);
    const QString t = fm.elidedText(Texto(g.titulo), Qt::ElideRight, marco.width() - 2 * h);
    p.setFont(f.titulo);
    p.setPen(QColor(30, 30, 30));
    // drawText places the baseline, hence the ascent added to the top margin.
    p.drawText(QPointF(marco.center().x() - fm.horizontalAdvance(t) / 2,
                       marco.top() + h + fm.ascent()),
               t);
    paneles.setTop(marco.top() + h + fm.height());
  }
  // One frame for both, split in two of equal width: the left panel's y texts serve both, and
  // the gap holds the x texts at their meeting edges.
  t_rotulos r{"-", "Resources Cost", "Health Cost"};
  ReservarLeyenda(r, f, plan);
  const double entre_leyendas = std::round(f.base * 0.3);
  // The same height and gap that the shades' legend takes above the other one at the end.
  r.reserva_abajo += plan_sombras.tamano.height() + entre_leyendas;
  const t_marco ambos = Enmarcar(p, paneles, f, r, ex, ey);
  const QFontMetricsF fm_marcas(f.marcas, p.device());
  // Half of a text can overhang each of the two facing edges, so the widest text plus a margin is
  // enough: a 40 pixel text with a base of 12 gives a gap of 46.
  double hueco = f.base;
  for (const double v : MarcasDe(ex))
    hueco = std::max(hueco, fm_marcas.horizontalAdvance(TextoMarca(v, ex.paso)) + f.base / 2);
  // Rounded down to whole pixels: an area of 800 with a gap of 46 gives two panels of 377, the
  // second starting 423 from the left.
  const double ancho = std::floor((ambos.area.width() - hueco) / 2);
  // Holds references into `g` and the sorted lists above, which must outlive the loop.
  const struct {
    const std::string& etiqueta;
    const std::vector<t_region_diferencia>& regiones;
    const std::vector<QPointF>& mediana;
    int indice;
  } lados[] = {{g.etiqueta, g.mas_etiqueta, mediana_etiqueta, g.indice_etiqueta},
               {g.base, g.mas_base, mediana_base, g.indice_base}};
  const QFontMetricsF fm_titulo(f.titulo, p.device());
  for (int lado = 0; lado < 2; ++lado) {
    // Only the area changes, so the panel keeps the common scales.
    t_marco m = ambos;
    m.area = QRectF(ambos.area.left() + lado * (ancho + hueco), ambos.area.top(), ancho,
                    ambos.area.height());
    // Each panel takes half the gap, so the two meet in its middle without overlapping.
    const QRectF panel = lado == 0 ? QRectF(paneles.topLeft(), QPointF(m.area.right() + hueco / 2,
                                                                       paneles.bottom()))
                                   : QRectF(QPointF(m.area.left() - hueco / 2, paneles.top()),
                                            paneles.bottomRight());
    t_rotulos rl = r;
    const QString largo = Texto(lados[lado].etiqueta) + " attains more often";
    // When the sentence does not fit, the bare label is kept, as it is what tells the panels
    // apart.
    rl.titulo = fm_titulo.horizontalAdvance(largo) <= m.area.width() ? largo
                                                                     : Texto(lados[lado].etiqueta);
    if (lado == 1) {
      rl.titulo_y.clear();
      rl.textos_y = false;
    }
    DibujarEjes(p, panel, m, f, rl);
    // This inner save confines the clip to the data of one panel.
    p.save();
    p.setClipRect(m.area);
    p.setPen(Qt::NoPen);
    for (int nivel = 0; nivel < niveles_diferencia; ++nivel) {
      p.setBrush(Gris(nivel));
      p.drawPath(Regiones(m, lados[lado].regiones, nivel));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const double grosor = GrosorDatos(f);
    // Thinner than the median's line, but not under one unit: a width of 1.2 would give 0.8 and is
    // raised to 1.
    p.setPen(QPen(Qt::black, std::max(1.0, grosor / 1.5), Qt::SolidLine, Qt::FlatCap,
                  Qt::MiterJoin));
    // Both panels show the same two surfaces; the median is drawn afterwards and so lies over
    // them.
    for (const auto* borde : {&mejor, &peor}) p.drawPath(Escalera(m, *borde));
    const int i = lados[lado].indice;
    p.setPen(QPen(ColorEtiqueta(i), grosor, TrazoEtiqueta(i), Qt::SquareCap, Qt::MiterJoin));
    const std::vector<QPointF>& mediana = lados[lado].mediana;
    p.drawPath(Escalera(m, mediana));
    // At most 10 markers, spread by index: 25 points mark 0, 2, 5, 7 and so on up to 22. Without
    // points the loop does not run, so nothing is divided by zero.
    const std::size_t marcados = std::min<std::size_t>(mediana.size(), 10);
    for (std::size_t k = 0; k < marcados; ++k) {
      const QPointF& q = mediana[k * mediana.size() / marcados];
      DibujarMarcador(p, m.Pixel(q.x(), q.y()), MarcadorEtiqueta(i), ColorEtiqueta(i), f.base * 0.28);
    }
    // The clip must go before the border is drawn, or it would cut the half of the line lying
    // outside the area.
    p.restore();
    DibujarBorde(p, m);
    if (vacio) DibujarSinDatos(p, m.area, f);
  }
  // Placed against the undivided frame, so the legends serve both panels; the shades' box is then
  // moved to sit above the lines' one.
  const QRectF lineas = LugarLeyenda(marco, ambos, f, plan);
  QRectF caja_sombras = LugarLeyenda(marco, ambos, f, plan_sombras);
  caja_sombras.moveBottom(lineas.top() - entre_leyendas);
  DibujarLeyenda(p, caja_sombras, f, plan_sombras, sombras);
  DibujarLeyenda(p, lineas, f, plan, leyenda);
  p.restore();
}
