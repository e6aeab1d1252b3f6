// The real progress display: the run goes off the user-interface thread, the display closes by
// itself when it ends, its button asks a series to stop, and a failure reaches the caller.
#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>
#include <thread>

#include "dialogos.h"

class TestDialogos : public QObject {
  Q_OBJECT

 private slots:
  void theRunGoesOffTheInterfaceThreadAndTheDisplayClosesByItself() {
    DialogosQt dialogos;
    std::thread::id hilo_del_trabajo;
    int estados = 0;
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

  void theStopButtonAsksTheRunToEnd() {
    DialogosQt dialogos;
    bool parado = false;
    QTimer::singleShot(200, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        for (QPushButton* b : w->findChildren<QPushButton*>())
          if (b->text() == "Stop after this run" && b->isVisible()) b->click();
    });
    dialogos.EjecutarConProgreso(
        "Running",
        [&](const std::atomic<bool>& parar) {
          // A series that would run for ten seconds unless asked to stop.
          for (int i = 0; i < 1000 && !parar; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          parado = parar;
        },
        [] { return QString("Run 1 of 30"); });
    QVERIFY(parado);
  }

  void aFailureOfTheRunReachesTheCaller() {
    DialogosQt dialogos;
    bool lanzado = false;
    try {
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
