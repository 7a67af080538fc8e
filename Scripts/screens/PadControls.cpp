// PadControls: which action does what on which screen.
#include "Scripts/screens/PadControls.h"

#include <initializer_list>

#include "Scripts/_Common/KeyboardScript.h"
#include "Scripts/game/MainScript.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"

using namespace eng;
using Nav = FocusNavigator;

namespace {
bool typesText(Key k) { return k == Key::Space || (k >= Key::A && k <= Key::Num9); }
bool AnyDown(std::initializer_list<Key> keys) {
  for (Key k : keys)
    if (Input::getKeyDown(k)) return true;
  return false;
}
}  // namespace

bool PadControls::Down(PadAction a, bool typing) const {
  for (Key k : bindings.keys(a))
    if (Input::getKeyDown(k) && !(typing && typesText(k))) return true;
  return false;
}

bool PadControls::Up(PadAction a, bool typing) const {
  for (Key k : bindings.keys(a))
    if (Input::getKeyUp(k) && !(typing && typesText(k))) return true;
  return false;
}

void PadControls::Update(MainScript& m) {
  if (!loaded_) {
    loaded_ = true;
    bindings.Load();
  }
  Nav& nav = Nav::instance();
  // The pointer in use again takes the ring away (a stand-in finger on the lane is not it).
  const glm::vec2 pointer = Input::mousePosition();
  if (!keyThrow.busy() && (Input::getMouseButtonDown(0) || pointer != lastPointer_)) nav.hide();
  const bool typing = KeyboardScript::a || m.CurrentScreen() == Parda::Console;
  if (Up(PadAction::Back, typing)) m.BackButtonFunctions();
  const bool onLane = m.CurrentScreen() == Parda::InGame && m.nav.screenToGoAfterMenuAnim == Parda::Null;
  if (Down(PadAction::Pause, typing)) {
    if (onLane) m.PauseGameFunction();
    else if (m.CurrentScreen() == Parda::Pause) m.ResumeGameFunction();
  }
  if (onLane && !m.bGamePaused && !m.bGameComplete && !m.aiPlaying && !m.bBallSelectionActive) {
    Lane(m);
  } else {
    keyThrow.Cancel();
    // The lane has only the pause button, which Escape and Start already are.
    if (m.CurrentScreen() != Parda::InGame) Navigate(m, typing);
  }
  lastPointer_ = Input::mousePosition();
}

void PadControls::Lane(MainScript& m) {
  if (!m.shotStarted() && !keyThrow.busy() && bindings.Down(PadAction::BallChooser)) {
    m.OpenBallSelection();
    return;
  }
  KeyThrowInput in;
  in.side = (bindings.Held(PadAction::AimRight) ? 1 : 0) - (bindings.Held(PadAction::AimLeft) ? 1 : 0);
  in.charge = bindings.Held(PadAction::Throw);
  keyThrow.Update(m, in);
}

void PadControls::Navigate(MainScript& m, bool typing) {
  Nav& nav = Nav::instance();
  if (Down(PadAction::FocusUp, typing)) nav.move(Nav::Move::Up);
  if (Down(PadAction::FocusDown, typing)) nav.move(Nav::Move::Down);
  if (Down(PadAction::FocusLeft, typing)) nav.move(Nav::Move::Left);
  if (Down(PadAction::FocusRight, typing)) nav.move(Nav::Move::Right);
  // Shift turns the next step into the previous one, as Shift+Tab does.
  if (Down(PadAction::FocusNext, typing))
    nav.move(Input::getKey(Key::Shift) ? Nav::Move::Previous : Nav::Move::Next);
  if (Down(PadAction::FocusPrevious, typing)) nav.move(Nav::Move::Previous);
  const bool pressDown = Down(PadAction::Press, typing);
  if (m.CurrentScreen() == Parda::Help) {
    // The help goes with a tap anywhere; a press is that tap.
    if (pressDown) m.BackButtonFunctions();
    return;
  }
  // Enter on a typed name, with no key of the panel in focus, is its Done key (the console's
  // line takes Return itself).
  if (m.CurrentScreen() == Parda::EnterName && KeyboardScript::a && !nav.shown() &&
      AnyDown({Key::Return, Key::KeypadEnter})) {
    if (m.keyboardScrptComp) m.keyboardScrptComp->Hide();
    return;
  }
  // With the keyboard down and no control in focus, Enter is START: Enter, Enter types a name
  // and starts, as a desktop player expects.
  if (m.CurrentScreen() == Parda::EnterName && !KeyboardScript::a && !nav.shown() &&
      AnyDown({Key::Return, Key::KeypadEnter})) {
    m.OnClickStartGameBtn();
    return;
  }
  if (pressDown && !pressing_) {
    pressing_ = nav.shown() && nav.focused();
    nav.press();
  } else if (pressing_ && !bindings.Held(PadAction::Press)) {
    pressing_ = false;
    nav.release();
  }
}
