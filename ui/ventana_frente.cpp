#include "ventana_frente.h"

#include <QVBoxLayout>
#include <exception>

TfrmFrente::TfrmFrente(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle("Pareto Front");
  grafico = new TGraficoFrente(this);
  chkFrenteExacto = new QCheckBox("Show exact front", this);
  txtCalidad = new QLabel(this);
  txtCalidad->setWordWrap(true);
  txtCalidad->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* columna = new QVBoxLayout(this);
  columna->addWidget(grafico, 1);
  columna->addWidget(chkFrenteExacto);
  columna->addWidget(txtCalidad);

  connect(grafico, &TGraficoFrente::PuntoPulsado, this, &TfrmFrente::PuntoPulsado);
  connect(chkFrenteExacto, &QCheckBox::toggled, this, &TfrmFrente::MostrarFrenteExacto);
  resize(480, 400);
}

void TfrmFrente::PonerCalculoExacto(std::function<t_calidad_frente()> calcular) {
  calculo_exacto = std::move(calcular);
}

void TfrmFrente::PonerSoluciones(const std::vector<QPointF>& puntos) {
  grafico->PonerSoluciones(puntos);
  // The figures belong to the previous solutions: they are computed again for these.
  if (chkFrenteExacto->isChecked()) MostrarFrenteExacto(true);
}

void TfrmFrente::MostrarFrenteExacto(bool mostrar) {
  grafico->PonerFrenteExacto({});
  txtCalidad->clear();
  if (!mostrar || !calculo_exacto) return;
  t_calidad_frente calidad;
  try {
    calidad = calculo_exacto();
  } catch (const std::exception& e) {
    calidad.error = QString::fromLocal8Bit(e.what());
  }
  if (!calidad.error.isEmpty()) {
    txtCalidad->setText(calidad.error);
    return;
  }
  grafico->PonerFrenteExacto(calidad.frente);
  txtCalidad->setText(QString("Hypervolume ratio %1 - %2 of %3 solutions optimal")
                          .arg(calidad.ratio_hipervolumen, 0, 'f', 4)
                          .arg(calidad.optimas)
                          .arg(calidad.total));
}
