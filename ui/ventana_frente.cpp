#include "ventana_frente.h"

#include <QVBoxLayout>
#include <algorithm>
#include <exception>

QRect LugarJuntoAlEditor(const QRect& pantalla, const QRect& editor, const QRect& herramientas,
                         const QSize& ventana, int separacion) {
  int ancho = std::min(ventana.width(), pantalla.width());
  const int alto = std::min(ventana.height(), pantalla.height());
  const int y = std::clamp(editor.top(), pantalla.top(), pantalla.bottom() + 1 - alto);
  // The room between the editor's frame and the screen's edge on each side.
  const int sitio_derecha = pantalla.right() - editor.right() - separacion;
  const int sitio_izquierda = editor.left() - separacion - pantalla.left();
  const auto a_la_derecha = [&](int w) { return QRect(editor.right() + 1 + separacion, y, w, alto); };
  const auto a_la_izquierda = [&](int w) { return QRect(editor.left() - separacion - w, y, w, alto); };
  if (sitio_derecha >= ancho) return a_la_derecha(ancho);
  if (sitio_izquierda >= ancho) return a_la_izquierda(ancho);
  const int minimo = std::min(ancho, tamano_minimo_frente.width());
  if (std::max(sitio_derecha, sitio_izquierda) >= minimo)
    return sitio_derecha >= sitio_izquierda ? a_la_derecha(sitio_derecha)
                                            : a_la_izquierda(sitio_izquierda);
  // Over the editor from the screen's edge on the side away from the tools, stopping short of
  // them (and narrower still if it must).
  ancho = minimo;
  if (herramientas.center().x() <= editor.center().x()) {
    ancho = std::min(ancho, std::max(1, pantalla.right() - herramientas.right() - separacion));
    return QRect(pantalla.right() + 1 - ancho, y, ancho, alto);
  }
  ancho = std::min(ancho, std::max(1, herramientas.left() - separacion - pantalla.left()));
  return QRect(pantalla.left(), y, ancho, alto);
}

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
  MostrarFrenteExacto(chkFrenteExacto->isChecked());
}

void TfrmFrente::Vaciar() {
  grafico->Vaciar();
  txtCalidad->clear();
}

void TfrmFrente::PonerFrenteVivo(bool activo, const std::vector<QPointF>& puntos,
                                 const QString& texto) {
  const bool estaba = vivo;
  vivo = activo;
  frente_vivo = puntos;
  texto_vivo = texto;
  if (activo || estaba) MostrarFrenteExacto(chkFrenteExacto->isChecked());
}

void TfrmFrente::MostrarFrenteExacto(bool mostrar) {
  if (vivo) {
    grafico->PonerFrenteExacto(frente_vivo);
    txtCalidad->setText(texto_vivo);
    return;
  }
  grafico->PonerFrenteExacto({});
  txtCalidad->clear();
  // Without solutions there is nothing to compare, and the map they came from may be gone.
  if (!mostrar || !calculo_exacto || grafico->Soluciones().empty()) return;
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
  grafico->PonerFrenteExacto(calidad.frente, calidad.no_alcanzados);
  txtCalidad->setText(QString("Hypervolume ratio %1 - %2 of %3 solutions optimal")
                          .arg(calidad.ratio_hipervolumen, 0, 'f', 4)
                          .arg(calidad.optimas)
                          .arg(calidad.total));
}
