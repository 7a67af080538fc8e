// PadControls: the keyboard and gamepad on every screen, through the keys of Bindings. By
// default arrows, the D-pad and the left stick move the UI focus, Tab and the shoulder
// buttons step through it, Enter, Space and A press, B is back as Escape is, Start pauses and
// resumes; on the lane the keys aim, charge and throw through KeyThrow, and Y (or the B key)
// opens the ball chooser as a double tap on the ball does. While a name is being typed the
// keys that type (Space, letters, digits) are the keyboard's, not the focus's.
#pragma once
#include <glm/vec2.hpp>

#include "Scripts/game/KeyThrow.h"
#include "Scripts/screens/Bindings.h"

class MainScript;

class PadControls {
 public:
  // One frame, in the controller's update after the back key. The first reads the bindings.
  void Update(MainScript& m);
  KeyThrow keyThrow;
  Bindings bindings;

 private:
  void Navigate(MainScript& m, bool typing);
  void Lane(MainScript& m);
  // The action's keys went down this frame, leaving out the keys that type while typing.
  bool Down(PadAction a, bool typing) const;
  bool Up(PadAction a, bool typing) const;
  glm::vec2 lastPointer_{0.0f};
  bool pressing_ = false;  // a press key is holding a control down
  bool loaded_ = false;
};
