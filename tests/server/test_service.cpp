// The service over real HTTP on loopback, on both stores: the fetch and its padding, one row
// per player with its highest count, the ranking, every refusal's status, the rate limits per
// address and per player, the board's rules (rises, names, install tokens), and the
// promotion's record and pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"

using namespace zktest;
using zkserver::ServiceConfig;

namespace {

// The tests take 29 as the known game: the refusal cases send 28 and 30 and expect 404 for both.
const char* kFetch = "/games/highscores/get-scores.php?id=29";
const char* kSubmit = "/games/highscores/submit-score.php";
const char* kFormType = "application/x-www-form-urlencoded";

// Runs its tests once per store kind. A test must call start() before post() or fetch(), since
// service_ stays null until then; SetUp leaves that to the test so that it can choose its own
// configuration.
class ServiceTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    fresh_ = std::make_unique<FreshStore>(GetParam());
    ZK_NEED_STORE(*fresh_);
    store_ = zkserver::openStore(fresh_->address, 4);
  }

  // The rate limit is off unless a test sets one: every request here comes from 127.0.0.1.
  void start(ServiceConfig config = {kTestKey, "", 0}) {
    // The positional values are the key, the promotion folder and the submissions per minute, in
    // the order that FetchesShareATableThatALocalSubmissionRefreshes spells out by name.
    service_ = std::make_unique<RunningService>(*store_, std::move(config));
  }

  // Answers -1 when no response came back, a value no HTTP status has, so a transport failure
  // fails the caller's comparison instead of passing for a refusal.
  int post(const std::string& body, const char* type = kFormType) {
    auto res = service_->client().Post(kSubmit, body, type);
    return res ? res->status : -1;
  }

  // Goes through the real fetch address rather than store_, so ranking, padding and table sharing
  // are part of what the callers compare.
  std::vector<std::string> fetch() {
    auto res = service_->client().Get(kFetch);
    EXPECT_TRUE(res && res->status == 200);
    return res ? tableLines(res->body) : std::vector<std::string>{};
  }

  // Members are destroyed in reverse order: the service stops first, then the store it works on
  // closes, and last goes the fresh store behind the address. Keep this order when adding members.
  std::unique_ptr<FreshStore> fresh_;
  std::unique_ptr<zkserver::Store> store_;
  std::unique_ptr<RunningService> service_;
};

TEST_P(ServiceTest, EmptyBoardAnswers25PaddingRows) {
  start();
  auto res = service_->client().Get(kFetch);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // Compares the start of the header, so a charset after the type is accepted.
  EXPECT_TRUE(res->get_header_value("Content-Type").starts_with("text/plain"));
  const auto lines = tableLines(res->body);
  ASSERT_EQ(lines.size(), 25u);
  for (const auto& line : lines) EXPECT_EQ(line, "-,-,0");
}

// A name changes only with a rise of the count: whoever learns a player's ID cannot rename him
// by posting a count of 0 for it.
TEST_P(ServiceTest, OneRowPerPlayerWithItsHighestCountAndTheNameOfItsLastRise) {
  start();
  EXPECT_EQ(post(submission("ABCDEFGHK1", "BOB", "12")), 200);
  EXPECT_EQ(post(submission("ABCDEFGHK1", "ROBERT", "3")), 200);
  EXPECT_EQ(post(submission("ABCDEFGHK1", "HACKED", "0")), 200);
  EXPECT_EQ(post(submission("ABCDEFGHK1", "HACKED", "12")), 200);
  auto lines = fetch();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "ABCDEFGHK1,BOB,12");
  EXPECT_EQ(lines[1], "-,-,0");

  EXPECT_EQ(post(submission("ABCDEFGHK1", "ROBERT", "20")), 200);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(post(submission("ABCDEFGHK1", "ROBERT", "20")), 200);
  EXPECT_EQ(fetch()[0], "ABCDEFGHK1,ROBERT,20");
  EXPECT_EQ(store_->playerCount(), 1);
}

// A new player may start at one game's worth at most, and a count rises by that at most
// until time enough for more throws has passed since its last rise.
TEST_P(ServiceTest, ACountRisesByNoMoreThanOneGameCanAdd) {
  start();
  EXPECT_EQ(post(submission("JUMPER", "JUMP", "2147483647")), 422);
  EXPECT_EQ(post(submission("JUMPER", "JUMP", "242")), 422);
  EXPECT_EQ(post(submission("JUMPER", "JUMP", "241")), 200);
  EXPECT_EQ(post(submission("JUMPER", "JUMP", "483")), 422);
  EXPECT_EQ(post(submission("JUMPER", "JUMP", "482")), 200);
  EXPECT_EQ(post(submission("JUMPER", "JUMP", "2147483647")), 422);
  EXPECT_EQ(fetch()[0], "JUMPER,JUMP,482");
  EXPECT_NE(service_->log().find("422 73 error: gameScore rose by more"), std::string::npos) << service_->log();
}

// An ID first sent with an install token takes only submissions with that token; an ID first
// sent without one (an older game) keeps working with or without.
TEST_P(ServiceTest, AnIdFirstSentWithATokenIsBoundToItsInstall) {
  start();
  const std::string mine = "&installToken=A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6";
  const std::string other = "&installToken=Z1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6";
  EXPECT_EQ(post(submission("BOUND", "OWNER", "10") + mine), 200);
  EXPECT_EQ(post(submission("BOUND", "THIEF", "20")), 403);
  EXPECT_EQ(post(submission("BOUND", "THIEF", "20") + other), 403);
  EXPECT_EQ(post(submission("BOUND", "THIEF", "20") + "&installToken=short"), 400);
  EXPECT_EQ(post(submission("BOUND", "OWNER", "11") + mine), 200);

  EXPECT_EQ(post(submission("OPEN", "OLD", "5")), 200);
  EXPECT_EQ(post(submission("OPEN", "OLD", "6") + other), 200);
  EXPECT_EQ(post(submission("OPEN", "OLD", "7")), 200);

  const auto lines = fetch();
  EXPECT_EQ(lines[0], "BOUND,OWNER,11");
  EXPECT_EQ(lines[1], "OPEN,OLD,7");
  // Neither the token nor its hash is ever written down.
  EXPECT_EQ(service_->log().find("A1B2C3D4"), std::string::npos);
}

TEST_P(ServiceTest, SubmissionsPerPlayerIdAreLimitedWhicheverAddressSendsThem) {
  ServiceConfig config{kTestKey, "", 0};
  config.submitsPerPlayerMinute = 3;
  start(config);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(post(submission("BUSY", "B", std::to_string(i))), 200);
  EXPECT_EQ(post(submission("BUSY", "B", "4")), 429);
  EXPECT_EQ(post(submission("CALM", "C", "1")), 200);
  // Only a submission with the key counts against a player's allowance.
  EXPECT_EQ(post(submission("CALM", "C", "2", "not-the-key")), 403);
  EXPECT_EQ(post(submission("CALM", "C", "2", "not-the-key")), 403);
  EXPECT_EQ(post(submission("CALM", "C", "2", "not-the-key")), 403);
  EXPECT_EQ(post(submission("CALM", "C", "2")), 200);
}

TEST_P(ServiceTest, BestFirstAndEqualCountsByWhoGotThereFirst) {
  start();
  // The first element spells out std::pair so that the list has a type to deduce; the bare braces
  // after it convert to that type. Each id doubles as the player's name.
  for (auto [uid, count] : {std::pair{"AAA", "5"}, {"BBB", "7"}, {"CCC", "5"}, {"DDD", "9"}})
    ASSERT_EQ(post(submission(uid, uid, count)), 200);
  auto lines = fetch();
  // AAA and CCC both have 5, and AAA stands higher because it was submitted first. The fifth line
  // is padding, which shows that four players make four rows.
  EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"DDD,DDD,9", "BBB,BBB,7", "AAA,AAA,5", "CCC,CCC,5", "-,-,0"}));

  // CCC levels with DDD later, and a resubmission of the same count keeps its place.
  ASSERT_EQ(post(submission("CCC", "CCC", "9")), 200);
  // If this repeat renewed the time at which DDD reached 9, DDD would drop below CCC, which has
  // just reached 9 itself.
  ASSERT_EQ(post(submission("DDD", "DDD", "9")), 200);
  lines = fetch();
  EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"DDD,DDD,9", "CCC,CCC,9", "BBB,BBB,7", "AAA,AAA,5"}));
}

// Player Pi has count i, so the best 25 of 30 run from 30 down to 30 - 25 + 1 = 6. The five below
// that are left out of the table but stay in the store, hence the player count of 30.
TEST_P(ServiceTest, MorePlayersThanRowsListTheBest25) {
  start();
  for (int i = 1; i <= 30; ++i) ASSERT_EQ(post(submission("P" + std::to_string(i), "N", std::to_string(i))), 200);
  const auto lines = fetch();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines.front(), "P30,N,30");
  EXPECT_EQ(lines.back(), "P6,N,6");
  EXPECT_EQ(store_->playerCount(), 30);
}

TEST_P(ServiceTest, RefusalsAnswerTheirStatusAndStoreNothing) {
  start();
  struct Case {
    std::string body;
    const char* type;
    int status;
  };
  // Apart from the broken escape, each row spoils an otherwise acceptable submission in one
  // respect, so the status can be traced to that fault. The last body, for instance, has a valid
  // key, name and count, and 5000 bytes of padding alone make it too large.
  const Case cases[] = {
      {submission("ABCDEFGHK1", "BOB", "12", "not-the-key"), kFormType, 403},
      {submission("ABCDEFGHK1", "BOB", "-1"), kFormType, 400},
      {submission("ABCDEFGHK1", "BOB", "1.0"), kFormType, 400},
      {submission("ABCDEFGHK1", "FAR TOO LONG NAME", "12"), kFormType, 400},
      {submission("ABCDEFGHK1", "A,B", "12"), kFormType, 400},
      {submission("AB/../K1", "BOB", "12"), kFormType, 400},
      {form({{"secretKey", kTestKey}, {"playerName", "BOB"}, {"gameScore", "12"}, {"gameId", "28"}, {"uid", "A1"}}),
       kFormType, 404},
      {submission("ABCDEFGHK1", "BOB", "12") + "&gameScore=99", kFormType, 400},
      {"secretKey=%zz", kFormType, 400},
      {submission("ABCDEFGHK1", "BOB", "12"), "text/plain", 415},
      {submission("ABCDEFGHK1", "BOB", "12") + "&pad=" + std::string(5000, 'x'), kFormType, 413},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(post(cases[i].body, cases[i].type), cases[i].status) << "case " << i;
  // Checked after the whole table, so a refusal that still wrote its player would show here,
  // whichever row caused it.
  EXPECT_EQ(store_->playerCount(), 0);
  // Most of the refused bodies carried the real key, so a log line that quoted a body would be
  // caught.
  EXPECT_EQ(service_->log().find(kTestKey), std::string::npos);

  auto client = service_->client();
  // An id that is present but names no known game is 404, even when it is not a number; a request
  // without an id is 400.
  for (auto [path, status] : {std::pair{"/games/highscores/get-scores.php?id=30", 404},
                              {"/games/highscores/get-scores.php", 400},
                              {"/games/highscores/get-scores.php?id=abc", 404},
                              {"/no/such/page", 404}}) {
    auto res = client.Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, status) << path;
  }
}

TEST_P(ServiceTest, TextFromClientsIsStoredAsTextNeverRunAsSql) {
  start();
  // These names hold quotes, comment marks, a backslash and wildcards, yet keep to the rules for
  // names: no comma and at most 12 characters. They therefore reach the store instead of being
  // refused on the way.
  const std::vector<std::string> names = {"'; DROP--", "x'); --", "\\'\"%_*", "a' OR '1"};
  for (std::size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(post(submission("Q" + std::to_string(i), names[i], std::to_string(10 + i))), 200) << names[i];
  const auto lines = fetch();
  ASSERT_EQ(lines.size(), 25u);
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(lines[names.size() - 1 - i], "Q" + std::to_string(i) + "," + names[i] + "," + std::to_string(10 + i));
  EXPECT_EQ(store_->playerCount(), 4);
}

TEST_P(ServiceTest, SubmissionsPerAddressAreLimitedWhateverTheyHold) {
  // Three submissions are allowed. The one with the wrong key is counted although it is refused,
  // so two more pass and the fourth answers 429.
  start({kTestKey, "", 3});
  EXPECT_EQ(post(submission("A1", "A", "1", "wrong-key")), 403);
  EXPECT_EQ(post(submission("A1", "A", "1")), 200);
  EXPECT_EQ(post(submission("A1", "A", "2")), 200);
  // Posts directly because post() returns just the status, and the Retry-After header is needed
  // too.
  auto res = service_->client().Post(kSubmit, submission("A1", "A", "3"), kFormType);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 429);
  EXPECT_EQ(res->get_header_value("Retry-After"), "60");
  EXPECT_EQ(fetch()[0], "A1,A,2");  // fetches are not limited
}

TEST_P(ServiceTest, PromotionRecordAndPicturesComeFromTheFolder) {
  const std::filesystem::path folder = fresh_->folder() / "promo";
  std::filesystem::create_directories(folder / "sub");
  start({kTestKey, folder.string(), 0});
  auto client = service_->client();

  auto res = client.Get("/gmg/ovng-promo.php?id=29");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "");  // no record: no promotion

  const std::string record = "http://127.0.0.1/gmg/img/next.png,x,https://example.invalid/next\n";
  std::ofstream(folder / "record.txt") << record;
  std::ofstream(folder / "next.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);
  std::ofstream(folder / "sub" / "deep.png") << "x";
  std::ofstream(folder / ".hidden.png") << "x";
  std::ofstream(folder / "notes.txt") << "x";

  res = client.Get("/gmg/ovng-promo.php?id=29");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, record.substr(0, record.size() - 1)) << "the editor's line end is dropped";
  res = client.Get("/gmg/img/next.png");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(res->body.size(), 8u);

  for (const char* path : {"/gmg/img/record.txt", "/gmg/img/notes.txt", "/gmg/img/.hidden.png", "/gmg/img/..%2Fpromo%2Fnext.png",
                           "/gmg/img/sub%2Fdeep.png", "/gmg/img/missing.png", "/gmg/ovng-promo.php?id=30"}) {
    res = client.Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404) << path;
  }

  std::ofstream(folder / "record.txt") << std::string(5000, 'x');
  res = client.Get("/gmg/ovng-promo.php?id=29");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "");  // too large to be a record: no promotion
}

// Two servers on one store, as two processes would be, with submissions racing through both.
TEST_P(ServiceTest, ServersSharingOneStoreKeepEachPlayersBest) {
  auto second = zkserver::openStore(fresh_->address, 4);
  start();
  RunningService other(*second, ServiceConfig{kTestKey, "", 0});
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      auto client = (t % 2 ? other : *service_).client();
      for (int i = 0; i < 40; ++i) {
        const std::string uid = "U" + std::to_string(i % 10);
        auto res = client.Post(kSubmit, submission(uid, "N", std::to_string(t * 25 + i)), kFormType);
        if (!res || res->status != 200) ++failures;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(store_->playerCount(), 10);
  // Player Uk's best came from the last thread's round i = 30 + k: 7 * 25 + 30 + k (no rise
  // above what one game can add, whichever submission came first).
  const auto lines = fetch();
  for (int k = 0; k < 10; ++k) EXPECT_EQ(lines[k], "U" + std::to_string(9 - k) + ",N," + std::to_string(214 - k));
}

// A fetch answers from the table another fetch queried, until its age limit (an hour here)
// or until a submission through the same server that can change it.
TEST_P(ServiceTest, FetchesShareATableThatALocalSubmissionRefreshes) {
  auto second = zkserver::openStore(fresh_->address, 2);
  start({.key = kTestKey, .promoDir = "", .submitsPerMinute = 0, .log = stdout, .tableMaxAge = std::chrono::hours(1)});
  RunningService other(*second, {kTestKey, "", 0});
  // This fetch is more than a check: it makes the first server keep the empty table that the next
  // steps rely on.
  EXPECT_EQ(fetch()[0], "-,-,0");

  auto res = other.client().Post(kSubmit, submission("B1", "BEA", "5"), kFormType);
  ASSERT_TRUE(res && res->status == 200);
  // B1 is already in the shared store, but the submission went through the other server, so this
  // one still answers from its kept table.
  EXPECT_EQ(fetch()[0], "-,-,0");

  ASSERT_EQ(post(submission("A1", "ABE", "3")), 200);
  // The local submission made the server query the store again, which brings in B1 from the other
  // server as well as A1.
  const auto lines = fetch();
  EXPECT_EQ(lines[0], "B1,BEA,5");
  EXPECT_EQ(lines[1], "A1,ABE,3");
}

// A database restart costs nothing but the connections: the next request opens a new one.
// A database that is gone answers 503 and says why in the log.
TEST(ServerPostgres, ReconnectsAfterARestartAndAnswers503WhenTheDatabaseIsGone) {
  FreshStore fresh(StoreKind::Postgres);
  ZK_NEED_STORE(fresh);
  auto store = zkserver::openStore(fresh.address, 2);
  RunningService service(*store, {kTestKey, "", 0});
  auto client = service.client();
  auto res = client.Post(kSubmit, submission("A1", "ANN", "4"), kFormType);
  ASSERT_TRUE(res && res->status == 200);

  ASSERT_TRUE(fresh.cutConnections());
  // The very first request after the cut must already succeed: the client sees no error from the
  // lost connections.
  for (const char* count : {"5", "6", "7"}) {
    res = client.Post(kSubmit, submission("A1", "ANN", count), kFormType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
  }
  // Reads the store directly, so the three 200 answers are known to have been written.
  EXPECT_EQ(store->best(1).at(0).strikes, 7);

  ASSERT_TRUE(fresh.drop());
  res = client.Post(kSubmit, submission("A1", "ANN", "8"), kFormType);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 503);
  // The client gets a general message, while the cause goes to the log, checked next.
  EXPECT_EQ(res->body, "error: the leaderboard is unavailable, try again later\n");
  EXPECT_NE(service.log().find("store failure: PostgreSQL"), std::string::npos) << service.log();
}

INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return std::string(storeKindName(info.param)); });

}  // namespace
