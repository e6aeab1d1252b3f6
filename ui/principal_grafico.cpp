// The front plot: the listed solutions' costs in a window beside the editor, linked both ways
// to the list, and the exact front of the saved map on request.
#include <string>

#include "calidad.h"
#include "errores.h"
#include "exacto.h"
#include "principal.h"

namespace {

// The set-up's messages, kept to explain a refused map in the plot's own line.
class MensajesGuardados : public MessageSink {
 public:
  void show(const std::string& texto) override {
    if (!todos.empty()) todos += ' ';
    todos += texto;
  }
  std::string todos;
};

std::vector<QPointF> Puntos(const std::vector<t_solucion>& soluciones) {
  std::vector<QPointF> puntos;
  for (const t_solucion& s : soluciones) puntos.emplace_back(s.ff, s.fs);
  return puntos;
}

}  // namespace

void TfrmMapaGORV::btnGraficoClick() {
  if (frmFrente == nullptr) {
    frmFrente = new TfrmFrente(this);
    frmFrente->PonerCalculoExacto([this] { return CalidadFrenteExacto(); });
    connect(frmFrente, &TfrmFrente::PuntoPulsado, this, &TfrmMapaGORV::frmFrentePuntoPulsado);
    frmFrente->move(frameGeometry().topRight() + QPoint(8, 0));
    ActualizarGrafico();
  }
  frmFrente->show();
  frmFrente->raise();
}

void TfrmMapaGORV::ActualizarGrafico() {
  if (frmFrente == nullptr) return;
  frmFrente->PonerSoluciones(Puntos(frente_soluciones.soluciones));
  frmFrente->Seleccionar(soluciones_cargadas ? SolucionSeleccionada() : -1);
}

void TfrmMapaGORV::frmFrentePuntoPulsado(int indice) {
  if (!soluciones_cargadas || indice < 0 || indice >= sgSoluciones->rowCount()) return;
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
  MensajesGuardados mensajes;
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
  calidad.frente = Puntos(exacto.soluciones);
  calidad.ratio_hipervolumen = q.ratio_hipervolumen;
  calidad.optimas = q.optimas;
  return calidad;
}
