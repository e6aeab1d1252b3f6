// The editor's full redraw of a loaded map, as a user sees it: the window shown (on the
// off-screen platform unless another is asked for), the cells drawn into the map's buffer and
// the map control repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "principal.h"

namespace {

// No one answers: a benchmark never opens a file dialog or a question.
class NoDialogs : public Dialogos {
 public:
  void Mensaje(const QString&) override {}
  void Error(const QString&) override {}
  std::optional<QString> ElegirAbrir(const QString&, const QString&, const QString&,
                                     bool) override {
    return std::nullopt;
  }
  std::optional<QString> ElegirGuardar(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  Respuesta PreguntarGuardar(const QString&) override { return Respuesta::descartar; }
};

// The window over one example map, its settings file in a scratch folder.
struct LoadedWindow {
  QTemporaryDir folder;
  NoDialogs dialogs;
  std::unique_ptr<TfrmMapaGORV> window;

  explicit LoadedWindow(const char* file) {
    window = std::make_unique<TfrmMapaGORV>(
        dialogs, std::filesystem::path(folder.path().toStdString()) / "tuk_GORV.ini");
    window->show();
    loaded = window->CargarMapa(QDir(GORV_EXAMPLES_DIR).filePath(file));
    QApplication::processEvents();
  }
  bool loaded = false;
};

void BM_FullRedraw(benchmark::State& state, const char* file) {
  LoadedWindow w(file);
  if (!w.loaded) {
    state.SkipWithError("the example map was refused");
    return;
  }
  for (auto _ : state) w.window->RedibujarCeldas();
  state.counters["cells"] = double(w.window->FilasMapa()) * w.window->ColumnasMapa();
}
BENCHMARK_CAPTURE(BM_FullRedraw, large45, "large45.mpc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRedraw, hills30, "hills30.mpc")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless by default, as the window tests run.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
