/*
 * Judges each run of a study in four objectives and turns the verdicts into a summary, a CSV text
 * and median runs. JuzgarCuatroObjetivos comes first: it pools the runs' points into one reference
 * set per map and group of searches, then measures each run against its set. The functions after
 * it read the resulting values by row number, so they must be given the same results, in the same
 * order, as the judging was. Nothing is written to disk here; the reference sets only carry the
 * path meant for them.
 */
#include "cuatro_objetivos.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "texto.h"

// The number is the indicator's position in a row of valores, by which Resumir4 picks it, so a
// change in the order of columnas_calidad4 must be followed here.
const std::vector<t_indicador_sumario> indicadores_sumario4 = {
    {"hv_ratio", 3, true}, {"in_union", 1, true}, {"epsilon", 4, false}, {"igd_plus", 5, false}};

std::filesystem::path FicheroReferencia4(const t_estudio& estudio, std::size_t mapa,
                                         std::size_t busqueda) {
  const std::size_t primera = GrupoDeFrente(estudio, busqueda);
  std::string nombre = NombreMapa(estudio.mapas[mapa]);
  // With searches 0 and 1 in one group and 2 in another, 0 and 1 both give "<map>.csv" and 2 gives
  // "<map> <label of 2>.csv".
  if (GrupoDeFrente(estudio, 0) != primera) nombre += " " + estudio.busquedas[primera].etiqueta;
  return estudio.Carpeta() / "reference4" / (nombre + ".csv");
}

const t_referencia_mapa4& t_cuatro_objetivos::De(std::size_t mapa, std::size_t grupo) const {
  for (const t_referencia_mapa4& r : referencias)
    if (r.mapa == mapa && r.grupo == grupo) return r;
  // Reached also when `grupo` is a search that is not the first of its group, so callers pass it
  // through GrupoDeFrente.
  throw std::logic_error("no reference set of that map and group");
}

t_cuatro_objetivos JuzgarCuatroObjetivos(const t_estudio& estudio,
                                         const t_resultados_estudio& resultados) {
  t_cuatro_objetivos cuatro;
  for (std::size_t m = 0; m < estudio.mapas.size(); ++m)
    for (std::size_t b = 0; b < estudio.busquedas.size(); ++b) {
      // Only a group's first search gets past this, which makes one set per group and keeps them
      // ordered by map, then group.
      if (GrupoDeFrente(estudio, b) != b) continue;
      t_referencia_mapa4 r;
      r.mapa = m;
      r.grupo = b;
      r.fichero = FicheroReferencia4(estudio, m, b);
      std::vector<t_punto4> todos;
      for (const t_resultado_ejecucion& fila : resultados.filas)
        if (fila.ejecucion.mapa == m && GrupoDeFrente(estudio, fila.ejecucion.busqueda) == b)
          todos.insert(todos.end(), fila.puntos4.begin(), fila.puntos4.end());
      // Its scale and hypervolume made once for all its runs.
      r.conjunto = Referencia4(NoDominados4(std::move(todos)));
      cuatro.referencias.push_back(std::move(r));
    }
  // Needs the loop above finished, since De looks the sets up in `cuatro`.
  for (const t_resultado_ejecucion& fila : resultados.filas) {
    // A run not judged in two objectives (no front, its file unreadable) is not in four either.
    const double soluciones = fila.indicadores[0];
    std::array<double, columnas_calidad4.size()> valores;
    // A run that is not judged keeps a row of NaN, so row f of valores still belongs to row f of
    // the results; the test below also keeps a NaN from being cast to int.
    valores.fill(std::nan(""));
    if (!std::isnan(soluciones))
      valores = ValoresCalidad4(Calidad4(
          fila.puntos4, int(soluciones),
          cuatro.De(fila.ejecucion.mapa, GrupoDeFrente(estudio, fila.ejecucion.busqueda)).conjunto));
    cuatro.valores.push_back(valores);
  }
  return cuatro;
}

t_sumario Resumir4(const t_estudio& estudio, const t_resultados_estudio& resultados,
                   const t_cuatro_objetivos& cuatro, const t_sumario& de_dos) {
  const std::size_t etiquetas = estudio.busquedas.size();
  // Indexed by map, search and indicator, with one value per run innermost; the NaN of unjudged
  // runs go in too.
  t_muestras_sumario muestras(
      estudio.mapas.size(),
      std::vector<std::vector<std::vector<double>>>(
          etiquetas, std::vector<std::vector<double>>(indicadores_sumario4.size())));
  for (std::size_t f = 0; f < resultados.filas.size(); ++f) {
    const t_ejecucion_estudio& e = resultados.filas[f].ejecucion;
    for (std::size_t i = 0; i < indicadores_sumario4.size(); ++i)
      muestras[e.mapa][e.busqueda][i].push_back(
          cuatro.valores[f][std::size_t(indicadores_sumario4[i].columna)]);
  }
  std::vector<std::size_t> baselines;
  for (const t_mapa_sumario& mapa : de_dos.mapas) baselines.push_back(mapa.baseline);
  t_sumario sumario = ResumirMuestras(muestras, indicadores_sumario4, baselines, de_dos.alfa);
  // ResumirMuestras is given only samples, baselines and alfa, so these are carried over from the
  // two-objective summary.
  sumario.faltan = de_dos.faltan;
  sumario.ejecuciones = de_dos.ejecuciones;
  sumario.programas = de_dos.programas;
  return sumario;
}

std::string TextoResultados4(const t_estudio& estudio, const t_resultados_estudio& resultados,
                             const t_cuatro_objetivos& cuatro) {
  std::string texto = "map,label,algorithm,seed";
  for (const char* columna : columnas_calidad4) texto += std::string(",") + columna;
  texto += "\n";
  for (std::size_t f = 0; f < resultados.filas.size(); ++f) {
    const t_ejecucion_estudio& e = resultados.filas[f].ejecucion;
    const t_busqueda_estudio& b = estudio.busquedas[e.busqueda];
    texto += CampoCsv(NombreMapa(estudio.mapas[e.mapa])) + "," + b.etiqueta + "," +
             b.opciones.algorithm + "," + std::to_string(e.semilla);
    for (const double v : cuatro.valores[f]) texto += "," + TextoExacto(v);
    texto += "\n";
  }
  return texto;
}

std::string NotaCuatroObjetivos() {
  return "Every run judged in the four objectives of the four-objective search (resources, mean "
         "distance to the target, health, visibility, all minimised), against the reference set "
         "of its map: the non-dominated union of the map's runs (reference4/), as no exact "
         "four-objective front exists. Objectives are normalised by the set's ideal and nadir; "
         "hv_ratio is the run's hypervolume over the set's, from 1.1 in every normalised "
         "objective; in_union counts the run's points in the set; epsilon and igd_plus are "
         "measured on the normalised values. The baselines are the two-objective summary's.";
}

std::vector<std::vector<t_punto4>> RunsMedianos4(const t_estudio& estudio,
                                                 const t_resultados_estudio& resultados,
                                                 const t_cuatro_objetivos& cuatro,
                                                 std::size_t mapa) {
  // Must follow the column's position, as the table at the top does.
  const std::size_t hv = 3;  // hv_ratio among columnas_calidad4
  std::vector<std::vector<t_punto4>> medianos(estudio.busquedas.size());
  for (std::size_t b = 0; b < estudio.busquedas.size(); ++b) {
    // Rows with a NaN ratio stay out, because NaN would break the ordering the sort relies on.
    std::vector<std::size_t> filas;
    for (std::size_t f = 0; f < resultados.filas.size(); ++f)
      if (resultados.filas[f].ejecucion.mapa == mapa && resultados.filas[f].ejecucion.busqueda == b &&
          !std::isnan(cuatro.valores[f][hv]))
        filas.push_back(f);
    // The label's entry stays empty instead of being dropped, so positions still match
    // estudio.busquedas.
    if (filas.empty()) continue;
    std::stable_sort(filas.begin(), filas.end(), [&](std::size_t x, std::size_t y) {
      return cuatro.valores[x][hv] < cuatro.valores[y][hv];
    });
    // Four runs give index 1, the second lowest; five give index 2, the middle one.
    medianos[b] = resultados.filas[filas[(filas.size() - 1) / 2]].puntos4;
  }
  return medianos;
}
