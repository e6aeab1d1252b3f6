// Set-up of a run: the search's own board and the per-cell and per-move tables.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/mman.h>

#include "bicriterio.h"
#include "fichero_mapa.h"
#include "flujo_memoria.h"
#include "geometria.h"
#include "mapa_preparado.h"
#include "por_filas.h"
#include "texto.h"
#include "vision.h"

namespace {

// The height an origin or target keeps while the map has shown none.
inline constexpr std::int32_t altura_sin_celda = 2147483647;
// Both ends are allowed: -1000 and 1000 pass FaltaCelda, 1001 does not.
inline constexpr std::int32_t altura_maxima_pintada = 1000;

std::string Posicion(std::int32_t fila, std::int32_t columna) {
  return "row " + std::to_string(fila) + ", column " + std::to_string(columna);
}

}  // namespace

// The order of steps matters: loading fills the counts and the two end cells, the checks then vet
// them, and only a vetted board reaches the tables. A missing origin or destination returns
// without a message, which MapaListo shows later; the refusals made here have already shown
// theirs.
t_preparacion PrepararBase(t_base_busqueda& b, const std::string& fichero_mapa) {
  if (const t_mapa_preparado* preparado = b.parametros().preparado)
    return preparado->CopiarBase(b, fichero_mapa);
  if (!CargarMapaBusqueda(b, fichero_mapa)) return t_preparacion::rechazada;
  if (b.celda_origen.altura == altura_sin_celda || b.celda_destino.altura == altura_sin_celda)
    return t_preparacion::sin_origen_o_destino;
  if (!ComprobarMapaPintado(b, fichero_mapa)) return t_preparacion::rechazada;
  // This has to wait for the load, which sets num_enemigos. With no known enemy the hidden value
  // of a cell is a share of the cells around it, and a radius of 0 would leave no cell to count.
  // The count is also 0 when enemigos_conocidos is off, whatever the map holds.
  if (b.num_enemigos == 0 && b.parametros().radio_zvo < 1) {
    b.mensajes.show("The Visible/Hidden Area radius is " +
                    std::to_string(b.parametros().radio_zvo) +
                    ": with no known enemy in the map it must be at least 1.");
    return t_preparacion::rechazada;
  }
  // Must follow CargarMapaBusqueda, which sizes ocultacion and fills lista_enemigos; this call
  // empties that list when it ends.
  CalcularOcultacion(b);
  CalcularCosteSalud(b);
  return t_preparacion::lista;
}

// Goes from the base to the move tables and then to the heuristics. ReservarTablas needs the
// board's size, and CalcularHeuristicas reads ocultacion and coste_salud, so neither can move up.
// When the base is not ready, the move tables are left as they were.
t_preparacion PrepararBusqueda(t_estado_gorv& e, const std::string& fichero_mapa) {
  const t_preparacion preparacion = PrepararBase(e, fichero_mapa);
  if (preparacion != t_preparacion::lista) return preparacion;
  ReservarTablas(e);
  const t_mapa_preparado* preparado = e.parametros().preparado;
  // Heuristics are worked out here only if there is no prepared map or it reports that it copied
  // none.
  if (preparado != nullptr && preparado->CopiarHeuristicas(e)) return t_preparacion::lista;
  CalcularHeuristicas(e);
  return t_preparacion::lista;
}

// Turns the three outcomes into yes or no, and speaks only for the one outcome that PrepararBase
// leaves without a message.
bool MapaListo(t_base_busqueda& b, t_preparacion preparacion) {
  if (preparacion == t_preparacion::sin_origen_o_destino)
    b.mensajes.show("There is no Origin or Destination Point in the Map saved in the File");
  return preparacion == t_preparacion::lista;
}

bool CargarMapaBusqueda(t_base_busqueda& b, const std::string& fichero_mapa) {
  // Set before reading, so that a state used for an earlier map cannot pass off its old origin or
  // destination as found in this one.
  b.celda_origen.altura = altura_sin_celda;
  b.celda_destino.altura = altura_sin_celda;
  t_mapa mapa;
  // Bytes held in memory take precedence over the file; the file name is handed to LeerMapa in
  // both cases.
  if (const std::optional<std::string_view>& bytes = b.parametros().bytes_mapa) {
    FlujoMemoria entrada(*bytes);
    mapa = LeerMapa(entrada, fichero_mapa, t_celda{});
  } else {
    mapa = LeerMapa(fichero_mapa, t_celda{});
  }
  b.num_columnas = mapa.num_columnas;
  b.num_filas = mapa.num_filas;
  // Widened before multiplying: 70000 by 70000 cells is 4,900,000,000, more than 32 bits hold.
  const std::size_t celdas = std::size_t(b.num_filas) * std::size_t(b.num_columnas);
  b.tablero = std::move(mapa.tablero);
  b.ocultacion.assign(celdas, 0.0);
  b.coste_salud.assign(celdas, 0.0);
  b.visitada.assign(celdas, 0);
  b.paseo_actual = 0;
  b.num_enemigos = 0;
  b.lista_enemigos.clear();
  std::size_t enemigos = 0;
  for (const auto& fila : b.tablero) {
    for (const t_celda& celda : fila) {
      // The whole cell is copied, so its painted height replaces the mark set above, which is how
      // PrepararBase knows it was found. If several cells claim to be the origin, the last in row
      // order wins; the same goes for the destination.
      if (celda.contenido == contenido_origen) b.celda_origen = celda;
      if (celda.contenido == contenido_destino) b.celda_destino = celda;
      if (b.parametros().enemigos_conocidos && celda.contenido == contenido_enemigo) {
        // Counting goes on past the limit so that the message can give the true total: with 300
        // enemies the list stops at 255 and the message says 300.
        ++enemigos;
        if (enemigos <= 255) b.lista_enemigos.push_back(celda);
      }
    }
  }
  // The count is a byte: refuse rather than wrap.
  if (enemigos > 255) {
    b.mensajes.show("The map in the file '" + fichero_mapa + "' has " + std::to_string(enemigos) +
                    " enemies: a search can know at most 255.");
    return false;
  }
  b.num_enemigos = std::uint8_t(enemigos);
  return true;
}

namespace {

// 4 MiB, that is 524,288 doubles of 8 bytes.
constexpr std::size_t tabla_grande = std::size_t(4) << 20;

// Leaves the table with `entradas` zeros. Emptying it first means that reserve has no old values
// to move and that resize writes every entry. For a large table, reserve obtains the storage
// without writing to it, so the advice on page size can come before the zeros first touch new
// pages.
void ReservarTabla(std::vector<double>& tabla, std::size_t entradas) {
  tabla = {};
  tabla.reserve(entradas);
  if (entradas * sizeof(double) < tabla_grande) {
    tabla.resize(entradas);
    return;
  }
#ifdef MADV_HUGEPAGE
  // Only whole pages inside the table; a refusal leaves ordinary pages, the same values.
  constexpr std::size_t pagina = 4096;
  // madvise demands a start on a page boundary, so the start is rounded up and the end down, which
  // keeps the advice off neighbouring memory. A table of 4,194,304 bytes at address 4112 ends at
  // 4,198,416; the advised range is 8192 to 4,198,400.
  const std::uintptr_t inicio =
      (reinterpret_cast<std::uintptr_t>(tabla.data()) + pagina - 1) & ~std::uintptr_t(pagina - 1);
  const std::uintptr_t fin =
      (reinterpret_cast<std::uintptr_t>(tabla.data()) + entradas * sizeof(double)) &
      ~std::uintptr_t(pagina - 1);
  if (fin > inicio) madvise(reinterpret_cast<void*>(inicio), fin - inicio, MADV_HUGEPAGE);
#endif
  tabla.resize(entradas);
}

}  // namespace

// Gives every listed table the same number of zeroed entries. All are complete on return, because
// the jthread objects join as `hilos` is destroyed.
void ReservarTablasMovimientos(std::initializer_list<std::vector<double>*> tablas,
                               std::size_t entradas) {
  if (entradas * sizeof(double) < tabla_grande || tablas.size() < 2) {
    for (std::vector<double>* tabla : tablas) ReservarTabla(*tabla, entradas);
    return;
  }
  // Each large table on a thread of its own: the system clears their pages side by side.
  std::vector<std::jthread> hilos;
  // Declared outside the try block so that it still marks the first table without a thread if
  // starting one fails. With four tables and a failure at the third, two are made on threads and
  // the last two here.
  auto tabla = tablas.begin();
  try {
    // The last table is left for the calling thread, which would otherwise sit idle. Looking one
    // ahead needs a list that is not empty, which the size test above ensures. The lambda copies
    // the pointer because `tabla` moves on while the thread runs.
    for (; std::next(tabla) != tablas.end(); ++tabla)
      hilos.emplace_back([t = *tabla, entradas] { ReservarTabla(*t, entradas); });
  } catch (const std::system_error&) {
    // Fewer threads than tables: this one makes the rest.
  }
  for (; tabla != tablas.end(); ++tabla) ReservarTabla(**tabla, entradas);
}

// Sizes the four move tables by rows times columns times movimientos_por_celda and sets them to
// zero, so the pheromone of an earlier run does not carry over. It must come after the board is
// loaded, since the size is read from it.
void ReservarTablas(t_estado_gorv& e) {
  const std::size_t movimientos =
      std::size_t(e.num_filas) * std::size_t(e.num_columnas) * movimientos_por_celda;
  for (std::vector<double>* tabla :
       {&e.feromona_f, &e.feromona_s, &e.heuristica_f, &e.heuristica_s})
    ReservarTabla(*tabla, movimientos);
  // A search that takes the ants had a negative count refused; GreedyMO walks no colony and
  // keeps the window's count for its report name alone, whatever it is.
  e.hormigas.assign(std::size_t(std::max(e.parametros().num_hormigas, 0)), t_hormiga{});
  e.frente_pareto = t_frente_pareto{};
}

// Empties the containers but leaves num_filas, num_columnas and num_enemigos as they were. The
// functions that index tablero by those sizes must not be called again until a map has been
// prepared.
void LiberarTablasBase(t_base_busqueda& b) {
  b.tablero = {};
  b.ocultacion = {};
  b.coste_salud = {};
  b.lista_enemigos = {};
  b.pasos_posibles = {};
  b.visitada = {};
}

void LiberarTablas(t_estado_gorv& e) {
  LiberarTablasBase(e);
  e.hormigas = {};
  e.feromona_f = {};
  e.feromona_s = {};
  e.heuristica_f = {};
  e.heuristica_s = {};
  e.frente_pareto.soluciones = {};  // the count stays: it is the run's result
  e.potencias = {};
}

namespace {

// Why a cell of a map read from a file cannot be searched, or nothing: the first field out of
// its range names the fault, so that a file that is no map is not called "unpainted".
std::string FaltaCelda(const t_celda& c, std::int32_t fila, std::int32_t columna) {
  // Comes before the other tests, so a cell with the empty height is reported as unpainted
  // whatever its other fields hold.
  if (c.altura == altura_vacia)
    return "has an unpainted cell at " + Posicion(fila, columna) +
           ": paint every cell before searching.";
  const std::string celda = "has a cell at " + Posicion(fila, columna);
  // x is the column and y the row. The heuristics look up their tables by a cell's own y and x, so
  // a cell that misstates its place would be given another cell's values.
  if (c.x != columna || c.y != fila)
    return celda + " that says it lies at " + Posicion(c.y, c.x) +
           ": its cells are out of place (is it a map file?).";
  // Widened first because the absolute value of -2147483648 does not fit in 32 bits.
  if (std::abs(std::int64_t(c.altura)) > altura_maxima_pintada)
    return celda + " of height " + std::to_string(c.altura) + ", outside -" +
           std::to_string(altura_maxima_pintada) + " .. " + std::to_string(altura_maxima_pintada) +
           ".";
  const std::pair<const char*, double> costes[] = {
      {"lethality", c.letalidad}, {"d0", c.d0}, {"r0", c.r0}};
  // Precedes the range tests because comparisons with NaN are false: `c.d0 < 0.0` alone would let
  // a NaN through.
  for (const auto& [nombre, valor] : costes)
    if (!std::isfinite(valor))
      return celda + " whose " + nombre + " is " + FormatoGeneral(valor) + ", not a finite number.";
  if (!(c.letalidad >= 0.0 && c.letalidad <= 100.0))
    return celda + " of lethality " + FormatoGeneral(c.letalidad) +
           ", outside 0 .. 100 (a percentage).";
  // Zero passes here for both costs; r0 has a stricter test below for cells that can be entered.
  if (c.d0 < 0.0 || c.r0 < 0.0)
    return celda + " with a negative cost (d0 = " + FormatoGeneral(c.d0) +
           ", r0 = " + FormatoGeneral(c.r0) + "): paint it again before searching.";
  // Cells a path enters must cost something to enter, or the heuristic divides by zero.
  const bool transitable = c.tipo != tipo_obstaculo && c.contenido != contenido_enemigo;
  // With negatives already refused, this catches r0 = 0. An obstacle or an enemy cell may have it,
  // since MovimientoLegal lets no move touch them.
  if (transitable && !(c.r0 > 0.0))
    return celda + " with impossible costs (r0 = " + FormatoGeneral(c.r0) +
           "): paint it again before searching.";
  return "";
}

}  // namespace

// Scans by rows and stops at the first faulty cell, so a bad map gives one message, not one for
// each cell.
bool ComprobarMapaPintado(t_base_busqueda& e, const std::string& fichero_mapa) {
  for (std::int32_t fila = 0; fila < e.num_filas; ++fila)
    for (std::int32_t columna = 0; columna < e.num_columnas; ++columna)
      if (const std::string falta = FaltaCelda(e.tablero[fila][columna], fila, columna);
          !falta.empty()) {
        e.mensajes.show("The map in the file '" + fichero_mapa + "' " + falta);
        return false;
      }
  return true;
}

namespace {

// Counts the cells within `radio` of the centre, the centre itself left out, and how many of them
// EsVisible accepts. The profile comes from the caller so that one object can serve many calls;
// threads must not share it.
t_fraccion_oculta FraccionOcultaCon(const t_celda& centro, std::int32_t radio,
                                    const t_tablero& tablero, std::int32_t num_filas,
                                    std::int32_t num_columnas, const t_configuracion& configuracion,
                                    t_alt_max_VO& perfil) {
  std::int32_t visitadas = 0;
  std::int32_t visibles = 0;
  // The square around the centre is cut to the board: row 1 with radius 3 on 10 rows scans rows 0
  // to 4. The hexagonal distance then drops the corners that lie too far away.
  const std::int32_t fila_min = std::max(0, centro.y - radio);
  const std::int32_t fila_max = std::min(num_filas - 1, centro.y + radio);
  const std::int32_t columna_min = std::max(0, centro.x - radio);
  const std::int32_t columna_max = std::min(num_columnas - 1, centro.x + radio);
  for (std::int32_t fila = fila_min; fila <= fila_max; ++fila) {
    for (std::int32_t columna = columna_min; columna <= columna_max; ++columna) {
      const t_celda& p = tablero[fila][columna];
      if (MismaPosicion(p, centro) || DistanciaHexagonal(centro, p) > radio) continue;
      ++visitadas;
      if (EsVisible(p, centro, tablero, num_filas - 1, num_columnas - 1, configuracion, perfil))
        ++visibles;
    }
  }
  // Happens with a radius below 1 or a board of one cell; dividing would be 0/0.
  if (visitadas == 0) return {};
  // The hidden share comes first and the two add up to 1: of 18 cells with 12 visible, 6/18 are
  // hidden and 12/18 visible.
  return {double(visitadas - visibles) / double(visitadas), double(visibles) / double(visitadas)};
}

// Gives 0 to cells that cannot be entered. With known enemies the answer is all or nothing: 0 as
// soon as one of them sees the cell, 1 if none does. Without them it is the hidden share of the
// surroundings, anywhere from 0 to 1.
double ValorOcultacion(const t_base_busqueda& e, const t_celda& celda, t_alt_max_VO& perfil) {
  if (celda.tipo == tipo_obstaculo || celda.contenido == contenido_enemigo) return 0.0;
  if (e.num_enemigos == 0)
    return FraccionOcultaCon(celda, e.parametros().radio_zvo, e.tablero, e.num_filas,
                             e.num_columnas, e.configuracion, perfil)
        .oculta;
  for (const t_celda& enemigo : e.lista_enemigos)
    if (EsVisible(celda, enemigo, e.tablero, e.num_filas - 1, e.num_columnas - 1, e.configuracion,
                  perfil))
      return 0.0;
  return 1.0;
}

// Below this many sight lines starting threads costs more than it saves.
inline constexpr std::int64_t lineas_minimas_en_paralelo = 100000;

// An upper estimate, used only to choose the number of threads. A 100 by 100 board with radius 5
// gives a side of 11, so 121 lines a cell and 1,210,000 in all, enough for threads; 30 by 30 with
// 3 enemies gives 2700, which stays on one.
std::int64_t LineasVision(const t_base_busqueda& e) {
  const std::int64_t celdas = std::int64_t(e.num_filas) * e.num_columnas;
  if (e.num_enemigos > 0) return celdas * e.num_enemigos;
  // The side is capped before it is squared, as the square of the largest radius's side would
  // overflow 64 bits.
  const std::int64_t lado = std::min<std::int64_t>(
      2 * std::int64_t(std::max(e.parametros().radio_zvo, 0)) + 1, e.num_filas + e.num_columnas);
  return celdas * std::min(lado * lado, celdas);
}

}  // namespace

t_fraccion_oculta FraccionOculta(const t_celda& centro, std::int32_t radio,
                                 const t_tablero& tablero, std::int32_t num_filas,
                                 std::int32_t num_columnas, const t_configuracion& configuracion) {
  t_alt_max_VO perfil;
  return FraccionOcultaCon(centro, radio, tablero, num_filas, num_columnas, configuracion, perfil);
}

void CalcularOcultacion(t_base_busqueda& e) {
  // hardware_concurrency may return 0 when the number is unknown.
  const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
  CalcularOcultacion(e, LineasVision(e) < lineas_minimas_en_paralelo ? 1u : nucleos);
}

// The outer lambda builds a row function that owns its profile, so workers with separate row
// functions share no scratch data. Each row writes only its own entries of ocultacion, which is
// why no lock is needed.
void CalcularOcultacion(t_base_busqueda& e, unsigned hilos) {
  RepartirFilas(e.num_filas, hilos, [&e] {
    return [&e, perfil = t_alt_max_VO{}](std::int32_t fila) mutable {
      for (std::int32_t columna = 0; columna < e.num_columnas; ++columna)
        e.ocultacion[e.Celda(fila, columna)] = ValorOcultacion(e, e.tablero[fila][columna], perfil);
    };
  });
  // The list has served its purpose, but num_enemigos keeps its value. Running this again with
  // known enemies needs the list filled anew, or no cell would count as seen.
  e.lista_enemigos = {};
}

void CalcularCosteSalud(t_base_busqueda& e) {
  for (std::int32_t fila = 0; fila < e.num_filas; ++fila)
    for (std::int32_t columna = 0; columna < e.num_columnas; ++columna) {
      const t_celda& celda = e.tablero[fila][columna];
      // The cell is passed as both ends of the step, so the table holds one value per cell, which
      // TerminoSalud reads for the cell being entered.
      e.coste_salud[e.Celda(fila, columna)] = CosteSaludPaso(celda, celda);
    }
}

// k and l are offsets raised by one: 0, 1 and 2 mean -1, 0 and +1. From row 4, column 7, k = 0 and
// l = 2 lead to row 3, column 8. The bounds are tested before the board is read.
bool MovimientoLegal(const t_base_busqueda& e, std::int32_t fila, std::int32_t columna,
                     std::int32_t k, std::int32_t l) {
  const std::int32_t fila2 = fila + k - 1;
  const std::int32_t columna2 = columna + l - 1;
  if (fila2 < 0 || fila2 >= e.num_filas || columna2 < 0 || columna2 >= e.num_columnas) return false;
  if (fila2 == fila && columna2 == columna) return false;
  if (!EsVecina(fila, columna, fila2, columna2, e.num_filas, e.num_columnas)) return false;
  const t_celda& a = e.tablero[fila][columna];
  const t_celda& b = e.tablero[fila2][columna2];
  // Both ends are tested, so an obstacle has no legal moves out either. Enemy cells are barred in
  // the same way, even when the search is not told of its enemies.
  if (a.tipo == tipo_obstaculo || b.tipo == tipo_obstaculo) return false;
  return a.contenido != contenido_enemigo && b.contenido != contenido_enemigo;
}

namespace {

// Does no bounds check: call it only once MovimientoLegal has accepted the move.
const t_celda& Destino(const t_estado_gorv& e, std::int32_t fila, std::int32_t columna,
                       std::int32_t k, std::int32_t l) {
  return e.tablero[fila + k - 1][columna + l - 1];
}

double TerminoRecursos(const t_estado_gorv& e, std::int32_t fila, std::int32_t columna,
                       const t_celda& b) {
  // The cheaper the step, the larger the term.
  return 1.0 / (CosteRecursosPaso(e.tablero[fila][columna], b) * double(factor_recursos));
}

double TerminoSalud(const t_estado_gorv& e, const t_celda& b) {
  const double coste = e.coste_salud[e.Celda(b.y, b.x)];
  // A cell without health cost would divide by zero, so it gets a fixed 2.0.
  return coste == 0.0 ? 2.0 : 1.0 / (coste * double(factor_salud));
}

// Pull towards the target; on the target itself the caller's value.
double TerminoDestino(const t_estado_gorv& e, const t_celda& b, double en_destino) {
  // The distance here is 0 and has no inverse. Elsewhere the term falls with distance: 4 away
  // gives 0.25.
  if (MismaPosicion(b, e.celda_destino)) return en_destino;
  return 1.0 / DistanciaEuclidea(b, e.celda_destino);
}

}  // namespace

// Weighs resources, nearness to the target and concealment, all with N1 weights. An illegal move
// returns before Destino could read outside the board.
double HeuristicaRapida(const t_estado_gorv& e, std::int32_t fila, std::int32_t columna,
                        std::int32_t k, std::int32_t l) {
  if (!MovimientoLegal(e, fila, columna, k, l)) return movimiento_ilegal;
  const t_celda& b = Destino(e, fila, columna, k, l);
  const t_configuracion& w = e.configuracion;
  return double(w.WEIGHT_N1_RESOURCES) * TerminoRecursos(e, fila, columna, b) +
         double(w.WEIGHT_N1_TARGET_DIST) * TerminoDestino(e, b, 2.0) +
         double(w.WEIGHT_N1_VISIB) * e.ocultacion[e.Celda(b.y, b.x)];
}

// Puts health in the place of resources, and takes the N2 weights for concealment and distance.
// Arriving at the target counts 1.0 here, against 2.0 in HeuristicaRapida.
double HeuristicaSegura(const t_estado_gorv& e, std::int32_t fila, std::int32_t columna,
                        std::int32_t k, std::int32_t l) {
  if (!MovimientoLegal(e, fila, columna, k, l)) return movimiento_ilegal;
  const t_celda& b = Destino(e, fila, columna, k, l);
  const t_configuracion& w = e.configuracion;
  return double(w.WEIGHT_N1_HEALTH) * TerminoSalud(e, b) +
         double(w.WEIGHT_N2_VISIB) * e.ocultacion[e.Celda(b.y, b.x)] +
         double(w.WEIGHT_N2_TARGET_DIST) * TerminoDestino(e, b, 1.0);
}

double HeuristicaMono(const t_estado_gorv& e, std::int32_t fila, std::int32_t columna,
                      std::int32_t k, std::int32_t l) {
  if (!MovimientoLegal(e, fila, columna, k, l)) return movimiento_ilegal;
  const t_celda& b = Destino(e, fila, columna, k, l);
  const t_configuracion& w = e.configuracion;
  // Both criteria weigh concealment and distance, so a single sum takes the mean of each pair:
  // weights 1 and 2 give 1.5. Resources and health belong to one criterion each and keep their
  // full weight.
  const double peso_ocultacion = (double(w.WEIGHT_N1_VISIB) + double(w.WEIGHT_N2_VISIB)) / 2.0;
  const double peso_destino =
      (double(w.WEIGHT_N1_TARGET_DIST) + double(w.WEIGHT_N2_TARGET_DIST)) / 2.0;
  return double(w.WEIGHT_N1_RESOURCES) * TerminoRecursos(e, fila, columna, b) +
         double(w.WEIGHT_N1_HEALTH) * TerminoSalud(e, b) +
         peso_ocultacion * e.ocultacion[e.Celda(b.y, b.x)] +
         peso_destino * TerminoDestino(e, b, 1.0);
}

// Fills both tables in one pass over the move slots. The tables must already have their size, and
// the concealment and health values must be final, since later changes to them are not picked up.
void CalcularHeuristicas(t_estado_gorv& e) {
  CadaHueco(e, [&e](std::int32_t fila, std::int32_t columna, std::int32_t k, std::int32_t l,
                    std::size_t m) {
    e.heuristica_f[m] = HeuristicaRapida(e, fila, columna, k, l);
    e.heuristica_s[m] = HeuristicaSegura(e, fila, columna, k, l);
  });
}

// Writes to heuristica_f, replacing the fast heuristic there, and leaves heuristica_s alone.
void CalcularHeuristicaMono(t_estado_gorv& e) {
  CadaHueco(e, [&e](std::int32_t fila, std::int32_t columna, std::int32_t k, std::int32_t l,
                    std::size_t m) { e.heuristica_f[m] = HeuristicaMono(e, fila, columna, k, l); });
}
