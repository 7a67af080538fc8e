// AudioEngine: backend choice and source creation.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"

namespace eng {

// Wraps one backend, which the engine shares with the sources it creates. A null pointer is
// replaced by the silent backend, so backend_ is never null and update() needs no check;
// openDevice() relies on this when open() returns nothing.
AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::shared_ptr<AudioBackend>(std::move(backend))
                       : std::make_shared<NullAudioBackend>()) {}

std::unique_ptr<AudioEngine> AudioEngine::openDevice() {
  std::unique_ptr<AudioBackend> device = SdlMixerBackend::open();
  return std::make_unique<AudioEngine>(std::move(device));
}

std::unique_ptr<AudioEngine> AudioEngine::headless() {
  return std::make_unique<AudioEngine>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioSource> AudioEngine::createSource(const std::string& name) {
  return std::make_unique<AudioSource>(backend_, name);
}

}  // namespace eng
