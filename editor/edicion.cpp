/*
 * Builds lists of cell changes and writes them to a board in either direction. The three builders
 * read the board and leave it alone; AplicarCambios is the one function here that writes it. A
 * change carries whole cells, so undoing needs nothing but the list itself.
 */
#include "edicion.h"

bool MismaCelda(const t_celda& a, const t_celda& b) {
  return a.x == b.x && a.y == b.y && a.altura == b.altura && a.tipo == b.tipo &&
         a.contenido == b.contenido && a.letalidad == b.letalidad && a.d0 == b.d0 && a.r0 == b.r0;
}

// Each change is judged alone: a list that turns a cell from A to B and back to A still counts as
// changing something. An empty list does not.
bool CambiaAlgo(const t_cambios& cambios) {
  for (const t_cambio_celda& cambio : cambios)
    if (!MismaCelda(cambio.antes, cambio.despues)) return true;
  return false;
}

// For a cell changed from A to B and then from B to C, undoing writes B first and A last; in
// forward order it would end at B. Such a cell appears twice in the result.
std::vector<t_posicion> AplicarCambios(t_tablero& mapa, const t_cambios& cambios,
                                       t_sentido sentido) {
  std::vector<t_posicion> escritas;
  escritas.reserve(cambios.size());
  const auto escribir = [&](const t_cambio_celda& cambio, const t_celda& celda) {
    if (!EnTablero(mapa, cambio.fila, cambio.columna)) return;
    mapa[std::size_t(cambio.fila)][std::size_t(cambio.columna)] = celda;
    escritas.push_back({cambio.fila, cambio.columna});
  };
  if (sentido == t_sentido::hacer)
    for (const t_cambio_celda& cambio : cambios) escribir(cambio, cambio.despues);
  else
    for (auto cambio = cambios.rbegin(); cambio != cambios.rend(); ++cambio)
      escribir(*cambio, cambio->antes);
  return escritas;
}

// The position must be on the board, since it is indexed without a test.
t_cambio_celda CambioHerramienta(const t_tablero& mapa, std::int32_t fila, std::int32_t columna,
                                 const t_herramienta& herramienta) {
  t_cambio_celda cambio{fila, columna, mapa[std::size_t(fila)][std::size_t(columna)], {}};
  // Starting from a copy keeps whatever the tool does not write.
  cambio.despues = cambio.antes;
  AplicarHerramienta(cambio.despues, fila, columna, herramienta);
  return cambio;
}

// Cells the tool would leave equal are listed too, so the list is as long as the board has cells.
t_cambios CambiosTodoMapa(const t_tablero& mapa, const t_herramienta& herramienta) {
  t_cambios cambios;
  for (std::size_t fila = 0; fila < mapa.size(); ++fila)
    for (std::size_t columna = 0; columna < mapa[fila].size(); ++columna)
      cambios.push_back(
          CambioHerramienta(mapa, std::int32_t(fila), std::int32_t(columna), herramienta));
  return cambios;
}

// Where the sizes differ, only the part common to both boards is compared.
t_cambios CambiosEntre(const t_tablero& antes, const t_tablero& despues) {
  t_cambios cambios;
  for (std::size_t fila = 0; fila < antes.size() && fila < despues.size(); ++fila)
    for (std::size_t columna = 0; columna < antes[fila].size() && columna < despues[fila].size();
         ++columna)
      if (!MismaCelda(antes[fila][columna], despues[fila][columna]))
        cambios.push_back({std::int32_t(fila), std::int32_t(columna), antes[fila][columna],
                           despues[fila][columna]});
  return cambios;
}
