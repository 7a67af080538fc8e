// ClipCache: long synthesised clips (the music) kept on disk between runs as 16-bit stereo WAV
// files and streamed from there while they play, so they hold no samples in memory and a later
// start need not synthesise them again. Each file carries the key its clip was made under and
// a checksum of its samples: a file of another key, or foreign, cut short or damaged, is refused
// with a log line and the caller makes the clip again and stores it over the bad file, through a
// temporary file renamed into place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

// The bytes of a cache file for a 16-bit stereo clip: a WAV file whose "zkck" chunk, before the
// samples, holds the key and the samples' checksum.
std::string encodeCachedWav(std::uint64_t key, const AudioClip& clip);
// The number of frames in `bytes` when it is a whole file of `key` as encodeCachedWav writes
// them; otherwise nullopt and the reason in `why`.
std::optional<std::size_t> checkCachedWav(std::string_view bytes, std::uint64_t key, std::string& why);

class ClipCache {
 public:
  explicit ClipCache(std::string folder) : folder_(std::move(folder)) {}

  // The clip streamed from its file when a whole one of `key` is there, else null. A missing
  // file is a plain miss; any other refusal is logged.
  // A clip that rings on past its end (AudioClip) counts as ended at `endFrame`.
  ClipRef load(const std::string& name, std::uint64_t key, std::size_t endFrame = SIZE_MAX) const;
  // Writes the clip's file and gives back the clip streamed from it; the clip itself when it
  // is not 16-bit stereo or the file can't be written (logged).
  ClipRef store(const ClipRef& clip, std::uint64_t key) const;
  // The file a name is kept in; empty for a name that is not a plain file name.
  std::string pathOf(std::string_view name) const;

 private:
  std::string folder_;
};

}  // namespace eng
