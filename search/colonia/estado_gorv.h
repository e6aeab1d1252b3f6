#pragma once
// The colony's run states: the base every search extends, and the bi-criteria state that
// GORV, MOACS, BiAnt and GreedyMO run on and monoGORV extends. One object per run, so runs of a
// series can go side by side and never share anything.

#include <atomic>
#include <cassert>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "busqueda.h"
#include "colonia.h"
#include "configuracion.h"
#include "generador.h"
#include "mensajes.h"
#include "modos.h"
#include "registros_celda.h"
#include "simulador.h"
#include "tipos.h"
#include "traza.h"

// What a run outside batch mode says when it found nothing.
inline void AvisarSinSolucion(MessageSink& mensajes, bool varias_ejecuciones) {
  if (!varias_ejecuciones) mensajes.show("No solution has been found");
}

// What a run outside batch mode says once its solutions file is written.
inline void AvisarSolucionesGuardadas(MessageSink& mensajes, bool varias_ejecuciones,
                                      std::int32_t soluciones, const std::string& fichero) {
  if (varias_ejecuciones) return;
  if (mensajes.on_command_line())
    mensajes.show(std::to_string(soluciones) + (soluciones == 1 ? " solution" : " solutions") +
                  " saved to " + fichero);
  else
    mensajes.show(std::to_string(soluciones) +
                  " Solutions Found and Saved. Close the Parameters Window to see them");
}

// The slot of each move of a cell in the move tables, by the column's parity and the box
// position k * 3 + l of the move; -1 for an offset that is no hex neighbour. An even column's
// side neighbours are in its own row and the one above, an odd column's in its own row and the
// one below: up 0, down 1, left 2 and 3, right 4 and 5, upper row first.
inline constexpr std::int8_t huecos_movimiento[2][9] = {{2, 0, 4, 3, -1, 5, -1, 1, -1},
                                                        {-1, 0, -1, 2, -1, 4, 3, 1, 5}};
inline std::int32_t HuecoMovimiento(std::int32_t columna, std::int32_t k, std::int32_t l) {
  return huecos_movimiento[columna & 1][k * 3 + l];
}
// The box position k * 3 + l of each slot, by the column's parity.
inline constexpr std::int8_t posiciones_huecos[2][movimientos_por_celda] = {{1, 7, 0, 3, 2, 5},
                                                                            {1, 7, 3, 6, 5, 8}};

// The fixed heuristic powers of one move and the cached powers of its two pheromone entries,
// each valid while its entry still holds its key.
struct t_potencias_movimiento {
  long double hf = 0.0L;
  long double hs = 0.0L;
  long double tf = 0.0L;
  long double ts = 0.0L;
  double clave_f = 0.0;
  double clave_s = 0.0;
};

// The fixed heuristic powers of one move for one lambda, as a prepared map keeps them.
struct t_potencias_heuristicas {
  long double hf = 0.0L;
  long double hs = 0.0L;
};

// The same for the four-objective search: resources, distance, health, visibility.
struct t_potencias_heuristicas4 {
  long double h[4] = {0.0L, 0.0L, 0.0L, 0.0L};
};

// What every search's run state holds: the run's board and the per-cell tables built from it,
// the run's parameters and generator, and where its messages and report lines go. The
// bi-criteria search and the four-objective one each extend it with tables of their own, so
// the shared routines (loading the map, hidden values, reachable cells, the walk) serve both.
struct t_base_busqueda {
  t_base_busqueda(const t_configuracion& configuracion, MessageSink& mensajes,
                  const t_parametros_gorv& parametros = {})
      : configuracion(configuracion), mensajes(mensajes) {
    AsignarParametros(parametros);
  }

  const t_configuracion configuracion;

  // The run's parameters as its caller gave them; the run reads them here and nowhere else.
  const t_parametros_gorv& parametros() const { return parametros_; }
  // For a state made before its parameters were known: the exact front's set-up, and tests.
  void AsignarParametros(const t_parametros_gorv& p) {
    parametros_ = p;
    lambda = float(p.lambda);
    traza.cada = p.traza_cada;
  }
  // The lambda the walk uses now: the run's, as a single, until an ant's own or the reports'
  // 0.5 replaces it.
  float lambda = 0.5f;
  MessageSink& mensajes;
  ReportSink* informes = nullptr;  // null: the report files are written directly
  t_generador generador;

  t_tablero tablero;
  std::int32_t num_filas = 0;
  std::int32_t num_columnas = 0;
  t_celda celda_origen;
  t_celda celda_destino;
  t_lista_enemigos lista_enemigos;
  std::uint8_t num_enemigos = 0;

  // Per cell [row][column], stored flat: see Celda.
  std::vector<double> ocultacion;
  std::vector<double> coste_salud;

  std::int32_t iteracion_actual = 0;
  std::int32_t hormiga_actual = 0;

  // The archive's cost pairs between iterations, saved with the run's files.
  t_traza traza;

  // Whether iteration i is to be made; if so, it is the one under way, told to whoever watches
  // the run. Every search's loop asks here before each iteration and once after the last, so a
  // run asked to stop ends at the next boundary, before anything of it is written. When the
  // trace is due after the i iterations done, `leer_archivo`(anotar) calls anotar(ff, fs) for
  // each point of the search's archive, in its order, and changes nothing.
  template <typename LeerArchivo>
  bool Iteracion(std::int32_t i, LeerArchivo&& leer_archivo) {
    if (parametros_.parar != nullptr && parametros_.parar->load()) throw t_ejecucion_detenida();
    if (traza.Toca(i, parametros_.num_iteraciones))
      leer_archivo([&](double ff, double fs) { traza.Anotar(i, ff, fs); });
    if (i >= parametros_.num_iteraciones) return false;
    iteracion_actual = i;
    if (parametros_.progreso != nullptr) parametros_.progreso->store(i);
    return true;
  }

  // Once the run's front is written to its solutions file: the trace's final block, under the
  // number of iterations made, `leer_guardado`(anotar) calling anotar(ff, fs) for each saved
  // point in the file's order. A run that saves nothing leaves the block without rows.
  template <typename LeerGuardado>
  void TrazarGuardado(LeerGuardado&& leer_guardado) {
    if (traza.cada <= 0) return;
    leer_guardado([&](double ff, double fs) {
      traza.Anotar(parametros_.num_iteraciones, ff, fs, t_etapa_traza::final);
    });
  }

  // The steps the terrain allows out of each cell never change during a run
  // (PrepararTablasRapidas). Cells already on the walking ant's path carry its walk number.
  std::vector<std::uint16_t> pasos_posibles;
  std::vector<std::uint32_t> visitada;
  std::uint32_t paseo_actual = 0;

  std::size_t Celda(std::int32_t fila, std::int32_t columna) const {
    return std::size_t(fila) * std::size_t(num_columnas) + std::size_t(columna);
  }
  // Move tables hold the six moves of each cell [row][column][slot], stored flat; a move is
  // named by its row offset + 1 (k) and column offset + 1 (l), which must reach a hex
  // neighbour of the cell (on the board or not).
  std::size_t Movimiento(std::int32_t fila, std::int32_t columna, std::int32_t k,
                         std::int32_t l) const {
    assert(HuecoMovimiento(columna, k, l) >= 0);
    return Celda(fila, columna) * movimientos_por_celda +
           std::size_t(HuecoMovimiento(columna, k, l));
  }
  // The move from cell a to its neighbour b.
  std::size_t Movimiento(const t_celda& a, const t_celda& b) const {
    return Movimiento(a.y, a.x, b.y - a.y + 1, b.x - a.x + 1);
  }

 private:
  t_parametros_gorv parametros_;
};

// Reads an archive of solutions with their ff and fs for the trace.
template <typename Frente>
auto LeerFrente(const Frente& frente) {
  return [&frente](auto&& anotar) {
    for (const auto& s : frente.soluciones) anotar(s.ff, s.fs);
  };
}

struct t_estado_gorv : t_base_busqueda {
  using t_base_busqueda::t_base_busqueda;

  std::vector<double> feromona_f;
  std::vector<double> feromona_s;
  std::vector<double> heuristica_f;
  std::vector<double> heuristica_s;

  float tau0_f = 0.0f;
  float tau0_s = 0.0f;
  // The start value of a search that keeps one pheromone table (monoGORV, MOACS).
  float tau0_unica = 0.0f;
  std::vector<t_hormiga> hormigas;
  t_frente_pareto frente_pareto;

  double mejor_ff = 0.0;
  double mejor_fs = 0.0;
  double mejor_r_ff = 0.0;
  double mejor_r_fs = 0.0;
  double mejor_s_ff = 0.0;
  double mejor_s_fs = 0.0;
  double media_ff = 0.0;
  double media_fs = 0.0;

  virtual ~t_estado_gorv() = default;
  // How local search and refinement evaluate a path: by its two costs, unless the search keeps
  // another cost.
  virtual void Evaluar(t_solucion& solucion, double salud_unidad, double recursos_unidad) const;
  // The cost pair the trace gives of a solution.
  virtual std::pair<double, double> CostesTrazados(const t_solucion& solucion) const {
    return {solucion.ff, solucion.fs};
  }

  // Speed-ups that give bit for bit the values the rules define, set up by
  // PrepararTablasRapidas: with constant lambda the heuristic powers of every move are fixed
  // for the run, and its pheromone powers are kept until their entry changes. One record per
  // move keeps what a candidate needs together in memory, which matters when the runs of a
  // series share the processor's caches. The records of a cell are made when an ant first
  // stands on it (PotenciasCelda), with the exponents of the run's lambda kept here, or copied
  // from the prepared map's powers when it has them.
  t_registros_celda<t_potencias_movimiento> potencias;
  long double exponente_hf = 0.0L;
  long double exponente_hs = 0.0L;
  const std::vector<t_potencias_heuristicas>* potencias_preparadas = nullptr;
};
