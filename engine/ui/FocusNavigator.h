// FocusNavigator: the keyboard's and gamepad's way through the UI. A focus sits on one control
// of those the pointer could press now — each control whose centre, hit-tested as a tap,
// lands on the control itself, so a pop-up over a screen keeps the focus to itself and
// controls under a fade group that takes no hits are passed over, and so is a catcher that
// covers the whole screen. Up, down, left and right
// go to the nearest control that way; next and previous go through the controls in reading
// order and wrap round. Pressing sends the control a finger's press at its centre, releasing
// the finger's release, so a held key holds a control (a backspace that repeats). A slider
// takes left and right as steps of a tenth instead of moving the focus.
//
// The focus is shown as a ring drawn over the UI (UIDrawListBuilder) from the first move or
// press until the pointer is used again; until then nothing of it is drawn.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/RectTransform.h"

namespace eng {

class GameObject;

class FocusNavigator {
 public:
  enum class Move { Up, Down, Left, Right, Next, Previous };

  static FocusNavigator& instance();

  // Shows the focus; a move with no focus (or one that left the screen) lands on the first
  // control in reading order.
  void move(Move m);
  // The focused control is pressed, and released (a click when it is still focused).
  void press();
  void release();
  // The pointer was used: the ring goes until the next move or press.
  void hide() { shown_ = false; }

  bool shown() const { return shown_; }
  // The focused control, or null when it has gone from the screen.
  GameObject* focused();
  // The controls the focus may visit now, in reading order (top to bottom, left to right).
  std::vector<GameObject*> controls() const;
  // The focused control's rectangle in viewport pixels, and whether there is one.
  bool focusRect(Rect& out);

  // The ring: a white band edged in dark, so it reads on light and dark alike; canvas units.
  glm::vec4 ringColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 ringShadowColor{0.04f, 0.05f, 0.14f, 0.9f};
  float ringWidth = 5.0f;
  float ringGap = 4.0f;  // between the control's edge and the ring

  void forget(const GameObject* obj);
  void reset();

 private:
  FocusNavigator() = default;
  bool available(GameObject* obj) const;
  GameObject* focused_ = nullptr;
  GameObject* pressed_ = nullptr;
  bool shown_ = false;
};

}  // namespace eng
