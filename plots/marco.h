#pragma once
// What the pictures share: their fonts, the frame with its axes, the legend and the "no data"
// note. Internal to the pictures.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "dibujo.h"
#include "ejes.h"

QString Texto(const std::string& s);

// The least and greatest finite values seen.
struct t_rango {
  double minimo = std::numeric_limits<double>::infinity();
  double maximo = -std::numeric_limits<double>::infinity();
  void Anadir(double v) {
    if (!std::isfinite(v)) return;
    minimo = std::min(minimo, v);
    maximo = std::max(maximo, v);
  }
  bool Vacio() const { return minimo > maximo; }
};

// The fonts of a picture, sized to it so a small one stays legible and a large one balanced.
struct t_fuentes {
  QFont titulo, ejes, marcas, leyenda, nota;
  double base;  // the size the others follow, in pixels
};
t_fuentes FuentesPara(const QRectF& marco);

// The frame the data are drawn in and its scales.
struct t_marco {
  QRectF area;
  t_escala_eje x, y;
  double X(double v) const {
    return area.left() + (v - x.minimo) / (x.maximo - x.minimo) * area.width();
  }
  double Y(double v) const {
    return area.bottom() - (v - y.minimo) / (y.maximo - y.minimo) * area.height();
  }
  QPointF Pixel(double vx, double vy) const { return {X(vx), Y(vy)}; }
};

// What surrounds the frame.
struct t_rotulos {
  QString titulo, titulo_x, titulo_y;
  // Numeric ticks along x; without them the caller writes its own texts under the frame, in
  // `alto_bajo_x` pixels.
  bool marcas_x = true;
  double alto_bajo_x = 0;
  // The y ticks' texts; a frame beside another on the same scale may go without them.
  bool textos_y = true;
  // Room kept right of the frame (for a legend outside it), and left of it (for turned names
  // under the first places).
  double reserva_derecha = 0;
  double reserva_izquierda = 0;
  // Room kept at the picture's bottom, under the axis' title (for a legend under the frame).
  double reserva_abajo = 0;
};

// The frame inside `marco` leaving room for the titles and every tick's text.
t_marco Enmarcar(QPainter& p, const QRectF& marco, const t_fuentes& f, const t_rotulos& r,
                 const t_escala_eje& x, const t_escala_eje& y);
// White background, title, grid, ticks and their texts, and the axes' titles.
void DibujarEjes(QPainter& p, const QRectF& marco, const t_marco& m, const t_fuentes& f,
                 const t_rotulos& r);
// The frame's border, drawn over the data.
void DibujarBorde(QPainter& p, const t_marco& m);
// "no data", centred in `zona`.
void DibujarSinDatos(QPainter& p, const QRectF& zona, const t_fuentes& f);

// cuadro: a hollow square, as a convergence curve marks its final step; relleno: a solid
// swatch of the colour.
enum class t_muestra { linea, banda, sombra, punto, cuadro, relleno };
struct t_entrada_leyenda {
  QString texto;
  t_muestra muestra;
  QColor color;
  Qt::PenStyle trazo = Qt::SolidLine;
  // The label's marker, drawn on its line's sample.
  std::optional<t_marcador> marcador = {};
};

// Where a legend goes: always outside the frame, so it hides no data. Right of the frame when it
// takes little of the picture's width (unless asked to go under), else under the frame, in as
// many columns as fit.
struct t_leyenda {
  bool debajo = false;
  int columnas = 1;
  QSizeF tamano;
};
t_leyenda PlanLeyenda(QPainter& p, const QRectF& marco, const t_fuentes& f,
                      const std::vector<t_entrada_leyenda>& e, bool siempre_debajo = false);
// Keeps room for the legend in the frame's layout.
void ReservarLeyenda(t_rotulos& r, const t_fuentes& f, const t_leyenda& l);
// The legend's box: beside the frame's top right, or centred under the frame at the picture's
// bottom.
QRectF LugarLeyenda(const QRectF& marco, const t_marco& m, const t_fuentes& f, const t_leyenda& l);
void DibujarLeyenda(QPainter& p, const QRectF& caja, const t_fuentes& f, const t_leyenda& l,
                    const std::vector<t_entrada_leyenda>& e);

// The finite points, by ascending ff and, on ties, descending fs: a staircase's order.
std::vector<QPointF> Ordenados(const t_puntos_grafico& puntos);
// The boundary of what a surface attains (both costs minimised): down from the frame's top to
// the first point, then right and down from point to point, then right to the frame's edge.
QPainterPath Escalera(const t_marco& m, const std::vector<QPointF>& q);

// Pen widths, in pixels of a picture of the usual size.
inline double GrosorDatos(const t_fuentes& f) {
  return std::max(1.5, f.base / 6.5);
}
