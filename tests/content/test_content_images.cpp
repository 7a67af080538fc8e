// The procedural pictures: every catalogue name draws something, sprites sit on
// transparency, tiling textures tile, and everything comes out the same on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "content/BallTextures.h"
#include "content/Banners.h"
#include "content/Catalogue.h"
#include "content/CatalogueAssets.h"
#include "content/Lettering.h"
#include "content/Logo.h"
#include "content/SurfaceTextures.h"
#include "content/UiTextures.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprites.h"

using namespace content;

namespace {

// Checks the painted pictures through their pixels: hashes stand for whole images when two must be
// equal or distinct, alpha values show what is transparent, and a ratio of colour steps shows
// whether an edge tiles. Most tests fetch pictures by name from the catalogue, which keeps them,
// and some call the painting functions directly to compare the two routes. The sprite tests use
// the UI's global sprite table, so they clear it before and after.
std::uint64_t hashOf(const eng::Image& img) {
  // The shift binds tighter than the xor, so the width goes in the high half and the height in the
  // low half. A 4x2 and a 2x4 image with the same bytes therefore start from different values.
  std::uint64_t h = 1469598103934665603ULL ^ static_cast<std::uint64_t>(img.width) << 32 ^ img.height;
  for (auto b : img.rgba) h = (h ^ b) * 1099511628211ULL;
  return h;
}

int alphaAt(const eng::Image& img, int x, int y) { return img.at(x, y)[3]; }

// Mean colour step across the wrap (last to first column or row) against the mean step
// between neighbours inside the image: near 1 for a seamless tile, large for a seam.
// Patterns with deliberate lines every so many pixels (board seams, panels) compare with
// the middle of the image, where the same line falls.
double seamRatio(const eng::Image& img, bool acrossColumns, bool againstMiddle = false) {
  // Sums the absolute difference over red, green and blue; alpha is left out.
  auto step = [&](int x0, int y0, int x1, int y1) {
    double d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(int(img.at(x0, y0)[c]) - int(img.at(x1, y1)[c]));
    return d;
  };
  // Both sums end up as one step per line, so they can be divided. With n = 256, a mean wrap step
  // of 4 and a mean inner step of 2, the result is (1024 + 768) / (512 + 768) = 1.4; a flat image
  // gives exactly 1.
  double wrap = 0, inside = 0;
  // n counts the lines crossing the seam and len is the number of pixels along each of them.
  const int n = acrossColumns ? img.height : img.width, len = acrossColumns ? img.width : img.height;
  for (int i = 0; i < n; ++i) {
    wrap += acrossColumns ? step(len - 1, i, 0, i) : step(i, len - 1, i, 0);
    // This adds a single pair per line, like the wrap, so the return divides by len - 1 only in
    // the other mode.
    if (againstMiddle) {
      inside += acrossColumns ? step(len / 2 - 1, i, len / 2, i) : step(i, len / 2 - 1, i, len / 2);
      continue;
    }
    for (int k = 0; k + 1 < len; ++k) inside += acrossColumns ? step(k, i, k + 1, i) : step(i, k, i, k + 1);
  }
  // One level per pixel is below notice, so it floors both sums.
  return (wrap + 3.0 * n) / ((againstMiddle ? inside : inside / (len - 1)) + 3.0 * n);
}

class ContentImages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prewarm(); }
};

}  // namespace

TEST_F(ContentImages, EveryCatalogueTextureDrawsSomething) {
  for (std::string_view name : textureNames()) {
    SCOPED_TRACE(std::string(name));
    const eng::Image& img = texture(name);
    ASSERT_FALSE(img.empty());
    ASSERT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4);
    bool visible = false;
    // Starts at byte 3 and steps by 4, so it reads only alpha, and stops at the first pixel that
    // shows.
    for (size_t i = 3; i < img.rgba.size() && !visible; i += 4) visible = img.rgba[i] > 0;
    EXPECT_TRUE(visible);
  }
  // begin and end come from two calls, which works only while textureNames() returns a reference
  // to one container.
  std::set<std::string_view> unique(textureNames().begin(), textureNames().end());
  EXPECT_EQ(unique.size(), textureNames().size());
  for (const char* name : {"ball0", "ball15", "banner0", "banner5", "medal2", "icon_star", "logo", "wood"})
    EXPECT_TRUE(unique.count(name)) << name;
}

TEST_F(ContentImages, SpritesHaveTransparentCorners) {
  std::vector<std::string> sprites = {"logo", "particle_dot", "particle_spark", "shadow_blob", "ui_button_round",
                                      "ui_panel_shadow"};
  // Picking these families out of the catalogue by prefix means a new banner, medal or icon is
  // checked without editing the list.
  for (std::string_view n : textureNames())
    if (n.starts_with("banner") || n.starts_with("medal") || n.starts_with("icon_")) sprites.emplace_back(n);
  for (const auto& name : sprites) {
    SCOPED_TRACE(name);
    const eng::Image& img = texture(name);
    EXPECT_EQ(alphaAt(img, 0, 0), 0);
    EXPECT_EQ(alphaAt(img, img.width - 1, 0), 0);
    EXPECT_EQ(alphaAt(img, 0, img.height - 1), 0);
    EXPECT_EQ(alphaAt(img, img.width - 1, img.height - 1), 0);
  }
}

TEST_F(ContentImages, SixteenDistinctOpaqueBallsThatWrapAroundTheSphere) {
  std::set<std::uint64_t> hashes;
  for (int i = 0; i < kBallCount; ++i) {
    SCOPED_TRACE(i);
    const eng::Image& img = texture("ball" + std::to_string(i));
    ASSERT_EQ(img.width, 512);
    ASSERT_EQ(img.height, 256);
    // ASSERT stops at the first see-through pixel instead of reporting thousands.
    for (size_t p = 3; p < img.rgba.size(); p += 4) ASSERT_EQ(img.rgba[p], 255);
    // Only the left and right edges meet on the sphere; the top and bottom rows shrink to the
    // poles and need not match.
    EXPECT_LT(seamRatio(img, true), 3.0);
    hashes.insert(hashOf(img));
  }
  EXPECT_EQ(hashes.size(), size_t(kBallCount));
}

TEST_F(ContentImages, SurfaceTexturesTileWithoutSeams) {
  for (const char* name : {"wood", "deck", "pit", "kickback", "wall", "gutter"}) {
    SCOPED_TRACE(name);
    // The last argument compares with the middle of the image, because a board line falling on the
    // edge would look like a seam next to the average step. The two calls cover columns, then
    // rows.
    EXPECT_LT(seamRatio(texture(name), true, true), 3.0);
    EXPECT_LT(seamRatio(texture(name), false, true), 3.0);
  }
}

TEST_F(ContentImages, BannersFollowTermOrderAndFitTheBannerSize) {
  const char* words[] = {"GUTTERBALL", "SPARE", "STRIKE", "DOUBLE", "TURKEY", "BAGGER"};
  // The term number indexes words, so the array needs at least kBannerCount entries, in the same
  // order as the terms.
  for (int t = 0; t < kBannerCount; ++t) {
    EXPECT_EQ(bannerWord(t), words[t]);
    const eng::Image& img = texture("banner" + std::to_string(t));
    EXPECT_EQ(img.height, kBannerHeight);
    EXPECT_LE(img.width, 1024);
    EXPECT_GT(img.width, img.height);
  }
  EXPECT_EQ(bannerWord(6), "");
  EXPECT_GT(texture("banner0").width, texture("banner1").width);  // the longer word is wider
}

TEST_F(ContentImages, SameContentOnEveryRunWhateverTheGameRandomDoes) {
  eng::Random::seed(1);
  const auto a = {hashOf(ballTexture(5)), hashOf(ballTexture(10)), hashOf(bannerTexture(2)), hashOf(laneWoodTexture()),
                  hashOf(logoTexture(alley()))};
  eng::Random::seed(99);
  // The draws are thrown away; together with the other seed they leave the game's generator in a
  // different state. A picture that drew from it would hash differently the second time.
  for (int i = 0; i < 10; ++i) eng::Random::value();
  const auto b = {hashOf(ballTexture(5)), hashOf(ballTexture(10)), hashOf(bannerTexture(2)), hashOf(laneWoodTexture()),
                  hashOf(logoTexture(alley()))};
  // This form of std::equal takes the second list's length on trust, so a picture added to one
  // list must be added to the other.
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
  // The first entry is ballTexture(5), so the catalogue's copy must match the one painted
  // directly.
  EXPECT_EQ(hashOf(texture("ball5")), *a.begin());
}

TEST_F(ContentImages, ATakenTextureIsTheKeptOneAndTheSizeLookUpHandsItsImageOver) {
  for (std::string_view name : {"banner3", "medal1", "wood"}) {
    // The reference is hashed again beside each take, so taking a texture must leave the kept
    // image and its pixels in place.
    const eng::Image& kept = texture(name);
    EXPECT_EQ(textureSize(name), glm::ivec2(kept.width, kept.height)) << name;
    EXPECT_EQ(hashOf(takeTexture(name)), hashOf(kept)) << name;
    // Taken twice: the second one is made afresh, the same again.
    EXPECT_EQ(hashOf(takeTexture(name)), hashOf(kept)) << name;
  }
  eng::LogCapture log;
  // An unknown name still gets a usable size, the same 8 by 8 as the placeholder image.
  EXPECT_EQ(textureSize("no_such_sprite"), glm::ivec2(8, 8));
  EXPECT_EQ(takeTexture("no_such_sprite").width, 8);
}

TEST_F(ContentImages, UnknownNamesLogOnceAndGiveMagentaPlaceholders) {
  eng::LogCapture log;
  // The message appears only the first time a name is asked for, so this test needs a name that no
  // other test uses.
  const eng::Image& img = texture("no_such_texture");
  ASSERT_FALSE(img.empty());
  bool magenta = false;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) magenta |= img.get(x, y) == glm::vec4(1, 0, 1, 1);
  EXPECT_TRUE(magenta);
  EXPECT_TRUE(log.contains("no_such_texture"));
  // The text's length is compared because contains() could not tell one message from two.
  const size_t after = log.text().size();
  texture("no_such_texture");
  EXPECT_EQ(log.text().size(), after);

  const eng::MeshData& m = mesh("no_such_mesh");
  EXPECT_FALSE(m.indices.empty());
  EXPECT_TRUE(log.contains("no_such_mesh"));
  EXPECT_EQ(meshTexture("no_such_mesh"), "white");
}

TEST_F(ContentImages, OutOfRangeDesignsLogAndFallBack) {
  eng::LogCapture log;
  // Designs run from 0 to 15, so 16 is the first one out of range; it falls back to design 0, as
  // term -1 does to banner 0.
  EXPECT_EQ(hashOf(ballTexture(16)), hashOf(texture("ball0")));
  EXPECT_EQ(hashOf(bannerTexture(-1)), hashOf(texture("banner0")));
  EXPECT_TRUE(log.contains("no ball design 16"));
  EXPECT_TRUE(log.contains("no banner for term -1"));
}

TEST(ContentLettering, EmptyTextGivesAnEmptyMaskAndWordsGiveInk) {
  const Mask none = renderText("", 64.0f, 0.0f, 4);
  // The mask may have a size because of its padding, so emptiness is judged by the coverage
  // values, not the dimensions.
  for (float v : none.v) EXPECT_EQ(v, 0.0f);
  const Mask word = renderText("STRIKE", 64.0f, 0.2f, 4);
  EXPECT_GT(word.width, word.height);
  float ink = 0.0f;
  for (float v : word.v) ink += v;
  EXPECT_GT(ink, 100.0f);
}

TEST(ContentLettering, MeasuringTextGivesTheSizeRenderingIt) {
  struct Case {
    std::string_view text;
    float size, slant;
    int pad;
  };
  // The cases vary what can make measuring and drawing disagree: no text, a slant that widens the
  // word, large padding, and one small letter with no padding. Layout relies on the measure for
  // banners, so a difference would stretch them.
  for (const Case& c : {Case{"", 64.0f, 0.0f, 4}, Case{"STRIKE", 64.0f, 0.2f, 4}, Case{"GUTTERBALL", 170.0f, 0.18f, 48},
                        Case{"i", 9.0f, 0.0f, 0}}) {
    const Mask m = renderText(c.text, c.size, c.slant, c.pad);
    EXPECT_EQ(textSize(c.text, c.size, c.slant, c.pad), glm::ivec2(m.width, m.height)) << c.text;
  }
}

TEST(ContentCatalogue, MeshesNameTheirTextures) {
  for (std::string_view name : meshNames()) {
    SCOPED_TRACE(std::string(name));
    const std::string_view tex = meshTexture(name);
    const auto& names = textureNames();
    // A mesh naming a texture outside the catalogue would be drawn with the placeholder.
    EXPECT_NE(std::find(names.begin(), names.end(), tex), names.end());
  }
  EXPECT_EQ(meshTexture("lane"), "wood");
  EXPECT_EQ(&mesh("pin"), &mesh("pin"));  // made once, kept
}

TEST(ContentSprites, TheUiKnowsEverySpritesRealSize) {
  // The table is global, so entries left by another test would otherwise hide a sprite that
  // defineSprites() misses.
  eng::Sprites::clear();
  defineSprites();
  for (std::string_view name : textureNames()) {
    const eng::SpriteInfo* info = eng::Sprites::find(name);
    ASSERT_NE(info, nullptr) << name;
    const eng::Image& image = texture(name);
    EXPECT_EQ(info->size, glm::vec2(image.width, image.height)) << name;
  }
  // The rounded rectangle is a 9-slice: its border comes with it.
  EXPECT_EQ(eng::Sprites::find("ui_rounded")->border, glm::vec4(kRoundedSlice));
  eng::Sprites::clear();
}

// A headless run lays out the UI but draws nothing: defining the sprites must not paint
// them, and each is painted only when a layout first asks for its size.
TEST(ContentSprites, ASpriteIsPaintedOnlyWhenItsSizeIsFirstAsked) {
  eng::Sprites::clear();
  // The counter runs for the whole process, so the test compares against its value here, not
  // against zero.
  const size_t before = texturesMade();
  defineSprites();
  EXPECT_EQ(texturesMade(), before);
  // This look-up is what resolves the size, so it paints the logo; the second one below finds the
  // size already known.
  ASSERT_NE(eng::Sprites::find("logo"), nullptr);
  EXPECT_EQ(texturesMade(), before + 1);
  eng::Sprites::find("logo");
  EXPECT_EQ(texturesMade(), before + 1);
  // A banner's size comes from its lettering's measure, not from painting it.
  for (int term = 0; term < kBannerCount; ++term) ASSERT_NE(eng::Sprites::find("banner" + std::to_string(term)), nullptr);
  EXPECT_EQ(texturesMade(), before + 1);
  eng::Sprites::clear();
}
