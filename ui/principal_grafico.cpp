// The front plot: the listed solutions' costs in a window beside the editor, linked both ways
// to the list, and the exact front of the saved map on request.
#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "calidad.h"
#include "errores.h"
#include "exacto.h"
#include "principal.h"

namespace {

// The set-up's messages, kept to explain a refused map in the plot's own line.
class MensajesEnUnaLinea : public MessageSink {
 public:
  void show(const std::string& texto) override {
    if (!todos.empty()) todos += ' ';
    todos += texto;
  }
  std::string todos;
};

std::vector<QPointF> Puntos(const std::vector<t_punto_coste>& costes) {
  std::vector<QPointF> puntos;
  for (const t_punto_coste& c : costes) puntos.emplace_back(c.ff, c.fs);
  return puntos;
}

}  // namespace

void TfrmMapaGORV::btnGraficoClick() {
  if (frmFrente == nullptr) {
    frmFrente = new TfrmFrente(this);
    frmFrente->PonerCalculoExacto([this] { return CalidadFrenteExacto(); });
    connect(frmFrente, &TfrmFrente::PuntoPulsado, this, &TfrmMapaGORV::frmFrentePuntoPulsado);
    ColocarGrafico();
    ActualizarGrafico();
    if (chkFrenteVivo->isChecked()) GraficoConFrenteVivo();
  }
  frmFrente->show();
  frmFrente->raise();
}

void TfrmMapaGORV::ColocarGrafico() {
  const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
  if (pantalla == nullptr) return;
  // The plot's frame is not known before it is shown: it is taken to be the editor's, both
  // being windows of the same system.
  const QRect editor = frameGeometry();
  const QMargins marco(geometry().left() - editor.left(), geometry().top() - editor.top(),
                       editor.right() - geometry().right(), editor.bottom() - geometry().bottom());
  const QRect lugar =
      LugarJuntoAlEditor(editor, frmFrente->size().grownBy(marco), pantalla->availableGeometry());
  frmFrente->resize(lugar.size().shrunkBy(marco));
  frmFrente->move(lugar.topLeft());
}

void TfrmMapaGORV::ActualizarGrafico() {
  if (frmFrente == nullptr) return;
  if (frente_soluciones.soluciones.empty())
    frmFrente->Vaciar();
  else
    frmFrente->PonerSoluciones(Puntos(PuntosDe(frente_soluciones.soluciones)));
  frmFrente->Seleccionar(soluciones_cargadas ? SolucionSeleccionada() : -1);
}

void TfrmMapaGORV::frmFrentePuntoPulsado(int indice) {
  if (!soluciones_cargadas || indice < 0 || indice >= sgSoluciones->rowCount()) {
    // The plot's selection stays the list's: none when the list no longer offers its
    // solutions (after a refused load).
    if (frmFrente != nullptr)
      frmFrente->Seleccionar(soluciones_cargadas ? SolucionSeleccionada() : -1);
    return;
  }
  // The row's details follow the change of row; its path is drawn as "Show Solution" draws it.
  sgSoluciones->setCurrentCell(indice, 0);
  sgSoluciones->selectRow(indice);
  btnMostrarSolucionClick();
}

t_calidad_frente TfrmMapaGORV::CalidadFrenteExacto() {
  t_calidad_frente calidad;
  calidad.total = int(frente_soluciones.soluciones.size());
  if (fichero_mapa.empty()) {
    calidad.error = "Save or load the map first: the exact front is computed from its file.";
    return calidad;
  }
  t_parametros_gorv p;
  p.fichero_mapa = fichero_mapa;
  p.radio_zvo = configuracion.cap_adquisicion_unidad;
  MensajesEnUnaLinea mensajes;
  t_base_busqueda b(configuracion, mensajes);
  t_frente_exacto exacto;
  try {
    if (!PrepararMapaExacto(b, p)) {
      calidad.error = QString::fromStdString(mensajes.todos);
      return calidad;
    }
    dialogos.EjecutarConProgreso(
        "Exact front", [&](const std::atomic<bool>&) { exacto = BuscarFrenteExacto(b); },
        [] { return QString("Computing the exact front"); });
  } catch (const std::exception& error) {
    calidad.error = QString::fromStdString(error.what());
    return calidad;
  }
  if (exacto.estado != t_estado_exacto::completo) {
    calidad.error = MensajeExactoIncompleto(exacto.estado);
    return calidad;
  }
  if (exacto.soluciones.empty()) {
    calidad.error = "No path of the map reaches the target.";
    return calidad;
  }
  const std::vector<t_punto_coste> frente = PuntosDe(exacto.soluciones);
  const t_calidad q =
      EvaluarCalidad(b, frente_soluciones.soluciones, frente, PuntoReferencia(frente));
  calidad.frente = Puntos(frente);
  calidad.ratio_hipervolumen = q.ratio_hipervolumen;
  calidad.optimas = q.optimas;
  calidad.no_alcanzados = Puntos(q.no_alcanzados);
  return calidad;
}
