#pragma once
// The dialog layer of the window tests: it records every message, answers file dialogs from a
// script, never runs a modal window (a script acts on it as its user would) and runs jobs
// inline with a stop flag the test controls.

#include <QDialog>
#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "dialogos.h"

class ScriptedDialogs : public Dialogos {
 public:
  void Mensaje(const QString& texto) override { mensajes.push_back(texto); }
  void Error(const QString& texto) override { errores.push_back(texto); }
  std::optional<QString> ElegirAbrir(const QString& titulo, const QString&, const QString&,
                                     bool) override {
    titulos.push_back(titulo);
    return Siguiente();
  }
  std::optional<QString> ElegirGuardar(const QString& titulo, const QString&,
                                       const QString&) override {
    titulos.push_back(titulo);
    return Siguiente();
  }
  void MostrarModal(QDialog& ventana) override {
    ++modales;
    if (al_mostrar) al_mostrar(ventana);
  }
  using Dialogos::EjecutarConProgreso;
  void EjecutarConProgreso(const t_progreso& progreso, const t_trabajo& trabajo) override {
    progresos.push_back(progreso.titulo);
    paradas.push_back(progreso.parada);
    mas_anchos.push_back(progreso.mas_ancho);
    estado = progreso.estado;
    parar_ya_ofrecido.push_back(progreso.parar_ya != nullptr);
    parar_ya_ = progreso.parar_ya;
    trabajo(parar);
    parar_ya_ = nullptr;
    estado = nullptr;
  }
  // "Stop now" clicked, as the display does it: the runs under way end after their iteration
  // and no other starts. Only a display that offers the button can.
  void PararYa() {
    if (parar_ya_ == nullptr) throw std::logic_error("this display offers no \"Stop now\"");
    *parar_ya_ = true;
    parar = true;
  }
  // The question is recorded; the answer is the next scripted one, Discard when none is left,
  // so that flows that never expect the question go on as they did.
  Respuesta PreguntarGuardar(const QString& texto) override {
    preguntas.push_back(texto);
    if (respuestas_pregunta.empty()) return Respuesta::descartar;
    const Respuesta r = respuestas_pregunta.front();
    respuestas_pregunta.pop_front();
    return r;
  }

  // The next scripted choice of several files, else one answer as ElegirAbrir gives it.
  QStringList ElegirVarios(const QString& titulo, const QString& filtro,
                           const QString& extension) override {
    if (respuestas_varias.empty()) return Dialogos::ElegirVarios(titulo, filtro, extension);
    titulos.push_back(titulo);
    const QStringList r = respuestas_varias.front();
    respuestas_varias.pop_front();
    return r;
  }
  // The question with its Discard button's caption, recorded; answered as the plain one.
  Respuesta PreguntarGuardar(const QString& texto, const QString& descartar) override {
    botones_descartar.push_back(descartar);
    return PreguntarGuardar(texto);
  }

  std::optional<QString> Siguiente() {
    if (respuestas.empty()) return std::nullopt;
    const QString r = respuestas.front();
    respuestas.pop_front();
    return r;
  }

  QStringList mensajes, errores, titulos, progresos;
  std::deque<QString> respuestas;
  std::function<void(QDialog&)> al_mostrar;
  int modales = 0;
  std::atomic<bool> parar{false};
  // What each progress display would have offered and been sized for, and the state of the
  // one under way.
  std::vector<t_parada> paradas;
  std::vector<bool> parar_ya_ofrecido;
  QStringList mas_anchos;
  std::function<QString()> estado;
  QStringList preguntas;
  std::deque<Respuesta> respuestas_pregunta;
  std::deque<QStringList> respuestas_varias;
  QStringList botones_descartar;

 private:
  std::atomic<bool>* parar_ya_ = nullptr;
};
