// ImageCache: the cache file's layout, its checks, and the folder it lives in.
#include "engine/graphics/ImageCache.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"

namespace eng {
namespace {

// "ZKIMG" and the layout's version; a new layout takes a new mark, so old files read as foreign.
constexpr std::string_view kMark{"ZKIMG\x01\r\n", 8};
// With the 8-byte mark this comes to 32 bytes: the key starts at byte 8, the width at 16, the
// height at 20, the checksum at 24 and the pixels at 32.
constexpr size_t kHeaderBytes = kMark.size() + 8 + 4 + 4 + 8;  // mark, key, width, height, checksum

std::string_view pixelsOf(const Image& image) {
  return {reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size()};
}

}  // namespace

// The order and widths of these fields must match the offsets checkHeader reads, and a change to
// either needs a new mark. The checksum covers only the pixels; the header's own fields are tested
// one by one when read.
std::string encodeCachedImage(std::uint64_t key, const Image& image) {
  std::string out;
  out.reserve(kHeaderBytes + image.rgba.size());
  out.append(kMark);
  putLittle(out, key, 8);
  putLittle(out, static_cast<std::uint32_t>(image.width), 4);
  putLittle(out, static_cast<std::uint32_t>(image.height), 4);
  putLittle(out, hashBytes(pixelsOf(image)), 8);
  out.append(pixelsOf(image));
  return out;
}

namespace {

struct Header {
  int width = 0, height = 0;
  std::uint64_t checksum = 0;
};

// The header of a file of `fileBytes` bytes, when it is ours, of `key` and of a sane size.
std::optional<Header> checkHeader(std::string_view head, std::uint64_t fileBytes, std::uint64_t key,
                                  std::string& why) {
  // Comes first because the reads below need a full header, and the subtraction of kHeaderBytes
  // further down would wrap round on a shorter file.
  if (head.size() < kHeaderBytes || fileBytes < kHeaderBytes || head.substr(0, kMark.size()) != kMark) {
    why = "not a picture cache file";
    return std::nullopt;
  }
  const size_t at = kMark.size();
  if (getLittle(head, at, 8) != key) {
    why = "made by another version of the pictures";
    return std::nullopt;
  }
  const std::uint64_t width = getLittle(head, at + 8, 4), height = getLittle(head, at + 12, 4);
  // Limiting both sides before they are multiplied keeps the product at 8192 * 8192 * 4 =
  // 268435456 bytes at most and lets both values fit an int.
  if (width == 0 || height == 0 || width > kMaxCachedImageSide || height > kMaxCachedImageSide) {
    why = "claims a size of " + std::to_string(width) + "x" + std::to_string(height);
    return std::nullopt;
  }
  const std::uint64_t pixelBytes = width * height * 4;
  // The match is exact, so extra bytes at the end are refused as well as missing ones. A 2x3
  // picture needs 2 * 3 * 4 = 24 bytes, a file of 56.
  if (fileBytes - kHeaderBytes != pixelBytes) {
    why = std::to_string(fileBytes - kHeaderBytes) + " bytes of pixels where " + std::to_string(width) + "x" +
          std::to_string(height) + " needs " + std::to_string(pixelBytes);
    return std::nullopt;
  }
  return Header{static_cast<int>(width), static_cast<int>(height), getLittle(head, at + 16, 8)};
}

constexpr std::string_view kDamaged = "its pixels are damaged";

}  // namespace

std::optional<Image> decodeCachedImage(std::string_view bytes, std::uint64_t key, std::string& why) {
  const auto h = checkHeader(bytes, bytes.size(), key, why);
  if (!h) return std::nullopt;
  // Runs after checkHeader, which has already matched the length of this tail to the claimed size.
  if (hashBytes(bytes.substr(kHeaderBytes)) != h->checksum) {
    why = kDamaged;
    return std::nullopt;
  }
  Image image(h->width, h->height);
  std::memcpy(image.rgba.data(), bytes.data() + kHeaderBytes, image.rgba.size());
  return image;
}

std::string ImageCache::pathOf(std::string_view name) const {
  // Load and store both take an empty path as a sign to do nothing, so a name that fails here
  // never reaches the disk.
  if (!isPlainFileName(name)) return {};
  return folder_ + "/" + std::string(name) + ".zkimg";
}

std::optional<Image> ImageCache::load(std::string_view name, std::uint64_t key) const {
  const std::string path = pathOf(name);
  if (path.empty()) return std::nullopt;
  constexpr std::uint64_t kLargest = kHeaderBytes + std::uint64_t{kMaxCachedImageSide} * kMaxCachedImageSide * 4;
  ReadableFile in = ReadableFile::open(path, kLargest);
  // Tested before ok() so that the ordinary first run, with nothing stored yet, logs no warning.
  if (in.fault() == ReadFault::Missing) return std::nullopt;
  if (!in.ok()) {
    log::warn("picture cache: " + in.why() + "; painting it again");
    return std::nullopt;
  }
  // The pixels go straight into the picture: no second copy of them is held while it loads.
  std::string head(kHeaderBytes, '\0'), why;
  // A short read empties the header, which checkHeader then refuses by its length instead of
  // reading zero bytes as fields.
  if (!in.readExactly(head.data(), head.size())) head.clear();
  std::optional<Image> image;
  // Memory for the pixels is taken only once the header's size agrees with the file's.
  if (const auto h = checkHeader(head, in.size(), key, why)) {
    image.emplace(h->width, h->height);
    // The checksum is worked out only after a complete read; either failure drops the partly
    // filled picture.
    if (!in.readExactly(image->rgba.data(), image->rgba.size()) || hashBytes(pixelsOf(*image)) != h->checksum) {
      why = kDamaged;
      image.reset();
    }
  }
  if (!image) log::info("picture cache: " + path + " refused (" + why + "); painting it again");
  return image;
}

void ImageCache::store(std::string_view name, std::uint64_t key, const Image& image) const {
  const std::string path = pathOf(name);
  if (path.empty() || image.empty()) return;
  std::error_code ec;
  // The error code form reports failure without throwing, and a folder that already exists is not
  // an error.
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    log::warn("picture cache: can't create " + folder_ + ": " + ec.message());
    return;
  }
  if (const auto failure = writeFileAtomically(path, encodeCachedImage(key, image)))
    log::warn("picture cache: " + *failure);
}

}  // namespace eng
