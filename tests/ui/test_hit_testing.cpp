// Hit-testing: the topmost graphic wins, and what must not take a hit does not.
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace eng;

namespace {

GameObject* hitAt(glm::vec2 p) {
  Graphic* g = EventSystem::instance().raycast(p);
  return g ? g->gameObject() : nullptr;
}

TEST_F(UiTest, LaterSiblingAndHigherCanvasAreOnTop) {
  GameObject* back = canvas("Canvas", 0);
  UIImage* under = image("Under", back, {0, 0}, {200, 200});
  UIImage* over = image("Over", back, {50, 0}, {200, 200});
  EXPECT_EQ(hitAt({270 - 80, 480}), under->gameObject());  // only the first covers it
  EXPECT_EQ(hitAt({270 + 20, 480}), over->gameObject());

  // A canvas made earlier but sorted higher covers both.
  GameObject* front = canvas("Overlay", 5);
  UIImage* top = image("Top", front, {0, 0}, {40, 40});
  EXPECT_EQ(hitAt({270, 480}), top->gameObject());
  front->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(hitAt({270, 480}), over->gameObject());

  const auto all = EventSystem::instance().raycastAll({270, 480});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2], top);
}

// The list of canvases is kept between frames: switching one off, or its object, or adding
// one must reach the next hit test.
TEST_F(UiTest, ACanvasSwitchedOffOrAddedReachesTheNextHitTest) {
  GameObject* back = canvas("Canvas", 0);
  UIImage* under = image("Under", back, {0, 0}, {200, 200});
  GameObject* front = canvas("Overlay", 5);
  UIImage* top = image("Top", front, {0, 0}, {40, 40});
  EXPECT_EQ(hitAt({270, 480}), top->gameObject());
  front->GetComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(hitAt({270, 480}), under->gameObject());
  front->GetComponent<Canvas>()->setEnabled(true);
  EXPECT_EQ(hitAt({270, 480}), top->gameObject());
  front->SetActive(false);
  EXPECT_EQ(hitAt({270, 480}), under->gameObject());
  GameObject* later = canvas("Later", 9);
  UIImage* newest = image("Newest", later, {0, 0}, {40, 40});
  EXPECT_EQ(hitAt({270, 480}), newest->gameObject());
}

TEST_F(UiTest, WhatTakesNoHit) {
  GameObject* root = canvas("Canvas");
  UIImage* below = image("Below", root, {0, 0}, {300, 300});
  const glm::vec2 p{270, 480};

  UIImage* inactive = image("Inactive", root, {0, 0}, {100, 100});
  inactive->gameObject()->SetActive(false);
  UIImage* disabled = image("Disabled", root, {0, 0}, {100, 100});
  disabled->setEnabled(false);
  UIImage* noTarget = image("NoTarget", root, {0, 0}, {100, 100});
  noTarget->raycastTarget = false;
  GameObject* group = rect("Group", root, {0, 0}, {100, 100});
  group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  image("InGroup", group, {0, 0}, {100, 100});
  EXPECT_EQ(hitAt(p), below->gameObject());

  // A group that ignores its parents is not held back by them.
  GameObject* inner = rect("Inner", group, {0, 0}, {100, 100});
  auto* g = inner->AddComponent<CanvasGroup>();
  g->ignoreParentGroups = true;
  UIImage* reached = image("Reached", inner, {0, 0}, {100, 100});
  EXPECT_EQ(hitAt(p), reached->gameObject());

  // Off the graphic there is nothing.
  EXPECT_EQ(hitAt({10, 10}), nullptr);
  EXPECT_FALSE(EventSystem::instance().raycast({10, 10}));
}

TEST_F(UiTest, RaycasterSwitchesAnOverlayOff) {
  GameObject* root = canvas("Canvas");
  UIImage* menu = image("Menu", root, {0, 0}, {300, 300});
  // The overlay has its own raycaster, on only while it is shown.
  GameObject* overlay = rect("MoreGames", root, {0, 0}, {300, 300});
  auto* rc = overlay->AddComponent<GraphicRaycaster>();
  UIImage* popup = image("Popup", overlay, {0, 0}, {100, 100});
  EXPECT_EQ(hitAt({270, 480}), popup->gameObject());
  rc->setEnabled(false);
  EXPECT_EQ(hitAt({270, 480}), menu->gameObject());

  // A canvas with no raycaster at all takes no hits.
  GameObject* bare = canvas("CanvasFirstLoading", 10, false);
  image("Name", bare, {0, 0}, {500, 500});
  EXPECT_EQ(hitAt({270, 480}), menu->gameObject());
}

TEST_F(UiTest, ScaledAndRotatedElementsHitWhereTheyAreDrawn) {
  GameObject* root = canvas("Canvas");
  UIImage* scaled = image("Scaled", root, {0, 200}, {100, 100});
  scaled->transform().localScale = {0.5f, 0.5f, 1.0f};  // 50x50 around its centre
  EXPECT_EQ(hitAt({270 + 20, 680}), scaled->gameObject());
  EXPECT_EQ(hitAt({270 + 30, 680}), nullptr);

  // A 200x10 bar turned 90 degrees stands upright.
  UIImage* bar = image("Bar", root, {0, -200}, {200, 10});
  bar->transform().setLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(hitAt({270, 280 + 90}), bar->gameObject());
  EXPECT_EQ(hitAt({270 + 90, 280}), nullptr);

  // Scaled to nothing (a collapsed menu element) it takes no hit at all.
  scaled->transform().localScale = {0, 0, 1};
  EXPECT_EQ(hitAt({270, 680}), nullptr);
}

TEST_F(UiTest, MaskClipsHitsOnItsChildren) {
  GameObject* root = canvas("Canvas");
  GameObject* viewport = rect("Viewport", root, {0, 0}, {200, 100});
  viewport->AddComponent<RectMask2D>();
  UIImage* row = image("Row", viewport, {0, 80}, {200, 80});  // half of it sticks out above
  EXPECT_EQ(hitAt({270, 480 + 45}), row->gameObject());
  EXPECT_EQ(hitAt({270, 480 + 60}), nullptr);
}

TEST_F(UiTest, PointerOverUiIsTestedAtTheCurrentPosition) {
  GameObject* root = canvas("Canvas");
  image("Pause", root, {200, 400}, {80, 80});
  InputFeed::beginFrame();
  InputFeed::pointerDown(470, 880);
  EXPECT_TRUE(EventSystem::instance().isPointerOverUI());  // before the UI's own pass ran
  InputFeed::beginFrame();
  InputFeed::pointerMove(270, 100);
  EXPECT_FALSE(EventSystem::instance().isPointerOverUI());
}

}  // namespace
