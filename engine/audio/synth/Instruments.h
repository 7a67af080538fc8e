// Instruments: the synthesised voices the music is played on. A note is rendered alone as
// a mono signal (the held part plus its natural ring or release); the sequencer places,
// pans and mixes it.
#pragma once
#include <vector>

#include "engine/audio/synth/Dsp.h"

namespace eng::synth {

enum class Instrument {
  Marimba,    // struck bar: bright, short, woody
  EPiano,     // FM electric piano for chords
  Pad,        // detuned saws, slow swell
  Flute,      // soft breathy lead with delayed vibrato
  Chip,       // 25% pulse lead, the arcade voice
  Bell,       // FM bell, long ring
  Brass,      // saws through an opening filter
  Bass,       // round picked bass
  SynthBass,  // filtered saw with a snappy filter envelope
  Kick,
  Snare,
  Clap,
  HiHat,
  OpenHat,
  Crash,
  Tom,
  Shaker,     // beads in a shell: a soft-edged hiss high above the hats' metal
};

// `held` is the note's length in seconds, `velocity` 0..1.
std::vector<float> renderNote(Instrument instrument, float hz, float held, float velocity,
                              Rng& rng);

}  // namespace eng::synth
