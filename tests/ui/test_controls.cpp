// Buttons, toggles, sliders and input fields driven by scripted pointer and key input.
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace eng;
using IS = InputScript;

namespace {

// Drives real controls through the fixture's frames and checks the events they raise and the state
// they end in. A test builds its control around the screen's centre, queues presses, moves, text
// or keys on the script, and runs frames so that the event system delivers them; listeners append
// to lists that are compared afterwards. Positions given to the builders are offsets from the
// parent's centre, while script positions are window pixels, so an element at (0, -200) on the
// root is pressed at (270, 280). Queued input does nothing until frames run.
constexpr glm::vec2 kCentre{270, 480};

class ControlsTest : public UiTest {
 protected:
  // The base goes first: it resets the world and creates the scene, which would discard a canvas
  // made earlier.
  void SetUp() override {
    UiTest::SetUp();
    root = canvas("Canvas");
  }
  // Makes a 100x60 image with a button on it. The listener copies the name but keeps a pointer to
  // the fixture, which holds good because TearDown resets the world before the fixture's members
  // go away.
  Button* button(const std::string& name, glm::vec2 pos) {
    UIImage* img = image(name, root, pos, {100, 60});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  GameObject* root = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(ControlsTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  button("Ok", {0, 0});
  button("Cancel", {0, -200});
  // Ok covers y 450 to 510 and Cancel 250 to 310, so the two don't touch, and (20, 20) lies
  // outside both.
  const glm::vec2 cancel = kCentre + glm::vec2(0, -200);

  script.tap(IS::framesLater(1), kCentre);
  runScript();
  EXPECT_THAT(clicks, ::testing::ElementsAre("Ok"));

  // Slid off before the release, onto the other button or into empty space: no click.
  clicks.clear();
  script.press(IS::framesLater(1), kCentre);
  script.move(IS::framesLater(1), cancel);
  script.release(IS::framesLater(1), cancel);
  script.press(IS::framesLater(1), kCentre);
  script.release(IS::framesLater(1), {20, 20});
  // A press that starts elsewhere and ends on the button is no click either.
  script.press(IS::framesLater(1), {20, 20});
  script.release(IS::framesLater(1), kCentre);
  runScript();
  EXPECT_TRUE(clicks.empty());

  // Sliding off and back on before letting go still clicks, as on a phone.
  script.press(IS::framesLater(1), kCentre);
  script.move(IS::framesLater(1), {20, 20});
  script.move(IS::framesLater(1), kCentre + glm::vec2(5, 5));
  script.release(IS::framesLater(1), kCentre + glm::vec2(5, 5));
  runScript();
  EXPECT_THAT(clicks, ::testing::ElementsAre("Ok"));
}

// Skips the script to put press and release into the same input frame. By the time the event
// system looks, the pointer is already up, so a click must come from the recorded press and
// release and not from the pointer being held.
TEST_F(ControlsTest, TapInsideOneFrameClicks) {
  button("Ok", {0, 0});
  InputFeed::beginFrame();
  InputFeed::pointerDown(kCentre.x, kCentre.y);
  InputFeed::pointerUp(kCentre.x, kCentre.y);
  EventSystem::instance().process();
  EXPECT_THAT(clicks, ::testing::ElementsAre("Ok"));
}

TEST_F(ControlsTest, NonInteractableButtonsDoNotClick) {
  Button* b = button("Ok", {0, 0});
  b->interactable = false;
  script.tap(IS::framesLater(1), kCentre);
  runScript();
  // Switched back on so that the second tap is stopped by the canvas group on the parent alone.
  // The state check at the end shows that the group disables the button although its own flag is
  // true.
  b->interactable = true;
  root->AddComponent<CanvasGroup>()->interactable = false;
  script.tap(IS::framesLater(1), kCentre);
  runScript();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
}

TEST_F(ControlsTest, PressedButtonTintsItsGraphicOnUnscaledTime) {
  Button* b = button("Ok", {0, 0});
  // Without a fade the tint takes its final value at once, so the test need not wait for it.
  b->colors.fadeDuration = 0.0f;
  Time::timeScale = 0.0f;  // menus still react while paused
  script.press(IS::framesLater(1), kCentre);
  // Three frames leave room for the press, queued one frame ahead, and for a reaction in a later
  // component update, since frame() runs updates before pointer events.
  frames(3);
  EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
  EXPECT_EQ(b->targetGraphic->tint, b->colors.pressedColor);
  script.release(IS::framesLater(1), kCentre);
  frames(3);
  EXPECT_NE(b->targetGraphic->tint, b->colors.pressedColor);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndNotifies) {
  UIImage* bg = image("Toggle", root, {0, 0}, {60, 60});
  // The checkmark is a child lying over the tap point, so the tap must reach the toggle on the
  // parent.
  auto* check = image("Checkmark", bg->gameObject(), {0, 0}, {40, 40});
  auto* t = bg->gameObject()->AddComponent<Toggle>();
  t->graphic = check;
  // Sets a known starting state before the listener exists; two taps then give true and false.
  t->SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  t->onValueChanged.addListener([&](bool v) { seen.push_back(v); });

  script.tap(IS::framesLater(1), kCentre);
  script.tap(IS::framesLater(2), kCentre);
  runScript();
  EXPECT_THAT(seen, ::testing::ElementsAre(true, false));
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(check->rendererAlpha, 0.0f);
  // The silent setter still updates the checkmark but leaves the listener's count at 2.
  t->SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(check->rendererAlpha, 1.0f);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  auto* group = root->AddComponent<ToggleGroup>();
  Toggle* a = image("A", root, {-100, 0}, {60, 60})->gameObject()->AddComponent<Toggle>();
  Toggle* b = image("B", root, {100, 0}, {60, 60})->gameObject()->AddComponent<Toggle>();
  a->setGroup(group);
  b->setGroup(group);
  a->setIsOn(true);
  // Turning B on makes the group turn A off; neither toggle is told to do so by the test.
  b->setIsOn(true);
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  // The last one on cannot be switched off unless the group allows it.
  script.tap(IS::framesLater(1), kCentre + glm::vec2(100, 0));
  runScript();
  EXPECT_TRUE(b->isOn());
  group->allowSwitchOff = true;
  b->setIsOn(false);
  EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsPressAndDrag) {
  // A 200-wide track from x = 170 to 370 on screen, fill and handle inside it.
  GameObject* s = rect("MusicSlider", root, {0, 0}, {200, 20});
  GameObject* fillArea = rect("Fill Area", s, {0, 0}, {0, 0});
  fillArea->rectTransform()->stretchToParent();
  GameObject* fill = rect("Fill", fillArea, {0, 0}, {0, 0});
  fill->AddComponent<UIImage>();
  GameObject* handleArea = rect("Handle Slide Area", s, {0, 0}, {0, 0});
  handleArea->rectTransform()->stretchToParent();
  UIImage* handle = image("Handle", handleArea, {0, 0}, {20, 30});
  auto* slider = s->AddComponent<Slider>();
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  // Starts away from the values tested below, and before the listener is added, so that seen holds
  // only what the pointer causes.
  slider->SetValueWithoutNotify(0.75f);
  s->AddComponent<UIImage>();  // the track takes the hits
  std::vector<float> seen;
  slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });

  // Pressing on the track jumps there; dragging follows, without a drag threshold.
  script.press(IS::framesLater(1), {220, 480});
  script.move(IS::framesLater(1), {225, 480});
  script.move(IS::framesLater(1), {800, 480});
  script.release(IS::framesLater(1), {800, 480});
  runScript();
  // Guards the indexing below. The count is a minimum, so further notifications after the three
  // expected ones don't matter.
  ASSERT_GE(seen.size(), 3u);
  // The value is the distance along the track: (220 - 170) / 200 = 0.25, then (225 - 170) / 200 =
  // 0.275. Pressing at x = 800 would give 3.15, hence the clamp.
  EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
  EXPECT_NEAR(seen[1], 0.275f, 1e-4f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);  // clamped at the end of the track
  EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMin.x, 1.0f);

  // Whole numbers snap, and a range changes the mapping.
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  // The range and snapping are set first because this call maps through them: 0.44 of 0 to 10 is
  // 4.4, which snaps to 4. The fill then follows the snapped value, 4/10, not the 0.44 passed in.
  slider->setNormalizedValue(0.44f);
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax.x, 0.4f);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWhileFocused) {
  UIImage* box = image("InputCmdField", root, {0, 0}, {300, 50});
  Text* label = rect("Text", box->gameObject(), {0, 0}, {280, 40})->AddComponent<Text>();
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->textComponent = label;
  field->characterLimit = 5;
  std::vector<std::string> changes, ends;
  field->onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
  // Reads the key inside the callback, so the suffix appears only if the edit ends in the very
  // frame Return goes down.
  field->onEndEdit.addListener([&](const std::string& s) {
    ends.push_back(s + (Input::getKeyDown(Key::Return) ? " by return" : ""));
  });

  script.text(IS::framesLater(1), "ignored");  // not focused yet
  script.tap(IS::framesLater(1), kCentre);
  script.text(IS::framesLater(2), "ab\x01");   // control characters are dropped
  script.text(IS::framesLater(1), "cd\xC3\xA9" "fg");  // the limit counts characters
  script.key(IS::framesLater(1), Key::Backspace);
  script.key(IS::framesLater(2), Key::Return);
  runScript();

  // One notification per change of the text: the unfocused input and Return add none, and
  // Backspace removes both bytes of the last character.
  EXPECT_THAT(changes, ::testing::ElementsAre("ab", "abcd\xC3\xA9", "abcd"));
  EXPECT_THAT(ends, ::testing::ElementsAre("abcd by return"));
  EXPECT_EQ(label->text, "abcd");
  EXPECT_FALSE(field->isFocused());

  // Selecting something else ends an edit too.
  field->ActivateInputField();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(EventSystem::instance().currentSelected(), box->gameObject());
  script.tap(IS::framesLater(1), {20, 20});
  runScript();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ControlsTest, ReadOnlyFieldFocusesButNeverChanges) {
  UIImage* box = image("DebugDataField", root, {0, 0}, {300, 50});
  auto* field = box->gameObject()->AddComponent<InputField>();
  // The text is set before readOnly, so the test doesn't depend on how setText treats a read-only
  // field.
  field->setText("log");
  field->readOnly = true;
  // Focus is needed for the input to concern this field; unfocused, it would be ignored for
  // another reason than readOnly.
  field->ActivateInputField();
  script.text(IS::framesLater(1), "x");
  script.key(IS::framesLater(1), Key::Backspace);
  runScript();
  EXPECT_EQ(field->text(), "log");
}

}  // namespace
