#pragma once
// TfrmFrente: a small window beside the editor showing the loaded solutions' front. The true
// front and the quality figures come from the owner on request, since computing them may take
// a while and is only worth it when asked for.

#include <QCheckBox>
#include <QLabel>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "grafico_frente.h"

// The true front of the loaded problem and how the loaded solutions compare with it; a non-empty
// `error` says why it could not be computed. `no_alcanzados`: the front's points no loaded
// solution attains.
struct t_calidad_frente {
  std::vector<QPointF> frente;
  double ratio_hipervolumen = 0;
  int optimas = 0;
  int total = 0;
  QString error;
  std::vector<QPointF> no_alcanzados;
};

// The least size the plot shrinks to before it lies over the editor.
inline constexpr QSize tamano_minimo_frente(420, 320);

// Where a window of outer size `ventana` opens beside the editor whose frame is `editor`, all
// within `pantalla`, the screen's available area; `herramientas` is the editor's tool column on
// the screen. Right of the editor when there is room, else left of it; where neither side has
// room, on the side with more, shrunk to the room there is down to tamano_minimo_frente; only
// then, at that least size, over the editor's side away from the tools, covering as little of it
// as it can and never the tools. Its top level with the editor's top as far as the screen
// allows; a window larger than the screen is cut to it.
QRect LugarJuntoAlEditor(const QRect& pantalla, const QRect& editor, const QRect& herramientas,
                         const QSize& ventana, int separacion = 8);

class TfrmFrente : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmFrente(QWidget* parent = nullptr);

  // How to compute the true front; called each time "Show exact front" is checked, and on each
  // new load while it is checked.
  void PonerCalculoExacto(std::function<t_calidad_frente()> calcular);
  // New solutions listed; the exact front is computed only while some are listed.
  void PonerSoluciones(const std::vector<QPointF>& puntos);
  // The list was emptied: no solutions, front, selection or figures are left, and nothing is
  // computed; "Show exact front" stays as the user left it, for the next solutions listed.
  void Vaciar();
  void Seleccionar(int indice) { grafico->Seleccionar(indice); }
  // While the editor's live front is on (`activo`), the exact overlay is that front, with its
  // text, whatever "Show exact front" says and whether or not solutions are listed; off, the
  // overlay is the saved map's again as "Show exact front" says.
  void PonerFrenteVivo(bool activo, const std::vector<QPointF>& puntos = {},
                       const QString& texto = {});

  TGraficoFrente* grafico;
  QCheckBox* chkFrenteExacto;
  QLabel* txtCalidad;

 signals:
  void PuntoPulsado(int indice);

 private:
  void MostrarFrenteExacto(bool mostrar);

  std::function<t_calidad_frente()> calculo_exacto;
  bool vivo = false;
  std::vector<QPointF> frente_vivo;
  QString texto_vivo;
};
