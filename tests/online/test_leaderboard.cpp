// The leaderboard against the recording twin: the table's rows and medals, the player's row and
// its marker, the out-place row and its rank, the error state and the submission rule.
#include <gtest/gtest.h>

#include "Scripts/game/Config.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "online/OnlineFixture.h"

using eng::HttpRecorder;
using eng::HttpRequest;

namespace {

class LeaderboardTest : public OnlineTest {
 protected:
  // Starts the game with the twin answering fetches with `body` and submissions with "OK".
  MainScript* startWith(std::string body) {
    fetchBody = std::move(body);
    start();
    recorder()->setResponder([this](const HttpRequest& r) -> std::optional<HttpRecorder::Reply> {
      if (r.method() == HttpRequest::Method::PostForm) return HttpRecorder::Reply{200, "OK", ""};
      if (fetchFails) return HttpRecorder::Reply{0, "", "could not connect"};
      return HttpRecorder::Reply{200, fetchBody, ""};
    });
    EXPECT_TRUE(runUntil([&] {
      auto* m = controller();
      return m && m->levelLoadingDone && MainScript::btnAnimValue == 0.0f;
    }));
    return controller();
  }
  std::vector<eng::HttpRequestPtr> posts() {
    std::vector<eng::HttpRequestPtr> out;
    for (auto& r : recorder()->sent())
      if (r->method() == HttpRequest::Method::PostForm) out.push_back(r);
    return out;
  }
  std::string field(const eng::HttpRequestPtr& r, const std::string& name) {
    for (auto& [k, v] : r->form())
      if (k == name) return v;
    return "<missing>";
  }
  void fetchAgain() {
    board()->GetScores();
    runUntil([&] { return !shown(std::string(kTable) + "/LoadingRound"); }, eng::Time::time + 2.0);
  }
  std::string fetchBody;
  bool fetchFails = false;
};

}  // namespace

TEST(HighScoresBody, TwentyFiveLinesOfThreeFieldsAndAnIntegerLastCount) {
  const std::string good = tableBody(40);
  struct Case {
    const char* name;
    std::string body;
    bool accepted;
  } cases[] = {
      {"25 lines", good, true},
      {"trailing blank lines and spaces", "  \n" + good + "\n\n  \n", true},
      {"extra fields", "a,b,1,x,y\n" + good.substr(good.find('\n') + 1), true},
      {"24 lines", good.substr(good.find('\n') + 1), false},
      {"26 lines", "x,y,99\n" + good, false},
      {"blank line inside", good.substr(0, good.find('\n') + 1) + "\n" + good.substr(good.find('\n') + 1), false},
      {"two fields", "a,b\n" + good.substr(good.find('\n') + 1), false},
      {"25th count not a number", good.substr(0, good.rfind(',') + 1) + "many\n", false},
      {"25th count too large", good.substr(0, good.rfind(',') + 1) + "99999999999\n", false},
      {"empty", " \n\t", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHighScores(c.body).has_value(), c.accepted) << c.name;
  const auto table = ParseHighScores(good);
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[0], (std::array<std::string, 3>{"p0", "NAME0", "40"}));
  EXPECT_EQ((*table)[24][2], "16");
}

TEST_F(LeaderboardTest, RowsShowMedalsThenRanksAndThePlayersRowIsGreenWithTheMarker) {
  startWith("");
  fetchBody = tableBody(60, MainScript::ovPSID);
  fetchAgain();
  ASSERT_FALSE(MainScript::ovPSID.empty());
  for (int i = 0; i < 25; ++i) {
    const std::string r = row(i);
    EXPECT_EQ(at(r + "/Rank/Medal") != nullptr, i < 3) << i;
    EXPECT_EQ(at(r + "/Rank/Medal/Particle") != nullptr, i == 0) << i;
    if (i >= 3) {
      EXPECT_EQ(textAt(r + "/Rank/Text"), std::to_string(i + 1));
    }
    EXPECT_EQ(textAt(r + "/Score"), std::to_string(60 - i));
    const float alpha = at(r)->GetComponent<eng::UIImage>()->color.a;
    EXPECT_NEAR(alpha, i == 3 ? 120.0f / 255.0f : 90.0f / 255.0f, 1e-4) << i;
  }
  EXPECT_EQ(at(row(1) + "/Rank/Medal")->GetComponent<eng::UIImage>()->sprite, "medal1");
  EXPECT_EQ(at(row(3))->GetComponent<eng::UIImage>()->color.g, 1.0f);
  EXPECT_TRUE(shown(row(3) + "/YouLabel"));
  EXPECT_FALSE(shown(std::string(kTable) + "/OutPlace"));
  EXPECT_FALSE(shown(std::string(kTable) + "/ErrorText"));
}

TEST_F(LeaderboardTest, APlayerOutsideTheTableGetsTheOutPlaceRowWithAnEstimatedRank) {
  startWith(tableBody(40));  // the 25th row counts 16
  struct Case {
    int count;
    const char* rank;
  } cases[] = {
      {14, "51"},  // 2 strikes below the 25th
      {16, "27"},  // level with it
      {17, "25"},  // above it, not stored yet: its place among the rows fetched
      {41, "1"},   // above everyone: never zero or below
      {40, "2"},   // level with the first: after it
  };
  for (const Case& c : cases) {
    board()->scoreToSubmit = c.count;
    board()->RefreshHighScoresGui();
    EXPECT_EQ(textAt(std::string(kTable) + "/OutPlace/Row/Rank/Text"), c.rank) << c.count;
    EXPECT_TRUE(shown(std::string(kTable) + "/OutPlace"));
    EXPECT_EQ(textAt(std::string(kTable) + "/OutPlace/Row/Name"), "Player");
    EXPECT_EQ(textAt(std::string(kTable) + "/OutPlace/Row/Score"), std::to_string(c.count));
  }
}

TEST_F(LeaderboardTest, A24Or26LineAnswerShowsTheErrorAndKeepsTheLastGoodMinimum) {
  const std::string good = tableBody(40);
  startWith(good);
  EXPECT_EQ(board()->ovHighScoresMinScoreVal, 16);
  for (const std::string& bad : {good.substr(good.find('\n') + 1), "x,y,99\n" + good}) {
    fetchBody = bad;
    fetchAgain();
    EXPECT_TRUE(shown(std::string(kTable) + "/ErrorText"));
    EXPECT_FALSE(shown(std::string(kTable) + "/ScrollArea"));
    EXPECT_FALSE(shown(std::string(kTable) + "/OutPlace"));
    EXPECT_FALSE(shown(std::string(kTable) + "/LoadingRound"));
    EXPECT_EQ(board()->ovHighScoresMinScoreVal, 16);
  }
  fetchBody = good + "\n\n \n";
  fetchAgain();
  EXPECT_FALSE(shown(std::string(kTable) + "/ErrorText"));
  EXPECT_TRUE(shown(std::string(kTable) + "/ScrollArea"));
}

TEST_F(LeaderboardTest, OnlyACountAboveThe25thIsSubmittedAndAnEmptyNameIsPlayer) {
  startWith(tableBody(40));
  EXPECT_TRUE(posts().empty()) << "a fresh player's 0 strikes do not beat 16";
  board()->SubmitScore(16, "");
  runFor(0.2);
  EXPECT_TRUE(posts().empty()) << "level with the 25th row is not enough";
  board()->SubmitScore(17, "");
  runFor(0.2);
  ASSERT_EQ(posts().size(), 1u);
  const eng::HttpRequestPtr p = posts()[0];
  EXPECT_EQ(p->url(), Config::LEADERBOARD_URL() + "/games/highscores/submit-score.php");
  std::vector<std::string> names;
  for (auto& [k, v] : p->form()) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"secretKey", "playerName", "gameScore", "gameId", "uid", "pl"}));
  EXPECT_EQ(field(p, "secretKey"), Config::SECRET_KEY());
  EXPECT_EQ(field(p, "playerName"), "Player");
  EXPECT_EQ(field(p, "gameScore"), "17");
  EXPECT_EQ(field(p, "gameId"), "29");
  EXPECT_EQ(field(p, "uid"), MainScript::ovPSID);
  EXPECT_EQ(field(p, "pl"), "2");
}

TEST_F(LeaderboardTest, BeforeAnyGoodFetchAnyCountAboveZeroIsSubmitted) {
  fetchFails = true;
  startWith("");
  EXPECT_TRUE(shown(std::string(kTable) + "/ErrorText"));
  board()->SubmitScore(0, "ANA");
  runFor(0.2);
  EXPECT_TRUE(posts().empty());
  board()->SubmitScore(1, "ANA");
  runFor(0.2);
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(field(posts()[0], "playerName"), "ANA");
}

TEST_F(LeaderboardTest, TheLeaderboardButtonOpensTheScreenAndFetchesAnew) {
  MainScript* m = startWith(tableBody(40));
  const std::size_t before = recorder()->sent().size();
  recorder()->setResponder([](const HttpRequest&) { return std::nullopt; });  // a slow server
  at("Canvas/A/MainMenu/HighScoresBtn")->GetComponent<eng::Button>()->onClick.invoke();
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::HighScores);
  EXPECT_EQ(m->gameNameTargetPos, 1.0f);
  EXPECT_FALSE(shown("Canvas/A/MainMenu/HighScoresBtn/Badge"));
  EXPECT_EQ(recorder()->sent().size(), before + 1);
  EXPECT_TRUE(shown(std::string(kTable) + "/LoadingRound"));
  EXPECT_FALSE(shown(std::string(kTable) + "/ScrollArea"));
  pressBack();
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::MainMenu);
}

TEST_F(LeaderboardTest, AFinishedGameSubmitsTheLifetimeStrikesWithoutRefetchingOrSavingTheKey) {
  MainScript* m = startWith(tableBody(40));
  const std::size_t fetches = recorder()->sent().size();
  m->saveData.tpTotalStrikes = 20;
  m->saveData.playerNames[0] = "ZED";
  m->GameCompleteEvent();
  runFor(0.2);
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(field(posts()[0], "gameScore"), "20");
  EXPECT_EQ(field(posts()[0], "playerName"), "ZED");
  EXPECT_EQ(recorder()->sent().size(), fetches + 1) << "the table on screen is not fetched again";
  const auto save = eng::readFile((dataDir / "save.dat").string());
  ASSERT_TRUE(save);
  EXPECT_EQ(save->find(Config::SECRET_KEY()), std::string::npos);
}
