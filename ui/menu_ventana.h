#pragma once
// The editor window's menu bar, above its client area: the window's commands by menu, with
// the window's keys, and in the bar's right corner whether the map has unsaved changes and the
// map's zoom. An entry that stands for a button presses it, and is enabled while the button
// is; the other entries call the window.

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <functional>

// The menus' controls, members of the window by these names.
struct t_controles_menu {
  QMenuBar* mnuPrincipal;
  QMenu* mnuFichero;
  QMenu* mnuEdicion;
  QMenu* mnuEjecutar;  // "Run Study..." goes under "Run Algorithms"
  QMenu* mnuVer;
  QMenu* mnuHerramientas;
  QAction* actCargarMapa;
  QAction* actImportarTerreno;
  QAction* actGuardar;
  QAction* actGuardarComo;
  QAction* actCerrar;
  QAction* actDeshacer;
  QAction* actRehacer;
  QAction* actEjecutar;
  QAction* actEstudio;
  QAction* actAcercar;
  QAction* actAlejar;
  QAction* actAjustar;
  QAction* actHerramientasLote;  // checked while the batch tools are shown
  QLabel* lblEsquina;
};

// What the entries act on: the buttons they press and the window's own commands.
struct t_ordenes_menu {
  QAbstractButton* cargar_mapa;
  QAbstractButton* guardar_mapa;  // "Save Map", which asks for the file: "Save As..."
  QAbstractButton* cerrar;
  QAbstractButton* deshacer;
  QAbstractButton* rehacer;
  QAbstractButton* ejecutar;
  std::function<void()> guardar;  // "Save": the known file, without asking
  std::function<void()> acercar, alejar, ajustar;
  std::function<void(bool)> herramientas_lote;
  std::function<void()> estudio;  // "Run Study...": the study window
  std::function<void()> importar_terreno;  // "Import Terrain...": a map from a raster
};

class TMenuVentana : public QObject {
 public:
  // Makes the bar into `controles`, a child of `ventana` at its top; the window places its
  // client area under it.
  TMenuVentana(QWidget& ventana, t_controles_menu& controles, t_ordenes_menu ordenes);

  // The corner's text: "Unsaved changes" while there are any, then the zoom in percent.
  void PonerEsquina(bool cambios, double zoom);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QAction* Pulsa(QMenu* menu, const QString& texto, QAbstractButton* boton,
                 const QList<QKeySequence>& teclas);
  QAction* Llama(QMenu* menu, const QString& texto, const std::function<void()>& orden,
                 const QList<QKeySequence>& teclas);

  QWidget& ventana_;
  t_controles_menu& c_;
  t_ordenes_menu ordenes_;
  std::vector<std::pair<QAbstractButton*, QAction*>> botones_;
};
