// Set-up, evaluation and the front of the four-objective search, and what a prepared map
// keeps for it.
#include <cmath>

#include "archivo.h"
#include "geometria.h"
#include "gorv4.h"
#include "mapa_preparado.h"
#include "por_filas.h"
#include "potencia.h"

// Sets up a four-objective run, values its paths, keeps its front, and lets a prepared map store
// heuristic tables and powers for later runs. PrepararBusqueda4 calls PrepararBase first and stops
// unless it reports lista, because the table size is taken from the board's rows and columns.
// Heuristics are copied from the prepared map when it has them and computed otherwise.
// PrepararUso4 fills the map by running the same CalcularHeuristicas4 on a temporary state, so
// both routes use one formula. EvaluarSolucion4 gives the four costs that Domina4 and Iguales4
// compare when a path is offered to the front.
t_preparacion PrepararBusqueda4(t_estado_gorv4& e, const std::string& fichero_mapa) {
  const t_preparacion preparacion = PrepararBase(e, fichero_mapa);
  if (preparacion != t_preparacion::lista) return preparacion;
  const std::size_t movimientos =
      std::size_t(e.num_filas) * std::size_t(e.num_columnas) * movimientos_por_celda;
  ReservarTablasMovimientos(
      {&e.feromona_recursos, &e.feromona_distancia, &e.feromona_salud, &e.feromona_visibilidad,
       &e.heuristica_recursos, &e.heuristica_distancia, &e.heuristica_salud,
       &e.heuristica_visibilidad},
      movimientos);
  e.hormigas.assign(std::size_t(e.parametros().num_hormigas), t_hormiga4{});
  e.frente_pareto = t_frente_pareto4{};
  const t_mapa_preparado* preparado = e.parametros().preparado;
  // CopiarHeuristicas4 returns false when the map holds no four-objective tables, so a map
  // prepared only for other searches still leads to the calculation here.
  if (preparado == nullptr || !preparado->CopiarHeuristicas4(e)) CalcularHeuristicas4(e);
  return t_preparacion::lista;
}

// Anything that reads a move table, an ant or a stored path has to run before this; afterwards
// only the front's count can be reported.
void LiberarTablas(t_estado_gorv4& e) {
  LiberarTablasBase(e);
  for (std::vector<double>* tabla : e.Feromonas()) *tabla = {};
  e.heuristica_recursos = {};
  e.heuristica_distancia = {};
  e.heuristica_salud = {};
  e.heuristica_visibilidad = {};
  e.hormigas = {};
  e.frente_pareto.soluciones = {};  // the count stays: it is the run's result
  e.potencias.clear();
}

// Fills one entry per move slot in each of the four tables, a larger value meaning a more
// attractive move. The board, the target, coste_salud and ocultacion must be in place beforehand.
void CalcularHeuristicas4(t_estado_gorv4& e) {
  CadaHueco(e, [&e](std::int32_t fila, std::int32_t columna, std::int32_t k, std::int32_t l,
                    std::size_t m) {
    // Legality is tested before the neighbour is read: in row 0 with k = 0 its row would be -1. An
    // illegal slot gets the mark in all four tables.
    if (!MovimientoLegal(e, fila, columna, k, l)) {
      e.heuristica_recursos[m] = e.heuristica_distancia[m] = movimiento_ilegal;
      e.heuristica_salud[m] = e.heuristica_visibilidad[m] = movimiento_ilegal;
      return;
    }
    const t_celda& c = e.tablero[fila][columna];
    const t_celda& n = e.tablero[fila + k - 1][columna + l - 1];
    const std::size_t celda_n = e.Celda(n.y, n.x);
    e.heuristica_recursos[m] = 1.0 / (CosteRecursosPaso(c, n) * double(factor_recursos));
    // The target is at distance 0, which cannot be inverted, so it gets 2.0. Elsewhere a distance
    // of 1 gives 1.0 and a distance of 4 gives 0.25.
    e.heuristica_distancia[m] =
        MismaPosicion(n, e.celda_destino) ? 2.0 : 1.0 / DistanciaEuclidea(n, e.celda_destino);
    const double salud = e.coste_salud[celda_n];
    e.heuristica_salud[m] = salud == 0.0 ? 2.0 : 1.0 / (salud * double(factor_salud));
    const double oculta = e.ocultacion[celda_n];
    // A hiding value of 0 is raised to 0.1, since a zero factor with a positive exponent would
    // make the whole product of the move's powers zero.
    e.heuristica_visibilidad[m] = oculta == 0.0 ? 0.1 : oculta;
  });
}

// Sums over the steps, so the origin itself adds nothing. All totals are reset first, which lets
// the same solution be evaluated again after its path changes.
void EvaluarSolucion4(const t_base_busqueda& e, t_solucion4& s) {
  s.recursos = s.distancia = s.salud = s.visibilidad = 0.0;
  s.ff = s.fs = s.recursos_gastados = s.salud_perdida = 0.0;
  const t_camino& camino = s.camino;
  // The divisor is 0 for a path of one cell, but the loop below then makes no pass and nothing is
  // divided.
  const double pasos = double(camino.size()) - 1.0;
  const double peso_f = e.configuracion.WEIGHT_EV1_HZ;
  const double peso_s = e.configuracion.WEIGHT_EV2_HZ;
  for (std::size_t k = 1; k < camino.size(); ++k) {
    const t_celda& p = camino[k - 1];
    const t_celda& q = camino[k];
    const double r = CosteRecursosPaso(p, q);
    const double h = CosteSaludPaso(p, q);
    // Visibility is a cost here: entering a cell with a hiding value of 0.75 adds 0.25.
    const double v = 1.0 - e.ocultacion[e.Celda(q.y, q.x)];
    s.recursos += r;
    s.recursos_gastados += r;
    // This adds up to the mean distance to the target over the steps: distances 2, 1 and 0 in
    // three steps give 1.
    s.distancia += DistanciaEuclidea(q, e.celda_destino) / pasos;
    s.salud += h;
    s.salud_perdida += h;
    s.visibilidad += v;
    // The bi-criteria pair is kept as well, with visibility folded into both costs by weight: r =
    // 2, v = 0.25 and a weight of 4 add 3 to ff.
    s.ff += r + v * peso_f;
    s.fs += h + v * peso_s;
  }
}

// Lower is better in all four. Solutions with the same values do not dominate each other, so
// equality needs the separate test in Iguales4.
bool Domina4(const t_solucion4& a, const t_solucion4& b) {
  const bool no_peor = a.recursos <= b.recursos && a.distancia <= b.distancia &&
                       a.salud <= b.salud && a.visibilidad <= b.visibilidad;
  const bool mejor = a.recursos < b.recursos || a.distancia < b.distancia || a.salud < b.salud ||
                     a.visibilidad < b.visibilidad;
  return no_peor && mejor;
}

// The comparison is exact, without tolerance, and looks only at the costs: two different paths
// with the same four values count as equal.
bool Iguales4(const t_solucion4& a, const t_solucion4& b) {
  return a.recursos == b.recursos && a.distancia == b.distancia && a.salud == b.salud &&
         a.visibilidad == b.visibilidad;
}

bool EsNoDominada4(const t_frente_pareto4& frente, const t_solucion4& candidata) {
  return NoDominadaEn(frente, candidata, Domina4, Iguales4);
}

// InsertarEn gets the dominance test but no equality test, so candidates should pass EsNoDominada4
// first.
void InsertarEnFrente4(t_frente_pareto4& frente, const t_solucion4& candidata) {
  InsertarEn(frente, candidata, Domina4);
}

// Adds only what the map still lacks: the heuristic tables once, and one table of powers per
// constant lambda. A repeated call for a lambda already stored returns early.
void t_mapa_preparado::PrepararUso4(const t_parametros_gorv& p, bool potencias) {
  const float lambda = float(p.lambda);
  const bool con_potencias = potencias && TablaDeLambda(potencias4_, lambda) == nullptr;
  if (ConHeuristicas4() && !con_potencias) return;

  MensajesGuardados mensajes;
  t_estado_gorv4 e(configuracion_, mensajes, p);
  CopiarBase(e, fichero_mapa_);
  const std::size_t movimientos =
      std::size_t(num_filas_) * std::size_t(num_columnas_) * movimientos_por_celda;
  if (ConHeuristicas4()) {
    CopiarHeuristicas4(e);
  } else {
    for (std::vector<double>* tabla : {&e.heuristica_recursos, &e.heuristica_distancia,
                                       &e.heuristica_salud, &e.heuristica_visibilidad})
      tabla->assign(movimientos, 0.0);
    CalcularHeuristicas4(e);
    // These are copies; the temporary state keeps its own tables because the powers below are
    // computed from them.
    heuristicas4_ = {e.heuristica_recursos, e.heuristica_distancia, e.heuristica_salud,
                     e.heuristica_visibilidad};
  }
  if (con_potencias) {
    // Lambda is set before PrepararTablasRapidas4, and the loop below reads exponentes_heuristicos
    // after it. The per-cell records are dropped because this state walks no ants.
    e.lambda = lambda;
    PrepararTablasRapidas4(e);
    e.potencias.clear();
    const auto heuristicas = e.Heuristicas();
    std::vector<t_potencias_heuristicas4> tabla(movimientos);
    CadaMovimiento(e, [&](std::size_t m) {
      for (std::size_t k = 0; k < 4; ++k)
        tabla[m].h[k] = Potencia((*heuristicas[k])[m], e.exponentes_heuristicos[k]);
    });
    potencias4_.push_back({lambda, std::move(tabla)});
  }
}

// On false the run's tables are left as they were. The index order must match the one PrepararUso4
// stores: resources, distance, health, visibility.
bool t_mapa_preparado::CopiarHeuristicas4(t_estado_gorv4& e) const {
  Comprobar(e);
  if (!ConHeuristicas4()) return false;
  e.heuristica_recursos = heuristicas4_[0];
  e.heuristica_distancia = heuristicas4_[1];
  e.heuristica_salud = heuristicas4_[2];
  e.heuristica_visibilidad = heuristicas4_[3];
  return true;
}

// The result points to the map's own table, so the map must outlive the run using it. Null means
// that the caller has to compute the powers itself.
const std::vector<t_potencias_heuristicas4>* t_mapa_preparado::PotenciasPreparadas4(
    const t_estado_gorv4& e) const {
  Comprobar(e);
  // The prepared powers carry lambda's weights: none serve lambda per ant.
  if (e.parametros().tipo_lambda != t_modo_lambda::constante) return nullptr;
  return TablaDeLambda(potencias4_, e.lambda);
}
