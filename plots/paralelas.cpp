// The four objectives on parallel axes: each point a line across four vertical axes, each axis
// spanning its own range with its ends written at its top and bottom. The reference set's lines
// thin and light grey underneath; each label's run over them in its colour, style and markers.
#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>

#include "dibujo.h"
#include "marco.h"

namespace {

using t_punto4 = std::array<double, 4>;
constexpr int n_ejes = 4;

const QColor color_referencia(200, 200, 200);
const QColor color_eje(60, 60, 60);
const QColor color_texto(30, 30, 30);

std::vector<t_punto4> Finitos(const std::vector<t_punto4>& puntos) {
  std::vector<t_punto4> q;
  for (const t_punto4& p : puntos)
    if (std::all_of(p.begin(), p.end(), [](double v) { return std::isfinite(v); })) q.push_back(p);
  return q;
}

// One axis's range (an empty or single-valued one made drawable) and the step its ends' texts
// are written to.
struct t_eje_paralelo {
  double minimo = 0, maximo = 1, escala = 1;
};

// An end's text: exact to a hundredth of a step of about five, without trailing zeros, so the
// range reads as the data's and not as a rounded tick.
QString TextoExtremo(double v, double paso) {
  QString t = TextoMarca(v, paso / 100);
  if (t.contains('.') && !t.contains('e')) {
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
  }
  return t;
}

// The texts left of one axis `alto` pixels high: its two ends, and round values between, as many
// as the height holds, that keep clear of the ends.
struct t_texto_eje {
  double valor;
  QString texto;
};
std::vector<t_texto_eje> TextosEje(const t_eje_paralelo& e, double alto, const QFontMetricsF& fm) {
  std::vector<t_texto_eje> textos{{e.minimo, TextoExtremo(e.minimo, e.escala)},
                                  {e.maximo, TextoExtremo(e.maximo, e.escala)}};
  const int marcas = std::clamp(int(alto / (fm.height() * 3)), 1, 6);
  const double paso = EscalaDatos(e.minimo, e.maximo, 0, marcas).paso;
  const double pixel = alto / (e.maximo - e.minimo);
  for (double v : MarcasDe({e.minimo, e.maximo, paso})) {
    if (std::min(v - e.minimo, e.maximo - v) * pixel < fm.height() * 1.5) continue;
    textos.push_back({v, TextoMarca(v, paso)});
  }
  return textos;
}

}  // namespace

void DibujarParalelas(QPainter& p, const QRectF& marco, const t_grafico_paralelas& g) {
  p.save();
  const t_fuentes f = FuentesPara(marco);
  const QFontMetricsF fm(f.marcas, p.device());
  const QFontMetricsF fm_ejes(f.ejes, p.device());
  const QFontMetricsF fm_nota(f.nota, p.device());
  const double h = std::round(f.base * 0.6), marca = std::round(f.base * 0.35);

  const std::vector<t_punto4> referencia = Finitos(g.referencia);
  std::vector<std::vector<t_punto4>> series;
  for (const t_serie_paralela& s : g.series) series.push_back(Finitos(s.puntos));
  std::array<t_rango, n_ejes> rangos;
  const auto anadir = [&](const std::vector<t_punto4>& puntos) {
    for (const t_punto4& q : puntos)
      for (int k = 0; k < n_ejes; ++k) rangos[k].Anadir(q[k]);
  };
  anadir(referencia);
  for (const auto& s : series) anadir(s);
  const bool vacio = rangos[0].Vacio();

  std::vector<t_entrada_leyenda> leyenda;
  for (std::size_t i = 0; i < g.series.size(); ++i)
    leyenda.push_back({Texto(g.series[i].etiqueta) + (series[i].empty() ? ": no data" : ""),
                       t_muestra::linea, ColorEtiqueta(int(i)), TrazoEtiqueta(int(i)),
                       MarcadorEtiqueta(int(i))});
  leyenda.push_back({QString("Reference set (union of runs)") + (referencia.empty() ? ": no data" : ""),
                     t_muestra::linea, color_referencia});
  const t_leyenda plan = PlanLeyenda(p, marco, f, leyenda);

  // Under the frame: each axis's name, then the note that holds for all four.
  const QString nota = "Lower is better on every axis";
  t_rotulos r{Texto(g.titulo), QString(), QString()};
  r.marcas_x = false;
  r.textos_y = false;
  r.alto_bajo_x = fm_ejes.height() + h / 2 + fm_nota.height();
  ReservarLeyenda(r, f, plan);
  // A first guess of the frame's height for the ticks: the picture's, less its texts.
  const double alto_aprox = marco.height() * 0.7;
  std::array<t_eje_paralelo, n_ejes> ejes;
  std::array<std::vector<t_texto_eje>, n_ejes> textos;
  for (int k = 0; k < n_ejes; ++k) {
    const auto [minimo, maximo] = RangoDibujable(rangos[k].minimo, rangos[k].maximo);
    ejes[k] = {minimo, maximo, EscalaDatos(minimo, maximo, 0, 5).paso};
  }
  // Room left of the first axis for its texts and half its name, right of the last for half
  // its name.
  double ancho_primero = 0;
  for (const t_texto_eje& t : TextosEje(ejes[0], alto_aprox, fm))
    ancho_primero = std::max(ancho_primero, fm.horizontalAdvance(t.texto));
  const double mitad_primero = fm_ejes.horizontalAdvance(Texto(g.ejes[0])) / 2;
  const double mitad_ultimo = fm_ejes.horizontalAdvance(Texto(g.ejes[n_ejes - 1])) / 2;
  r.reserva_izquierda = std::max(ancho_primero, mitad_primero - h / 2 - marca);
  r.reserva_derecha = std::max(r.reserva_derecha, mitad_ultimo - h / 2);
  const t_marco m = Enmarcar(p, marco, f, r, {0, n_ejes - 1.0, 1}, {0, 1, 1});
  DibujarEjes(p, marco, m, f, r);
  const QRectF& a = m.area;
  for (int k = 0; k < n_ejes; ++k) textos[k] = TextosEje(ejes[k], a.height(), fm);

  const auto X = [&](int k) { return m.X(k); };
  const auto Y = [&](int k, double v) {
    return a.bottom() - (v - ejes[k].minimo) / (ejes[k].maximo - ejes[k].minimo) * a.height();
  };
  const auto Linea = [&](const t_punto4& q) {
    QPolygonF linea;
    for (int k = 0; k < n_ejes; ++k) linea << QPointF(X(k), Y(k, q[k]));
    return linea;
  };

  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  const double grosor = GrosorDatos(f);
  p.setPen(QPen(color_referencia, std::max(0.6, grosor * 0.45), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  for (const t_punto4& q : referencia) p.drawPolyline(Linea(q));

  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(color_eje, 1));
  for (int k = 0; k < n_ejes; ++k) {
    p.drawLine(QPointF(X(k), a.top()), QPointF(X(k), a.bottom()));
    for (const t_texto_eje& t : textos[k])
      p.drawLine(QPointF(X(k) - marca, Y(k, t.valor)), QPointF(X(k), Y(k, t.valor)));
  }

  // Each label's lines and markers a little thinner than the one before, so that of equal
  // points the later line runs inside the earlier and both show.
  p.setRenderHint(QPainter::Antialiasing, true);
  const std::size_t n = series.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double ancho = n > 1 ? 1 + 0.8 * double(n - 1 - i) / double(n - 1) : 1;
    const QColor color = ColorEtiqueta(int(i));
    p.setBrush(Qt::NoBrush);
    // Thinner than a staircase's: a run's many lines cross each other.
    p.setPen(QPen(color, std::max(1.0, grosor * 0.6) * ancho, TrazoEtiqueta(int(i)), Qt::FlatCap,
                  Qt::RoundJoin));
    for (const t_punto4& q : series[i]) p.drawPolyline(Linea(q));
    for (const t_punto4& q : series[i])
      for (int k = 0; k < n_ejes; ++k)
        DibujarMarcador(p, QPointF(X(k), Y(k, q[k])), MarcadorEtiqueta(int(i)), color,
                        f.base * 0.2 * (1 + 0.5 * (ancho - 1)));
  }

  // The axes' texts over the data, on a white ground so they read across the lines; between
  // two axes only when they leave most of the gap to the lines.
  const double hueco = a.width() / (n_ejes - 1);
  p.setFont(f.marcas);
  for (int k = 0; k < n_ejes; ++k) {
    double ancho = 0;
    for (const t_texto_eje& t : textos[k]) ancho = std::max(ancho, fm.horizontalAdvance(t.texto));
    const bool caben = k == 0 || ancho + marca + h / 2 <= hueco * 0.5;
    for (std::size_t j = 0; j < textos[k].size(); ++j) {
      if (j >= 2 && !caben) break;
      const QString& t = textos[k][j].texto;
      const double w = fm.horizontalAdvance(t);
      const double x = std::max(marco.left() + 1, X(k) - marca - h / 4 - w);
      const double y = std::clamp(Y(k, textos[k][j].valor) + (fm.ascent() - fm.descent()) / 2,
                                  marco.top() + fm.ascent(), marco.bottom() - fm.descent());
      if (k > 0)
        p.fillRect(QRectF(x - 1, y - fm.ascent(), w + 2, fm.ascent() + fm.descent()),
                   QColor(255, 255, 255, 215));
      p.setPen(color_texto);
      p.drawText(QPointF(x, y), t);
    }
  }
  DibujarBorde(p, m);
  if (vacio) DibujarSinDatos(p, a, f);

  // Each axis's name under it, kept within the picture.
  p.setFont(f.ejes);
  p.setPen(color_texto);
  const double debajo = a.bottom() + marca + h / 2;
  for (int k = 0; k < n_ejes; ++k) {
    const QString t = Texto(g.ejes[k]);
    const double w = fm_ejes.horizontalAdvance(t);
    const double x = std::clamp(X(k) - w / 2, marco.left() + 1, std::max(marco.left() + 1, marco.right() - 1 - w));
    p.drawText(QPointF(x, debajo + fm_ejes.ascent()), t);
  }
  p.setFont(f.nota);
  p.setPen(QColor(90, 90, 90));
  const QString t = fm_nota.elidedText(nota, Qt::ElideRight, marco.width() - 2 * h);
  p.drawText(QPointF(std::clamp(a.center().x() - fm_nota.horizontalAdvance(t) / 2, marco.left() + h,
                                std::max(marco.left() + h,
                                         marco.right() - h - fm_nota.horizontalAdvance(t))),
                     debajo + fm_ejes.height() + h / 2 + fm_nota.ascent()),
             t);

  DibujarLeyenda(p, LugarLeyenda(marco, m, f, plan), f, plan, leyenda);
  p.restore();
}
