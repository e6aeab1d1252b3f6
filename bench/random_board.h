#pragma once
// Random boards for the benchmarks, drawn from a fixed seed so every build sees the same map.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "simulador.h"

// Terrain drawn cell by cell, rolling hills with some steps too steep to climb, impact zones,
// the origin and the target apart on a diagonal, and `enemies` enemies (none: the hidden values
// come from line of sight).
inline t_tablero RandomBoard(std::uint32_t seed, int size, int enemies) {
  std::mt19937 random(seed);
  t_tablero board(size, std::vector<t_celda>(size));
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      const int kind = int(random() % 10);
      const std::uint8_t terrain = kind < 5   ? tipo_normal
                                   : kind < 7 ? tipo_bosque
                                   : kind < 9 ? tipo_agua
                                              : tipo_obstaculo;
      const int height =
          int(std::lround(3.0 * std::sin(r / 7.0) + 3.0 * std::cos(c / 9.0))) + int(random() % 2);
      const bool impact = random() % 8 == 0;
      board[r][c] =
          CeldaPintada(r, c, terrain, height, impact ? contenido_impacto : contenido_ninguno,
                       1.0 + double(random() % 20));
    }
  const auto place = [&](int r, int c, std::uint8_t role) {
    board[r][c] = CeldaPintada(r, c, tipo_normal, board[r][c].altura, role);
  };
  place(size / 5, size / 5, contenido_origen);
  place(size - 1 - size / 5, size - 1 - size / 5, contenido_destino);
  for (int k = 0; k < enemies; ++k)
    place(size / 4 + int(random() % std::uint32_t(size / 2)),
          size / 4 + int(random() % std::uint32_t(size / 2)), contenido_enemigo);
  return board;
}

// The seed the benchmarks draw a board of this size and enemy count from.
inline std::uint32_t RandomBoardSeed(int size, int enemies) {
  return std::uint32_t(size * 31 + enemies);
}
