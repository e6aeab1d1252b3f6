/*
 * Sets the application's title and quit rule, then builds the main window, placed but not yet
 * shown.
 */
#include "arranque.h"

#include <QGuiApplication>
#include <QScreen>

#include "configuracion.h"
#include "dialogos.h"
#include "principal.h"

void ConfigurarAplicacion(QApplication& aplicacion) {
  aplicacion.setApplicationName(titulo_aplicacion);
  aplicacion.setQuitOnLastWindowClosed(true);
}

std::unique_ptr<QWidget> CrearVentanaPrincipal() {
  // The windows' message boxes and file dialogs, for the program's life.
  static DialogosQt dialogos;
  auto ventana = std::make_unique<TfrmMapaGORV>(dialogos, RutaConfiguracion());
  // Matches the window's centre to the screen's usable area; without a primary screen the window
  // is not moved.
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    ventana->move(pantalla->availableGeometry().center() - ventana->rect().center());
  return ventana;
}
