// ClipCache: the cache file's layout, its checks, and the streamed clips made from it.
#include "engine/audio/ClipCache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Bytes.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"

namespace eng {
namespace {

constexpr int kChannels = 2;
constexpr std::size_t kFrameBytes = kChannels * 2;
// RIFF header 12, "fmt " chunk 8 + 16, "zkck" chunk 8 + 16, "data" chunk header 8.
constexpr std::size_t kCheckChunkAt = 12 + 24;
constexpr std::size_t kKeyAt = kCheckChunkAt + 8, kChecksumAt = kKeyAt + 8;
constexpr std::size_t kHeaderBytes = kChecksumAt + 8 + 8;
// RIFF counts its bytes after the first eight in 32 bits.
constexpr std::uint64_t kLargestFile = 8 + std::uint64_t{0xFFFFFFFF};

// The view borrows the clip's own sample memory, so it must not outlive the clip.
std::string_view samplesOf(const AudioClip& clip) {
  const auto& s = clip.int16Samples();
  return {reinterpret_cast<const char*>(s.data()), s.size() * sizeof(std::int16_t)};
}

// Everything before the samples, for `frames` frames of `key` and `checksum`.
std::string header(std::size_t frames, std::uint64_t key, std::uint64_t checksum) {
  const std::uint64_t dataBytes = frames * kFrameBytes;
  std::string h;
  h.append("RIFF");
  // A RIFF size leaves out the first 8 bytes of the file: one frame of 4 bytes makes a 72-byte
  // file and a size of 64.
  putLittle(h, kHeaderBytes - 8 + dataBytes, 4);
  h.append("WAVEfmt ");
  putLittle(h, 16, 4);
  putLittle(h, 1, 2);  // integer PCM
  putLittle(h, kChannels, 2);
  putLittle(h, AudioClip::kSampleRate, 4);
  putLittle(h, AudioClip::kSampleRate * kFrameBytes, 4);
  putLittle(h, kFrameBytes, 2);
  putLittle(h, 16, 2);
  h.append("zkck");
  putLittle(h, 16, 4);
  putLittle(h, key, 8);
  putLittle(h, checksum, 8);
  h.append("data");
  putLittle(h, dataBytes, 4);
  return h;
}

struct Checked {
  std::size_t frames = 0;
  std::uint64_t checksum = 0;
};

// The header of a file of `fileBytes` bytes: what its samples must hash to, when it is ours.
std::optional<Checked> checkHeader(std::string_view head, std::uint64_t fileBytes, std::uint64_t key,
                                   std::string& why) {
  if (head.size() < kHeaderBytes || fileBytes < kHeaderBytes || head.substr(0, 4) != "RIFF" ||
      head.substr(8, 4) != "WAVE") {
    why = "not a WAV file";
    return std::nullopt;
  }
  // Beyond this the sizes in the header would wrap and could match a file far longer.
  if (fileBytes > kLargestFile) {
    why = "longer than a WAV file can be";
    return std::nullopt;
  }
  const Checked c{static_cast<std::size_t>((fileBytes - kHeaderBytes) / kFrameBytes), getLittle(head, kChecksumAt, 8)};
  // Only the layout this file's writer makes is taken, byte for byte.
  const std::string expected = header(c.frames, key, c.checksum);
  if (head.substr(12, 24) != std::string_view(expected).substr(12, 24) ||
      head.substr(kCheckChunkAt, 8) != std::string_view(expected).substr(kCheckChunkAt, 8)) {
    why = "not a WAV file the game wrote";
    return std::nullopt;
  }
  if (getLittle(head, kKeyAt, 8) != key) {
    why = "made by another version of the sounds";
    return std::nullopt;
  }
  if ((fileBytes - kHeaderBytes) % kFrameBytes != 0 || head.substr(0, kHeaderBytes) != expected) {
    why = "its length does not match its header";
    return std::nullopt;
  }
  if (c.frames == 0) {
    why = "it holds no samples";
    return std::nullopt;
  }
  return c;
}

constexpr std::string_view kDamaged = "its samples are damaged";

}  // namespace

std::string encodeCachedWav(std::uint64_t key, const AudioClip& clip) {
  const std::string_view samples = samplesOf(clip);
  std::string out = header(clip.frames(), key, hashBytes(samples));
  out.append(samples);
  return out;
}

std::optional<std::size_t> checkCachedWav(std::string_view bytes, std::uint64_t key, std::string& why) {
  const auto c = checkHeader(bytes, bytes.size(), key, why);
  if (!c) return std::nullopt;
  if (hashBytes(bytes.substr(kHeaderBytes)) != c->checksum) {
    why = kDamaged;
    return std::nullopt;
  }
  return c->frames;
}

std::string ClipCache::pathOf(std::string_view name) const {
  if (!isPlainFileName(name)) return {};
  return folder_ + "/" + std::string(name) + ".wav";
}

ClipRef ClipCache::load(const std::string& name, std::uint64_t key, std::size_t endFrame) const {
  const std::string path = pathOf(name);
  if (path.empty()) return nullptr;
  ReadableFile in = ReadableFile::open(path, kLargestFile);
  if (in.fault() == ReadFault::Missing) return nullptr;
  std::string why = in.why();
  std::optional<Checked> c;
  std::string head(kHeaderBytes, '\0');
  if (in.ok()) {
    if (!in.readExactly(head.data(), head.size())) head.clear();
    c = checkHeader(head, in.size(), key, why);
  }
  if (c) {
    // Read in slices, not whole: the point of the file is that its samples need not be in memory.
    std::uint64_t hash = kHashSeed, left = in.size() - kHeaderBytes;
    std::string slice(1 << 16, '\0');
    while (left > 0) {
      const long n = in.readSome(slice.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, slice.size())));
      if (n <= 0) break;
      hash = hashBytes(std::string_view(slice.data(), static_cast<std::size_t>(n)), hash);
      left -= static_cast<std::uint64_t>(n);
    }
    if (left > 0 || hash != c->checksum) {
      why = kDamaged;
      c.reset();
    }
  }
  if (!c) {
    log::info("sound cache: " + path + " refused (" + why + "); making it again");
    return nullptr;
  }
  return AudioClip::streamed(name, kChannels, c->frames, path, c->frames - std::min(endFrame, c->frames));
}

ClipRef ClipCache::store(const ClipRef& clip, std::uint64_t key) const {
  const std::string path = clip ? pathOf(clip->name()) : std::string();
  if (path.empty() || clip->channels() != kChannels || clip->empty() ||
      clip->int16Samples().size() != clip->frames() * kChannels)
    return clip;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    log::warn("sound cache: can't create " + folder_ + ": " + ec.message());
    return clip;
  }
  if (const auto failure = writeFileAtomically(path, encodeCachedWav(key, *clip))) {
    log::warn("sound cache: " + *failure);
    return clip;
  }
  return AudioClip::streamed(clip->name(), kChannels, clip->frames(), path, clip->ringFrames());
}

}  // namespace eng
