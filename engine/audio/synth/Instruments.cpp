// Instruments: one small synthesis routine per voice. Sines come from the polynomial and
// decays from per-sample multipliers, since a track renders a few thousand notes.
#include "engine/audio/synth/Instruments.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {
namespace {

// Renders one note into a fresh mono buffer, sample by sample: a tone or noise source, shaped by
// filters and an envelope and scaled by velocity. renderNote picks the voice and hands it what it
// uses; struck voices set their own length and ignore the held time, while sustained ones last for
// it plus a release. Voices with noise or random phases draw from the caller's Rng, so their
// result depends on its state and on the order of the draws.
std::vector<float> sized(float seconds) { return std::vector<float>(std::size_t(seconds * kRate)); }
float timeOf(std::size_t i) { return float(i) / kRate; }
// Phase in cycles at sample `i` of a tone at `hz`, in double so long notes stay in tune.
double cyclesAt(std::size_t i, float hz) { return double(i) * hz / kRate; }
// The last stretch of a hit tapers to silence, so a ring that outlasts its buffer never
// stops on a click.
void taperEnd(std::vector<float>& out, float fraction) {
  const std::size_t n = std::size_t(float(out.size()) * fraction);
  // i counts from the end, so the last sample is multiplied by 0 and the gain rises going back;
  // fraction must not exceed 1 or the index would run off the front.
  for (std::size_t i = 0; i < n; ++i) out[out.size() - 1 - i] *= float(i) / float(n);
}

// Holds at 1, then falls in a straight line to 0; without the floor a late sample would come back
// inverted.
float gateAt(float t, float held, float release) {
  return t < held ? 1.0f : std::max(0.0f, 1.0f - (t - held) / release);
}

std::vector<float> marimba(float hz, float velocity, Rng& rng) {
  // Bar partials; low bars ring longer than high ones.
  const float ring = std::clamp(1.2f - hz / 1500.0f, 0.35f, 1.1f);
  // d1 below falls to about 0.001 (e^-6.9) over ring seconds, so this length, with 0.05 s to
  // spare, ends near silence. At 300 Hz ring is 1.2 - 0.2 = 1.0 s.
  auto out = sized(ring + 0.05f);
  OnePole mallet(3000.0f);
  Decay d1(6.9f / ring), d2(25.0f), d3(60.0f), click(400.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float y = sinCycles(cyclesAt(i, hz)) * d1.next();
    y += 0.35f * sinCycles(cyclesAt(i, hz * 3.93f)) * d2.next();
    y += 0.12f * sinCycles(cyclesAt(i, hz * 9.2f)) * d3.next();
    y += mallet.process(rng.bipolar()) * click.next() * 0.5f;
    out[i] = y * velocity * std::min(float(i) / 22.0f, 1.0f);
  }
  return out;
}

std::vector<float> ePiano(float hz, float held, float velocity) {
  const float release = 0.25f;
  auto out = sized(held + release);
  Decay body(1.2f), bite(4.0f), bark(6.0f), tine(14.0f);
  const float depth = 0.6f + 0.4f * velocity;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    const double c = cyclesAt(i, hz);
    const float index = (1.6f * bite.next() + 0.25f) * depth;
    const float mod = sinCycles(c) * index / kTwoPi;
    float y = sinCycles(c + mod) * body.next();
    y += 0.15f * sinCycles(2.0 * c) * bark.next();
    // The struck tine's own ring, high above the note, that makes the attack shine.
    y += 0.12f * sinCycles(7.0 * c) * tine.next();
    out[i] = y * gateAt(t, held, release) * velocity * std::min(float(i) / 88.0f, 1.0f);
  }
  return out;
}

std::vector<float> pad(float hz, float held, float velocity, Rng& rng) {
  const float attack = 0.35f, release = 0.7f;
  auto out = sized(held + release);
  Oscillator saws[3] = {Oscillator(Oscillator::Wave::Saw), Oscillator(Oscillator::Wave::Saw),
                        Oscillator(Oscillator::Wave::Saw)};
  // Random starts keep the three saws from lining up their jumps at the first sample.
  for (auto& s : saws) s.setPhase(rng.uniform());
  static constexpr float kDetune[3] = {1.0f, 1.0041f, 0.9959f};
  Biquad tone = Biquad::lowpass(std::min(hz * 6.0f, 2400.0f), 0.7f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float y = 0;
    for (int k = 0; k < 3; ++k) y += saws[k].next(hz * kDetune[k]);
    out[i] = tone.process(y / 3.0f) * adsr(timeOf(i), held, attack, 0.3f, 0.85f, release) * velocity;
  }
  return out;
}

std::vector<float> flute(float hz, float held, float velocity, Rng& rng) {
  const float release = 0.12f;
  auto out = sized(held + release);
  Oscillator body(Oscillator::Wave::Triangle), pure(Oscillator::Wave::Sine);
  Biquad breath = Biquad::bandpass(std::max(hz * 3.0f, 2500.0f), 1.2f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    // Vibrato comes in after the note has settled, as a player's would.
    const float vib = 1.0f + 0.006f * std::clamp((t - 0.2f) * 3.0f, 0.0f, 1.0f) *
                                 sinCycles(5.2 * double(t));
    const float y = 0.55f * body.next(hz * vib) + 0.45f * pure.next(hz * vib) +
                    0.35f * breath.process(rng.bipolar());
    out[i] = y * adsr(t, held, 0.04f, 0.1f, 0.85f, release) * velocity;
  }
  return out;
}

std::vector<float> chip(float hz, float held, float velocity) {
  const float release = 0.06f;
  auto out = sized(held + release);
  Oscillator pulse(Oscillator::Wave::Pulse, 0.25f);
  Biquad soften = Biquad::lowpass(6000.0f, 0.7f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    const float vib = 1.0f + 0.005f * std::min(t * 2.0f, 1.0f) * sinCycles(6.0 * double(t));
    out[i] = soften.process(pulse.next(hz * vib)) * adsr(t, held, 0.004f, 0.15f, 0.7f, release) *
             velocity;
  }
  return out;
}

std::vector<float> bell(float hz, float velocity) {
  auto out = sized(2.5f);
  // The second argument is a modulation depth of 2.5 radians turned into cycles; it fades faster
  // than ring, so the bell grows purer as it dies away.
  Decay ring(2.2f), shimmer(3.0f, 2.5f / kTwoPi);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double c = cyclesAt(i, hz);
    const float mod = sinCycles(3.5 * c) * shimmer.next();
    out[i] = sinCycles(c + mod) * ring.next() * velocity * std::min(float(i) / 44.0f, 1.0f);
  }
  // After 2.5 s ring is still at about 0.004, so the last 0.25 s is eased down to zero.
  taperEnd(out, 0.1f);
  return out;
}

std::vector<float> brass(float hz, float held, float velocity) {
  const float release = 0.15f;
  auto out = sized(held + release);
  Oscillator a(Oscillator::Wave::Saw), b(Oscillator::Wave::Saw);
  b.setPhase(0.37f);
  Biquad tone = Biquad::lowpass(hz * 2.0f, 0.9f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    // The filter opens as the player blows into the note, then settles: the brassy edge.
    if (i % 64 == 0)
      tone.retune(Biquad::lowpass(
          hz * (2.0f + 6.0f * std::min(t / 0.06f, 1.0f) * (0.6f + 0.4f * std::exp(-t * 4.0f))), 0.9f));
    const float y = tone.process(0.5f * (a.next(hz) + b.next(hz * 1.003f)));
    out[i] = y * adsr(t, held, 0.03f, 0.2f, 0.75f, release) * velocity;
  }
  return out;
}

std::vector<float> bass(float hz, float held, float velocity) {
  const float release = 0.08f;
  auto out = sized(held + release);
  Oscillator round(Oscillator::Wave::Sine), edge(Oscillator::Wave::Triangle);
  Decay pluck(8.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The triangle an octave up falls by 1/e every 1/8 s, leaving the sine to carry the held note.
    const float y = 0.8f * round.next(hz) + 0.3f * edge.next(hz * 2.0f) * pluck.next();
    out[i] = y * adsr(timeOf(i), held, 0.005f, 0.3f, 0.6f, release) * velocity;
  }
  return out;
}

std::vector<float> synthBass(float hz, float held, float velocity) {
  const float release = 0.06f;
  auto out = sized(held + release);
  Oscillator saw(Oscillator::Wave::Saw), sub(Oscillator::Wave::Sine);
  // 11.5 is where the sweep below starts (1.5 + 10). For a 100 Hz note the cutoff drops from 1150
  // Hz towards 150 Hz, in steps of 32 samples to spare the exponentials and trigonometry.
  Biquad tone = Biquad::lowpass(hz * 11.5f, 1.6f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    if (i % 32 == 0) tone.retune(Biquad::lowpass(hz * (1.5f + 10.0f * std::exp(-t * 18.0f)), 1.6f));
    const float y = 0.6f * tone.process(saw.next(hz)) + 0.5f * sub.next(hz);
    out[i] = y * adsr(t, held, 0.003f, 0.2f, 0.7f, release) * velocity;
  }
  return out;
}

// The beater's click is a short burst of bright noise, which swings both ways: a one-sided
// pulse would push the speaker out and leave it there on every beat.
std::vector<float> kick(float velocity, Rng& rng) {
  auto out = sized(0.4f);
  double phase = 0;
  Decay sweep(30.0f), body(9.0f), click(700.0f, 0.35f);
  Biquad beater = Biquad::bandpass(3000.0f, 0.9f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    phase += (48.0f + 110.0f * sweep.next()) / kRate;
    out[i] = (sinCycles(phase) * body.next() + beater.process(rng.bipolar()) * click.next()) * velocity;
  }
  taperEnd(out, 0.2f);
  return out;
}

std::vector<float> noiseHit(float seconds, float decay, Biquad filter, float velocity, Rng& rng) {
  auto out = sized(seconds);
  // decay is a time constant in seconds and Decay wants a rate: 0.06 s becomes about 16.7 per
  // second. The envelope starts at velocity, so the loop does not apply it again.
  Decay env(1.0f / decay, velocity);
  for (auto& s : out) s = filter.process(rng.bipolar()) * env.next();
  taperEnd(out, 0.2f);
  return out;
}

// Cymbals and hats: six detuned square waves at inharmonic ratios beat against each other
// into a metallic shimmer; a little noise gives the stick's wash. Through a high-pass, so
// the metal shines instead of hissing.
std::vector<float> metal(float seconds, float decay, float highpassHz, float velocity, Rng& rng) {
  static constexpr float kHz[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
  auto out = sized(seconds);
  double phases[6];
  // Random phases and spread make two hits differ. The draws come in a fixed order, phases,
  // spread, then one noise value a sample; reordering them changes the sound a given seed makes.
  for (double& p : phases) p = rng.uniform();
  const float spread = rng.range(1.45f, 1.6f);
  Biquad shine = Biquad::highpass(highpassHz, 0.8f), top = Biquad::highpass(highpassHz * 0.8f, 0.6f);
  Decay env(1.0f / decay, velocity), strike(1.0f / (decay * 0.15f), velocity);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float sq = 0;
    for (int k = 0; k < 6; ++k) {
      phases[k] += kHz[k] * spread / kRate;
      sq += phases[k] - std::floor(phases[k]) < 0.5 ? 1.0f : -1.0f;
    }
    const float e = env.next();
    out[i] = shine.process(sq / 6.0f) * e + top.process(rng.bipolar()) * (0.1f * e + 0.25f * strike.next());
  }
  taperEnd(out, 0.25f);
  return out;
}

std::vector<float> snare(float velocity, Rng& rng) {
  auto out = noiseHit(0.3f, 0.06f, Biquad::bandpass(3500.0f, 0.6f), velocity, rng);
  Decay tone(30.0f, 0.5f * velocity);
  // Added after noiseHit has tapered its noise; by 0.3 s this tone has fallen to e^-9 of its
  // start, so it needs no taper.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += sinCycles(cyclesAt(i, 190.0f)) * tone.next();
  return out;
}

std::vector<float> clap(float velocity, Rng& rng) {
  // Several hands a few milliseconds apart, then the room.
  auto out = sized(0.35f);
  Biquad body = Biquad::bandpass(1200.0f, 1.2f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    // fmod restarts the decay every 11 ms, giving claps at 0, 11 and 22 ms; the tail starts with
    // the third.
    const float burst = t < 0.033f ? std::exp(-std::fmod(t, 0.011f) * 500.0f) : 0.0f;
    const float tail = t >= 0.022f ? 0.5f * std::exp(-(t - 0.022f) * 22.0f) : 0.0f;
    out[i] = body.process(rng.bipolar()) * (burst + tail) * velocity;
  }
  return out;
}

std::vector<float> tom(float hz, float velocity, Rng& rng) {
  auto out = sized(0.9f);
  double phase = 0;
  OnePole skin(800.0f);
  Decay bend(20.0f, 0.4f), body(4.0f), hit(40.0f, 0.3f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Starts at 1.4 times hz and sinks back: a 100 Hz tom begins at 140 Hz.
    phase += hz * (1.0f + bend.next()) / kRate;
    out[i] = (sinCycles(phase) * body.next() + skin.process(rng.bipolar()) * hit.next()) * velocity;
  }
  taperEnd(out, 0.2f);
  return out;
}

// The beads take a few milliseconds to hit the shell all together, then settle.
std::vector<float> shaker(float velocity, Rng& rng) {
  auto out = sized(0.16f);
  Biquad beads = Biquad::bandpass(6500.0f, 0.9f), shell = Biquad::highpass(3500.0f, 0.7f);
  Decay settle(25.0f, velocity);
  const float rise = 0.006f * kRate;
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = shell.process(beads.process(rng.bipolar())) * settle.next() * std::min(float(i) / rise, 1.0f);
  taperEnd(out, 0.25f);
  return out;
}

}  // namespace

namespace {
std::vector<float> voice(Instrument instrument, float hz, float held, float velocity, Rng& rng) {
  switch (instrument) {
    case Instrument::Marimba: return marimba(hz, velocity, rng);
    case Instrument::EPiano: return ePiano(hz, held, velocity);
    case Instrument::Pad: return pad(hz, held, velocity, rng);
    case Instrument::Flute: return flute(hz, held, velocity, rng);
    case Instrument::Chip: return chip(hz, held, velocity);
    case Instrument::Bell: return bell(hz, velocity);
    case Instrument::Brass: return brass(hz, held, velocity);
    case Instrument::Bass: return bass(hz, held, velocity);
    case Instrument::SynthBass: return synthBass(hz, held, velocity);
    case Instrument::Kick: return kick(velocity, rng);
    case Instrument::Snare: return snare(velocity, rng);
    case Instrument::Clap: return clap(velocity, rng);
    case Instrument::HiHat: return metal(0.09f, 0.018f, 7500.0f, velocity, rng);
    case Instrument::OpenHat: return metal(0.5f, 0.11f, 6500.0f, velocity, rng);
    case Instrument::Crash: return metal(3.0f, 0.55f, 4000.0f, velocity * 0.8f, rng);
    case Instrument::Tom: return tom(hz, velocity, rng);
    case Instrument::Shaker: return shaker(velocity, rng);
  }
  return {};
}
}  // namespace

// Every note comes up over a millisecond: a stick, a beater or a mallet takes about that to
// meet its skin or bar, and a take that starts on a full sample is a step the speaker jumps.
std::vector<float> renderNote(Instrument instrument, float hz, float held, float velocity,
                              Rng& rng) {
  auto out = voice(instrument, hz, std::max(held, 0.01f), velocity, rng);
  const std::size_t attack = std::min(out.size(), std::size_t(0.001f * kRate));
  for (std::size_t i = 0; i < attack; ++i) out[i] *= float(i) / float(attack);
  return out;
}

}  // namespace eng::synth
