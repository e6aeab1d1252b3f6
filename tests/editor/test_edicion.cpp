// The board's edits as data, and the painting tools' answers, without a widget.
#include <gtest/gtest.h>

#include <string>

#include "edicion.h"
#include "pinceles.h"
#include "plantillas.h"
#include "test_support.h"

namespace {

// Sizes are compared before any cell is read, for the board and again for each row, so indexing
// `b` stays in range even when its rows differ in length. `MismaCelda` decides what counts as
// equal.
bool SameBoard(const t_tablero& a, const t_tablero& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r) {
    if (a[r].size() != b[r].size()) return false;
    for (std::size_t c = 0; c < a[r].size(); ++c)
      if (!MismaCelda(a[r][c], b[r][c])) return false;
  }
  return true;
}

// Role and lethality have defaults because most edits here only paint terrain; the lethality
// matters only when the role is an impact.
t_herramienta Tool(std::uint8_t tipo, std::int32_t altura, std::uint8_t contenido = 0,
                   std::int32_t letalidad = 50) {
  return {tipo, altura, contenido, letalidad};
}

}  // namespace

TEST(CellChanges, DoneInOrderAndUndoneInReverseToWhatEachCellFirstHeld) {
  const t_tablero start = PaintedBoard(3, 4);
  t_tablero board = start;
  // [1][2] is written twice: forest, then water; the first change's `antes` is the original.
  t_cambios changes = {CambioHerramienta(board, 1, 2, Tool(tipo_bosque, 2))};
  // `CambioHerramienta` copies the cell as it stands into `antes`, so the forest has to be on the
  // board before the second change is made. Otherwise both changes would remember the original
  // cell and the order of undoing would not be tested.
  AplicarCambios(board, changes, t_sentido::hacer);
  changes.push_back(CambioHerramienta(board, 1, 2, Tool(tipo_agua, -1)));
  changes.push_back(CambioHerramienta(board, 0, 3, Tool(tipo_obstaculo, 0)));
  // Starts again from the untouched board, so that the whole list is applied in one call.
  board = start;
  const auto written = AplicarCambios(board, changes, t_sentido::hacer);
  // One position per change, not per cell: [1][2] appears twice because it was written twice.
  EXPECT_EQ(written, (std::vector<t_posicion>{{1, 2}, {1, 2}, {0, 3}}));
  EXPECT_EQ(board[1][2].tipo, tipo_agua);
  EXPECT_EQ(board[1][2].altura, -1);
  EXPECT_EQ(board[0][3].tipo, tipo_obstaculo);
  // Undoing from the back puts the forest into [1][2] first and then the original cell. Undoing
  // from the front would leave the forest there.
  const auto undone = AplicarCambios(board, changes, t_sentido::deshacer);
  EXPECT_EQ(undone, (std::vector<t_posicion>{{0, 3}, {1, 2}, {1, 2}}));
  EXPECT_TRUE(SameBoard(board, start));
}

// On a 2 x 2 board the first three changes miss by row -1, column 2 and row 2. The valid one
// stands last, which shows that a miss is passed over and does not end the run, in either
// direction.
TEST(CellChanges, ChangesOffTheBoardAreSkippedAndNotReported) {
  t_tablero board = PaintedBoard(2, 2);
  const t_tablero start = board;
  t_celda forest = CeldaPintada(0, 0, tipo_bosque, 1);
  const t_cambios changes = {
      {-1, 0, {}, forest}, {0, 2, {}, forest}, {2, 0, {}, forest}, {1, 1, board[1][1], forest}};
  EXPECT_EQ(AplicarCambios(board, changes, t_sentido::hacer), (std::vector<t_posicion>{{1, 1}}));
  EXPECT_EQ(board[1][1].tipo, tipo_bosque);
  EXPECT_EQ(AplicarCambios(board, changes, t_sentido::deshacer), (std::vector<t_posicion>{{1, 1}}));
  EXPECT_TRUE(SameBoard(board, start));
}

// The expected cell is built by writing the tool straight into a copy, so both ways of painting
// have to agree on every field that `MismaCelda` compares.
TEST(CellChanges, TheToolsChangeIsWhatWritingTheToolGives) {
  const t_tablero board = PaintedBoard(3, 3);
  const t_herramienta impact = Tool(tipo_normal, -2, contenido_impacto, 80);
  const t_cambio_celda change = CambioHerramienta(board, 2, 1, impact);
  t_celda expected = board[2][1];
  AplicarHerramienta(expected, 2, 1, impact);
  EXPECT_TRUE(MismaCelda(change.antes, board[2][1]));
  EXPECT_TRUE(MismaCelda(change.despues, expected));
  EXPECT_EQ(change.despues.letalidad, 80.0);
  EXPECT_TRUE(CambiaAlgo({change}));
  // The same tool over the cell it wrote changes nothing.
  t_tablero painted = board;
  // Once painted, the cell's `antes` and `despues` are equal, and that is what makes `CambiaAlgo`
  // answer false. An empty list counts as no change too.
  AplicarCambios(painted, {change}, t_sentido::hacer);
  EXPECT_FALSE(CambiaAlgo({CambioHerramienta(painted, 2, 1, impact)}));
  EXPECT_FALSE(CambiaAlgo({}));
}

// Change k belongs to row k / 3 and column k % 3, so k = 4 is [1][1]. The cells start empty to
// show that `antes` is taken from the board and that empty cells are covered as well.
TEST(CellChanges, AllMapCoversEveryCellRowByRow) {
  t_tablero board(2, std::vector<t_celda>(3, CeldaVacia()));
  const t_cambios changes = CambiosTodoMapa(board, Tool(tipo_bosque, 3, contenido_enemigo));
  ASSERT_EQ(changes.size(), 6u);
  for (std::size_t k = 0; k < changes.size(); ++k) {
    EXPECT_EQ(changes[k].fila, std::int32_t(k / 3));
    EXPECT_EQ(changes[k].columna, std::int32_t(k % 3));
    EXPECT_EQ(changes[k].antes.altura, altura_vacia);
    EXPECT_EQ(changes[k].despues.contenido, contenido_enemigo);
  }
  EXPECT_EQ(board[1][2].altura, altura_vacia);  // nothing written yet
}

// One cell differs only in its role and the other only in its lethality, so either field alone is
// enough to be listed. The changes come row by row, and applying them to a copy of the first board
// yields the second.
TEST(CellChanges, BetweenTwoBoardsOnlyTheCellsThatDiffer) {
  const t_tablero before = PaintedBoard(3, 3);
  t_tablero after = before;
  after[0][1].contenido = contenido_enemigo;
  after[2][2].letalidad = 12.5;
  const t_cambios changes = CambiosEntre(before, after);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ((t_posicion{changes[0].fila, changes[0].columna}), (t_posicion{0, 1}));
  EXPECT_EQ((t_posicion{changes[1].fila, changes[1].columna}), (t_posicion{2, 2}));
  t_tablero board = before;
  AplicarCambios(board, changes, t_sentido::hacer);
  EXPECT_TRUE(SameBoard(board, after));
  EXPECT_TRUE(CambiosEntre(before, before).empty());
}

// The stamp's changes are exactly what stamping writes, in the same order, and leave the
// board alone until written.
TEST(CellChanges, AStampsChangesAreWhatStampingWrites) {
  // Each impact gets a lethality that tells where it came from, 10 + 10 * i + j, so a stamped cell
  // can be traced back to its template cell.
  t_mapa leido{3, 3, PaintedBoard(3, 3)};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      leido.tablero[i][j] = CeldaPintada(i, j, tipo_normal, 0, contenido_impacto, 10 + 10 * i + j);
  // The enemy is the template's centre and lands on [0][4]. It moves from an odd column to an even
  // one, which is why its side columns shift: (2, 2), the lower right of (1, 1), becomes [0][5],
  // the lower right of [0][4].
  leido.tablero[1][1] = CeldaPintada(1, 1, tipo_normal, 0, contenido_enemigo);
  t_plantilla plantilla;
  ASSERT_TRUE(TomarPlantilla(plantilla, leido));
  t_tablero board = PaintedBoard(6, 6);
  // Template cell (2, 1) falls on [1][4], (2, 2) on [0][5] (odd columns shift up a row).
  board[1][4] = CeldaPintada(1, 4, tipo_obstaculo, 0);
  board[0][5] = CeldaPintada(0, 5, tipo_normal, 0, contenido_origen);
  const t_tablero start = board;
  const t_cambios changes = CambiosPlantilla(plantilla, board, 0, 4);
  EXPECT_TRUE(SameBoard(board, start));
  // Stamping writes its board directly, so it gets a copy; `board` stays untouched for the changes
  // that are applied further down.
  t_tablero stamped = board;
  const auto impacts = EstamparPlantilla(plantilla, stamped, 0, 4);
  // Equal sizes make `impacts[k]` valid in the loop, and the check for an empty list keeps the
  // loop from passing without comparing anything.
  ASSERT_EQ(changes.size(), impacts.size());
  ASSERT_FALSE(changes.empty());
  for (std::size_t k = 0; k < changes.size(); ++k) {
    EXPECT_EQ(changes[k].fila, impacts[k].fila);
    EXPECT_EQ(changes[k].columna, impacts[k].columna);
    EXPECT_EQ(changes[k].despues.letalidad, impacts[k].letalidad);
  }
  AplicarCambios(board, changes, t_sentido::hacer);
  EXPECT_TRUE(SameBoard(board, stamped));
  EXPECT_EQ(board[1][4].contenido, contenido_ninguno);  // an obstacle is skipped
  EXPECT_EQ(board[0][5].contenido, contenido_impacto);  // the origin becomes an impact
  // Template cell (2, 2) carried 10 + 10 * 2 + 2 = 32.
  EXPECT_EQ(board[0][5].letalidad, 32.0);
  // Undoing also brings back the origin that the impact replaced.
  AplicarCambios(board, changes, t_sentido::deshacer);
  EXPECT_TRUE(SameBoard(board, start));
}

// What each tool answers to a press and a drag, with and without an origin or target placed.
TEST(PaintingTools, PressAndDragAnswers) {
  // Two boards serve all the cases, which hold pointers to them: one without roles, the other with
  // an origin at [1][1] and a target at [3][2].
  t_tablero empty = PaintedBoard(5, 5);
  t_tablero with_roles = empty;
  with_roles[1][1] = CeldaPintada(1, 1, tipo_normal, 0, contenido_origen);
  with_roles[3][2] = CeldaPintada(3, 2, tipo_normal, 0, contenido_destino);
  // Each case gives the expected answer to a press and to a drag: the refusal text, whether to
  // paint and whether to stamp. A refusal names only its text and leaves both flags at their
  // defaults. Only the enemy tool with `mark_zone` set stamps, and only on a press; the flag makes
  // no difference to the impact and target cases. The target's refusals are worded differently for
  // press and drag.
  const struct {
    const char* name;
    std::uint8_t contenido;
    bool mark_zone;
    const t_tablero* board;
    int row, column;
    t_gesto press, drag;
  } cases[] = {
      {"terrain",
       contenido_ninguno,
       false,
       &with_roles,
       1,
       1,
       {{}, true, false},
       {{}, true, false}},
      {"lethality", contenido_impacto, true, &empty, 0, 0, {{}, true, false}, {{}, true, false}},
      {"enemy", contenido_enemigo, false, &empty, 2, 2, {{}, true, false}, {{}, true, false}},
      {"enemy with its zone",
       contenido_enemigo,
       true,
       &empty,
       2,
       2,
       {{}, true, true},
       {{}, true, false}},
      {"first origin", contenido_origen, false, &empty, 2, 2, {{}, true, false}, {{}, true, false}},
      {"origin again on its cell",
       contenido_origen,
       false,
       &with_roles,
       1,
       1,
       {{}, true, false},
       {"There is an Origin cell yet"}},
      {"a second origin",
       contenido_origen,
       false,
       &with_roles,
       0,
       1,
       {"There is an Origin cell yet"},
       {"There is an Origin cell yet"}},
      {"first target", contenido_destino, true, &empty, 4, 4, {{}, true, false}, {{}, true, false}},
      {"target again on its cell",
       contenido_destino,
       false,
       &with_roles,
       3,
       2,
       {{}, true, false},
       {"There is an Target cell yet"}},
      {"a second target",
       contenido_destino,
       false,
       &with_roles,
       3,
       1,
       {"There is a Destination cell yet"},
       {"There is an Target cell yet"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Pincel& tool = PincelDe(Tool(tipo_normal, 0, c.contenido), c.mark_zone);
    // Both questions are put to the same unchanged board, since a press only answers and paints
    // nothing here. That is why dragging the first origin is still allowed, while with an origin
    // on the board a drag is refused even on that origin's own cell.
    const t_gesto press = tool.Pulsar(*c.board, c.row, c.column);
    const t_gesto drag = tool.Arrastrar(*c.board, c.row, c.column);
    EXPECT_EQ(press.rechazo, c.press.rechazo);
    EXPECT_EQ(press.pintar, c.press.pintar);
    EXPECT_EQ(press.estampar, c.press.estampar);
    EXPECT_EQ(drag.rechazo, c.drag.rechazo);
    EXPECT_EQ(drag.pintar, c.drag.pintar);
    EXPECT_EQ(drag.estampar, c.drag.estampar);
  }
}
