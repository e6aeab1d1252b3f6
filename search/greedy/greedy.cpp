// GreedyMO: paths built one after another, each step to a neighbour best in the Pareto sense on
// the two heuristic tables, backing up from dead ends with a short tabu memory. No learning.
#include "greedy.h"
#include "caminata.h"
#include "ejecucion.h"
#include "informe.h"
#include "registro.h"
#include "serie.h"

std::int32_t CeldasAlcanzablesTabu(const t_estado_gorv& e, const t_celda& actual,
                                   const t_camino& camino, std::int32_t n,
                                   const t_camino& lista_tabu, t_alcanzables& lista,
                                   double recursos, double salud) {
  return CeldasAlcanzablesSi(e, actual, lista, recursos, salud, [&](const t_celda& c) {
    return PosicionEnCamino(c, camino, n) != -1 ||
           PosicionEnCamino(c, lista_tabu, std::int32_t(lista_tabu.size())) != -1;
  });
}

const t_celda& ElegirGreedy(t_estado_gorv& e, const t_celda& actual, const t_alcanzables& lista) {
  const std::int32_t n = lista.size();
  double hf[t_alcanzables::capacidad];
  double hs[t_alcanzables::capacidad];
  for (std::int32_t j = 0; j < n; ++j) {
    const std::size_t m = e.Movimiento(actual, lista[j]);
    hf[j] = e.heuristica_f[m];
    hs[j] = e.heuristica_s[m];
  }
  // Every candidate of the highest score, in candidate order; one of them at random.
  std::int32_t mejores[t_alcanzables::capacidad];
  std::int32_t num_mejores = 0;
  std::int32_t mejor_puntuacion = 0;
  for (std::int32_t j = 0; j < n; ++j) {
    std::int32_t puntuacion = 0;
    for (std::int32_t i = 0; i < n; ++i)
      if (i != j && ((hf[j] >= hf[i] && hs[j] > hs[i]) || (hf[j] > hf[i] && hs[j] >= hs[i])))
        ++puntuacion;
    if (puntuacion > mejor_puntuacion) {
      mejor_puntuacion = puntuacion;
      num_mejores = 0;
    }
    if (puntuacion == mejor_puntuacion) mejores[num_mejores++] = j;
  }
  return lista[mejores[e.generador.AleatorioEntero(num_mejores)]];
}

bool ConstruirCaminoGreedy(t_estado_gorv& e, t_solucion& solucion) {
  t_camino& camino = solucion.camino;
  camino.assign(1, e.celda_origen);
  // The cells of the path carry this construction's walk number, and lose it when backed out
  // of: one look at the board instead of a scan of the path per candidate.
  if (++e.paseo_actual == 0) {
    std::fill(e.visitada.begin(), e.visitada.end(), 0u);
    e.paseo_actual = 1;
  }
  const auto marca = [&](const t_celda& c) -> std::uint32_t& {
    return e.visitada[e.Celda(c.y, c.x)];
  };
  marca(e.celda_origen) = e.paseo_actual;
  double salud = e.parametros().salud_unidad;
  double recursos = e.parametros().recursos_unidad;
  double ultimo_coste_salud = 0.0;
  double ultimo_coste_recursos = 0.0;
  t_camino lista_tabu;
  const auto excluida = [&](const t_celda& c) {
    return marca(c) == e.paseo_actual ||
           PosicionEnCamino(c, lista_tabu, std::int32_t(lista_tabu.size())) != -1;
  };
  std::uint8_t pasos_sin_vaciar = 1;
  std::uint8_t retrocesos = 0;
  t_alcanzables lista;
  while (true) {
    const t_celda actual = camino.back();
    if (CeldasAlcanzablesSi(e, actual, lista, recursos, salud, excluida) == 0) {
      if (camino.size() == 1) return false;
      // Back up one cell. The last forward step's costs are refunded, the same amounts again
      // on a second backtrack in a row.
      lista_tabu.push_back(actual);
      marca(actual) = 0;
      camino.pop_back();
      salud += ultimo_coste_salud;
      recursos += ultimo_coste_recursos;
      if (++retrocesos == limite_retrocesos) return false;
      continue;
    }
    const t_celda siguiente = ElegirGreedy(e, actual, lista);
    if (pasos_sin_vaciar > periodo_tabu) {
      lista_tabu.clear();
      pasos_sin_vaciar = 1;
    } else {
      ++pasos_sin_vaciar;
    }
    camino.push_back(siguiente);
    marca(siguiente) = e.paseo_actual;
    ultimo_coste_salud = CosteSaludPaso(actual, siguiente);
    ultimo_coste_recursos = CosteRecursosPaso(actual, siguiente);
    salud -= ultimo_coste_salud;
    recursos -= ultimo_coste_recursos;
    if (MismaPosicion(siguiente, e.celda_destino)) return true;
  }
}

void BucleGreedyMO(t_estado_gorv& e) {
  PrepararPasos(e);
  t_solucion solucion;
  for (std::int32_t i = 0; e.Iteracion(i, LeerFrente(e.frente_pareto)); ++i) {
    if (!ConstruirCaminoGreedy(e, solucion)) continue;
    EvaluarSolucion(e, solucion, e.parametros().salud_unidad, e.parametros().recursos_unidad);
    if (EsNoDominada(e.frente_pareto, solucion)) InsertarEnFrente(e.frente_pareto, solucion);
  }
}

namespace {

// The search and its endings once the map is set up.
t_resultado_busqueda BuscarGreedyMO(t_estado_gorv& e) {
  const t_parametros_gorv& p = e.parametros();
  BucleGreedyMO(e);
  // A run without solutions reports under a tag of its own.
  if (e.frente_pareto.num_soluciones == 0) return SinSolucion(e, p, "_lGreedy");
  if (p.refinamiento) RefinarSoluciones(e);
  const std::int32_t soluciones = e.frente_pareto.num_soluciones;
  if (p.estadisticas) EstadisticasFrente(e);
  InformarAmbosOrdenes(e, p, busqueda_greedy.etiqueta);
  return {soluciones, false};
}

}  // namespace

t_resultado_busqueda EjecutarGreedyMO(const t_parametros_gorv& p,
                                      const t_configuracion& configuracion, MessageSink& mensajes,
                                      ReportSink* informes) {
  return EjecutarGORVCon(busqueda_greedy, p, configuracion, mensajes, informes, BuscarGreedyMO);
}

namespace {

// GreedyMO has no ants, no local search and no enemy settings.
constexpr t_valor de_greedy[] = {t_valor::mapa,         t_valor::radio,
                                 t_valor::iteraciones,  t_valor::lambda,
                                 t_valor::salud,        t_valor::recursos,
                                 t_valor::refinamiento, t_valor::semilla,
                                 t_valor::soluciones,   t_valor::varias_ejecuciones,
                                 t_valor::estadisticas};

std::string SerieGreedy(const t_nombre_serie& n, std::int32_t semilla) {
  return SufijoSerieGreedy(semilla, n.iteraciones);
}

// What a prepared map sets up for its runs.
t_tablas_preparadas TablasGreedy(const t_parametros_gorv&) {
  return {true, false, false, false};
}

}  // namespace

const t_busqueda_registrada busqueda_greedy = {
    "greedy",    "GreedyMO",       "Greedy Approach for MO problems",
    "_GreedyMO", EjecutarGreedyMO, SerieGreedy,
    de_greedy,   {1, 1},           TablasGreedy};
