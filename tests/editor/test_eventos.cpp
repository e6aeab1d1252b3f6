// Reading an events file, applying and undoing events, and where each replay step lands.
#include <gtest/gtest.h>

#include "errores.h"
#include "eventos.h"
#include "test_support.h"

namespace {

// Builds an event in field order. Here x is a column and y a row, so Evento(1, accion_IE, 3, 4)
// concerns mapa[4][3]. The default -1 is also what LeerEventos leaves for a coordinate that the
// section does not give.
t_evento Evento(std::int32_t iteracion, std::uint8_t accion, std::int32_t xa, std::int32_t ya,
                std::int32_t xs = -1, std::int32_t ys = -1) {
  return {iteracion, accion, xa, ya, xs, ys};
}

// An event whose action could not be read: the iteration is -1 and the action field still holds
// accion_IE, so the action alone cannot tell it from a real insert. The coordinates of the section
// are kept.
t_evento Invalido(std::int32_t xa, std::int32_t ya) {
  return Evento(-1, accion_IE, xa, ya);
}

// Takes the row first, the reverse of an event's x, y order: the cell of an event at 3, 4 is
// Papel(mapa, 4, 3).
std::uint8_t Papel(const t_tablero& mapa, int fila, int columna) {
  return mapa[fila][columna].contenido;
}

}  // namespace

// Of the eight numbered sections, 1, 4, 5 and 8 give an event. A bad iteration drops the section,
// while a bad action keeps it as an invalid event.
TEST(LeerEventos, ReadsTheNumberedSectionsSkippingTheOnesWithoutAnIteration) {
  const FicheroIni ini = FicheroIni::DesdeTexto(
      "[DATOS_EVENTOS]\nNumero_eventos=8\n"
      "[EVENTO_1]\nIteracion=5\nAccion=IE\nXactual=3\nYactual=4\n"
      "[EVENTO_2]\nAccion=DE\nXactual=1\nYactual=1\n"               // no iteration: skipped
      "[EVENTO_3]\nIteracion=-2\nAccion=DE\n"                       // negative: skipped
      "[EVENTO_4]\nIteracion=7\nAccion=ie\nXactual=2\nYactual=2\n"  // lower case: invalid
      "[EVENTO_5]\nIteracion=9\nAccion=ME\nXactual=1\nYactual=2\nXsiguiente=3\nYsiguiente=4\n"
      "[EVENTO_6]\nIteracion=abc\nAccion=IE\n"  // not a number: skipped
      "[EVENTO_07]\nIteracion=11\nAccion=MD\n"  // numbers carry no leading zero
      "[EVENTO_8]\nIteracion=0\nAccion=MD\nXactual=x\n"
      "[EVENTO_9]\nIteracion=12\nAccion=DE\n");  // beyond the count
  const t_lista_eventos eventos = LeerEventos(ini);
  // Fatal on a mismatch, because the loop below uses the same index on esperados, which has
  // exactly four entries.
  ASSERT_EQ(eventos.size(), 4u);
  // The list follows the order of the sections, not of the iterations: 5, -1, 9, 0. The 7 of
  // EVENTO_4 is lost because its action is wrong. Iteration 0 is accepted, and the unreadable
  // Xactual=x of EVENTO_8 becomes -1 without dropping the event.
  const t_evento esperados[] = {Evento(5, accion_IE, 3, 4), Invalido(2, 2),
                                Evento(9, accion_ME, 1, 2, 3, 4), Evento(0, accion_MD, -1, -1)};
  for (std::size_t i = 0; i < eventos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(eventos[i].iteracion, esperados[i].iteracion);
    EXPECT_EQ(eventos[i].accion, esperados[i].accion);
    EXPECT_EQ(eventos[i].xactual, esperados[i].xactual);
    EXPECT_EQ(eventos[i].yactual, esperados[i].yactual);
    EXPECT_EQ(eventos[i].xsiguiente, esperados[i].xsiguiente);
    EXPECT_EQ(eventos[i].ysiguiente, esperados[i].ysiguiente);
  }
  EXPECT_TRUE(EventoValido(eventos[0]));
  EXPECT_FALSE(EventoValido(eventos[1]));
}

TEST(LeerEventos, EveryActionOfTheFileAndNothingElseIsValid) {
  // A rejected text is expected to leave 0 in the action field, so callers must ask EventoValido
  // rather than look at accion.
  const struct {
    const char* texto;
    bool valida;
    std::uint8_t accion;
  } casos[] = {{"IE", true, accion_IE}, {"DE", true, accion_DE}, {"ME", true, accion_ME},
               {"MD", true, accion_MD}, {"md", false, 0},        {"Ie", false, 0},
               {"IEX", false, 0},       {"", false, 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    // The iteration is good in each of these texts, so the action alone decides the validity.
    const auto eventos = LeerEventos(FicheroIni::DesdeTexto(
        std::string("[DATOS_EVENTOS]\nNumero_eventos=1\n[EVENTO_1]\nIteracion=1\nAccion=") +
        caso.texto + "\n"));
    // An unknown action still takes a place in the list, which keeps eventos[0] readable below.
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(EventoValido(eventos[0]), caso.valida);
    EXPECT_EQ(eventos[0].accion, caso.accion);
  }
  // A missing action is as unknown as a wrong one.
  const auto sin_accion = LeerEventos(
      FicheroIni::DesdeTexto("[DATOS_EVENTOS]\nNumero_eventos=1\n[EVENTO_1]\nIteracion=1\n"));
  ASSERT_EQ(sin_accion.size(), 1u);
  EXPECT_FALSE(EventoValido(sin_accion[0]));
}

// With 300 well-formed sections the first 255 are kept and the rest dropped: the last event held
// has iteration 255, not 300.
TEST(LeerEventos, TheListHoldsAtMost255Events) {
  std::string texto = "[DATOS_EVENTOS]\nNumero_eventos=300\n";
  // The iteration repeats the section number, so the value found at the end of the list tells
  // which section it came from.
  for (int k = 1; k <= 300; ++k)
    texto += "[EVENTO_" + std::to_string(k) + "]\nIteracion=" + std::to_string(k) + "\nAccion=IE\n";
  const auto eventos = LeerEventos(FicheroIni::DesdeTexto(texto));
  ASSERT_EQ(eventos.size(), 255u);
  EXPECT_EQ(eventos.back().iteracion, 255);
}

TEST(LeerEventos, AHugeCountReadsOnlyTheSectionsThatCanBeKept) {
  // A corrupt count must not become a loop of two thousand million sections.
  const auto eventos = LeerEventos(FicheroIni::DesdeTexto(
      "[DATOS_EVENTOS]\nNumero_eventos=2147483647\n[EVENTO_2]\nIteracion=4\nAccion=IE\n"));
  // Section 1 does not exist and section 2 is still read, so a gap in the numbering does not end
  // the reading.
  ASSERT_EQ(eventos.size(), 1u);
  EXPECT_EQ(eventos[0].iteracion, 4);
}

TEST(LeerFicheroEventos, AMissingFileHasNoEventsAndAnUnreadableOneIsRefused) {
  ScratchDir dir;
  EXPECT_TRUE(LeerFicheroEventos(dir / "none.eve").empty());
  // The path of the directory itself exists but cannot be read as a file, which is an error and
  // not an empty list.
  EXPECT_THROW(LeerFicheroEventos(dir.path()), ErrorFichero);
  WriteBytes(dir / "one.eve",
             "[DATOS_EVENTOS]\nNumero_eventos=1\n[EVENTO_1]\nIteracion=3\n"
             "Accion=DE\nXactual=1\nYactual=2\n");
  const auto eventos = LeerFicheroEventos(dir / "one.eve");
  ASSERT_EQ(eventos.size(), 1u);
  EXPECT_EQ(eventos[0].accion, accion_DE);
}

// The two moves have different names but share the sign ">", so the sign alone does not tell an
// enemy's move from the target's.
TEST(EventoTextoAccion, NamesAndSignsOfTheActions) {
  const struct {
    std::uint8_t accion;
    const char* texto;
    const char* signo;
  } casos[] = {{accion_IE, "INS_ENE", "+"},
               {accion_DE, "DEL_ENE", "-"},
               {accion_ME, "MOV_ENE", ">"},
               {accion_MD, "MOV_DES", ">"}};
  for (const auto& caso : casos) {
    EXPECT_EQ(TextoAccion(caso.accion), caso.texto);
    EXPECT_EQ(SignoAccion(caso.accion), caso.signo);
  }
}

TEST(AplicarEvento, ChangesOnlyTheRolesOfTheNamedCellsAndUndoReversesThem) {
  // The roles expected in the cells at 3, 4 and 5, 6 after applying and then after undoing.
  // Inserts and deletes ignore the second cell even though the event names one. Undoing writes
  // fixed roles and does not recall the old ones: an undone move leaves the second cell with
  // contenido_ninguno, not with the impact it had.
  const struct {
    t_evento evento;
    std::uint8_t actual_aplicado, siguiente_aplicado;
    std::uint8_t actual_deshecho, siguiente_deshecho;
  } casos[] = {
      {Evento(1, accion_IE, 3, 4, 5, 6), contenido_enemigo, contenido_impacto, contenido_ninguno,
       contenido_impacto},
      {Evento(1, accion_DE, 3, 4, 5, 6), contenido_ninguno, contenido_impacto, contenido_enemigo,
       contenido_impacto},
      {Evento(1, accion_ME, 3, 4, 5, 6), contenido_ninguno, contenido_enemigo, contenido_enemigo,
       contenido_ninguno},
      {Evento(1, accion_MD, 3, 4, 5, 6), contenido_ninguno, contenido_destino, contenido_destino,
       contenido_ninguno},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(int(caso.evento.accion));
    t_tablero mapa = PaintedBoard(8, 8, tipo_bosque, 2);
    // The second cell starts with an impact, so that a write to it by an insert or a delete would
    // show.
    mapa[6][5] = CeldaPintada(6, 5, tipo_normal, 1, contenido_impacto, 40.0);
    const t_tablero antes = mapa;
    AplicarEvento(mapa, caso.evento);
    EXPECT_EQ(Papel(mapa, 4, 3), caso.actual_aplicado);
    EXPECT_EQ(Papel(mapa, 6, 5), caso.siguiente_aplicado);
    DeshacerEvento(mapa, caso.evento);
    EXPECT_EQ(Papel(mapa, 4, 3), caso.actual_deshecho);
    EXPECT_EQ(Papel(mapa, 6, 5), caso.siguiente_deshecho);
    // Every other field, and every other cell, as before.
    mapa[4][3].contenido = antes[4][3].contenido;
    // The two named cells were checked above and may rightly differ from the start: an undone
    // delete leaves an enemy at 3, 4 where there was none. Copying their old roles back lets the
    // loop compare the whole board without exceptions.
    mapa[6][5].contenido = antes[6][5].contenido;
    for (int f = 0; f < 8; ++f)
      for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(mapa[f][c].tipo, antes[f][c].tipo);
        EXPECT_EQ(mapa[f][c].altura, antes[f][c].altura);
        EXPECT_EQ(mapa[f][c].letalidad, antes[f][c].letalidad);
        EXPECT_EQ(mapa[f][c].contenido, antes[f][c].contenido);
      }
  }
}

TEST(AplicarEvento, EventsOffTheBoardAndInvalidOnesLeaveTheBoardAlone) {
  // On an 8 x 8 board the coordinates run from 0 to 7, so 8 is the first one outside. A move needs
  // both ends on the board: with 2, 2 to 8, 2 nothing is written, not even at the end that is
  // inside.
  const t_evento casos[] = {
      Evento(1, accion_IE, -1, -1),
      Evento(1, accion_IE, 8, 0),
      Evento(1, accion_DE, 0, 8),
      Evento(1, accion_ME, 2, 2, 8, 2),
      Evento(1, accion_MD, 2, 2, 2, -1),
      Evento(1, accion_ME, -1, 2, 3, 3),
      Invalido(2, 2),
  };
  for (const t_evento& evento : casos) {
    SCOPED_TRACE(::testing::Message()
                 << int(evento.accion) << " " << evento.xactual << "," << evento.yactual);
    t_tablero mapa = PaintedBoard(8, 8);
    // The cell that two of the moves leave from and that the invalid event names, so a move
    // applied by halves would erase this enemy.
    mapa[2][2].contenido = contenido_enemigo;
    AplicarEvento(mapa, evento);
    EXPECT_EQ(Papel(mapa, 2, 2), contenido_enemigo);
    DeshacerEvento(mapa, evento);
    EXPECT_EQ(Papel(mapa, 2, 2), contenido_enemigo);
    // Counting the roles of the whole board also catches a stray write elsewhere, such as an enemy
    // at 3, 3 from the move that starts at -1, 2.
    int roles = 0;
    for (const auto& fila : mapa)
      for (const t_celda& celda : fila) roles += celda.contenido != contenido_ninguno;
    EXPECT_EQ(roles, 1);
  }
}

TEST(PasosEventos, ASingleEventIsTheLastOneAndTheEndsAreRefused) {
  t_tablero mapa = PaintedBoard(6, 6);
  const t_lista_eventos eventos = {Evento(5, accion_IE, 3, 4)};
  // The index of the current event; -1 stands for the initial map, before the first event.
  std::int32_t actual = -1;

  t_paso_eventos paso = Retroceder(mapa, eventos, actual);
  EXPECT_EQ(paso.mensaje, "No hay eventos anteriores");
  EXPECT_FALSE(paso.mostrar || paso.reiniciar);

  paso = Avanzar(mapa, eventos, actual);
  EXPECT_EQ(actual, 0);
  EXPECT_TRUE(paso.mostrar && paso.mensaje.empty());
  // The last event is labelled "F" instead of its index, and with a single event the first is also
  // the last.
  EXPECT_EQ(paso.num_evento, "F");
  EXPECT_EQ(Papel(mapa, 4, 3), contenido_enemigo);

  paso = Avanzar(mapa, eventos, actual);
  EXPECT_EQ(paso.mensaje, "No hay eventos posteriores");
  EXPECT_FALSE(paso.mostrar);
  paso = IrAlFinal(mapa, eventos, actual);
  EXPECT_EQ(paso.mensaje, "Ya estamos en el mapa final");
  EXPECT_FALSE(paso.mostrar);
  EXPECT_EQ(actual, 0);

  // Back from the first event means the initial map, which the window reloads.
  paso = Retroceder(mapa, eventos, actual);
  EXPECT_TRUE(paso.reiniciar && !paso.mostrar && paso.mensaje.empty());
}

TEST(PasosEventos, AnEmptyListHasNothingBeforeOrAfter) {
  t_tablero mapa = PaintedBoard(3, 3);
  std::int32_t actual = -1;
  // With no events, -1 is the start and the end at once, so each step gives its end message and
  // leaves the index alone.
  EXPECT_EQ(Avanzar(mapa, {}, actual).mensaje, "No hay eventos posteriores");
  EXPECT_EQ(IrAlFinal(mapa, {}, actual).mensaje, "Ya estamos en el mapa final");
  EXPECT_EQ(Retroceder(mapa, {}, actual).mensaje, "No hay eventos anteriores");
  EXPECT_EQ(actual, -1);
}

TEST(PasosEventos, SteppingBackUndoesTheCurrentEventAndAppliesThePreviousOneAgain) {
  t_tablero mapa = PaintedBoard(8, 8);
  // An enemy appears, then moves away from where it appeared and back over it.
  const t_lista_eventos eventos = {Evento(1, accion_IE, 3, 4), Evento(2, accion_ME, 3, 4, 5, 6),
                                   Evento(3, accion_MD, 0, 0, 1, 1)};
  // The target must be there beforehand, or finding 0, 0 without a role after the last move would
  // prove nothing.
  mapa[0][0].contenido = contenido_destino;
  std::int32_t actual = -1;
  // The label is the index counted from 0, so the first of the three events shows "0".
  EXPECT_EQ(Avanzar(mapa, eventos, actual).num_evento, "0");
  EXPECT_EQ(Avanzar(mapa, eventos, actual).num_evento, "1");
  EXPECT_EQ(Papel(mapa, 4, 3), contenido_ninguno);
  EXPECT_EQ(Papel(mapa, 6, 5), contenido_enemigo);

  // From index 1, undoing the move puts the enemy back at 3, 4 and clears 5, 6. The insert of
  // event 0 then writes the same enemy again.
  const t_paso_eventos paso = Retroceder(mapa, eventos, actual);
  EXPECT_EQ(actual, 0);
  EXPECT_TRUE(paso.mostrar);
  EXPECT_EQ(paso.num_evento, "0");
  EXPECT_EQ(Papel(mapa, 4, 3), contenido_enemigo);
  EXPECT_EQ(Papel(mapa, 6, 5), contenido_ninguno);

  // Applies events 1 and 2 in one call and reports a single step, that of the last event.
  const t_paso_eventos fin = IrAlFinal(mapa, eventos, actual);
  EXPECT_EQ(actual, 2);
  EXPECT_EQ(fin.num_evento, "F");
  EXPECT_TRUE(fin.mostrar && fin.mensaje.empty());
  EXPECT_EQ(Papel(mapa, 6, 5), contenido_enemigo);
  EXPECT_EQ(Papel(mapa, 0, 0), contenido_ninguno);
  EXPECT_EQ(Papel(mapa, 1, 1), contenido_destino);
}

TEST(PasosEventos, AnInvalidEventStopsTheStepsAndIsNeverAppliedOrUndone) {
  t_tablero mapa = PaintedBoard(8, 8);
  // The invalid event names an enemy cell: undoing it as an insert would erase that enemy.
  mapa[2][2].contenido = contenido_enemigo;
  const t_lista_eventos eventos = {Evento(1, accion_IE, 1, 1), Invalido(2, 2),
                                   Evento(3, accion_IE, 5, 5)};
  std::int32_t actual = -1;

  // ">|" applies up to the invalid event and stays on the last one it applied.
  t_paso_eventos paso = IrAlFinal(mapa, eventos, actual);
  // The text is written out once here; the later checks use the constant, so together they fix its
  // wording.
  EXPECT_EQ(paso.mensaje, "El Evento tiene asociada una acci\u00f3n incorrecta");
  EXPECT_EQ(actual, 0);
  // A message and something to show can come together: event 0 was applied before the invalid one
  // stopped the run.
  EXPECT_TRUE(paso.mostrar);
  EXPECT_EQ(paso.num_evento, "0");
  EXPECT_EQ(Papel(mapa, 1, 1), contenido_enemigo);
  EXPECT_EQ(Papel(mapa, 5, 5), contenido_ninguno);
  // Nothing more can be applied by ">|" from there: nothing to show again.
  paso = IrAlFinal(mapa, eventos, actual);
  EXPECT_EQ(paso.mensaje, mensaje_accion_incorrecta);
  EXPECT_FALSE(paso.mostrar);
  EXPECT_EQ(actual, 0);

  // ">>" lands on the invalid event without applying it, and the next ">>" goes past it.
  paso = Avanzar(mapa, eventos, actual);
  EXPECT_EQ(paso.mensaje, mensaje_accion_incorrecta);
  EXPECT_FALSE(paso.mostrar);
  // The index moves although the board does not, so the current event is not necessarily one that
  // was applied.
  EXPECT_EQ(actual, 1);
  EXPECT_EQ(Avanzar(mapa, eventos, actual).num_evento, "F");
  EXPECT_EQ(Papel(mapa, 5, 5), contenido_enemigo);

  // "<<" onto the invalid event stops there; the next "<<" leaves its cell alone.
  paso = Retroceder(mapa, eventos, actual);
  EXPECT_EQ(paso.mensaje, mensaje_accion_incorrecta);
  EXPECT_EQ(actual, 1);
  // Event 2 was undone before the step stopped on event 1.
  EXPECT_EQ(Papel(mapa, 5, 5), contenido_ninguno);
  paso = Retroceder(mapa, eventos, actual);
  EXPECT_EQ(actual, 0);
  EXPECT_EQ(paso.num_evento, "0");
  // Event 1 is left without being undone, and event 0 is applied again, so both enemies stand.
  EXPECT_EQ(Papel(mapa, 2, 2), contenido_enemigo);
  EXPECT_EQ(Papel(mapa, 1, 1), contenido_enemigo);
}
