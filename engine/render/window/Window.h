// Window: the game's SDL2 window and its OpenGL 3.3 core context — portrait 540x960 by default,
// resizable, optional vsync, a desktop-fullscreen toggle, HiDPI drawable size, and an
// offscreen mode (EGL, no X server) used by tests, screenshots and benchmarks. Also the 9:16
// letterbox rectangle the game lays itself out in.
#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

struct SDL_Window;

namespace eng {

struct WindowSettings {
  std::string title = "Zirkalo";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  bool fullscreen = false;
  // Render with no visible window. Chosen anyway when there is no display to show one on.
  bool offscreen = false;
  // A depth buffer for the screen itself, which only views drawn straight onto it use: at
  // 1080x1920 it is 8 MB of memory for a software rasteriser.
  bool depthBuffer = true;
};

// The largest rectangle of aspect aspectW:aspectH centred in the drawable; the rest are the
// black bars.
PixelRect letterbox(glm::ivec2 drawable, int aspectW = 9, int aspectH = 16);

class Window {
 public:
  // Null, with a log line saying why, when no window or GL 3.3 context can be had.
  static std::unique_ptr<Window> create(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 windowSize() const;    // in screen coordinates
  glm::ivec2 drawableSize() const;  // in pixels (larger on HiDPI screens)
  // The 9:16 portrait rectangle of the drawable the game draws and lays out in.
  PixelRect contentViewport() const { return letterbox(drawableSize()); }

  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  void setVsync(bool on);
  // Whether swaps wait for the display (drivers may refuse, as Xvfb's does).
  bool vsync() const;
  bool offscreen() const { return offscreen_; }
  void swap();
  // Blacks out the bars around the content viewport (nothing when there are none).
  void clearBars();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool offscreen_ = false;
};

}  // namespace eng
