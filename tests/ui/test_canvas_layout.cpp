// Canvas scaling against the viewport, the letterbox offset, and anchor/pivot layout on it.
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UIDrawList.h"

using namespace eng;

namespace {

// Checks how a canvas turns the window's viewport into a scale and a size in canvas units, and how
// rectangles are then placed on it. The scaling tests set UiScreen, build a canvas through the
// fixture and read the scale back, while the placement tests change anchors, pivot and offsets
// after creation and compare the resulting rectangle. One test goes through the draw list to see
// final pixels, and the last calls a layout group directly. Expected values rest on a 540x960
// reference, so a 1080x1920 screen gives a scale of 2.
struct ScaleCase {
  glm::vec2 screen;
  float match;
  float scale;
  glm::vec2 canvasSize;
};

std::string scaleText(const ScaleCase& c) {
  return std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + "Matching" +
         std::to_string(int(c.match * 100)) + "PercentHeight";
}
// googletest prints the case by this, so ctest names it by its screen and not by its bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << scaleText(c); }

// TEST_P needs the parameter interface; UiTest is the other base so that its SetUp resets the
// world and screen before each case.
class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, CanvasSizeFollowsTheViewport) {
  const ScaleCase c = GetParam();
  // The viewport covers the whole window, so no letterbox offset plays a part in these cases.
  UiScreen::set(c.screen, {0, 0, c.screen.x, c.screen.y});
  Canvas* cv = canvas("Canvas")->GetComponent<Canvas>();
  cv->matchWidthOrHeight = c.match;
  // For 768x1024 the two axis scales are 768/540 = 1.4222 and 1024/960 = 1.0667. At match 0.5 the
  // result is sqrt(1.4222 * 1.0667) = 1.2317, and 768 / 1.2317 gives a width of about 623.5. The
  // tolerances absorb the rounding of the expected values.
  EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-3f);
  EXPECT_NEAR(cv->canvasSize().x, c.canvasSize.x, 0.05f);
  EXPECT_NEAR(cv->canvasSize().y, c.canvasSize.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScaleCase{{540, 960}, 0.0f, 1.0f, {540, 960}},
                                           ScaleCase{{1080, 1920}, 0.0f, 2.0f, {540, 960}},
                                           ScaleCase{{1080, 1920}, 1.0f, 2.0f, {540, 960}},
                                           // 4:3: matching the width keeps 540 across, the
                                           // height the 960 up; halfway is their geometric mean.
                                           ScaleCase{{768, 1024}, 0.0f, 768.0f / 540.0f, {540, 720}},
                                           ScaleCase{{768, 1024}, 1.0f, 1024.0f / 960.0f, {720, 960}},
                                           ScaleCase{{768, 1024}, 0.5f, 1.2317f, {623.54f, 831.38f}}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return scaleText(info.param); });

TEST_F(UiTest, ConstantPixelSizeIgnoresTheScreen) {
  UiScreen::set({1080, 1920}, {0, 0, 1080, 1920});
  Canvas* cv = canvas("Canvas")->GetComponent<Canvas>();
  cv->scaleMode = CanvasScaleMode::ConstantPixelSize;
  cv->constantScaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(cv->scaleFactor(), 1.5f);
  // 1080 pixels / 1.5 = 720 units; following the screen would have given a scale of 2 and 540
  // units.
  EXPECT_FLOAT_EQ(cv->canvasSize().x, 720.0f);
}

TEST_F(UiTest, NestedCanvasTakesTheRootScale) {
  UiScreen::set({1080, 1920}, {0, 0, 1080, 1920});
  GameObject* root = canvas("Canvas");
  GameObject* overlay = rect("MoreGames", root, {0, 0}, {100, 100});
  Canvas* nested = overlay->AddComponent<Canvas>();
  nested->referenceResolution = {100, 100};  // only a root canvas's scaler counts
  EXPECT_FALSE(nested->isRootCanvas());
  // 1080/540 from the root. The nested canvas's own 100x100 reference would have given 10.8 by
  // width or 19.2 by height.
  EXPECT_FLOAT_EQ(nested->scaleFactor(), 2.0f);
}

TEST_F(UiTest, LetterboxedViewportOffsetsThePointer) {
  // A wide window shows the portrait game in a 540x960 band 300 pixels from the left.
  UiScreen::set({1140, 960}, {300, 0, 540, 960});
  Canvas* cv = canvas("Canvas")->GetComponent<Canvas>();
  // The band is 540x960, so the scale is 1 and only the offset matters: 570 - 300 = 270. The
  // band's own corner maps to the origin.
  EXPECT_EQ(cv->windowToCanvas({570, 480}), glm::vec2(270, 480));
  EXPECT_EQ(cv->windowToCanvas({300, 0}), glm::vec2(0, 0));
}

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceElements) {
  GameObject* root = canvas("Canvas");
  CanvasScope scope(root->GetComponent<Canvas>());

  // Top-right corner, pivot on its own top-right, 10 units in from both edges.
  GameObject* corner = rect("Corner", root, {-10, -10}, {100, 50});
  auto* c = corner->rectTransform();
  // Both anchors sit at the parent's corner (540, 960), and the offset moves the pivot to (530,
  // 950). With the pivot at the element's top-right, its 100x50 body extends left and down to
  // (430, 900).
  c->anchorMin = c->anchorMax = c->pivot = {1, 1};
  Rect r = c->canvasRect();
  EXPECT_FLOAT_EQ(r.x, 430);
  EXPECT_FLOAT_EQ(r.y, 900);
  EXPECT_FLOAT_EQ(r.xMax(), 530);
  EXPECT_FLOAT_EQ(r.yMax(), 950);

  // Stretched with a 10-unit margin left and right and 20 top and bottom.
  GameObject* panel = rect("Panel", root, {0, 0}, {-20, -40});
  auto* p = panel->rectTransform();
  // With the anchors spread over the parent, sizeDelta is added to the parent's size: 540 - 20 =
  // 520 and 960 - 40 = 920. The pivot stays in the middle, so the margins split evenly.
  p->anchorMin = {0, 0};
  p->anchorMax = {1, 1};
  r = p->canvasRect();
  EXPECT_FLOAT_EQ(r.x, 10);
  EXPECT_FLOAT_EQ(r.y, 20);
  EXPECT_FLOAT_EQ(r.width, 520);
  EXPECT_FLOAT_EQ(r.height, 920);

  // A bottom band a third of its parent high, laid out inside the panel.
  GameObject* band = rect("Band", panel, {0, 5}, {0, 0});
  auto* b = band->rectTransform();
  // The anchors are fractions of the panel, not of the canvas. The pivot is on the bottom edge, so
  // the offset of 5 lifts that edge from the panel's 20 to 25 without changing the height of
  // 920/3.
  b->anchorMin = {0, 0};
  b->anchorMax = {1, 1.0f / 3.0f};
  b->pivot = {0.5f, 0};
  r = b->canvasRect();
  EXPECT_FLOAT_EQ(r.x, 10);
  EXPECT_FLOAT_EQ(r.y, 25);
  EXPECT_NEAR(r.height, 920.0f / 3.0f, 1e-3f);
}

TEST_F(UiTest, RootCanvasRectangleIsDrivenToFillTheCanvas) {
  UiScreen::set({1080, 1920}, {0, 0, 1080, 1920});
  GameObject* root = canvas("Canvas");
  auto* rt = root->rectTransform();
  rt->sizeDelta = {10, 10};  // whatever the scene says, the canvas fills the screen
  rt->localScale = glm::vec3(3.0f);
  // The root's rectangle is observed through a child stretched over it: a leftover size of 10 or
  // scale of 3 would show in the child's corners.
  UiTest::image("Full", root, {0, 0}, {0, 0})->rectTransform()->stretchToParent();
  UIDrawList list;
  UIDrawListBuilder().build(list);
  ASSERT_EQ(list.quadCount(), 1u);
  // Vertices 0 and 2 are opposite corners, in window pixels: 540x960 canvas units times 2.
  EXPECT_EQ(list.vertices[0].position, glm::vec2(0, 0));
  EXPECT_EQ(list.vertices[2].position, glm::vec2(1080, 1920));
}

}  // namespace

// Spacing here is the distance between centres, not the gap between the 90-wide icons. For n shown
// icons, the one at place i lands at (i - (n - 1) / 2) * 120, so four start at -180 and three at
// -120. A hidden icon leaves no hole, whether it is the first or the last.
TEST_F(UiTest, AHorizontalRowStaysCentredWhateverIsShown) {
  GameObject* root = canvas("Canvas");
  GameObject* row = rect("Icons", root, {0, 70}, {500, 100});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 120.0f;
  std::vector<GameObject*> icons;
  for (int i = 0; i < 4; ++i) icons.push_back(rect(std::to_string(i), row, {0, 5.0f * i}, {90, 90}));
  // The first number is the index of the icon to hide; -1 hides none.
  const std::pair<int, std::vector<float>> cases[] = {{-1, {-180, -60, 60, 180}}, {3, {-120, 0, 120}}, {0, {-120, 0, 120}}};
  for (const auto& [hidden, xs] : cases) {
    // Undoes the previous case's hiding, so that the cases don't add up.
    for (GameObject* g : icons) g->SetActive(true);
    if (hidden >= 0) icons[static_cast<std::size_t>(hidden)]->SetActive(false);
    // No frame runs in this test, so the layout has to be asked for directly.
    layout->Arrange();
    std::vector<float> got;
    for (GameObject* g : icons)
      if (g->activeSelf()) got.push_back(g->rectTransform()->anchoredPosition.x);
    EXPECT_EQ(got, xs) << "hidden " << hidden;
  }
  // Icon 2 is shown in all three cases, so it was arranged each time and still has its starting y
  // of 5 * 2 = 10.
  EXPECT_EQ(icons[2]->rectTransform()->anchoredPosition.y, 10.0f) << "each keeps its own y";
}
