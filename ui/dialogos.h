#pragma once
// The thin layer between the windows and the toolkit's modal dialogs: message boxes and file
// dialogs go through it, so tests replace it with a recorder and scripted answers.

#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

#include "mensajes.h"

class Dialogos {
 public:
  virtual ~Dialogos() = default;
  virtual void Mensaje(const QString& texto) = 0;
  virtual void Error(const QString& texto) = 0;
  // The chosen file, or nothing on cancel. `filtro` in the old form "Name|*.ext".
  virtual std::optional<QString> ElegirAbrir(const QString& titulo, const QString& filtro,
                                             const QString& extension, bool debe_existir) = 0;
  virtual std::optional<QString> ElegirGuardar(const QString& titulo, const QString& filtro,
                                               const QString& extension) = 0;

  // Shows a window modally until it closes. Tests drive the window instead.
  virtual void MostrarModal(QDialog& ventana) { ventana.exec(); }

  // Runs `trabajo` to its end. The real dialogs run it off the user-interface thread while a
  // modal progress display shows `estado`() and offers "Stop after this run", which sets the
  // flag `trabajo` is given; here (and in tests) it simply runs on the calling thread.
  virtual void EjecutarConProgreso(
      const QString& titulo, const std::function<void(const std::atomic<bool>& parar)>& trabajo,
      const std::function<QString()>& estado) {
    (void)titulo;
    (void)estado;
    const std::atomic<bool> nunca{false};
    trabajo(nunca);
  }
};

// Real message boxes and file dialogs.
class DialogosQt : public Dialogos {
 public:
  void Mensaje(const QString& texto) override;
  void Error(const QString& texto) override;
  std::optional<QString> ElegirAbrir(const QString& titulo, const QString& filtro,
                                     const QString& extension, bool debe_existir) override;
  std::optional<QString> ElegirGuardar(const QString& titulo, const QString& filtro,
                                       const QString& extension) override;
  void EjecutarConProgreso(const QString& titulo,
                           const std::function<void(const std::atomic<bool>& parar)>& trabajo,
                           const std::function<QString()>& estado) override;
};

// File dialogs as the old toolkit's: they open in the current directory, and a chosen file
// leaves the current directory at its folder (later report files land there).
std::optional<QString> AbrirFichero(Dialogos& d, const QString& titulo, const QString& filtro,
                                    const QString& extension, bool debe_existir = true);
std::optional<QString> GuardarFichero(Dialogos& d, const QString& titulo, const QString& filtro,
                                      const QString& extension);

// The searches' and the model's messages shown as message boxes, in order.
class MensajesEnCuadros : public MessageSink {
 public:
  explicit MensajesEnCuadros(Dialogos& dialogos) : dialogos_(dialogos) {}
  void show(const std::string& text) override;

 private:
  Dialogos& dialogos_;
};
