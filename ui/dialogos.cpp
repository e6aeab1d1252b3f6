/*
 * Puts Qt's message boxes, file choosers and a progress window behind the Dialogos interface. The
 * file choosers share ElegirFicheros, which opens in the current directory; AbrirFichero,
 * AbrirFicheros and GuardarFichero wrap them and move the current directory to the chosen file's
 * folder, so the next chooser opens there. EjecutarConProgreso runs the work on a second thread
 * while the calling thread shows a modal window; the two meet through atomic flags and an
 * exception slot read after the join, and the window polls on a timer, since widgets belong to the
 * user-interface thread.
 */
#include "dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <thread>

namespace {

// "GORV Map File|*.mpc" in Qt's form "GORV Map File (*.mpc)".
QString FiltroQt(const QString& filtro) {
  const QStringList partes = filtro.split('|');
  return partes.size() == 2 ? partes[0] + " (" + partes[1] + ")" : filtro;
}

// The listed files of the filter's patterns take the filter's name as their type, not whatever
// the desktop's type database calls that extension (".mpc" is "Musepack audio" there).
class TiposDelFiltro : public QFileIconProvider {
 public:
  explicit TiposDelFiltro(const QString& filtro) {
    const QStringList partes = filtro.split('|');
    if (partes.size() != 2) return;
    nombre_ = partes[0];
    // wildcardToRegularExpression anchors the pattern, so *.mpc has to match the whole name: X.MPC
    // fits as well, a.mpc.bak does not.
    for (const QString& patron : partes[1].split(';', Qt::SkipEmptyParts))
      patrones_.append(
          QRegularExpression(QRegularExpression::wildcardToRegularExpression(patron.trimmed()),
                             QRegularExpression::CaseInsensitiveOption));
  }

  QString type(const QFileInfo& fichero) const override {
    // Folders, and files that no pattern fits, keep Qt's own type name.
    if (fichero.isFile())
      for (const QRegularExpression& patron : patrones_)
        if (patron.match(fichero.fileName()).hasMatch()) return nombre_;
    return QFileIconProvider::type(fichero);
  }

 private:
  QString nombre_;
  QList<QRegularExpression> patrones_;
};

// Both file dialogs, Qt's own whatever the desktop, so the listed files show the filter's type
// name.
QStringList ElegirFicheros(const QString& titulo, const QString& filtro,
                           const QString& extension, QFileDialog::AcceptMode modo,
                           QFileDialog::FileMode ficheros) {
  QFileDialog dialogo(QApplication::activeWindow(), titulo, QDir::currentPath(), FiltroQt(filtro));
  TiposDelFiltro tipos(filtro);
  // Needed for the icon provider: a desktop's native dialog would not ask it for type names.
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setIconProvider(&tipos);
  dialogo.setAcceptMode(modo);
  dialogo.setFileMode(ficheros);
  // Choosing an existing file replaces it without asking: saving over a file is the usual case.
  dialogo.setOption(QFileDialog::DontConfirmOverwrite);
  // Qt wants the bare suffix, "*.mpc" becoming "mpc", and adds it to a name typed without one.
  dialogo.setDefaultSuffix(QString(extension).remove("*.").remove('.'));
  if (dialogo.exec() != QDialog::Accepted) return {};
  return dialogo.selectedFiles();
}

std::optional<QString> ElegirFichero(const QString& titulo, const QString& filtro,
                                     const QString& extension, QFileDialog::AcceptMode modo,
                                     QFileDialog::FileMode ficheros) {
  const QStringList elegidos = ElegirFicheros(titulo, filtro, extension, modo, ficheros);
  if (elegidos.isEmpty()) return {};
  return elegidos.first();
}

QString TituloAplicacion() {
  return QApplication::applicationName();
}

std::optional<QString> DejarDirectorio(const std::optional<QString>& elegido) {
  // A cancelled choice leaves the current directory where it was.
  if (elegido) QDir::setCurrent(QFileInfo(*elegido).absolutePath());
  return elegido;
}

}  // namespace

QStringList DialogosQt::ElegirVarios(const QString& titulo, const QString& filtro,
                                     const QString& extension) {
  return ElegirFicheros(titulo, filtro, extension, QFileDialog::AcceptOpen,
                        QFileDialog::ExistingFiles);
}

void DialogosQt::Mensaje(const QString& texto) {
  QMessageBox::information(QApplication::activeWindow(), TituloAplicacion(), texto);
}

void DialogosQt::Error(const QString& texto) {
  QMessageBox::critical(QApplication::activeWindow(), TituloAplicacion(), texto);
}

std::optional<QString> DialogosQt::ElegirAbrir(const QString& titulo, const QString& filtro,
                                               const QString& extension, bool debe_existir) {
  return ElegirFichero(titulo, filtro, extension, QFileDialog::AcceptOpen,
                       debe_existir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
}

std::optional<QString> DialogosQt::ElegirGuardar(const QString& titulo, const QString& filtro,
                                                 const QString& extension) {
  return ElegirFichero(titulo, filtro, extension, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

namespace {

// The progress display of a run: it closes only when the run has ended.
class DialogoProgreso : public QDialog {
 public:
  using QDialog::QDialog;
  bool terminado = false;
  void reject() override {
    // Escape and the window's close button both end up here, so ignoring them keeps the window up
    // while the work runs. accept() does not pass through here.
    if (terminado) QDialog::reject();
  }
};

QString TextoBoton(t_parada parada) {
  return parada == t_parada::serie ? "Stop after the runs under way" : "Stop";
}

// The line under the state once the user has asked to stop.
QString AvisoParada(t_parada parada) {
  return parada == t_parada::serie ? "Stopping after the runs under way..."
                                   : "Stopping after this iteration...";
}

constexpr const char* aviso_parar_ya = "Stopping the runs under way after their iteration...";

// `texto` with every digit the font's widest: at least as wide as any text with as many digits.
QString ConCifrasAnchas(QString texto, const QFontMetrics& metricas) {
  // Digits may differ in width. If 8 were the widest, "12/40" would become "88/88".
  QChar ancha = '0';
  for (char c = '1'; c <= '9'; ++c)
    if (metricas.horizontalAdvance(QChar(c)) > metricas.horizontalAdvance(ancha)) ancha = c;
  for (QChar& c : texto)
    if (c.isDigit()) c = ancha;
  return texto;
}

}  // namespace

void DialogosQt::EjecutarConProgreso(const t_progreso& progreso, const t_trabajo& trabajo) {
  // The worker thread holds references to these flags and to fallo, so they must live until the
  // join.
  std::atomic<bool> parar{false};
  std::atomic<bool> terminado{false};
  std::exception_ptr fallo;
  DialogoProgreso dialogo(QApplication::activeWindow());
  dialogo.setWindowTitle(progreso.titulo);
  dialogo.setModal(true);
  const bool con_boton = progreso.parada != t_parada::ninguna;
  const bool con_parar_ya = con_boton && progreso.parar_ya != nullptr;
  // The line under the state, by the button the user clicked last.
  QString aviso = AvisoParada(progreso.parada);
  auto* texto = new QLabel(&dialogo);
  auto* disposicion = new QVBoxLayout(&dialogo);
  disposicion->addWidget(texto);
  // Sized once for the widest state and the stop line under it, so that it never changes size
  // and never squeezes its button.
  const QString primero = progreso.estado();
  QString muestra = ConCifrasAnchas(progreso.mas_ancho.isEmpty() ? primero : progreso.mas_ancho,
                                    texto->fontMetrics());
  if (con_boton) {
    const QFontMetrics metricas = texto->fontMetrics();
    // Two stop lines are possible when both buttons exist, and the label is measured with the
    // wider of them.
    const bool mas_ancho_ya = con_parar_ya && metricas.horizontalAdvance(aviso_parar_ya) >
                                                  metricas.horizontalAdvance(aviso);
    muestra += "\n" + (mas_ancho_ya ? QString(aviso_parar_ya) : aviso);
  }
  texto->setText(muestra);
  texto->setFixedSize(texto->sizeHint());
  texto->setText(primero);
  const auto mostrar = [&] {
    texto->setText(parar ? progreso.estado() + "\n" + aviso : progreso.estado());
  };
  if (con_boton) {
    auto* botones = new QHBoxLayout;
    disposicion->addLayout(botones);
    botones->addStretch();
    auto* boton = new QPushButton(TextoBoton(progreso.parada), &dialogo);
    // Otherwise Enter could press the button and stop the run by accident.
    boton->setAutoDefault(false);
    botones->addWidget(boton);
    // boton is captured by value because the pointer goes out of scope with this block, while the
    // handler runs later, inside exec.
    QObject::connect(boton, &QPushButton::clicked, [&, boton] {
      parar = true;
      boton->setEnabled(false);
      mostrar();
    });
    // Still there once the series is stopping after its runs under way: those may be long.
    if (con_parar_ya) {
      auto* ya = new QPushButton("Stop now", &dialogo);
      ya->setAutoDefault(false);
      botones->addWidget(ya);
      QObject::connect(ya, &QPushButton::clicked, [&, boton, ya] {
        *progreso.parar_ya = true;
        // Set after parar_ya, so that work which sees parar raised by this click also finds
        // parar_ya raised.
        parar = true;
        aviso = aviso_parar_ya;
        // Stopping now includes the milder stop, so neither button has anything left to do.
        boton->setEnabled(false);
        ya->setEnabled(false);
        mostrar();
      });
    }
    botones->addStretch();
  }
  dialogo.setFixedSize(dialogo.sizeHint());
  std::thread hilo([&] {
    try {
      trabajo(parar);
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is kept and thrown
      // again on the calling thread after the join.
      fallo = std::current_exception();
    }
    // Reached after success and failure alike; if it stayed false the window would never close.
    terminado = true;
  });
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    // The worker only raises its flag; closing the window is left to this tick on the
    // user-interface thread, so work that ends at once still keeps the window up for about 100 ms.
    if (terminado) {
      dialogo.terminado = true;
      dialogo.accept();
      return;
    }
    mostrar();
  });
  reloj.start(100);
  dialogo.exec();
  // Joined before fallo is read, which needs no lock for that reason, and before the locals the
  // thread refers to go away.
  hilo.join();
  if (fallo) std::rethrow_exception(fallo);
}

std::optional<QString> AbrirFichero(Dialogos& d, const QString& titulo, const QString& filtro,
                                    const QString& extension, bool debe_existir) {
  return DejarDirectorio(d.ElegirAbrir(titulo, filtro, extension, debe_existir));
}

QStringList AbrirFicheros(Dialogos& d, const QString& titulo, const QString& filtro,
                          const QString& extension) {
  const QStringList elegidos = d.ElegirVarios(titulo, filtro, extension);
  // Only the first file's folder counts; a cancelled choice changes nothing.
  if (!elegidos.isEmpty()) DejarDirectorio(elegidos.first());
  return elegidos;
}

std::optional<QString> GuardarFichero(Dialogos& d, const QString& titulo, const QString& filtro,
                                      const QString& extension) {
  return DejarDirectorio(d.ElegirGuardar(titulo, filtro, extension));
}

void MensajesEnCuadros::show(const std::string& text) {
  dialogos_.Mensaje(QString::fromStdString(text));
}

Dialogos::Respuesta DialogosQt::PreguntarGuardar(const QString& texto) {
  const auto boton = QMessageBox::question(
      QApplication::activeWindow(), TituloAplicacion(), texto,
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (boton == QMessageBox::Save) return Respuesta::guardar;
  if (boton == QMessageBox::Discard) return Respuesta::descartar;
  // Cancel, Escape and closing the box all arrive here, so leaving without an answer is not taken
  // as Discard.
  return Respuesta::cancelar;
}

Dialogos::Respuesta DialogosQt::PreguntarGuardar(const QString& texto, const QString& descartar) {
  QMessageBox caja(QMessageBox::Question, TituloAplicacion(), texto,
                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                   QApplication::activeWindow());
  caja.setDefaultButton(QMessageBox::Save);
  // A new caption leaves the button's identity alone, so the result can still be compared with
  // Discard below. The button exists because Discard is among those the box was made with.
  caja.button(QMessageBox::Discard)->setText(descartar);
  const int boton = caja.exec();
  if (boton == QMessageBox::Save) return Respuesta::guardar;
  if (boton == QMessageBox::Discard) return Respuesta::descartar;
  return Respuesta::cancelar;
}
