#pragma once
// TfrmFrente: a small window beside the editor showing the loaded solutions' front. The true
// front and the quality figures come from the owner on request, since computing them may take
// a while and is only worth it when asked for.

#include <QCheckBox>
#include <QLabel>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "grafico_frente.h"

// The true front of the loaded problem and how the loaded solutions compare with it; a non-empty
// `error` says why it could not be computed.
struct t_calidad_frente {
  std::vector<QPointF> frente;
  double ratio_hipervolumen = 0;
  int optimas = 0;
  int total = 0;
  QString error;
};

class TfrmFrente : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmFrente(QWidget* parent = nullptr);

  // How to compute the true front; called each time "Show exact front" is checked, and on each
  // new load while it is checked.
  void PonerCalculoExacto(std::function<t_calidad_frente()> calcular);
  void PonerSoluciones(const std::vector<QPointF>& puntos);
  void Seleccionar(int indice) { grafico->Seleccionar(indice); }

  TGraficoFrente* grafico;
  QCheckBox* chkFrenteExacto;
  QLabel* txtCalidad;

 signals:
  void PuntoPulsado(int indice);

 private:
  void MostrarFrenteExacto(bool mostrar);

  std::function<t_calidad_frente()> calculo_exacto;
};
