// The real progress display: the run goes off the user-interface thread, the display closes by
// itself when it ends, its button asks a run or a series to stop, it keeps one size whatever
// its text, and a failure reaches the caller.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "dialogos.h"

// Runs DialogosQt's progress call with real jobs and watches its window from outside. The call
// blocks the test until the job ends, so timers armed beforehand fire while the window is up, find
// it by its title, then read its widgets or click its buttons. Jobs sleep or poll a stop flag so
// that the window outlasts those timers. Timers and jobs write into the test's locals, which are
// checked once the call has returned. Registering t_parada as a metatype lets it be a column of
// the data tables.
Q_DECLARE_METATYPE(t_parada)

namespace {

// The progress display on the screen, if any.
QDialog* Pantalla(const QString& titulo) {
  // The title must match exactly and hidden windows are skipped. Null means that no such display
  // is up, which timer code can meet before it opens or after it closes.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == titulo)
      return d;
  return nullptr;
}

// Clicks the buttons whatever their caption, and does nothing when the display is not up. It suits
// a display with a single button.
void PulsarParada(const QString& titulo) {
  if (QDialog* d = Pantalla(titulo))
    for (QPushButton* b : d->findChildren<QPushButton*>()) b->click();
}

// The display's button captioned `texto`, if it is on the screen.
QPushButton* Boton(const QString& titulo, const QString& texto) {
  if (QDialog* d = Pantalla(titulo))
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->text() == texto) return b;
  return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestDialogos : public QObject {
  Q_OBJECT

 private slots:
  void theRunGoesOffTheInterfaceThreadAndTheDisplayClosesByItself() {
    DialogosQt dialogos;
    std::thread::id hilo_del_trabajo;
    int estados = 0;
    // This overload takes the title, the job and the state text, without a kind of stop.
    dialogos.EjecutarConProgreso(
        "Running",
        [&](const std::atomic<bool>&) {
          hilo_del_trabajo = std::this_thread::get_id();
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
        },
        [&] {
          ++estados;
          return QString("Run 1 of 1");
        });
    QVERIFY(hilo_del_trabajo != std::this_thread::get_id());
    QVERIFY(estados >= 1);  // the state is shown from the start
  }

  void theButtonSaysWhatItStops_data() {
    QTest::addColumn<t_parada>("parada");
    QTest::addColumn<bool>("con_parar_ya");
    QTest::addColumn<QStringList>("botones");
    QTest::newRow("a single run") << t_parada::ejecucion << false << QStringList{"Stop"};
    QTest::newRow("a series") << t_parada::serie << false
                              << QStringList{"Stop after the runs under way"};
    QTest::newRow("a series whose runs can stop")
        << t_parada::serie << true << QStringList{"Stop after the runs under way", "Stop now"};
    // A flag is passed here and still no button is expected: with ninguna the kind of stop decides
    // alone.
    QTest::newRow("quick work") << t_parada::ninguna << true << QStringList{};
  }
  void theButtonSaysWhatItStops() {
    QFETCH(t_parada, parada);
    QFETCH(bool, con_parar_ya);
    QFETCH(QStringList, botones);
    DialogosQt dialogos;
    std::atomic<bool> parar_ya{false};
    QStringList vistos;
    bool visto = false;
    // Armed before the blocking call. It fires at 150 ms, well inside the job's 400 ms.
    QTimer::singleShot(150, [&] {
      if (QDialog* d = Pantalla("Running")) {
        // Tells a display without buttons from no display at all; both would leave the list empty,
        // which is just what the "quick work" row expects.
        visto = true;
        for (QPushButton* b : d->findChildren<QPushButton*>())
          if (b->isVisible()) vistos << b->text();
      }
    });
    // The fields are the title, the state text, the widest text (none here), the kind of stop and
    // the flag for "Stop now", null when that is not offered.
    dialogos.EjecutarConProgreso({"Running",
                                  [] { return QString("Iteration 1 of 10"); },
                                  {},
                                  parada,
                                  con_parar_ya ? &parar_ya : nullptr},
                                 [](const std::atomic<bool>&) {
                                   std::this_thread::sleep_for(std::chrono::milliseconds(400));
                                 });
    QVERIFY(visto);
    QCOMPARE(vistos, botones);
  }

  void theStopButtonAsksTheRunToEnd() {
    DialogosQt dialogos;
    bool parado = false;
    QTimer::singleShot(200, [] { PulsarParada("Running"); });
    dialogos.EjecutarConProgreso({"Running",
                                  [] { return QString("Runs finished 0 of 30 (1 running)"); },
                                  {},
                                  t_parada::serie},
                                 [&](const std::atomic<bool>& parar) {
                                   // A series that would run for ten seconds unless asked to stop.
                                   for (int i = 0; i < 1000 && !parar; ++i)
                                     std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                   // If the click had no effect the loop runs out by its count,
                                   // the flag is still false and the test fails instead of
                                   // hanging.
                                   parado = parar;
                                 });
    QVERIFY(parado);
  }

  // "Stop after the runs under way" leaves "Stop now" to click; that one sets the runs' flag
  // too and leaves nothing more to click.
  void stopNowAlsoStopsTheRunsUnderWay() {
    DialogosQt dialogos;
    std::atomic<bool> parar_ya{false};
    bool ya_tras_la_primera = true;
    bool ya_activo_tras_la_primera = false;
    bool todos_inactivos = false;
    QTimer::singleShot(200, [&] {
      if (QPushButton* b = Boton("Running", "Stop after the runs under way")) b->click();
      // Read between the two clicks, to show that the first one leaves the runs' own flag alone.
      ya_tras_la_primera = parar_ya;
      QPushButton* ya = Boton("Running", "Stop now");
      ya_activo_tras_la_primera = ya != nullptr && ya->isEnabled();
      if (ya != nullptr) ya->click();
      todos_inactivos = true;
      for (QPushButton* b : Pantalla("Running")->findChildren<QPushButton*>())
        todos_inactivos = todos_inactivos && !b->isEnabled();
    });
    bool parar_visto = false;
    dialogos.EjecutarConProgreso({"Running",
                                  [] { return QString("Runs finished 0 of 30 (4 running)"); },
                                  {},
                                  t_parada::serie,
                                  &parar_ya},
                                 [&](const std::atomic<bool>& parar) {
                                   // The job waits on the runs' flag, not on `parar`, so the first
                                   // click does not end it and the display stays for the second.
                                   for (int i = 0; i < 1000 && !parar_ya; ++i)
                                     std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                   parar_visto = parar;
                                 });
    QVERIFY(!ya_tras_la_primera);
    QVERIFY(ya_activo_tras_la_primera);
    QVERIFY(parar_ya);
    QVERIFY(parar_visto);
    QVERIFY(todos_inactivos);
  }

  // Its text changes width at every step, and gains a line once stopped; the display keeps
  // its size, its text fits, and its button stays whole inside it.
  void theDisplayKeepsOneSizeAndItsButtonWhole_data() {
    QTest::addColumn<t_parada>("parada");
    QTest::addColumn<QString>("pulsado");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("a single run") << t_parada::ejecucion << "Stop"
                                  << "Stopping after this iteration...";
    QTest::newRow("a series") << t_parada::serie << "Stop after the runs under way"
                              << "Stopping after the runs under way...";
    QTest::newRow("a series stopped now") << t_parada::serie << "Stop now"
                                          << "Stopping the runs under way after their iteration...";
  }
  void theDisplayKeepsOneSizeAndItsButtonWhole() {
    QFETCH(t_parada, parada);
    QFETCH(QString, pulsado);
    QFETCH(QString, aviso);
    DialogosQt dialogos;
    std::atomic<bool> parar_ya{false};
    std::atomic<int> iteracion{1};
    // One look at the display. Samples are only stored here and checked after the call, because a
    // failing QVERIFY inside the timer's lambda would return from the lambda, not from the test.
    struct Muestra {
      QSize dialogo;
      bool boton_entero = false;
      bool texto_cabe = false;
      bool boton_activo = false;
      QString texto;
    };
    std::vector<Muestra> muestras;
    QTimer muestreo;
    QObject::connect(&muestreo, &QTimer::timeout, [&] {
      QDialog* d = Pantalla("Running");
      // Ticks that come before the display is up, or after it has closed, leave no sample.
      if (d == nullptr) return;
      auto* boton = Boton("Running", pulsado);
      auto* texto = d->findChild<QLabel*>();
      if (boton == nullptr || texto == nullptr) return;
      Muestra m;
      m.dialogo = d->size();
      m.boton_entero = true;
      // A button is whole when it lies inside the dialog and is no smaller than its size hint, so
      // its caption is not cut.
      for (const QPushButton* b : d->findChildren<QPushButton*>())
        m.boton_entero = m.boton_entero && d->rect().contains(b->geometry()) &&
                         b->width() >= b->sizeHint().width() &&
                         b->height() >= b->sizeHint().height();
      m.texto_cabe = d->rect().contains(texto->geometry()) &&
                     texto->width() >= texto->sizeHint().width() &&
                     texto->height() >= texto->sizeHint().height();
      m.boton_activo = boton->isEnabled();
      m.texto = texto->text();
      muestras.push_back(m);
    });
    muestreo.start(30);
    // Leaves about 700 ms of samples with the text changing before the stop adds its line.
    QTimer::singleShot(700, [&] {
      if (QPushButton* b = Boton("Running", pulsado)) b->click();
    });
    dialogos.EjecutarConProgreso(
        {"Running", [&] { return QString("Iteration %1 of 99999").arg(iteracion.load()); },
         "Iteration 99999 of 99999", parada, parada == t_parada::serie ? &parar_ya : nullptr},
        [&](const std::atomic<bool>& parar) {
          for (int i = 0; i < 500 && !parar; ++i) {
            // From 1 it goes 7, 49, 343, 2401, 16807, then 117649 % 99991 = 17658. The remainder
            // is at most 99990, so no text has more digits than the widest one announced.
            iteracion = iteracion * 7 % 99991;  // one to five digits
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
          // The iteration under way ends.
          std::this_thread::sleep_for(std::chrono::milliseconds(400));
        });
    muestreo.stop();
    QVERIFY(muestras.size() > 10);
    int tras_parada = 0;
    for (const Muestra& m : muestras) {
      // The first sample is the reference for those before and after the click, so the added line
      // must not resize the display either.
      QCOMPARE(m.dialogo, muestras.front().dialogo);
      QVERIFY2(m.boton_entero, qPrintable(m.texto));
      QVERIFY2(m.texto_cabe, qPrintable(m.texto));
      // A disabled button marks a sample taken after the click; the notice must then stand on a
      // line of its own below the state text.
      if (!m.boton_activo) {
        ++tras_parada;
        QVERIFY(m.texto.endsWith("\n" + aviso));
      }
    }
    // The job lingers 400 ms after it sees the stop, room for about 13 samples at 30 ms; asking
    // for three leaves slack for a slow machine.
    QVERIFY(tras_parada >= 3);
  }

  void aFailureOfTheRunReachesTheCaller() {
    DialogosQt dialogos;
    bool lanzado = false;
    try {
      // The job throws off the interface thread, where an exception leaving a plain std::thread
      // would end the program. It has to arrive here with its type and its text.
      dialogos.EjecutarConProgreso(
          "Running", [](const std::atomic<bool>&) { throw std::runtime_error("disk full"); },
          [] { return QString(); });
    } catch (const std::runtime_error& error) {
      lanzado = QString(error.what()) == "disk full";
    }
    QVERIFY(lanzado);
  }
};

QTEST_MAIN(TestDialogos)
#include "test_dialogos.moc"
