// The game's loudest moment rendered as the sound device mixes it: a first throw's two pin
// crashes at once, the strike cheer on top and a track at full volume. Summed as they are,
// they clip; through the master bus, with the music ducked under them, no sample does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/GameClips.h"
#include "engine/audio/MasterBus.h"

namespace {

constexpr std::size_t kBlock = 1024;
constexpr std::size_t kRate = eng::AudioClip::kSampleRate;

struct Placed {
  eng::ClipRef clip;
  std::size_t at;  // frame
};

// The clip's float frames from `from`, `count` long, silent outside the clip.
std::vector<float> slice(const Placed& p, std::size_t from, std::size_t count) {
  std::vector<float> out(count * 2, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    if (from + i < p.at || from + i - p.at >= p.clip->frames()) continue;
    out[2 * i] = p.clip->sample(from + i - p.at, 0);
    out[2 * i + 1] = p.clip->sample(from + i - p.at, 1);
  }
  return out;
}

struct Mix {
  std::vector<float> out, music;  // the device's output, and the music as it went into it
};

Mix render(const Placed& music, const std::vector<Placed>& shots, std::size_t frames, bool throughBus) {
  eng::MasterBus bus;
  Mix mix{std::vector<float>(frames * 2, 0.0f), std::vector<float>(frames * 2, 0.0f)};
  for (std::size_t at = 0; at < frames; at += kBlock) {
    const std::size_t n = std::min(kBlock, frames - at);
    std::vector<float> block(n * 2, 0.0f);
    for (const Placed& p : shots) {
      const auto s = slice(p, at, n);
      if (throughBus) bus.addKey(s.data(), n, 1.0f);
      for (std::size_t i = 0; i < s.size(); ++i) block[i] += s[i];
    }
    auto m = slice(music, at, n);
    if (throughBus) bus.duck(m.data(), n);
    for (std::size_t i = 0; i < m.size(); ++i) block[i] += m[i];
    if (throughBus) bus.finish(block.data(), n);
    std::copy(block.begin(), block.end(), mix.out.begin() + std::ptrdiff_t(at * 2));
    std::copy(m.begin(), m.end(), mix.music.begin() + std::ptrdiff_t(at * 2));
  }
  return mix;
}

std::size_t clippedFrames(const std::vector<float>& mix) {
  std::size_t n = 0;
  for (std::size_t f = 0; f < mix.size() / 2; ++f)
    n += std::max(std::abs(mix[2 * f]), std::abs(mix[2 * f + 1])) >= 32766.0f / 32768.0f;
  return n;
}

double rms(const std::vector<float>& v, double from, double to) {
  double sum = 0;
  const auto a = std::size_t(from * kRate) * 2, b = std::size_t(to * kRate) * 2;
  for (std::size_t i = a; i < b; ++i) sum += double(v[i]) * v[i];
  return std::sqrt(sum / double(b - a));
}

TEST(GameMixTest, TwoCrashesACheerAndTheMusicComeThroughTheBusUnclipped) {
  using content::sound::makeGameClip;
  const Placed music{makeGameClip("music2"), 0};
  const std::vector<Placed> shots = {{makeGameClip("pinCrash0"), 3 * kRate},
                                     {makeGameClip("pinCrash3"), 3 * kRate},
                                     {makeGameClip("strikeCheer0"), 3 * kRate + kRate / 4}};
  const std::size_t frames = 8 * kRate;
  EXPECT_GT(clippedFrames(render(music, shots, frames, false).out), 50u) << "the pile-up no longer clips summed raw";
  const Mix mix = render(music, shots, frames, true);
  EXPECT_EQ(clippedFrames(mix.out), 0u);
  float peak = 0;
  for (float s : mix.out) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, eng::MasterBus::kCeiling);
  // The music made room under the crowd and came back once it had died down.
  const double under = rms(mix.music, 3.5, 5.5), after = rms(mix.music, 7.0, 8.0);
  const double raw = rms(slice(music, 0, frames), 3.5, 5.5);
  EXPECT_LT(under, 0.7 * raw) << "no duck";
  EXPECT_GT(after / rms(slice(music, 0, frames), 7.0, 8.0), 0.9) << "the music stayed down";
}

// The duck follows loudness, not peaks: the scorecard's click must not dip the music.
TEST(GameMixTest, AClickLeavesTheMusicAlone) {
  using content::sound::makeGameClip;
  const Placed music{makeGameClip("music0"), 0};
  const std::size_t frames = 2 * kRate;
  const Mix mix = render(music, {{makeGameClip("buttonClick"), kRate}}, frames, true);
  const auto raw = slice(music, 0, frames);
  EXPECT_GT(rms(mix.music, 1.0, 1.3) / rms(raw, 1.0, 1.3), 0.93);
}

}  // namespace
