#pragma once
// Battlefield records shared by the editor, the searches and the files: the cell (also the
// 40-byte record of map and solutions files), the board, paths and lists.

#include <cstddef>
#include <cstdint>
#include <vector>

// Terrain (`tipo`) and role (`contenido`) codes of a cell.
enum : std::uint8_t { tipo_agua = 0, tipo_normal = 1, tipo_bosque = 2, tipo_obstaculo = 3 };
enum : std::uint8_t {
  contenido_ninguno = 0,
  contenido_origen = 1,
  contenido_destino = 2,
  contenido_enemigo = 3,
  contenido_impacto = 4
};

// Height that marks a cell that was never painted.
inline constexpr std::int32_t altura_vacia = -10000;

struct t_celda {
  std::int32_t x = 0;  // column, 0-based
  std::int32_t y = 0;  // row, 0-based
  std::int32_t altura = 0;
  std::uint8_t tipo = 0;
  std::uint8_t contenido = 0;
  // Two bytes of padding follow here; files hold zeros there.
  double letalidad = 0.0;  // percent, on weapon-impact cells
  double d0 = 0.0;         // base health cost
  double r0 = 0.0;         // base resource cost
};

// The record is written to files byte for byte: its layout must never drift.
static_assert(sizeof(t_celda) == 40);
static_assert(offsetof(t_celda, x) == 0 && offsetof(t_celda, y) == 4);
static_assert(offsetof(t_celda, altura) == 8 && offsetof(t_celda, tipo) == 12);
static_assert(offsetof(t_celda, contenido) == 13 && offsetof(t_celda, letalidad) == 16);
static_assert(offsetof(t_celda, d0) == 24 && offsetof(t_celda, r0) == 32);

// A cell as the editor clears it: everything zero, height empty.
inline t_celda CeldaVacia() {
  t_celda celda;
  celda.altura = altura_vacia;
  return celda;
}

inline bool MismaPosicion(const t_celda& a, const t_celda& b) {
  return a.x == b.x && a.y == b.y;
}

// [row][column], both from 0; rows hold cells in column order.
using t_tablero = std::vector<std::vector<t_celda>>;
// Origin first; every element a neighbour of the one before.
using t_camino = std::vector<t_celda>;
// Enemy cells in row-major order.
using t_lista_enemigos = std::vector<t_celda>;
// Height of a sight line above each intermediate cell, from the higher end.
using t_alt_max_VO = std::vector<std::int32_t>;

enum : std::uint8_t { accion_IE = 0, accion_DE = 1, accion_ME = 2, accion_MD = 3 };

struct t_evento {
  std::int32_t iteracion = 0;  // -1: ignore the event
  std::uint8_t accion = 0;
  std::int32_t xactual = 0;
  std::int32_t yactual = 0;
  std::int32_t xsiguiente = 0;
  std::int32_t ysiguiente = 0;
};
using t_lista_eventos = std::vector<t_evento>;

// Terrain base costs as the editor paints them: single-precision constants widened to double.
struct t_costes_terreno {
  double d0;
  double r0;
};
inline constexpr t_costes_terreno CostesTerreno(std::uint8_t tipo) {
  switch (tipo) {
    case tipo_agua: return {double(0.5f), double(5.0f)};
    case tipo_normal: return {double(0.1f), double(1.0f)};
    case tipo_bosque: return {double(0.3f), double(3.0f)};
    default: return {double(0.0f), double(0.0f)};
  }
}

// A cell painted by the editor with a terrain, a height and a role (and lethality for an
// impact zone).
inline t_celda CeldaPintada(std::int32_t fila, std::int32_t columna, std::uint8_t tipo,
                            std::int32_t altura, std::uint8_t contenido = contenido_ninguno,
                            double letalidad = 0.0) {
  t_celda celda;
  celda.x = columna;
  celda.y = fila;
  celda.altura = altura;
  celda.tipo = tipo;
  celda.contenido = contenido;
  celda.letalidad = contenido == contenido_impacto ? letalidad : 0.0;
  const t_costes_terreno costes = CostesTerreno(tipo);
  celda.d0 = costes.d0;
  celda.r0 = costes.r0;
  return celda;
}
