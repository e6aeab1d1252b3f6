/*
 * Answers questions about a board for the analysis tools: hidden cells, steep edges, acquisition
 * areas and how exposed the origin is. The functions keep no state between calls, and
 * ActualizarValoresMapa alone writes to the board. EsVisible and ObstaculoNatural decide sight and
 * climbing; the code here picks the pairs of cells to ask about. The hex geometry rests on one
 * layout, odd columns half a cell lower, which DireccionVecino and CuboZ encode separately and
 * must agree on.
 */
#include "analisis_mapa.h"

#include <algorithm>
#include <cstdlib>

#include "geometria.h"
#include "texto.h"
#include "vision.h"

// The first cell is taken to be on the board; the second is tested. From row 4, column 2 to row 3,
// column 3, df is -1 and dc is 1, and column 2 is even, so the result is 3; asked the other way
// round it is 6.
std::int32_t DireccionVecino(std::int32_t fila, std::int32_t columna, std::int32_t fila2,
                             std::int32_t columna2, std::int32_t num_filas,
                             std::int32_t num_columnas) {
  if (fila2 < 0 || fila2 >= num_filas || columna2 < 0 || columna2 >= num_columnas) return 0;
  const std::int32_t df = fila2 - fila;
  const std::int32_t dc = columna2 - columna;
  if (std::abs(df) > 1 || std::abs(dc) > 1) return 0;
  if (dc == 0) return df == -1 ? 2 : df == 1 ? 5 : 0;
  // An even column's side neighbours are in its own row and the one above; an odd column's in
  // its own row and the one below.
  const std::int32_t arriba = columna % 2 == 0 ? -1 : 0;
  if (df == arriba) return dc < 0 ? 1 : 3;
  if (df == arriba + 1) return dc < 0 ? 6 : 4;
  // Two cells of the surrounding 3 x 3 block share no edge: from row 4, column 2, those in row 5,
  // columns 1 and 3, end here.
  return 0;
}

// One enemy that sees the cell settles it, so the search stops there. With an empty enemy list
// every cell that holds no enemy comes out hidden.
std::vector<t_posicion> CeldasOcultas(const t_tablero& mapa, const t_lista_enemigos& enemigos,
                                      const t_configuracion& configuracion) {
  std::vector<t_posicion> ocultas;
  const auto filas = std::int32_t(mapa.size());
  for (std::int32_t r = 0; r < filas; ++r) {
    const auto columnas = std::int32_t(mapa[r].size());
    for (std::int32_t c = 0; c < columnas; ++c) {
      const t_celda& celda = mapa[r][c];
      if (celda.contenido == contenido_enemigo) continue;
      bool vista = false;
      for (const t_celda& enemigo : enemigos) {
        // The watched cell goes first and the watcher second; the limits are the last valid
        // indexes, not the counts.
        vista = EsVisible(celda, enemigo, mapa, filas - 1, columnas - 1, configuracion);
        if (vista) break;
      }
      if (!vista) ocultas.push_back({r, c});
    }
  }
  return ocultas;
}

namespace {

bool SinBordes(const t_celda& celda) {
  return celda.contenido == contenido_enemigo || celda.tipo == tipo_obstaculo;
}

}  // namespace

std::vector<t_borde> BordesEscarpados(const t_tablero& mapa, const t_configuracion& configuracion) {
  std::vector<t_borde> bordes;
  const auto filas = std::int32_t(mapa.size());
  // The width comes from row 0, so the rows must be equally long.
  const auto columnas = filas == 0 ? 0 : std::int32_t(mapa[0].size());
  for (std::int32_t r = 0; r < filas; ++r)
    for (std::int32_t c = 0; c < columnas; ++c)
      for (std::int32_t dr = -1; dr <= 1; ++dr)
        for (std::int32_t dc = -1; dc <= 1; ++dc) {
          if (dr == 0 && dc == 0) continue;
          const std::int32_t r2 = r + dr;
          const std::int32_t c2 = c + dc;
          if (r2 < 0 || r2 >= filas || c2 < 0 || c2 >= columnas) continue;
          const t_celda& p = mapa[r][c];
          const t_celda& q = mapa[r2][c2];
          if (SinBordes(p) || SinBordes(q)) continue;
          // The loops offer eight cells round p but a hex has six neighbours; the other two give 0
          // and are dropped.
          const std::int32_t d = DireccionVecino(r, c, r2, c2, filas, columnas);
          if (d == 0) continue;
          if (ObstaculoNatural(p, q, configuracion)) bordes.push_back({r, c, d});
        }
  return bordes;
}

namespace {

// The third cube coordinate of the column-offset grid (odd columns lower).
std::int32_t CuboZ(std::int32_t fila, std::int32_t columna) {
  // Taking off the low bit makes the division exact: row 4 gives z = 3 in both column 2 and column
  // 3.
  return fila - (columna - (columna & 1)) / 2;
}

}  // namespace

std::vector<t_posicion> AreaAdquisicion(const t_celda& centro, std::int32_t radio,
                                        std::int32_t num_filas, std::int32_t num_columnas) {
  std::vector<t_posicion> area;
  const std::int32_t z0 = CuboZ(centro.y, centro.x);
  // Cells come out column by column from the left, top to bottom within a column. With radio 1, dx
  // = -1 allows dz 0 to 1, dx = 0 allows -1 to 1 less the centre, and dx = 1 allows -1 to 0: six
  // cells. A radio of 0 gives an empty area.
  for (std::int32_t c = centro.x - radio; c <= centro.x + radio; ++c) {
    if (c < 0 || c >= num_columnas) continue;
    const std::int32_t dx = c - centro.x;
    // Within the distance, a column holds the cube z values between these two.
    const std::int32_t z_desde = std::max(-radio, -dx - radio);
    const std::int32_t z_hasta = std::min(radio, -dx + radio);
    for (std::int32_t dz = z_desde; dz <= z_hasta; ++dz) {
      if (dx == 0 && dz == 0) continue;
      // The inverse of CuboZ for column c. From row 4, column 2 (z0 = 3), column 3 with dz -1 and
      // 0 gives rows 3 and 4.
      const std::int32_t r = z0 + dz + (c - (c & 1)) / 2;
      if (r < 0 || r >= num_filas) continue;
      area.push_back({r, c});
    }
  }
  return area;
}

void ActualizarValoresMapa(t_tablero& mapa) {
  for (auto& fila : mapa)
    for (t_celda& celda : fila) {
      // Obstacles keep whatever costs they already store.
      if (celda.tipo == tipo_obstaculo) continue;
      const t_costes_terreno costes = CostesTerreno(celda.tipo);
      celda.d0 = costes.d0;
      celda.r0 = costes.r0;
    }
}

bool VisibilidadZona(const t_tablero& mapa, const t_configuracion& configuracion,
                     t_visibilidad_zona& resultado) {
  const auto filas = std::int32_t(mapa.size());
  const auto columnas = filas == 0 ? 0 : std::int32_t(mapa[0].size());
  const t_celda* origen = nullptr;
  for (const auto& fila : mapa) {
    for (const t_celda& celda : fila)
      if (celda.contenido == contenido_origen) {
        origen = &celda;
        break;
      }
    // The inner break leaves just the row loop; this one keeps the first origin found.
    if (origen) break;
  }
  if (!origen) return false;
  // The counters below are added to, so old values must go first. Without an origin the caller's
  // struct is left untouched.
  resultado = {};
  // The window is centred on the coordinates stored in the cell, which must therefore match its
  // place in the board.
  const std::int32_t fo = origen->y;
  const std::int32_t co = origen->x;
  // The window is cut at the board's edges: an origin well inside has 24 cells round it, one in a
  // corner has 8.
  for (std::int32_t r = std::max(0, fo - 2); r <= std::min(filas - 1, fo + 2); ++r)
    for (std::int32_t c = std::max(0, co - 2); c <= std::min(columnas - 1, co + 2); ++c) {
      if (r == fo && c == co) continue;
      ++resultado.total;
      if (EsVisible(*origen, mapa[r][c], mapa, filas - 1, columnas - 1, configuracion))
        ++resultado.vistas;
      else
        ++resultado.ocultas;
    }
  return true;
}

std::string TextoCeldasOcultas(std::int32_t cap_adquisicion_enemigo) {
  return "Hidden Cells (to all enemies) marked. Adquisition Distance = " +
         std::to_string(cap_adquisicion_enemigo) + " cells";
}

std::string TextoObstaculosNaturales(std::int32_t max_dif_altura) {
  return "Natural Obstacles (Height Difference > " + std::to_string(max_dif_altura) + ") Marked";
}

std::string TextoAreasAdquisicion(std::int32_t cap_adquisicion_unidad,
                                  std::int32_t cap_adquisicion_enemigo) {
  return "Adquisition Capability Areas Marked:\nUnit AC = " +
         std::to_string(cap_adquisicion_unidad) +
         " cells\nEnemy AC = " + std::to_string(cap_adquisicion_enemigo) + " cells";
}

// The cast comes before the division to keep the fraction: 18 seen of 24 is 0.75, not 0.
std::string TextoVisibilidadZona(const t_visibilidad_zona& zona) {
  return "Visible Average: " + FormatoGeneral(double(zona.vistas) / zona.total) +
         "  Hidden Average: " + FormatoGeneral(double(zona.ocultas) / zona.total);
}
