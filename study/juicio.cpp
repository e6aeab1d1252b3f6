/*
 * Sets up a map with its exact front and reference point, then scores solutions files against
 * them. PrepararJuicio must return listo before Juzgar is used, because it fills the board, the
 * front and the reference that Juzgar reads. The four-objective methods use the same board but
 * take their reference set from the caller.
 */
#include "juicio.h"

#include <chrono>

#include "exacto.h"
#include "fichero_soluciones.h"

namespace {

// The paths of a file judged against a map must lie on it.
std::vector<t_solucion> SolucionesDelMapa(const t_base_busqueda& tablero,
                                          const std::filesystem::path& fichero) {
  return LeerSoluciones(fichero, t_medidas_mapa{tablero.num_filas, tablero.num_columnas})
      .frente.soluciones;
}

}  // namespace

t_calidad t_juicio::Juzgar(const std::filesystem::path& soluciones) const {
  return EvaluarCalidad(tablero, SolucionesDelMapa(tablero, soluciones), exacto, referencia);
}

std::vector<t_punto_coste> t_juicio::Posibles(const std::filesystem::path& soluciones) const {
  return PuntosPosibles(tablero, LeerSoluciones(soluciones).frente.soluciones);
}

std::vector<t_punto4> t_juicio::Posibles4(const std::filesystem::path& soluciones) const {
  return PuntosPosibles4(tablero, LeerSoluciones(soluciones).frente.soluciones);
}

t_calidad4 t_juicio::Juzgar4(const std::filesystem::path& soluciones,
                             const std::vector<t_punto4>& referencia) const {
  // The prepared reference is built anew on each call; to judge many files against one set, build
  // it once and call the other overload.
  return Juzgar4(soluciones, Referencia4(referencia));
}

t_calidad4 t_juicio::Juzgar4(const std::filesystem::path& soluciones,
                             const t_referencia4& referencia) const {
  const std::vector<t_solucion> leidas = SolucionesDelMapa(tablero, soluciones);
  // The count passed is of the paths read, which can exceed the number of possible points beside
  // it.
  return Calidad4(PuntosPosibles4(tablero, leidas), int(leidas.size()), referencia);
}

t_estado_juicio PrepararJuicio(t_juicio& juicio, const t_parametros_gorv& p,
                               const std::filesystem::path& frente_guardado,
                               const std::filesystem::path& guardar) {
  // The map comes first, since both ways of getting the front work on its board.
  if (!PrepararMapaExacto(juicio.tablero, p)) return t_estado_juicio::mapa_rechazado;
  if (!frente_guardado.empty()) {
    // The saved paths are costed again on this map and filtered, so the front rests on this board
    // and holds no dominated point.
    juicio.exacto = NoDominados(
        PuntosPosibles(juicio.tablero, SolucionesDelMapa(juicio.tablero, frente_guardado)));
    if (juicio.exacto.empty()) {
      juicio.motivo = "The reference '" + frente_guardado.string() +
                      "' holds no path possible on this map: there is no front to compare with.";
      return t_estado_juicio::sin_frente;
    }
  } else {
    const auto inicio = std::chrono::steady_clock::now();
    const t_frente_exacto frente = BuscarFrenteExacto(juicio.tablero);
    juicio.milisegundos = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - inicio)
                              .count();
    // An incomplete front is refused before it can be saved or used as a reference.
    if (frente.estado != t_estado_exacto::completo) {
      juicio.motivo = MensajeExactoIncompleto(frente.estado);
      return t_estado_juicio::exacto_incompleto;
    }
    if (!guardar.empty() && !frente.soluciones.empty())
      GuardarFrenteExacto(frente, guardar.string());
    juicio.exacto = PuntosDe(frente.soluciones);
  }
  // Only a computed front can be empty here, as an empty saved one has already returned with its
  // own message.
  if (juicio.exacto.empty()) {
    juicio.motivo = "No path reaches the target: there is no front to compare with.";
    return t_estado_juicio::sin_frente;
  }
  juicio.referencia = PuntoReferencia(juicio.exacto);
  return t_estado_juicio::listo;
}
