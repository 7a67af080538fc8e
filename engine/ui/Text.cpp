// Text: label settings, layout at screen size, and the glyph mesh.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/ui/UiJson.h"

namespace eng {

// Turns a label's settings into glyph quads. A draw reaches populateMesh, which has layout scale
// the rectangle, the style's sizes and the size tags to screen pixels and pass them to the layout
// cache, then divides the resulting quads by the same scale to get back to canvas units. The
// preferred sizes take the same route at the scale remembered from the last draw. Labels share
// their faces through a map with one entry for each weight, opened on first request.
Font& uiFont(FontWeight weight) {
  static std::map<FontWeight, std::shared_ptr<Font>> fonts;
  auto& f = fonts[weight];
  if (!f) f = Font::open(weight);
  return *f;
}

// Copies the text piece by piece and rewrites just the size tags whose whole value parses as a
// positive number. With factor 1.5 a tag of size=20 becomes size=30, while size=20px or size=-4 is
// copied as it stands.
std::string scaleSizeTags(std::string_view text, float factor) {
  if (factor == 1.0f) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    // Leaves i at the start of the unscanned tail, which is appended after the loop.
    if (open == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    const std::string_view rest = text.substr(open);
    const size_t close = rest.find('>');
    float size = 0.0f;
    // The length test must come first, as the comparison reads five characters past the bracket.
    // Those characters hold no closing bracket, so after a match close is at least 6 and first
    // cannot pass last. An empty value then fails to parse.
    if (close != std::string_view::npos && rest.size() > 6 &&
        std::equal(rest.begin() + 1, rest.begin() + 6, "size=", [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
      const char* first = rest.data() + 6;
      const char* last = rest.data() + close;
      const auto [end, ec] = std::from_chars(first, last, size);
      if (ec == std::errc{} && end == last && size > 0.0f) {
        // Two decimals are kept, so 14 at factor 1.333 gives 18.66. The lower bound stops a tiny
        // value from rounding to zero.
        const float scaled = std::clamp(std::round(size * factor * 100.0f) / 100.0f, 0.01f, 1000.0f);
        char buf[32];
        const auto [p, e2] = std::to_chars(buf, buf + sizeof buf, scaled);
        out.append(rest.substr(0, 6)).append(buf, p).push_back('>');
        i = open + close + 1;
        continue;
      }
    }
    // Only the bracket is consumed here, so a size tag directly after a stray bracket is still
    // found.
    out.push_back('<');
    i = open + 1;
  }
  if (i < text.size()) out.append(text.substr(i));
  return out;
}

void Text::configure(const nlohmann::json& j) {
  Graphic::configure(j);
  uijson::read(j, "text", text);
  uijson::read(j, "fontSize", fontSize);
  uijson::readEnum(j, "weight", fontWeight,
                   {{"Regular", FontWeight::Regular}, {"Bold", FontWeight::Bold}, {"Black", FontWeight::Black}});
  uijson::readEnum(j, "align", alignment,
                   {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                    {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                    {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                    {"LowerRight", TextAnchor::LowerRight}});
  uijson::readEnum(j, "horizontalOverflow", horizontalOverflow,
                   {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
  uijson::readEnum(j, "verticalOverflow", verticalOverflow,
                   {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
  uijson::read(j, "bestFit", bestFit);
  uijson::read(j, "minSize", minSize);
  uijson::read(j, "maxSize", maxSize);
  uijson::read(j, "lineSpacing", lineSpacing);
  uijson::read(j, "richText", richText);
  uijson::read(j, "italic", italic);
  uijson::readColor(j, "outlineColor", outlineColor);
  uijson::read(j, "outlineWidth", outlineWidth);
  uijson::readColor(j, "shadowColor", shadowColor);
  uijson::read(j, "shadowOffset", shadowOffset);
}

Font& Text::font() const { return uiFont(fontWeight); }

UiTexture Text::texture() const { return {UiTexture::Kind::Glyphs, {}, &font().atlas(), 0}; }

// These runs carry the unscaled font size, unlike those laid out for the screen. Empty plain text
// gives no runs rather than one empty run.
std::vector<TextRun> Text::runs() const {
  TextRunStyle base;
  base.size = fontSize;
  base.color = color;
  base.italic = italic;
  if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, base}};
  return parseRichText(text, base);
}

std::string Text::plainText() const { return richText ? stripTags(text) : text; }

// The best-fit limits are scaled with the font size so the fit keeps its proportions: at scale
// 1.5, size 14 with limits 10 and 40 becomes 21 with limits 15 and 60. Line spacing is passed on
// unscaled.
TextStyle Text::styleAt(float scale) const {
  TextStyle s;
  s.fontSize = fontSize * scale;
  s.color = color;
  s.italic = italic;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.bestFit = bestFit;
  s.bestFitMinSize = minSize * scale;
  s.bestFitMaxSize = maxSize * scale;
  return s;
}

const TextLayoutResult& Text::layout(float canvasScale) {
  const float s = canvasScale > 0.0f ? canvasScale : 1.0f;
  Rect r{0, 0, 0, 0};
  if (const RectTransform* rt = rectTransform()) r = rt->rect();
  const TextRect px{r.x * s, r.y * s, r.width * s, r.height * s};
  // Size tags hold absolute sizes that styleAt cannot reach, so they are scaled inside the text.
  // With rich text off they are ordinary characters and must stay unchanged.
  scaledText_ = richText ? scaleSizeTags(text, s) : text;
  return cache_.layout(font(), scaledText_, styleAt(s), px);
}

// Measured at the scale it was last drawn at, so asking does not force a second layout.
float Text::preferredWidth() { return layout(drawnScale_).preferredWidth / drawnScale_; }
// The divisor cannot be zero: it starts at 1 and populateMesh stores only positive scales.
float Text::preferredHeight() { return layout(drawnScale_).preferredHeight / drawnScale_; }

void Text::populateMesh(std::vector<UIMeshVertex>& out, float canvasScale) {
  const float s = canvasScale > 0.0f ? canvasScale : 1.0f;
  drawnScale_ = s;
  const std::vector<GlyphQuad>& quads = layout(s).quads;
  // Each glyph's copies take the glyph's own alpha, so a fading run fades its ring too.
  const auto copies = [&](glm::vec2 offset, const glm::vec4& colour) {
    for (const GlyphQuad& q : quads)
      uimesh::quad(out, q.min / s + offset, q.max / s + offset, q.uvMin, q.uvMax, colour * glm::vec4(1, 1, 1, q.color.a));
  };
  // Quads are appended back to front: shadow, ring, then the glyphs over both. With shadow and
  // ring on, one glyph makes 1 + 8 + 1 = 10 quads.
  if (shadowColor.a > 0.0f) copies(shadowOffset, shadowColor);
  if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
    // The diagonal step is the width over the square root of two, so all eight copies lie equally
    // far out: width 2 gives 1.414 on each axis, again a distance of 2.
    const float w = outlineWidth, d = outlineWidth * 0.7071f;
    for (const glm::vec2 at : {glm::vec2(w, 0), glm::vec2(-w, 0), glm::vec2(0, w), glm::vec2(0, -w),
                               glm::vec2(d, d), glm::vec2(-d, d), glm::vec2(d, -d), glm::vec2(-d, -d)})
      copies(at, outlineColor);
  }
  for (const GlyphQuad& q : quads) uimesh::quad(out, q.min / s, q.max / s, q.uvMin, q.uvMax, q.color);
}

}  // namespace eng
