// pagmo's exact hypervolume behind a C entry, in a module of its own that the judging opens
// only when it first needs it: pagmo and what it brings (TBB, Boost.Serialization) would
// otherwise load with every command and double the command line's start-up.
#include <pagmo/utils/hypervolume.hpp>

#include <cstddef>
#include <vector>

#include "modulo_pagmo.h"

extern "C" int gorv_hipervolumen(const double* puntos, std::size_t n, std::size_t dimension,
                                 const double* referencia, double* resultado) noexcept {
  try {
    std::vector<pagmo::vector_double> v;
    for (std::size_t i = 0; i < n; ++i)
      v.emplace_back(puntos + i * dimension, puntos + (i + 1) * dimension);
    *resultado = pagmo::hypervolume(v, true).compute(
        pagmo::vector_double(referencia, referencia + dimension));
    return 0;
  } catch (...) {
    return 1;
  }
}
