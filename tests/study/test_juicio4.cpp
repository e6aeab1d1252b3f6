// Judging in four objectives on the board the study report judges on: a saved GORV4 front
// gives back its run's own four objectives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calidad4.h"
#include "gorv4.h"
#include "juicio.h"
#include "test_support.h"
#include "texto.h"

namespace {

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// A GORV4 run made step by step as its entry makes it, with known enemies on and off and a
// small acquisition radius: its saved file, judged with the run's map options, gives back the
// run's own four objectives bit for bit, in the file's order.
TEST(Judging4, SavedPathsGiveBackTheRunsOwnObjectives) {
  for (const bool known : {true, false}) {
    SCOPED_TRACE(known ? "known enemies" : "enemies not known");
    ScratchDir dir;
    t_parametros_gorv p;
    p.fichero_mapa = std::string(GORV_EXAMPLES_DIR) + "/hills30.mpc";
    p.fichero_soluciones = (dir / "run.sol").string();
    p.num_iteraciones = 15;
    p.num_hormigas = 10;
    p.semilla = 31;
    p.enemigos_conocidos = known;
    p.radio_zvo = 7;
    MessageRecorder messages;
    t_estado_gorv4 e(t_configuracion{}, messages, p);
    e.generador.estado_aleatorio = std::uint32_t(p.semilla);
    ASSERT_EQ(t_preparacion::lista, PrepararBusqueda4(e, p.fichero_mapa));
    BucleGORV4(e);
    RefinarSoluciones4(e);
    OrdenarFrente4(e, t_orden_frente::salud);
    GuardarSoluciones4(e, p.fichero_soluciones);
    const std::vector<t_solucion4>& front = e.frente_pareto.soluciones;
    ASSERT_GE(front.size(), 2u);

    t_juicio judge(t_configuracion{}, messages);
    ASSERT_EQ(t_estado_juicio::listo, PrepararJuicio(judge, p, {}));
    const std::vector<t_punto4> points = judge.Posibles4(p.fichero_soluciones);
    ASSERT_EQ(points.size(), front.size());
    for (std::size_t i = 0; i < front.size(); ++i) {
      const t_solucion4& s = front[i];
      const t_punto4 own{s.recursos, s.distancia, s.salud, s.visibilidad};
      for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(SameBits(own[k], points[i][k]))
            << "solution " << i << " " << nombres_objetivos4[k] << ": " << TextoExacto(own[k])
            << " recomputed " << TextoExacto(points[i][k]);
    }
    // Judged against its own front, the file is the whole of it.
    const t_calidad4 itself = judge.Juzgar4(p.fichero_soluciones, NoDominados4(points));
    EXPECT_EQ(itself.soluciones, int(front.size()));
    EXPECT_EQ(itself.en_union, int(front.size()));
    EXPECT_EQ(itself.ratio_hipervolumen, 1.0);
    EXPECT_EQ(itself.epsilon, 0.0);
    EXPECT_EQ(itself.igd_mas, 0.0);
  }
}
