// The synthesised game clips, measured instead of heard: every name is made, each clip is
// loud enough without clipping, has the length and spectral weight of its kind, the same
// seed makes the same samples, and the rolling loop wraps without a click.
#include <gtest/gtest.h>

#include "audio/ClipStats.h"
#include "engine/audio/synth/GameClips.h"
#include "engine/audio/synth/Sequencer.h"

namespace {

// Measures synthesised clips numerically and checks the text notation the music is written in. The
// fixture fills one library before its first test and its tests read that shared copy, so a test
// that changed it would affect the ones after it. Clips made afresh by name, or length-only
// versions, are compared with the shared ones. The notation tests need no fixture: they parse
// short strings and compare the resulting beats and pitches with values worked out by hand.
class GameClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library = new eng::AudioLibrary();
    eng::synth::addGameClips(*library);
  }
  static void TearDownTestSuite() { delete library; }
  static eng::AudioLibrary* library;
};
// A static member declared in the class needs this definition outside it; it stays null until
// SetUpTestSuite runs.
eng::AudioLibrary* GameClipsTest::library = nullptr;

TEST_F(GameClipsTest, EveryNamedClipIsMadeAndAudibleWithoutClipping) {
  // Pins the count, since the loop below would pass without checking anything if the list were
  // empty.
  ASSERT_EQ(eng::synth::gameClipNames().size(), 17u);
  for (const auto& name : eng::synth::gameClipNames()) {
    const auto clip = library->find(name);
    // ASSERT, not EXPECT: the checks below dereference the clip.
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->channels(), 2) << name;
    // Peak and RMS catch different failures: one loud spike in a silent clip would pass the peak
    // check, and only the RMS floor would notice.
    const float peak = zktest::peakOf(*clip);
    EXPECT_GT(peak, 0.3f) << name;
    EXPECT_LT(peak, 0.95f) << name;
    EXPECT_EQ(zktest::clippedSamples(*clip), 0u) << name;
    EXPECT_GT(zktest::rmsOf(*clip), 0.02f) << name << " is too quiet to hear over the game";
  }
}

TEST_F(GameClipsTest, LengthAndSpectralWeightFitEachKindOfSound) {
  struct Expect {
    const char* name;
    double minSeconds, maxSeconds;
    double minCentroid, maxCentroid;  // Hz
  };
  // Pins clack in the low kilohertz, crowds sit in the voice band, the rolling ball rumbles
  // low, and music carries its weight in bass and chords.
  const Expect table[] = {
      {"pinCrash0", 0.8, 2.0, 700, 3000},    {"pinCrash1", 0.8, 2.0, 700, 3000},
      {"pinCrash2", 0.8, 2.0, 700, 3000},    {"pinCrash3", 0.8, 2.0, 700, 3000},
      {"onePinFall", 0.4, 1.5, 250, 3000},   {"strikeCheer0", 2.0, 5.0, 300, 2000},
      {"strikeCheer1", 2.0, 5.0, 300, 2000}, {"spareCheer0", 1.0, 4.0, 300, 2000},
      {"spareCheer1", 1.0, 4.0, 300, 2000},  {"gutterGroan", 1.0, 3.0, 250, 1500},
      {"buttonClick", 0.02, 0.2, 600, 5000}, {"ballRolling", 1.0, 4.0, 60, 500},
      {"gameComplete", 2.0, 6.0, 300, 3000}, {"music0", 30, 60, 150, 3000},
      {"music1", 30, 60, 150, 3000},         {"music2", 30, 60, 150, 3000},
      {"closingTune", 4.0, 15.0, 200, 3000},
  };
  // The table is written by hand and does not follow gameClipNames(), so a new clip needs its own
  // row here.
  for (const auto& e : table) {
    const auto clip = library->find(e.name);
    ASSERT_NE(clip, nullptr) << e.name;
    EXPECT_GE(clip->lengthSeconds(), e.minSeconds) << e.name;
    EXPECT_LE(clip->lengthSeconds(), e.maxSeconds) << e.name;
    // The centroid is the weighted mean frequency of the spectrum, so one number tells a rumble
    // from a clack.
    const double centroid = zktest::spectralCentroidHz(*clip);
    EXPECT_GE(centroid, e.minCentroid) << e.name;
    EXPECT_LE(centroid, e.maxCentroid) << e.name;
  }
}

// Headless runs play the stand-ins, so a track must end there exactly when the real one would.
TEST_F(GameClipsTest, LengthOnlyStandInsLastAsLongAsTheMadeClipsAndHoldNoSound) {
  eng::AudioLibrary standIns;
  eng::synth::addGameClipLengths(standIns);
  // The lists must match before the loop, which dereferences both look-ups without a null check.
  ASSERT_EQ(standIns.names(), library->names());
  for (const auto& name : eng::synth::gameClipNames()) {
    const auto real = library->find(name);
    const auto standIn = standIns.find(name);
    // Frames are compared exactly; equal seconds after rounding could still end a track a few
    // samples apart.
    EXPECT_EQ(standIn->frames(), real->frames()) << name;
    EXPECT_EQ(standIn->channels(), real->channels()) << name;
    EXPECT_TRUE(standIn->int16Samples().empty()) << name;
    // With no samples stored, reading one in the middle must still give silence.
    EXPECT_EQ(standIn->sample(standIn->frames() / 2, 0), 0.0f) << name;
  }
  EXPECT_EQ(eng::synth::gameClipSeconds("noSuchClip"), 0.0f);
  EXPECT_EQ(eng::synth::makeGameClip("music7"), nullptr);
}

TEST_F(GameClipsTest, PinCrashIsAScatterThatDiesAwayNotASteadyNoise) {
  for (int v = 0; v < eng::synth::kPinCrashCount; ++v) {
    const auto clip = library->find("pinCrash" + std::to_string(v));
    // The three windows are in seconds from the clip's start. If the middle measured 0.05, the
    // early part would have to exceed 0.1 and the late part stay below 0.005.
    const float early = zktest::rmsOf(*clip, 0.0, 0.25);
    const float middle = zktest::rmsOf(*clip, 0.3, 0.7);
    const float late = zktest::rmsOf(*clip, 1.2, 1.6);
    EXPECT_GT(early, 2 * middle) << v;
    EXPECT_GT(middle, 0.0f) << v << ": the clatter goes on after the first hit";
    EXPECT_GT(middle, 10 * late) << v;
  }
}

TEST_F(GameClipsTest, VariantsDifferFromEachOther) {
  const auto a = library->find("pinCrash0"), b = library->find("pinCrash1");
  const auto c = library->find("strikeCheer0"), d = library->find("strikeCheer1");
  EXPECT_NE(a->int16Samples(), b->int16Samples());
  EXPECT_NE(c->int16Samples(), d->int16Samples());
}

TEST_F(GameClipsTest, RollingLoopWrapsAsSmoothlyAsItRuns) {
  const auto clip = library->find("ballRolling");
  EXPECT_LT(zktest::seamJumpRatio(*clip), 4.0);
  // And it keeps a steady level through the loop, with no hole at the cross-fade.
  const double len = clip->lengthSeconds();
  // The opening, where the loop is joined, is measured against everything after it; the tolerance
  // accepts a ratio from 0.65 to 1.35.
  const float start = zktest::rmsOf(*clip, 0.0, 0.3), rest = zktest::rmsOf(*clip, 0.3, len);
  EXPECT_NEAR(start / rest, 1.0, 0.35);
}

TEST_F(GameClipsTest, TheSameNameMakesTheSameSamples) {
  // The library made its clips as one batch, while these are made singly and in another order.
  // Exact equality therefore also fails if one clip's random numbers depend on which clips came
  // before it.
  for (const char* name : {"pinCrash2", "spareCheer1", "ballRolling", "closingTune"}) {
    const auto again = eng::synth::makeGameClip(name);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->int16Samples(), library->find(name)->int16Samples()) << name;
  }
  // A known stem with a number past its variants is refused just like an unknown name.
  EXPECT_EQ(eng::synth::makeGameClip("pinCrash9"), nullptr);
  EXPECT_EQ(eng::synth::makeGameClip("nothing"), nullptr);
}

TEST(SequencerNotationTest, NoteNamesReadAsAMusicianWritesThem) {
  struct Case {
    const char* name;
    int midi;
  };
  // The number is 12 * (octave + 1) plus the semitone: F#3 is 48 + 6 = 54. An accidental may cross
  // the octave without changing the written one, so B#3 is 48 + 11 + 1 = 60 and Cb4 is 60 - 1 =
  // 59. A bad letter, a missing or too high octave, trailing characters and empty text all give
  // -1.
  for (const Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#3", 54}, Case{"Bb5", 82},
                       Case{"B#3", 60}, Case{"Cb4", 59}, Case{"C0", 12}, Case{"H2", -1},
                       Case{"C", -1}, Case{"C9", -1}, Case{"C4x", -1}, Case{"", -1}})
    EXPECT_EQ(eng::synth::parseNoteName(c.name), c.midi) << c.name;
}

TEST(SequencerNotationTest, MelodyPlacesNotesAndRestsAndSkipsTyposAsRests) {
  // Starts at beat 4 with steps of half a beat. E5 takes two steps to beat 5, the rest one to 5.5,
  // G#4 one to 6 and the unreadable X9 one to 6.5, where C6 begins.
  const auto notes = eng::synth::melody("E5:2 -:1 G#4 X9 C6:0.5", 4.0f, 0.5f);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_FLOAT_EQ(notes[0].beat, 4.0f);
  EXPECT_FLOAT_EQ(notes[0].midi, 76);
  // The tolerance lets a note sound slightly shorter than the two steps it occupies.
  EXPECT_NEAR(notes[0].beats, 1.0f, 0.06f);
  EXPECT_FLOAT_EQ(notes[1].beat, 5.5f);
  EXPECT_FLOAT_EQ(notes[1].midi, 68);
  EXPECT_FLOAT_EQ(notes[2].beat, 6.5f) << "the typo still takes its step";
}

TEST(SequencerNotationTest, ChordsBassAndDrumsFollowTheirBarPatterns) {
  const auto chords = eng::synth::progression("Am F:2 Bbmaj7 Zz7");
  // The unreadable Zz7 stays in the list as a chord without intervals, so the chords after a typo
  // would keep their place.
  ASSERT_EQ(chords.size(), 4u);
  EXPECT_EQ(chords[0].root, 57);
  EXPECT_EQ(chords[0].intervals, (std::vector<int>{0, 3, 7}));
  EXPECT_FLOAT_EQ(chords[1].bars, 2.0f);
  EXPECT_EQ(chords[2].root, 58);
  EXPECT_EQ(chords[2].intervals, (std::vector<int>{0, 4, 7, 11}));
  EXPECT_TRUE(chords[3].intervals.empty());

  // Root, then the minor third and the fifth of A minor, then F's root over its two bars.
  const auto bass = eng::synth::bassLine(chords, "R---T---F-......", 0);
  // Sixteen characters make a bar of four beats, so T at index 4 falls on beat 1 and F at index 8
  // on beat 2. The root sounds an octave below the chord's: 57 - 12 = 45, then 45 + 3 = 48 and 45
  // + 7 = 52. One bar of A minor and two of F already give nine notes.
  ASSERT_GE(bass.size(), 9u);
  EXPECT_FLOAT_EQ(bass[0].midi, 45);
  EXPECT_FLOAT_EQ(bass[1].midi, 48);
  EXPECT_FLOAT_EQ(bass[2].midi, 52);
  EXPECT_FLOAT_EQ(bass[2].beat, 2.0f);
  EXPECT_FLOAT_EQ(bass[3].midi, 41);
  EXPECT_FLOAT_EQ(bass[3].beat, 4.0f);

  const auto hits = eng::synth::drumBar("x.o-", 8, 2);
  // Each character lasts a quarter of a beat and a short pattern is not repeated within its bar,
  // so two hits in each of two bars make four. The 'o' at index 2 falls on 8 + 2 * 0.25 = 8.5, and
  // the second bar starts at 12.
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_FLOAT_EQ(hits[1].beat, 8.5f);
  EXPECT_FLOAT_EQ(hits[1].beats, 0.5f) << "'-' holds the hit before it";
  EXPECT_LT(hits[1].velocity, hits[0].velocity);
  EXPECT_FLOAT_EQ(hits[2].beat, 12.0f);
}

}  // namespace
