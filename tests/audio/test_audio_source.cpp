// Sources on the null backend: what gets recorded, when a clip stops counting as playing,
// and how bad arguments are absorbed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace {

using eng::AudioCall;

// The frame count is cut to a whole number before it is multiplied by the channels, so the samples
// always make whole frames: 2.0 s in stereo is 88200 frames, 176400 samples.
eng::ClipRef silence(const std::string& name, double seconds, int channels = 1) {
  return eng::AudioClip::fromFloat(
      name, channels, std::vector<float>(std::size_t(seconds * eng::AudioClip::kSampleRate) * channels, 0.0f));
}

// Runs each test on an engine with a null backend, where time is moved by hand through advance(),
// so lengths and positions can be checked without waiting.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : audio(std::make_unique<eng::NullAudioBackend>()) {
    // The engine owns the backend; this pointer only borrows it. The cast holds because the
    // constructor has just handed over that very type.
    null = static_cast<eng::NullAudioBackend*>(&audio.backend());
  }
  // Feeds the engine whole steps, so 0.5 s is 30 updates of 1/60 s. The small slack keeps a sum
  // that rounds to just under the target from adding one more step.
  void advance(double seconds, float step = 1.0f / 60) {
    for (double t = 0; t < seconds - 1e-9; t += step) audio.update(step);
  }
  eng::AudioEngine audio;
  eng::NullAudioBackend* null;
};

TEST_F(AudioSourceTest, RecordsPlaysOneShotsVolumesAndStopsWithSourceClipAndTime) {
  auto fx = audio.createSource("MainScriptObj");
  auto crash = silence("pinCrash0", 1.5);
  auto cheer = silence("strikeCheer0", 3.0);
  fx->setClip(crash);
  fx->setVolume(0.5f);
  // Drops whatever the set-up recorded, so that play() is calls[0] and the count below is exactly
  // four.
  null->clearCalls();
  fx->play();
  advance(0.5);
  fx->playOneShot(cheer, 0.5f);
  fx->setVolume(0.8f);
  fx->stop();

  const auto& calls = null->calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, AudioCall::Kind::Play);
  EXPECT_EQ(calls[0].source, "MainScriptObj");
  EXPECT_EQ(calls[0].clip, "pinCrash0");
  EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
  EXPECT_DOUBLE_EQ(calls[0].time, 0.0);
  EXPECT_EQ(calls[1].kind, AudioCall::Kind::OneShot);
  EXPECT_EQ(calls[1].clip, "strikeCheer0");
  // 0.5 source volume times 0.5 scale; the later change to 0.8 must not alter what was already
  // recorded.
  EXPECT_FLOAT_EQ(calls[1].volume, 0.25f) << "a one-shot sounds at the volume times its scale";
  EXPECT_NEAR(calls[1].time, 0.5, 1e-4);
  EXPECT_NEAR(null->clock(), 0.5, 1e-4);
  EXPECT_EQ(calls[2].kind, AudioCall::Kind::Volume);
  EXPECT_FLOAT_EQ(calls[2].volume, 0.8f);
  EXPECT_EQ(calls[3].kind, AudioCall::Kind::Stop);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(AudioSourceTest, ALongRunKeepsOnlyTheLatestCalls) {
  auto roll = audio.createSource("BallRollingSoundObj");
  null->clearCalls();
  // Well past the upper bound checked below, and not a round multiple, so the log must have been
  // cut and then added to again.
  const std::size_t n = 5 * eng::NullAudioBackend::kKeptCalls + 7;
  for (std::size_t i = 0; i < n; ++i) roll->setVolume(float(i % 100) / 100.0f);
  const auto& calls = null->calls();
  EXPECT_GE(calls.size(), eng::NullAudioBackend::kKeptCalls);
  // The range leaves room for cutting the log in blocks instead of at every call.
  EXPECT_LE(calls.size(), 2 * eng::NullAudioBackend::kKeptCalls);
  EXPECT_FLOAT_EQ(calls.back().volume, float((n - 1) % 100) / 100.0f) << "the newest call is last";
}

TEST_F(AudioSourceTest, ClipStopsPlayingAfterItsLengthUnlessLooping) {
  auto music = audio.createSource("Music");
  music->setClip(silence("music0", 2.0, 2));
  music->play();
  // 1.9 s and then 2.1 s fall on either side of the 2.0 s length.
  advance(1.9);
  EXPECT_TRUE(music->isPlaying());
  advance(0.2);
  EXPECT_FALSE(music->isPlaying()) << "a track ends after its length, so the next can start";

  auto rolling = audio.createSource("BallRollingSoundObj");
  rolling->setClip(silence("ballRolling", 0.5));
  rolling->setLoop(true);
  rolling->play();
  // Six times the clip's length, so only looping can keep it playing.
  advance(3.0);
  EXPECT_TRUE(rolling->isPlaying());
  EXPECT_TRUE(null->calls().back().loop);
}

TEST_F(AudioSourceTest, PauseHoldsThePlayPositionAndOneShotsDoNotCountAsPlaying) {
  auto music = audio.createSource("Music");
  music->setClip(silence("music1", 1.0));
  music->play();
  advance(0.5);
  music->pause();
  EXPECT_FALSE(music->isPlaying());
  // The pause is longer than the whole 1.0 s clip; had the position moved on, nothing would be
  // left to resume. From 0.5 s, the next steps reach 0.95 s, still playing, and 1.05 s, ended.
  advance(5.0);
  music->unpause();
  EXPECT_TRUE(music->isPlaying());
  advance(0.45);
  EXPECT_TRUE(music->isPlaying());
  advance(0.1);
  EXPECT_FALSE(music->isPlaying());

  music->playOneShot(silence("closingTune", 4.0));
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
  auto src = audio.createSource("UISounds");
  src->setClip(silence("buttonClick", 1.0));
  src->play();
  advance(0.8);
  src->play();
  // 1.6 s in total is more than the 1.0 s clip, so it still plays only if the second play() went
  // back to zero.
  advance(0.8);
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndNotANumberIsSilence) {
  auto src = audio.createSource("Music");
  struct Case {
    float in, out;
  };
  // NaN needs its own case because every ordered comparison with it is false, so a plain clamp
  // would let it through. Both the getter and the recorded call must show the absorbed value.
  for (const Case c : {Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}, Case{7.0f, 1.0f}, Case{NAN, 0.0f}}) {
    src->setVolume(c.in);
    EXPECT_FLOAT_EQ(src->volume(), c.out) << "volume " << c.in;
    EXPECT_FLOAT_EQ(null->calls().back().volume, c.out);
  }
}

TEST_F(AudioSourceTest, PlayWithoutAClipLogsAndDoesNothing) {
  eng::LogCapture log;
  auto src = audio.createSource("Music");
  src->play();
  src->playOneShot(nullptr);
  EXPECT_TRUE(null->calls().empty());
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log.contains("\"Music\""));
  // Asked again every frame, as music is: said at the 1st, 10th and 100th time only.
  for (int frame = 1; frame < 120; ++frame) src->play();
  int lines = 0;
  // Each search starts one past the last match, so every message is counted once.
  for (auto at = log.text().find("without a clip"); at != std::string::npos; at = log.text().find("without a clip", at + 1))
    ++lines;
  EXPECT_EQ(lines, 3) << log.text();
  EXPECT_TRUE(log.contains("(100 times so far)")) << log.text();
}

// Here the clip is set but has no samples, a different path from having no clip at all.
TEST_F(AudioSourceTest, AnEmptyClipNeverCountsAsPlaying) {
  auto src = audio.createSource("Music");
  src->setClip(silence("nothing", 0.0));
  src->play();
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioEngineTest, ASourceThatOutlivesItsEngineFallsSilent) {
  auto audio = eng::AudioEngine::headless();
  auto src = audio->createSource("Music");
  src->setClip(silence("music0", 1.0));
  // Destroys the engine while the source is still held; the calls after it must not reach into the
  // engine or its backend.
  audio.reset();
  src->play();
  src->setVolume(0.5f);
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioClipTest, BadChannelCountsAndPartialFramesGiveSilentClips) {
  eng::LogCapture log;
  // 60 samples divide evenly by 6, so the channel count alone is what gets refused. The result is
  // an empty clip, not null, and callers can use it unchecked.
  EXPECT_TRUE(eng::AudioClip::fromFloat("six", 6, std::vector<float>(60, 0.1f))->empty());
  // Three samples in stereo are one and a half frames.
  EXPECT_TRUE(eng::AudioClip::fromInt16("odd", 2, std::vector<std::int16_t>(3, 1))->empty());
  EXPECT_TRUE(log.contains("\"six\""));
  EXPECT_TRUE(log.contains("\"odd\""));
}

TEST(AudioClipTest, LengthAndSamplesReadTheSameFromEitherFormat) {
  // 88200 samples over two channels are 44100 frames, one second; 16384 / 32768 reads as 0.5.
  auto a = eng::AudioClip::fromInt16("a", 2, std::vector<std::int16_t>(44100 * 2, 16384));
  auto b = eng::AudioClip::fromFloat("b", 1, std::vector<float>(22050, -0.5f));
  EXPECT_DOUBLE_EQ(a->lengthSeconds(), 1.0);
  EXPECT_DOUBLE_EQ(b->lengthSeconds(), 0.5);
  EXPECT_FLOAT_EQ(a->sample(10, 1), 0.5f);
  EXPECT_FLOAT_EQ(b->sample(10, 1), -0.5f) << "a mono clip answers for both channels";
  // Far beyond the 22050 frames: a read past the end gives silence.
  EXPECT_FLOAT_EQ(b->sample(1u << 30, 0), 0.0f);
}

TEST(AudioLibraryTest, MissingNamesLogOnceAndPendingClipsArriveOnFirstLookUp) {
  eng::AudioLibrary library;
  eng::LogCapture log;
  EXPECT_EQ(library.find("nope"), nullptr);
  EXPECT_EQ(library.find("nope"), nullptr);
  const auto& text = log.text();
  // The first and last positions differ as soon as a second line names the clip.
  EXPECT_EQ(text.find("nope"), text.rfind("nope")) << "one line per missing name";

  std::promise<eng::ClipRef> made;
  library.addPending("music0", made.get_future().share());
  // The name counts as present before its clip has been made.
  EXPECT_TRUE(library.contains("music0"));
  // Set before the first find(), as this one thread both makes the clip and looks it up.
  made.set_value(silence("music0", 0.1));
  ASSERT_NE(library.find("music0"), nullptr);
  EXPECT_EQ(library.find("music0")->name(), "music0");
}

TEST(AudioLibraryTest, AFailedJobLogsAndLeavesTheClipSilent) {
  eng::AudioLibrary library;
  eng::LogCapture log;
  std::promise<eng::ClipRef> made;
  library.addPending("music2", made.get_future().share());
  // A shared future rethrows the job's exception to whoever asks for the value, so find() must
  // turn it into a log line and a null clip.
  made.set_exception(std::make_exception_ptr(std::runtime_error("out of memory")));
  EXPECT_EQ(library.find("music2"), nullptr);
  EXPECT_TRUE(log.contains("out of memory"));
}

}  // namespace
