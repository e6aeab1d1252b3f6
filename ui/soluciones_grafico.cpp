// The front plot: the listed solutions' costs in a window beside the editor, linked both ways
// to the list, and the exact front of the saved map on request.
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "calidad.h"
#include "errores.h"
#include "exacto.h"
#include "soluciones_ventana.h"
#include "visor_soluciones.h"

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

void TSolucionesVentana::CrearGrafico() {
  grafico_ = new TfrmFrente(&entorno_.Ventana());
  grafico_->PonerCalculoExacto([this] { return CalidadFrenteExacto(); });
  grafico_->PonerTableroCambiado([this] { return TableroCambiado(); });
  QObject::connect(grafico_, &TfrmFrente::AnadirFicheros, grafico_, [this] { AnadirFicheros(); });
  ColocarGrafico();
  ActualizarGrafico();
  MostrarNombreFichero();
}

std::optional<t_mapa> TSolucionesVentana::MapaDeAnadidos() {
  // The map the listed solutions belong to; with none listed, the saved map as it is now.
  std::optional<t_mapa> mapa = mapa_soluciones_;
  if (!soluciones_cargadas_ && !entorno_.FicheroMapa().empty()) {
    try {
      mapa = LeerMapa(std::filesystem::path(entorno_.FicheroMapa()));
    } catch (const ErrorFichero& error) {
      entorno_.Fallo(error);
      return std::nullopt;
    }
  }
  if (!mapa)
    entorno_.Cuadros().Error(
        "Save or load the map first: the files added are checked against its saved file.");
  return mapa;
}

void TSolucionesVentana::AnadirFicheros() {
  const std::optional<t_mapa> mapa = MapaDeAnadidos();
  if (!mapa) return;
  Superponer(AbrirFicheros(entorno_.Cuadros(), "Select Files of Solutions to Add",
                           "GORV Solutions File|*.sol", "*.sol"),
             *mapa);
}

void TSolucionesVentana::AnadirFicheros(const QStringList& ficheros, const QStringList& nombres) {
  if (const std::optional<t_mapa> mapa = MapaDeAnadidos()) Superponer(ficheros, *mapa, nombres);
}

void TSolucionesVentana::Superponer(const QStringList& ficheros, const t_mapa& mapa,
                                    const QStringList& nombres) {
  std::vector<TGraficoFrente::t_serie> series = grafico_->grafico->Comparados();
  for (qsizetype k = 0; k < ficheros.size(); ++k) {
    const QString& fichero = ficheros[k];
    try {
      const t_fichero_soluciones leido = LeerSolucionesDelMapa(fichero.toStdString(), mapa);
      series.push_back({k < nombres.size() ? nombres[k] : QFileInfo(fichero).fileName(),
                        Puntos(PuntosDe(leido.frente.soluciones))});
    } catch (const ErrorFichero& error) {
      entorno_.Fallo(error);
    }
  }
  grafico_->PonerComparados(series);
}

void TSolucionesVentana::ColocarGrafico() {
  const QWidget& ventana = entorno_.Ventana();
  const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
  if (pantalla == nullptr) return;
  // The plot's frame is not known before it is shown: it is taken to be the editor's, both
  // being windows of the same system.
  const QRect editor = ventana.frameGeometry();
  const QMargins marco(
      ventana.geometry().left() - editor.left(), ventana.geometry().top() - editor.top(),
      editor.right() - ventana.geometry().right(), editor.bottom() - ventana.geometry().bottom());
  // The tool column: the window's left edge to the right of "Run Algorithms", which lies in it.
  const QRect columna(ventana.mapToGlobal(QPoint(0, 0)),
                      ventana.mapToGlobal(QPoint(c_.btnEjecutar->geometry().right(),
                                                 ventana.height() - 1)));
  const QRect lugar = LugarJuntoAlEditor(pantalla->availableGeometry(), editor, columna,
                                         grafico_->size().grownBy(marco));
  grafico_->resize(lugar.size().shrunkBy(marco));
  grafico_->move(lugar.topLeft());
}

void TSolucionesVentana::ActualizarGrafico() {
  if (grafico_ == nullptr) return;
  if (frente_soluciones_.soluciones.empty())
    grafico_->Vaciar();
  else
    grafico_->PonerSoluciones(Puntos(PuntosDe(frente_soluciones_.soluciones)));
  grafico_->Seleccionar(soluciones_cargadas_ ? SolucionSeleccionada() : -1);
}

void TSolucionesVentana::PuntoPulsado(int indice) {
  if (!soluciones_cargadas_ || indice < 0 || indice >= c_.sgSoluciones->rowCount()) {
    // The plot's selection stays the list's: none when the list no longer offers its
    // solutions (after a refused load).
    if (grafico_ != nullptr)
      grafico_->Seleccionar(soluciones_cargadas_ ? SolucionSeleccionada() : -1);
    return;
  }
  // The row's details follow the change of row; its path is drawn as "Show Solution" draws it.
  c_.sgSoluciones->setCurrentCell(indice, 0);
  c_.sgSoluciones->selectRow(indice);
  MostrarSolucion();
}

t_calidad_frente TSolucionesVentana::CalidadFrenteExacto() {
  t_calidad_frente calidad;
  calidad.total = int(frente_soluciones_.soluciones.size());
  if (entorno_.FicheroMapa().empty()) {
    calidad.error = "Save or load the map first: the exact front is computed from its file.";
    return calidad;
  }
  t_parametros_gorv p;
  p.fichero_mapa = entorno_.FicheroMapa();
  p.radio_zvo = entorno_.Configuracion().cap_adquisicion_unidad;
  MensajesEnUnaLinea mensajes;
  t_base_busqueda b(entorno_.Configuracion(), mensajes);
  t_frente_exacto exacto;
  try {
    if (!PrepararMapaExacto(b, p)) {
      calidad.error = QString::fromStdString(mensajes.todos);
      return calidad;
    }
    entorno_.Cuadros().EjecutarConProgreso(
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
      EvaluarCalidad(b, frente_soluciones_.soluciones, frente, PuntoReferencia(frente));
  calidad.frente = Puntos(frente);
  calidad.ratio_hipervolumen = q.ratio_hipervolumen;
  calidad.optimas = q.optimas;
  calidad.no_alcanzados = Puntos(q.no_alcanzados);
  return calidad;
}
