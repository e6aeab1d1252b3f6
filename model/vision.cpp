#include "vision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometria.h"

void AlturasLineaVision(const t_celda& alta, const t_celda& baja, std::int32_t n,
                        t_alt_max_VO& alturas) {
  alturas.clear();
  const std::int64_t diferencia = std::int64_t(alta.altura) - baja.altura;
  if (diferencia <= 0 || n < 2) return;
  const std::int64_t centro = diferencia - (diferencia / 2 + 1);
  const std::int64_t direccion = diferencia % 2 == 0 ? 1 : -1;
  // Step i falls on place (i - 1) mod diferencia of a cycle over the levels below the higher
  // cell: place 0 is the centre level, then one level further out on alternate sides, starting
  // on `direccion`'s. Every level has one place, so a level is visited once per full turn and
  // once more when its place comes before the steps run out; counted, not walked, and the
  // levels in order from the higher cell's are the profile.
  const std::int64_t pasos = n - 1;
  const std::int64_t vueltas = pasos / diferencia;
  const std::int64_t resto = pasos % diferencia;
  std::int64_t primero = 0;
  std::int64_t ultimo = diferencia - 1;
  if (vueltas == 0) {
    // Fewer steps than levels (heights read from a file can be far apart): only the levels
    // round the centre whose places come first.
    const std::int64_t lado = direccion * (pasos / 2);
    const std::int64_t otro_lado = -direccion * ((pasos - 1) / 2);
    primero = centro + std::min(lado, otro_lado);
    ultimo = centro + std::max(lado, otro_lado);
  }
  for (std::int64_t k = primero; k <= ultimo; ++k) {
    const std::int64_t s = direccion * (k - centro);
    const std::int64_t lugar = s > 0 ? 2 * s - 1 : -2 * s;
    const std::int64_t veces = vueltas + (lugar < resto ? 1 : 0);
    alturas.insert(alturas.end(), std::size_t(veces), std::int32_t(alta.altura - k));
  }
}

namespace {

// Half to even, as std::nearbyint rounds in the default mode, without a library call per step:
// adding and taking away 1.5 * 2^52 leaves no bits below the unit. Exact while |x| < 2^51.
inline std::int32_t RedondeoPar(double x) {
  constexpr double sin_fraccion = 6755399441055744.0;
  return static_cast<std::int32_t>((x + sin_fraccion) - sin_fraccion);
}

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
  // Reused between calls: a single caller may ask this for every pair of cells in range.
  thread_local t_alt_max_VO perfil;
  return EsVisible(p, q, tablero, ultima_fila, ultima_columna, configuracion, perfil);
}

bool EsVisible(const t_celda& p, const t_celda& q, const t_tablero& tablero,
               std::int32_t ultima_fila, std::int32_t ultima_columna,
               const t_configuracion& configuracion, t_alt_max_VO& perfil) {
  if (FueraDeAlcance(p, q, ultima_fila + 1, ultima_columna + 1, configuracion)) return false;
  if (p.tipo == tipo_bosque) return false;

  const t_celda& alta = p.altura >= q.altura ? p : q;
  const t_celda& baja = p.altura >= q.altura ? q : p;
  const std::int32_t n = std::max(std::abs(baja.x - alta.x), std::abs(baja.y - alta.y));
  if (n <= 1) return true;
  const double paso_x = double(baja.x - alta.x) / n;
  const double paso_y = double(baja.y - alta.y) / n;

  const bool llano = alta.altura == baja.altura;
  if (!llano) AlturasLineaVision(alta, baja, n, perfil);

  // Positions accumulate by repeated addition, each rounded half to even. The ends' values
  // are read once: the board cannot change under a line.
  const std::int32_t columna_baja = baja.x;
  const std::int32_t fila_baja = baja.y;
  const std::int32_t altura_alta = alta.altura;
  const std::int64_t tope_llano = std::int64_t(baja.altura) + 2;
  double x = alta.x;
  double y = alta.y;
  for (std::int32_t k = 1; k < n; ++k) {
    x += paso_x;
    y += paso_y;
    const std::int32_t columna = RedondeoPar(x);
    const std::int32_t fila = RedondeoPar(y);
    if (columna == columna_baja && fila == fila_baja) return true;
    const t_celda& c = tablero[fila][columna];
    const bool bosque = c.tipo == tipo_bosque;
    if (llano) {
      // One level above both ends does not block on level ground.
      if ((bosque && c.altura >= altura_alta) || c.altura >= tope_llano) return false;
    } else {
      const std::int32_t h = perfil[k - 1];
      if ((bosque && c.altura >= h) || c.altura > h) return false;
    }
  }
  return true;
}
