// The four-objective run: the colony, its rules and pheromone, improvement and files.
#include "gorv4.h"

#include <cmath>

#include "caminata.h"
#include "ejecucion.h"
#include "fichero_soluciones.h"
#include "informe.h"
#include "mapa_preparado.h"
#include "mejora_generica.h"
#include "orden.h"
#include "registro.h"
#include "texto.h"

namespace {

// Arrays of this size are indexed in one fixed order: resources, distance, health, visibility.
// Exponentes and ActualizacionGlobal4 rely on it to pair their values with the pheromone tables,
// so reordering one means reordering all.
constexpr std::size_t objetivos = 4;

// Exponents of the four objectives: lambda leans to resources and distance, 1 - lambda to
// health and visibility; with lambda per ant no weighting at all.
std::array<long double, objetivos> Exponentes(const t_estado_gorv4& e, long double base) {
  if (e.parametros().tipo_lambda == t_modo_lambda::por_hormiga) return {base, base, base, base};
  const long double lambda = e.lambda;
  // With base 2 and lambda 0.25 the exponents are 0.5, 0.5, 1.5 and 1.5, so a low lambda gives
  // health and visibility the greater say.
  return {base * lambda, base * lambda, base * (1.0L - lambda), base * (1.0L - lambda)};
}

}  // namespace

// Drops the powers kept so far before deciding whether new ones are wanted, so the dominance rule
// goes on with an empty table and a null pointer. BucleGORV4 calls it once, before the first
// iteration.
void PrepararTablasRapidas4(t_estado_gorv4& e) {
  PrepararPasos(e);
  e.potencias.clear();
  e.potencias_preparadas = nullptr;
  if (e.parametros().regla_transicion == t_regla::dominancia) return;
  // The combined rule's exponents are fixed for the run in either lambda mode (with lambda per
  // ant they are plain ALPHA and BETA), so its powers can be kept.
  e.exponentes_heuristicos = Exponentes(e, e.configuracion.BETA);
  // The heuristic tables hold movimientos_por_celda entries for each cell, so this division gives
  // the number of cells.
  e.potencias.Reiniciar(e.heuristica_recursos.size() / movimientos_por_celda);
  // Without a prepared map the pointer stays null, as set above.
  if (const t_mapa_preparado* preparado = e.parametros().preparado)
    e.potencias_preparadas = preparado->PotenciasPreparadas4(e);
}

// Gives each reachable cell one weight, the product of its pheromone and heuristic powers over the
// four objectives, and lets ElegirProporcional choose from the weights and their sum. With an
// empty list the loop does nothing and the sum stays 0.
bool ReglaCombinada4(t_estado_gorv4& e, const t_celda& actual, const t_alcanzables& lista,
                     t_celda& elegida) {
  const auto exp_tau = Exponentes(e, e.configuracion.ALPHA);
  const auto exp_eta = Exponentes(e, e.configuracion.BETA);
  const auto feromonas = e.Feromonas();
  const auto heuristicas = e.Heuristicas();
  const std::int32_t ultimo = lista.size() - 1;
  double v[t_alcanzables::capacidad];
  double total = 0.0;
  for (std::int32_t j = 0; j <= ultimo; ++j) {
    const std::size_t m = e.Movimiento(actual, lista[j]);
    v[j] = double(ProductoPotencias4(e, m, feromonas, heuristicas, exp_tau, exp_eta));
    total += v[j];
  }
  return ElegirProporcional(e, lista, v, total, true, sin_siguiente_variantes, elegida);
}

namespace {

// The dominance rule with its two exponents prepared by the caller, once a walk.
bool ReglaDominancia4Con(t_estado_gorv4& e, const t_exponente& alfa, const t_exponente& beta,
                         const t_celda& actual, const t_alcanzables& lista, t_celda& elegida) {
  // Scores each candidate by how many others it dominates across the four products, then takes the
  // best score or spins a roulette over the scores. Lambda plays no part, since all objectives
  // share the same two exponents.
  const auto feromonas = e.Feromonas();
  const auto heuristicas = e.Heuristicas();
  const std::int32_t ultimo = lista.size() - 1;
  // Each product is rounded to double once, so two products equal as doubles are a tie.
  double productos[t_alcanzables::capacidad][objetivos];
  for (std::int32_t j = 0; j <= ultimo; ++j) {
    const std::size_t m = e.Movimiento(actual, lista[j]);
    for (std::size_t k = 0; k < objetivos; ++k)
      productos[j][k] =
          double(Potencia((*feromonas[k])[m], alfa) * Potencia((*heuristicas[k])[m], beta));
  }
  // Each pair compared once, objective by objective: one dominates the other when it is
  // smaller in none and greater in some.
  std::int32_t puntos[t_alcanzables::capacidad];
  // Starting at 1 keeps a candidate that dominates nothing eligible in the roulette, and keeps the
  // total above zero for any list that is not empty.
  for (std::int32_t j = 0; j <= ultimo; ++j) puntos[j] = 1;
  for (std::int32_t j = 0; j <= ultimo; ++j) {
    for (std::int32_t i = j + 1; i <= ultimo; ++i) {
      bool alguna_menor = false;
      bool alguna_mayor = false;
      for (std::size_t k = 0; k < objetivos; ++k) {
        alguna_menor |= productos[j][k] < productos[i][k];
        alguna_mayor |= productos[j][k] > productos[i][k];
      }
      // Candidates equal in all four products leave both flags false and neither scores. Products
      // (2, 3, 1, 1) against (2, 1, 1, 1) set only alguna_mayor, so j gains a point.
      puntos[j] += std::int32_t(!alguna_menor & alguna_mayor);
      puntos[i] += std::int32_t(!alguna_mayor & alguna_menor);
    }
  }
  // If A dominates B and C, and B dominates C, the scores are 3, 2 and 1. The total is 6 and the
  // roulette shares are 1/2, 1/3 and 1/6.
  std::int32_t total = 0;
  for (std::int32_t j = 0; j <= ultimo; ++j) total += puntos[j];
  // A draw up to q0 takes the highest score and a draw above it goes to the roulette, so raising
  // q0 makes the walk greedier.
  const std::int32_t k = e.generador.AleatorioReal() <= double(e.configuracion.q0)
                             ? Mayor(puntos, ultimo)
                             : Ruleta(e.generador, ultimo, [&](std::int32_t j) {
                                 return double(puntos[j]) / double(total);
                               });
  return Elegir(e.mensajes, sin_siguiente_variantes, lista, k, elegida);
}

}  // namespace

// Builds the exponents on every call; CaminarHormiga4 prepares them once and calls the inner rule
// directly.
bool ReglaDominancia4(t_estado_gorv4& e, const t_celda& actual, const t_alcanzables& lista,
                      t_celda& elegida) {
  return ReglaDominancia4Con(e, t_exponente(e.configuracion.ALPHA),
                             t_exponente(e.configuracion.BETA), actual, lista, elegida);
}

// Pulls the move's pheromone towards its starting level in each table. With rho 0.1, a value of
// 0.5 and tau0 of 0.1, the result is 0.45 + 0.01 = 0.46.
void ActualizacionLocal4(t_estado_gorv4& e, const t_celda& a, const t_celda& b) {
  const double rho = e.configuracion.RHO;
  const std::size_t m = e.Movimiento(a, b);
  const auto tau0 = e.Tau0();
  const auto feromonas = e.Feromonas();
  for (std::size_t k = 0; k < objetivos; ++k)
    (*feromonas[k])[m] = (1.0 - rho) * (*feromonas[k])[m] + rho * double(tau0[k]);
}

// Scales the move's entry in all four tables by the same factor and deposits nothing. The walk
// computes that factor once from RHO.
void PenalizarMovimiento4(t_estado_gorv4& e, const t_celda& a, const t_celda& b, double factor) {
  const std::size_t m = e.Movimiento(a, b);
  for (std::vector<double>* tabla : e.Feromonas()) (*tabla)[m] = factor * (*tabla)[m];
}

// Reinforces the moves of every solution in the front, in front order. A move shared by two paths
// is evaporated and fed twice, while a move on no front path keeps its value. With rho 0.1, a
// value of 0.5 and an objective of 4, the entry becomes 0.45 + 0.025 = 0.475, so lower costs
// deposit more.
void ActualizacionGlobal4(t_estado_gorv4& e) {
  const double rho = e.configuracion.RHO;
  const auto feromonas = e.Feromonas();
  for (const t_solucion4& s : e.frente_pareto.soluciones) {
    // A zero objective (a path in plain hiding, or one straight onto the target) deposits as
    // if it were 0.1 rather than dividing by zero.
    std::array<double, objetivos> d = {s.recursos, s.distancia, s.salud, s.visibilidad};
    // Changes the local copy only; the solution in the front keeps its zero.
    for (double& valor : d)
      if (valor == 0.0) valor = 0.1;
    // Starts at the second cell because a move needs two, so a path of one cell deposits nothing.
    for (std::size_t paso = 1; paso < s.camino.size(); ++paso) {
      const std::size_t m = e.Movimiento(s.camino[paso - 1], s.camino[paso]);
      for (std::size_t k = 0; k < objetivos; ++k)
        (*feromonas[k])[m] = (1.0 - rho) * (*feromonas[k])[m] + rho / d[k];
    }
  }
}

// Supplies the four-objective rule, local update and penalty to the shared walk. The rule is
// settled once for the whole walk, and the two prepared exponents serve only the dominance rule.
bool CaminarHormiga4(t_estado_gorv4& e, t_hormiga4& hormiga) {
  const bool combinada = e.parametros().regla_transicion == t_regla::combinada;
  const double penalizacion = FactorPenalizacion(e.configuracion.RHO);
  const t_exponente alfa(e.configuracion.ALPHA);
  const t_exponente beta(e.configuracion.BETA);
  return CaminarCon(
      e, hormiga, e.celda_origen, e.celda_destino,
      [&](const t_celda& actual, const t_alcanzables& lista, std::int32_t, t_celda& siguiente) {
        return combinada ? ReglaCombinada4(e, actual, lista, siguiente)
                         : ReglaDominancia4Con(e, alfa, beta, actual, lista, siguiente);
      },
      [&](const t_celda& actual, const t_celda& siguiente) {
        ActualizacionLocal4(e, actual, siguiente);
      },
      [&](const t_celda& a, const t_celda& b) { PenalizarMovimiento4(e, a, b, penalizacion); });
}

void BusquedaLocal4(t_estado_gorv4& e, t_solucion4& solucion) {
  BusquedaLocalCon(
      e, solucion, e.parametros().salud_unidad, e.parametros().recursos_unidad,
      [&](t_solucion4& s) { EvaluarSolucion4(e, s); },
      [](const t_solucion4& nueva, const t_solucion4& anterior) {
        // True when the earlier solution is at least as good in Pareto terms. It is false when the
        // new one dominates, and also when neither dominates the other.
        return Domina4(anterior, nueva) || Iguales4(anterior, nueva);
      });
}

void RefinarSoluciones4(t_estado_gorv4& e) {
  // The vector passed in belongs to the same front that the last callback may insert into, so keep
  // that in mind when changing either side.
  RefinarCon(
      e, e.frente_pareto.soluciones, [&](t_solucion4& s) { EvaluarSolucion4(e, s); },
      [&](const t_solucion4& s) {
        if (EsNoDominada4(e.frente_pareto, s)) InsertarEnFrente4(e.frente_pareto, s);
      });
}

void OrdenarFrente4(t_estado_gorv4& e, t_orden_frente orden) {
  // The flag is true for the resources order; any other value of orden sorts by the other cost.
  OrdenarPorCoste(e.frente_pareto.soluciones, orden == t_orden_frente::recursos);
}

// Saves the front in its present order with the state's current lambda, so both must be settled
// before the call.
void GuardarSoluciones4(t_estado_gorv4& e, const std::string& fichero_soluciones) {
  EscribirFicheroSoluciones(fichero_soluciones, e.frente_pareto, e.lambda);
  // On its two costs, as the trace reads the archive.
  e.TrazarGuardado(LeerFrente(e.frente_pareto));
  AvisarSolucionesGuardadas(e.mensajes, e.parametros().varias_ejecuciones,
                            e.frente_pareto.num_soluciones, fichero_soluciones);
}

// The line holds the seed, ff and fs, then the marker and the four objectives, separated by tabs.
// valores must come in the order that ValoresPrimera builds: ff, fs, resources, distance, health,
// visibility.
void EscribirInforme4(const t_estado_gorv4& e, const std::string& fichero_mapa,
                      const std::string& etiqueta, const std::string& texto_semilla,
                      const std::array<std::string, 6>& valores) {
  const std::string t = "\t";
  const std::string linea = texto_semilla + t + valores[0] + t + valores[1] + t + "|4objs|" + t +
                            valores[2] + t + valores[3] + t + valores[4] + t + valores[5];
  EnviarInforme(e, {NombreInforme(e, fichero_mapa, etiqueta),
                    BloqueParametrosCon(e, "Seed\tFf Cost\tFs Cost"), linea});
}

namespace {

// The report values of the first front solution after ordering.
std::array<std::string, 6> ValoresPrimera(const t_estado_gorv4& e) {
  // Needs a front that is not empty; BuscarGORV4 returns before reaching here when there is none.
  const t_solucion4& s = e.frente_pareto.soluciones.front();
  return {FormatoGeneral(s.ff),        FormatoGeneral(s.fs),    FormatoGeneral(s.recursos),
          FormatoGeneral(s.distancia), FormatoGeneral(s.salud), FormatoGeneral(s.visibilidad)};
}

void Informar4(t_estado_gorv4& e, const t_parametros_gorv& p, t_orden_frente orden,
               const std::string& etiqueta) {
  // Sorting first decides which solution is reported, because ValoresPrimera reads the head of the
  // front.
  OrdenarFrente4(e, orden);
  EscribirInforme4(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla), ValoresPrimera(e));
}

}  // namespace

void BucleGORV4(t_estado_gorv4& e) {
  // The board's size is held in long double, so the products and the square root below are not
  // taken in integers.
  const long double filas = e.num_filas;
  const long double columnas = e.num_columnas;
  const long double n = filas * columnas;
  e.tau0_recursos = float(1.0L / (n * (long double)factor_recursos));
  // The diagonal stands for the length scale. On a 3 by 4 board n is 12 and the diagonal 5, so
  // distance starts at 1/60 and visibility at 1/12.
  e.tau0_distancia = float(1.0L / (std::sqrt(filas * filas + columnas * columnas) * n));
  e.tau0_salud = float(1.0L / (n * (long double)factor_salud));
  e.tau0_visibilidad = float(1.0L / n);
  // Read only after the four fields are set. ActualizacionLocal4 reads the same values later, so
  // walked moves drift back to this starting level.
  const auto tau0 = e.Tau0();
  const auto feromonas = e.Feromonas();
  for (std::size_t k = 0; k < objetivos; ++k)
    std::fill(feromonas[k]->begin(), feromonas[k]->end(), double(tau0[k]));
  PrepararTablasRapidas4(e);

  // The trace reads the archive on its two costs.
  for (std::int32_t i = 0; e.Iteracion(i, LeerFrente(e.frente_pareto)); ++i) {
    // Each iteration gives every ant its full health and resources again and clears its solution,
    // so no cost or path carries over from the last walk.
    for (t_hormiga4& hormiga : e.hormigas) {
      hormiga.salud_restante = e.parametros().salud_unidad;
      hormiga.recursos_restantes = e.parametros().recursos_unidad;
      t_solucion4& s = hormiga.solucion;
      s.recursos = s.distancia = s.salud = s.visibilidad = s.ff = s.fs = 0.0;
      s.camino.clear();
    }
    PasearColonia(
        e, [&](t_hormiga4& hormiga) { return CaminarHormiga4(e, hormiga); },
        [&](t_solucion4& solucion) {
          EvaluarSolucion4(e, solucion);
          // Local search runs after the evaluation and before the front test, so the front is
          // offered the improved solution, not the raw walk.
          if (e.parametros().busqueda_local) BusquedaLocal4(e, solucion);
          if (EsNoDominada4(e.frente_pareto, solucion))
            InsertarEnFrente4(e.frente_pareto, solucion);
        });
    // Waits until the whole colony has walked, so the deposit includes solutions that entered the
    // front in this iteration.
    ActualizacionGlobal4(e);
  }
}

namespace {

// The search and its endings once the map is set up.
t_resultado_busqueda BuscarGORV4(t_estado_gorv4& e) {
  const t_parametros_gorv& p = e.parametros();
  BucleGORV4(e);
  const std::string etiqueta = busqueda_gorv4.etiqueta;
  // An empty front still gets a report line, with dashes in all six value columns, but no
  // solutions file is written.
  if (e.frente_pareto.num_soluciones == 0) {
    AvisarSinSolucion(e.mensajes, p.varias_ejecuciones);
    EscribirInforme4(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla),
                     {"-", "-", "-", "-", "-", "-"});
    return {0, false};
  }
  if (p.refinamiento) RefinarSoluciones4(e);
  // Counted after refinement, which may insert into the front, so the result matches what is
  // saved.
  const std::int32_t soluciones = e.frente_pareto.num_soluciones;
  if (p.regla_transicion == t_regla::dominancia) {
    // The dominance rule does not use lambda, so 0.5 is what the saved file records. The health
    // order comes last in the loop and is therefore the order of the file.
    e.lambda = 0.5f;
    for (const t_orden_frente orden : {t_orden_frente::recursos, t_orden_frente::salud})
      Informar4(e, p, orden, etiqueta + "_(" + Texto(orden) + ")");
    GuardarSoluciones4(e, p.fichero_soluciones);
  } else {
    // Sorted before both outputs, so the reported solution is also the first one in the file.
    OrdenarFrente4(e, OrdenFavorecido(e.lambda));
    GuardarSoluciones4(e, p.fichero_soluciones);
    EscribirInforme4(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla), ValoresPrimera(e));
  }
  return {soluciones, false};
}

}  // namespace

t_resultado_busqueda EjecutarGORV4(const t_parametros_gorv& p, const t_configuracion& configuracion,
                                   MessageSink& mensajes, ReportSink* informes) {
  // Pairs the preparation of the four-objective state with BuscarGORV4 as the search step; the
  // map's path reaches the preparation through the captured parameters.
  return EjecutarCon<t_estado_gorv4>(
      busqueda_gorv4, p, configuracion, mensajes, informes,
      [&](t_estado_gorv4& e) { return PrepararBusqueda4(e, p.fichero_mapa); }, BuscarGORV4);
}

namespace {

// GORV4's series name: its rule for a head.
std::string SerieGORV4(const t_nombre_serie& n, std::int32_t semilla) {
  return SufijoVariante(n.regla, n, semilla);
}

// What a prepared map sets up for its runs.
t_tablas_preparadas TablasGORV4(const t_parametros_gorv& p) {
  // The last flag asks for a constant lambda as well as the combined rule, whereas
  // PrepararTablasRapidas4 looks only at the rule.
  return {false, false, true,
          p.tipo_lambda == t_modo_lambda::constante && p.regla_transicion == t_regla::combinada};
}

}  // namespace

// The initialisers are positional, so their order must follow the members of
// t_busqueda_registrada. BuscarGORV4 takes its report label from this object.
const t_busqueda_registrada busqueda_gorv4 = {
    "gorv4",       "GORV 4",      "GORV Algorithm (4 objectives)",
    "_GORV4",      EjecutarGORV4, SerieGORV4,
    valores_todos, {1, 0, true},  TablasGORV4};
