// An indicator's boxplot per label: median, quartiles, whiskers and the values beyond them,
// with the rank-sum test's mark beside each label's name.
#include <QFontMetricsF>
#include <algorithm>
#include <numbers>

#include "dibujo.h"
#include "marco.h"

namespace {

// A box needs at least one value and a finite median to be drawn. One that fails stays out of the
// value axis range but keeps its place, name and count.
bool ConDatos(const t_caja& c) {
  return c.valores > 0 && std::isfinite(c.mediana);
}

// The names are turned this much when they do not fit under their boxes.
constexpr double giro = 30;

}  // namespace

// Text is measured before anything is framed, because the height the names need decides how much
// room the frame leaves under the axis. Only then are the axes drawn, and each box over them.
void DibujarCajas(QPainter& p, const QRectF& marco, const t_grafico_cajas& g) {
  p.save();
  const t_fuentes f = FuentesPara(marco);
  // Measured against the painter's own device, so that widths hold at the resolution being drawn
  // on.
  const QFontMetricsF fm(f.marcas, p.device());
  QFont negrita = f.marcas;
  negrita.setBold(true);
  const QFontMetricsF fm_negrita(negrita, p.device());
  const QFontMetricsF fm_nota(f.nota, p.device());
  const double h = std::round(f.base * 0.6);

  t_rango ry;
  bool marcas = false;
  for (const t_caja& c : g.cajas) {
    // Taken before the data check, so a mark on a box without data still brings in the note.
    marcas = marcas || !c.marca.empty();
    if (!ConDatos(c)) continue;
    for (double v : {c.q1, c.mediana, c.q3, c.bigote_bajo, c.bigote_alto}) ry.Anadir(v);
    for (double v : c.atipicos) ry.Anadir(v);
    for (double v : c.corridas) ry.Anadir(v);
  }
  const bool vacio = ry.Vacio();
  const t_escala_eje ey = EscalaDatos(ry.minimo, ry.maximo, 0.06);

  // Under each box: its name and mark, then how many values it has (and whether it is the
  // baseline); all on one turned line when the names are too wide for their places.
  const std::size_t n = g.cajas.size();
  std::vector<QString> nombres, detalles;
  double ancho_nombre = 0;
  for (const t_caja& c : g.cajas) {
    nombres.push_back(Texto(c.etiqueta));
    QString detalle = QString("n = %1").arg(c.valores);
    if (!g.base.empty() && c.etiqueta == g.base) detalle = "baseline, " + detalle;
    detalles.push_back(detalle);
    double ancho = fm.horizontalAdvance(nombres.back());
    // The mark is drawn in bold, so its width needs the bold metrics. The upright branch below
    // adds up the same widths to centre name and mark together.
    if (!c.marca.empty())
      ancho += fm.horizontalAdvance(" ") + fm_negrita.horizontalAdvance(Texto(c.marca));
    ancho_nombre = std::max({ancho_nombre, ancho, fm.horizontalAdvance(detalle)});
  }
  const QString nota =
      marcas ? QString("Against %1 (Wilcoxon rank-sum test): + better, - worse, = no difference")
                   .arg(g.base.empty() ? QString("the baseline") : Texto(g.base))
             : QString();
  // A first guess of the places' width, from the picture's; the frame is a little narrower.
  const double lugar_aprox = n ? marco.width() * 0.8 / n : marco.width();
  // With a picture 1000 wide and 5 boxes a place is about 160, so names turn once the widest text
  // passes 152. One wide name turns them all.
  const bool girados = ancho_nombre > lugar_aprox * 0.95;
  if (girados)
    for (std::size_t i = 0; i < n; ++i) {
      // Turned, a label becomes a single string such as "A + (n = 30)", with the mark in the
      // normal weight.
      if (!g.cajas[i].marca.empty()) nombres[i] += " " + Texto(g.cajas[i].marca);
      nombres[i] += " (" + detalles[i] + ")";
    }
  double ancho_girado = 0;
  for (const QString& t : nombres) ancho_girado = std::max(ancho_girado, fm.horizontalAdvance(t));
  const double rad = giro * std::numbers::pi / 180;
  // Height of a text's rectangle once turned by 30 degrees: 200 wide and 20 high gives 100 + 17.3
  // = 117.3. Upright names take two lines, name and count.
  const double alto_nombres =
      girados ? ancho_girado * std::sin(rad) + fm.height() * std::cos(rad) : 2 * fm.height();

  t_rotulos r{Texto(g.titulo), QString(), Texto(g.eje)};
  r.marcas_x = false;
  r.alto_bajo_x = alto_nombres + (nota.isEmpty() ? 0 : h + fm_nota.height());
  t_marco m = Enmarcar(p, marco, f, r, {0, 1, 1}, ey);
  // A turned first name reaching past the picture's left edge moves the frame right.
  if (girados && n > 0) {
    // A turned name ends under its box's centre and runs back to the left by its width times the
    // cosine. With the centre at 120 and a name 200 wide, it starts at 120 - 173.2 = -53.2.
    const double izquierda = m.area.left() + m.area.width() / n / 2 -
                             fm.horizontalAdvance(nombres.front()) * std::cos(rad);
    if (izquierda < marco.left() + h) {
      r.reserva_izquierda = marco.left() + h - izquierda;
      // The reserve changes the area, so the frame is computed again, before anything is drawn
      // with it.
      m = Enmarcar(p, marco, f, r, {0, 1, 1}, ey);
    }
  }
  DibujarEjes(p, marco, m, f, r);

  const double lugar = n ? m.area.width() / n : m.area.width();
  const double ancho_caja = std::min(lugar * 0.5, f.base * 5);
  const double grosor = GrosorDatos(f);
  const double marca = std::round(f.base * 0.35);
  const double debajo = m.area.bottom() + marca + h / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const t_caja& c = g.cajas[i];
    // Centres come from dividing the area's width, not from the x scale: the first of five places
    // in an area 600 wide is centred 60 from its left edge.
    const double centro = m.area.left() + lugar * (i + 0.5);
    const QColor color = ColorEtiqueta(int(i));

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(centro, m.area.bottom()), QPointF(centro, m.area.bottom() + marca));
    p.setPen(QColor(30, 30, 30));
    if (girados) {
      p.save();
      p.setFont(f.marcas);
      // The origin becomes the middle of the text's right end, lowered so that the turned end's
      // upper corner sits level with `debajo`. Drawing from minus the width makes the text finish
      // there.
      p.translate(centro, debajo + fm.ascent() * std::cos(rad) / 2);
      p.rotate(-giro);
      p.drawText(QPointF(-fm.horizontalAdvance(nombres[i]), fm.ascent() / 2), nombres[i]);
      p.restore();
    } else {
      const double ancho_marca = c.marca.empty() ? 0
                                                 : fm.horizontalAdvance(" ") +
                                                       fm_negrita.horizontalAdvance(Texto(c.marca));
      const double izquierda = centro - (fm.horizontalAdvance(nombres[i]) + ancho_marca) / 2;
      p.setFont(f.marcas);
      p.drawText(QPointF(izquierda, debajo + fm.ascent()), nombres[i]);
      if (!c.marca.empty()) {
        p.setFont(negrita);
        p.drawText(QPointF(izquierda + fm.horizontalAdvance(nombres[i]) + fm.horizontalAdvance(" "),
                           debajo + fm.ascent()),
                   Texto(c.marca));
      }
      p.setFont(f.marcas);
      p.setPen(QColor(100, 100, 100));
      p.drawText(QPointF(centro - fm.horizontalAdvance(detalles[i]) / 2,
                         debajo + fm.height() + fm.ascent()),
                 detalles[i]);
    }

    // Checked after the name is drawn, so an empty place is still labelled.
    if (!ConDatos(c)) {
      DibujarSinDatos(p, QRectF(centro - lugar / 2, m.area.top(), lugar, m.area.height()), f);
      continue;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    const double izquierda = centro - ancho_caja / 2, derecha = centro + ancho_caja / 2;
    // Whiskers first, so the box covers their ends.
    p.setPen(QPen(color, grosor * 0.75, Qt::SolidLine, Qt::FlatCap));
    // Draws a stem from the box to the whisker's end and a cap half as wide as the box, or nothing
    // if either end is not finite.
    const auto bigote = [&](double desde, double hasta) {
      if (!std::isfinite(desde) || !std::isfinite(hasta)) return;
      p.drawLine(QPointF(centro, m.Y(desde)), QPointF(centro, m.Y(hasta)));
      p.drawLine(QPointF(centro - ancho_caja / 4, m.Y(hasta)),
                 QPointF(centro + ancho_caja / 4, m.Y(hasta)));
    };
    // Without a finite quartile the whisker starts at the median.
    bigote(std::isfinite(c.q3) ? c.q3 : c.mediana, c.bigote_alto);
    bigote(std::isfinite(c.q1) ? c.q1 : c.mediana, c.bigote_bajo);
    if (std::isfinite(c.q1) && std::isfinite(c.q3)) {
      QColor claro = color;
      claro.setAlphaF(0.25);
      p.setPen(QPen(color, grosor, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.setBrush(claro);
      // Pixel rows grow downwards, so the greater quartile gives the top edge. Ordering the two
      // keeps the rectangle's height from going negative.
      p.drawRect(QRectF(QPointF(izquierda, m.Y(std::max(c.q1, c.q3))),
                        QPointF(derecha, m.Y(std::min(c.q1, c.q3)))));
    }
    p.setPen(QPen(color.darker(150), grosor * 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(izquierda, m.Y(c.mediana)), QPointF(derecha, m.Y(c.mediana)));
    const double radio = f.base * 0.25;
    // Outliers are drawn only when there are no separate runs to show, though both count towards
    // the axis range.
    if (c.corridas.empty()) {
      p.setPen(QPen(color, std::max(1.0, grosor * 0.7)));
      p.setBrush(Qt::white);
      for (double v : c.atipicos)
        if (std::isfinite(v)) p.drawEllipse(QPointF(centro, m.Y(v)), radio, radio);
    }
    // Each run, spread across the box by the golden ratio's fractions: no randomness, so the
    // same runs give the same picture.
    for (std::size_t k = 0; k < c.corridas.size(); ++k) {
      if (!std::isfinite(c.corridas[k])) continue;
      // The first three offsets are 0.118, -0.264 and 0.354. Scaled by 0.8, they stay within 40%
      // of the box's width on either side of its centre.
      const double desvio = std::fmod((k + 1) * 0.6180339887498949, 1.0) - 0.5;
      DibujarMarcador(p, QPointF(centro + desvio * ancho_caja * 0.8, m.Y(c.corridas[k])),
                      MarcadorEtiqueta(int(i)), color.darker(115), radio * 0.8);
    }
    p.setBrush(Qt::NoBrush);
  }
  DibujarBorde(p, m);
  // With boxes present, each empty one has already been marked in its own place.
  if (vacio && n == 0) DibujarSinDatos(p, m.area, f);
  if (!nota.isEmpty()) {
    p.setFont(f.nota);
    p.setPen(QColor(90, 90, 90));
    const QString t = fm_nota.elidedText(nota, Qt::ElideRight, marco.width() - 2 * h);
    // Centred under the area but held inside the margins. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires.
    const double x =
        std::clamp(m.area.center().x() - fm_nota.horizontalAdvance(t) / 2, marco.left() + h,
                   std::max(marco.left() + h, marco.right() - h - fm_nota.horizontalAdvance(t)));
    // Uses the gap and line height added to `alto_bajo_x` above; the two must change together.
    p.drawText(QPointF(x, debajo + alto_nombres + h + fm_nota.ascent()), t);
  }
  p.restore();
}
