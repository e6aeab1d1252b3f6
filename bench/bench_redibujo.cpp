// The editor's full redraw of a loaded map, as a user sees it: the window shown (on the
// off-screen platform unless another is asked for), the cells drawn into the map's buffer and
// the map control repainted. Each map once on a screen of device pixel ratio 1 and once on one
// of ratio 2, as a high-DPI screen has: the off-screen platform is given two such screens.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "principal.h"
#include "qt_bench.h"
#include "scratch_folder.h"

namespace {

// The window over one example map, its settings file in a scratch folder.
struct LoadedWindow {
  QTemporaryDir folder;
  NoDialogs dialogs;
  std::unique_ptr<TfrmMapaGORV> window;

  LoadedWindow(const char* file, QScreen* screen) {
    window = std::make_unique<TfrmMapaGORV>(
        dialogs, std::filesystem::path(folder.path().toStdString()) / "tuk_GORV.ini");
    window->setScreen(screen);
    window->move(screen->geometry().topLeft());
    window->show();
    loaded = window->CargarMapa(QDir(GORV_EXAMPLES_DIR).filePath(file));
    QApplication::processEvents();
  }
  bool loaded = false;
};

QScreen* ScreenOfRatio(qreal ratio) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->devicePixelRatio() == ratio) return screen;
  return nullptr;
}

void BM_FullRedraw(benchmark::State& state, const char* file, int ratio) {
  QScreen* screen = ScreenOfRatio(ratio);
  if (screen == nullptr) {
    state.SkipWithError("no screen has this device pixel ratio");
    return;
  }
  LoadedWindow w(file, screen);
  if (!w.loaded) {
    state.SkipWithError("the example map was refused");
    return;
  }
  if (w.window->MapaHEX->Buffer().devicePixelRatio() != ratio) {
    state.SkipWithError("the map was not drawn at the screen's ratio");
    return;
  }
  for (auto _ : state) w.window->RedibujarCeldas();
  state.counters["cells"] = double(w.window->FilasMapa()) * w.window->ColumnasMapa();
}
BENCHMARK_CAPTURE(BM_FullRedraw, large45, "large45.mpc", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRedraw, large45_ratio2, "large45.mpc", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRedraw, hills30, "hills30.mpc", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRedraw, hills30_ratio2, "hills30.mpc", 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless by default, as the window tests run, with a screen of ratio 1 and one of ratio 2
  // side by side; the maps are shown on the one each case asks for.
  ScratchFolder scratch("gorv-bench-redraw-");
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    const auto config = scratch.path() / "screens.json";
    std::ofstream(config) << R"({"screens": [)"
                          << R"({"name": "one", "x": 0, "y": 0, "width": 4000, "height": 4000},)"
                          << R"({"name": "two", "x": 4000, "y": 0, "width": 4000, "height": 4000})"
                          << "]}";
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray(config.string().c_str()));
    qputenv("QT_SCREEN_SCALE_FACTORS", "one=1;two=2");
  }
  return RunWindowBenchmarks(argc, argv);
}
