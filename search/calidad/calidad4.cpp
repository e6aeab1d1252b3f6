/*
 * Judges runs of the four-objective search against a reference set, and writes and reads that set
 * as CSV text. Solutions become points of four minimised costs, and the reference set's own range
 * scales both sides, so that differences in unlike objectives can be compared. Calidad4 gathers
 * the counts, the hypervolume ratio, epsilon and IGD+ from a t_referencia4, whose scale must be
 * worked out before its hypervolume. The hypervolume itself comes from a pagmo module loaded at
 * run time the first time a non-empty volume is needed.
 */
#include "calidad4.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calidad.h"
#include "entrada.h"
#include "errores.h"
#include "gorv4.h"
#include "modulo_pagmo.h"
#include "texto.h"

namespace {

constexpr double infinito = std::numeric_limits<double>::infinity();
// A point at the nadir normalises to 1, so a bound above 1 lets it still span 0.1 in that
// objective instead of adding no volume.
constexpr double limite_normalizado = 1.1;
// A reference set is a few thousand points; this keeps a wrong file from filling memory.
constexpr std::uintmax_t maximo_conjunto = std::uintmax_t(16) << 20;

// a no worse than b in any objective (with a != b, better in one).
bool NoPeor(const t_punto4& a, const t_punto4& b) {
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k] > b[k]) return false;
  return true;
}

std::vector<t_punto4> Normalizados(const std::vector<t_punto4>& puntos, const t_escala4& e) {
  std::vector<t_punto4> normalizados;
  normalizados.reserve(puntos.size());
  for (const t_punto4& p : puntos) normalizados.push_back(e.Normalizado(p));
  return normalizados;
}

// For each reference point, the least `lejania` from it to an approximation point, both
// normalised.
template <typename Lejania>
std::vector<double> MasCercanos4(const std::vector<t_punto4>& aproximacion,
                                 const std::vector<t_punto4>& referencia, const t_escala4& escala,
                                 Lejania&& lejania) {
  // Normalised once here, since the inner loop goes over the whole approximation again for each
  // reference point.
  const std::vector<t_punto4> a = Normalizados(aproximacion, escala);
  std::vector<double> cercanias;
  for (const t_punto4& r : Normalizados(referencia, escala)) {
    double mejor = infinito;
    for (const t_punto4& p : a) mejor = std::min(mejor, lejania(p, r));
    cercanias.push_back(mejor);
  }
  return cercanias;
}

}  // namespace

std::vector<t_punto4> PuntosPosibles4(const t_base_busqueda& b,
                                      const std::vector<t_solucion>& soluciones) {
  std::vector<t_punto4> puntos;
  t_solucion4 evaluada;
  for (t_camino& camino : CaminosPosibles(b, soluciones)) {
    evaluada.camino = std::move(camino);
    // Evaluation fills the fields read below from the path just moved in, so the one solution
    // object can serve every path.
    EvaluarSolucion4(b, evaluada);
    // This order must match nombres_objetivos4, which labels the fields by position.
    puntos.push_back({evaluada.recursos, evaluada.distancia, evaluada.salud, evaluada.visibilidad});
  }
  return puntos;
}

std::vector<t_punto4> NoDominados4(std::vector<t_punto4> puntos) {
  // A dominating point is no worse in all four objectives and better in one, so it sorts first:
  // (1,2,3,4) comes before (1,2,3,5), which it dominates.
  std::sort(puntos.begin(), puntos.end());
  puntos.erase(std::unique(puntos.begin(), puntos.end()), puntos.end());
  // A point can be dominated only by one before it in this order, and whatever dominates a
  // dropped point dominates through a kept one: comparing with the kept points is enough.
  std::vector<t_punto4> frente;
  for (const t_punto4& p : puntos)
    if (std::none_of(frente.begin(), frente.end(), [&](const t_punto4& f) { return NoPeor(f, p); }))
      frente.push_back(p);
  return frente;
}

// Values are not clamped: with ideal 10 and extension 20, a cost of 30 gives 1, one of 40 gives
// 1.5 and one of 5 gives -0.25.
t_punto4 t_escala4::Normalizado(const t_punto4& p) const {
  t_punto4 n;
  for (std::size_t k = 0; k < p.size(); ++k) n[k] = (p[k] - ideal[k]) / extension[k];
  return n;
}

t_escala4 EscalaDe4(const std::vector<t_punto4>& referencia) {
  // The default scale has ideal 0 and extension 1, so normalising with it changes nothing.
  if (referencia.empty()) return {};
  t_escala4 escala;
  escala.ideal = escala.nadir = referencia.front();
  for (const t_punto4& p : referencia)
    for (std::size_t k = 0; k < p.size(); ++k) {
      escala.ideal[k] = std::min(escala.ideal[k], p[k]);
      escala.nadir[k] = std::max(escala.nadir[k], p[k]);
    }
  // The fallback of 1 avoids a division by zero when all points agree in an objective: ideal 7 and
  // nadir 7 give extension 1, and a cost of 9 normalises to 2.
  for (std::size_t k = 0; k < escala.nadir.size(); ++k)
    escala.extension[k] =
        escala.nadir[k] > escala.ideal[k] ? escala.nadir[k] - escala.ideal[k] : 1.0;
  return escala;
}

t_entrada_hipervolumen EntradaHipervolumen() {
  // The lambda returns a failure rather than throwing it, so the static is set either way: later
  // calls repeat the same error without trying to load again.
  static const auto abierta = []() -> std::pair<t_entrada_hipervolumen, std::string> {
    std::error_code sin_ruta;
    // With the error_code overload an unreadable link gives an empty path instead of an exception.
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", sin_ruta);
    std::string por_que;
    for (const std::filesystem::path& modulo :
         {programa.parent_path() / std::filesystem::path(GORV_MODULO_PAGMO).filename(),
          std::filesystem::path(GORV_MODULO_PAGMO)}) {
      // The handle is not closed once the entry is found, because the returned pointer is valid
      // only while the module stays loaded.
      if (void* biblioteca = ::dlopen(modulo.c_str(), RTLD_NOW | RTLD_LOCAL))
        if (void* entrada = ::dlsym(biblioteca, "gorv_hipervolumen"))
          return {reinterpret_cast<t_entrada_hipervolumen>(entrada), ""};
      // Copied at once, since a later dl call may overwrite dlerror's text; when both places fail,
      // the message kept is the second one's.
      if (const char* error = ::dlerror()) por_que = error;
    }
    return {nullptr, por_que};
  }();
  if (abierta.first == nullptr)
    throw std::runtime_error("The hypervolume module cannot be opened: " + abierta.second);
  return abierta.first;
}

double Hipervolumen4(const std::vector<t_punto4>& puntos, const t_escala4& escala) {
  std::vector<double> dentro;
  // Dominated points cover no volume of their own, so dropping them leaves the result unchanged
  // and gives pagmo fewer points.
  for (const t_punto4& p : Normalizados(NoDominados4(puntos), escala))
    if (std::all_of(p.begin(), p.end(), [](double v) { return v < limite_normalizado; }))
      dentro.insert(dentro.end(), p.begin(), p.end());
  // Returning here also means an empty set never needs the module to be present.
  if (dentro.empty()) return 0.0;
  const t_punto4 referencia{limite_normalizado, limite_normalizado, limite_normalizado,
                            limite_normalizado};
  double volumen = 0.0;
  // The values lie row by row, four to a point, so eight values are two points. The entry turns
  // exceptions into a nonzero code, which becomes an exception again on this side.
  if (EntradaHipervolumen()(dentro.data(), dentro.size() / 4, 4, referencia.data(), &volumen) != 0)
    throw std::runtime_error("pagmo could not compute a hypervolume");
  return volumen;
}

double EpsilonAditivo4(const std::vector<t_punto4>& aproximacion,
                       const std::vector<t_punto4>& referencia, const t_escala4& escala) {
  if (aproximacion.empty()) return infinito;
  const std::vector<double> cercanias =
      MasCercanos4(aproximacion, referencia, escala, [](const t_punto4& a, const t_punto4& r) {
        // Starts below every difference, as an approximation point better in all four objectives
        // must give a negative result.
        double peor = -infinito;
        for (std::size_t k = 0; k < a.size(); ++k) peor = std::max(peor, a[k] - r[k]);
        return peor;
      });
  // Each reference point takes its best approximation point and the worst of those decides:
  // nearest values of 0.1 and 0.3 give 0.3.
  return cercanias.empty() ? -infinito : *std::max_element(cercanias.begin(), cercanias.end());
}

double IGDMas4(const std::vector<t_punto4>& aproximacion, const std::vector<t_punto4>& referencia,
               const t_escala4& escala) {
  // Tested before the reference, so two empty sets give infinity, not 0.
  if (aproximacion.empty()) return infinito;
  if (referencia.empty()) return 0.0;
  double suma = 0.0;
  for (const double d :
       MasCercanos4(aproximacion, referencia, escala, [](const t_punto4& a, const t_punto4& r) {
         double cuadrados = 0.0;
         for (std::size_t k = 0; k < a.size(); ++k) {
           // Only objectives where the approximation is worse count: differences of 0.3, -0.5, 0.4
           // and 0 give the square root of 0.09 + 0.16, which is 0.5.
           const double peor = std::max(a[k] - r[k], 0.0);
           cuadrados += peor * peor;
         }
         return std::sqrt(cuadrados);
       }))
    suma += d;
  return suma / double(referencia.size());
}

t_referencia4 Referencia4(std::vector<t_punto4> puntos) {
  t_referencia4 r;
  r.escala = EscalaDe4(puntos);
  r.hipervolumen = Hipervolumen4(puntos, r.escala);
  // Moved last, because the scale and the hypervolume are both computed from these points.
  r.puntos = std::move(puntos);
  return r;
}

// Builds the reference afresh on each call; to judge several runs against one set, make it once
// with Referencia4 and use the other overload.
t_calidad4 Calidad4(std::vector<t_punto4> posibles, int soluciones,
                    const std::vector<t_punto4>& referencia) {
  return Calidad4(std::move(posibles), soluciones, Referencia4(referencia));
}

t_calidad4 Calidad4(std::vector<t_punto4> posibles, int soluciones, const t_referencia4& r) {
  t_calidad4 c;
  c.soluciones = soluciones;
  c.posibles = std::move(posibles);
  // `soluciones` counts the impossible ones too: 10 solutions with 7 possible points leave 3. The
  // count uses c.posibles because the parameter has been moved from.
  c.imposibles = soluciones - int(c.posibles.size());
  // Equality is exact on all four doubles, and repeated points of the run each count.
  for (const t_punto4& p : c.posibles)
    if (std::find(r.puntos.begin(), r.puntos.end(), p) != r.puntos.end()) ++c.en_union;
  // Both volumes use the reference's scale, without which their ratio would mean nothing.
  c.ratio_hipervolumen = r.hipervolumen > 0.0
                             ? Hipervolumen4(c.posibles, r.escala) / r.hipervolumen
                             : std::nan("");
  c.epsilon = EpsilonAditivo4(c.posibles, r.puntos, r.escala);
  c.igd_mas = IGDMas4(c.posibles, r.puntos, r.escala);
  return c;
}

// The order must follow columnas_calidad4, which names these values by position.
std::array<double, columnas_calidad4.size()> ValoresCalidad4(const t_calidad4& c) {
  return {double(c.soluciones), double(c.en_union),   double(c.imposibles),
          c.ratio_hipervolumen,  c.epsilon,            c.igd_mas};
}

// With no points the result is the header line alone, which ConjuntoDeTexto4 relies on.
std::string TextoConjunto4(const std::vector<t_punto4>& puntos) {
  std::string texto;
  for (const char* nombre : nombres_objetivos4)
    texto += (texto.empty() ? "" : ",") + std::string(nombre);
  texto += '\n';
  for (const t_punto4& p : puntos) {
    for (std::size_t k = 0; k < p.size(); ++k) texto += (k ? "," : "") + TextoExacto(p[k]);
    texto += '\n';
  }
  return texto;
}

std::vector<t_punto4> LeerConjunto4(const std::filesystem::path& fichero) {
  const auto rechazar = [&](const std::string& por_que) {
    throw ErrorFichero("The reference set '" + fichero.string() + "' cannot be read: " + por_que);
  };
  std::ifstream entrada = AbrirEntrada(fichero, rechazar);
  return ConjuntoDeTexto4(LeerAcotado(entrada, maximo_conjunto, rechazar), fichero.string());
}

std::vector<t_punto4> ConjuntoDeTexto4(std::string_view texto, const std::string& nombre) {
  std::size_t linea = 1;
  const auto falla = [&](const std::string& que) {
    throw ErrorFichero("'" + nombre + "' is not a reference set: line " + std::to_string(linea) +
                       ": " + que);
  };
  // Taken from the writer so that both sides share one header; the final newline is dropped
  // because rows are compared without theirs.
  std::string cabecera = TextoConjunto4({});
  cabecera.pop_back();
  std::string_view resto = texto;
  const auto siguiente = [&] {
    const std::size_t fin = resto.find('\n');
    std::string_view fila = resto.substr(0, fin);
    // A last row without a newline must empty `resto` explicitly: npos + 1 wraps to 0, which would
    // return the same text for ever.
    resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 1);
    // Lets files with CRLF line ends through.
    if (fila.ends_with('\r')) fila.remove_suffix(1);
    return fila;
  };
  if (siguiente() != cabecera) falla("the header is not '" + cabecera + "'");
  std::vector<t_punto4> puntos;
  // A newline at the end leaves nothing more to read, but a blank line is a row and fails the
  // field count.
  while (!resto.empty()) {
    ++linea;
    std::string_view fila = siguiente();
    t_punto4 p;
    for (std::size_t k = 0; k < p.size(); ++k) {
      const std::size_t coma = fila.find(',');
      // A comma must be missing exactly at the last field: "1,2,3" fails at the third field and
      // "1,2,3,4,5" at the fourth.
      if ((k + 1 == p.size()) != (coma == std::string_view::npos))
        falla("not " + std::to_string(p.size()) + " comma-separated fields");
      const std::string_view campo = fila.substr(0, coma);
      const auto [fin, error] = std::from_chars(campo.data(), campo.data() + campo.size(), p[k]);
      // from_chars stops at the first character it cannot use, so the end check rejects "1.5x"; it
      // also accepts "inf" and "nan", hence the finite check.
      if (error != std::errc() || fin != campo.data() + campo.size() || !std::isfinite(p[k]))
        falla(std::string(nombres_objetivos4[k]) + " '" + std::string(campo.substr(0, 40)) +
              "' is not a finite number");
      // In the last field `coma` is npos, so coma + 1 wraps to 0 and nothing is removed.
      fila.remove_prefix(std::min(fila.size(), coma + 1));
    }
    puntos.push_back(p);
  }
  return puntos;
}
