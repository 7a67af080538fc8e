// Input: the one shared input state behind Input and InputFeed.
#include "engine/input/Input.h"

#include <array>

namespace eng {
namespace {

// Keeps one process-wide input state that InputFeed writes and Input reads. A down or up report
// raises its one-frame edge flag only when the held flag really changes, so repeats and stray
// releases add nothing. beginFrame() has to run before a frame's reports: without it an old press
// would read as new in every later frame. Key slot 0 belongs to Key::Unknown and is never set.
struct State {
  bool pointerHeld = false;
  bool pointerPressed = false;
  bool pointerReleased = false;
  glm::vec2 pointer{0.0f, 0.0f};
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> pressed{};
  std::array<bool, kKeyCount> released{};
  std::string typed;
};

State g_state;

// Values outside the enum, negative ones included, fold to slot 0, so the arrays are never indexed
// past their end.
std::size_t indexOf(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyCount ? i : 0;
}

}  // namespace

bool Input::getMouseButtonDown(int button) { return button == 0 && g_state.pointerPressed; }
bool Input::getMouseButton(int button) { return button == 0 && g_state.pointerHeld; }
bool Input::getMouseButtonUp(int button) { return button == 0 && g_state.pointerReleased; }
glm::vec2 Input::mousePosition() { return g_state.pointer; }

bool Input::getKeyDown(Key key) { return key != Key::Unknown && g_state.pressed[indexOf(key)]; }
bool Input::getKey(Key key) { return key != Key::Unknown && g_state.held[indexOf(key)]; }
bool Input::getKeyUp(Key key) { return key != Key::Unknown && g_state.released[indexOf(key)]; }

bool Input::anyKeyDown() {
  for (std::size_t i = 1; i < kKeyCount; ++i)
    if (g_state.pressed[i]) return true;
  return false;
}

const std::string& Input::inputString() { return g_state.typed; }

void InputFeed::beginFrame() {
  g_state.pointerPressed = false;
  g_state.pointerReleased = false;
  g_state.pressed.fill(false);
  g_state.released.fill(false);
  g_state.typed.clear();
}

void InputFeed::pointerDown(float x, float y) {
  g_state.pointer = {x, y};
  // The position is stored before this test, so a repeated press still moves the pointer.
  if (g_state.pointerHeld) return;
  g_state.pointerHeld = true;
  g_state.pointerPressed = true;
}

void InputFeed::pointerMove(float x, float y) { g_state.pointer = {x, y}; }

void InputFeed::pointerUp(float x, float y) {
  g_state.pointer = {x, y};
  // A release without a press seen (one that began outside the window) is not a click.
  if (!g_state.pointerHeld) return;
  g_state.pointerHeld = false;
  // pointerPressed is left alone: after a press and release in one frame both edge queries are
  // true while getMouseButton(0) is false.
  g_state.pointerReleased = true;
}

void InputFeed::keyDown(Key key) {
  const std::size_t i = indexOf(key);
  if (i == 0 || g_state.held[i]) return;
  g_state.held[i] = true;
  g_state.pressed[i] = true;
}

void InputFeed::keyUp(Key key) {
  const std::size_t i = indexOf(key);
  if (i == 0 || !g_state.held[i]) return;
  g_state.held[i] = false;
  g_state.released[i] = true;
}

void InputFeed::text(std::string_view utf8) { g_state.typed.append(utf8); }

// Held keys vanish without a release edge, and a keyUp() that arrives later is ignored.
void InputFeed::reset() { g_state = State{}; }

}  // namespace eng
