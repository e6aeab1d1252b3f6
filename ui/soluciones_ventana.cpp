/*
 * Runs the list of solutions beside the map, from the search or the chosen file to the paths drawn
 * on the grid. Ejecutar and ElegirSoluciones both lead to CargarSoluciones, which replaces the
 * solutions, the saved map they go with and the rows, and then brings the plot and the details
 * into step. soluciones_cargadas_ tells whether the list is on offer, for rows can stay on screen
 * while it is false. caminos_mostrados_ counts the paths drawn since the cells were last redrawn.
 * The constructor fills c_ with the widgets the other methods use, and grafico_ is null until the
 * plot is created.
 */
#include "soluciones_ventana.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

#include "texto_qt.h"
#include "colocar.h"
#include "errores.h"
#include "parametros.h"
#include "visor_soluciones.h"

// The hatch numbers of the viewer are the grid control's brush styles.
static_assert(bsVertical == 3 && bsHorizontal == 2 && bsFDiagonal == 4 && bsBDiagonal == 5);

namespace {

// The font comes by value, so only this copy turns bold and the window keeps its own.
QFont Negrita(QFont fuente) {
  fuente.setBold(true);
  return fuente;
}

}  // namespace

// The four arguments are kept as references and must outlive this object. grafico is a reference
// to the pointer itself, so a plot created later is seen by both sides.
TSolucionesVentana::TSolucionesVentana(TEntornoVentana& entorno, t_controles_soluciones& controles,
                                       TfrmFrente*& grafico, t_lista_enemigos& enemigos)
    : entorno_(entorno), c_(controles), grafico_(grafico), enemigos_(enemigos) {
  QWidget* ventana = &entorno_.Ventana();
  c_.btnEjecutar = Colocar(
      new QPushButton("Run Algorithms", ventana), 4, 536, 192, 30,
      "Solve the map using the defined algorithms. THE MAP MUST BE PREVIOUSLY SAVED. (Ctrl+R)");
  c_.btnEjecutar->setFont(Negrita(ventana->font()));

  Colocar(new QLabel("List of Solutions", ventana), 755, 34, 80, 16);
  c_.btnCargarSoluciones = Colocar(new QPushButton("Load", ventana), 912, 30, 72, 22,
                                   "Load solutions in a file (*.sol)");
  c_.txtInfoLAMBDASol =
      Colocar(new QLineEdit(ventana), 755, 56, 229, 20, "Criteria used in the search");
  c_.txtInfoLAMBDASol->setReadOnly(true);
  c_.txtInfoLAMBDASol->setEnabled(false);
  QFont cursiva = ventana->font();
  cursiva.setItalic(true);
  c_.txtInfoLAMBDASol->setFont(cursiva);

  // The fixed title row of the grid is the table's header; rows below it are the solutions.
  c_.sgSoluciones = Colocar(new QTableWidget(0, 3, ventana), 755, 80, 229, 222);
  // The columns take 47 + 84 + 96 = 227 of the 229 pixels of the grid, which is why it can do
  // without a horizontal scroll bar.
  c_.sgSoluciones->setColumnWidth(0, 47);
  c_.sgSoluciones->setColumnWidth(1, 84);
  c_.sgSoluciones->setColumnWidth(2, 96);
  c_.sgSoluciones->verticalHeader()->hide();
  c_.sgSoluciones->verticalHeader()->setDefaultSectionSize(20);
  c_.sgSoluciones->horizontalHeader()->setFixedHeight(20);
  c_.sgSoluciones->setShowGrid(false);
  // One whole row at a time: the rest of the class works with a single selected solution.
  c_.sgSoluciones->setSelectionBehavior(QAbstractItemView::SelectRows);
  c_.sgSoluciones->setSelectionMode(QAbstractItemView::SingleSelection);
  c_.sgSoluciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
  c_.sgSoluciones->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  c_.sgSoluciones->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  c_.sgSoluciones->viewport()->setCursor(Qt::PointingHandCursor);
  QPalette fondo_pista = c_.sgSoluciones->palette();
  fondo_pista.setColor(QPalette::Base, fondo_pista.color(QPalette::ToolTipBase));
  c_.sgSoluciones->setPalette(fondo_pista);

  Colocar(new QLabel("Details of Solution", ventana), 755, 308, 140, 16);
  c_.lbDetalleSoluciones = Colocar(new QListWidget(ventana), 755, 326, 229, 200);
  c_.lbDetalleSoluciones->setPalette(fondo_pista);

  c_.btnMostrarSolucion = Colocar(new QPushButton("Show Solution", ventana), 755, 530, 112, 26,
                                  "Show the selected solution in the map");
  c_.btnMostrarSolucion->setFont(Negrita(ventana->font()));
  c_.btnMostrarSolucion->setEnabled(false);
  c_.btnLimpiarSoluciones = Colocar(new QPushButton("Clean Solutions", ventana), 872, 530, 112, 26,
                                    "Clean all showed solutions in the map");
  c_.btnLimpiarSoluciones->setEnabled(false);
  c_.btnGrafico = Colocar(new QPushButton("Plot", ventana), 912, 304, 72, 20,
                          "Plot the solutions' costs, and the exact front, in a window of its own");
  // The one free stretch of the row above the list, between its heading and "Load".
  c_.lblFicheroSoluciones = Colocar(new QLabel(ventana), 838, 34, 72, 16);
}

// The name is cut in the middle, which keeps its beginning and its extension in view; the hint has
// the full path and the plot the full name. With no file listed, all three are emptied.
void TSolucionesVentana::MostrarNombreFichero() {
  const QString nombre = QFileInfo(fichero_soluciones_).fileName();
  const QFontMetrics metricas(c_.lblFicheroSoluciones->font());
  c_.lblFicheroSoluciones->setText(
      metricas.elidedText(nombre, Qt::ElideMiddle, c_.lblFicheroSoluciones->width()));
  c_.lblFicheroSoluciones->setToolTip(fichero_soluciones_.isEmpty()
                                          ? QString()
                                          : "Listed: " + QDir::toNativeSeparators(
                                                             QFileInfo(fichero_soluciones_)
                                                                 .absoluteFilePath()));
  if (grafico_ != nullptr) grafico_->grafico->PonerNombreSoluciones(nombre);
}

// Without a map to compare with, the board counts as changed. That test must come first, as the
// bytes are not cleared along with the map and would be those of an earlier one. The comparison is
// of content, so an edit that is later reversed counts as no change.
bool TSolucionesVentana::TableroCambiado() const {
  return !mapa_soluciones_ ||
         BytesMapa(entorno_.Mapa(), entorno_.FilasMapa(), entorno_.ColumnasMapa()) !=
             bytes_mapa_soluciones_;
}

void TSolucionesVentana::Iniciar() {
  c_.sgSoluciones->setHorizontalHeaderLabels(
      {QString::fromUtf8("Nº"), "Resources Cost", "Health Cost"});
  c_.btnMostrarSolucion->setEnabled(false);
  soluciones_cargadas_ = false;
  caminos_mostrados_ = 0;
}

// The one place the list is emptied: cleaning or resizing the map, and so loading a map.
void TSolucionesVentana::Vaciar() {
  c_.sgSoluciones->setRowCount(0);
  c_.lbDetalleSoluciones->clear();
  frente_soluciones_ = {};
  c_.txtInfoLAMBDASol->clear();
  // Set to zero without a redraw, since the cells are being cleaned or replaced anyway.
  caminos_mostrados_ = 0;
  fichero_soluciones_.clear();
  mapa_soluciones_.reset();
  MostrarNombreFichero();
  // Nothing is left to show, so the list must not be read as if it held solutions.
  soluciones_cargadas_ = false;
  c_.btnMostrarSolucion->setEnabled(false);
  // It comes last because it reads the solutions and the flag changed above: finding none, it
  // empties the plot and clears its selection.
  ActualizarGrafico();
}

// On a refused file the error is reported and the answer is false, with the earlier solutions,
// file name and map still in place.
bool TSolucionesVentana::CargarSoluciones(const QString& fichero) {
  // The whole file is read and checked before the list is touched.
  t_fichero_soluciones leido;
  try {
    leido = LeerSolucionesVisor(fichero.toStdString());
  } catch (const ErrorFichero& error) {
    entorno_.Fallo(error);
    return false;
  }
  frente_soluciones_ = std::move(leido.frente);
  lambda_soluciones_ = leido.lambda;
  fichero_soluciones_ = fichero;
  // The runs read the saved map: it is the board these solutions belong to.
  mapa_soluciones_.reset();
  // A map never saved has no file, and mapa_soluciones_ then stays empty. A map that cannot be
  // read does not refuse the solutions either: they are listed, and TableroCambiado answers true.
  try {
    if (!entorno_.FicheroMapa().empty()) {
      mapa_soluciones_ = LeerMapa(std::filesystem::path(entorno_.FicheroMapa()));
      bytes_mapa_soluciones_ = BytesMapa(mapa_soluciones_->tablero, mapa_soluciones_->num_filas,
                                         mapa_soluciones_->num_columnas);
    }
  } catch (const ErrorFichero&) {
    mapa_soluciones_.reset();  // gone or spoilt since: nothing to compare the board with
  }
  MostrarNombreFichero();
  LlenarRejillaSoluciones();
  // The flag must be set before MostrarDetalles, which returns at once without it, and before
  // ActualizarGrafico, which would otherwise select nothing.
  soluciones_cargadas_ = true;
  c_.btnMostrarSolucion->setEnabled(true);
  // The enemies come from the board on screen, not from the saved file; MostrarSolucion passes
  // them on when it works out the cells of a path.
  enemigos_ = ListarEnemigos(entorno_.Mapa());
  ActualizarGrafico();
  MostrarDetalles();
  return true;
}

void TSolucionesVentana::LlenarRejillaSoluciones() {
  c_.txtInfoLAMBDASol->setText(Q(TextoCriterios(lambda_soluciones_)));
  // Filling is not a change of row by the user: the details are shown once, afterwards.
  const QSignalBlocker sin_avisos(c_.sgSoluciones);
  const auto filas = FilasSoluciones(frente_soluciones_);
  c_.sgSoluciones->setRowCount(int(filas.size()));
  for (int k = 0; k < int(filas.size()); ++k) {
    // The text of this column is more than a label: SolucionSeleccionada turns it back into the
    // index of the solution.
    c_.sgSoluciones->setItem(k, 0, new QTableWidgetItem(Q(filas[k].indice)));
    c_.sgSoluciones->setItem(k, 1, new QTableWidgetItem(Q(filas[k].recursos)));
    c_.sgSoluciones->setItem(k, 2, new QTableWidgetItem(Q(filas[k].salud)));
  }
  // The first solution starts selected. If the file had none, there is no such cell and the grid
  // is left without a current row.
  c_.sgSoluciones->setCurrentCell(0, 0);
  c_.sgSoluciones->selectRow(0);
}

// The index is read from the row's first cell and not taken from its position. The answer is -1
// without a current row, without a cell, or when the number is outside the solutions: with three
// of them, "2" gives 2 and "3" gives -1.
int TSolucionesVentana::SolucionSeleccionada() const {
  const int fila = c_.sgSoluciones->currentRow();
  const QTableWidgetItem* celda = fila >= 0 ? c_.sgSoluciones->item(fila, 0) : nullptr;
  const int k = celda ? celda->text().toInt() : -1;
  return k >= 0 && k < int(frente_soluciones_.soluciones.size()) ? k : -1;
}

void TSolucionesVentana::MostrarDetalles() {
  // After a refused load the rows are still there and can be clicked, but they are no longer on
  // offer, so nothing follows the click.
  if (!soluciones_cargadas_) return;
  const int k = SolucionSeleccionada();
  if (k < 0) return;
  // The plot marks the same solution as the list; PuntoPulsado does the opposite way, from a point
  // to its row.
  if (grafico_ != nullptr) grafico_->Seleccionar(k);
  c_.lbDetalleSoluciones->clear();
  const QString indice = c_.sgSoluciones->item(c_.sgSoluciones->currentRow(), 0)->text();
  for (const std::string& linea :
       DetallesSolucion(indice.toStdString(), frente_soluciones_.soluciones[k]))
    c_.lbDetalleSoluciones->addItem(Q(linea));
}

// Redrawing the cells removes every path at once, and is skipped when none was drawn. From zero,
// the next path is number 1 again and starts the hatches over.
void TSolucionesVentana::BorrarCaminosMostrados() {
  if (caminos_mostrados_ > 0) entorno_.RedibujarCeldas();
  caminos_mostrados_ = 0;
}

void TSolucionesVentana::Ejecutar() {
  if (!BuscarCelda(entorno_.Mapa(), 'O') || !BuscarCelda(entorno_.Mapa(), 'D')) {
    entorno_.Cuadros().Mensaje("You must define an Origin and a Destination cell");
    return;
  }
  // The search loads the saved map file, not this board: the user says which of them to run.
  if (entorno_.MapaCambiado()) {
    switch (entorno_.Cuadros().PreguntarGuardar(pregunta_ejecutar, boton_ejecutar_guardado)) {
      case Dialogos::Respuesta::guardar:
        // If the map does not get saved, the run stops here, as it would read a file that differs
        // from what the user asked for.
        if (!entorno_.GuardarMapaElegido()) return;
        break;
      // The edits are not lost: they stay on the board, and the search reads the file as it was
      // last saved.
      case Dialogos::Respuesta::descartar:
        break;
      case Dialogos::Respuesta::cancelar:
        return;
    }
  }
  TfmrParametrosGORV ventana(entorno_.Cuadros(), entorno_.Configuracion(), EntradasDeBusqueda(),
                             &entorno_.Ventana());
  ventana.HayEnemigos = BuscarCelda(entorno_.Mapa(), 'E').has_value();
  ventana.FicheroMapa = Q(entorno_.FicheroMapa());
  entorno_.Cuadros().MostrarModal(ventana);
  // Zero or less means that there is no result to list, so the list and the drawn paths stay as
  // they were.
  if (ventana.ResultadoEjecucion <= 0) return;
  BorrarCaminosMostrados();
  CargarSoluciones(ventana.FicheroSoluciones);
}

void TSolucionesVentana::ElegirSoluciones() {
  const auto fichero = AbrirFichero(entorno_.Cuadros(), "Select a File of Solutions",
                                    "GORV Solutions File|*.sol", "*.sol");
  if (!fichero) return;
  // The list is withdrawn before the file is read, and only a successful CargarSoluciones puts it
  // back on offer. Cancelling the dialog returns earlier and changes nothing.
  soluciones_cargadas_ = false;
  c_.btnMostrarSolucion->setEnabled(false);
  // A refused file leaves the list on screen but no longer offered, and the plot likewise.
  if (grafico_ != nullptr) grafico_->Seleccionar(-1);
  // Paths already drawn stay on the map until the new file has been accepted.
  if (CargarSoluciones(*fichero)) BorrarCaminosMostrados();
}

void TSolucionesVentana::MostrarSolucion() {
  if (!BuscarCelda(entorno_.Mapa(), 'O') || !BuscarCelda(entorno_.Mapa(), 'D')) {
    entorno_.Cuadros().Mensaje("A Map with an Origin and Destination must be Loaded");
    return;
  }
  const int k = SolucionSeleccionada();
  if (k < 0) return;
  THexMap& mapa = entorno_.Vista();
  // The count goes up before the hatch is chosen, so the first path is number 1. Paths add up on
  // the map, each with the hatch of its number, until they are cleaned.
  ++caminos_mostrados_;
  const std::uint8_t trama = TramaDelCamino(caminos_mostrados_);
  const bool solo_bordes = entorno_.VerImagen();
  for (const t_celda_camino& c :
       CeldasDelCamino(frente_soluciones_.soluciones[k].camino, entorno_.Mapa(), enemigos_,
                       entorno_.Configuracion())) {
    // The cells of a path count from 0 and those of the control from 1: cell (0, 0) is (1, 1) on
    // the map.
    const QPoint en_control(c.x + 1, c.y + 1);
    // With the image in view the cell is not filled: its six edges are marked in the outline
    // colour, 2 wide.
    if (solo_bordes) {
      mapa.MarkCellEdges(en_control, c.contorno, 2, c.contorno, 2, c.contorno, 2, c.contorno, 2,
                         c.contorno, 2, c.contorno, 2, false);
      continue;
    }
    // The cell's present pen style is read first and handed back to FillCell, so that only the
    // hatch and the outline change.
    const TCellStyle antes = mapa.GetCellStyle(c.x + 1, c.y + 1);
    mapa.FillCell(color_negro, trama, en_control, antes.PenStyle, c.contorno, 2, true, false);
  }
  // One refresh serves the whole path, after its last cell.
  mapa.RefreshMap();
  c_.btnLimpiarSoluciones->setEnabled(true);
}

void TSolucionesVentana::LimpiarSoluciones() {
  // No path is left to clean after this; MostrarSolucion turns the button on again.
  c_.btnLimpiarSoluciones->setEnabled(false);
  BorrarCaminosMostrados();
}
