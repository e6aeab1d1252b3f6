// The parameters window's runs: the values each search takes (the run values through the
// table of run values, valores.h, both ways: each control's default and its conversion), a
// single run, the series over seeds and the grid of iterations and ants. Runs go off the
// user-interface thread behind the progress display; their messages are held and shown in order
// when they end.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "exacto.h"
#include "parametros.h"
#include "serie.h"
#include "texto.h"

namespace {

// `convertir`() reading `control`, a text that is no number reported under the caption the
// window shows beside the box, so that the user knows which box to mend.
template <typename Convertir>
decltype(auto) ConLeyenda(const QWidget* control, Convertir&& convertir) {
  try {
    return convertir();
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(control->accessibleName().toStdString() + "\n" + e.what());
  }
}

std::int32_t Entero(const QLineEdit* edicion) {
  return ConLeyenda(edicion, [edicion] { return ParsearEntero(edicion->text().toStdString()); });
}

// What a run value's control shows, by the kind of control it is: a line edit's text, a check
// box's or radio button's check, a slider's position.
t_estado_control EstadoDe(const QWidget* control) {
  t_estado_control estado;
  if (const auto* edicion = qobject_cast<const QLineEdit*>(control))
    estado.texto = edicion->text().toStdString();
  else if (const auto* boton = qobject_cast<const QAbstractButton*>(control))
    estado.marcado = boton->isChecked();
  else if (const auto* deslizador = qobject_cast<const QAbstractSlider*>(control))
    estado.posicion = deslizador->value();
  return estado;
}

void Mostrar(QWidget* control, const t_estado_control& estado) {
  if (auto* edicion = qobject_cast<QLineEdit*>(control))
    edicion->setText(QString::fromStdString(estado.texto));
  else if (auto* boton = qobject_cast<QAbstractButton*>(control))
    boton->setChecked(estado.marcado);
  else if (auto* deslizador = qobject_cast<QAbstractSlider*>(control))
    deslizador->setValue(estado.posicion);
}

// The searches' messages, held while the run goes on another thread.
class MensajesRetenidos : public MessageSink {
 public:
  void show(const std::string& text) override { textos.push_back(text); }
  void MostrarEn(Dialogos& dialogos) const {
    for (const std::string& texto : textos) dialogos.Mensaje(QString::fromStdString(texto));
  }
  std::vector<std::string> textos;
};

constexpr const char* fin_de_series = "END of Running. Close the Window to see the solutions";

// A single run's state on the progress display.
QString EstadoEjecucion(std::int32_t iteracion, std::int32_t iteraciones) {
  return QString("Iteration %1 of %2").arg(iteracion).arg(iteraciones);
}

// A series' state: runs finished of runs in all and how many are running. Only when the runs go
// one at a time is the iteration under way one run's.
QString EstadoSerie(std::int64_t terminadas, std::int64_t total, std::int64_t en_curso,
                    std::optional<std::int32_t> iteracion) {
  QString texto =
      QString("Runs finished %1 of %2 (%3 running)").arg(terminadas).arg(total).arg(en_curso);
  if (iteracion && en_curso > 0) texto += QString(", iteration %1").arg(*iteracion);
  return texto;
}

// The closing message of a series; a stopped one first says how many of its runs were made,
// and whether runs under way were stopped (they are not among those made).
QString FinDeSeries(bool detenida, std::int64_t hechas, std::int64_t total, std::int64_t cortadas) {
  if (!detenida) return fin_de_series;
  QString texto =
      QString("%1 of %2 runs %3 made").arg(hechas).arg(total).arg(hechas == 1 ? "was" : "were");
  if (cortadas > 0)
    texto +=
        cortadas == 1 ? "; the run under way was stopped" : "; the runs under way were stopped";
  return texto + ". " + fin_de_series;
}

}  // namespace

struct TfmrParametrosGORV::t_serie {
  std::string id;          // the search's
  t_parametros_gorv base;  // every value but the seed and the solutions file
  std::int32_t primera = 0;
  std::int32_t paso = 0;
  std::int64_t cuantas = 0;
  std::string fichero;    // the solutions box as it stood
  t_nombre_serie nombre;  // fixed at the click

  std::int32_t Semilla(std::int64_t i) const { return SemillaSerie(primera, paso, i); }
  std::string Nombre(std::int64_t i) const {
    return CambiarExtension(fichero, Busqueda(id).sufijo_serie(nombre, Semilla(i)));
  }
};

t_modo_lambda TfmrParametrosGORV::ModoLambda() const {
  return rbtnANTLBD->isChecked() ? t_modo_lambda::constante : t_modo_lambda::por_hormiga;
}

t_regla TfmrParametrosGORV::Regla() const {
  return rbtnRT->isChecked() ? t_regla::combinada : t_regla::dominancia;
}

t_entrada_busqueda TfmrParametrosGORV::Entrada(std::string_view id) const {
  return entradas_.at(PosicionBusqueda(id));
}

QWidget* TfmrParametrosGORV::Control(const t_valor_ejecucion& v) const {
  auto* control = findChild<QWidget*>(QString(v.control));
  if (control == nullptr)
    throw std::logic_error(std::string("the parameters window has no control '") + v.control + "'");
  return control;
}

void TfmrParametrosGORV::MostrarPorDefecto() {
  const t_opciones_ejecucion por_defecto;
  for (const t_valor_ejecucion& v : ValoresEjecucion()) {
    if (v.tipo_control == t_control::ninguno) continue;
    const t_estado_control estado = EstadoDeControl(v, por_defecto, configuracion_);
    Mostrar(Control(v), estado);
  }
}

void TfmrParametrosGORV::ValorPropio(t_valor valor, bool en_serie, t_parametros_gorv& p) const {
  switch (valor) {
    case t_valor::mapa: p.fichero_mapa = edFicheroMapa->text().toStdString(); break;
    // A series gives each run its own seed and file.
    case t_valor::semilla:
      if (!en_serie) p.semilla = Entero(edSemilla);
      break;
    case t_valor::enemigos_conocidos: p.enemigos_conocidos = rbtnEnemConocido->isChecked(); break;
    case t_valor::pasos_enemigos:
      p.pasos_busqueda_enemigos = Entero(edPasosBusquedaEnemigos);
      break;
    case t_valor::soluciones:
      if (!en_serie) p.fichero_soluciones = FicheroSoluciones.toStdString();
      break;
    case t_valor::varias_ejecuciones: p.varias_ejecuciones = en_serie; break;
    default: break;  // a run value: its row's
  }
}

t_parametros_gorv TfmrParametrosGORV::Valores(std::string_view id, bool en_serie) const {
  t_parametros_gorv p;
  t_opciones_ejecucion o;
  const auto tomar = [&](t_valor valor) {
    const t_valor_ejecucion* v = ValorEjecucion(valor);
    if (v == nullptr) {
      ValorPropio(valor, en_serie, p);
      return;
    }
    if (v->tipo_control == t_control::ninguno) return;
    const QWidget* control = Control(*v);
    ConLeyenda(control, [&] { TomarDeControl(*v, EstadoDe(control), o); });
    v->poner(o, configuracion_, p);
  };
  const std::span<const t_valor> pasados = Busqueda(id).valores;
  // Values the entry does not search with still name its report files: take them as the window
  // holds them, quietly, since the button does not convert them.
  for (int i = 1; i <= num_valores; ++i) {
    const auto valor = t_valor(i);
    if (std::find(pasados.begin(), pasados.end(), valor) != pasados.end()) continue;
    try {
      tomar(valor);
    } catch (const std::invalid_argument&) {
    }
  }
  for (t_valor valor : pasados) tomar(valor);
  return p;
}

void TfmrParametrosGORV::Ejecutar(std::string_view id) {
  if (!chkVariasEjecuciones->isChecked()) {
    EjecucionUnica(id);
    return;
  }
  std::vector<t_serie> series;
  try {
    series.push_back(PrepararSerie(id));
  } catch (const std::exception& e) {
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  EjecutarSeries(series, QString(Busqueda(id).titulo) + " series");
}

void TfmrParametrosGORV::EjecucionUnica(std::string_view id) {
  t_parametros_gorv p;
  try {
    p = Valores(id, false);
  } catch (const std::exception& e) {
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  p.progreso = &progreso_;
  progreso_ = 0;
  const std::int32_t iteraciones = p.num_iteraciones;
  EjecutarUna(Entrada(id), p,
              {Busqueda(id).titulo,
               [this, iteraciones] { return EstadoEjecucion(progreso_.load(), iteraciones); },
               EstadoEjecucion(iteraciones, iteraciones), t_parada::ejecucion});
}

void TfmrParametrosGORV::btnEjecutarExactoClick() {
  t_parametros_gorv p;
  try {
    p = Valores("exact", false);
  } catch (const std::exception& e) {
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  // The front does not depend on the seed: one run even with several runs asked for, its file
  // named from the solutions box as a series names its files.
  p.varias_ejecuciones = false;
  p.fichero_soluciones =
      CambiarExtension(edFicheroSoluciones->text().toStdString(), sufijo_frente_exacto);
  // Quick, and without iterations to stop between: a display without a button.
  EjecutarUna(Entrada("exact"), p,
              {Busqueda("exact").titulo,
               [] { return QString("Computing the exact front"); },
               {},
               t_parada::ninguna});
  if (ResultadoEjecucion > 0) FicheroSoluciones = QString::fromStdString(p.fichero_soluciones);
}

void TfmrParametrosGORV::EjecutarUna(t_entrada_busqueda entrada, const t_parametros_gorv& p,
                                     const t_progreso& progreso) {
  MensajesRetenidos mensajes;
  t_resultado_busqueda resultado;
  try {
    dialogos_.EjecutarConProgreso(progreso, [&](const std::atomic<bool>& parar) {
      t_parametros_gorv con_parada = p;
      if (progreso.parada == t_parada::ejecucion) con_parada.parar = &parar;
      resultado = entrada(con_parada, configuracion_, mensajes, nullptr);
    });
  } catch (const t_ejecucion_detenida& detenida) {
    // Nothing was written: the editor loads what it would have loaded before the run.
    mensajes.MostrarEn(dialogos_);
    dialogos_.Mensaje(detenida.what());
    return;
  } catch (const std::exception& e) {
    // The run ended without a result: nothing for the editor to load.
    ResultadoEjecucion = 0;
    mensajes.MostrarEn(dialogos_);
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  ResultadoEjecucion = resultado.num_soluciones;
  mensajes.MostrarEn(dialogos_);
}

TfmrParametrosGORV::t_serie TfmrParametrosGORV::PrepararSerie(std::string_view id) {
  t_serie s;
  s.id = id;
  s.primera = Entero(edSemillaIni);
  const std::int32_t ultima = Entero(edSemillaFin);
  s.paso = Entero(edSemillaInc);
  s.cuantas = NumeroEjecucionesSerie(s.primera, ultima);
  // The other boxes are converted only when some run is to be made.
  if (s.cuantas > 0) s.base = Valores(id, true);
  s.fichero = edFicheroSoluciones->text().toStdString();
  // The names carry the boxes' texts as typed ("0500it" for 0500 iterations).
  s.nombre = {Texto(Regla()),
              Texto(ModoLambda()),
              EtiquetaBusquedaLocal(chkBL->isChecked(), edIteracsBL->text().toStdString()),
              edNumIteraciones->text().toStdString(),
              edNumHormigas->text().toStdString(),
              EtiquetaBalance(trLH->value())};
  return s;
}

void TfmrParametrosGORV::EjecutarSeries(const std::vector<t_serie>& series, const QString& titulo) {
  std::int64_t total = 0;
  std::int64_t mayor_serie = 0;
  std::int32_t mas_iteraciones = 0;
  for (const t_serie& s : series) {
    if (s.cuantas == 0) continue;
    total += s.cuantas;
    mayor_serie = std::max(mayor_serie, s.cuantas);
    mas_iteraciones = std::max(mas_iteraciones, s.base.num_iteraciones);
  }
  const std::int64_t a_la_vez = std::min<std::int64_t>(TrabajosSerie, mayor_serie);
  // One run at a time: then the iteration under way is that run's.
  const bool una_a_una = a_la_vez <= 1;
  terminadas_ = 0;
  en_curso_ = 0;
  progreso_ = 0;
  MensajesRetenidos mensajes;
  // Runs made and passed on, runs stopped under way, and whether the user stopped the series.
  std::int64_t hechas = 0;
  std::int64_t cortadas = 0;
  bool detenida = false;
  // "Stop now": the runs under way poll it between iterations.
  std::atomic<bool> parar_ya{false};
  // The last run passed on: its file and result are what the editor loads.
  bool hubo_ejecucion = false;
  std::int32_t ultimo_resultado = 0;
  std::string ultimo_fichero;
  QString error;
  const auto trabajo = [&](const std::atomic<bool>& parar) {
    for (const t_serie& s : series) {
      if (parar.load() || s.cuantas == 0) continue;
      const t_entrada_busqueda entrada = Entrada(s.id);
      std::mutex candado;
      std::map<std::int64_t, std::int32_t> resultados;
      std::set<std::int64_t> fallidas;
      const auto ejecutar = [&](std::int64_t i, MessageSink& m, ReportSink& informes) {
        ++en_curso_;
        struct t_al_terminar {
          TfmrParametrosGORV& v;
          ~t_al_terminar() {
            --v.en_curso_;
            ++v.terminadas_;
          }
        } al_terminar{*this};
        t_parametros_gorv p = s.base;
        p.semilla = s.Semilla(i);
        p.fichero_soluciones = s.Nombre(i);
        p.progreso = &progreso_;
        p.parar = &parar_ya;
        try {
          const t_resultado_busqueda r = entrada(p, configuracion_, m, &informes);
          std::lock_guard<std::mutex> lock(candado);
          resultados[i] = r.num_soluciones;
          return r;
        } catch (const t_ejecucion_detenida&) {
          throw;  // not made, and no failure
        } catch (...) {
          std::lock_guard<std::mutex> lock(candado);
          fallidas.insert(i);
          throw;
        }
      };
      try {
        const t_resumen_serie resumen =
            EjecutarSerie(s.cuantas, TrabajosSerie, mensajes, ejecutar, &parar);
        hechas += resumen.ejecuciones;
        cortadas += resumen.detenidas;
        if (resumen.ejecuciones > 0) {
          hubo_ejecucion = true;
          ultimo_resultado = resumen.ultima.num_soluciones;
          ultimo_fichero = s.Nombre(resumen.indice_ultima);
        }
      } catch (...) {
        // Every run made before the first that failed was passed on.
        const std::int64_t primera_fallida = fallidas.empty() ? 0 : *fallidas.begin();
        const auto tras_la_ultima = resultados.lower_bound(primera_fallida);
        if (tras_la_ultima != resultados.begin()) {
          const auto ultima = std::prev(tras_la_ultima);
          hubo_ejecucion = true;
          ultimo_resultado = ultima->second;
          ultimo_fichero = s.Nombre(ultima->first);
        }
        throw;
      }
    }
    detenida = parar.load();
  };
  const auto iteracion = [una_a_una](std::int32_t i) {
    return una_a_una ? std::optional<std::int32_t>(i) : std::nullopt;
  };
  const t_progreso progreso{titulo,
                            [this, total, iteracion] {
                              return EstadoSerie(terminadas_.load(), total, en_curso_.load(),
                                                 iteracion(progreso_.load()));
                            },
                            EstadoSerie(total, total, a_la_vez, iteracion(mas_iteraciones)),
                            t_parada::serie, &parar_ya};
  try {
    dialogos_.EjecutarConProgreso(progreso, trabajo);
  } catch (const std::exception& e) {
    error = QString::fromStdString(e.what());
  }
  if (hubo_ejecucion) {
    FicheroSoluciones = QString::fromStdString(ultimo_fichero);
    ResultadoEjecucion = ultimo_resultado;
  }
  mensajes.MostrarEn(dialogos_);
  if (!error.isEmpty()) {
    dialogos_.Error(error);
    return;
  }
  dialogos_.Mensaje(FinDeSeries(detenida, hechas, total, cortadas));
}

void TfmrParametrosGORV::btnVariasItGORVClick() {
  if (!chkVariasEjecuciones->isChecked()) {
    EjecucionUnica("gorv");
    return;
  }
  std::vector<t_serie> series;
  try {
    for (const char* iteraciones : {"800", "1500", "2200"}) {
      for (const char* hormigas : {"20", "50", "80"}) {
        edNumIteraciones->setText(iteraciones);
        edNumHormigas->setText(hormigas);
        series.push_back(PrepararSerie("gorv"));
      }
    }
  } catch (const std::exception& e) {
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  EjecutarSeries(series, "GORV series over iterations and ants");
}
