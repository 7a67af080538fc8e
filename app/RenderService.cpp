// RenderService: the window and GL renderer (or the null renderer headless), the scene
// renderer the game's frames are drawn with, and the two run modes that show pixels: the
// real-time window loop and the --screenshot run (timing the frames after it with
// --bench-render).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/game/MainScript.h"
#include "app/AutoplayPlayer.h"
#include "app/Game.h"
#include "app/GameLoop.h"
#include "app/Services.h"
#include "app/WindowInput.h"
#include "content/Catalogue.h"
#include "content/CatalogueAssets.h"
#include "engine/core/Application.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/AssetSource.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiScreen.h"

namespace zk {
namespace {

// When the program started, as near as a clock read before main() gets: start-up is timed from it.
const auto g_programStart = std::chrono::steady_clock::now();

struct Rendering {
  std::unique_ptr<eng::Window> window;  // windowed and screenshot runs only
  std::unique_ptr<eng::Renderer> renderer;
  std::unique_ptr<eng::SceneRenderer> scene;
  bool drawFrames = false;  // whether the Render stage draws this frame
};

Rendering& rendering() {
  static Rendering r;
  return r;
}

// The window and its GL renderer, made before the game starts so the game's first frame can
// draw; false (logged) when either cannot be had.
bool openWindow(eng::WindowSettings settings, bool mustBeVisible, int viewSamples) {
  // The views go straight onto the screen only at one sample a pixel and no larger than a
  // software rasteriser draws them (a GPU's own choice is multisampled targets); anywhere else
  // the screen's depth buffer would be memory nobody uses. Should the guess miss, the views
  // are drawn through a target.
  const double pixels = double(settings.width) * settings.height;
  settings.depthBuffer = viewSamples == 1 || (viewSamples <= 0 && pixels <= eng::SceneRenderer::kSoftwareScenePixels);
  auto window = eng::Window::create(settings);
  if (!window) return false;
  if (mustBeVisible && window->offscreen()) {
    eng::log::info("RenderService: no display to show a window on");
    return false;
  }
  auto renderer = eng::createGlRenderer(viewSamples);
  if (!renderer) return false;
  rendering().window = std::move(window);
  rendering().renderer = std::move(renderer);
  return true;
}

// The UI lays itself out in the letterboxed portrait area of the drawable.
void updateScreen() {
  const eng::Window& w = *rendering().window;
  const glm::ivec2 d = w.drawableSize();
  const eng::PixelRect v = w.contentViewport();
  eng::UiScreen::set(glm::vec2(d), {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.w),
                                    static_cast<float>(v.h)});
}

void drawFrame() {
  Rendering& r = rendering();
  if (!r.drawFrames || !r.window) return;
  r.window->clearBars();
  r.scene->renderFrame(r.window->drawableSize(), r.window->contentViewport());
}

// A throw in progress must not go on behind another window.
void pauseIfPlaying() {
  eng::GameObject* obj = eng::GameObject::Find(MainScript::MSN);
  auto* game = obj ? obj->GetComponent<MainScript>() : nullptr;
  if (game && game->curScreen == Parda::InGame) game->PauseGameFunction();
}

// Frames per second of the game's own frames from where the screenshot was taken: first
// without drawing (the game's share), then drawn and swapped. Each frame is copied out every
// 30 frames and at the end, so no more than that is queued unfinished.
void benchmarkFrames(const Options& options) {
  using Clock = std::chrono::steady_clock;
  Rendering& r = rendering();
  std::vector<std::uint8_t> pixels;
  const auto run = [&](bool draw, double seconds) {
    r.drawFrames = draw;
    int frames = 0;
    const auto start = Clock::now();
    double elapsed = 0.0;
    while (elapsed < seconds || frames < 30) {
      headlessFrame();
      if (draw) {
        r.window->swap();
        if (++frames % 30 == 0) r.renderer->copyFrameOut(pixels);
      } else {
        ++frames;
      }
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (draw) r.renderer->copyFrameOut(pixels);
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return elapsed * 1000.0 / frames;
  };
  const double gameMs = run(false, 1.0);
  const double frameMs = run(true, 3.0);
  const eng::RenderStats s = r.renderer->stats();
  const glm::ivec2 d = r.window->drawableSize();
  std::printf("game frame %dx%d at %.1f s: %.2f ms drawn (%.1f fps), %.3f ms of it the game; "
              "%d views, %d draw calls, %d triangles\n",
              d.x, d.y, options.screenshotAt, frameMs, 1000.0 / frameMs, gameMs, s.views, s.drawCalls, s.triangles);
}

}  // namespace

// Frame times over whole throws, from each release to its booking: the built-in player plays
// on from the screenshot for its next `throws` throws, every frame drawn and copied out before
// the next starts, so each time is that frame's alone. The copy is the one a window's present
// makes: into one kept buffer, as the GL reads it, not turned right side up for a picture.
// The yardstick is the clear-and-swap loop timed the same way in the same run.
void benchmarkThrows(autoplay::Player& player, int throws) {
  using Clock = std::chrono::steady_clock;
  Rendering& r = rendering();
  eng::GameObject* obj = eng::GameObject::Find(MainScript::MSN);
  const MainScript* game = obj ? obj->GetComponent<MainScript>() : nullptr;
  if (!game) return;
  std::vector<std::uint8_t> pixels;
  const auto timed = [&](const auto& frame) {
    const auto start = Clock::now();
    frame();
    r.window->swap();
    r.renderer->copyFrameOut(pixels);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  std::vector<double> clearMs;
  const glm::ivec2 d = r.window->drawableSize();
  eng::CameraView clearOnly;
  clearOnly.clear = eng::ClearMode::SolidColor;
  for (int i = 0; i < 120; ++i)
    clearMs.push_back(timed([&] {
      r.renderer->beginFrame(d.x, d.y);
      r.renderer->renderView(clearOnly, {}, {});
    }));
  std::vector<double> frameMs;
  std::vector<std::string> results;
  double worst = 0.0, worstAt = 0.0, releasedAt = 0.0;
  int worstThrow = 0;
  // The throw rolling when the bench starts is left out: each timed throw starts at a release.
  bool wasShot = game->shotStarted, inThrow = false;
  const double giveUp = eng::Time::time + 60.0 * throws;
  r.drawFrames = true;
  while (static_cast<int>(results.size()) < throws && eng::Time::time < giveUp && !eng::Application::quitRequested) {
    const double ms = timed([&] {
      if (!player.frame()) headlessFrame();
    });
    if (inThrow) {
      frameMs.push_back(ms);
      if (ms > worst) {
        worst = ms;
        worstAt = eng::Time::time - releasedAt;
        worstThrow = static_cast<int>(results.size()) + 1;
      }
    }
    if (!wasShot && game->shotStarted) {
      inThrow = true;
      releasedAt = eng::Time::time;
    } else if (inThrow && !game->shotStarted) {
      results.push_back(game->throwLog.empty() ? std::string("?") : game->throwLog.back().banner);
      inThrow = false;
    }
    wasShot = game->shotStarted;
  }
  if (frameMs.empty()) return;
  const auto percentile = [](std::vector<double> v, double p) {
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
  };
  const double clear = percentile(clearMs, 0.5);
  std::string names;
  for (const std::string& n : results) names += (names.empty() ? "" : ", ") + n;
  std::printf("whole throws %dx%d (%s), %zu frames: median %.2f ms (%.3f of the clear loop's speed), "
              "95th %.2f ms (%.1f fps), 99th %.2f ms, worst %.2f ms %.2f s into throw %d; clear loop %.2f ms\n",
              d.x, d.y, names.c_str(), frameMs.size(), percentile(frameMs, 0.5), clear / percentile(frameMs, 0.5),
              percentile(frameMs, 0.95), 1000.0 / percentile(frameMs, 0.95), percentile(frameMs, 0.99), worst, worstAt,
              worstThrow, clear);
}

void installRendering(const Options&) {
  eng::registerGraphicsComponents();
  static const content::CatalogueAssets catalogue;
  eng::AssetSource::install(&catalogue);
  content::defineSprites();
  Rendering& r = rendering();
  // Only a run that draws paints textures; it keeps them for the next start.
  content::keepTexturesIn(r.window ? eng::cacheFolder() + "/textures" : "");
  // Headless: nothing is drawn each frame, but renders on request still find a renderer.
  if (!r.renderer) r.renderer = std::make_unique<eng::NullRenderer>();
  r.scene = std::make_unique<eng::SceneRenderer>(*r.renderer);
  eng::SceneRenderer::install(r.scene.get());
  if (r.window) {
    updateScreen();
    GameLoop::add(Stage::Input, updateScreen);
    GameLoop::add(Stage::Render, drawFrame);
  }
}

void shutdownRendering() {
  Rendering& r = rendering();
  eng::SceneRenderer::install(nullptr);
  r.scene.reset();
  r.renderer.reset();
  r.window.reset();
  r.drawFrames = false;
  eng::UiScreen::reset();
}

void showErrorBox(const std::string& text) {
  // The box does not wrap its text: each clause of the line gets a line of its own.
  std::string lines = text;
  for (auto at = lines.find("; "); at != std::string::npos; at = lines.find("; ", at + 1)) lines.replace(at, 2, ";\n");
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zirkalo", lines.c_str(), nullptr) != 0)
    eng::log::info(std::string("RenderService: no message box could be shown: ") + SDL_GetError());
}

int runWindowed(const Options& options) {
  eng::WindowSettings ws;
  ws.width = options.width;
  ws.height = options.height;
  ws.fullscreen = options.fullscreen;
  if (!openWindow(ws, true, options.msaa)) {
    shutdownRendering();
    return -1;
  }
  // Only a game a player sees opens pages in their browser; the others keep the record.
  eng::installSdlUrlOpener();
  startGame(options);
  Rendering& r = rendering();
  r.drawFrames = true;
  SDL_StartTextInput();
  // Controllers present now and plugged in later both arrive as "added" events.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) eng::log::info(std::string("No game controllers: ") + SDL_GetError());
  WindowInput input;
  // With --watch the built-in player plays at fixed frames, as headless, while it is shown.
  std::optional<autoplay::Player> player;
  if (options.watch) player.emplace(options.autoplayMode, options.games, options.seed.value_or(1));
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  eng::FramePacer pacer;
  bool firstFrameShown = false;
  while (!eng::Application::quitRequested && runTimeLeft(options, std::numeric_limits<double>::infinity())) {
    if (!player) eng::InputFeed::beginFrame();
    const WindowEvents events = input.poll(r.window->windowSize(), r.window->drawableSize());
    if (events.quit) eng::Application::Quit();
    if (eng::Application::quitRequested) break;
    if (events.toggleFullscreen) r.window->toggleFullscreen();
    if (events.focusLost && !player) pauseIfPlaying();
    const Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a debugger) must not throw the ball across the alley.
    const float dt = static_cast<float>(std::min((now - last) / ticksPerSecond, 0.1));
    last = now;
    if (!player) GameLoop::frame(dt);
    else if (!player->frame()) break;
    r.window->swap();
    if (!firstFrameShown) {
      firstFrameShown = true;
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_programStart).count();
      eng::log::info("first frame shown " + std::to_string(s) + " s after start");
    }
    // Without vsync the loop would spin as fast as the rasteriser goes; hold it to the
    // frame rate the game asks for. The sleep is in whole milliseconds: what it leaves over
    // shortens the next frame's wait.
    if (!r.window->vsync()) {
      const double wait = pacer.waitAfterFrame(SDL_GetPerformanceCounter() / ticksPerSecond, eng::Time::targetFrameRate);
      if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
  const bool failed = player && player->failed();
  if (failed) eng::log::error("autoplay: " + player->failure());
  // However the window closes (its button, Alt+F4, the menu, a signal), a game in play is booked.
  if (!player) bookQuit();
  // Closing the window before the last game is no failure; a report that cannot be written is.
  const bool written = !player || finishAutoplay(*player, options);
  shutdownGame();
  eng::UrlOpener::setBackend(nullptr);
  return failed || !written ? 1 : 0;
}

int runScreenshot(const Options& options) {
  eng::WindowSettings ws;
  ws.width = options.width;
  ws.height = options.height;
  ws.resizable = false;
  ws.vsync = false;
  if (!openWindow(ws, false, options.msaa)) {
    shutdownRendering();
    std::fprintf(stderr, "zirkalo: --screenshot needs an OpenGL 3.3 context and none could be made\n");
    return 1;
  }
  startGame(options);
  Rendering& r = rendering();
  // With --autoplay the built-in player plays while the clock runs, to show a game.
  std::optional<autoplay::Player> player;
  if (!options.autoplayMode.empty()) player.emplace(options.autoplayMode, options.games, options.seed.value_or(1));
  // Fixed frames as headless; only the frame that reaches the asked time is drawn.
  for (;;) {
    const bool last = eng::Time::time + kHeadlessFrame >= options.screenshotAt - 1e-6 || eng::Application::quitRequested;
    r.drawFrames = last;
    if (!player || !player->frame()) headlessFrame();
    if (last) break;
  }
  const bool saved = eng::savePng(options.screenshotPath, r.renderer->readPixels());
  if (saved && options.benchRender) {
    benchmarkFrames(options);
    if (player && options.benchThrows > 0) benchmarkThrows(*player, options.benchThrows);
  }
  shutdownGame();
  if (!saved) {
    std::fprintf(stderr, "zirkalo: could not write the screenshot to %s\n", options.screenshotPath.c_str());
    return 1;
  }
  eng::log::info("screenshot at " + std::to_string(options.screenshotAt) + " s written to " + options.screenshotPath);
  return 0;
}

}  // namespace zk
