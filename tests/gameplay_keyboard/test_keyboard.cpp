// The on-screen keyboard in the real game, driven by presses on its keys: opening it on a
// name field, the typing rules (maximum, spaces, numbers and caps), held backspace, the error
// mark, closing by done, outside tap and the back key, a hardware keyboard, and the names the
// game takes from the fields.
#include "Scripts/_Common/KeyboardScript.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "tests/gameplay_flow/FlowFixture.h"

namespace {

using eng::GameObject;
using eng::InputFeed;
const std::string kField = "Canvas/A/EnterName/NamePlayerBtn";
const std::string kKb = "Canvas/A/Keyboard/";
const std::string kRows = kKb + "BG/Parent/";

std::string keyPath(int k) { return kRows + std::to_string(k <= 9 ? 0 : k <= 18 ? 1 : 2) + "/Btn" + std::to_string(k); }

class KeyboardTest : public FlowTest {
 protected:
  // The name-entry screen of a game of `players` (1: single player), the keyboard not open.
  MainScript* toNameEntry(int players = 1) {
    MainScript* m = startToMenu();
    if (players == 1) {
      click("Canvas/A/MainMenu/SinglePlayerBtn");
    } else {
      click("Canvas/A/MainMenu/PassNPlayBtn");
      EXPECT_TRUE(reach(m, Parda::ModeSelect));
      click("Canvas/A/ModeSelect/" + std::to_string(players) + "PlayersBtn");
    }
    EXPECT_TRUE(reach(m, Parda::EnterName));
    kb = m->keyboardScrptComp;
    EXPECT_NE(kb, nullptr);
    return m;
  }
  // Taps field i and lets the panel slide in.
  void openOn(int i) {
    click(kField + std::to_string(i));
    runFor(0.5);
  }
  void down(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    ASSERT_TRUE(g && g->activeInHierarchy()) << path;
    held = zk::autoplay::screenCentre(*g);
    InputFeed::beginFrame();
    InputFeed::pointerDown(held.x, held.y);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
  void up() {
    InputFeed::beginFrame();
    InputFeed::pointerUp(held.x, held.y);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
  void press(const std::string& path) {
    down(path);
    up();
  }
  void pressKeys(const std::vector<int>& keys) {
    for (int k : keys) press(keyPath(k));
  }
  // One frame in which a hardware key goes down (typing `typed`) and, if asked, comes up.
  void hardwareKey(eng::Key key, const std::string& typed, bool release = true) {
    InputFeed::beginFrame();
    InputFeed::keyDown(key);
    if (!typed.empty()) InputFeed::text(typed);
    if (release) InputFeed::keyUp(key);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
  std::string field(int i) { return text(kField + std::to_string(i) + "/Text")->text; }
  bool errorMark(int i) { return shown(kField + std::to_string(i) + "/Error"); }
  std::string caption(int k) { return text(keyPath(k) + "/kbtxt")->text; }
  glm::vec4 lampColour(const std::string& key) {
    return GameObject::Find(kRows + key + "/On")->GetComponent<eng::UIImage>()->color;
  }
  KeyboardScript* kb = nullptr;
  glm::vec2 held{0.0f};
};

TEST_F(KeyboardTest, TappingANameFieldSlidesTheKeyboardUpOnItsTextWithACaret) {
  MainScript* m = toNameEntry();
  m->enterNamePlayerBtnTexts[0]->text = "ANNA";
  EXPECT_FALSE(shown("Canvas/A/Keyboard"));
  EXPECT_FALSE(KeyboardScript::a);
  click(kField + "0");
  EXPECT_TRUE(KeyboardScript::a);
  EXPECT_TRUE(shown("Canvas/A/Keyboard"));
  EXPECT_EQ(kb->typedText, "ANNA");
  EXPECT_EQ(kb->maxLength, 12);
  runFor(0.5);
  EXPECT_NEAR(kb->animValue, 0.0f, 0.01f);
  EXPECT_NEAR(GameObject::Find(kKb + "BG")->rectTransform()->anchoredPosition.y, kb->targetPosY, 1.0f);
  // The panel's top stands inside the screen, its keys above the bottom edge.
  EXPECT_GT(kb->targetPosY, 200.0f);
  // The caret sits in the field, past the end of the text, and blinks.
  ASSERT_NE(kb->caretRectTrans, nullptr);
  EXPECT_EQ(kb->caretRectTrans->parent(), &m->enterNamePlayerBtnTexts[0]->transform());
  EXPECT_TRUE(kb->caretRectTrans->gameObject()->activeInHierarchy());
  EXPECT_GT(kb->caretRectTrans->anchoredPosition.x, 20.0f);
  float widths[2] = {-1.0f, -1.0f};
  for (int i = 0; i < 40; ++i) {
    zk::headlessFrame();
    widths[kb->caretRectTrans->sizeDelta.x == 0.0f ? 0 : 1] = kb->caretRectTrans->sizeDelta.x;
  }
  EXPECT_EQ(widths[0], 0.0f);
  EXPECT_EQ(widths[1], kb->caretStartSizeX);
}

TEST_F(KeyboardTest, KeysTypeIntoTheFieldShowTheBubbleAndKeepTheErrorMarkInStep) {
  toNameEntry();
  openOn(0);
  ASSERT_EQ(field(0), "");
  EXPECT_TRUE(errorMark(0));
  down(keyPath(0));
  EXPECT_EQ(field(0), "q");  // on the press, before the finger lifts
  EXPECT_FALSE(errorMark(0));
  EXPECT_TRUE(shown(keyPath(0) + "/TypedPop"));
  EXPECT_EQ(text(keyPath(0) + "/TypedPop/Text")->text, "q");
  up();
  EXPECT_FALSE(shown(keyPath(0) + "/TypedPop"));
  press(kRows + "2/BtnCaps");
  EXPECT_EQ(caption(10), "A");
  EXPECT_EQ(lampColour("2/BtnCaps"), kb->indicatorOnColor);
  down(keyPath(25));  // M, in the bottom row: the bubble follows the key
  EXPECT_EQ(field(0), "qM");
  EXPECT_TRUE(shown(keyPath(25) + "/TypedPop"));
  EXPECT_EQ(text(keyPath(25) + "/TypedPop/Text")->text, "M");
  up();
  press(kRows + "2/BtnBackspace");
  press(kRows + "2/BtnBackspace");
  EXPECT_EQ(field(0), "");
  EXPECT_TRUE(errorMark(0));
  press(kRows + "2/BtnBackspace");  // nothing left to delete
  EXPECT_EQ(field(0), "");
  pressKeys({19});
  EXPECT_EQ(field(0), "Z");
  EXPECT_FALSE(errorMark(0));
}

TEST_F(KeyboardTest, ANameStopsAtTwelveCharactersWhileTheBubbleStillShowsTheKey) {
  toNameEntry();
  openOn(0);
  pressKeys({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  ASSERT_EQ(field(0), "qwertyuiopas");
  down(keyPath(12));
  EXPECT_EQ(field(0), "qwertyuiopas");
  EXPECT_EQ(kb->typedText, "qwertyuiopas");
  EXPECT_TRUE(shown(keyPath(12) + "/TypedPop"));
  EXPECT_EQ(text(keyPath(12) + "/TypedPop/Text")->text, "d");
  up();
  press(kRows + "3/BtnSpace");
  EXPECT_EQ(field(0), "qwertyuiopas");
}

TEST_F(KeyboardTest, LettersBeyondAsciiInASavedNameCountAndDeleteWhole) {
  MainScript* m = toNameEntry();
  m->enterNamePlayerBtnTexts[0]->text = "J\xC3\xBCRGEN M\xC3\x96LL";  // JÜRGEN MÖLL, 11 letters
  openOn(0);
  pressKeys({0, 1});
  EXPECT_EQ(field(0), "J\xC3\xBCRGEN M\xC3\x96LLq");
  for (int i = 0; i < 3; ++i) press(kRows + "2/BtnBackspace");
  EXPECT_EQ(field(0), "J\xC3\xBCRGEN M\xC3\x96");
  press(kRows + "2/BtnBackspace");
  EXPECT_EQ(field(0), "J\xC3\xBCRGEN M");
}

TEST_F(KeyboardTest, SpaceNeverStartsANameNorFollowsASpace) {
  toNameEntry();
  openOn(0);
  press(kRows + "3/BtnSpace");
  EXPECT_EQ(field(0), "");
  EXPECT_TRUE(errorMark(0));
  pressKeys({0});
  press(kRows + "3/BtnSpace");
  press(kRows + "3/BtnSpace");
  pressKeys({1});
  EXPECT_EQ(field(0), "q w");
}

TEST_F(KeyboardTest, NumbersModeRelabelsOnlyTheTopRowAndCapsLeavesIt) {
  toNameEntry();
  openOn(0);
  press(kRows + "3/BtnNum");
  EXPECT_TRUE(kb->bNumOn);
  EXPECT_EQ(lampColour("3/BtnNum"), kb->indicatorOnColor);
  for (int k = 0; k <= 9; ++k) EXPECT_EQ(caption(k), std::string(1, "1234567890"[k])) << k;
  EXPECT_EQ(caption(10), "a");
  EXPECT_EQ(caption(25), "m");
  pressKeys({0, 9, 10});
  EXPECT_EQ(field(0), "10a");
  // Caps from numbers mode: capitals on every key, numbers off.
  press(kRows + "2/BtnCaps");
  EXPECT_FALSE(kb->bNumOn);
  EXPECT_TRUE(kb->bCapsOn);
  EXPECT_EQ(lampColour("3/BtnNum"), kb->indicatorOffColor);
  EXPECT_EQ(caption(0), "Q");
  pressKeys({0});
  EXPECT_EQ(field(0), "10aQ");
  // Numbers off again gives back the top row in the current case.
  press(kRows + "3/BtnNum");
  press(kRows + "3/BtnNum");
  EXPECT_EQ(caption(0), "Q");
  EXPECT_EQ(caption(9), "P");
  press(kRows + "2/BtnCaps");
  EXPECT_EQ(lampColour("2/BtnCaps"), kb->indicatorOffColor);
  EXPECT_EQ(caption(0), "q");
}

TEST_F(KeyboardTest, HeldBackspaceDeletesAtOnceThenAfterHalfASecondThenEverySixHundredths) {
  MainScript* m = toNameEntry();
  m->enterNamePlayerBtnTexts[0]->text = "abcdefghij";
  openOn(0);
  down(kRows + "2/BtnBackspace");
  const double t0 = eng::Time::time;
  EXPECT_EQ(field(0), "abcdefghi");
  runUntil([] { return false; }, t0 + 0.47);
  EXPECT_EQ(field(0), "abcdefghi");
  runUntil([] { return false; }, t0 + 0.53);
  EXPECT_EQ(field(0), "abcdefgh");
  runUntil([] { return false; }, t0 + 0.71);  // repeats at 0.56, 0.62 and 0.68
  EXPECT_EQ(field(0), "abcde");
  up();
  runFor(0.5);
  EXPECT_EQ(field(0), "abcde");
  // Closing the keyboard with backspace held stops it too.
  down(kRows + "2/BtnBackspace");
  EXPECT_EQ(field(0), "abcd");
  pressBack();
  runFor(1.0);
  EXPECT_EQ(field(0), "abcd");
  EXPECT_FALSE(KeyboardScript::a);
}

TEST_F(KeyboardTest, AHeldBackspaceStopsWhenTheWindowForgetsWhatIsHeld) {
  MainScript* m = toNameEntry();
  struct Case {
    const char* name;
    std::function<void()> hold;
  };
  const Case cases[] = {
      {"on-screen key", [&] { down(kRows + "2/BtnBackspace"); }},
      {"hardware key", [&] { hardwareKey(eng::Key::Backspace, "", false); }},
  };
  for (const Case& c : cases) {
    m->enterNamePlayerBtnTexts[0]->text = "abcdef";
    openOn(0);
    c.hold();
    EXPECT_EQ(field(0), "abcde") << c.name;
    InputFeed::reset();  // focus lost: no release reaches the game
    runFor(1.0);
    EXPECT_EQ(field(0), "abcde") << c.name;
    press(kRows + "3/BtnDone");
    runFor(0.6);
  }
}

TEST_F(KeyboardTest, DoneOutsideTapAndBackCloseTheKeyboardKeepingTheText) {
  MainScript* m = toNameEntry();
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"done", [&] { press(kRows + "3/BtnDone"); }},
      {"outside tap", [&] { tapAt({270.0f, 900.0f}); }},
      {"back key", [&] { pressBack(); }},
  };
  int typed = 0;
  for (const Case& c : cases) {
    openOn(0);
    pressKeys({typed++});
    c.close();
    // Still set while it slides out; gone once it is out.
    EXPECT_TRUE(KeyboardScript::a) << c.name;
    EXPECT_FALSE(kb->caretRectTrans->gameObject()->activeSelf()) << c.name;
    runFor(0.6);
    EXPECT_FALSE(KeyboardScript::a) << c.name;
    EXPECT_FALSE(shown("Canvas/A/Keyboard")) << c.name;
    EXPECT_EQ(m->curScreen, Parda::EnterName) << c.name;
    EXPECT_EQ(m->screenToGoAfterMenuAnim, Parda::Null) << c.name;
  }
  EXPECT_EQ(field(0), "qwe");
  // With the keyboard closed the back key leaves the screen again.
  pressBack();
  EXPECT_TRUE(reach(m, Parda::MainMenu));
}

TEST_F(KeyboardTest, ASecondFieldContinuesFromItsOwnText) {
  MainScript* m = toNameEntry(2);
  m->enterNamePlayerBtnTexts[1]->text = "BOB";
  openOn(0);
  pressKeys({0, 1});
  press(kRows + "3/BtnDone");
  runFor(0.6);
  openOn(1);
  EXPECT_EQ(kb->typedText, "BOB");
  EXPECT_EQ(kb->caretRectTrans->parent(), &m->enterNamePlayerBtnTexts[1]->transform());
  pressKeys({2});
  EXPECT_EQ(field(1), "BOBe");
  EXPECT_EQ(field(0), "qw");
}

TEST_F(KeyboardTest, AHardwareKeyboardTypesLettersAndDigitsOnlyEveryOneOfAFrame) {
  toNameEntry();
  openOn(0);
  hardwareKey(eng::Key::Space, " ");  // a name never starts with a space
  hardwareKey(eng::Key::A, "A");
  hardwareKey(eng::Key::Num7, "7");  // digits whatever the mode
  hardwareKey(eng::Key::Space, " ");
  hardwareKey(eng::Key::B, "b");
  hardwareKey(eng::Key::Unknown, "!");
  hardwareKey(eng::Key::Unknown, "\xC3\xA9");  // é
  hardwareKey(eng::Key::Unknown, "c d");  // a frame's text is taken whole
  EXPECT_EQ(field(0), "A7 bc d");
  EXPECT_FALSE(shown(keyPath(10) + "/TypedPop"));
  // Held backspace repeats as the on-screen one does, and its release stops it.
  hardwareKey(eng::Key::Backspace, "", false);
  EXPECT_EQ(field(0), "A7 bc ");
  runFor(0.9);
  EXPECT_EQ(field(0), "");
  EXPECT_TRUE(errorMark(0));
  hardwareKey(eng::Key::C, "c");
  InputFeed::beginFrame();
  InputFeed::keyUp(eng::Key::Backspace);
  zk::GameLoop::frame(zk::kHeadlessFrame);
  runFor(1.0);
  EXPECT_EQ(field(0), "c");
}

TEST_F(KeyboardTest, TheNamesTypedAreTheNamesTheGameStartsWith) {
  MainScript* m = toNameEntry(2);
  m->enterNamePlayerBtnTexts[1]->text = "";
  openOn(0);
  press(kRows + "2/BtnCaps");
  pressKeys({12, 0, 16});  // D Q J
  press(kRows + "3/BtnDone");
  runFor(0.6);
  // An empty second name refuses the start.
  click("Canvas/A/EnterName/StartGameBtn");
  EXPECT_EQ(m->curScreen, Parda::EnterName);
  openOn(1);
  pressKeys({25, 18});  // M L
  press(kRows + "3/BtnSpace");
  press(kRows + "3/BtnDone");
  runFor(0.6);
  click("Canvas/A/EnterName/StartGameBtn");
  EXPECT_EQ(m->saveData.playerNames[0], "DQJ");
  EXPECT_EQ(m->saveData.playerNames[1], "ML");  // the trailing space trimmed
}

}  // namespace
