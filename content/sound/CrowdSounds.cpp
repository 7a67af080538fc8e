// CrowdSounds: a crowd is many shouting voices (a glottal saw with breath through vowel
// formants, each with its own pitch, contour, timing and size of throat) over the diffuse
// noise of many more, plus clappers and, for the big cheers, whistles, all in a hard room.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/Sounds.h"
#include "engine/audio/synth/Dsp.h"

namespace content::sound {

using namespace eng;
using namespace eng::synth;

namespace {

struct Vowel {
  float f1, f2, f3;
};
constexpr Vowel kEh{530, 1840, 2480};
constexpr Vowel kAh{730, 1090, 2440};
constexpr Vowel kOo{320, 870, 2240};
constexpr Vowel kAw{570, 840, 2410};
constexpr Vowel kUh{640, 1190, 2390};

struct Shout {
  float onset, length;   // seconds
  float hz;              // pitch at its peak
  float rise, fall;      // pitch ratios: start = hz × rise, end = hz × fall
  Vowel from, to;
  float amp, pan;
};

// `throat` scales the formants: a child's short vocal tract sits higher than a big man's,
// and a crowd of different throats fills the gaps one vowel's peaks would leave.
class FormantBank {
 public:
  FormantBank(const Vowel& v, float throat)
      : f1_(Biquad::bandpass(v.f1 * throat, 6.0f)), f2_(Biquad::bandpass(v.f2 * throat, 8.0f)),
        f3_(Biquad::bandpass(v.f3 * throat, 10.0f)) {}
  float process(float x) { return f1_.process(x) + 0.7f * f2_.process(x) + 0.45f * f3_.process(x); }

 private:
  Biquad f1_, f2_, f3_;
};

void addShout(Buffer& out, const Shout& s, Rng& rng) {
  Oscillator glottis(Oscillator::Wave::Saw);
  glottis.setPhase(rng.uniform());
  OnePole tilt(4000.0f);
  OnePole drift(3.0f * 16);  // runs once per 16 samples
  const float throat = rng.range(0.82f, 1.22f);
  FormantBank a(s.from, throat), b(s.to, throat);
  const float vibratoHz = rng.range(4.5f, 6.5f);
  const float vibratoPhase = rng.uniform();
  const auto start = std::size_t(s.onset * kRate);
  const auto length = std::size_t(s.length * kRate);
  const float attack = std::min(0.08f, s.length * 0.2f);
  std::vector<float> voice(length);
  float pitch = s.hz * s.rise;
  for (std::size_t i = 0; i < length; ++i) {
    const float t = float(i) / kRate;
    const float u = t / s.length;
    // Pitch moves at control rate: it leaps up to its peak fast, then sags towards the end
    // of the breath, with vibrato and a slow wander on top.
    if (i % 16 == 0) {
      const float contour = u < 0.15f ? s.rise + (1.0f - s.rise) * (u / 0.15f)
                                      : 1.0f + (s.fall - 1.0f) * ((u - 0.15f) / 0.85f);
      const float wobble = 1.0f + 0.015f * sinCycles(vibratoHz * double(t) + vibratoPhase) +
                           0.03f * drift.process(rng.bipolar());
      pitch = s.hz * contour * wobble;
    }
    const float source = tilt.process(glottis.next(pitch)) + 0.3f * rng.bipolar();
    const float env = std::min(t / attack, 1.0f) * (1.0f - u) * std::sqrt(1.0f - u);
    const float voiced = a.process(source) * (1.0f - u) + b.process(source) * u;
    voice[i] = voiced * env;
  }
  out.mixMono(voice, start, s.amp, s.pan);
}

// The murmur of many more people than we voice one by one: so many voices that their
// harmonics and vowels blur into a broad noise over the speech band, swelling unevenly and
// different in each ear, as a room full of people is.
void addMurmur(Buffer& out, float onset, float length, float amp, Rng& rng) {
  struct Side {
    Biquad low = Biquad::highpass(180.0f, 0.6f), high = Biquad::lowpass(4200.0f, 0.6f);
    Biquad chest = Biquad::bandpass(600.0f, 0.7f);
    OnePole swell{1.5f};
    float process(float x, float s) { return (high.process(low.process(x)) + 0.8f * chest.process(x)) * s; }
  } left, right;
  const auto start = std::size_t(onset * kRate);
  const auto n = std::size_t(length * kRate);
  for (std::size_t i = 0; i < n; ++i) {
    const float u = float(i) / float(n);
    const float env = std::min(u * 8.0f, 1.0f) * (1.0f - u) * amp;
    const float l = left.process(rng.bipolar(), 0.8f + 2.0f * left.swell.process(rng.bipolar()));
    const float r = right.process(rng.bipolar(), 0.8f + 2.0f * right.swell.process(rng.bipolar()));
    out.addStereo(start + i, l * env, r * env);
  }
}

// One pair of hands: a clap is a few sharp bursts a millisecond or two apart (the palms
// meeting unevenly), bright from the slap and hollow from the cupped hands' resonance.
std::vector<float> clapSound(float cup, Rng& rng) {
  const auto n = std::size_t(0.045f * kRate);
  std::vector<float> clap(n);
  Biquad hollow = Biquad::bandpass(cup, 2.2f), slap = Biquad::highpass(2500.0f, 0.7f);
  const int bursts = 2 + int(rng.uniform() * 3.0f);
  float at[4];
  for (int b = 0; b < bursts; ++b) at[b] = float(b) * rng.range(0.0008f, 0.002f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = float(i) / kRate;
    float env = 0;
    for (int b = 0; b < bursts; ++b)
      if (t >= at[b]) env += std::exp(-(t - at[b]) * (b + 1 == bursts ? 160.0f : 900.0f));
    const float x = rng.bipolar() * env;
    clap[i] = 0.8f * hollow.process(x) + 0.6f * slap.process(x);
  }
  return clap;
}

// Someone clapping along: four to six claps a second with a person's unsteady timing,
// tiring towards the end.
void addClapper(Buffer& out, float onset, float length, float amp, Rng& rng) {
  const float cup = rng.range(800.0f, 1800.0f);
  const float pan = rng.range(-0.85f, 0.85f);
  const float period = 1.0f / rng.range(4.0f, 6.0f);
  for (float t = onset; t < onset + length; t += period * rng.range(0.9f, 1.1f)) {
    const float fade = 1.0f - 0.7f * (t - onset) / length;
    out.mixMono(clapSound(cup * rng.range(0.95f, 1.05f), rng), std::size_t(t * kRate),
                amp * fade * rng.range(0.6f, 1.0f), pan);
  }
}

// The air of a big room full of people: breath, rustle and the hall's hiss, bright and
// quiet, swelling with the cheer and settling with it.
void addAir(Buffer& out, float length, float amp, Rng& rng) {
  Biquad bright = Biquad::highpass(4500.0f, 0.6f);
  OnePole soften(9000.0f);
  const auto n = std::min(out.frames(), std::size_t(length * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float u = float(i) / float(n);
    const float env = std::min(u * 10.0f, 1.0f) * (1.0f - u) * (1.0f - u);
    const float x = soften.process(bright.process(rng.bipolar())) * env * amp;
    out.addStereo(i, x * rng.range(0.7f, 1.0f), x * rng.range(0.7f, 1.0f));
  }
}

// A two-part whistle: a rising call, then a rise and fall.
void addWhistle(Buffer& out, float onset, float amp, Rng& rng) {
  struct Glide {
    float at, length, from, peak, to;
  };
  const float k = rng.range(0.9f, 1.15f);
  const Glide parts[] = {{0.0f, 0.28f, 1400 * k, 2800 * k, 2700 * k},
                         {0.38f, 0.55f, 1300 * k, 2700 * k, 1700 * k}};
  const float pan = rng.range(-0.6f, 0.6f);
  for (const auto& g : parts) {
    Oscillator osc(Oscillator::Wave::Sine);
    const auto start = std::size_t((onset + g.at) * kRate);
    const auto n = std::size_t(g.length * kRate);
    std::vector<float> tone(n);
    for (std::size_t i = 0; i < n; ++i) {
      const float u = float(i) / float(n);
      const float hz = u < 0.5f ? g.from + (g.peak - g.from) * std::sqrt(u * 2.0f)
                                : g.peak + (g.to - g.peak) * (u - 0.5f) * 2.0f;
      const float env = std::min(u * 12.0f, 1.0f) * std::min((1.0f - u) * 8.0f, 1.0f);
      tone[i] = (osc.next(hz) + 0.05f * rng.bipolar()) * env;
    }
    out.mixMono(tone, start, amp, pan);
  }
}

Shout cheerShout(Rng& rng, float maxOnset, float minLength, float maxLength) {
  const bool high = rng.uniform() < 0.4f;
  const float pick = rng.uniform();
  const Vowel& from = pick < 0.6f ? kEh : kOo;
  return {rng.range(0.0f, maxOnset),
          rng.range(minLength, maxLength),
          high ? rng.range(300.0f, 460.0f) : rng.range(170.0f, 290.0f),
          rng.range(0.65f, 0.85f),
          rng.range(0.8f, 0.95f),
          from,
          kAh,
          rng.range(0.5f, 1.0f),
          rng.range(-0.9f, 0.9f)};
}

struct CrowdMix {
  int shouts;
  float maxOnset, minLength, maxLength, seconds;
  int clappers;
  int whistles;
  float murmur;
};

ClipRef makeCheer(const std::string& name, std::uint64_t seed, const CrowdMix& mix, float peak) {
  Rng rng(seed);
  Buffer out(mix.seconds);
  for (int i = 0; i < mix.shouts; ++i) addShout(out, cheerShout(rng, mix.maxOnset, mix.minLength, mix.maxLength), rng);
  addMurmur(out, 0.0f, mix.seconds * 0.9f, mix.murmur, rng);
  for (int i = 0; i < mix.clappers; ++i)
    addClapper(out, rng.range(0.15f, 0.6f), rng.range(1.2f, mix.seconds - 0.7f), 0.7f, rng);
  addAir(out, mix.seconds, 0.12f, rng);
  for (int i = 0; i < mix.whistles; ++i) addWhistle(out, rng.range(0.3f, 1.0f), 0.12f, rng);
  // The alley is a big hard room; its echo is what makes a few dozen voices a crowd.
  addReverb(out, out, 0.75f, 0.35f, 0.5f);
  return master(name, out, peak, 0.2f);
}

}  // namespace

ClipRef makeStrikeCheer(const std::string& name, int variant) {
  const CrowdMix mix{36, 0.35f, 1.4f, 2.6f, kStrikeCheerSeconds, 30, 1 + variant % 2, 1.2f};
  return makeCheer(name, 0xC4EE5u + std::uint64_t(variant) * 104729u, mix, 0.8f);
}

ClipRef makeSpareCheer(const std::string& name, int variant) {
  const CrowdMix mix{14, 0.25f, 0.9f, 1.6f, kSpareCheerSeconds, 18, variant % 2, 0.8f};
  return makeCheer(name, 0x5BA4Eu + std::uint64_t(variant) * 15485863u, mix, 0.65f);
}

ClipRef makeGutterGroan(const std::string& name) {
  Rng rng(0x6A0);
  Buffer out(kGutterGroanSeconds);
  for (int i = 0; i < 24; ++i) {
    const bool high = rng.uniform() < 0.4f;
    // An "aww" starts high and sinks: the pitch falls by a third over the breath.
    const Shout s{rng.range(0.0f, 0.15f),
                  rng.range(1.1f, 1.7f),
                  high ? rng.range(260.0f, 380.0f) : rng.range(130.0f, 210.0f),
                  0.95f,
                  rng.range(0.62f, 0.72f),
                  kAw,
                  kUh,
                  rng.range(0.5f, 1.0f),
                  rng.range(-0.9f, 0.9f)};
    addShout(out, s, rng);
  }
  addMurmur(out, 0.0f, 1.7f, 0.4f, rng);
  addReverb(out, out, 0.7f, 0.4f, 0.35f);
  return master(name, out, 0.65f, 0.2f);
}

}  // namespace content::sound
