// Random: one generator for the whole game so a seed reproduces a run.
#include "engine/core/Random.h"

namespace eng {

std::mt19937_64& Random::engine() {
  static std::mt19937_64 gen(20261223u);
  return gen;
}

void Random::seed(std::uint64_t s) { engine().seed(s); }

std::uint64_t Random::seedFromEntropy() {
  std::random_device device;
  const std::uint64_t s = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  seed(s);
  return s;
}

float Random::range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  // 24 bits of mantissa, scaled so that both ends can come out.
  const std::uint64_t bits = engine()() >> 40;
  const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return lo + (hi - lo) * t;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(engine());
}

}  // namespace eng
