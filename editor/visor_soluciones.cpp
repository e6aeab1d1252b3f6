/*
 * Prepares solutions for display: it reads them from a file, checks them against a map if asked,
 * and turns fronts, single solutions and paths into table rows, text lines and outlined cells. The
 * functions keep no state between calls and hand back plain values for the caller to draw. Costs
 * in the table are those stored with the solution, while the detail text recomputes them from the
 * path.
 */
#include "visor_soluciones.h"

#include "errores.h"
#include "fichero_mapa.h"
#include "geometria.h"
#include "texto.h"
#include "vision.h"

namespace {

const std::string linea_separadora(68, '-');

}  // namespace

t_fichero_soluciones LeerSolucionesVisor(std::istream& entrada, const std::string& nombre) {
  return LeerSolucionesCompletas(entrada, nombre);
}

t_fichero_soluciones LeerSolucionesVisor(const std::filesystem::path& fichero) {
  return LeerSolucionesCompletas(fichero);
}

t_fichero_soluciones LeerSolucionesDelMapa(const std::filesystem::path& fichero,
                                           const t_mapa& mapa) {
  // This complete reading is the one returned; the second is made only for its check against the
  // measures, and its result is dropped.
  t_fichero_soluciones leido = LeerSolucionesCompletas(fichero);
  // Read again against the map's measures: the reader names the first cell off it.
  LeerSoluciones(fichero, t_medidas_mapa{mapa.num_filas, mapa.num_columnas});
  // A map lacking either cell matches no path, so a file with solutions is then refused. A file
  // with none passes, as the loop has nothing to compare.
  const auto origen = BuscarCelda(mapa.tablero, 'O');
  const auto destino = BuscarCelda(mapa.tablero, 'D');
  const auto en = [](const t_celda& a, const std::optional<t_celda>& b) {
    return b && a.x == b->x && a.y == b->y;
  };
  // front() and back() need every path to hold at least one cell.
  for (const t_solucion& s : leido.frente.soluciones)
    if (!en(s.camino.front(), origen) || !en(s.camino.back(), destino))
      throw ErrorFichero("The solutions file '" + fichero.string() +
                         "' is of another map: its paths do not run from this map's origin to "
                         "its target.");
  return leido;
}

std::string TextoCriterios(double lambda) {
  if (lambda == 0.0) return {};
  // The text shows lambda as the speed share: 0.25 gives 75 for safety and 25 for speed.
  const double seguridad = (1 - lambda) * 100;
  return " " + FormatoGeneral(100 - seguridad, 2) + "% speed  -  " + FormatoGeneral(seguridad, 2) +
         "% safety";
}

std::vector<t_fila_soluciones> FilasSoluciones(const t_frente_pareto& frente) {
  std::vector<t_fila_soluciones> filas;
  filas.reserve(frente.soluciones.size());
  for (std::size_t k = 0; k < frente.soluciones.size(); ++k) {
    const t_solucion& s = frente.soluciones[k];
    // The index shown is the position in the front, counted from 0, so the rows must keep the
    // front's order.
    filas.push_back({std::to_string(k), FormatoGeneral(s.ff, 7), FormatoGeneral(s.fs, 7)});
  }
  return filas;
}

std::string LineaDetalleCelda(const t_celda& celda) {
  // The column comes before the row here, the reverse of how the board is indexed.
  std::string linea = "[" + std::to_string(celda.x) + "," + std::to_string(celda.y) +
                      "],  hgt= " + std::to_string(celda.altura) + ", ";
  switch (celda.tipo) {
    case tipo_agua: linea += "WATER, "; break;
    case tipo_normal: linea += "NORMAL, "; break;
    case tipo_bosque: linea += "FOREST, "; break;
    default: break;  // an obstacle has no terrain word
  }
  if (celda.contenido == contenido_origen) linea += "UNIT ORIGIN";
  if (celda.contenido == contenido_destino) linea += "TARGET POINT";
  return linea;
}

std::vector<std::string> DetallesSolucion(const std::string& indice, const t_solucion& solucion) {
  // The costs recomputed from the cells carry no exposure term, so they differ from ff and fs.
  const auto ultimo = std::int32_t(solucion.camino.size()) - 1;
  // Both costs cover the whole path, from cell 0 to its last index.
  const double recursos = CosteRecursosTramo(solucion.camino, 0, ultimo);
  const double salud = CosteSaludTramo(solucion.camino, 0, ultimo);
  std::vector<std::string> lineas = {
      "SOLUTION " + indice,
      linea_separadora,
      "[ resources: " + FormatoGeneral(recursos, 7) + "  |  health: " + FormatoGeneral(salud, 7) +
          " ]",
      linea_separadora,
  };
  for (const t_celda& celda : solucion.camino) lineas.push_back(LineaDetalleCelda(celda));
  return lineas;
}

std::uint8_t TramaDelCamino(std::int32_t caminos_mostrados) {
  static constexpr std::uint8_t tramas[4] = {5, 3, 2, 4};
  // The remainder of a negative count is negative in C++, so 4 is added before the second
  // remainder: -1 becomes 3 and picks 4. Counts from 0 up pick 5, 3, 2, 4 and then 5 again.
  return tramas[((caminos_mostrados % 4) + 4) % 4];
}

std::vector<t_celda_camino> CeldasDelCamino(const t_camino& camino, const t_tablero& mapa,
                                            const t_lista_enemigos& enemigos,
                                            const t_configuracion& configuracion) {
  std::vector<t_celda_camino> celdas;
  const auto filas = std::int32_t(mapa.size());
  const auto columnas = filas > 0 ? std::int32_t(mapa[0].size()) : 0;
  // The two end cells are left out, so a path of five cells gives at most three. Writing i + 1 <
  // size() avoids size() - 1, which would wrap round on an empty path.
  for (std::size_t i = 1; i + 1 < camino.size(); ++i) {
    const t_celda& celda = camino[i];
    // Cells off the map are dropped before the visibility test is given them.
    if (celda.x < 0 || celda.y < 0 || celda.x >= columnas || celda.y >= filas) continue;
    // Black stands both for a cell some enemy sees and for a map without enemies; magenta needs
    // enemies of which none sees the cell.
    t_color contorno = color_negro;
    if (!enemigos.empty()) {
      bool vista = false;
      // One enemy that sees the cell settles it, so the rest are not tested. EsVisible is given
      // the last row and column indices, not the counts.
      for (const t_celda& enemigo : enemigos)
        if (EsVisible(celda, enemigo, mapa, filas - 1, columnas - 1, configuracion)) {
          vista = true;
          break;
        }
      if (!vista) contorno = color_magenta;
    }
    celdas.push_back({celda.x, celda.y, contorno});
  }
  return celdas;
}
