// ImageCache: generated pictures kept on disk between runs, so a second start reads what the
// first one painted. Each file holds one picture and the key it was made under; a file whose
// key differs (another version of the generators, other parameters) is not served. A file
// that is foreign, cut short, of the wrong size or damaged is refused with a log line and the
// caller paints the picture again and stores it over the bad file. Writes go to a temporary
// file renamed into place, so games starting together never see half a picture.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"
#include "engine/render/Image.h"

namespace eng {

// The bytes of a cache file: a header (mark, key, size, checksum of the pixels), then the
// pixels as they are in memory.
std::string encodeCachedImage(std::uint64_t key, const Image& image);
// The picture in `bytes` when it is whole and was made under `key`; otherwise nullopt and the
// reason in `why`.
std::optional<Image> decodeCachedImage(std::string_view bytes, std::uint64_t key, std::string& why);
// Largest side a cache file may claim, so a damaged header can't ask for gigabytes.
constexpr int kMaxCachedImageSide = 8192;

class ImageCache {
 public:
  // Pictures live in `folder`, created on first store.
  explicit ImageCache(std::string folder) : folder_(std::move(folder)) {}

  // The picture stored under `name` when its file is whole and of `key`. A missing file is a
  // plain miss; any other refusal is logged.
  std::optional<Image> load(std::string_view name, std::uint64_t key) const;
  // Stores the picture; a failure is logged and only costs the next start its time.
  void store(std::string_view name, std::uint64_t key, const Image& image) const;
  const std::string& folder() const { return folder_; }
  // The file a name is kept in; empty for a name that is not a plain file name.
  std::string pathOf(std::string_view name) const;

 private:
  std::string folder_;
};

}  // namespace eng
