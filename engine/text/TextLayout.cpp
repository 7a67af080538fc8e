// TextLayout: measuring, line breaking, best fit and quad emission for one label.
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// Lays out one label: the text becomes a flat list of styled characters, which is measured at a
// pixel size, broken into lines, cut to the rectangle's height and turned into quads. Characters,
// measurements and line ranges share one index, so lines must be used with the measurements they
// were broken from. Best fit repeats the measuring and breaking at trial sizes before the final
// pass. Only emit() calls the font's glyph(), and run() watches the atlas generation around it,
// because a wipe there leaves earlier quads stale.
constexpr float kNoWrap = std::numeric_limits<float>::infinity();
// Rounding slack so a line measured at exactly the rectangle's width still fits.
constexpr float kFitSlack = 0.01f;

struct StyledChar {
  char32_t cp;
  int run;
};

// One character at one scale: its whole pixel size, advance and kerning with the previous
// character of the same size.
struct Measured {
  int px;
  float advance;
  float kern;
};

struct Line {
  size_t begin = 0, end = 0;  // characters shown, trailing spaces left out
  float width = 0.0f;
  FontMetrics metrics;
};

struct Breaking {
  std::vector<Line> lines;
  // Set when a line had no space to break at; best fit rejects such a size.
  bool brokeWord = false;
  float widest = 0.0f;
};

class Layouter {
 public:
  Layouter(Font& font, std::string_view text, const TextStyle& style) : font_(font), style_(style) {
    const TextRunStyle base{style.fontSize, style.color, style.bold, style.italic};
    runs_ = style.richText ? parseRichText(text, base) : std::vector<TextRun>{{std::string(text), base}};
    for (size_t r = 0; r < runs_.size(); ++r) {
      for (char32_t cp : decodeUtf8(runs_[r].text)) {
        if (cp == U'\t') cp = U' ';
        // This also drops the carriage return, so "\r\n" breaks a line once.
        if (cp < 0x20 && cp != U'\n') continue;  // other control characters have no look
        chars_.push_back({cp, static_cast<int>(r)});
      }
    }
  }

  TextLayoutResult run(const TextRect& rect) {
    TextLayoutResult result;
    const float wrapWidth = style_.horizontalOverflow == HorizontalOverflow::Wrap ? rect.width : kNoWrap;
    const int baseSize = Font::pixelSize(style_.fontSize);

    const auto natural = measure(baseSize);
    result.preferredWidth = breakLines(natural, kNoWrap, baseSize).widest;
    const Breaking wrappedAtBase = breakLines(natural, wrapWidth, baseSize);
    result.preferredHeight = blockHeight(wrappedAtBase.lines, wrappedAtBase.lines.size());

    int size = baseSize;
    if (style_.bestFit) size = bestFitSize(rect, wrapWidth);
    const auto measured = size == baseSize ? natural : measure(size);
    const Breaking breaking = size == baseSize ? wrappedAtBase : breakLines(measured, wrapWidth, size);

    size_t shown = breaking.lines.size();
    if (style_.verticalOverflow == VerticalOverflow::Truncate)
      while (shown > 0 && blockHeight(breaking.lines, shown) > rect.height + kFitSlack) --shown;

    result.fontSize = size;
    result.lineCount = static_cast<int>(shown);
    // Rasterising may fill the atlas and wipe it; quads made before the wipe are stale.
    const std::uint64_t generation = font_.atlas().generation();
    result.quads = emit(breaking.lines, shown, measured, rect);
    if (font_.atlas().generation() != generation) {
      const std::uint64_t retry = font_.atlas().generation();
      // The second pass takes its coordinates after the wipe; another wipe during it means the
      // label's own glyphs do not fit together, and this result is kept.
      result.quads = emit(breaking.lines, shown, measured, rect);
      if (font_.atlas().generation() != retry)
        log::warn("TextLayout: the glyph atlas is too small for one label; some glyphs may be wrong");
    }
    return result;
  }

 private:
  // Scales a run's size with the trial size: with a 20 px style and a 30 px tag, size 10 gives a
  // scale of 0.5 and asks for 15 px.
  int pixelSizeOf(int run, int size) const {
    const float scale = static_cast<float>(size) / static_cast<float>(Font::pixelSize(style_.fontSize));
    return Font::pixelSize(runs_[static_cast<size_t>(run)].style.size * scale);
  }

  std::vector<Measured> measure(int size) {
    std::vector<Measured> out;
    out.reserve(chars_.size());
    for (size_t i = 0; i < chars_.size(); ++i) {
      const auto& c = chars_[i];
      const int px = pixelSizeOf(c.run, size);
      Measured m{px, 0.0f, 0.0f};
      if (c.cp != U'\n') {
        m.advance = font_.advance(c.cp, px, runs_[static_cast<size_t>(c.run)].style.bold);
        if (i > 0 && chars_[i - 1].cp != U'\n' && out[i - 1].px == px) m.kern = font_.kerning(chars_[i - 1].cp, c.cp, px);
      }
      out.push_back(m);
    }
    return out;
  }

  // The first character's kerning is left out because its partner is not in the segment: advances
  // 8 and 8 with kerning -1 make 15.
  float segmentWidth(const std::vector<Measured>& m, size_t begin, size_t end) const {
    float w = 0.0f;
    for (size_t j = begin; j < end; ++j) w += m[j].advance + (j > begin ? m[j].kern : 0.0f);
    return w;
  }

  void closeLine(Breaking& b, const std::vector<Measured>& m, size_t begin, size_t end, int size) {
    size_t shownEnd = end;
    while (shownEnd > begin && chars_[shownEnd - 1].cp == U' ') --shownEnd;
    Line line{begin, shownEnd, segmentWidth(m, begin, shownEnd), {}};
    // Two newlines in a row give a line with no character to take metrics from, so the layout size
    // supplies them.
    if (begin == end) {
      line.metrics = font_.metrics(size);
    } else {
      // Extreme start values let the first character replace them. The loop runs to end, not
      // shownEnd, so a large trailing space still makes the line taller.
      line.metrics = {-1e9f, 1e9f, 0.0f};
      for (size_t j = begin; j < end; ++j) {
        const FontMetrics fm = font_.metrics(m[j].px);
        line.metrics.ascender = std::max(line.metrics.ascender, fm.ascender);
        line.metrics.descender = std::min(line.metrics.descender, fm.descender);
        line.metrics.lineHeight = std::max(line.metrics.lineHeight, fm.lineHeight);
      }
    }
    b.widest = std::max(b.widest, line.width);
    b.lines.push_back(line);
  }

  // Greedy breaking: a line ends at "\n", or before the word that would cross the width.
  Breaking breakLines(const std::vector<Measured>& m, float wrapWidth, int size) {
    Breaking b;
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;  // a break point only once the line has a word
    bool lineHasWord = false;
    float x = 0.0f;
    for (size_t i = 0; i < chars_.size(); ++i) {
      const char32_t cp = chars_[i].cp;
      if (cp == U'\n') {
        closeLine(b, m, lineStart, i, size);
        lineStart = i + 1, lastSpace = std::string::npos, lineHasWord = false, x = 0.0f;
        continue;
      }
      const float step = m[i].advance + (i > lineStart ? m[i].kern : 0.0f);
      // Spaces may pass the edge, as closeLine trims them, and a line keeps at least one character
      // however narrow the width. With 10 px characters and a width of 50, "hello world" overflows
      // at "w", closes "hello" at the space and restarts at 0, so "world" fits at exactly 50.
      if (cp != U' ' && i > lineStart && x + step > wrapWidth + kFitSlack) {
        if (lastSpace != std::string::npos) {
          closeLine(b, m, lineStart, lastSpace, size);
          lineStart = lastSpace + 1;
          while (lineStart < i && chars_[lineStart].cp == U' ') ++lineStart;
        } else {
          closeLine(b, m, lineStart, i, size);
          lineStart = i;
          b.brokeWord = true;
        }
        lastSpace = std::string::npos;
        lineHasWord = lineStart < i;  // the carried-over start of the word
        x = segmentWidth(m, lineStart, i);
      }
      // step may predate a break; if i now starts the line, its kerning must not count.
      x += i > lineStart ? m[i].advance + m[i].kern : m[i].advance;
      if (cp != U' ') lineHasWord = true;
      else if (lineHasWord) lastSpace = i;
    }
    if (!chars_.empty()) closeLine(b, m, lineStart, chars_.size(), size);
    return b;
  }

  float spacing() const { return std::max(style_.lineSpacing, 0.0f); }

  // Baseline of each line below the block's top edge (negative, y up).
  std::vector<float> baselines(const std::vector<Line>& lines, size_t count) const {
    std::vector<float> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const FontMetrics& fm = lines[i].metrics;
      if (i == 0) {
        out.push_back(-fm.ascender);
      } else {
        // gap is the part of the line height outside ascender and descender. With ascender 15,
        // descender -5, line height 24 and spacing 1, gap is 4 and baselines are 24 apart: -15,
        // then -39.
        const float gap = fm.lineHeight - (fm.ascender - fm.descender);
        out.push_back(out.back() - spacing() * (-lines[i - 1].metrics.descender + fm.ascender + gap));
      }
    }
    return out;
  }

  float blockHeight(const std::vector<Line>& lines, size_t count) const {
    if (count == 0) return 0.0f;
    // Measured from the top to the last descender, so the last line's gap does not count: two
    // lines with baselines -15 and -39 and descender -5 make 44.
    return -(baselines(lines, count).back() + lines[count - 1].metrics.descender);
  }

  bool fits(int size, const TextRect& rect, float wrapWidth) {
    const Breaking b = breakLines(measure(size), wrapWidth, size);
    return !b.brokeWord && b.widest <= rect.width + kFitSlack &&
           blockHeight(b.lines, b.lines.size()) <= rect.height + kFitSlack;
  }

  // Binary search that takes fits() to hold up to some size and fail above it. When even the
  // smallest size fails it is still returned, and run() truncates the excess lines if the style
  // says so.
  int bestFitSize(const TextRect& rect, float wrapWidth) {
    int lo = Font::pixelSize(std::min(style_.bestFitMinSize, style_.bestFitMaxSize));
    int hi = Font::pixelSize(std::max(style_.bestFitMinSize, style_.bestFitMaxSize));
    if (!fits(lo, rect, wrapWidth)) return lo;
    while (lo < hi) {
      // Rounds up so the range shrinks: with lo 10 and hi 11, mid is 11, whereas a mid of 10 that
      // fits would leave lo unchanged forever.
      const int mid = lo + (hi - lo + 1) / 2;
      if (fits(mid, rect, wrapWidth)) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  }

  std::vector<GlyphQuad> emit(const std::vector<Line>& lines, size_t count, const std::vector<Measured>& m,
                              const TextRect& rect) {
    std::vector<GlyphQuad> quads;
    if (count == 0) return quads;
    // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, so column 2, row 1.
    const int column = static_cast<int>(style_.alignment) % 3;
    const int row = static_cast<int>(style_.alignment) / 3;
    const float height = blockHeight(lines, count);
    const float top = row == 0 ? rect.y + rect.height
                    : row == 1 ? rect.y + (rect.height + height) * 0.5f
                               : rect.y + height;
    const auto base = baselines(lines, count);
    for (size_t li = 0; li < count; ++li) {
      const Line& line = lines[li];
      const float slack = rect.width - line.width;
      const float x0 = std::round(rect.x + (column == 0 ? 0.0f : column == 1 ? slack * 0.5f : slack));
      const float baseline = std::round(top + base[li]);
      // pen stays unrounded and is rounded per glyph, so rounding errors do not add up along the
      // line.
      float pen = 0.0f;
      for (size_t j = line.begin; j < line.end; ++j) {
        if (j > line.begin) pen += m[j].kern;
        const TextRunStyle& rs = runs_[static_cast<size_t>(chars_[j].run)].style;
        const Glyph g = font_.glyph(chars_[j].cp, m[j].px, rs.bold, rs.italic);
        if (g.width > 0 && g.height > 0) {
          GlyphQuad q;
          q.min = {x0 + std::round(pen) + static_cast<float>(g.left), baseline + static_cast<float>(g.top - g.height)};
          q.max = q.min + glm::vec2(static_cast<float>(g.width), static_cast<float>(g.height));
          // min is the quad's lower corner, so it takes the v of the glyph's bottom edge.
          q.uvMin = {g.uvTopLeft.x, g.uvBottomRight.y};
          q.uvMax = {g.uvBottomRight.x, g.uvTopLeft.y};
          q.color = rs.color;
          quads.push_back(q);
        }
        pen += m[j].advance;
      }
    }
    return quads;
  }

  Font& font_;
  const TextStyle& style_;
  std::vector<TextRun> runs_;
  std::vector<StyledChar> chars_;
};

}  // namespace

TextLayoutResult layoutText(Font& font, std::string_view text, const TextStyle& style, const TextRect& rect) {
  return Layouter(font, text, style).run(rect);
}

}  // namespace eng
