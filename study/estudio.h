#pragma once
// A study: maps x searches x seeds, read from a TOML file. Each search is a labelled set of
// `gorv-cli run` options; each run of the study is one map, one search and one seed, with a
// folder of its own under the study's folder.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calidad.h"
#include "generador_mapas.h"
#include "opciones.h"

// A study file that cannot be used: the text names the file, the line and the key.
class ErrorEstudio : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every how many iterations a study's runs trace their archive unless a search says otherwise.
inline constexpr int traza_estudio = 10;

struct t_busqueda_estudio {
  std::string etiqueta;
  int linea = 0;                  // of its [[search]] header
  int linea_settings = 0;         // of its settings key, when it has one
  t_opciones_ejecucion opciones;  // no map, no seed, no solutions file: the run sets them
  // When the search sets settings-file keys itself: the whole settings file its runs read (its
  // keys over those of its `settings` file, or over the defaults), which the study writes to
  // opciones.settings_file.
  std::string ajustes_propios;
  // The settings text every run of the search reads: its own keys' file, the bytes of its
  // `settings` file, or the defaults written out (never a tuk_GORV.ini beside the program, so
  // that every program that runs the study makes the same runs).
  std::string texto_ajustes;
  // texto_ajustes as a run reads it, which says nothing: the study refused any line the reader
  // would not take as written.
  t_configuracion configuracion;
};

// A map the study makes itself, from a [[map]] table: made once into the study's folder.
struct t_mapa_generado_estudio {
  std::size_t mapa = 0;  // its place in t_estudio::mapas
  // Its file holds GenerarMapa's map of these, whose digest is the map's huellas_mapas.
  t_opciones_mapa opciones;
  int intentos = 0;
};

// The cells a study's generated maps may hold together: ten maps of the largest size. Each is
// drawn whole when the study is read, so this bounds the time and memory reading takes.
inline constexpr std::int64_t max_celdas_generadas = 10'000'000;

struct t_estudio {
  std::filesystem::path fichero;  // absolute
  std::string nombre;
  // Absolute: those of `maps` in file order, then those of the [[map]] tables in theirs (a
  // family's by number), each <study folder>/maps/<name>.mpc.
  std::vector<std::filesystem::path> mapas;
  std::vector<t_mapa_generado_estudio> generados;
  std::vector<std::string> huellas_mapas;    // SHA-256 of each map's bytes as the study was read
  std::vector<std::int32_t> semillas;        // in file order
  std::vector<t_busqueda_estudio> busquedas;
  // Per map, in the order of `mapas`: how its hypervolume reference point is chosen
  // (reference_point, then [reference_points]); "union" unless the file says otherwise.
  std::vector<t_forma_referencia> referencias;
  // The report's pictures: their PDF one column of a two-column paper wide (figure_width =
  // "column") or the page's full width ("page"), and whether they carry their titles
  // (figure_titles; the page and a paper's caption carry them otherwise).
  enum class t_ancho_figuras { columna, pagina } ancho_figuras = t_ancho_figuras::columna;
  bool titulos_figuras = false;
  // Whether the report also judges every run in the four objectives the four-objective search
  // minimises, against the non-dominated union of the runs of its map (four_objectives).
  bool cuatro_objetivos = false;

  // The form of map `mapa`'s reference point: "union" for a map `referencias` does not reach.
  t_forma_referencia Referencia(std::size_t mapa) const;

  // The study file's name without extension, beside it.
  std::filesystem::path Carpeta() const;
};

// One run of a study; `indice` is its position in the study's order.
struct t_ejecucion_estudio {
  std::size_t indice = 0;
  std::size_t mapa = 0;
  std::size_t busqueda = 0;
  std::int32_t semilla = 0;
};

// <study folder>/settings/<label>.ini: the settings file of a search that sets keys of its own.
std::filesystem::path FicheroAjustesPropios(const std::filesystem::path& carpeta_estudio,
                                            const std::string& etiqueta);

// More runs than this are refused when the study is read: their list alone would take
// gigabytes, and no study of this program needs them.
inline constexpr std::int64_t max_ejecuciones_estudio = 1000000;

// A study file is text of a few kilobytes; one larger than this is refused unread.
inline constexpr std::uintmax_t tamano_maximo_estudio = std::uintmax_t(64) << 20;
// The longest name of a folder or file the study builds from a map's name or a label: a folder
// entry's 255 bytes less room for the suffix of the temporary file each is written as.
inline constexpr std::size_t largo_maximo_nombre = NAME_MAX - 32;

// Reads and checks the whole file, each map read whole, and makes the maps of its [[map]]
// tables (GuardarMapasGenerados); throws ErrorEstudio (file, line, key) or ErrorFichero.
t_estudio LeerEstudio(const std::filesystem::path& fichero);
// The same from the file's text: `fichero` names it in messages, and the maps and settings
// files it names are relative to its folder. Reads the files it names, draws the maps of its
// [[map]] tables in memory and writes nothing.
t_estudio LeerEstudioDeTexto(std::string_view texto, const std::filesystem::path& fichero,
                             std::int64_t max_celdas = max_celdas_generadas);

// Writes each generated map whose file does not hold its bytes yet, through the safe writer:
// processes that make the same study at once write the same bytes, each file whole. Throws
// ErrorFichero.
void GuardarMapasGenerados(const t_estudio& estudio);

// The most maps one [[map]] table's `count` makes.
inline constexpr std::int32_t max_familia_mapas = 1000;

struct t_rango_semillas {
  std::int32_t primera = 0;
  std::int32_t ultima = 0;
  std::int32_t paso = 1;
};
// "FIRST:LAST[:STEP]" as written; std::invalid_argument, its text led by `quien` ("expected"),
// when it is not that.
t_rango_semillas LeerRangoSemillas(const std::string& texto, const std::string& quien);

// "FIRST:LAST[:STEP]": FIRST, FIRST + STEP, ... as far as LAST. Throws std::invalid_argument,
// also before making the list when it would hold more than `maximo` seeds.
std::vector<std::int32_t> SemillasDeRango(const std::string& texto,
                                          std::int64_t maximo = max_ejecuciones_estudio);

// The settings-file keys a search may set itself, as the reader takes them.
std::vector<std::string> ClavesAjustesPropios();

// Maps x searches x seeds, in file order.
std::vector<t_ejecucion_estudio> EjecucionesEstudio(const t_estudio& estudio);

// The map's name as its files carry it: without folder or extension.
std::string NombreMapa(const std::filesystem::path& mapa);

// <study folder>/runs/<map name>/<label>/seed-<seed>
std::filesystem::path CarpetaEjecucion(const t_estudio& estudio, const t_ejecucion_estudio& e);

// The options of the run: the search's with the map, the seed and the solutions file
// "<map name>.sol" in the run's folder.
t_opciones_ejecucion OpcionesEjecucion(const t_estudio& estudio, const t_ejecucion_estudio& e);
