// The per-frame input state: edges that last one frame, held state that lasts, and typed text.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace eng;

// Drives the feed side of the input the way a window would and checks what the game side then
// reads. The two share static state, so the fixture clears it before and after each test. Starting
// a frame drops the edges and typed text of the last one but keeps what is held, so the order of
// frame starts and events decides the answers.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { InputFeed::reset(); }
  void TearDown() override { InputFeed::reset(); }
};

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
  InputFeed::beginFrame();
  InputFeed::pointerDown(10, 20);
  InputFeed::pointerUp(12, 22);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  // Held state follows the last event, so a quick click within one frame shows up through its two
  // edges alone.
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(12, 22));

  InputFeed::beginFrame();
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButtonUp(0));
}

TEST_F(InputTest, HeldPointerLastsAcrossFramesAndOnlyButtonZeroExists) {
  InputFeed::beginFrame();
  InputFeed::pointerDown(1, 2);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButtonDown(1));

  InputFeed::beginFrame();
  InputFeed::pointerMove(5, 6);
  InputFeed::pointerDown(5, 6);  // a repeated press while held is no new edge
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(5, 6));

  InputFeed::beginFrame();
  InputFeed::pointerUp(7, 8);
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputTest, ReleaseWithoutASeenPressIsIgnored) {
  InputFeed::beginFrame();
  InputFeed::pointerUp(3, 4);
  // No press means no release edge, yet the position still moves to (3, 4).
  EXPECT_FALSE(Input::getMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(3, 4));
}

TEST_F(InputTest, KeyEdgesRepeatAndTheBackKey) {
  InputFeed::beginFrame();
  InputFeed::keyDown(Key::Escape);
  EXPECT_TRUE(Input::getKeyDown(Key::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::escapeReleased());

  InputFeed::beginFrame();
  InputFeed::keyDown(Key::Escape);  // auto-repeat
  EXPECT_FALSE(Input::getKeyDown(Key::Escape));
  // This asks about fresh presses, not held keys, so auto-repeat doesn't count.
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_TRUE(Input::getKey(Key::Escape));

  InputFeed::beginFrame();
  InputFeed::keyUp(Key::Escape);
  InputFeed::keyUp(Key::Return);  // never went down
  EXPECT_TRUE(Input::escapeReleased());
  EXPECT_FALSE(Input::getKeyUp(Key::Return));
  EXPECT_FALSE(Input::getKey(Key::Escape));

  // Still the frame of the release: Escape's press edge is long gone, so a true answer next could
  // come from the unknown key alone.
  InputFeed::keyDown(Key::Unknown);
  EXPECT_FALSE(Input::anyKeyDown());
  // A number that names no key must simply read as not pressed.
  EXPECT_FALSE(Input::getKeyDown(static_cast<Key>(9999)));
}

TEST_F(InputTest, TypedTextCollectsWithinAFrame) {
  InputFeed::beginFrame();
  InputFeed::text("a");
  // Two bytes in UTF-8, so the text has to be joined as strings rather than one char per event.
  InputFeed::text("ß");
  EXPECT_EQ(Input::inputString(), "aß");
  InputFeed::beginFrame();
  EXPECT_EQ(Input::inputString(), "");
}

TEST(KeyForChar, MapsLettersDigitsAndSpaces) {
  EXPECT_EQ(keyForChar('a'), Key::A);
  // Upper and lower case share a key.
  EXPECT_EQ(keyForChar('Z'), Key::Z);
  EXPECT_EQ(keyForChar('0'), Key::Num0);
  EXPECT_EQ(keyForChar('9'), Key::Num9);
  EXPECT_EQ(keyForChar(' '), Key::Space);
  EXPECT_EQ(keyForChar('`'), Key::Backquote);
  // A character without a key of its own gives Unknown, which the feed ignores as a press.
  EXPECT_EQ(keyForChar('#'), Key::Unknown);
}
