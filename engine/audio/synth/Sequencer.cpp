// Sequencer: the notation readers and the song renderer.
#include "engine/audio/synth/Sequencer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace eng::synth {
namespace {

std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// Splits "E5:2" into "E5" and 2; a missing or unreadable length is `fallback`.
std::pair<std::string_view, float> withLength(std::string_view token, float fallback) {
  const auto colon = token.find(':');
  if (colon == std::string_view::npos) return {token, fallback};
  float length = fallback;
  const auto rest = token.substr(colon + 1);
  const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), length);
  if (ec != std::errc() || !(length > 0)) length = fallback;
  return {token.substr(0, colon), length};
}

int pitchClass(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

// Reads the root letter and accidental at the front; answers the pitch class and the rest.
std::pair<int, std::string_view> root(std::string_view s) {
  if (s.empty()) return {-1, s};
  int pc = pitchClass(s[0]);
  if (pc < 0) return {-1, s};
  s.remove_prefix(1);
  if (!s.empty() && s[0] == '#') {
    ++pc;
    s.remove_prefix(1);
  } else if (!s.empty() && s[0] == 'b') {
    --pc;
    s.remove_prefix(1);
  }
  return {(pc + 12) % 12, s};
}

std::vector<int> quality(std::string_view q) {
  if (q.empty()) return {0, 4, 7};
  if (q == "m") return {0, 3, 7};
  if (q == "7") return {0, 4, 7, 10};
  if (q == "m7") return {0, 3, 7, 10};
  if (q == "maj7") return {0, 4, 7, 11};
  if (q == "sus4") return {0, 5, 7};
  return {};
}

// Walks a 16-step bar: calls hit(step, lengthInSteps, symbol) for every hit character.
template <typename Fn>
void eachHit(std::string_view bar, Fn hit) {
  for (std::size_t i = 0; i < bar.size(); ++i) {
    const char c = bar[i];
    if (c == '.' || c == '-') continue;
    std::size_t len = 1;
    while (i + len < bar.size() && bar[i + len] == '-') ++len;
    hit(int(i), int(len), c);
  }
}

const Chord* chordAt(const std::vector<Chord>& chords, float bar, float& chordStartBar) {
  float at = 0;
  for (const auto& c : chords) {
    if (bar < at + c.bars) {
      chordStartBar = at;
      return &c;
    }
    at += c.bars;
  }
  return nullptr;
}

float totalBars(const std::vector<Chord>& chords) {
  float bars = 0;
  for (const auto& c : chords) bars += c.bars;
  return bars;
}

}  // namespace

int parseNoteName(std::string_view name) {
  const auto [pc, rest] = root(name);
  if (pc < 0 || rest.empty()) return -1;
  int octave = 0;
  const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
  if (ec != std::errc() || ptr != rest.data() + rest.size() || octave < 0 || octave > 8) return -1;
  // B#/Cb cross the octave line the way a player reads them.
  const int letterPc = pitchClass(name[0]);
  const int wrap = (letterPc == 11 && pc == 0) ? 12 : (letterPc == 0 && pc == 11) ? -12 : 0;
  return 12 * (octave + 1) + pc + wrap;
}

std::vector<Note> melody(std::string_view text, float startBeat, float stepBeats, float velocity) {
  std::vector<Note> notes;
  float beat = startBeat;
  for (auto token : tokens(text)) {
    const auto [name, steps] = withLength(token, 1.0f);
    const int midi = name == "-" ? -1 : parseNoteName(name);
    if (midi >= 0) notes.push_back({beat, steps * stepBeats * 0.95f, float(midi), velocity});
    beat += steps * stepBeats;
  }
  return notes;
}

std::vector<Chord> progression(std::string_view text) {
  std::vector<Chord> chords;
  for (auto token : tokens(text)) {
    const auto [name, bars] = withLength(token, 1.0f);
    const auto [pc, rest] = root(name);
    auto intervals = quality(rest);
    if (pc < 0 || intervals.empty()) intervals.clear();
    chords.push_back({48 + std::max(pc, 0), std::move(intervals), bars});
  }
  return chords;
}

std::vector<Note> comp(const std::vector<Chord>& chords, std::string_view rhythm, float startBeat,
                       int octaves, float velocity) {
  std::vector<Note> notes;
  const float bars = totalBars(chords);
  for (int bar = 0; float(bar) < bars; ++bar) {
    eachHit(rhythm, [&](int step, int len, char c) {
      float chordStart = 0;
      const Chord* chord = chordAt(chords, bar + step / 16.0f, chordStart);
      if (!chord) return;
      const float v = c == 'x' ? velocity : velocity * 0.6f;
      for (int interval : chord->intervals)
        notes.push_back({startBeat + bar * 4 + step * 0.25f, len * 0.25f * 0.95f,
                         float(chord->root + interval + 12 * octaves), v});
    });
  }
  return notes;
}

std::vector<Note> bassLine(const std::vector<Chord>& chords, std::string_view pattern,
                           float startBeat, float velocity) {
  std::vector<Note> notes;
  const float bars = totalBars(chords);
  for (int bar = 0; float(bar) < bars; ++bar) {
    eachHit(pattern, [&](int step, int len, char c) {
      float chordStart = 0;
      const Chord* chord = chordAt(chords, bar + step / 16.0f, chordStart);
      if (!chord || chord->intervals.empty()) return;
      const bool minor = chord->intervals.size() > 1 && chord->intervals[1] == 3;
      const int offset = c == 'F' ? 7 : c == 'O' ? 12 : c == 'T' ? (minor ? 3 : 4) : 0;
      notes.push_back({startBeat + bar * 4 + step * 0.25f, len * 0.25f * 0.9f,
                       float(chord->root - 12 + offset), velocity});
    });
  }
  return notes;
}

std::vector<Note> arpeggio(const std::vector<Chord>& chords, float startBeat, float stepBeats,
                           int octaves, float velocity) {
  std::vector<Note> notes;
  const float beats = totalBars(chords) * 4;
  int index = 0;
  for (float b = 0; b < beats - 1e-4f; b += stepBeats, ++index) {
    float chordStart = 0;
    const Chord* chord = chordAt(chords, b / 4, chordStart);
    if (!chord || chord->intervals.empty()) continue;
    const int span = int(chord->intervals.size()) * octaves;
    const int cycle = std::max(1, 2 * span - 2);
    int k = index % cycle;
    if (k >= span) k = cycle - k;
    const int interval = chord->intervals[std::size_t(k) % chord->intervals.size()] +
                         12 * (k / int(chord->intervals.size()));
    notes.push_back({startBeat + b, stepBeats * 0.9f, float(chord->root + 12 + interval),
                     velocity * (index % 4 == 0 ? 1.0f : 0.75f)});
  }
  return notes;
}

std::vector<Note> drumBar(std::string_view rhythm, float startBeat, int bars, float midi) {
  std::vector<Note> notes;
  for (int bar = 0; bar < bars; ++bar)
    eachHit(rhythm, [&](int step, int len, char c) {
      notes.push_back({startBeat + bar * 4 + step * 0.25f, len * 0.25f, midi, c == 'x' ? 0.9f : 0.5f});
    });
  return notes;
}

void append(std::vector<Note>& to, const std::vector<Note>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

float songSeconds(const Song& song) { return song.bars * 4 * 60.0f / song.bpm + song.tailSeconds; }

ClipRef renderSong(const std::string& name, const Song& song, std::uint64_t seed, float peak) {
  Rng rng(seed);
  const float secondsPerBeat = 60.0f / song.bpm;
  Buffer mix(songSeconds(song) + song.ringSeconds);
  std::vector<float> send(mix.frames(), 0.0f);
  // Like a sampler, a note played again with the same length and touch reuses its first
  // rendering; drums keep three takes each so repeated hits do not sound stamped.
  std::map<std::array<int, 5>, std::vector<float>> takes;
  int hitCount = 0;
  for (const auto& layer : song.layers) {
    const bool drum = layer.instrument >= Instrument::Kick && layer.instrument != Instrument::Tom;
    for (const auto& note : layer.notes) {
      float beat = note.beat;
      // Off-beat eighths lean late by the swing amount.
      if (std::abs(beat - std::floor(beat) - 0.5f) < 1e-3f) beat += song.swing / 6.0f;
      // A few milliseconds of human looseness in time and touch.
      const float seconds = beat * secondsPerBeat + rng.range(0.0f, 0.004f);
      const float velocity = std::clamp(note.velocity * rng.range(0.92f, 1.0f), 0.01f, 1.0f);
      const int touch = std::max(1, int(std::lround(velocity * 8)));
      const std::array<int, 5> key{int(layer.instrument), int(std::lround(note.midi * 100)),
                                   int(std::lround(note.beats * secondsPerBeat * 1000)), touch,
                                   drum ? hitCount++ % 3 : 0};
      auto take = takes.find(key);
      if (take == takes.end()) {
        Rng noteRng(seed ^ (std::uint64_t(key[0]) << 40) ^ (std::uint64_t(key[1]) << 20) ^
                    std::uint64_t(key[2]) ^ (std::uint64_t(key[4]) << 60));
        take = takes.emplace(key, renderNote(layer.instrument, midiToHz(note.midi),
                                             float(key[2]) / 1000.0f, float(touch) / 8, noteRng))
                   .first;
      }
      const float gain = layer.gain * velocity / (float(touch) / 8);
      const auto frame = std::size_t(seconds * kRate);
      mix.mixMono(take->second, frame, gain, layer.pan);
      if (layer.reverb > 0) {
        // A centred send, as loud as the panned one is on each side.
        const float g = gain * layer.reverb * 0.7071f;
        for (std::size_t i = 0; i < take->second.size() && frame + i < send.size(); ++i)
          send[frame + i] += take->second[i] * g;
      }
    }
    // A take is made the same from its key whenever it is made, so one layer's takes can go
    // before the next layer's: the song's whole set at once was the largest part of its memory.
    takes.clear();
  }
  addReverb(send, mix, song.room, 0.45f, 1.0f);
  send = {};
  // Air on the mix bus, as a mix engineer adds it: synthesised voices are duller than played
  // ones, and a mix whose top is all in its cymbals sounds muffled on small speakers.
  for (auto* side : {&mix.left, &mix.right}) {
    Biquad air = Biquad::highShelf(3000.0f, song.airDb);
    for (float& s : *side) s = air.process(s);
  }
  // Bus compression, as a mix engineer would: the bass, the chords and the lead sit
  // together instead of the drums' peaks setting the level of everything.
  compress(mix, -20.0f, 3.0f, 8.0f, 200.0f);
  if (song.ringSeconds <= 0) return master(name, mix, peak, song.tailSeconds * 0.6f);
  return master(name, mix, peak, song.ringSeconds, mix.frames() - std::size_t(songSeconds(song) * kRate));
}

}  // namespace eng::synth
