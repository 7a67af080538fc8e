// Services: each engine service puts its work into the game loop's stages here. One file
// per service (PhysicsService.cpp, AudioService.cpp, RenderService.cpp); Game.cpp calls them
// in this order at start-up and shutdown.
#pragma once
#include <string>

#include "app/Options.h"

namespace zk {

// Physics world, its fixed steps and the components' physics events.
void installPhysics(const Options& options);
void shutdownPhysics();
// Audio device (or the null backend headless) and the clips.
void installAudio(const Options& options);
void shutdownAudio();
// The HTTP client: libcurl for a game in the window, or when a server is configured
// ("server_url"); otherwise the recording twin, so headless runs and tests stay off the network.
void installNetwork(bool inWindow);
void shutdownNetwork();
// Window, renderer and the UI's screen; headless keeps the null renderer.
void installRendering(const Options& options);
void shutdownRendering();

// Tells a player who started the game from their desktop, where no console shows the log, why
// it stopped: a message box of its own (nothing when there is no display).
void showErrorBox(const std::string& text);

// The run modes besides the headless one. Each returns the exit status; runWindowed returns
// -1 when no window can be opened, and the game then runs headless.
int runWindowed(const Options& options);
int runScreenshot(const Options& options);
int runDumpAudio(const Options& options);
int runAutoplay(const Options& options);
namespace autoplay {
class Player;
}
// After the built-in player's last frame, headless or watched: the scorecards on stdout and
// the report; false when a report was asked for and could not be written.
bool finishAutoplay(const autoplay::Player& player, const Options& options);

}  // namespace zk
