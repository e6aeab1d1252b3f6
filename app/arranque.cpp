#include "arranque.h"

#include <QMainWindow>

void ConfigurarAplicacion(QApplication& aplicacion) {
  aplicacion.setApplicationName(titulo_aplicacion);
  aplicacion.setQuitOnLastWindowClosed(true);
}

std::unique_ptr<QWidget> CrearVentanaPrincipal() {
  auto ventana = std::make_unique<QMainWindow>();
  ventana->setWindowTitle("tuk-GORV (Hexa)");
  ventana->resize(1024, 700);
  return ventana;
}
