/*
 * Reduces a study's judged runs to the numbers its pictures show, and formats those numbers as CSV
 * text. FigurasDe takes the maps in turn: it sorts the runs by label into points, hypervolume
 * ratios and traces, then condenses them into surfaces, boxes, curves and differences from the
 * map's baseline. The vectors kept per label follow the order of estudio.busquedas, so one index
 * means the same label in all of them. TextoAlcance and TextoDiferencias print what FigurasDe
 * built, while TextoConvergencia goes back to the runs themselves.
 */
#include "figuras.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "alcance.h"
#include "estadistica.h"
#include "texto.h"
#include "traza.h"

t_caja_muestra CajaDe(const std::vector<double>& muestra) {
  t_caja_muestra caja;
  std::vector<double> valores;
  // NaN has to go before the sort: it compares false with everything, which breaks the ordering
  // std::sort relies on.
  for (const double v : muestra)
    if (!std::isnan(v)) valores.push_back(v);
  std::sort(valores.begin(), valores.end());
  caja.valores = int(valores.size());
  caja.muestra = valores;
  caja.q1 = Cuantil(valores, 0.25);
  caja.mediana = Cuantil(valores, 0.5);
  caja.q3 = Cuantil(valores, 0.75);
  // NaN marks a whisker as not yet set, and both keep it when the sample is empty.
  caja.bigote_bajo = caja.bigote_alto = std::nan("");
  const double margen = 1.5 * (caja.q3 - caja.q1);
  for (const double v : valores) {
    // The values come in ascending order, so the first one within the limits is the low whisker
    // and the last one the high whisker. For 1, 2, 3, 4, 100 the quartiles are 2 and 4, the margin
    // is 3 and the limits are -1 and 7: the whiskers end at 1 and 4, and 100 is an outlier.
    if (v < caja.q1 - margen || v > caja.q3 + margen) {
      caja.atipicos.push_back(v);
    } else {
      if (std::isnan(caja.bigote_bajo)) caja.bigote_bajo = v;
      caja.bigote_alto = v;
    }
  }
  return caja;
}

std::vector<t_figuras_mapa> FigurasDe(const t_estudio& estudio,
                                      const t_resultados_estudio& resultados,
                                      const t_sumario& sumario,
                                      const t_cuatro_objetivos* cuatro) {
  const std::size_t etiquetas = estudio.busquedas.size();
  std::vector<t_figuras_mapa> figuras;
  for (std::size_t m = 0; m < estudio.mapas.size(); ++m) {
    t_figuras_mapa f;
    f.mapa = m;
    f.baseline = sumario.mapas[m].baseline;
    const std::size_t grupo = GrupoDeFrente(estudio, f.baseline);
    // The exact front depends on the map and on the baseline's group; exacto stays empty when no
    // front matches both.
    for (const t_frente_informado& frente : resultados.frentes)
      if (frente.mapa == m && frente.grupo == grupo) f.exacto = frente.exacto;
    std::vector<std::vector<std::vector<t_punto_coste>>> puntos(etiquetas);
    std::vector<std::vector<double>> hv(etiquetas);
    std::vector<std::map<std::int32_t, std::vector<double>>> trazas(etiquetas);
    std::vector<std::pair<std::int32_t, std::vector<double>>> finales(etiquetas);
    for (const t_resultado_ejecucion& fila : resultados.filas) {
      if (fila.ejecucion.mapa != m) continue;
      const std::size_t b = fila.ejecucion.busqueda;
      puntos[b].push_back(fila.puntos);
      hv[b].push_back(fila.indicadores[3]);
      // The map keeps the iterations ascending. A run adds a ratio only where it traced, so the
      // quartiles of two iterations may rest on different numbers of runs.
      for (const auto& [iteracion, ratio] : fila.convergencia) trazas[b][iteracion].push_back(ratio);
      if (const auto& final = fila.convergencia_final) {
        // Runs may end at different iterations; their final ratios share one position, the latest
        // end. Ends at 900 and 1000 are both placed at 1000.
        finales[b].first = std::max(finales[b].first, final->first);
        finales[b].second.push_back(final->second);
      }
    }
    for (std::size_t b = 0; b < etiquetas; ++b) {
      f.niveles.push_back(NivelesAlcance(int(puntos[b].size())));
      f.superficies.emplace_back();
      for (const int k : f.niveles.back()) f.superficies.back().push_back(SuperficieAlcance(puntos[b], k));
      f.cajas.push_back(CajaDe(hv[b]));
      f.marcas.push_back(sumario.mapas[m].celdas[b][0].marca);
      t_curva_convergencia curva;
      for (const auto& [iteracion, ratios] : trazas[b]) {
        curva.iteracion.push_back(iteracion);
        curva.mediana.push_back(Cuantil(ratios, 0.5));
        curva.q1.push_back(Cuantil(ratios, 0.25));
        curva.q3.push_back(Cuantil(ratios, 0.75));
      }
      if (!finales[b].second.empty()) {
        const std::vector<double>& ratios = finales[b].second;
        curva.iteracion_final = finales[b].first;
        curva.mediana_final = Cuantil(ratios, 0.5);
        curva.q1_final = Cuantil(ratios, 0.25);
        curva.q3_final = Cuantil(ratios, 0.75);
      }
      f.curvas.push_back(std::move(curva));
    }
    for (std::size_t b = 0; b < etiquetas; ++b) {
      t_diferencias_alcance d;
      // The baseline gets an empty entry too, so that diferencias can still be indexed by label.
      if (b != f.baseline) {
        d.ejecuciones = int(puntos[b].size());
        d.ejecuciones_base = int(puntos[f.baseline].size());
        d.rectangulos = DiferenciasAlcance(puntos[b], puntos[f.baseline]);
        std::vector<std::vector<t_punto_coste>> todas = puntos[b];
        todas.insert(todas.end(), puntos[f.baseline].begin(), puntos[f.baseline].end());
        // Level 1 is what at least one run attains, the best surface; the level equal to the
        // number of runs is what all of them attain, the worst. With 10 runs on each side these
        // are levels 1 and 20. Without any run there is no such level, hence the test.
        if (!todas.empty()) {
          d.mejor = SuperficieAlcance(todas, 1);
          d.peor = SuperficieAlcance(todas, int(todas.size()));
        }
      }
      f.diferencias.push_back(std::move(d));
    }
    if (cuatro != nullptr) {
      f.referencia4 = cuatro->De(m, GrupoDeFrente(estudio, f.baseline)).conjunto.puntos;
      f.medianas4 = RunsMedianos4(estudio, resultados, *cuatro, m);
    }
    figuras.push_back(std::move(f));
  }
  return figuras;
}

std::string TextoAlcance(const t_estudio& estudio, const t_figuras_mapa& figuras) {
  std::string texto = "label,level,ff,fs\n";
  for (std::size_t b = 0; b < figuras.superficies.size(); ++b)
    for (std::size_t l = 0; l < figuras.niveles[b].size(); ++l)
      for (const t_punto_coste& p : figuras.superficies[b][l])
        texto += estudio.busquedas[b].etiqueta + "," + std::to_string(figuras.niveles[b][l]) +
                 "," + TextoExacto(p.ff) + "," + TextoExacto(p.fs) + "\n";
  return texto;
}

std::string TextoDiferencias(const t_figuras_mapa& figuras, std::size_t etiqueta) {
  std::string texto =
      "ff_min,fs_min,ff_max,fs_max,label_attaining,label_runs,baseline_attaining,baseline_runs,"
      "difference\n";
  const t_diferencias_alcance& d = figuras.diferencias[etiqueta];
  // The counts are integers, so they are converted before dividing: 3 of 4 runs against 1 of 4
  // gives 0.5. The baseline's own entry has no rectangles and yields the heading alone.
  for (const t_rectangulo_alcance& r : d.rectangulos)
    texto += TextoExacto(r.ff_min) + "," + TextoExacto(r.fs_min) + "," + TextoExacto(r.ff_max) +
             "," + TextoExacto(r.fs_max) + "," + std::to_string(r.a) + "," +
             std::to_string(d.ejecuciones) + "," + std::to_string(r.b) + "," +
             std::to_string(d.ejecuciones_base) + "," +
             TextoExacto(double(r.a) / d.ejecuciones - double(r.b) / d.ejecuciones_base) + "\n";
  return texto;
}

std::string TextoConvergencia(const t_estudio& estudio, const t_resultados_estudio& resultados,
                              std::size_t mapa) {
  std::string texto = "label,seed,iteration,hv_ratio,stage\n";
  for (const t_resultado_ejecucion& fila : resultados.filas) {
    if (fila.ejecucion.mapa != mapa) continue;
    const auto anotar = [&](std::int32_t iteracion, double ratio, t_etapa_traza etapa) {
      texto += estudio.busquedas[fila.ejecucion.busqueda].etiqueta + "," +
               std::to_string(fila.ejecucion.semilla) + "," + std::to_string(iteracion) + "," +
               TextoExacto(ratio) + "," + Texto(etapa) + "\n";
    };
    for (const auto& [iteracion, ratio] : fila.convergencia)
      anotar(iteracion, ratio, t_etapa_traza::busqueda);
    if (fila.convergencia_final)
      anotar(fila.convergencia_final->first, fila.convergencia_final->second,
             t_etapa_traza::final);
  }
  return texto;
}
