/*
 * Sets up a board and its heuristic tables once and copies them into the state of each run that
 * matches. The constructor checks the uses, prepares the board on a state of its own, keeps the
 * results and adds the tables each use asks for. A run then takes them through the copying
 * routines, which first check that its file, radius, known enemies and settings agree. For many
 * runs, Anotar groups the uses by those same values, Preparar builds one map per group and Para
 * finds it, so they are called in that order.
 */
#include "mapa_preparado.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <tuple>

#include "bicriterio.h"
#include "comprobacion.h"
#include "por_filas.h"
#include "potencia.h"
#include "registro.h"

namespace {

// A new setting must join the comparison below, or maps set up under another value of it
// would serve.
static_assert(sizeof(t_configuracion) == 60);

// The settings bit for bit: a weight of -0 or a NaN must not pass for another value.
auto Bits(const t_configuracion& c) {
  // Compared as floats, 0 and -0 would be equal, and a NaN would differ even from itself, so a map
  // could not serve the run it was made for.
  const auto b = [](float x) { return std::bit_cast<std::uint32_t>(x); };
  return std::tuple{c.cap_adquisicion_unidad,
                    c.max_dif_altura,
                    c.cap_adquisicion_enemigo,
                    c.ALPHA,
                    c.BETA,
                    b(c.RHO),
                    b(c.q0),
                    b(c.PHI),
                    b(c.WEIGHT_N1_RESOURCES),
                    b(c.WEIGHT_N1_VISIB),
                    b(c.WEIGHT_N1_TARGET_DIST),
                    b(c.WEIGHT_N1_HEALTH),
                    b(c.WEIGHT_N2_VISIB),
                    b(c.WEIGHT_N2_TARGET_DIST),
                    b(c.WEIGHT_EV1_HZ),
                    b(c.WEIGHT_EV2_HZ)};
}

// What the set-up of the board reads from a run's parameters.
bool MismoMapa(const t_parametros_gorv& a, const t_parametros_gorv& b) {
  // Other parameters, such as lambda or the seed, may differ between runs that share a map.
  return a.fichero_mapa == b.fichero_mapa && a.radio_zvo == b.radio_zvo &&
         a.enemigos_conocidos == b.enemigos_conocidos;
}

// The tables the runs of search `id` set up beyond the board and its steps, as its row says.
t_tablas_preparadas TablasDe(std::string_view id, const t_parametros_gorv& p) {
  const t_busqueda_registrada& b = Busqueda(id);
  return b.tablas_preparadas != nullptr ? b.tablas_preparadas(p) : t_tablas_preparadas{};
}

// The run's parameters for a set-up made here, never from another prepared map.
t_parametros_gorv SinPreparado(t_parametros_gorv p) {
  // The parameter is a copy, so the caller's own pointer is left as it was.
  p.preparado = nullptr;
  return p;
}

}  // namespace

// The temporary vector lives until the delegated constructor returns, which is enough because the
// span is not kept.
t_mapa_preparado::t_mapa_preparado(std::string_view id, const t_parametros_gorv& parametros,
                                   const t_configuracion& configuracion)
    : t_mapa_preparado(configuracion, std::vector<t_uso>{{std::string(id), parametros}}) {}

t_mapa_preparado::t_mapa_preparado(const t_configuracion& configuracion,
                                   std::span<const t_uso> usos)
    : configuracion_(configuracion) {
  // Checked first, since the next line reads the front of the span.
  if (usos.empty()) throw std::invalid_argument("A map is prepared for the runs of some search.");
  const t_parametros_gorv p = SinPreparado(usos.front().parametros);
  for (const t_uso& uso : usos) {
    if (!MismoMapa(uso.parametros, p))
      throw std::invalid_argument(
          "The searches a map is prepared for must share its file, radius and known enemies.");
    // What every run would refuse before reading the map is never set up for it.
    ComprobarParametros(uso.parametros, Busqueda(uso.id).valores);
  }
  ComprobarRHO(configuracion_);
  fichero_mapa_ = p.fichero_mapa;
  radio_zvo_ = p.radio_zvo;
  enemigos_conocidos_ = p.enemigos_conocidos;

  MensajesGuardados mensajes;
  t_estado_gorv e(configuracion_, mensajes, p);
  preparacion_ = PrepararBase(e, fichero_mapa_);
  // Kept before the early return below, so that a refused map can still tell its messages to each
  // run in CopiarBase.
  mensajes_ = std::move(mensajes.mensajes);
  if (preparacion_ != t_preparacion::lista) return;
  tablero_ = e.tablero;
  num_filas_ = e.num_filas;
  num_columnas_ = e.num_columnas;
  celda_origen_ = e.celda_origen;
  celda_destino_ = e.celda_destino;
  num_enemigos_ = e.num_enemigos;
  ocultacion_ = e.ocultacion;
  coste_salud_ = e.coste_salud;
  // The state outlives this step: PrepararUso goes on using it to compute the heuristic tables.
  PrepararPasos(e);
  pasos_posibles_ = e.pasos_posibles;
  for (const t_uso& uso : usos) {
    PrepararUso(uso, e);
    const t_tablas_preparadas tablas = TablasDe(uso.id, uso.parametros);
    if (tablas.cuatro) PrepararUso4(SinPreparado(uso.parametros), tablas.potencias);
  }
}

// Each kind of table is computed for the first use that needs it, and later uses find it filled
// and skip it. Powers are kept once per distinct lambda: uses with 0.5, 0.5 and 0.7 leave two
// tables.
void t_mapa_preparado::PrepararUso(const t_uso& uso, t_estado_gorv& e) {
  const t_tablas_preparadas tablas = TablasDe(uso.id, uso.parametros);
  // Widened before multiplying, so the number of moves is not computed in 32 bits.
  const std::size_t movimientos =
      std::size_t(num_filas_) * std::size_t(num_columnas_) * movimientos_por_celda;
  if (tablas.bicriterio && heuristica_f_.empty()) {
    e.heuristica_f.assign(movimientos, 0.0);
    e.heuristica_s.assign(movimientos, 0.0);
    CalcularHeuristicas(e);
    heuristica_f_ = e.heuristica_f;
    heuristica_s_ = e.heuristica_s;
  }
  if (tablas.mono && heuristica_mono_.empty()) {
    // The state's first table is working space shared by the uses and may still hold bi-criteria
    // values. That is why the finished tables are copied to members, and why the powers below
    // start by copying the bi-criteria ones back.
    e.heuristica_f.assign(movimientos, 0.0);
    CalcularHeuristicaMono(e);
    heuristica_mono_ = e.heuristica_f;
  }
  if (tablas.bicriterio && tablas.potencias) {
    // Narrowed before the lookup, because tables are told apart by the bits of the float.
    const float lambda = float(uso.parametros.lambda);
    if (TablaDeLambda(potencias_, lambda) == nullptr) {
      // The powers a run would make for each cell its ants reach, made for every cell.
      e.heuristica_f = heuristica_f_;
      e.heuristica_s = heuristica_s_;
      e.lambda = lambda;
      PrepararTablasRapidas(e, true);
      e.potencias.clear();
      // Moves that CadaMovimiento does not visit keep the default entry.
      std::vector<t_potencias_heuristicas> tabla(movimientos);
      CadaMovimiento(e, [&](std::size_t m) {
        tabla[m] = {Potencia(e.heuristica_f[m], e.exponente_hf),
                    Potencia(e.heuristica_s[m], e.exponente_hs)};
      });
      potencias_.push_back({lambda, std::move(tabla)});
    }
  }
}

// Lambda is not compared: a map can serve a run and still hold no powers for its lambda, in which
// case PotenciasPreparadas gives null.
bool t_mapa_preparado::Sirve(const t_parametros_gorv& parametros,
                             const t_configuracion& configuracion) const {
  return parametros.fichero_mapa == fichero_mapa_ && parametros.radio_zvo == radio_zvo_ &&
         parametros.enemigos_conocidos == enemigos_conocidos_ &&
         Bits(configuracion) == Bits(configuracion_);
}

void t_mapa_preparado::Comprobar(const t_base_busqueda& b) const {
  if (!Sirve(b.parametros(), b.configuracion))
    throw std::invalid_argument("The map prepared from '" + fichero_mapa_ +
                                "' does not serve a run of '" + b.parametros().fichero_mapa +
                                "': their radius, known enemies or settings differ.");
}

t_preparacion t_mapa_preparado::CopiarBase(t_base_busqueda& b,
                                           const std::string& fichero_mapa) const {
  Comprobar(b);
  // Comprobar has compared only the file named in the run's parameters, and the one passed here
  // could be another.
  if (fichero_mapa != fichero_mapa_)
    throw std::invalid_argument("The map prepared from '" + fichero_mapa_ +
                                "' cannot stand for the file '" + fichero_mapa + "'.");
  // Told before the return below, so a run with a refused map hears why.
  for (const std::string& mensaje : mensajes_) b.mensajes.show(mensaje);
  if (preparacion_ != t_preparacion::lista) return preparacion_;
  // The state the run's own set-up leaves (CargarMapaBusqueda, CalcularOcultacion).
  const std::size_t celdas = std::size_t(num_filas_) * std::size_t(num_columnas_);
  b.num_filas = num_filas_;
  b.num_columnas = num_columnas_;
  b.tablero = tablero_;
  b.celda_origen = celda_origen_;
  b.celda_destino = celda_destino_;
  b.num_enemigos = num_enemigos_;
  b.lista_enemigos = {};
  b.ocultacion = ocultacion_;
  b.coste_salud = coste_salud_;
  // The visit marks belong to the run and start at zero, one per cell, because the map itself is
  // shared read-only.
  b.visitada.assign(celdas, 0);
  b.paseo_actual = 0;
  return preparacion_;
}

void t_mapa_preparado::CopiarPasos(t_base_busqueda& b) const {
  Comprobar(b);
  b.pasos_posibles = pasos_posibles_;
}

bool t_mapa_preparado::CopiarHeuristicas(t_estado_gorv& e) const {
  Comprobar(e);
  if (!ConHeuristicas()) return false;
  e.heuristica_f = heuristica_f_;
  e.heuristica_s = heuristica_s_;
  return true;
}

bool t_mapa_preparado::CopiarHeuristicaMono(t_estado_gorv& e) const {
  Comprobar(e);
  if (!ConHeuristicaMono()) return false;
  // monoGORV leaves the second table as the set-up sized it.
  e.heuristica_f = heuristica_mono_;
  return true;
}

// The table found stays inside the map, so the map must outlive the run that reads it.
const std::vector<t_potencias_heuristicas>* t_mapa_preparado::PotenciasPreparadas(
    const t_estado_gorv& e) const {
  Comprobar(e);
  return TablaDeLambda(potencias_, e.lambda);
}

// Looks for a group with the same map and settings and opens one if there is none. Reading the
// front of each group's uses is valid because a new group gets its first use before this returns.
void t_mapas_preparados::Anotar(std::string_view id, const t_parametros_gorv& parametros,
                                const t_configuracion& configuracion) {
  auto grupo = std::find_if(grupos_.begin(), grupos_.end(), [&](const t_grupo& g) {
    return MismoMapa(g.usos.front().parametros, parametros) &&
           Bits(g.configuracion) == Bits(configuracion);
  });
  if (grupo == grupos_.end()) {
    grupos_.push_back({configuracion, {}, nullptr});
    grupo = std::prev(grupos_.end());
  }
  grupo->usos.push_back({std::string(id), SinPreparado(parametros)});
}

// Failures are caught group by group, so one unreadable file does not stop the other maps. A
// second call replaces the maps and ends the life of those Para returned before.
void t_mapas_preparados::Preparar() {
  for (t_grupo& g : grupos_) {
    try {
      g.mapa = std::make_unique<const t_mapa_preparado>(g.configuracion, g.usos);
    } catch (const std::exception&) {
      g.mapa = nullptr;
    }
  }
}

// Groups whose map could not be built are passed over. The map returned is owned by this object,
// and noting more groups does not move it, since each is held by pointer.
const t_mapa_preparado* t_mapas_preparados::Para(const t_parametros_gorv& parametros,
                                                 const t_configuracion& configuracion) const {
  for (const t_grupo& g : grupos_)
    if (g.mapa && g.mapa->Sirve(parametros, configuracion)) return g.mapa.get();
  return nullptr;
}
