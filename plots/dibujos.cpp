/*
 * Converts the figures computed for a study into named pictures held in memory. Each chart record
 * is filled with plain numbers, drawn by the call that returns its SVG, PNG and PDF bytes, and
 * appended under one name. Labels are known by position: the per-label lists of the figures are
 * read with the index of estudio.busquedas, so they must keep its order. Attainment surfaces are
 * looked up by level, the number of runs that reach them, and not computed here.
 */
#include "dibujos.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graficos.h"

namespace {

t_puntos_grafico Puntos(const std::vector<t_punto_coste>& puntos) {
  t_puntos_grafico grafico;
  for (const t_punto_coste& p : puntos) grafico.push_back({p.ff, p.fs});
  return grafico;
}

// The label's surface at `nivel`, or none when its runs do not reach it.
t_puntos_grafico Superficie(const t_figuras_mapa& f, std::size_t busqueda, int nivel) {
  for (std::size_t l = 0; l < f.niveles[busqueda].size(); ++l)
    if (f.niveles[busqueda][l] == nivel) return Puntos(f.superficies[busqueda][l]);
  return {};
}

// The last level is taken as the number of runs, so the levels must ascend and end at that number;
// a label without levels counts as zero runs.
int Ejecuciones(const t_figuras_mapa& f, std::size_t busqueda) {
  return f.niveles[busqueda].empty() ? 0 : f.niveles[busqueda].back();
}

t_formato_grafico FormatoDe(const t_estudio& estudio) {
  t_formato_grafico formato;
  // Only the PDF's width depends on the study; the SVG and PNG keep the format's default pixels.
  formato.ancho_pdf = estudio.ancho_figuras == t_estudio::t_ancho_figuras::pagina
                          ? ancho_pagina_pdf
                          : ancho_columna_pdf;
  formato.titulo = estudio.titulos_figuras;
  return formato;
}

// One name goes with three files in a fixed order, so the two lists must be extended together.
void Anadir(t_dibujos& dibujos, const std::string& nombre, const t_grafico_en_memoria& grafico) {
  dibujos.nombres.push_back(nombre);
  dibujos.ficheros.emplace_back(nombre + ".svg", grafico.svg);
  dibujos.ficheros.emplace_back(nombre + ".png", grafico.png);
  dibujos.ficheros.emplace_back(nombre + ".pdf", grafico.pdf);
}

}  // namespace

t_dibujos DibujarFiguras(const t_estudio& estudio, const t_figuras_mapa& f) {
  const std::string mapa = NombreMapa(estudio.mapas[f.mapa]);
  const std::string& base = estudio.busquedas[f.baseline].etiqueta;

  t_grafico_alcance alcance;
  alcance.titulo = mapa + ": median attainment surfaces";
  alcance.base = base;
  // The median is the surface of level (n + 1) / 2: level 5 for 10 runs, 6 for 11. A label without
  // runs still gets an entry, with no points, so the labels after it keep their colours.
  for (std::size_t b = 0; b < estudio.busquedas.size(); ++b)
    alcance.medianas.push_back(
        {estudio.busquedas[b].etiqueta, Superficie(f, b, (Ejecuciones(f, b) + 1) / 2)});
  alcance.mejor = Superficie(f, f.baseline, 1);
  alcance.peor = Superficie(f, f.baseline, Ejecuciones(f, f.baseline));
  alcance.exacto = Puntos(f.exacto);

  t_grafico_cajas cajas;
  cajas.titulo = mapa + ": hypervolume ratio of the runs";
  cajas.base = base;
  for (std::size_t b = 0; b < estudio.busquedas.size(); ++b) {
    const t_caja_muestra& c = f.cajas[b];
    // The braces fill t_caja by position, so their order must follow its fields.
    cajas.cajas.push_back({estudio.busquedas[b].etiqueta, f.marcas[b], c.valores, c.q1, c.mediana,
                           c.q3, c.bigote_bajo, c.bigote_alto, c.atipicos, c.muestra});
  }

  t_grafico_convergencia convergencia;
  convergencia.titulo = mapa + ": hypervolume ratio over the iterations";
  for (std::size_t b = 0; b < estudio.busquedas.size(); ++b) {
    const t_curva_convergencia& c = f.curvas[b];
    convergencia.curvas.push_back({estudio.busquedas[b].etiqueta, c.iteracion, c.mediana, c.q1, c.q3,
                                   {c.iteracion_final, c.mediana_final, c.q1_final, c.q3_final}});
  }

  const t_formato_grafico formato = FormatoDe(estudio);
  t_dibujos dibujos;
  // Held back so that these pictures come after the others in the result.
  std::vector<std::pair<std::string, t_grafico_diferencias>> diferencias;
  for (std::size_t b = 0; b < estudio.busquedas.size(); ++b) {
    if (b == f.baseline) continue;
    const t_diferencias_alcance& d = f.diferencias[b];
    t_grafico_diferencias g;
    g.etiqueta = estudio.busquedas[b].etiqueta;
    g.base = base;
    g.titulo = mapa + ": " + g.etiqueta + " against " + base;
    // Positions in the study, not among the compared labels, so the colours agree with the other
    // pictures.
    g.indice_etiqueta = int(b);
    g.indice_base = int(f.baseline);
    for (const t_rectangulo_alcance& r : d.rectangulos) {
      // The difference of the fractions, a / na - b / nb, in whole fifths, from whole numbers.
      const long long na = d.ejecuciones, nb = d.ejecuciones_base;
      // With 7 of 10 runs against 3 of 10 this is 7 * 10 - 3 * 10 = 40, and below 40 * 5 / 100 =
      // 2, the fifth [0.4, 0.6). Both run counts must be above zero.
      const long long diferencia = r.a * nb - r.b * na;
      // A difference of 1 would give 5, so it is capped into the last level, 4.
      const int nivel = int(std::min<long long>(niveles_diferencia - 1,
                                                std::llabs(diferencia) * niveles_diferencia / (na * nb)));
      (diferencia > 0 ? g.mas_etiqueta : g.mas_base)
          .push_back({r.ff_min, r.fs_min, r.ff_max, r.fs_max, nivel});
    }
    g.mejor = Puntos(d.mejor);
    g.peor = Puntos(d.peor);
    g.mediana_etiqueta = Superficie(f, b, (Ejecuciones(f, b) + 1) / 2);
    g.mediana_base = Superficie(f, f.baseline, (Ejecuciones(f, f.baseline) + 1) / 2);
    // std::move is only a cast, so the name is built from g.etiqueta before emplace_back empties
    // g.
    diferencias.emplace_back("eafdiff-" + mapa + "-" + g.etiqueta, std::move(g));
  }
  Anadir(dibujos, "attainment-" + mapa, AlcanceEnMemoria(alcance, formato));
  Anadir(dibujos, "hv-" + mapa, CajasEnMemoria(cajas, formato));
  Anadir(dibujos, "convergence-" + mapa, ConvergenciaEnMemoria(convergencia, formato));
  if (estudio.cuatro_objetivos) {
    t_grafico_paralelas paralelas;
    paralelas.titulo = mapa + ": four objectives";
    paralelas.referencia = f.referencia4;
    // A label beyond the end of medianas4 gets an empty series rather than none, since its
    // position decides the colour.
    for (std::size_t b = 0; b < estudio.busquedas.size(); ++b)
      paralelas.series.push_back(
          {estudio.busquedas[b].etiqueta, b < f.medianas4.size() ? f.medianas4[b] : std::vector<t_punto4>{}});
    Anadir(dibujos, "parallel4-" + mapa, ParalelasEnMemoria(paralelas, formato));
  }
  // Two panels side by side want more height than one.
  t_formato_grafico dos_paneles = formato;
  // A width of 900 gives a height of 720 in place of 600, and the PDF page follows the same
  // proportions.
  dos_paneles.alto = formato.ancho * 4 / 5;
  for (const auto& [nombre, g] : diferencias)
    Anadir(dibujos, nombre, DiferenciasEnMemoria(g, dos_paneles));
  return dibujos;
}

t_dibujos DibujarRangosEstudio(const t_estudio& estudio, const t_sumario& sumario) {
  t_dibujos dibujos;
  const std::size_t k = estudio.busquedas.size();
  if (sumario.mapas.size() < 2 || k < 2) return dibujos;
  // Wider than tall, as the diagram is: its axis and names fill half the usual height.
  t_formato_grafico formato = FormatoDe(estudio);
  formato.alto = formato.ancho / 2;
  for (std::size_t i = 0; i < indicadores_sumario.size(); ++i) {
    const t_friedman f = FriedmanDe(sumario, i);
    t_grafico_rangos rangos;
    rangos.indicador = indicadores_sumario[i].nombre;
    rangos.titulo = "Average ranks of the " + rangos.indicador + " over " +
                    std::to_string(f.bloques) + " maps";
    rangos.rangos = f.rango_medio;
    rangos.diferencia_critica = DiferenciaCritica(int(k), f.bloques, sumario.alfa);
    // Skips this indicator alone; the size check also keeps each rank paired with its label below.
    if (rangos.rangos.size() != k || !std::isfinite(rangos.diferencia_critica) ||
        !std::all_of(rangos.rangos.begin(), rangos.rangos.end(),
                     [](double r) { return std::isfinite(r); }))
      continue;
    for (const t_busqueda_estudio& b : estudio.busquedas) rangos.etiquetas.push_back(b.etiqueta);
    Anadir(dibujos, "cd-" + rangos.indicador, RangosEnMemoria(rangos, formato));
  }
  return dibujos;
}
