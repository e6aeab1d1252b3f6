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
#include <bit>
#include <limits>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>
#if defined(__x86_64__)
#include <x86intrin.h>
#endif

#include "bicriterio.h"
#include "comun.h"
#include "ejecucion.h"
#include "fichero_soluciones.h"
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

// What a step into each cell costs, laid out once for every label and bound to read: the terms
// of CostesPaso that do not depend on where the step comes from, computed as it computes them.
struct t_celda_paso {
  double ff_ocultacion, fs_ocultacion;  // (1 - v) times the weights
  double salud;                         // the step's health cost
  double r0;
  std::int32_t altura;
  std::uint16_t pasos;     // the moves out the terrain allows, by box position
  std::uint16_t usables;   // those the walk's step rule lets through with infinite budgets
  std::uint16_t entradas;  // the neighbours that may step here (box position p seen from here
                           // is the move 8 - p seen from there)
};

class t_grafo {
 public:
  explicit t_grafo(const t_base_busqueda& b) {
    for (std::int32_t posicion = 0; posicion < 9; ++posicion)
      desplazamiento_[posicion] = (posicion / 3 - 1) * b.num_columnas + (posicion % 3 - 1);
    const double peso_f = b.configuracion.WEIGHT_EV1_HZ;
    const double peso_s = b.configuracion.WEIGHT_EV2_HZ;
    celdas_.reserve(std::size_t(b.num_filas) * std::size_t(b.num_columnas));
    for (const auto& fila : b.tablero)
      for (const t_celda& celda : fila) {
        const double v = b.ocultacion[b.Celda(celda.y, celda.x)];
        celdas_.push_back({(1.0 - v) * peso_f, (1.0 - v) * peso_s, CosteSaludPaso(celda, celda),
                           celda.r0, celda.altura, PasosDe(b, celda), 0, 0});
      }
    for (std::int32_t i = 0; i < std::int32_t(celdas_.size()); ++i)
      for (std::uint32_t m = celdas_[i].pasos; m != 0; m &= m - 1) {
        const std::int32_t posicion = std::countr_zero(m);
        celdas_[Vecina(i, posicion)].entradas |= std::uint16_t(1u << (8 - posicion));
        const t_paso c = Coste(i, Vecina(i, posicion));
        if (!(infinito > c.salud && infinito > c.recursos)) continue;
        celdas_[i].usables |= std::uint16_t(1u << posicion);
        if (!(c.ff >= 0.0 && c.fs >= 0.0 && c.recursos >= 0.0 && c.salud >= 0.0))
          costes_negativos_ = true;
      }
  }

  std::int32_t Vecina(std::int32_t celda, std::int32_t posicion) const {
    return celda + desplazamiento_[posicion];
  }
  // Whether a step the walk may take lowers a cost.
  bool CostesNegativos() const { return costes_negativos_; }
  const t_celda_paso& operator[](std::int32_t celda) const { return celdas_[celda]; }
  std::int32_t size() const { return std::int32_t(celdas_.size()); }

  // The step's costs, term by term as CostesPaso adds them.
  t_paso Coste(std::int32_t desde, std::int32_t hasta) const {
    const t_celda_paso& a = celdas_[desde];
    const t_celda_paso& s = celdas_[hasta];
    const double rc = CosteRecursos(s.r0, a.altura, s.altura);
    return {rc + s.ff_ocultacion, s.salud + s.fs_ocultacion, rc, s.salud};
  }
  // Climbing costs a level's worth per level, descending half of it (CosteRecursosPaso). Whole
  // levels times 1 or -1/2 are exact, so one product gives either without a branch, which the
  // processor could not guess on rough ground.
  static double CosteRecursos(double r0, std::int32_t desde, std::int32_t hasta) {
    static constexpr double por_nivel[2] = {1.0, -0.5};
    const std::int32_t niveles = hasta - desde;
    return r0 + double(niveles) * por_nivel[niveles < 0];
  }

 private:
  std::int32_t desplazamiento_[9];  // from a cell to its neighbour at each box position
  std::vector<t_celda_paso> celdas_;
  bool costes_negativos_ = false;
};

// Lower bounds from every cell to the target, each of one step cost alone; infinite where the
// target is out of reach. Those of the budgets are worked out only when the budgets bind.
struct t_cotas {
  std::vector<double> ff, fs, recursos, salud;
};

// The least sum of one step cost over the walks' moves from each cell to the target: Dijkstra
// from the target, along the moves backwards. Each bound is the least over the paths of their
// sums in the order Dijkstra adds them (rounding never lowers a sum of non-negative terms), so
// the order cells of equal distance leave in does not change any.
template <double t_paso::*coste>
std::vector<double> CotaHastaDestino(const t_base_busqueda& b, const t_grafo& g) {
  std::vector<double> cota(std::size_t(g.size()), infinito);
  // Distances are non-negative doubles, which order as their bits do.
  struct t_entrada {
    std::uint64_t distancia;
    std::int32_t celda;
  };
  const auto posterior = [](const t_entrada& x, const t_entrada& y) {
    return x.distancia > y.distancia;
  };
  std::vector<t_entrada> pendientes;
  pendientes.reserve(std::size_t(g.size()));
  const std::size_t destino = b.Celda(b.celda_destino.y, b.celda_destino.x);
  cota[destino] = 0.0;
  pendientes.push_back({std::bit_cast<std::uint64_t>(0.0), std::int32_t(destino)});
  while (!pendientes.empty()) {
    std::pop_heap(pendientes.begin(), pendientes.end(), posterior);
    const t_entrada e = pendientes.back();
    pendientes.pop_back();
    const double distancia = std::bit_cast<double>(e.distancia);
    const std::int32_t hasta = e.celda;
    if (distancia > cota[std::size_t(hasta)]) continue;
    // The cells that may step here.
    for (std::uint32_t m = g[hasta].entradas; m != 0; m &= m - 1) {
      const std::int32_t desde = g.Vecina(hasta, std::countr_zero(m));
      const double nueva = distancia + g.Coste(desde, hasta).*coste;
      if (nueva < cota[std::size_t(desde)]) {
        cota[std::size_t(desde)] = nueva;
        pendientes.push_back({std::bit_cast<std::uint64_t>(nueva), desde});
        std::push_heap(pendientes.begin(), pendientes.end(), posterior);
      }
    }
  }
  for (double& c : cota) c *= holgura_cotas;
  return cota;
}

// What the budget search keeps of a label beyond its costs.
struct t_presupuestos {
  double recursos, salud;  // left
};
struct t_sin_presupuestos {};

// What a label waiting in the open list holds beside its keys: where it stands and the expanded
// label it grew from (-1 at the origin).
template <bool con_presupuestos>
struct t_resto : std::conditional_t<con_presupuestos, t_presupuestos, t_sin_presupuestos> {
  std::int32_t celda;
  std::int32_t padre;
};

// The keys the open list orders labels by, as the bits of their doubles. Every cost and bound is
// a sum of non-negative steps begun at +0 (never -0, never NaN: negative and NaN steps are
// refused before the search), and such doubles order as their bits do, so the least
// (f1, g1, f2, g2) is the least four-word number with f1 as its highest word.
struct t_claves {
  std::uint64_t f1, g1, f2, g2;
};

// Whether `a` leaves the open list after `b`: the same truth as comparing the tuples of doubles
// in turn, as one subtraction with borrow, without a branch the processor would have to guess.
inline bool Posterior(const t_claves& a, const t_claves& b) {
#if defined(__x86_64__)
  unsigned long long resto;
  unsigned char prestamo = _subborrow_u64(0, b.g2, a.g2, &resto);
  prestamo = _subborrow_u64(prestamo, b.f2, a.f2, &resto);
  prestamo = _subborrow_u64(prestamo, b.g1, a.g1, &resto);
  prestamo = _subborrow_u64(prestamo, b.f1, a.f1, &resto);
  return prestamo != 0;
#else
  using u128 = unsigned __int128;
  const u128 a_alto = (u128(a.f1) << 64) | a.g1, b_alto = (u128(b.f1) << 64) | b.g1;
  const u128 a_bajo = (u128(a.f2) << 64) | a.g2, b_bajo = (u128(b.f2) << 64) | b.g2;
  return (b_alto < a_alto) | ((b_alto == a_alto) & (b_bajo < a_bajo));
#endif
}

// The open list: the least (f1, g1, f2, g2) first. At one cell the bounds are equal, so labels
// leave in the order of (g1, g2): a later one never has the smaller ff. Labels equal in all
// four leave in the order the heap gives them, which picks among paths of equal costs: so that
// the same paths come out, it is a binary heap worked exactly as the standard library's
// push_heap and pop_heap work one. The keys, which its loops compare, live apart from the rest
// of the label (`T`), which they only carry along; and each pair of sibling keys fills one
// cache line, so a step down the heap reads one line.
template <typename T>
class t_monticulo {
 public:
  bool empty() const { return n_ == 0; }

  void push(const t_claves& k, const T& x) {
    if (n_ == capacidad_) Crecer();
    ++n_;
    Subir(n_ - 1, k, x);
  }

  // The least label, into `k` and `x`.
  void pop(t_claves& k, T& x) {
    k = claves_[0];
    x = resto_[0];
    if (n_ > 1) Hundir(n_ - 1, claves_[n_ - 1], resto_[n_ - 1]);
    --n_;
  }

 private:
  static constexpr std::size_t linea = 64;
  static_assert(sizeof(t_claves) * 2 == linea);

  void Subir(std::ptrdiff_t hueco, const t_claves& k, const T& x) {
    t_claves* const c = claves_;
    T* const r = resto_.data();
    std::ptrdiff_t padre = (hueco - 1) / 2;
    while (hueco > 0 && Posterior(c[padre], k)) {
      c[hueco] = c[padre];
      r[hueco] = r[padre];
      hueco = padre;
      padre = (hueco - 1) / 2;
    }
    c[hueco] = k;
    r[hueco] = x;
  }

  // The top's hole sunk to a leaf along the lesser children, then (`k`, `x`) raised from there,
  // over the first `n` entries.
  void Hundir(std::ptrdiff_t n, const t_claves k, const T x) {
    t_claves* const c = claves_;
    T* const r = resto_.data();
    std::ptrdiff_t hueco = 0;
    std::ptrdiff_t hijo = 0;
    while (hijo < (n - 1) / 2) {
      hijo = 2 * (hijo + 1);
      // The four pairs of grandchildren the step after next may read.
      __builtin_prefetch(c + 4 * hijo - 1);
      __builtin_prefetch(c + 4 * hijo + 1);
      __builtin_prefetch(c + 4 * hijo + 3);
      __builtin_prefetch(c + 4 * hijo + 5);
      hijo -= std::ptrdiff_t(Posterior(c[hijo], c[hijo - 1]));
      c[hueco] = c[hijo];
      r[hueco] = r[hijo];
      hueco = hijo;
    }
    if ((n & 1) == 0 && hijo == (n - 2) / 2) {
      hijo = 2 * (hijo + 1);
      c[hueco] = c[hijo - 1];
      r[hueco] = r[hijo - 1];
      hueco = hijo - 1;
    }
    Subir(hueco, k, x);
  }

  // Entry i of the heap is word block i + 1 of the storage, which starts on a line: siblings
  // 2j + 1 and 2j + 2 share line j + 1.
  void Crecer() {
    const std::ptrdiff_t capacidad = std::max<std::ptrdiff_t>(64, 2 * capacidad_);
    auto bloques = std::unique_ptr<t_claves[], t_liberar>(static_cast<t_claves*>(::operator new[](
        (std::size_t(capacidad) + 1) * sizeof(t_claves), std::align_val_t(linea))));
    std::copy(claves_, claves_ + n_, bloques.get() + 1);
    almacen_ = std::move(bloques);
    claves_ = almacen_.get() + 1;
    capacidad_ = capacidad;
    resto_.resize(std::size_t(capacidad));
  }

  struct t_liberar {
    void operator()(t_claves* p) const { ::operator delete[](p, std::align_val_t(linea)); }
  };

  std::unique_ptr<t_claves[], t_liberar> almacen_;
  t_claves* claves_ = nullptr;
  std::vector<T> resto_;
  std::ptrdiff_t n_ = 0;
  std::ptrdiff_t capacidad_ = 0;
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
template <bool con_presupuestos>
class BusquedaEtiquetas {
  using t_abierta = t_resto<con_presupuestos>;

 public:
  BusquedaEtiquetas(const t_base_busqueda& b, const t_grafo& grafo, const t_cotas& cotas)
      : b_(b), grafo_(grafo), cotas_(cotas) {
    const std::size_t celdas = std::size_t(b.num_filas) * std::size_t(b.num_columnas);
    if constexpr (con_presupuestos) {
      expandidas_en_.resize(celdas);
    } else {
      en_celda_.resize(celdas);
      for (std::size_t i = 0; i < celdas; ++i) {
        const t_celda_paso& g = grafo[std::int32_t(i)];
        en_celda_[i] = {g.ff_ocultacion,
                        g.salud + g.fs_ocultacion,
                        g.r0,
                        cotas.ff[i],
                        cotas.fs[i],
                        infinito,
                        g.altura,
                        g.usables};
      }
    }
  }

  std::optional<std::vector<t_camino>> Buscar(std::int64_t max_etiquetas, std::int64_t& etiquetas) {
    max_etiquetas_ = max_etiquetas;
    const std::int32_t origen = std::int32_t(b_.Celda(b_.celda_origen.y, b_.celda_origen.x));
    const std::int32_t destino = std::int32_t(b_.Celda(b_.celda_destino.y, b_.celda_destino.x));
    bool dentro =
        Anadir(0.0, 0.0, b_.parametros().recursos_unidad, b_.parametros().salud_unidad, origen, -1);
    t_claves claves;
    t_abierta l;
    while (dentro && !abiertas_.empty()) {
      abiertas_.pop(claves, l);
      const double g1 = std::bit_cast<double>(claves.g1);
      const double f2 = std::bit_cast<double>(claves.f2);
      const double g2 = std::bit_cast<double>(claves.g2);
      if (f2 >= g2_meta_ || Dominada(l.celda, g2, l)) continue;
      const std::int32_t indice = std::int32_t(expandidas_.size());
      expandidas_.push_back({l.celda, l.padre});
      if constexpr (con_presupuestos) {
        expandidas_en_[l.celda].push_back({g2, l.recursos, l.salud});
      } else {
        en_celda_[l.celda].g2_minimo = g2;
      }
      if (l.celda == destino) {
        // Popped in order of ff, each new arrival has a strictly better fs: it is optimal.
        g2_meta_ = g2;
        metas_.push_back(indice);
        continue;
      }
      // The walk's own step rule; without the budgets, every step the terrain allows.
      if constexpr (con_presupuestos) {
        for (std::uint32_t m = grafo_[l.celda].usables; m != 0 && dentro; m &= m - 1) {
          const std::int32_t siguiente = grafo_.Vecina(l.celda, std::countr_zero(m));
          const t_paso c = grafo_.Coste(l.celda, siguiente);
          // A budget that would reach exactly zero cannot pay for the step.
          if (!(l.salud > c.salud) || !(l.recursos > c.recursos)) continue;
          dentro = Anadir(g1 + c.ff, g2 + c.fs, l.recursos - c.recursos, l.salud - c.salud,
                          siguiente, indice);
        }
      } else {
        // Which steps the bounds and the labels expanded there let through, for all of them
        // before any is pushed (pushing changes neither), without a branch for each: which
        // pass is as hard to guess as the heap's ties.
        t_candidata candidatas[9];
        std::int32_t n = 0;
        const t_en_celda& aqui = en_celda_[l.celda];
        for (std::uint32_t m = aqui.usables; m != 0; m &= m - 1) {
          const std::int32_t siguiente = grafo_.Vecina(l.celda, std::countr_zero(m));
          const t_en_celda& e = en_celda_[siguiente];
          // The step's costs as t_grafo::Coste adds them.
          const double rc = t_grafo::CosteRecursos(e.r0, aqui.altura, e.altura);
          const double g1_siguiente = g1 + (rc + e.ff_ocultacion);
          const double g2_siguiente = g2 + e.fs_paso;
          const double f2_siguiente = g2_siguiente + e.fs;
          candidatas[n] = {{std::bit_cast<std::uint64_t>(g1_siguiente + e.ff),
                            std::bit_cast<std::uint64_t>(g1_siguiente),
                            std::bit_cast<std::uint64_t>(f2_siguiente),
                            std::bit_cast<std::uint64_t>(g2_siguiente)},
                           siguiente};
          n += std::int32_t(!(e.ff == infinito) & !(f2_siguiente >= g2_meta_) &
                            !(g2_siguiente >= e.g2_minimo));
        }
        for (std::int32_t k = 0; k < n; ++k) {
          if (++etiquetas_ > max_etiquetas_) {
            dentro = false;
            break;
          }
          abiertas_.push(candidatas[k].claves, t_abierta{{}, candidatas[k].celda, indice});
        }
      }
    }
    etiquetas += etiquetas_;
    if (!dentro) return std::nullopt;
    return Caminos();
  }

 private:
  bool Dominada(std::int32_t celda, double g2, [[maybe_unused]] double recursos,
                [[maybe_unused]] double salud) const {
    if constexpr (!con_presupuestos) {
      return g2 >= en_celda_[celda].g2_minimo;
    } else {
      for (const t_restante& e : expandidas_en_[celda])
        if (e.g2 <= g2 && e.recursos >= recursos && e.salud >= salud) return true;
      return false;
    }
  }
  bool Dominada(std::int32_t celda, double g2, const t_abierta& l) const {
    if constexpr (con_presupuestos) {
      return Dominada(celda, g2, l.recursos, l.salud);
    } else {
      return Dominada(celda, g2, 0.0, 0.0);
    }
  }

  // A label grown to `celda`, unless a bound or a label expanded there rules it out; false past
  // the label limit.
  bool Anadir(double g1, double g2, [[maybe_unused]] double recursos, [[maybe_unused]] double salud,
              std::int32_t celda, std::int32_t padre) {
    const double f2 = g2 + cotas_.fs[celda];
    if (cotas_.ff[celda] == infinito || f2 >= g2_meta_) return true;
    if constexpr (con_presupuestos) {
      if (recursos < cotas_.recursos[celda] || salud < cotas_.salud[celda]) return true;
    }
    if (Dominada(celda, g2, recursos, salud)) return true;
    if (++etiquetas_ > max_etiquetas_) return false;
    t_abierta l;
    if constexpr (con_presupuestos) {
      l.recursos = recursos;
      l.salud = salud;
    }
    l.celda = celda;
    l.padre = padre;
    abiertas_.push(
        {std::bit_cast<std::uint64_t>(g1 + cotas_.ff[celda]), std::bit_cast<std::uint64_t>(g1),
         std::bit_cast<std::uint64_t>(f2), std::bit_cast<std::uint64_t>(g2)},
        l);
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
  const t_grafo& grafo_;
  const t_cotas& cotas_;
  std::int64_t max_etiquetas_ = 0;
  std::int64_t etiquetas_ = 0;
  t_monticulo<t_abierta> abiertas_;
  std::vector<t_expandida> expandidas_;
  // Without the budgets, all the search reads of a cell, on one cache line: what a step into it
  // costs, its bounds, and the least g2 of the labels expanded there.
  struct alignas(64) t_en_celda {
    double ff_ocultacion;
    double fs_paso;  // the whole fs of a step into the cell: no term depends on where it comes from
    double r0;
    double ff, fs;  // the bounds
    double g2_minimo;
    std::int32_t altura;
    std::uint16_t usables;
  };
  struct t_candidata {
    t_claves claves;
    std::int32_t celda;
  };
  std::vector<t_en_celda> en_celda_;
  std::vector<std::vector<t_restante>> expandidas_en_;
  std::vector<std::int32_t> metas_;
  double g2_meta_ = infinito;
};

// The cells one check of a path has stepped on: a mark per board cell, the check's number where
// it stepped, so that each check starts clean without clearing the board.
struct t_pisadas {
  std::vector<std::uint32_t> vez;
  std::uint32_t actual = 0;
};

bool CaminoPosibleCon(const t_base_busqueda& b, const t_camino& camino, t_pisadas& pisadas) {
  if (camino.size() < 2 || !MismaPosicion(camino.front(), b.celda_origen) ||
      !MismaPosicion(camino.back(), b.celda_destino))
    return false;
  pisadas.vez.resize(std::size_t(b.num_filas) * std::size_t(b.num_columnas));
  if (++pisadas.actual == 0) {
    std::fill(pisadas.vez.begin(), pisadas.vez.end(), 0);
    pisadas.actual = 1;
  }
  const auto pisar = [&](const t_celda& c) { pisadas.vez[b.Celda(c.y, c.x)] = pisadas.actual; };
  const auto pisada = [&](const t_celda& c) {
    return pisadas.vez[b.Celda(c.y, c.x)] == pisadas.actual;
  };
  pisar(b.celda_origen);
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
    pisar(actual);
  }
  return true;
}

}  // namespace

t_frente_exacto BuscarFrenteExacto(const t_base_busqueda& b, const t_opciones_exacto& opciones) {
  t_frente_exacto frente;
  const t_grafo grafo(b);
  if (grafo.CostesNegativos()) {
    frente.estado = t_estado_exacto::costes_negativos;
    return frente;
  }
  t_cotas cotas{
      CotaHastaDestino<&t_paso::ff>(b, grafo), CotaHastaDestino<&t_paso::fs>(b, grafo), {}, {}};
  auto caminos =
      BusquedaEtiquetas<false>(b, grafo, cotas).Buscar(opciones.max_etiquetas, frente.etiquetas);
  t_pisadas pisadas;
  if (caminos && !std::all_of(caminos->begin(), caminos->end(),
                              [&](const t_camino& c) { return CaminoPosibleCon(b, c, pisadas); })) {
    frente.con_presupuestos = true;
    cotas.recursos = CotaHastaDestino<&t_paso::recursos>(b, grafo);
    cotas.salud = CotaHastaDestino<&t_paso::salud>(b, grafo);
    caminos =
        BusquedaEtiquetas<true>(b, grafo, cotas).Buscar(opciones.max_etiquetas, frente.etiquetas);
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
  t_pisadas pisadas;
  return CaminoPosibleCon(b, camino, pisadas);
}

bool PrepararMapaExacto(t_base_busqueda& b, const t_parametros_gorv& p) {
  ComprobarParametros(p, busqueda_exacto.valores);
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
  ComprobarSalidas(p);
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
  AvisarSolucionesGuardadas(mensajes, p.varias_ejecuciones, guardadas, p.fichero_soluciones);
  return {guardadas, false};
}

namespace {

// The exact front takes what shapes the map's moves and hidden values.
constexpr t_valor de_exacto[] = {t_valor::mapa, t_valor::enemigos_conocidos, t_valor::radio,
                                 t_valor::salud, t_valor::recursos};

}  // namespace

const t_busqueda_registrada busqueda_exacto = {
    "exact",   "Exact",        "Exact Pareto front of the map (no ants, no seed)",
    "",        EjecutarExacto, nullptr,
    de_exacto, {1, 3}};
