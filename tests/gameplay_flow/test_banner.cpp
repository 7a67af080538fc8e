// The result banner on the lane: which term each throw earns, the springy bounce on its
// repeating calls, the shrink that hides it, and a new banner replacing one in flight; the
// throw-closing rules for the "Tombu" name and the console's cheat.
#include "FlowFixture.h"
#include "Scripts/play/TermScript.h"
#include "engine/ui/Image.h"

using namespace eng;

namespace {
const char* kBanner = "Canvas/A/InGame/TermDisplayParent/TermDisplay";
}

TEST_F(FlowTest, ThrowsEarnTheirTerms) {
  MainScript* m = toLane();
  // Strikes in frames 1 to 5, then a miss, a spare and a new run.
  for (int i = 0; i < 5; ++i) book(m, 10);
  book(m, 7);
  book(m, 10, 3);
  book(m, 10);
  book(m, 0);
  m->enteredGutterballTrigger = true;
  book(m, 0);  // a gutter ball on the second ball
  m->enteredGutterballTrigger = false;
  book(m, 1);
  book(m, 3, 2);
  const std::vector<std::string> expected{"STRIKE", "DOUBLE", "TURKEY", "FOUR", "FIVE", "7 PINS", "SPARE",
                                          "STRIKE", "0 PIN",  "GUTTERBALL", "1 PIN", "2 PINS"};
  ASSERT_EQ(m->throwLog.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(m->throwLog[i].banner, expected[i]) << i;
  EXPECT_EQ(m->eachShotScoreString[0][10], "7");
  EXPECT_EQ(m->eachShotScoreString[0][11], "/");
}

TEST_F(FlowTest, TheBannerBouncesInRestsAndShrinksAway) {
  toLane();
  TermScript* banner = GameObject::Find(kBanner)->GetComponent<TermScript>();
  ASSERT_NE(banner, nullptr);
  banner->Show(TERM::STRIKE, "");
  EXPECT_TRUE(shown(kBanner));
  EXPECT_EQ(GameObject::Find(kBanner)->GetComponent<UIImage>()->sprite, "banner2");
  EXPECT_EQ(banner->transform().localScale.x, 0.0f);
  // Four bounce steps: 0.406, 0.8056, 1.0808, then the overshoot to about 1.33.
  for (int i = 0; i < 4; ++i) banner->BounceInvoke();
  EXPECT_NEAR(banner->bounceActualSize, 1.33f, 0.01f);
  banner->Show(TERM::NONE, "TIME'S UP");
  EXPECT_EQ(banner->transform().localScale.x, 0.0f) << "a new banner restarts from nothing";
  EXPECT_FALSE(GameObject::Find(kBanner)->GetComponent<UIImage>()->enabled());
  EXPECT_EQ(text(std::string(kBanner) + "/TermText")->text, "TIME'S UP");
  double peak = 0.0;
  const bool hidden = runUntil(
      [&] {
        peak = std::max(peak, static_cast<double>(banner->bounceActualSize));
        return !shown(kBanner);
      },
      Time::time + 5.0);
  EXPECT_TRUE(hidden);
  EXPECT_GT(peak, 1.3);
  EXPECT_FALSE(banner->IsInvoking("BounceInvoke"));
  EXPECT_FALSE(banner->IsInvoking("ZoomOutInvoke"));
  EXPECT_EQ(banner->transform().localScale.x, 0.0f);
}

TEST_F(FlowTest, TombuKnocksEveryRackDownAndTheCheatEndsWithRandomTotals) {
  MainScript* m = toLane();
  m->saveData.playerNames[0] = "Tombu";
  for (int i = 0; i < 12; ++i) book(m, 2);
  EXPECT_TRUE(m->bGameComplete);
  EXPECT_EQ(m->runningTotalScoreArray[0][9], 300);

  m->StartNewGame();
  m->saveData.playerNames[0] = "ANNA";
  m->playerCount = 2;
  m->bChotOn = true;
  book(m, 3);
  book(m, 3);  // player 1's first frame is scored
  EXPECT_FALSE(m->bGameComplete) << "player 2 has no scored frame yet";
  book(m, 4);
  book(m, 4);
  EXPECT_TRUE(m->bGameComplete);
  for (int p = 0; p < 2; ++p) {
    EXPECT_GE(m->runningTotalScoreArray[p][9], 0);
    EXPECT_LT(m->runningTotalScoreArray[p][9], 250);
  }
}

TEST(FlowFormat, TimesReadAsTheScreensShowThem) {
  const std::vector<std::pair<int, std::string>> stats{
      {0, "- -"}, {-5, "- -"}, {59, "59s"}, {125, "2m 5s"}, {3599, "59m 59s"}, {3600, "1h "}, {3661, "1h 1m 1s"}, {7260, "2h 1m "}};
  for (const auto& [t, s] : stats) EXPECT_EQ(MainScript::FormatTime(t), s) << t;
  const std::vector<std::pair<int, std::string>> clock{{120, "2m "}, {75, "1m 15s"}, {59, "59s"}, {0, "0s"}, {-3, "0s"}};
  for (const auto& [t, s] : clock) EXPECT_EQ(MainScript::FormatInGameTime(t), s) << t;
}
