#include "ventana_frente.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWindow>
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

// A dialog-type window, which X11 window managers keep above the editor it belongs to; it
// keeps a plain window's buttons.
TfrmFrente::TfrmFrente(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setWindowTitle("Pareto Front");
  grafico = new TGraficoFrente(this);
  chkFrenteExacto = new QCheckBox("Show exact front", this);
  txtCalidad = new QLabel(this);
  txtCalidad->setWordWrap(true);
  txtCalidad->setTextInteractionFlags(Qt::TextSelectableByMouse);

  btnAnadirFicheros = new QPushButton("Add Files...", this);
  btnAnadirFicheros->setToolTip("Lay other solutions files of this map over the listed ones");
  btnQuitarFicheros = new QPushButton("Remove Files", this);
  btnQuitarFicheros->setToolTip("Take the added solutions files off the plot");
  btnQuitarFicheros->setEnabled(false);

  auto* columna = new QVBoxLayout(this);
  columna->addWidget(grafico, 1);
  auto* fila = new QHBoxLayout;
  fila->addWidget(chkFrenteExacto);
  fila->addStretch(1);
  fila->addWidget(btnAnadirFicheros);
  fila->addWidget(btnQuitarFicheros);
  columna->addLayout(fila);
  columna->addWidget(txtCalidad);

  connect(grafico, &TGraficoFrente::PuntoPulsado, this, &TfrmFrente::PuntoPulsado);
  connect(chkFrenteExacto, &QCheckBox::toggled, this, &TfrmFrente::MostrarFrenteExacto);
  connect(btnAnadirFicheros, &QPushButton::clicked, this, &TfrmFrente::AnadirFicheros);
  connect(btnQuitarFicheros, &QPushButton::clicked, this, [this] { PonerComparados({}); });
  resize(480, 400);
}

void TfrmFrente::showEvent(QShowEvent* evento) {
  // The window manager is told the plot belongs to the editor, so that a click on the editor
  // does not send the plot behind it.
  const QWidget* editor = parentWidget() ? parentWidget()->window() : nullptr;
  if (windowHandle() != nullptr && editor != nullptr && editor->windowHandle() != nullptr)
    windowHandle()->setTransientParent(editor->windowHandle());
  QWidget::showEvent(evento);
}

void TfrmFrente::PonerComparados(const std::vector<TGraficoFrente::t_serie>& series) {
  grafico->PonerComparados(series);
  btnQuitarFicheros->setEnabled(!series.empty());
}

void TfrmFrente::PonerTableroCambiado(std::function<bool()> cambiado) {
  tablero_cambiado = std::move(cambiado);
}

void TfrmFrente::PonerCalculoExacto(std::function<t_calidad_frente()> calcular) {
  calculo_exacto = std::move(calcular);
}

void TfrmFrente::PonerSoluciones(const std::vector<QPointF>& puntos) {
  grafico->PonerSoluciones(puntos);
  // The figures belong to the previous solutions: they are computed again for these.
  calidad.reset();
  MostrarFrenteExacto(chkFrenteExacto->isChecked());
}

void TfrmFrente::Vaciar() {
  grafico->Vaciar();
  btnQuitarFicheros->setEnabled(false);
  calidad.reset();
  txtCalidad->clear();
}

void TfrmFrente::PonerFrenteVivo(bool activo, const std::vector<QPointF>& puntos,
                                 const QString& texto) {
  const bool estaba = vivo;
  vivo = activo;
  frente_vivo = puntos;
  texto_vivo = texto;
  // Switching off needs one more pass to remove the live overlay; off when already off skips a
  // needless exact calculation.
  if (activo || estaba) MostrarFrenteExacto(chkFrenteExacto->isChecked());
}

void TfrmFrente::MostrarFrenteExacto(bool mostrar) {
  grafico->PonerFrenteExacto({});
  txtCalidad->clear();
  if (!mostrar) {
    calidad.reset();  // checked again, the saved map's front is computed again
    return;
  }
  // Without solutions there is nothing to compare, and the map they came from may be gone.
  const bool hay_soluciones = calculo_exacto && !grafico->Soluciones().empty();
  if (vivo && (!hay_soluciones || !tablero_cambiado || tablero_cambiado())) {
    grafico->PonerFrenteSinCuenta(frente_vivo);
    txtCalidad->setText(hay_soluciones ? QString(texto_tablero_cambiado) : texto_vivo);
    return;
  }
  if (!hay_soluciones) return;
  if (!calidad) {
    try {
      calidad = calculo_exacto();
    } catch (const std::exception& e) {
      calidad = t_calidad_frente{};
      calidad->error = QString::fromLocal8Bit(e.what());
    }
  }
  if (!calidad->error.isEmpty()) {
    txtCalidad->setText(calidad->error);
    return;
  }
  grafico->PonerFrenteExacto(calidad->frente, calidad->no_alcanzados);
  txtCalidad->setText(QString("Hypervolume ratio %1 - %2 of %3 solutions optimal")
                          .arg(calidad->ratio_hipervolumen, 0, 'f', 4)
                          .arg(calidad->optimas)
                          .arg(calidad->total));
}
