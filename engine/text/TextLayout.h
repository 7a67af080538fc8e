// TextLayout: places a label's rich text inside its rectangle as glyph quads.
//
// Coordinates are UI pixels with the origin at the lower-left and y up. The rules are the
// ones of a game engine's UI text: nine-way alignment, wrapping at spaces (a word longer
// than the line is broken between letters), explicit "\n" breaks, line spacing as a factor
// of the font's line height, vertical truncation that drops lines not wholly inside the
// rectangle, and best fit, which picks the largest whole size between a minimum and a
// maximum at which the text fits, scaling "<size>" tags in proportion. Pen positions and
// baselines are snapped to whole pixels so bitmaps land on texels and stay crisp.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

struct TextStyle {
  float fontSize = 14.0f;  // pixels; "<size>" tags override it per run
  glm::vec4 color{1.0f};   // "<color>" tags override it per run
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1.0f;
  bool richText = true;  // off: tags are plain characters
  bool bestFit = false;
  float bestFitMinSize = 10.0f;
  float bestFitMaxSize = 40.0f;
  bool operator==(const TextStyle&) const = default;
};

struct TextRect {
  float x = 0.0f, y = 0.0f;  // lower-left corner
  float width = 0.0f, height = 0.0f;
  bool operator==(const TextRect&) const = default;
};

struct GlyphQuad {
  glm::vec2 min{0.0f}, max{0.0f};      // lower-left and upper-right corners in pixels
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas coordinates sampled at `min` and at `max`
  glm::vec4 color{1.0f};
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;  // only visible glyphs; blanks make none
  // What the label would need: the widest line with no wrapping, and the height of the
  // text wrapped to the rectangle's width, both at the style's font size.
  float preferredWidth = 0.0f;
  float preferredHeight = 0.0f;
  int fontSize = 0;   // the whole size drawn at (best fit's pick when it is on)
  int lineCount = 0;  // lines shown after truncation
};

TextLayoutResult layoutText(Font& font, std::string_view text, const TextStyle& style, const TextRect& rect);

}  // namespace eng
