#pragma once
// The study window's search editor, a dialog of its own: the study window edits a search in it.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <utility>
#include <vector>

#include "estudio_editable.h"
#include "valores.h"

// The search editor: the algorithm, its label, a control for every run value the algorithm
// reads (made from the table of run values, with the parameters window's captions and the
// defaults of run's options) and the settings keys it sets itself.
class TdlgBusquedaEstudio : public QDialog {
 public:
  // Throws what makes the search unacceptable.
  using t_comprobar = std::function<void(const t_busqueda_editable&)>;
  TdlgBusquedaEstudio(QWidget* padre, const t_busqueda_editable& busqueda,
                      t_comprobar comprobar = {});
  // The search as the controls give it; std::invalid_argument naming the field.
  t_busqueda_editable Busqueda() const;
  // The search as it was accepted.
  const t_busqueda_editable& Aceptada() const { return resultado_; }
  // Closes only on a search `comprobar` takes; otherwise shows why in lblError.
  void accept() override;

  QComboBox* cmbAlgoritmo;
  QLineEdit* edtEtiqueta;
  // By study key: the control of each run value, hidden when the algorithm does not read it.
  std::vector<std::pair<const t_valor_ejecucion*, QWidget*>> controles;
  QPlainTextEdit* txtAjustes;  // KEY = VALUE, a line each
  QPlainTextEdit* txtOtras;
  QLabel* lblError;  // why the search was refused

 private:
  void MostrarControles();
  t_busqueda_editable base_;
  t_comprobar comprobar_;
  t_busqueda_editable resultado_;
};
