// The solutions viewer: running the searches from the parameters window, loading a solutions
// file, listing and detailing its solutions and drawing their paths on the map.
#include <QDir>
#include <QHeaderView>

#include "colocar.h"
#include "errores.h"
#include "parametros.h"
#include "principal.h"
#include "visor_soluciones.h"

// The hatch numbers of the viewer are the grid control's brush styles.
static_assert(bsVertical == 3 && bsHorizontal == 2 && bsFDiagonal == 4 && bsBDiagonal == 5);

namespace {

QString Q(const std::string& texto) {
  return QString::fromStdString(texto);
}

QFont Negrita(QFont fuente) {
  fuente.setBold(true);
  return fuente;
}

}  // namespace

void TfrmMapaGORV::CrearVisorSoluciones() {
  btnEjecutar = Colocar(
      new QPushButton("Run Algorithms", this), 4, 536, 192, 30,
      "Solve the map using the defined algorithms. THE MAP MUST BE PREVIOUSLY SAVED. (Ctrl+R)");
  btnEjecutar->setFont(Negrita(font()));

  Colocar(new QLabel("List of Solutions", this), 755, 34, 80, 16);
  btnCargarSoluciones =
      Colocar(new QPushButton("Load", this), 912, 30, 72, 22, "Load solutions in a file (*.sol)");
  txtInfoLAMBDASol = Colocar(new QLineEdit(this), 755, 56, 229, 20, "Criteria used in the search");
  txtInfoLAMBDASol->setReadOnly(true);
  txtInfoLAMBDASol->setEnabled(false);
  QFont cursiva = font();
  cursiva.setItalic(true);
  txtInfoLAMBDASol->setFont(cursiva);

  // The fixed title row of the grid is the table's header; rows below it are the solutions.
  sgSoluciones = Colocar(new QTableWidget(0, 3, this), 755, 80, 229, 222);
  sgSoluciones->setColumnWidth(0, 47);
  sgSoluciones->setColumnWidth(1, 84);
  sgSoluciones->setColumnWidth(2, 96);
  sgSoluciones->verticalHeader()->hide();
  sgSoluciones->verticalHeader()->setDefaultSectionSize(20);
  sgSoluciones->horizontalHeader()->setFixedHeight(20);
  sgSoluciones->setShowGrid(false);
  sgSoluciones->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgSoluciones->setSelectionMode(QAbstractItemView::SingleSelection);
  sgSoluciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgSoluciones->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgSoluciones->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sgSoluciones->viewport()->setCursor(Qt::PointingHandCursor);
  QPalette fondo_pista = sgSoluciones->palette();
  fondo_pista.setColor(QPalette::Base, fondo_pista.color(QPalette::ToolTipBase));
  sgSoluciones->setPalette(fondo_pista);

  Colocar(new QLabel("Details of Solution", this), 755, 308, 140, 16);
  lbDetalleSoluciones = Colocar(new QListWidget(this), 755, 326, 229, 200);
  lbDetalleSoluciones->setPalette(fondo_pista);

  btnMostrarSolucion = Colocar(new QPushButton("Show Solution", this), 755, 530, 112, 26,
                               "Show the selected solution in the map");
  btnMostrarSolucion->setFont(Negrita(font()));
  btnMostrarSolucion->setEnabled(false);
  btnLimpiarSoluciones = Colocar(new QPushButton("Clean Solutions", this), 872, 530, 112, 26,
                                 "Clean all showed solutions in the map");
  btnLimpiarSoluciones->setEnabled(false);
  btnGrafico = Colocar(new QPushButton("Plot", this), 912, 304, 72, 20,
                       "Plot the solutions' costs, and the exact front, in a window of its own");

  connect(btnEjecutar, &QPushButton::clicked, this, &TfrmMapaGORV::btnEjecutarClick);
  connect(btnCargarSoluciones, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnCargarSolucionesClick);
  // Any change of the selected row, by mouse or keyboard, shows its details.
  connect(sgSoluciones, &QTableWidget::currentCellChanged, this, &TfrmMapaGORV::sgSolucionesClick);
  connect(btnMostrarSolucion, &QPushButton::clicked, this, &TfrmMapaGORV::btnMostrarSolucionClick);
  connect(btnLimpiarSoluciones, &QPushButton::clicked, this,
          &TfrmMapaGORV::btnLimpiarSolucionesClick);
  connect(btnGrafico, &QPushButton::clicked, this, &TfrmMapaGORV::btnGraficoClick);
}

void TfrmMapaGORV::IniciarVisorSoluciones() {
  sgSoluciones->setHorizontalHeaderLabels(
      {QString::fromUtf8("Nº"), "Resources Cost", "Health Cost"});
  btnMostrarSolucion->setEnabled(false);
  soluciones_cargadas = false;
  caminos_mostrados = 0;
}

// The one place the list is emptied: cleaning or resizing the map, and so loading a map.
void TfrmMapaGORV::VaciarVisorSoluciones() {
  sgSoluciones->setRowCount(0);
  lbDetalleSoluciones->clear();
  frente_soluciones = {};
  txtInfoLAMBDASol->clear();
  caminos_mostrados = 0;
  // Nothing is left to show, so the list must not be read as if it held solutions.
  soluciones_cargadas = false;
  btnMostrarSolucion->setEnabled(false);
  ActualizarGrafico();
}

bool TfrmMapaGORV::CargarSoluciones(const QString& fichero) {
  // The whole file is read and checked before the list is touched.
  t_fichero_soluciones leido;
  try {
    leido = LeerSolucionesVisor(fichero.toStdString());
  } catch (const ErrorFichero& error) {
    Fallo(error);
    return false;
  }
  frente_soluciones = std::move(leido.frente);
  lambda_soluciones = leido.lambda;
  LlenarRejillaSoluciones();
  soluciones_cargadas = true;
  btnMostrarSolucion->setEnabled(true);
  enemigos_mapa = ListarEnemigos(Mapa());
  ActualizarGrafico();
  sgSolucionesClick();
  return true;
}

void TfrmMapaGORV::LlenarRejillaSoluciones() {
  txtInfoLAMBDASol->setText(Q(TextoCriterios(lambda_soluciones)));
  // Filling is not a change of row by the user: the details are shown once, afterwards.
  const QSignalBlocker sin_avisos(sgSoluciones);
  const auto filas = FilasSoluciones(frente_soluciones);
  sgSoluciones->setRowCount(int(filas.size()));
  for (int k = 0; k < int(filas.size()); ++k) {
    sgSoluciones->setItem(k, 0, new QTableWidgetItem(Q(filas[k].indice)));
    sgSoluciones->setItem(k, 1, new QTableWidgetItem(Q(filas[k].recursos)));
    sgSoluciones->setItem(k, 2, new QTableWidgetItem(Q(filas[k].salud)));
  }
  sgSoluciones->setCurrentCell(0, 0);
  sgSoluciones->selectRow(0);
}

int TfrmMapaGORV::SolucionSeleccionada() const {
  const int fila = sgSoluciones->currentRow();
  const QTableWidgetItem* celda = fila >= 0 ? sgSoluciones->item(fila, 0) : nullptr;
  const int k = celda ? celda->text().toInt() : -1;
  return k >= 0 && k < int(frente_soluciones.soluciones.size()) ? k : -1;
}

void TfrmMapaGORV::sgSolucionesClick() {
  if (!soluciones_cargadas) return;
  const int k = SolucionSeleccionada();
  if (k < 0) return;
  if (frmFrente != nullptr) frmFrente->Seleccionar(k);
  lbDetalleSoluciones->clear();
  const QString indice = sgSoluciones->item(sgSoluciones->currentRow(), 0)->text();
  for (const std::string& linea :
       DetallesSolucion(indice.toStdString(), frente_soluciones.soluciones[k]))
    lbDetalleSoluciones->addItem(Q(linea));
}

void TfrmMapaGORV::BorrarCaminosMostrados() {
  if (caminos_mostrados > 0) RedibujarCeldas();
  caminos_mostrados = 0;
}

void TfrmMapaGORV::btnEjecutarClick() {
  if (!BuscarCelda(Mapa(), 'O') || !BuscarCelda(Mapa(), 'D')) {
    dialogos.Mensaje("You must define an Origin and a Destination cell");
    return;
  }
  // The search loads the saved map file, not this board: only the roles are checked here.
  TfmrParametrosGORV ventana(dialogos, configuracion, EntradasDeBusqueda(), this);
  ventana.HayEnemigos = BuscarCelda(Mapa(), 'E').has_value();
  ventana.FicheroMapa = Q(fichero_mapa);
  dialogos.MostrarModal(ventana);
  if (ventana.ResultadoEjecucion <= 0) return;
  BorrarCaminosMostrados();
  CargarSoluciones(ventana.FicheroSoluciones);
}

void TfrmMapaGORV::btnCargarSolucionesClick() {
  const auto fichero =
      AbrirFichero(dialogos, "Select a File of Solutions", "GORV Solutions File|*.sol", "*.sol");
  if (!fichero) return;
  soluciones_cargadas = false;
  btnMostrarSolucion->setEnabled(false);
  // A refused file leaves the list on screen but no longer offered, and the plot likewise.
  if (frmFrente != nullptr) frmFrente->Seleccionar(-1);
  if (CargarSoluciones(*fichero)) BorrarCaminosMostrados();
}

void TfrmMapaGORV::btnMostrarSolucionClick() {
  if (!BuscarCelda(Mapa(), 'O') || !BuscarCelda(Mapa(), 'D')) {
    dialogos.Mensaje("A Map with an Origin and Destination must be Loaded");
    return;
  }
  const int k = SolucionSeleccionada();
  if (k < 0) return;
  ++caminos_mostrados;
  const std::uint8_t trama = TramaDelCamino(caminos_mostrados);
  const bool solo_bordes = chkVerImagen->isChecked();
  for (const t_celda_camino& c : CeldasDelCamino(frente_soluciones.soluciones[k].camino, Mapa(),
                                                 enemigos_mapa, configuracion)) {
    const QPoint en_control(c.x + 1, c.y + 1);
    if (solo_bordes) {
      MapaHEX->MarkCellEdges(en_control, c.contorno, 2, c.contorno, 2, c.contorno, 2, c.contorno, 2,
                             c.contorno, 2, c.contorno, 2, false);
      continue;
    }
    const TCellStyle antes = MapaHEX->GetCellStyle(c.x + 1, c.y + 1);
    MapaHEX->FillCell(color_negro, trama, en_control, antes.PenStyle, c.contorno, 2, true, false);
  }
  MapaHEX->RefreshMap();
  btnLimpiarSoluciones->setEnabled(true);
}

void TfrmMapaGORV::btnLimpiarSolucionesClick() {
  btnLimpiarSoluciones->setEnabled(false);
  BorrarCaminosMostrados();
}
