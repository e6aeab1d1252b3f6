#pragma once
// TCapaFrenteVivo: the live front's routes drawn over the map as thin lines through their
// cells' centres, on a layer of its own above the map control, so that the map's picture is
// never touched and hiding the layer leaves it exactly as it was.

#include <QColor>
#include <QPoint>
#include <QWidget>
#include <vector>

struct t_ruta_dibujada {
  std::vector<QPoint> centros;  // pixels of the map control
  QColor color;
};

class TCapaFrenteVivo : public QWidget {
  Q_OBJECT

 public:
  explicit TCapaFrenteVivo(QWidget* parent = nullptr);
  // The routes to draw; none clears the layer.
  void PonerRutas(std::vector<t_ruta_dibujada> rutas);
  const std::vector<t_ruta_dibujada>& Rutas() const { return rutas; }

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  std::vector<t_ruta_dibujada> rutas;
};
