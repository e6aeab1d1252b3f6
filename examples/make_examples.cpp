// Writes the example maps into a folder, painted cell by cell as the editor paints them.
//   make_examples FOLDER   (the tuning's maps into FOLDER/tuning/maps)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "errores.h"
#include "fichero_mapa.h"
#include "simulador.h"

namespace {

struct Colina {
  int fila, columna, altura;
};

// Height of a cone-shaped hill: one level less per hex ring away from its top.
int AlturaColinas(int fila, int columna, std::initializer_list<Colina> colinas) {
  int altura = 0;
  for (const Colina& c : colinas) {
    t_celda a, b;
    a.x = columna, a.y = fila, b.x = c.columna, b.y = c.fila;
    const int dx = a.x - b.x;
    const int dz = (a.y - (a.x - (a.x & 1)) / 2) - (b.y - (b.x - (b.x & 1)) / 2);
    const int distancia = std::max({std::abs(dx), std::abs(dz), std::abs(dx + dz)});
    altura = std::max(altura, c.altura - distancia);
  }
  return altura;
}

using Pintor = std::function<t_celda(int fila, int columna)>;

void Escribir(const std::filesystem::path& fichero, int filas, int columnas, const Pintor& pintar) {
  t_tablero tablero(filas, std::vector<t_celda>(columnas));
  for (int fila = 0; fila < filas; ++fila)
    for (int columna = 0; columna < columnas; ++columna)
      tablero[fila][columna] = pintar(fila, columna);
  EscribirMapa(fichero, tablero, filas, columnas);
}

// 30 x 30: two hills, a forest belt beside the straight route, a lake, an obstacle wall with a
// gap, three enemies and a weapon-impact zone between the origin (bottom left) and the target
// (top right). The open route is fast and exposed, the forest slow and hidden.
t_celda Colinas30(int f, int c) {
  const int altura = AlturaColinas(f, c, {{8, 20, 3}, {20, 6, 2}});
  if (f == 28 && c == 1) return CeldaPintada(f, c, tipo_normal, altura, contenido_origen);
  if (f == 1 && c == 28) return CeldaPintada(f, c, tipo_normal, altura, contenido_destino);
  if ((f == 5 && c == 24) || (f == 14 && c == 17) || (f == 24 && c == 21))
    return CeldaPintada(f, c, tipo_normal, altura, contenido_enemigo);
  if (f >= 17 && f <= 19 && c >= 11 && c <= 13)
    return CeldaPintada(f, c, tipo_normal, altura, contenido_impacto, f == 18 && c == 12 ? 90 : 60);
  if (f == 16 && c >= 14 && c <= 26 && c != 20) return CeldaPintada(f, c, tipo_obstaculo, 0);
  if (f + c >= 21 && f + c <= 24 && f >= 3 && c >= 3)
    return CeldaPintada(f, c, tipo_bosque, altura);
  if ((f - 24) * (f - 24) + (c - 9) * (c - 9) <= 6) return CeldaPintada(f, c, tipo_agua, 0);
  // A cliff on the first hill: three levels in one step, passable only round its ends.
  if (f >= 5 && f <= 9 && c == 16) return CeldaPintada(f, c, tipo_normal, 3);
  return CeldaPintada(f, c, tipo_normal, altura);
}

// 15 x 15: open ground with a low hill and a copse, no enemies.
t_celda Abierto15(int f, int c) {
  const int altura = AlturaColinas(f, c, {{6, 8, 1}});
  if (f == 14 && c == 0) return CeldaPintada(f, c, tipo_normal, altura, contenido_origen);
  if (f == 0 && c == 14) return CeldaPintada(f, c, tipo_normal, altura, contenido_destino);
  if (f >= 9 && f <= 10 && c >= 3 && c <= 5) return CeldaPintada(f, c, tipo_bosque, altura);
  return CeldaPintada(f, c, tipo_normal, altura);
}

// 45 x 45: hills, a river with two fords, woods, walls, four enemies and two impact zones.
t_celda Grande45(int f, int c) {
  const int altura = AlturaColinas(f, c, {{10, 30, 3}, {32, 12, 3}, {22, 38, 2}});
  if (f == 43 && c == 2) return CeldaPintada(f, c, tipo_normal, altura, contenido_origen);
  if (f == 2 && c == 42) return CeldaPintada(f, c, tipo_normal, altura, contenido_destino);
  if ((f == 8 && c == 36) || (f == 20 && c == 22) || (f == 30 && c == 30) || (f == 38 && c == 16))
    return CeldaPintada(f, c, tipo_normal, altura, contenido_enemigo);
  if ((f >= 25 && f <= 27 && c >= 18 && c <= 20) || (f >= 12 && f <= 13 && c >= 14 && c <= 16))
    return CeldaPintada(f, c, tipo_normal, altura, contenido_impacto, 40 + (f + c) % 50);
  if (c == 24 && f != 10 && f != 34) return CeldaPintada(f, c, tipo_agua, 0);
  if (f == 18 && c >= 28 && c <= 40 && c != 33) return CeldaPintada(f, c, tipo_obstaculo, 0);
  if (f == 36 && c >= 4 && c <= 14) return CeldaPintada(f, c, tipo_obstaculo, 0);
  if ((f + 2 * c) % 17 < 3 && f > 4 && f < 40) return CeldaPintada(f, c, tipo_bosque, altura);
  return CeldaPintada(f, c, tipo_normal, altura);
}

// The tuning's own maps, beside the examples so that a tuned search is judged on them too.

// 20 x 20: a ridge across the board with one pass through it and a cliff beside the pass, a
// pond and a wood on either side, two enemies watching the pass and an impact zone before it.
t_celda Cresta20(int f, int c) {
  const int altura = AlturaColinas(f, c, {{10, 4, 3}, {10, 10, 3}, {10, 16, 3}});
  if (f == 19 && c == 2) return CeldaPintada(f, c, tipo_normal, altura, contenido_origen);
  if (f == 0 && c == 17) return CeldaPintada(f, c, tipo_normal, altura, contenido_destino);
  if ((f == 4 && c == 12) || (f == 15 && c == 15))
    return CeldaPintada(f, c, tipo_normal, altura, contenido_enemigo);
  if (f >= 13 && f <= 14 && c >= 6 && c <= 8)
    return CeldaPintada(f, c, tipo_normal, altura, contenido_impacto, 50 + 10 * (c - 6));
  if (f == 10 && c >= 1 && c <= 18 && c != 7 && c != 8)
    return CeldaPintada(f, c, tipo_obstaculo, 0);
  if ((f - 16) * (f - 16) + (c - 12) * (c - 12) <= 4) return CeldaPintada(f, c, tipo_agua, 0);
  if (f >= 3 && f <= 6 && c >= 2 && c <= 6) return CeldaPintada(f, c, tipo_bosque, altura);
  return CeldaPintada(f, c, tipo_normal, altura);
}

// 25 x 25: a marsh of ponds between woods, low hills, three enemies and two impact zones; the
// dry way round is long and seen, the way through the woods short and slow.
t_celda Pantano25(int f, int c) {
  const int altura = AlturaColinas(f, c, {{5, 5, 2}, {19, 19, 2}});
  if (f == 24 && c == 0) return CeldaPintada(f, c, tipo_normal, altura, contenido_origen);
  if (f == 0 && c == 24) return CeldaPintada(f, c, tipo_normal, altura, contenido_destino);
  if ((f == 6 && c == 18) || (f == 12 && c == 12) || (f == 20 && c == 8))
    return CeldaPintada(f, c, tipo_normal, altura, contenido_enemigo);
  if ((f >= 15 && f <= 16 && c >= 14 && c <= 16) || (f >= 8 && f <= 9 && c >= 4 && c <= 5))
    return CeldaPintada(f, c, tipo_normal, altura, contenido_impacto, 30 + (3 * f + c) % 60);
  if ((f * 7 + c * 3) % 11 == 0 && f > 3 && f < 21 && c > 3 && c < 21)
    return CeldaPintada(f, c, tipo_agua, 0);
  if (c == 2 && f >= 10 && f <= 18) return CeldaPintada(f, c, tipo_obstaculo, 0);
  if (std::abs(f - c) <= 1 && f > 2 && f < 22) return CeldaPintada(f, c, tipo_bosque, altura);
  return CeldaPintada(f, c, tipo_normal, altura);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples FOLDER\n");
    return 2;
  }
  const std::filesystem::path carpeta = argv[1];
  try {
    std::filesystem::create_directories(carpeta);
    Escribir(carpeta / "hills30.mpc", 30, 30, Colinas30);
    Escribir(carpeta / "open15.mpc", 15, 15, Abierto15);
    Escribir(carpeta / "large45.mpc", 45, 45, Grande45);
    const std::filesystem::path tuning = carpeta / "tuning" / "maps";
    std::filesystem::create_directories(tuning);
    Escribir(tuning / "ridge20.mpc", 20, 20, Cresta20);
    Escribir(tuning / "marsh25.mpc", 25, 25, Pantano25);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
