// TextLayoutCache: compares the layout key and lays out again on a change.
#include "engine/text/TextLayoutCache.h"

namespace eng {

const TextLayoutResult& TextLayoutCache::layout(Font& font, std::string_view text, const TextStyle& style,
                                                const TextRect& rect) {
  if (valid_ && font_ == &font && generation_ == font.atlas().generation() && text_ == text &&
      style_ == style && rect_ == rect)
    return result_;
  result_ = layoutText(font, text, style, rect);
  valid_ = true;
  font_ = &font;
  generation_ = font.atlas().generation();
  text_.assign(text);
  style_ = style;
  rect_ = rect;
  ++revision_;
  return result_;
}

}  // namespace eng
