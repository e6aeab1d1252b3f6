#pragma once
// The entry of the hypervolume module (modulo_pagmo.cpp), which the judging opens on demand.

#include <cstddef>

// The hypervolume of `n` points of `dimension` values each, row by row, bounded by
// `referencia`, all minimised; every point must be strictly better than the reference in every
// value. 0 with the result written, 1 when pagmo refused.
extern "C" int gorv_hipervolumen(const double* puntos, std::size_t n, std::size_t dimension,
                                 const double* referencia, double* resultado) noexcept;
using t_entrada_hipervolumen = decltype(&gorv_hipervolumen);

// The module's entry, opened once: beside the program (an installed layout), else where the
// build put it. Throws std::runtime_error saying why when it cannot be opened.
t_entrada_hipervolumen EntradaHipervolumen();
