// AudioSourceComponent: scene settings and the lazily made voice.
#include "engine/sound/AudioSourceComponent.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/sound/Sound.h"

namespace eng {

// source_ stays null in the clone, and source() later makes it a voice of its own. A new setting
// has to be added to this list, or clones get its default.
AudioSourceComponent::AudioSourceComponent(const AudioSourceComponent& o)
    : Component(o), clip_(o.clip_), volume_(o.volume_), loop_(o.loop_), playOnAwake_(o.playOnAwake_),
      ducked_(o.ducked_) {}

void AudioSourceComponent::configure(const nlohmann::json& j) {
  // Each key that is absent keeps the current value, and the volume goes through setVolume() to be
  // clamped.
  clip_ = j.value("clip", clip_);
  setVolume(j.value("volume", volume_));
  loop_ = j.value("loop", loop_);
  playOnAwake_ = j.value("playOnAwake", playOnAwake_);
}

void AudioSourceComponent::OnEnable() {
  if (playOnAwake_) play();
}

void AudioSourceComponent::OnDisable() {
  if (source_) source_->stop();
}

AudioSource* AudioSourceComponent::source() {
  if (!source_) {
    AudioEngine* engine = Sound::engine();
    if (!engine) return nullptr;
    source_ = engine->createSource(gameObject() ? gameObject()->path() : std::string("AudioSource"));
    // Volume and ducking set before the voice existed were only held in members, so they are
    // applied to it now.
    source_->setVolume(volume_);
    source_->setDucked(ducked_);
  }
  return source_.get();
}

void AudioSourceComponent::setVolume(float volume) {
  // NaN is tested first because std::clamp would pass it through; 1.5 becomes 1.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (source_) source_->setVolume(volume_);
}

void AudioSourceComponent::setDucked(bool ducked) {
  ducked_ = ducked;
  if (source_) source_->setDucked(ducked);
}

void AudioSourceComponent::play() {
  AudioSource* s = source();
  if (!s) return;
  // Clip and loop are handed over only here, so setClip() and setLoop() take effect at the next
  // play().
  s->setClip(Sound::engine()->library().find(clip_));
  s->setLoop(loop_);
  s->play();
}

void AudioSourceComponent::stop() {
  // Uses source_ and not source(), so stopping never creates a voice.
  if (source_) source_->stop();
}

bool AudioSourceComponent::isPlaying() const { return source_ && source_->isPlaying(); }

void AudioSourceComponent::playOneShot(const std::string& clipName, float volumeScale) {
  AudioSource* s = source();
  if (!s) return;
  s->playOneShot(Sound::engine()->library().find(clipName), volumeScale);
}

}  // namespace eng
