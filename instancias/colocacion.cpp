#include "colocacion.h"

#include <deque>
#include <exception>
#include <random>
#include <string>

#include "aleatorio.h"
#include "exacto.h"
#include "fichero_mapa.h"
#include "mensajes.h"
#include "movimientos_internos.h"

namespace {

std::int32_t Filas(const t_tablero& tablero) {
  return std::int32_t(tablero.size());
}
std::int32_t Columnas(const t_tablero& tablero) {
  return tablero.empty() ? 0 : std::int32_t(tablero.front().size());
}

t_celda Posicion(t_casilla c) {
  t_celda celda;
  celda.x = c.columna;
  celda.y = c.fila;
  return celda;
}

std::optional<t_casilla> Buscar(const t_tablero& tablero, std::uint8_t contenido) {
  for (std::int32_t f = 0; f < Filas(tablero); ++f)
    for (std::int32_t c = 0; c < Columnas(tablero); ++c)
      if (tablero[f][c].contenido == contenido) return t_casilla{f, c};
  return std::nullopt;
}

// The passable cell nearest `esquina`, ties by row then column, other than `salvo`.
std::optional<t_casilla> MasCercana(const t_tablero& tablero, t_casilla esquina,
                                    std::optional<t_casilla> salvo) {
  std::optional<t_casilla> mejor;
  std::int32_t distancia_mejor = 0;
  for (std::int32_t f = 0; f < Filas(tablero); ++f)
    for (std::int32_t c = 0; c < Columnas(tablero); ++c) {
      const t_casilla casilla{f, c};
      if (!Pasable(tablero, casilla) || casilla == salvo) continue;
      const std::int32_t d = DistanciaHexagonal(Posicion(casilla), Posicion(esquina));
      // Row-major order: the first of equal distance has the lower row, then column.
      if (!mejor || d < distancia_mejor) mejor = casilla, distancia_mejor = d;
    }
  return mejor;
}

}  // namespace

bool Pasable(const t_tablero& tablero, t_casilla c) {
  if (c.fila < 0 || c.fila >= Filas(tablero) || c.columna < 0 || c.columna >= Columnas(tablero))
    return false;
  const t_celda& celda = tablero[c.fila][c.columna];
  return celda.tipo != tipo_obstaculo && celda.contenido != contenido_enemigo;
}

std::optional<std::pair<t_casilla, t_casilla>> EsquinasPasables(const t_tablero& tablero) {
  const std::optional<t_casilla> arriba = MasCercana(tablero, {0, 0}, std::nullopt);
  if (!arriba) return std::nullopt;
  const std::optional<t_casilla> abajo =
      MasCercana(tablero, {Filas(tablero) - 1, Columnas(tablero) - 1}, std::nullopt);
  if (*abajo != *arriba) return std::pair{*arriba, *abajo};
  const std::optional<t_casilla> otra =
      MasCercana(tablero, {Filas(tablero) - 1, Columnas(tablero) - 1}, arriba);
  if (!otra) return std::nullopt;
  return std::pair{*arriba, *otra};
}

std::vector<t_casilla> CaminoMasCorto(const t_tablero& tablero,
                                      const t_configuracion& configuracion) {
  const std::optional<t_casilla> origen = Buscar(tablero, contenido_origen);
  const std::optional<t_casilla> destino = Buscar(tablero, contenido_destino);
  if (!origen || !destino) return {};
  // The steps are the walk's own (PasosPosibles), read over a bare state holding the board.
  MensajesGuardados mensajes;
  t_base_busqueda b(configuracion, mensajes);
  b.tablero = tablero;
  b.num_filas = Filas(tablero);
  b.num_columnas = Columnas(tablero);
  const std::size_t columnas = std::size_t(b.num_columnas);
  const auto indice = [&](t_casilla c) { return std::size_t(c.fila) * columnas + c.columna; };
  std::vector<std::int64_t> anterior(std::size_t(b.num_filas) * columnas, -1);
  std::deque<t_casilla> cola{*origen};
  anterior[indice(*origen)] = std::int64_t(indice(*origen));
  while (!cola.empty() && anterior[indice(*destino)] < 0) {
    const t_casilla actual = cola.front();
    cola.pop_front();
    const std::uint16_t pasos = PasosPosibles(b, b.tablero[actual.fila][actual.columna]);
    for (std::int32_t posicion = 0; posicion < 9; ++posicion) {
      if ((pasos & (1u << posicion)) == 0) continue;
      const t_casilla siguiente{actual.fila + posicion / 3 - 1, actual.columna + posicion % 3 - 1};
      if (anterior[indice(siguiente)] >= 0) continue;
      anterior[indice(siguiente)] = std::int64_t(indice(actual));
      cola.push_back(siguiente);
    }
  }
  if (anterior[indice(*destino)] < 0) return {};
  std::vector<t_casilla> camino{*destino};
  while (!(camino.back() == *origen)) {
    const auto i = std::size_t(anterior[indice(camino.back())]);
    camino.push_back({std::int32_t(i / columnas), std::int32_t(i % columnas)});
  }
  return {camino.rbegin(), camino.rend()};
}

bool Conectados(const t_tablero& tablero, const t_configuracion& configuracion) {
  // Cheap first: without a path of any length there is no front to look for.
  if (CaminoMasCorto(tablero, configuracion).empty()) return false;
  // The board as its file would hold it, set up as `gorv-cli exact` sets that file up.
  const std::string bytes = BytesMapa(tablero, Filas(tablero), Columnas(tablero));
  t_parametros_gorv p;
  p.fichero_mapa = "board";
  p.bytes_mapa = bytes;
  p.radio_zvo = configuracion.cap_adquisicion_unidad;
  MensajesGuardados mensajes;
  t_base_busqueda b(configuracion, mensajes);
  try {
    if (!PrepararMapaExacto(b, p)) return false;
  } catch (const std::exception&) {
    return false;
  }
  const t_frente_exacto frente = BuscarFrenteExacto(b);
  return frente.estado == t_estado_exacto::completo && !frente.soluciones.empty();
}

int ColocarEnemigos(t_tablero& tablero, int enemigos, std::uint64_t semilla,
                    const t_configuracion& configuracion) {
  const std::vector<t_casilla> camino = CaminoMasCorto(tablero, configuracion);
  if (camino.empty() || enemigos <= 0) return 0;
  const std::int32_t filas = Filas(tablero), columnas = Columnas(tablero);
  std::vector<bool> en_camino(std::size_t(filas) * std::size_t(columnas), false);
  for (const t_casilla c : camino) en_camino[std::size_t(c.fila) * columnas + c.columna] = true;
  // Off the path itself, so that the path the enemies watch stays open.
  std::vector<t_casilla> candidatas;
  for (std::int32_t f = 0; f < filas; ++f)
    for (std::int32_t c = 0; c < columnas; ++c) {
      const t_casilla casilla{f, c};
      if (!Pasable(tablero, casilla) || tablero[f][c].contenido != contenido_ninguno ||
          en_camino[std::size_t(f) * columnas + c])
        continue;
      for (const t_casilla p : camino)
        if (CeldaAlAlcance(Posicion(p), Posicion(casilla), configuracion.cap_adquisicion_enemigo,
                           filas, columnas)) {
          candidatas.push_back(casilla);
          break;
        }
    }
  std::mt19937_64 generador(semilla);
  const int n = int(std::min<std::size_t>(std::size_t(enemigos), candidatas.size()));
  for (int k = 0; k < n; ++k) {
    // A partial shuffle: the first k candidates are the ones drawn.
    const std::size_t j = std::size_t(k) + std::size_t(Uniforme(generador, candidatas.size() - k));
    std::swap(candidatas[std::size_t(k)], candidatas[j]);
    const t_casilla e = candidatas[std::size_t(k)];
    const t_celda& celda = tablero[e.fila][e.columna];
    tablero[e.fila][e.columna] =
        CeldaPintada(e.fila, e.columna, celda.tipo, celda.altura, contenido_enemigo);
  }
  return n;
}
