// Parda: the game's screens. Each value but Null names an object "Canvas/A/<name>".
#pragma once
#include <array>
#include <string_view>

// Numbers the screens from 0 so that a value can serve directly as an index, with Null last at 19.
enum class Parda {
  MainMenu = 0,
  ModeSelect,
  EnterName,
  About,
  BallSelect,
  Stats,
  InGame,
  Pause,
  GameOver,
  MessageBox,
  Help,
  Rules,
  Settings,
  CloudSync,
  HighScores,
  RateGameMsg,
  Tips,
  Console,
  Loading,
  Null
};

// Must follow the enum's order: pardaName looks up by value without a range check, so Stats, 5,
// reads the sixth name.
inline constexpr std::array<std::string_view, 20> kPardaNames{
    "MainMenu", "ModeSelect", "EnterName", "About",      "BallSelect", "Stats",       "InGame",
    "Pause",    "GameOver",   "MessageBox", "Help",      "Rules",      "Settings",    "CloudSync",
    "HighScores", "RateGameMsg", "Tips",    "Console",   "Loading",    "Null"};

inline std::string_view pardaName(Parda p) { return kPardaNames[static_cast<size_t>(p)]; }
