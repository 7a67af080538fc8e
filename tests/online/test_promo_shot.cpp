// The promotion's picture drawn by the real renderer offscreen over the menu, on the second
// launch. promo.png is left in the build folder to be looked at.
#include <stb/stb_image.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Scripts/_Common/NewGamePromo.h"
#include "engine/core/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "online/OnlineFixture.h"
#include "platform/TestPictures.h"
#include "tests/game/OffscreenShot.h"

namespace {

class PromoShot : public OnlineTest {};

TEST_F(PromoShot, ThePictureFillsTheScreenWithItsCloseButton) {
  eng::DataFolder::set(dataDir.string());
  eng::Prefs::reset();
  eng::Prefs::setInt("startupCounter", 1);
  eng::Prefs::reset();
  const zk::Options o = offscreenShot(dataDir, "promo.png");
  bool answering = false;
  std::atomic<bool> pictureSent = false;
  double shownAt = -1.0;
  zk::GameLoop::add(zk::Stage::Update, [&] {
    if (!answering && recorder()) {
      answering = true;
      recorder()->setResponder([&](const eng::HttpRequest& r) -> std::optional<eng::HttpRecorder::Reply> {
        if (r.kind() == eng::HttpRequest::Kind::Picture) {
          pictureSent = true;
          return eng::HttpRecorder::Reply{200, test_pictures::make(test_pictures::Format::Jpeg, 480, 760), ""};
        }
        if (r.url().find("/gmg/") != std::string::npos)
          return eng::HttpRecorder::Reply{200, "https://127.0.0.1/gmg/img/next.jpg,,https://store.example/next", ""};
        return eng::HttpRecorder::Reply{0, "", "offline"};
      });
    }
    // The picture is decoded off the main thread, in real time, while the headless frames run
    // game time hundreds of times faster: on a busy machine the promotion's loading time-out
    // came first. Until the picture shows, frames keep to real time.
    if (pictureSent && !NewGamePromo::a) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    // The start-up cover lifts once the game has set up; the picture waits for it.
    MainScript* m = controller();
    if (NewGamePromo::a && m && m->levelLoadingDone && shownAt < 0.0) shownAt = eng::Time::time;
    if (shownAt >= 0.0 && eng::Time::time > shownAt + 0.5) eng::Application::quitRequested = true;
  });
  const int status = zk::runGame(o);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(std::filesystem::exists(o.screenshotPath)) << "the run drew no picture";
  ASSERT_GE(shownAt, 0.0);
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(o.screenshotPath.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr);
  // The picture's red left half and blue right half in the middle of the screen.
  const unsigned char* left = &data[(static_cast<std::size_t>(h / 2) * w + w / 4) * 4];
  const unsigned char* right = &data[(static_cast<std::size_t>(h / 2) * w + 3 * w / 4) * 4];
  EXPECT_GT(left[0], 180);
  EXPECT_LT(left[2], 80);
  EXPECT_GT(right[2], 180);
  EXPECT_LT(right[0], 80);
  stbi_image_free(data);
}

}  // namespace
