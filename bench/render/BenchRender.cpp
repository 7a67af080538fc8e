// bench_render: frames per second of the demo alley (about 37k triangles with its 256x256
// reflection pass, plus 300 UI quads) at 540x960 and 1080x1920 in an offscreen GL context,
// against a loop that only clears and swaps at the same size. It is the renderer drawing at
// full size; the game's own frame, which on a software rasteriser draws its scene at no more
// than 540x960, is timed by bench_game_frame.
//   LP_NUM_THREADS=2 bench_render [--seconds S] [--size WxH]
// A frame may still be rasterising while the next one is built, as with a double-buffered
// window, but no further: each frame waits for the one before it to finish.
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/render-demo/DemoScene.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
  double sceneFps = 0.0;
  double clearFps = 0.0;
  int triangles = 0;
  int drawCalls = 0;
};

// Runs frames with at most one in flight; glFinish at the end so all of them are counted.
template <typename Frame>
double framesPerSecond(double seconds, Frame&& frame) {
  GLsync previous = nullptr;
  const auto paced = [&](int i) {
    frame(i);
    if (previous) {
      glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
      glDeleteSync(previous);
    }
    previous = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
  };
  for (int i = 0; i < 10; ++i) paced(i);  // warm caches, shaders and buffers
  glFinish();
  int frames = 0;
  const auto start = Clock::now();
  double elapsed = 0.0;
  while (elapsed < seconds || frames < 20) {
    paced(frames++);
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  glFinish();
  elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  if (previous) glDeleteSync(previous);
  return frames / elapsed;
}

bool measure(int w, int h, double seconds, Result& out) {
  eng::WindowSettings ws;
  ws.width = w;
  ws.height = h;
  ws.offscreen = true;
  ws.vsync = false;
  auto window = eng::Window::create(ws);
  if (!window) return false;
  auto renderer = eng::createGlRenderer();
  if (!renderer) return false;
  eng::demo::DemoDetail detail;
  detail.pinSegments = 52;
  detail.sphereSegments = 64;
  detail.uiQuads = 271;  // with the panels, 300 quads
  eng::demo::DemoScene scene(*renderer, detail);
  const glm::ivec2 size = window->drawableSize();

  out.sceneFps = framesPerSecond(seconds, [&](int i) {
    window->clearBars();
    renderer->beginFrame(size.x, size.y);
    scene.update(i / 60.0f, 1.0f / 60.0f);
    scene.render(window->contentViewport());
    window->swap();
  });
  out.triangles = renderer->stats().triangles;
  out.drawCalls = renderer->stats().drawCalls;
  eng::CameraView clearOnly;
  clearOnly.clear = eng::ClearMode::SolidColor;
  out.clearFps = framesPerSecond(seconds, [&](int) {
    renderer->beginFrame(size.x, size.y);
    renderer->renderView(clearOnly, {}, {});
    window->swap();
  });
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  struct Case {
    int w, h;
  };
  std::vector<Case> cases = {{540, 960}, {1080, 1920}};
  double seconds = 3.0;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds") seconds = std::strtod(argv[++i], nullptr);
    Case c{0, 0};
    if (a == "--size" && std::sscanf(argv[++i], "%dx%d", &c.w, &c.h) == 2) cases = {c};
  }
  // Measurements are only comparable with a fixed rasteriser thread count.
  setenv("LP_NUM_THREADS", "2", 0);
  std::printf("LP_NUM_THREADS=%s, %.1f s per measurement\n", std::getenv("LP_NUM_THREADS"),
              seconds);
  std::printf("%-10s %10s %10s %10s %8s %7s\n", "size", "scene fps", "clear fps", "ratio", "tris",
              "draws");
  for (const Case& c : cases) {
    Result r;
    if (!measure(c.w, c.h, seconds, r)) {
      std::printf("%dx%d: no GL context\n", c.w, c.h);
      return 1;
    }
    std::printf("%4dx%-5d %10.1f %10.1f %10.3f %8d %7d\n", c.w, c.h, r.sceneFps, r.clearFps,
                r.sceneFps / r.clearFps, r.triangles, r.drawCalls);
  }
  return 0;
}
