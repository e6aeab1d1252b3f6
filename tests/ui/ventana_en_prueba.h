#pragma once
// The main window opened for a test in a scratch folder, which is also the current directory
// (report and solutions files land there), with the scripted dialog layer.

#include <QDir>
#include <QObject>
#include <memory>

#include "principal.h"
#include "scripted_dialogs.h"
#include "test_support.h"

class VentanaEnPrueba : public QObject {
 protected:
  void Abrir() {
    anterior = QDir::currentPath();
    dir = std::make_unique<ScratchDir>();
    QDir::setCurrent(QString::fromStdString(dir->path().string()));
    dialogos = std::make_unique<ScriptedDialogs>();
    ventana = std::make_unique<TfrmMapaGORV>(*dialogos, dir->path() / "tuk_GORV.ini");
  }
  void Cerrar() {
    ventana.reset();
    QDir::setCurrent(anterior);
    dir.reset();
  }

  std::unique_ptr<ScratchDir> dir;
  std::unique_ptr<ScriptedDialogs> dialogos;
  std::unique_ptr<TfrmMapaGORV> ventana;
  QString anterior;
};
