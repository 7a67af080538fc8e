// PinSounds: pin impacts as banks of damped modes (maple bars with a hard coat) excited by
// short noise bursts, layered into a crash: the ball's thump, a burst of pin-on-pin hits,
// then thinning clatter and pins landing on the deck for about a second.
#include <cmath>
#include <vector>

#include "content/sound/Sounds.h"
#include "engine/audio/synth/Dsp.h"

namespace content::sound {

using namespace eng;
using namespace eng::synth;

namespace {

struct Mode {
  float hz, t60, gain;
  bool soft = false;  // driven by the blunt part of the contact (heavy bodies, the deck)
};

enum class Hit { BallOnPin, PinOnPin, PinOnDeck };

// Free-free bar ratios give a pin its hollow "tock"; a coat ring sits above them.
std::vector<Mode> pinModes(Rng& rng, float brightness) {
  const float f1 = rng.range(430.0f, 640.0f);
  static constexpr float kRatios[] = {1.0f, 2.756f, 5.404f, 8.933f};
  static constexpr float kT60[] = {0.28f, 0.18f, 0.10f, 0.06f};
  std::vector<Mode> modes;
  for (int i = 0; i < 4; ++i) {
    const float g = rng.range(0.4f, 1.0f) * std::pow(brightness, float(i));
    modes.push_back({f1 * kRatios[i] * rng.range(0.97f, 1.03f), kT60[i] * rng.range(0.8f, 1.2f), g});
  }
  modes.push_back({rng.range(1500.0f, 2100.0f), 0.06f, rng.range(0.3f, 0.6f) * brightness});
  return modes;
}

// One impact: the hard contact is a click of a few samples that rings the pin's modes, the
// blunt part a longer burst that rings the heavy, low ones; plus a bit of raw contact noise.
void addHit(Buffer& out, float time, float amp, float pan, Hit kind, Rng& rng) {
  std::vector<Mode> modes;
  float bluntMs = 3.0f;
  float contactNoise = 0.1f;
  switch (kind) {
    case Hit::PinOnPin:
      modes = pinModes(rng, rng.range(0.7f, 1.0f));
      break;
    case Hit::BallOnPin:
      modes = pinModes(rng, 0.9f);
      modes.push_back({rng.range(85.0f, 105.0f), 0.22f, 0.5f, true});
      modes.push_back({rng.range(150.0f, 190.0f), 0.12f, 0.35f, true});
      bluntMs = 5.0f;
      contactNoise = 0.15f;
      break;
    case Hit::PinOnDeck:
      modes = pinModes(rng, 0.5f);
      for (auto& m : modes) m.gain *= 0.5f;
      modes.push_back({rng.range(110.0f, 140.0f), 0.10f, 0.45f, true});
      modes.push_back({rng.range(230.0f, 300.0f), 0.07f, 0.3f, true});
      break;
  }
  std::vector<Resonator> bank;
  float longest = 0;
  for (const auto& m : modes) {
    bank.emplace_back(m.hz, m.t60);
    longest = std::max(longest, m.t60);
  }
  const auto start = std::size_t(time * kRate);
  const auto click = std::size_t(0.0003f * kRate);
  const auto blunt = std::size_t(bluntMs * 0.001f * kRate);
  const auto length = std::size_t(longest * kRate) + blunt;
  Biquad contact = Biquad::highpass(2500.0f, 0.7f);
  std::vector<float> ring(length);
  for (std::size_t i = 0; i < length; ++i) {
    const float sharp = i < click ? rng.bipolar() * 4.0f : 0.0f;
    const float dull = i < blunt ? rng.bipolar() * std::exp(-3.0f * float(i) / float(blunt)) : 0.0f;
    float y = 0;
    for (std::size_t m = 0; m < bank.size(); ++m) y += bank[m].process(modes[m].soft ? dull : sharp) * modes[m].gain;
    ring[i] = y + contact.process(sharp + dull) * contactNoise;
  }
  out.mixMono(ring, start, amp, pan);
}

// The wash of many tiny contacts and pins sliding, under the distinct hits.
void addRattle(Buffer& out, float from, float decay, float amp, Rng& rng) {
  Biquad band = Biquad::bandpass(2200.0f, 0.8f);
  OnePole flutter(30.0f);
  const auto start = std::size_t(from * kRate);
  const auto length = std::size_t(decay * 5.0f * kRate);
  for (std::size_t i = 0; i < length; ++i) {
    const float t = float(i) / kRate;
    const float grain = flutter.process(rng.uniform() < 0.004f ? 40.0f : 0.0f);
    const float env = std::exp(-t / decay) * (0.3f + std::min(grain, 1.0f));
    const float x = band.process(rng.bipolar()) * env * amp;
    out.addStereo(start + i, x * rng.range(0.6f, 1.0f), x * rng.range(0.6f, 1.0f));
  }
}

}  // namespace

ClipRef makePinCrash(const std::string& name, int variant) {
  Rng rng(0x9172u + std::uint64_t(variant) * 7919u);
  Buffer out(kPinCrashSeconds);
  // Lighter racks (odd variants) scatter fewer pins.
  const int burstHits = variant % 2 ? 5 : 7;
  const int clatterHits = variant % 2 ? 14 : 22;
  addHit(out, 0.0f, 0.8f, rng.range(-0.1f, 0.1f), Hit::BallOnPin, rng);
  for (int i = 0; i < burstHits; ++i)
    addHit(out, rng.range(0.004f, 0.08f), rng.range(0.7f, 1.0f), rng.range(-0.5f, 0.5f),
           Hit::PinOnPin, rng);
  for (int i = 0; i < clatterHits; ++i) {
    const float t = 0.06f + 0.9f * std::pow(rng.uniform(), 1.5f);
    addHit(out, t, 0.9f * std::exp(-t / 0.5f) * rng.range(0.4f, 1.0f), rng.range(-0.7f, 0.7f),
           Hit::PinOnPin, rng);
  }
  const int deckHits = 5 + variant % 3;
  for (int i = 0; i < deckHits; ++i) {
    const float t = rng.range(0.12f, 1.0f);
    addHit(out, t, rng.range(0.35f, 0.7f) * std::exp(-t / 0.8f), rng.range(-0.6f, 0.6f),
           Hit::PinOnDeck, rng);
  }
  addRattle(out, 0.01f, 0.3f, 0.08f, rng);
  addReverb(out, out, 0.5f, 0.5f, 0.15f);
  return master(name, out, 0.89f, 0.15f);
}

ClipRef makeOnePinFall(const std::string& name) {
  Rng rng(0x51);
  Buffer out(kOnePinFallSeconds);
  addHit(out, 0.0f, 0.8f, 0.1f, Hit::BallOnPin, rng);
  addHit(out, 0.19f, 0.6f, 0.2f, Hit::PinOnDeck, rng);
  addHit(out, 0.33f, 0.3f, 0.25f, Hit::PinOnDeck, rng);
  addHit(out, 0.42f, 0.18f, 0.3f, Hit::PinOnPin, rng);
  return master(name, out, 0.8f, 0.1f);
}

}  // namespace content::sound
