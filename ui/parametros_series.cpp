// The parameters window's runs: the values each search takes, a single run, the series over
// seeds and the grid of iterations and ants. Runs go off the user-interface thread behind the
// progress display; their messages are held and shown in order when they end.
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "parametros.h"
#include "serie.h"
#include "texto.h"

namespace {

using t_algoritmo = TfmrParametrosGORV::t_algoritmo;

// The window's values by their numbers in the run buttons' table.
enum t_valor {
  v_mapa = 1,
  v_modo,
  v_radio,
  v_lambda,
  v_regla,
  v_salud,
  v_recursos,
  v_iteraciones,
  v_hormigas,
  v_bl,
  v_rondas_bl,
  v_refinar,
  v_semilla,
  v_conocidos,
  v_pasos,
  v_soluciones,
  v_varias,
  v_estadisticas
};

struct t_descripcion {
  const char* nombre;
  std::vector<int> valores;  // what the entry takes, in the order it is converted
  t_entrada_busqueda t_entradas_busqueda::*entrada;
};

const t_descripcion& Descripcion(t_algoritmo algoritmo) {
  static const std::vector<int> todos = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                         10, 11, 12, 13, 14, 15, 16, 17, 18};
  static const std::vector<int> sin_regla = {1,  2,  3,  4,  6,  7,  8,  9, 10,
                                             11, 12, 13, 14, 15, 16, 17, 18};
  static const t_descripcion gorv{"GORV", todos, &t_entradas_busqueda::gorv};
  static const t_descripcion gorv4{"GORV 4", todos, &t_entradas_busqueda::gorv4};
  static const t_descripcion moacs{"MOACS", sin_regla, &t_entradas_busqueda::moacs};
  static const t_descripcion biant{"BiAnt", sin_regla, &t_entradas_busqueda::biant};
  static const t_descripcion mono{"monoGORV",
                                  {1, 3, 8, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                                  &t_entradas_busqueda::mono};
  static const t_descripcion greedy{
      "GreedyMO", {1, 3, 8, 4, 6, 7, 12, 13, 16, 17, 18}, &t_entradas_busqueda::greedy};
  // The exact front takes what shapes the map's moves and hidden values.
  static const t_descripcion exacto{
      "Exact", {v_mapa, v_conocidos, v_radio, v_salud, v_recursos}, &t_entradas_busqueda::exacto};
  switch (algoritmo) {
    case t_algoritmo::exacto: return exacto;
    case t_algoritmo::gorv: return gorv;
    case t_algoritmo::gorv4: return gorv4;
    case t_algoritmo::moacs: return moacs;
    case t_algoritmo::biant: return biant;
    case t_algoritmo::mono: return mono;
    case t_algoritmo::greedy: return greedy;
  }
  return gorv;
}

std::int32_t Entero(const QLineEdit* edicion) {
  return ParsearEntero(edicion->text().toStdString());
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

// The closing message of a series; a stopped one first says how many of its runs were made.
QString FinDeSeries(bool detenida, std::int64_t hechas, std::int64_t total) {
  if (!detenida) return fin_de_series;
  return QString("%1 of %2 runs %3 made. ")
             .arg(hechas)
             .arg(total)
             .arg(hechas == 1 ? "was" : "were") +
         fin_de_series;
}

}  // namespace

struct TfmrParametrosGORV::t_serie {
  t_algoritmo algoritmo = t_algoritmo::gorv;
  t_parametros_gorv base;  // every value but the seed and the solutions file
  std::int32_t primera = 0;
  std::int32_t paso = 0;
  std::int64_t cuantas = 0;
  std::string fichero;  // the solutions box as it stood
  std::function<std::string(std::int32_t semilla)> sufijo;

  std::int32_t Semilla(std::int64_t i) const { return SemillaSerie(primera, paso, i); }
  std::string Nombre(std::int64_t i) const { return CambiarExtension(fichero, sufijo(Semilla(i))); }
};

t_parametros_gorv TfmrParametrosGORV::Valores(t_algoritmo algoritmo, bool en_serie) const {
  t_parametros_gorv p;
  const auto tomar = [&](int valor) {
    switch (valor) {
      case v_mapa: p.fichero_mapa = edFicheroMapa->text().toStdString(); break;
      case v_modo: p.tipo_lambda = rbtnANTLBD->isChecked() ? "aLBD" : "pLBD"; break;
      case v_radio: p.radio_zvo = Entero(edDistanciaZVO); break;
      case v_lambda:
        p.lambda = double(1.0L - static_cast<long double>(trLH->value()) / 100.0L);
        break;
      case v_regla: p.regla_transicion = rbtnRT->isChecked() ? "RT" : "RD"; break;
      case v_salud: p.salud_unidad = double(Entero(edSaludCIA)); break;
      case v_recursos: p.recursos_unidad = double(Entero(edRecursosCIA)); break;
      case v_iteraciones: p.num_iteraciones = Entero(edNumIteraciones); break;
      case v_hormigas: p.num_hormigas = Entero(edNumHormigas); break;
      case v_bl: p.busqueda_local = chkBL->isChecked(); break;
      case v_rondas_bl: p.iteraciones_bl = Entero(edIteracsBL); break;
      case v_refinar: p.refinamiento = chkRefinarSols->isChecked(); break;
      // A series gives each run its own seed and file.
      case v_semilla:
        if (!en_serie) p.semilla = Entero(edSemilla);
        break;
      case v_conocidos: p.enemigos_conocidos = rbtnEnemConocido->isChecked(); break;
      case v_pasos: p.pasos_busqueda_enemigos = Entero(edPasosBusquedaEnemigos); break;
      case v_soluciones:
        if (!en_serie) p.fichero_soluciones = FicheroSoluciones.toStdString();
        break;
      case v_varias: p.varias_ejecuciones = en_serie; break;
      case v_estadisticas: p.estadisticas = chkDatosEstadisticas->isChecked(); break;
      default: break;
    }
  };
  const std::vector<int>& pasados = Descripcion(algoritmo).valores;
  // Values the entry does not search with still name its report files: take them as the window
  // holds them, quietly, since the button does not convert them.
  for (int valor = v_mapa; valor <= v_estadisticas; ++valor) {
    if (std::find(pasados.begin(), pasados.end(), valor) != pasados.end()) continue;
    try {
      tomar(valor);
    } catch (const std::invalid_argument&) {
    }
  }
  for (int valor : pasados) tomar(valor);
  return p;
}

void TfmrParametrosGORV::Ejecutar(t_algoritmo algoritmo) {
  if (!chkVariasEjecuciones->isChecked()) {
    EjecucionUnica(algoritmo);
    return;
  }
  std::vector<t_serie> series;
  try {
    series.push_back(PrepararSerie(algoritmo));
  } catch (const std::exception& e) {
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  EjecutarSeries(series, QString(Descripcion(algoritmo).nombre) + " series");
}

void TfmrParametrosGORV::EjecucionUnica(t_algoritmo algoritmo) {
  t_parametros_gorv p;
  try {
    p = Valores(algoritmo, false);
  } catch (const std::exception& e) {
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  p.progreso = &progreso_;
  progreso_ = 0;
  const std::int32_t iteraciones = p.num_iteraciones;
  EjecutarUna(entradas_.*Descripcion(algoritmo).entrada, p,
              {Descripcion(algoritmo).nombre,
               [this, iteraciones] { return EstadoEjecucion(progreso_.load(), iteraciones); },
               EstadoEjecucion(iteraciones, iteraciones), t_parada::ejecucion});
}

void TfmrParametrosGORV::btnEjecutarExactoClick() {
  t_parametros_gorv p;
  try {
    p = Valores(t_algoritmo::exacto, false);
  } catch (const std::exception& e) {
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  // The front does not depend on the seed: one run even with several runs asked for, its file
  // named from the solutions box as a series names its files.
  p.varias_ejecuciones = false;
  p.fichero_soluciones =
      CambiarExtension(edFicheroSoluciones->text().toStdString(), " [EXACT].sol");
  const t_descripcion& exacto = Descripcion(t_algoritmo::exacto);
  // Quick, and without iterations to stop between: a display without a button.
  EjecutarUna(
      entradas_.*exacto.entrada, p,
      {exacto.nombre, [] { return QString("Computing the exact front"); }, {}, t_parada::ninguna});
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

TfmrParametrosGORV::t_serie TfmrParametrosGORV::PrepararSerie(t_algoritmo algoritmo) {
  t_serie s;
  s.algoritmo = algoritmo;
  s.primera = Entero(edSemillaIni);
  const std::int32_t ultima = Entero(edSemillaFin);
  s.paso = Entero(edSemillaInc);
  s.cuantas = NumeroEjecucionesSerie(s.primera, ultima);
  // The other boxes are converted only when some run is to be made.
  if (s.cuantas > 0) s.base = Valores(algoritmo, true);
  s.fichero = edFicheroSoluciones->text().toStdString();

  const std::string regla = rbtnRT->isChecked() ? "RT" : "RD";
  const std::string modo = rbtnANTLBD->isChecked() ? "aLBD" : "pLBD";
  const std::string balance = EtiquetaBalance(trLH->value());
  const std::string bl =
      EtiquetaBusquedaLocal(chkBL->isChecked(), edIteracsBL->text().toStdString());
  // The names carry the boxes' texts as typed ("0500it" for 0500 iterations).
  const std::string its = edNumIteraciones->text().toStdString();
  const std::string hormigas = edNumHormigas->text().toStdString();
  const auto variante = [=](const std::string& cabeza) {
    return [=](std::int32_t semilla) {
      return SufijoSerieVariante(cabeza, bl, semilla, its, hormigas, balance);
    };
  };
  switch (algoritmo) {
    case t_algoritmo::gorv:
      s.sufijo = [=](std::int32_t semilla) {
        return SufijoSerieGORV(regla, bl, semilla, its, hormigas, balance, modo);
      };
      break;
    case t_algoritmo::gorv4: s.sufijo = variante(regla); break;
    case t_algoritmo::moacs: s.sufijo = variante("MOACS"); break;
    case t_algoritmo::biant: s.sufijo = variante("BiAnt"); break;
    case t_algoritmo::mono: s.sufijo = variante("monoGORV"); break;
    case t_algoritmo::greedy:
      s.sufijo = [=](std::int32_t semilla) { return SufijoSerieGreedy(semilla, its); };
      break;
    case t_algoritmo::exacto: break;  // never a series
  }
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
  // Runs made and passed on, and whether the user stopped the series.
  std::int64_t hechas = 0;
  bool detenida = false;
  // The last run passed on: its file and result are what the editor loads.
  bool hubo_ejecucion = false;
  std::int32_t ultimo_resultado = 0;
  std::string ultimo_fichero;
  QString error;
  const auto trabajo = [&](const std::atomic<bool>& parar) {
    for (const t_serie& s : series) {
      if (parar.load() || s.cuantas == 0) continue;
      const t_entrada_busqueda entrada = entradas_.*Descripcion(s.algoritmo).entrada;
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
        try {
          const t_resultado_busqueda r = entrada(p, configuracion_, m, &informes);
          std::lock_guard<std::mutex> lock(candado);
          resultados[i] = r.num_soluciones;
          return r;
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
        if (resumen.ejecuciones > 0) {
          hubo_ejecucion = true;
          ultimo_resultado = resumen.ultima.num_soluciones;
          ultimo_fichero = s.Nombre(resumen.ejecuciones - 1);
        }
      } catch (...) {
        // Every run before the first that failed was made and passed on.
        const std::int64_t primera_fallida = fallidas.empty() ? 0 : *fallidas.begin();
        if (primera_fallida > 0) {
          hubo_ejecucion = true;
          ultimo_resultado = resultados[primera_fallida - 1];
          ultimo_fichero = s.Nombre(primera_fallida - 1);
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
                            t_parada::serie};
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
  dialogos_.Mensaje(FinDeSeries(detenida, hechas, total));
}

void TfmrParametrosGORV::btnVariasItGORVClick() {
  if (!chkVariasEjecuciones->isChecked()) {
    EjecucionUnica(t_algoritmo::gorv);
    return;
  }
  std::vector<t_serie> series;
  try {
    for (const char* iteraciones : {"800", "1500", "2200"}) {
      for (const char* hormigas : {"20", "50", "80"}) {
        edNumIteraciones->setText(iteraciones);
        edNumHormigas->setText(hormigas);
        series.push_back(PrepararSerie(t_algoritmo::gorv));
      }
    }
  } catch (const std::exception& e) {
    dialogos_.Error(QString::fromStdString(e.what()));
    return;
  }
  EjecutarSeries(series, "GORV series over iterations and ants");
}
