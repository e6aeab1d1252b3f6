// The editor's attack-zone templates and map analysis tools, driven headless through the
// window: the dialogs are scripted, the board and the map control's recorded styles read back.
#include <QDir>
#include <QtTest>
#include <fstream>
#include <memory>

#include "fichero_mapa.h"
#include "principal.h"
#include "scripted_dialogs.h"
#include "template_board.h"
#include "test_support.h"
#include "ventana_en_prueba.h"

namespace {

// Takes a zero-based board row and column, while ConvertCoords wants the control's one-based
// (column, row), so both the base and the order change here. Pulsar(mapa, 5, 4) clicks control
// cell (5, 6), which is board cell [5][4].
void Pulsar(THexMap* mapa, int fila, int columna) {
  QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier,
                    mapa->ConvertCoords(QPoint(columna + 1, fila + 1), 0));
}

// Reads the recorded styles, not pixels, over the control's one-based cells. Both brush and colour
// must match, so a cell hatched in another colour is not counted.
int CeldasConEstilo(THexMap* mapa, std::uint8_t brocha, TColor color) {
  int n = 0;
  for (int c = 1; c <= mapa->HexColumns(); ++c)
    for (int r = 1; r <= mapa->HexRows(); ++r) {
      const TCellStyle e = mapa->GetCellStyle(c, r);
      // The comparison binds tighter than +=, so each cell adds 0 or 1.
      n += e.BrushStyle == brocha && e.FillColor == color;
    }
  return n;
}

QString Nombre(const QWidget* w) {
  return QString("%1 at %2,%3").arg(w->metaObject()->className()).arg(w->x()).arg(w->y());
}

}  // namespace

class TestHerramientas : public VentanaEnPrueba {
  Q_OBJECT

  QString Fichero(const std::string& nombre) const {
    return QString::fromStdString((*dir / nombre).string());
  }
  // A template file offered to the next file dialog; "Mark Attacking Area" checked.
  void MarcarConPlantilla(const t_tablero& plantilla, const std::string& nombre = "t.mpc") {
    // The sizes come from the template itself, so it needs at least one row.
    EscribirMapa(*dir / nombre, plantilla, std::int32_t(plantilla.size()),
                 std::int32_t(plantilla[0].size()));
    // The answer must be queued before the box is checked: checking it opens the file dialog at
    // once, and a dialog with no answer queued counts as cancelled. The box must also be unchecked
    // beforehand, since setChecked signals only a change.
    dialogos->respuestas.push_back(Fichero(nombre));
    ventana->chkMarcarZonaAtaque->setChecked(true);
  }
  // The editor's board replaced by `tablero`, through a saved and loaded map, editable again.
  void Tablero(const t_tablero& tablero) {
    EscribirMapa(*dir / "m.mpc", tablero, std::int32_t(tablero.size()),
                 std::int32_t(tablero[0].size()));
    QVERIFY(ventana->CargarMapa(Fichero("m.mpc")));
    ventana->chkModoInfo->setChecked(false);
    // Lets a test compare the whole message list after its next action. It also drops what a
    // template load said, so check that before calling Tablero.
    dialogos->mensajes.clear();
  }
  // Builds a second window over the same dialogs and folder, to pick up an ini file written after
  // init. Call it before Tablero, because the board goes with the old window.
  void Ventana() { ventana = std::make_unique<TfrmMapaGORV>(*dialogos, *dir / "tuk_GORV.ini"); }

 private slots:
  // QtTest runs init before and cleanup after every test slot, so no test sees another's board,
  // template or messages.
  void init() { Abrir(); }
  void cleanup() { Cerrar(); }

  void templateControlsSitInTheBattleUnitsGroupWithoutOverlap() {
    QCOMPARE(ventana->chkMarcarZonaAtaque->text(), QString("Mark Attacking Area"));
    QCOMPARE(ventana->chkMarcarZonaAtaque->parentWidget(), ventana->grbxUnidadesBatalla);
    QCOMPARE(ventana->grbxDireccionEnemigo->parentWidget(), ventana->grbxUnidadesBatalla);
    QVERIFY(!ventana->chkMarcarZonaAtaque->isChecked());
    // Siblings in the window and in the group never overlap.
    for (QWidget* padre :
         {static_cast<QWidget*>(ventana.get()), static_cast<QWidget*>(ventana->AreaCliente),
          static_cast<QWidget*>(ventana->grbxUnidadesBatalla),
          static_cast<QWidget*>(ventana->grbxDireccionEnemigo)}) {
      QList<QWidget*> hijos;
      // isHidden tells a widget's own state, not that of its ancestors, so the filter works
      // whether or not the window is shown.
      for (QWidget* w : padre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) hijos.push_back(w);
      for (int i = 0; i < hijos.size(); ++i)
        for (int j = i + 1; j < hijos.size(); ++j)
          QVERIFY2(!hijos[i]->geometry().intersects(hijos[j]->geometry()),
                   qPrintable(Nombre(hijos[i]) + " / " + Nombre(hijos[j])));
      // A child's geometry and its parent's rect() are both in the parent's coordinates, so they
      // compare directly.
      for (QWidget* w : hijos) QVERIFY(padre->rect().contains(w->geometry()));
    }
  }

  void aLoadedTemplateIsStampedAroundEachPlacedEnemy() {
    MarcarConPlantilla(PlantillaTresPorTres());
    QCOMPARE(dialogos->titulos,
             QStringList{"Select a Template Attack Zone File (South Front) to Load"});
    QCOMPARE(dialogos->mensajes, QStringList{"Template Loaded Correctly"});
    QVERIFY(ventana->grbxDireccionEnemigo->isEnabled());
    t_tablero tablero = PaintedBoard(30, 30);
    // An obstacle right above the enemy, inside the zone, must stay as it is; the origin right
    // below it must be overwritten.
    tablero[4][4] = CeldaPintada(4, 4, tipo_obstaculo, 0);
    tablero[6][4] = CeldaPintada(6, 4, tipo_normal, 0, contenido_origen);
    // The board is loaded after the template, so this also checks that loading a map keeps the
    // template.
    Tablero(tablero);
    ventana->rbtnSituacionEnemigo->setChecked(true);
    QVERIFY(ventana->rbtn_dir_S->isChecked());
    Pulsar(ventana->MapaHEX, 5, 4);
    const t_tablero& mapa = ventana->Mapa();
    QCOMPARE(int(mapa[5][4].contenido), int(contenido_enemigo));
    // The template's odd enemy column at an even board column: its side columns go a row up.
    for (auto [r, c] : {std::pair{3, 3}, {4, 3}, {5, 3}, {3, 5}, {4, 5}, {5, 5}, {6, 4}}) {
      QCOMPARE(int(mapa[r][c].contenido), int(contenido_impacto));
      QCOMPARE(mapa[r][c].letalidad, 60.0);
      QCOMPARE(ventana->MapaHEX->GetCellStyle(c + 1, r + 1).FillColor, TColor(0x393CFC));
    }
    // Without the shift the left column would cover rows 4 to 6 and reach this cell; with it, it
    // covers rows 3 to 5.
    QCOMPARE(int(mapa[6][3].contenido), int(contenido_ninguno));
    QCOMPARE(int(mapa[4][4].tipo), int(tipo_obstaculo));
    QCOMPARE(int(mapa[4][4].contenido), int(contenido_ninguno));
    QCOMPARE(ventana->MapaHEX->GetCellStyle(5, 6).PenWidth, 4);  // the enemy's outline on top
    // Other tools and drags never stamp.
    ventana->rbtnLetalidad->setChecked(true);
    // [14][15] lies right above the clicked cell, where an enemy placed with this template would
    // leave an impact.
    Pulsar(ventana->MapaHEX, 15, 15);
    QCOMPARE(int(mapa[14][15].contenido), int(contenido_ninguno));
  }

  void stampingClipsAtTheEdge() {
    MarcarConPlantilla(PlantillaTresPorTres());
    Tablero(PaintedBoard(30, 30));
    ventana->rbtnSituacionEnemigo->setChecked(true);
    Pulsar(ventana->MapaHEX, 0, 0);
    int impactos = 0;
    for (const auto& fila : ventana->Mapa())
      for (const t_celda& c : fila) impactos += c.contenido == contenido_impacto;
    // Column 0 is even, so the side column covers rows -2, -1 and 0, of which only [0][1] is on
    // the board. The enemy's own column gives rows -1 and 1, of which only [1][0] is.
    QCOMPARE(impactos, 2);
    QCOMPARE(int(ventana->Mapa()[1][0].contenido), int(contenido_impacto));
    QCOMPARE(int(ventana->Mapa()[0][1].contenido), int(contenido_impacto));
  }

  void frontButtonsTurnTheTemplateAndSituationGoesBackSouth() {
    t_tablero t = PaintedBoard(5, 5);
    t[0][2] = CeldaPintada(0, 2, tipo_normal, 0, contenido_enemigo);
    t[1][2] = CeldaPintada(1, 2, tipo_normal, 0, contenido_impacto, 40);
    MarcarConPlantilla(t);
    ventana->rbtn_dir_N->setChecked(true);
    // North is a half turn of the 5 x 5 template: row r becomes 4 - r, so the enemy goes from row
    // 0 to 4 and the impact from row 1 to 3, both staying in column 2.
    QCOMPARE(ventana->PlantillaAtaque().fila_enemigo, 4);
    QCOMPARE(ventana->PlantillaAtaque().plantilla[3][2].letalidad, 40.0);
    ventana->rbtn_dir_NE->setChecked(true);  // no handler: the template stays turned
    QCOMPARE(ventana->PlantillaAtaque().fila_enemigo, 4);
    ventana->rbtnSituacionEnemigo->setChecked(true);
    QVERIFY(ventana->rbtn_dir_S->isChecked());
    // Going back south restores the template as loaded, so the south-east turn below starts from
    // there and not from the north one.
    QCOMPARE(ventana->PlantillaAtaque().fila_enemigo, 0);
    ventana->rbtn_dir_SE->setChecked(true);
    QCOMPARE(ventana->PlantillaAtaque().fila_enemigo, 1);
    QCOMPARE(ventana->PlantillaAtaque().plantilla[2][2].letalidad, 40.0);
  }

  void aTemplateWithoutEnemyIsRefusedAndTheFeatureSwitchedOff() {
    MarcarConPlantilla(PaintedBoard(3, 3));
    QCOMPARE(dialogos->mensajes, QStringList{"Bad Template. No enemy position is defined"});
    QVERIFY(!ventana->chkMarcarZonaAtaque->isChecked());
    QVERIFY(!ventana->grbxDireccionEnemigo->isEnabled());
    // A row of -1 means there is no usable template; placing an enemy then marks only its own
    // cell.
    QCOMPARE(ventana->PlantillaAtaque().fila_enemigo, -1);
    Tablero(PaintedBoard(30, 30));
    ventana->rbtnSituacionEnemigo->setChecked(true);
    Pulsar(ventana->MapaHEX, 5, 5);
    QCOMPARE(int(ventana->Mapa()[4][5].contenido), int(contenido_ninguno));
  }

  void cancelKeepsTheBoxCheckedAndAnUnreadableFileChangesNothing() {
    MarcarConPlantilla(PlantillaTresPorTres());
    // Unchecked first, so that checking it again is a change and asks for a file. No answer is
    // queued, so that dialog is cancelled.
    ventana->chkMarcarZonaAtaque->setChecked(false);
    QVERIFY(!ventana->grbxDireccionEnemigo->isEnabled());
    ventana->chkMarcarZonaAtaque->setChecked(true);  // cancelled
    QVERIFY(ventana->chkMarcarZonaAtaque->isChecked());
    QCOMPARE(ventana->PlantillaAtaque().fila_enemigo, 1);

    ventana->chkMarcarZonaAtaque->setChecked(false);
    WriteBytes(*dir / "broken.mpc", std::string(20, '\0'));
    dialogos->respuestas.push_back(Fichero("broken.mpc"));
    ventana->chkMarcarZonaAtaque->setChecked(true);
    QCOMPARE(dialogos->errores.size(), 1);
    QVERIFY(dialogos->errores[0].contains(Fichero("broken.mpc")));
    // The failure goes to errores alone; the one message is still that of the first, good load.
    QCOMPARE(dialogos->mensajes, QStringList{"Template Loaded Correctly"});
    QCOMPARE(ventana->PlantillaAtaque().filas_plantilla, 3);
    QCOMPARE(ventana->PlantillaAtaque().fila_enemigo, 1);
    QVERIFY(ventana->chkMarcarZonaAtaque->isChecked());
    // The kept template is still stamped.
    Tablero(PaintedBoard(30, 30));
    ventana->rbtnSituacionEnemigo->setChecked(true);
    Pulsar(ventana->MapaHEX, 5, 5);
    QCOMPARE(int(ventana->Mapa()[4][5].contenido), int(contenido_impacto));
  }

  void hiddenCellsNeedAnEnemyAndMarkNothingWhenAllIsSeen() {
    Tablero(PaintedBoard(10, 10));
    ventana->btnMarcarVOEnemigos->click();
    QCOMPARE(dialogos->mensajes, QStringList{"There is no Enemy in the Map"});
    t_tablero t = PaintedBoard(10, 10);
    // On a 10 x 10 board no cell is as far as 18 cells from [5][5], so distance hides nothing
    // here.
    t[5][5] = CeldaPintada(5, 5, tipo_normal, 0, contenido_enemigo);
    Tablero(t);
    ventana->btnMarcarVOEnemigos->click();
    QCOMPARE(CeldasConEstilo(ventana->MapaHEX, bsDiagCross, color_negro), 0);
    QCOMPARE(dialogos->mensajes,
             QStringList{"Hidden Cells (to all enemies) marked. Adquisition Distance = 18 cells"});
  }

  void hiddenCellsAreHatchedKeepingTheirOutline() {
    t_tablero t = PaintedBoard(10, 10);
    t[5][5] = CeldaPintada(5, 5, tipo_normal, 0, contenido_enemigo);
    // Forests in two corners: never seen, and nothing lies behind them.
    t[9][9] = CeldaPintada(9, 9, tipo_bosque, 0);
    t[0][0] = CeldaPintada(0, 0, tipo_bosque, 0, contenido_origen);
    Tablero(t);
    ventana->btnMarcarVOEnemigos->click();
    QCOMPARE(CeldasConEstilo(ventana->MapaHEX, bsDiagCross, color_negro), 2);
    // Control cell (1, 1) is board cell [0][0], the origin: the hatch replaces its fill, but its
    // black outline of width 4 must remain.
    const TCellStyle origen = ventana->MapaHEX->GetCellStyle(1, 1);
    QCOMPARE(int(origen.BrushStyle), int(bsDiagCross));
    QCOMPARE(origen.PenColor, TColor(color_negro));
    QCOMPARE(origen.PenWidth, 4);
    ventana->btnLimpiarMarcasMapa->click();
    QCOMPARE(CeldasConEstilo(ventana->MapaHEX, bsDiagCross, color_negro), 0);
  }

  void acquisitionAreaOfRadiusTwoMarks18CellsAndItsCornerFewer() {
    // The temporary stream closes at the end of this statement, so the file is complete when
    // Ventana() builds the window that reads it.
    std::ofstream(*dir / "tuk_GORV.ini") << "[Unit]\nAdquisition_Capability=2\n"
                                            "[Enemy]\nAdquisition_Capability=1\n";
    Ventana();
    t_tablero t = PaintedBoard(30, 30);
    t[10][10] = CeldaPintada(10, 10, tipo_normal, 0, contenido_origen);
    Tablero(t);
    const TCellStyle antes = ventana->MapaHEX->GetCellStyle(11, 11);
    ventana->btnMostrarAreaCA->click();
    // The ring at distance 1 has 6 cells and the one at distance 2 has 12, which makes 18. The
    // origin itself is not marked, as the comparison with its earlier style shows.
    QCOMPARE(CeldasConEstilo(ventana->MapaHEX, bsCross, color_amarillo), 18);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(11, 11), antes);
    QCOMPARE(ventana->MapaHEX->GetCellStyle(12, 11).PenColor, TColor(color_gris));
    QCOMPARE(dialogos->mensajes, QStringList{"Adquisition Capability Areas Marked:\n"
                                             "Unit AC = 2 cells\nEnemy AC = 1 cells"});

    // In the corner only the cells on the board; an enemy's area covers the unit's.
    t = PaintedBoard(30, 30);
    t[0][0] = CeldaPintada(0, 0, tipo_normal, 0, contenido_origen);
    t[0][2] = CeldaPintada(0, 2, tipo_normal, 0, contenido_enemigo);
    Tablero(t);
    ventana->btnMostrarAreaCA->click();
    // The origin's 6 cells on the board hold the enemy; of the enemy's 3 neighbours on the
    // board, 2 were the origin's.
    QCOMPARE(CeldasConEstilo(ventana->MapaHEX, bsCross, color_rojo), 3);
    // The shared cells [0][1] and [1][2] turn red. Yellow stays on [1][0], [2][0], [1][1] and on
    // the enemy's own cell [0][2], which its own area leaves out.
    QCOMPARE(CeldasConEstilo(ventana->MapaHEX, bsCross, color_amarillo), 6 - 2);
  }

  void steepBordersAreDrawnOnBothCells() {
    struct t_caso {
      int altura;
      bool marcado;
    };
    // The two heights lie on either side of the limit: a difference of 3 is marked, one of exactly
    // 2 is not. Tablero loads a new map for each case, so the first one's marks do not reach the
    // second.
    for (const t_caso k : {t_caso{3, true}, t_caso{2, false}}) {
      t_tablero t = PaintedBoard(10, 10);
      t[4][4].altura = k.altura;
      Tablero(t);
      // The midpoint of the border between [4][4] and [4][5], its lower-right neighbour.
      const QPoint a = ventana->MapaHEX->ConvertCoords(QPoint(5, 5), 0);
      const QPoint b = ventana->MapaHEX->ConvertCoords(QPoint(6, 5), 0);
      const QPoint medio = (a + b) / 2;
      ventana->btnMarcarObstaculosNat->click();
      // Read from the control's buffer because the marks are drawn over the picture; the recorded
      // cell styles would not tell which border was drawn.
      const QColor pixel = ventana->MapaHEX->Buffer().pixelColor(medio);
      QCOMPARE(pixel == QColor(Qt::black), k.marcado);
      // The message comes even when no border was steep enough to mark.
      QCOMPARE(dialogos->mensajes, QStringList{"Natural Obstacles (Height Difference > 2) Marked"});
    }
  }

  void theTestToolsAreHiddenAndAnswer() {
    QVERIFY(ventana->btnVisibilidad->isHidden());
    QVERIFY(ventana->btnVisibilidadZona->isHidden());
    QVERIFY(ventana->btnActualizarValoresMapa->isHidden());
    // click() works on a hidden button as long as it is enabled, so the tools can be driven
    // without showing them.
    ventana->btnVisibilidadZona->click();
    ventana->btnVisibilidad->click();
    QCOMPARE(dialogos->mensajes, QStringList(2, "You must define an Origin and Destination cells"));
    dialogos->mensajes.clear();
    t_tablero t = PaintedBoard(10, 10);
    t[2][2] = CeldaPintada(2, 2, tipo_normal, 0, contenido_origen);
    t[2][5] = CeldaPintada(2, 5, tipo_normal, 0, contenido_destino);
    // A value the update must replace, so that the last check cannot pass on what was loaded.
    t[3][3].d0 = 9.0;
    Tablero(t);
    ventana->btnVisibilidad->click();
    ventana->btnVisibilidadZona->click();
    ventana->btnActualizarValoresMapa->click();
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE(dialogos->mensajes,
             (QStringList{"Visible Cell", "Visible Average: 1  Hidden Average: 0", "Map Updated"}));
    // The expected value is 0.1 rounded to float and then widened. It differs from the double 0.1
    // by more than QCOMPARE's tolerance, so a plain 0.1 would fail here.
    QCOMPARE(ventana->Mapa()[3][3].d0, double(0.1f));
  }
};

// Supplies main with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHerramientas)
#include "test_herramientas.moc"
