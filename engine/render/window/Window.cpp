// Window: SDL2 window and GL context creation, fullscreen, vsync and the letterbox.
#include "engine/render/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Opens the SDL window with its GL context and keeps the picture in a centred rectangle with black
// bars. Window::create falls back to offscreen mode when the environment names no display, then
// starts SDL video, window and context in that order, and the destructor undoes them in reverse.
// The content rectangle is worked out afresh from the drawable size on each request, so a resize
// needs no bookkeeping.
bool haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

}  // namespace

// A 1920x1080 drawable at 9:16 compares 30720 with 9720 and is too wide: w = 9720 / 16 = 607 and x
// = 1313 / 2 = 656, which leaves 657 pixels on the right. A size or aspect that is not positive
// gives the whole drawable, with negative sides raised to 0.
PixelRect letterbox(glm::ivec2 d, int aspectW, int aspectH) {
  if (d.x <= 0 || d.y <= 0 || aspectW <= 0 || aspectH <= 0)
    return {0, 0, std::max(d.x, 0), std::max(d.y, 0)};
  // Compare d.x/d.y with aspectW/aspectH without rounding.
  const long long wide = static_cast<long long>(d.x) * aspectH;
  // The products are 64-bit so that large sizes cannot overflow an int.
  const long long tall = static_cast<long long>(d.y) * aspectW;
  PixelRect r{0, 0, d.x, d.y};
  if (wide > tall) {
    r.w = static_cast<int>(tall / aspectH);
    r.x = (d.x - r.w) / 2;
  } else if (wide < tall) {
    r.h = static_cast<int>(wide / aspectW);
    r.y = (d.y - r.h) / 2;
  }
  return r;
}

// The driver hint must precede SDL_InitSubSystem, which picks the driver, and the GL attributes
// must precede SDL_CreateWindow, which picks the pixel format.
std::unique_ptr<Window> Window::create(const WindowSettings& s) {
  const bool offscreen = s.offscreen || !haveDisplay();
  // The user's own choice of driver wins over ours.
  if (offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error(std::string("Window: SDL video did not start: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depthBuffer ? 24 : 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (offscreen) flags |= SDL_WINDOW_HIDDEN;
  else if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  // From here on an early return destroys w, and its destructor closes whatever was opened,
  // including SDL video.
  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = offscreen;
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(s.width, 1), std::max(s.height, 1), flags);
  if (!w->window_) {
    log::error(std::string("Window: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    log::error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  w->fullscreen_ = s.fullscreen && !offscreen;
  // The swap interval and the version query both act on the current context, which
  // SDL_GL_CreateContext has just set.
  w->setVsync(s.vsync);
  const int gl = epoxy_gl_version();
  log::info(std::string("Window: ") + SDL_GetCurrentVideoDriver() + " video, GL " +
            std::to_string(gl / 10) + "." + std::to_string(gl % 10));
  return w;
}

// Handles still null after a failed create are skipped. GL objects made in this context have to be
// deleted before the window goes.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::windowSize() const {
  glm::ivec2 s(0);
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s(0);
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

// The flag changes only once SDL has switched, so a failed attempt can be repeated. Offscreen
// windows ignore the request.
void Window::setFullscreen(bool on) {
  if (offscreen_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warn(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

void Window::setVsync(bool on) {
  // Adaptive sync first; plain vsync when the driver has no adaptive mode.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Software GL has no vsync at all; the frame pacer holds the rate then, so this is no news.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
    log::debug(std::string("Window: no vsync here, the frames are paced instead: ") + SDL_GetError());
}

// Adaptive sync reports -1, so the test is for nonzero.
bool Window::vsync() const { return SDL_GL_GetSwapInterval() != 0; }

// The side bars take the full height and the other two only the content's width, so no pixel is
// cleared twice. Afterwards the default framebuffer is bound, the scissor test is off and the
// clear colour is black, whatever they were before.
void Window::clearBars() {
  const glm::ivec2 d = drawableSize();
  const PixelRect c = contentViewport();
  // Only the bars: the content's own camera clears the rest, and an untouched full-screen
  // clear is one more pass over every pixel on a software rasteriser.
  const PixelRect bars[4] = {{0, 0, c.x, d.y},
                             {c.x + c.w, 0, d.x - c.x - c.w, d.y},
                             {c.x, 0, c.w, c.y},
                             {c.x, c.y + c.h, c.w, d.y - c.y - c.h}};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  for (const auto& b : bars) {
    if (b.empty()) continue;
    glScissor(b.x, b.y, b.w, b.h);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
