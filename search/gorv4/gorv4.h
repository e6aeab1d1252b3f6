#pragma once
// The four-objective search GORV4: resources, distance to the target, health and visibility.
// Its run state, steps and power records, for its entry and the tests. Its run state is its
// own; it shares with the bi-criteria searches only the colony core's routines over the common
// run-state base (map loading, hidden values, reachable cells, the walk) and the settings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "caminata.h"
#include "comun.h"
#include "registro.h"

struct t_estado_gorv4 : t_base_busqueda {
  using t_base_busqueda::t_base_busqueda;

  // Move tables, one per objective, [row][column][row offset + 1][column offset + 1] flat.
  std::vector<double> feromona_recursos;
  std::vector<double> feromona_distancia;
  std::vector<double> feromona_salud;
  std::vector<double> feromona_visibilidad;
  std::vector<double> heuristica_recursos;
  std::vector<double> heuristica_distancia;
  std::vector<double> heuristica_salud;
  std::vector<double> heuristica_visibilidad;
  float tau0_recursos = 0.0f;
  float tau0_distancia = 0.0f;
  float tau0_salud = 0.0f;
  float tau0_visibilidad = 0.0f;
  std::vector<t_hormiga4> hormigas;
  t_frente_pareto4 frente_pareto;

  // With constant lambda the heuristic powers of every move are fixed for the run, and
  // pheromone powers are kept until their entry changes (bit for bit the values of the rule).
  // The records of a cell are made when an ant first stands on it (PotenciasDe4), with the
  // exponents kept here, or copied from the prepared map's powers when it has them.
  struct t_potencias_movimiento4 {
    long double h[4];  // heuristic powers, objective order
    long double t[4];  // pheromone powers, each valid while its entry holds its key
    double clave[4];
  };
  t_registros_celda<t_potencias_movimiento4> potencias;
  std::array<long double, 4> exponentes_heuristicos{};
  const std::vector<t_potencias_heuristicas4>* potencias_preparadas = nullptr;

  // The four tables in objective order: resources, distance, health, visibility.
  std::array<std::vector<double>*, 4> Feromonas() {
    return {&feromona_recursos, &feromona_distancia, &feromona_salud, &feromona_visibilidad};
  }
  std::array<const std::vector<double>*, 4> Heuristicas() const {
    return {&heuristica_recursos, &heuristica_distancia, &heuristica_salud,
            &heuristica_visibilidad};
  }
  std::array<float, 4> Tau0() const {
    return {tau0_recursos, tau0_distancia, tau0_salud, tau0_visibilidad};
  }
};

void BucleGORV4(t_estado_gorv4& e);

// Set-up, evaluation and the front.
t_preparacion PrepararBusqueda4(t_estado_gorv4& e, const std::string& fichero_mapa);
void LiberarTablas(t_estado_gorv4& e);
void CalcularHeuristicas4(t_estado_gorv4& e);
// Over the common run-state base alone, so that judging a file values a path as the search does.
void EvaluarSolucion4(const t_base_busqueda& e, t_solucion4& solucion);
// a no worse than b in all four objectives and better in one.
bool Domina4(const t_solucion4& a, const t_solucion4& b);
// The same four objectives.
bool Iguales4(const t_solucion4& a, const t_solucion4& b);
bool EsNoDominada4(const t_frente_pareto4& frente, const t_solucion4& candidata);
void InsertarEnFrente4(t_frente_pareto4& frente, const t_solucion4& candidata);
void OrdenarFrente4(t_estado_gorv4& e, t_orden_frente orden);

// Ants, rules and pheromone.
void PrepararTablasRapidas4(t_estado_gorv4& e);
bool CaminarHormiga4(t_estado_gorv4& e, t_hormiga4& hormiga);
bool ReglaCombinada4(t_estado_gorv4& e, const t_celda& actual, const t_alcanzables& lista,
                     t_celda& elegida);
bool ReglaDominancia4(t_estado_gorv4& e, const t_celda& actual, const t_alcanzables& lista,
                      t_celda& elegida);
void ActualizacionLocal4(t_estado_gorv4& e, const t_celda& a, const t_celda& b);
void PenalizarMovimiento4(t_estado_gorv4& e, const t_celda& a, const t_celda& b, double factor);
void ActualizacionGlobal4(t_estado_gorv4& e);

// Improvement and files.
void BusquedaLocal4(t_estado_gorv4& e, t_solucion4& solucion);
void RefinarSoluciones4(t_estado_gorv4& e);
void GuardarSoluciones4(t_estado_gorv4& e, const std::string& fichero_soluciones);
// The report line: the seed, ff, fs, "|4objs|" and the four objectives (texts given).
void EscribirInforme4(const t_estado_gorv4& e, const std::string& fichero_mapa,
                      const std::string& etiqueta, const std::string& texto_semilla,
                      const std::array<std::string, 6>& valores);

// The power records of the moves out of move m's cell in the four-objective search, made as
// PotenciasCelda makes the bi-criteria ones.
inline t_estado_gorv4::t_potencias_movimiento4& PotenciasDe4(t_estado_gorv4& e, std::size_t m) {
  const std::size_t celda = m / movimientos_por_celda;
  auto& registros = e.potencias.De(celda, [&](auto& nuevos) {
    const std::size_t primero = celda * movimientos_por_celda;
    const auto heuristicas = e.Heuristicas();
    for (std::size_t h = 0; h < nuevos.size(); ++h) {
      t_estado_gorv4::t_potencias_movimiento4& p = nuevos[h];
      for (std::size_t k = 0; k < 4; ++k) {
        p.h[k] = e.potencias_preparadas != nullptr
                     ? (*e.potencias_preparadas)[primero + h].h[k]
                     : Potencia((*heuristicas[k])[primero + h], e.exponentes_heuristicos[k]);
        p.t[k] = 0.0L;
        p.clave[k] = std::numeric_limits<double>::quiet_NaN();
      }
    }
  });
  return registros[m % movimientos_por_celda];
}

// The product of move m's four pheromone powers, then its four heuristic powers, in that
// order: from its record when the run keeps records (one look-up for all eight), else afresh.
template <typename Feromonas, typename Heuristicas, typename Exponentes>
long double ProductoPotencias4(t_estado_gorv4& e, std::size_t m, const Feromonas& feromonas,
                               const Heuristicas& heuristicas, const Exponentes& exp_tau,
                               const Exponentes& exp_eta) {
  long double producto = 1.0L;
  if (e.potencias.empty()) {
    for (std::size_t k = 0; k < feromonas.size(); ++k)
      producto *= Potencia((*feromonas[k])[m], exp_tau[k]);
    for (std::size_t k = 0; k < feromonas.size(); ++k)
      producto *= Potencia((*heuristicas[k])[m], exp_eta[k]);
    return producto;
  }
  auto& p = PotenciasDe4(e, m);
  for (std::size_t k = 0; k < feromonas.size(); ++k)
    producto *= PotenciaGuardada(p.clave[k], p.t[k], (*feromonas[k])[m], exp_tau[k]);
  for (std::size_t k = 0; k < feromonas.size(); ++k) producto *= p.h[k];
  return producto;
}

// The four-objective search.
t_resultado_busqueda EjecutarGORV4(const t_parametros_gorv& parametros,
                                   const t_configuracion& configuracion, MessageSink& mensajes,
                                   ReportSink* informes = nullptr);
// Its row in the list of searches (registro.h).
extern const t_busqueda_registrada busqueda_gorv4;
