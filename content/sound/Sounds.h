// Sounds: the makers of each kind of game clip. Each takes a seed or a variant number and
// always makes the same clip from it.
#pragma once
#include "engine/audio/AudioClip.h"

namespace content::sound {

// Each clip's length in seconds, known without making it: a run that plays nothing aloud
// keeps only these.
inline constexpr float kPinCrashSeconds = 1.0f;
inline constexpr float kOnePinFallSeconds = 0.9f;
inline constexpr float kStrikeCheerSeconds = 3.2f;
inline constexpr float kSpareCheerSeconds = 2.2f;
inline constexpr float kGutterGroanSeconds = 2.0f;
inline constexpr float kButtonClickSeconds = 0.06f;
inline constexpr float kBallRollingSeconds = 2.0f;
float musicTrackSeconds(int track);
float closingTuneSeconds();
float gameCompleteSeconds();

// Pins: a rack crashing (ball, pin-on-pin clatter, pins landing on the deck) and one pin.
eng::ClipRef makePinCrash(const std::string& name, int variant);
eng::ClipRef makeOnePinFall(const std::string& name);

// Crowd: a roaring cheer with claps and whistles, a milder one for spares, and the groan.
eng::ClipRef makeStrikeCheer(const std::string& name, int variant);
eng::ClipRef makeSpareCheer(const std::string& name, int variant);
eng::ClipRef makeGutterGroan(const std::string& name);

// Effects: the UI click, the ball's seamless rolling loop and the end-of-game fanfare.
eng::ClipRef makeButtonClick(const std::string& name);
eng::ClipRef makeBallRolling(const std::string& name);
eng::ClipRef makeGameComplete(const std::string& name);

// Music: the background tracks (0, 1, 2) and the closing tune.
eng::ClipRef makeMusicTrack(const std::string& name, int track);
eng::ClipRef makeClosingTune(const std::string& name);

}  // namespace content::sound
