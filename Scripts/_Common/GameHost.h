// GameHost: what the common pieces (the ad manager, the console, the leaderboard, the
// promotion) may ask of the game they sit in, so that they know nothing of it; the game
// controller is the host. The ad hooks do nothing unless the game overrides them.
#pragma once
#include <functional>
#include <string>

class KeyboardScript;

class GameHost {
 public:
  // The player's identity at the leaderboard, copied from the save record at creation.
  static inline std::string ovPSID;
  // The number of the current launch (1 on the first), which the save record counts.
  static inline int startupCounter = 0;
  // Each tap on the About panel's version label (the console counts them).
  std::function<void()> onVersionLabelTap;

  virtual ~GameHost() = default;
  // The back key's work on the current screen.
  virtual void BackButtonFunctions() = 0;
  // The console's screen, with the title banner out of its way.
  virtual void ShowConsoleScreen() = 0;
  // The game's on-screen keyboard; none before start-up has found it.
  virtual KeyboardScript* Keyboard() const = 0;
  // The console's scoring cheat: the game ends with random totals.
  virtual void SetCheat(bool on) = 0;
  // The console offers each word it does not know, with its switch value.
  virtual void GameSpecificConsyaParse(const std::string& word, bool value, bool& handled) = 0;

  virtual void AMOnIntersLoaded() {}
  virtual void AMOnIntersFailedToLoad() {}
  virtual void AMOnIntersOpenedContent() {}
  virtual void AMOnIntersClosedContent() {}
  virtual void AMOnIntersFailedToOpen() {}
  virtual void AMOnRewardedLoaded() {}
  virtual void AMOnRewardedFailedToLoad() {}
};
