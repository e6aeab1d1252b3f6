#pragma once
// TfmrParametrosGORV: the parameters window. It gathers a search's parameters and starts one
// of the six searches, alone or over a series of seeds, or the exact front, over the map file the
// editor saved.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "configuracion.h"
#include "dialogos.h"
#include "registro.h"
#include "valores.h"

// The search entries the window calls, one per registered search in the registry's order;
// tests put recording fakes in their place.
using t_entradas_busqueda = std::vector<t_entrada_busqueda>;
// The real searches.
t_entradas_busqueda EntradasDeBusqueda();

class TfmrParametrosGORV : public QDialog {
  Q_OBJECT

 public:
  TfmrParametrosGORV(Dialogos& dialogos, const t_configuracion& configuracion,
                     const t_entradas_busqueda& entradas = EntradasDeBusqueda(),
                     QWidget* parent = nullptr);

  // Set by the opener before the window is shown.
  QString FicheroMapa;
  bool HayEnemigos = false;

  // Read by the opener after the window closes: the solutions file the last run wrote, and
  // what that run returned (0 when it saved nothing).
  QString FicheroSoluciones;
  std::int32_t ResultadoEjecucion = 0;

  // How many runs of a series go side by side; tests set 1 to see them one after another.
  unsigned TrabajosSerie = std::max(1u, std::thread::hardware_concurrency());

  // General parameters.
  QLineEdit* edFicheroMapa;
  QPushButton* btnFicheroMapa;
  QLineEdit* edFicheroSoluciones;
  QPushButton* btnFicheroSoluciones;
  QLineEdit* edRecursosCIA;
  QLineEdit* edSaludCIA;

  // GORV parameters.
  QLineEdit* edNumIteraciones;
  QLineEdit* edNumHormigas;
  QSlider* trLH;
  QLabel* lblRapidoSeguro;
  QRadioButton* rbtnANTLBD;
  QRadioButton* rbtnPOSLBD;
  QRadioButton* rbtnRT;
  QRadioButton* rbtnRD;
  QCheckBox* chkBL;
  QLineEdit* edIteracsBL;
  QLabel* lblIteracionesBL;
  QCheckBox* chkRefinarSols;
  QLabel* lblTmpoLimite;
  QLineEdit* edTmpoLimite;
  QLabel* lblSegs;
  QLabel* lblZVO;
  QLabel* lblRadioZVO;
  QLabel* lblRadioZVO2;
  QLineEdit* edDistanciaZVO;
  QLabel* lblSemilla;
  QLineEdit* edSemilla;

  // Dynamism (never enabled).
  QGroupBox* grboxDinamismo;
  QRadioButton* rbtnEnemConocido;
  QRadioButton* rbtnBuscarEnemigo;
  QLabel* lblCada;
  QLineEdit* edPasosBusquedaEnemigos;
  QLabel* lblPasos;

  // Several runs over seeds.
  QCheckBox* chkVariasEjecuciones;
  QGroupBox* grboxVariasEjecuciones;
  QLabel* lblInicial;
  QLineEdit* edSemillaIni;
  QLabel* lblFinal;
  QLineEdit* edSemillaFin;
  QLabel* lblIncremento;
  QLineEdit* edSemillaInc;
  QPushButton* btnVariasItGORV;

  // Run buttons and the rest: one button per registered search, where its row puts it; the six
  // searches' and the exact front's also by their names.
  QPushButton* BotonBusqueda(std::string_view id) const;
  QPushButton* btnEjecutarGORV;
  QPushButton* btnEjecutarGORVmono;
  QPushButton* btnEjecutarMOACS;
  QCheckBox* chkDatosEstadisticas = nullptr;
  QPushButton* btnEjecutarGORV4;
  QPushButton* btnEjecutarGreedy;
  QPushButton* btnEjecutarBiAnt;
  QPushButton* btnEjecutarExacto;
  QPushButton* btnCerrar;

 protected:
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private slots:
  void trLHChange();
  void chkBLClick();
  void chkVariasEjecucionesClick();
  void rbtnEnemConocidoClick();
  void rbtnBuscarEnemigoClick();
  void btnFicheroMapaClick();
  void btnFicheroSolucionesClick();
  void btnEjecutarExactoClick();
  void btnVariasItGORVClick();
  void btnCerrarClick();

 private:
  struct t_serie;

  void CrearControles();
  void CrearGenerales();
  void CrearParametrosGORV();
  void CrearDinamismoYSeries();
  void CrearBotones();
  // The window's height: the rows of run buttons decide it.
  static int AltoVentana();
  void FormCreate();
  void FormActivate();

  // A single run or, with the several-runs box ticked, a series.
  void Ejecutar(std::string_view id);
  void EjecucionUnica(std::string_view id);
  // One call of `entrada` with `p` under the progress display; its result is what the opener
  // loads. When the display may stop it, the run ends after its iteration under way and
  // leaves everything as it was.
  void EjecutarUna(t_entrada_busqueda entrada, const t_parametros_gorv& p,
                   const t_progreso& progreso);
  // The series of search `id` from the seed boxes as they stand; throws on a bad number.
  t_serie PrepararSerie(std::string_view id);
  void EjecutarSeries(const std::vector<t_serie>& series, const QString& titulo);
  // The values search `id` takes, converted in its order (throws on the first bad number);
  // the rest as the window holds them, for the report names. A run value is read from the
  // control its row of the table of run values (valores.h) names, and put into the record as
  // the row puts it; the values that are no run option are the window's own (ValorPropio).
  t_parametros_gorv Valores(std::string_view id, bool en_serie) const;
  void ValorPropio(t_valor valor, bool en_serie, t_parametros_gorv& p) const;
  // Each run value's control showing the value's default.
  void MostrarPorDefecto();
  // The control a row of the table of run values names, by its object name.
  QWidget* Control(const t_valor_ejecucion& v) const;
  // The choices of the lambda and rule buttons.
  t_modo_lambda ModoLambda() const;
  t_regla Regla() const;
  // The entry the window calls for search `id`.
  t_entrada_busqueda Entrada(std::string_view id) const;

  Dialogos& dialogos_;
  const t_configuracion configuracion_;
  const t_entradas_busqueda entradas_;
  std::vector<QPushButton*> botones_busqueda_;  // in the registry's order
  bool mapa_tomado_ = false;
  // What the progress display shows, written by the runs off the user-interface thread: the
  // iteration under way, and in a series the runs finished and those running.
  std::atomic<std::int32_t> progreso_{0};
  std::atomic<std::int64_t> terminadas_{0};
  std::atomic<std::int64_t> en_curso_{0};
};
