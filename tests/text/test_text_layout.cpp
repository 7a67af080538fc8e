// Label layout: where glyphs land in the rectangle, how lines break, best fit and the
// sizes the UI asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"

using namespace eng;

namespace {

// The box starts inside out, so the first quad sets both corners. With no quads it stays that way,
// which is why tests should check the quad count before relying on it.
struct Bounds {
  glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const std::vector<GlyphQuad>& quads) {
  Bounds b;
  for (const auto& q : quads) {
    b.min = glm::min(b.min, q.min);
    b.max = glm::max(b.max, q.max);
  }
  return b;
}

// Distinct baselines (bottoms of "H"-like capitals) from top to bottom.
std::vector<float> lineBottoms(const std::vector<GlyphQuad>& quads) {
  // Bottoms less than 3 pixels apart count as one line, so a round letter dipping just below the
  // baseline adds no row. The first glyph met gives the row its height.
  std::vector<float> ys;
  for (const auto& q : quads)
    if (std::none_of(ys.begin(), ys.end(), [&](float y) { return std::abs(y - q.min.y) < 3.0f; })) ys.push_back(q.min.y);
  // Y grows upwards, so sorting in descending order puts the top line first.
  std::sort(ys.rbegin(), ys.rend());
  return ys;
}

// googletest builds a new fixture for each test, so a test may change style freely without
// affecting the next.
class Layout : public testing::Test {
 protected:
  std::shared_ptr<Font> font = Font::open();
  TextStyle style = [] {
    TextStyle s;
    s.fontSize = 32.0f;
    return s;
  }();
};

// The column and row repeat what the anchor means, as indexes into the expected positions and the
// name tables; the three have to agree in every row.
struct AlignCase {
  TextAnchor anchor;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 upper, 1 middle, 2 lower
};

// Layout already brings in testing::Test, so only the parameter interface is added; TestWithParam
// would bring a second Test base.
class LayoutAlignment : public Layout, public testing::WithParamInterface<AlignCase> {};

TEST_P(LayoutAlignment, PutsTheTextWhereTheAnchorSays) {
  const auto c = GetParam();
  style.alignment = c.anchor;
  // The rectangle lies away from the origin, so a layout that ignored its x or y would miss the
  // expected centre.
  const TextRect rect{100, 50, 400, 300};
  const auto layout = layoutText(*font, "HIH", style, rect);
  ASSERT_EQ(layout.quads.size(), 3u);
  const Bounds b = boundsOf(layout.quads);
  const float cx = (b.min.x + b.max.x) / 2, cy = (b.min.y + b.max.y) / 2;
  // Expected centres for left, centre and right. The middle one is 100 + 400 / 2 = 300; the outer
  // two sit half the text's width in from their edge.
  const float expectX[] = {rect.x + (b.max.x - b.min.x) / 2, rect.x + rect.width / 2, rect.x + rect.width - (b.max.x - b.min.x) / 2};
  EXPECT_NEAR(cx, expectX[c.column], 5.0f);
  // Capitals sit a little low in the line box (descender room below), so allow for it.
  const float lineH = layout.preferredHeight;
  // Y grows upwards, so the upper row is measured down from 50 + 300 = 350 and the lower row up
  // from 50.
  const float expectY[] = {rect.y + rect.height - lineH / 2, rect.y + rect.height / 2, rect.y + lineH / 2};
  EXPECT_NEAR(cy, expectY[c.row], 0.25f * lineH);
  EXPECT_GE(b.min.x, rect.x);
  EXPECT_LE(b.max.x, rect.x + rect.width);
  EXPECT_GE(b.min.y, rect.y);
  EXPECT_LE(b.max.y, rect.y + rect.height);
}

std::string alignText(const AlignCase& c) {
  static const char* const rows[] = {"Upper", "Middle", "Lower"};
  static const char* const columns[] = {"Left", "Center", "Right"};
  return std::string(rows[c.row]) + columns[c.column];
}
// googletest prints the case by this, so ctest names it by its anchor and not by its bytes.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << alignText(c); }
std::string alignName(const testing::TestParamInfo<AlignCase>& info) { return alignText(info.param); }

INSTANTIATE_TEST_SUITE_P(
    NineWays, LayoutAlignment,
    testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                    AlignCase{TextAnchor::UpperRight, 2, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 1},
                    AlignCase{TextAnchor::MiddleCenter, 1, 1}, AlignCase{TextAnchor::MiddleRight, 2, 1},
                    AlignCase{TextAnchor::LowerLeft, 0, 2}, AlignCase{TextAnchor::LowerCenter, 1, 2},
                    AlignCase{TextAnchor::LowerRight, 2, 2}),
    alignName);

TEST_F(Layout, QuadsSitOnWholePixelsAndCarryTheRunColour) {
  // The fractional origin makes the whole-pixel check count: positions merely added to 0.3 and 0.7
  // would fail it.
  const auto layout = layoutText(*font, "A<color=#FF0000>B</color>C", style, {0.3f, 0.7f, 300, 100});
  ASSERT_EQ(layout.quads.size(), 3u);
  for (const auto& q : layout.quads) {
    EXPECT_EQ(q.min.x, std::round(q.min.x));
    EXPECT_EQ(q.min.y, std::round(q.min.y));
  }
  EXPECT_EQ(layout.quads[0].color, glm::vec4(1.0f));
  EXPECT_EQ(layout.quads[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_LT(layout.quads[0].max.x, layout.quads[1].max.x);
  EXPECT_LT(layout.quads[1].max.x, layout.quads[2].max.x);
}

TEST_F(Layout, WrapsAtSpacesWithinTheWidth) {
  // The word is measured in a rectangle wide enough not to wrap it. Two and a half times that
  // width holds two words and a space but not three, so four words make two lines.
  const float oneWord = layoutText(*font, "STRIKE", style, {0, 0, 1000, 100}).preferredWidth;
  const TextRect rect{0, 0, oneWord * 2.5f, 1000};
  const auto layout = layoutText(*font, "STRIKE SPARE TURKEY DOUBLE", style, rect);
  EXPECT_EQ(layout.lineCount, 2);
  EXPECT_EQ(lineBottoms(layout.quads).size(), 2u);
  EXPECT_LE(boundsOf(layout.quads).max.x, rect.width);
  // 6 + 5 + 6 + 6 letters make 23.
  EXPECT_EQ(layout.quads.size(), 23u) << "spaces draw nothing and no letter is lost";

  style.horizontalOverflow = HorizontalOverflow::Overflow;
  const auto overflowing = layoutText(*font, "STRIKE SPARE TURKEY DOUBLE", style, rect);
  EXPECT_EQ(overflowing.lineCount, 1);
  EXPECT_GT(boundsOf(overflowing.quads).max.x, rect.width);
}

TEST_F(Layout, ExplicitBreaksAndLineSpacing) {
  const TextRect rect{0, 0, 1000, 1000};
  // Four lines, but only three have glyphs, so lineBottoms finds three rows and the last gap spans
  // two steps.
  const auto layout = layoutText(*font, "ONE\nTWO\n\nFOUR", style, rect);
  EXPECT_EQ(layout.lineCount, 4);
  const auto rows = lineBottoms(layout.quads);
  ASSERT_EQ(rows.size(), 3u);
  const float step = rows[0] - rows[1];
  EXPECT_NEAR(rows[1] - rows[2], 2 * step, 1.0f) << "the empty line keeps its height";
  EXPECT_NEAR(step, font->metrics(32).lineHeight, 1.0f);

  style.lineSpacing = 1.5f;
  const auto spaced = lineBottoms(layoutText(*font, "ONE\nTWO", style, rect).quads);
  EXPECT_NEAR(spaced[0] - spaced[1], 1.5f * step, 1.5f);
}

TEST_F(Layout, LongWordBreaksBetweenLettersUnlessBestFitShrinksIt) {
  const TextRect rect{0, 0, 120, 60};
  // Without this, lines beyond the 60-high rectangle would be dropped and the count of 15 letters
  // could not hold.
  style.verticalOverflow = VerticalOverflow::Overflow;
  const auto broken = layoutText(*font, "CONGRATULATIONS", style, rect);
  EXPECT_GT(broken.lineCount, 1);
  EXPECT_EQ(broken.quads.size(), 15u);
  // Breaking at the leading space would leave a blank first line and so add one to the count.
  EXPECT_EQ(layoutText(*font, " CONGRATULATIONS", style, rect).lineCount, broken.lineCount)
      << "a leading space is no place to break";

  style.bestFit = true;
  style.bestFitMinSize = 6;
  style.bestFitMaxSize = 60;
  const auto fitted = layoutText(*font, "CONGRATULATIONS", style, rect);
  // Best fit prefers a smaller size to splitting the word, though the height would have room for
  // more lines at small sizes.
  EXPECT_EQ(fitted.lineCount, 1);
  EXPECT_LT(fitted.fontSize, 32);
  EXPECT_GE(fitted.fontSize, 12);
  const Bounds b = boundsOf(fitted.quads);
  EXPECT_LE(b.max.x - b.min.x, rect.width);
  // One size more would not have fitted.
  style.bestFit = false;
  // The next size up is laid out with best fit off and on one line; being too wide, it shows that
  // the chosen size was the largest that fits.
  style.fontSize = static_cast<float>(fitted.fontSize + 1);
  style.horizontalOverflow = HorizontalOverflow::Overflow;
  EXPECT_GT(layoutText(*font, "CONGRATULATIONS", style, rect).preferredWidth, rect.width);
}

TEST_F(Layout, BestFitGrowsShortTextToTheMaximumAndScalesSizeTags) {
  style.bestFit = true;
  style.bestFitMinSize = 10;
  style.bestFitMaxSize = 50;
  const auto big = layoutText(*font, "OK", style, {0, 0, 500, 500});
  EXPECT_EQ(big.fontSize, 50);
  // The tag's 16 is half of the style's 32, and best fit has to keep that proportion: at 50 the
  // tagged letter is drawn at 25. Left at 16, the ratio would be 0.32 and fail.
  const auto tagged = layoutText(*font, "H<size=16>H</size>", style, {0, 0, 500, 500});
  ASSERT_EQ(tagged.quads.size(), 2u);
  const float ratio = (tagged.quads[1].max.y - tagged.quads[1].min.y) / (tagged.quads[0].max.y - tagged.quads[0].min.y);
  EXPECT_NEAR(ratio, 0.5f, 0.05f);
}

TEST_F(Layout, TruncationDropsLinesThatDoNotFit) {
  const float lineH = font->metrics(32).lineHeight;
  // Half of the third line would fit, but a line is kept whole or dropped, so two remain.
  const TextRect rect{0, 0, 1000, lineH * 2.5f};
  EXPECT_EQ(layoutText(*font, "A\nB\nC\nD", style, rect).lineCount, 2);
  style.verticalOverflow = VerticalOverflow::Overflow;
  EXPECT_EQ(layoutText(*font, "A\nB\nC\nD", style, rect).lineCount, 4);
}

TEST_F(Layout, PreferredSizesFollowTheText) {
  const TextRect rect{0, 0, 200, 50};
  float last = 0.0f;
  for (const char* text : {"1", "12", "123 456", "123 456 789 000"}) {
    const float width = layoutText(*font, text, style, rect).preferredWidth;
    EXPECT_GT(width, last) << text;
    last = width;
  }
  // The two preferred sizes are measured differently: the width as if nothing wrapped, the height
  // after wrapping at the rectangle's 200.
  const auto wide = layoutText(*font, "123 456 789 000", style, rect);
  EXPECT_GT(wide.preferredWidth, rect.width) << "unwrapped width, not clipped to the rectangle";
  EXPECT_GT(wide.preferredHeight, font->metrics(32).lineHeight * 1.5f) << "wrapped height at the rectangle's width";
  const auto empty = layoutText(*font, "", style, rect);
  EXPECT_EQ(empty.preferredWidth, 0.0f);
  EXPECT_TRUE(empty.quads.empty());
}

TEST_F(Layout, KerningTightensPairsWhenTheFontHasIt) {
  const float pair = font->kerning(U'A', U'V', 64);
  EXPECT_LT(pair, 0.0f) << "Lato kerns A and V";
  style.fontSize = 64;
  const float av = layoutText(*font, "AV", style, {0, 0, 1000, 100}).preferredWidth;
  // The pair value is negative and is added once to the two advances; leaving it out or counting
  // it twice would miss the narrow tolerance.
  EXPECT_NEAR(av, font->advance(U'A', 64, false) + font->advance(U'V', 64, false) + pair, 0.01f);
}

// The revision goes up by one for each rebuild, so the test compares it with the value after the
// first layout. Each later step changes a single part of the key: the text, then the style, then
// the rectangle.
TEST_F(Layout, CacheRebuildsOnlyWhenTheKeyChanges) {
  TextLayoutCache cache;
  const TextRect rect{0, 0, 200, 50};
  cache.layout(*font, "12", style, rect);
  const auto r = cache.revision();
  // A separate string with the same characters must hit the cache, so the text is compared by
  // content and not by address.
  cache.layout(*font, std::string("12"), style, rect);
  EXPECT_EQ(cache.revision(), r);
  cache.layout(*font, "13", style, rect);
  EXPECT_EQ(cache.revision(), r + 1);
  TextStyle centred = style;
  centred.alignment = TextAnchor::MiddleCenter;
  cache.layout(*font, "13", centred, rect);
  EXPECT_EQ(cache.revision(), r + 2);
  // One unit of width is enough to rebuild, even though the short text fits either way.
  cache.layout(*font, "13", centred, {0, 0, 201, 50});
  EXPECT_EQ(cache.revision(), r + 3);
}

}  // namespace
