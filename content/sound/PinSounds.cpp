// PinSounds: pin impacts as banks of damped modes (maple bars with a hard coat) excited by
// short noise bursts, layered into a crash: the ball's heavy thump with the crack of the
// first pins, a burst of pin-on-pin hits, then thinning clatter, pins thudding onto the deck
// and into the pit for about a second. The thumps give the crash its low body, the cracks
// its bright top; a single pin gets neither in full, so a rack going down sounds bigger.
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

// A struck pin's modes ring several times the level of one unit of noise; the thumps and
// cracks are scaled to sit beside them.
constexpr float kThumpLevel = 14.0f;
constexpr float kCrackLevel = 3.0f;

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

// A heavy body landing: a low tone that sags in pitch as it rings down, with a dull burst of
// lowpassed noise on the contact. The ball's hit, pins on the deck and in the pit.
void addThump(Buffer& out, float time, float amp, float pan, float hz, Rng& rng) {
  const auto n = std::size_t(0.35f * kRate);
  std::vector<float> body(n);
  double phase = rng.uniform();
  Decay ring(14.0f), sag(25.0f, 0.8f), burst(90.0f);
  OnePole dull(350.0f);
  for (std::size_t i = 0; i < n; ++i) {
    phase += hz * (1.0f + sag.next()) / kRate;
    body[i] = sinCycles(phase) * ring.next() + 0.6f * dull.process(rng.bipolar()) * burst.next();
  }
  out.mixMono(body, std::size_t(time * kRate), amp * kThumpLevel, pan);
}

// The hard coat splitting the air: a broadband click high-passed well above the pins' modes,
// ringing briefly in the coat's highest partials.
void addCrack(Buffer& out, float time, float amp, float pan, Rng& rng) {
  const auto n = std::size_t(0.05f * kRate);
  std::vector<float> crack(n);
  Biquad air = Biquad::highpass(3200.0f, 0.7f);
  Resonator glint(rng.range(5200.0f, 7800.0f), 0.03f);
  Decay snap(700.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const float x = rng.bipolar() * snap.next();
    crack[i] = air.process(x) + 0.3f * glint.process(x);
  }
  out.mixMono(crack, std::size_t(time * kRate), amp * kCrackLevel, pan);
}

}  // namespace

ClipRef makePinCrash(const std::string& name, int variant) {
  Rng rng(0x9172u + std::uint64_t(variant) * 7919u);
  Buffer out(kPinCrashSeconds);
  // Lighter racks (odd variants) scatter fewer pins.
  const int burstHits = variant % 2 ? 9 : 12;
  const int clatterHits = variant % 2 ? 16 : 24;
  addThump(out, 0.0f, 0.9f, 0.0f, rng.range(70.0f, 85.0f), rng);
  addHit(out, 0.0f, 0.8f, rng.range(-0.1f, 0.1f), Hit::BallOnPin, rng);
  addCrack(out, 0.001f, 0.9f, rng.range(-0.2f, 0.2f), rng);
  for (int i = 0; i < burstHits; ++i) {
    const float t = rng.range(0.004f, 0.08f), pan = rng.range(-0.5f, 0.5f);
    addHit(out, t, rng.range(0.7f, 1.0f), pan, Hit::PinOnPin, rng);
    if (i % 2 == 0) addCrack(out, t, rng.range(0.4f, 0.7f), pan, rng);
  }
  for (int i = 0; i < clatterHits; ++i) {
    const float t = 0.06f + 0.6f * std::pow(rng.uniform(), 1.5f);
    addHit(out, t, 0.9f * std::exp(-t / 0.5f) * rng.range(0.4f, 1.0f), rng.range(-0.7f, 0.7f),
           Hit::PinOnPin, rng);
  }
  const int deckHits = 6 + variant % 3;
  for (int i = 0; i < deckHits; ++i) {
    const float t = rng.range(0.12f, 0.7f), pan = rng.range(-0.6f, 0.6f);
    const float amp = rng.range(0.35f, 0.7f) * std::exp(-t / 0.8f);
    addHit(out, t, amp, pan, Hit::PinOnDeck, rng);
    addThump(out, t, amp * 0.3f, pan, rng.range(95.0f, 140.0f), rng);
  }
  // Pins dropping into the pit behind the deck: a deeper, softer boom.
  addThump(out, rng.range(0.35f, 0.5f), 0.2f, rng.range(-0.3f, 0.3f), rng.range(55.0f, 65.0f), rng);
  addRattle(out, 0.01f, 0.3f, 0.08f, rng);
  addReverb(out, out, 0.5f, 0.5f, 0.15f);
  // Pressed together like a big crash on record: the clatter comes up under the first hit.
  compress(out, -10.0f, 2.0f, 1.0f, 60.0f);
  return master(name, out, 0.92f, 0.15f);
}

ClipRef makeOnePinFall(const std::string& name) {
  Rng rng(0x51);
  Buffer out(kOnePinFallSeconds);
  addHit(out, 0.0f, 0.8f, 0.1f, Hit::BallOnPin, rng);
  addHit(out, 0.19f, 0.6f, 0.2f, Hit::PinOnDeck, rng);
  addHit(out, 0.33f, 0.3f, 0.25f, Hit::PinOnDeck, rng);
  addHit(out, 0.42f, 0.18f, 0.3f, Hit::PinOnPin, rng);
  addThump(out, 0.19f, 0.25f, 0.2f, 120.0f, rng);
  // One pin is a small sound next to a rack: it keeps a lower peak than the crashes.
  return master(name, out, 0.5f, 0.1f);
}

}  // namespace content::sound
