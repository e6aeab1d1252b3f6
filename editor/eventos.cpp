#include "eventos.h"

#include <algorithm>

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "editor_modelo.h"

namespace {

struct t_accion {
  const char* fichero;
  const char* texto;
  const char* signo;
};
constexpr std::array<t_accion, 4> acciones = {{
    {"IE", "INS_ENE", "+"},
    {"DE", "DEL_ENE", "-"},
    {"ME", "MOV_ENE", ">"},
    {"MD", "MOV_DES", ">"},
}};

bool EsMovimiento(const t_evento& evento) {
  return evento.accion == accion_ME || evento.accion == accion_MD;
}

// Whether the event can act: valid, and every cell it names on the board.
bool Aplicable(const t_tablero& mapa, const t_evento& evento) {
  if (!EventoValido(evento) || !EnTablero(mapa, evento.yactual, evento.xactual)) return false;
  return !EsMovimiento(evento) || EnTablero(mapa, evento.ysiguiente, evento.xsiguiente);
}

// The roles an event leaves in its current and next cells, forwards or backwards: an insert
// or delete sets the current cell alone; a move empties the current cell and puts the enemy or
// the target in the next, and back. The current cell is written first in both directions.
void Escribir(t_tablero& mapa, const t_evento& evento, bool deshacer) {
  if (!Aplicable(mapa, evento)) return;
  // The roles as bytes, the type of the cell's field.
  constexpr std::uint8_t ninguno = contenido_ninguno, enemigo = contenido_enemigo,
                         destino = contenido_destino;
  std::uint8_t& actual = mapa[evento.yactual][evento.xactual].contenido;
  switch (evento.accion) {
    case accion_IE: actual = deshacer ? ninguno : enemigo; return;
    case accion_DE: actual = deshacer ? enemigo : ninguno; return;
    default: break;
  }
  const std::uint8_t papel = evento.accion == accion_ME ? enemigo : destino;
  actual = deshacer ? papel : ninguno;
  mapa[evento.ysiguiente][evento.xsiguiente].contenido = deshacer ? ninguno : papel;
}

t_paso_eventos Aviso(const char* mensaje) {
  t_paso_eventos paso;
  paso.mensaje = mensaje;
  return paso;
}

t_paso_eventos Mostrar(std::string num_evento) {
  t_paso_eventos paso;
  paso.mostrar = true;
  paso.num_evento = std::move(num_evento);
  return paso;
}

t_paso_eventos Reiniciar() {
  t_paso_eventos paso;
  paso.reiniciar = true;
  return paso;
}

}  // namespace

t_lista_eventos LeerEventos(const FicheroIni& ini) {
  t_lista_eventos eventos;
  // Only the first sections can hold the events kept: a huge count must not mean a huge loop.
  const std::int32_t n =
      std::min(ini.LeerEntero("DATOS_EVENTOS", "Numero_eventos", 0), std::int32_t(max_eventos));
  for (std::int32_t k = 1; k <= n; ++k) {
    // Built in place: a huge count means up to 255 look-ups of sections that may not exist.
    std::array<char, 24> nombre{'E', 'V', 'E', 'N', 'T', 'O', '_'};
    const std::string_view seccion(
        nombre.data(),
        std::size_t(std::to_chars(nombre.data() + 7, nombre.data() + nombre.size(), k).ptr -
                    nombre.data()));
    t_evento evento;
    evento.iteracion = ini.LeerEntero(seccion, "Iteracion", -1);
    if (evento.iteracion < 0) continue;
    const std::string accion = ini.LeerTexto(seccion, "Accion", "XXX");
    std::size_t a = 0;
    while (a < acciones.size() && accion != acciones[a].fichero) ++a;
    if (a < acciones.size())
      evento.accion = std::uint8_t(a);
    else
      evento.iteracion = -1;  // kept, but never applied
    evento.xactual = ini.LeerEntero(seccion, "Xactual", -1);
    evento.yactual = ini.LeerEntero(seccion, "Yactual", -1);
    evento.xsiguiente = ini.LeerEntero(seccion, "Xsiguiente", -1);
    evento.ysiguiente = ini.LeerEntero(seccion, "Ysiguiente", -1);
    eventos.push_back(evento);
  }
  return eventos;
}

t_lista_eventos LeerFicheroEventos(const std::filesystem::path& fichero) {
  const auto ini = FicheroIni::Abrir(fichero);
  return ini ? LeerEventos(*ini) : t_lista_eventos{};
}

bool EventoValido(const t_evento& evento) {
  return evento.iteracion != -1 && evento.accion < acciones.size();
}

std::string TextoAccion(std::uint8_t accion) {
  return accion < acciones.size() ? acciones[accion].texto : "";
}

std::string SignoAccion(std::uint8_t accion) {
  return accion < acciones.size() ? acciones[accion].signo : "";
}

void AplicarEvento(t_tablero& mapa, const t_evento& evento) {
  Escribir(mapa, evento, false);
}

void DeshacerEvento(t_tablero& mapa, const t_evento& evento) {
  Escribir(mapa, evento, true);
}

t_paso_eventos Retroceder(t_tablero& mapa, const t_lista_eventos& eventos,
                          std::int32_t& evento_actual) {
  if (evento_actual < 0) return Aviso(mensaje_sin_anteriores);
  if (evento_actual == 0) return Reiniciar();
  DeshacerEvento(mapa, eventos[evento_actual]);
  --evento_actual;
  const t_evento& evento = eventos[evento_actual];
  if (!EventoValido(evento)) return Aviso(mensaje_accion_incorrecta);
  // Applied already; applying it again puts back its cells, which the undo may have changed.
  AplicarEvento(mapa, evento);
  return Mostrar(std::to_string(evento_actual));
}

t_paso_eventos Avanzar(t_tablero& mapa, const t_lista_eventos& eventos,
                       std::int32_t& evento_actual) {
  const std::int32_t ultimo = std::int32_t(eventos.size()) - 1;
  if (evento_actual >= ultimo) return Aviso(mensaje_sin_posteriores);
  ++evento_actual;
  const t_evento& evento = eventos[evento_actual];
  if (!EventoValido(evento)) return Aviso(mensaje_accion_incorrecta);
  AplicarEvento(mapa, evento);
  return Mostrar(evento_actual == ultimo ? "F" : std::to_string(evento_actual));
}

t_paso_eventos IrAlFinal(t_tablero& mapa, const t_lista_eventos& eventos,
                         std::int32_t& evento_actual) {
  const std::int32_t ultimo = std::int32_t(eventos.size()) - 1;
  if (evento_actual >= ultimo) return Aviso(mensaje_mapa_final);
  const std::int32_t antes = evento_actual;
  for (std::int32_t i = evento_actual + 1; i <= ultimo; ++i) {
    if (!EventoValido(eventos[i])) {
      t_paso_eventos paso = Aviso(mensaje_accion_incorrecta);
      // The board shows the events applied so far: the panel shows the last of them.
      paso.mostrar = evento_actual != antes;
      paso.num_evento = std::to_string(evento_actual);
      return paso;
    }
    AplicarEvento(mapa, eventos[i]);
    evento_actual = i;
  }
  return Mostrar("F");
}
