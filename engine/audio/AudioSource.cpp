// AudioSource: argument checks in front of the backend's voice.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {
// NaN is tested first because std::clamp would hand it back unchanged.
float safeUnit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// The voice is created under name_, which is ready by then because the class declares it before
// voice_. With a null backend the 0 is never used, as lock() then always fails.
AudioSource::AudioSource(std::shared_ptr<AudioBackend> backend, std::string name)
    : backend_(backend), name_(std::move(name)), voice_(backend ? backend->createVoice(name_) : 0) {}

AudioSource::~AudioSource() {
  if (auto b = backend_.lock()) b->destroyVoice(voice_);
}

void AudioSource::setVolume(float volume) {
  // Kept even when the backend is gone, so volume() still answers the last value set.
  volume_ = safeUnit(volume);
  if (auto b = backend_.lock()) b->setVolume(voice_, volume_);
}

void AudioSource::play() {
  if (!clip_) {
    noClip_.report(LogLevel::Warning, "audio: source \"" + name_ + "\" was asked to play without a clip");
    return;
  }
  noClip_.clear();
  if (auto b = backend_.lock()) b->play(voice_, clip_, volume_, loop_);
}

void AudioSource::stop() {
  if (auto b = backend_.lock()) b->stop(voice_);
}

bool AudioSource::isPlaying() const {
  auto b = backend_.lock();
  // A source whose backend has gone answers false, the same as one that was stopped.
  return b && b->isPlaying(voice_);
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip) {
    noOneShot_.report(LogLevel::Warning, "audio: source \"" + name_ + "\" was asked to play a missing one-shot clip");
    return;
  }
  noOneShot_.clear();
  // Volume and scale travel separately so that the backend can apply later volume changes to the
  // one-shot: at volume 0.5 and scale 0.5 it sounds at 0.25.
  if (auto b = backend_.lock()) b->playOneShot(voice_, clip, volume_, safeUnit(volumeScale));
}

void AudioSource::setDucked(bool ducked) {
  if (auto b = backend_.lock()) b->setDucked(voice_, ducked);
}

void AudioSource::pause() {
  if (auto b = backend_.lock()) b->pause(voice_);
}

void AudioSource::unpause() {
  if (auto b = backend_.lock()) b->unpause(voice_);
}

}  // namespace eng
