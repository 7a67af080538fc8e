// The game on the lane with the scorecard's elements at hand.
#pragma once
#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/simulation/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/gameplay_flow/FlowFixture.h"

// Reads the card's texts and name tabs by scene path, and drives the game to the states the HUD
// tests start from. The waits run the game loop for up to three seconds of game time and return
// whether the card got there, so callers must check the result.
class HudTest : public FlowTest {
 protected:
  static constexpr const char* kCard = "Canvas/A/InGame/ScorecardParent";
  // Cells run on across frames, two to a frame at the start: frame 1's first ball is cell 2.
  static std::string cell(int i) { return text(std::string(kCard) + "/Scorecard/Score" + std::to_string(i))->text; }
  static std::string total(int i) { return text(std::string(kCard) + "/Scorecard/Total" + std::to_string(i))->text; }
  static eng::GameObject* tab(int i) {
    return eng::GameObject::Find(std::string(kCard) + "/NamesGroup/NameBtn" + std::to_string(i));
  }
  static bool tabSelectable(int i) { return tab(i)->GetComponent<eng::Button>()->interactable; }
  // Runs until the card has come all the way down.
  bool cardDown(MainScript* m) {
    // The value eases from 1 (up) towards 0 (down), so a small margin counts as down.
    return runUntil([&] { return m->hud.scorecardAnimValue < 0.02f; }, eng::Time::time + 3.0);
  }
  bool cardGone(MainScript* m) {
    return runUntil([&] { return !m->hud.scorecardActive; }, eng::Time::time + 3.0);
  }
  // A pass-and-play game of `players` named ANNA, BEN, ... on the lane.
  MainScript* toPassNPlay(int players) {
    MainScript* m = startToMenu();
    click("Canvas/A/MainMenu/PassNPlayBtn");
    EXPECT_TRUE(reach(m, Parda::ModeSelect));
    click("Canvas/A/ModeSelect/" + std::to_string(players) + "PlayersBtn");
    EXPECT_TRUE(reach(m, Parda::EnterName));
    const char* names[] = {"ANNA", "BEN", "CLEO", "DORA"};
    // All four names are written whatever `players` is.
    for (int i = 0; i < 4; ++i) text("Canvas/A/EnterName/NamePlayerBtn" + std::to_string(i) + "/Text")->text = names[i];
    click("Canvas/A/EnterName/StartGameBtn");
    // Tips and Help may each be skipped, so not reaching them is no failure.
    if (reach(m, Parda::Tips)) click("Canvas/A/Tips/ContinueBtn");
    if (reach(m, Parda::Help)) tapAt({270.0f, 480.0f});
    EXPECT_TRUE(reach(m, Parda::InGame));
    return m;
  }
  // The launched ball enters the end-of-lane trigger.
  void ballAtEnd(MainScript* m) {
    m->Release();
    eng::GameObject* end = eng::GameObject::Find("EndTrigger");
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(end && end->GetComponent<eng::Collider>());
    m->OnBallTriggerEnter(end->GetComponent<eng::Collider>());
  }
};
