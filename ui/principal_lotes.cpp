// The batch result tools: the best solution of each of 30 seeds' files, and the global front.
#include "colocar.h"
#include "errores.h"
#include "principal.h"

// The texts given here are real contents and not placeholders, so a field the user leaves alone is
// passed on as it stands, "Fichero" or "RT" included.
void TfrmMapaGORV::CrearHerramientasLote() {
  edFicheroSoluciones = Colocar(new QLineEdit("Fichero", this), 755, 662, 89, 19,
                                "Principio del nombre del fichero de soluciones");
  edRSel = Colocar(new QLineEdit("RT", this), 847, 662, 33, 19, "Regla Selección (RT o RD)");
  edNumIT = Colocar(new QLineEdit("ITs", this), 883, 662, 33, 19, "Número de Iteraciones");
  edNumH = Colocar(new QLineEdit("Hs", this), 919, 662, 32, 19, "Número de hormigas");
  edrs = Colocar(new QLineEdit("+s", this), 954, 662, 30, 19, "+r o +s");
  const QString pista = QString::fromUtf8(
      "Nombre del Primer Fichero de Soluciones en el campo de texto y genera ficheros con los "
      "mínimos de cada uno");
  btnEscogerMejoresSoluciones =
      Colocar(new QPushButton("Escoger Mejores Soluciones", this), 755, 683, 150, 20, pista);
  btnFPG = Colocar(new QPushButton("FPGlobal", this), 909, 683, 75, 20, pista);

  connect(btnEscogerMejoresSoluciones, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnEscogerMejoresSolucionesClick);
  connect(btnFPG, &QPushButton::clicked, this, &TfrmMapaGORV::btnFPGClick);
}

// Read afresh at each click, with no check or trimming. The values fill the result by position,
// and as all five have the same type, swapping two would still compile.
t_nombres_lote TfrmMapaGORV::NombresLote() const {
  return {edFicheroSoluciones->text().toStdString(), edRSel->text().toStdString(),
          edNumIT->text().toStdString(), edNumH->text().toStdString(), edrs->text().toStdString()};
}

// The closing message appears only when the call returns normally; an ErrorFichero goes to Fallo
// instead, and no other exception type is caught here.
void TfrmMapaGORV::btnEscogerMejoresSolucionesClick() {
  try {
    EscogerMejoresSoluciones(NombresLote());
  } catch (const ErrorFichero& error) {
    Fallo(error);
    return;
  }
  dialogos.Mensaje(QString::fromUtf8("Yastá"));
}

// The window's own frente_global is handed over at each click and is not reset here, so whatever a
// call leaves in it is still there for the next one.
void TfrmMapaGORV::btnFPGClick() {
  try {
    AnadirFrenteGlobal(frente_global, NombresLote());
  } catch (const ErrorFichero& error) {
    Fallo(error);
    return;
  }
  dialogos.Mensaje(QString::fromUtf8("El FPG Yastá"));
}
