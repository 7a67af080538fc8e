// MusicTracks: the game's compositions. Three background tracks of distinct moods (a sunny
// pop bounce, a swung lounge tune, a neon arcade drive), the closing tune that crowns a
// finished game and the short brass fanfare of the end-of-game sound.
#include "content/sound/Sounds.h"
#include "engine/audio/synth/Sequencer.h"

namespace content::sound {

using namespace eng;
using namespace eng::synth;

namespace {

// A background track ends on its last chord still sounding: the next track follows at once,
// so a long ring-out would be heard as a gap of silence between them. The chord and the room
// ring on past the end instead, fading under the next track as it fades in over them.
constexpr float kTrackTail = 0.6f;
constexpr float kTrackRing = 3.0f;

Layer layer(Instrument instrument, float gain, float pan, float reverb, std::vector<Note> notes) {
  return {instrument, gain, pan, reverb, std::move(notes)};
}

// The lead's notes from `beat` on, moved by `semitones`: a second voice that joins the
// tune for its second half, so the lead changes colour instead of going round unchanged.
std::vector<Note> doubling(const std::vector<Note>& tune, float beat, int semitones) {
  std::vector<Note> out;
  for (Note n : tune)
    if (n.beat >= beat) {
      n.midi += float(semitones);
      out.push_back(n);
    }
  return out;
}

// The chords of the last bar held on through the end of the track and into its ring, so
// the ring is the song's last chord dying away under the next track, not just the room.
std::vector<Note> heldIntoTheRing(std::vector<Note> notes, const Song& s) {
  const float lastBar = (s.bars - 1) * 4, ring = (s.tailSeconds + 0.5f * s.ringSeconds) * s.bpm / 60.0f;
  for (Note& n : notes)
    if (n.beat >= lastBar) n.beats += ring;
  return notes;
}

std::vector<Note> join(std::initializer_list<std::vector<Note>> lists) {
  std::vector<Note> out;
  for (const auto& l : lists) append(out, l);
  return out;
}

// C major, 112 bpm: bright marimba melody over electric piano, picked bass and a pop beat.
Song sunnyLanes() {
  Song s;
  s.tailSeconds = kTrackTail;
  s.ringSeconds = kTrackRing;
  s.bpm = 112;
  s.bars = 22;
  s.room = 0.55f;
  const auto chords = progression(
      "C G  C G Am F C G F G  Am F C G Am F G G  C G F C");
  const auto tune = melody(
      "E5:2 G5:2 A5 G5 E5:2  D5:2 B4 D5 G5:3 -  C5:2 E5 A5 G5:2 E5:2  F5:3 E5 C5:2 A4:2 "
      "E5:2 G5:2 C6 B5 G5:2  D6:2 B5 G5 D5:2 G5:2  A5:2 G5 F5 E5:2 D5:2  D5:2 E5 F5 G5:4 "
      "A5:3 G5 E5:2 C5:2  F5:2 A5:2 C6:3 A5  G5:3 E5 G5:2 C6:2  B5:2 A5 G5 D5:4 "
      "C6:2 B5 A5 E5:2 A5:2  F5:2 A5 C6 A5:2 F5:2  G5:2 F5 E5 D5:2 B4:2  D5:2 G5:2 B5:2 D6:2 "
      "E6:2 D6 C6 G5:2 E5:2  D5:2 G5 B5 D6:4  C6:2 A5 F5 E5:2 D5:2  C5:8",
      8);
  const std::string fill = "....x.....x.xoxx";
  s.layers = {
      layer(Instrument::Marimba, 0.9f, 0.1f, 0.25f, tune),
      layer(Instrument::Flute, 0.18f, -0.2f, 0.3f, tune),
      layer(Instrument::Bell, 0.12f, 0.35f, 0.35f, doubling(tune, 44, 12)),
      layer(Instrument::EPiano, 0.32f, -0.25f, 0.2f, comp(chords, "x--x--x---x-x-..", 0, 1, 0.5f)),
      layer(Instrument::Pad, 0.22f, 0.3f, 0.4f, heldIntoTheRing(comp(chords, "x---------------", 0, 0), s)),
      layer(Instrument::Bass, 0.62f, 0, 0.05f, bassLine(chords, "R--.R-F-O--.F-R-", 0)),
      layer(Instrument::Kick, 0.8f, 0, 0.05f, join({drumBar("x.....x.x.......", 0, 21), drumBar("x", 84, 1)})),
      layer(Instrument::Snare, 0.45f, 0.05f, 0.2f,
           join({drumBar("....x.......x...", 8, 7), drumBar(fill, 36, 1), drumBar("....x.......x...", 40, 7),
                 drumBar(fill, 68, 1), drumBar("....x.......x...", 72, 3)})),
      layer(Instrument::HiHat, 0.5f, 0.25f, 0.1f, drumBar("o.x.o.x.o.x.o.x.", 0, 21)),
      layer(Instrument::Shaker, 0.5f, -0.4f, 0.15f, drumBar("xooxxooxxooxxoox", 8, 20)),
      layer(Instrument::Crash, 0.18f, -0.3f, 0.3f, drumBar("x", 8, 1, 60)),
  };
  append(s.layers.back().notes, drumBar("x", 40, 1));
  append(s.layers.back().notes, drumBar("x", 72, 1));
  append(s.layers.back().notes, drumBar("x", 84, 1));
  return s;
}

// F major, 92 bpm, swung: a breathy flute over seventh chords, walking bass, brushed beat.
Song lazySunday() {
  Song s;
  s.tailSeconds = kTrackTail;
  s.ringSeconds = kTrackRing;
  s.bpm = 92;
  s.bars = 20;
  s.swing = 0.6f;
  s.room = 0.7f;
  s.airDb = 9.0f;  // flute, piano and bass are all soft-topped: the brushes carry the air
  const auto chords = progression(
      "Fmaj7 Dm7  Fmaj7 Dm7 Gm7 C7 Fmaj7 Dm7 Gm7 C7  Bbmaj7 Am7 Gm7 C7 Bbmaj7 Am7 Gm7 C7  Fmaj7:2");
  const auto tune = melody(
      "A4:3 C5 E5:2 D5:2  C5:2 A4 F4 D5:4  Bb4:2 D5 F5 A5:3 G5  G5:2 E5 C5 Bb4:2 G4:2 "
      "A4:3 C5 E5:2 G5:2  F5:2 E5 D5 A4:4  Bb4:2 A4 G4 D5:2 F5:2  E5:6 -:2 "
      "D5:2 F5:2 A5:3 F5  G5:2 E5 C5 E5:4  D5:2 F5 Bb5 A5:2 G5:2  G5:3 E5 C5:4 "
      "D5:2 F5 A5 C6:3 A5  G5:2 E5 G5 A5:4  Bb5:2 A5 G5 F5:2 D5:2  E5:2 G5:2 Bb5:2 C6:2 "
      "A5:3 G5 F5:4  F5:8",
      8, 0.5f, 0.75f);
  s.layers = {
      layer(Instrument::Flute, 0.75f, -0.1f, 0.35f, tune),
      layer(Instrument::Marimba, 0.22f, 0.3f, 0.3f, doubling(tune, 40, -12)),
      layer(Instrument::EPiano, 0.38f, 0.2f, 0.3f, comp(chords, "x--...x-....o-..", 0, 1, 0.5f)),
      layer(Instrument::Pad, 0.16f, -0.3f, 0.5f, heldIntoTheRing(comp(chords, "x---------------", 0, 0), s)),
      layer(Instrument::Bass, 0.66f, 0, 0.05f, bassLine(chords, "R-----F-O---T-F-", 0)),
      layer(Instrument::Kick, 0.6f, 0, 0.05f, join({drumBar("x.........x.....", 0, 19), drumBar("x", 76, 1)})),
      layer(Instrument::Snare, 0.22f, 0.1f, 0.35f, drumBar("....o.......o...", 8, 16)),
      layer(Instrument::HiHat, 0.5f, 0.3f, 0.15f, drumBar("x.o.x.o.x.o.x.o.", 0, 19)),
      layer(Instrument::Shaker, 0.8f, -0.35f, 0.2f, drumBar("x.o.x.o.x.o.x.o.", 8, 16)),
      layer(Instrument::OpenHat, 0.08f, -0.3f, 0.2f, drumBar("x.......x.......", 40, 9)),
  };
  return s;
}

// A minor, 128 bpm: an arcade pulse lead with sparkling arpeggios over a pumping synth bass
// and four-on-the-floor drums.
Song neonStrike() {
  Song s;
  s.tailSeconds = kTrackTail;
  s.ringSeconds = kTrackRing;
  s.bpm = 128;
  s.bars = 24;
  s.room = 0.5f;
  const auto chords = progression(
      "Am F C G  Am F C G Am F C G  F G Em Am F G E Am  Am F G Am");
  const auto tune = melody(
      "A4:2 C5 E5 A5:2 G5 E5  F5:2 E5 C5 A4:2 C5:2  G4:2 C5 E5 G5:2 E5 C5  D5:2 B4 G4 D5:4 "
      "A5:2 B5 C6 B5:2 A5 E5  F5:2 A5 C6 A5:2 F5:2  E5:2 G5 C6 G5 E5 C5:2  D5:2 G5:2 B5:4 "
      "C6:3 A5 F5:2 A5:2  B5:3 G5 D5:2 G5:2  E5:2 G5 B5 E6:2 D6:2  C6:3 B5 A5:4 "
      "A5:2 C6 A5 F5:2 A5:2  B5:2 D6 B5 G5:2 B5:2  G#5:2 B5 E6 D6:2 B5:2  A5:8 "
      "A5:4 E5:4  F5:4 C5:4  D5:4 B4:4  A4:8",
      16, 0.5f, 0.7f);
  s.layers = {
      layer(Instrument::Chip, 0.42f, 0.0f, 0.25f, tune),
      layer(Instrument::Brass, 0.2f, -0.25f, 0.3f, doubling(tune, 48, -12)),
      layer(Instrument::Chip, 0.14f, 0.45f, 0.35f, arpeggio(chords, 0, 0.25f, 2)),
      layer(Instrument::Pad, 0.2f, -0.35f, 0.4f, heldIntoTheRing(comp(chords, "x---------------", 0, 0), s)),
      layer(Instrument::SynthBass, 0.5f, 0, 0.05f, bassLine(chords, "R-R-R-R-R-R-O-R-", 0)),
      layer(Instrument::Kick, 0.85f, 0, 0.05f, join({drumBar("x...x...x...x...", 0, 23), drumBar("x", 92, 1)})),
      layer(Instrument::Clap, 0.4f, -0.05f, 0.25f, drumBar("....x.......x...", 8, 21)),
      layer(Instrument::HiHat, 0.2f, 0.3f, 0.1f, drumBar("o.x.o.x.o.x.o.x.", 0, 23)),
      layer(Instrument::OpenHat, 0.1f, -0.3f, 0.1f, drumBar("..x...x...x...x.", 16, 16)),
      layer(Instrument::Crash, 0.18f, 0.3f, 0.3f, join({drumBar("x", 16, 1), drumBar("x", 48, 1), drumBar("x", 80, 1), drumBar("x", 92, 1)})),
  };
  return s;
}

// C major, 132 bpm, four bars: brass and bells climb to a held tonic over a drum fill.
Song closingTune() {
  Song s;
  s.bpm = 132;
  s.bars = 4;
  s.tailSeconds = 2.2f;
  s.room = 0.6f;
  const auto chords = progression("C F G7 C");
  const auto tune = melody("G4 C5 E5 G5 C6:4  A5:3 G5 F5:2 A5:2  G5:2 B5:2 D6:3 B5  C6:8", 0, 0.5f, 0.85f);
  s.layers = {
      layer(Instrument::Brass, 0.5f, -0.1f, 0.3f, tune),
      layer(Instrument::Bell, 0.3f, 0.25f, 0.4f, tune),
      layer(Instrument::EPiano, 0.35f, 0.2f, 0.3f, comp(chords, "x-..x-..x-..x-..", 0, 1, 0.55f)),
      layer(Instrument::Pad, 0.25f, -0.3f, 0.4f, comp(chords, "x---------------", 0, 0)),
      layer(Instrument::Bass, 0.7f, 0, 0.05f, bassLine(chords, "R---R---F---R---", 0)),
      layer(Instrument::Kick, 0.75f, 0, 0.05f, join({drumBar("x...x...x...x...", 0, 3), drumBar("x", 12, 1)})),
      layer(Instrument::Snare, 0.4f, 0, 0.25f, join({drumBar("....x.......x...", 0, 2), drumBar("x.x.x.x.xoxoxxxx", 8, 1)})),
      layer(Instrument::Crash, 0.25f, 0.2f, 0.35f, drumBar("x", 12, 1)),
  };
  return s;
}

// Three brass voices: a triplet call, then a rising cadence held under a cymbal.
Song fanfare() {
  Song s;
  s.bpm = 140;
  s.bars = 7.5f / 4;
  s.tailSeconds = 1.4f;
  s.room = 0.65f;
  constexpr float kTriplet = 1.0f / 3;
  s.layers = {
      layer(Instrument::Brass, 0.5f, 0.0f, 0.3f, melody("G4 G4 G4 C5:6 -:1 E5 G5:2 C6:9", 0, kTriplet, 0.9f)),
      layer(Instrument::Brass, 0.4f, -0.35f, 0.3f, melody("E4 E4 E4 G4:6 -:1 C5 E5:2 G5:9", 0, kTriplet, 0.8f)),
      layer(Instrument::Brass, 0.4f, 0.35f, 0.3f, melody("C4 C4 C4 E4:6 -:1 G4 C5:2 E5:9", 0, kTriplet, 0.8f)),
      layer(Instrument::Tom, 0.7f, 0, 0.2f, melody("C2:3 G1:6 -:1 G1 C2:2 C2:9", 0, kTriplet, 0.9f)),
      layer(Instrument::Crash, 0.2f, 0.1f, 0.3f, melody("C4", 13 * kTriplet, 1)),
  };
  return s;
}

Song musicTrack(int track) {
  switch (track % 3) {
    case 0: return sunnyLanes();
    case 1: return lazySunday();
    default: return neonStrike();
  }
}

}  // namespace

ClipRef makeMusicTrack(const std::string& name, int track) {
  static constexpr std::uint64_t kSeeds[] = {0x5u, 0x7u, 0xBu};
  return renderSong(name, musicTrack(track), kSeeds[track % 3], 0.9f);
}

float musicTrackSeconds(int track) { return songSeconds(musicTrack(track)); }
float closingTuneSeconds() { return songSeconds(closingTune()); }
float gameCompleteSeconds() { return songSeconds(fanfare()); }

ClipRef makeClosingTune(const std::string& name) { return renderSong(name, closingTune(), 0xD, 0.85f); }

ClipRef makeGameComplete(const std::string& name) { return renderSong(name, fanfare(), 0xF, 0.85f); }

}  // namespace content::sound
