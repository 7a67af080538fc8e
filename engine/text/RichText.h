// RichText: the parser of the label markup (<size>, <color>, <b>, <i>) into styled runs.
//
// Labels accept the tags game engines' UI text accepts: "<size=18>…</size>" (pixels),
// "<color=#RRGGBB>", "<color=#RRGGBBAA>", the short forms "#RGB" and "#RGBA", or a colour
// name such as "red" (…"</color>"), "<b>…</b>" and "<i>…</i>", nested to any depth.
// Anything that is not such a tag, including a closing tag that does not close the
// innermost open one, stays in the text literally, the way the player would see it in
// the engine; a tag left open runs to the end of the text. Parsing never fails.
#pragma once
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextRunStyle {
  float size = 14.0f;  // pixels
  glm::vec4 color{1.0f};
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRunStyle&) const = default;
};

struct TextRun {
  std::string text;  // UTF-8, tags removed
  TextRunStyle style;
  bool operator==(const TextRun&) const = default;
};

// Adjacent runs of equal style are merged; an empty text gives no runs.
std::vector<TextRun> parseRichText(std::string_view text, const TextRunStyle& base = {});

// The text as the player reads it: valid tags removed, everything else kept.
std::string stripTags(std::string_view text);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (case-insensitive).
std::optional<glm::vec4> parseColor(std::string_view value);

}  // namespace eng
