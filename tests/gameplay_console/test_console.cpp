// The developer console in the real game: opened by ten taps on the About panel's version
// label (one once it has been opened), every command of its table with its reply and what it
// changes, and a command line typed on the on-screen keyboard and on a hardware keyboard.
#include <functional>

#include "Scripts/_Common/ConsyaScript.h"
#include "Scripts/_Common/FPS.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/TextResources.h"
#include "tests/gameplay_flow/FlowFixture.h"

using namespace eng;

namespace {
const std::string kGroup = "Canvas/A/Console/BG/Group/";
const std::string kVersion = "Canvas/A/About/G1/Version";
}  // namespace

class ConsoleTest : public FlowTest {
 protected:
  // The menu, then the About panel.
  MainScript* toAbout() {
    MainScript* m = startToMenu();
    m->SwitchScreen(Parda::About);
    settle(m);
    return m;
  }
  // The console open, with the line typed into its command field and entered.
  std::string enter(const std::string& line) {
    text(kGroup + "InputCmdField/Text")->text = line;
    click(kGroup + "EnterBtn");
    return ConsyaScript::instance->outputStr;
  }
  static FPS* fps() { return GameObject::Find("Canvas/A/FPS")->GetComponent<FPS>(); }
  void hardwareKey(Key key, const std::string& typed) {
    InputFeed::beginFrame();
    InputFeed::keyDown(key);
    if (!typed.empty()) InputFeed::text(typed);
    InputFeed::keyUp(key);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
};

TEST_F(ConsoleTest, TheTenthTapOpensItAndLaterLaunchesNeedOne) {
  MainScript* m = toAbout();
  for (int i = 0; i < 9; ++i) click(kVersion);
  settle(m);
  EXPECT_EQ(m->CurrentScreen(), Parda::About) << "nine taps do nothing";
  EXPECT_FALSE(Prefs::hasKey("consoleActivated"));
  click(kVersion);
  ASSERT_TRUE(reach(m, Parda::Console));
  EXPECT_EQ(Prefs::getInt("consoleActivated"), 1);
  EXPECT_EQ(m->nav.gameNameTargetPos, 1.0f) << "the title banner hides";
  click("Canvas/A/Console/BG/BackBtn");
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  zk::shutdownGame();

  m = toAbout();
  click(kVersion);
  EXPECT_TRUE(reach(m, Parda::Console));
}

TEST_F(ConsoleTest, EveryCommandRepliesAndActs) {
  MainScript* m = toAbout();
  m->SwitchScreen(Parda::Console);
  settle(m);
  const std::string unknown = "<color=#FF2D2DFF>Unknown Command!</color>";
  const std::string buildInfo = TextResources::load("OVBuildInfo").value_or("");
  ASSERT_FALSE(buildInfo.empty());
  const struct {
    const char* typed;
    std::function<void()> before;
    std::string reply;  // the last line of the output
    std::function<bool()> effect;
  } rows[] = {
      {"fps", [] { fps()->SetShown(false); }, "FPS: True", [] { return fps()->Shown(); }},
      {"FpS -", nullptr, "FPS: False", [] { return !fps()->Shown(); }},
      {"cheat", nullptr, "Cheat: True", [m] { return m->bChotOn; }},
      {"cheat false", nullptr, "Cheat: False", [m] { return !m->bChotOn; }},
      {"CH+", nullptr, "Cheat: True", [m] { return m->bChotOn; }},
      {"ch-", nullptr, "Cheat: False", [m] { return !m->bChotOn; }},
      {"ppd  userRated ", [] { Prefs::setInt("userRated", 1); }, "Stowbox : \"userRated\" deleted",
       [] { return !Prefs::hasKey("userRated"); }},
      {"ppd userRated", nullptr, "Stowbox : \"userRated\" not found", nullptr},
      {"ppd", nullptr, "Stowbox : no value entered", nullptr},
      // Lower case "ppda" names the key "a"; the short form for all keys works in capitals.
      {"ppda", [] { Prefs::setInt("keep", 1); }, "Stowbox : \"a\" not found", [] { return Prefs::hasKey("keep"); }},
      {"PPDA", nullptr, "Stowbox Deleted All", [] { return !Prefs::hasKey("keep") && !Prefs::hasKey("startupCounter"); }},
      {"pprefs delete all", [] { Prefs::setInt("keep", 1); }, "Stowbox Deleted All", [] { return !Prefs::hasKey("keep"); }},
      {"rescon", [] { Prefs::setInt("adsConsent", 1); }, "Reset Consent Information",
       [] { return !Prefs::hasKey("adsConsent"); }},
      {"ud", nullptr, buildInfo, nullptr},
      {"playerid", nullptr, "OV Player ID: " + MainScript::ovPSID, nullptr},
      {"bowl", nullptr, unknown, nullptr},
  };
  for (const auto& r : rows) {
    if (r.before) r.before();
    const std::string out = enter(r.typed);
    ASSERT_GE(out.size(), r.reply.size() + 1) << r.typed;
    EXPECT_EQ(out.substr(out.size() - r.reply.size() - 1), r.reply + "\n") << r.typed;
    if (r.effect) {
      EXPECT_TRUE(r.effect()) << r.typed;
    }
    EXPECT_EQ(text(kGroup + "InputCmdField/Text")->text, r.typed) << "the line stays after a command";
  }
  EXPECT_FALSE(MainScript::ovPSID.empty());
  bool red = false;
  for (const TextRun& run : text(kGroup + "DebugDataField/Text")->runs())
    red = red || (run.text == "Unknown Command!" && run.style.color == glm::vec4(1.0f, 45 / 255.0f, 45 / 255.0f, 1.0f));
  EXPECT_TRUE(red) << "Unknown Command! shows in red";

  // The credits replace everything shown so far; "clr" empties the output.
  EXPECT_EQ(enter("credit"), ConsyaScript::CreditsText() + "\n");
  EXPECT_EQ(ConsyaScript::CreditsText().rfind("Developed By:\n", 0), 0u);
  EXPECT_EQ(ConsyaScript::CreditsText().find(':', 13), std::string::npos) << "names only, no work-area tags";
  EXPECT_EQ(enter("clr"), "");
  EXPECT_EQ(text(kGroup + "DebugDataField/Text")->text, "");
  EXPECT_EQ(enter(""), "") << "an empty line does nothing";
}

TEST_F(ConsoleTest, TheCommandLineTypesOnBothKeyboards) {
  MainScript* m = toAbout();
  m->SwitchScreen(Parda::Console);
  settle(m);
  m->bChotOn = true;
  // The on-screen keyboard: c, h, then done.
  click(kGroup + "InputCmdField");
  runFor(0.5);
  ASSERT_TRUE(shown("Canvas/A/Keyboard"));
  EXPECT_EQ(text(kGroup + "InputCmdField/Text")->text, "") << "the keyboard opens on an empty line";
  click("Canvas/A/Keyboard/BG/Parent/2/Btn21");
  click("Canvas/A/Keyboard/BG/Parent/1/Btn15");
  EXPECT_EQ(text(kGroup + "InputCmdField/Text")->text, "ch");
  click("Canvas/A/Keyboard/BG/Parent/3/BtnDone");
  EXPECT_TRUE(m->bChotOn) << "\"ch\" switched the cheat on";
  EXPECT_EQ(ConsyaScript::instance->outputStr, "Cheat: True\n");

  // A hardware keyboard types symbols too, from keys the game has no name for, and a frame's
  // text whole; Return enters the line.
  runFor(0.5);
  click(kGroup + "InputCmdField");
  hardwareKey(Key::C, "c");
  hardwareKey(Key::Unknown, "h-");
  EXPECT_EQ(text(kGroup + "InputCmdField/Text")->text, "ch-");
  hardwareKey(Key::Return, "");
  EXPECT_FALSE(m->bChotOn);
  EXPECT_EQ(ConsyaScript::instance->outputStr, "Cheat: True\nCheat: False\n");
}

TEST_F(ConsoleTest, ASecondConsoleIsRefused) {
  MainScript* m = startToMenu();
  ConsyaScript* first = ConsyaScript::instance;
  LogCapture log;
  ConsyaScript second(m);
  EXPECT_TRUE(log.contains("Ye ek hi hona chahiye"));
  EXPECT_EQ(ConsyaScript::instance, first);
}
