// Writes the seed corpora of the fuzz targets with our own writers: small maps, templates,
// solutions files, settings and events files, and malformed variants of them (truncated,
// counts that do not fit, headers asking for too much).
//   make_corpus CORPUS_FOLDER EXAMPLES_FOLDER
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calidad4.h"
#include "errores.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "simulador.h"
#include "tipos.h"

namespace {

namespace fs = std::filesystem;

// The file is read in one pass up to the default-constructed end iterator, in binary so that no
// byte is translated. Only a failure to open throws here.
std::string LeerBytes(const fs::path& fichero) {
  std::ifstream entrada(fichero, std::ios::binary);
  if (!entrada) throw ErrorFichero("cannot read " + fichero.string());
  return {std::istreambuf_iterator<char>(entrada), {}};
}

void EscribirBytes(const fs::path& fichero, const std::string& bytes) {
  std::ofstream salida(fichero, std::ios::binary | std::ios::trunc);
  salida.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing before the test flushes the buffer, so a write that fails only at that point is still
  // reported; left to the destructor it would be lost. A file that never opened also fails this
  // test, because the write on it sets the stream's error state.
  salida.close();
  if (!salida) throw ErrorFichero("cannot write " + fichero.string());
}

// The header's first two 32-bit fields: columns and rows of a map, or the count of solutions.
std::string ConCabecera(std::string bytes, std::int32_t primero, std::int32_t segundo) {
  // The string comes in by value, so the caller's good bytes stay intact for the next variant.
  // Nothing checks the length: the input must hold at least eight bytes. The fields are written in
  // the machine's own byte order.
  std::memcpy(bytes.data() + 0, &primero, 4);
  std::memcpy(bytes.data() + 4, &segundo, 4);
  return bytes;
}

// 6 x 6: origin, target, an enemy with an impact zone, forest, water and an obstacle.
t_tablero MapaPequeno() {
  t_tablero tablero(6, std::vector<t_celda>(6));
  // Heights run in diagonal bands of 0, 1 and 2: cell (1,1) gets 2 and cell (1,2) gets 0. The
  // special cells below must come after this loop, which would otherwise paint over them.
  for (int f = 0; f < 6; ++f)
    for (int c = 0; c < 6; ++c) tablero[f][c] = CeldaPintada(f, c, tipo_normal, (f + c) % 3);
  tablero[5][0] = CeldaPintada(5, 0, tipo_normal, 0, contenido_origen);
  tablero[0][5] = CeldaPintada(0, 5, tipo_normal, 0, contenido_destino);
  tablero[2][3] = CeldaPintada(2, 3, tipo_normal, 1, contenido_enemigo);
  tablero[3][3] = CeldaPintada(3, 3, tipo_normal, 1, contenido_impacto, 70);
  tablero[1][1] = CeldaPintada(1, 1, tipo_bosque, 2);
  tablero[4][4] = CeldaPintada(4, 4, tipo_agua, 0);
  tablero[2][1] = CeldaPintada(2, 1, tipo_obstaculo, 0);
  return tablero;
}

// 16 x 16, every cell an enemy: more than a search can know.
t_tablero MapaDeEnemigos() {
  t_tablero tablero(16, std::vector<t_celda>(16));
  for (int f = 0; f < 16; ++f)
    for (int c = 0; c < 16; ++c)
      tablero[f][c] = CeldaPintada(f, c, tipo_normal, 0, contenido_enemigo);
  // These two replace enemies already painted, so 254 of the 256 cells remain enemies and the
  // board still has both ends of a route.
  tablero[15][0] = CeldaPintada(15, 0, tipo_normal, 0, contenido_origen);
  tablero[0][15] = CeldaPintada(0, 15, tipo_normal, 0, contenido_destino);
  return tablero;
}

// 5 x 5 template, front facing south: the enemy in the middle, impact cells in front of it.
t_tablero Plantilla(bool con_enemigo, bool dos_enemigos) {
  t_tablero tablero(5, std::vector<t_celda>(5));
  for (int f = 0; f < 5; ++f)
    for (int c = 0; c < 5; ++c) tablero[f][c] = CeldaPintada(f, c, tipo_normal, 0);
  // Each of the ten impact cells gets its own value: row 3 runs from 60 to 64 and row 4 from 70 to
  // 74.
  for (int f = 3; f < 5; ++f)
    for (int c = 0; c < 5; ++c)
      tablero[f][c] = CeldaPintada(f, c, tipo_normal, 0, contenido_impacto, 30 + 10 * f + c);
  if (con_enemigo) tablero[2][2] = CeldaPintada(2, 2, tipo_normal, 0, contenido_enemigo);
  // The second enemy sits in a corner and does not depend on the first flag, so a two-enemy
  // template needs both flags set.
  if (dos_enemigos) tablero[0][4] = CeldaPintada(0, 4, tipo_normal, 0, contenido_enemigo);
  return tablero;
}

// The header's size is taken from the board itself, so the board needs at least one row, and its
// rows must be as long as the first.
void Mapa(const fs::path& fichero, const t_tablero& tablero) {
  EscribirMapa(fichero, tablero, std::int32_t(tablero.size()), std::int32_t(tablero[0].size()));
}

// The malformed variants every map reader gets, made from a good map's bytes.
void VariantesMapa(const fs::path& carpeta, const std::string& bueno) {
  // The cuts below count in blocks of tamano_registro bytes, the first being the header and each
  // later one a cell. Ten blocks are thus the header and nine of the 36 cells a 6 x 6 map
  // declares.
  EscribirBytes(carpeta / "vacio.mpc", "");
  EscribirBytes(carpeta / "media_cabecera.mpc", bueno.substr(0, 20));
  EscribirBytes(carpeta / "solo_cabecera.mpc", bueno.substr(0, tamano_registro));
  EscribirBytes(carpeta / "cortado_en_registro.mpc", bueno.substr(0, 5 * tamano_registro + 17));
  EscribirBytes(carpeta / "faltan_celdas.mpc", bueno.substr(0, 10 * tamano_registro));
  // All cell records are appended a second time, so 72 follow a header that declares 36.
  EscribirBytes(carpeta / "sobran_registros.mpc", bueno + bueno.substr(tamano_registro));
  EscribirBytes(carpeta / "cabecera_maxima.mpc", ConCabecera(bueno, 1000, 1000));
  EscribirBytes(carpeta / "cabecera_excesiva.mpc", ConCabecera(bueno, 1001, 6));
  // The product of the two sides is about 4.6e18: it overflows 32 bits but still fits a signed
  // 64-bit integer.
  EscribirBytes(carpeta / "cabecera_enorme.mpc", ConCabecera(bueno, 2147483647, 2147483647));
  EscribirBytes(carpeta / "cabecera_negativa.mpc", ConCabecera(bueno, -6, 6));
  EscribirBytes(carpeta / "cabecera_cero.mpc", ConCabecera(bueno, 6, 0));
  // 36 columns by 1 row asks for exactly the 36 cells present, so the count fits, though the cells
  // were painted for positions on a 6 x 6 board.
  EscribirBytes(carpeta / "una_fila.mpc", ConCabecera(bueno, 36, 1));
}

void CorpusMapas(const fs::path& carpeta, const fs::path& ejemplos, bool con_enemigos) {
  fs::create_directories(carpeta);
  Mapa(carpeta / "pequeno.mpc", MapaPequeno());
  // The examples folder must already hold these maps. Overwriting lets the program run again over
  // an existing corpus; without it copy_file throws when the target is there.
  for (const char* ejemplo : {"open15.mpc", "hills30.mpc"})
    fs::copy_file(ejemplos / ejemplo, carpeta / ejemplo, fs::copy_options::overwrite_existing);
  if (con_enemigos) Mapa(carpeta / "enemigos_de_mas.mpc", MapaDeEnemigos());
  // A painted cell without costs: a search must refuse rather than divide by zero.
  t_tablero sin_costes = MapaPequeno();
  sin_costes[3][2].d0 = 0.0;
  sin_costes[3][2].r0 = 0.0;
  Mapa(carpeta / "sin_costes.mpc", sin_costes);
  t_tablero sin_origen = MapaPequeno();
  // Only the content is cleared; the cell keeps its ground and costs, so the missing origin is the
  // map's single defect.
  sin_origen[5][0].contenido = contenido_ninguno;
  Mapa(carpeta / "sin_origen.mpc", sin_origen);
  // The variants are cut from the file written at the top of this function, so that write has to
  // come first.
  VariantesMapa(carpeta, LeerBytes(carpeta / "pequeno.mpc"));
}

void CorpusPlantillas(const fs::path& carpeta) {
  fs::create_directories(carpeta);
  Mapa(carpeta / "plantilla.mpc", Plantilla(true, false));
  Mapa(carpeta / "sin_enemigo.mpc", Plantilla(false, false));
  Mapa(carpeta / "dos_enemigos.mpc", Plantilla(true, true));
  const std::string bueno = LeerBytes(carpeta / "plantilla.mpc");
  // Seven blocks and three bytes leave the header, six of the 25 cells and the start of another.
  EscribirBytes(carpeta / "cortada.mpc", bueno.substr(0, 7 * tamano_registro + 3));
  EscribirBytes(carpeta / "cabecera_maxima.mpc", ConCabecera(bueno, 1000, 1000));
}

// A front of three solutions on the small map, as a search saves it.
t_frente_pareto FrentePequeno() {
  // Every path starts at the small map's origin (5,0), but none ends at its target (0,5). In the
  // third, cell (6,9) also lies outside the 8 x 8 board of the viewer's target, yet inside the 30
  // x 30 measures that the solutions target passes.
  t_frente_pareto frente;
  const auto camino = [](std::initializer_list<std::pair<int, int>> celdas) {
    t_camino c;
    for (const auto& [f, col] : celdas) c.push_back(CeldaPintada(f, col, tipo_normal, 0));
    return c;
  };
  // Across the three solutions the second value falls as the first rises (90 and 410, 120.5 and
  // 340.25, 150 and 200), so none is better than another in both.
  frente.soluciones.push_back({120.5, 340.25, 0, 0, camino({{5, 0}, {4, 1}, {3, 2}, {2, 3}})});
  frente.soluciones.push_back({150.0, 200.0, 0, 0, camino({{5, 0}, {5, 1}, {4, 2}})});
  // Off the small map, as a file of another map is: only a reader given the map refuses it.
  frente.soluciones.push_back({90.0, 410.0, 0, 0, camino({{5, 0}, {6, 9}, {7, 2}})});
  // The count is stored apart from the vector, so it must be set after the last solution is added;
  // the readers' callers rely on the two agreeing.
  frente.num_soluciones = std::int32_t(frente.soluciones.size());
  return frente;
}

void CorpusSoluciones(const fs::path& carpeta, const fs::path& ejemplos) {
  fs::create_directories(carpeta);
  EscribirFicheroSoluciones(carpeta / "frente.sol", FrentePequeno(), 0.7);
  // A lambda of 0 means there are no criteria to show, the case where the viewer's criteria text
  // is empty.
  EscribirFicheroSoluciones(carpeta / "sin_lambda.sol", FrentePequeno(), 0.0);
  EscribirFicheroSoluciones(carpeta / "vacio_de_soluciones.sol", t_frente_pareto{}, 0.5);
  fs::copy_file(ejemplos / "open15.sol", carpeta / "open15.sol",
                fs::copy_options::overwrite_existing);
  const std::string bueno = LeerBytes(carpeta / "frente.sol");
  EscribirBytes(carpeta / "vacio.sol", "");
  // Thirteen bytes less leaves the last record incomplete, while the next variant drops a whole
  // record and so ends on a record boundary.
  EscribirBytes(carpeta / "cortado.sol", bueno.substr(0, bueno.size() - 13));
  EscribirBytes(carpeta / "falta_un_registro.sol", bueno.substr(0, bueno.size() - tamano_registro));
  EscribirBytes(carpeta / "registro_de_mas.sol", bueno + bueno.substr(0, tamano_registro));
  EscribirBytes(carpeta / "cuenta_enorme.sol", ConCabecera(bueno, 2147483647, 0));
  EscribirBytes(carpeta / "cuenta_negativa.sol", ConCabecera(bueno, -1, 0));
  // The first solution's path length, in its header record.
  std::string camino_enorme = bueno;
  const std::int32_t enorme = 1 << 30;
  // The first solution's header record follows the file's header record, hence the offset of one
  // record. The true length there is 4; the patched one is 1073741824, which still fits a signed
  // 32-bit integer.
  std::memcpy(camino_enorme.data() + tamano_registro, &enorme, 4);
  EscribirBytes(carpeta / "camino_enorme.sol", camino_enorme);
  std::string camino_negativo = bueno;
  const std::int32_t negativo = -5;
  // A length of -5 would become a huge count if it were converted to an unsigned type before being
  // checked.
  std::memcpy(camino_negativo.data() + tamano_registro, &negativo, 4);
  EscribirBytes(carpeta / "camino_negativo.sol", camino_negativo);
}

const char* const ajustes =
    "; settings beside the executable\n"
    "[Unit]\nAdquisition_Capability=18\nMax_Height_Difference_Can_Go_Trough=2\n"
    "[Enemy]\nAdquisition_Capability=18\n"
    "[GORV_Algorithm]\nALPHA=1\nBETA=2\nRHO=0.1\nq0=0.4\nPHI=0.1\n"
    "WEIGHT_N1_RESOURCES=0.1\nWEIGHT_N1_VISIB=0.05\nWEIGHT_N1_TARGET_DIST=0.85\n"
    "WEIGHT_N1_HEALTH=0.1\nWEIGHT_N2_VISIB=0.85\nWEIGHT_N2_TARGET_DIST=0.05\n"
    "WEIGHT_EV1_HZ=0.5\nWEIGHT_EV2_HZ=10.0\n";

// The first four events stay within the 10 x 10 board of the events target; the fifth, at 99 and
// -3, lies outside it. Only ME and MD carry a next position.
const char* const eventos =
    "[DATOS_EVENTOS]\nNumero_eventos=5\n"
    "[EVENTO_1]\nIteracion=5\nAccion=IE\nXactual=3\nYactual=4\n"
    "[EVENTO_2]\nIteracion=10\nAccion=ME\nXactual=3\nYactual=4\nXsiguiente=4\nYsiguiente=4\n"
    "[EVENTO_3]\nIteracion=15\nAccion=MD\nXactual=0\nYactual=0\nXsiguiente=1\nYsiguiente=0\n"
    "[EVENTO_4]\nIteracion=20\nAccion=DE\nXactual=4\nYactual=4\n"
    "[EVENTO_5]\nIteracion=25\nAccion=IE\nXactual=99\nYactual=-3\n";

void CorpusTextos(const fs::path& raiz) {
  const fs::path ini = raiz / "ini", configuracion = raiz / "configuracion",
                 carpeta_eventos = raiz / "eventos";
  // The folders must exist before the writes below, since opening an output stream does not create
  // them.
  for (const fs::path& carpeta : {ini, configuracion, carpeta_eventos})
    fs::create_directories(carpeta);

  EscribirBytes(configuracion / "ajustes.ini", ajustes);
  EscribirBytes(configuracion / "vacio.ini", "");
  EscribirBytes(configuracion / "real_invalido.ini", "[GORV_Algorithm]\nRHO=0,1\nq0=abc\n");
  // 1e40 is beyond a float but fits a double; -1e4000 is beyond both.
  EscribirBytes(configuracion / "real_enorme.ini", "[GORV_Algorithm]\nRHO=1e40\nPHI=-1e4000\n");
  // The first number does not fit 32 bits, and -257 does not fit a byte: cut to an unsigned one it
  // would read as 255.
  EscribirBytes(configuracion / "entero_enorme.ini",
                "[Unit]\nAdquisition_Capability=99999999999\n[GORV_Algorithm]\nALPHA=-257\n");
  EscribirBytes(configuracion / "crlf_bom.ini",
                "\xEF\xBB\xBF[unit]\r\n  adquisition_capability = \"7\" \r\n[GORV_ALGORITHM]\r\n"
                "rho='0.05'\r\n");

  EscribirBytes(carpeta_eventos / "eventos.ini", eventos);
  EscribirBytes(carpeta_eventos / "accion_desconocida.ini",
                "[DATOS_EVENTOS]\nNumero_eventos=2\n[EVENTO_1]\nIteracion=1\nAccion=ie\n"
                "[EVENTO_2]\nIteracion=-4\nAccion=DE\n");
  EscribirBytes(carpeta_eventos / "cuenta_negativa.ini", "[DATOS_EVENTOS]\nNumero_eventos=-3\n");
  // More events than the byte count holds: the reader stops at 255.
  std::string muchos = "[DATOS_EVENTOS]\nNumero_eventos=300\n";
  // Sections are numbered from 1, as in the events text above. The remainder keeps X between 0 and
  // 9, so the positions stay on the target's board.
  for (int k = 1; k <= 300; ++k)
    muchos += "[EVENTO_" + std::to_string(k) + "]\nIteracion=" + std::to_string(k) +
              "\nAccion=IE\nXactual=" + std::to_string(k % 10) + "\nYactual=1\n";
  EscribirBytes(carpeta_eventos / "muchos.ini", muchos);

  EscribirBytes(ini / "ajustes.ini", ajustes);
  EscribirBytes(ini / "eventos.ini", eventos);
  // It mixes an unclosed section, an empty section name, a key without a name, a key without a
  // value, one key given twice in different case, and lone quotes. The INI target's look-up with
  // empty names matches the "[]" and "=valor" lines.
  EscribirBytes(ini / "raro.ini",
                "clave_sin_seccion=1\n[sin cierre\n[]\n=valor\n[GORV_Algorithm\nRHO\n"
                "[gorv_algorithm]\nrho=0.2\nRHO=0.3\n;comentario=1\n\"\n'\n");
}

// Study files as the study target reads them, beside its map m.mpc and settings s.ini: the
// keys of a study and of its searches, and files refused at one key each.
void CorpusEstudios(const fs::path& carpeta) {
  fs::create_directories(carpeta);
  // In TOML, keys after a table header belong to that table. So a study's own keys, maps and
  // seeds, must stand before this text, and whatever is appended to it, such as a settings key,
  // becomes part of the search.
  const std::string busqueda = "[[search]]\nlabel = \"G\"\nalgorithm = \"gorv\"\n";
  // The second search names s.ini and also sets ALPHA, RHO and q0 itself, three keys that the
  // target's s.ini holds with other values.
  EscribirBytes(carpeta / "estudio.toml",
                "# every key\nname = \"n\"\nmaps = [\"m.mpc\"]\nseeds = \"1:9:2\"\n\n"
                "[[search]]\nlabel = \"GORV-RD.1\"\nalgorithm = \"gorv\"\nrule = \"RD\"\n"
                "iterations = 10\nants = 4\nvariable-lambda = true\nbalance = 30\n"
                "local-search = true\nls-rounds = 2\nno-refine = true\nstats = true\n"
                "health = 900.5\nresources = inf\nradius = 3\ntrace = 0\n\n"
                "[[search]]\nlabel = \"own_keys\"\nalgorithm = \"moacs\"\n"
                "settings = \"s.ini\"\nALPHA = 3\nBETA = 1\nRHO = 0.1\nq0 = 0.5\n"
                "PHI = 0.2\nWEIGHT_N1_RESOURCES = 0.25\nWEIGHT_EV2_HZ = 1e10\n\n"
                "[[search]]\nlabel = \"greedy\"\nalgorithm = \"greedy\"\niterations = 3\n");
  EscribirBytes(carpeta / "semillas_lista.toml",
                "maps = [\"./m.mpc\"]\nseeds = [3, -1, 2147483647]\n" + busqueda);
  EscribirBytes(carpeta / "ajustes.toml",
                "maps = [\"m.mpc\"]\nseeds = [1]\n" + busqueda + "settings = \"s.ini\"\n");
  EscribirBytes(carpeta / "sintaxis.toml", "maps = [\"m.mpc\"\nseeds = 1:2\n[[search]\n");
  // Three kinds of bad map path: a file that does not exist, a folder, and a device that opens but
  // gives no bytes.
  EscribirBytes(carpeta / "sin_mapa.toml",
                "maps = [\"falta.mpc\", \".\", \"/dev/null\"]\nseeds = \"1:2\"\n" + busqueda);
  EscribirBytes(carpeta / "demasiadas.toml",
                "maps = [\"m.mpc\"]\nseeds = \"1:2000000\"\n" + busqueda);
  EscribirBytes(carpeta / "etiqueta_larga.toml",
                "maps = [\"m.mpc\"]\nseeds = [1]\n[[search]]\nlabel = \"" + std::string(240, 'L') +
                    "\"\nalgorithm = \"mono\"\n");
  EscribirBytes(carpeta / "valores.toml",
                "maps = [\"m.mpc\"]\nseeds = [1, 1]\n[[search]]\nlabel = \"..\"\n"
                "algorithm = \"biant\"\nants = 0\nq0 = 7\nRHO = 0.5\nALPHA = 300\n"
                "rule = \"RX\"\nunknown = 1\n");
  // The generated boards have 72 and 36 cells, small beside the 4096 the study target passes as
  // its bound. The last entry takes the name m, like the listed m.mpc, and gives rows without
  // columns.
  EscribirBytes(carpeta / "mapas_generados.toml",
                "maps = [\"m.mpc\"]\nseeds = [1]\n" + busqueda +
                    "[[map]]\nname = \"f\"\ngenerate = { rows = 8, cols = 9, seed = 2, "
                    "enemies = 1, impacts = 2, obstacles = 20, forest = 5, water = 5, relief = "
                    "\"ridges\", lethality = \"5:9\", corners = true }\ncount = 2\n"
                    "[[map]]\nname = \"g\"\ngenerate = { rows = 6, cols = 6, origin = \"0,0\", "
                    "target = \"5,5\" }\n[[map]]\nname = \"m\"\ngenerate = { rows = 1 }\n");
}

// Reference sets of `quality --objectives 4`: one as the program writes it, one with another
// system's line ends, one without points, and refused ones.
void CorpusConjuntos4(const fs::path& carpeta) {
  fs::create_directories(carpeta);
  // The second point holds the smallest positive double, 5e-324, and a value near the largest. The
  // target traps unless a set it accepts reads back equal after being written, so the text must
  // keep every digit that matters.
  EscribirBytes(carpeta / "conjunto.csv",
                TextoConjunto4({{612.5, 11.25, 340.0, 3.5}, {0.1, 1e-300, 5e-324, 1.5e308}}));
  EscribirBytes(carpeta / "crlf.csv", "resources,distance,health,visibility\r\n1,2,3,4\r\n");
  EscribirBytes(carpeta / "sin_puntos.csv", TextoConjunto4({}));
  EscribirBytes(carpeta / "campos.csv", "resources,distance,health,visibility\n1,2,3\n1,2,3,4,5\n");
  // The first row has values that are not finite or overflow a double, and a negative zero; the
  // second has an empty field, a letter and a leading space.
  EscribirBytes(carpeta / "numeros.csv",
                "resources,distance,health,visibility\nnan,inf,1e999,-0\n1,,x, 2\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_corpus CORPUS_FOLDER EXAMPLES_FOLDER\n");
    return 2;
  }
  const fs::path raiz = argv[1], ejemplos = argv[2];
  try {
    // The two map corpora differ only in the board full of enemies, which goes to the search
    // target alone.
    CorpusMapas(raiz / "mapa", ejemplos, false);
    CorpusMapas(raiz / "busqueda", ejemplos, true);
    CorpusPlantillas(raiz / "plantilla");
    CorpusSoluciones(raiz / "soluciones", ejemplos);
    CorpusSoluciones(raiz / "soluciones_visor", ejemplos);
    CorpusTextos(raiz);
    CorpusEstudios(raiz / "estudio");
    CorpusConjuntos4(raiz / "conjunto4");
  } catch (const std::exception& error) {
    // The first failure ends the run with status 1, and files already written stay in place; a
    // wrong argument count returns 2 before anything is written.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
