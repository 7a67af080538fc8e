// Random: the game's one seedable source of random numbers. Uniform floats are drawn from a
// closed range, ints from a half-open range, the way the game's rules are written.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  static void seed(std::uint64_t s);
  // Seeds from the system's entropy, so that every install draws its own player ID and every
  // launch its own throws; returns the seed for a log line that lets the run be repeated.
  static std::uint64_t seedFromEntropy();
  // Uniform in [lo, hi] (both ends included).
  static float range(float lo, float hi);
  // Uniform in [lo, hi); returns lo when hi <= lo.
  static int range(int lo, int hi);
  // Uniform in [0, 1].
  static float value() { return range(0.0f, 1.0f); }
  static std::mt19937_64& engine();
};

}  // namespace eng
