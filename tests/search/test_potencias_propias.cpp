#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "biant.h"
#include "bicriterio.h"
#include "caminata.h"
#include "gorv.h"
#include "moacs.h"
#include "search_fixture.h"

namespace {

// The value bits of a long double, padding left out (x87: 64-bit significand, 16 bits of sign
// and exponent).
bool SameBits(long double a, long double b) {
  constexpr std::size_t bytes =
      std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
  return std::memcmp(&a, &b, bytes) == 0;
}

std::string Hills() {
  return (std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc").string();
}

// A hills30 run state with each ant's own lambda, its pheromone as the main search starts it
// and no fixed power tables.
struct PerAntRun {
  explicit PerAntRun(std::int32_t ants = 5) {
    parameters.tipo_lambda = t_modo_lambda::por_hormiga;
    parameters.num_hormigas = ants;
    parameters.salud_unidad = 1000;
    parameters.recursos_unidad = 2000;
    e = std::make_unique<t_estado_gorv>(settings, messages, parameters);
    e->generador.estado_aleatorio = 4242;
    ok = PrepararBusqueda(*e, Hills()) == t_preparacion::lista;
    if (!ok) return;
    InicializarFeromonaDosTablas(*e);
    PrepararTablasRapidas(*e, false);
  }
  MessageRecorder messages;
  t_configuracion settings;
  t_parametros_gorv parameters;
  std::unique_ptr<t_estado_gorv> e;
  bool ok = false;
};

}  // namespace

TEST(AntsOwnHeuristicPowers, TheBitsOfThePowersWorkedOutAfreshForTheAntsLambda) {
  PerAntRun run;
  ASSERT_TRUE(run.ok);
  t_estado_gorv& e = *run.e;
  ASSERT_TRUE(e.potencias.empty());
  t_hormiga& ant = e.hormigas[0];
  const std::size_t moves = e.heuristica_f.size();
  // The per-ant lambdas of a colony of 20 and of 5, both ends, and the window's as a float.
  const long double lambdas[] = {0.0L, 1.0 / 19.0, 0.25, 10.0 / 19.0, 0.75, double(0.3f), 1.0L};
  for (const long double lambda : lambdas) {
    const t_exponentes_lambda x(e.configuracion.ALPHA, e.configuracion.BETA, lambda);
    long double* own = PotenciasPropias(e, ant, lambda);
    ASSERT_NE(nullptr, own) << lambda;
    ASSERT_EQ(2 * moves, ant.potencias_propias.size());
    // Twice over every move: worked out the first time, read back the second.
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t m = 0; m < moves; ++m) {
        long double hf, hs, expected_hf, expected_hs;
        PotenciasHeuristicas(e, m, x, own, hf, hs);
        expected_hf = Potencia(e.heuristica_f[m], e.configuracion.BETA * lambda);
        expected_hs = Potencia(e.heuristica_s[m], e.configuracion.BETA * (1.0L - lambda));
        ASSERT_TRUE(SameBits(expected_hf, hf)) << "lambda " << lambda << ", move " << m;
        ASSERT_TRUE(SameBits(expected_hs, hs)) << "lambda " << lambda << ", move " << m;
      }
    }
    // The same lambda on the next walk keeps what was worked out.
    EXPECT_EQ(own, PotenciasPropias(e, ant, lambda));
    EXPECT_FALSE(std::isnan(ant.potencias_propias[2 * (moves / 2)])) << lambda;
  }
}

TEST(AntsOwnHeuristicPowers, NoneWhenTheRunHasFixedTablesOrTheColonyIsTooLarge) {
  PerAntRun run;
  ASSERT_TRUE(run.ok);
  t_estado_gorv& e = *run.e;
  EXPECT_NE(nullptr, PotenciasPropias(e, e.hormigas[0], 0.5L));

  const std::size_t per_ant = 2 * e.heuristica_f.size();
  e.hormigas.resize(limite_potencias_propias / per_ant);
  EXPECT_NE(nullptr, PotenciasPropias(e, e.hormigas[1], 0.5L)) << "at the limit";
  e.hormigas.resize(limite_potencias_propias / per_ant + 1);
  EXPECT_EQ(nullptr, PotenciasPropias(e, e.hormigas[1], 0.5L)) << "above the limit";
  e.hormigas.resize(5);

  PrepararTablasRapidas(e, true);
  ASSERT_FALSE(e.potencias.empty());
  EXPECT_EQ(nullptr, PotenciasPropias(e, e.hormigas[2], 0.5L));
}

TEST(AntsOwnHeuristicPowers, WalksChooseAsWithoutTheAntsTables) {
  // Two identical runs, one with a colony too large to keep the ants' tables: every walk of
  // every ant, twice over so that the second reads the tables the first filled, takes the same
  // path with the same draws and leaves the same pheromone.
  using Walk = std::function<bool(t_estado_gorv&, t_hormiga&)>;
  struct Search {
    const char* name;
    Walk walk;
  };
  const Search searches[] = {
      {"gorv", [](t_estado_gorv& e,
                  t_hormiga& h) { return CaminarHormiga(e, h, e.celda_origen, e.celda_destino); }},
      {"moacs", CaminarHormigaMOACS},
      {"biant", CaminarHormigaBiAnt},
  };
  for (const Search& search : searches) {
    PerAntRun kept;
    PerAntRun afresh;
    ASSERT_TRUE(kept.ok && afresh.ok);
    const std::int32_t ants = kept.parameters.num_hormigas;
    afresh.e->hormigas.resize(limite_potencias_propias / (2 * afresh.e->heuristica_f.size()) + 1);
    std::size_t steps = 0;
    for (int round = 0; round < 2; ++round) {
      for (std::int32_t h = 0; h < ants; ++h) {
        for (t_estado_gorv* e : {kept.e.get(), afresh.e.get()}) {
          ReiniciarHormigas(*e, 2000, 1000);
          e->hormiga_actual = h;
          e->lambda = LambdaPorHormiga(h, ants, float(kept.parameters.lambda));
        }
        const bool reached_kept = search.walk(*kept.e, kept.e->hormigas[h]);
        const bool reached_afresh = search.walk(*afresh.e, afresh.e->hormigas[h]);
        ASSERT_EQ(reached_afresh, reached_kept) << search.name << ", ant " << h;
        const t_camino& a = kept.e->hormigas[h].solucion.camino;
        const t_camino& b = afresh.e->hormigas[h].solucion.camino;
        ASSERT_EQ(b.size(), a.size()) << search.name << ", ant " << h;
        for (std::size_t k = 0; k < a.size(); ++k)
          ASSERT_TRUE(MismaPosicion(a[k], b[k])) << search.name << ", ant " << h << ", step " << k;
        ASSERT_EQ(afresh.e->generador.estado_aleatorio, kept.e->generador.estado_aleatorio)
            << search.name << ", ant " << h;
        steps += a.size() - 1;
      }
    }
    EXPECT_FALSE(kept.e->hormigas[0].potencias_propias.empty()) << search.name;
    EXPECT_TRUE(afresh.e->hormigas[0].potencias_propias.empty()) << search.name;
    EXPECT_EQ(afresh.e->feromona_f, kept.e->feromona_f) << search.name;
    EXPECT_EQ(afresh.e->feromona_s, kept.e->feromona_s) << search.name;
    EXPECT_GT(steps, std::size_t(20 * ants)) << search.name << ": the walks went somewhere";
  }
}

TEST(WalkPheromoneMemory, EveryPowerTheBitsOfTheOneWorkedOutAfresh) {
  // Far more values than slots, each raised again and again in a scattered order, both zeros
  // (and zero's power, which every slot starts with), the floor and a value evaporated alike.
  std::vector<double> values = {0.0, -0.0, 1e-20, 1.0, 1.0 / 3600.0, 1.0 / 5760.0};
  double evaporated = 1.0 / 3600.0;
  for (int k = 0; k < 40; ++k) values.push_back(evaporated *= double(0.9f));
  for (int k = 1; k <= 300; ++k) values.push_back(std::ldexp(double(k), -20) / 7.0);
  const t_configuracion settings;
  for (const long double lambda : {0.0L, 1.0L / 19.0L, (long double)0.3f, 0.5L, 1.0L}) {
    const t_exponentes_lambda x(settings.ALPHA, settings.BETA, lambda);
    t_memorias_feromona memory(x);
    for (int pass = 0; pass < 3; ++pass) {
      for (std::size_t k = 0; k < values.size(); ++k) {
        const double tau = values[(k * 37 + std::size_t(pass) * 11) % values.size()];
        ASSERT_TRUE(SameBits(Potencia(tau, x.tf), memory.f.Potencia(tau)))
            << "lambda " << lambda << ", tau " << tau;
        ASSERT_TRUE(SameBits(Potencia(tau, x.ts), memory.s.Potencia(tau)))
            << "lambda " << lambda << ", tau " << tau;
      }
    }
  }
}
