// GameClips: every clip the game plays, made by our own synthesiser at start-up. The names:
//   "pinCrash0".."pinCrash3"    a rack crashing (the controller's strikeSounds)
//   "onePinFall"                one pin knocked over late in a frame
//   "strikeCheer0", "strikeCheer1"  roaring crowd with claps and whistles
//   "spareCheer0", "spareCheer1"    milder applause and shouts
//   "gutterGroan"               the crowd's "aww" for a gutter ball
//   "buttonClick"               the UI click
//   "ballRolling"               the ball's rumble, a seamless loop (play it looping)
//   "gameComplete"              the short brass fanfare of a finished game
//   "music0".."music2"          background tracks: sunny pop, swung lounge, neon arcade
//   "closingTune"               the celebratory tune after a finished game
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"

namespace content::sound {

inline constexpr int kPinCrashCount = 4;
inline constexpr int kStrikeCheerCount = 2;
inline constexpr int kSpareCheerCount = 2;
inline constexpr int kMusicTrackCount = 3;

// All names above, in the order they are made.
std::vector<std::string> gameClipNames();
// Starts making every game clip in the background, one after another, and adds them to
// `library` as pending clips; the first look-up of a clip waits for it if it is not done yet.
// With a `streamFolder` the long clips (the music) are kept there and streamed from their
// files instead of held in memory; a later start finds them there instead of synthesising.
void addGameClips(eng::AudioLibrary& library, const std::string& streamFolder);
// Makes one game clip by name; null for a name not in gameClipNames().
eng::ClipRef makeGameClip(const std::string& name);
// A game clip's length in seconds without making it; 0 for a name not in gameClipNames().
float gameClipSeconds(const std::string& name);
// Adds every game clip as a silent, length-only stand-in: runs that play nothing aloud
// (headless, tests) then cost neither the synthesis time nor its memory, and a track still
// ends when it would.
void addGameClipLengths(eng::AudioLibrary& library);

}  // namespace content::sound
