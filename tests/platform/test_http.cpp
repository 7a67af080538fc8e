// The HTTP client: the recording twin's answers and holds, libcurl against a loopback server
// (GET, form POST, a form never redirected, failures, time-outs, size limits, HTTPS with and
// without the CA file) and the picture checks in front of the decoder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/Http.h"
#include "engine/platform/HttpCurl.h"
#include "engine/platform/HttpRecorder.h"
#include "engine/platform/Picture.h"
#include "OutsideFiles.h"
#include "engine/core/Log.h"
#include "platform/LoopbackServer.h"
#include "platform/TestPictures.h"

using eng::Http;
using eng::HttpRecorder;
using eng::HttpRequestPtr;
using Clock = std::chrono::steady_clock;
using test_pictures::Format;

namespace {

// Polls as a frame loop would until the request ends; fails the test after `limit`.
void pollUntilDone(const HttpRequestPtr& r, double limit = 10.0) {
  // A steady clock, so a change of the system time can neither cut the wait short nor stretch it.
  const auto end = Clock::now() + std::chrono::duration<double>(limit);
  while (!r->isDone() && Clock::now() < end) {
    Http::poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A fatal assertion leaves this helper but not the test that called it, which goes on to its own
  // checks with a request that may still be running.
  ASSERT_TRUE(r->isDone()) << r->url();
}

// The client is shared by the whole process, so each test installs its own and TearDown takes it
// away before the next one starts. A test's local variables, its loopback servers among them, are
// gone by then.
class HttpTest : public ::testing::Test {
 protected:
  void TearDown() override { Http::setBackend(nullptr); }
  // The reference is taken before the move, since the pointer is empty afterwards. It stays usable
  // until the client is next replaced, so a test must not touch the recorder after another
  // setBackend().
  HttpRecorder& useRecorder() {
    auto r = std::make_unique<HttpRecorder>();
    HttpRecorder& ref = *r;
    Http::setBackend(std::move(r));
    return ref;
  }
  void useCurl(eng::HttpCurlSettings s = {}) { Http::setBackend(eng::makeCurlBackend(s)); }
};

}  // namespace

TEST_F(HttpTest, RecorderAnswersAtTheNextPollHoldsAndAborts) {
  HttpRecorder& rec = useRecorder();
  // An empty optional keeps the request open among the held ones; a Reply ends it at the next
  // poll. Here /a gets a 200, /missing a 404 and /slow is held.
  rec.setResponder([](const eng::HttpRequest& r) -> std::optional<HttpRecorder::Reply> {
    if (r.url().ends_with("/slow")) return std::nullopt;
    if (r.url().ends_with("/missing")) return HttpRecorder::Reply{404, "no such page", ""};
    return HttpRecorder::Reply{200, "hello", ""};
  });
  auto ok = Http::get("http://127.0.0.1/a");
  auto missing = Http::get("http://127.0.0.1/missing");
  auto slow = Http::postForm("http://127.0.0.1/slow", {{"k", "v"}});
  EXPECT_FALSE(ok->isDone()) << "never answered within the call that sent it";
  // One poll delivers both waiting answers and leaves the held request alone.
  Http::poll();
  EXPECT_TRUE(ok->succeeded());
  EXPECT_EQ(ok->body(), "hello");
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->succeeded());
  EXPECT_EQ(missing->error(), "HTTP 404");
  EXPECT_FALSE(slow->isDone());
  ASSERT_EQ(rec.held().size(), 1u);
  EXPECT_EQ(rec.held()[0]->form(), (eng::FormFields{{"k", "v"}}));

  // An abort takes effect at once, without a poll, and drops the request from held(). The count of
  // sent requests still includes it, so it stays at three.
  slow->abort();
  EXPECT_TRUE(slow->isDone());
  EXPECT_EQ(slow->error(), "aborted");
  EXPECT_TRUE(rec.held().empty());
  EXPECT_EQ(rec.sent().size(), 3u);

  auto later = Http::get("http://127.0.0.1/slow");
  // The responder would hold this address too; a direct answer gets past that, though it also
  // arrives with the next poll.
  rec.answer(later, {200, "at last", ""});
  Http::poll();
  EXPECT_EQ(later->body(), "at last");
}

// Two separate failures with their own texts: a recorder that has no responder, and no client at
// all. Both end the request through a poll instead of leaving it open for good.
TEST_F(HttpTest, WithoutAResponderOrClientEveryRequestFails) {
  useRecorder();
  auto r = Http::get("http://127.0.0.1/");
  Http::poll();
  EXPECT_EQ(r->error(), "no network in this run");
  Http::setBackend(nullptr);
  auto n = Http::get("http://127.0.0.1/");
  Http::poll();
  EXPECT_EQ(n->error(), "no HTTP client");
}

TEST_F(HttpTest, ReplacingTheClientEndsWhatItHeld) {
  HttpRecorder& rec = useRecorder();
  rec.setResponder([](const eng::HttpRequest&) { return std::nullopt; });
  auto r = Http::get("http://127.0.0.1/");
  // No poll follows: the replacement itself has to finish the open request, because the client
  // that would have answered it is gone.
  Http::setBackend(nullptr);
  EXPECT_TRUE(r->isDone());
  EXPECT_FALSE(r->succeeded());
}

TEST_F(HttpTest, CurlGetsAndPostsFormsOnLoopback) {
  LoopbackServer server;
  // The handler fills these on the server's thread before its response goes out, so they are read
  // below only after the post is done.
  std::string posted, contentType;
  server.routes().Get("/text", [](const httplib::Request& q, httplib::Response& res) {
    res.set_content("id=" + q.get_param_value("id"), "text/plain");
  });
  server.routes().Post("/form", [&](const httplib::Request& q, httplib::Response& res) {
    posted = q.body;
    contentType = q.get_header_value("Content-Type");
    res.set_content("stored", "text/plain");
  });
  server.routes().Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  server.start();
  useCurl();

  auto get = Http::get(server.url() + "/text?id=29");
  auto post = Http::postForm(server.url() + "/form",
                             {{"playerName", "A&B =é"}, {"gameScore", "12"}, {"pl", "2"}});
  auto gone = Http::get(server.url() + "/gone");
  pollUntilDone(get);
  pollUntilDone(post);
  pollUntilDone(gone);
  EXPECT_TRUE(get->succeeded()) << get->error();
  EXPECT_EQ(get->body(), "id=29");
  EXPECT_EQ(post->body(), "stored");
  // Field order is kept and the values are percent-encoded: & becomes %26, the space %20 rather
  // than a plus, = becomes %3D, and é its two UTF-8 bytes, %C3%A9. An unescaped & or = would split
  // the name into further fields.
  EXPECT_EQ(posted, "playerName=A%26B%20%3D%C3%A9&gameScore=12&pl=2");
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  // A 500 is a complete exchange, yet it counts as a failure: the status stays readable and the
  // error text is built from it.
  EXPECT_FALSE(gone->succeeded());
  EXPECT_EQ(gone->status(), 500);
  EXPECT_EQ(gone->error(), "HTTP 500");
}

// A form may carry the key: a redirect must not take it to another server. A GET still follows.
TEST_F(HttpTest, AFormFollowsNoRedirectAndAGetDoes) {
  LoopbackServer elsewhere;
  std::atomic<int> reached{0};
  elsewhere.routes().Post("/take", [&](const httplib::Request&, httplib::Response& res) {
    ++reached;
    res.set_content("taken", "text/plain");
  });
  elsewhere.routes().Get("/take", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("followed", "text/plain");
  });
  // Started first, because the redirects below need its port, which is known only once it is
  // bound.
  elsewhere.start();
  LoopbackServer server;
  server.routes().Post("/submit", [&](const httplib::Request&, httplib::Response& res) {
    // A 307 asks the client to repeat the same method and body at the new address, so a client
    // that followed it would deliver the whole form to /take and raise the counter.
    res.set_redirect(elsewhere.url() + "/take", 307);
  });
  server.routes().Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(elsewhere.url() + "/take", 302);
  });
  server.start();
  useCurl();
  auto post = Http::postForm(server.url() + "/submit", {{"secretKey", "k"}});
  auto get = Http::get(server.url() + "/moved");
  pollUntilDone(post);
  pollUntilDone(get);
  EXPECT_FALSE(post->succeeded());
  // The redirect itself is the final answer to the form, and counts as a failure.
  EXPECT_EQ(post->status(), 307);
  EXPECT_EQ(reached, 0);
  EXPECT_TRUE(get->succeeded()) << get->error();
  EXPECT_EQ(get->body(), "followed");
}

TEST_F(HttpTest, CurlFailsOnAClosedPortAndRefusesOtherSchemes) {
  int closedPort = 0;
  {
    // Binding a free port and then closing the server at the end of this block yields a port
    // number on which nothing should be listening.
    LoopbackServer gone;
    gone.start();
    closedPort = gone.port();
  }
  useCurl();
  auto refused = Http::get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  auto file = Http::get("file:///etc/passwd");
  pollUntilDone(refused);
  pollUntilDone(file);
  EXPECT_FALSE(refused->succeeded());
  EXPECT_NE(refused->error(), "");
  EXPECT_FALSE(file->succeeded());
  // The empty body shows that nothing of the local file was handed over.
  EXPECT_EQ(file->body(), "");
}

TEST_F(HttpTest, ASlowServerNeverHoldsUpAPollAndTheTimeOutEndsIt) {
  LoopbackServer server;
  std::atomic<bool> release{false};
  server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    // Holds the answer for up to 300 x 10 ms, about 3 s, which is twice the client's time-out of
    // 1.5 s. Were the time-out ignored, the answer would arrive and the request would succeed,
    // failing the check below.
    for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.set_content("late", "text/plain");
  });
  server.start();
  eng::HttpCurlSettings s;
  s.totalTimeoutSeconds = 1.5;
  useCurl(s);

  auto r = Http::get(server.url() + "/slow");
  const auto begin = Clock::now();
  double longestPoll = 0;
  int polls = 0;
  while (!r->isDone() && Clock::now() - begin < std::chrono::seconds(5)) {
    const auto t0 = Clock::now();
    Http::poll();
    longestPoll = std::max(longestPoll, std::chrono::duration<double>(Clock::now() - t0).count());
    ++polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  // Set before the first assertion that can leave the test, so the handler ends soon and the
  // server's destructor doesn't wait out the rest of the hold.
  release = true;
  const double took = std::chrono::duration<double>(Clock::now() - begin).count();
  ASSERT_TRUE(r->isDone());
  EXPECT_FALSE(r->succeeded());
  EXPECT_GT(took, 1.2);
  EXPECT_LT(took, 4.0) << "the total time-out ends a request the server holds";
  // At 16 ms a round, 1.5 s allows some 90 polls; 40 leaves room for a slow machine.
  EXPECT_GT(polls, 40);
  // A frame lasts 16 ms; a poll that waited for the server would take the whole hold.
  EXPECT_LT(longestPoll, 0.25);
}

// Tests both sides of the limit: a body of exactly kMaxTextBytes is accepted, one byte more fails.
TEST_F(HttpTest, AnswersBeyondTheirLimitFail) {
  LoopbackServer server;
  server.routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(Http::kMaxTextBytes + 1, 'x'), "text/plain");
  });
  server.routes().Get("/fits", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(Http::kMaxTextBytes, 'x'), "text/plain");
  });
  server.start();
  useCurl();
  auto big = Http::get(server.url() + "/big");
  auto fits = Http::get(server.url() + "/fits");
  pollUntilDone(big);
  pollUntilDone(fits);
  EXPECT_FALSE(big->succeeded());
  EXPECT_NE(big->error().find("larger than"), std::string::npos) << big->error();
  EXPECT_TRUE(fits->succeeded()) << fits->error();
}

TEST_F(HttpTest, HttpsVerifiesTheServerAgainstTheCaFile) {
  TestCertificate cert;
  ASSERT_TRUE(cert.ok) << "openssl could not make a test certificate";
  LoopbackServer server(&cert);
  server.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secure", "text/plain");
  });
  server.start();

  useCurl();
  auto untrusted = Http::get(server.url() + "/");
  pollUntilDone(untrusted);
  EXPECT_FALSE(untrusted->succeeded()) << "a certificate nobody vouches for is refused";

  eng::HttpCurlSettings s;
  s.caFile = cert.cert;
  useCurl(s);
  auto trusted = Http::get(server.url() + "/");
  pollUntilDone(trusted);
  EXPECT_TRUE(trusted->succeeded()) << trusted->error();
  EXPECT_EQ(trusted->body(), "secure");
}

// A certificate file that is not one (a FIFO, a folder) fails every request with the reason,
// at once: curl left to open it would wait inside a poll and freeze the game.
TEST_F(HttpTest, ACaFileThatIsNotAFileFailsRequestsWithoutWaiting) {
  TestCertificate cert;
  ASSERT_TRUE(cert.ok) << "openssl could not make a test certificate";
  LoopbackServer server(&cert);
  server.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secure", "text/plain");
  });
  server.start();
  const std::string fifo = cert.dir + "/ca.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Two paths that exist but aren't regular files: the FIFO, where an ordinary open for reading
  // blocks until a writer comes, and the folder.
  for (const std::string& ca : {fifo, cert.dir}) {
    HttpRequestPtr r;
    eng::LogCapture log;
    EXPECT_TRUE(zktest::returnsWithoutWaitingOn(fifo, [&] {
      eng::HttpCurlSettings s;
      s.caFile = ca;
      // Installing the client and sending the request both happen inside the watched call, so a
      // wait in either of them is noticed.
      useCurl(s);
      r = Http::get(server.url() + "/");
      // Bounded to 500 rounds of 2 ms, about a second, so a request that never ends still lets the
      // call return and is reported by the assertion after it.
      for (int i = 0; i < 500 && !r->isDone(); ++i) {
        Http::poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    })) << ca;
    ASSERT_TRUE(r && r->isDone()) << ca;
    EXPECT_FALSE(r->succeeded()) << ca;
    EXPECT_NE(r->error().find("is not a regular file"), std::string::npos) << r->error();
    EXPECT_TRUE(log.contains("the certificate file " + ca)) << log.text();
  }
}

TEST_F(HttpTest, PicturesDecodeOffTheMainThreadAndBadOnesSayWhy) {
  const std::string png = test_pictures::make(Format::Png, 8, 4);
  HttpRecorder& rec = useRecorder();
  rec.setResponder([&](const eng::HttpRequest& r) -> std::optional<HttpRecorder::Reply> {
    if (r.url().ends_with("png")) return HttpRecorder::Reply{200, png, ""};
    return HttpRecorder::Reply{200, "<html>not a picture</html>", ""};
  });
  auto good = Http::getPicture("https://127.0.0.1/p.png");
  auto bad = Http::getPicture("https://127.0.0.1/p.html");
  // Waits in a loop instead of polling once, since the decoding goes on after the answer has
  // arrived.
  pollUntilDone(good);
  pollUntilDone(bad);
  ASSERT_NE(good->picture(), nullptr) << good->pictureError();
  EXPECT_EQ(good->picture()->width, 8);
  EXPECT_EQ(good->picture()->height, 4);
  // The picture is 8 wide, so columns 0 to 3 are red and 4 to 7 blue: the first pixel has full
  // red, the last one full blue.
  EXPECT_EQ(good->picture()->at(0, 0)[0], 255);
  EXPECT_EQ(good->picture()->at(7, 0)[2], 255);
  EXPECT_TRUE(bad->succeeded()) << "the download itself went well";
  EXPECT_EQ(bad->picture(), nullptr);
  EXPECT_EQ(bad->pictureError(), "not a PNG or JPEG picture");
}

// The broken cases fail at different stages. Eight bytes are just the PNG signature, enough to be
// recognised but not to be read. A 4097 x 1 picture is small in area, yet one side is over the
// limit, while 4096 passes. The oversized case begins with a valid picture, so its length alone
// gets it refused.
TEST(Picture, OnlyPngAndJpegWithinTheirLimits) {
  const std::string png = test_pictures::make(Format::Png, 16, 16);
  struct Case {
    const char* name;
    std::string bytes;
    bool decodes;
    const char* why;
  } cases[] = {
      {"png", png, true, ""},
      {"jpeg", test_pictures::make(Format::Jpeg, 16, 16), true, ""},
      {"bmp", test_pictures::make(Format::Bmp, 16, 16), false, "not a PNG or JPEG picture"},
      {"empty", "", false, "not a PNG or JPEG picture"},
      {"cut png", png.substr(0, png.size() / 2), false, "unreadable picture"},
      {"header only", png.substr(0, 8), false, "unreadable picture"},
      {"too wide", test_pictures::make(Format::Png, eng::kMaxPictureSide + 1, 1), false, "more than 4096x4096"},
      {"widest", test_pictures::make(Format::Png, eng::kMaxPictureSide, 1), true, ""},
      {"over 8 MB", png + std::string(Http::kMaxPictureBytes, '\0'), false, "larger than 8 MB"},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto image = eng::decodePicture(c.bytes, why);
    EXPECT_EQ(image.has_value(), c.decodes) << c.name << ": " << why;
    // Searching for an empty text always succeeds, so for the pictures that decode this line
    // checks nothing about the reason.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
}
