// Waves: the periodic shapes the decorative components move by.
#pragma once
#include <algorithm>
#include <cmath>

namespace waves {

// The triangle wave that rises from 0 to `length` and falls back, with period 2 × `length`;
// 0 for a length of 0 or less.
inline float tri(double t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const double period = 2.0 * length;
  const double r = std::clamp(t - period * std::floor(t / period), 0.0, period);
  return static_cast<float>(length - std::fabs(r - length));
}

}  // namespace waves
