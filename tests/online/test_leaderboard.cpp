// The leaderboard against the recording twin: the table's rows and medals, the player's row and
// its marker, the out-place row and its rank, the error state, the submission rule, the install
// token and the names drawn as plain text.
#include <gtest/gtest.h>

#include "Scripts/game/Config.h"
#include "engine/platform/DataFolder.h"
#include "engine/text/Utf8.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "online/OnlineFixture.h"

using eng::HttpRecorder;
using eng::HttpRequest;

namespace {

// Shared ground for the tests that need a running game. The responder reads fetchBody and
// fetchFails through `this` whenever a request is answered, so a test changes what the server says
// by setting the field and calling fetchAgain(); no new responder is needed.
class LeaderboardTest : public OnlineTest {
 protected:
  // Starts the game with the twin answering fetches with `body` and submissions with "OK".
  MainScript* startWith(std::string body) {
    fetchBody = std::move(body);
    start();
    // Set after start(), because recorder() looks up the backend the game started with.
    recorder()->setResponder([this](const HttpRequest& r) -> std::optional<HttpRecorder::Reply> {
      if (r.method() == HttpRequest::Method::PostForm) return HttpRecorder::Reply{200, "OK", ""};
      // A status of 0 with an error text stands for a connection that failed, as opposed to a
      // server that answered with an error.
      if (fetchFails) return HttpRecorder::Reply{0, "", "could not connect"};
      return HttpRecorder::Reply{200, fetchBody, ""};
    });
    // controller() may still be null in the first frames, hence the check. Waiting for
    // btnAnimValue to reach zero as well keeps tests from acting while the buttons are still
    // moving.
    EXPECT_TRUE(runUntil([&] {
      auto* m = controller();
      return m && m->levelLoadingDone && MainScript::btnAnimValue == 0.0f;
    }));
    return controller();
  }
  // Filters the whole record on each call, so the counts add up over a test: a second submission
  // makes the size 2, not 1.
  std::vector<eng::HttpRequestPtr> posts() {
    std::vector<eng::HttpRequestPtr> out;
    for (auto& r : recorder()->sent())
      if (r->method() == HttpRequest::Method::PostForm) out.push_back(r);
    return out;
  }
  // The "<missing>" answer tells a field that was never sent from one sent empty.
  std::string field(const eng::HttpRequestPtr& r, const std::string& name) {
    for (auto& [k, v] : r->form())
      if (k == name) return v;
    return "<missing>";
  }
  // The wait ends when the loading sign goes off or the game clock has moved on two seconds. The
  // outcome is not returned, so a fetch that hangs shows up in the checks that follow.
  void fetchAgain() {
    board()->GetScores();
    runUntil([&] { return !shown(std::string(kTable) + "/LoadingRound"); }, eng::Time::time + 2.0);
  }
  std::string fetchBody;
  // Must be set before startWith() if the fetch made during start-up is to fail too.
  bool fetchFails = false;
};

}  // namespace

// Calls the parser directly, with no game running.
TEST(HighScoresBody, TwentyFiveLinesOfThreeFieldsAndAnIntegerLastCount) {
  // Counts run from 40 down to 40 - 24 = 16.
  const std::string good = tableBody(40);
  // Cutting at good.find('\n') + 1 drops the first row, leaving 24; putting one row in front makes
  // 25 again, so only the field under test differs. Cutting at rfind(',') + 1 removes just the
  // last count. Blank lines are accepted around the table but not between its rows.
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
  // The first answer is empty because the table needs the player's own ID, which is read once the
  // game is up.
  startWith("");
  fetchBody = tableBody(60, MainScript::ovPSID);
  fetchAgain();
  // With an empty ID tableBody() would fall back to "p3", and the checks on the player's row would
  // fail for a misleading reason.
  ASSERT_FALSE(MainScript::ovPSID.empty());
  for (int i = 0; i < 25; ++i) {
    const std::string r = row(i);
    EXPECT_EQ(at(r + "/Rank/Medal") != nullptr, i < 3) << i;
    EXPECT_EQ(at(r + "/Rank/Medal/Particle") != nullptr, i == 0) << i;
    if (i >= 3) {
      EXPECT_EQ(textAt(r + "/Rank/Text"), std::to_string(i + 1));
    }
    EXPECT_EQ(textAt(r + "/Score"), std::to_string(60 - i));
    // The player's row is more opaque, about 0.471 against 0.353, a gap far wider than the
    // tolerance.
    const float alpha = at(r)->GetComponent<eng::UIImage>()->color.a;
    EXPECT_NEAR(alpha, i == 3 ? 120.0f / 255.0f : 90.0f / 255.0f, 1e-4) << i;
  }
  // Medal sprites count from zero, like the rows: second place is medal1.
  EXPECT_EQ(at(row(1) + "/Rank/Medal")->GetComponent<eng::UIImage>()->sprite, "medal1");
  EXPECT_EQ(at(row(3))->GetComponent<eng::UIImage>()->color.g, 1.0f);
  EXPECT_TRUE(shown(row(3) + "/YouLabel"));
  EXPECT_FALSE(shown(std::string(kTable) + "/OutPlace"));
  EXPECT_FALSE(shown(std::string(kTable) + "/ErrorText"));
}

// Above the 25th count, the rank is one more than the number of fetched rows at or above the
// player's: for 17, rows 40 down to 17 are 24, giving 25. From 16 down the rank is an estimate: 27
// at 16 and 51 at 14, so 24 places for two strikes.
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
  // The rows are p0 to p24, none of them the player's, so the out-place row shows even for counts
  // that would earn a place in the table.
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
  // A good answer after two bad ones must clear the error and bring the rows back.
  fetchBody = good + "\n\n \n";
  fetchAgain();
  EXPECT_FALSE(shown(std::string(kTable) + "/ErrorText"));
  EXPECT_TRUE(shown(std::string(kTable) + "/ScrollArea"));
}

TEST_F(LeaderboardTest, OnlyACountAboveThe25thIsSubmittedAndAnEmptyNameIsPlayer) {
  startWith(tableBody(40));
  EXPECT_TRUE(posts().empty()) << "a fresh player's 0 strikes do not beat 16";
  board()->SubmitScore(16, "");
  // The frames give a submission time to go out; without them an empty list would prove nothing.
  runFor(0.2);
  EXPECT_TRUE(posts().empty()) << "level with the 25th row is not enough";
  board()->SubmitScore(17, "");
  runFor(0.2);
  ASSERT_EQ(posts().size(), 1u);
  const eng::HttpRequestPtr p = posts()[0];
  EXPECT_EQ(p->url(), Config::LEADERBOARD_URL() + "/games/highscores/submit-score.php");
  // Comparing the whole list pins the order of the fields and rules out extra ones, which looking
  // each up by name would not.
  std::vector<std::string> names;
  for (auto& [k, v] : p->form()) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"secretKey", "playerName", "gameScore", "gameId", "uid", "pl", "installToken"}));
  EXPECT_EQ(field(p, "secretKey"), Config::SECRET_KEY());
  EXPECT_EQ(field(p, "playerName"), "Player");
  EXPECT_EQ(field(p, "gameScore"), "17");
  EXPECT_EQ(field(p, "gameId"), "29");
  EXPECT_EQ(field(p, "uid"), MainScript::ovPSID);
  EXPECT_EQ(field(p, "pl"), "2");
}

// The install token is made once, kept beside the save for the owner alone, sent with every
// submission and never logged; the server's answer is logged as its length and escaped start.
TEST_F(LeaderboardTest, SubmissionsCarryTheInstallsTokenWhichIsNeverLogged) {
  // Captures from before the start, so a token written to the log while the game loads would be
  // caught as well.
  eng::LogCapture log;
  startWith(tableBody(40));
  recorder()->setResponder([](const HttpRequest& r) -> std::optional<HttpRecorder::Reply> {
    if (r.method() == HttpRequest::Method::PostForm) return HttpRecorder::Reply{200, "OK\n\x1b[31mFORGED LINE\n", ""};
    return std::nullopt;
  });
  // Both are submitted before another frame runs, and must still carry the same token.
  board()->SubmitScore(17, "ANA");
  board()->SubmitScore(18, "ANA");
  runFor(0.2);
  ASSERT_EQ(posts().size(), 2u);
  const std::string token = field(posts()[0], "installToken");
  EXPECT_EQ(token.size(), 32u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
  EXPECT_EQ(field(posts()[1], "installToken"), token);
  const std::string path = (dataDir / "install-token").string();
  // The newline belongs to the file only; the token sent does not include it.
  EXPECT_EQ(eng::readFile(path), token + "\n");
  const auto perms = std::filesystem::status(path).permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
  EXPECT_EQ(log.text().find(token), std::string::npos);
  // The 20 bytes are counted before escaping: "OK" and a newline 3, the escape character 1, "[31m"
  // 4, "FORGED LINE" 11 and the last newline 1.
  EXPECT_TRUE(log.contains("the server answered 20 bytes \"OK\\x0a\\x1b[31mFORGED LINE\\x0a\"")) << log.text();
  // A raw newline from the server would let its text pass for a log line of its own.
  EXPECT_FALSE(log.contains("\nFORGED"));
}

// A token file that holds no token is not written over (it may be the one the server bound
// this ID to); the scores go without one.
TEST_F(LeaderboardTest, AnUnreadableTokenFileIsKeptAndScoresGoWithoutIt) {
  // The folder and file must exist before the start, so that the game finds this file instead of
  // making a token.
  std::filesystem::create_directories(dataDir);
  const std::string path = (dataDir / "install-token").string();
  eng::writeFileAtomically(path, "not a token\n");
  eng::LogCapture log;
  startWith(tableBody(40));
  board()->SubmitScore(17, "ANA");
  runFor(0.2);
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(field(posts()[0], "installToken"), "<missing>");
  EXPECT_EQ(eng::readFile(path), "not a token\n");
  EXPECT_TRUE(log.contains("install token file")) << log.text();
}

// Names are drawn as typed, whatever the server sends: tags stay text, and a letter the font
// lacks shows as a stand-in rather than a blank.
TEST_F(LeaderboardTest, NamesAreDrawnAsPlainTextWithAStandInForLettersTheFontLacks) {
  std::string body;
  body += "ID1,<size=80><color=#FF0000FF>HUGE</color></size>,30\n";
  // Two letters of three bytes each, U+5F20 and U+4F1F, then " LI": 9 bytes but 5 code points, the
  // size checked below.
  body += "ID2,\xE5\xBC\xA0\xE4\xBC\x9F LI,29\n";
  // Starts at 2 to bring the table to exactly 25 rows; any other number would be refused.
  for (int i = 2; i < 25; ++i) body += "P" + std::to_string(i) + ",N" + std::to_string(i) + ",5\n";
  startWith(body);
  auto* row0 = at(std::string(kTable) + "/ScrollArea/Contents/Row0/Name")->GetComponent<eng::Text>();
  auto* row1 = at(std::string(kTable) + "/ScrollArea/Contents/Row1/Name")->GetComponent<eng::Text>();
  EXPECT_EQ(row0->text, "<size=80><color=#FF0000FF>HUGE</color></size>");
  EXPECT_FALSE(row0->richText);
  EXPECT_EQ(row0->plainText(), row0->text);
  const std::u32string shown = eng::decodeUtf8(row1->text);
  ASSERT_EQ(shown.size(), 5u);
  const eng::Font& font = row1->font();
  // The expected letter depends on the font loaded, so the test holds whether or not it has these
  // glyphs or the replacement character.
  const char32_t standIn = font.hasGlyph(eng::kReplacementChar) ? eng::kReplacementChar : U'?';
  for (char32_t cjk : {U'\u5F20', U'\u4F1F'}) {
    const char32_t drawn = shown[cjk == U'\u5F20' ? 0 : 1];
    EXPECT_EQ(drawn, font.hasGlyph(cjk) ? cjk : standIn);
    EXPECT_TRUE(font.hasGlyph(drawn));
  }
  EXPECT_EQ(shown.substr(2), U" LI");
}

// With no 25th count known the bar is zero, and it must still be beaten: 0 is held back, 1 goes
// out.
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
  // No answer leaves the request pending, which keeps the loading state on show for the checks
  // below.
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
  // 20 beats the 25th row's 16, so the finished game has something to submit.
  m->saveData.tpTotalStrikes = 20;
  m->saveData.playerNames[0] = "ZED";
  m->GameCompleteEvent();
  runFor(0.2);
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(field(posts()[0], "gameScore"), "20");
  EXPECT_EQ(field(posts()[0], "playerName"), "ZED");
  // The one extra request is the submission itself.
  EXPECT_EQ(recorder()->sent().size(), fetches + 1) << "the table on screen is not fetched again";
  const auto save = eng::readFile((dataDir / "save.dat").string());
  ASSERT_TRUE(save);
  EXPECT_EQ(save->find(Config::SECRET_KEY()), std::string::npos);
}

// A save that cannot be opened leaves the launch with a stand-in player ID: a finished game
// posts nothing rather than start a stray row under it.
TEST_F(LeaderboardTest, ALaunchThatCannotOpenItsSavePostsNoScore) {
  // A folder in the save's place makes reading it fail whatever the user's permissions.
  std::filesystem::create_directories(dataDir / "save.dat");  // there, but no file to read
  MainScript* m = startWith(tableBody(40));
  // The same count is posted in the test above, so an empty list here comes from the unopened save
  // and not from the submission rule.
  m->saveData.tpTotalStrikes = 20;
  m->GameCompleteEvent();
  runFor(0.2);
  EXPECT_TRUE(posts().empty());
}
