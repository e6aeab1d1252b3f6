#pragma once
// TGraficoFrente: the loaded solutions drawn as a scatter of their two costs, both minimised,
// with an optional overlay of the true front to compare them with. Painted by hand so it needs
// nothing beyond the widgets module.

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "ejes.h"
#include <vector>

// A readable scale covering [minimo, maximo] with about `marcas` ticks, both ends multiples of
// its step. An empty or reversed range, or one not finite, still gives a usable scale with a
// span above zero.
t_escala_eje EscalaLegible(double minimo, double maximo, int marcas = 5);

class TGraficoFrente : public QWidget {
  Q_OBJECT

 public:
  explicit TGraficoFrente(QWidget* parent = nullptr);

  // The axes' titles, as the list of solutions names its columns.
  static constexpr const char* titulo_x = "Resources Cost";
  static constexpr const char* titulo_y = "Health Cost";

  // The costs of the loaded solutions (x = ff, y = fs); the index is the solution's row in the
  // list. Replaces the previous ones, clears the selection and shows the whole front. Points not
  // finite are not drawn.
  void PonerSoluciones(const std::vector<QPointF>& puntos);
  // The true front drawn over the solutions, and those of its points no loaded solution
  // attains, drawn apart; empty removes them. Shows the whole front.
  void PonerFrenteExacto(const std::vector<QPointF>& puntos,
                         const std::vector<QPointF>& no_alcanzados = {});
  // The live front of the board as it is now in place of the exact front: drawn as it is, but
  // compared with nothing, so its legend entry is "Live front" and no point is ringed as missed.
  void PonerFrenteSinCuenta(const std::vector<QPointF>& puntos);
  // The name the listed solutions go by in the legend (their file's); empty: "Loaded solutions".
  void PonerNombreSoluciones(const QString& nombre);
  // Other solutions files laid over the listed ones to compare them, each with its own colour
  // and marker and a legend entry of its name. Not clicked, not counted.
  struct t_serie {
    QString nombre;
    std::vector<QPointF> puntos;
  };
  void PonerComparados(const std::vector<t_serie>& series);
  const std::vector<t_serie>& Comparados() const { return comparados; }
  // Nothing shown: no solutions, no front, no compared files, no selection, the whole (empty)
  // range.
  void Vaciar();
  const std::vector<QPointF>& Soluciones() const { return soluciones; }
  const std::vector<QPointF>& FrenteExacto() const { return frente_exacto; }
  const std::vector<QPointF>& NoAlcanzados() const { return no_alcanzados; }
  // The legend's entries in order: the loaded solutions, the compared files, and with a front
  // shown the exact front and the optimal points missed (with their number), or the live front.
  QStringList Leyenda() const;
  // Where the legend is drawn: under the frame and its axis titles, never over a point; one
  // box per entry, in the order of Leyenda(). Entries go side by side and wrap into more rows.
  std::vector<QRectF> CajasLeyenda() const;
  // A compared file's marker and colour, the same for the same place in the list; the pairs
  // differ for the first 30 files.
  static int MarcadorDe(int serie);
  static QColor ColorDe(int serie);

  // Highlights one solution; -1, or an index with no solution, highlights none.
  void Seleccionar(int indice);
  int Seleccionado() const { return seleccionado; }

  // The pixel where a solution is drawn, or (-1, -1) when it is not drawn (not finite, or out
  // of the range shown).
  QPoint PosicionDe(int indice) const;
  // The pixel of a pair of costs, wherever it falls.
  QPointF PixelDe(const QPointF& costes) const;
  // The costs at a pixel.
  QPointF CostesEn(const QPointF& pixel) const;
  // The frame the points are drawn in.
  QRectF AreaDibujo() const;

  // Zoom. The range of costs shown, as left = least ff, right = greatest ff, top = least fs,
  // bottom = greatest fs; the whole front's range until zoomed in. The wheel zooms about the
  // cursor, a rectangle dragged with the left button zooms to it, a double-click shows the whole
  // front again; the range shown never leaves the whole front's.
  QRectF RangoVisible() const;
  QRectF RangoCompleto() const;
  bool Ampliado() const { return ampliado; }
  void VerTodo();
  // Zooms by `factor` (below 1 in, above 1 out) keeping the costs under `pixel` where they are.
  void AmpliarEn(const QPointF& pixel, double factor);
  // Zooms to the costs under a rectangle of pixels; a side shorter than a drag keeps that
  // axis' range.
  void AmpliarA(const QRectF& pixeles);

  QSize sizeHint() const override { return QSize(400, 300); }
  QSize minimumSizeHint() const override { return QSize(160, 120); }

 signals:
  // The user clicked on a solution's point (the nearest one within a few pixels).
  void PuntoPulsado(int indice);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void mouseDoubleClickEvent(QMouseEvent* evento) override;
  void wheelEvent(QWheelEvent* evento) override;

 private:
  void Reescalar();
  // The shown range set to [x_min, x_max] x [y_min, y_max] kept inside the whole range.
  void MostrarRango(double x_min, double x_max, double y_min, double y_max);
  QRectF Interior(const QRectF& area) const;
  QPointF APixel(const QPointF& punto, const QRectF& area) const;
  int MasCercano(const QPointF& pixel) const;
  void DibujarLeyenda(QPainter& p) const;
  // The legend's boxes for a widget `ancho` pixels wide, their top at 0, and the rows' height.
  std::vector<QRectF> CajasLeyendaEn(int ancho, double& alto) const;

  std::vector<QPointF> soluciones;
  std::vector<QPointF> frente_exacto;
  std::vector<QPointF> no_alcanzados;
  bool contado = true;  // the overlay is compared with the solutions (the exact front)
  QString nombre_soluciones;
  std::vector<t_serie> comparados;
  int seleccionado = -1;
  // The whole front's scales, and the ones shown (the same until zoomed in).
  t_escala_eje escala_x{0, 1, 0.2};
  t_escala_eje escala_y{0, 1, 0.2};
  t_escala_eje vista_x{0, 1, 0.2};
  t_escala_eje vista_y{0, 1, 0.2};
  bool ampliado = false;
  // A left press: where it was, and whether it has moved far enough to be a drag.
  bool pulsado = false;
  bool arrastrando = false;
  QPointF inicio_arrastre;
  QPointF fin_arrastre;
};
