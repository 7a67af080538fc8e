// MasterBus: what every mixed block of the sound device goes through, sample by sample. A
// ducked voice (the music) sinks under the one-shots that sound over it, as a side-chained
// compressor would, and the summed mix passes headroom and a look-ahead peak limiter, so
// a pin crash over a cheer over the music never clips. Stereo, interleaved float frames.
#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class MasterBus {
 public:
  // The mix's level before the limiter; what sums above it is caught by the limiter.
  static constexpr float kHeadroom = 0.8f;     // -2 dB
  static constexpr float kCeiling = 0.891f;    // -1 dBFS: the limiter's output never passes it
  static constexpr float kLookAheadMs = 2.0f;  // the limiter's delay, and how early it bends
  static constexpr float kDuckDepth = 0.4f;    // -8 dB under a loud key

  MasterBus();

  // One block of the device: keys first (every one-shot's signal, at the level it is mixed
  // at), then the ducked voices, then the finished mix. The key is the block's loudness (its
  // RMS, summed over the one-shots), so the duck starts with the block a crash starts in,
  // and a click, loud for a moment but of little energy, leaves the music alone.
  void addKey(const float* frames, std::size_t count, float gain);
  void duck(float* frames, std::size_t count);
  // Headroom and the limiter, in place; ends the block.
  void finish(float* frames, std::size_t count);

 private:
  float key_ = 0;
  float duckGain_ = 1;
  // The limiter's rings, a look-ahead long: the delayed stereo frames, the gain each frame
  // needs to sit under the ceiling, and the held and released gains being averaged.
  std::vector<float> delay_;
  std::vector<float> needed_;
  std::vector<float> smoothed_;
  std::size_t at_ = 0;
  double averageSum_ = 0;
  float released_ = 1;
};

}  // namespace eng
