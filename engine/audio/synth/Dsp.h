// Dsp: the synthesiser's building blocks: a seeded random stream, a stereo float buffer,
// filters, resonators, band-limited oscillators, a small reverb and the final mastering
// into a clip. Everything is plain arithmetic on its own state, so a clip made from the
// same seed is the same sample for sample.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng::synth {

constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// PCG32: small, fast and the same on every platform, unlike the standard distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  std::uint32_t next();
  float uniform();                      // [0, 1)
  float range(float lo, float hi);      // [lo, hi)
  float bipolar() { return range(-1.0f, 1.0f); }

 private:
  std::uint64_t state_;
};

float midiToHz(float midi);

// sin(2π·cycles) by polynomial, about 1e-6 off and several times cheaper than std::sin.
inline float sinCycles(double cycles) {
  double p = cycles - double(static_cast<long long>(cycles));
  if (p < 0) p += 1.0;
  if (p >= 0.5) p -= 1.0;
  float x = float(p) * kTwoPi;  // [-π, π)
  if (x > kPi / 2) x = kPi - x;
  if (x < -kPi / 2) x = -kPi - x;
  const float x2 = x * x;
  return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 / 362880))));
}

// A level that falls exponentially at `perSecond` (e-folds per second) one sample at a time.
class Decay {
 public:
  explicit Decay(float perSecond, float start = 1.0f);
  float next() {
    const float v = level_;
    level_ *= factor_;
    return v;
  }

 private:
  float level_, factor_;
};

// Stereo float buffer; writes outside its length are dropped.
struct Buffer {
  explicit Buffer(float seconds);
  std::size_t frames() const { return left.size(); }
  void addStereo(std::size_t frame, float l, float r);
  // Mixes a mono signal in, starting at `frame`, with a constant-power pan (-1 left ..
  // 1 right).
  void mixMono(const std::vector<float>& mono, std::size_t frame, float gain, float pan);
  std::vector<float> left, right;
};

// RBJ biquad, direct form I.
class Biquad {
 public:
  static Biquad lowpass(float hz, float q);
  static Biquad highpass(float hz, float q);
  static Biquad bandpass(float hz, float q);  // 0 dB peak gain
  // Lifts (or cuts) everything above about `hz` by `gainDb`, with the gentlest slope.
  static Biquad highShelf(float hz, float gainDb);
  float process(float x);
  // Takes `other`'s tuning but keeps this filter's history, so a sweep stays click-free.
  void retune(const Biquad& other);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass, cheap smoothing for noise colour and control signals.
class OnePole {
 public:
  explicit OnePole(float hz);
  float process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_;
  float y_ = 0;
};

// Two-pole resonator tuned to `hz` that rings down by 60 dB in `t60` seconds: one mode of a
// struck object. Its gain is normalised so a unit impulse rings at about unit amplitude.
class Resonator {
 public:
  Resonator(float hz, float t60);
  float process(float x);

 private:
  float c1_, c2_, gain_;
  float y1_ = 0, y2_ = 0;
};

// Oscillators with polyBLEP edges, so bright waves stay clean up high.
class Oscillator {
 public:
  enum class Wave { Sine, Triangle, Saw, Pulse };
  explicit Oscillator(Wave wave, float pulseWidth = 0.5f) : wave_(wave), width_(pulseWidth) {}
  void setPhase(float phase) { phase_ = phase; }
  float next(float hz);

 private:
  Wave wave_;
  float width_;
  float phase_ = 0;
};

// Attack-decay-sustain-release level at time `t` of a note held for `held` seconds.
float adsr(float t, float held, float attack, float decay, float sustain, float release);

// Freeverb-style stereo room (parallel combs into series all-passes): adds the room's echo
// of `in`, times `wet`, into `out`. `in` may be `out`: each sample is read before its echo
// is written.
void addReverb(const Buffer& in, Buffer& out, float roomSize, float damping, float wet);
// The same room fed by one mono send for both sides: half the memory of a stereo send,
// which counts for a whole song.
void addReverb(const std::vector<float>& in, Buffer& out, float roomSize, float damping, float wet);

// A stereo-linked look-ahead compressor over the whole buffer: above `thresholdDb` (of the
// buffer's own peak) the level rises only 1/`ratio` as fast, the envelope rising ahead of a
// peak over `attackMs` and letting go over `releaseMs`. Mastering then brings the peak back up, so the
// quiet parts come forward: the glue that makes a mix sound finished and a crash sound big.
void compress(Buffer& buffer, float thresholdDb, float ratio, float attackMs, float releaseMs);

// Takes off the offset below 20 Hz, scales the buffer so its peak is `peak`, eases the
// first 1.5 ms in and fades the last `fadeSeconds` to silence (a loop, with no fade, is left
// whole at both ends) and stores it as a 16-bit stereo clip whose last `ringFrames` ring on
// past its end (AudioClip).
ClipRef master(const std::string& name, Buffer& buffer, float peak, float fadeSeconds = 0.01f,
               std::size_t ringFrames = 0);

}  // namespace eng::synth
