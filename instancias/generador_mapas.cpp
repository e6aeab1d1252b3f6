/*
 * Turns option texts into a checked set of options and draws boards from a seed until one is
 * usable. AsignarOpcionMapa stores one value at a time, ComprobarOpcionesMapa judges them
 * together, and GenerarMapa runs that check first. Each try then draws relief and terrain, marks
 * origin and target, adds impacts and enemies, and tests the path. The steps of a try share one
 * generator, so the number and order of draws are part of the result: an added, dropped or moved
 * draw changes the map a seed gives.
 */
#include "generador_mapas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

#include "aleatorio.h"
#include "fichero_mapa.h"

namespace {

// The whole text must be the number: from_chars stops at the x of "12x", so fin falls short of the
// end and the text is refused. Empty text, a leading space or plus sign, and a value too big for T
// are refused too, as is a minus sign when T is unsigned.
template <typename T>
T Entero(std::string_view texto, T minimo, T maximo) {
  T valor{};
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (error != std::errc() || fin != texto.data() + texto.size() || valor < minimo ||
      valor > maximo)
    throw std::invalid_argument("expected a whole number from " + std::to_string(minimo) + " to " +
                                std::to_string(maximo) + ", not '" + std::string(texto) + "'");
  return valor;
}

// The caller brings the message, since here the number is one part of a longer text. from_chars
// reads "inf" and "nan" as numbers, hence the test for a finite value.
double Real(std::string_view texto, const std::string& que) {
  double valor = 0.0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (error != std::errc() || fin != texto.data() + texto.size() || !std::isfinite(valor))
    throw std::invalid_argument(que);
  return valor;
}

// "X,Y": column, then row, as cells are shown.
t_casilla Casilla(std::string_view texto) {
  const std::string que = "expected X,Y (column, row, from 0), not '" + std::string(texto) + "'";
  const std::size_t coma = texto.find(',');
  if (coma == std::string_view::npos) throw std::invalid_argument(que);
  try {
    // "3,4" gives column 3, row 4, stored row first. The limits are those of the largest map,
    // because the size of this one may not be set yet; ComprobarOpcionesMapa compares the cell
    // with the real board. A second comma stays in the row's text and makes it fail.
    return {Entero<std::int32_t>(texto.substr(coma + 1), 0, max_filas_mapa - 1),
            Entero<std::int32_t>(texto.substr(0, coma), 0, max_columnas_mapa - 1)};
  } catch (const std::invalid_argument&) {
    // Entero's message speaks of one number; this one shows the form of the pair and the whole
    // text.
    throw std::invalid_argument(que);
  }
}

std::string Texto(t_casilla c) {
  return std::to_string(c.columna) + "," + std::to_string(c.fila);
}

// Floor division, for interpolated heights below zero.
std::int64_t DivisionAbajo(std::int64_t a, std::int64_t b) {
  // C++ division drops the fraction towards zero, so one is taken off when there is a remainder
  // and the signs differ: -7 / 2 is -3 with remainder -1, which becomes -4. b must not be zero.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Heights -3 .. 3. Integers only, so no mathematics library can change a level.
std::vector<std::vector<std::int32_t>> Relieve(t_relieve relieve, std::int32_t filas,
                                               std::int32_t columnas, std::mt19937_64& g) {
  // Flat relief keeps these zeros and takes no draw from g.
  std::vector<std::vector<std::int32_t>> alturas(
      std::size_t(filas), std::vector<std::int32_t>(std::size_t(columnas), 0));
  if (relieve == t_relieve::colinas) {
    // Levels drawn on a coarse lattice and blended between its points: slopes rarely steeper
    // than the unit climbs.
    constexpr std::int64_t lado = 6;
    // Each cell reads lattice points i and i + 1, so one point past the last cell's is needed: 7
    // rows give 7 / 6 + 2 = 3 points, and row 6 reads points 1 and 2.
    const std::size_t fl = std::size_t(filas / lado + 2), cl = std::size_t(columnas / lado + 2);
    std::vector<std::int64_t> red(fl * cl);
    for (std::int64_t& h : red) h = std::int64_t(Uniforme(g, 7)) - 3;
    for (std::int32_t f = 0; f < filas; ++f)
      for (std::int32_t c = 0; c < columnas; ++c) {
        const std::size_t i = std::size_t(f / lado), j = std::size_t(c / lado);
        const std::int64_t df = f % lado, dc = c % lado;
        // The four weights add up to lado * lado = 36, so suma is 36 times the blended height. On
        // a lattice row (df = 0), with 3 on the left, 0 on the right and dc = 2, suma is 3 * 6 * 4
        // = 72, and (144 + 36) / 72 gives level 2. Below zero the floor matters: suma -60 gives
        // -84 / 72, level -2, where plain division would give -1.
        const std::int64_t suma =
            red[i * cl + j] * (lado - df) * (lado - dc) + red[i * cl + j + 1] * (lado - df) * dc +
            red[(i + 1) * cl + j] * df * (lado - dc) + red[(i + 1) * cl + j + 1] * df * dc;
        // To the nearest level (halves up).
        alturas[f][c] = std::int32_t(DivisionAbajo(2 * suma + lado * lado, 2 * lado * lado));
      }
  } else if (relieve == t_relieve::crestas) {
    // Parallel ridges across the board, a triangle wave along a drawn direction: their flanks
    // are often too steep to climb, so crossings must be found.
    std::int64_t a = 0, b = 0;
    // With both at zero the wave would have the same phase in every cell and the board would have
    // no ridges, so the pair is drawn again.
    while (a == 0 && b == 0) {
      a = std::int64_t(Uniforme(g, 5)) - 2;
      b = std::int64_t(Uniforme(g, 5)) - 2;
    }
    const std::int64_t periodo = 10 + std::int64_t(Uniforme(g, 7));
    for (std::int32_t f = 0; f < filas; ++f)
      for (std::int32_t c = 0; c < columnas; ++c) {
        // The remainder of a negative number is negative in C++, so the period is added and the
        // remainder taken again: -3 with period 10 becomes 7.
        const std::int64_t t = ((a * f + b * c) % periodo + periodo) % periodo;
        const std::int64_t onda = std::abs(2 * t - periodo);  // 0 .. periodo
        // Adding half a period rounds to the nearest level. With period 10, t = 0 gives onda 10
        // and height 3 - 65 / 10 = -3, t = 2 gives onda 6 and height -1, and t = 5 gives onda 0
        // and height 3.
        alturas[f][c] = std::int32_t(3 - (6 * onda + periodo / 2) / periodo);
      }
  }
  return alturas;
}

// The relief is drawn whole before any terrain, then each cell takes one draw in row order,
// whatever the percentages are.
t_tablero Dibujar(const t_opciones_mapa& o, std::mt19937_64& g) {
  const auto alturas = Relieve(o.relieve, o.filas, o.columnas, g);
  t_tablero tablero(std::size_t(o.filas), std::vector<t_celda>(std::size_t(o.columnas)));
  for (std::int32_t f = 0; f < o.filas; ++f)
    for (std::int32_t c = 0; c < o.columnas; ++c) {
      // One number from 0 to 99 chooses the type by running totals. With the default percentages 0
      // to 9 is an obstacle, 10 to 19 water, 20 to 34 forest and the rest normal ground. The
      // totals must not pass 100, or the later types would get less than their share.
      const std::int32_t u = std::int32_t(Uniforme(g, 100));
      std::uint8_t tipo = tipo_normal;
      if (u < o.obstaculos)
        tipo = tipo_obstaculo;
      else if (u < o.obstaculos + o.agua)
        tipo = tipo_agua;
      else if (u < o.obstaculos + o.agua + o.bosque)
        tipo = tipo_bosque;
      tablero[f][c] = CeldaPintada(f, c, tipo, alturas[f][c]);
    }
  return tablero;
}

// The cell is built anew, so its height and terrain have to be handed over along with the new
// role.
void Marcar(t_tablero& tablero, t_casilla c, std::uint8_t contenido) {
  t_celda& celda = tablero[c.fila][c.columna];
  // A role given on an obstacle makes it ground: the unit must stand there.
  const std::uint8_t tipo = celda.tipo == tipo_obstaculo ? std::uint8_t(tipo_normal) : celda.tipo;
  celda = CeldaPintada(c.fila, c.columna, tipo, celda.altura, contenido);
}

// Runs after the origin and target are marked: the test for empty contents is what keeps impacts
// off them.
void PonerImpactos(t_tablero& tablero, const t_opciones_mapa& o, std::mt19937_64& g) {
  std::vector<t_casilla> libres;
  for (std::int32_t f = 0; f < o.filas; ++f)
    for (std::int32_t c = 0; c < o.columnas; ++c)
      if (tablero[f][c].tipo != tipo_obstaculo && tablero[f][c].contenido == contenido_ninguno)
        libres.push_back({f, c});
  // Asking for more impacts than there are free cells fills them all and is no error.
  const std::size_t n = std::min(std::size_t(o.impactos), libres.size());
  for (std::size_t k = 0; k < n; ++k) {
    // A shuffle stopped after n steps: places before k hold the cells already taken, and the next
    // is drawn from the rest, so no cell is taken twice. As k is below libres.size(), there is at
    // least one cell to draw from.
    std::swap(libres[k], libres[k + Uniforme(g, libres.size() - k)]);
    const t_casilla i = libres[k];
    // With the range 10 to 50, a draw of 0.25 gives 10 + 40 * 0.25 = 20 percent. The draw is made
    // even when both ends are equal.
    const double letalidad = o.letalidad_min + (o.letalidad_max - o.letalidad_min) * Real01(g);
    const t_celda& celda = tablero[i.fila][i.columna];
    tablero[i.fila][i.columna] =
        CeldaPintada(i.fila, i.columna, celda.tipo, celda.altura, contenido_impacto, letalidad);
  }
}

// Sub-seed k of a seed: distinct streams for the tries (SplitMix64's mixing).
std::uint64_t SubSemilla(std::uint64_t semilla, std::uint64_t k) {
  // The + 1 keeps try 0 of seed 0 from starting at zero, which the mixing below would leave at
  // zero. The sums and products wrap modulo 2^64 by design, and for one seed different k give
  // different results.
  std::uint64_t z = semilla + (k + 1) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

// Built on the first call and shared by later ones. The keys must match those AsignarOpcionMapa
// compares, and the limits and defaults in the texts repeat values held in the code, so they have
// to be changed together.
const std::vector<t_clave_mapa>& ClavesOpcionesMapa() {
  static const std::vector<t_clave_mapa> claves = {
      {"rows", "R", "Rows of the map, 2 to 1000"},
      {"cols", "C", "Columns of the map, 2 to 1000"},
      {"seed", "S",
       "The seed the map is drawn from (default 1): the same options and seed "
       "make the same bytes on every machine"},
      {"enemies", "N",
       "Enemies, each within its acquisition capability of a fewest-steps path "
       "from origin to target (default 0, at most 255)"},
      {"impacts", "N", "Weapon-impact cells (default 0)"},
      {"obstacles", "PCT", "Percent of the cells drawn as obstacles (default 10)"},
      {"forest", "PCT", "Percent of the cells drawn as forest (default 15)"},
      {"water", "PCT", "Percent of the cells drawn as water (default 10)"},
      {"relief", "flat|hills|ridges",
       "Heights -3 .. 3: flat (all 0, the default), hills "
       "(gentle slopes) or ridges (parallel ridges with flanks "
       "too steep to climb)"},
      {"lethality", "MIN:MAX",
       "Lethality of the impact cells, drawn evenly between MIN and MAX "
       "percent (default 10:50)"},
      {"origin", "X,Y", "The origin's column and row (with --target)"},
      {"target", "X,Y", "The target's column and row (with --origin)"},
      {"corners", "",
       "Origin and target on the passable cells nearest the top-left and the "
       "bottom-right corners (the default without --origin and --target)"},
  };
  return claves;
}

// Checks a value on its own; rules between options wait for ComprobarOpcionesMapa, so options can
// be set in any order. Values are parsed before they are stored, so a refused text leaves the
// options as they were.
void AsignarOpcionMapa(t_opciones_mapa& o, std::string_view clave, std::string_view texto) {
  const auto porcentaje = [&] { return Entero<std::int32_t>(texto, 0, 100); };
  if (clave == "rows") {
    o.filas = Entero<std::int32_t>(texto, 2, max_filas_mapa);
  } else if (clave == "cols") {
    o.columnas = Entero<std::int32_t>(texto, 2, max_columnas_mapa);
  } else if (clave == "seed") {
    o.semilla = Entero<std::uint64_t>(texto, 0, UINT64_MAX);
  } else if (clave == "enemies") {
    // A search knows at most 255 enemies.
    o.enemigos = Entero<std::int32_t>(texto, 0, 255);
  } else if (clave == "impacts") {
    // The limit is the cell count of the largest map; on a smaller board PonerImpactos stops when
    // the free cells run out.
    o.impactos = Entero<std::int32_t>(texto, 0, max_filas_mapa * max_columnas_mapa);
  } else if (clave == "obstacles") {
    o.obstaculos = porcentaje();
  } else if (clave == "forest") {
    o.bosque = porcentaje();
  } else if (clave == "water") {
    o.agua = porcentaje();
  } else if (clave == "relief") {
    if (texto == "flat")
      o.relieve = t_relieve::llano;
    else if (texto == "hills")
      o.relieve = t_relieve::colinas;
    else if (texto == "ridges")
      o.relieve = t_relieve::crestas;
    else
      throw std::invalid_argument("expected flat, hills or ridges, not '" + std::string(texto) +
                                  "'");
  } else if (clave == "lethality") {
    const std::string que = "expected MIN:MAX, two numbers from 0 to 100 with MIN <= MAX, not '" +
                            std::string(texto) + "'";
    const std::size_t dos_puntos = texto.find(':');
    if (dos_puntos == std::string_view::npos) throw std::invalid_argument(que);
    const double minimo = Real(texto.substr(0, dos_puntos), que);
    const double maximo = Real(texto.substr(dos_puntos + 1), que);
    // Both ends are judged before either is stored, so a reversed range such as "50:10" does not
    // leave half of itself behind.
    if (!(minimo >= 0.0 && minimo <= maximo && maximo <= 100.0)) throw std::invalid_argument(que);
    o.letalidad_min = minimo;
    o.letalidad_max = maximo;
  } else if (clave == "origin") {
    o.origen = Casilla(texto);
  } else if (clave == "target") {
    o.destino = Casilla(texto);
  } else if (clave == "corners") {
    // There is nothing to store: GenerarMapa takes the corners when origen and destino are unset.
    if (texto != "true")
      throw std::invalid_argument(
          "expected true (the default when no origin and target are "
          "given), not '" +
          std::string(texto) + "'");
  } else {
    // A different exception type from that of a bad value, so a caller can tell an unknown key
    // from a wrong text.
    throw std::out_of_range("unknown option of a map: " + std::string(clave));
  }
}

// Options can also be filled in directly, without AsignarOpcionMapa, so the ranges of size and
// lethality are tested again here. The first rule broken is the one reported.
void ComprobarOpcionesMapa(const t_opciones_mapa& o) {
  if (o.filas < 2 || o.filas > max_filas_mapa || o.columnas < 2 || o.columnas > max_columnas_mapa)
    throw std::invalid_argument("rows and cols: a map has 2 to " + std::to_string(max_filas_mapa) +
                                " rows and 2 to " + std::to_string(max_columnas_mapa) +
                                " columns, not " + std::to_string(o.filas) + " x " +
                                std::to_string(o.columnas));
  if (o.obstaculos + o.bosque + o.agua > 100)
    throw std::invalid_argument(
        "obstacles, forest and water: " + std::to_string(o.obstaculos + o.bosque + o.agua) +
        " percent of the cells; together at most 100");
  // Written as a negated condition so that a NaN, which fails every comparison, is refused too.
  if (!(o.letalidad_min >= 0.0 && o.letalidad_min <= o.letalidad_max && o.letalidad_max <= 100.0))
    throw std::invalid_argument("lethality: MIN:MAX from 0 to 100 with MIN <= MAX");
  if (o.origen.has_value() != o.destino.has_value())
    throw std::invalid_argument("origin and target: give both, or neither for the corners");
  // Cells count from 0, so on a board of 10 rows row 10 is already off.
  for (const auto& [nombre, casilla] : {std::pair{"origin", o.origen}, {"target", o.destino}})
    if (casilla && (casilla->fila >= o.filas || casilla->columna >= o.columnas))
      throw std::invalid_argument(std::string(nombre) + ": " + Texto(*casilla) +
                                  " is off a board of " + std::to_string(o.columnas) +
                                  " columns and " + std::to_string(o.filas) + " rows");
  // Looking at origen is enough before reading both: the test above has made sure they are given
  // together.
  if (o.origen && *o.origen == *o.destino)
    throw std::invalid_argument("origin and target: both are " + Texto(*o.origen));
}

t_mapa_generado GenerarMapa(const t_opciones_mapa& o, const t_configuracion& configuracion) {
  ComprobarOpcionesMapa(o);
  t_mapa_generado mapa;
  mapa.num_filas = o.filas;
  mapa.num_columnas = o.columnas;
  for (int intento = 0; intento < max_intentos_mapa; ++intento) {
    // A new generator for each try makes a board depend on the seed and the try number, not on how
    // many draws the failed tries used.
    std::mt19937_64 g(SubSemilla(o.semilla, std::uint64_t(intento)));
    t_tablero tablero = Dibujar(o, g);
    std::optional<std::pair<t_casilla, t_casilla>> extremos;
    if (o.origen)
      extremos = std::pair{*o.origen, *o.destino};
    else
      extremos = EsquinasPasables(tablero);
    // Too few passable cells for two ends: the next try draws another board.
    if (!extremos) continue;
    // The marks come before impacts and enemies, which must keep off these cells, and before
    // Conectados, which finds the two ends by them.
    Marcar(tablero, extremos->first, contenido_origen);
    Marcar(tablero, extremos->second, contenido_destino);
    PonerImpactos(tablero, o, g);
    // The seed for the enemies is the draw that follows the impacts. A board with fewer enemies
    // than asked is dropped, not returned short.
    if (ColocarEnemigos(tablero, o.enemigos, g(), configuracion) < o.enemigos) continue;
    // Tested last because enemies block cells and can cut a path that was open before they were
    // placed.
    if (!Conectados(tablero, configuracion)) continue;
    mapa.tablero = std::move(tablero);
    mapa.intentos = intento + 1;
    mapa.origen = extremos->first;
    mapa.destino = extremos->second;
    return mapa;
  }
  throw ErrorMapaNoConectado(
      "No map of these options joined its origin and target (with every enemy placed) in " +
      std::to_string(max_intentos_mapa) +
      " tries: fewer obstacles, gentler relief or fewer enemies would make one");
}
