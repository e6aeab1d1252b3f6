#pragma once
// The thin layer between the windows and the toolkit's modal dialogs: message boxes and file
// dialogs go through it, so tests replace it with a recorder and scripted answers.

#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <QStringList>
#include <optional>

#include "mensajes.h"

// What the progress display's button stops: nothing (no button), the run under way after its
// iteration ("Stop"), or a series after the runs under way ("Stop after the runs under way").
enum class t_parada { ninguna, ejecucion, serie };

// What a progress display shows.
struct t_progreso {
  QString titulo;
  std::function<QString()> estado;
  // The widest text `estado` gives, for the number of its digits: the display takes its size
  // from it once and keeps it. Empty: the first text.
  QString mas_ancho;
  t_parada parada = t_parada::ninguna;
  // A series whose runs under way poll this flag between iterations: a second button, "Stop
  // now", sets it as well as the flag the work is given, so that no run starts and those under
  // way end after their iteration. Null: no such button.
  std::atomic<bool>* parar_ya = nullptr;
};

// Work under a progress display, told by the flag when its user asks it to stop.
using t_trabajo = std::function<void(const std::atomic<bool>& parar)>;

// The file dialogs' filter of map files.
inline constexpr const char* filtro_mapa = "GORV Map File|*.mpc";

class Dialogos {
 public:
  virtual ~Dialogos() = default;
  virtual void Mensaje(const QString& texto) = 0;
  virtual void Error(const QString& texto) = 0;
  // The chosen file, or nothing on cancel. `filtro` is "Name|*.ext".
  virtual std::optional<QString> ElegirAbrir(const QString& titulo, const QString& filtro,
                                             const QString& extension, bool debe_existir) = 0;
  virtual std::optional<QString> ElegirGuardar(const QString& titulo, const QString& filtro,
                                               const QString& extension) = 0;
  // Existing files chosen together; none on cancel. By default one, as ElegirAbrir chooses it.
  virtual QStringList ElegirVarios(const QString& titulo, const QString& filtro,
                                   const QString& extension) {
    const auto fichero = ElegirAbrir(titulo, filtro, extension, true);
    return fichero ? QStringList{*fichero} : QStringList{};
  }

  // Shows a window modally until it closes. Tests drive the window instead.
  virtual void MostrarModal(QDialog& ventana) { ventana.exec(); }

  // Runs `trabajo` to its end. The real dialogs run it off the user-interface thread while a
  // modal progress display shows `progreso.estado`(); its button (after `progreso.parada`) sets
  // the flag `trabajo` is given. Here (and in tests) it simply runs on the calling thread.
  virtual void EjecutarConProgreso(const t_progreso& progreso, const t_trabajo& trabajo) {
    (void)progreso;
    const std::atomic<bool> nunca{false};
    trabajo(nunca);
  }
  // A display that cannot be stopped, for work that is quick.
  void EjecutarConProgreso(const QString& titulo, const t_trabajo& trabajo,
                           const std::function<QString()>& estado) {
    EjecutarConProgreso(t_progreso{titulo, estado, {}, t_parada::ninguna}, trabajo);
  }

  // A question answered by Save, Discard or Cancel; closing the box cancels.
  enum class Respuesta { guardar, descartar, cancelar };
  virtual Respuesta PreguntarGuardar(const QString& texto) = 0;
  // The same question with the Discard button captioned `descartar` (what going on without
  // saving does); by default asked as PreguntarGuardar asks it.
  virtual Respuesta PreguntarGuardar(const QString& texto, const QString& descartar) {
    (void)descartar;
    return PreguntarGuardar(texto);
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
  using Dialogos::EjecutarConProgreso;
  void EjecutarConProgreso(const t_progreso& progreso, const t_trabajo& trabajo) override;
  QStringList ElegirVarios(const QString& titulo, const QString& filtro,
                           const QString& extension) override;
  Respuesta PreguntarGuardar(const QString& texto) override;
  Respuesta PreguntarGuardar(const QString& texto, const QString& descartar) override;
};

// File dialogs that open in the current directory; a chosen file leaves the current directory
// at its folder (later report files land there).
std::optional<QString> AbrirFichero(Dialogos& d, const QString& titulo, const QString& filtro,
                                    const QString& extension, bool debe_existir = true);
QStringList AbrirFicheros(Dialogos& d, const QString& titulo, const QString& filtro,
                          const QString& extension);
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
