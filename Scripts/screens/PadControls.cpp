// PadControls: which key does what on which screen.
#include "Scripts/screens/PadControls.h"

#include "Scripts/_Common/KeyboardScript.h"
#include "Scripts/game/MainScript.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"

using namespace eng;
using Nav = FocusNavigator;

bool PadControls::Held(std::initializer_list<Key> keys) {
  for (Key k : keys)
    if (Input::getKey(k)) return true;
  return false;
}

bool PadControls::Down(std::initializer_list<Key> keys) {
  for (Key k : keys)
    if (Input::getKeyDown(k)) return true;
  return false;
}

bool PadControls::Up(std::initializer_list<Key> keys) {
  for (Key k : keys)
    if (Input::getKeyUp(k)) return true;
  return false;
}

void PadControls::Update(MainScript& m) {
  Nav& nav = Nav::instance();
  // The pointer in use again takes the ring away (a stand-in finger on the lane is not it).
  const glm::vec2 pointer = Input::mousePosition();
  if (!keyThrow.busy() && (Input::getMouseButtonDown(0) || pointer != lastPointer_)) nav.hide();
  if (Input::getKeyUp(Key::PadB)) m.BackButtonFunctions();
  const bool onLane = m.curScreen == Parda::InGame && m.screenToGoAfterMenuAnim == Parda::Null;
  if (Input::getKeyDown(Key::PadStart)) {
    if (onLane) m.PauseGameFunction();
    else if (m.curScreen == Parda::Pause) m.ResumeGameFunction();
  }
  if (onLane && !m.bGamePaused && !m.bGameComplete && !m.aiPlaying && !m.bBallSelectionActive) {
    Lane(m);
  } else {
    keyThrow.Cancel();
    // The lane has only the pause button, which Escape and Start already are.
    if (m.curScreen != Parda::InGame) Navigate(m, KeyboardScript::a || m.curScreen == Parda::Console);
  }
  lastPointer_ = Input::mousePosition();
}

void PadControls::Lane(MainScript& m) {
  if (!m.shotStarted && !keyThrow.busy() && Down({Key::PadY, Key::B})) {
    m.OpenBallSelection();
    return;
  }
  KeyThrowInput in;
  in.side = (Held({Key::Right, Key::D, Key::PadRight, Key::StickRight}) ? 1 : 0) -
            (Held({Key::Left, Key::A, Key::PadLeft, Key::StickLeft}) ? 1 : 0);
  in.charge = Held({Key::Space, Key::Up, Key::W, Key::Return, Key::KeypadEnter, Key::PadA, Key::StickUp});
  keyThrow.Update(m, in);
}

void PadControls::Navigate(MainScript& m, bool typing) {
  Nav& nav = Nav::instance();
  if (Down({Key::Up, Key::PadUp, Key::StickUp})) nav.move(Nav::Move::Up);
  if (Down({Key::Down, Key::PadDown, Key::StickDown})) nav.move(Nav::Move::Down);
  if (Down({Key::Left, Key::PadLeft, Key::StickLeft})) nav.move(Nav::Move::Left);
  if (Down({Key::Right, Key::PadRight, Key::StickRight})) nav.move(Nav::Move::Right);
  if (Down({Key::Tab})) nav.move(Input::getKey(Key::Shift) ? Nav::Move::Previous : Nav::Move::Next);
  if (Down({Key::PadRightShoulder})) nav.move(Nav::Move::Next);
  if (Down({Key::PadLeftShoulder})) nav.move(Nav::Move::Previous);
  const bool pressDown = typing ? Down({Key::Return, Key::KeypadEnter, Key::PadA})
                                : Down({Key::Return, Key::KeypadEnter, Key::Space, Key::PadA});
  const bool pressUp = Up({Key::Return, Key::KeypadEnter, Key::Space, Key::PadA});
  if (m.curScreen == Parda::Help) {
    // The help goes with a tap anywhere; a press is that tap.
    if (pressDown) m.BackButtonFunctions();
    return;
  }
  if (pressDown && !pressing_) {
    pressing_ = nav.shown() && nav.focused();
    nav.press();
  } else if (pressUp && pressing_) {
    pressing_ = false;
    nav.release();
  }
}
