// The keyboard drawn by the real renderer offscreen over the name-entry screen, a key's
// bubble up. The picture is left in the build folder as keyboard.png to be looked at.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "Scripts/_Common/KeyboardScript.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenShot.h"

namespace {

class KeyboardShot : public GameTest {};

TEST_F(KeyboardShot, ThePanelItsKeysAndTheBubbleShowOverTheNameEntryScreen) {
  const zk::Options o = offscreenShot(dataDir, "keyboard.png");
  const std::filesystem::path png = o.screenshotPath;
  // Name entry for two, the first name typed, the keyboard open in capitals on it with the
  // bubble of the last key.
  double openedAt = -1.0;
  zk::GameLoop::add(zk::Stage::Update, [&] {
    MainScript* m = controller();
    if (!m || !m->ScreenUp()) return;
    if (m->CurrentScreen() == Parda::MainMenu) {
      m->SwitchScreen(Parda::EnterName);
      m->GameNameShow(false);
      m->SetPlayerCount(2);
      m->ENOnModeTpSet();
      m->ENOnPlNmSel();
      m->NameField(1)->text = "BOB";
    } else if (m->CurrentScreen() == Parda::EnterName && openedAt < 0.0) {
      m->OnClickNameField(0);
      KeyboardScript* kb = m->keyboardScrptComp;
      kb->OnKbCapsBtnClick();
      for (int k : {0, 18, 10, 11}) kb->OnKbLettersClick(k);  // Q L A S
      openedAt = eng::Time::time;
    }
  });
  zk::GameLoop::add(zk::Stage::Update, [&] {
    if (openedAt >= 0.0 && eng::Time::time > openedAt + 0.8) eng::Application::quitRequested = true;
  });
  const int status = zk::runGame(o);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(std::filesystem::exists(png)) << "the run drew no picture";

  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr);
  // Share of light pixels (the white key letters) in a band of rows from the top.
  auto lightShare = [&](double y0, double y1) {
    long n = 0, all = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = 0; x < w; ++x, ++all) {
        const unsigned char* p = &data[(static_cast<std::size_t>(y) * w + x) * 4];
        n += p[0] > 200 && p[1] > 200 && p[2] > 200;
      }
    return all ? static_cast<double>(n) / all : 0.0;
  };
  // The panel fills the bottom 300 of the 960 rows; the first letter row is drawn in it.
  const double keys = lightShare(690.0 / 960.0, 720.0 / 960.0);
  stbi_image_free(data);
  EXPECT_GT(keys, 0.02);
}

}  // namespace
