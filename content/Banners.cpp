// Banners: each term's colours and the sticker lettering.
#include "content/Banners.h"

#include <array>
#include <string>

#include "content/Lettering.h"
#include "engine/core/Log.h"

namespace content {
namespace {

// One row of kLooks; the row's position is the term number, so reordering rows changes which
// banner a term gets.
struct BannerLook {
  std::string_view word;
  // The first two are the ends of the fill gradient; bannerTexture passes all four through rgb().
  std::uint32_t top, bottom, outline, glow;
};

// Cool and grey for a miss, blues for a spare, hotter colours for longer strike runs.
constexpr std::array<BannerLook, kBannerCount> kLooks = {{
    {"GUTTERBALL", 0xe9eef5, 0x7d8aa0, 0x1c2230, 0x8fa3c4},
    {"SPARE", 0xd9f6ff, 0x1f9bf0, 0x08234d, 0x38c8ff},
    {"STRIKE", 0xfff3a8, 0xff5a1f, 0x4a0a06, 0xff8a1f},
    {"DOUBLE", 0xeaffb0, 0x2fcf4f, 0x07341a, 0x7dff5a},
    {"TURKEY", 0xffe9a8, 0xff9d00, 0x4d1d00, 0xffc21f},
    {"BAGGER", 0xffd6f6, 0xd62bd9, 0x3a0745, 0xff5ae6},
}};

constexpr int kMaxWidth = 1024;
constexpr int kPad = 48;
constexpr float kSlant = 0.18f;

// The letter size that keeps the word within the widest banner.
float letterSize(std::string_view word) {
  // Measures at full size, then shrinks only if too wide. The padding is subtracted from both
  // widths because it does not scale with the letters: a measured 1400 gives 170 * 928 / 1304,
  // about 121.
  const float size = 170.0f;
  const int width = textSize(word, size, kSlant, kPad).x;
  return width > kMaxWidth ? size * float(kMaxWidth - 2 * kPad) / float(width - 2 * kPad) : size;
}

const BannerLook& lookOf(int term) {
  if (term < 0 || term >= kBannerCount) {
    eng::log::error("content: no banner for term " + std::to_string(term) + ", using GUTTERBALL");
    term = 0;
  }
  return kLooks[static_cast<size_t>(term)];
}

}  // namespace

// Unlike lookOf, a bad term gives an empty word and no log.
std::string_view bannerWord(int term) {
  return term >= 0 && term < kBannerCount ? kLooks[static_cast<size_t>(term)].word : "";
}

glm::ivec2 bannerSize(int term) {
  const BannerLook& look = lookOf(term);
  // Must use the same letter size, slant, padding and width cap as bannerTexture, since sprite
  // layout takes this size without painting the image.
  return {std::min(textSize(look.word, letterSize(look.word), kSlant, kPad).x, kMaxWidth), kBannerHeight};
}

eng::Image bannerTexture(int term) {
  const BannerLook& look = lookOf(term);
  const Mask word = renderText(look.word, letterSize(look.word), kSlant, kPad);
  eng::Image img(std::min(word.width, kMaxWidth), kBannerHeight);
  LetterStyle style;
  style.fillTop = rgb(look.top);
  style.fillBottom = rgb(look.bottom);
  style.outline = rgb(look.outline);
  style.outlineWidth = 9.0f;
  style.glow = rgb(look.glow, 0.85f);
  style.glowRadius = 22.0f;
  style.shadowDrop = 8.0f;
  style.shine = 0.55f;
  // Centres the word; an offset turns negative when the mask is larger than the image.
  paintLettering(img, word, (img.width - word.width) / 2, (kBannerHeight - word.height) / 2, style);
  return img;
}

}  // namespace content
