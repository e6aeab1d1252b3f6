// The critical-difference diagram: the labels' average ranks on an axis, best on the left, the
// critical difference drawn above it, and a thick bar under it joining each group of labels
// too close to tell apart. Black lines only, so it prints in greyscale as it shows.
#include <QFontMetricsF>
#include <algorithm>
#include <numeric>

#include "dibujo.h"
#include "marco.h"

std::vector<std::vector<std::size_t>> GruposSinDiferencia(const std::vector<double>& rangos,
                                                          double diferencia) {
  std::vector<std::size_t> orden;
  for (std::size_t i = 0; i < rangos.size(); ++i)
    if (std::isfinite(rangos[i])) orden.push_back(i);
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t b) { return rangos[a] < rangos[b]; });
  std::vector<std::vector<std::size_t>> grupos;
  if (!(diferencia > 0)) return grupos;
  // The run from each label reaches as far as its ranks allow; a run ending where the previous
  // one ended lies within it.
  std::size_t fin_anterior = 0;
  for (std::size_t i = 0, j = 0; i < orden.size(); ++i) {
    j = std::max(j, i);
    while (j + 1 < orden.size() && rangos[orden[j + 1]] - rangos[orden[i]] < diferencia) ++j;
    if (j > i && (grupos.empty() || j > fin_anterior)) {
      grupos.emplace_back(orden.begin() + std::ptrdiff_t(i), orden.begin() + std::ptrdiff_t(j) + 1);
      fin_anterior = j;
    }
  }
  return grupos;
}

void DibujarRangos(QPainter& p, const QRectF& marco, const t_grafico_rangos& g) {
  p.save();
  p.fillRect(marco, Qt::white);
  const t_fuentes f = FuentesPara(marco);
  const QFontMetricsF fm(f.marcas, p.device());
  const QFontMetricsF fm_nota(f.nota, p.device());
  const QFontMetricsF fm_titulo(f.titulo, p.device());
  const double h = std::round(f.base * 0.6);
  const QColor negro(0, 0, 0);

  std::vector<std::size_t> orden;
  for (std::size_t i = 0; i < g.rangos.size() && i < g.etiquetas.size(); ++i)
    if (std::isfinite(g.rangos[i])) orden.push_back(i);
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t b) { return g.rangos[a] < g.rangos[b]; });
  const std::size_t k = orden.size();
  const double cd = g.diferencia_critica;
  const bool con_cd = std::isfinite(cd) && cd > 0;

  double arriba = marco.top() + h;
  if (!g.titulo.empty()) {
    p.setFont(f.titulo);
    p.setPen(negro);
    const QString t = fm_titulo.elidedText(Texto(g.titulo), Qt::ElideRight, marco.width() - 2 * h);
    p.drawText(QPointF(marco.center().x() - fm_titulo.horizontalAdvance(t) / 2,
                       arriba + fm_titulo.ascent()),
               t);
    arriba += fm_titulo.height() + h;
  }
  if (k < 2) {
    DibujarSinDatos(p, QRectF(QPointF(marco.left(), arriba), marco.bottomRight()), f);
    p.restore();
    return;
  }

  // The better half of the labels is named on the left, the worse on the right.
  const std::size_t izquierda = (k + 1) / 2;
  double ancho_izquierda = 0, ancho_derecha = 0;
  for (std::size_t i = 0; i < k; ++i) {
    const double ancho = fm.horizontalAdvance(Texto(g.etiquetas[orden[i]]));
    (i < izquierda ? ancho_izquierda : ancho_derecha) =
        std::max(i < izquierda ? ancho_izquierda : ancho_derecha, ancho);
  }
  // The leader's run from the axis's end to the name, with room for the rank over it.
  const double entrada = std::max(2 * h, fm_nota.horizontalAdvance("00.00") + h / 2);
  const double x0 = marco.left() + h + ancho_izquierda + h + entrada;
  const double x1 = std::max(x0 + 2 * h, marco.right() - h - ancho_derecha - h - entrada);
  // The axis spans 1 .. k, or further when the critical difference is longer than that, so
  // its bar keeps its true length.
  const double ultimo = std::max(double(k), con_cd ? std::ceil(1 + cd) : 0.0);
  const auto X = [&](double rango) { return x0 + (rango - 1) / (ultimo - 1) * (x1 - x0); };

  p.setRenderHint(QPainter::Antialiasing, true);
  const double fino = std::max(1.0, f.base / 12);
  const double marca = std::round(f.base * 0.5);
  // The critical difference, from rank 1, with its value over it.
  if (con_cd) {
    p.setFont(f.nota);
    p.setPen(negro);
    const QString t = QString("CD = %1").arg(cd, 0, 'f', 2);
    p.drawText(QPointF((X(1) + X(1 + cd)) / 2 - fm_nota.horizontalAdvance(t) / 2,
                       arriba + fm_nota.ascent()),
               t);
    arriba += fm_nota.height();
    const double y = arriba + marca / 2;
    QPainterPath barra;
    barra.moveTo(X(1), y - marca / 2);
    barra.lineTo(X(1), y + marca / 2);
    barra.moveTo(X(1), y);
    barra.lineTo(X(1 + cd), y);
    barra.moveTo(X(1 + cd), y - marca / 2);
    barra.lineTo(X(1 + cd), y + marca / 2);
    p.setPen(QPen(negro, 1.5 * fino, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(barra);
    arriba += marca + h;
  }
  // The axis with its ticks, whole ranks numbered, halves shorter.
  p.setFont(f.marcas);
  const double eje = arriba + fm.height() + marca;
  p.setPen(QPen(negro, 1.5 * fino, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(x0, eje), QPointF(x1, eje));
  p.setPen(QPen(negro, fino, Qt::SolidLine, Qt::FlatCap));
  for (int i = 2; i <= 2 * int(ultimo); ++i) {
    const double r = i / 2.0;
    const double largo = i % 2 ? marca / 2 : marca;
    p.drawLine(QPointF(X(r), eje), QPointF(X(r), eje - largo));
    if (i % 2 == 0) {
      const QString t = QString::number(int(r));
      p.drawText(QPointF(X(r) - fm.horizontalAdvance(t) / 2, eje - marca - fm.descent()), t);
    }
  }

  // The groups' bars, one row each, under the axis.
  std::vector<double> rangos;
  for (std::size_t i : orden) rangos.push_back(g.rangos[i]);
  const std::vector<std::vector<std::size_t>> grupos =
      con_cd ? GruposSinDiferencia(rangos, cd) : std::vector<std::vector<std::size_t>>{};
  const double grueso = std::max(3.0, f.base * 0.35);
  const double fila_grupo = grueso + std::max(2.0, f.base * 0.3);
  double y = eje + h;
  p.setPen(Qt::NoPen);
  p.setBrush(negro);
  for (const std::vector<std::size_t>& grupo : grupos) {
    p.drawRect(QRectF(QPointF(X(rangos[grupo.front()]), y),
                      QPointF(X(rangos[grupo.back()]), y + grueso)));
    y += fila_grupo;
  }
  p.setBrush(Qt::NoBrush);

  // A leader from each label's rank down to its name, the best at the top on the left and the
  // worst at the top on the right; its rank written over the leader by the name.
  const std::size_t filas = std::max(izquierda, k - izquierda);
  const double primera = y + h + fm_nota.height();
  const double paso = std::min(fm.height() + fm_nota.height() * 0.6,
                               std::max(fm.height(), (marco.bottom() - h - primera) /
                                                         std::max<std::size_t>(1, filas)));
  for (std::size_t i = 0; i < k; ++i) {
    const bool a_la_izquierda = i < izquierda;
    const std::size_t fila = a_la_izquierda ? i : k - 1 - i;
    const double yl = primera + fila * paso + fm.height() / 2;
    const double x = X(rangos[i]);
    const double fin = a_la_izquierda ? x0 - entrada : x1 + entrada;
    p.setPen(QPen(negro, fino, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, eje), QPointF(x, yl));
    p.drawLine(QPointF(x, yl), QPointF(fin, yl));
    const QString nombre = Texto(g.etiquetas[orden[i]]);
    p.setFont(f.marcas);
    p.drawText(QPointF(a_la_izquierda ? fin - h / 2 - fm.horizontalAdvance(nombre) : fin + h / 2,
                       yl + fm.ascent() / 2 - fm.descent() / 2),
               nombre);
    const QString valor = QString::number(rangos[i], 'f', 2);
    p.setFont(f.nota);
    p.drawText(QPointF(a_la_izquierda ? fin : fin - fm_nota.horizontalAdvance(valor),
                       yl - fm_nota.descent() - 1),
               valor);
  }
  p.restore();
}
