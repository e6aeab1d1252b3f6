/*
 * Lets the user turn an elevation raster into a map by running the command-line program gorv-cli
 * with arguments built from a form. Opciones reads the form, ArgumentosTerreno turns it into
 * arguments, and Ejecutar runs the process and hands the outcome to a callback. Preview and import
 * share that path: a preview writes to a temporary folder and is loaded into the small map view,
 * while an import writes to the chosen file and closes the dialog on success. One process object
 * serves both, so the two buttons are disabled while it is busy.
 */
#include "importar_terreno.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "editor_modelo.h"
#include "errores.h"
#include "fichero_mapa.h"
#include "hexmap.h"

namespace {

QString Numero(double v) {
  // Seventeen significant digits are enough to read back the same double; 30 still comes out as
  // "30", while 0.1 becomes "0.10000000000000001".
  return QString::number(v, 'g', 17);
}

// The preview's folder, removed with the dialog.
QTemporaryDir& CarpetaVista() {
  // Created on the first call and the same folder from then on, so each preview overwrites the
  // last one's file.
  static QTemporaryDir carpeta;
  return carpeta;
}

}  // namespace

// The raster and the output go first by position, the rest as named options. A 45 by 45 map with
// equal levels and nothing else ticked gives: import-terrain, raster, output, --rows 45 --cols 45
// --levels equal --corners.
QStringList ArgumentosTerreno(const t_campos_terreno& o, const QString& salida) {
  QStringList a{"import-terrain", o.raster,   salida, "--rows", QString::number(o.filas),
                "--cols",         QString::number(o.columnas), "--levels", o.niveles};
  if (!o.ventana.isEmpty()) a << "--window" << o.ventana;
  // Tests whether a value is present, not whether it is nonzero, so a water level of 0 is still
  // passed on.
  if (o.agua_bajo) a << "--water-below" << Numero(*o.agua_bajo);
  if (o.pendiente_maxima) a << "--obstacle-slope" << Numero(*o.pendiente_maxima);
  if (!o.cobertura.isEmpty()) a << "--landcover" << o.cobertura << "--classes" << o.clases;
  if (o.esquinas)
    a << "--corners";
  else
    a << "--origin" << o.origen << "--target" << o.destino;
  // The seed goes only with enemies; with none, neither option is given.
  if (o.enemigos > 0)
    a << "--enemies" << QString::number(o.enemigos) << "--seed" << QString::number(o.semilla);
  return a;
}

QString ProgramaLineaOrdenes() {
  const QDir aqui(QCoreApplication::applicationDirPath());
  // Looks beside this program first, then in the sibling cli folder, and only then on the PATH. If
  // none is found the result is empty, which Ejecutar reports when a run is asked for.
  for (const QString& candidato : {aqui.filePath("gorv-cli"), aqui.filePath("../cli/gorv-cli")})
    if (QFileInfo(candidato).isExecutable()) return QFileInfo(candidato).canonicalFilePath();
  return QStandardPaths::findExecutable("gorv-cli");
}

TVistaTerreno::TVistaTerreno(QWidget* padre) : QWidget(padre) {
  setMinimumSize(240, 240);
}

void TVistaTerreno::Poner(const t_tablero& tablero) {
  tablero_ = tablero;
  update();
}

void TVistaTerreno::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // Also keeps the division by the number of columns below from meeting zero.
  if (tablero_.empty() || tablero_[0].empty()) {
    p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, "Preview the map to see it here");
    return;
  }
  const int filas = int(tablero_.size()), columnas = int(tablero_[0].size());
  // Column-offset like the editor's grid: odd columns half a cell lower.
  const double lado = std::min(width() / double(columnas), height() / (filas + 0.5));
  // Centres the grid, counting the extra half row that the lowered columns need. For 45 by 45
  // cells in 240 by 240 pixels, the side is the lesser of 240/45 and 240/45.5, about 5.27, which
  // leaves 1.32 pixels at the left and none at the top.
  const double x0 = (width() - lado * columnas) / 2, y0 = (height() - lado * (filas + 0.5)) / 2;
  const auto celda = [&](int f, int c) {
    return QRectF(x0 + c * lado, y0 + (f + (c % 2 ? 0.5 : 0.0)) * lado, lado, lado);
  };
  for (int f = 0; f < filas; ++f)
    for (int c = 0; c < columnas; ++c)
      p.fillRect(celda(f, c), ColorQt(ColorTerreno(tablero_[f][c].tipo, tablero_[f][c].altura)));
  // A second pass, because the rings reach past their own cell and the fill of later neighbours
  // would cover them.
  for (int f = 0; f < filas; ++f)
    for (int c = 0; c < columnas; ++c)
      if (EsCeldaDeRol(tablero_[f][c])) {
        // The role's colour over a white ring, so the origin's black shows on dark ground.
        const t_contorno contorno = ContornoCelda(tablero_[f][c]);
        // The minimums keep roles visible on large maps. With cells of 5.27 pixels the ring is 2
        // wide and its white backing 4.4, so 1.2 pixels of white show on each side; with cells of
        // 12 they are 4 and 8.8.
        const double grosor = std::max(2.0, lado / 3), radio = std::max(3.0, lado);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, grosor * 2.2));
        p.drawEllipse(celda(f, c).center(), radio, radio);
        p.setPen(QPen(ColorQt(contorno.color), grosor));
        p.drawEllipse(celda(f, c).center(), radio, radio);
      }
}

TdlgImportarTerreno::TdlgImportarTerreno(QWidget* padre, Dialogos& dialogos, QString programa)
    : QDialog(padre), dialogos_(dialogos), programa_(std::move(programa)) {
  setWindowTitle("Import Terrain");
  auto* campos = new QFormLayout;
  auto* fila_raster = new QHBoxLayout;
  edtRaster = new QLineEdit(this);
  edtRaster->setPlaceholderText("GeoTIFF, ESRI ASCII grid, ... (any raster GDAL reads)");
  btnRaster = new QPushButton("Browse...", this);
  fila_raster->addWidget(edtRaster, 1);
  fila_raster->addWidget(btnRaster);
  campos->addRow("Elevation raster:", fila_raster);
  auto* tamano = new QHBoxLayout;
  spnFilas = new QSpinBox(this);
  spnColumnas = new QSpinBox(this);
  for (QSpinBox* s : {spnFilas, spnColumnas}) {
    s->setRange(2, 1000);
    s->setValue(45);
  }
  tamano->addWidget(spnFilas);
  tamano->addWidget(new QLabel("rows x", this));
  tamano->addWidget(spnColumnas);
  tamano->addWidget(new QLabel("columns", this));
  tamano->addStretch();
  campos->addRow("Map size:", tamano);
  chkVentana = new QCheckBox("Window:", this);
  edtVentana = new QLineEdit(this);
  edtVentana->setPlaceholderText("XMIN,YMIN,XMAX,YMAX (the raster's coordinates)");
  campos->addRow(chkVentana, edtVentana);
  cmbNiveles = new QComboBox(this);
  // The second string is the item's data, which Opciones reads and passes to --levels; the visible
  // text can change without affecting the command.
  cmbNiveles->addItem("Equal intervals", "equal");
  cmbNiveles->addItem("Quantiles", "quantile");
  campos->addRow("Height levels:", cmbNiveles);
  chkAgua = new QCheckBox("Water below:", this);
  spnAgua = new QDoubleSpinBox(this);
  spnAgua->setRange(-100000, 100000);
  spnAgua->setDecimals(1);
  campos->addRow(chkAgua, spnAgua);
  chkPendiente = new QCheckBox("Obstacles above slope:", this);
  spnPendiente = new QDoubleSpinBox(this);
  spnPendiente->setRange(0, 90);
  spnPendiente->setValue(30);
  spnPendiente->setSuffix(" degrees");
  campos->addRow(chkPendiente, spnPendiente);
  chkCobertura = new QCheckBox("Land cover:", this);
  edtCobertura = new QLineEdit(this);
  edtCobertura->setPlaceholderText("a raster of classes");
  edtClases = new QLineEdit(this);
  edtClases->setPlaceholderText("the classes' table");
  auto* cobertura = new QHBoxLayout;
  cobertura->addWidget(edtCobertura, 1);
  cobertura->addWidget(edtClases, 1);
  campos->addRow(chkCobertura, cobertura);
  // Both radio buttons have the dialog as parent, so Qt makes them exclusive, and following the
  // toggling of rbtDados alone covers both directions.
  rbtEsquinas = new QRadioButton("Origin and target at opposite corners", this);
  rbtDados = new QRadioButton("At:", this);
  rbtEsquinas->setChecked(true);
  edtOrigen = new QLineEdit(this);
  edtOrigen->setPlaceholderText("origin X,Y");
  edtDestino = new QLineEdit(this);
  edtDestino->setPlaceholderText("target X,Y");
  campos->addRow("Origin, target:", rbtEsquinas);
  auto* dados = new QHBoxLayout;
  dados->addWidget(rbtDados);
  dados->addWidget(edtOrigen, 1);
  dados->addWidget(edtDestino, 1);
  campos->addRow("", dados);
  auto* enemigos = new QHBoxLayout;
  spnEnemigos = new QSpinBox(this);
  spnEnemigos->setRange(0, 255);
  spnSemilla = new QSpinBox(this);
  spnSemilla->setRange(1, 1000000);
  enemigos->addWidget(spnEnemigos);
  enemigos->addWidget(new QLabel("seed", this));
  enemigos->addWidget(spnSemilla);
  enemigos->addStretch();
  campos->addRow("Enemies:", enemigos);

  vista = new TVistaTerreno(this);
  lblEstado = new QLabel(this);
  lblEstado->setWordWrap(true);
  lblEstado->setTextInteractionFlags(Qt::TextSelectableByMouse);
  btnVista = new QPushButton("&Preview", this);
  btnImportar = new QPushButton("&Import...", this);
  btnImportar->setDefault(true);
  auto* botones = new QDialogButtonBox(this);
  botones->addButton(btnVista, QDialogButtonBox::ActionRole);
  // The box's accepted signal is left unconnected: a click only starts the import, and the dialog
  // closes from the callback once the file has been written.
  botones->addButton(btnImportar, QDialogButtonBox::AcceptRole);
  botones->addButton(QDialogButtonBox::Cancel);
  auto* columnas = new QHBoxLayout;
  columnas->addLayout(campos, 3);
  columnas->addWidget(vista, 2);
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(columnas, 1);
  todo->addWidget(lblEstado);
  todo->addWidget(botones);

  // Each field wide enough for its hint.
  for (QLineEdit* campo : {edtRaster, edtVentana, edtCobertura, edtClases, edtOrigen, edtDestino})
    campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(campo->placeholderText()) + 16);

  connect(btnRaster, &QPushButton::clicked, this, [this] {
    if (const auto f = AbrirFichero(dialogos_, "Select an Elevation Raster",
                                    "Raster (any format GDAL reads)|*", "");
        f)
      edtRaster->setText(*f);
  });
  for (QCheckBox* c : {chkVentana, chkAgua, chkPendiente, chkCobertura})
    connect(c, &QCheckBox::toggled, this, [this] { Activar(); });
  connect(rbtDados, &QRadioButton::toggled, this, [this] { Activar(); });
  connect(btnVista, &QPushButton::clicked, this, [this] {
    vista_previa_ = CarpetaVista().filePath("preview.mpc");
    // Runs when the process ends, long after this slot has returned. A failed run leaves the
    // previous preview in place, and a file that cannot be read shows its error in the label.
    Ejecutar(vista_previa_, [this](bool hecho) {
      if (!hecho) return;
      try {
        vista->Poner(LeerMapa(vista_previa_.toStdString()).tablero);
      } catch (const ErrorFichero& error) {
        lblEstado->setText(QString::fromStdString(error.what()));
      }
    });
  });
  connect(btnImportar, &QPushButton::clicked, this, [this] {
    const auto salida = GuardarFichero(dialogos_, "Save the Imported Map", filtro_mapa, "*.mpc");
    if (!salida) return;
    // The path is captured by value because the callback outlives this slot. fichero_ is set only
    // after a successful run, just before the dialog is accepted.
    Ejecutar(*salida, [this, salida](bool hecho) {
      if (!hecho) return;
      fichero_ = *salida;
      accept();
    });
  });
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Sets the initial enabled states, since the radio button was checked before the signals were
  // connected.
  Activar();
}

// An unticked option keeps its default even when its field holds text, and that is how
// ArgumentosTerreno knows to leave it out. Origin and target are copied either way, because the
// choice of corners decides whether they are used.
t_campos_terreno TdlgImportarTerreno::Opciones() const {
  t_campos_terreno o;
  o.raster = edtRaster->text().trimmed();
  o.filas = spnFilas->value();
  o.columnas = spnColumnas->value();
  if (chkVentana->isChecked()) o.ventana = edtVentana->text().trimmed();
  o.niveles = cmbNiveles->currentData().toString();
  if (chkAgua->isChecked()) o.agua_bajo = spnAgua->value();
  if (chkPendiente->isChecked()) o.pendiente_maxima = spnPendiente->value();
  if (chkCobertura->isChecked()) {
    o.cobertura = edtCobertura->text().trimmed();
    o.clases = edtClases->text().trimmed();
  }
  o.esquinas = rbtEsquinas->isChecked();
  o.origen = edtOrigen->text().trimmed();
  o.destino = edtDestino->text().trimmed();
  o.enemigos = spnEnemigos->value();
  o.semilla = spnSemilla->value();
  return o;
}

void TdlgImportarTerreno::Activar() {
  // Only the two buttons depend on this. The fields stay editable during a run, which is harmless
  // to it because its arguments were taken at the start.
  const bool libre = !Ocupado();
  edtVentana->setEnabled(chkVentana->isChecked());
  spnAgua->setEnabled(chkAgua->isChecked());
  spnPendiente->setEnabled(chkPendiente->isChecked());
  edtCobertura->setEnabled(chkCobertura->isChecked());
  edtClases->setEnabled(chkCobertura->isChecked());
  edtOrigen->setEnabled(rbtDados->isChecked());
  edtDestino->setEnabled(rbtDados->isChecked());
  btnVista->setEnabled(libre);
  btnImportar->setEnabled(libre);
}

// Starts the program and returns at once; `hecho` gets the outcome later, or immediately with
// false when the program or the raster is lacking. Each run reports once: through finished when
// the process started, through errorOccurred when it could not.
void TdlgImportarTerreno::Ejecutar(const QString& salida, std::function<void(bool)> hecho) {
  if (programa_.isEmpty()) {
    lblEstado->setText("gorv-cli, which imports terrain, is not beside this program nor on the "
                       "PATH.");
    hecho(false);
    return;
  }
  if (Opciones().raster.isEmpty()) {
    lblEstado->setText("Choose the elevation raster first.");
    hecho(false);
    return;
  }
  // Drops the handlers of the previous run. Otherwise an import after a preview would call the
  // preview's callback as well.
  proceso_.disconnect(this);
  // Puts errors and normal output into one stream, so that the single readAll at the end gets both
  // in order.
  proceso_.setProcessChannelMode(QProcess::MergedChannels);
  connect(&proceso_, &QProcess::finished, this,
          [this, hecho](int estado, QProcess::ExitStatus como) {
            QString dicho = QString::fromLocal8Bit(proceso_.readAll()).trimmed();
            // The preview's file is the dialog's own business.
            if (!vista_previa_.isEmpty()) dicho.replace(vista_previa_, "the preview");
            // The exit code means something only after a normal exit, so a crash counts as a
            // failure whatever the code.
            const bool bien = como == QProcess::NormalExit && estado == 0;
            // Whatever the program printed takes precedence; the fixed texts serve only when it
            // said nothing.
            lblEstado->setText(dicho.isEmpty() ? (bien ? "Done." : "The import failed.") : dicho);
            Activar();
            hecho(bien);
          });
  connect(&proceso_, &QProcess::errorOccurred, this, [this, hecho](QProcess::ProcessError e) {
    // A crash is also announced through finished, so handling it here would call `hecho` twice. A
    // failed start never reaches finished.
    if (e != QProcess::FailedToStart) return;
    lblEstado->setText("Cannot start " + programa_ + ": " + proceso_.errorString());
    Activar();
    hecho(false);
  });
  lblEstado->setText("Importing...");
  // Arguments go as a list without a shell, so paths with spaces need no quoting.
  proceso_.start(programa_, ArgumentosTerreno(Opciones(), salida));
  // Comes after the start, so that Ocupado is asked with the process already launched.
  Activar();
}
