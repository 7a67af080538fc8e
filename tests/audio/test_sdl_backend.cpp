// The SDL2_mixer backend without a sound card: SDL's dummy driver, the fallback when the
// chosen driver cannot open, and the disk driver, whose output file shows what was mixed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/ClipStats.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"

namespace {

// Each test picks an SDL driver through the environment, opens the backend, hands it to an
// AudioEngine and plays generated sines through sources. Tests on the dummy driver can only ask
// sources and the log what happened. Tests on the disk driver also read back the raw mix and
// measure its peaks or the strength of one frequency. The variables must be set before open(), and
// the engine lives in an inner scope so that it is gone before its output file is read.
eng::ClipRef tone(const std::string& name, double seconds, float amplitude, float hz = 440.0f) {
  std::vector<float> s(std::size_t(seconds * eng::AudioClip::kSampleRate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(6.2831853f * hz * float(i) / 44100.0f);
  return eng::AudioClip::fromFloat(name, 1, std::move(s));
}

// Mixing goes on in SDL's audio thread while the test sleeps, so the wait decides how much sound
// gets played or written.
void settle(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class SdlBackendTest : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so a driver left set here would be picked up by
  // later tests. This also runs after a failed ASSERT.
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
};

TEST_F(SdlBackendTest, DummyDriverOpensAndSourcesPlayStopAndPause) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = eng::SdlMixerBackend::open();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->driver(), "dummy");
  eng::AudioEngine audio(std::move(backend));

  auto music = audio.createSource("Music");
  auto fx = audio.createSource("MainScriptObj");
  music->setClip(tone("music0", 2.0, 0.3f));
  music->play();
  EXPECT_TRUE(music->isPlaying());
  music->setVolume(0.2f);
  // Forty half-second clips start with no wait between them, so they overlap while the music
  // source must keep its own state for the pause and unpause below.
  for (int i = 0; i < 40; ++i) fx->playOneShot(tone("crash" + std::to_string(i), 0.5, 0.3f), 0.5f);
  music->pause();
  EXPECT_FALSE(music->isPlaying());
  music->unpause();
  EXPECT_TRUE(music->isPlaying());
  fx->stop();
  music->stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SdlBackendTest, AShortClipStopsCountingAsPlayingWhenItEnds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::AudioEngine audio(eng::SdlMixerBackend::open());
  auto ui = audio.createSource("UISounds");
  ui->setClip(tone("buttonClick", 0.05, 0.3f));
  ui->play();
  // Polls for up to 100 times 10 ms, a full second for a 50 ms clip, and leaves as soon as the
  // clip ends. A slow machine gets its slack without making the usual run longer.
  for (int i = 0; i < 100 && ui->isPlaying(); ++i) settle(0.01);
  EXPECT_FALSE(ui->isPlaying());
}

TEST_F(SdlBackendTest, ADriverThatCannotOpenFallsBackToDummy) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The capture has to exist before open(), because the line that names the fallback is logged
  // during it.
  eng::LogCapture log;
  auto backend = eng::SdlMixerBackend::open();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->driver(), "dummy");
  EXPECT_TRUE(log.contains("dummy"));
}

TEST_F(SdlBackendTest, WithNoSoundCardOneLineSaysSoAndALSAKeepsQuiet) {
  // ALSA, chosen outright: with no card it would print its configuration errors to stderr.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  const std::filesystem::path err = std::filesystem::temp_directory_path() / "zk_audio_stderr.txt";
  std::fflush(stderr);
  // The swap is done on the descriptor, since a C library writes to stderr without passing through
  // the engine's log. The copy kept here is the only way back to the real stderr.
  const int saved = dup(STDERR_FILENO);
  FILE* f = std::fopen(err.c_str(), "w");
  ASSERT_TRUE(f);
  dup2(fileno(f), STDERR_FILENO);
  eng::LogCapture log;
  auto backend = eng::SdlMixerBackend::open();
  // Flushed while the descriptor still points at the file, so buffered text lands there and not on
  // the restored stderr. The checks wait until after the restore, so an early exit cannot leave
  // stderr redirected.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(f);
  std::ifstream in(err);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(err);
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  ASSERT_NE(backend, nullptr);
  std::size_t lines = 0;
  for (std::size_t at = log.text().find("audio:"); at != std::string::npos; at = log.text().find("audio:", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log.text();
}

TEST_F(SdlBackendTest, DiskDriverReceivesTheMixAndFollowsVolumeChangesAtOnce) {
  const auto file = std::filesystem::temp_directory_path() / ("zk_disk_audio_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    auto backend = eng::SdlMixerBackend::open();
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->driver(), "disk");
    eng::AudioEngine audio(std::move(backend));
    auto rolling = audio.createSource("BallRollingSoundObj");
    // The 0.25 s loop wraps at least once within the 0.4 s wait, and the 5 s one-shot is still
    // sounding when the volumes drop. The silence at the end therefore comes from setVolume, not
    // from a clip running out.
    rolling->setClip(tone("ballRolling", 0.25, 0.5f));
    rolling->setLoop(true);
    rolling->play();
    auto fx = audio.createSource("MainScriptObj");
    fx->playOneShot(tone("pinCrash0", 5.0, 0.2f, 660.0f));
    settle(0.4);
    // Both the looping clip and the one-shot laid over its neighbour must go quiet.
    rolling->setVolume(0.0f);
    fx->setVolume(0.0f);
    settle(0.3);
  }
  const std::vector<float> pcm = zktest::diskMix(file);
  std::filesystem::remove(file);
  ASSERT_GT(pcm.size(), 44100u) << "the driver wrote at least half a second of stereo";
  // The range counts interleaved samples, not frames, so left and right are searched together.
  auto peakOf = [&](std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(pcm[i]));
    return peak;
  };
  // Sines of 0.5 and 0.2 at full volume drift in and out of phase: the mix peaks near 0.7,
  // which neither clip reaches alone, less the master bus's headroom.
  const float early = peakOf(0, pcm.size() / 2) / eng::MasterBus::kHeadroom;
  // The lower bound lies well above the 0.5 the louder clip reaches alone, so it fails if either
  // clip is missing from the mix.
  EXPECT_GT(early, 0.61f);
  EXPECT_LT(early, 0.72f);
  // The last 4096 samples are 2048 stereo frames, about 46 ms, well inside the 0.3 s played after
  // the volumes went to zero. The silence must be exact.
  EXPECT_EQ(peakOf(pcm.size() - 4096, pcm.size()), 0.0f);
}

// Three loud one-shots over a ducked track at full volume sum to over three times full
// scale; what reaches the device stays under the ceiling.
TEST_F(SdlBackendTest, APileUpReachesTheDeviceLimitedNotClipped) {
  // The process id keeps test runs going on at the same time from writing to one file.
  const auto file = std::filesystem::temp_directory_path() / ("zk_disk_pileup_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    eng::AudioEngine audio(eng::SdlMixerBackend::open());
    auto music = audio.createSource("Music");
    music->setDucked(true);
    music->setClip(tone("music0", 2.0, 0.9f, 330.0f));
    music->play();
    auto fx = audio.createSource("MainScriptObj");
    for (float hz : {180.0f, 220.0f, 270.0f}) fx->playOneShot(tone("pinCrash", 1.0, 0.9f, hz));
    settle(0.6);
  }
  const std::vector<float> pcm = zktest::diskMix(file);
  std::filesystem::remove(file);
  ASSERT_GT(pcm.size(), 44100u);
  float peak = 0;
  for (float s : pcm) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, eng::MasterBus::kCeiling + 1e-6f);
  // The ceiling check alone would pass on silence, so the peak must also come close to it.
  EXPECT_GT(peak, 0.8f * eng::MasterBus::kCeiling) << "the pile-up did not reach the device";
}

// The amplitude of `hz` in the left channel over `count` frames from `from`.
float amplitudeAt(const std::vector<float>& pcm, std::size_t from, std::size_t count, float hz) {
  // Correlates the window with a cosine and a sine and joins the two, so the phase of the tone
  // does not matter. A sine of amplitude A sums to about A * count / 2, which the factor 2 / count
  // undoes: a steady 0.37 tone gives about 0.37. Nothing is bounds-checked: count must not be
  // zero, and from + count must stay within the recorded frames.
  double re = 0, im = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double a = 6.283185307 * hz * double(i) / 44100.0;
    re += pcm[2 * (from + i)] * std::cos(a);
    im += pcm[2 * (from + i)] * std::sin(a);
  }
  return float(2.0 * std::sqrt(re * re + im * im) / double(count));
}

// A track that rings on past its end counts as ended at its end, so the next one starts
// then; the ring goes on under it while it fades in: for a while both sound.
TEST_F(SdlBackendTest, ATrackRingingPastItsEndRunsIntoTheNextOne) {
  const auto file = std::filesystem::temp_directory_path() / ("zk_disk_ring_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  double ended = 0;
  {
    eng::AudioEngine audio(eng::SdlMixerBackend::open());
    auto music = audio.createSource("Music");
    // The clip lasts 1.6 s and its last 1.2 s are the ring, so the track counts as ended after
    // about 0.4 s. That is why the time measured below must fall between 0.3 and 0.7 s.
    std::vector<std::int16_t> pcm(std::size_t(1.6 * 44100) * 2);
    for (std::size_t i = 0; i < pcm.size() / 2; ++i)
      pcm[2 * i] = pcm[2 * i + 1] = std::int16_t(12000 * std::sin(6.2831853 * 440.0 * double(i) / 44100.0));
    music->setClip(eng::AudioClip::fromInt16("music0", 2, std::move(pcm), std::size_t(1.2 * 44100)));
    music->play();
    const auto start = std::chrono::steady_clock::now();
    // The 2 s limit turns a track that never ends into a failed check instead of a hang.
    while (music->isPlaying() && ended < 2.0) {
      settle(0.005);
      audio.update(0.005f);
      ended = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    music->setClip(tone("music1", 1.0, 0.37f, 1000.0f));
    music->play();
    // Shorter than the 1.2 s ring, so the old track is still sounding under the new one when the
    // engine goes away.
    settle(0.8);
  }
  const std::vector<float> pcm = zktest::diskMix(file);
  std::filesystem::remove(file);
  EXPECT_GT(ended, 0.3);
  EXPECT_LT(ended, 0.7) << "the track counted as playing through its ring";
  int both = 0;
  std::size_t onset = 0;
  float full = 0;
  // Windows of 2048 frames (46 ms) move on by half their length, 23 ms. Ten windows with both
  // tones therefore mean roughly a quarter of a second of overlap. The tones lie 560 Hz apart, far
  // enough for such a window to tell them apart.
  for (std::size_t at = 0; at + 2048 <= pcm.size() / 2; at += 1024) {
    const float a = amplitudeAt(pcm, at, 2048, 440.0f), b = amplitudeAt(pcm, at, 2048, 1000.0f);
    both += a > 0.05f && b > 0.05f;
    // Zero stands for "not found yet", which works because the first track plays alone at the
    // start of the recording.
    if (!onset && b > 0.01f) onset = at;
    full = std::max(full, b);
  }
  EXPECT_GE(both, 10) << "the next track cut the last one off";
  ASSERT_GT(onset, 0u);
  // Measured one whole window after the first trace of the new tone, where a fade is still below
  // half of the loudest level and a hard start would already be at it.
  EXPECT_LT(amplitudeAt(pcm, onset + 2048, 2048, 1000.0f), 0.5f * full) << "the next track came in at full level";
}

TEST_F(SdlBackendTest, OpenDeviceAlwaysGivesAWorkingEngine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = eng::AudioEngine::openDevice();
  ASSERT_NE(audio, nullptr);
  // The dummy driver still counts as a device: openDevice must come back with the SDL backend
  // itself, and a source must play on it.
  EXPECT_EQ(audio->backend().name(), "sdl-mixer");
  auto src = audio->createSource("Music");
  src->setClip(tone("music0", 0.5, 0.2f));
  src->play();
  EXPECT_TRUE(src->isPlaying());
}

}  // namespace
