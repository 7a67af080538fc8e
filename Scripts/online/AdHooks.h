// AdHooks: what the advertising hooks (MainScriptAds.cpp) keep: whether this run's first game
// start has shown its interstitial, and where the saved music volume goes when the settings
// screen is left (the ad manager's application volume).
#pragma once
#include <functional>

struct AdHooks {
  bool firstEntryAdShown = false;
  std::function<void(float)> onSettingsLeftMusicVol;
};
