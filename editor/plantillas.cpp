#include "plantillas.h"

#include <algorithm>

bool TomarPlantilla(t_plantilla& p, const t_mapa& leido) {
  p.filas_plantilla = leido.num_filas;
  p.columnas_plantilla = leido.num_columnas;
  p.plantilla = leido.tablero;
  p.fila_enemigo = -1;
  p.columna_enemigo = -1;
  for (std::int32_t i = 0; i < p.filas_plantilla; ++i)
    for (std::int32_t j = 0; j < p.columnas_plantilla; ++j)
      if (p.plantilla[i][j].contenido == contenido_enemigo) {
        p.fila_enemigo = i;
        p.columna_enemigo = j;
      }
  if (p.fila_enemigo == -1) return false;
  p.plantilla_sur = p.plantilla;
  return true;
}

namespace {

// Copies one cell of the south template to [i][j] of the oriented one, moving the enemy
// position with it.
void Copiar(t_plantilla& p, const t_celda& celda, std::int32_t i, std::int32_t j) {
  p.plantilla[i][j] = celda;
  if (celda.contenido != contenido_enemigo) return;
  p.fila_enemigo = i;
  p.columna_enemigo = j;
}

}  // namespace

void OrientarPlantilla(t_plantilla& p, t_frente frente) {
  const std::int32_t R = p.filas_plantilla;
  const std::int32_t C = p.columnas_plantilla;
  // A template read without an enemy never became the south one: a south template of another
  // size is not turned into this one's.
  if (std::int32_t(p.plantilla_sur.size()) != R) return;
  for (const auto& fila : p.plantilla_sur)
    if (std::int32_t(fila.size()) != C) return;
  p.plantilla.assign(R, std::vector<t_celda>(C, t_celda{}));
  for (std::int32_t i = 0; i < R; ++i)
    for (std::int32_t j = 0; j < C; ++j) {
      const t_celda& celda = p.plantilla_sur[i][j];
      switch (frente) {
        case t_frente::sur: Copiar(p, celda, i, j); break;
        case t_frente::norte: Copiar(p, celda, R - 1 - i, C - 1 - j); break;
        case t_frente::sureste:
          // One row down: the last row falls off and the first stays all zero.
          if (i + 1 < R) Copiar(p, celda, i + 1, j);
          break;
      }
    }
}

t_cambios CambiosPlantilla(const t_plantilla& p, const t_tablero& mapa, std::int32_t fila,
                           std::int32_t columna) {
  t_cambios cambios;
  if (p.fila_enemigo == -1 || p.columna_enemigo == -1) return cambios;
  const auto filas = std::int32_t(mapa.size());
  const auto columnas = filas == 0 ? 0 : std::int32_t(mapa[0].size());
  const bool enemigo_par = p.columna_enemigo % 2 == 0;
  const bool columna_par = columna % 2 == 0;
  // A template cell's column gives the board column and then its row the board row, so no two
  // template cells land on one board cell: each change reads the board as it was.
  for (std::int32_t i = 0; i < std::int32_t(p.plantilla.size()); ++i)
    for (std::int32_t j = 0; j < std::int32_t(p.plantilla[i].size()); ++j) {
      std::int32_t r = fila + i - p.fila_enemigo;
      const std::int32_t c = columna + j - p.columna_enemigo;
      // Odd columns sit half a cell lower: where the template's enemy column and the board's
      // differ in parity, the columns of the other parity shift by a row to keep the shape.
      const bool c_par = c % 2 == 0;
      if (enemigo_par && !columna_par && c_par) ++r;
      if (!enemigo_par && columna_par && !c_par) --r;
      if (r < 0 || r >= filas || c < 0 || c >= columnas) continue;
      const t_celda& modelo = p.plantilla[i][j];
      if (modelo.altura == altura_vacia || modelo.letalidad < 1.0) continue;
      const t_celda& destino = mapa[r][c];
      if (destino.tipo == tipo_obstaculo) continue;
      t_cambio_celda cambio{r, c, destino, destino};
      cambio.despues.contenido = contenido_impacto;
      cambio.despues.letalidad = modelo.letalidad;
      cambios.push_back(cambio);
    }
  return cambios;
}

std::vector<t_impacto> EstamparPlantilla(const t_plantilla& p, t_tablero& mapa, std::int32_t fila,
                                         std::int32_t columna) {
  const t_cambios cambios = CambiosPlantilla(p, mapa, fila, columna);
  AplicarCambios(mapa, cambios, t_sentido::hacer);
  std::vector<t_impacto> escritas;
  for (const t_cambio_celda& cambio : cambios)
    escritas.push_back({cambio.fila, cambio.columna, cambio.despues.letalidad});
  return escritas;
}
