/*
 * Lays out and paints what surrounds a picture's data: fonts, frame, grid, tick texts, titles and
 * legend. Fonts come first, since the gaps and text sizes derive from them. The legend is then
 * planned and its room reserved in the labels, and only after that does Enmarcar compute the
 * frame, which DibujarEjes, the data and the legend's box all rely on. Layout and painting measure
 * the texts separately but share the same small helpers, so a distance changed on one side must
 * change on the other. DibujarEjes fills the background, so it has to run before the data, and
 * DibujarBorde after them.
 */
#include "marco.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {

const QColor color_rejilla(228, 228, 228);
const QColor color_texto(30, 30, 30);
const QColor color_borde(60, 60, 60);

// Base gap between neighbouring elements, in whole pixels: a base of 15 gives 9. DibujarParalelas
// repeats this formula and the next for its own texts, so they must change together.
double Holgura(const t_fuentes& f) {
  return std::round(f.base * 0.6);
}
double LongitudMarca(const t_fuentes& f) {
  return std::round(f.base * 0.35);
}

// The pixel size is an integer in Qt and must be above zero, hence the rounding and the floor of
// 1. The style hint makes Qt fall back to another sans serif where the family is not installed.
QFont Fuente(double pixeles, bool negrita = false) {
  QFont fuente("Liberation Sans");
  fuente.setStyleHint(QFont::SansSerif);
  fuente.setPixelSize(std::max(1, int(std::lround(pixeles))));
  fuente.setBold(negrita);
  return fuente;
}

}  // namespace

namespace {

// The x ticks whose texts fit side by side: every k-th multiple of the step, k as small as
// leaves a space between neighbouring texts, so a narrow picture shows fewer, not run together.
std::vector<double> MarcasX(const t_marco& m, const QFontMetricsF& fm) {
  const std::vector<double> todas = MarcasDe(m.x);
  if (todas.size() < 2) return todas;
  double ancho = 0;
  for (double v : todas) ancho = std::max(ancho, fm.horizontalAdvance(TextoMarca(v, m.x.paso)));
  const double separacion = std::abs(m.X(todas[1]) - m.X(todas[0]));
  const double necesaria = ancho + fm.horizontalAdvance("  ");
  // No distance between ticks would mean a division by zero below, so such a scale keeps its ticks
  // as they are.
  if (separacion <= 0 || separacion >= necesaria) return todas;
  // With texts needing 50 pixels and ticks 20 apart, 50 / 20 = 2.5 rounds up to 3, so every third
  // multiple of the step is kept.
  const long long salto = std::max(2LL, (long long)std::ceil(necesaria / separacion));
  std::vector<double> algunas;
  // Counts multiples of the step from zero, not positions in the list: with step 10 and salto 3,
  // ticks 10 to 60 leave 30 and 60. Rounding matters because a quotient such as 0.3 / 0.1 falls
  // just under 3 and would be cut to 2.
  for (double v : todas)
    if (std::llround(v / m.x.paso) % salto == 0) algunas.push_back(v);
  // A range holding no multiple of the wider step keeps its first tick.
  if (algunas.empty()) algunas.push_back(todas.front());
  return algunas;
}

}  // namespace

// Reads the bytes as UTF-8, so accented labels survive.
QString Texto(const std::string& s) {
  return QString::fromStdString(s);
}

// The base is a fortieth of the shorter side, held between 9 and 20 pixels: 800 by 600 gives 15,
// and anything with a side under 360 gets 9. The braces fill t_fuentes in the order of its fields.
t_fuentes FuentesPara(const QRectF& marco) {
  const double base = std::clamp(std::min(marco.width(), marco.height()) / 40, 9.0, 20.0);
  return {Fuente(base * 1.15, true), Fuente(base),       Fuente(base * 0.87),
          Fuente(base * 0.87),       Fuente(base * 0.8), base};
}

// Adds up the margin needed on each side and gives the frame what is left. The sums must follow
// the offsets DibujarEjes paints with, and `r` must already hold the legend's reserve.
t_marco Enmarcar(QPainter& p, const QRectF& marco, const t_fuentes& f, const t_rotulos& r,
                 const t_escala_eje& x, const t_escala_eje& y) {
  const QFontMetricsF fm_marcas(f.marcas, p.device());
  const QFontMetricsF fm_ejes(f.ejes, p.device());
  const QFontMetricsF fm_titulo(f.titulo, p.device());
  const double h = Holgura(f), marca = LongitudMarca(f);
  double ancho_y = 0;
  if (r.textos_y)
    for (double v : MarcasDe(y))
      ancho_y = std::max(ancho_y, fm_marcas.horizontalAdvance(TextoMarca(v, y.paso)));
  double derecha = h;
  if (r.marcas_x) {
    const auto marcas = MarcasDe(x);
    // Texts are centred on their ticks, so half of the last one may stick out past the frame's
    // right edge.
    derecha = std::max(h, fm_marcas.horizontalAdvance(TextoMarca(marcas.back(), x.paso)) / 2 + 2);
  }
  // From the picture's edge inwards: gap, turned title with its gap, widest tick text, half a gap,
  // tick mark, reserve. With h 9, marks of 5, texts 30 wide and no title or reserve, that is 9 +
  // 30 + 4.5 + 5 = 48.5.
  const double izquierda = h + (r.titulo_y.isEmpty() ? 0 : fm_ejes.height() + h) + ancho_y + h / 2 +
                           marca + r.reserva_izquierda;
  // Without a title, half a text's height is still kept, because a y tick at the frame's top has
  // its text centred on that edge.
  const double arriba = h + (r.titulo.isEmpty() ? fm_marcas.height() / 2 : fm_titulo.height() + h);
  const double abajo = marca + h / 2 + (r.marcas_x ? fm_marcas.height() : r.alto_bajo_x) +
                       (r.titulo_x.isEmpty() ? 0 : h + fm_ejes.height()) + h + r.reserva_abajo;
  QRectF area(marco.left() + izquierda, marco.top() + arriba,
              marco.width() - izquierda - derecha - r.reserva_derecha,
              marco.height() - arriba - abajo);
  // Too small for its texts: the data take the whole picture.
  if (area.width() < 20 || area.height() < 20) area = marco.adjusted(1, 1, -1, -1);
  // On whole pixels, so the frame and the grid are crisp in an image.
  area = QRectF(QPointF(std::round(area.left()), std::round(area.top())),
                QPointF(std::round(area.right()), std::round(area.bottom())));
  return {area, x, y};
}

// Expects the frame Enmarcar returned for the same `marco`, fonts and labels. It covers the whole
// picture in white, so anything painted earlier is lost; the painter's state is restored at the
// end.
void DibujarEjes(QPainter& p, const QRectF& marco, const t_marco& m, const t_fuentes& f,
                 const t_rotulos& r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(marco, Qt::white);
  const double h = Holgura(f), marca = LongitudMarca(f);
  const QFontMetricsF fm_marcas(f.marcas, p.device());
  const QFontMetricsF fm_ejes(f.ejes, p.device());
  const QFontMetricsF fm_titulo(f.titulo, p.device());
  const QRectF& a = m.area;

  if (!r.titulo.isEmpty()) {
    p.setFont(f.titulo);
    p.setPen(color_texto);
    const QString t = fm_titulo.elidedText(r.titulo, Qt::ElideRight, marco.width() - 2 * h);
    // Centred over the frame, but never past the picture's edges.
    const double ancho = fm_titulo.horizontalAdvance(t);
    // std::clamp requires its upper limit not to be below the lower one; the inner max guarantees
    // that when the title fills the width, and the title then starts at the left gap.
    const double x = std::clamp(a.center().x() - ancho / 2, marco.left() + h,
                                std::max(marco.left() + h, marco.right() - h - ancho));
    p.drawText(QPointF(x, marco.top() + h + fm_titulo.ascent()), t);
  }

  p.setFont(f.marcas);
  const auto marcas_y = MarcasDe(m.y);
  for (double v : marcas_y) {
    const double y = m.Y(v);
    p.setPen(QPen(color_rejilla, 1));
    p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    p.setPen(QPen(color_borde, 1));
    p.drawLine(QPointF(a.left() - marca, y), QPointF(a.left(), y));
    if (!r.textos_y) continue;
    p.setPen(color_texto);
    const QString t = TextoMarca(v, m.y.paso);
    // Right-aligned against the tick mark by subtracting the text's own width. Lowering the
    // baseline by half of ascent minus descent centres the text on the tick: 12 and 3 put it 4.5
    // below, so the text spans 7.5 either side.
    p.drawText(QPointF(a.left() - marca - h / 2 - fm_marcas.horizontalAdvance(t),
                       y + (fm_marcas.ascent() - fm_marcas.descent()) / 2),
               t);
  }
  if (r.marcas_x) {
    // A tick dropped for lack of room loses its grid line and mark too, not just its text.
    for (double v : MarcasX(m, fm_marcas)) {
      const double x = m.X(v);
      p.setPen(QPen(color_rejilla, 1));
      p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
      p.setPen(QPen(color_borde, 1));
      p.drawLine(QPointF(x, a.bottom()), QPointF(x, a.bottom() + marca));
      p.setPen(color_texto);
      const QString t = TextoMarca(v, m.x.paso);
      p.drawText(QPointF(x - fm_marcas.horizontalAdvance(t) / 2,
                         a.bottom() + marca + h / 2 + fm_marcas.ascent()),
                 t);
    }
  }

  p.setFont(f.ejes);
  p.setPen(color_texto);
  if (!r.titulo_x.isEmpty()) {
    // Top of the title's line, below the tick texts or the strip the caller fills itself. Same
    // terms as the bottom margin in Enmarcar.
    const double debajo =
        a.bottom() + marca + h / 2 + (r.marcas_x ? fm_marcas.height() : r.alto_bajo_x) + h;
    p.drawText(QPointF(a.center().x() - fm_ejes.horizontalAdvance(r.titulo_x) / 2,
                       debajo + fm_ejes.ascent()),
               r.titulo_x);
  }
  if (!r.titulo_y.isEmpty()) {
    // Beside the widest tick text, however far the frame was pushed right.
    double ancho_y = 0;
    for (double v : marcas_y)
      ancho_y = std::max(ancho_y, fm_marcas.horizontalAdvance(TextoMarca(v, m.y.paso)));
    p.save();
    // After the turn the text runs upwards from this origin, so it starts half its length below
    // the centre: a title 80 long around y 200 goes from 240 up to 160. Its descent then points at
    // the frame, hence the extra shift left.
    p.translate(a.left() - marca - h / 2 - ancho_y - h - fm_ejes.descent(),
                a.center().y() + fm_ejes.horizontalAdvance(r.titulo_y) / 2);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), r.titulo_y);
    p.restore();
  }
  p.restore();
}

void DibujarBorde(QPainter& p, const t_marco& m) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(color_borde, 1));
  // Without this a brush left by the caller would fill the frame and cover the data.
  p.setBrush(Qt::NoBrush);
  p.drawRect(m.area);
  p.restore();
}

void DibujarSinDatos(QPainter& p, const QRectF& zona, const t_fuentes& f) {
  p.save();
  p.setFont(f.ejes);
  p.setPen(QColor(120, 120, 120));
  const QFontMetricsF fm(f.ejes, p.device());
  const QString t = "no data";
  p.drawText(QPointF(zona.center().x() - fm.horizontalAdvance(t) / 2,
                     zona.center().y() + (fm.ascent() - fm.descent()) / 2),
             t);
  p.restore();
}

namespace {

double AnchoMuestra(const t_fuentes& f) {
  return std::round(f.base * 2.2);
}
// Height of a legend row, shared by the measuring and the drawing so that the rows fill the box
// exactly.
double AltoLinea(const QFontMetricsF& fm, const t_fuentes& f) {
  return std::max(fm.height(), f.base) * 1.3;
}

}  // namespace

namespace {

// Columns share one width, that of the widest text, plus the sample and the gap DibujarLeyenda
// leaves between them.
double AnchoEntrada(const QFontMetricsF& fm, const t_fuentes& f,
                    const std::vector<t_entrada_leyenda>& e) {
  double ancho = 0;
  for (const auto& entrada : e) ancho = std::max(ancho, fm.horizontalAdvance(entrada.texto));
  return AnchoMuestra(f) + Holgura(f) * 0.8 + ancho;
}

QSizeF TamanoLeyenda(const QFontMetricsF& fm, const t_fuentes& f,
                     const std::vector<t_entrada_leyenda>& e, int columnas) {
  const double h = Holgura(f);
  // Rounds up, so a partly filled row counts: 7 entries in 3 columns take 3 rows. `columnas` must
  // be at least 1.
  const int filas = (int(e.size()) + columnas - 1) / columnas;
  return {h + AnchoEntrada(fm, f, e) * columnas + h * 1.5 * (columnas - 1) + h,
          h * 0.6 + AltoLinea(fm, f) * filas + h * 0.6};
}

}  // namespace

t_leyenda PlanLeyenda(QPainter& p, const QRectF& marco, const t_fuentes& f,
                      const std::vector<t_entrada_leyenda>& e, bool siempre_debajo) {
  t_leyenda l;
  // A default QSizeF counts as empty, which is how ReservarLeyenda knows to keep no room. Past
  // this point there is an entry, so the clamp below has valid limits.
  if (e.empty()) return l;
  const QFontMetricsF fm(f.leyenda, p.device());
  l.tamano = TamanoLeyenda(fm, f, e, 1);
  if (!siempre_debajo && l.tamano.width() <= marco.width() * 0.3) return l;
  l.debajo = true;
  const double h = Holgura(f);
  const double columna = AnchoEntrada(fm, f, e) + h * 1.5;
  // The last column needs no gap after it, so one gap is added to the width before dividing. A
  // picture 600 wide with h 9 and entries of 150 gives 595.5 / 163.5 = 3.6, so 3 columns.
  l.columnas = std::clamp(int((marco.width() - 2 * h + h * 1.5) / columna), 1, int(e.size()));
  l.tamano = TamanoLeyenda(fm, f, e, l.columnas);
  return l;
}

// Call it before Enmarcar. It overwrites the reserve on the legend's side, so a caller with its
// own need there must combine the two afterwards, as DibujarParalelas does with a max.
void ReservarLeyenda(t_rotulos& r, const t_fuentes& f, const t_leyenda& l) {
  if (l.tamano.isEmpty()) return;
  if (l.debajo)
    r.reserva_abajo = l.tamano.height() + Holgura(f) / 2;
  else
    r.reserva_derecha = l.tamano.width() + f.base;
}

QRectF LugarLeyenda(const QRectF& marco, const t_marco& m, const t_fuentes& f,
                    const t_leyenda& l) {
  if (!l.debajo) return QRectF(QPointF(m.area.right() + f.base, m.area.top()), l.tamano);
  const double h = Holgura(f);
  const double x = std::clamp(m.area.center().x() - l.tamano.width() / 2, marco.left(),
                              std::max(marco.left(), marco.right() - l.tamano.width()));
  // The box's height plus this half gap is just what ReservarLeyenda set aside, so its top meets
  // the end of the axes' margin.
  return QRectF(QPointF(x, marco.bottom() - h / 2 - l.tamano.height()), l.tamano);
}

// Needs the plan and entries the box was measured with, as columns and rows are recomputed here
// and not read from `caja`.
void DibujarLeyenda(QPainter& p, const QRectF& caja, const t_fuentes& f, const t_leyenda& l,
                    const std::vector<t_entrada_leyenda>& e) {
  if (e.empty()) return;
  p.save();
  const QFontMetricsF fm(f.leyenda, p.device());
  const double h = Holgura(f), muestra = AnchoMuestra(f), alto = AltoLinea(fm, f);
  const double grosor = GrosorDatos(f);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(175, 175, 175), 1));
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawRect(caja);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setFont(f.leyenda);
  const int columnas = std::max(1, l.columnas);
  const double columna = AnchoEntrada(fm, f, e) + h * 1.5;
  for (std::size_t i = 0; i < e.size(); ++i) {
    // Entries fill row by row. The integer division must happen before the product with `alto`:
    // with 3 columns, entry 4 lands in row 1, column 1, counting from 0.
    const double arriba = caja.top() + h * 0.6 + int(i) / columnas * alto;
    const double centro = arriba + alto / 2;
    const QRectF zona(caja.left() + h + int(i) % columnas * columna, centro - alto * 0.3, muestra,
                      alto * 0.6);
    // A copy to be made translucent, so the line over a band keeps the full colour.
    QColor claro = e[i].color;
    switch (e[i].muestra) {
      case t_muestra::linea:
        p.setPen(QPen(e[i].color, grosor, e[i].trazo, Qt::FlatCap));
        p.drawLine(QPointF(zona.left(), centro), QPointF(zona.right(), centro));
        break;
      case t_muestra::banda:
        claro.setAlphaF(0.22);
        p.setPen(Qt::NoPen);
        p.setBrush(claro);
        p.drawRect(zona);
        p.setPen(QPen(e[i].color, grosor, e[i].trazo, Qt::FlatCap));
        p.drawLine(QPointF(zona.left(), centro), QPointF(zona.right(), centro));
        break;
      case t_muestra::sombra:
        claro.setAlphaF(0.22);
        p.setPen(QPen(e[i].color, 1, Qt::DashLine));
        p.setBrush(claro);
        p.drawRect(zona);
        break;
      case t_muestra::punto:
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(e[i].color);
        p.drawEllipse(QPointF(zona.center().x(), centro), f.base * 0.28, f.base * 0.28);
        break;
      case t_muestra::relleno:
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(e[i].color);
        p.drawRect(zona);
        break;
      case t_muestra::cuadro:
        p.setPen(QPen(e[i].color, grosor));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(zona.center().x() - f.base * 0.3, centro - f.base * 0.3, f.base * 0.6,
                          f.base * 0.6));
        break;
    }
    if (e[i].marcador)
      DibujarMarcador(p, QPointF(zona.center().x(), centro), *e[i].marcador, e[i].color,
                      f.base * 0.3);
    p.setPen(color_texto);
    p.drawText(QPointF(zona.right() + h * 0.8, centro + (fm.ascent() - fm.descent()) / 2),
               e[i].texto);
  }
  p.restore();
}

std::vector<QPointF> Ordenados(const t_puntos_grafico& puntos) {
  std::vector<QPointF> q;
  // Besides being undrawable, a NaN would break the strict ordering std::sort requires.
  for (const auto& [ff, fs] : puntos)
    if (std::isfinite(ff) && std::isfinite(fs)) q.emplace_back(ff, fs);
  std::sort(q.begin(), q.end(), [](const QPointF& a, const QPointF& b) {
    // On equal ff the lowest fs comes last, so that is the level the staircase carries to the
    // right: (1, 5) and (1, 3) drop to 3 before moving on.
    return a.x() < b.x() || (a.x() == b.x() && a.y() > b.y());
  });
  return q;
}

// Expects the order Ordenados gives and does not filter: a point with a higher fs than the one
// before makes the path climb.
QPainterPath Escalera(const t_marco& m, const std::vector<QPointF>& q) {
  QPainterPath camino;
  if (q.empty()) return camino;
  camino.moveTo(m.X(q.front().x()), m.area.top());
  camino.lineTo(m.Pixel(q.front().x(), q.front().y()));
  for (std::size_t i = 1; i < q.size(); ++i) {
    // Right at the old level, then down at the new ff: from (1, 5) to (2, 3) the path turns at (2,
    // 5).
    camino.lineTo(m.X(q[i].x()), m.Y(q[i - 1].y()));
    camino.lineTo(m.Pixel(q[i].x(), q[i].y()));
  }
  camino.lineTo(m.area.right(), m.Y(q.back().y()));
  return camino;
}
