#pragma once
// The solutions viewer of the editor window: running the searches from the parameters window,
// loading a solutions file, listing and detailing its solutions, drawing their paths on the
// map, and the front plot beside the editor (soluciones_grafico.cpp), linked both ways to the
// list, with the exact front of the saved map on request.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "editor_modelo.h"
#include "entorno_ventana.h"
#include "fichero_mapa.h"
#include "tipos.h"
#include "ventana_frente.h"

// The viewer's controls, members of the window by these names.
struct t_controles_soluciones {
  QPushButton* btnEjecutar;
  QPushButton* btnCargarSoluciones;
  QLineEdit* txtInfoLAMBDASol;
  QTableWidget* sgSoluciones;
  QListWidget* lbDetalleSoluciones;
  QPushButton* btnMostrarSolucion;
  QPushButton* btnLimpiarSoluciones;
  QPushButton* btnGrafico;
  // The listed file's name, above the list.
  QLabel* lblFicheroSoluciones;
};

class TSolucionesVentana {
 public:
  // Makes the viewer's controls into `controles`, in the window. `grafico` is the window's
  // plot, made on the first "Plot"; `enemigos` the window's list of the board's enemies, which
  // the paths are coloured by.
  TSolucionesVentana(TEntornoVentana& entorno, t_controles_soluciones& controles,
                     TfrmFrente*& grafico, t_lista_enemigos& enemigos);

  void Iniciar();
  // The list emptied when the editor clears its map; the solutions no longer belong to it.
  void Vaciar();
  // Loads a solutions file into the list and shows the first one's details; a file that cannot
  // be read or is refused shows an error box and the previous solutions stay. True when loaded.
  bool CargarSoluciones(const QString& fichero);
  // "Run Algorithms": on a board with unsaved changes, first the question whether to save them
  // (Save, Run the saved map, Cancel); then the parameters window over the saved map, then its
  // solutions listed.
  void Ejecutar();
  static constexpr const char* pregunta_ejecutar =
      "The map has changes that are not saved. Save them before running?";
  static constexpr const char* boton_ejecutar_guardado = "Run the saved map";
  // "Load": the file chosen in the open dialog, then loaded.
  void ElegirSoluciones();
  // The selected row's details, and the plot's selection.
  void MostrarDetalles();
  void MostrarSolucion();
  void LimpiarSoluciones();
  // The plot made, placed beside the editor and filled with the list.
  void CrearGrafico();
  // A point pressed on the plot selects its row and shows its path.
  void PuntoPulsado(int indice);
  // The plot's "Add Files...": the files chosen, each read against the map of the listed
  // solutions and laid over them; one of another map, or unreadable, is refused by an error box
  // naming it, and the others are still added.
  void AnadirFicheros();
  // The same for the files given, without the dialog, each named in the legend by `nombres`
  // (by its file's name where that has none).
  void AnadirFicheros(const QStringList& ficheros, const QStringList& nombres = {});
  // Whether the board differs from the map the listed solutions were computed on: the saved
  // map file as it was when they were listed. Without such a map (none saved, or unreadable)
  // they cannot be shown to be the same, and it has.
  bool TableroCambiado() const;

  const t_frente_pareto& FrenteSoluciones() const { return frente_soluciones_; }
  bool SolucionesCargadas() const { return soluciones_cargadas_; }
  std::int32_t CaminosMostrados() const { return caminos_mostrados_; }

 private:
  void LlenarRejillaSoluciones();
  // The map files added to the plot are checked against; nothing, after an error box, when
  // there is none.
  std::optional<t_mapa> MapaDeAnadidos();
  // Each file read against `mapa` and laid over the listed solutions.
  void Superponer(const QStringList& ficheros, const t_mapa& mapa, const QStringList& nombres = {});
  // The solution of the grid's selected row, or -1 when none.
  int SolucionSeleccionada() const;
  void BorrarCaminosMostrados();
  // The plot follows the list: its points (none when the list is empty), and the selected row.
  // Every change of the list, its emptying included, reaches the plot through here.
  void ActualizarGrafico();
  // The plot's first place: inside the screen's available area, beside the editor if it can.
  void ColocarGrafico();
  // The exact front of the saved map file, with the defaults a run starts with (the unit's
  // health and resources, the acquisition radius), and how the listed solutions compare.
  t_calidad_frente CalidadFrenteExacto();
  // The listed file's name shown above the list and in the plot's legend.
  void MostrarNombreFichero();

  TEntornoVentana& entorno_;
  t_controles_soluciones& c_;
  TfrmFrente*& grafico_;
  t_lista_enemigos& enemigos_;
  t_frente_pareto frente_soluciones_;
  double lambda_soluciones_ = 0.0;
  bool soluciones_cargadas_ = false;
  std::int32_t caminos_mostrados_ = 0;  // presses of "Show Solution" since the last clean
  QString fichero_soluciones_;  // the listed file
  // The saved map as it was when the listed solutions were listed, and its bytes.
  std::optional<t_mapa> mapa_soluciones_;
  std::string bytes_mapa_soluciones_;
};
