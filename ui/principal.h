#pragma once
// TfrmMapaGORV: the map editor and the program's main window, a shell over its concerns. The
// window keeps the controls' and handlers' names; each handler hands the press to the concern
// that owns it, and each concern holds its own state and makes its own controls (inherited here
// as t_controles_*, so they are the window's members by their names): TEventosVentana (events
// replay), TLotesVentana (batch tools), TPlantillasVentana (attack-zone templates),
// TAnalisisVentana (map analysis), TSolucionesVentana (solutions viewer, "Run Algorithms" and
// the front plot), TVivoVentana (the live front). They see the window only as TEntornoVentana
// (entorno_ventana.h): the document, the hex view, the dialogs, redraws and recording an edit.
// The window's own files: principal.cpp (start-up and map lifecycle), principal_edicion.cpp
// (editing tools), principal_dibujo.cpp (cell rendering and the background image),
// principal_historia.cpp (undo and redo, and the question before unsaved work is lost),
// principal_manejadores.cpp (the handlers that forward). The board is the map document
// (editor/documento_mapa.h): every edit goes through it, and the history's picture
// (historia_dibujada.h) and the live front follow its notices.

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
#include "analisis_ventana.h"
#include "plantillas_ventana.h"
#include "soluciones_ventana.h"
#include "vivo_ventana.h"
#include "plantillas.h"
#include "simulador.h"
#include "tipos.h"
#include "ventana_frente.h"

class TCalculoFrenteVivo;
class TCapaFrenteVivo;
class THistoriaDibujada;

class TfrmMapaGORV final : public QWidget,
                           public TEntornoVentana,
                           public t_controles_eventos,
                           public t_controles_lote,
                           public t_controles_plantillas,
                           public t_controles_analisis,
                           public t_controles_soluciones,
                           public t_controles_vivo {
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
  // Saves the board; a failed save leaves the previous file as it was. True when saved.
  bool GuardarMapa(const QString& fichero);
  // "Save Map": the file chosen in the save dialog, then saved. False on cancel or failure.
  bool GuardarMapaElegido();

  // Cell rendering.
  void DibujarCelda(const t_celda& celda);
  void RedibujarCeldas() override;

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
  QPushButton* btnImagenFondo;
  QLineEdit* edImagenFondo;
  QCheckBox* chkVerImagen;
  QLineEdit* txtInfoCelda;
  QCheckBox* chkModoInfo;
  QFrame* PanelMapa;
  THexMap* MapaHEX;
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
  // saved.
  QPushButton* btnDeshacer;
  QPushButton* btnRehacer;
  const TDocumentoMapa& Documento() const { return documento; }
  bool MapaCambiado() const;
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
  bool VerImagen() const override { return chkVerImagen->isChecked(); }

  void CrearControles();
  void CrearHerramientas();
  void CrearTamanosYFicheros();
  void CrearFilaSuperiorYMapa();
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
  // Every cell, then the role cells again so that their thick outlines lie on top.
  void DibujarTodas();
  // The origin, target and enemy cells drawn again, their thick outlines on top.
  void DibujarRoles() override;
  // The bare grid, then every cell as DibujarTodas draws them (with the role marks over an
  // image when one is shown), and one repaint: also for a picture that cannot be put back.
  void DibujarMapaLimpio();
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
  // -- The history of edits: routines and state.
  void CrearHistoria();
  // Writes `cambios` into the document, `dibujar` drawing them only inside `celdas` (control
  // cells), whose picture the history keeps before and after; en_trazo and `estado` as the
  // document's Editar takes them.
  void Registrar(const t_cambios& cambios, const std::vector<QPoint>& celdas,
                 const std::function<void()>& dibujar, bool en_trazo,
                 const std::function<void(t_sentido)>& estado = {}) override;
  // The stroke under way ends: the next step starts a new edit.
  void CerrarTrazo() { documento.CerrarTrazo(); }
  // Loading, cleaning and resizing start a history with nothing to undo, at a saved state.
  void NuevaHistoria();
  // A resize by the image view empties the history too, but an unsaved map stays unsaved.
  void HistoriaTrasRedimensionar();
  // On a changed map, asks whether to save it first; false when the user cancels or the save
  // failed, and the caller then stops.
  bool ConservarCambios();
  void MarcarRolesSobreImagen();
  // The cells of the board as control cells.
  std::vector<QPoint> TodasLasCeldas() const override;
  std::vector<QPoint> CeldasDeRol() const override;
  std::unique_ptr<THistoriaDibujada> historia_dibujada;
  bool cambios_sin_historia = false;  // unsaved changes whose history was emptied
  // -- The live front.
  void PedirFrenteVivo(bool tablero_nuevo = false) { vivo_->Pedir(tablero_nuevo); }
  std::unique_ptr<TVivoVentana> vivo_;
};
