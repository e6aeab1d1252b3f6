#pragma once
// Settings compared bit for bit: a float that reads back as another value, or -0 for 0, must
// not pass.

#include <bit>
#include <cstdint>
#include <vector>

#include "configuracion.h"

// Every field, the floats by their bits.
inline std::vector<std::uint32_t> Bits(const t_configuracion& s) {
  std::vector<std::uint32_t> bits = {std::uint32_t(s.cap_adquisicion_unidad),
                                     std::uint32_t(s.max_dif_altura),
                                     std::uint32_t(s.cap_adquisicion_enemigo), s.ALPHA, s.BETA};
  for (const float f : {s.RHO, s.q0, s.PHI, s.WEIGHT_N1_RESOURCES, s.WEIGHT_N1_VISIB,
                        s.WEIGHT_N1_TARGET_DIST, s.WEIGHT_N1_HEALTH, s.WEIGHT_N2_VISIB,
                        s.WEIGHT_N2_TARGET_DIST, s.WEIGHT_EV1_HZ, s.WEIGHT_EV2_HZ})
    bits.push_back(std::bit_cast<std::uint32_t>(f));
  return bits;
}
