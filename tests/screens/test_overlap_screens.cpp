// Screens drawn offscreen at both phone sizes and judged by the pixels where one thing once
// covered another: the banner ad over the keyboard's bottom row, the About panel over the
// title logo, titles on the bare hall, the leaderboard's pinned row, confetti over the words
// and buttons it celebrates.
#include "ScreenShotFixture.h"
#include "Scripts/_Common/ConsyaScript.h"
#include "Scripts/_Common/KeyboardScript.h"
#include "Scripts/play/TermScript.h"
#include "content/Banners.h"
#include "engine/platform/Http.h"
#include "engine/platform/HttpRecorder.h"

namespace {

const glm::ivec2 kSizes[] = {{540, 960}, {1080, 1920}};

std::string sized(const std::string& name, glm::ivec2 size) { return name + "_" + std::to_string(size.x) + ".png"; }

bool orange(int r, int g, int b) { return r > 220 && g > 100 && g < 180 && b < 90; }
// The panels' navy (#1A2550 at 95 %), which the title backings share.
bool panelNavy(int r, int g, int b) { return std::abs(r - 0x1A) <= 10 && std::abs(g - 0x25) <= 10 && std::abs(b - 0x50) <= 14; }
// The confetti's blue and green, which no word, button or panel of these screens has.
bool confetti(int r, int g, int b) {
  return (b > 200 && r < 120 && g > 140 && g < 215) || (g > 200 && r < 140 && b < 150);
}

// A one-player ten-pin game started straight onto the lane, with no help screen first.
void startTenPinAlone(MainScript& m) {
  m.modeType = MODE_TYPE::NORMAL;
  m.gameMode = GAME_MODE::TEN_PIN;
  m.playerCount = 1;
  m.playingFirstRound = false;
  m.GameNameShow(false);
  m.StartNewGame();
}

}  // namespace

// With the banner up, the keyboard stands above it on name entry and in the console, so its
// DONE key shows whole and can be pressed.
TEST_F(ScreenShotTest, TheKeyboardRisesAboveTheBanner) {
  const std::string done = "Canvas/A/Keyboard/BG/Parent/3/BtnDone";
  for (const Parda screen : {Parda::EnterName, Parda::Console})
    for (const glm::ivec2 size : kSizes) {
      int stage = 0;
      Box key, banner;
      const std::string file = sized(screen == Parda::EnterName ? "keyboard_name" : "keyboard_console", size);
      ASSERT_TRUE(shoot(file, [&](MainScript& m) {
        if (stage == 0) {
          m.GameNameShow(false);
          m.SetPlayerCount(1);
          m.SwitchScreen(screen);
          stage = 1;
          return false;
        }
        if (m.CurrentScreen() != screen) return false;
        if (stage == 1) {
          if (screen == Parda::EnterName) m.OnClickNameField(0);
          else ConsyaScript::instance->OnInputEvent();
          stage = 2;
        }
        key = boxOf(done);
        banner = boxOf("HouseAdsCanvas/Banner");
        return m.MenusAtRest() && m.keyboardScrptComp->animValue < 0.002f;
      }, 0.3, size, true)) << "no picture";
      EXPECT_LE(key.y1, banner.y0) << file;
      EXPECT_GT(shot.share(key.inset(8.0f), orange), 0.5) << file << ": DONE shows";
    }
}

// With the banner up, the About panel starts below the title logo: the logo's lower part
// shows its white BOWLING, not the panel, and the version stands clear of it.
TEST_F(ScreenShotTest, TheAboutPanelLeavesTheLogoInView) {
  for (const glm::ivec2 size : kSizes) {
    Box logo, panel, version;
    ASSERT_TRUE(shoot(sized("about", size), [&](MainScript& m) {
      if (m.CurrentScreen() == Parda::MainMenu) m.SwitchScreen(Parda::About);
      logo = boxOf("Canvas/A/GameName/Logo");
      panel = boxOf("Canvas/A/About/G1");
      version = boxOf("Canvas/A/About/G1/Version");
      return m.CurrentScreen() == Parda::About && m.MenusAtRest() && MainScript::gameNamePos < 0.001f;
    }, 0.5, size, true)) << "no picture";
    const Box lower{logo.x0, logo.y0 + 0.6f * (logo.y1 - logo.y0), logo.x1, logo.y1};
    EXPECT_GT(shot.share(lower, Shot::white), 0.015) << size.x << ": BOWLING shows";
    EXPECT_GE(panel.y0, logo.y1) << size.x;
    EXPECT_GE(version.y0, logo.y1) << size.x;
  }
}

// The titles of the statistics, the settings and the leaderboard stand well below the top
// edge, on a navy backing of their own, not on the hall's ceiling beams.
TEST_F(ScreenShotTest, TitlesHaveRoomAndABacking) {
  const struct {
    Parda screen;
    const char* path;
    void (MainScript::*open)();
  } screens[] = {{Parda::Stats, "Canvas/A/Stats/Title", &MainScript::GoToStats},
                 {Parda::Settings, "Canvas/A/Settings/Title", &MainScript::GoToSettings},
                 {Parda::HighScores, "Canvas/A/HighScores/Title", &MainScript::GoToHighScores}};
  for (const auto& s : screens)
    for (const glm::ivec2 size : kSizes) {
      Box title, panel;
      std::vector<Box> rows;  // the settings' controls, top to bottom
      const std::string file = sized(std::string("title_") + std::to_string(static_cast<int>(s.screen)), size);
      ASSERT_TRUE(shoot(file, [&](MainScript& m) {
        if (m.CurrentScreen() == Parda::MainMenu) {
          (m.*s.open)();
          m.GameNameShow(false);
        }
        title = boxOf(s.path);
        if (s.screen == Parda::Settings) {
          const std::string group = "Canvas/A/Settings/Box/Groups/Group0/";
          panel = boxOf("Canvas/A/Settings/Box");
          rows.clear();
          for (const char* row : {"Caption", "SpinToggle1", "SpinToggle2", "Hint", "LaneBtn"}) rows.push_back(boxOf(group + row));
        }
        return m.CurrentScreen() == s.screen && m.MenusAtRest();
      }, 0.5, size, true)) << "no picture";
      // No row of the controls sits on the next, and the last stays on the panel.
      for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].y1, rows[i].y0) << file << ": row " << i;
      if (!rows.empty()) {
        EXPECT_LE(rows.back().y1, panel.y1) << file << ": the lane's row on the panel";
      }
      // The letters' band, from the first letter to the last.
      const Box band{200.0f, title.y0 + 22.0f, 340.0f, title.y1 - 22.0f};
      EXPECT_GE(title.y0, 30.0f) << file << ": room above the title";
      EXPECT_GT(shot.share(band, panelNavy), 0.3) << file << ": the backing behind the letters";
      EXPECT_GT(shot.share(band, Shot::white), 0.1) << file << ": the letters";
    }
}

// A player outside the top 25 sees the pinned row with the estimated rank and no medal over
// it, below whole rows: no row of the list is cut at the list's bottom edge.
TEST_F(ScreenShotTest, TheLeaderboardsPinnedRowSitsBelowWholeRows) {
  const std::string panel = "Canvas/A/HighScores/HighScoresParent/Panel/";
  for (const glm::ivec2 size : kSizes) {
    bool answering = false;
    Box area, rank;
    std::vector<Box> rows;
    ASSERT_TRUE(shoot(sized("leaderboard_out_place", size), [&](MainScript& m) {
      if (!answering) {
        auto* recorder = dynamic_cast<eng::HttpRecorder*>(eng::Http::backend());
        if (!recorder) return false;
        recorder->setResponder([](const eng::HttpRequest&) -> std::optional<eng::HttpRecorder::Reply> {
          std::string body;
          for (int i = 0; i < 25; ++i) body += "id" + std::to_string(i) + ",P" + std::to_string(i) + "," + std::to_string(500 - i) + "\n";
          return eng::HttpRecorder::Reply{200, body, ""};
        });
        answering = true;
        m.GoToHighScores();
        return false;
      }
      if (m.CurrentScreen() != Parda::HighScores || !m.MenusAtRest() || !eng::GameObject::Find(panel + "OutPlace")->activeSelf())
        return false;
      area = boxOf(panel + "ScrollArea");
      rank = boxOf(panel + "OutPlace/Row/Rank");
      rows.clear();
      for (int i = 0; i < 25; ++i) rows.push_back(boxOf(panel + "ScrollArea/Contents/Row" + std::to_string(i)));
      return true;
    }, 0.5, size)) << "no picture";
    const auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && b < 110; };
    EXPECT_LT(shot.share(rank, gold), 0.02) << size.x << ": a medal over the pinned rank";
    for (int i = 0; i < 25; ++i) {
      const Box& r = rows[static_cast<std::size_t>(i)];
      EXPECT_TRUE(r.y1 <= area.y1 + 1.0f || r.y0 >= area.y1 - 1.0f) << size.x << ": row " << i + 1 << " is cut";
    }
  }
}

// The STRIKE banner's confetti flies behind its word: where the word's picture is solid, no
// confetti colour shows, though confetti is all around it.
TEST_F(ScreenShotTest, ConfettiFliesBehindTheResultWord) {
  const eng::Image word = content::bannerTexture(static_cast<int>(TERM::STRIKE));
  for (const glm::ivec2 size : kSizes) {
    int stage = 0;
    Box banner;
    ASSERT_TRUE(shoot(sized("strike_confetti", size), [&](MainScript& m) {
      if (stage == 0) {
        m.saveData.playerNames[0] = "ANNA";
        m.SetScorecardNames();
        startTenPinAlone(m);
        stage = 1;
        return false;
      }
      if (m.CurrentScreen() != Parda::InGame || !m.MenusAtRest()) return false;
      if (stage == 1) {
        m.banner.termsScriptComp->Show(TERM::STRIKE, "");
        stage = 2;
        return false;
      }
      // Once the bounce has settled, the banner stands at its full size a second.
      banner = boxOf("Canvas/A/InGame/TermDisplayParent/TermDisplay");
      return std::abs(m.banner.termsScriptComp->transform().localScale.x - 1.0f) < 0.002f && ++stage > 6;
    }, 0.05, size)) << "no picture";
    ASSERT_GT(banner.x1, banner.x0);
    long solid = 0, covered = 0;
    const float k = static_cast<float>(shot.w) / 540.0f;
    for (int y = static_cast<int>(banner.y0 * k); y < static_cast<int>(banner.y1 * k); ++y)
      for (int x = static_cast<int>(banner.x0 * k); x < static_cast<int>(banner.x1 * k); ++x) {
        const int u = static_cast<int>((x / k - banner.x0) / (banner.x1 - banner.x0) * word.width);
        const int v = static_cast<int>((y / k - banner.y0) / (banner.y1 - banner.y0) * word.height);
        if (u < 0 || v < 0 || u >= word.width || v >= word.height || word.at(u, v)[3] < 250) continue;
        ++solid;
        const unsigned char* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.w + x) * 4];
        covered += confetti(p[0], p[1], p[2]);
      }
    ASSERT_GT(solid, 1000);
    const Box around{0.0f, banner.y0 - 150.0f, 540.0f, banner.y1 + 250.0f};
    EXPECT_GT(shot.share(around, confetti), 0.002) << size.x << ": confetti is flying";
    EXPECT_LT(static_cast<double>(covered) / solid, 0.001) << size.x << ": confetti over the word";
  }
}

// The game-over confetti falls behind the title and the three buttons.
TEST_F(ScreenShotTest, GameOverConfettiFallsBehindTheTitleAndButtons) {
  const std::string buttons = "Canvas/A/GameOver/ButtonsPlace/Buttons/";
  for (const glm::ivec2 size : kSizes) {
    int stage = 0;
    std::vector<Box> solid;
    ASSERT_TRUE(shoot(sized("game_over_confetti", size), [&](MainScript& m) {
      if (stage == 0) {
        startTenPinAlone(m);
        stage = 1;
        return false;
      }
      if (stage == 1 && m.CurrentScreen() == Parda::InGame) {
        m.GameCompleteEvent();
        stage = 2;
      }
      solid = {boxOf(buttons + "PlayAgainBtn").inset(10.0f), boxOf(buttons + "MainMenuBtn").inset(10.0f),
               boxOf(buttons + "StatsBtn").inset(10.0f)};
      return stage == 2 && m.CurrentScreen() == Parda::GameOver && m.MenusAtRest();
    }, 2.0, size)) << "no picture";
    EXPECT_GT(shot.share(confetti), 0.001) << size.x << ": confetti is falling";
    for (const Box& b : solid) EXPECT_LT(shot.share(b, confetti), 0.0005) << size.x << ": confetti over a button";
  }
}

// With the card down after a throw, its arrow stands beside the marquee, not on its sign.
TEST_F(ScreenShotTest, TheScorecardsArrowKeepsOffTheMarquee) {
  const auto sign = [](int r, int g, int b) { return r > 110 && g < 100 && b > 70; };
  for (const glm::ivec2 size : kSizes) {
    int stage = 0;
    Box arrow;
    ASSERT_TRUE(shoot(sized("scorecard_arrow", size), [&](MainScript& m) {
      if (stage == 0) {
        startTenPinAlone(m);
        stage = 1;
        return false;
      }
      if (m.CurrentScreen() != Parda::InGame || !m.MenusAtRest()) return false;
      if (stage == 1) {
        // A straight swipe up the middle of the screen.
        m.gesture.tapStartPos = {m.screenWidth / 2, m.screenHeight * 0.05f};
        m.gesture.tapEndPos = {m.screenWidth / 2, m.screenHeight * 0.45f};
        m.gesture.tapStartTime = 0.0f;
        m.gesture.tapEndTime = 0.3f;
        m.ThrowTheBall();
        stage = 2;
        return false;
      }
      arrow = boxOf("Canvas/A/InGame/ScorecardParent/Arrow");
      return m.ballReachedEnd() && m.hud.scorecardActive && m.hud.scorecardAnimValue < 0.005f;
    }, 0.05, size)) << "no picture";
    const Box around{arrow.x0 - 16.0f, arrow.y0, arrow.x1 + 16.0f, arrow.y1 + 16.0f};
    EXPECT_LT(shot.share(around, sign), 0.05) << size.x << ": the arrow on the marquee's sign";
  }
}
