#pragma once
// TGraficoFrente: the loaded solutions drawn as a scatter of their two costs, both minimised,
// with an optional overlay of the true front to compare them with. Painted by hand so it needs
// nothing beyond the widgets module.

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

// The range an axis shows and the distance between its ticks: the step is 1, 2 or 5 times a
// power of ten, and both ends are multiples of it.
struct t_escala_eje {
  double minimo;
  double maximo;
  double paso;
};

// A readable scale covering [minimo, maximo] with about `marcas` ticks. An empty or reversed
// range, or one not finite, still gives a usable scale with a span above zero.
t_escala_eje EscalaLegible(double minimo, double maximo, int marcas = 5);

// A tick's text: as many decimals as the step needs, powers of ten for very large or small values.
QString EtiquetaMarca(double valor, double paso);

class TGraficoFrente : public QWidget {
  Q_OBJECT

 public:
  explicit TGraficoFrente(QWidget* parent = nullptr);

  // The costs of the loaded solutions (x = ff, y = fs); the index is the solution's row in the
  // list. Replaces the previous ones and clears the selection. Points not finite are not drawn.
  void PonerSoluciones(const std::vector<QPointF>& puntos);
  // The true front drawn over the solutions; empty removes it.
  void PonerFrenteExacto(const std::vector<QPointF>& puntos);
  const std::vector<QPointF>& Soluciones() const { return soluciones; }
  const std::vector<QPointF>& FrenteExacto() const { return frente_exacto; }

  // Highlights one solution; -1, or an index with no solution, highlights none.
  void Seleccionar(int indice);
  int Seleccionado() const { return seleccionado; }

  // The pixel where a solution is drawn, or (-1, -1) when it is not drawn.
  QPoint PosicionDe(int indice) const;
  // The frame the points are drawn in.
  QRectF AreaDibujo() const;

  QSize sizeHint() const override { return QSize(400, 300); }
  QSize minimumSizeHint() const override { return QSize(160, 120); }

 signals:
  // The user clicked on a solution's point (the nearest one within a few pixels).
  void PuntoPulsado(int indice);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  void Reescalar();
  QPointF APixel(const QPointF& punto) const;
  QPointF APixel(const QPointF& punto, const QRectF& area) const;
  int MasCercano(const QPointF& pixel) const;

  std::vector<QPointF> soluciones;
  std::vector<QPointF> frente_exacto;
  int seleccionado = -1;
  t_escala_eje escala_x{0, 1, 0.2};
  t_escala_eje escala_y{0, 1, 0.2};
};
