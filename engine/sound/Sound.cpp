// Sound: the installed engine and the component registration.
#include "engine/sound/Sound.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/sound/AudioSourceComponent.h"

namespace eng {
namespace {
// One static slot owns the engine for the whole program. Installing another destroys the earlier
// one, and engine() lends a plain pointer that must not be kept past install() or shutdown().
std::unique_ptr<AudioEngine>& installed() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}
}  // namespace

void Sound::install(std::unique_ptr<AudioEngine> engine) { installed() = std::move(engine); }
AudioEngine* Sound::engine() { return installed().get(); }
void Sound::shutdown() { installed().reset(); }

void registerSoundComponents() { ComponentRegistry::add<AudioSourceComponent>("AudioSource"); }

}  // namespace eng
