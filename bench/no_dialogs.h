#pragma once
// No one answers: a benchmark never opens a file dialog or a question.

#include <optional>

#include "dialogos.h"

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
