#include "dibujos.h"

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

int Ejecuciones(const t_figuras_mapa& f, std::size_t busqueda) {
  return f.niveles[busqueda].empty() ? 0 : f.niveles[busqueda].back();
}

}  // namespace

t_dibujos DibujarFiguras(const t_estudio& estudio, const t_figuras_mapa& f) {
  const std::string mapa = NombreMapa(estudio.mapas[f.mapa]);
  const std::string& base = estudio.busquedas[f.baseline].etiqueta;

  t_grafico_alcance alcance;
  alcance.titulo = mapa + ": median attainment surfaces";
  alcance.base = base;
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

  t_formato_grafico formato;
  formato.ancho_pdf = estudio.ancho_figuras == t_estudio::t_ancho_figuras::pagina
                          ? ancho_pagina_pdf
                          : ancho_columna_pdf;
  formato.titulo = estudio.titulos_figuras;

  t_dibujos dibujos;
  dibujos.nombres = {"attainment-" + mapa, "hv-" + mapa, "convergence-" + mapa};
  const t_grafico_en_memoria graficos[] = {AlcanceEnMemoria(alcance, formato),
                                           CajasEnMemoria(cajas, formato),
                                           ConvergenciaEnMemoria(convergencia, formato)};
  for (std::size_t i = 0; i < dibujos.nombres.size(); ++i) {
    dibujos.ficheros.emplace_back(dibujos.nombres[i] + ".svg", graficos[i].svg);
    dibujos.ficheros.emplace_back(dibujos.nombres[i] + ".png", graficos[i].png);
    dibujos.ficheros.emplace_back(dibujos.nombres[i] + ".pdf", graficos[i].pdf);
  }
  return dibujos;
}
