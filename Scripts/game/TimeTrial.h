// TimeTrial: what the time trial (MainScriptTimeTrial.cpp) keeps: its clock, the score
// multiplier and the three panels over the lane.
#pragma once

namespace eng {
class GameObject;
class Text;
}  // namespace eng

struct TimeTrial {
  // An in-game panel: its parent, title and value.
  struct InGamePanel {
    eng::GameObject* parent = nullptr;
    eng::Text* title = nullptr;
    eng::Text* text = nullptr;
  };
  InGamePanel igLeftText, igMultiplierText, igRightText;
  bool ttTimerStarted = false;
  int ttGameStartTime = 0;
  int ttCurrentTime = 120;
  int ttScoreMultiplier = 1;
};
