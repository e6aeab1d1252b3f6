// The ants between walks, and the fixed tables that speed their walks up.
#include "caminata.h"
#include "mapa_preparado.h"
#include "por_filas.h"
#include "potencia.h"

void ReiniciarHormigas(t_estado_gorv& e, double recursos_unidad, double salud_unidad) {
  for (t_hormiga& hormiga : e.hormigas) {
    hormiga.salud_restante = salud_unidad;
    hormiga.recursos_restantes = recursos_unidad;
    hormiga.solucion.ff = 0.0;
    hormiga.solucion.fs = 0.0;
    hormiga.solucion.camino.clear();  // keeps its capacity: later walks do not allocate
  }
}

void PrepararPasos(t_base_busqueda& b) {
  if (const t_mapa_preparado* preparado = b.parametros().preparado) {
    preparado->CopiarPasos(b);
    return;
  }
  const std::int64_t celdas = std::int64_t(b.num_filas) * b.num_columnas;
  b.pasos_posibles.resize(std::size_t(celdas));
  RepartirFilas(b.num_filas, HilosTablas(celdas), [&b] {
    return [&b](std::int32_t fila) {
      for (std::int32_t columna = 0; columna < b.num_columnas; ++columna)
        b.pasos_posibles[b.Celda(fila, columna)] = PasosPosibles(b, b.tablero[fila][columna]);
    };
  });
}

void PrepararTablasRapidas(t_estado_gorv& e, bool potencias_fijas) {
  PrepararPasos(e);

  e.potencias.clear();
  e.potencias_preparadas = nullptr;
  if (!potencias_fijas) return;
  const long double lambda = e.lambda;
  const long double beta = e.configuracion.BETA;
  e.exponente_hf = beta * lambda;
  e.exponente_hs = beta * (1.0L - lambda);
  e.potencias.Reiniciar(e.heuristica_f.size() / movimientos_por_celda);
  if (const t_mapa_preparado* preparado = e.parametros().preparado)
    e.potencias_preparadas = preparado->PotenciasPreparadas(e);
}

float LambdaPorHormiga(std::int32_t hormiga, std::int32_t num_hormigas, float lambda) {
  // A single ant is both the first and the last: it keeps the run's lambda.
  if (num_hormigas < 2) return lambda;
  return float(double(hormiga) / double(num_hormigas - 1));
}
