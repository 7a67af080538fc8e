// WavFile: the RIFF/WAVE writer and the clip dump.
#include "engine/audio/WavFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Low byte first whatever the host's byte order, as RIFF wants: 0x1234 goes out as 34 12.
void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {char(v & 0xff), char(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, std::uint16_t(v & 0xffff));
  put16(out, std::uint16_t(v >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const AudioClip& clip) {
  const auto channels = std::uint16_t(clip.channels());
  // RIFF counts in 32 bits: a longer clip's sizes would wrap into a file that lies about itself.
  const std::uint64_t samplesBytes = std::uint64_t{clip.frames()} * channels * 2;
  // The 36 is what the RIFF size counts besides the samples: 4 for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header.
  if (samplesBytes > 0xFFFFFFFFull - 36) {
    log::error("audio: \"" + clip.name() + "\" is too long for a WAV file; \"" + path + "\" is not written");
    return false;
  }
  const auto dataBytes = std::uint32_t(samplesBytes);
  // Opening truncates, so it waits until the length has passed: a refused clip leaves an older
  // file at this path alone.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    log::error("audio: cannot write \"" + path + "\"");
    return false;
  }
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // The format chunk's body: the six fields that follow take 2 + 2 + 4 + 4 + 2 + 2 bytes.
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, channels);
  put32(out, AudioClip::kSampleRate);
  put32(out, AudioClip::kSampleRate * channels * 2);
  put16(out, std::uint16_t(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  // Channels are interleaved frame by frame, and full scale maps evenly: 1.0 becomes 32767 and
  // -1.0 becomes -32767.
  for (std::size_t f = 0; f < clip.frames(); ++f)
    for (int ch = 0; ch < channels; ++ch)
      put16(out, std::uint16_t(std::int16_t(std::lround(clip.sample(f, ch) * 32767.0f))));
  if (!out) {
    log::error("audio: writing \"" + path + "\" failed");
    return false;
  }
  return true;
}

namespace {
bool makeFolder(const std::string& dir) {
  std::error_code ec;
  // A folder that already exists is no error here, so dumpAllClips can make it and dumpClips ask
  // again.
  std::filesystem::create_directories(dir, ec);
  if (ec) log::error("audio: cannot create \"" + dir + "\": " + ec.message());
  return !ec;
}
}  // namespace

bool dumpClips(const std::string& dir, const AudioLibrary& library) {
  if (!makeFolder(dir)) return false;
  bool ok = true;
  // writeWav stands before ok, so one failed clip does not keep the rest from being written.
  for (const auto& name : library.names())
    ok = writeWav((std::filesystem::path(dir) / (name + ".wav")).string(), *library.find(name)) && ok;
  log::info("audio: wrote " + std::to_string(library.size()) + " clips to \"" + dir + "\"");
  return ok;
}

bool dumpAllClips(const std::string& dir, const std::function<void(AudioLibrary&)>& addClips) {
  // A folder that cannot be made fails before a second of synthesis is spent on it.
  if (!makeFolder(dir)) return false;
  AudioLibrary library;
  addClips(library);
  return dumpClips(dir, library);
}

}  // namespace eng
