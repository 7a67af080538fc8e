// The scripted input source: events fire at their frame or time, relative events follow the
// one before them, and the gesture helpers look like a finger's.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using namespace eng;

namespace {

// Runs frames of 1/60 s from time 0 and records, per frame, what the game would read.
struct FrameLog {
  bool down = false, held = false, up = false;
  glm::vec2 pos{0.0f};
  std::string text;
  bool escDown = false, escUp = false;
};

std::vector<FrameLog> run(InputScript& script, int frames, double dt = 1.0 / 60.0) {
  std::vector<FrameLog> out;
  for (int f = 0; f < frames; ++f) {
    InputFeed::beginFrame();
    script.step(f * dt);
    out.push_back({Input::getMouseButtonDown(0), Input::getMouseButton(0), Input::getMouseButtonUp(0),
                   Input::mousePosition(), Input::inputString(), Input::getKeyDown(Key::Escape),
                   Input::getKeyUp(Key::Escape)});
  }
  return out;
}

class InputScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { InputFeed::reset(); }
  void TearDown() override { InputFeed::reset(); }
  InputScript script;
};

}  // namespace

TEST_F(InputScriptTest, AbsoluteFramesAndTimes) {
  script.text(InputScript::time(0.05), "t");  // due at 0.05 s: frame 3 is the first at or after
  script.text(InputScript::frame(2), "f");    // queued later, due earlier
  const auto log = run(script, 5);
  EXPECT_EQ(log[1].text, "");
  EXPECT_EQ(log[2].text, "f");
  EXPECT_EQ(log[3].text, "t");
  EXPECT_TRUE(script.done());
  EXPECT_EQ(script.frameNumber(), 5);
}

TEST_F(InputScriptTest, TapPressesAndReleasesInConsecutiveFrames) {
  script.tap(InputScript::frame(1), {100, 200});
  const auto log = run(script, 4);
  EXPECT_FALSE(log[0].down);
  EXPECT_TRUE(log[1].down && log[1].held && !log[1].up);
  EXPECT_TRUE(log[2].up && !log[2].held);
  EXPECT_EQ(log[2].pos, glm::vec2(100, 200));
  EXPECT_FALSE(log[3].up);
}

TEST_F(InputScriptTest, KeyHelperGivesDownThenUp) {
  script.key(InputScript::frame(0), Key::Escape);
  const auto log = run(script, 2);
  EXPECT_TRUE(log[0].escDown && !log[0].escUp);
  EXPECT_TRUE(log[1].escUp);
}

TEST_F(InputScriptTest, SwipeMovesEvenlyOverItsDurationAndReleasesAtTheEnd) {
  // 0.25 s in 5 steps at 60 frames a second: a move every 3 frames from the press at 0.1 s.
  script.swipe(InputScript::time(0.1), {0, 0}, {0, 500}, 0.25, 5);
  const auto log = run(script, 30);
  int pressFrame = -1, releaseFrame = -1;
  for (int f = 0; f < 30; ++f) {
    if (log[f].down) pressFrame = f;
    if (log[f].up) releaseFrame = f;
  }
  ASSERT_EQ(pressFrame, 6);
  EXPECT_EQ(log[6].pos, glm::vec2(0, 0));
  EXPECT_EQ(log[12].pos.y, 200.0f);  // 0.1 s after the press, 2 steps of 0.05 s
  EXPECT_EQ(log[21].pos.y, 500.0f);  // the last move is due at 0.35 s
  EXPECT_EQ(releaseFrame, 22);
  for (int f = pressFrame; f < releaseFrame; ++f) EXPECT_TRUE(log[f].held) << f;
}

TEST_F(InputScriptTest, RelativeEventsCountFromWhenThePreviousOneFired) {
  InputFeed::beginFrame();
  script.step(0.0);  // frame 0 passes with nothing queued
  script.tap(InputScript::framesLater(2), {1, 1});  // nothing before it: counts from frame 0
  std::vector<FrameLog> log = run(script, 4);  // frames 1 to 4
  EXPECT_TRUE(log[1].down);                    // frame 2
  EXPECT_TRUE(log[2].up);

  // Queued after its predecessor already fired: counts from that firing.
  script.text(InputScript::frame(6), "a");
  run(script, 2);  // frames 5, 6
  script.text(InputScript::framesLater(2), "b");
  log = run(script, 3);  // frames 7 to 9
  EXPECT_EQ(log[0].text, "");
  EXPECT_EQ(log[1].text, "b");  // frame 8
}
