// The endings the bi-criteria searches share: no solution, the reports by order and by lambda
// mode, the solutions file.
#include "ejecucion.h"
#include "fichero_soluciones.h"
#include "informe.h"
#include "texto.h"

// The false in the result tells a search that ran and found nothing from a map refused at the
// opening, which returns true.
t_resultado_busqueda SinSolucion(t_estado_gorv& e, const t_parametros_gorv& p,
                                 const std::string& etiqueta) {
  AvisarSinSolucion(e.mensajes, e.parametros().varias_ejecuciones);
  // The statistics are set before the report, which is written from this state.
  e.mejor_ff = e.mejor_fs = e.mejor_r_ff = e.mejor_r_fs = -1.0;
  e.mejor_s_ff = e.mejor_s_fs = e.media_ff = e.media_fs = -1.0;
  EscribirInforme(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla), p.estadisticas);
  return {0, false};
}

void InformarAmbosOrdenes(t_estado_gorv& e, const t_parametros_gorv& p,
                          const std::string& etiqueta) {
  const std::string semilla = std::to_string(p.semilla);
  // With lambda per ant, e.lambda still holds the last walking ant's value; 0.5 replaces it before
  // the reports and the solutions file use it.
  e.lambda = 0.5f;
  // Each pass reorders the front itself, so health must come last for the file to be saved safest
  // first.
  for (const t_orden_frente orden : {t_orden_frente::recursos, t_orden_frente::salud}) {
    OrdenarFrente(e, orden);
    EscribirInforme(e, p.fichero_mapa, etiqueta + "_(" + Texto(orden) + ")", semilla,
                    p.estadisticas);
  }
  GuardarSoluciones(e, p.fichero_soluciones);
}

void GuardarSoluciones(t_estado_gorv& e, const std::string& fichero_soluciones) {
  EscribirFicheroSoluciones(fichero_soluciones, e.frente_pareto, e.lambda);
  // The trace reads the front in the order just written, so nothing may reorder it in between.
  // CostesTrazados is virtual, letting a derived state supply another cost pair.
  e.TrazarGuardado([&e](auto&& anotar) {
    for (const t_solucion& s : e.frente_pareto.soluciones) {
      const auto [ff, fs] = e.CostesTrazados(s);
      anotar(ff, fs);
    }
  });
  AvisarSolucionesGuardadas(e.mensajes, e.parametros().varias_ejecuciones,
                            e.frente_pareto.num_soluciones, fichero_soluciones);
}

void InformarSegunLambda(t_estado_gorv& e, const t_parametros_gorv& p,
                         const std::string& etiqueta) {
  if (e.parametros().tipo_lambda == t_modo_lambda::por_hormiga) {
    InformarAmbosOrdenes(e, p, etiqueta);
    return;
  }
  // In this mode the ants leave e.lambda alone, so it still decides the favoured order.
  OrdenarFrente(e, OrdenFavorecido(e.lambda));
  EscribirInforme(e, p.fichero_mapa, etiqueta, std::to_string(p.semilla), p.estadisticas);
  GuardarSoluciones(e, p.fichero_soluciones);
}

t_resultado_busqueda TerminarComparacion(t_estado_gorv& e, const t_busqueda_registrada& fila) {
  const t_parametros_gorv& p = e.parametros();
  const std::string etiqueta = fila.etiqueta;
  // An empty front leaves here, before refinement and statistics.
  if (e.frente_pareto.num_soluciones == 0) return SinSolucion(e, p, etiqueta);
  if (p.refinamiento) RefinarSoluciones(e);
  // The count is read after refinement, so the result describes the front that is reported and
  // saved.
  const std::int32_t soluciones = e.frente_pareto.num_soluciones;
  if (p.estadisticas) EstadisticasFrente(e);
  InformarSegunLambda(e, p, etiqueta);
  return {soluciones, false};
}
