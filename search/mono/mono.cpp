// monoGORV: an ant colony system on one aggregated cost, for comparison with the bi-criteria
// search.
#include "mono.h"

#include "caminata.h"
#include "ejecucion.h"
#include "informe.h"
#include "mapa_preparado.h"
#include "potencia.h"
#include "registro.h"

namespace {

// The weight of exposure in the aggregated cost.
double PesoExposicionMono(const t_configuracion& c) {
  // The mean of the two exposure weights: 5 and 8, for example, give 6.5.
  return (double(c.WEIGHT_EV1_HZ) + double(c.WEIGHT_EV2_HZ)) / 2.0;
}

}  // namespace

// Sums over the moves of the path, so the first cell adds nothing and a path of fewer than two
// cells costs 0. Each move adds its resources cost, its health cost and the exposure of the cell
// it enters: with a weight of 6.5 and a hidden value of 0.2, that last term is 6.5 x 0.8 = 5.2.
void EvaluarSolucionMono(const t_estado_mono& e, t_solucion& solucion) {
  const double peso = PesoExposicionMono(e.configuracion);
  const t_camino& camino = solucion.camino;
  solucion.ff = 0.0;
  for (std::size_t k = 1; k < camino.size(); ++k) {
    const double v = e.ocultacion[e.Celda(camino[k].y, camino[k].x)];
    solucion.ff += CosteRecursosPaso(camino[k - 1], camino[k]) +
                   CosteSaludPaso(camino[k - 1], camino[k]) + peso * (1.0 - v);
  }
  solucion.fs = -1.0;
}

// The two unit budgets are ignored: the aggregated cost is a plain sum along the path and does not
// start from them.
void t_estado_mono::Evaluar(t_solucion& solucion, double, double) const {
  EvaluarSolucionMono(*this, solucion);
}

// Works on a copy, because EvaluarSolucion overwrites ff and the caller's solution must keep the
// aggregated cost that BucleGORVmono compares. It calls the free function and not Evaluar, which
// here would give the aggregated cost again.
std::pair<double, double> t_estado_mono::CostesTrazados(const t_solucion& solucion) const {
  t_solucion evaluada = solucion;
  EvaluarSolucion(*this, evaluada, parametros().salud_unidad, parametros().recursos_unidad);
  return {evaluada.ff, evaluada.fs};
}

t_preparacion PrepararBusquedaMono(t_estado_mono& e, const std::string& fichero_mapa) {
  const t_preparacion preparacion = PrepararBase(e, fichero_mapa);
  if (preparacion != t_preparacion::lista) return preparacion;
  ReservarTablas(e);
  const t_mapa_preparado* preparado = e.parametros().preparado;
  // The heuristic is computed here both when the run has no prepared map and when its map was
  // prepared without monoGORV's table.
  if (preparado == nullptr || !preparado->CopiarHeuristicaMono(e)) CalcularHeuristicaMono(e);
  return t_preparacion::lista;
}

namespace {

// The rule with its two exponents prepared by the caller, once a walk.
bool ReglaMonoCon(t_estado_mono& e, const t_exponente& alfa, const t_exponente& beta,
                  const t_celda& actual, const t_alcanzables& lista, t_celda& elegida) {
  // An empty list gives -1, so the loop is skipped and ElegirProporcional receives a total of 0.
  const std::int32_t ultimo = lista.size() - 1;
  double v[t_alcanzables::capacidad];
  double total = 0.0;
  for (std::int32_t j = 0; j <= ultimo; ++j) {
    const std::size_t m = e.Movimiento(actual, lista[j]);
    // Each product is narrowed to double before it is added, so total is the sum of the very
    // values stored in v.
    v[j] = double(Potencia(e.feromona_f[m], alfa) * Potencia(e.heuristica_f[m], beta));
    total += v[j];
  }
  return ElegirProporcional(e, lista, v, total, true, sin_siguiente_variantes, elegida);
}

}  // namespace

// Prepares both exponents on each call. The ant walk prepares them once and goes straight to
// ReglaMonoCon.
bool ReglaMono(t_estado_mono& e, const t_celda& actual, const t_alcanzables& lista,
               t_celda& elegida) {
  return ReglaMonoCon(e, t_exponente(e.configuracion.ALPHA), t_exponente(e.configuracion.BETA),
                      actual, lista, elegida);
}

// Draws the pheromone of the move towards its initial value: with PHI 0.1, tau 0.5 and tau0 0.1 it
// becomes 0.45 + 0.01 = 0.46.
void ActualizacionLocalMono(t_estado_mono& e, const t_celda& a, const t_celda& b) {
  const double phi = e.configuracion.PHI;
  double& tau = e.feromona_f[e.Movimiento(a, b)];
  tau = (1.0 - phi) * tau + phi * double(e.tau0_unica);
}

// Reinforces the best path found so far, not the best of the iteration, and leaves the moves off
// that path untouched. The deposit is rho / f: with weights 5 and 8 and a cost of 26, f is 26 / 13
// + 26 / 2 = 15.
void ActualizacionGlobalMono(t_estado_mono& e) {
  const double rho = e.configuracion.RHO;
  const double c = e.mejor_solucion_mono.ff;
  const double f =
      c / (double(e.configuracion.WEIGHT_EV1_HZ) + double(e.configuracion.WEIGHT_EV2_HZ)) + c / 2.0;
  const t_camino& camino = e.mejor_solucion_mono.camino;
  for (std::size_t k = 1; k < camino.size(); ++k) {
    double& tau = e.feromona_f[e.Movimiento(camino[k - 1], camino[k])];
    tau = (1.0 - rho) * tau + rho / f;
  }
}

// Prepares the exponents and the penalty factor once, then hands CaminarCon three actions: the
// choice of the next cell, the local update of a move and the penalty of a move.
bool CaminarHormigaMono(t_estado_mono& e, t_hormiga& hormiga) {
  const double penalizacion = FactorPenalizacion(e.configuracion.PHI);
  const t_exponente alfa(e.configuracion.ALPHA);
  const t_exponente beta(e.configuracion.BETA);
  return CaminarCon(
      e, hormiga, e.celda_origen, e.celda_destino,
      [&](const t_celda& actual, const t_alcanzables& lista, std::int32_t, t_celda& siguiente) {
        return ReglaMonoCon(e, alfa, beta, actual, lista, siguiente);
      },
      [&](const t_celda& actual, const t_celda& siguiente) {
        ActualizacionLocalMono(e, actual, siguiente);
      },
      [&](const t_celda& a, const t_celda& b) { PenalizarMovimiento(e, a, b, penalizacion); });
}

void BucleGORVmono(t_estado_mono& e) {
  // Converted before multiplying, so the product of rows and columns cannot overflow 32 bits.
  const long double celdas = (long double)e.num_filas * (long double)e.num_columnas;
  // The initial pheromone depends on the number of cells alone: a board of 10 x 10 gives 1 / (6.5
  // x 100), about 0.00154. The 5 and 8 are written here and do not follow the configured weights.
  e.tau0_unica = float(1.0L / (((5.0L + 8.0L) / 2.0L) * celdas));
  InicializarFeromona(e, -1.0f, e.tau0_unica);
  PrepararTablasRapidas(e, false);
  e.mejor_solucion_mono = t_solucion{};
  // Close to the largest double, so that the first path to arrive with an ordinary cost replaces
  // this placeholder.
  e.mejor_solucion_mono.ff = 1.7e308;
  const t_parametros_gorv& p = e.parametros();
  bool alguna_llego = false;
  // The archive is the best path so far, which the trace gives by its two costs, as the other
  // searches' fronts are given and as the report gives it, not by the aggregated cost.
  const auto leer_archivo = [&](auto&& anotar) {
    // Until an ant arrives, the best solution is the placeholder with no path, which must not
    // reach the trace.
    if (!alguna_llego) return;
    const auto [ff, fs] = e.CostesTrazados(e.mejor_solucion_mono);
    anotar(ff, fs);
  };
  for (std::int32_t i = 0; e.Iteracion(i, leer_archivo); ++i) {
    ReiniciarHormigas(e, p.recursos_unidad, p.salud_unidad);
    std::int32_t llegadas = 0;
    PasearColonia(
        e, [&](t_hormiga& hormiga) { return CaminarHormigaMono(e, hormiga); },
        [&](t_solucion& solucion) {
          ++llegadas;
          // The cost is set before local search starts from it, and the comparison comes after, so
          // that an improved path competes with its new cost. On a tie the earlier path stays.
          EvaluarSolucionMono(e, solucion);
          if (p.busqueda_local) BusquedaLocal(e, solucion, p.salud_unidad, p.recursos_unidad);
          if (solucion.ff < e.mejor_solucion_mono.ff) e.mejor_solucion_mono = solucion;
        });
    // An iteration in which no ant arrives deposits nothing, even if an earlier one left a best
    // path.
    if (llegadas > 0) {
      alguna_llego = true;
      ActualizacionGlobalMono(e);
    }
  }
  // The front receives its one solution only here. BuscarGORVmono takes an empty front to mean
  // that no ant arrived.
  if (alguna_llego) InsertarEnFrente(e.frente_pareto, e.mejor_solucion_mono);
}

namespace {

// The search and its endings once the map is set up.
t_resultado_busqueda BuscarGORVmono(t_estado_mono& e) {
  const t_parametros_gorv& p = e.parametros();
  BucleGORVmono(e);
  const std::string etiqueta = busqueda_mono.etiqueta;
  if (e.frente_pareto.num_soluciones == 0) return SinSolucion(e, p, etiqueta);
  if (p.refinamiento) RefinarSoluciones(e);
  const std::int32_t soluciones = e.frente_pareto.num_soluciones;
  // Saved before the evaluation below replaces the aggregated cost held in the front.
  GuardarSoluciones(e, p.fichero_soluciones);
  // The report sets the aggregated cost beside the bi-criteria costs of the same path.
  t_solucion& primera = e.frente_pareto.soluciones.front();
  // Kept aside because primera is a reference into the front and EvaluarSolucion overwrites its
  // ff.
  const double coste = primera.ff;
  EvaluarSolucion(e, primera, p.salud_unidad, p.recursos_unidad);
  e.mejor_ff = coste;
  e.mejor_fs = -1.0;
  e.mejor_r_ff = primera.ff;
  e.mejor_r_fs = primera.fs;
  EscribirInforme(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla), p.estadisticas);
  return {soluciones, false};
}

}  // namespace

t_resultado_busqueda EjecutarGORVmono(const t_parametros_gorv& p,
                                      const t_configuracion& configuracion, MessageSink& mensajes,
                                      ReportSink* informes) {
  // The state type matters: local search and refinement reach the aggregated cost through the
  // override of Evaluar in t_estado_mono.
  return EjecutarCon<t_estado_mono>(
      busqueda_mono, p, configuracion, mensajes, informes,
      [&](t_estado_mono& e) { return PrepararBusquedaMono(e, p.fichero_mapa); }, BuscarGORVmono);
}

namespace {

// monoGORV has one objective, so neither a lambda mode nor a rule; it converts the iterations
// before lambda.
constexpr t_valor de_mono[] = {
    t_valor::mapa,           t_valor::radio,          t_valor::iteraciones,
    t_valor::lambda,         t_valor::salud,          t_valor::recursos,
    t_valor::hormigas,       t_valor::busqueda_local, t_valor::rondas_bl,
    t_valor::refinamiento,   t_valor::semilla,        t_valor::enemigos_conocidos,
    t_valor::pasos_enemigos, t_valor::soluciones,     t_valor::varias_ejecuciones,
    t_valor::estadisticas};

std::string SerieMono(const t_nombre_serie& n, std::int32_t semilla) {
  return SufijoVariante("monoGORV", n, semilla);
}

// What a prepared map sets up for its runs.
t_tablas_preparadas TablasMono(const t_parametros_gorv&) {
  // The parameters are not read, so every use of monoGORV asks for the same tables.
  return {false, true, false, false};
}

}  // namespace

const t_busqueda_registrada busqueda_mono = {
    "mono",      "monoGORV",       "GORV Algorithm (1 objective)",
    "_GORVmono", EjecutarGORVmono, SerieMono,
    de_mono,     {0, 1},           TablasMono};
