// The promotion of the maker's other games: nothing on the first launch, the record and its
// picture (over HTTPS from a local server with a certificate made for the test), a one-field
// record, the 4 s time-out, the back key while shown and while loading, the time scale, the
// frozen menus and the other-games button.
#include <gtest/gtest.h>

#include "Scripts/game/Config.h"
#include "Scripts/_Common/NewGamePromo.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "online/OnlineFixture.h"
#include "platform/LoopbackServer.h"
#include "platform/TestPictures.h"

using eng::HttpRecorder;
using eng::HttpRequest;

namespace {

constexpr const char* kPromo = "Canvas/A/MoreGames";

class PromoTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    eng::UrlOpener::clearRecord();
  }
  void TearDown() override {
    OnlineTest::TearDown();
    unsetenv("ZIRKALO_CA_FILE");
  }
  // The launch number the game will count at start-up.
  void launch(int n) {
    eng::DataFolder::set(dataDir.string());
    eng::Prefs::reset();
    eng::Prefs::setInt("startupCounter", n - 1);
    eng::Prefs::reset();
  }
  // Starts with the twin answering the record with `record` and the picture with a PNG;
  // `holdPicture` keeps the picture from ever arriving.
  void startWithRecord(std::string record, bool holdPicture = false) {
    start();
    recorder()->setResponder([record, holdPicture](const HttpRequest& r) -> std::optional<HttpRecorder::Reply> {
      if (r.url().find("/gmg/ovng-promo.php?id=29") != std::string::npos) return HttpRecorder::Reply{200, record, ""};
      if (r.kind() == HttpRequest::Kind::Picture) {
        if (holdPicture) return std::nullopt;
        return HttpRecorder::Reply{200, test_pictures::make(test_pictures::Format::Png, 24, 36), ""};
      }
      return HttpRecorder::Reply{0, "", "offline"};
    });
  }
  NewGamePromo* promo() {
    eng::GameObject* g = at(kPromo);
    return g ? g->GetComponent<NewGamePromo>() : nullptr;
  }
  bool loading() { return shown(std::string(kPromo) + "/Loading"); }
  bool showing() { return shown(std::string(kPromo) + "/BGBlack"); }
  int promoRequests() {
    int n = 0;
    for (auto& r : recorder()->sent()) n += r->url().find("/gmg/") != std::string::npos;
    return n;
  }
  void tapPicture() {
    at(std::string(kPromo) + "/BGBlack/ImagePlace/Image")->GetComponent<eng::Button>()->onClick.invoke();
  }
};

}  // namespace

TEST(PromoRecord, FieldsSplitUntrimmedAndPicturesGoOverHttps) {
  EXPECT_TRUE(SplitPromoRecord("").empty());
  EXPECT_TRUE(SplitPromoRecord(" \n\t ").empty());
  EXPECT_EQ(SplitPromoRecord("https://a/p.png"), (std::vector<std::string>{"https://a/p.png"}));
  EXPECT_EQ(SplitPromoRecord("p, unused ,https://l,x "), (std::vector<std::string>{"p", " unused ", "https://l", "x "}));
  // A record file as an editor saves it, with a line end, is the same record.
  for (const char* end : {"\n", "\r\n", "\n\n"}) {
    EXPECT_EQ(SplitPromoRecord(std::string("https://a/p.png") + end), (std::vector<std::string>{"https://a/p.png"}));
    EXPECT_EQ(SplitPromoRecord(std::string("p,,https://l") + end), (std::vector<std::string>{"p", "", "https://l"}));
  }
  EXPECT_EQ(PromoPictureUrl("http://a.example/p.png"), "https://a.example/p.png");
  EXPECT_EQ(PromoPictureUrl("https://a.example/p.png"), "https://a.example/p.png");
  EXPECT_EQ(PromoPictureUrl("http://a/x?next=http://b"), "https://a/x?next=https://b");
}

TEST_F(PromoTest, TheFirstLaunchSendsNothingAndShowsNothing) {
  startWithRecord("https://127.0.0.1/p.png,,https://store.example/next");
  ASSERT_TRUE(runUntil([&] { return controller() && controller()->levelLoadingDone; }));
  runFor(5.0);
  EXPECT_EQ(promoRequests(), 0);
  EXPECT_FALSE(loading());
  EXPECT_FALSE(showing());
  EXPECT_FALSE(NewGamePromo::a);
  EXPECT_FALSE(shown("Canvas/A/MainMenu/IconsGroup/GMGBtn"));
}

TEST_F(PromoTest, AnHttpPictureIsFetchedOverHttpsAndATapOpensTheLink) {
  TestCertificate cert;
  ASSERT_TRUE(cert.ok) << "openssl could not make a test certificate";
  LoopbackServer server(&cert);
  std::string picturePaths;
  server.routes().Get("/gmg/ovng-promo.php", [&](const httplib::Request& q, httplib::Response& res) {
    // The picture is named with "http:" on the same port, which speaks only HTTPS.
    res.set_content("http://127.0.0.1:" + std::to_string(server.port()) + "/gmg/img/next.png,,https://store.example/next",
                    "text/plain");
    EXPECT_EQ(q.get_param_value("id"), "29");
  });
  server.routes().Get("/gmg/img/next.png", [&](const httplib::Request& q, httplib::Response& res) {
    picturePaths += q.path;
    res.set_content(test_pictures::make(test_pictures::Format::Png, 24, 36), "image/png");
  });
  server.start();
  useServer(server.url());
  setenv("ZIRKALO_CA_FILE", cert.cert.c_str(), 1);
  launch(2);
  start();
  // The start-up in game time; the fetch, from the loading cover on, in real time.
  ASSERT_TRUE(runUntil([&] { return loading() || NewGamePromo::a; }));
  ASSERT_TRUE(runUntilReal([&] { return NewGamePromo::a; })) << "the picture never showed";
  EXPECT_EQ(picturePaths, "/gmg/img/next.png");
  EXPECT_TRUE(showing());
  EXPECT_FALSE(loading());
  EXPECT_NE(at(std::string(kPromo) + "/BGBlack/ImagePlace/Image")->GetComponent<eng::RawImage>()->textureId, 0);
  tapPicture();
  EXPECT_EQ(eng::UrlOpener::opened(), (std::vector<std::string>{"https://store.example/next"}));
  EXPECT_FALSE(NewGamePromo::a);
  EXPECT_FALSE(showing());
}

TEST_F(PromoTest, AOneFieldRecordShowsThePictureAndATapOnlyCloses) {
  launch(3);
  startWithRecord("https://127.0.0.1/p.png");
  // The start-up in game time; from the loading cover on in real time, as the picture is
  // decoded on a thread of its own: headless frames left free run the 4 s time-out out in a
  // few milliseconds, and on a loaded machine that thread may not have run by then.
  ASSERT_TRUE(runUntil([&] { return loading() || NewGamePromo::a; }, 15.0));
  ASSERT_TRUE(runUntilReal([&] { return NewGamePromo::a; })) << "the picture never showed";
  ASSERT_TRUE(runUntil([&] { return controller() && controller()->levelLoadingDone; }));
  eng::Time::timeScale = 0.0f;
  tapPicture();
  EXPECT_TRUE(eng::UrlOpener::opened().empty());
  EXPECT_FALSE(showing());
  EXPECT_EQ(eng::Time::timeScale, 1.0f) << "closing always leaves the time scale at 1";
  // From the third launch the main menu offers the maker's other games.
  EXPECT_TRUE(shown("Canvas/A/MainMenu/IconsGroup/GMGBtn"));
  at("Canvas/A/MainMenu/IconsGroup/GMGBtn")->GetComponent<eng::Button>()->onClick.invoke();
  EXPECT_EQ(eng::UrlOpener::opened(), (std::vector<std::string>{Config::URL_GMG_STORE()}));
}

TEST_F(PromoTest, APictureThatDoesNotArriveIsAbortedAfterFourSeconds) {
  launch(2);
  startWithRecord("https://127.0.0.1/p.png,,https://store.example/next", true);
  ASSERT_TRUE(runUntil([&] { return loading(); }, 15.0));
  const double shownAt = eng::Time::time;
  ASSERT_TRUE(runUntil([&] { return !loading(); }, shownAt + 6.0));
  EXPECT_NEAR(eng::Time::time - shownAt, 4.0, 0.1);
  EXPECT_FALSE(showing());
  EXPECT_FALSE(NewGamePromo::a);
  ASSERT_TRUE(promo()->wwwMoreGamesImg);
  EXPECT_EQ(promo()->wwwMoreGamesImg->error(), "aborted");
  EXPECT_TRUE(recorder()->held().empty());
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
}

TEST_F(PromoTest, TheBackKeyLeavesTheLoadingAloneAndClosesThePicture) {
  launch(2);
  startWithRecord("https://127.0.0.1/p.png,,https://store.example/next", true);
  ASSERT_TRUE(runUntil([&] { return loading(); }, 15.0));
  pressBack();
  runFor(0.5);
  EXPECT_TRUE(loading()) << "only the picture on screen takes the back key";
  zk::shutdownGame();

  launch(2);
  startWithRecord("https://127.0.0.1/p.png,,https://store.example/next");
  ASSERT_TRUE(runUntil([&] { return loading() || NewGamePromo::a; }, 15.0));
  ASSERT_TRUE(runUntilReal([&] { return NewGamePromo::a; })) << "the picture never showed";
  MainScript* m = nullptr;
  ASSERT_TRUE(runUntil([&] { return (m = controller()) && m->levelLoadingDone; }));
  // The menus hold still under the picture: a screen asked for waits.
  m->SwitchScreen(Parda::Stats);
  runFor(1.0);
  EXPECT_EQ(m->curScreen, Parda::MainMenu);
  pressBack();
  EXPECT_FALSE(NewGamePromo::a);
  EXPECT_FALSE(showing());
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::Stats) << "the back key closed the picture and nothing else";
}
