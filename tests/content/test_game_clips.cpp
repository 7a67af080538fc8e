// The synthesised game clips, measured instead of heard: every name is made, each clip is
// loud enough without clipping, centred and without a step at its start, has the length and
// spectral weight of its kind, the same seed makes the same samples, and the rolling loop
// wraps without a click.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "audio/ClipStats.h"
#include "engine/core/Log.h"
#include "content/sound/GameClips.h"

namespace {

class GameClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library = new eng::AudioLibrary();
    content::sound::addGameClips(*library, "");
  }
  static void TearDownTestSuite() { delete library; }
  static eng::AudioLibrary* library;
};
eng::AudioLibrary* GameClipsTest::library = nullptr;

TEST_F(GameClipsTest, EveryNamedClipIsMadeAndAudibleWithoutClipping) {
  ASSERT_EQ(content::sound::gameClipNames().size(), 17u);
  for (const auto& name : content::sound::gameClipNames()) {
    const auto clip = library->find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->channels(), 2) << name;
    const float peak = zktest::peakOf(*clip);
    EXPECT_GT(peak, 0.3f) << name;
    EXPECT_LT(peak, 0.95f) << name;
    EXPECT_EQ(zktest::clippedSamples(*clip), 0u) << name;
    EXPECT_GT(zktest::rmsOf(*clip), 0.02f) << name << " is too quiet to hear over the game";
  }
}

// An offset is inaudible in itself but pushes the speaker off centre for as long as it lasts,
// eats headroom in the mix and clicks where the clip starts and stops. Every window counts:
// a track can be centred as a whole and off centre for half a minute of it.
TEST_F(GameClipsTest, EveryClipIsCentredOverEachHalfSecondAndStartsFromSilence) {
  for (const auto& name : content::sound::gameClipNames()) {
    const auto clip = library->find(name);
    EXPECT_LT(zktest::worstWindowMean(*clip, 0.5), 0.01) << name << " sits off centre";
    // The rolling loop starts where it ends instead (its seam is tested below).
    if (name != "ballRolling") {
      EXPECT_LT(zktest::startStep(*clip), 0.01f) << name << " starts on a step";
    }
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
      {"onePinFall", 0.4, 1.5, 250, 3000},   {"strikeCheer0", 2.0, 5.0, 300, 3000},
      {"strikeCheer1", 2.0, 5.0, 300, 3000}, {"spareCheer0", 1.0, 4.0, 300, 3000},
      {"spareCheer1", 1.0, 4.0, 300, 3000},  {"gutterGroan", 1.0, 3.0, 250, 1500},
      {"buttonClick", 0.02, 0.2, 600, 5000}, {"ballRolling", 1.0, 4.0, 60, 500},
      {"gameComplete", 2.0, 6.0, 300, 3000}, {"music0", 30, 60, 150, 3000},
      {"music1", 30, 60, 150, 3000},         {"music2", 30, 60, 150, 3000},
      {"closingTune", 4.0, 15.0, 200, 3000},
  };
  for (const auto& e : table) {
    const auto clip = library->find(e.name);
    ASSERT_NE(clip, nullptr) << e.name;
    EXPECT_GE(clip->lengthSeconds(), e.minSeconds) << e.name;
    EXPECT_LE(clip->lengthSeconds(), e.maxSeconds) << e.name;
    const double centroid = zktest::spectralCentroidHz(*clip);
    EXPECT_GE(centroid, e.minCentroid) << e.name;
    EXPECT_LE(centroid, e.maxCentroid) << e.name;
  }
}

// Headless runs play the stand-ins, so a track must end there exactly when the real one would
// (its ring past the end is only heard).
TEST_F(GameClipsTest, LengthOnlyStandInsLastAsLongAsTheMadeClipsAndHoldNoSound) {
  eng::AudioLibrary standIns;
  content::sound::addGameClipLengths(standIns);
  ASSERT_EQ(standIns.names(), library->names());
  for (const auto& name : content::sound::gameClipNames()) {
    const auto real = library->find(name);
    const auto standIn = standIns.find(name);
    EXPECT_EQ(standIn->frames(), real->endFrame()) << name;
    EXPECT_EQ(standIn->channels(), real->channels()) << name;
    EXPECT_TRUE(standIn->int16Samples().empty()) << name;
    EXPECT_EQ(standIn->sample(standIn->frames() / 2, 0), 0.0f) << name;
  }
  EXPECT_EQ(content::sound::gameClipSeconds("noSuchClip"), 0.0f);
  EXPECT_EQ(content::sound::makeGameClip("music7"), nullptr);
}

TEST_F(GameClipsTest, PinCrashIsAScatterThatDiesAwayNotASteadyNoise) {
  for (int v = 0; v < content::sound::kPinCrashCount; ++v) {
    const auto clip = library->find("pinCrash" + std::to_string(v));
    const double len = clip->lengthSeconds();
    const float early = zktest::rmsOf(*clip, 0.0, 0.25);
    const float middle = zktest::rmsOf(*clip, 0.3, 0.7);
    const float late = zktest::rmsOf(*clip, len - 0.15, len);
    EXPECT_GT(early, 2 * middle) << v;
    EXPECT_GT(middle, 0.0f) << v << ": the clatter goes on after the first hit";
    EXPECT_GT(middle, 10 * late) << v;
    // And the clip ends with the sound: a one-shot's silent tail is only a longer lock on
    // a mixer channel, and a crash that sounds cut off is no better.
    EXPECT_LT(zktest::quietTailSeconds(*clip, 0.01f), 0.35) << v << ": a tail of silence";
    EXPECT_GT(zktest::quietTailSeconds(*clip, 0.01f), 0.02) << v << ": cut off while it rings";
  }
}

// A rack going down must sound bigger than one late pin: louder, with the heavy thump of
// ball and deck below and the crack of the coat above, where a lone pin is mostly its tock.
TEST_F(GameClipsTest, ACrashSoundsBiggerThanOnePinInBodyTopAndLoudness) {
  const auto pin = library->find("onePinFall");
  const float pinRms = zktest::rmsOf(*pin);
  const double pinLow = zktest::bandShare(*pin, 30, 200), pinTop = zktest::bandShare(*pin, 3000, 12000);
  for (int v = 0; v < content::sound::kPinCrashCount; ++v) {
    const auto crash = library->find("pinCrash" + std::to_string(v));
    EXPECT_GT(zktest::rmsOf(*crash), 1.8f * pinRms) << v;
    EXPECT_GT(zktest::peakOf(*crash), zktest::peakOf(*pin)) << v;
    EXPECT_GT(zktest::bandShare(*crash, 30, 200), 0.15) << v << ": no low body";
    EXPECT_GT(zktest::bandShare(*crash, 30, 200), pinLow) << v;
    EXPECT_GT(zktest::bandShare(*crash, 3000, 12000), 2 * pinTop) << v << ": no bright top";
  }
}

// A cheer is people: voices in the speech band, hands clapping in the presence band above
// it and the room's air on top, not one band of filtered noise.
TEST_F(GameClipsTest, CheersCarryVoicesClapsAndAir) {
  for (const char* name : {"strikeCheer0", "strikeCheer1", "spareCheer0", "spareCheer1"}) {
    const auto cheer = library->find(name);
    EXPECT_GT(zktest::bandShare(*cheer, 150, 1500), 0.3) << name << ": voices";
    EXPECT_GT(zktest::bandShare(*cheer, 1500, 6000), 0.08) << name << ": claps";
    EXPECT_GT(zktest::bandShare(*cheer, 6000, 16000), 0.01) << name << ": air";
    // A room full of people fills the speech band evenly; a few dozen voices alone leave
    // their harmonics and shared vowels standing out of it, a buzz rather than a crowd.
    EXPECT_GT(zktest::flatness(*cheer, 200, 4000), 0.33) << name << ": voices, not a room";
  }
}

// Hats, shakers and bright voices: a track whose top is a few cymbal hits sounds muffled.
TEST_F(GameClipsTest, EveryTrackHasATop) {
  for (int t = 0; t < content::sound::kMusicTrackCount; ++t) {
    const auto track = library->find("music" + std::to_string(t));
    EXPECT_GT(zktest::bandShare(*track, 2000, 22050), 0.06) << t;
  }
}

// The next track follows the moment one ends, so a track must still be sounding in its
// last second: a long ring-out would be a gap of silence between songs. Past its end it rings
// on under the next one, fading out to nothing.
TEST_F(GameClipsTest, TracksPlayToTheirLastSecondAndRingOnUnderTheNext) {
  for (int t = 0; t < content::sound::kMusicTrackCount; ++t) {
    const auto track = library->find("music" + std::to_string(t));
    const double end = track->endSeconds(), len = track->lengthSeconds();
    const float whole = zktest::rmsOf(*track, 0.0, end);
    EXPECT_GT(zktest::rmsOf(*track, end - 1.0, end), 0.2f * whole) << t;
    EXPECT_GT(zktest::rmsOf(*track, 0.0, 0.5), 0.1f * whole) << t << ": a silent start";
    EXPECT_GE(len - end, 1.0) << t << ": no ring to cross-fade with";
    EXPECT_GT(zktest::rmsOf(*track, end, end + 0.5), 0.1f * whole) << t << ": the ring is silent";
    EXPECT_LT(zktest::rmsOf(*track, len - 0.1, len), 0.01f * whole) << t << ": the ring stops short";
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
  const float start = zktest::rmsOf(*clip, 0.0, 0.3), rest = zktest::rmsOf(*clip, 0.3, len);
  EXPECT_NEAR(start / rest, 1.0, 0.35);
}

TEST_F(GameClipsTest, TheSameNameMakesTheSameSamples) {
  for (const char* name : {"pinCrash2", "spareCheer1", "ballRolling", "closingTune"}) {
    const auto again = content::sound::makeGameClip(name);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->int16Samples(), library->find(name)->int16Samples()) << name;
  }
  EXPECT_EQ(content::sound::makeGameClip("pinCrash9"), nullptr);
  EXPECT_EQ(content::sound::makeGameClip("nothing"), nullptr);
}

// With a folder the long clips are synthesised once, kept there sample for sample and streamed;
// a later start reads them, and a damaged one is made again.
TEST_F(GameClipsTest, LongClipsAreKeptInTheFolderAndStreamedFromIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zk-game-clips-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const auto startWith = [&] {
    auto lib = std::make_unique<eng::AudioLibrary>();
    content::sound::addGameClips(*lib, dir.string());
    for (const auto& name : content::sound::gameClipNames()) lib->find(name);  // waits for every clip
    return lib;
  };
  const auto first = startWith();
  std::map<std::string, fs::file_time_type> written;
  for (const auto& name : content::sound::gameClipNames()) {
    const auto clip = first->find(name), inMemory = library->find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->frames(), inMemory->frames()) << name;
    if (content::sound::gameClipSeconds(name) < 5.0f) {
      EXPECT_TRUE(clip->streamPath().empty()) << name;
      continue;
    }
    ASSERT_FALSE(clip->streamPath().empty()) << name;
    std::ifstream in(clip->streamPath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 68 + inMemory->frames() * 4) << name;
    EXPECT_EQ(0, std::memcmp(bytes.data() + 68, inMemory->int16Samples().data(), inMemory->frames() * 4)) << name;
    written[name] = fs::last_write_time(clip->streamPath());
  }
  EXPECT_EQ(written.size(), 4u) << "the three tracks and the closing tune";

  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto second = startWith();
  for (const auto& [name, when] : written) {
    EXPECT_FALSE(second->find(name)->streamPath().empty()) << name;
    EXPECT_EQ(fs::last_write_time(second->find(name)->streamPath()), when) << name << " was written again";
  }

  const std::string music0 = first->find("music0")->streamPath();
  fs::resize_file(music0, fs::file_size(music0) - 4);
  eng::LogCapture log;
  const auto third = startWith();
  EXPECT_TRUE(log.contains("music0.wav refused")) << log.text();
  EXPECT_EQ(third->find("music0")->frames(), library->find("music0")->frames());
  EXPECT_NE(fs::last_write_time(music0), written["music0"]);
  fs::remove_all(dir);
}

}  // namespace
