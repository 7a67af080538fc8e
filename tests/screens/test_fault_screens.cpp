// Screens drawn offscreen and judged by the pixels where a fault once showed: text on the
// white pins, the pause veil left over the menu, the turn panel over the card's first frames,
// three-digit totals on their cells' borders, the computer's line on the banner, see-through
// tooltips over the other option, and the rules with their drawn frames and their headings.
#define STB_IMAGE_IMPLEMENTATION
#include "ScreenShotFixture.h"
#include "Scripts/play/TermScript.h"
#include "Scripts/screens/TooltipScript.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

bool navy(int r, int g, int b) { return b > r + 25 && b > g + 15 && r + g + b < 330; }
bool ink(int r, int g, int b) { return r < 120 && g < 120 && b < 160; }
bool cardWhite(int r, int g, int b) { return r > 225 && g > 225 && b > 235; }

// A ten-pin game of `players` on the lane, straight from the menu.
void startTenPin(MainScript& m, int players, MODE_TYPE type = MODE_TYPE::NORMAL) {
  m.modeType = type;
  m.gameMode = GAME_MODE::TEN_PIN;
  m.playerCount = players;
  m.playingFirstRound = false;
  for (int i = 0; i < 4; ++i) m.saveData.playerNames[static_cast<std::size_t>(i)] = std::string("ANNA BOB CLEO DORA").substr(5 * i, 4);
  m.SetScorecardNames();
  m.GameNameShow(false);
  m.StartNewGame();
}

// The tip and the loading line have a panel of their own behind them: the pixels around
// their words are the panel's navy, not the lane and the pins.
TEST_F(ScreenShotTest, TheTipAndTheLoadingLineStandOnTheirPanels) {
  struct Case {
    const char* file;
    const char* text;
    Parda screen;
    std::function<void(MainScript&)> open;
  };
  const Case cases[] = {
      {"tip.png", "Canvas/A/Tips/Text", Parda::Tips,
       [](MainScript& m) {
         SaveSystem::startupCounter = 1;
         m.saveData.playerNames[0] = "ANNA";
         m.GameNameShow(false);
         m.OnClickStartGameBtn();
       }},
      {"loading.png", "Canvas/A/Loading/Text", Parda::Loading, [](MainScript& m) { m.DoLoadingThen(nullptr); }},
  };
  for (const Case& c : cases) {
    bool opened = false;
    Box text;
    if (!shoot(c.file, [&](MainScript& m) {
          if (!opened) c.open(m);
          opened = true;
          text = boxOf(c.text);
          return m.CurrentScreen() == c.screen;
        }, 0.5))
      FAIL() << "no picture of " << c.file;
    // The words' own box around the pins' height: navy between the letters, few whites.
    const Box around{text.x0, 420.0f, text.x1, 520.0f};
    EXPECT_GT(shot.share(around, navy), 0.5) << c.file;
    EXPECT_LT(shot.share(around, Shot::white), 0.35) << c.file;
    zk::shutdownGame();
  }
}

// Quitting from the pause menu leaves the menu as bright as on arrival, with no sparkles.
TEST_F(ScreenShotTest, TheMenuAfterQuittingAGameHasNoVeil) {
  const Box backdrop{0.0f, 200.0f, 540.0f, 340.0f};  // the alley above the menu's buttons
  ASSERT_TRUE(shoot("menu.png", [](MainScript& m) { return m.CurrentScreen() == Parda::MainMenu; }, 1.0)) << "no picture";
  const double fresh = shot.share(backdrop, Shot::dark);
  zk::shutdownGame();
  int stage = 0;
  bool sparkles = true;
  ASSERT_TRUE(shoot("menu_after_quit.png", [&](MainScript& m) {
    if (stage == 0) startTenPin(m, 1);
    else if (stage == 1 && m.CurrentScreen() == Parda::InGame) m.PauseGameFunction();
    else if (stage == 2 && m.CurrentScreen() == Parda::Pause) m.QuitToMainMenu();
    else if (stage == 3 && m.CurrentScreen() == Parda::MainMenu) {
      sparkles = m.nav.menuParticleObj && m.nav.menuParticleObj->activeSelf();
      return true;
    } else {
      return false;
    }
    ++stage;
    return false;
  }, 3.0));
  EXPECT_FALSE(sparkles);
  EXPECT_NEAR(shot.share(backdrop, Shot::dark), fresh, 0.05);
}

// With the card down and the turn panel in, frames 1 to 4 read white with their totals, and
// every three-digit total keeps clear of its cell's sides.
TEST_F(ScreenShotTest, TheCardsFramesAndTotalsShowWhole) {
  for (const MODE_TYPE type : {MODE_TYPE::NORMAL, MODE_TYPE::VS_CPU}) {
    int stage = 0;
    std::array<Box, 10> frames{};
    ASSERT_TRUE(shoot(type == MODE_TYPE::NORMAL ? "card_passnplay.png" : "card_vscpu.png", [&](MainScript& m) {
      if (stage == 0) {
        startTenPin(m, type == MODE_TYPE::NORMAL ? 4 : 2, type);
        stage = 1;
        return false;
      }
      if (m.CurrentScreen() != Parda::InGame) return false;
      if (stage == 1) {
        for (int i = 0; i < 10; ++i) m.runningTotalScoreArray[0][static_cast<std::size_t>(i)] = 100 + 22 * i;
        m.ShowScorecard();
        m.ShowCurrentTurnDisplay();
        stage = 2;
        return false;
      }
      for (int i = 0; i < 10; ++i)
        frames[static_cast<std::size_t>(i)] = boxOf("Canvas/A/InGame/ScorecardParent/Scorecard/Frame" + std::to_string(i));
      return m.hud.scorecardAnimValue < 0.01f && m.hud.curTurnAnimValue < 0.01f;
    }, 0.2)) << "no picture";
    for (int i = 0; i < 10; ++i) {
      const Box f = frames[static_cast<std::size_t>(i)];
      const Box totalRow{f.x0, f.y1 - 40.0f, f.x1, f.y1};
      if (i < 4) {
        EXPECT_GT(shot.share(totalRow, cardWhite), 0.5) << "frame " << i + 1;
      }
      EXPECT_GT(shot.share(totalRow, ink), 0.03) << "frame " << i + 1 << " shows its total";
      for (const Box side : {Box{f.x0, totalRow.y0, f.x0 + 3.0f, f.y1}, Box{f.x1 - 3.0f, totalRow.y0, f.x1, f.y1}})
        EXPECT_EQ(shot.share(side, ink), 0.0) << "frame " << i + 1 << "'s total touches its side";
    }
    zk::shutdownGame();
  }
}

// The computer's line stays below the banner even at the bounce's fullest, and reads.
TEST_F(ScreenShotTest, TheComputersLineStaysClearOfTheBanner) {
  int stage = 0;
  Box line;
  ASSERT_TRUE(shoot("thinking.png", [&](MainScript& m) {
    if (stage == 0) startTenPin(m, 2, MODE_TYPE::VS_CPU);
    if (stage++ == 0 || m.CurrentScreen() != Parda::InGame) return false;
    m.banner.termsScriptComp->Show(TERM::SPARE, "");
    m.AIStart();
    line = boxOf("Canvas/A/InGame/BottomBlinkingText");
    return true;
  }, 0.35)) << "no picture";
  const auto bannerBlue = [](int r, int g, int b) { return b > 200 && r < 120 && g > 120; };
  EXPECT_LT(shot.share(line, bannerBlue), 0.01);
  // Light letters, which the lane's maple never is (its blue stays low), whatever the blink's phase.
  EXPECT_GT(shot.share(line, [](int r, int g, int b) { return r + g + b > 480 && b > 150; }), 0.03);
}

// An open tooltip is a solid bubble that leaves the other option's row and the tabs in view.
TEST_F(ScreenShotTest, TooltipsAreSolidAndCoverNoOtherOption) {
  const std::string group = "Canvas/A/Settings/Box/Groups/Group0/";
  for (const int open : {1, 2}) {
    const std::string tip = group + "SpinTooltipBtn" + std::to_string(open) + "/Tooltip";
    bool shown = false;
    Box bubble, otherRow, tabs;
    ASSERT_TRUE(shoot("tooltip" + std::to_string(open) + ".png", [&](MainScript& m) {
      if (m.CurrentScreen() == Parda::MainMenu) {
        m.GoToSettings();
        m.GameNameShow(false);
        return false;
      }
      if (m.CurrentScreen() != Parda::Settings) return false;
      eng::GameObject* t = eng::GameObject::Find(tip);
      if (!shown) t->GetComponent<TooltipScript>()->Show();
      shown = true;
      bubble = boxOf(tip);
      otherRow = boxOf(group + "SpinToggle" + std::to_string(3 - open));
      tabs = boxOf("Canvas/A/Settings/Box/Groups/TabGroup");
      // Once the options' own fade-in is over too.
      auto* options = eng::GameObject::Find(group.substr(0, group.size() - 1))->GetComponent<eng::CanvasGroup>();
      return t->transform().localScale.x > 0.995f && options && options->alpha > 0.998f;
    }, 0.1)) << "no picture";
    // The bubble's margin, left of its words, is white through and through.
    const Box margin{bubble.x0 + 6.0f, bubble.y0 + 12.0f, bubble.x0 + 14.0f, bubble.y1 - 12.0f};
    EXPECT_GT(shot.share(margin, [](int r, int g, int b) { return r > 245 && g > 245 && b > 245; }), 0.97) << open;
    EXPECT_LT(shot.share(otherRow, Shot::white), 0.25) << "tooltip " << open << " covers the other option";
    // The tabs' foot, below their words, has no white of the bubble on it.
    const Box tabFoot{tabs.x0 + 10.0f, tabs.y1 - 12.0f, tabs.x1 - 10.0f, tabs.y1};
    EXPECT_LT(shot.share(tabFoot, Shot::white), 0.02) << "tooltip " << open << " covers the tabs";
    zk::shutdownGame();
  }
}

// The rules screen holds both games' rules and the drawn strike and spare frames.
TEST_F(ScreenShotTest, TheRulesShowTheirTextAndTheDrawnFrames) {
  Box example, tenPin;
  ASSERT_TRUE(shoot("rules.png", [&](MainScript& m) {
    if (m.CurrentScreen() == Parda::MainMenu) {
      m.GameNameShow(false);
      m.SwitchScreen(Parda::Rules);
      return false;
    }
    if (m.CurrentScreen() != Parda::Rules) return false;
    example = boxOf("Canvas/A/Rules/Box/Example");
    tenPin = boxOf("Canvas/A/Rules/Box/TenPinText");
    return example.x1 > example.x0;
  }, 1.0)) << "no picture";
  EXPECT_GT(shot.share(example, cardWhite), 0.4);
  EXPECT_GT(shot.share(example, ink), 0.04);
  EXPECT_GT(shot.share(tenPin, Shot::white), 0.015);
  EXPECT_GT(shot.share(tenPin, navy), 0.5);
  // Each rule is led by its name in gold, and the lines start together at the left margin
  // instead of a centred block of capitals.
  const auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && g < 215 && b < 110; };
  EXPECT_GT(shot.share(tenPin, gold), 0.005);
  const Box margin{tenPin.x0, tenPin.y0, tenPin.x0 + 10.0f, tenPin.y1};
  EXPECT_GT(shot.share(margin, [&](int r, int g, int b) { return Shot::white(r, g, b) || gold(r, g, b); }), 0.03);
}

}  // namespace
