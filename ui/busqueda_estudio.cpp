/*
 * Builds a form for one search from the table of run values and turns what the user left in it
 * back into a t_busqueda_editable. The constructor makes one control per table entry and records
 * the pair in controles; MostrarControles and Busqueda both walk that list, the first to hide the
 * rows the chosen algorithm does not read, the second to take the values out. The OK button leads
 * to accept, which calls Busqueda and then the caller's check; an exception from either keeps the
 * dialog open with its text in lblError.
 */
#include "busqueda_estudio.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "texto_qt.h"
#include "registro.h"
#include "texto.h"

namespace {

// "KEY = VALUE" lines, as the settings keys are edited.
std::vector<std::pair<std::string, std::string>> LineasClaves(const QString& texto) {
  std::vector<std::pair<std::string, std::string>> claves;
  for (const QString& linea : texto.split('\n', Qt::SkipEmptyParts)) {
    // Cut at the first '=', so a value may hold more of them: "A=b=c" gives "A" and "b=c".
    const int igual = linea.indexOf('=');
    if (igual < 0) throw std::invalid_argument("'" + S(linea) + "' is not KEY = VALUE");
    claves.emplace_back(S(linea.left(igual)), S(linea.mid(igual + 1)));
  }
  return claves;
}

// A run value shown as a button: checked or not.
bool Marca(const t_valor_ejecucion& v) {
  // Busqueda casts a control to QCheckBox or QLineEdit by this same test, so it must agree with
  // the constructor on which kind each entry gets.
  return v.tipo_control == t_control::marca || v.tipo_control == t_control::marca_negada;
}

}  // namespace

TdlgBusquedaEstudio::TdlgBusquedaEstudio(QWidget* padre, const t_busqueda_editable& busqueda,
                                         t_comprobar comprobar)
    : QDialog(padre), base_(busqueda), comprobar_(std::move(comprobar)) {
  setWindowTitle("Search");
  auto* forma = new QFormLayout;
  cmbAlgoritmo = new QComboBox(this);
  cmbAlgoritmo->setObjectName("cmbAlgoritmo");
  for (const std::string& id : IdsConSeries()) cmbAlgoritmo->addItem(Q(id));
  cmbAlgoritmo->setCurrentText(Q(busqueda.algoritmo.empty() ? "gorv" : busqueda.algoritmo));
  edtEtiqueta = new QLineEdit(Q(busqueda.etiqueta), this);
  edtEtiqueta->setObjectName("edtEtiqueta");
  forma->addRow("Algorithm", cmbAlgoritmo);
  forma->addRow("Label", edtEtiqueta);
  const t_configuracion configuracion;
  for (const t_valor_ejecucion& v : ValoresEjecucion()) {
    using t_forma = t_valor_ejecucion::t_forma;
    QWidget* control;
    const t_estado_control estado = EstadoDeControl(v, busqueda.opciones, configuracion);
    if (Marca(v)) {
      // Checked as the parameters window's button beside the same caption.
      auto* marca = new QCheckBox(this);
      marca->setChecked(estado.marcado);
      control = marca;
    } else if (v.forma == t_forma::real) {
      control = new QLineEdit(Q(TextoExacto(busqueda.opciones.*v.real)), this);
    } else if (v.forma == t_forma::radio) {
      auto* radio = new QLineEdit(
          busqueda.opciones.radius ? QString::number(*busqueda.opciones.radius) : QString(), this);
      radio->setPlaceholderText("the unit's");
      control = radio;
    } else {
      control = new QLineEdit(Q(estado.texto.empty() ? std::to_string(busqueda.opciones.*v.entero)
                                                      : estado.texto),
                              this);
    }
    control->setObjectName(v.clave);
    control->setToolTip(QString("%1: %2").arg(v.clave, v.ayuda));
    forma->addRow(v.leyenda, control);
    // The address of the entry is kept for the dialog's life, so the table ValoresEjecucion
    // returns must outlast the dialog.
    controles.emplace_back(&v, control);
  }
  std::string ajustes;
  for (const auto& [clave, valor] : busqueda.ajustes) ajustes += clave + " = " + valor + "\n";
  txtAjustes = new QPlainTextEdit(Q(ajustes), this);
  txtAjustes->setObjectName("txtAjustes");
  txtAjustes->setToolTip("Settings-file keys the search sets itself, KEY = VALUE a line");
  txtAjustes->setFixedHeight(70);
  forma->addRow("Settings keys", txtAjustes);
  txtOtras = new QPlainTextEdit(Q(busqueda.otras), this);
  txtOtras->setObjectName("txtOtras");
  txtOtras->setFixedHeight(50);
  forma->addRow("Other keys", txtOtras);
  lblError = new QLabel(this);
  lblError->setObjectName("lblError");
  lblError->setWordWrap(true);
  lblError->setStyleSheet("color: #b00000");
  lblError->hide();
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* todo = new QVBoxLayout(this);
  // The form has to be the first item: MostrarControles finds it again as item 0 of this layout.
  todo->addLayout(forma);
  todo->addWidget(lblError);
  todo->addWidget(botones);
  // Connected after the combo box was filled, when the rows exist to be hidden; the call below
  // then does the first pass by hand.
  connect(cmbAlgoritmo, &QComboBox::currentTextChanged, this, [this] { MostrarControles(); });
  MostrarControles();
}

void TdlgBusquedaEstudio::MostrarControles() {
  const std::string algoritmo = S(cmbAlgoritmo->currentText());
  auto* forma = static_cast<QFormLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(0)->layout());
  // Hiding a row leaves its control's content alone, so a value typed for one algorithm is back
  // when the user returns to it.
  for (const auto& [v, control] : controles) forma->setRowVisible(control, LeeValor(algoritmo, v->valor));
}

t_busqueda_editable TdlgBusquedaEstudio::Busqueda() const {
  // Starts from the search the dialog was opened with, so that fields without a control here carry
  // over.
  t_busqueda_editable b = base_;
  b.etiqueta = S(edtEtiqueta->text());
  b.algoritmo = S(cmbAlgoritmo->currentText());
  using t_forma = t_valor_ejecucion::t_forma;
  for (const auto& [v, control] : controles) {
    const auto campo = [&](const std::string& por) {
      return std::invalid_argument(std::string(v->clave) + ": " + por);
    };
    if (Marca(*v)) {
      t_estado_control estado;
      estado.marcado = static_cast<QCheckBox*>(control)->isChecked();
      TomarDeControl(*v, estado, b.opciones);
    } else {
      const std::string texto = S(static_cast<QLineEdit*>(control)->text());
      try {
        if (v->forma == t_forma::real) {
          b.opciones.*v->real = double(ParsearReal(texto));
        } else if (v->forma == t_forma::radio) {
          // An empty field means no radius of its own, matching the empty text the constructor
          // shows under the placeholder; the other number fields hand their text to the parser
          // even when it is empty.
          b.opciones.radius = texto.empty() ? std::nullopt : std::optional<int>(ParsearEntero(texto));
        } else {
          b.opciones.*v->entero = ParsearEntero(texto);
        }
      } catch (const std::invalid_argument& error) {
        throw campo(error.what());
      }
    }
  }
  b.DarDiferentes();
  b.ajustes = LineasClaves(txtAjustes->toPlainText());
  b.otras = txtOtras->toPlainText().toStdString();
  return b;
}

void TdlgBusquedaEstudio::accept() {
  // A search the study reader refuses keeps the editor open with the reader's words.
  try {
    // Stored before the check runs, so Aceptada is meaningful only once the dialog has closed as
    // accepted.
    resultado_ = Busqueda();
    if (comprobar_) comprobar_(resultado_);
  } catch (const std::exception& error) {
    lblError->setText(error.what());
    lblError->show();
    return;
  }
  QDialog::accept();
}
