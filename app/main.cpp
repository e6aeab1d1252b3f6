/*
 * Starts Qt first, since widgets need a QApplication, then runs the event loop.
 */
#include <QApplication>

#include "arranque.h"

int main(int argc, char* argv[]) {
  QApplication aplicacion(argc, argv);
  ConfigurarAplicacion(aplicacion);
  const auto ventana = CrearVentanaPrincipal();
  ventana->show();
  return QApplication::exec();
}
