// EffectSounds: the UI click and the ball's rolling rumble. The rumble is a seamless loop:
// its tones fit a whole number of cycles into the loop and its noise is cross-faded from
// one loop-length later into its own start, so the last sample runs straight into the first.
#include <cmath>
#include <vector>

#include "content/sound/Sounds.h"
#include "engine/audio/synth/Dsp.h"

namespace content::sound {

using namespace eng;
using namespace eng::synth;

ClipRef makeButtonClick(const std::string& name) {
  Rng rng(0xC11C);
  Buffer out(kButtonClickSeconds);
  Resonator tick(3200.0f, 0.012f), body(1150.0f, 0.03f), thump(520.0f, 0.02f);
  std::vector<float> click(out.frames());
  for (std::size_t i = 0; i < click.size(); ++i) {
    const float x = i < 12 ? rng.bipolar() * (1.0f - float(i) / 12.0f) : 0.0f;
    click[i] = tick.process(x) + 0.6f * body.process(x) + 0.4f * thump.process(x);
  }
  out.mixMono(click, 0, 1.0f, 0.0f);
  return master(name, out, 0.5f, 0.01f);
}

ClipRef makeBallRolling(const std::string& name) {
  constexpr float kLoopSeconds = kBallRollingSeconds;
  constexpr float kFadeSeconds = 0.3f;
  Rng rng(0xB011);
  const auto loop = std::size_t(kLoopSeconds * kRate);
  const auto fade = std::size_t(kFadeSeconds * kRate);
  // A whole number of cycles per loop keeps the tones seamless.
  auto fitted = [](float hz) { return std::round(hz * kLoopSeconds) / kLoopSeconds; };
  const float hum1 = fitted(55.0f), hum2 = fitted(82.0f), roll = fitted(2.5f);

  std::vector<float> noise(loop + fade);
  Biquad deep1 = Biquad::lowpass(180.0f, 0.7f), deep2 = Biquad::lowpass(260.0f, 0.7f);
  Biquad lane = Biquad::bandpass(520.0f, 0.8f);
  OnePole grit(8.0f);
  // Run the filters in before keeping anything, so the start carries no filter settling.
  for (int i = 0; i < 4410; ++i) {
    deep2.process(deep1.process(rng.bipolar()));
    lane.process(rng.bipolar());
  }
  for (auto& s : noise) {
    const float texture = 1.0f + 1.5f * grit.process(rng.bipolar());
    s = 1.2f * deep2.process(deep1.process(rng.bipolar())) + 0.18f * lane.process(rng.bipolar()) * texture;
  }
  Buffer out(kLoopSeconds);
  std::vector<float> body(loop);
  for (std::size_t i = 0; i < loop; ++i) {
    float n = noise[i];
    if (i < fade) {
      const float w = float(i) / float(fade) * kPi / 2;
      n = noise[i] * std::sin(w) + noise[loop + i] * std::cos(w);
    }
    const double c = double(i) / kRate;
    const float tones = 0.05f * sinCycles(c * hum1) + 0.03f * sinCycles(c * hum2);
    // The ball's turn: a gentle swell once per revolution.
    const float turn = 1.0f + 0.15f * sinCycles(c * roll);
    body[i] = (n + tones) * turn;
  }
  out.mixMono(body, 0, 1.0f, 0.0f);
  return master(name, out, 0.6f, 0.0f);
}

}  // namespace content::sound
