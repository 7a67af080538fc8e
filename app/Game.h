// Game: start-up of the whole game (services, components, the start-up scene) and the run
// loops: headless at fixed 1/60 s frames as fast as the CPU goes.
#pragma once
#include "app/Options.h"

namespace zk {

// Everything the game needs before its first frame; safe to call again after shutdown().
void startGame(const Options& options);
// Runs one headless frame of 1/60 s.
void headlessFrame();
// What closing the application does to a game in play: books what leaving it books, saves.
void bookQuit();
// Tears the world down (tests start each game afresh).
void shutdownGame();
// False once the run has had its --seconds (or `unbounded` seconds without the option). Counted
// in unscaled time, so a game left paused still ends.
bool runTimeLeft(const Options& options, double unbounded);
// The whole program for the given options; returns the exit status.
int runGame(const Options& options);

constexpr float kHeadlessFrame = 1.0f / 60.0f;

}  // namespace zk
