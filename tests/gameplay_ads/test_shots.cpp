// The house interstitial and the developer console drawn by the real renderer offscreen, as
// a player reaches them. The pictures stay in the build folder
// as interstitial.png and console.png to be looked at.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "Scripts/_Common/ConsyaScript.h"
#include "engine/core/Application.h"
#include "tests/game/OffscreenShot.h"
#include "tests/gameplay_ads/AdsFixture.h"

namespace {

class Shots : public AdsTest {
 protected:
  // Runs the game offscreen with `step` called every frame until it asks to stop; false, with
  // the run's failure reported, when there is no picture.
  bool shoot(const std::string& file, const eng::ads::AdSettings& s, std::function<bool(MainScript&)> step, Shot& img) {
    zk::Options o = offscreenShot(dataDir, file);
    o.noAds = false;
    zk::GameLoop::add(zk::Stage::Update, [&] {
      if (eng::ads::MobileAds::settings().region != s.region) eng::ads::MobileAds::configure(s);
      MainScript* m = controller();
      if (m && m->levelLoadingDone && step(*m)) eng::Application::quitRequested = true;
    });
    const int status = zk::runGame(o);
    EXPECT_EQ(status, 0);
    return img.load(o.screenshotPath);
  }
};

TEST_F(Shots, AnInterstitialOverTheMenu) {
  double shownAt = -1.0;
  Shot img;
  if (!shoot("interstitial.png", settings("other"), [&](MainScript&) {
        AdMobScript* am = AdMobScript::instance;
        if (shownAt < 0.0 && am && am->bIntersLoaded) {
          am->ShowInterstitial();
          shownAt = eng::Time::realtimeSinceStartup;
        }
        return shownAt >= 0.0 && eng::Time::realtimeSinceStartup > shownAt + 1.0;
      }, img))
    FAIL() << "no picture";
  // The card (#1A2550) fills the middle; the close button is white in the top right corner.
  EXPECT_GT(img.share([](int r, int g, int b) { return std::abs(r - 0x1A) < 8 && std::abs(g - 0x25) < 8 && std::abs(b - 0x50) < 8; }), 0.3);
  long white = 0;
  for (int y = 20; y < 90; ++y)
    for (int x = img.w - 90; x < img.w - 20; ++x) {
      const unsigned char* p = &img.rgba[(static_cast<std::size_t>(y) * img.w + x) * 4];
      white += p[0] > 230 && p[1] > 230 && p[2] > 230;
    }
  EXPECT_GT(white, 1500);
}

TEST_F(Shots, TheConsoleWithAFewCommandsRun) {
  int step = 0;
  Shot img;
  eng::ads::AdSettings off = settings("other");
  off.enabled = false;
  if (!shoot("console.png", off, [&](MainScript& m) {
        if (step == 0) {
          m.SwitchScreen(Parda::About);
          for (int i = 0; i < 10; ++i) ConsyaScript::instance->OnClickConsoleBtn();
        } else if (step == 90) {
          for (const char* line : {"ud", "playerid", "cheat", "fps", "hello"}) ConsyaScript::instance->Run(line);
          ConsyaScript::instance->consoleInputCmdField->text = "hello";
        }
        return ++step > 150;
      }, img))
    FAIL() << "no picture";
  // The output's green lines and the red "Unknown Command!".
  EXPECT_GT(img.share([](int r, int g, int b) { return g > 200 && r > 150 && r < 210 && b < 200; }), 0.002);
  EXPECT_GT(img.share([](int r, int g, int b) { return r > 220 && g < 90 && b < 90; }), 0.0005);
}

}  // namespace
