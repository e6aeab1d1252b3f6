#pragma once
// The study window: a study's maps, searches and seeds edited, saved as a study file, run by
// the study runner on a worker thread with its progress shown, and its report made as
// `gorv-cli study report` makes it. What it edits is a t_estudio_editable (study/); the window
// only shows it.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "busqueda_estudio.h"
#include "dialogos.h"
#include "estudio_editable.h"
#include "progreso_estudio.h"
#include "resultados_estudio.h"

class TfrmEstudio : public QWidget {
 public:
  // `mapa_actual`: the editor's saved map, after asking to save a changed board; none on cancel.
  // `mostrar_ejecuciones`: shows in the editor the runs of a map and label of a study folder.
  using t_mostrar_ejecuciones = std::function<void(const std::filesystem::path& carpeta,
                                                   const QString& mapa, const QString& etiqueta)>;
  TfrmEstudio(QWidget* editor, Dialogos& dialogos,
              std::function<std::optional<std::filesystem::path>()> mapa_actual,
              t_mostrar_ejecuciones mostrar_ejecuciones = {});
  ~TfrmEstudio() override;

  // The study shown, and the file it was read from or saved to (empty for a new one).
  const t_estudio_editable& Estudio() const { return estudio_; }
  const std::filesystem::path& Fichero() const { return fichero_; }
  bool Abrir(const std::filesystem::path& fichero);
  bool GuardarEn(const std::filesystem::path& fichero);
  // Whether a run or report is under way on the worker thread.
  bool Ocupado() const { return trabajador_.joinable() && !terminado_; }
  // Waits for the worker thread's end and shows its outcome (tests; closing the window).
  void Esperar();

  QPushButton *btnNuevo, *btnAbrir, *btnGuardar, *btnGuardarComo;
  QPushButton *btnEjecutar, *btnParar, *btnInforme;
  QTabWidget* tabs;
  QTreeWidget* lstMapas;  // name, size, enemies, path
  QPushButton *btnAnadirMapas, *btnMapaActual, *btnQuitarMapa;
  QTableWidget* tblBusquedas;  // label, algorithm, values differing from the defaults
  QPushButton *btnAnadirBusqueda, *btnEditarBusqueda, *btnQuitarBusqueda, *btnSubir, *btnBajar;
  QLineEdit* edtSemillas;
  QSpinBox *spnTrabajos, *spnTraza;
  QComboBox* cmbReferencia;  // union, exact, point
  QLineEdit *edtReferenciaFF, *edtReferenciaFS;
  QLineEdit *edtBaseline, *edtAlfa;
  QPlainTextEdit* txtOtras;
  QProgressBar* barProgreso;
  QLabel *lblEnCurso, *lblTiempo;
  QTableWidget* tblHechas;  // map x label: runs done of the seeds
  QListWidget* lstErrores;
  TResultadosEstudio* wResultados;  // the report's results

  // The handlers of the buttons.
  void btnNuevoClick();
  void btnAbrirClick();
  void btnGuardarClick();
  void btnGuardarComoClick();
  void btnAnadirMapasClick();
  void btnMapaActualClick();
  void btnQuitarMapaClick();
  void btnAnadirBusquedaClick();
  void btnEditarBusquedaClick();
  void btnQuitarBusquedaClick();
  void Mover(int paso);
  void btnEjecutarClick();
  void btnPararClick();
  void btnInformeClick();

 private:
  void Construir();
  // The controls from estudio_, and estudio_ from the controls (std::invalid_argument).
  void Mostrar();
  void MostrarMapas();
  void MostrarBusquedas();
  void Tomar();
  // Search `b`, the one of row `fila` (none of them: a new one).
  std::optional<t_busqueda_editable> EditarBusqueda(const t_busqueda_editable& b,
                                                    std::size_t fila);
  void Error(const QString& texto);
  // Runs `hacer`, listing what it throws among the errors; whether it went through.
  bool Intentar(const std::function<void()>& hacer);
  // Runs `trabajo` on the worker thread; `informe` makes the report after the runs.
  void Trabajar(bool ejecutar, bool informe);
  void ActualizarProgreso();
  void Terminado();
  // The report of the study file's folder in the Results tab, when it has one.
  bool MostrarResultados();

  Dialogos& dialogos_;
  std::function<std::optional<std::filesystem::path>()> mapa_actual_;
  t_mostrar_ejecuciones mostrar_ejecuciones_;
  std::filesystem::path carpeta_resultados_;  // the study folder the Results tab shows
  bool informe_ = false;                      // whether the worker makes the report
  t_estudio_editable estudio_;
  std::filesystem::path fichero_;
  // The run under way.
  std::unique_ptr<t_estudio> leido_;
  std::unique_ptr<t_plan_estudio> plan_;
  std::unique_ptr<t_progreso_estudio> progreso_;
  std::atomic<bool> parar_{false};
  std::atomic<bool> terminado_{true};
  std::vector<std::string> errores_trabajo_;  // written by the worker, read once it ended
  std::thread trabajador_;
  QTimer reloj_;
};
