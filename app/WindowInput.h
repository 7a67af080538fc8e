// WindowInput: SDL's events turned into the engine's input for one frame — the mouse or the
// first finger as the pointer (in drawable pixels, origin lower-left), keys (Escape is the
// back key), typed text, the buttons and left stick of every game controller as keys — plus
// what the window loop acts on itself. Controllers are opened as SDL reports them, those
// plugged in while the game runs too, and closed when they go.
#pragma once
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <glm/vec2.hpp>
#include <vector>

namespace zk {

struct WindowEvents {
  bool quit = false;
  bool focusLost = false;
  bool toggleFullscreen = false;
};

class WindowInput {
 public:
  WindowInput() = default;
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Feeds one event to eng::InputFeed; window and drawable sizes map positions on HiDPI.
  void handle(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize, WindowEvents& out);
  // Feeds every event SDL holds, in the order they came: one frame's worth.
  WindowEvents poll(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  // Game controllers open now.
  std::size_t controllers() const { return pads_.size(); }

 private:
  static constexpr SDL_FingerID kNoFinger = -1;
  SDL_FingerID finger_ = kNoFinger;  // the touch that is the pointer
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
  };
  void stick(SDL_GameControllerAxis axis, Sint16 value);
  std::vector<Pad> pads_;
  std::array<int, 2> stick_{};  // the left stick's x and y as -1, 0 or 1
};

}  // namespace zk
