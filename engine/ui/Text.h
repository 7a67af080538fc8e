// Text: a label. Its `text` is rich text ("<size=N>", "<color=#RRGGBBAA>", "<b>", "<i>")
// unless `richText` is off; it is parsed and laid out by engine/text whether or not anything
// draws it, so sizes and runs are right headless too. Layout happens at the label's size on
// screen (font and "<size>" values times the canvas scale), so glyphs stay crisp on any
// screen; the preferred sizes are given back in canvas units.
//
// Scene settings, besides those of every graphic: "text", "fontSize", "weight" ("Regular" |
// "Bold" | "Black"), "align" ("UpperLeft" ... "MiddleCenter" ... "LowerRight"),
// "horizontalOverflow" ("Wrap" | "Overflow"), "verticalOverflow" ("Truncate" | "Overflow"),
// "bestFit", "minSize", "maxSize", "lineSpacing", "richText", "italic", "outlineColor"
// ("#RRGGBBAA") and "outlineWidth" (canvas units round every glyph), "shadowColor" and
// "shadowOffset" [x, y] (a copy of the glyphs behind them): the ring and the drop shadow
// that make a word read over a busy picture.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
  ZK_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 14.0f;
  FontWeight fontWeight = FontWeight::Regular;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;
  float lineSpacing = 1.0f;
  bool richText = true;
  bool italic = false;
  glm::vec4 outlineColor{0.0f};
  float outlineWidth = 0.0f;
  glm::vec4 shadowColor{0.0f};
  glm::vec2 shadowOffset{0.0f};

  void configure(const nlohmann::json& j) override;
  UiTexture texture() const override;

  // The styled runs of the text, with the label's size and colour as the base style.
  std::vector<TextRun> runs() const;
  // The text as the player reads it, tags removed.
  std::string plainText() const;
  // Canvas units: the widest line unwrapped, and the height wrapped to the label's width.
  float preferredWidth();
  float preferredHeight();
  // The layout at a canvas scale (pixels per canvas unit), in pixels relative to the label's
  // pivot; kept until something it depends on changes.
  const TextLayoutResult& layout(float canvasScale = 1.0f);
  Font& font() const;

 protected:
  void populateMesh(std::vector<UIMeshVertex>& out, float canvasScale) override;

 private:
  TextStyle styleAt(float scale) const;
  TextLayoutCache cache_;
  std::string scaledText_;
  float drawnScale_ = 1.0f;
};

// The shared faces labels draw with, opened on first use (never null).
Font& uiFont(FontWeight weight);

// `text` with every "<size=N>" value multiplied by `factor` (kept within what the markup
// accepts), everything else untouched.
std::string scaleSizeTags(std::string_view text, float factor);

}  // namespace eng
