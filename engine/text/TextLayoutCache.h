// TextLayoutCache: a label's last layout, rebuilt only when something it depends on changed.
//
// The key is the text, the style, the rectangle, the font and the font atlas's generation
// (a wiped atlas makes old texture coordinates stale). `revision` counts rebuilds so the
// UI knows when to refill the label's mesh.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"

namespace eng {

class TextLayoutCache {
 public:
  const TextLayoutResult& layout(Font& font, std::string_view text, const TextStyle& style, const TextRect& rect);

  const TextLayoutResult& result() const { return result_; }
  std::uint64_t revision() const { return revision_; }

 private:
  bool valid_ = false;
  const Font* font_ = nullptr;
  std::uint64_t generation_ = 0;
  std::string text_;
  TextStyle style_;
  TextRect rect_;
  TextLayoutResult result_;
  std::uint64_t revision_ = 0;
};

}  // namespace eng
