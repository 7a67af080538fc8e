// The settings screen in the real game, driven by clicks: opening it from the menu and from
// pause and leaving it, the save file, the music slider, the spin pair, the tabs and their
// marker, the tooltips, the lane row and the aim guide.

#include "Scripts/game/LaneConfig.h"
#include "Scripts/screens/TooltipScript.h"
#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/sound/AudioSourceComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/platform/Prefs.h"
#include "Scripts/_Common/Config.h"
#include "engine/ui/UiScreen.h"
#include "sound/SoundRecord.h"
#include "tests/gameplay_flow/FlowFixture.h"

namespace {

using eng::GameObject;
// These are built from one another, so their order matters: strings at this level are initialised
// from top to bottom. kTab is a prefix that needs the tab's number after it.
const std::string kGroups = "Canvas/A/Settings/Box/Groups/";
const std::string kThrow = kGroups + "Group0/";
const std::string kSound = kGroups + "Group1/";
const std::string kTab = kGroups + "TabGroup/TabBtn";

// Works the screen through clicks on object paths and compares three things: the controls, the
// live saveData and the record read back through saved().
class SettingsTest : public FlowTest {
 protected:
  static eng::Toggle* toggle(const std::string& path) { return GameObject::Find(path)->GetComponent<eng::Toggle>(); }
  // The look of a toggle: its background shows only while it is off.
  static bool backgroundShown(const std::string& path) {
    return GameObject::Find(path + "/Background")->GetComponent<eng::UIImage>()->enabled();
  }
  // The marker, under whichever tab holds it.
  static eng::Transform* marker() {
    // The marker is a child of the selected tab and changes parent with it, so both tabs are
    // searched; null means that neither holds it.
    for (int i = 0; i < 2; ++i)
      for (eng::Transform* c : GameObject::Find(kTab + std::to_string(i))->transform().children())
        if (c->gameObject()->name == "SelectedArrow") return c;
    return nullptr;
  }
  MainScript* openFromMenu() {
    MainScript* m = startToMenu();
    click("Canvas/A/MainMenu/IconsGroup/SettingsBtn");
    // EXPECT is used because a gtest ASSERT can't stand in a function that returns a value. The
    // controller is returned even if the screen wasn't reached.
    EXPECT_TRUE(reach(m, Parda::Settings));
    return m;
  }
  // A tap at `t` of the way along the music slider's travel (0 its left end, 1 its right).
  void tapSliderAt(float t) {
    GameObject* area = GameObject::Find(kSound + "MusicSlider/HandleArea");
    const eng::Canvas* canvas = eng::Canvas::nearest(area);
    // Stays in force while the slider's rectangle is read and turned into viewport coordinates.
    eng::CanvasScope scope(canvas);
    const eng::Rect r = area->rectTransform()->canvasRect();
    // Takes the point at `t` of the width and half the height, so 0.5 is the middle of the travel.
    // The viewport's own offset is added afterwards, because tapAt is given a point on the screen.
    const glm::vec2 p = canvas->canvasToViewport({r.x + t * r.width, r.y + 0.5f * r.height});
    tapAt(p + glm::vec2(eng::UiScreen::viewport().x, eng::UiScreen::viewport().y));
  }
};

TEST_F(SettingsTest, TheIconOpensTheThrowGroupAndLeavingWritesTheChangesToTheSaveFile) {
  MainScript* m = openFromMenu();
  EXPECT_EQ(m->nav.gameNameTargetPos, 1.0f) << "the title banner makes way";
  EXPECT_TRUE(shown(kThrow + "SpinToggle1"));
  EXPECT_FALSE(shown(kSound + "SoundEnabled"));
  EXPECT_FALSE(shown(kThrow + "CloudSyncBtn"));
  EXPECT_TRUE(eng::lookupMisses().empty());

  // Each way out, the back button and the back key, saves what the controls changed.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "back button");
    click(kTab + "1");
    const bool was = m->saveData.soundEnabled;
    EXPECT_EQ(toggle(kSound + "SoundEnabled")->isOn(), was);
    EXPECT_EQ(backgroundShown(kSound + "SoundEnabled"), !was) << "set before its group was first shown";
    click(kSound + "SoundEnabled");
    click(kSound + "SoundCheersEnabled");
    EXPECT_EQ(m->saveData.soundEnabled, !was);
    EXPECT_EQ(backgroundShown(kSound + "SoundEnabled"), was) << "the background shows only while off";
    EXPECT_EQ(saved().soundEnabled, was) << "the file waits for the screen to be left";
    if (byKey) pressBack();
    else click("Canvas/A/Settings/BackBtn");
    ASSERT_TRUE(reach(m, Parda::MainMenu));
    EXPECT_EQ(m->nav.gameNameTargetPos, 0.0f);
    EXPECT_EQ(saved().soundEnabled, !was);
    EXPECT_EQ(saved().soundCheersEnabled, !was);
    click("Canvas/A/MainMenu/IconsGroup/SettingsBtn");
    ASSERT_TRUE(reach(m, Parda::Settings));
    EXPECT_TRUE(shown(kSound + "SoundEnabled")) << "the screen reopens on the group last shown";
  }
}

TEST_F(SettingsTest, FromPauseBackReturnsToPauseWithTheGameStillPaused) {
  MainScript* m = toLane();
  click("Canvas/A/InGame/PauseBtn");
  ASSERT_TRUE(reach(m, Parda::Pause));
  click("Canvas/A/Pause/SettingsBtn");
  ASSERT_TRUE(reach(m, Parda::Settings));
  EXPECT_EQ(eng::Time::timeScale, 0.0f);

  // The tab marker's grow-in and the group's fade run on real time, so they play while paused.
  click(kTab + "1");
  // Read straight after the click, before the marker has had time to grow; half a second later it
  // must be at full size.
  EXPECT_LT(marker()->localScale.x, 0.9f);
  runFor(0.5);
  EXPECT_NEAR(marker()->localScale.x, 1.0f, 0.01f);
  EXPECT_GT(GameObject::Find(kGroups + "Group1")->GetComponent<eng::CanvasGroup>()->alpha, 0.5f);

  click("Canvas/A/Settings/BackBtn");
  ASSERT_TRUE(reach(m, Parda::Pause));
  // The flag and the time scale are checked separately, since leaving the settings could restore
  // one and lose the other.
  EXPECT_TRUE(m->bGamePaused);
  EXPECT_EQ(eng::Time::timeScale, 0.0f);
}

TEST_F(SettingsTest, StartUpShowsTheSavedValuesAndFadesTheMusicInToTheSavedVolume) {
  start();
  ASSERT_TRUE(runUntil([&] { return controller() && controller()->levelLoadingDone; }));
  MainScript* m = controller();
  EXPECT_FLOAT_EQ(GameObject::Find(kSound + "MusicSlider")->GetComponent<eng::Slider>()->value(), 0.75f);
  EXPECT_TRUE(toggle(kSound + "SoundCheersEnabled")->isOn());
  EXPECT_LT(m->sound.musicAudioSource->volume(), 0.05f) << "the first track fades in from silence";
  runFor(1.0);
  EXPECT_NEAR(m->sound.musicAudioSource->volume(), 0.375f, 0.02f);
  runFor(1.1);
  EXPECT_FLOAT_EQ(m->sound.musicAudioSource->volume(), 0.75f);
  EXPECT_TRUE(m->sound.musicFadeInDone);
}

TEST_F(SettingsTest, TheSliderAtZeroSilencesTheMusicAndRaisingItStartsATrack) {
  MainScript* m = openFromMenu();
  click(kTab + "1");
  auto* source = m->sound.musicAudioSource;
  ASSERT_TRUE(source && source->isPlaying());

  tapSliderAt(0.0f);
  EXPECT_EQ(m->saveData.musicVolVal, 0.0f);
  EXPECT_EQ(source->volume(), 0.0f) << "silent at once";
  source->stop();
  zktest::nullBackend().clearCalls();
  runFor(1.0);
  EXPECT_TRUE(zktest::callsOf("Music", eng::AudioCall::Kind::Play).empty()) << "no track starts at 0";

  tapSliderAt(0.5f);
  EXPECT_NEAR(m->saveData.musicVolVal, 0.5f, 0.02f);
  runFor(0.1);
  const auto plays = zktest::callsOf("Music", eng::AudioCall::Kind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_NEAR(plays[0].volume, 0.5f, 0.02f) << "at the slider's volume, without a fade";
}

TEST_F(SettingsTest, TheSpinPairKeepsExactlyTheClickedChoiceOn) {
  MainScript* m = openFromMenu();
  const std::string one = kThrow + "SpinToggle1", two = kThrow + "SpinToggle2";
  struct Case {
    std::string click;
    bool afterThrow;
  };
  // The fresh record steers after the throw, so the first click is on the toggle already on.
  for (const Case& c : {Case{one, true}, Case{two, false}, Case{two, false}, Case{one, true}}) {
    SCOPED_TRACE(c.click);
    // The table clicks the second toggle twice in a row: a click on the choice that is already on
    // must leave it on, not switch both off.
    click(c.click);
    EXPECT_EQ(m->saveData.spinAfterThrow, c.afterThrow);
    EXPECT_EQ(toggle(one)->isOn(), c.afterThrow);
    EXPECT_EQ(toggle(two)->isOn(), !c.afterThrow);
    EXPECT_EQ(backgroundShown(one), !c.afterThrow);
    EXPECT_EQ(backgroundShown(two), c.afterThrow);
  }
  // Ends on the choice that differs from the fresh record, so the saved value proves that the
  // change was written.
  click(two);
  pressBack();
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  EXPECT_FALSE(saved().spinAfterThrow);
}

TEST_F(SettingsTest, HowToPlayExplainsTheChosenControl) {
  // Fresh, the game steers after the throw; the other choice is the hook.
  for (const bool hook : {false, true}) {
    SCOPED_TRACE(hook);
    MainScript* m = openFromMenu();
    // Only the hook needs a click; the other pass goes through the same screens with the setting
    // untouched.
    if (hook) click(kThrow + "SpinToggle2");
    pressBack();
    ASSERT_TRUE(reach(m, Parda::MainMenu));
    click("Canvas/A/MainMenu/SinglePlayerBtn");
    ASSERT_TRUE(reach(m, Parda::EnterName));
    // The name is written straight into the label, so the test needs no keyboard input.
    text("Canvas/A/EnterName/NamePlayerBtn0/Text")->text = "ANNA";
    click("Canvas/A/EnterName/StartGameBtn");
    // The tips screen may or may not come first, so missing it isn't a failure; how to play has to
    // follow in both cases.
    if (reach(m, Parda::Tips)) click("Canvas/A/Tips/ContinueBtn");
    ASSERT_TRUE(reach(m, Parda::Help)) << "a first game opens with how to play";
    const std::string& help = text("Canvas/A/Help/Text")->text;
    // Each text must contain its own word and lack the other, so a help page that named both
    // controls would fail.
    EXPECT_EQ(help.find("STEER") != std::string::npos, !hook) << help;
    EXPECT_EQ(help.find("HOOK") != std::string::npos, hook) << help;
    // The next pass needs a first game again, or how to play would not be sure to open.
    zk::shutdownGame();
  }
}

TEST_F(SettingsTest, TabsShowOneGroupAndCarryTheMarkerBeneathTheirLabel) {
  MainScript* m = openFromMenu();
  for (int g : {1, 0, 1}) {
    SCOPED_TRACE(g);
    click(kTab + std::to_string(g));
    EXPECT_EQ(m->settingsScreen.curSettingsGroup, g);
    EXPECT_EQ(shown(kGroups + "Group0"), g == 0);
    EXPECT_EQ(shown(kGroups + "Group1"), g == 1);
    eng::Transform* arrow = marker();
    EXPECT_EQ(arrow->parent(), &GameObject::Find(kTab + std::to_string(g))->transform());
    EXPECT_EQ(arrow->siblingIndex(), 0) << "drawn beneath the tab's label";
  }
  // Stepping wraps around both ends.
  struct Step {
    int from, by, to;
  };
  for (const Step& s : {Step{0, 1, 1}, Step{1, 1, 0}, Step{0, -1, 1}, Step{1, -1, 0}}) {
    m->SwitchSettingsGroup(s.from);
    m->SettingsGroupNextPrev(s.by);
    EXPECT_EQ(m->settingsScreen.curSettingsGroup, s.to) << s.from << " by " << s.by;
  }
}

TEST_F(SettingsTest, ATooltipOpensOnItsButtonAndClosesAtTheNextPress) {
  openFromMenu();
  GameObject* tip = GameObject::Find(kThrow + "SpinTooltipBtn2/Tooltip");
  click(kThrow + "SpinTooltipBtn2");
  runFor(0.5);
  EXPECT_GT(tip->transform().localScale.x, 0.95f);
  // The script's own value and the scale on screen must be the same number, so the tooltip is
  // drawn at the size its animation has reached.
  EXPECT_EQ(tip->GetComponent<TooltipScript>()->animValue, tip->transform().localScale.x);

  tapAt({20.0f, 20.0f});  // a press well away from every control
  runFor(0.5);
  // The press touched no control, so closing must depend on the press itself and not on the
  // tooltip's button.
  EXPECT_LT(tip->transform().localScale.x, 0.05f);
}

}  // namespace

// The lane row switches between Classic and Real, keeps the choice for the next start, and the
// next game is played on it: the real lane's rounder pins and no pocket boost.
TEST_F(SettingsTest, TheLaneRowSwitchesTheLaneForTheNextGame) {
  MainScript* m = openFromMenu();
  auto* label = GameObject::Find(kThrow + "LaneBtn/Text")->GetComponent<eng::Text>();
  EXPECT_EQ(label->text, "LANE: CLASSIC");
  click(kThrow + "LaneBtn");
  EXPECT_EQ(label->text, "LANE: REAL");
  EXPECT_EQ(eng::Prefs::getString(LaneConfig::LANE_PREF), "real");
  EXPECT_EQ(LaneConfig::LANE(""), alley::LaneKind::Real) << "the saved choice is the next start's lane";
  EXPECT_EQ(LaneConfig::LANE("classic"), alley::LaneKind::Classic) << "the command line wins";
  EXPECT_FALSE(m->RealLane()) << "nothing changes under a game in play";
  click("Canvas/A/Settings/BackBtn");
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  laneFromMenu(m);
  EXPECT_TRUE(m->RealLane());
  EXPECT_EQ(m->alleyTuning->pins.hullSegments, 24);
  EXPECT_EQ(m->pocketBoostSeconds, 0.0f);
  ASSERT_TRUE(m->laneOil.has_value());
  // Back to Classic, and the classic alley again from the next game.
  m->OnLaneBtn();
  m->StartNewGame();
  EXPECT_FALSE(m->RealLane());
  EXPECT_GT(m->pocketBoostSeconds, 0.0f);
}

// The aim guide: off on Classic unless asked for, on at first on the real lane, where a swipe
// being drawn shows the path its ball would roll, ending well short of the pins; letting go
// takes it away.
TEST_F(SettingsTest, TheAimGuideShowsTheSwipesPathOnTheRealLane) {
  MainScript* m = toLane();
  const float zone = m->TAP_RECT_HEIGHT, x = m->screenWidth * 0.5f;
  auto hold = [&](float fromY, float toY) {
    eng::InputFeed::beginFrame();
    eng::InputFeed::pointerDown(MainScript::ContentToWindow({x, fromY}).x, MainScript::ContentToWindow({x, fromY}).y);
    zk::GameLoop::frame(zk::kHeadlessFrame);
    for (int i = 1; i <= 6; ++i) {
      const glm::vec2 p = MainScript::ContentToWindow({x, fromY + (toY - fromY) * i / 6.0f});
      eng::InputFeed::beginFrame();
      eng::InputFeed::pointerMove(p.x, p.y);
      zk::GameLoop::frame(zk::kHeadlessFrame);
    }
  };
  auto letGo = [&](float y) {
    const glm::vec2 p = MainScript::ContentToWindow({x, y});
    eng::InputFeed::beginFrame();
    eng::InputFeed::pointerUp(p.x, p.y);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  };
  auto guidePoints = [&] {
    int n = 0;
    for (eng::LineRenderer* l : m->aimGuide.aimGuideLines) n += l ? l->positionCount() : 0;
    return n;
  };
  hold(zone * 0.3f, zone * 0.6f);
  EXPECT_EQ(guidePoints(), 0) << "off on Classic";
  letGo(zone * 0.6f);

  m->OnLaneBtn();
  m->StartNewGame();
  ASSERT_TRUE(m->RealLane());
  runFor(1.0);
  hold(zone * 0.3f, zone * 0.6f);
  ASSERT_TRUE(m->tapStarted());
  ASSERT_GT(guidePoints(), 10);
  float farthest = 0.0f;
  for (eng::LineRenderer* l : m->aimGuide.aimGuideLines)
    for (const glm::vec3& p : l->positions()) farthest = std::max(farthest, p.z);
  EXPECT_GT(farthest, 60.0f) << "it reaches down the lane";
  EXPECT_LT(farthest, m->pins.pinStartPosArray[0].z - 10.0f) << "and fades out before the pins";
  EXPECT_FALSE(m->shotStarted());
  letGo(zone * 0.6f);
  EXPECT_FALSE(m->shotStarted()) << "too short a rise: no throw";
  EXPECT_EQ(guidePoints(), 0);
}
