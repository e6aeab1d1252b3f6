#pragma once
// TCalculoFrenteVivo: the live front computed on a thread of its own. Each request names the
// board as it is now; only the latest one's result comes back, on the owner's thread, so that a
// quick series of edits ends with the front of the last board and never shows an older one.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "frente_vivo.h"

class TCalculoFrenteVivo : public QObject {
  Q_OBJECT

 public:
  explicit TCalculoFrenteVivo(QObject* parent = nullptr);
  // Waits for the computation under way, if any (tens of milliseconds at most on the editor's
  // largest map), its result dropped.
  ~TCalculoFrenteVivo() override;

  // Asks for the front of this board. A request not yet started is replaced; one under way is
  // given up at its first chance, and its result dropped in any case.
  void Pedir(const t_tablero& tablero, std::int32_t num_filas, std::int32_t num_columnas,
             const t_configuracion& configuracion);
  // No result of any request made so far will come.
  void Olvidar();
  // A request is made whose result has not come yet.
  bool Pendiente() const { return entregada != pedida.load(); }

 signals:
  // The front of the board of the latest request.
  void Calculado(const t_frente_vivo& frente);

 private:
  struct t_peticion {
    std::int64_t generacion = 0;
    t_tablero tablero;
    std::int32_t num_filas = 0;
    std::int32_t num_columnas = 0;
    t_configuracion configuracion;
  };
  void Trabajar();

  std::atomic<std::int64_t> pedida{0};  // the latest request's generation
  std::int64_t entregada = 0;           // the latest whose result came (owner's thread only)
  std::mutex cerrojo;
  std::condition_variable aviso;
  std::optional<t_peticion> siguiente;  // under the lock
  bool terminar = false;                // under the lock
  std::thread hilo;
};
