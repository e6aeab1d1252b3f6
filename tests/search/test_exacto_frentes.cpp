// The exact front of random maps, paths included, against fronts recorded from an earlier
// implementation of the label search: which of several equal paths it saves, and how many
// labels it grows, must not drift when the search is made faster.
#include <gtest/gtest.h>

#include <random>

#include "exacto.h"
#include "search_fixture.h"

namespace {

// A random board with hills some steps are too steep for, impact zones, the ends apart and
// `enemies` enemies (none: the hidden values come from line of sight).
t_tablero RandomHills(std::mt19937& random, int size, int enemies) {
  t_tablero board(size, std::vector<t_celda>(size));
  const int phase = int(random() % 7);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      const int height = (r + phase) / 3 % 4 + c / 4 % 3 + int(random() % 2);
      const std::uint8_t contenido = random() % 7 == 0 ? contenido_impacto : contenido_ninguno;
      board[r][c] =
          CeldaPintada(r, c, RandomTerrain(random), height, contenido, 1.0 + double(random() % 20));
    }
  const auto place = [&](int r, int c, std::uint8_t role) {
    board[r][c] = CeldaPintada(r, c, tipo_normal, board[r][c].altura, role);
  };
  place(1, int(random() % 3), contenido_origen);
  place(size - 2, size - 1 - int(random() % 3), contenido_destino);
  for (int k = 0; k < enemies; ++k)
    place(2 + int(random() % std::uint32_t(size - 4)), 2 + int(random() % std::uint32_t(size - 4)),
          contenido_enemigo);
  return board;
}

// FNV-1a over the front's costs, bit for bit, and its paths' cells.
std::uint64_t FrontDigest(const t_frente_exacto& front) {
  std::uint64_t digest = 14695981039346656037ull;
  const auto add = [&](const void* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      digest ^= static_cast<const unsigned char*>(bytes)[i];
      digest *= 1099511628211ull;
    }
  };
  for (const t_solucion& s : front.soluciones) {
    add(&s.ff, sizeof s.ff);
    add(&s.fs, sizeof s.fs);
    for (const t_celda& c : s.camino) {
      add(&c.y, sizeof c.y);
      add(&c.x, sizeof c.x);
    }
  }
  return digest;
}

struct Recorded {
  int size, enemies;
  double health, resources;  // the unit's budgets: 0 keeps the defaults, which never bind
  bool budgets_bind;         // as the front reported it
  std::int64_t labels;
  std::size_t points;
  std::uint64_t digest;
};

}  // namespace

TEST(ExactFront, RandomMapsKeepTheirRecordedFrontsPathsAndLabelCounts) {
  const Recorded recorded[] = {
      // clang-format off
      {12, 0, 0, 0, false, 115, 5, 0x7027b172946a90aaull},
      {12, 2, 0, 0, false, 252, 7, 0x37c2d37379fb54ceull},
      {16, 0, 0, 0, false, 404, 11, 0xcedff38904fbf7f0ull},
      {16, 3, 0, 0, false, 361, 7, 0xc1e90dcbf00b9469ull},
      {20, 1, 0, 0, false, 1429, 13, 0x47c2aa5ea6d1b124ull},
      {24, 0, 0, 0, false, 832, 15, 0x3ff38fca363fdfe6ull},
      {24, 3, 0, 0, false, 1839, 17, 0x9b8265d0618d4474ull},
      {16, 2, 30, 0, true, 1477, 13, 0x93628fe67672256dull},
      {20, 0, 0, 75, true, 2603, 17, 0x951a569de2043c5full},
      {20, 3, 40, 60, true, 2263, 5, 0x4d538b7899dc824cull},
      {24, 2, 0, 90, false, 869, 9, 0x90a6c52e4f88c2d3ull},
      {24, 0, 35, 0, true, 3156, 24, 0x5329f1e5385acbb1ull},
      // clang-format on
  };
  std::mt19937 random(20261220);
  for (const Recorded& k : recorded) {
    t_parametros_gorv p;
    p.radio_zvo = 6;
    if (k.health > 0) p.salud_unidad = k.health;
    if (k.resources > 0) p.recursos_unidad = k.resources;
    SearchFixture f;
    ASSERT_EQ(f.Prepare(RandomHills(random, k.size, k.enemies), p), t_preparacion::lista);
    const t_frente_exacto front = BuscarFrenteExacto(f.e());
    const std::string which = std::to_string(k.size) + " x " + std::to_string(k.size) + ", " +
                              std::to_string(k.enemies) + " enemies";
    ASSERT_EQ(front.estado, t_estado_exacto::completo) << which;
    EXPECT_EQ(front.con_presupuestos, k.budgets_bind) << which;
    EXPECT_EQ(front.etiquetas, k.labels) << which;
    EXPECT_EQ(front.soluciones.size(), k.points) << which;
    EXPECT_EQ(FrontDigest(front), k.digest) << which;
  }
}
