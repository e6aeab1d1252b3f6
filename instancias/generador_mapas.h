#pragma once
// Random families of maps: a map made from a few parameters and a seed, the same bytes for the
// same parameters on every build and machine, always with an origin and a target that are
// joined (Conectados) and enemies that watch a shortest path (ColocarEnemigos).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "colocacion.h"
#include "configuracion.h"
#include "simulador.h"

enum class t_relieve { llano, colinas, crestas };

struct t_opciones_mapa {
  std::int32_t filas = 0;
  std::int32_t columnas = 0;
  std::uint64_t semilla = 1;
  std::int32_t enemigos = 0;
  std::int32_t impactos = 0;
  // Percent of the cells, drawn cell by cell; the rest is normal ground.
  std::int32_t obstaculos = 10;
  std::int32_t bosque = 15;
  std::int32_t agua = 10;
  t_relieve relieve = t_relieve::llano;
  // Of each impact cell, drawn evenly between the two (percent).
  double letalidad_min = 10.0;
  double letalidad_max = 50.0;
  // Both or neither; neither: the passable cells nearest the top-left and bottom-right corners.
  std::optional<t_casilla> origen;
  std::optional<t_casilla> destino;
};

// An option of a made map, as `make-map` takes it (--clave) and a study's `generate` table does.
struct t_clave_mapa {
  const char* clave;
  const char* forma;  // what its text is, for the help
  const char* ayuda;
};
const std::vector<t_clave_mapa>& ClavesOpcionesMapa();

// Sets the option `clave` from its text ("12", "hills", "10:50", "3,4", "true" for corners).
// std::invalid_argument saying what the option takes, without its name, when the text is not
// one of its values; std::out_of_range for an unknown option.
void AsignarOpcionMapa(t_opciones_mapa& opciones, std::string_view clave, std::string_view texto);

// The whole set checked: sizes (2 .. the map reader's limits), percentages adding up to at
// most 100, a lethality range within 0 .. 100, origin and target both given and on the board.
// std::invalid_argument naming the option(s) at fault.
void ComprobarOpcionesMapa(const t_opciones_mapa& opciones);

struct t_mapa_generado {
  t_tablero tablero;
  std::int32_t num_filas = 0;
  std::int32_t num_columnas = 0;
  int intentos = 0;  // boards drawn until one was joined; the last is the map
  t_casilla origen;
  t_casilla destino;
};

// No board of the seed's first `max_intentos_mapa` sub-seeds was joined.
class ErrorMapaNoConectado : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
inline constexpr int max_intentos_mapa = 100;

// Draws boards from the seed's sub-seeds 0, 1, 2, ... until one has every enemy placed and
// its origin and target joined. Throws std::invalid_argument (ComprobarOpcionesMapa) or
// ErrorMapaNoConectado.
t_mapa_generado GenerarMapa(const t_opciones_mapa& opciones,
                            const t_configuracion& configuracion = {});
