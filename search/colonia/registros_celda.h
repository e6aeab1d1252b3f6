#pragma once
// Records kept for the moves out of the cells the ants stand on, and for no other cell: the six
// records of a cell are built the first time a walk stands there. A large map's ants reach a
// small part of it, so its other cells cost four bytes each instead of six records.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A hex cell has six neighbours, hence six moves out of it.
inline constexpr std::int32_t movimientos_por_celda = 6;

template <typename Registro>
class t_registros_celda {
 public:
  using t_celda_registros = std::array<Registro, movimientos_por_celda>;

  t_registros_celda() = default;
  // A copy of a run state holds its own records.
  t_registros_celda(const t_registros_celda& otro)
      : indice_(otro.indice_), construidas_(otro.construidas_) {
    for (const auto& bloque : otro.bloques_) {
      bloques_.push_back(std::make_unique_for_overwrite<t_celda_registros[]>(celdas_por_bloque));
      std::copy(bloque.get(), bloque.get() + celdas_por_bloque, bloques_.back().get());
    }
  }
  t_registros_celda& operator=(const t_registros_celda& otro) {
    if (this != &otro) *this = t_registros_celda(otro);
    return *this;
  }
  t_registros_celda(t_registros_celda&&) noexcept = default;
  t_registros_celda& operator=(t_registros_celda&&) noexcept = default;

  // For a board of `celdas` cells, none built yet.
  void Reiniciar(std::size_t celdas) {
    indice_.assign(celdas, 0u);
    bloques_.clear();
    construidas_ = 0;
  }
  // No board, and the memory given back.
  void clear() { *this = t_registros_celda(); }
  // No board: the run keeps no records.
  bool empty() const { return indice_.empty(); }
  std::size_t Construidas() const { return construidas_; }

  // The records of `celda` if they were built; null otherwise.
  const t_celda_registros* Buscar(std::size_t celda) const {
    const std::uint32_t i = indice_[celda];
    if (i == 0) return nullptr;
    return &bloques_[(i - 1) / celdas_por_bloque][(i - 1) % celdas_por_bloque];
  }

  // The records of `celda`, filled by `construir`(records) the first time. They stay where
  // they are while the run lasts.
  // Every candidate of every step asks here: the built cell's path stays small enough to
  // inline, the building kept out of line.
  template <typename Construir>
  t_celda_registros& De(std::size_t celda, Construir&& construir) {
    const std::uint32_t i = indice_[celda];
    if (i != 0) [[likely]]
      return bloques_[(i - 1) / celdas_por_bloque][(i - 1) % celdas_por_bloque];
    return Construir_(celda, construir);
  }

 private:
  template <typename Construir>
  [[gnu::noinline]] t_celda_registros& Construir_(std::size_t celda, Construir& construir) {
    t_celda_registros& nuevos = Nuevos();
    construir(nuevos);
    indice_[celda] = construidas_;
    return nuevos;
  }

  // Blocks of a fixed size: records never move, and a pool never holds twice what it uses.
  static constexpr std::uint32_t celdas_por_bloque = 512;

  t_celda_registros& Nuevos() {
    if (construidas_ % celdas_por_bloque == 0)
      bloques_.push_back(std::make_unique_for_overwrite<t_celda_registros[]>(celdas_por_bloque));
    t_celda_registros& nuevos = bloques_.back()[construidas_ % celdas_por_bloque];
    ++construidas_;
    return nuevos;
  }

  std::vector<std::uint32_t> indice_;  // per cell: 0 when not built, else 1 + its place
  std::vector<std::unique_ptr<t_celda_registros[]>> bloques_;
  std::uint32_t construidas_ = 0;
};
