// The live front as a user meets it: "Live Front" checked in the editor (on the off-screen
// platform unless another is asked for), one cell of the fastest route painted through the
// mouse, as a click does, and the time until the new front is shown and its layer repainted.
// On large45 (enemies: the hidden values come from them) and on large45 with its enemies
// removed (the hidden values come from line of sight over the whole map), and on hills30.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "capa_frente_vivo.h"
#include "fichero_mapa.h"
#include "principal.h"
#include "qt_bench.h"
#include "scratch_folder.h"

namespace {

// The example map, as it is or with every enemy taken off, saved in the scratch folder.
std::filesystem::path ExampleMap(const std::string& file, bool without_enemies) {
  t_mapa map = LeerMapa(std::filesystem::path(GORV_EXAMPLES_DIR) / file);
  if (without_enemies)
    for (auto& row : map.tablero)
      for (t_celda& cell : row)
        if (cell.contenido == contenido_enemigo) cell.contenido = contenido_ninguno;
  const std::filesystem::path path =
      std::filesystem::current_path() / ((without_enemies ? "open_" : "") + file);
  EscribirMapa(path, map.tablero, map.num_filas, map.num_columnas);
  return path;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Until the front of the latest board is shown; false if it never came.
bool WaitForTheFront(TfrmMapaGORV& window) {
  if (!window.FrenteVivoPendiente()) return true;
  QEventLoop loop;
  QObject::connect(&window, &TfrmMapaGORV::FrenteVivoMostrado, &loop, &QEventLoop::quit);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  loop.exec();
  return !window.FrenteVivoPendiente();
}

void BM_LiveFrontAfterAnEdit(benchmark::State& state, const char* file, bool without_enemies) {
  QTemporaryDir folder;
  NoDialogs dialogs;
  TfrmMapaGORV window(dialogs, std::filesystem::path(folder.path().toStdString()) / "tuk_GORV.ini");
  window.show();
  if (!window.CargarMapa(QString::fromStdString(ExampleMap(file, without_enemies).string()))) {
    state.SkipWithError("the example map was refused");
    return;
  }
  window.chkModoInfo->setChecked(false);
  window.chkFrenteVivo->setChecked(true);
  if (!WaitForTheFront(window) || window.FrenteVivo().soluciones.empty()) {
    state.SkipWithError("the map has no front");
    return;
  }
  // The middle cell of the fastest route, made an obstacle and forest again by turns.
  const t_camino& fastest = window.FrenteVivo().soluciones.front().camino;
  const t_celda cell = fastest[fastest.size() / 2];
  const QPoint at = window.MapaHEX->ConvertCoords(QPoint(cell.x + 1, cell.y + 1), 0);
  bool obstacle = true;
  double routes = 0;
  for (auto _ : state) {
    (obstacle ? window.rbtnCeldaOBSTACULO : window.rbtnCeldaBosque)->setChecked(true);
    obstacle = !obstacle;
    const auto start = std::chrono::steady_clock::now();
    SendMouse(window.MapaHEX, QEvent::MouseButtonPress, at);
    SendMouse(window.MapaHEX, QEvent::MouseButtonRelease, at);
    if (!WaitForTheFront(window)) {
      state.SkipWithError("the front never came");
      return;
    }
    window.capaFrenteVivo->repaint();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    routes += double(window.FrenteVivo().soluciones.size());
  }
  state.counters["routes"] = benchmark::Counter(routes, benchmark::Counter::kAvgIterations);
  state.counters["cells"] = double(window.FilasMapa()) * window.ColumnasMapa();
}
BENCHMARK_CAPTURE(BM_LiveFrontAfterAnEdit, large45, "large45.mpc", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LiveFrontAfterAnEdit, large45_without_enemies, "large45.mpc", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LiveFrontAfterAnEdit, hills30, "hills30.mpc", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ScratchFolder scratch("gorv-bench-live-");
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunWindowBenchmarks(argc, argv);
}
