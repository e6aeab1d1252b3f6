#pragma once
// What the events replay decides without a widget: reading an events file, applying and undoing
// an event on the board, and where each step of the panel lands.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ini.h"
#include "simulador.h"

// The count of events is a byte: later sections of a longer file are not read.
inline constexpr std::size_t max_eventos = 255;

// The events of an events file in file order. Sections with a missing or negative iteration are
// skipped; an unknown action (compared case-sensitively) keeps the event with iteration -1.
t_lista_eventos LeerEventos(const FicheroIni& ini);
// A missing file gives no events; a file that exists but cannot be read throws ErrorFichero.
t_lista_eventos LeerFicheroEventos(const std::filesystem::path& fichero);

bool EventoValido(const t_evento& evento);
// "INS_ENE", "DEL_ENE", "MOV_ENE", "MOV_DES".
std::string TextoAccion(std::uint8_t accion);
// "+", "-", ">", ">".
std::string SignoAccion(std::uint8_t accion);

// Apply and undo change only the role of the cells the event names. An invalid event, or one
// naming a cell off the board, leaves the board as it is: nothing is ever written outside it.
void AplicarEvento(t_tablero& mapa, const t_evento& evento);
void DeshacerEvento(t_tablero& mapa, const t_evento& evento);

// What the window does after a step: a message to show, the panel to reset (the initial map
// reloaded), or an event to show with the text of the event number box.
struct t_paso_eventos {
  std::string mensaje;
  bool reiniciar = false;
  bool mostrar = false;
  std::string num_evento;
};

inline constexpr const char* mensaje_sin_anteriores = "No hay eventos anteriores";
inline constexpr const char* mensaje_sin_posteriores = "No hay eventos posteriores";
inline constexpr const char* mensaje_mapa_final = "Ya estamos en el mapa final";
inline constexpr const char* mensaje_accion_incorrecta =
    "El Evento tiene asociada una acci\u00f3n incorrecta";

// "<<", ">>" and ">|" over `mapa`, moving `evento_actual` (-1: the initial map). An invalid
// current event is not undone on the way back, since it was never applied; ">|" stopped by an
// invalid event leaves the index on the last event it applied.
t_paso_eventos Retroceder(t_tablero& mapa, const t_lista_eventos& eventos,
                          std::int32_t& evento_actual);
t_paso_eventos Avanzar(t_tablero& mapa, const t_lista_eventos& eventos,
                       std::int32_t& evento_actual);
t_paso_eventos IrAlFinal(t_tablero& mapa, const t_lista_eventos& eventos,
                         std::int32_t& evento_actual);
