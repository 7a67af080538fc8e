// WindowInput: SDL key codes, mouse and touch positions to the engine's input.
#include "app/WindowInput.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace zk {
namespace {

// Translates SDL events into engine input. poll drains SDL's queue and passes each event to
// handle, which sends pointer, key and text input to eng::InputFeed and raises flags in
// WindowEvents for what the window loop must act on itself. Key and button codes go through keyOf
// and padKeyOf, and stick motion goes through stick, which turns an analogue value into key
// presses. Between events the object remembers which finger is the pointer, which way the stick
// leans and which controllers are open; losing focus clears the first two.
eng::Key keyOf(SDL_Keycode k) {
  // Works by offset, so eng::Key must keep A to Z in unbroken order: SDLK_c is 2 past SDLK_a and
  // gives the key 2 past A. The digits below need the same of Num0 to Num9.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<eng::Key>(static_cast<int>(eng::Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<eng::Key>(static_cast<int>(eng::Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return eng::Key::Escape;
    case SDLK_BACKSPACE: return eng::Key::Backspace;
    case SDLK_RETURN: return eng::Key::Return;
    case SDLK_KP_ENTER: return eng::Key::KeypadEnter;
    case SDLK_TAB: return eng::Key::Tab;
    case SDLK_SPACE: return eng::Key::Space;
    case SDLK_BACKQUOTE: return eng::Key::Backquote;
    case SDLK_LEFT: return eng::Key::Left;
    case SDLK_RIGHT: return eng::Key::Right;
    case SDLK_UP: return eng::Key::Up;
    case SDLK_DOWN: return eng::Key::Down;
    case SDLK_F11: return eng::Key::F11;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return eng::Key::Shift;
    // handle drops Unknown, so an unmapped key never reaches the feed as a key; what it types
    // still arrives through SDL_TEXTINPUT.
    default: return eng::Key::Unknown;
  }
}

// Buttons without a case, such as the stick clicks, come back as Unknown and handle ignores them.
eng::Key padKeyOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return eng::Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return eng::Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return eng::Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return eng::Key::PadY;
    case SDL_CONTROLLER_BUTTON_BACK: return eng::Key::PadBack;
    case SDL_CONTROLLER_BUTTON_START: return eng::Key::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return eng::Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return eng::Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return eng::Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return eng::Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return eng::Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return eng::Key::PadRight;
    default: return eng::Key::Unknown;
  }
}

// A stick counts as pushed past half-way and as let go under a third, so one that rests near
// the edge does not flicker.
constexpr int kStickPush = 16384;
constexpr int kStickRest = 10923;

}  // namespace

// In runWindowed this object outlives the call to shutdownGame, so the subsystem has to be checked
// before any controller is closed.
WindowInput::~WindowInput() {
  // After SDL has shut down its controllers are gone with it.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

void WindowInput::stick(SDL_GameControllerAxis axis, Sint16 value) {
  const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
  // The right stick and the triggers are ignored.
  if (!x && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  int& state = stick_[x ? 0 : 1];
  const int magnitude = std::abs(static_cast<int>(value));
  // Between the two limits the old state holds. Pushed to 20000 the state becomes 1, at 12000 it
  // is still 1, and at 10000 it drops to 0; coming up from rest, 12000 leaves it 0.
  const int now = magnitude >= kStickPush ? (value > 0 ? 1 : -1) : magnitude < kStickRest ? 0 : state;
  if (now == state) return;
  // SDL's y axis grows downward.
  const eng::Key minus = x ? eng::Key::StickLeft : eng::Key::StickUp;
  const eng::Key plus = x ? eng::Key::StickRight : eng::Key::StickDown;
  // The old direction is released before the new one is pressed. A swing from right to left within
  // one event goes from 1 to -1 and sends StickRight up, then StickLeft down.
  if (state != 0) eng::InputFeed::keyUp(state < 0 ? minus : plus);
  if (now != 0) eng::InputFeed::keyDown(now < 0 ? minus : plus);
  state = now;
}

void WindowInput::handle(const SDL_Event& e, glm::ivec2 win, glm::ivec2 draw, WindowEvents& out) {
  // Window coordinates (origin top-left, in points) to drawable pixels with the origin at
  // the lower-left corner.
  const glm::vec2 scale(win.x > 0 ? static_cast<float>(draw.x) / win.x : 1.0f,
                        win.y > 0 ? static_cast<float>(draw.y) / win.y : 1.0f);
  // With a 540x960 window and a 1080x1920 drawable the scale is 2, so a click at (100, 200)
  // becomes (200, 1520). An empty window size falls back to a scale of 1 rather than dividing by
  // zero.
  const auto fromWindow = [&](int x, int y) {
    return glm::vec2(x * scale.x, static_cast<float>(draw.y) - y * scale.y);
  };
  // SDL gives touches as fractions of the window, so the window size is not needed: (0.5, 0.25) on
  // a 1080x1920 drawable becomes (540, 1440).
  const auto fromTouch = [&](float x, float y) { return glm::vec2(x * draw.x, (1.0f - y) * draw.y); };

  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.focusLost = true;
        // Later motion or lifting of the forgotten touch no longer matches finger_ and is ignored;
        // the next finger down becomes the pointer.
        finger_ = kNoFinger;
        // Zeroed together with the feed, so a stick still held over sends a new key press at its
        // next motion event.
        stick_ = {};
        eng::InputFeed::reset();
      }
      break;
    // A touch screen also sends made-up mouse events; the touch events are the real ones.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        const glm::vec2 p = fromWindow(e.button.x, e.button.y);
        eng::InputFeed::pointerDown(p.x, p.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        const glm::vec2 p = fromWindow(e.motion.x, e.motion.y);
        eng::InputFeed::pointerMove(p.x, p.y);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        const glm::vec2 p = fromWindow(e.button.x, e.button.y);
        eng::InputFeed::pointerUp(p.x, p.y);
      }
      break;
    case SDL_FINGERDOWN:
      // Further fingers are ignored until the first one lifts, so the pointer does not jump
      // between touches.
      if (finger_ == kNoFinger) {
        finger_ = e.tfinger.fingerId;
        const glm::vec2 p = fromTouch(e.tfinger.x, e.tfinger.y);
        eng::InputFeed::pointerDown(p.x, p.y);
      }
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.fingerId == finger_) {
        const glm::vec2 p = fromTouch(e.tfinger.x, e.tfinger.y);
        eng::InputFeed::pointerMove(p.x, p.y);
      }
      break;
    case SDL_FINGERUP:
      if (e.tfinger.fingerId == finger_) {
        finger_ = kNoFinger;
        const glm::vec2 p = fromTouch(e.tfinger.x, e.tfinger.y);
        eng::InputFeed::pointerUp(p.x, p.y);
      }
      break;
    case SDL_KEYDOWN:
      // Key repeat is skipped here, or holding F11 would keep flipping the window in and out of
      // fullscreen.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) out.toggleFullscreen = true;
      // A window manager that leaves Alt+F4 to the window still closes the game.
      if (e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT)) out.quit = true;
      if (const eng::Key k = keyOf(e.key.keysym.sym); k != eng::Key::Unknown) eng::InputFeed::keyDown(k);
      break;
    case SDL_KEYUP:
      if (const eng::Key k = keyOf(e.key.keysym.sym); k != eng::Key::Unknown) eng::InputFeed::keyUp(k);
      break;
    case SDL_TEXTINPUT:
      eng::InputFeed::text(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index, while the removal event carries an instance id;
      // the id is therefore looked up now and kept with the controller.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // A controller SDL reports twice (at start-up and as added) is opened once.
        if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; }))
          SDL_GameControllerClose(c);
        else
          pads_.push_back({c, id});
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (it->id == e.cdevice.which) {
          SDL_GameControllerClose(it->controller);
          // Erasing invalidates the iterator, so the loop must stop here; ids are unique in pads_,
          // so there is no second match to look for.
          pads_.erase(it);
          break;
        }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const eng::Key k = padKeyOf(e.cbutton.button); k != eng::Key::Unknown) eng::InputFeed::keyDown(k);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (const eng::Key k = padKeyOf(e.cbutton.button); k != eng::Key::Unknown) eng::InputFeed::keyUp(k);
      break;
    case SDL_CONTROLLERAXISMOTION:
      stick(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
      break;
    default:
      break;
  }
}

WindowEvents WindowInput::poll(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // handle only ever raises these flags, so a quit early in the batch survives the events after
  // it.
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, windowSize, drawableSize, out);
  return out;
}

}  // namespace zk
