// Sound: the one AudioEngine the scene's audio components play through. The app installs it
// at start-up (a device or the null backend) and drops it at shutdown; without one, every
// source is silent and answers "not playing".
#pragma once
#include <memory>

#include "engine/audio/AudioEngine.h"

namespace eng {

struct Sound {
  static void install(std::unique_ptr<AudioEngine> engine);
  // Null when none is installed.
  static AudioEngine* engine();
  static void shutdown();
};

// Registers "AudioSource" for the scene files.
void registerSoundComponents();

}  // namespace eng
