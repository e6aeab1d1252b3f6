// Writes the benchmarks' random board of a given size and enemy count as a map file, for runs
// of the command line program on large maps:  write_random_map SIZE ENEMIES FILE [open]
// "open" keeps the enemies and ends but clears the terrain to normal ground and forest, level
// and without impacts, where ants walk far enough to reach the target.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "fichero_mapa.h"
#include "random_board.h"

int main(int argc, char** argv) {
  const bool open = argc == 5 && std::string(argv[4]) == "open";
  if (argc != 4 && !open) {
    std::cerr << "usage: write_random_map SIZE ENEMIES FILE [open]\n";
    return 2;
  }
  const int size = std::atoi(argv[1]);
  const int enemies = std::atoi(argv[2]);
  if (size < 5 || size > max_filas_mapa || enemies < 0) {
    std::cerr << "SIZE must be 5.." << max_filas_mapa << " and ENEMIES at least 0\n";
    return 2;
  }
  try {
    t_tablero board = RandomBoard(RandomBoardSeed(size, enemies), size, enemies);
    if (open)
      for (auto& row : board)
        for (t_celda& cell : row)
          if (cell.contenido == contenido_ninguno || cell.contenido == contenido_impacto)
            cell = CeldaPintada(cell.y, cell.x,
                                cell.tipo == tipo_bosque ? tipo_bosque : tipo_normal, 0);
          else
            cell.altura = 0;
    EscribirMapa(argv[3], board, size, size);
  } catch (const std::exception& fallo) {
    std::cerr << fallo.what() << '\n';
    return 1;
  }
  return 0;
}
