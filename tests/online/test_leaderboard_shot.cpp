// The leaderboard drawn by the real renderer offscreen: a table with the player's green row,
// and the error text. leaderboard.png and leaderboard-error.png are left in the build folder
// to be looked at.
#include <stb/stb_image.h>

#include "engine/core/Application.h"
#include "online/OnlineFixture.h"
#include "tests/game/OffscreenShot.h"

namespace {

class LeaderboardShot : public OnlineTest {
 protected:
  // Opens the leaderboard with the twin answering `body` (empty: failing) and draws it.
  int shoot(const std::string& file, bool fails) {
    const zk::Options o = offscreenShot(dataDir, file);
    png = o.screenshotPath;
    bool answering = false;
    double openedAt = -1.0;
    zk::GameLoop::add(zk::Stage::Update, [&, fails] {
      if (!answering && recorder()) {
        answering = true;
        recorder()->setResponder([fails](const eng::HttpRequest&) -> std::optional<eng::HttpRecorder::Reply> {
          if (fails) return eng::HttpRecorder::Reply{0, "", "could not connect"};
          return eng::HttpRecorder::Reply{200, tableBody(412, MainScript::ovPSID), ""};
        });
      }
      MainScript* m = controller();
      if (!m || !m->ScreenUp()) return;
      if (m->CurrentScreen() == Parda::MainMenu && openedAt < 0.0) {
        m->GoToHighScores();
        openedAt = eng::Time::time;
      }
      if (openedAt >= 0.0 && eng::Time::time > openedAt + 1.5) eng::Application::quitRequested = true;
    });
    return zk::runGame(o);
  }
  std::string png;
};

}  // namespace

TEST_F(LeaderboardShot, TheTableWithThePlayersRowAndTheErrorText) {
  for (bool fails : {false, true}) {
    const int status = shoot(fails ? "leaderboard-error.png" : "leaderboard.png", fails);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(std::filesystem::exists(png)) << "the run drew no picture";
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    // The player's row (the 4th) is green on the table; the error leaves no green row.
    long green = 0;
    for (int i = 0; i < w * h; ++i) {
      const unsigned char* p = &data[static_cast<std::size_t>(i) * 4];
      green += p[1] > 120 && p[1] > p[0] + 60 && p[1] > p[2] + 60;
    }
    stbi_image_free(data);
    if (fails) EXPECT_LT(green, w * h / 200) << png;
    else EXPECT_GT(green, w * h / 100) << png;
    zk::shutdownGame();
  }
}
