#pragma once
// What the window benchmarks share: dialogs no one answers, and their main.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <optional>

#include "dialogos.h"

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

// Runs the benchmarks the command line names inside a QApplication; the platform is chosen by
// the caller beforehand.
inline int RunWindowBenchmarks(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
