// The quality indicators on small fronts worked out by hand, on a map's exact front, and from
// the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "calidad.h"
#include "exacto.h"
#include "fichero_soluciones.h"
#include "search_fixture.h"
#include "texto.h"

namespace {

const std::vector<t_punto_coste> exact_front = {{1, 5}, {2, 3}, {4, 1}};

std::string Example(const char* name) {
  return std::string(GORV_EXAMPLES_DIR) + "/" + name;
}

}  // namespace

TEST(Indicators, HypervolumeOfAHandWorkedFront) {
  // Strips under the reference (5, 6): 4 x 1 + 3 x 2 + 1 x 2.
  EXPECT_DOUBLE_EQ(Hipervolumen(exact_front, {5, 6}), 12.0);
  // A dominated point, a repeated one and one beyond the reference add nothing.
  std::vector<t_punto_coste> more = exact_front;
  more.insert(more.end(), {{3, 4}, {2, 3}, {6, 0.5}});
  EXPECT_DOUBLE_EQ(Hipervolumen(more, {5, 6}), 12.0);
  EXPECT_EQ(NoDominados(more).size(), 4u);
  EXPECT_DOUBLE_EQ(Hipervolumen({}, {5, 6}), 0.0);
  const t_punto_coste reference = PuntoReferencia(exact_front);
  EXPECT_DOUBLE_EQ(reference.ff, 1.1 * 4);
  EXPECT_DOUBLE_EQ(reference.fs, 1.1 * 5);
}

// Two runs' points against the front {(1, 5), (2, 3), (4, 1)}, by each form of reference point,
// every area summed strip by strip by hand.
TEST(Indicators, ReferencePointExactUnionOrGiven) {
  using t_tipo = t_forma_referencia::t_tipo;
  const std::vector<t_punto_coste> a = {{2, 4}, {6, 2}}, b = {{3, 7}};
  constexpr double inf = std::numeric_limits<double>::infinity();
  // What no possible point can be must not move the point.
  std::vector<t_punto_coste> judged = {{inf, 1}, {1, std::nan("")}};
  judged.insert(judged.end(), a.begin(), a.end());
  judged.insert(judged.end(), b.begin(), b.end());
  const struct {
    t_forma_referencia form;
    t_punto_coste point;
    double exact, a, b;
  } cases[] = {
      // (4.4, 5.5): 3.4 x 0.5 + 2.4 x 2 + 0.4 x 2; a: 2.4 x 1.5, (6, 2) lies beyond; b beyond.
      {{t_tipo::exacta, {}}, {4.4, 5.5}, 7.3, 3.6, 0.0},
      // (6.6, 7.7), 1.1 x the worst of all: 5.6 x 2.7 + 4.6 x 2 + 2.6 x 2; a: 4.6 x 3.7 + 0.6 x 2;
      // b: 3.6 x 0.7.
      {{t_tipo::conjunta, {}}, {6.6, 7.7}, 29.52, 18.22, 2.52},
      // (10, 10): 9 x 5 + 8 x 2 + 6 x 2; a: 8 x 6 + 4 x 2; b: 7 x 3.
      {{t_tipo::dada, {10, 10}}, {10, 10}, 73.0, 56.0, 21.0},
  };
  for (const auto& c : cases) {
    const t_punto_coste point = PuntoReferencia(c.form, exact_front, judged);
    EXPECT_NEAR(point.ff, c.point.ff, 1e-12);
    EXPECT_NEAR(point.fs, c.point.fs, 1e-12);
    EXPECT_NEAR(Hipervolumen(exact_front, point), c.exact, 1e-12);
    EXPECT_NEAR(RatioHipervolumen(a, exact_front, point), c.a / c.exact, 1e-12);
    EXPECT_NEAR(RatioHipervolumen(b, exact_front, point), c.b / c.exact, 1e-12);
    EXPECT_EQ(RatioHipervolumen(exact_front, exact_front, point), 1.0);
  }
  EXPECT_EQ(PuntoReferencia(t_forma_referencia{}, exact_front, judged).ff, 1.1 * 4);
  // A point the front does not reach leaves nothing to compare with.
  EXPECT_TRUE(std::isnan(RatioHipervolumen(a, exact_front, {1, 1})));
}

TEST(Indicators, EpsilonIgdAndIgdPlusOnTheFrontsScale) {
  // Scaled by the front's extent (3 in ff, 4 in fs) from its least values (1, 1).
  const t_escala scale = EscalaDe(exact_front);
  const std::vector<t_punto_coste> approximation = {{2, 5}, {4, 2}};
  EXPECT_DOUBLE_EQ(EpsilonAditivo(approximation, exact_front, scale), 0.5);
  EXPECT_DOUBLE_EQ(IGD(approximation, exact_front, scale), (1.0 / 3 + 0.5 + 0.25) / 3);
  EXPECT_DOUBLE_EQ(EpsilonAditivo(exact_front, exact_front, scale), 0.0);
  EXPECT_DOUBLE_EQ(IGD(exact_front, exact_front, scale), 0.0);
  EXPECT_TRUE(std::isinf(EpsilonAditivo({}, exact_front, scale)));
  EXPECT_TRUE(std::isinf(IGD({}, exact_front, scale)));
  // IGD+ counts only what a point is worse by: (2, 5) is better than (4, 1) in ff, so only its
  // worse fs counts there, where IGD takes the whole distance; elsewhere the two agree.
  EXPECT_DOUBLE_EQ(IGDMas({{2, 5}}, exact_front, scale), (1.0 / 3 + 0.5 + 1.0) / 3);
  EXPECT_DOUBLE_EQ(IGD({{2, 5}}, exact_front, scale), (1.0 / 3 + 0.5 + std::sqrt(13.0) / 3) / 3);
  EXPECT_DOUBLE_EQ(IGDMas(approximation, exact_front, scale), (1.0 / 3 + 0.5 + 0.25) / 3);
  EXPECT_DOUBLE_EQ(IGDMas(exact_front, exact_front, scale), 0.0);
  EXPECT_TRUE(std::isinf(IGDMas({}, exact_front, scale)));
  // A single exact point has no extent: costs are compared unscaled.
  const std::vector<t_punto_coste> single = {{2, 2}};
  EXPECT_DOUBLE_EQ(EpsilonAditivo({{3, 2.5}}, single, EscalaDe(single)), 1.0);
}

TEST(Indicators, SolutionsAreJudgedByTheirPathsOnTheMap) {
  t_parametros_gorv p;
  p.fichero_mapa = Example("large45.mpc");
  MessageRecorder messages;
  t_base_busqueda b(t_configuracion{}, messages);
  ASSERT_TRUE(PrepararMapaExacto(b, p));
  const t_frente_exacto exact = BuscarFrenteExacto(b);
  ASSERT_GT(exact.soluciones.size(), 2u);
  const std::vector<t_punto_coste> points = PuntosDe(exact.soluciones);
  const t_punto_coste reference = PuntoReferencia(points);

  const t_calidad itself = EvaluarCalidad(b, exact.soluciones, points, reference);
  EXPECT_EQ(itself.optimas, int(points.size()));
  EXPECT_EQ(itself.imposibles, 0);
  EXPECT_DOUBLE_EQ(itself.ratio_hipervolumen, 1.0);
  EXPECT_DOUBLE_EQ(itself.epsilon, 0.0);
  EXPECT_TRUE(itself.no_alcanzados.empty());

  // Stored costs do not count (monoGORV stores one combined cost); a path that jumps, and
  // one that leaves the board, are impossible and left out of the indicators.
  std::vector<t_solucion> mixed = {exact.soluciones[0], exact.soluciones[1], exact.soluciones[1]};
  mixed[0].ff = 1.0;
  mixed[0].fs = -1.0;
  mixed[1].camino.erase(mixed[1].camino.begin() + 1);
  mixed[2].camino[3].x = 4000;
  const t_calidad judged = EvaluarCalidad(b, mixed, points, reference);
  EXPECT_EQ(judged.soluciones, 3);
  EXPECT_EQ(judged.optimas, 1);
  EXPECT_EQ(judged.imposibles, 2);
  // Only the first exact point is attained, by the first path whatever its stored costs; the
  // impossible paths attain nothing. The others are missed, in the front's order.
  ASSERT_EQ(judged.no_alcanzados.size(), points.size() - 1);
  for (std::size_t i = 1; i < points.size(); ++i) {
    EXPECT_EQ(judged.no_alcanzados[i - 1].ff, points[i].ff);
    EXPECT_EQ(judged.no_alcanzados[i - 1].fs, points[i].fs);
  }
  EXPECT_LT(judged.ratio_hipervolumen, 1.0);
  EXPECT_GT(judged.epsilon, 0.0);
}

TEST(CommandLine, ExactWritesTheFrontAndQualityJudgesFiles) {
  ScratchDir dir;
  std::filesystem::copy_file(Example("hills30.mpc"), dir / "hills.mpc");
  const Outcome exact = Cli(dir.path(), "exact hills.mpc");
  ASSERT_EQ(exact.status, 0) << exact.output;
  EXPECT_NE(exact.output.find("Pareto-optimal paths in"), std::string::npos) << exact.output;
  const auto exact_file = dir / "hills [EXACT].sol";
  ASSERT_TRUE(std::filesystem::exists(exact_file)) << exact.output;
  const std::size_t optimal = LeerSoluciones(exact_file).frente.soluciones.size();

  const Outcome run = Cli(dir.path(), "run gorv hills.mpc --iterations 30 --solutions gorv.sol");
  ASSERT_EQ(run.status, 0) << run.output;
  const Outcome quality = Cli(dir.path(), "quality hills.mpc 'hills [EXACT].sol' gorv.sol --csv");
  ASSERT_EQ(quality.status, 0) << quality.output;
  const std::vector<std::string> lines = Split(quality.output, '\n');
  ASSERT_EQ(lines.size(), 6u) << quality.output;
  EXPECT_EQ(lines[1], "file,solutions,optimal,infeasible,hv_ratio,epsilon,igd,igd_plus");
  const std::string n = std::to_string(optimal);
  EXPECT_EQ(lines[2], "hills [EXACT].sol," + n + "," + n + ",0,1,0,0,0");
  EXPECT_EQ(lines[3].rfind("gorv.sol,", 0), 0u);
  EXPECT_EQ(lines[4].rfind("median,", 0), 0u);
  EXPECT_EQ(lines[5].rfind("iqr,", 0), 0u);

  // The front taken from a file, with a reference point given.
  const Outcome reused =
      Cli(dir.path(), "quality hills.mpc gorv.sol --reference 'hills [EXACT].sol' --ref 100,250");
  ASSERT_EQ(reused.status, 0) << reused.output;
  EXPECT_NE(reused.output.find("reference point 100, 250"), std::string::npos) << reused.output;
  // The reference point moves the hypervolume only.
  const std::vector<std::string> tabbed = Split(Split(reused.output, '\n')[2], '\t');
  const std::vector<std::string> commas = Split(lines[3], ',');
  ASSERT_EQ(tabbed.size(), 8u) << reused.output;
  ASSERT_EQ(commas.size(), 8u) << quality.output;
  for (int column : {0, 1, 2, 3}) EXPECT_EQ(tabbed[column], commas[column]) << column;
  // The table rounds to 7 digits; the CSV keeps every bit.
  for (int column : {5, 6, 7})
    EXPECT_EQ(tabbed[column], FormatoGeneral(std::stod(commas[column]), 7)) << column;
}

TEST(CommandLine, QualityRefusesABadSolutionsFile) {
  ScratchDir dir;
  std::filesystem::copy_file(Example("hills30.mpc"), dir / "hills.mpc");
  WriteBytes(dir / "bad.sol", std::string(100, '\x7f'));
  for (const char* arguments :
       {"quality hills.mpc bad.sol", "quality hills.mpc missing.sol",
        "quality hills.mpc bad.sol --reference bad.sol", "quality hills.mpc bad.sol --ref 12"}) {
    const Outcome outcome = Cli(dir.path(), arguments);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_TRUE(outcome.output.find("bad.sol") != std::string::npos ||
                outcome.output.find("missing.sol") != std::string::npos ||
                outcome.output.find("--ref") != std::string::npos)
        << arguments << ": " << outcome.output;
  }
}

// Every file that can be judged is, in the order given; those that cannot are listed with
// their reason after the table, and the exit status says some could not be judged.
TEST(CommandLine, QualityJudgesEveryFileItCanAndListsTheOthers) {
  ScratchDir dir;
  std::filesystem::copy_file(Example("hills30.mpc"), dir / "hills.mpc");
  ASSERT_EQ(Cli(dir.path(), "run gorv hills.mpc --iterations 20 --solutions a.sol").status, 0);
  std::filesystem::copy_file(dir / "a.sol", dir / "b.sol");
  std::filesystem::create_symlink("loop2.sol", dir / "loop1.sol");
  std::filesystem::create_symlink("loop1.sol", dir / "loop2.sol");
  ASSERT_EQ(mkfifo((dir / "pipe.sol").c_str(), 0600), 0);
  const Outcome mixed =
      Cli(dir.path(), "quality hills.mpc a.sol hills.mpc loop1.sol b.sol pipe.sol --csv");
  EXPECT_EQ(mixed.status, 2) << mixed.output;
  const std::vector<std::string> lines = Split(mixed.output, '\n');
  ASSERT_EQ(lines.size(), 10u) << mixed.output;
  // stderr comes unbuffered, stdout at its end: the list may come first, the table stays whole.
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  const auto starting = [&](const std::string& head) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  EXPECT_EQ(starting("a.sol,"), 1) << mixed.output;
  EXPECT_EQ(starting("b.sol,"), 1) << mixed.output;
  EXPECT_EQ(starting("median,"), 1) << mixed.output;
  EXPECT_TRUE(has("3 of 5 files could not be judged:")) << mixed.output;
  EXPECT_TRUE(
      has("  'hills.mpc' is not a solutions file: the path of solution 1 holds no cell "
          "(record 1, byte 40)."))
      << mixed.output;
  EXPECT_TRUE(
      has("  Cannot read the solutions file 'loop1.sol': it cannot be reached: too many "
          "levels of symbolic links in its path (links that lead round in a loop)."))
      << mixed.output;
  EXPECT_TRUE(
      has("  Cannot read the solutions file 'pipe.sol': it is not a regular file but a "
          "FIFO (never read)."))
      << mixed.output;
  // One line per file with --value, nan where a file could not be judged.
  const Outcome values = Cli(dir.path(), "quality hills.mpc a.sol hills.mpc b.sol --value optimal");
  EXPECT_EQ(values.status, 2) << values.output;
  const std::vector<std::string> value_lines = Split(values.output, '\n');
  EXPECT_EQ(std::count(value_lines.begin(), value_lines.end(), "nan"), 1) << values.output;
  EXPECT_EQ(Cli(dir.path(), "quality hills.mpc a.sol b.sol").status, 0);

  // A reference that is no solutions file, or none of this map, says so.
  ASSERT_EQ(Cli(dir.path(), "exact hills.mpc --solutions front.sol").status, 0);
  std::filesystem::copy_file(Example("open15.mpc"), dir / "open.mpc");
  ASSERT_EQ(Cli(dir.path(), "exact open.mpc --solutions elsewhere.sol").status, 0);
  WriteBytes(dir / "zeros.sol", std::string(40 * 1000, '\0'));
  const struct {
    const char* reference;
    int status;
    std::string says;
  } references[] = {
      {"hills.mpc", 2, "'hills.mpc' is not a solutions file: "},
      {"zeros.sol", 2, "'zeros.sol' is not a solutions file: 39960 bytes follow its last solution"},
      {"loop1.sol", 2, "too many levels of symbolic links in its path"},
      {"elsewhere.sol", 1,
       "The reference 'elsewhere.sol' holds no path possible on this map: there is no front"},
  };
  for (const auto& r : references) {
    const Outcome refused =
        Cli(dir.path(), std::string("quality hills.mpc a.sol --reference ") + r.reference);
    EXPECT_EQ(refused.status, r.status) << r.reference << ": " << refused.output;
    EXPECT_NE(refused.output.find(r.says), std::string::npos) << refused.output;
    EXPECT_EQ(refused.output.find("No path reaches the target"), std::string::npos);
  }
  EXPECT_EQ(Cli(dir.path(), "quality hills.mpc a.sol --reference front.sol").status, 0);
}

TEST(CommandLine, QualityValuePrintsOneColumnOfTheTable) {
  ScratchDir dir;
  std::filesystem::copy_file(Example("hills30.mpc"), dir / "hills.mpc");
  std::filesystem::copy_file(Example("open15.mpc"), dir / "open.mpc");
  ASSERT_EQ(Cli(dir.path(), "exact hills.mpc").status, 0);
  for (const char* seed : {"1", "2"}) {
    const Outcome run = Cli(dir.path(), std::string("run gorv hills.mpc --iterations 20 --seed ") +
                                            seed + " --solutions gorv" + seed + ".sol");
    ASSERT_EQ(run.status, 0) << run.output;
  }
  // Paths of another map: none of them is possible on this one.
  ASSERT_EQ(Cli(dir.path(), "exact open.mpc --solutions elsewhere.sol").status, 0);
  const std::string files = " gorv1.sol gorv2.sol elsewhere.sol --reference 'hills [EXACT].sol'";
  const Outcome table = Cli(dir.path(), "quality hills.mpc" + files + " --csv");
  ASSERT_EQ(table.status, 0) << table.output;
  const std::vector<std::string> lines = Split(table.output, '\n');
  ASSERT_EQ(lines.size(), 7u) << table.output;
  const std::vector<std::string> header = Split(lines[1], ',');
  const std::vector<std::string> elsewhere = Split(lines[4], ',');
  ASSERT_EQ(elsewhere[0], "elsewhere.sol");
  EXPECT_EQ(elsewhere[1], elsewhere[3]) << "every path should be impossible: " << lines[4];

  for (const char* name : {"hv_ratio", "epsilon", "igd", "igd_plus", "optimal"}) {
    const Outcome value = Cli(dir.path(), "quality hills.mpc" + files + " --value " + name);
    ASSERT_EQ(value.status, 0) << name << ": " << value.output;
    const std::size_t column =
        std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    ASSERT_LT(column, header.size()) << name;
    // One line per file, nothing else: the CSV's cell of each file, the same exact text.
    const std::vector<std::string> values = Split(value.output, '\n');
    ASSERT_EQ(values.size(), 3u) << name << ": " << value.output;
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(values[i], Split(lines[2 + i], ',')[column]) << name << " of file " << i;
  }
  // No possible solution: nothing of the front covered, no distance to it.
  EXPECT_EQ(Split(Cli(dir.path(), "quality hills.mpc elsewhere.sol --value hv_ratio").output, '\n'),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Split(Cli(dir.path(), "quality hills.mpc elsewhere.sol --value epsilon").output, '\n'),
            std::vector<std::string>{"inf"});

  for (const char* arguments : {"quality hills.mpc gorv1.sol --value hv",
                                "quality hills.mpc gorv1.sol --value hv_ratio --csv",
                                "quality hills.mpc gorv1.sol --value"}) {
    const Outcome refused = Cli(dir.path(), arguments);
    EXPECT_EQ(refused.status, 2) << arguments << ": " << refused.output;
    EXPECT_NE(refused.output.find("--value"), std::string::npos) << arguments;
  }
}

namespace {

// The area the points dominate below `reference`, summed cell by cell over the grid their
// coordinates make: no sweep and no dominance filter, so a check on Hipervolumen.
double GridHypervolume(const std::vector<t_punto_coste>& points, t_punto_coste reference) {
  std::vector<double> xs{reference.ff}, ys{reference.fs};
  for (const t_punto_coste& p : points)
    if (p.ff < reference.ff && p.fs < reference.fs) xs.push_back(p.ff), ys.push_back(p.fs);
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  double area = 0.0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
      if (std::any_of(points.begin(), points.end(),
                      [&](const t_punto_coste& p) { return p.ff <= xs[i] && p.fs <= ys[j]; }))
        area += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
  return area;
}

t_punto_coste Worst(const std::vector<t_punto_coste>& points) {
  t_punto_coste worst{0, 0};
  for (const t_punto_coste& p : points)
    worst = {std::max(worst.ff, p.ff), std::max(worst.fs, p.fs)};
  return worst;
}

}  // namespace

// hv_ratio of two short runs by each --ref, against the grid's areas of their stored costs (the
// same as their paths' on this map: every path is possible). The short GORV run lies beyond the
// exact front's box, so only "union" tells it from nothing.
TEST(CommandLine, QualityReferencePointExactUnionOrGiven) {
  ScratchDir dir;
  std::filesystem::copy_file(Example("hills30.mpc"), dir / "hills.mpc");
  ASSERT_EQ(Cli(dir.path(), "exact hills.mpc").status, 0);
  for (const char* run : {"run gorv hills.mpc --iterations 5 --ants 5 --seed 1 --solutions a.sol",
                          "run greedy hills.mpc --iterations 5 --seed 2 --solutions b.sol"})
    ASSERT_EQ(Cli(dir.path(), run).status, 0) << run;
  const std::string quality = "quality hills.mpc a.sol b.sol --reference 'hills [EXACT].sol'";
  EXPECT_EQ(Split(Cli(dir.path(), quality + " --value infeasible").output, '\n'),
            (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(Cli(dir.path(), quality).output, Cli(dir.path(), quality + " --ref exact").output);

  const std::vector<t_punto_coste> exact =
      PuntosDe(LeerSoluciones(dir / "hills [EXACT].sol").frente.soluciones);
  const std::vector<std::vector<t_punto_coste>> runs = {
      PuntosDe(LeerSoluciones(dir / "a.sol").frente.soluciones),
      PuntosDe(LeerSoluciones(dir / "b.sol").frente.soluciones)};
  std::vector<t_punto_coste> all = exact;
  for (const auto& run : runs) all.insert(all.end(), run.begin(), run.end());
  const t_punto_coste front_worst = Worst(exact), all_worst = Worst(all);
  const struct {
    const char* ref;
    t_punto_coste point;
  } cases[] = {
      {"exact", {1.1 * front_worst.ff, 1.1 * front_worst.fs}},
      {"union", {1.1 * all_worst.ff, 1.1 * all_worst.fs}},
      {"150,600", {150, 600}},
  };
  std::vector<std::vector<double>> ratios;
  for (const auto& c : cases) {
    const Outcome value = Cli(dir.path(), quality + " --ref " + c.ref + " --value hv_ratio");
    ASSERT_EQ(value.status, 0) << c.ref << ": " << value.output;
    const std::vector<std::string> lines = Split(value.output, '\n');
    ASSERT_EQ(lines.size(), 2u) << value.output;
    ratios.emplace_back();
    for (std::size_t i = 0; i < 2; ++i) {
      const double expected = GridHypervolume(runs[i], c.point) / GridHypervolume(exact, c.point);
      ratios.back().push_back(std::stod(lines[i]));
      EXPECT_NEAR(ratios.back().back(), expected, 1e-12) << c.ref << " file " << i;
    }
    const Outcome table = Cli(dir.path(), quality + " --ref " + c.ref);
    EXPECT_NE(table.output.find("reference point " + FormatoGeneral(c.point.ff) + ", " +
                                FormatoGeneral(c.point.fs)),
              std::string::npos)
        << table.output;
  }
  EXPECT_EQ(ratios[0][0], 0.0) << "the short run should lie beyond the exact front's box";
  EXPECT_GT(ratios[1][0], 0.0);
  EXPECT_GT(all_worst.ff + all_worst.fs, front_worst.ff + front_worst.fs);
  // What --ref does not take is refused, naming the option.
  const Outcome refused = Cli(dir.path(), quality + " --ref worst");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("--ref takes exact, union or FF,FS"), std::string::npos)
      << refused.output;
}
