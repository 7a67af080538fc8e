// Sequencer: a song is layers (an instrument with gain, pan and reverb send) holding notes
// placed in beats. Short text notations write melodies, chord progressions, comping and
// bass rhythms, arpeggios and drum bars the way a musician would jot them down; the
// renderer plays every note on its instrument into one stereo mix through a shared room.
//
// Melody: "E5:2 G5 -:1 Bb4:1.5" - note name, octave, optional ":steps" (default 1); "-" rests.
// Progression: "C G Am F:2 Bbmaj7 G7 Csus4" - root, quality (m, 7, m7, maj7, sus4), ":bars".
// Rhythm bar, 16 sixteenths: 'x' accented hit, 'o' soft hit, '-' holds the last hit, '.' rest.
// Bass bar, 16 sixteenths: 'R' root, 'F' fifth, 'O' octave, 'T' third, '-' hold, '.' rest.
// Unknown tokens count as rests, so a typo is a silent gap, never a crash.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/Instruments.h"

namespace eng::synth {

struct Note {
  float beat;      // start, in beats from the song's start
  float beats;     // held length
  float midi;      // pitch (drums ignore it unless tuned, like toms)
  float velocity;  // 0..1
};

struct Chord {
  int root;                    // MIDI note of the root in the octave from C3 (48..59)
  std::vector<int> intervals;  // semitones above the root, root included as 0
  float bars;
};

struct Layer {
  Instrument instrument;
  float gain = 1;
  float pan = 0;
  float reverb = 0.2f;  // send level into the room
  std::vector<Note> notes;
};

struct Song {
  float bpm = 120;
  float bars = 16;
  float swing = 0;          // 0 straight .. 1 triplet feel for off-beat eighths
  float tailSeconds = 2;    // ring-out after the last bar; its last 60 % fades to silence
  // Or, when above 0: how long the song rings on past its end, fading, under what plays next
  // on its source (the clip's ring, AudioClip); the tail is then all heard before the end.
  float ringSeconds = 0;
  float room = 0.6f;        // reverb size 0..1
  float airDb = 6.0f;       // lift of the mix above 3 kHz
  std::vector<Layer> layers;
};

// Returns the MIDI number of a name such as "C4", "F#3" or "Bb5", or -1.
int parseNoteName(std::string_view name);

std::vector<Note> melody(std::string_view text, float startBeat, float stepBeats = 0.5f,
                         float velocity = 0.8f);
std::vector<Chord> progression(std::string_view text);
// Plays each chord's notes (shifted by `octaves`) on the bar rhythm, repeated per bar.
std::vector<Note> comp(const std::vector<Chord>& chords, std::string_view rhythm, float startBeat,
                       int octaves, float velocity = 0.6f);
// Bass notes from the bar pattern, an octave below the chord roots.
std::vector<Note> bassLine(const std::vector<Chord>& chords, std::string_view pattern,
                           float startBeat, float velocity = 0.8f);
// Chord tones rising over `octaves` octaves and back, one every `stepBeats`.
std::vector<Note> arpeggio(const std::vector<Chord>& chords, float startBeat, float stepBeats,
                           int octaves, float velocity = 0.5f);
// One bar of hits repeated `bars` times, at `midi` pitch.
std::vector<Note> drumBar(std::string_view rhythm, float startBeat, int bars, float midi = 60);

void append(std::vector<Note>& to, const std::vector<Note>& more);

// The length until the song ends: every bar plus the ring-out (its ring past the end aside).
float songSeconds(const Song& song);

ClipRef renderSong(const std::string& name, const Song& song, std::uint64_t seed, float peak);

}  // namespace eng::synth
