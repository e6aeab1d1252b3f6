// The real file dialogs list the files of their filter under the filter's own type name.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "dialogos.h"
#include "test_support.h"

namespace {

// Once the open dialog has listed `fichero`, records its type and that of `otro`, then cancels.
void LeerTiposYCancelar(const QString& fichero, const QString& otro, QString& tipo,
                        QString& tipo_otro) {
  auto* reloj = new QTimer;
  QElapsedTimer espera;
  espera.start();
  QObject::connect(reloj, &QTimer::timeout, [=, &tipo, &tipo_otro]() mutable {
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
      auto* dialogo = qobject_cast<QFileDialog*>(ventana);
      if (dialogo == nullptr || !dialogo->isVisible()) continue;
      auto* modelo = dialogo->findChild<QFileSystemModel*>();
      const QModelIndex indice = modelo ? modelo->index(fichero) : QModelIndex();
      if (indice.isValid() && !modelo->type(indice).isEmpty()) {
        tipo = modelo->type(indice);
        // Outside the filter the file is not listed; ask the dialog's type source directly.
        tipo_otro = dialogo->iconProvider()->type(QFileInfo(otro));
      } else if (espera.elapsed() < 10000) {
        return;  // the listing is still being read
      }
      dialogo->reject();
      reloj->deleteLater();
      return;
    }
  });
  reloj->start(50);
}

}  // namespace

class TestDialogosFichero : public QObject {
  Q_OBJECT

 private slots:
  void theFilesOfTheFilterShowItsName_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("guardar");
    QTest::newRow("map") << "GORV Map File|*.mpc"
                         << "a.mpc"
                         << "GORV Map File" << false;
    QTest::newRow("solutions, capital extension") << "GORV Solutions File|*.sol"
                                                  << "b.SOL"
                                                  << "GORV Solutions File" << false;
    QTest::newRow("saving a map") << "GORV Map File|*.mpc"
                                  << "c.mpc"
                                  << "GORV Map File" << true;
    QTest::newRow("events") << "Fichero de Eventos sobre Mapa GORV|*.eve"
                            << "d.eve"
                            << "Fichero de Eventos sobre Mapa GORV" << false;
  }

  void theFilesOfTheFilterShowItsName() {
    QFETCH(QString, filtro);
    QFETCH(QString, nombre);
    QFETCH(QString, tipo);
    QFETCH(bool, guardar);
    ScratchDir dir;
    const QString carpeta = QString::fromStdString(dir.path().string());
    const QString fichero = carpeta + "/" + nombre;
    const QString otro = carpeta + "/notes.txt";
    for (const QString& f : {fichero, otro}) {
      QFile escrito(f);
      QVERIFY(escrito.open(QIODevice::WriteOnly));
      escrito.write("x");
    }
    QDir::setCurrent(carpeta);
    QString visto, visto_otro;
    LeerTiposYCancelar(fichero, otro, visto, visto_otro);
    DialogosQt dialogos;
    const auto elegido = guardar ? dialogos.ElegirGuardar("Save", filtro, "*.mpc")
                                 : dialogos.ElegirAbrir("Open", filtro, "*.mpc", true);
    QVERIFY(!elegido);
    QCOMPARE(visto, tipo);
    // Files outside the filter keep the type the system gives them.
    QVERIFY(!visto_otro.isEmpty());
    QVERIFY(visto_otro != tipo);
  }
};

QTEST_MAIN(TestDialogosFichero)
#include "test_dialogos_fichero.moc"
