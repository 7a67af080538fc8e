// AudioEngine: owns the backend and the clip library, and makes the sources the game plays
// through. Advance it once per frame with the real frame time (music and one-shots run on
// real time; the game pauses sounds itself by volume or pause()).
//
// Typical start-up:
//   auto audio = eng::AudioEngine::openDevice();     // or headless() in tests and --headless
//   content::sound::addGameClips(audio->library());   // the game fills the library
//   auto music = audio->createSource("Music");
//   music->setClip(audio->library().find("music0"));
//   music->play();
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"

namespace eng {

class AudioEngine {
 public:
  explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
  // The SDL2_mixer device; when no device opens at all, the silent null backend (the
  // backend has already said so in the log).
  static std::unique_ptr<AudioEngine> openDevice();
  // The null backend, for headless runs and tests.
  static std::unique_ptr<AudioEngine> headless();

  // A source kept past its engine's end stays safe but silent.
  std::unique_ptr<AudioSource> createSource(const std::string& name);

  AudioLibrary& library() { return library_; }
  const AudioLibrary& library() const { return library_; }
  AudioBackend& backend() { return *backend_; }

  void update(float dt) { backend_->update(dt); }

 private:
  std::shared_ptr<AudioBackend> backend_;
  AudioLibrary library_;
};

}  // namespace eng
