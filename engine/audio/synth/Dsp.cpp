// Dsp: the filter, oscillator, reverb and mastering arithmetic.
#include "engine/audio/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

// The same seed gives the same sequence. The first output is thrown away so that the seed has been
// through two steps of the generator before anyone sees a number.
Rng::Rng(std::uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {
  next();
}

std::uint32_t Rng::next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  // PCG's output step: the old state is folded to 32 bits, then rotated by its own top five bits.
  // The mask below keeps the left shift under 32 when the rotation is 0.
  const auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
  const auto rot = std::uint32_t(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// The top 24 bits are what a float holds exactly, so the result runs from 0 to 16777215/16777216
// and does not round up to 1.
float Rng::uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880; fractions of a note work too.
float midiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// The factor is for one sample: kRate of them multiply up to e^-perSecond.
Decay::Decay(float perSecond, float start) : level_(start), factor_(std::exp(-perSecond / kRate)) {}

Buffer::Buffer(float seconds)
    : left(std::size_t(std::max(0.0f, seconds) * kRate), 0.0f), right(left.size(), 0.0f) {}

void Buffer::addStereo(std::size_t frame, float l, float r) {
  // Sound running past the end is dropped, so a caller need not trim its tails.
  if (frame >= left.size()) return;
  left[frame] += l;
  right[frame] += r;
}

void Buffer::mixMono(const std::vector<float>& mono, std::size_t frame, float gain, float pan) {
  // Equal-power panning: -1 gives angle 0 and the left side alone, 0 gives a gain of about 0.707
  // on both sides, and 1 the right side alone.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
  const float gl = gain * std::cos(angle), gr = gain * std::sin(angle);
  for (std::size_t i = 0; i < mono.size() && frame + i < frames(); ++i) {
    left[frame + i] += mono[i] * gl;
    right[frame + i] += mono[i] * gr;
  }
}

namespace {
// The terms the filter designs below share. The clamp holds the frequency above zero and below
// half the sample rate, so sin(w) and, for a positive q, alpha stay positive and the filter
// stable.
struct Rbj {
  float cosw, alpha;
  Rbj(float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
    cosw = std::cos(w);
    alpha = std::sin(w) / (2.0f * q);
  }
};
}  // namespace

// As in the other designs, everything is divided by a0 here so that process needs no division. At
// 0 Hz the b terms sum to the same as 1 + a1 + a2, a gain of 1.
Biquad Biquad::lowpass(float hz, float q) {
  const Rbj p(hz, q);
  const float a0 = 1 + p.alpha;
  Biquad f;
  f.b0_ = (1 - p.cosw) / 2 / a0;
  f.b1_ = (1 - p.cosw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * p.cosw / a0;
  f.a2_ = (1 - p.alpha) / a0;
  return f;
}

Biquad Biquad::highpass(float hz, float q) {
  const Rbj p(hz, q);
  const float a0 = 1 + p.alpha;
  Biquad f;
  // The b terms sum to zero, so a constant offset is blocked entirely.
  f.b0_ = (1 + p.cosw) / 2 / a0;
  f.b1_ = -(1 + p.cosw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * p.cosw / a0;
  f.a2_ = (1 - p.alpha) / a0;
  return f;
}

Biquad Biquad::bandpass(float hz, float q) {
  const Rbj p(hz, q);
  const float a0 = 1 + p.alpha;
  Biquad f;
  // This form peaks at a gain of 1 at the centre whatever q is; q changes only the width.
  f.b0_ = p.alpha / a0;
  f.b1_ = 0;
  f.b2_ = -p.alpha / a0;
  f.a1_ = -2 * p.cosw / a0;
  f.a2_ = (1 - p.alpha) / a0;
  return f;
}

Biquad Biquad::highShelf(float hz, float gainDb) {
  const Rbj p(hz, 0.7071f);  // a shelf slope of 1
  // a is the square root of the linear gain, and the shelf's top reaches a squared: for +6 dB a is
  // about 1.41 and the highs about double, while 0 Hz keeps a gain of 1.
  const float a = std::pow(10.0f, gainDb / 40.0f), root = 2.0f * std::sqrt(a) * p.alpha;
  const float a0 = (a + 1) - (a - 1) * p.cosw + root;
  Biquad f;
  f.b0_ = a * ((a + 1) + (a - 1) * p.cosw + root) / a0;
  f.b1_ = -2 * a * ((a - 1) + (a + 1) * p.cosw) / a0;
  f.b2_ = a * ((a + 1) + (a - 1) * p.cosw - root) / a0;
  f.a1_ = 2 * ((a - 1) - (a + 1) * p.cosw) / a0;
  f.a2_ = ((a + 1) - (a - 1) * p.cosw - root) / a0;
  return f;
}

float Biquad::process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older slot is filled first; the other order would lose the sample before last.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void Biquad::retune(const Biquad& other) {
  // Only the coefficients are copied. The past samples stay, so a filter retuned in mid-sound
  // carries on instead of starting again from silence.
  b0_ = other.b0_;
  b1_ = other.b1_;
  b2_ = other.b2_;
  a1_ = other.a1_;
  a2_ = other.a2_;
}

OnePole::OnePole(float hz) : a_(1.0f - std::exp(-kTwoPi * hz / kRate)) {}

Resonator::Resonator(float hz, float t60) {
  // 6.9078 is ln 1000, so the ring falls by 60 dB in t60 seconds; the floor on t60 prevents a
  // division by zero.
  const float r = std::exp(-6.9078f / (std::max(t60, 0.001f) * kRate));
  const float w = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
  c1_ = 2.0f * r * std::cos(w);
  c2_ = -r * r;
  // Scaled by sin(w), a single 1 fed in rings as a decaying sine that stays within 1, whatever the
  // pitch.
  gain_ = std::sin(w);
}

float Resonator::process(float x) {
  const float y = gain_ * x + c1_ * y1_ + c2_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return y;
}

namespace {
// The polynomial correction that rounds off a step at phase 0 (t in cycles, dt per sample).
float polyBlep(float t, float dt) {
  // Just after the step the correction climbs from -1 to 0, and in the sample before it from 0 to
  // 1. With dt at 0 neither branch is taken for a phase below 1, so nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}
}  // namespace

float Oscillator::next(float hz) {
  // Held to half a cycle a sample, the phase passes 1 by less than a cycle, and the single
  // subtraction below is enough to wrap it.
  const float dt = std::clamp(hz / kRate, 0.0f, 0.5f);
  float out = 0;
  switch (wave_) {
    case Wave::Sine: out = sinCycles(phase_); break;
    case Wave::Triangle: out = 1.0f - 4.0f * std::abs(phase_ - 0.5f); break;
    case Wave::Saw: out = 2.0f * phase_ - 1.0f - polyBlep(phase_, dt); break;
    case Wave::Pulse: {
      // Less the wave's mean (2·width - 1), so a narrow pulse does not sit off centre.
      out = (phase_ < width_ ? 1.0f : -1.0f) + 1.0f - 2.0f * width_;
      out += polyBlep(phase_, dt);
      // The falling edge sits at width_, so the phase is measured from there and wrapped: phase
      // 0.1 with width 0.25 becomes 0.85. The rising edge adds its correction, this one subtracts
      // it.
      float shifted = phase_ - width_;
      if (shifted < 0) shifted += 1.0f;
      out -= polyBlep(shifted, dt);
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return out;
}

float adsr(float t, float held, float attack, float decay, float sustain, float release) {
  // With a zero attack or decay its branch cannot be taken, so neither divides by zero.
  auto level = [&](float at) {
    if (at < attack) return at / attack;
    if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t < held) return level(t);
  const float after = t - held;
  if (after >= release) return 0;
  // The release starts from the level reached, not from sustain: with an attack of 0.1 s, a note
  // held for 0.05 s fades from 0.5.
  return level(held) * (1.0f - after / release);
}

namespace {
class Comb {
 public:
  Comb(std::size_t length, float feedback, float damping)
      : line_(length, 0.0f), feedback_(feedback), damping_(damping) {}
  float process(float x) {
    const float out = line_[pos_];
    // A low-pass inside the feedback loop: more damping makes the highs die sooner with each round
    // of the line.
    store_ = out * (1 - damping_) + store_ * damping_;
    line_[pos_] = x + store_ * feedback_;
    if (++pos_ == line_.size()) pos_ = 0;
    return out;
  }

 private:
  std::vector<float> line_;
  float feedback_, damping_, store_ = 0;
  std::size_t pos_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t length) : line_(length, 0.0f) {}
  // A single 1 comes out as -1 at once, then 1, 0.5, 0.25 and so on, one line length apart, which
  // thickens the echoes.
  float process(float x) {
    const float delayed = line_[pos_];
    line_[pos_] = x + delayed * 0.5f;
    if (++pos_ == line_.size()) pos_ = 0;
    return delayed - x;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
};

void reverbChannel(const std::vector<float>& in, std::vector<float>& out, std::size_t spread,
                   float roomSize, float damping, float wet) {
  static constexpr std::size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr std::size_t kAllPasses[] = {556, 441, 341, 225};
  std::vector<Comb> combs;
  // Feedback runs from 0.7 at roomSize 0 to 0.98 at 1; it has to stay below 1 for the tail to die
  // away.
  for (std::size_t len : kCombs) combs.emplace_back(len + spread, 0.7f + 0.28f * roomSize, damping);
  std::vector<AllPass> allPasses;
  for (std::size_t len : kAllPasses) allPasses.emplace_back(len + spread);
  // The tail ends with the shorter buffer, so the input needs silence after its sound for the
  // reverb to ring into.
  const std::size_t n = std::min(in.size(), out.size());
  for (std::size_t i = 0; i < n; ++i) {
    const float x = in[i] * 0.015f;
    float acc = 0;
    // The combs run side by side and are summed; the all-passes then run one after another on that
    // sum.
    for (auto& c : combs) acc += c.process(x);
    for (auto& a : allPasses) acc = a.process(acc);
    out[i] += acc * wet;
  }
}
}  // namespace

// The right side's lines are 23 samples longer, so the two tails differ. Each input sample is read
// before its output is added to, so one buffer can be both in and out.
void addReverb(const Buffer& in, Buffer& out, float roomSize, float damping, float wet) {
  reverbChannel(in.left, out.left, 0, roomSize, damping, wet);
  reverbChannel(in.right, out.right, 23, roomSize, damping, wet);
}

void addReverb(const std::vector<float>& in, Buffer& out, float roomSize, float damping, float wet) {
  reverbChannel(in, out.left, 0, roomSize, damping, wet);
  reverbChannel(in, out.right, 23, roomSize, damping, wet);
}

void compress(Buffer& buffer, float thresholdDb, float ratio, float attackMs, float releaseMs) {
  const std::size_t n = buffer.frames();
  if (n == 0 || ratio <= 1) return;
  // The envelope looks ahead: run backwards it rises before each peak over the attack, run
  // forwards it lets go over the release. So no transient slips past it, and mastering's
  // gain goes to the body of the sound instead of to the first few milliseconds of a hit.
  std::vector<float> envelope(n);
  const float attack = std::exp(-1.0f / (attackMs * 0.001f * kRate));
  const float release = std::exp(-1.0f / (releaseMs * 0.001f * kRate));
  float peak = 0, held = 0;
  for (std::size_t i = n; i-- > 0;) {
    const float level = std::max(std::abs(buffer.left[i]), std::abs(buffer.right[i]));
    held = std::max(level, held * attack);
    envelope[i] = held;
    peak = std::max(peak, level);
  }
  if (peak <= 0) return;
  // The threshold is relative to the clip's own peak: -12 dB puts it at about a quarter of it.
  const float threshold = peak * std::pow(10.0f, thresholdDb / 20.0f);
  held = 0;
  for (std::size_t i = 0; i < n; ++i) {
    held = std::max(envelope[i], held * release);
    if (held <= threshold) continue;
    // With held at 4 times the threshold and a ratio of 4 the gain is about 0.35, leaving 1.41
    // times the threshold. Both sides share one gain, so the stereo image does not shift.
    const float gain = std::pow(held / threshold, 1.0f / ratio - 1.0f);
    buffer.left[i] *= gain;
    buffer.right[i] *= gain;
  }
}

namespace {
// A first-order high-pass near 20 Hz: what the ear cannot hear of a clip's low end, and the
// offset a lopsided wave or a one-sided thump leaves, which would push the whole mix off
// centre and click where the clip starts and stops. It runs in over the buffer's last
// quarter second first, so a loop's first sample follows its last.
void blockDc(std::vector<float>& x) {
  constexpr float kHz = 20.0f;
  const float pole = 1.0f - kTwoPi * kHz / kRate;
  const std::size_t preRoll = std::min(x.size(), std::size_t(0.25f * kRate));
  float x1 = 0, y1 = 0;
  auto step = [&](float in) {
    y1 = in - x1 + pole * y1;
    x1 = in;
    return y1;
  };
  // Only the filter's memory matters in this pass: the outputs are dropped and x stays as it was
  // for the real pass.
  for (std::size_t i = x.size() - preRoll; i < x.size(); ++i) step(x[i]);
  for (float& s : x) s = step(s);
}
}  // namespace

// Works in place on the caller's buffer. The offset goes and the start is eased before the peak is
// measured, since both change it.
ClipRef master(const std::string& name, Buffer& buffer, float peak, float fadeSeconds, std::size_t ringFrames) {
  blockDc(buffer.left);
  blockDc(buffer.right);
  // A clip that fades out also eases in, over a millisecond and a half: a sound that starts
  // on a full-scale sample clicks however it goes on. A loop (no fade) runs straight on.
  const std::size_t easeIn = fadeSeconds > 0 ? std::min(buffer.frames(), std::size_t(0.0015f * kRate)) : 0;
  for (std::size_t i = 0; i < easeIn; ++i) {
    const float g = 0.5f - 0.5f * std::cos(kPi * float(i) / float(easeIn));
    buffer.left[i] *= g;
    buffer.right[i] *= g;
  }
  float maxAbs = 0;
  for (std::size_t i = 0; i < buffer.frames(); ++i)
    maxAbs = std::max({maxAbs, std::abs(buffer.left[i]), std::abs(buffer.right[i])});
  // One gain for both sides keeps their balance; a silent buffer gets 0 instead of a division by
  // zero.
  const float gain = maxAbs > 0 ? peak / maxAbs : 0.0f;
  const std::size_t fade = std::min(buffer.frames(), std::size_t(fadeSeconds * kRate));
  std::vector<std::int16_t> pcm(buffer.frames() * 2);
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    const std::size_t fromEnd = buffer.frames() - i;
    // The last frame is left at 1/fade of its level. With no fade the test is never true, so fade
    // is not divided by.
    const float g = gain * (fromEnd < fade ? float(fromEnd) / float(fade) : 1.0f);
    pcm[i * 2] = std::int16_t(std::lround(std::clamp(buffer.left[i] * g, -1.0f, 1.0f) * 32767.0f));
    pcm[i * 2 + 1] = std::int16_t(std::lround(std::clamp(buffer.right[i] * g, -1.0f, 1.0f) * 32767.0f));
  }
  return AudioClip::fromInt16(name, 2, std::move(pcm), ringFrames);
}

}  // namespace eng::synth
