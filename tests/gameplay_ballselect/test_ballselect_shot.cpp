// The ball chooser drawn by the real renderer offscreen: the carousel camera's balls reach
// the screen through the raw image. The picture is left in the build folder as ballselect.png
// to be looked at.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Application.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenShot.h"

namespace {

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  // Share of the pixels in rows [y0, y1) (from the top) that are strongly coloured or bright:
  // the balls, against the chooser's dark blue backdrop.
  double ballShare(int y0, int y1) const {
    long n = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        const int mx = std::max({p[0], p[1], p[2]}), mn = std::min({p[0], p[1], p[2]});
        n += mx > 140 || (mx - mn > 90 && p[2] < mx);
        ++all;
      }
    return all ? static_cast<double>(n) / all : 0.0;
  }
};

class BallSelectShot : public GameTest {};

TEST_F(BallSelectShot, TheCarouselsBallsShowOnTheChooserScreen) {
  const zk::Options o = offscreenShot(dataDir, "ballselect.png");
  const std::filesystem::path png = o.screenshotPath;
  // From the menu into a game, its pause menu and the chooser, as a player goes.
  double openedAt = -1.0;
  zk::GameLoop::add(zk::Stage::Update, [&] {
    MainScript* m = controller();
    if (!m || !m->ScreenUp()) return;
    if (m->CurrentScreen() == Parda::MainMenu) {
      m->playerCount = 2;
      m->playingFirstRound = false;
      m->saveData.selectedBall[0] = 2;
      m->saveData.randomBall[0] = 0;
      m->StartNewGame();
      m->curPlayerName = "ANNA";
    } else if (m->CurrentScreen() == Parda::InGame && openedAt < 0.0) {
      m->PauseGameFunction();
    } else if (m->CurrentScreen() == Parda::Pause) {
      m->OnClickSelectBall();
      openedAt = eng::Time::realtimeSinceStartup;
    }
  });
  zk::GameLoop::add(zk::Stage::Update, [&] {
    if (openedAt >= 0.0 && eng::Time::realtimeSinceStartup > openedAt + 2.0) eng::Application::quitRequested = true;
  });
  const int status = zk::runGame(o);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(std::filesystem::exists(png)) << "the run drew no picture";

  Shot img;
  int channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &img.w, &img.h, &channels, 4);
  ASSERT_NE(data, nullptr);
  img.rgba.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 4);
  stbi_image_free(data);
  // The raw image spans rows 200 to 620 of the 960-row portrait; the balls fill a good part
  // of it, while the band between the caption and the title has none.
  const double k = img.h / 960.0;
  EXPECT_GT(img.ballShare(static_cast<int>(300 * k), static_cast<int>(560 * k)), 0.15);
}

}  // namespace
