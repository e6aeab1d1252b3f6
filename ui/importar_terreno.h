#pragma once
// "Import Terrain...": a map made from an elevation raster by `gorv-cli import-terrain`, which
// alone loads GDAL, run as a process of its own. The dialog builds the command from its fields,
// previews the map it makes, and on Import writes it where the user says; the editor then
// loads it as "Load Map" would.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <optional>

#include "dialogos.h"
#include "simulador.h"

// What the fields say, as the command's options take it.
struct t_campos_terreno {
  QString raster;
  int filas = 45, columnas = 45;
  QString ventana;  // "XMIN,YMIN,XMAX,YMAX", or empty for the whole raster
  QString niveles = "equal";
  std::optional<double> agua_bajo, pendiente_maxima;
  QString cobertura, clases;  // both or neither
  bool esquinas = true;
  QString origen, destino;  // "X,Y" when not at the corners
  int enemigos = 0, semilla = 1;
};

// import-terrain's arguments for the options, the map written to `salida`.
QStringList ArgumentosTerreno(const t_campos_terreno& o, const QString& salida);

// gorv-cli beside this program, or in the build's cli folder, or on the PATH; empty if none.
QString ProgramaLineaOrdenes();

// The map drawn small: each cell its terrain colour at its height, the origin, target and
// enemies outlined as the editor outlines them.
class TVistaTerreno : public QWidget {
 public:
  explicit TVistaTerreno(QWidget* padre);
  void Poner(const t_tablero& tablero);
  const t_tablero& Tablero() const { return tablero_; }

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  t_tablero tablero_;
};

class TdlgImportarTerreno : public QDialog {
 public:
  TdlgImportarTerreno(QWidget* padre, Dialogos& dialogos, QString programa);

  t_campos_terreno Opciones() const;
  // The map file Import wrote, once the dialog is accepted.
  const QString& Fichero() const { return fichero_; }
  // Whether the command is under way (Preview or Import).
  bool Ocupado() const { return proceso_.state() != QProcess::NotRunning; }

  QLineEdit* edtRaster;
  QPushButton* btnRaster;
  QSpinBox* spnFilas;
  QSpinBox* spnColumnas;
  QCheckBox* chkVentana;
  QLineEdit* edtVentana;
  QComboBox* cmbNiveles;
  QCheckBox* chkAgua;
  QDoubleSpinBox* spnAgua;
  QCheckBox* chkPendiente;
  QDoubleSpinBox* spnPendiente;
  QCheckBox* chkCobertura;
  QLineEdit* edtCobertura;
  QLineEdit* edtClases;
  QRadioButton* rbtEsquinas;
  QRadioButton* rbtDados;
  QLineEdit* edtOrigen;
  QLineEdit* edtDestino;
  QSpinBox* spnEnemigos;
  QSpinBox* spnSemilla;
  QPushButton* btnVista;
  QPushButton* btnImportar;
  QLabel* lblEstado;  // what the command said, or what it is doing
  TVistaTerreno* vista;

 private:
  // Runs the command into `salida`; `hecho` follows with its success.
  void Ejecutar(const QString& salida, std::function<void(bool)> hecho);
  void Activar();
  Dialogos& dialogos_;
  QString programa_;
  QProcess proceso_;
  QString vista_previa_;  // the preview's map file, in a folder of its own
  QString fichero_;
};
