// `zirkalo --dump-audio DIR`: the game binary writes every clip as a playable 16-bit WAV file
// of the clip's length, and exits 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/sound/GameClips.h"
#include "engine/audio/AudioClip.h"

namespace {

// Reads a little-endian number by starting at the highest byte and shifting it up: bytes 10 02
// (hex) give 0x0210, or 528. There is no bounds check, so the caller must make sure that at +
// bytes lies within the buffer, and bytes may be at most 4.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
  return v;
}

TEST(DumpAudioTest, WritesEveryClipAsAValidWavOfItsLength) {
  // The process id keeps parallel runs out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("zk_dump_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string cmd = std::string(ZK_BINARY_DIR) + "/zirkalo --dump-audio " + dir.string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const auto& name : content::sound::gameClipNames()) {
    SCOPED_TRACE(name);
    std::ifstream in(dir / (name + ".wav"), std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    // The header reads below reach byte 43, so a shorter file must stop the test here.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own field and the tag before it, 8 bytes together.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le(b, 20, 2), 1u) << "integer PCM";
    EXPECT_EQ(le(b, 22, 2), 2u) << "stereo";
    EXPECT_EQ(le(b, 24, 4), std::uint32_t(eng::AudioClip::kSampleRate));
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const std::uint32_t data = le(b, 40, 4);
    EXPECT_EQ(data, b.size() - 44);
    // A track's file holds its ring past the end too.
    const auto frames = std::uint32_t(content::sound::gameClipSeconds(name) * eng::AudioClip::kSampleRate);
    // A stereo frame of 16-bit samples takes 4 bytes. The upper bound allows 4 s of ring.
    EXPECT_GE(data / 4, frames);
    EXPECT_LE(data / 4, frames + 4 * eng::AudioClip::kSampleRate);
    bool audible = false;
    // Stops at the first nonzero sample; a silent file would pass the header checks.
    for (std::size_t i = 44; i + 1 < b.size() && !audible; i += 2) audible = le(b, i, 2) != 0;
    EXPECT_TRUE(audible);
  }
  std::filesystem::remove_all(dir);
}

TEST(DumpAudioTest, AnUnwritableFolderFails) {
  const std::string cmd = std::string(ZK_BINARY_DIR) + "/zirkalo --dump-audio /proc/zk_no_such_dir > /dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  // The exit code has meaning only if the process ended normally rather than by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "a failed dump, not a missing binary";
}

}  // namespace
