#include "colocacion.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <queue>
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

// A state holding only the board, its ends and the default budgets: enough for the walk's own
// steps (PasosPosibles) and its check of a path (CaminoPosible), with no line of sight worked out.
struct t_tablero_desnudo {
  MensajesGuardados mensajes;
  t_base_busqueda b;
  t_tablero_desnudo(const t_tablero& tablero, const t_configuracion& configuracion)
      : b(configuracion, mensajes) {
    b.tablero = tablero;
    b.num_filas = Filas(tablero);
    b.num_columnas = Columnas(tablero);
    if (const auto o = Buscar(tablero, contenido_origen))
      b.celda_origen = tablero[o->fila][o->columna];
    if (const auto d = Buscar(tablero, contenido_destino))
      b.celda_destino = tablero[d->fila][d->columna];
  }
  // The cells the walk may step to from `c`, as positions.
  template <typename Hacer>
  void Pasos(t_casilla c, Hacer&& hacer) const {
    const std::uint16_t pasos = PasosPosibles(b, b.tablero[c.fila][c.columna]);
    for (std::int32_t posicion = 0; posicion < 9; ++posicion)
      if ((pasos & (1u << posicion)) != 0)
        hacer(t_casilla{c.fila + posicion / 3 - 1, c.columna + posicion % 3 - 1});
  }
};

// The path from origin to target least in `primero` (then in `segundo`), each summed step by
// step as the walk sums it; empty when the target cannot be reached.
template <typename Coste1, typename Coste2>
t_camino MenorCamino(const t_tablero_desnudo& t, Coste1&& primero, Coste2&& segundo) {
  const t_base_busqueda& b = t.b;
  const std::size_t n = std::size_t(b.num_filas) * std::size_t(b.num_columnas);
  const auto indice = [&](t_casilla c) { return b.Celda(c.fila, c.columna); };
  const auto casilla = [&](std::size_t i) {
    return t_casilla{std::int32_t(i / std::size_t(b.num_columnas)),
                     std::int32_t(i % std::size_t(b.num_columnas))};
  };
  using t_costes = std::pair<double, double>;
  constexpr double infinito = std::numeric_limits<double>::infinity();
  std::vector<t_costes> mejor(n, {infinito, infinito});
  std::vector<std::size_t> anterior(n, n);
  using t_abierta = std::pair<t_costes, std::size_t>;
  std::priority_queue<t_abierta, std::vector<t_abierta>, std::greater<>> abiertas;
  const std::size_t origen = indice({b.celda_origen.y, b.celda_origen.x});
  const std::size_t destino = indice({b.celda_destino.y, b.celda_destino.x});
  mejor[origen] = {0.0, 0.0};
  abiertas.push({mejor[origen], origen});
  while (!abiertas.empty()) {
    // Not a structured binding: the lambda below captures them.
    const t_costes costes = abiertas.top().first;
    const std::size_t i = abiertas.top().second;
    abiertas.pop();
    if (costes != mejor[i]) continue;
    if (i == destino) break;
    const t_casilla c = casilla(i);
    const t_celda& actual = b.tablero[c.fila][c.columna];
    t.Pasos(c, [&](t_casilla s) {
      const t_celda& siguiente = b.tablero[s.fila][s.columna];
      const t_costes nuevos{costes.first + primero(actual, siguiente),
                            costes.second + segundo(actual, siguiente)};
      const std::size_t j = indice(s);
      if (!(nuevos < mejor[j])) return;
      mejor[j] = nuevos;
      anterior[j] = i;
      abiertas.push({nuevos, j});
    });
  }
  if (anterior[destino] == n) return {};
  t_camino camino;
  for (std::size_t i = destino; i != origen; i = anterior[i]) {
    const t_casilla c = casilla(i);
    camino.push_back(b.tablero[c.fila][c.columna]);
  }
  camino.push_back(b.celda_origen);
  return {camino.rbegin(), camino.rend()};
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
  const t_tablero_desnudo t(tablero, configuracion);
  const std::size_t columnas = std::size_t(t.b.num_columnas);
  const auto indice = [&](t_casilla c) { return std::size_t(c.fila) * columnas + c.columna; };
  std::vector<std::int64_t> anterior(std::size_t(t.b.num_filas) * columnas, -1);
  std::deque<t_casilla> cola{*origen};
  anterior[indice(*origen)] = std::int64_t(indice(*origen));
  while (!cola.empty() && anterior[indice(*destino)] < 0) {
    const t_casilla actual = cola.front();
    cola.pop_front();
    t.Pasos(actual, [&](t_casilla siguiente) {
      if (anterior[indice(siguiente)] >= 0) return;
      anterior[indice(siguiente)] = std::int64_t(indice(actual));
      cola.push_back(siguiente);
    });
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
  // Then the paths least in resources and least in health: the front is not empty when the
  // walk could take either (its own check, budgets and all), and empty when the least is beyond
  // its budget. Only what lies between needs the front itself, and its line of sight.
  {
    const t_tablero_desnudo t(tablero, configuracion);
    const t_camino por_recursos = MenorCamino(t, CosteRecursosPaso, CosteSaludPaso);
    if (CaminoPosible(t.b, por_recursos)) return true;
    const t_camino por_salud = MenorCamino(t, CosteSaludPaso, CosteRecursosPaso);
    if (CaminoPosible(t.b, por_salud)) return true;
    const std::int32_t ultimo = std::int32_t(por_recursos.size()) - 1;
    if (!(CosteRecursosTramo(por_recursos, 0, ultimo) < t.b.parametros().recursos_unidad) ||
        !(CosteSaludTramo(por_salud, 0, std::int32_t(por_salud.size()) - 1) <
          t.b.parametros().salud_unidad))
      return false;
  }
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
  // The cells that see a cell of the path: within the capability's box round each (a hex
  // distance never exceeds the row or column difference).
  const std::int32_t radio = configuracion.cap_adquisicion_enemigo;
  std::vector<bool> vigila(en_camino.size(), false);
  for (const t_casilla p : camino)
    for (std::int32_t f = std::max(0, p.fila - radio); f <= std::min(filas - 1, p.fila + radio);
         ++f)
      for (std::int32_t c = std::max(0, p.columna - radio);
           c <= std::min(columnas - 1, p.columna + radio); ++c)
        if (!vigila[std::size_t(f) * columnas + c] &&
            CeldaAlAlcance(Posicion(p), Posicion({f, c}), radio, filas, columnas))
          vigila[std::size_t(f) * columnas + c] = true;
  // Off the path itself, so that the path the enemies watch stays open.
  std::vector<t_casilla> candidatas;
  for (std::int32_t f = 0; f < filas; ++f)
    for (std::int32_t c = 0; c < columnas; ++c) {
      const std::size_t i = std::size_t(f) * columnas + c;
      if (vigila[i] && !en_camino[i] && Pasable(tablero, {f, c}) &&
          tablero[f][c].contenido == contenido_ninguno)
        candidatas.push_back({f, c});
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
