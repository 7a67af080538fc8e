// WAV output: a header any player reads, the samples back as written, and the dump of a
// whole library.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace {

// Clips are written into a temporary folder, read back as raw bytes and compared with the header
// fields at their fixed offsets and with the samples put in. The small readers do no bounds
// checks, so a test must check the file's size before using them. The second test goes through a
// whole library and then through two writes that must fail with a reason in the log.
std::vector<char> readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Copied with memcpy because an offset into the buffer need not be aligned for the type. The bytes
// are taken in the machine's own order, which matches WAV's on a little-endian one.
std::uint32_t u32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
std::uint16_t u16(const std::vector<char>& b, std::size_t at) {
  std::uint16_t v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

class WavFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zk_wav_" + std::to_string(::getpid()));
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(WavFileTest, HeaderDescribesThePcmAndSamplesRoundTrip) {
  std::filesystem::create_directories(dir);
  struct Case {
    int channels;
    std::vector<float> samples;
  };
  // Five mono samples make 44 + 10 = 54 bytes, four stereo ones 52. Both cases write the same
  // t.wav, so the shorter second file also shows that the old contents were replaced.
  for (const auto& c : {Case{1, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f}}, Case{2, {0.25f, -0.25f, 0.75f, -0.75f}}}) {
    auto clip = eng::AudioClip::fromFloat("t", c.channels, c.samples);
    const auto path = dir / "t.wav";
    ASSERT_TRUE(eng::writeWav(path.string(), *clip));
    const auto b = readAll(path);
    ASSERT_EQ(b.size(), 44 + c.samples.size() * 2);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(b, 20), 1) << "integer PCM";
    EXPECT_EQ(u16(b, 22), c.channels);
    EXPECT_EQ(u32(b, 24), 44100u);
    EXPECT_EQ(u32(b, 28), 44100u * c.channels * 2);
    EXPECT_EQ(u16(b, 32), c.channels * 2);
    EXPECT_EQ(u16(b, 34), 16);
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    EXPECT_EQ(u32(b, 40), c.samples.size() * 2);
    // The cast gives the 16-bit value its sign back. One step is about 0.00003, so the tolerance
    // allows for rounding by a few steps and no more.
    for (std::size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_NEAR(std::int16_t(u16(b, 44 + i * 2)) / 32767.0, c.samples[i], 1e-4) << "sample " << i;
  }
}

TEST_F(WavFileTest, DumpWritesOneFilePerClipAndAnUnwritablePathFails) {
  eng::AudioLibrary library;
  library.add(eng::AudioClip::fromFloat("a", 1, {0.1f, 0.2f}));
  library.add(eng::AudioClip::fromInt16("b", 2, {1, 2, 3, 4}));
  // The folder does not exist yet, so dumpClips has to create it together with its parent.
  // writeWav, below, must fail when the parent folders are missing.
  ASSERT_TRUE(eng::dumpClips((dir / "out").string(), library));
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "a.wav"));
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "b.wav"));

  eng::LogCapture log;
  EXPECT_FALSE(eng::writeWav((dir / "missing" / "deeper" / "x.wav").string(), *library.find("a")));
  EXPECT_TRUE(log.contains("cannot write"));

  // Past what RIFF's 32-bit sizes count, the header would wrap: nothing is written.
  const auto endless = eng::AudioClip::streamed("endless", 2, std::size_t{1} << 30, "/nowhere.wav");
  // 2^30 frames of two 16-bit channels are exactly 2^32 bytes, which a 32-bit size would store as
  // 0. A streamed clip carries only its length and path, so the test needs no such memory. The
  // folder exists by now, so the refusal is about length.
  EXPECT_FALSE(eng::writeWav((dir / "endless.wav").string(), *endless));
  EXPECT_TRUE(log.contains("\"endless\" is too long for a WAV file")) << log.text();
  EXPECT_FALSE(std::filesystem::exists(dir / "endless.wav"));
}

}  // namespace
