/*
 * Turns cells into colours, outlines and texts, and answers simple queries on the board. Nothing
 * is stored between calls, and AplicarHerramienta is the one function that modifies a cell.
 * Terrain type and role are separate fields of a cell, so several functions test for an obstacle
 * first to let it win over height or role.
 */
#include "editor_modelo.h"

#include "texto.h"

t_color ColorTerreno(std::uint8_t tipo, std::int32_t altura) {
  // Rows by height -3 .. 3; columns normal, water, forest.
  static constexpr t_color tabla[7][3] = {
      {0xB3E7FF, 0xFFE5C2, 0xC2FFC2}, {0x7EADD7, 0xFFCC99, 0x9CCA82},
      {0x5983AD, 0xF3BB00, 0x78B83C}, {0x3B649A, 0xEF9900, 0x53AA00},
      {0x37607C, 0xCC7200, 0x468800}, {0x194169, 0xAC7200, 0x367200},
      {0x052C51, 0x804A00, 0x264800},
  };
  if (tipo == tipo_obstaculo) return color_negro;
  if (tipo > tipo_obstaculo || altura < -3 || altura > 3) return color_blanco;
  // The table starts with normal terrain while the terrain codes start with water, as the order of
  // terrenos in TextoInfoCelda shows, so the type can't index it directly.
  const int columna = tipo == tipo_normal ? 0 : tipo == tipo_agua ? 1 : 2;
  // Height -3 is row 0 and height 3 is row 6; normal terrain at height 0 takes row 3, 0x3B649A.
  return tabla[altura + 3][columna];
}

// The upper limit belongs to its band: 25 gets the first colour, 25.5 the second. Zero, negative
// values and those above 100 are white.
t_color ColorImpacto(double letalidad) {
  if (letalidad > 0 && letalidad <= 25) return 0x7996F6;
  if (letalidad > 25 && letalidad <= 50) return 0x4F6CF2;
  if (letalidad > 50 && letalidad <= 75) return 0x393CFC;
  if (letalidad > 75 && letalidad <= 100) return 0x001AFF;
  return color_blanco;
}

t_contorno ContornoCelda(const t_celda& celda) {
  // An obstacle gets the default outline even when it also holds a role.
  if (celda.tipo == tipo_obstaculo) return {};
  switch (celda.contenido) {
    case contenido_origen: return {color_negro, 4};
    case contenido_destino: return {color_amarillo, 4};
    case contenido_enemigo: return {color_rojo, 4};
    default: return {};
  }
}

// Returns a copy, so later edits of the board don't show in it. A letter other than the three
// searches for 0xFF.
std::optional<t_celda> BuscarCelda(const t_tablero& mapa, char letra) {
  const std::uint8_t buscado = letra == 'O'   ? contenido_origen
                               : letra == 'D' ? contenido_destino
                               : letra == 'E' ? contenido_enemigo
                                              : 0xFF;
  for (const auto& fila : mapa)
    for (const t_celda& celda : fila)
      if (celda.contenido == buscado) return celda;
  return std::nullopt;
}

// An impact shares the same field but does not count as a role here.
bool EsCeldaDeRol(const t_celda& celda) {
  return celda.contenido == contenido_origen || celda.contenido == contenido_destino ||
         celda.contenido == contenido_enemigo;
}

// The row is tested before it is indexed, and the width is that of the row itself, so an empty
// board or uneven rows are handled.
bool EnTablero(const t_tablero& mapa, std::int32_t fila, std::int32_t columna) {
  return fila >= 0 && columna >= 0 && std::size_t(fila) < mapa.size() &&
         std::size_t(columna) < mapa[std::size_t(fila)].size();
}

t_lista_enemigos ListarEnemigos(const t_tablero& mapa) {
  t_lista_enemigos enemigos;
  for (const auto& fila : mapa)
    for (const t_celda& celda : fila)
      if (celda.contenido == contenido_enemigo && enemigos.size() < 255) enemigos.push_back(celda);
  return enemigos;
}

void AplicarHerramienta(t_celda& celda, std::int32_t fila, std::int32_t columna,
                        const t_herramienta& herramienta) {
  // x is the column and y the row, the reverse of the argument order.
  celda.x = columna;
  celda.y = fila;
  celda.altura = herramienta.altura;
  celda.tipo = herramienta.tipo;
  const t_costes_terreno costes = CostesTerreno(herramienta.tipo);
  celda.d0 = costes.d0;
  celda.r0 = costes.r0;
  celda.contenido = herramienta.contenido;
  // Other roles get 0, so that a leftover slider value can't make two otherwise equal cells differ
  // in MismaCelda.
  celda.letalidad = herramienta.contenido == contenido_impacto ? herramienta.letalidad : 0.0;
}

std::string TextoInfoCelda(const t_celda& c) {
  if (c.altura == altura_vacia) return "EMPTY";
  static const char* const terrenos[] = {" WATER", " NORMAL (FLAT)", " FOREST", " OBSTACLE"};
  std::string texto = "[" + std::to_string(c.x) + "," + std::to_string(c.y) + "] ";
  // The array is indexed by terrain code and ends at the obstacle; a higher code leaves the
  // terrain out of the text.
  if (c.tipo <= tipo_obstaculo) texto += terrenos[c.tipo];
  texto += "  ,  Hgt = " + std::to_string(c.altura);
  switch (c.contenido) {
    case contenido_origen: texto += "  ,  [Unit ORIGIN Point]"; break;
    case contenido_destino: texto += "  ,  [TARGET Point]"; break;
    case contenido_enemigo: texto += "  ,  [ENEMY]"; break;
    case contenido_impacto:
      texto += "  ,  [WEAPON IMPACT (" + FormatoGeneral(c.letalidad) + ")]";
      break;
    default: break;
  }
  return texto + "  |  (d0=" + FormatoGeneral(c.d0, 2) + "-r0=" + FormatoGeneral(c.r0, 2) + ")";
}

std::string TextoDimensiones(std::int32_t filas, std::int32_t columnas, std::int32_t radio) {
  return " " + std::to_string(filas) + " Rows x " + std::to_string(columnas) +
         " Cols | Rad = " + std::to_string(radio);
}

std::string TituloVentana(const std::string& fichero_mapa) {
  const std::string base = "tuk-GORV (Hexa)";
  return fichero_mapa.empty() ? base : base + " - [" + fichero_mapa + "]";
}

// The ranges don't overlap but leave gaps: 12 rows select the size with lado 10, while 25 rows
// select none.
std::optional<t_tamano_mapa> TamanoPorFilas(std::int32_t filas) {
  for (const t_tamano_mapa& t : tamanos_mapa)
    if (filas >= t.filas_desde && filas <= t.filas_hasta) return t;
  return std::nullopt;
}
