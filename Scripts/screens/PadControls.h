// PadControls: the keyboard and gamepad on every screen. Arrows, the D-pad and the left stick
// move the UI focus, Tab and the shoulder buttons step through it, Enter, Space and A press,
// B is back as Escape is, Start pauses and resumes; on the lane the same keys aim, charge and
// throw through KeyThrow, and Y (or the B key) opens the ball chooser as a double tap on the
// ball does. While a name is being typed Space and the letters are the keyboard's.
#pragma once
#include <glm/vec2.hpp>
#include <initializer_list>

#include "Scripts/game/KeyThrow.h"
#include "engine/input/Key.h"

class MainScript;

class PadControls {
 public:
  // One frame, in the controller's update after the back key.
  void Update(MainScript& m);
  KeyThrow keyThrow;

 private:
  void Navigate(MainScript& m, bool typing);
  void Lane(MainScript& m);
  static bool Held(std::initializer_list<eng::Key> keys);
  static bool Down(std::initializer_list<eng::Key> keys);
  static bool Up(std::initializer_list<eng::Key> keys);
  glm::vec2 lastPointer_{0.0f};
  bool pressing_ = false;  // a confirm key is holding a control down
};
