#include "dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <exception>
#include <thread>

namespace {

// "GORV Map File|*.mpc" in Qt's form "GORV Map File (*.mpc)".
QString FiltroQt(const QString& filtro) {
  const QStringList partes = filtro.split('|');
  return partes.size() == 2 ? partes[0] + " (" + partes[1] + ")" : filtro;
}

QString TituloAplicacion() {
  return QApplication::applicationName();
}

std::optional<QString> DejarDirectorio(const std::optional<QString>& elegido) {
  if (elegido) QDir::setCurrent(QFileInfo(*elegido).absolutePath());
  return elegido;
}

}  // namespace

void DialogosQt::Mensaje(const QString& texto) {
  QMessageBox::information(QApplication::activeWindow(), TituloAplicacion(), texto);
}

void DialogosQt::Error(const QString& texto) {
  QMessageBox::critical(QApplication::activeWindow(), TituloAplicacion(), texto);
}

std::optional<QString> DialogosQt::ElegirAbrir(const QString& titulo, const QString& filtro,
                                               const QString& extension, bool debe_existir) {
  QFileDialog dialogo(QApplication::activeWindow(), titulo, QDir::currentPath(), FiltroQt(filtro));
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setFileMode(debe_existir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialogo.setDefaultSuffix(QString(extension).remove("*.").remove('.'));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().first();
}

std::optional<QString> DialogosQt::ElegirGuardar(const QString& titulo, const QString& filtro,
                                                 const QString& extension) {
  QFileDialog dialogo(QApplication::activeWindow(), titulo, QDir::currentPath(), FiltroQt(filtro));
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setFileMode(QFileDialog::AnyFile);
  // The old dialog replaced an existing file without asking.
  dialogo.setOption(QFileDialog::DontConfirmOverwrite);
  dialogo.setDefaultSuffix(QString(extension).remove("*.").remove('.'));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().first();
}

void DialogosQt::EjecutarConProgreso(
    const QString& titulo, const std::function<void(const std::atomic<bool>& parar)>& trabajo,
    const std::function<QString()>& estado) {
  std::atomic<bool> parar{false};
  std::atomic<bool> terminado{false};
  std::exception_ptr fallo;
  QProgressDialog progreso(estado(), "Stop after this run", 0, 0, QApplication::activeWindow());
  progreso.setWindowTitle(titulo);
  progreso.setWindowModality(Qt::ApplicationModal);
  progreso.setMinimumDuration(0);
  progreso.setAutoClose(false);
  progreso.setAutoReset(false);
  // The stop button asks the series to end between runs; the display stays until it has.
  QObject::connect(&progreso, &QProgressDialog::canceled, [&] {
    parar = true;
    progreso.setLabelText(estado() + "\nStopping after this run...");
    progreso.show();
  });
  std::thread hilo([&] {
    try {
      trabajo(parar);
    } catch (...) {
      fallo = std::current_exception();
    }
    terminado = true;
  });
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    if (terminado) {
      progreso.done(0);
      return;
    }
    if (!parar) progreso.setLabelText(estado());
  });
  reloj.start(100);
  progreso.exec();
  hilo.join();
  if (fallo) std::rethrow_exception(fallo);
}

std::optional<QString> AbrirFichero(Dialogos& d, const QString& titulo, const QString& filtro,
                                    const QString& extension, bool debe_existir) {
  return DejarDirectorio(d.ElegirAbrir(titulo, filtro, extension, debe_existir));
}

std::optional<QString> GuardarFichero(Dialogos& d, const QString& titulo, const QString& filtro,
                                      const QString& extension) {
  return DejarDirectorio(d.ElegirGuardar(titulo, filtro, extension));
}

void MensajesEnCuadros::show(const std::string& text) {
  dialogos_.Mensaje(QString::fromStdString(text));
}
