// MasterBus: the side-chained duck and the look-ahead limiter.
#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {
namespace {

constexpr float kRate = float(AudioClip::kSampleRate);
const std::size_t kLookAhead = std::size_t(MasterBus::kLookAheadMs * 0.001f * kRate);

// The key's loudness in dB where the duck begins and where it reaches its full depth: a
// UI click's block sits near -23 dB, a crash's loudest near -10 and a cheer's near -13.
constexpr float kKeyFloorDb = -24.0f;
constexpr float kKeyFullDb = -12.0f;
// The duck falls fast enough to be down for a crash's body and comes back slowly, so the
// music swells back rather than jumping; the limiter lets go about as slowly.
const float kDuckAttack = 1.0f - std::exp(-1.0f / (0.015f * kRate));
const float kDuckRelease = 1.0f - std::exp(-1.0f / (0.4f * kRate));
const float kLimiterRelease = 1.0f - std::exp(-1.0f / (0.15f * kRate));

float toDb(float level) { return 20.0f * std::log10(std::max(level, 1e-6f)); }

}  // namespace

MasterBus::MasterBus()
    : delay_(2 * kLookAhead, 0.0f), needed_(kLookAhead, 1.0f), smoothed_(kLookAhead, 1.0f),
      averageSum_(double(kLookAhead)) {}

void MasterBus::addKey(const float* frames, std::size_t count, float gain) {
  if (count == 0) return;
  double power = 0;
  for (std::size_t i = 0; i < count * 2; ++i) power += double(frames[i]) * frames[i];
  key_ += float(std::sqrt(power / double(count * 2))) * gain;
}

void MasterBus::duck(float* frames, std::size_t count) {
  const float over = std::clamp((toDb(key_) - kKeyFloorDb) / (kKeyFullDb - kKeyFloorDb), 0.0f, 1.0f);
  const float target = std::pow(kDuckDepth, over);
  const float rate = target < duckGain_ ? kDuckAttack : kDuckRelease;
  for (std::size_t i = 0; i < count; ++i) {
    duckGain_ += (target - duckGain_) * rate;
    frames[2 * i] *= duckGain_;
    frames[2 * i + 1] *= duckGain_;
  }
}

void MasterBus::finish(float* frames, std::size_t count) {
  // Each frame waits kLookAhead - 1 frames in the delay line. Meanwhile the gain it needs is
  // held as the minimum over the look-ahead and averaged over it: every gain that reaches a
  // loud frame's output was bent down for it in advance, with no step in between.
  const std::size_t n = kLookAhead;
  for (std::size_t i = 0; i < count; ++i) {
    const float l = frames[2 * i] * kHeadroom, r = frames[2 * i + 1] * kHeadroom;
    const float peak = std::max(std::abs(l), std::abs(r));
    const std::size_t slot = at_ % n;
    needed_[slot] = peak > kCeiling ? kCeiling / peak : 1.0f;
    const float held = *std::min_element(needed_.begin(), needed_.end());
    released_ = std::min(held, released_ + (1.0f - released_) * kLimiterRelease);
    averageSum_ += double(released_) - double(smoothed_[slot]);
    smoothed_[slot] = released_;
    const float gain = float(averageSum_ / double(n));
    delay_[2 * slot] = l;
    delay_[2 * slot + 1] = r;
    const std::size_t out = (at_ + 1) % n;  // the frame kLookAhead - 1 frames back
    frames[2 * i] = std::clamp(delay_[2 * out] * gain, -kCeiling, kCeiling);
    frames[2 * i + 1] = std::clamp(delay_[2 * out + 1] * gain, -kCeiling, kCeiling);
    ++at_;
  }
  key_ = 0;
}

}  // namespace eng
