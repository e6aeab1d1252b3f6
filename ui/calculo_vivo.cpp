/*
 * Runs front computations on one worker thread and hands back only the newest result. Pedir leaves
 * a numbered request in a single slot, Trabajar takes it and computes, and a queued call brings
 * the front to the owner's thread, where Calculado is emitted. Raising the number in pedida makes
 * all earlier work stale.
 */
#include "calculo_vivo.h"

#include <exception>

TCalculoFrenteVivo::TCalculoFrenteVivo(QObject* parent) : QObject(parent) {}

TCalculoFrenteVivo::~TCalculoFrenteVivo() {
  {
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    terminar = true;
    siguiente.reset();
  }
  pedida.fetch_add(1);  // so that a search not yet begun is given up
  aviso.notify_all();
  if (hilo.joinable()) hilo.join();
}

void TCalculoFrenteVivo::Pedir(const t_tablero& tablero, std::int32_t num_filas,
                               std::int32_t num_columnas, const t_configuracion& configuracion) {
  const std::int64_t generacion = pedida.load() + 1;
  {
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    siguiente = t_peticion{generacion, tablero, num_filas, num_columnas, configuracion};
    // Stored under the lock, so the worker cannot take this request while pedida still holds the
    // old number and drop it as stale.
    pedida.store(generacion);
  }
  aviso.notify_one();
  // The thread starts with the first request; it finds the filled slot without needing the
  // notification above.
  if (!hilo.joinable()) hilo = std::thread([this] { Trabajar(); });
}

void TCalculoFrenteVivo::Olvidar() {
  {
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    siguiente.reset();
  }
  // From 4, both numbers become 5, so nothing is pending and result 4 fails its check.
  entregada = pedida.fetch_add(1) + 1;
}

void TCalculoFrenteVivo::Trabajar() {
  for (;;) {
    t_peticion peticion;
    {
      std::unique_lock<std::mutex> bloqueo(cerrojo);
      aviso.wait(bloqueo, [this] { return terminar || siguiente.has_value(); });
      if (terminar) return;
      peticion = std::move(*siguiente);
      siguiente.reset();
    }
    const std::int64_t generacion = peticion.generacion;
    t_frente_vivo frente;
    try {
      frente = CalcularFrenteVivo(peticion.tablero, peticion.num_filas, peticion.num_columnas,
                                  peticion.configuracion,
                                  [this, generacion] { return pedida.load() != generacion; });
    } catch (const std::exception& error) {
      // A failure is delivered as a front with only its reason set, so the request still stops
      // being pending.
      frente = {};
      frente.motivo = error.what();
    }
    if (frente.abandonado || pedida.load() != generacion) continue;
    // Checked again on the owner's thread: a newer request may come while this one travels.
    QMetaObject::invokeMethod(
        this,
        [this, generacion, frente = std::move(frente)] {
          if (generacion != pedida.load()) return;
          entregada = generacion;
          emit Calculado(frente);
        },
        Qt::QueuedConnection);
  }
}
