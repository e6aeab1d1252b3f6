// The map document without a widget: its edits, strokes, undo and redo, saved state, history
// limit, and the notices its followers hear; and the painting tools writing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documento_mapa.h"
#include "pinceles.h"
#include "test_support.h"

namespace {

t_cambio_celda Paint(const t_tablero& board, int row, int column, std::uint8_t tipo) {
  return CambioHerramienta(board, row, column, {tipo, 0, contenido_ninguno, 50});
}

// A document on a painted 4 x 4 board that writes down every notice it gives.
struct DocumentFixture : ::testing::Test {
  struct Notice {
    bool before;
    t_sentido sentido;
    bool nueva;
    std::uint64_t edicion;
    bool unida;
    std::size_t pasos;
    std::uint8_t tipo_00;  // board cell [0][0] when told
  };
  TDocumentoMapa doc;
  std::vector<Notice> notices;
  int history_notices = 0;

  void SetUp() override {
    doc.PonerTablero(PaintedBoard(4, 4));
    const auto note = [this](bool before) {
      return [this, before](const t_aviso_cambio& a) {
        notices.push_back({before, a.sentido, a.nueva, a.edicion, a.unida, a.pasos.size(),
                           doc.Tablero()[0][0].tipo});
      };
    };
    doc.AlCambiar(note(true), note(false));
    doc.AlCambiarHistoria([this] { ++history_notices; });
  }
  bool Edit(int row, int column, std::uint8_t tipo, bool stroke) {
    return doc.Editar({Paint(doc.Tablero(), row, column, tipo)}, stroke);
  }
};

}  // namespace

TEST_F(DocumentFixture, AStrokeIsOneEditThatUndoesAndRedoesWhole) {
  EXPECT_TRUE(Edit(0, 0, tipo_agua, true));  // a press: no stroke open yet
  EXPECT_TRUE(Edit(0, 1, tipo_agua, true));
  EXPECT_TRUE(Edit(0, 2, tipo_agua, true));
  doc.CerrarTrazo();
  EXPECT_TRUE(Edit(1, 0, tipo_bosque, true));
  EXPECT_EQ(doc.Ediciones(), 2u);
  EXPECT_EQ(doc.Indice(), 2u);
  ASSERT_EQ(notices.size(), 8u);
  // Told before with the old board and after with the new one; steps 2 and 3 joined edit 1.
  EXPECT_TRUE(notices[0].before);
  EXPECT_EQ(notices[0].tipo_00, tipo_normal);
  EXPECT_EQ(notices[1].tipo_00, tipo_agua);
  EXPECT_EQ(notices[1].edicion, notices[3].edicion);
  EXPECT_FALSE(notices[1].unida);
  EXPECT_TRUE(notices[3].unida);
  EXPECT_NE(notices[7].edicion, notices[1].edicion);

  notices.clear();
  doc.Deshacer();
  doc.Deshacer();
  EXPECT_FALSE(doc.PuedeDeshacer());
  for (int c = 0; c < 3; ++c) EXPECT_EQ(doc.Tablero()[0][c].tipo, tipo_normal);
  ASSERT_EQ(notices.size(), 2u);  // an undo is told after it, once, with all its steps
  EXPECT_FALSE(notices[1].before);
  EXPECT_FALSE(notices[1].nueva);
  EXPECT_EQ(notices[1].sentido, t_sentido::deshacer);
  EXPECT_EQ(notices[1].pasos, 3u);
  doc.Rehacer();
  for (int c = 0; c < 3; ++c) EXPECT_EQ(doc.Tablero()[0][c].tipo, tipo_agua);
  EXPECT_EQ(doc.Tablero()[1][0].tipo, tipo_normal);
  EXPECT_TRUE(doc.PuedeRehacer());
}

TEST_F(DocumentFixture, AStepThatChangesNothingIsToldButNotKept) {
  EXPECT_FALSE(Edit(2, 2, tipo_normal, true));
  EXPECT_EQ(doc.Ediciones(), 0u);
  EXPECT_EQ(history_notices, 0);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].edicion, 0u);
  // Nor does it open a stroke: the next step is an edit of its own.
  EXPECT_TRUE(Edit(2, 2, tipo_agua, true));
  EXPECT_FALSE(notices.back().unida);
}

TEST_F(DocumentFixture, TheSavedStateFollowsTheHistory) {
  EXPECT_TRUE(doc.Guardado());
  Edit(0, 0, tipo_agua, false);
  EXPECT_FALSE(doc.Guardado());
  doc.MarcarGuardado();
  // A stroke never joins the edit that is the saved state.
  Edit(0, 1, tipo_agua, true);
  Edit(0, 2, tipo_agua, true);
  EXPECT_EQ(doc.Ediciones(), 2u);
  doc.Deshacer();
  EXPECT_TRUE(doc.Guardado());
  doc.Deshacer();
  EXPECT_FALSE(doc.Guardado());
  // A new edit here forgets the undone ones, and the saved state with them.
  Edit(3, 3, tipo_bosque, false);
  EXPECT_EQ(doc.Ediciones(), 1u);
  EXPECT_FALSE(doc.PuedeRehacer());
  doc.Deshacer();
  EXPECT_FALSE(doc.Guardado());
  doc.VaciarHistoria();
  EXPECT_TRUE(doc.Guardado());
  EXPECT_FALSE(doc.PuedeDeshacer());
}

TEST_F(DocumentFixture, TheHistoryKeepsTheLastHundredEdits) {
  doc.PonerTablero(PaintedBoard(11, 11));
  doc.MarcarGuardado();
  for (int k = 0; k < 101; ++k) Edit(k / 11, k % 11, tipo_agua, false);
  EXPECT_EQ(doc.Ediciones(), TDocumentoMapa::limite_historia);
  const std::vector<std::uint64_t> ids = doc.Identidades();
  EXPECT_EQ(ids.front() + 99, ids.back());
  while (doc.PuedeDeshacer()) doc.Deshacer();
  EXPECT_EQ(doc.Tablero()[0][0].tipo, tipo_agua);  // the first edit can no longer be undone
  EXPECT_EQ(doc.Tablero()[0][1].tipo, tipo_normal);
  EXPECT_FALSE(doc.Guardado());  // the saved state went with it
}

TEST_F(DocumentFixture, AnEditsOwnFollowerHearsItsUndoAndRedoAndItJoinsNoStroke) {
  std::vector<t_sentido> heard;
  Edit(0, 0, tipo_agua, true);
  doc.Editar({Paint(doc.Tablero(), 1, 1, tipo_agua)}, true,
             [&](t_sentido s) { heard.push_back(s); });
  Edit(2, 2, tipo_agua, true);
  EXPECT_EQ(doc.Ediciones(), 3u);
  EXPECT_TRUE(heard.empty());  // not when first written
  doc.Deshacer();
  doc.Deshacer();
  doc.Rehacer();
  EXPECT_EQ(heard, (std::vector<t_sentido>{t_sentido::deshacer, t_sentido::hacer}));
}

TEST_F(DocumentFixture, ToolsWriteTheDocumentUnlessTheyRefuse) {
  const t_herramienta origin{tipo_normal, 0, contenido_origen, 50};
  const Pincel& tool = PincelDe(origin, false);
  EXPECT_TRUE(tool.PulsarEn(doc, 1, 1, origin).rechazo.empty());
  EXPECT_EQ(doc.Tablero()[1][1].contenido, contenido_origen);
  // A second origin is refused and writes nothing; the drag after the press joins its edit.
  EXPECT_EQ(tool.PulsarEn(doc, 2, 2, origin).rechazo, "There is an Origin cell yet");
  EXPECT_EQ(doc.Tablero()[2][2].contenido, contenido_ninguno);
  const t_herramienta water{tipo_agua, 0, contenido_ninguno, 50};
  PincelDe(water, false).PulsarEn(doc, 3, 0, water);
  PincelDe(water, false).ArrastrarEn(doc, 3, 1, water);
  EXPECT_EQ(doc.Ediciones(), 2u);
  doc.Deshacer();
  EXPECT_EQ(doc.Tablero()[3][0].tipo, tipo_normal);
  EXPECT_EQ(doc.Tablero()[3][1].tipo, tipo_normal);
}
