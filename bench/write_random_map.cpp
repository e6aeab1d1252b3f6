// Writes the benchmarks' random board of a given size and enemy count as a map file, for runs
// of the command line program on large maps:  write_random_map SIZE ENEMIES FILE
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "fichero_mapa.h"
#include "random_board.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: write_random_map SIZE ENEMIES FILE\n";
    return 2;
  }
  const int size = std::atoi(argv[1]);
  const int enemies = std::atoi(argv[2]);
  if (size < 5 || size > max_filas_mapa || enemies < 0) {
    std::cerr << "SIZE must be 5.." << max_filas_mapa << " and ENEMIES at least 0\n";
    return 2;
  }
  try {
    EscribirMapa(argv[3], RandomBoard(RandomBoardSeed(size, enemies), size, enemies), size, size);
  } catch (const std::exception& fallo) {
    std::cerr << fallo.what() << '\n';
    return 1;
  }
  return 0;
}
