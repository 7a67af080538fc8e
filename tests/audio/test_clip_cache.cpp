// Long clips kept on disk and streamed: the file written holds exactly the clip's samples, a
// bad or foreign file is refused with its reason, and a streamed clip is heard through the
// mixer's music stream and plays, pauses and stops like any other.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BadFiles.h"
#include "OutsideFiles.h"
#include "engine/audio/AudioEngine.h"
#include "audio/ClipStats.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"

namespace {

// Samples are interleaved, and i / 2 is a whole-number division, so left and right of a frame get
// the same value. An amplitude of 0.5 peaks near 16384. It must not exceed 1, or the values no
// longer fit 16 bits.
eng::ClipRef stereoTone(const std::string& name, double seconds, float amplitude) {
  std::vector<std::int16_t> s(std::size_t(seconds * eng::AudioClip::kSampleRate) * 2);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = std::int16_t(std::lround(amplitude * 32767.0f * std::sin(6.2831853f * 440.0f * float(i / 2) / 44100.0f)));
  return eng::AudioClip::fromInt16(name, 2, std::move(s));
}

// Clears what an earlier run left but does not create the folder: a test that writes there itself
// must do so first. The process id keeps parallel runs apart.
std::filesystem::path freshFolder(const char* what) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string("zk-clip-cache-") + what + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

// A file that cannot be opened gives an empty string.
std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(ClipCacheFile, RefusesEveryDamagedOrForeignFile) {
  const std::uint64_t key = 77;
  const auto clip = stereoTone("music0", 0.01, 0.5f);
  // The undamaged file is checked first, so the refusals below come from the change made in each
  // row and not from a bad starting point.
  const std::string good = eng::encodeCachedWav(key, *clip);
  std::string why;
  ASSERT_EQ(eng::checkCachedWav(good, key, why), clip->frames()) << why;
  // The samples are stored as they are, after a 68-byte header.
  EXPECT_EQ(0, std::memcmp(good.data() + 68, clip->int16Samples().data(), clip->frames() * 4));

  using zktest::withByte;
  // Each row spoils one thing and names a part of the reason expected. In a WAV header bytes 22
  // and 25 belong to the channel count and the sample rate. Byte 100 lies past the 68-byte header,
  // among the samples. A stereo 16-bit frame is 4 bytes, so cutting 4 loses one frame and adding 2
  // gives half of one.
  zktest::expectEachRefused(
      {
          {"empty", "", key, "not a WAV file"},
          {"cut inside the header", good.substr(0, 40), key, "not a WAV file"},
          {"another key", good, key + 1, "another version"},
          {"mono", withByte(good, 22, 1), key, "the game wrote"},
          {"another rate", withByte(good, 25, 0x55), key, "the game wrote"},
          {"a chunk of its own", withByte(good, 36, 'L'), key, "the game wrote"},
          {"a frame short", good.substr(0, good.size() - 4), key, "length"},
          {"half a frame more", good + "xy", key, "length"},
          {"no samples", eng::encodeCachedWav(key, *eng::AudioClip::fromInt16("x", 2, {})), key, "no samples"},
          {"a damaged sample", zktest::withFlippedBit(good, 100), key, "damaged"},
      },
      [](const std::string& bytes, std::uint64_t k, std::string& why) {
        return eng::checkCachedWav(bytes, k, why).has_value();
      });
}

TEST(ClipCacheFile, StoresAStreamedClipAndRefusesABadFileOnLoad) {
  const auto dir = freshFolder("store");
  // The folder does not exist yet, so the first load also covers a missing folder, and store() has
  // to create it.
  const eng::ClipCache cache(dir.string());
  const auto clip = stereoTone("music1", 0.5, 0.4f);
  EXPECT_EQ(cache.load("music1", 5), nullptr);  // a plain miss
  const auto stored = cache.store(clip, 5);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->streamPath(), cache.pathOf("music1"));
  EXPECT_EQ(stored->frames(), clip->frames());
  EXPECT_TRUE(stored->int16Samples().empty()) << "a streamed clip holds no samples";
  const auto loaded = cache.load("music1", 5);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->frames(), clip->frames());
  // The same file under another key is refused, so a clip stored for key 5 is not served for key
  // 6.
  EXPECT_EQ(cache.load("music1", 6), nullptr);

  // A sample damaged deep in the file, past the first slice read.
  {
    // Opened for both reading and writing, because opening for writing alone would empty the file.
    // Half a second of stereo takes 88200 bytes plus the header, so byte 70000 is well inside. The
    // block closes the file, which writes the change out before the next load.
    std::fstream f(cache.pathOf("music1"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(70000);
    f.put('\x11');
  }
  eng::LogCapture log;
  EXPECT_EQ(cache.load("music1", 5), nullptr);
  EXPECT_TRUE(log.contains("music1.wav refused (its samples are damaged)")) << log.text();
  // A mono clip is not streamed: it comes back as it was.
  const auto mono = eng::AudioClip::fromInt16("tick", 1, std::vector<std::int16_t>(100, 5));
  EXPECT_EQ(cache.store(mono, 5), mono);
  // A name that would lead out of the cache folder gets no path at all.
  EXPECT_EQ(cache.pathOf("../music1"), "");
  std::filesystem::remove_all(dir);
}

TEST(ClipCacheFile, AStreamedClipIsHeardAndPlaysPausesAndStops) {
  const auto dir = freshFolder("play");
  const auto out = dir / "mix.raw";
  std::filesystem::create_directories(dir);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    eng::AudioEngine audio(eng::SdlMixerBackend::open());
    const auto clip = eng::ClipCache(dir.string()).store(stereoTone("music2", 3.0, 0.5f), 1);
    ASSERT_FALSE(clip->streamPath().empty());
    auto music = audio.createSource("Music");
    music->setClip(clip);
    music->play();
    EXPECT_TRUE(music->isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    music->pause();
    EXPECT_FALSE(music->isPlaying());
    music->unpause();
    EXPECT_TRUE(music->isPlaying());
    // Another source's plain clip plays beside it.
    auto fx = audio.createSource("Fx");
    fx->setClip(eng::AudioClip::fromInt16("click", 2, std::vector<std::int16_t>(2000, 0)));
    fx->play();
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  float peak = 0;
  for (float s : zktest::diskMix(out.string())) peak = std::max(peak, std::abs(s));
  // The tone at 0.5 reached the device from its file, less the master bus's headroom.
  EXPECT_GT(peak / eng::MasterBus::kHeadroom, 0.43f);
  EXPECT_LT(peak / eng::MasterBus::kHeadroom, 0.55f);
  std::filesystem::remove_all(dir);
}

// What a player's machine can put in a music file's place: neither stops the start-up that
// waits for the music, nor costs a read of gigabytes.
TEST(ClipCacheFile, AFifoOrAFileGrownPastWhatAWavCanBeIsRefusedUnread) {
  const auto dir = freshFolder("outside");
  const eng::ClipCache cache(dir.string());
  ASSERT_NE(cache.store(stereoTone("music0", 0.2, 0.4f), 5), nullptr);
  // Four gigabytes more: the header's 32-bit sizes wrap round to the same values.
  const std::string whole = bytesOf(cache.pathOf("music0"));
  zktest::writeSparse(cache.pathOf("music0"), whole, whole.size() + zktest::kFourGiB);
  {
    eng::LogCapture log;
    EXPECT_EQ(cache.load("music0", 5), nullptr);
    EXPECT_TRUE(log.contains("bytes, more than the")) << log.text();
  }

  std::filesystem::remove(cache.pathOf("music0"));
  ASSERT_EQ(::mkfifo(cache.pathOf("music0").c_str(), 0644), 0);
  eng::LogCapture log;
  EXPECT_TRUE(zktest::returnsWithoutWaitingOn(cache.pathOf("music0"), [&] { EXPECT_EQ(cache.load("music0", 5), nullptr); }));
  EXPECT_TRUE(log.contains("music0.wav is not a regular file")) << log.text();
  std::filesystem::remove_all(dir);
}

// Music damaged while the game runs: the source asks for its track again every frame, and the
// fault is said once with a count, not once a frame; a FIFO in its place never stops a frame.
TEST(ClipCacheFile, AStreamThatKeepsFailingLogsOnceWithACount) {
  const auto dir = freshFolder("failing");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    eng::AudioEngine audio(eng::SdlMixerBackend::open());
    const auto clip = eng::ClipCache(dir.string()).store(stereoTone("music3", 0.2, 0.5f), 1);
    ASSERT_FALSE(clip->streamPath().empty());
    std::ofstream(clip->streamPath(), std::ios::binary | std::ios::trunc) << "not a sound at all";
    auto music = audio.createSource("Music");
    music->setClip(clip);
    eng::LogCapture log;
    for (int frame = 0; frame < 150; ++frame) music->play();
    EXPECT_FALSE(music->isPlaying());
    int lines = 0;
    for (size_t at = log.text().find("could not open"); at != std::string::npos; at = log.text().find("could not open", at + 1))
      ++lines;
    EXPECT_EQ(lines, 3) << log.text();  // the 1st, 10th and 100th time
    EXPECT_TRUE(log.contains("(100 times so far)")) << log.text();

    std::filesystem::remove(clip->streamPath());
    ASSERT_EQ(::mkfifo(clip->streamPath().c_str(), 0644), 0);
    EXPECT_TRUE(zktest::returnsWithoutWaitingOn(clip->streamPath(), [&] { music->play(); }));
    EXPECT_FALSE(music->isPlaying());
  }
  unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove_all(dir);
}
