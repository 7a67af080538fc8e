// zirkalo-render-demo: shows the demo alley in a window (or offscreen) and can save a frame.
//   zirkalo-render-demo [--screenshot out.png] [--at SECONDS] [--size WxH] [--offscreen]
// Escape quits, F11 toggles fullscreen.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "tools/render-demo/DemoScene.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"

// Exit codes are 2 for bad arguments, 1 when the window, the renderer or the saved picture fails,
// and 0 otherwise.
int main(int argc, char** argv) {
  using namespace eng;
  WindowSettings ws;
  ws.title = "Zirkalo render demo";
  std::string screenshot;
  float at = 0.45f;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value fails this test and ends in the unknown-argument
    // branch.
    const bool more = i + 1 < argc;
    if (a == "--screenshot" && more) {
      screenshot = argv[++i];
    } else if (a == "--at" && more) {
      at = std::strtof(argv[++i], nullptr);
    } else if (a == "--size" && more) {
      if (std::sscanf(argv[++i], "%dx%d", &ws.width, &ws.height) != 2) {
        log::error("zirkalo-render-demo: --size wants WxH");
        return 2;
      }
    } else if (a == "--offscreen") {
      ws.offscreen = true;
    } else {
      log::error("zirkalo-render-demo: unknown argument " + a);
      return 2;
    }
  }
  // Has to happen before Window::create, which takes these settings.
  if (!screenshot.empty()) ws.offscreen = true, ws.vsync = false;

  // Window, renderer and scene are created in order of need and destroyed in reverse, so the scene
  // can still free its meshes and textures.
  auto window = Window::create(ws);
  if (!window) return 1;
  auto renderer = createGlRenderer();
  if (!renderer) return 1;
  demo::DemoScene scene(*renderer);

  // The frame covers the whole drawable, while the scene draws just into the content viewport.
  const auto frame = [&](float t, float dt) {
    const glm::ivec2 size = window->drawableSize();
    window->clearBars();
    renderer->beginFrame(size.x, size.y);
    scene.update(t, dt);
    scene.render(window->contentViewport());
  };

  if (!screenshot.empty()) {
    // Step the clock to the moment asked for, so particles and the ball are where they would be.
    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    // Stops while a last step remains for the drawn frame. With --at 0.04 it takes two steps to
    // 0.0333, and frame gets the remaining 0.0067.
    for (; t + dt < at; t += dt) scene.update(t, dt);
    frame(at, at - t);
    const bool ok = savePng(screenshot, renderer->readPixels());
    log::info("zirkalo-render-demo: " + std::to_string(renderer->stats().triangles) +
              " triangles, " + std::to_string(renderer->stats().drawCalls) + " draw calls");
    return ok ? 0 : 1;
  }

  bool running = true;
  // Scene time is measured from this one start and not summed from frame times, so rounding errors
  // do not build up.
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  while (running) {
    SDL_Event e;
    // Empties the event queue before drawing, so input does not lag behind by a frame per event.
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) window->toggleFullscreen();
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    frame(static_cast<float>((now - start) / freq), static_cast<float>((now - last) / freq));
    last = now;
    window->swap();
  }
  return 0;
}
