#include "sumario.h"

#include <algorithm>
#include <stdexcept>

#include "fichero_seguro.h"
#include "texto.h"

const std::vector<t_indicador_sumario> indicadores_sumario = {
    {"hv_ratio", 3, true}, {"optimal", 1, true},   {"epsilon", 4, false},
    {"igd", 5, false},     {"igd_plus", 6, false}, {"seconds", -1, false},
};

namespace {

double Valor(const t_resultado_ejecucion& fila, const t_indicador_sumario& indicador) {
  return indicador.columna < 0 ? fila.segundos : fila.indicadores[std::size_t(indicador.columna)];
}

// The label with the best median hv_ratio; the first one when none has a median.
std::size_t MejorMediana(const std::vector<std::vector<t_celda_sumario>>& celdas) {
  std::size_t mejor = 0;
  for (std::size_t b = 1; b < celdas.size(); ++b)
    if (celdas[b][0].resumen.mediana > celdas[mejor][0].resumen.mediana ||
        (std::isnan(celdas[mejor][0].resumen.mediana) && !std::isnan(celdas[b][0].resumen.mediana)))
      mejor = b;
  return mejor;
}

// A number for reading: four significant digits, "-" for none.
std::string Corto(double valor) {
  if (std::isnan(valor)) return "-";
  if (std::isinf(valor)) return valor > 0 ? "inf" : "-inf";
  return FormatoGeneral(valor, 4);
}

std::string Markdown(const std::string& texto) {
  std::string salida;
  for (const char c : texto) {
    if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`') salida += '\\';
    salida += c;
  }
  return salida;
}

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

// "median (IQR)" and the mark as the format writes it.
std::string Celda(const t_celda_sumario& c, const std::string& marca) {
  return Corto(c.resumen.mediana) + " (" + Corto(c.resumen.iqr) + ")" +
         (c.marca.empty() ? "" : " " + marca);
}

std::string Explicacion(const t_sumario& sumario) {
  return "Median (IQR) of each indicator over the runs. Against the baseline of the map, a "
         "two-sided Wilcoxon rank-sum test per indicator, Holm-corrected over the map's labels: "
         "+ better, - worse, = no difference at alpha " +
         FormatoGeneral(sumario.alfa) +
         ". Higher is better for hv_ratio and optimal, lower for epsilon, igd, igd_plus and "
         "seconds.";
}

}  // namespace

t_sumario Resumir(const t_estudio& estudio, const t_resultados_estudio& resultados,
                  const std::optional<std::size_t>& baseline, double alfa) {
  t_sumario sumario;
  sumario.alfa = alfa;
  sumario.faltan = resultados.faltan.size();
  const std::size_t etiquetas = estudio.busquedas.size();
  const std::size_t indicadores = indicadores_sumario.size();
  // [map][label][indicator] -> the runs' values
  std::vector<std::vector<std::vector<std::vector<double>>>> muestras(
      estudio.mapas.size(),
      std::vector<std::vector<std::vector<double>>>(etiquetas,
                                                    std::vector<std::vector<double>>(indicadores)));
  for (const t_resultado_ejecucion& fila : resultados.filas)
    for (std::size_t i = 0; i < indicadores; ++i)
      muestras[fila.ejecucion.mapa][fila.ejecucion.busqueda][i].push_back(
          Valor(fila, indicadores_sumario[i]));
  for (const auto& del_mapa : muestras) {
    t_mapa_sumario mapa;
    mapa.celdas.assign(etiquetas, std::vector<t_celda_sumario>(indicadores));
    for (std::size_t b = 0; b < etiquetas; ++b)
      for (std::size_t i = 0; i < indicadores; ++i)
        mapa.celdas[b][i].resumen = Resumen(del_mapa[b][i]);
    mapa.baseline = baseline ? *baseline : MejorMediana(mapa.celdas);
    for (std::size_t i = 0; i < indicadores; ++i) {
      std::vector<std::size_t> otras;
      std::vector<t_wilcoxon> pruebas;
      std::vector<double> p;
      for (std::size_t b = 0; b < etiquetas; ++b) {
        if (b == mapa.baseline) continue;
        otras.push_back(b);
        pruebas.push_back(Wilcoxon(del_mapa[b][i], del_mapa[mapa.baseline][i]));
        p.push_back(pruebas.back().p);
      }
      const std::vector<double> p_holm = Holm(p);
      for (std::size_t k = 0; k < otras.size(); ++k) {
        t_celda_sumario& celda = mapa.celdas[otras[k]][i];
        celda.p = p[k];
        celda.p_holm = p_holm[k];
        celda.marca = Marca(pruebas[k], p_holm[k], alfa, indicadores_sumario[i].mayor_mejor);
      }
    }
    sumario.mapas.push_back(std::move(mapa));
  }
  if (estudio.mapas.size() >= 2) {
    std::vector<std::vector<double>> medianas;
    for (const t_mapa_sumario& mapa : sumario.mapas) {
      medianas.emplace_back();
      for (const auto& celdas : mapa.celdas) medianas.back().push_back(celdas[0].resumen.mediana);
    }
    sumario.friedman = Friedman(medianas, indicadores_sumario[0].mayor_mejor);
  }
  return sumario;
}

std::string SumarioCsv(const t_estudio& estudio, const t_sumario& sumario) {
  std::string texto = "map,label,indicator,runs,median,iqr,baseline,p_value,p_holm,mark\n";
  for (std::size_t m = 0; m < sumario.mapas.size(); ++m) {
    const t_mapa_sumario& mapa = sumario.mapas[m];
    for (std::size_t b = 0; b < mapa.celdas.size(); ++b)
      for (std::size_t i = 0; i < indicadores_sumario.size(); ++i) {
        const t_celda_sumario& c = mapa.celdas[b][i];
        const bool es_baseline = b == mapa.baseline;
        texto += CampoCsv(NombreMapa(estudio.mapas[m])) + "," + estudio.busquedas[b].etiqueta +
                 "," + indicadores_sumario[i].nombre + "," + std::to_string(c.resumen.valores) +
                 "," + TextoDoble(c.resumen.mediana) + "," + TextoDoble(c.resumen.iqr) + "," +
                 estudio.busquedas[mapa.baseline].etiqueta + "," +
                 (es_baseline ? "" : TextoDoble(c.p)) + "," +
                 (es_baseline ? "" : TextoDoble(c.p_holm)) + "," + c.marca + "\n";
      }
  }
  return texto;
}

std::string SumarioMarkdown(const t_estudio& estudio, const t_sumario& sumario) {
  std::string texto = "# Study " + Markdown(estudio.nombre) + "\n\n" + Explicacion(sumario) + "\n";
  if (sumario.faltan > 0)
    texto += "\n" + std::to_string(sumario.faltan) +
             " runs are missing (not done yet, or unreadable): the samples leave them out.\n";
  for (std::size_t m = 0; m < sumario.mapas.size(); ++m) {
    const t_mapa_sumario& mapa = sumario.mapas[m];
    texto += "\n## " + Markdown(NombreMapa(estudio.mapas[m])) + " (baseline " +
             Markdown(estudio.busquedas[mapa.baseline].etiqueta) + ")\n\n| label | runs |";
    std::string raya = "|---|---:|";
    for (const t_indicador_sumario& indicador : indicadores_sumario) {
      texto += " " + Markdown(indicador.nombre) + " |";
      raya += "---|";
    }
    texto += "\n" + raya + "\n";
    for (std::size_t b = 0; b < mapa.celdas.size(); ++b) {
      const std::string etiqueta = Markdown(estudio.busquedas[b].etiqueta);
      texto += "| " + (b == mapa.baseline ? "**" + etiqueta + "**" : etiqueta) + " | " +
               std::to_string(mapa.celdas[b][0].resumen.valores) + " |";
      for (const t_celda_sumario& c : mapa.celdas[b]) texto += " " + Celda(c, c.marca) + " |";
      texto += "\n";
    }
  }
  if (sumario.friedman) {
    const t_friedman& f = *sumario.friedman;
    texto += "\n## Friedman test over the maps\n\nOf the labels' median hv_ratio, over " +
             std::to_string(f.bloques) + " maps with a median for every label: chi-squared = " +
             Corto(f.estadistico) + ", df = " + std::to_string(f.grados) +
             ", p-value = " + Corto(f.p) + ".\n\n| label | average rank (1 = best) |\n|---|---:|\n";
    for (std::size_t b = 0; b < f.rango_medio.size(); ++b)
      texto += "| " + Markdown(estudio.busquedas[b].etiqueta) + " | " + Corto(f.rango_medio[b]) +
               " |\n";
  }
  return texto;
}

std::string SumarioLatex(const t_estudio& estudio, const t_sumario& sumario) {
  std::string texto = "% Study " + estudio.nombre + ". " + Explicacion(sumario) + "\n";
  for (std::size_t m = 0; m < sumario.mapas.size(); ++m) {
    const t_mapa_sumario& mapa = sumario.mapas[m];
    texto += "\\begin{table}[ht]\n\\centering\n\\caption{" + Latex(NombreMapa(estudio.mapas[m])) +
             ": median (IQR), baseline " + Latex(estudio.busquedas[mapa.baseline].etiqueta) +
             "}\n\\begin{tabular}{lr" + std::string(indicadores_sumario.size(), 'l') +
             "}\n\\hline\nLabel & Runs";
    for (const t_indicador_sumario& indicador : indicadores_sumario)
      texto += " & " + Latex(indicador.nombre);
    texto += " \\\\\n\\hline\n";
    for (std::size_t b = 0; b < mapa.celdas.size(); ++b) {
      const std::string etiqueta = Latex(estudio.busquedas[b].etiqueta);
      texto += (b == mapa.baseline ? "\\textbf{" + etiqueta + "}" : etiqueta) + " & " +
               std::to_string(mapa.celdas[b][0].resumen.valores);
      for (const t_celda_sumario& c : mapa.celdas[b]) texto += " & " + Celda(c, "$" + c.marca + "$");
      texto += " \\\\\n";
    }
    texto += "\\hline\n\\end{tabular}\n\\end{table}\n";
  }
  if (sumario.friedman) {
    const t_friedman& f = *sumario.friedman;
    texto += "\\begin{table}[ht]\n\\centering\n\\caption{Friedman test of the median hv\\_ratio "
             "over " +
             std::to_string(f.bloques) + " maps: $\\chi^2 = " + Corto(f.estadistico) +
             "$, df $= " + std::to_string(f.grados) + "$, $p = " + Corto(f.p) +
             "$}\n\\begin{tabular}{lr}\n\\hline\nLabel & Average rank \\\\\n\\hline\n";
    for (std::size_t b = 0; b < f.rango_medio.size(); ++b)
      texto += Latex(estudio.busquedas[b].etiqueta) + " & " + Corto(f.rango_medio[b]) + " \\\\\n";
    texto += "\\hline\n\\end{tabular}\n\\end{table}\n";
  }
  return texto;
}

void InformarEstudio(const t_estudio& estudio, const std::optional<std::string>& baseline,
                     double alfa, std::ostream& salida) {
  std::optional<std::size_t> linea_base;
  if (baseline) {
    std::string etiquetas;
    for (std::size_t b = 0; b < estudio.busquedas.size(); ++b) {
      if (estudio.busquedas[b].etiqueta == *baseline) linea_base = b;
      etiquetas += (b ? ", " : "") + estudio.busquedas[b].etiqueta;
    }
    if (!linea_base)
      throw std::invalid_argument("--baseline '" + *baseline +
                                  "' is not a label of the study (" + etiquetas + ")");
  }
  if (!(alfa > 0.0 && alfa < 1.0))
    throw std::invalid_argument("--alpha must lie between 0 and 1, not " + FormatoGeneral(alfa));
  const t_resultados_estudio resultados = JuzgarEstudio(estudio, salida);
  for (const t_ejecucion_estudio& e : resultados.faltan)
    salida << "missing: " << NombreMapa(estudio.mapas[e.mapa]) << " "
           << estudio.busquedas[e.busqueda].etiqueta << " seed " << e.semilla << " [job "
           << e.indice << "]" << std::endl;
  const t_sumario sumario = Resumir(estudio, resultados, linea_base, alfa);
  const std::filesystem::path carpeta = estudio.Carpeta();
  std::filesystem::create_directories(carpeta);
  GuardarFichero(carpeta / "results.csv", TextoResultados(estudio, resultados));
  GuardarFichero(carpeta / "summary.csv", SumarioCsv(estudio, sumario));
  GuardarFichero(carpeta / "summary.md", SumarioMarkdown(estudio, sumario));
  GuardarFichero(carpeta / "summary.tex", SumarioLatex(estudio, sumario));
  salida << resultados.filas.size() << " runs judged, " << resultados.faltan.size()
         << " missing; wrote results.csv, summary.csv, summary.md and summary.tex into "
         << carpeta.string() << std::endl;
}
