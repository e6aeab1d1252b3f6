// The events replay: loading an events file and stepping the board through its events.
#include <memory>

#include "colocar.h"
#include "errores.h"
#include "principal.h"

namespace {

QString Q(const std::string& texto) {
  return QString::fromStdString(texto);
}

// Fixes the height at 20 and leaves the rest of the placing to the caller; the coordinates are
// relative to padre, not to the window.
QLineEdit* Casilla(QWidget* padre, const QString& texto, int x, int y, int ancho) {
  auto* casilla = Colocar(new QLineEdit(texto, padre), x, y, ancho, 20);
  casilla->setReadOnly(true);  // the panel shows events; nothing typed here is read
  return casilla;
}

}  // namespace

void TfrmMapaGORV::CrearPanelDinamismo() {
  PanelDinamismo = Colocar(new QFrame(this), 755, 560, 229, 100, "Dynamism not implemented yet");
  PanelDinamismo->setFrameStyle(QFrame::Panel | QFrame::Raised);
  btnCargarEventos =
      Colocar(new QPushButton("Events", PanelDinamismo), 4, 4, 61, 24, "NOT IMPLEMENTED YET");
  btnDInicio = Colocar(new QPushButton("|<", PanelDinamismo), 69, 4, 38, 24, "Ir al Mapa Inicial");
  btnDRetroceder =
      Colocar(new QPushButton("<<", PanelDinamismo), 108, 4, 38, 24, "Retroceder un paso");
  btnDAvanzar = Colocar(new QPushButton(">>", PanelDinamismo), 147, 4, 38, 24, "Avanzar un paso");
  btnDFin = Colocar(new QPushButton(">|", PanelDinamismo), 186, 4, 38, 24,
                    "Ir al Mapa Final (aplicar todos los eventos)");

  edNumEvento = Casilla(PanelDinamismo, "", 4, 34, 36);
  // Starts from a copy of the window's font, so only the weight of the event number differs.
  QFont negrita = font();
  negrita.setBold(true);
  edNumEvento->setFont(negrita);
  edITEvento = Casilla(PanelDinamismo, "IT", 44, 34, 48);
  edAccionEvento = Casilla(PanelDinamismo, "ACCION", 96, 34, 96);
  lblAccionEvento = Colocar(new QLabel("X", PanelDinamismo), 198, 34, 26, 20);
  lblAccionEvento->setAlignment(Qt::AlignCenter);
  edXactEvento = Casilla(PanelDinamismo, "X", 4, 64, 48);
  edYactEvento = Casilla(PanelDinamismo, "Y", 56, 64, 48);
  edXsigEvento = Casilla(PanelDinamismo, "X", 124, 64, 48);
  edYsigEvento = Casilla(PanelDinamismo, "Y", 176, 64, 48);

  // Created disabled, the load button too; a load enables the steps.
  PanelDinamismo->setEnabled(false);
  // Each button is disabled on its own as well as through the panel: in Qt, enabling the panel
  // later does not enable children that were disabled explicitly.
  for (QPushButton* boton : {btnCargarEventos, btnDInicio, btnDRetroceder, btnDAvanzar, btnDFin})
    boton->setEnabled(false);

  connect(btnCargarEventos, &QPushButton::clicked, this, &TfrmMapaGORV::btnCargarEventosClick);
  connect(btnDInicio, &QPushButton::clicked, this, &TfrmMapaGORV::btnDInicioClick);
  connect(btnDRetroceder, &QPushButton::clicked, this, &TfrmMapaGORV::btnDRetrocederClick);
  connect(btnDAvanzar, &QPushButton::clicked, this, &TfrmMapaGORV::btnDAvanzarClick);
  connect(btnDFin, &QPushButton::clicked, this, &TfrmMapaGORV::btnDFinClick);
}

void TfrmMapaGORV::btnCargarEventosClick() {
  const auto fichero = AbrirFichero(dialogos, "Seleccione un Fichero de Soluciones para Cargar",
                                    "Fichero de Eventos sobre Mapa GORV|*.eve", "*.eve", true);
  if (fichero) CargarEventos(*fichero);
}

// The file is read into a local list, so a failed read keeps the previous events and position,
// although the event number has already been cleared. Only ErrorFichero is handled here; any other
// exception reaches the caller.
bool TfrmMapaGORV::CargarEventos(const QString& fichero) {
  edNumEvento->clear();
  t_lista_eventos leidos;
  try {
    leidos = LeerFicheroEventos(fichero.toStdString());
  } catch (const ErrorFichero& error) {
    Fallo(error);
    return false;
  }
  lista_eventos = std::move(leidos);
  edNumEvento->setText("I");
  // -1 stands before the first event, index 0, and the panel shows it as "I".
  evento_actual = -1;
  dialogos.Mensaje("Eventos leidos correctamente");
  for (QPushButton* boton : {btnDInicio, btnDAvanzar, btnDRetroceder, btnDFin})
    boton->setEnabled(true);
  return true;
}

// Goes back to the start by loading the map file again, not by reversing events one by one, so the
// board returns to what that file holds.
void TfrmMapaGORV::ReiniciarPanelEventos() {
  edNumEvento->setText("I");
  evento_actual = -1;
  edITEvento->setText("IT");
  edAccionEvento->setText(QString::fromUtf8("ACCIÓN"));
  for (QLineEdit* casilla : {edXactEvento, edYactEvento, edXsigEvento, edYsigEvento})
    casilla->setText("X");
  lblAccionEvento->clear();
  CargarMapa(Q(fichero_mapa));
}

// The index is not checked: it must name an event in the list, so -1, the starting position, must
// not reach this method. The event number box is left to the caller.
void TfrmMapaGORV::MostrarEvento(std::int32_t indice) {
  const t_evento& evento = lista_eventos[indice];
  edITEvento->setText(QString::number(evento.iteracion));
  edAccionEvento->setText(Q(TextoAccion(evento.accion)));
  lblAccionEvento->setText(Q(SignoAccion(evento.accion)));
  edXactEvento->setText(QString::number(evento.xactual));
  edYactEvento->setText(QString::number(evento.yactual));
  edXsigEvento->setText(QString::number(evento.xsiguiente));
  edYsigEvento->setText(QString::number(evento.ysiguiente));
  RedibujarCeldas();
}

// The order is a contract with PonerTextosPanelEventos: seven boxes, then the action label, eight
// texts in all. A box added to one list must be added at the same place in the other.
std::vector<QString> TfrmMapaGORV::TextosPanelEventos() const {
  std::vector<QString> textos;
  for (const QLineEdit* casilla : {edNumEvento, edITEvento, edAccionEvento, edXactEvento,
                                   edYactEvento, edXsigEvento, edYsigEvento})
    textos.push_back(casilla->text());
  textos.push_back(lblAccionEvento->text());
  return textos;
}

void TfrmMapaGORV::PonerTextosPanelEventos(const std::vector<QString>& textos) {
  std::size_t i = 0;
  for (QLineEdit* casilla : {edNumEvento, edITEvento, edAccionEvento, edXactEvento, edYactEvento,
                             edXsigEvento, edYsigEvento})
    casilla->setText(textos[i++]);
  // After the seven boxes i is 7, the label's place, so the vector must hold at least eight texts.
  lblAccionEvento->setText(textos[i]);
}

// Shared by the back, forward and end buttons, which differ only in the function passed as dar.
// That function works on the copy and on evento_actual; the difference between the copy and the
// board is then recorded as one edit.
void TfrmMapaGORV::DarPasoEventos(const t_paso_de_eventos& dar) {
  // The step is worked out on a copy, so that the board is written as one edit.
  t_tablero despues = Mapa();
  // Position and texts are saved before dar runs, since it receives evento_actual itself and undo
  // needs the earlier values.
  const std::int32_t evento_antes = evento_actual;
  const std::vector<QString> textos_antes = TextosPanelEventos();
  const t_paso_eventos paso = dar(despues, lista_eventos, evento_actual);
  // A restart loads the map again, so the copy is dropped and nothing is recorded below.
  if (paso.reiniciar) ReiniciarPanelEventos();
  const t_cambios cambios = CambiosEntre(Mapa(), despues);
  // A step that shows an event without changing a cell is recorded too, so that undo can still
  // bring the panel back.
  if (!paso.reiniciar && (paso.mostrar || !cambios.empty())) {
    // The map is redrawn before any message, so the box appears over the board it speaks of.
    const auto mostrar = [&] {
      if (!paso.mostrar) return;
      edNumEvento->setText(Q(paso.num_evento));
      MostrarEvento(evento_actual);
    };
    // Undone, the panel goes back to the event it showed; redone, to this one. What it shows
    // after the step is known once the step is drawn.
    const std::int32_t evento_despues = evento_actual;
    // The closure is handed over before the new texts exist, so it shares this vector, which is
    // filled after Registrar. A plain copy would stay empty and redo would have no texts to put
    // back.
    const auto textos_despues = std::make_shared<std::vector<QString>>();
    const auto estado = [this, evento_antes, evento_despues, textos_antes,
                         textos_despues](t_sentido sentido) {
      const bool deshecho = sentido == t_sentido::deshacer;
      // Going from event 2 to 3, undo sets 2 with the earlier texts and redo sets 3 with the later
      // ones.
      evento_actual = deshecho ? evento_antes : evento_despues;
      PonerTextosPanelEventos(deshecho ? textos_antes : *textos_despues);
    };
    // Every cell is named when an event is shown, because MostrarEvento redraws the whole map. The
    // drawing closure holds locals by reference and is valid only during this call, while estado
    // keeps its own copies for later undo and redo.
    Registrar(cambios, paso.mostrar ? TodasLasCeldas() : std::vector<QPoint>{}, mostrar, false,
              estado);
    *textos_despues = TextosPanelEventos();
  }
  if (!paso.mensaje.empty()) dialogos.Mensaje(QString::fromUtf8(paso.mensaje));
}

void TfrmMapaGORV::btnDInicioClick() {
  ReiniciarPanelEventos();
}

void TfrmMapaGORV::btnDRetrocederClick() {
  DarPasoEventos(Retroceder);
}

void TfrmMapaGORV::btnDAvanzarClick() {
  DarPasoEventos(Avanzar);
}

// However many events this applies, the board is compared once, so they make a single undo step.
void TfrmMapaGORV::btnDFinClick() {
  DarPasoEventos(IrAlFinal);
}
