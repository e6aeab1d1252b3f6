/*
 * Rebuilds a study's summary from the CSV files of its report folder, refusing rows that break the
 * expected order, and finds the fronts, pictures and solutions files that go with it. summary.csv
 * is read first because it fixes the order of maps and labels: summary4.csv is compared with that
 * order, friedman.csv's header is built from the labels, and the lists per map follow the maps.
 * CSV text goes through LeerCsv and then Filas, which checks the header, and bad content ends in
 * an ErrorFichero. EjecucionesDeEtiqueta stands apart: it starts from results.csv and needs no
 * report read before.
 */
#include "informe_leido.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "cuatro_objetivos.h"
#include "errores.h"
#include "exacto.h"
#include "fichero_seguro.h"
#include "fichero_soluciones.h"

namespace {

namespace fs = std::filesystem;

// Far more than any report of a study this program can make.
constexpr std::uintmax_t maximo_csv = std::uintmax_t(256) << 20;

// The line is a record's number, the header being 1, so callers pass f + 2 for row f. A quoted
// field with a line break in it makes later numbers smaller than those an editor shows.
[[noreturn]] void Falla(const fs::path& fichero, std::size_t linea, const std::string& que) {
  throw ErrorFichero(fichero.string() + " line " + std::to_string(linea) + ": " + que);
}

// The whole text must be consumed: an empty field, a leading space or "1.5x" is refused.
// from_chars ignores the locale, so the decimal mark is a point, and it accepts "nan" and "inf".
double Numero(const std::string& texto, const fs::path& fichero, std::size_t linea) {
  double valor = 0.0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (error != std::errc() || fin != texto.data() + texto.size())
    Falla(fichero, linea, "'" + texto + "' is not a number");
  return valor;
}

// Takes plain digits that fit an int: "12.0" stops at the point and is refused, as are "-1" and an
// empty field.
int Entero(const std::string& texto, const fs::path& fichero, std::size_t linea) {
  int valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (error != std::errc() || fin != texto.data() + texto.size() || valor < 0)
    Falla(fichero, linea, "'" + texto + "' is not a count");
  return valor;
}

// The records of `fichero` after its header, which must be `cabecera` (or begin with it).
std::vector<std::vector<std::string>> Filas(const fs::path& fichero,
                                            const std::vector<std::string>& cabecera) {
  std::vector<std::vector<std::string>> filas = LeerCsv(fichero);
  // The size is compared before std::equal, which reads as many fields of the first record as the
  // expected header has.
  if (filas.empty() || filas[0].size() < cabecera.size() ||
      !std::equal(cabecera.begin(), cabecera.end(), filas[0].begin()))
    Falla(fichero, 1, "not the header the report writes");
  filas.erase(filas.begin());
  return filas;
}

// A new name is appended, so an index equal to the old size tells the caller that the name is seen
// for the first time. LeerSumario's order checks rest on this.
std::size_t Indice(std::vector<std::string>& nombres, const std::string& nombre) {
  const auto donde = std::find(nombres.begin(), nombres.end(), nombre);
  if (donde != nombres.end()) return std::size_t(donde - nombres.begin());
  nombres.push_back(nombre);
  return nombres.size() - 1;
}

// summary.csv (or summary4.csv, of `lista`'s indicators) into the study's maps and labels and
// the summary's cells: a row per map, label and indicator, the indicators in the summary's
// order.
void LeerSumario(const fs::path& fichero, const std::vector<t_indicador_sumario>& lista,
                 t_sumario& sumario, t_estudio& estudio) {
  const std::vector<std::vector<std::string>> filas =
      Filas(fichero, {"map", "label", "indicator", "runs", "median", "iqr", "baseline", "p_value",
                      "p_holm", "a12", "magnitude", "mark"});
  sumario.indicadores = lista;
  const std::size_t indicadores = lista.size();
  if (filas.empty()) Falla(fichero, 2, "no rows");
  std::vector<std::string> mapas, etiquetas;
  std::vector<std::string> baselines;
  std::vector<t_mapa_sumario>& del_mapa = sumario.mapas;
  for (std::size_t f = 0; f < filas.size(); ++f) {
    const std::vector<std::string>& fila = filas[f];
    const std::size_t linea = f + 2;
    if (fila.size() != 12) Falla(fichero, linea, "not 12 fields");
    // The indicators repeat in a fixed cycle, so the row number alone tells which one is due: with
    // three of them, row 4 must be the second indicator of the second label.
    const std::size_t i = f % indicadores;
    if (fila[2] != lista[i].nombre)
      Falla(fichero, linea, "indicator '" + fila[2] + "' where " + lista[i].nombre +
                                " was expected");
    const std::size_t m = Indice(mapas, fila[0]);
    const std::size_t b = Indice(etiquetas, fila[1]);
    // Indice has just numbered a new map with the count of maps opened so far, so its cells and
    // its baseline are added here, keeping both lists in step with the names.
    if (m == del_mapa.size()) {
      del_mapa.emplace_back();
      baselines.push_back(fila[6]);
    }
    // Rows may belong only to the map opened last. For maps A, B, A the third gives m = 0 with two
    // maps open, and 0 + 1 is not 2. The baseline must also stay the same through a map's rows.
    if (m + 1 != del_mapa.size() || fila[6] != baselines[m])
      Falla(fichero, linea, "the rows of map '" + fila[0] + "' are not together");
    auto& celdas = del_mapa[m].celdas;
    // The first indicator opens a label, which must be the next one in the shared numbering. The
    // first map sets that numbering and later maps have to follow it, so that celdas[b] is the
    // same label in each map.
    if (i == 0) {
      if (b != celdas.size()) Falla(fichero, linea, "label '" + fila[1] + "' out of order");
      celdas.emplace_back(indicadores);
    } else if (b + 1 != celdas.size()) {
      Falla(fichero, linea, "label '" + fila[1] + "' out of order");
    }
    t_celda_sumario& celda = celdas[b][i];
    celda.resumen.valores = Entero(fila[3], fichero, linea);
    celda.resumen.mediana = Numero(fila[4], fichero, linea);
    celda.resumen.iqr = Numero(fila[5], fichero, linea);
    // The baseline is not compared with itself, so its comparison fields are not parsed and its
    // cell keeps the default values.
    const bool es_baseline = fila[1] == fila[6];
    if (!es_baseline) {
      celda.p = Numero(fila[7], fichero, linea);
      celda.p_holm = Numero(fila[8], fichero, linea);
      celda.a12 = Numero(fila[9], fichero, linea);
    }
    celda.marca = fila[11];
  }
  // A file cut short inside its last label passes the checks of each row, since no wrong indicator
  // follows: with three indicators, 7 rows leave the third label with one.
  if (filas.size() % indicadores != 0)
    Falla(fichero, filas.size() + 1, "the last label lacks indicators");  // its last line
  // This waits until the rows are all read because a later map can still add a label, which leaves
  // the earlier maps one short.
  for (std::size_t m = 0; m < del_mapa.size(); ++m) {
    if (del_mapa[m].celdas.size() != etiquetas.size())
      Falla(fichero, 2, "map '" + mapas[m] + "' has not every label");
    const auto baseline = std::find(etiquetas.begin(), etiquetas.end(), baselines[m]);
    if (baseline == etiquetas.end())
      Falla(fichero, 2, "baseline '" + baselines[m] + "' is not a label");
    del_mapa[m].baseline = std::size_t(baseline - etiquetas.begin());
  }
  // As a file's name, so that NombreMapa gives the name back whole.
  for (const std::string& mapa : mapas) estudio.mapas.push_back(mapa + ".mpc");
  for (const std::string& etiqueta : etiquetas) {
    estudio.busquedas.emplace_back();
    estudio.busquedas.back().etiqueta = etiqueta;
  }
}

// summary4.csv, when the report judged four objectives: of summary.csv's maps and labels.
std::optional<t_sumario> LeerSumario4(const fs::path& fichero, const t_estudio& estudio) {
  if (!fs::exists(fichero)) return std::nullopt;
  t_sumario sumario;
  t_estudio suyo;
  // The maps and labels go into a study of its own, used just for the comparison below.
  LeerSumario(fichero, indicadores_sumario4, sumario, suyo);
  const auto etiquetas = [](const t_estudio& e) {
    std::vector<std::string> v;
    for (const t_busqueda_estudio& b : e.busquedas) v.push_back(b.etiqueta);
    return v;
  };
  // The order counts too: the same map and label indices must serve both summaries.
  if (suyo.mapas != estudio.mapas || etiquetas(suyo) != etiquetas(estudio))
    Falla(fichero, 2, "its maps or labels are not those of summary.csv");
  return sumario;
}

// friedman.csv: its rows kept as written, and its hv_ratio row as the summary's test.
void LeerFriedman(const fs::path& fichero, t_informe_leido& informe) {
  // The rank columns are named after the labels of summary.csv, so checking the header also checks
  // that both files agree on the labels and their order.
  std::vector<std::string> cabecera{"indicator", "maps", "labels", "chi_squared", "df", "p_value",
                                    "critical_difference"};
  for (const t_busqueda_estudio& b : informe.estudio.busquedas)
    cabecera.push_back("rank_" + b.etiqueta);
  std::vector<std::vector<std::string>> filas = Filas(fichero, cabecera);
  for (std::size_t f = 0; f < filas.size(); ++f) {
    const std::vector<std::string>& fila = filas[f];
    const std::size_t linea = f + 2;
    if (fila.size() != cabecera.size())
      Falla(fichero, linea, "not " + std::to_string(cabecera.size()) + " fields");
    // Other indicators' rows are checked for their number of fields and kept as text, but do not
    // fill the test.
    if (fila[0] != indicadores_sumario[0].nombre) continue;
    t_friedman prueba;
    prueba.bloques = Entero(fila[1], fichero, linea);
    prueba.estadistico = Numero(fila[3], fichero, linea);
    prueba.grados = Entero(fila[4], fichero, linea);
    prueba.p = Numero(fila[5], fichero, linea);
    // Seven fixed columns come first, so column 7 + b holds the mean rank of label b.
    for (std::size_t c = 7; c < fila.size(); ++c)
      prueba.rango_medio.push_back(Numero(fila[c], fichero, linea));
    informe.sumario.friedman = prueba;
  }
  // Filas took the header off; it goes back as the first row, so that the table is kept as
  // written.
  filas.insert(filas.begin(), cabecera);
  informe.friedman = std::move(filas);
}

// The map's exact fronts as the report names them: "<map> [EXACT].sol", then one per later
// group of searches, "<map> <label> [EXACT].sol".
std::vector<t_frente_leido> FrentesDe(const fs::path& carpeta, const t_estudio& estudio,
                                      const std::string& mapa) {
  std::vector<std::string> nombres{mapa};
  for (const t_busqueda_estudio& b : estudio.busquedas) nombres.push_back(mapa + " " + b.etiqueta);
  std::vector<t_frente_leido> frentes;
  for (const std::string& nombre : nombres) {
    const fs::path fichero = carpeta / "exact" / (nombre + sufijo_frente_exacto);
    if (!fs::is_regular_file(fichero)) continue;
    t_frente_leido frente;
    frente.fichero = fichero;
    frente.puntos = LeerSoluciones(fichero).frente.soluciones.size();
    frente.milisegundos = std::nan("");
    // The extension is replaced on a copy, since replace_extension changes the path it is called
    // on: "<map> [EXACT].sol" gives "<map> [EXACT].milliseconds".
    std::ifstream tiempo(fs::path(fichero).replace_extension(".milliseconds"));
    // A failed extraction stores 0 in the number, which would pass for a measured time, so NaN is
    // put back.
    if (tiempo && !(tiempo >> frente.milisegundos)) frente.milisegundos = std::nan("");
    frentes.push_back(std::move(frente));
  }
  return frentes;
}

// The folder without a trailing separator, whose name is the study's.
fs::path SinBarra(const fs::path& carpeta) {
  // A path such as "out/study/" has an empty filename, which would leave the study unnamed and
  // turn "study.toml" into "study/.toml"; parent_path drops the separator.
  const fs::path normal = carpeta.lexically_normal();
  return normal.filename().empty() ? normal.parent_path() : normal;
}

}  // namespace

// Goes through the text once, with one flag for being inside quotes, where commas and line breaks
// are plain characters and a doubled quote stands for one. So a,"b ""c"", d" gives two fields: a,
// and b "c", d.
std::vector<std::vector<std::string>> LeerCsv(const fs::path& fichero) {
  const auto rechazar = [&](const std::string& motivo) {
    throw ErrorFichero(fichero.string() + ": " + motivo);
  };
  if (!fs::exists(fichero)) rechazar("it is missing");
  std::ifstream entrada = AbrirParaLeer(fichero, rechazar);
  const std::string texto = LeerAcotado(entrada, maximo_csv, rechazar);
  std::vector<std::vector<std::string>> filas;
  std::vector<std::string> fila(1);
  bool citado = false;
  for (std::size_t k = 0; k < texto.size(); ++k) {
    const char c = texto[k];
    if (citado) {
      if (c != '"')
        fila.back() += c;
      else if (k + 1 < texto.size() && texto[k + 1] == '"')
        fila.back() += texto[++k];
      else
        citado = false;
    } else if (c == '"') {
      citado = true;
    } else if (c == ',') {
      fila.emplace_back();
    } else if (c == '\n') {
      filas.push_back(std::move(fila));
      // The row was moved from, so it is rebuilt with one empty field, ready for the next
      // character. A blank line thus becomes a record of one empty field.
      fila.assign(1, "");
    } else if (c != '\r') {
      // Outside quotes a carriage return is dropped, so CRLF files read like LF ones; inside
      // quotes it is kept.
      fila.back() += c;
    }
  }
  if (citado) rechazar("a quoted field is not closed");
  // Keeps a last record that lacks its line break; after a final line break one empty field
  // remains, which is no record.
  if (fila.size() > 1 || !fila[0].empty()) filas.push_back(std::move(fila));
  return filas;
}

t_informe_leido LeerInformeEstudio(const fs::path& de) {
  const fs::path carpeta = SinBarra(de);
  t_informe_leido informe;
  informe.estudio.nombre = carpeta.filename().string();
  LeerSumario(carpeta / "summary.csv", indicadores_sumario, informe.sumario, informe.estudio);
  informe.sumario4 = LeerSumario4(carpeta / "summary4.csv", informe.estudio);
  LeerFriedman(carpeta / "friedman.csv", informe);
  // Each map adds one entry to each list, even an empty one, so that an index into the maps also
  // serves the fronts and pictures.
  for (const fs::path& mapa : informe.estudio.mapas) {
    const std::string nombre = NombreMapa(mapa);
    informe.frentes.push_back(FrentesDe(carpeta, informe.estudio, nombre));
    informe.imagenes.emplace_back();
    for (const char* figura : {"attainment-", "hv-", "convergence-"})
      informe.imagenes.back().push_back(carpeta / "plots" / (figura + nombre + ".svg"));
    informe.mas_imagenes.emplace_back();
    std::vector<fs::path> otras;
    for (const t_busqueda_estudio& b : informe.estudio.busquedas)
      otras.push_back(carpeta / "plots" / ("eafdiff-" + nombre + "-" + b.etiqueta + ".svg"));
    otras.push_back(carpeta / "plots" / ("parallel4-" + nombre + ".svg"));
    for (const fs::path& otra : otras)
      if (fs::is_regular_file(otra)) informe.mas_imagenes.back().push_back(otra);
  }
  return informe;
}

t_ejecuciones_etiqueta EjecucionesDeEtiqueta(const fs::path& de, const std::string& mapa,
                                             const std::string& etiqueta) {
  const fs::path carpeta = SinBarra(de);
  const fs::path fichero = carpeta / "results.csv";
  t_ejecuciones_etiqueta ejecuciones;
  const std::vector<std::vector<std::string>> filas =
      Filas(fichero, {"map", "label", "algorithm", "seed"});
  for (std::size_t f = 0; f < filas.size(); ++f) {
    const std::vector<std::string>& fila = filas[f];
    if (fila.size() < 4) Falla(fichero, f + 2, "fewer than 4 fields");
    if (fila[0] != mapa || fila[1] != etiqueta) continue;
    // Seeds may be negative, so Entero does not serve. The folder's name is made from the parsed
    // number, not from the text: "007" looks in seed-7.
    std::int32_t semilla = 0;
    const auto [fin, error] =
        std::from_chars(fila[3].data(), fila[3].data() + fila[3].size(), semilla);
    if (error != std::errc() || fin != fila[3].data() + fila[3].size())
      Falla(fichero, f + 2, "seed '" + fila[3] + "' is not a whole number");
    const fs::path soluciones = carpeta / "runs" / mapa / etiqueta /
                                ("seed-" + std::to_string(semilla)) / (mapa + ".sol");
    if (fs::is_regular_file(soluciones)) ejecuciones.soluciones.push_back(soluciones);
  }
  // The ending is appended as text because replace_extension would cut a folder name with a point
  // in it: "v1.2" must give "v1.2.toml".
  const fs::path estudio = fs::path(carpeta.string() + ".toml");
  if (fs::is_regular_file(estudio)) {
    try {
      for (const fs::path& m : LeerEstudio(estudio).mapas)
        if (NombreMapa(m) == mapa) ejecuciones.fichero_mapa = m;
    } catch (const std::exception&) {
      // A study file changed into one that no longer reads names no map: the editor's own map
      // is then the only one the runs can be shown on.
    }
  }
  return ejecuciones;
}
