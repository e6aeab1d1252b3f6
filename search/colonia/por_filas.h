#pragma once
// Work over a board's rows spread over threads. Each row's values depend on the board alone,
// so neither the bands nor the threads change a bit of them.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "estado_gorv.h"
#include "registros_celda.h"

// Rows go out in bands of this many to whichever thread asks next.
inline constexpr std::int32_t filas_por_tramo = 4;

// Calls the worker that `crear`() makes for each thread with every row in [0, num_filas), on up
// to `hilos` threads (this one among them). The first exception any worker throws stops the
// bands not yet handed out and is thrown here once every thread has ended.
template <typename Crear>
void RepartirFilas(std::int32_t num_filas, unsigned hilos, Crear&& crear) {
  const std::int32_t tramos = (num_filas + filas_por_tramo - 1) / filas_por_tramo;
  std::atomic<std::int32_t> siguiente{0};
  std::mutex fallo_mutex;
  std::exception_ptr fallo;
  const auto trabajar = [&] {
    try {
      auto fila_hecha = crear();
      for (std::int32_t tramo; (tramo = siguiente.fetch_add(1)) < tramos;) {
        const std::int32_t hasta = std::min(num_filas, (tramo + 1) * filas_por_tramo);
        for (std::int32_t fila = tramo * filas_por_tramo; fila < hasta; ++fila) fila_hecha(fila);
      }
    } catch (...) {
      const std::lock_guard<std::mutex> cerrojo(fallo_mutex);
      if (!fallo) fallo = std::current_exception();
      siguiente = tramos;
    }
  };
  {
    std::vector<std::jthread> ayudantes;
    const unsigned ayuda =
        std::min<unsigned>(std::max(hilos, 1u), unsigned(std::max(tramos, 1))) - 1;
    try {
      for (unsigned i = 0; i < ayuda; ++i) ayudantes.emplace_back(trabajar);
    } catch (const std::system_error&) {
      // Fewer threads than asked: the bands left go to those that started and to this one.
    }
    trabajar();
  }
  if (fallo) std::rethrow_exception(fallo);
}

// The threads for a board's per-move tables: below this many cells starting them costs more
// than it saves.
inline unsigned HilosTablas(std::int64_t celdas) {
  constexpr std::int64_t celdas_minimas_en_paralelo = 20000;
  if (celdas < celdas_minimas_en_paralelo) return 1u;
  return std::max(1u, std::thread::hardware_concurrency());
}

// Calls hacer(m) for every move of the state's board, its rows shared by the threads.
template <typename Estado, typename Hacer>
void CadaMovimiento(const Estado& e, Hacer&& hacer) {
  RepartirFilas(e.num_filas, HilosTablas(std::int64_t(e.num_filas) * e.num_columnas), [&] {
    return [&](std::int32_t fila) {
      const std::size_t desde = e.Celda(fila, 0) * movimientos_por_celda;
      const std::size_t hasta = desde + std::size_t(e.num_columnas) * movimientos_por_celda;
      for (std::size_t m = desde; m < hasta; ++m) hacer(m);
    };
  });
}

// Calls hacer(fila, columna, k, l, m) for every move slot of every cell of the state's board, m
// the slot's entry, (k, l) its box offset; the rows shared by the threads.
template <typename Estado, typename Hacer>
void CadaHueco(const Estado& e, Hacer&& hacer) {
  RepartirFilas(e.num_filas, HilosTablas(std::int64_t(e.num_filas) * e.num_columnas), [&] {
    return [&](std::int32_t fila) {
      for (std::int32_t columna = 0; columna < e.num_columnas; ++columna)
        for (const std::int8_t posicion : posiciones_huecos[columna & 1]) {
          const std::int32_t k = posicion / 3, l = posicion % 3;
          hacer(fila, columna, k, l, e.Movimiento(fila, columna, k, l));
        }
    };
  });
}
