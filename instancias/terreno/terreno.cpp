/*
 * Samples an elevation raster at the centres of a hex grid and turns heights, slopes and land
 * cover into a painted board. ImportarTerreno drives the work: Rejilla fixes the geometry and the
 * ground scale, Bilineal gives each cell its height, and Niveles, TiposDeCobertura and Empinadas
 * derive vectors in the same row-major order, which the last loop merges cell by cell. NaN marks
 * missing data along the whole path, so heights are tested for it before they are ranked or
 * compared. LeerClases builds the class table that an import with land cover needs beforehand.
 */
#include "terreno.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "errores.h"
#include "fichero_seguro.h"
#include "geometria.h"
#include "simulador.h"
#include "texto.h"

namespace {

inline constexpr double metros_por_grado = 111320.0;
// Niveles subtracts 3, half of this rounded down, to centre the levels on 0, and gives flat ground
// slot 3; those literals must change along with it.
inline constexpr std::int32_t num_niveles = 7;

std::string Celda(std::int32_t fila, std::int32_t columna) {
  return "row " + std::to_string(fila) + ", column " + std::to_string(columna);
}

// The terrain the land cover gives each cell (normal where it has no data).
std::vector<std::uint8_t> TiposDeCobertura(const t_raster& dem, const t_rejilla& rejilla,
                                           const t_raster& cobertura, const t_tabla_clases& clases,
                                           const std::string& fichero_clases) {
  // Each centre goes from DEM pixel to coordinates to land-cover pixel, so the two rasters may
  // differ in resolution and origin. Nothing here converts between coordinate systems, so both
  // must share one.
  std::vector<std::uint8_t> tipos;
  tipos.reserve(std::size_t(rejilla.filas) * std::size_t(rejilla.columnas));
  for (std::int32_t f = 0; f < rejilla.filas; ++f)
    for (std::int32_t c = 0; c < rejilla.columnas; ++c) {
      const auto centro = rejilla.Centro(f, c);
      const auto punto = dem.Coordenadas(centro[0], centro[1]);
      const auto pixel = cobertura.Pixel(punto[0], punto[1]);
      const double i = std::floor(pixel[0]), j = std::floor(pixel[1]);
      // Written as a negated conjunction so that a NaN position, which fails every comparison, is
      // refused too. It also has to come before the casts to int32 below, which are undefined for
      // values out of range.
      if (!(i >= cobertura.x0 && i < cobertura.x0 + cobertura.ancho && j >= cobertura.y0 &&
            j < cobertura.y0 + cobertura.alto))
        throw ErrorFichero("The land cover " + cobertura.nombre + " does not cover the cell at " +
                           Celda(f, c) + ".");
      const double clase = cobertura.Valor(std::int32_t(i), std::int32_t(j));
      if (std::isnan(clase)) {
        tipos.push_back(tipo_normal);
        continue;
      }
      // Only whole values are looked up: 3.5 must not be truncated and pass for class 3. The bound
      // lies just under 2^53, up to which a double holds every whole number exactly, and keeps the
      // cast to int64 defined.
      const auto hallada = std::nearbyint(clase) == clase && std::abs(clase) < 9e15
                               ? clases.find(std::int64_t(clase))
                               : clases.end();
      if (hallada == clases.end())
        throw ErrorFichero("The land cover " + cobertura.nombre + " has class " +
                           FormatoGeneral(clase) + " at the cell at " + Celda(f, c) +
                           ", which the class table " + fichero_clases + " does not list.");
      tipos.push_back(hallada->second);
    }
  return tipos;
}

// Marks both cells of every neighbouring pair with data whose slope exceeds `grados`.
std::vector<bool> Empinadas(const t_rejilla& rejilla, const std::vector<double>& elevaciones,
                            double grados) {
  const std::int32_t filas = rejilla.filas, columnas = rejilla.columnas;
  std::vector<bool> empinada(elevaciones.size(), false);
  const auto indice = [&](std::int32_t f, std::int32_t c) {
    return std::size_t(f) * std::size_t(columnas) + std::size_t(c);
  };
  for (std::int32_t f = 0; f < filas; ++f)
    for (std::int32_t c = 0; c < columnas; ++c)
      for (std::int32_t f2 = f - 1; f2 <= f + 1; ++f2)
        for (std::int32_t c2 = c - 1; c2 <= c + 1; ++c2) {
          // At the border this 3 by 3 block reaches row or column -1, so the test must come before
          // the elevations are indexed; EsVecina is given the grid's size for that.
          if ((f2 == f && c2 == c) || !EsVecina(f, c, f2, c2, filas, columnas)) continue;
          const double h = elevaciones[indice(f, c)], h2 = elevaciones[indice(f2, c2)];
          if (std::isnan(h) || std::isnan(h2)) continue;
          const auto a = rejilla.Centro(f, c), b = rejilla.Centro(f2, c2);
          // Each axis has its own scale, since a pixel in degrees is not square on the ground.
          const double distancia =
              std::hypot((a[0] - b[0]) * rejilla.metros_x, (a[1] - b[1]) * rejilla.metros_y);
          // Heights must be in the unit of the distance: a rise of 10 over 100 is about 5.7
          // degrees.
          const double pendiente =
              std::atan2(std::abs(h - h2), distancia) * 180.0 / std::numbers::pi;
          // Only the visited cell is marked. The pair comes round again with its roles swapped and
          // gives the same slope, which marks the other cell.
          if (pendiente > grados) empinada[indice(f, c)] = true;
        }
  return empinada;
}

}  // namespace

std::array<double, 2> t_rejilla::Centro(std::int32_t fila, std::int32_t columna) const {
  const double u = (columna + 0.5) / columnas;
  // With 2 rows, v is 0.2 and 0.6 in even columns, 0.4 and 0.8 in odd ones. A row is 0.4 high, so
  // the cells fill the window exactly from top to bottom.
  const double v = (fila + 0.5 + (columna % 2 == 1 ? 0.5 : 0.0)) / (filas + 0.5);
  return {ventana.x0 + u * (ventana.x1 - ventana.x0), ventana.y0 + v * (ventana.y1 - ventana.y0)};
}

std::optional<std::array<std::int32_t, 2>> t_rejilla::CeldaMasCercana(double px, double py) const {
  // The borders count as inside; a NaN coordinate fails the comparisons and gives no cell.
  if (!(px >= ventana.x0 && px <= ventana.x1 && py >= ventana.y0 && py <= ventana.y1))
    return std::nullopt;
  std::array<std::int32_t, 2> mejor{0, 0};
  double menor = INFINITY;
  for (std::int32_t f = 0; f < filas; ++f)
    for (std::int32_t c = 0; c < columnas; ++c) {
      const auto centro = Centro(f, c);
      const double d = std::hypot((centro[0] - px) * metros_x, (centro[1] - py) * metros_y);
      // The strict comparison settles ties for the lowest row, then the lowest column.
      if (d < menor) menor = d, mejor = {f, c};
    }
  return mejor;
}

t_rejilla Rejilla(const t_raster& dem, const t_rectangulo& ventana, std::int32_t filas,
                  std::int32_t columnas) {
  // The scales start at 1, which is what a raster without georeferencing keeps.
  t_rejilla rejilla{ventana, filas, columnas};
  const auto& t = dem.transformacion;
  switch (dem.georreferencia) {
    case t_georreferencia::ninguna: break;
    case t_georreferencia::sin_sistema:
    case t_georreferencia::proyectada:
      // Absolute values, because the step along y is negative when north is up.
      rejilla.metros_x = std::abs(t[1]);
      rejilla.metros_y = std::abs(t[5]);
      break;
    case t_georreferencia::geografica: {
      // One latitude, that of the window's middle row, serves the whole grid. At 60 degrees the
      // cosine is 0.5, so a degree of longitude counts as 55,660 m.
      const double latitud =
          dem.Coordenadas(0.0, (ventana.y0 + ventana.y1) / 2.0)[1] * std::numbers::pi / 180.0;
      rejilla.metros_x = std::abs(t[1]) * metros_por_grado * std::cos(latitud);
      rejilla.metros_y = std::abs(t[5]) * metros_por_grado;
      break;
    }
  }
  return rejilla;
}

double Bilineal(const t_raster& raster, double px, double py) {
  // Shifting by half a pixel puts pixel centres on whole numbers: px = 2.75 gives u = 2.25, so
  // pixels 2 and 3 weigh 0.75 and 0.25.
  const double u = std::clamp(px - 0.5, 0.0, double(raster.ancho_total - 1));
  const double v = std::clamp(py - 0.5, 0.0, double(raster.alto_total - 1));
  const std::int32_t i0 = std::int32_t(std::floor(u)), j0 = std::int32_t(std::floor(v));
  const std::int32_t i1 = std::min(i0 + 1, raster.ancho_total - 1);
  const std::int32_t j1 = std::min(j0 + 1, raster.alto_total - 1);
  const double fu = u - i0, fv = v - j0;
  // A pixel of weight zero is not looked at, so its lack of data does not spread.
  const auto peso = [](double w, double valor) { return w == 0.0 ? 0.0 : w * valor; };
  const double arriba = peso(1.0 - fu, raster.Valor(i0, j0)) + peso(fu, raster.Valor(i1, j0));
  const double abajo = peso(1.0 - fu, raster.Valor(i0, j1)) + peso(fu, raster.Valor(i1, j1));
  // The rows are weighted through the same helper: when fv is 0, a NaN in the lower row is
  // ignored.
  return peso(1.0 - fv, arriba) + peso(fv, abajo);
}

std::vector<std::int32_t> Niveles(const std::vector<double>& elevaciones, t_niveles regla) {
  std::vector<double> con_datos;
  for (const double h : elevaciones)
    if (!std::isnan(h)) con_datos.push_back(h);
  // The NaNs had to be dropped first, as they break the ordering that sort and lower_bound rely
  // on.
  std::sort(con_datos.begin(), con_datos.end());
  std::vector<std::int32_t> niveles(elevaciones.size(), 0);
  if (con_datos.empty()) return niveles;
  const double minimo = con_datos.front(), maximo = con_datos.back();
  const double n = double(con_datos.size());
  for (std::size_t k = 0; k < elevaciones.size(); ++k) {
    const double h = elevaciones[k];
    if (std::isnan(h)) continue;
    double tramo = 0.0;
    if (regla == t_niveles::cuantiles) {
      // Counts strictly lower heights, so equal heights share a level. For 1, 2, 2, 5 the height 2
      // has one below: floor(7 * 1 / 4) = 1, level -2. Level 3 needs at least seven heights with
      // data.
      const auto debajo =
          std::lower_bound(con_datos.begin(), con_datos.end(), h) - con_datos.begin();
      tramo = std::floor(num_niveles * double(debajo) / n);
    } else if (maximo > minimo) {
      // Between 100 and 800, a height of 250 gives floor(7 * 150 / 700) = 1, level -2.
      tramo = std::floor(num_niveles * ((h - minimo) / (maximo - minimo)));
    } else {
      tramo = 3.0;
    }
    // The maximum itself yields slot 7 with equal intervals, so it is held to 6, level 3.
    niveles[k] = std::int32_t(std::min(tramo, double(num_niveles - 1))) - 3;
  }
  return niveles;
}

t_terreno ImportarTerreno(const t_raster& dem, const t_rectangulo& ventana,
                          const t_opciones_terreno& opciones, const t_raster* cobertura,
                          const t_tabla_clases* clases, const std::string& fichero_clases) {
  t_terreno terreno;
  terreno.rejilla = Rejilla(dem, ventana, opciones.filas, opciones.columnas);
  const t_rejilla& rejilla = terreno.rejilla;
  for (std::int32_t f = 0; f < rejilla.filas; ++f)
    for (std::int32_t c = 0; c < rejilla.columnas; ++c) {
      const auto centro = rejilla.Centro(f, c);
      terreno.elevaciones.push_back(Bilineal(dem, centro[0], centro[1]));
    }
  // Also true for an empty vector, so a grid without cells ends here as well.
  if (std::all_of(terreno.elevaciones.begin(), terreno.elevaciones.end(),
                  [](double h) { return std::isnan(h); }))
    throw ErrorFichero("The raster " + dem.nombre +
                       " cannot be imported: no cell of the window has data.");
  const std::vector<std::int32_t> niveles = Niveles(terreno.elevaciones, opciones.niveles);
  // Both the raster and the table are needed; with either missing, every cell starts as normal.
  const std::vector<std::uint8_t> tipos =
      cobertura && clases ? TiposDeCobertura(dem, rejilla, *cobertura, *clases, fichero_clases)
                          : std::vector<std::uint8_t>(terreno.elevaciones.size(), tipo_normal);
  const std::vector<bool> empinadas =
      opciones.pendiente_obstaculo
          ? Empinadas(rejilla, terreno.elevaciones, *opciones.pendiente_obstaculo)
          : std::vector<bool>(terreno.elevaciones.size(), false);

  t_mapa& mapa = terreno.mapa;
  mapa.num_filas = rejilla.filas;
  mapa.num_columnas = rejilla.columnas;
  mapa.tablero.assign(rejilla.filas, std::vector<t_celda>(rejilla.columnas));
  for (std::int32_t f = 0; f < rejilla.filas; ++f)
    for (std::int32_t c = 0; c < rejilla.columnas; ++c) {
      const std::size_t k = std::size_t(f) * std::size_t(rejilla.columnas) + std::size_t(c);
      const double h = terreno.elevaciones[k];
      std::uint8_t tipo = tipos[k];
      // The order of the tests is the precedence: missing data, steepness, water, then land cover.
      // Each cell is counted for one reason at most, and an obstacle from the land cover is
      // neither counted nor flooded.
      if (std::isnan(h)) {
        tipo = tipo_obstaculo;
        ++terreno.sin_datos;
      } else if (empinadas[k]) {
        tipo = tipo_obstaculo;
        ++terreno.empinadas;
      } else if (opciones.agua_bajo && h < *opciones.agua_bajo && tipo != tipo_obstaculo) {
        tipo = tipo_agua;
      }
      mapa.tablero[f][c] = CeldaPintada(f, c, tipo, niveles[k]);
    }
  return terreno;
}

t_tabla_clases LeerClases(const std::filesystem::path& fichero) {
  const std::string nombre = fichero.string();
  // The parsing below counts on this never returning: after a refused line it would go on with a
  // missing comma or an end iterator.
  const auto rechazar = [&](const std::string& motivo) -> void {
    throw ErrorFichero("The class table " + nombre + " cannot be read: " + motivo + ".");
  };
  std::ifstream entrada = AbrirParaLeer(fichero, rechazar);
  const std::string texto = LeerAcotado(entrada, 1 << 20, rechazar);
  static const std::map<std::string, std::uint8_t> terrenos{{"water", tipo_agua},
                                                            {"normal", tipo_normal},
                                                            {"forest", tipo_bosque},
                                                            {"obstacle", tipo_obstaculo}};
  t_tabla_clases tabla;
  std::size_t inicio = 0;
  // The count advances on skipped lines too, so the number in an error is the line's place in the
  // file.
  for (int linea = 1; inicio < texto.size(); ++linea) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string_view resto(texto.data() + inicio, fin - inicio);
    inicio = fin + 1;
    if (!resto.empty() && resto.back() == '\r') resto.remove_suffix(1);
    const auto recortar = [](std::string_view s) {
      while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
      while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
      return s;
    };
    resto = recortar(resto);
    if (resto.empty() || resto.front() == '#') continue;
    const std::string donde = "line " + std::to_string(linea) + " ";
    // Splits at the first comma only; in "5,water,x" the terrain becomes "water,x", which the
    // lookup refuses.
    const std::size_t coma = resto.find(',');
    if (coma == std::string_view::npos)
      rechazar(donde + "is not CLASS,TERRAIN: '" + std::string(resto) + "'");
    const std::string clase(recortar(resto.substr(0, coma)));
    const std::string terreno(recortar(resto.substr(coma + 1)));
    std::size_t leidos = 0;
    long long valor = 0;
    try {
      valor = std::stoll(clase, &leidos);
    } catch (const std::exception&) {
      leidos = 0;
    }
    // stoll stops quietly at the first character it cannot use: "12x" reads 2 of 3 characters and
    // is refused here. The empty test comes first because zero characters read would match an
    // empty text, and front() needs a character.
    if (clase.empty() || leidos != clase.size() || clase.front() == '+')
      rechazar(donde + "has class '" + clase + "', which is not a whole number");
    const auto hallado = terrenos.find(terreno);
    if (hallado == terrenos.end())
      rechazar(donde + "has terrain '" + terreno +
               "'; it must be water, normal, forest or obstacle");
    // emplace leaves an existing entry alone and reports it. Classes compare as numbers, so "7"
    // and "007" clash.
    if (!tabla.emplace(valor, hallado->second).second)
      rechazar(donde + "gives class " + clase + " a second time");
  }
  if (tabla.empty()) rechazar("it lists no class");
  return tabla;
}
