// The batch result tools: file names, the best solution by one objective, the global front and
// appending to output files that must exist.
#include <gtest/gtest.h>

#include "errores.h"
#include "fichero_soluciones.h"
#include "lotes.h"
#include "test_support.h"

namespace {

// Each point becomes a solution with that cost pair, two zero fields and the same two-cell path,
// so the tests of choosing can differ in costs alone.
t_frente_pareto Frente(std::initializer_list<t_punto_fit> puntos) {
  t_frente_pareto frente;
  for (const t_punto_fit& p : puntos)
    frente.soluciones.push_back(
        {p.ff,
         p.fs,
         0,
         0,
         {CeldaPintada(0, 0, tipo_normal, 0), CeldaPintada(0, 1, tipo_normal, 0)}});
  // The count is a field apart from the vector and has to agree with it; an empty list gives 0 and
  // no solutions.
  frente.num_soluciones = std::int32_t(frente.soluciones.size());
  return frente;
}

// The numbers are given without units: the seed file names add them, so "100" and "10" come out as
// "100it" and "10h".
const t_nombres_lote nombres{"exp", "RT", "100", "10", "+r"};

}  // namespace

// The two seed names differ in one space, ",s7" against ", s30", so neither can be built from the
// other by changing the seed alone. The output names use just the first, second and last fields.
TEST(NombresLote, SeedFilesAndOutputFilesOfBothTools) {
  EXPECT_EQ(FicheroMejoresSemilla(nombres, 7), "exp [RT,s7,100it,10h,+r].sol");
  EXPECT_EQ(FicheroFPGSemilla(nombres, 30), "exp [RT, s30,100it,10h,+r].sol");
  EXPECT_EQ(FicheroMejores(nombres), "exp (RT+r).min");
  EXPECT_EQ(FicheroFPG(nombres), "exp (RT+r).txt");
  // The boxes' texts as they stand, start texts included.
  const t_nombres_lote inicio{"Fichero", "RT", "ITs", "Hs", "+s"};
  EXPECT_EQ(FicheroMejoresSemilla(inicio, 1), "Fichero [RT,s1,ITsit,Hsh,+s].sol");
  EXPECT_EQ(FicheroFPG(inicio), "Fichero (RT+s).txt");
}

TEST(LoteMejorSolucion, TheFirstSmallestOfTheObjectiveTheBoxNames) {
  // The smallest ff, 8, occurs twice, with fs 9 and then 7, while the smallest fs, 5, belongs to
  // the first point; the two objectives therefore pick different solutions.
  const t_frente_pareto frente = Frente({{10, 5}, {8, 9}, {8, 7}});
  const struct {
    const char* objetivo;
    double ff, fs;
  } casos[] = {
      {"+r", 8, 9},                  // the first of the two smallest ff
      {"+s", 10, 5}, {"+R", 10, 5},  // only "+r" exactly chooses by ff
      {"r", 10, 5},  {"", 10, 5},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.objetivo);
    const t_punto_fit mejor = MejorSolucion(frente, caso.objetivo, "f.sol");
    EXPECT_EQ(mejor.ff, caso.ff);
    EXPECT_EQ(mejor.fs, caso.fs);
  }
  // Both points have fs 2, so the first wins with ff 3; the smaller ff of the second does not
  // break the tie.
  const t_punto_fit empate = MejorSolucion(Frente({{3, 2}, {1, 2}}), "+s", "f.sol");
  EXPECT_EQ(empate.ff, 3.0);
  try {
    MejorSolucion(Frente({}), "+r", "empty.sol");
    FAIL() << "an empty front has no best solution";
  } catch (const ErrorFichero& error) {
    EXPECT_NE(std::string(error.what()).find("empty.sol"), std::string::npos);
  }
}

// An arriving point is compared with those already held, and the held ones stay. In the first case
// {4, 4} beats both earlier points, yet all three remain, so the result depends on the order of
// arrival.
TEST(LoteFrenteGlobal, KeepsEveryPointNonDominatedWhenItArrives) {
  const struct {
    const char* nombre;
    std::vector<t_punto_fit> ofrecidos;
    std::vector<t_punto_fit> quedan;
  } casos[] = {
      {"a later dominating point removes none", {{5, 5}, {4, 6}, {4, 4}}, {{5, 5}, {4, 6}, {4, 4}}},
      {"an equal point is dropped", {{5, 5}, {5, 5}}, {{5, 5}}},
      {"worse in both", {{4, 4}, {5, 5}}, {{4, 4}}},
      {"equal ff, worse fs", {{4, 4}, {4, 5}}, {{4, 4}}},
      {"worse ff, equal fs", {{4, 4}, {5, 4}}, {{4, 4}}},
      {"a trade-off is kept", {{4, 6}, {6, 4}}, {{4, 6}, {6, 4}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    frente_pareto_fit frente;
    for (const t_punto_fit& p : caso.ofrecidos) OfrecerPunto(frente, p);
    // The stored count and the vector must agree, and both are asserted before the loop indexes
    // the points.
    ASSERT_EQ(frente.num_puntos, std::int32_t(caso.quedan.size()));
    ASSERT_EQ(frente.puntos.size(), caso.quedan.size());
    for (std::size_t i = 0; i < caso.quedan.size(); ++i) {
      EXPECT_EQ(frente.puntos[i].ff, caso.quedan[i].ff);
      EXPECT_EQ(frente.puntos[i].fs, caso.quedan[i].fs);
    }
  }
}

TEST(LoteLineaPunto, TwoNumbersInTheGeneralFormatAndATab) {
  EXPECT_EQ(LineaPunto({8, 9}), "8\t9");
  EXPECT_EQ(LineaPunto({12.5, 0.25}), "12.5\t0.25");
  EXPECT_EQ(LineaPunto({0.00001, 1234567.75}), "1E-5\t1234567.75");
}

TEST(LoteAnadirLineas, AppendsToAnExistingFileAndNeverCreatesOne) {
  ScratchDir dir;
  try {
    AnadirLineas(dir / "missing.min", {"1\t2"});
    FAIL() << "a missing output file must be refused";
  } catch (const ErrorFichero& error) {
    EXPECT_NE(std::string(error.what()).find("missing.min"), std::string::npos);
  }
  // The refusal must also leave the folder empty, which opening the file in a creating mode would
  // break.
  EXPECT_TRUE(FilesIn(dir.path()).empty());
  WriteBytes(dir / "out.min", "old\n");
  AnadirLineas(dir / "out.min", {"1\t2", "3\t4"});
  EXPECT_EQ(ReadBytes(dir / "out.min"), "old\n1\t2\n3\t4\n");
}

TEST(LoteEscogerMejores, AMissingSeedFileStopsTheToolKeepingTheLinesAppended) {
  ScratchDir dir;
  // The file names below carry no folder, so the scratch folder has to be the current one while
  // they are written and read.
  InDirectory aqui(dir.path());
  // Seed n scales ff by n: seed 2 holds {20, 5}, {16, 9} and {16, 7}, of which "+r" takes the
  // first smallest ff and adds the line "16\t9".
  for (int n = 1; n <= 3; ++n)
    EscribirFicheroSoluciones(FicheroMejoresSemilla(nombres, n),
                              Frente({{10.0 * n, 5}, {8.0 * n, 9}, {8.0 * n, 7}}), 0.0);
  // The output file has to exist before the tool runs, since appending refuses a missing one.
  WriteBytes(FicheroMejores(nombres), "");
  try {
    EscogerMejoresSoluciones(nombres);
    FAIL() << "the file of seed 4 is missing";
  } catch (const ErrorFichero& error) {
    EXPECT_NE(std::string(error.what()).find(FicheroMejoresSemilla(nombres, 4)), std::string::npos);
  }
  EXPECT_EQ(ReadBytes(FicheroMejores(nombres)), "8\t9\n16\t9\n24\t9\n");
}
