// RichText: a single pass over the text with a stack of open tags.
#include "engine/text/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace eng {
namespace {

// The order is tied to kNames in closeTag(), which is indexed by these values; a new kind needs
// its name at the same position there.
enum class TagKind { Bold, Italic, Size, Color };

struct OpenTag {
  TagKind kind;
  TextRunStyle outer;  // the style to return to when the tag closes
};

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// The colour names UI rich text has always understood, with their usual values.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00FFFFFF},   {"black", 0x000000FF},   {"blue", 0x0000FFFF},
    {"brown", 0xA52A2AFF},  {"cyan", 0x00FFFFFF},    {"darkblue", 0x0000A0FF},
    {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},   {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF}, {"navy", 0x000080FF},
    {"olive", 0x808000FF},  {"orange", 0xFFA500FF},  {"purple", 0x800080FF},
    {"red", 0xFF0000FF},    {"silver", 0xC0C0C0FF},  {"teal", 0x008080FF},
    {"white", 0xFFFFFFFF},  {"yellow", 0xFFFF00FF},
}};

// Red is the top byte and alpha the lowest: 0xFFA500FF gives about (1, 0.647, 0, 1).
glm::vec4 unpack(std::uint32_t rgba) {
  return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
          ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f};
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 127 can be where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Removes one matching pair of quotes. Mismatched quotes stay, and the length test keeps a lone
// quote from counting as both ends.
std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> parseSize(std::string_view v) {
  v = unquote(v);
  float size = 0.0f;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
  // The whole value has to be a number, so "12px" and an empty value are refused.
  if (ec != std::errc{} || end != v.data() + v.size()) return std::nullopt;
  // A size the atlas cannot sensibly draw is a typo, so it shows as text.
  if (!(size > 0.0f && size <= 1000.0f)) return std::nullopt;
  return size;
}

// Splits "name=value" (or "name") of a tag body; the name is compared without case.
struct TagBody {
  std::string_view name;
  // Empty when the body has no '='. "size=" still has a value, an empty string, which parseSize()
  // then refuses.
  std::optional<std::string_view> value;
};

TagBody splitTag(std::string_view body) {
  const size_t eq = body.find('=');
  if (eq == std::string_view::npos) return {body, std::nullopt};
  return {body.substr(0, eq), body.substr(eq + 1)};
}

// Keeps the current style and a stack of the styles to go back to. Use one Parser per text, since
// run() moves its result out.
class Parser {
 public:
  explicit Parser(const TextRunStyle& base) : style_(base) {}

  std::vector<TextRun> run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        const size_t close = text.find('>', i + 1);
        // A '<' opens a tag only if its '>' comes before the next '<'. In "a < b <b>x</b>" the
        // first '<' is therefore plain text, and "<b>" is still recognised.
        const size_t nextOpen = text.find('<', i + 1);
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
            applyTag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // A '<' whose tag was refused lands here too, so unknown or malformed tags show as written.
      append(text[i]);
      ++i;
    }
    return std::move(runs_);
  }

 private:
  bool applyTag(std::string_view body) {
    if (!body.empty() && body.front() == '/') return closeTag(body.substr(1));
    const TagBody tag = splitTag(body);
    // Changes go to a copy, so a refused size or colour leaves the current style as it was.
    TextRunStyle next = style_;
    TagKind kind;
    if (equalsIgnoreCase(tag.name, "b") && !tag.value) {
      kind = TagKind::Bold, next.bold = true;
    } else if (equalsIgnoreCase(tag.name, "i") && !tag.value) {
      kind = TagKind::Italic, next.italic = true;
    } else if (equalsIgnoreCase(tag.name, "size") && tag.value) {
      const auto size = parseSize(*tag.value);
      if (!size) return false;
      kind = TagKind::Size, next.size = *size;
    } else if (equalsIgnoreCase(tag.name, "color") && tag.value) {
      const auto color = parseColor(unquote(*tag.value));
      if (!color) return false;
      kind = TagKind::Color, next.color = *color;
    } else {
      return false;
    }
    // Saves the style from before the tag; this has to come before style_ is overwritten.
    open_.push_back({kind, style_});
    style_ = next;
    return true;
  }

  bool closeTag(std::string_view name) {
    if (open_.empty()) return false;
    static constexpr std::array<std::string_view, 4> kNames{"b", "i", "size", "color"};
    // Only the innermost open tag can close. In "<b><i>x</b>" the "</b>" stays as text because "i"
    // is on top of the stack. A tag left open styles the text to its end.
    if (!equalsIgnoreCase(name, kNames[static_cast<size_t>(open_.back().kind)])) return false;
    style_ = open_.back().outer;
    open_.pop_back();
    return true;
  }

  void append(char c) {
    // A new run starts only when the style differs from the last run's, so "a<b></b>c" remains a
    // single run "ac", and empty text gives no runs.
    if (runs_.empty() || !(runs_.back().style == style_)) runs_.push_back({{}, style_});
    runs_.back().text.push_back(c);
  }

  TextRunStyle style_;
  std::vector<OpenTag> open_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::optional<glm::vec4> parseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    std::array<int, 8> d{};
    // Reads at most eight digits to stay inside d; longer values are refused by the switch below.
    for (size_t i = 0; i < hex.size() && i < d.size(); ++i)
      if ((d[i] = hexDigit(hex[i])) < 0) return std::nullopt;
    switch (hex.size()) {
      case 3:
      case 4: {
        glm::vec4 c{1.0f};
        // Multiplying by 17 doubles the digit: f is 15 * 17 = 255, and 8 is 136, the same as 88.
        // With three digits alpha keeps its initial 1.
        for (size_t i = 0; i < hex.size(); ++i) c[static_cast<int>(i)] = d[i] * 17 / 255.0f;
        return c;
      }
      case 6:
      case 8: {
        glm::vec4 c{1.0f};
        // Two digits per channel: "80" is 8 * 16 + 0 = 128, about 0.502. Six digits fill three
        // channels and leave alpha at 1.
        for (size_t i = 0; i < hex.size() / 2; ++i)
          c[static_cast<int>(i)] = (d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
        return c;
      }
      default:
        return std::nullopt;
    }
  }
  for (const auto& named : kNamedColors)
    if (equalsIgnoreCase(value, named.name)) return unpack(named.rgba);
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, const TextRunStyle& base) {
  return Parser(base).run(text);
}

// Runs the real parser, so exactly the tags that would take effect are removed; "<u>x</u>" comes
// back unchanged.
std::string stripTags(std::string_view text) {
  std::string out;
  for (const auto& run : parseRichText(text)) out += run.text;
  return out;
}

}  // namespace eng
