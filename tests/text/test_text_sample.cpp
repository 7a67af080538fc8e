// A sample card of labels drawn on the CPU into text_sample.png in the build folder, to
// look at by eye; the checks here only guard that ink lands inside each label.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextRaster.h"

using namespace eng;

namespace {

// Lays out five labels in three font weights, draws them one after another into a single in-memory
// image and writes that as a PNG. For each label, layoutText turns font, text, style and rectangle
// into glyph quads, whose left and right edges are checked before drawText puts them on the image
// using the same font's atlas. The background is filled first, because the labels go on top of it.
void fill(Image& img, const glm::vec4& c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) img.set(x, y, c);
}

TEST(TextSample, DrawsASampleCard) {
  const auto bold = Font::open(FontWeight::Bold);
  const auto black = Font::open(FontWeight::Black);
  const auto regular = Font::open(FontWeight::Regular);
  Image img(540, 720);
  fill(img, {0.12f, 0.14f, 0.22f, 1.0f});

  struct Label {
    Font* font;
    const char* text;
    TextStyle style;
    TextRect rect;
  };
  TextStyle title;
  title.fontSize = 72, title.alignment = TextAnchor::UpperCenter, title.color = {1.0f, 0.8f, 0.1f, 1.0f};
  TextStyle body;
  body.fontSize = 22, body.alignment = TextAnchor::UpperLeft, body.lineSpacing = 1.1f;
  TextStyle small = body;
  small.fontSize = 12;
  TextStyle fit;
  fit.bestFit = true, fit.bestFitMinSize = 10, fit.bestFitMaxSize = 120, fit.alignment = TextAnchor::MiddleCenter;
  TextStyle right = body;
  right.alignment = TextAnchor::LowerRight, right.fontSize = 28;
  // The rectangles span x 20 to 520 and stack without overlap in the 720-high image: y 20-200,
  // 220-360, 370-410, 420-610 and 620-710. The font pointers are borrowed, so the handles opened
  // above must outlive this table.
  const Label labels[] = {
      {black.get(), "STRIKE!", title, {20, 620, 500, 90}},
      {bold.get(),
       "SWIPE UP TO ROLL THE BALL. <color=#FF2D2DFF>HOOK</color> IT WITH A CURVE, AND KNOCK "
       "<size=30>ALL TEN</size> PINS DOWN FOR A <b>STRIKE</b> OR <i>A SPARE</i>.\nSCORE: 300 \u00C4\u00D6\u00DC\u00DF\u00E9\u00F1",
       body, {20, 420, 500, 190}},
      {regular.get(), " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
       small, {20, 370, 500, 40}},
      {black.get(), "TURKEY", fit, {20, 220, 500, 140}},
      {bold.get(), "SELECT BALL [ <color=yellow>MOON</color> ]", right, {20, 20, 500, 180}},
  };
  for (const auto& label : labels) {
    const auto layout = layoutText(*label.font, label.text, label.style, label.rect);
    // A label without quads ends the test here, before the PNG is written; the edge checks below
    // only record a failure and let the card be finished.
    ASSERT_FALSE(layout.quads.empty()) << label.text;
    for (const auto& q : layout.quads) {
      EXPECT_GE(q.min.x, label.rect.x) << label.text;
      EXPECT_LE(q.max.x, label.rect.x + label.rect.width) << label.text;
    }
    drawText(img, layout, label.font->atlas().image());
  }
  const std::string path = std::string(ZK_BINARY_DIR) + "/text_sample.png";
  // The last argument is the row stride in bytes, four per pixel; stb returns 0 when writing
  // fails.
  EXPECT_NE(stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4), 0);
}

}  // namespace
