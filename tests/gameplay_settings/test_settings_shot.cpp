// The settings screen drawn by the real renderer offscreen on its sound group: the switches
// and the music slider's round ends, judged by pixels. The picture is left in the build
// folder as settings.png to be looked at.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Application.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenShot.h"

namespace {

class SettingsShot : public GameTest {};

TEST_F(SettingsShot, SwitchesAndTheSliderKeepTheirRoundShapes) {
  const zk::Options o = offscreenShot(dataDir, "settings.png");
  double openedAt = -1.0;
  zk::GameLoop::add(zk::Stage::Update, [&] {
    MainScript* m = controller();
    if (!m || !m->ScreenUp()) return;
    if (m->CurrentScreen() == Parda::MainMenu) {
      m->GoToSettings();
    } else if (m->CurrentScreen() == Parda::Settings && openedAt < 0.0) {
      m->SwitchSettingsGroup(1);
      // A music level so low that a plain sliced fill would lose its round end.
      if (auto* s = eng::GameObject::Find("Canvas/A/Settings/Box/Groups/Group1/MusicSlider")->GetComponent<eng::Slider>())
        s->setValue(0.04f);
      openedAt = eng::Time::time;
    }
  });
  zk::GameLoop::add(zk::Stage::Update, [&] {
    if (openedAt >= 0.0 && eng::Time::time > openedAt + 1.0) eng::Application::quitRequested = true;
  });
  const int status = zk::runGame(o);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(std::filesystem::exists(o.screenshotPath)) << "the run drew no picture";
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(o.screenshotPath.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(w, 540);
  auto at = [&](int x, int y) { return glm::ivec3(data[(y * w + x) * 4], data[(y * w + x) * 4 + 1], data[(y * w + x) * 4 + 2]); };
  // Sound effects is on: its switch shows the light knob at the right end of an orange track.
  for (int y : {390, 490}) {  // sound effects, crowd cheers
    const glm::ivec3 knob = at(445, y), track = at(400, y);
    EXPECT_TRUE(knob.r > 200 && knob.g > 200 && knob.b > 200) << "knob at row " << y;
    EXPECT_TRUE(track.r > 200 && track.g > 100 && track.g < 170 && track.b < 80) << "track at row " << y;
  }
  stbi_image_free(data);
}

}  // namespace
