#pragma once
// Program start: the application's title and its main window.

#include <QApplication>
#include <QWidget>
#include <memory>

inline constexpr const char* titulo_aplicacion = "tUK_GORV (v1.5 - EN)";

void ConfigurarAplicacion(QApplication& aplicacion);
// The main window; closing it ends the program.
std::unique_ptr<QWidget> CrearVentanaPrincipal();
