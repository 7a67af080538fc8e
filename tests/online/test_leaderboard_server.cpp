// The leaderboard against the real service on loopback, on SQLite and on PostgreSQL; a server
// that holds its answer while the frames go on, and one that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "engine/ui/Image.h"
#include "online/OnlineFixture.h"
#include "platform/LoopbackServer.h"
#include "server/ServerFixture.h"

using zktest::StoreKind;

namespace {

// The search resumes one character past each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The parameter picks the store, so each TEST_P runs once for every kind named in
// INSTANTIATE_TEST_SUITE_P below. The plain TEST_F tests use OnlineTest directly and need no
// store.
class LeaderboardServerTest : public OnlineTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The same value goes into config.key in the test, so the game and the service work from one
    // key.
    setenv("ZIRKALO_SECRET_KEY", zktest::kTestKey, 1);
  }
  void TearDown() override {
    OnlineTest::TearDown();
    unsetenv("ZIRKALO_SECRET_KEY");
  }
  // Counts submissions from the service's own log, and only those answered with 200. A line may
  // appear a little after the client has its answer, so callers poll instead of reading once.
  int posts(const zktest::RunningService& svc) { return count(svc.log(), "POST /games/highscores/submit-score.php 200"); }
  // Only says that the loading sign is gone, which is also true after a failure; the test checks
  // ErrorText separately.
  bool fetched() { return board() && !shown(std::string(kTable) + "/LoadingRound"); }
};

}  // namespace

TEST_P(LeaderboardServerTest, FetchSubmitAndTheGreenRowAgainstTheRealService) {
  zktest::FreshStore fresh(GetParam());
  ZK_NEED_STORE(fresh);
  // The service is handed a reference to this store, so the store is declared first: locals are
  // destroyed in reverse order and the service goes before it.
  auto store = zkserver::openStore(fresh.address, 4);
  ASSERT_TRUE(store);
  zkserver::ServiceConfig config;
  config.key = zktest::kTestKey;
  // All 30 seeding posts come from one client in a quick burst, and each must get 200.
  config.submitsPerMinute = 0;
  zktest::RunningService svc(*store, config);
  auto client = svc.client();
  for (int i = 10; i < 40; ++i)  // 30 players: the 25th counts 15
    ASSERT_EQ(client.Post("/games/highscores/submit-score.php",
                          zktest::submission("s" + std::to_string(i), "S" + std::to_string(i), std::to_string(i)),
                          "application/x-www-form-urlencoded")->status, 200);
  // The request log is written after the answer goes out.
  const int seeded = 30;
  // Waits at most 500 x 10 ms = 5 s. Without it a late seeding line could be taken for a
  // submission by the game in the counts below.
  for (int i = 0; i < 500 && posts(svc) < seeded; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(posts(svc), seeded);

  useServer("http://127.0.0.1:" + std::to_string(svc.port));
  MainScript* m = startToMenu();
  ASSERT_TRUE(m);
  // Real time is needed here, as the answer comes over a real socket while headless frames can run
  // far faster than the clock.
  ASSERT_TRUE(runUntilReal([&] { return fetched(); }));
  EXPECT_FALSE(shown(std::string(kTable) + "/ErrorText"));
  EXPECT_EQ(board()->ovHighScoresMinScoreVal, 15);
  EXPECT_EQ(textAt(row(0) + "/Name"), "S39");
  // Rows count from 0 and scores run down from 39, so row 24 is the 25th place: 39 - 24 = 15.
  EXPECT_EQ(textAt(row(24) + "/Score"), "15");
  EXPECT_TRUE(shown(std::string(kTable) + "/OutPlace"));
  EXPECT_EQ(textAt(std::string(kTable) + "/OutPlace/Row/Rank/Text"), "207");  // 15 below: 15 x 12 + 27
  EXPECT_EQ(posts(svc), seeded) << "a fresh player's 0 strikes are not sent";

  board()->SubmitScore(15, "ANA");
  // The condition is never true, so this simply runs frames for the whole 0.3 s, giving a wrongly
  // sent score time to reach the log.
  runUntilReal([] { return false; }, 0.3);
  EXPECT_EQ(posts(svc), seeded) << "level with the 25th is not sent";
  // One above the minimum of 15. The 23 players with 17 to 39 and S16 stay ahead, so ANA becomes
  // the 25th and S15 drops out.
  board()->SubmitScore(16, "ANA");
  ASSERT_TRUE(runUntilReal([&] { return posts(svc) == seeded + 1; }));

  board()->GetScores();
  // The old table still satisfies fetched(), so the loading sign must be given a chance to appear
  // first. The result is not asserted, because a quick answer may hide the sign before it is seen.
  runUntilReal([&] { return shown(std::string(kTable) + "/LoadingRound"); }, 1.0);
  ASSERT_TRUE(runUntilReal([&] { return fetched(); }));
  // Level with S16, who reached 16 first: the last row.
  EXPECT_EQ(textAt(row(24) + "/Name"), "ANA");
  EXPECT_EQ(at(row(24))->GetComponent<eng::UIImage>()->color.g, 1.0f);
  EXPECT_TRUE(shown(row(24) + "/YouLabel"));
  EXPECT_FALSE(shown(std::string(kTable) + "/OutPlace"));
}

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardServerTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return std::string(storeKindName(info.param)); });

TEST_F(OnlineTest, AServerHoldingItsAnswerNeverStallsAFrameAndTheTimeOutShowsTheError) {
  LoopbackServer server;
  // Written by the test and read by the handler on a server thread, hence atomic.
  std::atomic<bool> release{false};
  server.routes().Get("/games/highscores/get-scores.php", [&](const httplib::Request&, httplib::Response& res) {
    // Holds the answer for up to 600 x 10 ms = 6 s, well past the client's 2.5 s time-out.
    for (int i = 0; i < 600 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.set_content(tableBody(40), "text/plain");
  });
  server.start();
  useServer(server.url());
  setenv("ZIRKALO_HTTP_TIMEOUT", "2.5", 1);
  MainScript* m = startToMenu();
  ASSERT_TRUE(m);
  m->GoToHighScores();
  const auto begin = std::chrono::steady_clock::now();
  double longest = 0.0;
  int frames = 0;
  bool spinnerAllAlong = true;
  // The 8 s limit only keeps a broken run from looping forever; the ErrorText check after the loop
  // then fails.
  while (!shown(std::string(kTable) + "/ErrorText") && std::chrono::steady_clock::now() - begin < std::chrono::seconds(8)) {
    spinnerAllAlong = spinnerAllAlong && shown(std::string(kTable) + "/LoadingRound");
    const auto t0 = std::chrono::steady_clock::now();
    // Only the frame itself is timed, so the checks around it do not add to the longest one.
    zk::headlessFrame();
    longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    ++frames;
  }
  // Lets the handler return now instead of sleeping out the rest of its 6 s.
  release = true;
  const double held = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_TRUE(shown(std::string(kTable) + "/ErrorText"));
  EXPECT_FALSE(shown(std::string(kTable) + "/LoadingRound"));
  EXPECT_TRUE(spinnerAllAlong);
  EXPECT_GT(held, 2.0);
  EXPECT_LT(held, 6.0) << "the time-out, not the server, ended the wait";
  // At 16 ms a frame, 2.5 s makes about 156 frames.
  EXPECT_GT(frames, 100);
  // A frame lasts 16 ms; one that waited on the server would last the whole hold.
  EXPECT_LT(longest, 0.25);
  EXPECT_EQ(m->curScreen, Parda::HighScores);
}

TEST_F(OnlineTest, AServerThatIsDownShowsTheErrorText) {
  // A server is started just to learn a free port and is gone at the end of the block, so nothing
  // listens there when the game connects.
  int closedPort = 0;
  {
    LoopbackServer gone;
    gone.start();
    closedPort = gone.port();
  }
  useServer("http://127.0.0.1:" + std::to_string(closedPort));
  ASSERT_TRUE(startToMenu());
  ASSERT_TRUE(runUntilReal([&] { return shown(std::string(kTable) + "/ErrorText"); }));
  EXPECT_FALSE(shown(std::string(kTable) + "/ScrollArea"));
  EXPECT_TRUE(board()->ovHighScoresGetError);
}
