// The master bus: quiet mixes pass with only the headroom taken, a pile-up far over full
// scale comes out under the ceiling bent rather than flattened, and a ducked voice sinks
// under a loud key and swells back after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/MasterBus.h"

namespace {

using eng::MasterBus;
constexpr std::size_t kBlock = 1024;  // the device's block
const std::size_t kDelay = std::size_t(MasterBus::kLookAheadMs * 0.001f * 44100) - 1;

std::vector<float> sine(std::size_t frames, float amplitude, float hz = 220.0f) {
  std::vector<float> out(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = amplitude * std::sin(6.2831853f * hz * float(i) / 44100.0f);
  return out;
}

void finishAll(MasterBus& bus, std::vector<float>& mix) {
  for (std::size_t at = 0; at < mix.size() / 2; at += kBlock)
    bus.finish(mix.data() + 2 * at, std::min(kBlock, mix.size() / 2 - at));
}

float peakOf(const std::vector<float>& v, std::size_t fromFrame, std::size_t toFrame) {
  float p = 0;
  for (std::size_t i = 2 * fromFrame; i < 2 * toFrame && i < v.size(); ++i) p = std::max(p, std::abs(v[i]));
  return p;
}

TEST(MasterBusTest, AQuietMixLosesOnlyTheHeadroomAndTheLookAhead) {
  MasterBus bus;
  const auto in = sine(44100, 0.5f);
  auto out = in;
  finishAll(bus, out);
  for (std::size_t i = kDelay; i < 44100; i += 97)
    ASSERT_NEAR(out[2 * i], in[2 * (i - kDelay)] * MasterBus::kHeadroom, 1e-5f) << i;
}

TEST(MasterBusTest, APileUpComesOutUnderTheCeilingBentNotFlattened) {
  MasterBus bus;
  // A tone, then a third of a second of three loud sounds at once, then the tone again.
  auto mix = sine(88200, 0.4f);
  const auto loud = sine(14700, 3.0f, 180.0f);
  for (std::size_t i = 0; i < loud.size(); ++i) mix[2 * 22050 + i] += loud[i];
  finishAll(bus, mix);
  EXPECT_LE(peakOf(mix, 0, 88200), MasterBus::kCeiling);
  // Clipped at the ceiling, the wave would sit flat on it four fifths of the time; a limiter
  // lowers the whole wave, touching the ceiling only at its crests (a sine spends 6 % of its
  // time within half a percent of its peak).
  std::size_t atCeiling = 0;
  for (std::size_t i = 2 * 22050; i < 2 * (22050 + 14700); ++i) atCeiling += std::abs(mix[i]) > 0.995f * MasterBus::kCeiling;
  EXPECT_LT(double(atCeiling), 0.15 * 2 * 14700) << "flat tops: the sum was clipped, not limited";
  EXPECT_GT(peakOf(mix, 22050 + 2000, 22050 + 14000), 0.9f * MasterBus::kCeiling) << "it was pushed far down";
  // The tone comes back within half a second, without a jump the moment the burst ends.
  const float tone = 0.4f * MasterBus::kHeadroom;
  EXPECT_GT(peakOf(mix, 36750 + 22050, 36750 + 26460), 0.95f * tone);
  for (std::size_t i = 2 * 36750; i < 2 * 40000; i += 2)
    ASSERT_LT(std::abs(mix[i + 2] - mix[i]), 0.05f) << "a step in the gain at frame " << i / 2;
}

TEST(MasterBusTest, ADuckedVoiceSinksUnderALoudKeyAndSwellsBack) {
  struct Case {
    float key;
    float lowest, highest;  // the ducked voice's gain after a tenth of a second of key
  };
  const Case cases[] = {{0.6f, MasterBus::kDuckDepth * 0.95f, MasterBus::kDuckDepth * 1.1f},  // a crash
                        {0.02f, 0.98f, 1.0f}};  // a click is no reason to duck
  for (const Case& c : cases) {
    MasterBus bus;
    const std::vector<float> key(2 * kBlock, c.key);
    std::vector<float> voice(2 * kBlock, 1.0f);
    for (int b = 0; b < 5; ++b) {  // 116 ms
      bus.addKey(key.data(), kBlock, 1.0f);
      std::fill(voice.begin(), voice.end(), 1.0f);
      bus.duck(voice.data(), kBlock);
      bus.finish(std::vector<float>(2 * kBlock, 0.0f).data(), kBlock);
    }
    EXPECT_GE(voice.back(), c.lowest) << c.key;
    EXPECT_LE(voice.back(), c.highest) << c.key;
    // Then the key stops: the voice is back within a second and a half, and not at once.
    std::vector<float> gains;
    for (int b = 0; b < 65; ++b) {
      std::fill(voice.begin(), voice.end(), 1.0f);
      bus.duck(voice.data(), kBlock);
      bus.finish(std::vector<float>(2 * kBlock, 0.0f).data(), kBlock);
      gains.push_back(voice.back());
    }
    EXPECT_GT(gains.back(), 0.95f) << c.key;
    if (c.key > 0.1f) {
      EXPECT_LT(gains[2], 0.6f) << "the music jumped back the moment the crash ended";
    }
  }
}

}  // namespace
