/*
 * Builds the menu bar and ties each entry either to a button of the window or to a function. Pulsa
 * makes the button entries on top of Llama, which makes the action, gives it its keys and connects
 * it. From then on eventFilter copies each button's enabled state to its entry, using the pairs
 * kept in botones_. PonerEsquina rewrites the label in the bar's corner.
 */
#include "menu_ventana.h"

#include <QEvent>
#include <cmath>

// The buttons in `ordenes` must exist already, since Pulsa reads their state at once. As a child
// of the window, this object is deleted with it.
TMenuVentana::TMenuVentana(QWidget& ventana, t_controles_menu& controles, t_ordenes_menu ordenes)
    : QObject(&ventana), ventana_(ventana), c_(controles), ordenes_(std::move(ordenes)) {
  c_.mnuPrincipal = new QMenuBar(&ventana);
  // The titles' letters are none of the window's buttons' (All, Clean, Save, Load, cl-O-se,
  // Undo, Redo), so that every Alt key has one meaning.
  c_.mnuFichero = c_.mnuPrincipal->addMenu("&File");
  c_.actCargarMapa = Pulsa(c_.mnuFichero, "&Load Map...", ordenes_.cargar_mapa,
                           {QKeySequence(Qt::CTRL | Qt::Key_O)});
  c_.actImportarTerreno =
      Llama(c_.mnuFichero, "&Import Terrain...", ordenes_.importar_terreno, {});
  c_.actGuardar =
      Llama(c_.mnuFichero, "&Save", ordenes_.guardar, {QKeySequence(Qt::CTRL | Qt::Key_S)});
  c_.actGuardarComo = Pulsa(c_.mnuFichero, "Save &As...", ordenes_.guardar_mapa,
                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  c_.mnuFichero->addSeparator();
  c_.actCerrar = Pulsa(c_.mnuFichero, "&Close", ordenes_.cerrar, {});

  c_.mnuEdicion = c_.mnuPrincipal->addMenu("&Edit");
  c_.actDeshacer =
      Pulsa(c_.mnuEdicion, "&Undo", ordenes_.deshacer, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
  c_.actRehacer =
      Pulsa(c_.mnuEdicion, "&Redo", ordenes_.rehacer,
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

  c_.mnuEjecutar = c_.mnuPrincipal->addMenu("Ru&n");
  c_.actEjecutar = Pulsa(c_.mnuEjecutar, "&Run Algorithms...", ordenes_.ejecutar,
                         {QKeySequence(Qt::CTRL | Qt::Key_R)});
  c_.actEstudio = Llama(c_.mnuEjecutar, "Run &Study...", ordenes_.estudio, {});

  c_.mnuVer = c_.mnuPrincipal->addMenu("&View");
  // Ctrl+= is Ctrl++ without Shift on keyboards where "+" is shifted "=".
  c_.actAcercar = Llama(c_.mnuVer, "Zoom &In", ordenes_.acercar,
                        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  c_.actAlejar =
      Llama(c_.mnuVer, "Zoom &Out", ordenes_.alejar, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
  c_.actAjustar =
      Llama(c_.mnuVer, "&Fit", ordenes_.ajustar, {QKeySequence(Qt::CTRL | Qt::Key_0)});

  c_.mnuHerramientas = c_.mnuPrincipal->addMenu("&Tools");
  c_.actHerramientasLote = c_.mnuHerramientas->addAction("&Batch Tools");
  c_.actHerramientasLote->setCheckable(true);
  // toggled also fires when the program changes the check, so the tools follow the entry either
  // way.
  connect(c_.actHerramientasLote, &QAction::toggled, this,
          [this](bool ver) { ordenes_.herramientas_lote(ver); });

  c_.lblEsquina = new QLabel(c_.mnuPrincipal);
  // The 6 pixels kept free on the right are added again to the minimum width below.
  c_.lblEsquina->setContentsMargins(0, 0, 6, 0);
  c_.lblEsquina->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The bar lays its corner out once: room for the longest text from the start.
  c_.lblEsquina->setMinimumWidth(
      c_.lblEsquina->fontMetrics().horizontalAdvance("Unsaved changes    8888%") + 6);
  c_.mnuPrincipal->setCornerWidget(c_.lblEsquina, Qt::TopRightCorner);
}

// Hiding a button does not grey its entry, as only the enabled state is mirrored; the check at the
// press covers that case.
QAction* TMenuVentana::Pulsa(QMenu* menu, const QString& texto, QAbstractButton* boton,
                             const QList<QKeySequence>& teclas) {
  QAction* accion = Llama(
      menu, texto,
      [boton] {
        // A disabled or hidden button's entry and key do nothing.
        if (boton->isEnabled() && boton->isVisible()) boton->click();
      },
      teclas);
  // The filter sees only later changes, so the starting state is copied here.
  accion->setEnabled(boton->isEnabled());
  boton->installEventFilter(this);
  botones_.emplace_back(boton, accion);
  return accion;
}

// The connection keeps its own copy of `orden`, so a temporary will do, such as the lambda Pulsa
// passes.
QAction* TMenuVentana::Llama(QMenu* menu, const QString& texto,
                             const std::function<void()>& orden, const QList<QKeySequence>& teclas) {
  QAction* accion = menu->addAction(texto);
  accion->setShortcuts(teclas);
  accion->setShortcutContext(Qt::WindowShortcut);
  // Also the window's own, so that the keys act wherever the focus is in it.
  ventana_.addAction(accion);
  connect(accion, &QAction::triggered, this, [orden] { orden(); });
  return accion;
}

// EnabledChange arrives once the state has changed, so isEnabled() gives the new value. The event
// is only watched: the base's answer lets it go on to the button.
bool TMenuVentana::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::EnabledChange)
    for (const auto& [boton, accion] : botones_)
      if (boton == objeto) accion->setEnabled(boton->isEnabled());
  return QObject::eventFilter(objeto, evento);
}

// `zoom` is a factor: 1.0 shows "100%" and 0.333 shows "33%". Exact halves go to the even number
// under the default rounding, so 1.125 shows "112%".
void TMenuVentana::PonerEsquina(bool cambios, double zoom) {
  const QString porcentaje = QString::number(std::rint(zoom * 100.0), 'f', 0) + "%";
  c_.lblEsquina->setText(cambios ? "Unsaved changes    " + porcentaje : porcentaje);
}
