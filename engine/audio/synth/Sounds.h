// Sounds: the makers of each kind of game clip. Each takes a seed or a variant number and
// always makes the same clip from it.
#pragma once
#include "engine/audio/AudioClip.h"

namespace eng::synth {

// Pins: a rack crashing (ball, pin-on-pin clatter, pins landing on the deck) and one pin.
ClipRef makePinCrash(const std::string& name, int variant);
ClipRef makeOnePinFall(const std::string& name);

// Crowd: a roaring cheer with claps and whistles, a milder one for spares, and the groan.
ClipRef makeStrikeCheer(const std::string& name, int variant);
ClipRef makeSpareCheer(const std::string& name, int variant);
ClipRef makeGutterGroan(const std::string& name);

// Effects: the UI click, the ball's seamless rolling loop and the end-of-game fanfare.
ClipRef makeButtonClick(const std::string& name);
ClipRef makeBallRolling(const std::string& name);
ClipRef makeGameComplete(const std::string& name);

// Music: the background tracks (0, 1, 2) and the closing tune.
ClipRef makeMusicTrack(const std::string& name, int track);
ClipRef makeClosingTune(const std::string& name);

}  // namespace eng::synth
