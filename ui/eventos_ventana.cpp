/*
 * Builds the replay panel and steps the board through a list of events read from a file. Loading
 * replaces the list and sets the position to -1, the initial map. A step goes through DarPaso,
 * which lets the given function change a copy of the board and move the position, then hands the
 * differences to the window as one edit. With the edit goes a function that restores position and
 * panel texts on undo and redo. A step may ask for a restart instead, which reloads the map file
 * and registers no edit.
 */
#include "eventos_ventana.h"

#include <QWidget>
#include <memory>

#include "texto_qt.h"
#include "colocar.h"
#include "errores.h"

namespace {

QLineEdit* Casilla(QWidget* padre, const QString& texto, int x, int y, int ancho) {
  auto* casilla = Colocar(new QLineEdit(texto, padre), x, y, ancho, 20);
  casilla->setReadOnly(true);  // the panel shows events; nothing typed here is read
  return casilla;
}

}  // namespace

TEventosVentana::TEventosVentana(TEntornoVentana& entorno, t_controles_eventos& controles)
    : entorno_(entorno), c_(controles) {
  QWidget* ventana = &entorno_.Ventana();
  // The controls below are children of this frame, so their coordinates count from its corner and
  // must fit its 229 by 100: the last button starts at 186 and ends at 224.
  c_.PanelDinamismo =
      Colocar(new QFrame(ventana), 755, 560, 229, 100, "Dynamism not implemented yet");
  c_.PanelDinamismo->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QFrame* panel = c_.PanelDinamismo;
  c_.btnCargarEventos =
      Colocar(new QPushButton("Events", panel), 4, 4, 61, 24, "NOT IMPLEMENTED YET");
  c_.btnDInicio = Colocar(new QPushButton("|<", panel), 69, 4, 38, 24, "Ir al Mapa Inicial");
  c_.btnDRetroceder = Colocar(new QPushButton("<<", panel), 108, 4, 38, 24, "Retroceder un paso");
  c_.btnDAvanzar = Colocar(new QPushButton(">>", panel), 147, 4, 38, 24, "Avanzar un paso");
  c_.btnDFin = Colocar(new QPushButton(">|", panel), 186, 4, 38, 24,
                       "Ir al Mapa Final (aplicar todos los eventos)");

  c_.edNumEvento = Casilla(panel, "", 4, 34, 36);
  QFont negrita = ventana->font();
  negrita.setBold(true);
  c_.edNumEvento->setFont(negrita);
  c_.edITEvento = Casilla(panel, "IT", 44, 34, 48);
  c_.edAccionEvento = Casilla(panel, "ACCION", 96, 34, 96);
  c_.lblAccionEvento = Colocar(new QLabel("X", panel), 198, 34, 26, 20);
  c_.lblAccionEvento->setAlignment(Qt::AlignCenter);
  c_.edXactEvento = Casilla(panel, "X", 4, 64, 48);
  c_.edYactEvento = Casilla(panel, "Y", 56, 64, 48);
  c_.edXsigEvento = Casilla(panel, "X", 124, 64, 48);
  c_.edYsigEvento = Casilla(panel, "Y", 176, 64, 48);

  // Created disabled, the load button too; a load enables the steps.
  panel->setEnabled(false);
  for (QPushButton* boton :
       {c_.btnCargarEventos, c_.btnDInicio, c_.btnDRetroceder, c_.btnDAvanzar, c_.btnDFin})
    boton->setEnabled(false);
}

void TEventosVentana::ElegirEventos() {
  const auto fichero =
      AbrirFichero(entorno_.Cuadros(), "Seleccione un Fichero de Soluciones para Cargar",
                   "Fichero de Eventos sobre Mapa GORV|*.eve", "*.eve", true);
  // With no file chosen, the list, the position and the panel stay as they were.
  if (fichero) CargarEventos(*fichero);
}

bool TEventosVentana::CargarEventos(const QString& fichero) {
  c_.edNumEvento->clear();
  // Read into a local and moved into the member only on success, so an ErrorFichero thrown midway
  // cannot leave a partial list behind.
  t_lista_eventos leidos;
  try {
    leidos = LeerFicheroEventos(fichero.toStdString());
  } catch (const ErrorFichero& error) {
    entorno_.Fallo(error);
    return false;
  }
  lista_eventos_ = std::move(leidos);
  c_.edNumEvento->setText("I");
  // The old position belongs to the replaced list and could lie past the end of a shorter new one.
  evento_actual_ = -1;
  entorno_.Cuadros().Mensaje("Eventos leidos correctamente");
  for (QPushButton* boton : {c_.btnDInicio, c_.btnDAvanzar, c_.btnDRetroceder, c_.btnDFin})
    boton->setEnabled(true);
  return true;
}

void TEventosVentana::Reiniciar() {
  c_.edNumEvento->setText("I");
  evento_actual_ = -1;
  c_.edITEvento->setText("IT");
  c_.edAccionEvento->setText(QString::fromUtf8("ACCIÓN"));
  for (QLineEdit* casilla : {c_.edXactEvento, c_.edYactEvento, c_.edXsigEvento, c_.edYsigEvento})
    casilla->setText("X");
  c_.lblAccionEvento->clear();
  entorno_.CargarMapa(Q(entorno_.FicheroMapa()));
}

// Indexes the list without checking, so the position must be that of a real event, not the -1 of
// the initial map.
void TEventosVentana::MostrarEvento(std::int32_t indice) {
  const t_evento& evento = lista_eventos_[indice];
  c_.edITEvento->setText(QString::number(evento.iteracion));
  c_.edAccionEvento->setText(Q(TextoAccion(evento.accion)));
  c_.lblAccionEvento->setText(Q(SignoAccion(evento.accion)));
  c_.edXactEvento->setText(QString::number(evento.xactual));
  c_.edYactEvento->setText(QString::number(evento.yactual));
  c_.edXsigEvento->setText(QString::number(evento.xsiguiente));
  c_.edYsigEvento->setText(QString::number(evento.ysiguiente));
  entorno_.RedibujarCeldas();
}

// The order is a contract with PonerTextos: the seven boxes first, then the action label at index
// 7. A control added to one must be added to the other at the same place.
std::vector<QString> TEventosVentana::Textos() const {
  std::vector<QString> textos;
  for (const QLineEdit* casilla :
       {c_.edNumEvento, c_.edITEvento, c_.edAccionEvento, c_.edXactEvento, c_.edYactEvento,
        c_.edXsigEvento, c_.edYsigEvento})
    textos.push_back(casilla->text());
  textos.push_back(c_.lblAccionEvento->text());
  return textos;
}

void TEventosVentana::PonerTextos(const std::vector<QString>& textos) {
  std::size_t i = 0;
  for (QLineEdit* casilla : {c_.edNumEvento, c_.edITEvento, c_.edAccionEvento, c_.edXactEvento,
                             c_.edYactEvento, c_.edXsigEvento, c_.edYsigEvento})
    casilla->setText(textos[i++]);
  c_.lblAccionEvento->setText(textos[i]);
}

void TEventosVentana::DarPaso(const t_paso_de_eventos& dar) {
  // The step is worked out on a copy, so that the board is written as one edit.
  t_tablero despues = entorno_.Mapa();
  // Position and texts are saved before the call because `dar` takes the position by reference. If
  // it moves from 4 to 5, undo restores 4 and redo 5.
  const std::int32_t evento_antes = evento_actual_;
  const std::vector<QString> textos_antes = Textos();
  const t_paso_eventos paso = dar(despues, lista_eventos_, evento_actual_);
  if (paso.reiniciar) Reiniciar();
  const t_cambios cambios = CambiosEntre(entorno_.Mapa(), despues);
  // A step that shows an event is registered even when no cell changes, so that undo can still
  // bring the panel back.
  if (!paso.reiniciar && (paso.mostrar || !cambios.empty())) {
    // The map is redrawn before any message, so the box appears over the board it speaks of.
    const auto mostrar = [&] {
      if (!paso.mostrar) return;
      c_.edNumEvento->setText(Q(paso.num_evento));
      MostrarEvento(evento_actual_);
    };
    // Undone, the panel goes back to the event it showed; redone, to this one. What it shows
    // after the step is known once the step is drawn.
    const std::int32_t evento_despues = evento_actual_;
    // Shared because `estado` is handed over before the new texts exist: its copies point to the
    // same vector, filled after Registrar returns. Running it for a redo before then would make
    // PonerTextos index an empty vector.
    const auto textos_despues = std::make_shared<std::vector<QString>>();
    const auto estado = [this, evento_antes, evento_despues, textos_antes,
                         textos_despues](t_sentido sentido) {
      const bool deshecho = sentido == t_sentido::deshacer;
      evento_actual_ = deshecho ? evento_antes : evento_despues;
      PonerTextos(deshecho ? textos_antes : *textos_despues);
    };
    entorno_.Registrar(cambios, paso.mostrar ? entorno_.TodasLasCeldas() : std::vector<QPoint>{},
                       mostrar, false, estado);
    *textos_despues = Textos();
  }
  if (!paso.mensaje.empty()) entorno_.Cuadros().Mensaje(QString::fromUtf8(paso.mensaje));
}
