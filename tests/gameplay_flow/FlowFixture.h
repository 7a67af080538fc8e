// The real game headless, driven as a player would: pointer clicks at the buttons' centres
// on screen, taps and the back key; plus booking throws with chosen pin counts.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "app/AutoplayPlayer.h"
#include "engine/ui/Text.h"
#include "tests/game/GameFixture.h"

class FlowTest : public GameTest {
 protected:
  // A press and a release at the centre of the element at `path`, in two frames.
  void click(const std::string& path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    ASSERT_TRUE(g && g->activeInHierarchy()) << path;
    tapAt(zk::autoplay::screenCentre(*g));
  }
  static eng::Text* text(const std::string& path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    return g ? g->GetComponent<eng::Text>() : nullptr;
  }
  // The save record as the save file holds it now.
  SaveSystem saved() const {
    std::ifstream in(dataDir / "save.dat");
    std::stringstream text;
    text << in.rdbuf();
    SaveSystem r;
    EXPECT_TRUE(r.FromJson(text.str()));
    return r;
  }
  static bool shown(const std::string& path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    return g && g->activeInHierarchy();
  }
  // Waits for the screen (the loading interlude and transitions included).
  bool reach(MainScript* m, Parda screen) {
    const bool ok = runUntil([&] { return m->CurrentScreen() == screen; }, eng::Time::time + 10.0);
    settle(m);
    return ok;
  }
  // Main menu -> the game button -> a name -> start -> through tip and help to the lane.
  MainScript* toLane(const std::string& menuButton = "SinglePlayerBtn") { return laneFromMenu(startToMenu(), menuButton); }
  // The same from the main menu of a game already running.
  MainScript* laneFromMenu(MainScript* m, const std::string& menuButton = "SinglePlayerBtn") {
    click("Canvas/A/MainMenu/" + menuButton);
    EXPECT_TRUE(reach(m, Parda::EnterName));
    text("Canvas/A/EnterName/NamePlayerBtn0/Text")->text = "ANNA";
    click("Canvas/A/EnterName/StartGameBtn");
    if (reach(m, Parda::Tips)) click("Canvas/A/Tips/ContinueBtn");
    if (reach(m, Parda::Help)) tapAt({270.0f, 480.0f});
    EXPECT_TRUE(reach(m, Parda::InGame));
    return m;
  }
  // The pins settled: standing pins leave the deck, as the pin-fall volume sees them, until
  // `rackPins` are down in the rack; the ball counts as launched.
  void knockDown(MainScript* m, int rackPins) {
    m->Release();
    for (int p = 0; p < MainScript::TOTAL_PINS && m->totalFallenPins < rackPins; ++p) m->FallTriggerOnExit(p);
    ASSERT_EQ(m->totalFallenPins, rackPins);
  }
  // Closes a throw that leaves `rackPins` down in the rack, as the end of the lane does;
  // `thisBall`, when given, is what this ball must have added to it.
  void book(MainScript* m, int rackPins, int thisBall = -1) {
    knockDown(m, rackPins);
    if (thisBall >= 0) {
      EXPECT_EQ(m->fallenPinsCurShot(), thisBall) << "a rack keeps its first ball's pins";
    }
    m->ResetBallInv();
  }
};
