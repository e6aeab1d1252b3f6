/*
 * Checks that ConfigurarAplicacion sets the application's name and that the window from
 * CrearVentanaPrincipal, once exposed on screen, carries its own, different title.
 */
#include <QApplication>
#include <QtTest>

#include "arranque.h"

class TestArranque : public QObject {
  Q_OBJECT
 private slots:
  void applicationAndWindowCarryTheirTitles() {
    ConfigurarAplicacion(*qApp);
    QCOMPARE(QCoreApplication::applicationName(), QString("tUK_GORV (v1.5 - EN)"));
    const auto ventana = CrearVentanaPrincipal();
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    QCOMPARE(ventana->windowTitle(), QString("tuk-GORV (Hexa)"));
  }
};

QTEST_MAIN(TestArranque)
#include "test_arranque.moc"
