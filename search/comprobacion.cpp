/*
 * Refuses a run by throwing: each check returns quietly when its values pass and stops at the
 * first that fails, so one call reports a single problem. Numeric limits and output paths are
 * checked separately.
 */
#include "comprobacion.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "fichero_seguro.h"
#include "texto.h"
#include "traza.h"

namespace {

void NoNegativo(std::int32_t valor, const std::string& nombre) {
  if (valor < 0)
    throw std::invalid_argument(nombre + " is " + std::to_string(valor) +
                                ": it cannot be negative.");
}

}  // namespace

void ComprobarParametros(const t_parametros_gorv& p, std::span<const t_valor> valores) {
  const auto toma = [&](t_valor v) {
    return std::find(valores.begin(), valores.end(), v) != valores.end();
  };
  if (toma(t_valor::iteraciones)) NoNegativo(p.num_iteraciones, "The Number of Iterations");
  if (toma(t_valor::hormigas)) NoNegativo(p.num_hormigas, "The Number of Ants");
  if (toma(t_valor::rondas_bl) && p.busqueda_local)
    NoNegativo(p.iteraciones_bl, "The number of local search iterations");
  if (toma(t_valor::radio)) NoNegativo(p.radio_zvo, "The Visible/Hidden Area radius");
  // Checked whatever `valores` holds; 0 passes and means no trace.
  NoNegativo(p.traza_cada, "The trace interval");
}

void ComprobarRHO(const t_configuracion& configuracion) {
  if (RHOValido(configuracion.RHO)) return;
  throw std::invalid_argument("RHO = " + FormatoGeneral(configuracion.RHO) +
                              " (settings file) must lie in (0, 1/9]: a larger value turns the "
                              "pheromone penalty negative.");
}

void ComprobarSalidas(const t_parametros_gorv& p) {
  // Without a solutions file there is no folder to derive the trace's path from, so both checks
  // are skipped.
  if (p.fichero_soluciones.empty()) return;
  ComprobarSalida(p.fichero_soluciones, {p.fichero_mapa});
  // The trace's name is fixed, so a map itself called trace.csv in the solutions folder would
  // clash even when the solutions file does not.
  if (p.traza_cada > 0) ComprobarSalida(FicheroTraza(p.fichero_soluciones), {p.fichero_mapa});
}
