// WindowInput: SDL key codes, mouse and touch positions to the engine's input.
#include "app/WindowInput.h"

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace zk {
namespace {

eng::Key keyOf(SDL_Keycode k) {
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
    default: return eng::Key::Unknown;
  }
}

}  // namespace

void WindowInput::handle(const SDL_Event& e, glm::ivec2 win, glm::ivec2 draw, WindowEvents& out) {
  // Window coordinates (origin top-left, in points) to drawable pixels with the origin at
  // the lower-left corner.
  const glm::vec2 scale(win.x > 0 ? static_cast<float>(draw.x) / win.x : 1.0f,
                        win.y > 0 ? static_cast<float>(draw.y) / win.y : 1.0f);
  const auto fromWindow = [&](int x, int y) {
    return glm::vec2(x * scale.x, static_cast<float>(draw.y) - y * scale.y);
  };
  const auto fromTouch = [&](float x, float y) { return glm::vec2(x * draw.x, (1.0f - y) * draw.y); };

  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.focusLost = true;
        finger_ = kNoFinger;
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
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) out.toggleFullscreen = true;
      if (const eng::Key k = keyOf(e.key.keysym.sym); k != eng::Key::Unknown) eng::InputFeed::keyDown(k);
      break;
    case SDL_KEYUP:
      if (const eng::Key k = keyOf(e.key.keysym.sym); k != eng::Key::Unknown) eng::InputFeed::keyUp(k);
      break;
    case SDL_TEXTINPUT:
      eng::InputFeed::text(e.text.text);
      break;
    default:
      break;
  }
}

WindowEvents WindowInput::poll(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, windowSize, drawableSize, out);
  return out;
}

}  // namespace zk
