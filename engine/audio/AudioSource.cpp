// AudioSource: argument checks in front of the backend's voice.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {
float safeUnit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioSource::AudioSource(AudioBackend& backend, std::string name)
    : backend_(backend), name_(std::move(name)), voice_(backend.createVoice(name_)) {}

AudioSource::~AudioSource() { backend_.destroyVoice(voice_); }

void AudioSource::setVolume(float volume) {
  volume_ = safeUnit(volume);
  backend_.setVolume(voice_, volume_);
}

void AudioSource::play() {
  if (!clip_) {
    log::warn("audio: source \"" + name_ + "\" was asked to play without a clip");
    return;
  }
  backend_.play(voice_, clip_, volume_, loop_);
}

void AudioSource::stop() { backend_.stop(voice_); }

bool AudioSource::isPlaying() const { return backend_.isPlaying(voice_); }

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip) {
    log::warn("audio: source \"" + name_ + "\" was asked to play a missing one-shot clip");
    return;
  }
  backend_.playOneShot(voice_, clip, volume_, safeUnit(volumeScale));
}

void AudioSource::pause() { backend_.pause(voice_); }
void AudioSource::unpause() { backend_.unpause(voice_); }

}  // namespace eng
