// Fonts: the files we find, the glyphs they give, and how the atlas tells the renderer.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayoutCache.h"

using namespace eng;

namespace {

TEST(Font, OpensLatoBoldByDefault) {
  const auto font = Font::open();
  ASSERT_TRUE(font->hasFace());
  EXPECT_NE(font->path().find("Lato-Bold.ttf"), std::string::npos) << font->path();
  const FontMetrics m = font->metrics(100);
  EXPECT_GT(m.ascender, 60.0f);
  EXPECT_LT(m.descender, 0.0f);
  // The descender is negative, so subtracting it adds the depth below the baseline: 80 and -20
  // would call for a line height of at least 99. The one pixel allows for rounding.
  EXPECT_GE(m.lineHeight, m.ascender - m.descender - 1.0f);
}

TEST(Font, EveryPrintableAsciiAndLatin1LetterHasAGlyph) {
  const auto font = Font::open(FontWeight::Black);
  // Starts after the space and stops before DEL (0x7F), as neither has ink. The space is checked
  // on its own below.
  for (char32_t cp = 0x21; cp < 0x7F; ++cp) {
    ASSERT_TRUE(font->hasGlyph(cp)) << "U+" << std::hex << static_cast<int>(cp);
    const Glyph g = font->glyph(cp, 32, false, false);
    EXPECT_GT(g.width, 0) << static_cast<char>(cp);
    EXPECT_GT(g.advance, 0.0f) << static_cast<char>(cp);
  }
  for (char32_t cp : U"\u00C4\u00D6\u00DC\u00DF\u00E9\u00F1\u00C7\u00E5") {
    // Looping over a string literal also visits its terminating zero, which is no letter.
    if (cp == 0) continue;
    EXPECT_TRUE(font->hasGlyph(cp)) << "U+" << std::hex << static_cast<int>(cp);
    EXPECT_GT(font->glyph(cp, 24, false, false).width, 0);
  }
  // A space has no bitmap but must still move the pen, or words would run together.
  const Glyph space = font->glyph(U' ', 32, false, false);
  EXPECT_EQ(space.width, 0);
  EXPECT_GT(space.advance, 0.0f);
}

TEST(Font, GlyphBitmapsScaleWithTheSizeAndFauxBoldWidens) {
  const auto font = Font::open();
  const Glyph small = font->glyph(U'H', 12, false, false);
  const Glyph large = font->glyph(U'H', 120, false, false);
  // Bitmap heights are whole rows. At size 12 an H has so few of them that rounding by one shifts
  // the ratio by about 1, hence the wide tolerance; the advance is held to a tighter one.
  EXPECT_NEAR(static_cast<float>(large.height) / small.height, 10.0f, 1.5f);
  EXPECT_NEAR(large.advance / small.advance, 10.0f, 0.5f);
  EXPECT_GT(font->advance(U'H', 40, true), font->advance(U'H', 40, false));
  EXPECT_GT(font->glyph(U'H', 40, false, true).width, font->glyph(U'H', 40, false, false).width);
}

TEST(Font, MissingOverrideFallsBackAndSaysSo) {
  // The capture has to exist before the font is opened, since the message is logged during the
  // opening.
  LogCapture capture;
  const auto font = Font::open(FontWeight::Bold, "/nonexistent/Nope.ttf");
  EXPECT_TRUE(font->hasFace());
  EXPECT_TRUE(capture.contains("/nonexistent/Nope.ttf"));
}

TEST(Font, NoFontAtAllStillMeasuresAndLaysOut) {
  LogCapture capture;
  const auto font = Font::openFile("/nonexistent/Nope.ttf");
  EXPECT_FALSE(font->hasFace());
  EXPECT_TRUE(capture.contains("fixed metrics"));
  // Without a face the advance is still positive while the bitmap is empty. This is why the layout
  // below has a width and lines but no quads.
  EXPECT_GT(font->advance(U'A', 20, false), 0.0f);
  EXPECT_EQ(font->glyph(U'A', 20, false, false).width, 0);

  TextStyle style;
  style.fontSize = 20.0f;
  style.bestFit = true;
  const auto layout = layoutText(*font, "<b>HELLO</b> WORLD\nAGAIN", style, {0, 0, 60, 200});
  EXPECT_TRUE(layout.quads.empty());
  EXPECT_GT(layout.preferredWidth, 0.0f);
  EXPECT_GE(layout.lineCount, 2);
}

TEST(GlyphAtlas, VersionMovesOnNewGlyphsOnly) {
  const auto font = Font::open();
  const auto v0 = font->atlas().version();
  font->glyph(U'Q', 40, false, false);
  const auto v1 = font->atlas().version();
  EXPECT_GT(v1, v0);
  font->glyph(U'Q', 40, false, false);
  // W at size 55 hasn't been used before, so a version change would show that measuring had put it
  // into the atlas.
  font->advance(U'W', 55, false);  // measuring alone draws nothing
  EXPECT_EQ(font->atlas().version(), v1);
}

TEST(GlyphAtlas, PlacedGlyphsDoNotOverlapAndKeepTheirPixels) {
  GlyphAtlas atlas(64);
  // One 10x10 tile of coverage 200, with a row stride of 10. It is inserted until the page refuses
  // it.
  const std::vector<std::uint8_t> ink(10 * 10, 200);
  std::vector<GlyphAtlas::Slot> slots;
  while (auto slot = atlas.insert(10, 10, ink.data(), 10)) slots.push_back(*slot);
  // A 64-pixel page could take 6 * 6 = 36 tiles edge to edge. The low bound leaves the packing
  // free to use gaps.
  ASSERT_GE(slots.size(), 9u);
  for (size_t a = 0; a < slots.size(); ++a) {
    for (size_t b = a + 1; b < slots.size(); ++b) {
      const auto &p = slots[a], &q = slots[b];
      // Two rectangles are apart when one ends before the other begins on either axis. Touching
      // edges are allowed.
      EXPECT_TRUE(p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y);
    }
    // Offset 9 is the last row and column of a 10-pixel tile. It is read after all the inserts, so
    // a neighbour that spilled over would show.
    EXPECT_EQ(atlas.image().at(slots[a].x + 9, slots[a].y + 9), 200);
  }
  // 63 is less than 64 and is still refused: a glyph needs more room than its own width.
  EXPECT_FALSE(atlas.couldHold(63, 10));
  EXPECT_FALSE(atlas.insert(63, 1, ink.data(), 63).has_value());
}

TEST(GlyphAtlas, AFullPageDoublesUpToItsLargestSizeAndThenStartsOver) {
  GlyphAtlas atlas(128, 32);
  const std::vector<std::uint8_t> ink(10 * 10, 200);
  // The first argument is the largest size and the second the starting one. A glyph 100 wide
  // doesn't fit the 32-pixel page but will once the page has grown to 128.
  EXPECT_TRUE(atlas.couldHold(100, 10)) << "the largest page decides what can ever fit";
  // 32 doubles to 64 and then to 128. The third round can't grow any further, so the page is only
  // emptied, and even that must raise the generation, because old slots no longer hold their
  // glyphs.
  for (int expected : {64, 128, 128}) {
    while (atlas.insert(10, 10, ink.data(), 10)) {
    }
    const auto generation = atlas.generation();
    atlas.startOver();
    EXPECT_EQ(atlas.size(), expected);
    EXPECT_EQ(atlas.image().width, expected);
    EXPECT_GT(atlas.generation(), generation) << "a grown page is a fresh one";
    EXPECT_EQ(atlas.image().at(expected - 2, expected - 2), 0);
  }
}

TEST(Font, BigLettersGrowThePageInsteadOfWipingIt) {
  auto font = Font::open(FontWeight::Bold, {}, 2048);
  if (!font->hasFace()) GTEST_SKIP() << "no font installed";
  ASSERT_EQ(font->atlas().size(), Font::kStartAtlasSize);
  // No call to startOver() here: the font makes room by itself when an insert fails. The width
  // check also covers the very letters during which the page grows.
  for (char32_t c = 'A'; c <= 'Z'; ++c) EXPECT_GT(font->glyph(c, 200, false, false).width, 0);
  EXPECT_GT(font->atlas().size(), Font::kStartAtlasSize);
  // Growing wipes the page: the letters from before it come back once, then all stay put.
  for (char32_t c = 'A'; c <= 'Z'; ++c) font->glyph(c, 200, false, false);
  // Taken after the second pass, when the whole alphabet is on the page. In the third pass an
  // equal version means nothing was drawn again, and an equal generation means that positions
  // handed out earlier still hold.
  const auto version = font->atlas().version();
  const auto generation = font->atlas().generation();
  for (char32_t c = 'A'; c <= 'Z'; ++c) font->glyph(c, 200, false, false);
  EXPECT_EQ(font->atlas().version(), version);
  EXPECT_EQ(font->atlas().generation(), generation);
}

}  // namespace
