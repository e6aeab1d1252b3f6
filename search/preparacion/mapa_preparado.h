#pragma once
// A map set up once for many runs of the same map: what a run computes before its first
// iteration and without its seed (the board, its hidden values, health costs and steps, the
// heuristic tables and their fixed powers). The runs of a series or a study are handed one,
// read-only, from any number of threads, and copy from it what they would otherwise compute;
// the copies are the very values the run would have computed, so every file stays the same.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comun.h"

struct t_estado_gorv;
struct t_estado_gorv4;

class t_mapa_preparado {
 public:
  // One search whose runs will be handed the map, with the parameters of those runs (their
  // seeds and solutions files do not matter).
  struct t_uso {
    std::string id;
    t_parametros_gorv parametros;
  };

  // Sets the map up for every use, as their runs would. The uses must share the map file, the
  // radius and whether enemies are known, and hold no value their runs would refuse before
  // reading the map (std::invalid_argument otherwise). A map file that cannot be read throws
  // as the runs' own set-up would.
  t_mapa_preparado(const t_configuracion& configuracion, std::span<const t_uso> usos);
  // For the runs of one search.
  t_mapa_preparado(std::string_view id, const t_parametros_gorv& parametros,
                   const t_configuracion& configuracion);

  // Whether a run with these parameters and settings sets the map up as it was set up here:
  // the same map file, radius and known enemies, and the same settings bit for bit.
  bool Sirve(const t_parametros_gorv& parametros, const t_configuracion& configuracion) const;

  // What the run's own set-up of `fichero_mapa` ends with: its messages told to the run again,
  // the board and its per-cell tables copied into it. Every routine here throws
  // std::invalid_argument when the map does not serve the run (Sirve).
  t_preparacion CopiarBase(t_base_busqueda& b, const std::string& fichero_mapa) const;
  void CopiarPasos(t_base_busqueda& b) const;
  // Each false when the map was not set up for it: the run computes the tables itself.
  bool CopiarHeuristicas(t_estado_gorv& e) const;
  bool CopiarHeuristicaMono(t_estado_gorv& e) const;
  // GORV4's two are defined with it (gorv4_preparacion.cpp).
  bool CopiarHeuristicas4(t_estado_gorv4& e) const;
  // The fixed heuristic powers of every move for the run's lambda, read in place by the run
  // (never copied); null when the map was not set up for them, and for GORV4 with lambda per
  // ant, whose exponents carry no lambda.
  const std::vector<t_potencias_heuristicas>* PotenciasPreparadas(const t_estado_gorv& e) const;
  const std::vector<t_potencias_heuristicas4>* PotenciasPreparadas4(const t_estado_gorv4& e) const;

  // What the map holds, for the tests.
  t_preparacion preparacion() const { return preparacion_; }
  bool ConHeuristicas() const { return !heuristica_f_.empty(); }
  bool ConHeuristicaMono() const { return !heuristica_mono_.empty(); }
  bool ConHeuristicas4() const { return !heuristicas4_[0].empty(); }
  std::size_t NumPotencias() const { return potencias_.size(); }
  std::size_t NumPotencias4() const { return potencias4_.size(); }

 private:
  struct t_potencias_lambda {
    float lambda;
    std::vector<t_potencias_heuristicas> tabla;
  };
  struct t_potencias4_lambda {
    float lambda;
    std::vector<t_potencias_heuristicas4> tabla;
  };
  // The table of `lista` made for `lambda`, told by its bits; null when none is.
  template <typename Lista>
  static auto TablaDeLambda(const Lista& lista, float lambda) -> decltype(&lista.front().tabla) {
    for (const auto& p : lista)
      if (std::bit_cast<std::uint32_t>(p.lambda) == std::bit_cast<std::uint32_t>(lambda))
        return &p.tabla;
    return nullptr;
  }

  void PrepararUso(const t_uso& uso, t_estado_gorv& e);
  // GORV4's tables and, when `potencias`, their powers for the run's lambda; defined with
  // GORV4 (gorv4_preparacion.cpp), so that the prepared map needs none of its headers.
  void PrepararUso4(const t_parametros_gorv& p, bool potencias);
  void Comprobar(const t_base_busqueda& b) const;

  t_configuracion configuracion_;
  std::string fichero_mapa_;
  std::int32_t radio_zvo_ = 0;
  bool enemigos_conocidos_ = true;

  t_preparacion preparacion_ = t_preparacion::rechazada;
  std::vector<std::string> mensajes_;  // what the set-up told, for a refused map
  t_tablero tablero_;
  std::int32_t num_filas_ = 0;
  std::int32_t num_columnas_ = 0;
  t_celda celda_origen_;
  t_celda celda_destino_;
  std::uint8_t num_enemigos_ = 0;
  std::vector<double> ocultacion_;
  std::vector<double> coste_salud_;
  std::vector<std::uint16_t> pasos_posibles_;

  // The bi-criteria tables, monoGORV's one and GORV4's four; empty when no use needs them.
  std::vector<double> heuristica_f_;
  std::vector<double> heuristica_s_;
  std::vector<double> heuristica_mono_;
  std::array<std::vector<double>, 4> heuristicas4_;
  // The fixed powers of each constant lambda the uses run with.
  std::vector<t_potencias_lambda> potencias_;
  std::vector<t_potencias4_lambda> potencias4_;
};

// The prepared maps of many runs: one per map file, radius, known enemies and settings, each
// serving every search noted for it.
class t_mapas_preparados {
 public:
  // A search whose runs will ask for their map.
  void Anotar(std::string_view id, const t_parametros_gorv& parametros,
              const t_configuracion& configuracion);
  // Sets up the maps noted. A map that cannot be set up is left out: its runs set it up
  // themselves and fail, or are refused, as they would on their own.
  void Preparar();
  // The map that serves a run with these parameters and settings; null when there is none.
  const t_mapa_preparado* Para(const t_parametros_gorv& parametros,
                               const t_configuracion& configuracion) const;

 private:
  struct t_grupo {
    t_configuracion configuracion;
    std::vector<t_mapa_preparado::t_uso> usos;
    std::unique_ptr<const t_mapa_preparado> mapa;
  };
  std::vector<t_grupo> grupos_;
};
