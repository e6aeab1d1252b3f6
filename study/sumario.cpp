/*
 * Turns the runs of a study into statistics per map, label and indicator, and writes them as CSV,
 * Markdown, LaTeX and HTML. Resumir sorts the runs' values into samples and ResumirMuestras makes
 * medians, tests and marks of them in a t_sumario. The CSV writers read that summary directly; the
 * Markdown and LaTeX writers first turn it into t_tabla objects, whose cells hold rounded text
 * that EnFormato takes apart again for each format. Maps, labels and indicators are matched by
 * index throughout, so a writer needs the same t_estudio that the summary was made from.
 */
#include "sumario.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "texto.h"

// Position matters: entry 0 settles the baseline in MejorMediana, gives the run count in TablaMapa
// and is the indicator of the Friedman test that ResumirMuestras stores, which TablaFriedman's
// note calls hv_ratio. The order is also that of the columns and rows written.
const std::vector<t_indicador_sumario> indicadores_sumario = {
    {"hv_ratio", 3, true}, {"optimal", 1, true},   {"epsilon", 4, false},
    {"igd", 5, false},     {"igd_plus", 6, false}, {"seconds", -1, false},
};

namespace {

double Valor(const t_resultado_ejecucion& fila, const t_indicador_sumario& indicador) {
  // The sign is tested before the cast, as -1 turned into std::size_t would index far outside the
  // indicators.
  return indicador.columna < 0 ? fila.segundos : fila.indicadores[std::size_t(indicador.columna)];
}

// The label with the best median hv_ratio; the first one when none has a median.
std::size_t MejorMediana(const std::vector<std::vector<t_celda_sumario>>& celdas) {
  std::size_t mejor = 0;
  // A comparison with NaN is false, so a label without a median never displaces one that has it.
  // The second condition covers the opposite case, a current best without a median, which > alone
  // would keep to the end. The strict > leaves a tie with the earlier label: NaN, 0.8, 0.9, 0.9
  // ends at label 2.
  for (std::size_t b = 1; b < celdas.size(); ++b)
    if (celdas[b][0].resumen.mediana > celdas[mejor][0].resumen.mediana ||
        (std::isnan(celdas[mejor][0].resumen.mediana) && !std::isnan(celdas[b][0].resumen.mediana)))
      mejor = b;
  return mejor;
}

// A number for reading, in the one style of the tables: `digitos` significant digits, plain
// from 0.0001 to below 10^6 (123456 is 123500), else 4.639e-5 or 1.235e6; "n/a" for none,
// which no mark resembles.
std::string Corto(double valor, int digitos = 4) {
  // NaN and the infinities have to leave before the formatting below: printf writes them without
  // an exponent, so strchr would find no 'e'. The test against 0.0 also takes in negative zero,
  // which reads "0".
  if (std::isnan(valor)) return "n/a";
  if (std::isinf(valor)) return valor > 0 ? "inf" : "-inf";
  if (valor == 0.0) return "0";
  // Rounded first, so that 999999.7 falls on 1e6's side.
  char cifras[64];
  // One digit stands before the point, hence digitos - 1 after it. The exponent is read from the
  // rounded text: with 4 digits 999999.7 becomes 1.000e+06, whose exponent 6 chooses the short
  // scientific style.
  std::snprintf(cifras, sizeof cifras, "%.*e", digitos - 1, valor);
  const char* const e = std::strchr(cifras, 'e');
  const int exponente = std::atoi(e + 1);
  // Reads back the rounded digits rather than using `valor`, so 123456 passes through 1.235e+05
  // and comes out as 123500. The 15 leaves room for the most digits a caller here asks for.
  if (exponente >= -4 && exponente < 6) return FormatoGeneral(std::strtod(cifras, nullptr), 15);
  std::string mantisa(static_cast<const char*>(cifras), e);
  // Zeros are cut only after a point, since a mantissa without one is a bare digit. 1.000 shrinks
  // to "1." and then "1", which gives 1e6; atoi has already dropped the exponent's plus sign and
  // padding zero.
  if (mantisa.find('.') != std::string::npos) {
    while (mantisa.back() == '0') mantisa.pop_back();
    if (mantisa.back() == '.') mantisa.pop_back();
  }
  return mantisa + "e" + std::to_string(exponente);
}

// Friedman's test over the maps of the labels' medians of one indicator.
t_friedman FriedmanIndicador(const t_sumario& sumario, std::size_t indicador) {
  // One row per map and one column per label, taken from the medians in the cells, so the maps
  // have to be summarised before this is called. The column order is the study's label order, and
  // the average ranks are read back in it.
  std::vector<std::vector<double>> medianas;
  for (const t_mapa_sumario& mapa : sumario.mapas) {
    medianas.emplace_back();
    for (const auto& celdas : mapa.celdas)
      medianas.back().push_back(celdas[indicador].resumen.mediana);
  }
  return Friedman(medianas, sumario.indicadores[indicador].mayor_mejor);
}

// Each pair a < b of `etiquetas` labels, in order: (0, 1), (0, 2), ..., (1, 2), ...
std::vector<std::pair<std::size_t, std::size_t>> Pares(std::size_t etiquetas) {
  // n labels give n(n-1)/2 pairs, so 4 give 6, and none or one give an empty list. ResumirMuestras
  // and ParesMapasCsv match test results to pairs by their position in this order.
  std::vector<std::pair<std::size_t, std::size_t>> pares;
  for (std::size_t a = 0; a < etiquetas; ++a)
    for (std::size_t b = a + 1; b < etiquetas; ++b) pares.emplace_back(a, b);
  return pares;
}

// Marks in `mejores`' column the rows whose value is the best of `valores` (every one that
// ties); none when no value exists.
void MarcarMejores(const std::vector<double>& valores, bool mayor_mejor,
                   std::vector<std::vector<bool>>& mejores, std::size_t columna) {
  std::optional<double> mejor;
  for (const double v : valores)
    if (!std::isnan(v) && (!mejor || (mayor_mejor ? v > *mejor : v < *mejor))) mejor = v;
  // Must come before the tests below, which read *mejor.
  if (!mejor) return;
  // A column where every row is the best singles out nothing.
  if (std::all_of(valores.begin(), valores.end(), [&](double v) { return v == *mejor; })) return;
  // Ties are decided by exact equality, which NaN fails, so a row without a value is not marked
  // and also keeps its column from counting as all equal: {0.9, NaN} marks row 0 while {0.9, 0.9}
  // marks nothing. `mejores` must already have its full size.
  for (std::size_t f = 0; f < valores.size(); ++f)
    if (valores[f] == *mejor) mejores[f][columna] = true;
}

}  // namespace

bool EsMejor(const t_tabla& tabla, std::size_t fila, std::size_t columna) {
  // The bounds are tested first because a table may leave `mejores` empty, as TablaPares does;
  // then no cell is a best one.
  return fila < tabla.mejores.size() && columna < tabla.mejores[fila].size() &&
         tabla.mejores[fila][columna];
}

t_sumario Resumir(const t_estudio& estudio, const t_resultados_estudio& resultados,
                  const std::optional<std::size_t>& baseline, double alfa) {
  const std::size_t etiquetas = estudio.busquedas.size();
  const std::size_t indicadores = indicadores_sumario.size();
  // Sized from the study rather than from the rows found, so a label without a finished run keeps
  // its place with empty samples and the indexes still agree with estudio.mapas and
  // estudio.busquedas.
  t_muestras_sumario muestras(
      estudio.mapas.size(),
      std::vector<std::vector<std::vector<double>>>(etiquetas,
                                                    std::vector<std::vector<double>>(indicadores)));
  // Each run adds one value to every indicator's sample, so the samples of a label on a map are
  // equally long; TablaMapa relies on this to show a single run count per label.
  for (const t_resultado_ejecucion& fila : resultados.filas)
    for (std::size_t i = 0; i < indicadores; ++i)
      muestras[fila.ejecucion.mapa][fila.ejecucion.busqueda][i].push_back(
          Valor(fila, indicadores_sumario[i]));
  // A given baseline is repeated for each map; an empty vector instead lets ResumirMuestras choose
  // one per map from the medians.
  t_sumario sumario = ResumirMuestras(
      muestras, indicadores_sumario,
      baseline ? std::vector<std::size_t>(estudio.mapas.size(), *baseline)
               : std::vector<std::size_t>{},
      alfa);
  // Samples alone don't show which runs are absent, so the counts are filled in here: 3 missing
  // and 97 read make 100 runs.
  sumario.faltan = resultados.faltan.size();
  sumario.ejecuciones = resultados.faltan.size() + resultados.filas.size();
  sumario.programas = resultados.programas;
  return sumario;
}

// Works map by map in an order that matters: all medians first, then the baseline, which may
// depend on them, then for each indicator the tests against the baseline and those between pairs.
// Friedman's test comes last, as it needs the medians of every map.
t_sumario ResumirMuestras(const t_muestras_sumario& muestras,
                          std::vector<t_indicador_sumario> indicadores_elegidos,
                          const std::vector<std::size_t>& baselines, double alfa) {
  t_sumario sumario;
  sumario.indicadores = std::move(indicadores_elegidos);
  sumario.alfa = alfa;
  // Bound to the summary's own copy, because the parameter has just been moved from.
  const std::vector<t_indicador_sumario>& lista = sumario.indicadores;
  const std::size_t indicadores = lista.size();
  for (std::size_t m = 0; m < muestras.size(); ++m) {
    const auto& del_mapa = muestras[m];
    const std::size_t etiquetas = del_mapa.size();
    t_mapa_sumario mapa;
    mapa.celdas.assign(etiquetas, std::vector<t_celda_sumario>(indicadores));
    for (std::size_t b = 0; b < etiquetas; ++b)
      for (std::size_t i = 0; i < indicadores; ++i)
        mapa.celdas[b][i].resumen = Resumen(del_mapa[b][i]);
    // Maps beyond the end of `baselines` fall back on the best median. A given index is used
    // unchecked below, so it has to be less than the map's number of labels.
    mapa.baseline = m < baselines.size() ? baselines[m] : MejorMediana(mapa.celdas);
    for (std::size_t i = 0; i < indicadores; ++i) {
      // These three lists run in parallel, and `otras` keeps the label that each test belongs to
      // once the baseline is skipped: with baseline 1 of 4 labels it holds 0, 2, 3.
      std::vector<std::size_t> otras;
      std::vector<t_wilcoxon> pruebas;
      std::vector<double> p;
      for (std::size_t b = 0; b < etiquetas; ++b) {
        // The baseline isn't tested against itself, so its cells keep the NaN values and empty
        // mark they were created with.
        if (b == mapa.baseline) continue;
        otras.push_back(b);
        // The label goes first and the baseline second, so that A12 and the mark speak for the
        // label.
        pruebas.push_back(Wilcoxon(del_mapa[b][i], del_mapa[mapa.baseline][i]));
        p.push_back(pruebas.back().p);
      }
      // Holm's correction depends on the whole family of p-values, so it waits until every other
      // label is tested, and the marks wait for it. With 4 labels the family is 3 tests for each
      // indicator.
      const std::vector<double> p_holm = Holm(p);
      for (std::size_t k = 0; k < otras.size(); ++k) {
        t_celda_sumario& celda = mapa.celdas[otras[k]][i];
        celda.p = p[k];
        celda.p_holm = p_holm[k];
        celda.a12 = A12(pruebas[k], lista[i].mayor_mejor);
        celda.marca = Marca(pruebas[k], p_holm[k], alfa, lista[i].mayor_mejor);
      }
      // Every pair, a family of its own per indicator as the baseline's tests are.
      const std::size_t primero = mapa.pares.size();
      std::vector<t_wilcoxon> de_pares;
      std::vector<double> p_pares;
      for (const auto& [a, b] : Pares(etiquetas)) {
        de_pares.push_back(Wilcoxon(del_mapa[a][i], del_mapa[b][i]));
        p_pares.push_back(de_pares.back().p);
        t_par_sumario par;
        par.a = a;
        par.b = b;
        par.indicador = i;
        par.p = p_pares.back();
        mapa.pares.push_back(par);
      }
      const std::vector<double> holm_pares = Holm(p_pares);
      for (std::size_t k = 0; k < de_pares.size(); ++k) {
        // mapa.pares is one flat list over all indicators, so k counts from where this indicator's
        // pairs begin: with 3 labels, indicator 2 fills entries 6 to 8.
        t_par_sumario& par = mapa.pares[primero + k];
        par.p_holm = holm_pares[k];
        par.a12 = A12(de_pares[k], lista[i].mayor_mejor);
        par.marca = Marca(de_pares[k], holm_pares[k], alfa, lista[i].mayor_mejor);
      }
    }
    sumario.mapas.push_back(std::move(mapa));
  }
  // Only indicator 0 is stored; FriedmanCsv and FriedmanDe work out the others from the medians
  // when asked.
  if (muestras.size() >= 2) sumario.friedman = FriedmanIndicador(sumario, 0);
  return sumario;
}

t_friedman FriedmanDe(const t_sumario& sumario, std::size_t indicador) {
  // Checks neither the index nor the number of maps: `indicador` must be a position in
  // sumario.indicadores, and the test for two maps is the caller's, as in FriedmanCsv.
  return FriedmanIndicador(sumario, indicador);
}

std::string FriedmanCsv(const t_estudio& estudio, const t_sumario& sumario) {
  std::string texto = "indicator,maps,labels,chi_squared,df,p_value,critical_difference";
  // The rank columns follow the study's label order, the same order in which rango_medio is
  // written below.
  for (const t_busqueda_estudio& b : estudio.busquedas) texto += ",rank_" + b.etiqueta;
  texto += "\n";
  if (sumario.mapas.size() < 2) return texto;
  for (std::size_t i = 0; i < sumario.indicadores.size(); ++i) {
    // Computed afresh, as the summary stores only the test of indicator 0. The maps and labels
    // columns come from this result, and the same two numbers go to DiferenciaCritica, so the
    // critical difference fits the test on its row.
    const t_friedman f = FriedmanIndicador(sumario, i);
    texto += std::string(sumario.indicadores[i].nombre) + "," + std::to_string(f.bloques) + "," +
             std::to_string(f.rango_medio.size()) + "," + TextoExacto(f.estadistico) + "," +
             std::to_string(f.grados) + "," + TextoExacto(f.p) + "," +
             TextoExacto(DiferenciaCritica(int(f.rango_medio.size()), f.bloques, sumario.alfa));
    for (const double rango : f.rango_medio) texto += "," + TextoExacto(rango);
    texto += "\n";
  }
  return texto;
}

std::string ParesCsv(const t_estudio& estudio, const t_sumario& sumario) {
  std::string texto = "map,indicator,label_a,label_b,p_value,p_holm,a12,magnitude,mark\n";
  // Rows keep the order in which ResumirMuestras stored the pairs, by map, then indicator, then
  // pair: 3 labels and 6 indicators make 18 rows per map. A map without stored pairs adds none.
  for (std::size_t m = 0; m < sumario.mapas.size(); ++m)
    for (const t_par_sumario& par : sumario.mapas[m].pares)
      texto += CampoCsv(NombreMapa(estudio.mapas[m])) + "," +
               sumario.indicadores[par.indicador].nombre + "," + estudio.busquedas[par.a].etiqueta +
               "," + estudio.busquedas[par.b].etiqueta + "," + TextoExacto(par.p) + "," +
               TextoExacto(par.p_holm) + "," + TextoExacto(par.a12) + "," +
               MagnitudA12(par.a12) + "," + par.marca + "\n";
  return texto;
}

std::string ParesMapasCsv(const t_estudio& estudio, const t_sumario& sumario) {
  std::string texto = "indicator,label_a,label_b,maps,p_value,p_holm,mark\n";
  if (sumario.mapas.size() < 2) return texto;
  const auto pares = Pares(estudio.busquedas.size());
  for (std::size_t i = 0; i < sumario.indicadores.size(); ++i) {
    std::vector<t_wilcoxon_pareado> pruebas;
    std::vector<double> p;
    for (const auto& [a, b] : pares) {
      // x and y hold the two labels' medians map by map, so equal positions are the same map,
      // which is what a paired test compares. Medians that are NaN are passed on too, and the maps
      // column takes the test's own count of pairs rather than the number of maps.
      std::vector<double> x, y;
      for (const t_mapa_sumario& mapa : sumario.mapas) {
        x.push_back(mapa.celdas[a][i].resumen.mediana);
        y.push_back(mapa.celdas[b][i].resumen.mediana);
      }
      pruebas.push_back(WilcoxonPareado(x, y));
      p.push_back(pruebas.back().p);
    }
    // The family is all pairs of labels on this one indicator, so the correction starts anew for
    // each indicator.
    const std::vector<double> p_holm = Holm(p);
    for (std::size_t k = 0; k < pares.size(); ++k)
      texto += std::string(sumario.indicadores[i].nombre) + "," +
               estudio.busquedas[pares[k].first].etiqueta + "," +
               estudio.busquedas[pares[k].second].etiqueta + "," +
               std::to_string(pruebas[k].pares) + "," + TextoExacto(p[k]) + "," +
               TextoExacto(p_holm[k]) + "," +
               Marca(pruebas[k], p_holm[k], sumario.alfa, sumario.indicadores[i].mayor_mejor) +
               "\n";
  }
  return texto;
}

std::string SumarioCsv(const t_estudio& estudio, const t_sumario& sumario) {
  std::string texto =
      "map,label,indicator,runs,median,iqr,baseline,p_value,p_holm,a12,magnitude,mark\n";
  for (std::size_t m = 0; m < sumario.mapas.size(); ++m) {
    const t_mapa_sumario& mapa = sumario.mapas[m];
    for (std::size_t b = 0; b < mapa.celdas.size(); ++b)
      for (std::size_t i = 0; i < sumario.indicadores.size(); ++i) {
        const t_celda_sumario& c = mapa.celdas[b][i];
        // The baseline's test fields are written empty instead of as its NaN values, but their
        // commas stay, so each row keeps the header's 12 columns.
        const bool es_baseline = b == mapa.baseline;
        texto += CampoCsv(NombreMapa(estudio.mapas[m])) + "," + estudio.busquedas[b].etiqueta +
                 "," + sumario.indicadores[i].nombre + "," + std::to_string(c.resumen.valores) +
                 "," + TextoExacto(c.resumen.mediana) + "," + TextoExacto(c.resumen.iqr) + "," +
                 estudio.busquedas[mapa.baseline].etiqueta + "," +
                 (es_baseline ? "" : TextoExacto(c.p)) + "," +
                 (es_baseline ? "" : TextoExacto(c.p_holm)) + "," +
                 (es_baseline ? "" : TextoExacto(c.a12)) + "," + MagnitudA12(c.a12) + "," +
                 c.marca + "\n";
      }
  }
  return texto;
}

t_tabla TablaMapa(const t_estudio& estudio, const t_sumario& sumario, std::size_t m) {
  const t_mapa_sumario& mapa = sumario.mapas[m];
  t_tabla tabla;
  tabla.titulo = NombreMapa(estudio.mapas[m]) + " (baseline " +
                 estudio.busquedas[mapa.baseline].etiqueta + ")";
  tabla.cabecera = {"label", "runs"};
  for (const t_indicador_sumario& indicador : sumario.indicadores)
    tabla.cabecera.push_back(indicador.nombre);
  tabla.destacada = mapa.baseline;
  for (std::size_t b = 0; b < mapa.celdas.size(); ++b) {
    // The run count is the size of indicator 0's sample.
    std::vector<std::string> fila{estudio.busquedas[b].etiqueta,
                                  std::to_string(mapa.celdas[b][0].resumen.valores)};
    // Two empty entries stand for the label and runs columns, so that marcas and dispersiones
    // share their column numbers with filas.
    tabla.marcas.emplace_back(2);
    tabla.dispersiones.emplace_back(2);
    for (const t_celda_sumario& c : mapa.celdas[b]) {
      // EnFormato cuts this text from its end using the lengths kept in marcas and dispersiones,
      // so the spaces and parentheses written here and the numbers subtracted there have to change
      // together.
      fila.push_back(Corto(c.resumen.mediana) + " (" + Corto(c.resumen.iqr) + ")" +
                     (c.marca.empty() ? "" : " " + c.marca));
      tabla.marcas.back().push_back(c.marca);
      tabla.dispersiones.back().push_back(Corto(c.resumen.iqr));
    }
    tabla.filas.push_back(std::move(fila));
  }
  tabla.mejores.assign(tabla.filas.size(), std::vector<bool>(tabla.cabecera.size()));
  // Indicator i sits in column 2 + i, after label and runs. The medians are compared unrounded, so
  // of two cells that read the same only one may be set in bold.
  for (std::size_t i = 0; i < sumario.indicadores.size(); ++i) {
    std::vector<double> medianas;
    for (const auto& celdas : mapa.celdas) medianas.push_back(celdas[i].resumen.mediana);
    MarcarMejores(medianas, sumario.indicadores[i].mayor_mejor, tabla.mejores, 2 + i);
  }
  return tabla;
}

std::optional<t_tabla> TablaPares(const t_estudio& estudio, const t_sumario& sumario,
                                  std::size_t m) {
  const t_mapa_sumario& mapa = sumario.mapas[m];
  if (mapa.pares.empty()) return std::nullopt;
  const std::size_t etiquetas = mapa.celdas.size();
  t_tabla tabla;
  tabla.titulo = NombreMapa(estudio.mapas[m]) + ": every pair of labels";
  std::string orden;
  for (const t_indicador_sumario& indicador : sumario.indicadores)
    orden += (orden.empty() ? "" : ", ") + std::string(indicador.nombre);
  tabla.nota = "The row's label against the column's, a mark per indicator (" + orden +
               "): Wilcoxon rank-sum tests Holm-corrected over the map's pairs of each "
               "indicator; pairs.csv has their p-values and A12.";
  tabla.cabecera = {"label"};
  for (const t_busqueda_estudio& b : estudio.busquedas) tabla.cabecera.push_back(b.etiqueta);
  // [row][column] -> the marks; a pair's mark reversed for the other side.
  std::vector<std::vector<std::string>> marcas(etiquetas, std::vector<std::string>(etiquetas));
  // Swaps + and - and leaves any other mark alone, since "no difference" reads the same from both
  // sides.
  const auto contraria = [](const std::string& marca) {
    return marca == "+" ? std::string("-") : marca == "-" ? std::string("+") : marca;
  };
  // The pairs come grouped by indicator, so appending puts the marks in the order the note lists.
  // Marks +, =, - over three indicators read "+ = -" in row a and "- = +" in row b.
  for (const t_par_sumario& par : mapa.pares) {
    const bool primera = par.indicador == 0;
    marcas[par.a][par.b] += (primera ? "" : " ") + par.marca;
    marcas[par.b][par.a] += (primera ? "" : " ") + contraria(par.marca);
  }
  for (std::size_t a = 0; a < etiquetas; ++a) {
    std::vector<std::string> fila{estudio.busquedas[a].etiqueta};
    // The marks here are the cell's own text and tabla.marcas stays empty, so EnFormato cuts
    // nothing off. `destacada` keeps its default too, which matches no row.
    for (std::size_t b = 0; b < etiquetas; ++b) fila.push_back(a == b ? "" : marcas[a][b]);
    tabla.filas.push_back(std::move(fila));
  }
  return tabla;
}

std::optional<t_tabla> TablaFriedman(const t_estudio& estudio, const t_sumario& sumario) {
  if (!sumario.friedman) return std::nullopt;
  const t_friedman& f = *sumario.friedman;
  t_tabla tabla;
  tabla.titulo = "Friedman test over the maps";
  tabla.nota = "Of the labels' median hv_ratio, over " + std::to_string(f.bloques) +
               " maps with a median for every label: chi-squared = " + Corto(f.estadistico) +
               ", df = " + std::to_string(f.grados) + ", p-value = " + Corto(f.p) + ".";
  tabla.cabecera = {"label", "average rank (1 = best)"};
  for (std::size_t b = 0; b < f.rango_medio.size(); ++b)
    tabla.filas.push_back({estudio.busquedas[b].etiqueta, Corto(f.rango_medio[b])});
  tabla.mejores.assign(tabla.filas.size(), std::vector<bool>(tabla.cabecera.size()));
  // Rank 1 is the best, so the lowest value wins, hence the false; column 1 is the ranks'.
  MarcarMejores(f.rango_medio, false, tabla.mejores, 1);
  return tabla;
}

namespace {
// How the explanation reads the marks; LaTeX swaps these words for its symbols.
const char* const lectura_marcas = "+ better, - worse, = no difference";
// Already LaTeX, so it must not go through Latex(), which would escape its dollars and backslash;
// TablasLatex puts it in after escaping the rest.
const char* const lectura_marcas_latex = "$+$ better, $-$ worse, $\\approx$ no difference";
}  // namespace

namespace {

// "a, b and c": the indicators better when higher, or when lower.
std::string Nombres(const std::vector<t_indicador_sumario>& indicadores, bool mayor_mejor) {
  // Joined with commas and a final "and": the standard list gives "hv_ratio and optimal" for
  // higher and "epsilon, igd, igd_plus and seconds" for lower.
  std::vector<std::string> nombres;
  for (const t_indicador_sumario& i : indicadores)
    if (i.mayor_mejor == mayor_mejor) nombres.push_back(i.nombre);
  std::string texto;
  for (std::size_t k = 0; k < nombres.size(); ++k)
    texto += (k == 0 ? "" : k + 1 == nombres.size() ? " and " : ", ") + nombres[k];
  return texto;
}

}  // namespace

std::string ExplicacionSumario(const t_sumario& sumario, bool con_programas) {
  // lectura_marcas has to appear here whole, since TablasLatex searches for it to swap in the
  // symbols. Alpha gets 15 digits so that it isn't rounded like the tables' values: 0.0123456
  // would otherwise read 0.01235.
  std::string texto =
      "Median (IQR) of each indicator over the runs. Against the baseline of the map, a "
      "two-sided Wilcoxon rank-sum test per indicator, Holm-corrected over the map's labels: " +
      std::string(lectura_marcas) + " at alpha " +
      Corto(sumario.alfa, 15) + ". Higher is better for " + Nombres(sumario.indicadores, true) +
      ", lower for " + Nombres(sumario.indicadores, false) + ".";
  if (const std::string programas = ProgramasSumario(sumario); con_programas && !programas.empty())
    texto += " " + programas;
  return texto;
}

std::string ProgramasSumario(const t_sumario& sumario) {
  if (sumario.programas.empty()) return "";
  std::string texto;
  for (std::size_t i = 0; i < sumario.programas.size(); ++i)
    texto += (i == 0 ? "" : i + 1 == sumario.programas.size() ? " and " : ", ") +
             sumario.programas[i];
  return (sumario.programas.size() == 1 ? "The runs were made by version " : "The runs were made "
          "by versions ") + texto + " of the program.";
}

std::string AvisoIncompleto(const t_sumario& sumario) {
  // The empty text is the signal that nothing is missing; SumarioMarkdown and SumarioLatex test
  // for it and then leave the paragraph out.
  if (sumario.faltan == 0) return "";
  return std::to_string(sumario.faltan) + " of " + std::to_string(sumario.ejecuciones) +
         " runs are missing or stale (not done yet, made with other values than the study's "
         "now, or whose files are not as they were written): the samples leave them out.";
}

namespace {

// The tables of the summary, the maps' then Friedman's, each title followed by `sufijo`.
std::vector<t_tabla> Tablas(const t_estudio& estudio, const t_sumario& sumario,
                            const std::string& sufijo) {
  std::vector<t_tabla> tablas;
  // Each map's table is followed by its own table of pairs, if it has one, and Friedman's closes
  // the list.
  for (std::size_t m = 0; m < sumario.mapas.size(); ++m) {
    tablas.push_back(TablaMapa(estudio, sumario, m));
    if (std::optional<t_tabla> pares = TablaPares(estudio, sumario, m))
      tablas.push_back(std::move(*pares));
  }
  if (std::optional<t_tabla> friedman = TablaFriedman(estudio, sumario))
    tablas.push_back(std::move(*friedman));
  // Done once all tables are collected, so that pairs and Friedman titles get the suffix too.
  for (t_tabla& tabla : tablas) tabla.titulo += sufijo;
  return tablas;
}

// An unescaped pipe would end a table cell, and the other characters can start markup; the
// backslash is escaped so that a literal one doesn't act on what follows. hv_ratio becomes
// hv\_ratio.
std::string Markdown(const std::string& texto) {
  std::string salida;
  for (const char c : texto) {
    if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`') salida += '\\';
    salida += c;
  }
  return salida;
}

// Works in a single pass because the replacements themselves hold backslashes and braces, which a
// second pass would escape again. Backslash, tilde and caret need named commands, as putting a
// backslash before them gives a line break or an accent.
std::string Latex(const std::string& texto) {
  std::string salida;
  for (const char c : texto) {
    switch (c) {
      case '\\': salida += "\\textbackslash{}"; break;
      case '~': salida += "\\textasciitilde{}"; break;
      case '^': salida += "\\textasciicircum{}"; break;
      case '&': case '%': case '$': case '#': case '_': case '{': case '}':
        salida += '\\';
        salida += c;
        break;
      default: salida += c;
    }
  }
  return salida;
}

// The table's [row][column] text in `partes`, or nothing.
std::string Parte(const std::vector<std::vector<std::string>>& partes, std::size_t f,
                  std::size_t c) {
  return f < partes.size() && c < partes[f].size() ? partes[f][c] : "";
}

// The cell in a format: its value escaped by `escapar`, between `negrita` and `fin_negrita`
// when it is the column's best, then its mark as `marcar` writes it. Without `con_dispersion`
// the value leaves out its spread.
std::string EnFormato(const t_tabla& tabla, std::size_t f, std::size_t c,
                      std::string (*escapar)(const std::string&), const char* negrita,
                      const char* fin_negrita, std::string (*marcar)(const std::string&),
                      bool con_dispersion = true) {
  std::string valor = tabla.filas[f][c];
  const std::string marca = Parte(tabla.marcas, f, c);
  // The mark goes first, being the last thing in the text, and the spread after it: "0.9123 (0.01)
  // +" loses 2 characters, then 4 + 3, and leaves "0.9123".
  if (!marca.empty()) valor.resize(valor.size() - marca.size() - 1);  // ends in " " + mark
  if (const std::string dispersion = Parte(tabla.dispersiones, f, c);
      !con_dispersion && !dispersion.empty())
    valor.resize(valor.size() - dispersion.size() - 3);  // ends in " (" + spread + ")"
  // Escaping can lengthen the text, so it waits until the cuts by length are done; the bold goes
  // on afterwards so that its own markup isn't escaped.
  valor = escapar(valor);
  if (EsMejor(tabla, f, c)) valor = negrita + valor + fin_negrita;
  return marca.empty() ? valor : valor + " " + marcar(marca);
}

}  // namespace

// A single pass keeps the ampersands of the entities it writes from being escaped in turn. Both
// kinds of quote are replaced, so the result also fits inside a quoted attribute.
std::string Html(const std::string& texto) {
  std::string salida;
  for (const char c : texto) {
    switch (c) {
      case '&': salida += "&amp;"; break;
      case '<': salida += "&lt;"; break;
      case '>': salida += "&gt;"; break;
      case '"': salida += "&quot;"; break;
      case '\'': salida += "&#39;"; break;
      default: salida += c;
    }
  }
  return salida;
}

// Writes only the grid; the table's title and note are left to the caller.
std::string TablaHtml(const t_tabla& tabla) {
  std::string texto = "<table>\n<thead><tr>";
  for (const std::string& c : tabla.cabecera) texto += "<th>" + Html(c) + "</th>";
  texto += "</tr></thead>\n<tbody>\n";
  for (std::size_t f = 0; f < tabla.filas.size(); ++f) {
    texto += f == tabla.destacada ? "<tr class=\"baseline\">" : "<tr>";
    for (std::size_t c = 0; c < tabla.filas[f].size(); ++c)
      texto += "<td>" + EnFormato(tabla, f, c, Html, "<strong>", "</strong>", Html) + "</td>";
    texto += "</tr>\n";
  }
  return texto + "</tbody>\n</table>\n";
}

namespace {

std::string TablasMarkdown(const t_estudio& estudio, const t_sumario& sumario,
                           const std::string& sufijo) {
  std::string texto = Markdown(ExplicacionSumario(sumario)) + "\n";
  for (const t_tabla& tabla : Tablas(estudio, sumario, sufijo)) {
    texto += "\n## " + Markdown(tabla.titulo) + "\n\n";
    if (!tabla.nota.empty()) texto += Markdown(tabla.nota) + "\n\n";
    // The rule under the header is built along with it, so both have the same number of columns:
    // text to the left in the first, numbers to the right in the rest, as in |---|---:|---:|.
    std::string raya = "|";
    for (std::size_t c = 0; c < tabla.cabecera.size(); ++c) {
      texto += "| " + Markdown(tabla.cabecera[c]) + " ";
      raya += c == 0 ? "---|" : "---:|";
    }
    texto += "|\n" + raya + "\n";
    for (std::size_t f = 0; f < tabla.filas.size(); ++f) {
      for (std::size_t c = 0; c < tabla.filas[f].size(); ++c) {
        const std::string celda = EnFormato(tabla, f, c, Markdown, "**", "**", Markdown);
        // Only the label of the baseline's row is set in italics, outside anything EnFormato has
        // added.
        texto += "| " + (c == 0 && f == tabla.destacada ? "*" + celda + "*" : celda) + " ";
      }
      texto += "|\n";
    }
  }
  return texto;
}

}  // namespace

std::string SumarioMarkdown(const t_estudio& estudio, const t_sumario& sumario) {
  std::string texto = "# Study " + Markdown(estudio.nombre) + "\n\n";
  if (const std::string aviso = AvisoIncompleto(sumario); !aviso.empty())
    texto += "**" + Markdown(aviso) + "**\n\n";
  return texto + TablasMarkdown(estudio, sumario, "");
}

std::string SeccionMarkdown(const t_estudio& estudio, const t_sumario& sumario,
                            const std::string& titulo, const std::string& sufijo,
                            const std::string& nota) {
  // The leading newline separates the section from the text it is appended to.
  return "\n# " + Markdown(titulo) + "\n\n" + Markdown(nota) + "\n\n" +
         TablasMarkdown(estudio, sumario, sufijo);
}

namespace {

// The mark as LaTeX's symbol, in math mode.
std::string MarcaLatex(const std::string& marca) {
  // In math mode + and - come out as proper signs; the equals mark becomes the approximation sign
  // that lectura_marcas_latex explains.
  return marca == "=" ? "$\\approx$" : "$" + marca + "$";
}

std::string TablasLatex(const t_estudio& estudio, const t_sumario& sumario,
                        const std::string& sufijo) {
  std::string texto;
  // The maps' captions explain the marks, the bold and the baseline's italics.
  std::string explicacion = Latex(ExplicacionSumario(sumario));
  // The explanation is already escaped, so the words are looked up in their escaped form too. If
  // they aren't found, it stays as it is.
  if (const std::size_t marcas = explicacion.find(Latex(lectura_marcas));
      marcas != std::string::npos)
    explicacion.replace(marcas, Latex(lectura_marcas).size(), lectura_marcas_latex);
  explicacion += " Each label's IQRs on the line under its medians; the best median of each "
                 "column in bold; the baseline in italics.";
  for (const t_tabla& tabla : Tablas(estudio, sumario, sufijo)) {
    // Only a table with a baseline row, a map's, gets the long explanation in its caption; pairs
    // and Friedman tables have their note instead. The first column is aligned left and the others
    // right, one letter each, and the rules need the booktabs package.
    texto += "\\begin{table}[ht]\n\\centering\n\\caption{" + Latex(tabla.titulo) +
             (tabla.nota.empty() ? "" : ". " + Latex(tabla.nota)) +
             (tabla.destacada < tabla.filas.size() ? ". " + explicacion : "") +
             "}\n\\footnotesize\n\\setlength{\\tabcolsep}{3pt}\n\\begin{tabular}{l" +
             std::string(tabla.cabecera.size() - 1, 'r') + "}\n\\toprule\n";
    for (std::size_t c = 0; c < tabla.cabecera.size(); ++c)
      texto += (c ? " & " : "") + Latex(tabla.cabecera[c]);
    texto += " \\\\\n\\midrule\n";
    for (std::size_t f = 0; f < tabla.filas.size(); ++f) {
      // The spreads on a line of their own under the values.
      std::string dispersiones;
      for (std::size_t c = 0; c < tabla.filas[f].size(); ++c) {
        const std::string celda =
            EnFormato(tabla, f, c, Latex, "\\textbf{", "}", MarcaLatex, false);
        texto += (c ? " & " : "") +
                 (c == 0 && f == tabla.destacada ? "\\textit{" + celda + "}" : celda);
        // A column without a spread still adds its separator, so the second line stays aligned
        // with the first: label and runs are blank there, and the medians have their IQRs beneath.
        const std::string dispersion = Parte(tabla.dispersiones, f, c);
        dispersiones +=
            (c ? " & " : "") + (dispersion.empty() ? "" : "(" + Latex(dispersion) + ")");
      }
      texto += " \\\\\n";
      // Tables without spreads get a single line per row. The extra space separates one label's
      // two lines from the next label's, so it is left out after the last row.
      if (!tabla.dispersiones.empty())
        texto += dispersiones + " \\\\\n" +
                 (f + 1 < tabla.filas.size() ? "\\addlinespace\n" : "");
    }
    texto += "\\bottomrule\n\\end{tabular}\n\\end{table}\n";
  }
  return texto;
}

}  // namespace

std::string SumarioLatex(const t_estudio& estudio, const t_sumario& sumario) {
  // This line is a LaTeX comment, so it goes out unescaped and must hold no line break, which
  // would end the comment.
  std::string texto = "% Study " + estudio.nombre + ". " + ExplicacionSumario(sumario) + "\n";
  if (const std::string aviso = AvisoIncompleto(sumario); !aviso.empty())
    texto += "\\noindent\\textbf{" + Latex(aviso) + "}\\par\n";
  return texto + TablasLatex(estudio, sumario, "");
}

std::string SeccionLatex(const t_estudio& estudio, const t_sumario& sumario,
                         const std::string& titulo, const std::string& sufijo,
                         const std::string& nota) {
  // The title and note go into a comment and aren't typeset; on the page the suffix in the
  // captions tells this section's tables from the others.
  return "% " + titulo + ". " + nota + "\n" + TablasLatex(estudio, sumario, sufijo);
}
