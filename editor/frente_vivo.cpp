/*
 * Serialises the board under edit as map file bytes, has the exact search's set-up read them back,
 * and runs the search in the calling thread. A board that is refused or gives no front leaves
 * through SinFrente with its reason in the result, while an abandoned run returns only its flag.
 * TextoFrenteVivo and ColorRuta then turn a result into text and colours, relying on the solutions
 * running from fastest to safest.
 */
#include "frente_vivo.h"

#include <cmath>
#include <exception>

#include "editor_modelo.h"
#include "exacto.h"
#include "fichero_mapa.h"
#include "mensajes.h"
#include "texto.h"

namespace {

// The map is named in the set-up's messages by this, having no file.
constexpr const char* nombre_tablero = "board";

// The set-up's messages speak of a map file: here the map is the board on screen.
std::string Motivo(const std::vector<std::string>& mensajes) {
  // This must match the opening of the set-up's messages to the letter, quotes and final blank
  // included. A message that opens otherwise is kept whole.
  const std::string fichero = std::string("The map in the file '") + nombre_tablero + "' ";
  std::string todos;
  for (std::string m : mensajes) {
    if (m.starts_with(fichero)) m = "The map " + m.substr(fichero.size());
    if (!todos.empty()) todos += ' ';
    todos += m;
  }
  return todos.empty() ? "The map is refused." : todos;
}

t_frente_vivo SinFrente(std::string motivo) {
  t_frente_vivo frente;
  frente.motivo = std::move(motivo);
  return frente;
}

std::string Costes(const t_solucion& s) {
  return "resources " + FormatoGeneral(s.ff, 7) + ", health " + FormatoGeneral(s.fs, 7);
}

}  // namespace

t_frente_vivo CalcularFrenteVivo(const t_tablero& tablero, std::int32_t num_filas,
                                 std::int32_t num_columnas, const t_configuracion& configuracion,
                                 const std::function<bool()>& abandonar,
                                 const t_opciones_exacto& opciones) {
  // The set-up would say this too, but in terms of a saved file.
  if (!BuscarCelda(tablero, 'O') || !BuscarCelda(tablero, 'D'))
    return SinFrente("Place an Origin and a Destination cell to see the front.");
  const std::string bytes = BytesMapa(tablero, num_filas, num_columnas);
  t_parametros_gorv p;
  p.fichero_mapa = nombre_tablero;
  p.bytes_mapa = bytes;
  p.radio_zvo = configuracion.cap_adquisicion_unidad;
  MensajesGuardados mensajes;
  t_base_busqueda b(configuracion, mensajes);
  // Only the set-up is covered here: an exception thrown by the search below passes on to the
  // caller.
  try {
    if (!PrepararMapaExacto(b, p)) return SinFrente(Motivo(mensajes.mensajes));
  } catch (const std::exception& error) {
    return SinFrente(std::string("The map is refused: ") + error.what());
  }
  // An empty function tests false, so the default argument means the run is never given up.
  if (abandonar && abandonar()) {
    t_frente_vivo frente;
    frente.abandonado = true;
    return frente;
  }
  t_frente_exacto exacto = BuscarFrenteExacto(b, opciones);
  // Solutions held by an unfinished search are dropped, since a part of the front could pass for
  // the whole.
  if (exacto.estado != t_estado_exacto::completo)
    return SinFrente(MensajeExactoIncompleto(exacto.estado));
  if (exacto.soluciones.empty()) return SinFrente("No path of the map reaches the target.");
  t_frente_vivo frente;
  frente.soluciones = std::move(exacto.soluciones);
  return frente;
}

std::string TextoFrenteVivo(const t_frente_vivo& frente) {
  // front() and back() below need at least one solution. With a single route both give the same
  // costs.
  if (frente.soluciones.empty()) return "Live front: " + frente.motivo;
  const std::size_t n = frente.soluciones.size();
  return "Live front: " + std::to_string(n) + (n == 1 ? " optimal route" : " optimal routes") +
         " - fastest " + Costes(frente.soluciones.front()) + " - safest " +
         Costes(frente.soluciones.back());
}

t_color ColorRuta(std::size_t k, std::size_t n) {
  if (n < 2) return color_ruta_rapida;
  // The guard above keeps n - 1 from being zero or, for n = 0, from wrapping round. k must stay
  // below n, or the mix leaves the range of a byte.
  const double t = double(k) / double(n - 1);
  t_color color = 0;
  for (int desplazamiento : {0, 8, 16}) {
    const int rapida = (color_ruta_rapida >> desplazamiento) & 0xFF;
    const int segura = (color_ruta_segura >> desplazamiento) & 0xFF;
    // Each byte is mixed on its own. For k = 1 of n = 3, t is 0.5 and the bytes from the lowest up
    // are 128, 160 and 128, giving 0x80A080.
    const int mezcla = int(std::lround(rapida + (segura - rapida) * t));
    color |= t_color(mezcla) << desplazamiento;
  }
  return color;
}
