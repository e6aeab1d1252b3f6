#pragma once
// TfrmMapaGORV: the map editor and the program's main window, a shell over its concerns. The
// window keeps the controls' and handlers' names; each handler hands the press to the concern
// that owns it, and each concern holds its own state and makes its own controls (inherited here
// as t_controles_*, so they are the window's members by their names): TDibujoVentana (drawing
// the cells and the background image view), THistoriaVentana (undo and redo, unsaved changes
// and the question before they are lost), TEventosVentana (events replay), TLotesVentana
// (batch tools), TPlantillasVentana (attack-zone templates), TAnalisisVentana (map analysis),
// TSolucionesVentana (solutions viewer, "Run Algorithms" and the front plot), TVivoVentana (the
// live front). They see the window only as TEntornoVentana (entorno_ventana.h): the document,
// the hex view, the dialogs, and the services one concern offers the others through the
// window. The window's own files: principal.cpp (start-up, the window's keys and the map
// lifecycle), principal_edicion.cpp (editing tools), principal_manejadores.cpp (the handlers
// and services that forward). The window keeps the keys: they act anywhere in it, on buttons
// of several concerns. The board is the map document (editor/documento_mapa.h): every edit
// goes through it, and the history's picture (historia_dibujada.h) and the live front follow
// its notices.

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "configuracion.h"
#include "dialogos.h"
#include "documento_mapa.h"
#include "edicion.h"
#include "editor_modelo.h"
#include "entorno_ventana.h"
#include "eventos.h"
#include "eventos_ventana.h"
#include "frente_vivo.h"
#include "hexmap.h"
#include "lotes.h"
#include "lotes_ventana.h"
#include "menu_ventana.h"
#include "zoom_mapa.h"

class TfrmEstudio;
#include "analisis_ventana.h"
#include "dibujo_ventana.h"
#include "historia_ventana.h"
#include "plantillas_ventana.h"
#include "soluciones_ventana.h"
#include "vivo_ventana.h"
#include "plantillas.h"
#include "simulador.h"
#include "tipos.h"
#include "ventana_frente.h"

class TCalculoFrenteVivo;
class TCapaFrenteVivo;

class TfrmMapaGORV final : public QWidget,
                           public TEntornoVentana,
                           public t_controles_eventos,
                           public t_controles_lote,
                           public t_controles_plantillas,
                           public t_controles_analisis,
                           public t_controles_soluciones,
                           public t_controles_vivo,
                           public t_controles_historia,
                           public t_controles_dibujo,
                           public t_controles_menu {
  Q_OBJECT

 public:
  // Reads the settings first, then sets up an empty 30 x 30 map with the "Normal" tool.
  TfrmMapaGORV(Dialogos& dialogos, const std::filesystem::path& fichero_configuracion,
               QWidget* parent = nullptr);
  ~TfrmMapaGORV() override;

  // Map lifecycle.
  void LimpiarMapa();
  void RedimensionarMapa();
  // Loads a map file; a file that cannot be read as a map is refused with an error box naming
  // it, and the editor keeps its map. True when loaded.
  bool CargarMapa(const QString& fichero) override;
  // Saves the board and says so in a box unless `avisar` is false; a failed save leaves the
  // previous file as it was. True when saved.
  bool GuardarMapa(const QString& fichero, bool avisar = true);
  // "Save Map": the file chosen in the save dialog, then saved. False on cancel or failure.
  bool GuardarMapaElegido() override;
  // "Save": the file last loaded or saved, without asking; a map never saved asks as "Save
  // Map". False on cancel or failure.
  bool Guardar();
  // "Run > Run Study...": the study window, made the first time, a child of the editor that
  // leaves it usable.
  void MostrarEstudio();
  TfrmEstudio* frmEstudio = nullptr;

  // Cell rendering, by TDibujoVentana.
  void DibujarCelda(const t_celda& celda) { dibujo_->DibujarCelda(celda); }
  void RedibujarCeldas() override { dibujo_->RedibujarCeldas(); }

  // The board under edit and its size, as the other parts of the editor read them.
  const t_tablero& Mapa() const override { return documento.Tablero(); }
  std::int32_t FilasMapa() const override { return filas_mapa; }
  std::int32_t ColumnasMapa() const override { return columnas_mapa; }
  std::int32_t RadioMapa() const { return radio_mapa; }
  const std::string& FicheroMapa() const override { return fichero_mapa; }
  const t_configuracion& Configuracion() const override { return configuracion; }
  t_herramienta Herramienta() const;

  // Solutions viewer. Loads a solutions file into the list and shows the first one's details;
  // a file that cannot be read or is refused shows an error box and the previous solutions
  // stay. True when loaded.
  bool CargarSoluciones(const QString& fichero);
  const t_frente_pareto& FrenteSoluciones() const { return soluciones_->FrenteSoluciones(); }
  bool SolucionesCargadas() const { return soluciones_->SolucionesCargadas(); }
  std::int32_t CaminosMostrados() const { return soluciones_->CaminosMostrados(); }
  // A study's runs of map `mapa` and label `etiqueta` (those its report judged, from
  // `carpeta_estudio`): the first one's solutions listed, the others laid over it on the plot.
  // The runs' map is loaded first when it is not the editor's, after the question whether to
  // save a changed board; an error box says why when they cannot be shown. True when shown.
  bool MostrarEjecucionesEstudio(const std::filesystem::path& carpeta_estudio,
                                 const QString& mapa, const QString& etiqueta);

  // Controls, each named by what it holds or does, with its kind as prefix.
  QGroupBox* grbxTipoCelda;
  QRadioButton* rbtnCeldaNormal;
  QRadioButton* rbtnCeldaAgua;
  QRadioButton* rbtnCeldaBosque;
  QRadioButton* rbtnCeldaOBSTACULO;
  QGroupBox* grbxAltura;
  QLabel* lblAltura;
  QLabel* lblValAltura;
  QSlider* trAltura;
  QGroupBox* grbxUnidadesBatalla;
  QRadioButton* rbtnSituacionEnemigo;
  QRadioButton* rbtnLetalidad;
  QSlider* trLetalidad;
  QLabel* lblLetalidad;
  QRadioButton* rbtnCIAOrigen;
  QRadioButton* rbtnCIADestino;
  THexMap* HexaMuestra;
  QPushButton* btnTodoMapaIgual;
  QPushButton* btnLimpiarMapa;
  QRadioButton* rbtn10x10;
  QRadioButton* rbtn15x15;
  QRadioButton* rbtn30x30;
  QRadioButton* rbtn45x45;
  QLineEdit* txtInfoDimensiones;
  QPushButton* btnRedimensionarMapa;
  QPushButton* btnGuardarMapa;
  QPushButton* btnCargarMapa;
  QPushButton* btnSalir;
  // The background image's controls are t_controles_dibujo, made by TDibujoVentana.
  QLineEdit* txtInfoCelda;
  QCheckBox* chkModoInfo;
  QFrame* PanelMapa;
  THexMap* MapaHEX;
  // Zoom and pan of the map in its panel.
  TZoomMapa& ZoomMapa() { return *zoom_; }
  // The written client area, under the menu bar (t_controles_menu, made by TMenuVentana):
  // every control above is placed in it.
  QWidget* AreaCliente;
  // The solutions viewer's controls are t_controles_soluciones, made by TSolucionesVentana.
  // The front plot: a window of its own beside this one, made on the first "Plot".
  TfrmFrente* frmFrente = nullptr;
  // -- Attack-zone templates and map analysis: their controls are t_controles_plantillas and
  // t_controles_analisis, made by TPlantillasVentana and TAnalisisVentana.
  // Attack-zone templates. Loading a file that cannot be read as a map shows an error box and
  // changes nothing; true when a template with an enemy was loaded.
  bool CargarPlantilla(const QString& fichero);
  // Stamps the template around the enemy at board cell [fila][columna] and repaints once.
  void EstamparPlantilla(std::int32_t fila, std::int32_t columna);
  void DibujarImpacto(std::int32_t fila, std::int32_t columna, double letalidad);
  const t_plantilla& PlantillaAtaque() const { return plantillas_->PlantillaAtaque(); }
  // Map analysis marks, drawn without repainting per cell.
  void MarcarCeldasOcultas();
  void MarcarAreaAdquisicion(const t_celda& centro, std::int32_t radio);
  // -- The history of edits: every change of the board is one step to undo and redo. The
  // map has unsaved changes when the history is not where the map was last loaded, cleaned or
  // saved. Its buttons are t_controles_historia, made by THistoriaVentana.
  const TDocumentoMapa& Documento() const { return documento; }
  bool MapaCambiado() const override { return historia_->MapaCambiado(); }
  // -- The live front: the exact front of the board as it is now, following every change.
  // Its controls are t_controles_vivo, made by TVivoVentana.
  // The last front shown; empty, with no reason, while "Live Front" is not checked.
  const t_frente_vivo& FrenteVivo() const { return vivo_->FrenteVivo(); }
  // A change of the board whose front has not been shown yet.
  bool FrenteVivoPendiente() const { return vivo_->Pendiente(); }
  // -- Events replay and batch result tools: their controls are t_controles_eventos and
  // t_controles_lote, made by TEventosVentana and TLotesVentana.
  // Events replay: reads an events file and puts the panel on the initial map without touching
  // the board; a file that cannot be read shows an error box and the previous events stay.
  bool CargarEventos(const QString& fichero);
  const t_lista_eventos& ListaEventos() const { return eventos_->ListaEventos(); }
  std::int32_t EventoActual() const { return eventos_->EventoActual(); }
  // The points "FPGlobal" has gathered since the program started.
  const frente_pareto_fit& FrenteGlobal() const { return lotes_->FrenteGlobal(); }

 signals:
  // The live front of the latest board is shown.
  void FrenteVivoMostrado();

 private slots:
  void btnCargarMapaClick();
  // "Import Terrain...": a map made from a raster, loaded as "Load Map" loads one.
  void ImportarTerreno();
  void btnGuardarMapaClick();
  void btnLimpiarMapaClick();
  void btnRedimensionarMapaClick();
  void chkModoInfoClick();
  void btnSalirClick();
  void rbtnTerrenoClick();
  void rbtnCeldaOBSTACULOClick();
  void rbtnSituacionEnemigoClick();
  void rbtnLetalidadClick();
  void rbtnCIAOrigenClick();
  void rbtnCIADestinoClick();
  void trAlturaChange();
  void trLetalidadChange();
  void btnTodoMapaIgualClick();
  void PanelMapaMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
  void PanelMapaMouseMove(Qt::MouseButtons buttons, int x, int y);
  // A released button ends the stroke: the next drag is another edit.
  void PanelMapaMouseUp();
  void chkVerImagenClick();
  void btnImagenFondoClick();
  void btnEjecutarClick();
  void btnCargarSolucionesClick();
  void sgSolucionesClick();
  void btnMostrarSolucionClick();
  void btnLimpiarSolucionesClick();
  void btnGraficoClick();
  void frmFrentePuntoPulsado(int indice);
  // -- Attack-zone templates and map analysis: handlers.
  void chkMarcarZonaAtaqueClick();
  void rbtn_dir_SClick();
  void rbtn_dir_NClick();
  void rbtn_dir_SEClick();
  void btnMarcarVOEnemigosClick();
  void btnMarcarObstaculosNatClick();
  void btnMostrarAreaCAClick();
  void btnLimpiarMarcasMapaClick();
  void btnVisibilidadClick();
  void btnVisibilidadZonaClick();
  void btnActualizarValoresMapaClick();
  // -- Events replay and batch result tools: handlers.
  void btnCargarEventosClick();
  void btnDInicioClick();
  void btnDRetrocederClick();
  void btnDAvanzarClick();
  void btnDFinClick();
  void btnEscogerMejoresSolucionesClick();
  void btnFPGClick();
  // -- The history of edits: handlers.
  void btnDeshacerClick();
  void btnRehacerClick();
  // -- The live front: handlers.
  void chkFrenteVivoClick();
  void MostrarFrenteVivo(const t_frente_vivo& frente);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // A changed map asks before the window closes; Cancel keeps it open.
  void closeEvent(QCloseEvent* evento) override;

 private:
  // The window as its concerns see it.
  TDocumentoMapa& DocumentoEditado() override { return documento; }
  QWidget& Ventana() override { return *this; }
  THexMap& Vista() override { return *MapaHEX; }
  Dialogos& Cuadros() override { return dialogos; }
  bool VerImagen() const override { return dibujo_->VerImagen(); }

  void CrearControles();
  void CrearHerramientas();
  void CrearTamanosYFicheros();
  void CrearFilaSuperiorYMapa();
  // The menu bar and its keys, which act anywhere in the window; a disabled button's entry
  // and key do nothing. The controls then move into the client area under the bar.
  void CrearMenu();
  void PonerAreaCliente();
  // The menu bar's corner after a change of the history or of the zoom.
  void ActualizarEsquina();
  void FormCreate();
  // The grid of the map control at the board's size, in the editor's look.
  void AplicarRejilla();
  void MostrarDimensiones();
  void ActualizarTitulo();
  void DesmarcarRoles();
  // The tool's look drawn into the one-cell sample.
  void DibujarMuestra();
  // The cell under a pixel on the map as a board cell [fila][columna]; false outside the grid.
  bool CeldaDelTablero(int x, int y, std::int32_t& fila, std::int32_t& columna) const;
  void PintarConHerramienta(QPoint celda_control, bool refrescar);
  // A click or drag painting one cell; `era_rol` when the cell had a role's thick outline.
  void PintarTrazo(QPoint celda_control, bool era_rol);
  std::vector<QPoint> CeldasDelTrazo(QPoint celda_control) const;
  void DibujarTodas() { dibujo_->DibujarTodas(); }
  void DibujarRoles() override { dibujo_->DibujarRoles(); }
  void DibujarMapaLimpio() override { dibujo_->DibujarMapaLimpio(); }
  void TomarRejillaDeVista() override;
  void Fallo(const std::exception& error) override;
  Dialogos& dialogos;
  t_configuracion configuracion;
  // The board under edit and its history.
  TDocumentoMapa documento;
  std::int32_t filas_mapa = 30;
  std::int32_t columnas_mapa = 30;
  std::int32_t radio_mapa = 12;
  std::string fichero_mapa;
  TColor color_muestra = 0;
  // The current tool's look.
  TColor color_relleno = 0;
  TColor color_contorno = color_gris;
  std::int32_t ancho_contorno = 1;
  QButtonGroup* grupo_roles;
  t_lista_enemigos enemigos_mapa;  // as last rebuilt from the board
  void ConectarSoluciones();
  std::unique_ptr<TSolucionesVentana> soluciones_;
  void ConectarPlantillasYAnalisis();
  std::unique_ptr<TPlantillasVentana> plantillas_;
  std::unique_ptr<TAnalisisVentana> analisis_;
  void ConectarEventosYLotes();
  std::unique_ptr<TEventosVentana> eventos_;
  std::unique_ptr<TLotesVentana> lotes_;
  // -- Drawing the map and the background image view.
  std::unique_ptr<TDibujoVentana> dibujo_;
  // -- The history of edits.
  void Registrar(const t_cambios& cambios, const std::vector<QPoint>& celdas,
                 const std::function<void()>& dibujar, bool en_trazo,
                 const std::function<void(t_sentido)>& estado = {}) override {
    historia_->Registrar(cambios, celdas, dibujar, en_trazo, estado);
  }
  // The stroke under way ends: the next step starts a new edit.
  void CerrarTrazo() { documento.CerrarTrazo(); }
  std::vector<QPoint> TodasLasCeldas() const override { return historia_->TodasLasCeldas(); }
  std::vector<QPoint> CeldasDeRol() const override { return historia_->CeldasDeRol(); }
  std::unique_ptr<THistoriaVentana> historia_;
  // -- The live front.
  void PedirFrenteVivo(bool tablero_nuevo = false) { vivo_->Pedir(tablero_nuevo); }
  std::unique_ptr<TVivoVentana> vivo_;
  // -- The menu bar.
  std::unique_ptr<TMenuVentana> menu_;
  // -- Zoom and pan of the map.
  std::unique_ptr<TZoomMapa> zoom_;
  // The live front's routes follow the map in the panel; the corner shows the zoom.
  void TrasZoom();
};
