#pragma once
// How good a front of solutions is in the four objectives of the four-objective search. No exact
// front exists there (the distance objective is a mean over the path's cells, which label-setting
// cannot give exactly), so fronts are judged against a reference set: the non-dominated union of
// the runs compared.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estado_gorv.h"
#include "tipos.h"

// resources, distance, health, visibility: all minimised
using t_punto4 = std::array<double, 4>;
inline constexpr std::array<const char*, 4> nombres_objetivos4{"resources", "distance", "health",
                                                               "visibility"};

// The four objectives of each possible solution's path on the board, in the file's order,
// computed as the four-objective search evaluates its own; impossible paths left out.
std::vector<t_punto4> PuntosPosibles4(const t_base_busqueda& b,
                                      const std::vector<t_solucion>& soluciones);

// The points no other dominates, equal points once, in ascending lexicographic order.
std::vector<t_punto4> NoDominados4(std::vector<t_punto4> puntos);

// The scale of a reference set: its ideal and nadir; an objective whose ideal equals its
// nadir is left unscaled (divided by 1), as t_escala does for two costs.
struct t_escala4 {
  t_punto4 ideal{};
  t_punto4 extension{1, 1, 1, 1};
  t_punto4 nadir{};
  t_punto4 Normalizado(const t_punto4& p) const;
};
t_escala4 EscalaDe4(const std::vector<t_punto4>& referencia);

// Exact hypervolume (pagmo) of the normalised points bounded by 1.1 in every normalised
// objective; points not strictly better than that in all four add nothing.
double Hipervolumen4(const std::vector<t_punto4>& puntos, const t_escala4& escala);

// Additive epsilon and IGD+ of an approximation against a reference set, on normalised values:
// infinite for an empty approximation, as EpsilonAditivo and IGDMas are.
double EpsilonAditivo4(const std::vector<t_punto4>& aproximacion,
                       const std::vector<t_punto4>& referencia, const t_escala4& escala);
double IGDMas4(const std::vector<t_punto4>& aproximacion, const std::vector<t_punto4>& referencia,
               const t_escala4& escala);

struct t_calidad4 {
  int soluciones = 0, en_union = 0, imposibles = 0;
  double ratio_hipervolumen = 0, epsilon = 0, igd_mas = 0;  // as calidad.h, on normalised values
  std::vector<t_punto4> posibles;  // the possible solutions' four objectives, file order
};

// Against a reference set (the non-dominated union of the runs): hv_ratio = HV(run)/HV(set)
// (NaN when the set's is 0, as RatioHipervolumen), additive epsilon and IGD+ (as EpsilonAditivo
// / IGDMas, in four objectives, normalised by the set's scale), en_union = how many of the
// possible points equal a point of the set.
t_calidad4 Calidad4(std::vector<t_punto4> posibles, int soluciones,
                    const std::vector<t_punto4>& referencia);

// A reference set with what every judging against it shares, made once: its scale and its
// hypervolume (exact in four objectives, so worth keeping over many runs).
struct t_referencia4 {
  std::vector<t_punto4> puntos;
  t_escala4 escala;
  double hipervolumen = 0;
};
t_referencia4 Referencia4(std::vector<t_punto4> puntos);
// The same judging against a set made once.
t_calidad4 Calidad4(std::vector<t_punto4> posibles, int soluciones,
                    const t_referencia4& referencia);

inline constexpr std::array<const char*, 6> columnas_calidad4{
    "solutions", "in_union", "infeasible", "hv_ratio", "epsilon", "igd_plus"};
std::array<double, columnas_calidad4.size()> ValoresCalidad4(const t_calidad4& c);

// The reference-set CSV: header `resources,distance,health,visibility`, a point a row,
// numbers as TextoExacto writes them. Leer throws ErrorFichero naming the file (and line)
// when it cannot be read or is not of that form (wrong header, a field count, a number that
// is not one, NaN or an infinity); it reads at most 64 MiB.
std::string TextoConjunto4(const std::vector<t_punto4>& puntos);
std::vector<t_punto4> LeerConjunto4(const std::filesystem::path& fichero);
// The same reading of a reference set's text, which `nombre` names in the errors.
std::vector<t_punto4> ConjuntoDeTexto4(std::string_view texto, const std::string& nombre);
