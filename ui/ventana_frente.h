#pragma once
// TfrmFrente: a small window beside the editor showing the loaded solutions' front. The true
// front and the quality figures come from the owner on request, since computing them may take
// a while and is only worth it when asked for.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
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
  // The compared files drawn over the listed solutions; "Remove Files" takes them off.
  void PonerComparados(const std::vector<TGraficoFrente::t_serie>& series);
  void Seleccionar(int indice) { grafico->Seleccionar(indice); }
  // The editor's live front, on (`activo`) or off. "Show exact front" governs it as it does the
  // saved map's front: unchecked, neither is drawn. Checked, with no solutions listed the
  // overlay is the live front with its text; with solutions listed, on a board that has changed
  // since they were computed (PonerTableroCambiado) the live front is drawn counting nothing,
  // with texto_tablero_cambiado; on the same board the plot counts as it does without it.
  void PonerFrenteVivo(bool activo, const std::vector<QPointF>& puntos = {},
                       const QString& texto = {});
  // How to tell whether the board differs from the map the listed solutions were computed on.
  void PonerTableroCambiado(std::function<bool()> cambiado);
  static constexpr const char* texto_tablero_cambiado =
      "The solutions were computed on the saved map; the board has changed since";

  TGraficoFrente* grafico;
  QCheckBox* chkFrenteExacto;
  QLabel* txtCalidad;
  // Other solutions files of the same map laid over the listed ones (AnadirFicheros asks the
  // owner for them), and all of them taken off again.
  QPushButton* btnAnadirFicheros;
  QPushButton* btnQuitarFicheros;

 signals:
  void PuntoPulsado(int indice);
  void AnadirFicheros();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void MostrarFrenteExacto(bool mostrar);

  std::function<t_calidad_frente()> calculo_exacto;
  std::function<bool()> tablero_cambiado;
  // The listed solutions' figures while "Show exact front" stays checked, so that the live
  // front's coming and going does not compute them again.
  std::optional<t_calidad_frente> calidad;
  bool vivo = false;
  std::vector<QPointF> frente_vivo;
  QString texto_vivo;
};
