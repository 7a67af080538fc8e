// The sequencer's notation: note names, melodies, chord progressions, bass lines and drum bars
// read as a musician writes them, typos kept to their step.
#include <gtest/gtest.h>

#include "engine/audio/synth/Sequencer.h"

namespace {

TEST(SequencerNotationTest, NoteNamesReadAsAMusicianWritesThem) {
  struct Case {
    const char* name;
    int midi;
  };
  for (const Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#3", 54}, Case{"Bb5", 82},
                       Case{"B#3", 60}, Case{"Cb4", 59}, Case{"C0", 12}, Case{"H2", -1},
                       Case{"C", -1}, Case{"C9", -1}, Case{"C4x", -1}, Case{"", -1}})
    EXPECT_EQ(eng::synth::parseNoteName(c.name), c.midi) << c.name;
}

TEST(SequencerNotationTest, MelodyPlacesNotesAndRestsAndSkipsTyposAsRests) {
  const auto notes = eng::synth::melody("E5:2 -:1 G#4 X9 C6:0.5", 4.0f, 0.5f);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_FLOAT_EQ(notes[0].beat, 4.0f);
  EXPECT_FLOAT_EQ(notes[0].midi, 76);
  EXPECT_NEAR(notes[0].beats, 1.0f, 0.06f);
  EXPECT_FLOAT_EQ(notes[1].beat, 5.5f);
  EXPECT_FLOAT_EQ(notes[1].midi, 68);
  EXPECT_FLOAT_EQ(notes[2].beat, 6.5f) << "the typo still takes its step";
}

TEST(SequencerNotationTest, ChordsBassAndDrumsFollowTheirBarPatterns) {
  const auto chords = eng::synth::progression("Am F:2 Bbmaj7 Zz7");
  ASSERT_EQ(chords.size(), 4u);
  EXPECT_EQ(chords[0].root, 57);
  EXPECT_EQ(chords[0].intervals, (std::vector<int>{0, 3, 7}));
  EXPECT_FLOAT_EQ(chords[1].bars, 2.0f);
  EXPECT_EQ(chords[2].root, 58);
  EXPECT_EQ(chords[2].intervals, (std::vector<int>{0, 4, 7, 11}));
  EXPECT_TRUE(chords[3].intervals.empty());

  // Root, then the minor third and the fifth of A minor, then F's root over its two bars.
  const auto bass = eng::synth::bassLine(chords, "R---T---F-......", 0);
  ASSERT_GE(bass.size(), 9u);
  EXPECT_FLOAT_EQ(bass[0].midi, 45);
  EXPECT_FLOAT_EQ(bass[1].midi, 48);
  EXPECT_FLOAT_EQ(bass[2].midi, 52);
  EXPECT_FLOAT_EQ(bass[2].beat, 2.0f);
  EXPECT_FLOAT_EQ(bass[3].midi, 41);
  EXPECT_FLOAT_EQ(bass[3].beat, 4.0f);

  const auto hits = eng::synth::drumBar("x.o-", 8, 2);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_FLOAT_EQ(hits[1].beat, 8.5f);
  EXPECT_FLOAT_EQ(hits[1].beats, 0.5f) << "'-' holds the hit before it";
  EXPECT_LT(hits[1].velocity, hits[0].velocity);
  EXPECT_FLOAT_EQ(hits[2].beat, 12.0f);
}

}  // namespace
