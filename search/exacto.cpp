// The exact front. Labels (costs so far, and the health and resources left) grow from the
// origin in order of their lower bound on ff, as in BOA*: a label is dropped when a label
// already expanded at its cell is at least as good, or when its bound on fs cannot beat the
// best fs already reaching the target. With non-negative step costs a walk that comes back to
// a cell is never better than its first visit, so every path found is simple.
//
// The budgets make it a constrained problem. First the plain two-cost search runs; when every
// path it returns is affordable, the budgets did not bind and its front is the answer. Otherwise
// it runs again with the health and resources left as two more criteria of dominance.
#include "exacto.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <tuple>
#include <unordered_set>

#include "comun.h"
#include "ejecucion.h"
#include "fichero_soluciones.h"
#include "gorv.h"
#include "movimientos_internos.h"
#include "orden.h"

namespace {

constexpr double infinito = std::numeric_limits<double>::infinity();
// Bounds are summed backwards from the target and costs forwards from the origin, so rounding
// may set a bound a little above the cost it bounds. Shrunk by far more than any such rounding
// (under 1e-10 of the sum on the largest board), they stay below.
constexpr double holgura_cotas = 1.0 - 1e-9;

struct t_paso {
  double ff = 0.0;
  double fs = 0.0;
  double recursos = 0.0;
  double salud = 0.0;
};

// One step's costs, computed as a finished path is evaluated, term by term.
t_paso CostesPaso(const t_base_busqueda& b, const t_celda& actual, const t_celda& siguiente) {
  const double rc = CosteRecursosPaso(actual, siguiente);
  const double hc = CosteSaludPaso(actual, siguiente);
  const double v = b.ocultacion[b.Celda(siguiente.y, siguiente.x)];
  const double peso_f = b.configuracion.WEIGHT_EV1_HZ;
  const double peso_s = b.configuracion.WEIGHT_EV2_HZ;
  return {rc + (1.0 - v) * peso_f, hc + (1.0 - v) * peso_s, rc, hc};
}

std::uint16_t BitPaso(const t_celda& desde, const t_celda& hasta) {
  return std::uint16_t(1u << ((hasta.y - desde.y + 1) * 3 + (hasta.x - desde.x + 1)));
}

const t_celda& CeldaDe(const t_base_busqueda& b, std::size_t indice) {
  return b.tablero[indice / std::size_t(b.num_columnas)][indice % std::size_t(b.num_columnas)];
}

// The cells an ant at `actual` may step to with the budgets left (infinite: any the terrain
// allows), and that `visitada` does not exclude.
template <typename Visitada>
t_alcanzables Siguientes(const t_base_busqueda& b, const t_celda& actual, double recursos,
                         double salud, Visitada&& visitada) {
  t_alcanzables lista;
  CeldasAlcanzablesSi(b, actual, lista, recursos, salud, visitada);
  return lista;
}

const auto ninguna = [](const t_celda&) { return false; };

bool HayCostesNegativos(const t_base_busqueda& b) {
  bool negativo = false;
  for (const auto& fila : b.tablero)
    for (const t_celda& celda : fila)
      for (const t_celda& siguiente : Siguientes(b, celda, infinito, infinito, ninguna)) {
        const t_paso c = CostesPaso(b, celda, siguiente);
        if (!(c.ff >= 0.0 && c.fs >= 0.0 && c.recursos >= 0.0 && c.salud >= 0.0)) negativo = true;
      }
  return negativo;
}

// Lower bounds from every cell to the target, each of one step cost alone; infinite where the
// target is out of reach. Those of the budgets are worked out only when the budgets bind.
struct t_cotas {
  std::vector<double> ff, fs, recursos, salud;
};

// The least sum of one step cost over the walks' moves from each cell to the target: Dijkstra
// from the target, along the moves backwards.
std::vector<double> CotaHastaDestino(const t_base_busqueda& b, double t_paso::*coste) {
  std::vector<double> cota(std::size_t(b.num_filas) * std::size_t(b.num_columnas), infinito);
  using t_entrada = std::pair<double, std::size_t>;
  std::priority_queue<t_entrada, std::vector<t_entrada>, std::greater<>> pendientes;
  const std::size_t destino = b.Celda(b.celda_destino.y, b.celda_destino.x);
  cota[destino] = 0.0;
  pendientes.push({0.0, destino});
  while (!pendientes.empty()) {
    const auto [distancia, indice] = pendientes.top();
    pendientes.pop();
    if (distancia > cota[indice]) continue;
    const t_celda& hasta = CeldaDe(b, indice);
    for (std::int32_t df = -1; df <= 1; ++df) {
      for (std::int32_t dc = -1; dc <= 1; ++dc) {
        const std::int32_t fila = hasta.y + df;
        const std::int32_t columna = hasta.x + dc;
        if (fila < 0 || fila >= b.num_filas || columna < 0 || columna >= b.num_columnas) continue;
        const t_celda& desde = b.tablero[fila][columna];
        if ((df == 0 && dc == 0) || (PasosDe(b, desde) & BitPaso(desde, hasta)) == 0) continue;
        const double nueva = distancia + CostesPaso(b, desde, hasta).*coste;
        const std::size_t previa = b.Celda(fila, columna);
        if (nueva < cota[previa]) {
          cota[previa] = nueva;
          pendientes.push({nueva, previa});
        }
      }
    }
  }
  for (double& c : cota) c *= holgura_cotas;
  return cota;
}

struct t_etiqueta {
  double f1, g1, f2, g2;   // f: the cost so far plus its bound to the target
  double recursos, salud;  // left
  std::int32_t celda;
  std::int32_t padre;  // the expanded label it grew from; -1 at the origin
};

// The least (f1, g1, f2, g2) first. At one cell the bounds are equal, so labels leave in the
// order of (g1, g2): a later one never has the smaller ff.
struct Posterior {
  bool operator()(const t_etiqueta& a, const t_etiqueta& b) const {
    return std::tie(a.f1, a.g1, a.f2, a.g2) > std::tie(b.f1, b.g1, b.f2, b.g2);
  }
};

struct t_expandida {
  std::int32_t celda;
  std::int32_t padre;
};

struct t_restante {
  double g2, recursos, salud;
};

// One run of the label search; the paths of the optimal labels reaching the target, or nothing
// past the label limit.
class BusquedaEtiquetas {
 public:
  BusquedaEtiquetas(const t_base_busqueda& b, const t_cotas& cotas, bool con_presupuestos)
      : b_(b), cotas_(cotas), con_presupuestos_(con_presupuestos) {
    const std::size_t celdas = std::size_t(b.num_filas) * std::size_t(b.num_columnas);
    if (con_presupuestos_) {
      expandidas_en_.resize(celdas);
    } else {
      g2_minimo_.assign(celdas, infinito);
    }
  }

  std::optional<std::vector<t_camino>> Buscar(std::int64_t max_etiquetas, std::int64_t& etiquetas) {
    max_etiquetas_ = max_etiquetas;
    const std::int32_t origen = std::int32_t(b_.Celda(b_.celda_origen.y, b_.celda_origen.x));
    const std::int32_t destino = std::int32_t(b_.Celda(b_.celda_destino.y, b_.celda_destino.x));
    bool dentro =
        Anadir(0.0, 0.0, b_.parametros().recursos_unidad, b_.parametros().salud_unidad, origen, -1);
    while (dentro && !abiertas_.empty()) {
      const t_etiqueta l = abiertas_.top();
      abiertas_.pop();
      if (l.f2 >= g2_meta_ || Dominada(l.celda, l.g2, l.recursos, l.salud)) continue;
      const std::int32_t indice = std::int32_t(expandidas_.size());
      expandidas_.push_back({l.celda, l.padre});
      if (con_presupuestos_) {
        expandidas_en_[l.celda].push_back({l.g2, l.recursos, l.salud});
      } else {
        g2_minimo_[l.celda] = l.g2;
      }
      if (l.celda == destino) {
        // Popped in order of ff, each new arrival has a strictly better fs: it is optimal.
        g2_meta_ = l.g2;
        metas_.push_back(indice);
        continue;
      }
      // The walk's own step rule; without the budgets, every step the terrain allows.
      const t_celda& actual = CeldaDe(b_, l.celda);
      const t_alcanzables siguientes = con_presupuestos_
                                           ? Siguientes(b_, actual, l.recursos, l.salud, ninguna)
                                           : Siguientes(b_, actual, infinito, infinito, ninguna);
      for (const t_celda& siguiente : siguientes)
        if (dentro) dentro = Crecer(l, indice, actual, siguiente);
    }
    etiquetas += etiquetas_;
    if (!dentro) return std::nullopt;
    return Caminos();
  }

 private:
  bool Dominada(std::int32_t celda, double g2, double recursos, double salud) const {
    if (!con_presupuestos_) return g2 >= g2_minimo_[celda];
    for (const t_restante& e : expandidas_en_[celda])
      if (e.g2 <= g2 && e.recursos >= recursos && e.salud >= salud) return true;
    return false;
  }

  // The step from label l to `siguiente`, paid as the walk pays it; false past the label limit.
  bool Crecer(const t_etiqueta& l, std::int32_t indice, const t_celda& actual,
              const t_celda& siguiente) {
    const t_paso c = CostesPaso(b_, actual, siguiente);
    return Anadir(l.g1 + c.ff, l.g2 + c.fs, l.recursos - c.recursos, l.salud - c.salud,
                  std::int32_t(b_.Celda(siguiente.y, siguiente.x)), indice);
  }

  bool Anadir(double g1, double g2, double recursos, double salud, std::int32_t celda,
              std::int32_t padre) {
    const double f2 = g2 + cotas_.fs[celda];
    if (cotas_.ff[celda] == infinito || f2 >= g2_meta_) return true;
    if (con_presupuestos_ && (recursos < cotas_.recursos[celda] || salud < cotas_.salud[celda]))
      return true;
    if (Dominada(celda, g2, recursos, salud)) return true;
    if (++etiquetas_ > max_etiquetas_) return false;
    abiertas_.push({g1 + cotas_.ff[celda], g1, f2, g2, recursos, salud, celda, padre});
    return true;
  }

  std::vector<t_camino> Caminos() const {
    std::vector<t_camino> caminos;
    for (const std::int32_t meta : metas_) {
      t_camino camino;
      for (std::int32_t k = meta; k != -1; k = expandidas_[k].padre)
        camino.push_back(CeldaDe(b_, std::size_t(expandidas_[k].celda)));
      std::reverse(camino.begin(), camino.end());
      caminos.push_back(std::move(camino));
    }
    return caminos;
  }

  const t_base_busqueda& b_;
  const t_cotas& cotas_;
  const bool con_presupuestos_;
  std::int64_t max_etiquetas_ = 0;
  std::int64_t etiquetas_ = 0;
  std::priority_queue<t_etiqueta, std::vector<t_etiqueta>, Posterior> abiertas_;
  std::vector<t_expandida> expandidas_;
  std::vector<double> g2_minimo_;
  std::vector<std::vector<t_restante>> expandidas_en_;
  std::vector<std::int32_t> metas_;
  double g2_meta_ = infinito;
};

}  // namespace

t_frente_exacto BuscarFrenteExacto(const t_base_busqueda& b, const t_opciones_exacto& opciones) {
  t_frente_exacto frente;
  if (HayCostesNegativos(b)) {
    frente.estado = t_estado_exacto::costes_negativos;
    return frente;
  }
  t_cotas cotas{CotaHastaDestino(b, &t_paso::ff), CotaHastaDestino(b, &t_paso::fs), {}, {}};
  auto caminos =
      BusquedaEtiquetas(b, cotas, false).Buscar(opciones.max_etiquetas, frente.etiquetas);
  if (caminos && !std::all_of(caminos->begin(), caminos->end(),
                              [&](const t_camino& c) { return CaminoPosible(b, c); })) {
    frente.con_presupuestos = true;
    cotas.recursos = CotaHastaDestino(b, &t_paso::recursos);
    cotas.salud = CotaHastaDestino(b, &t_paso::salud);
    caminos = BusquedaEtiquetas(b, cotas, true).Buscar(opciones.max_etiquetas, frente.etiquetas);
  }
  if (!caminos) {
    frente.estado = t_estado_exacto::limite_etiquetas;
    return frente;
  }
  for (t_camino& camino : *caminos) {
    t_solucion solucion;
    solucion.camino = std::move(camino);
    EvaluarSolucion(b, solucion, b.parametros().salud_unidad, b.parametros().recursos_unidad);
    frente.soluciones.push_back(std::move(solucion));
  }
  // Arrivals are optimal by construction; this keeps the list a front even if rounding at the
  // last bit ever reordered two of them.
  std::sort(frente.soluciones.begin(), frente.soluciones.end(),
            [](const t_solucion& a, const t_solucion& b) {
              return std::tie(a.ff, a.fs) < std::tie(b.ff, b.fs);
            });
  std::vector<t_solucion> optimas;
  for (t_solucion& s : frente.soluciones)
    if (optimas.empty() || s.fs < optimas.back().fs) optimas.push_back(std::move(s));
  frente.soluciones = std::move(optimas);
  return frente;
}

bool CaminoPosible(const t_base_busqueda& b, const t_camino& camino) {
  if (camino.size() < 2 || !MismaPosicion(camino.front(), b.celda_origen) ||
      !MismaPosicion(camino.back(), b.celda_destino))
    return false;
  std::unordered_set<std::size_t> pisadas{b.Celda(b.celda_origen.y, b.celda_origen.x)};
  const auto pisada = [&](const t_celda& c) { return pisadas.count(b.Celda(c.y, c.x)) > 0; };
  t_celda actual = b.celda_origen;
  double salud = b.parametros().salud_unidad;
  double recursos = b.parametros().recursos_unidad;
  // Each step must be one the walk would offer from where the path stands.
  for (std::size_t k = 1; k < camino.size(); ++k) {
    const t_alcanzables siguientes = Siguientes(b, actual, recursos, salud, pisada);
    const auto paso = std::find_if(siguientes.begin(), siguientes.end(),
                                   [&](const t_celda& c) { return MismaPosicion(c, camino[k]); });
    if (paso == siguientes.end()) return false;
    salud -= CosteSaludPaso(actual, *paso);
    recursos -= CosteRecursosPaso(actual, *paso);
    actual = *paso;
    pisadas.insert(b.Celda(actual.y, actual.x));
  }
  return true;
}

bool PrepararMapaExacto(t_base_busqueda& b, const t_parametros_gorv& p) {
  ComprobarParametros(p, Busqueda("exact").valores);
  b.AsignarParametros(p);
  if (!MapaListo(b, PrepararBase(b, p.fichero_mapa))) return false;
  PrepararPasos(b);
  return true;
}

std::optional<t_frente_exacto> CalcularFrenteExacto(const t_parametros_gorv& p,
                                                    const t_configuracion& configuracion,
                                                    MessageSink& mensajes,
                                                    const t_opciones_exacto& opciones) {
  t_base_busqueda b(configuracion, mensajes);
  if (!PrepararMapaExacto(b, p)) return std::nullopt;
  return BuscarFrenteExacto(b, opciones);
}

std::int32_t GuardarFrenteExacto(const t_frente_exacto& exacto, const std::string& fichero) {
  t_frente_pareto frente;
  frente.soluciones = exacto.soluciones;
  frente.num_soluciones = std::int32_t(frente.soluciones.size());
  // Safest first, as a dominance-rule run saves its front.
  OrdenarPorCoste(frente.soluciones, false);
  EscribirFicheroSoluciones(fichero, frente, 0.5f);
  return frente.num_soluciones;
}

const char* MensajeExactoIncompleto(t_estado_exacto estado) {
  switch (estado) {
    case t_estado_exacto::limite_etiquetas:
      return "The exact front needs more labels than the search may keep in memory: the map is "
             "too large or too open for it.";
    case t_estado_exacto::costes_negativos:
      return "The exact front cannot be computed: with these settings a step can lower a cost.";
    case t_estado_exacto::completo: break;
  }
  return "";
}

t_resultado_busqueda EjecutarExacto(const t_parametros_gorv& p,
                                    const t_configuracion& configuracion, MessageSink& mensajes,
                                    ReportSink* /*informes*/) {
  const std::optional<t_frente_exacto> exacto = CalcularFrenteExacto(p, configuracion, mensajes);
  if (!exacto) return {0, true};
  if (exacto->estado != t_estado_exacto::completo) {
    mensajes.show(MensajeExactoIncompleto(exacto->estado));
    return {0, true};
  }
  if (exacto->soluciones.empty()) {
    AvisarSinSolucion(mensajes, p.varias_ejecuciones);
    return {0, false};
  }
  const std::int32_t guardadas = GuardarFrenteExacto(*exacto, p.fichero_soluciones);
  AvisarSolucionesGuardadas(mensajes, p.varias_ejecuciones, guardadas);
  return {guardadas, false};
}
