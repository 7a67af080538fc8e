// GameSound: what sound and music (MainScriptSound.cpp) keep: the clips by name as the scene
// sets them on the controller, the four audio sources, and the music's next track and fade-in.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

namespace eng {
class AudioSourceComponent;
}  // namespace eng

struct GameSound {
  // The clips, by name, as the scene sets them on the controller.
  std::string buttonClickSound;
  std::string onePinFallSound;
  std::vector<std::string> strikeSounds;
  std::vector<std::string> strikeCheersSounds;
  std::vector<std::string> spareCheersSounds;
  std::vector<std::string> gutterballSounds;
  std::string gameCompleteSound;
  eng::AudioSourceComponent* musicAudioSource = nullptr;
  eng::AudioSourceComponent* thisAudioSource = nullptr;
  eng::AudioSourceComponent* ballRollingAudioSource = nullptr;
  eng::AudioSourceComponent* uiAudioSource = nullptr;
  bool musicPlayNextTrack = true;
  bool musicFadeInDone = false;
  // The start-up music fade-in under way.
  eng::TaskId settingsMusicFadeTask = 0;
};
