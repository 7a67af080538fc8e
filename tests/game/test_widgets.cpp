// The settings tooltips and the elements that follow the screen transition.
#include "GameFixture.h"
#include "Scripts/screens/TooltipScript.h"
#include "engine/input/Input.h"

using namespace eng;

namespace {
const char* kTip1 = "Canvas/A/Settings/Box/Groups/Group0/SpinTooltipBtn1/Tooltip";
const char* kTip2 = "Canvas/A/Settings/Box/Groups/Group0/SpinTooltipBtn2/Tooltip";
}  // namespace

TEST_F(GameTest, OpeningASecondTooltipClosesTheFirstAndLeavingResetsThem) {
  MainScript* m = startToMenu();
  m->SwitchScreen(Parda::Settings);
  settle(m);
  auto* t1 = GameObject::Find(kTip1)->GetComponent<TooltipScript>();
  auto* t2 = GameObject::Find(kTip2)->GetComponent<TooltipScript>();
  EXPECT_FLOAT_EQ(t1->transform().localScale.x, 0.0f);
  t1->Show();
  runFor(0.5);
  EXPECT_NEAR(t1->transform().localScale.x, 1.0f, 0.02f);
  // A touch on the settings screen hides every open tooltip; the second one then opens.
  InputFeed::beginFrame();
  InputFeed::pointerDown(10, 500);
  zk::GameLoop::frame(zk::kHeadlessFrame);
  t2->Show();
  runFor(0.5);
  EXPECT_LT(t1->transform().localScale.x, 0.04f);
  EXPECT_NEAR(t2->transform().localScale.x, 1.0f, 0.02f);
  // Leaving the screen disables the tooltips, which closes them at once.
  InputFeed::beginFrame();
  InputFeed::pointerUp(10, 500);
  pressBack();
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::MainMenu);
  EXPECT_FLOAT_EQ(t2->transform().localScale.x, 0.0f);
  EXPECT_TRUE(TooltipScript::tooltips().empty());
}

TEST_F(GameTest, AnimatedElementsCollapseWithTheTransitionAndComeBack) {
  MainScript* m = startToMenu();
  Transform& btn = GameObject::Find("Canvas/A/MainMenu/SinglePlayerBtn")->transform();
  // Elements move only while a phase runs, so they rest where the last step left them,
  // within the 0.003 at which the expand phase counts as done.
  EXPECT_NEAR(btn.localScale.x, 1.0f, 0.005f);
  m->SwitchScreen(Parda::About);
  runUntil([&] { return MainScript::btnAnimValue > 0.5f; }, Time::time + 2.0);
  EXPECT_NEAR(btn.localScale.x, 1.0f - MainScript::btnAnimValue, 0.05f);
  settle(m);
  m->SwitchScreen(Parda::MainMenu);
  settle(m);
  EXPECT_NEAR(btn.localScale.x, 1.0f, 0.005f);
}
