#include "vision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometria.h"

void AlturasLineaVision(const t_celda& alta, const t_celda& baja, std::int32_t n,
                        t_alt_max_VO& alturas) {
  alturas.clear();
  const std::int64_t diferencia = std::int64_t(alta.altura) - baja.altura;
  if (diferencia <= 0) return;
  const std::int64_t m = diferencia / 2 + 1;
  const std::int64_t centro = diferencia - m;
  const std::int64_t direccion = diferencia % 2 == 0 ? 1 : -1;
  // The level each intermediate step falls on, counted from the higher cell's.
  const auto nivel = [&](std::int32_t i) {
    const std::int64_t t = (i - 1) % diferencia;
    if (t % 2 == 1) return centro + direccion * (t + 1) / 2;
    if (t >= 2) return centro - direccion * t / 2;
    return centro;
  };
  if (diferencia < n) {
    // One counter per level from the higher cell's down to one above the lower cell's.
    std::vector<std::int32_t> contadores(diferencia, 0);
    for (std::int32_t i = 1; i <= n - 1; ++i) ++contadores[nivel(i)];
    for (std::int64_t k = 0; k < diferencia; ++k)
      alturas.insert(alturas.end(), contadores[k], std::int32_t(alta.altura - k));
    return;
  }
  // More levels than steps: no step comes back to a level, so the levels visited, in order,
  // are the profile (heights read from a file can be far apart).
  std::vector<std::int64_t> niveles;
  for (std::int32_t i = 1; i <= n - 1; ++i) niveles.push_back(nivel(i));
  std::sort(niveles.begin(), niveles.end());
  for (const std::int64_t k : niveles) alturas.push_back(std::int32_t(alta.altura - k));
}

namespace {

bool FueraDeAlcance(const t_celda& p, const t_celda& q, std::int32_t num_filas,
                    std::int32_t num_columnas, const t_configuracion& configuracion) {
  if (q.contenido == contenido_enemigo)
    return !CeldaAlAlcance(p, q, configuracion.cap_adquisicion_enemigo, num_filas, num_columnas);
  if (q.contenido == contenido_origen)
    return !CeldaAlAlcance(p, q, configuracion.cap_adquisicion_unidad, num_filas, num_columnas);
  return false;
}

}  // namespace

bool EsVisible(const t_celda& p, const t_celda& q, const t_tablero& tablero,
               std::int32_t ultima_fila, std::int32_t ultima_columna,
               const t_configuracion& configuracion) {
  if (FueraDeAlcance(p, q, ultima_fila + 1, ultima_columna + 1, configuracion)) return false;
  if (p.tipo == tipo_bosque) return false;

  const t_celda& alta = p.altura >= q.altura ? p : q;
  const t_celda& baja = p.altura >= q.altura ? q : p;
  const std::int32_t n = std::max(std::abs(baja.x - alta.x), std::abs(baja.y - alta.y));
  if (n <= 1) return true;
  const double paso_x = double(baja.x - alta.x) / n;
  const double paso_y = double(baja.y - alta.y) / n;

  const bool llano = alta.altura == baja.altura;
  // Reused between calls: the set-up of a search asks this for every pair of cells in range.
  thread_local t_alt_max_VO perfil;
  if (!llano) AlturasLineaVision(alta, baja, n, perfil);

  // Positions accumulate by repeated addition, each rounded half to even.
  double x = alta.x;
  double y = alta.y;
  for (std::int32_t k = 1; k < n; ++k) {
    x += paso_x;
    y += paso_y;
    const auto columna = static_cast<std::int32_t>(std::nearbyint(x));
    const auto fila = static_cast<std::int32_t>(std::nearbyint(y));
    if (columna == baja.x && fila == baja.y) return true;
    const t_celda& c = tablero[fila][columna];
    const bool bosque = c.tipo == tipo_bosque;
    if (llano) {
      // One level above both ends does not block on level ground.
      if ((bosque && c.altura >= alta.altura) || c.altura >= baja.altura + 2) return false;
    } else {
      const std::int32_t h = perfil[k - 1];
      if ((bosque && c.altura >= h) || c.altura > h) return false;
    }
  }
  return true;
}
