// Local search of a fresh solution and the final shortening of the front's paths.
#include "geometria.h"
#include "gorv.h"

namespace {

// Improves paths in two ways: BusquedaLocal swaps single inner cells of one solution, and
// RefinarSoluciones cuts detours out of the front's paths. A swap is undone only when neither cost
// falls, so a trade between the costs is kept: from (10, 5), a result of (9, 7) stays and (10, 6)
// is reverted. Shortened paths do not replace their originals directly; they are offered to the
// front as new candidates.
bool NoMejora(double f_nuevo, double s_nuevo, double f, double s) {
  return (f_nuevo >= f && s_nuevo > s) || (f_nuevo > f && s_nuevo >= s) ||
         (f_nuevo == f && s_nuevo == s);
}

bool Contiene(const t_alcanzables& lista, const t_celda& celda) {
  for (const t_celda& c : lista)
    if (MismaPosicion(c, celda)) return true;
  return false;
}

}  // namespace

// The solution must arrive already evaluated, since its current costs are the ones to beat. The
// length and both end cells never change, and an accepted swap becomes the base for the next
// attempt.
void BusquedaLocal(t_estado_gorv& e, t_solucion& solucion, double salud_unidad,
                   double recursos_unidad) {
  t_camino& camino = solucion.camino;
  const std::int32_t n = std::int32_t(camino.size());
  if (n < 3) return;
  t_alcanzables l1, l2, l3, comunes;
  for (std::int32_t intento = 0; intento < e.iteraciones_bl; ++intento) {
    // Only inner positions are drawn: with n = 5, i is 1, 2 or 3, so i - 1 and i + 1 exist.
    const std::int32_t i = e.generador.AleatorioEntero(n - 2) + 1;
    // What is left on arriving at position i; the same budget serves all three lists.
    const double recursos = recursos_unidad - CosteRecursosTramo(camino, 0, i);
    const double salud = salud_unidad - CosteSaludTramo(camino, 0, i);
    if (CeldasAlcanzables(e, camino[i], true, camino, l1, n, recursos, salud) == 0) continue;
    if (CeldasAlcanzables(e, camino[i + 1], true, camino, l2, n, recursos, salud) == 0) continue;
    if (CeldasAlcanzables(e, camino[i - 1], true, camino, l3, n, recursos, salud) == 0) continue;
    comunes.clear();
    // A replacement has to be reachable from the old cell and from both its path neighbours, which
    // keeps the path connected on either side.
    for (const t_celda& c : l1)
      if (Contiene(l2, c) && Contiene(l3, c)) comunes.push_back(c);
    if (comunes.empty()) continue;

    const t_celda anterior = camino[i];
    // Only the costs are saved, with an empty path, because undoing a swap needs just the one cell
    // put back.
    const t_solucion valores{
        solucion.ff, solucion.fs, solucion.recursos_gastados, solucion.salud_perdida, {}};
    camino[i] = comunes[e.generador.AleatorioEntero(comunes.size())];
    EvaluarSegunModo(e, solucion, salud_unidad, recursos_unidad);
    if (NoMejora(solucion.ff, solucion.fs, valores.ff, valores.fs)) {
      camino[i] = anterior;
      solucion.ff = valores.ff;
      solucion.fs = valores.fs;
      solucion.recursos_gastados = valores.recursos_gastados;
      solucion.salud_perdida = valores.salud_perdida;
    }
  }
}

// Shortened paths are collected first and inserted after the loop, because inserting changes the
// vector being walked.
void RefinarSoluciones(t_estado_gorv& e) {
  std::vector<t_solucion> refinadas;
  for (const t_solucion& solucion : e.frente_pareto.soluciones) {
    const t_camino& p = solucion.camino;
    const std::int32_t n = std::int32_t(p.size());
    if (n <= 2) continue;
    t_solucion corta;
    corta.camino.push_back(p[0]);
    std::int32_t c = 0;
    while (c != n - 1) {
      // The furthest later cell adjacent to this one; the next always is.
      std::int32_t u = n - 1;
      // Scans back from the end and stops at c + 1 at the latest, so each pass advances. If
      // position 0 touches 1 and 3, and 3 touches 4 and 5, a path of six cells becomes 0, 3, 5.
      while (u > c + 1 && !EsVecina(p[c].y, p[c].x, p[u].y, p[u].x, e.num_filas, e.num_columnas))
        --u;
      corta.camino.push_back(p[u]);
      c = u;
    }
    if (std::int32_t(corta.camino.size()) < n) {
      EvaluarSegunModo(e, corta, e.salud_unidad, e.recursos_unidad);
      refinadas.push_back(std::move(corta));
    }
  }
  // Candidates go in from last to first, each judged against the front as the earlier insertions
  // left it.
  for (auto it = refinadas.rbegin(); it != refinadas.rend(); ++it)
    if (EsNoDominada(e.frente_pareto, *it)) InsertarEnFrente(e.frente_pareto, *it);
}
