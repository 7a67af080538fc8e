// AudioClip: construction checks and format-independent sample access.
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// Runs before a factory stores anything, so a refused clip keeps its defaults: one channel, no
// samples, zero frames.
bool AudioClip::validate(const std::string& name, int channels, std::size_t samples) {
  if (channels != 1 && channels != 2) {
    log::error("audio: clip \"" + name + "\" has " + std::to_string(channels) +
               " channels; only mono and stereo are played, the clip stays silent");
    return false;
  }
  // The test above has already turned away a count of 0, so this can't divide by zero. Five
  // samples in stereo leave one over and are refused.
  if (samples % std::size_t(channels) != 0) {
    log::error("audio: clip \"" + name + "\" does not hold whole frames; the clip stays silent");
    return false;
  }
  return true;
}

ClipRef AudioClip::fromInt16(std::string name, int channels, std::vector<std::int16_t> samples,
                             std::size_t ringFrames) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->format_ = Format::Int16;
  clip->ringFrames_ = ringFrames;
  // Must come before both moves, since it reads the name and the sample count.
  if (validate(name, channels, samples.size())) {
    clip->channels_ = channels;
    clip->int16_ = std::move(samples);
  }
  clip->name_ = std::move(name);
  return clip;
}

ClipRef AudioClip::fromFloat(std::string name, int channels, std::vector<float> samples) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->format_ = Format::Float;
  if (validate(name, channels, samples.size())) {
    clip->channels_ = channels;
    clip->float_ = std::move(samples);
  }
  clip->name_ = std::move(name);
  return clip;
}

ClipRef AudioClip::lengthOnly(std::string name, int channels, std::size_t frames) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  // Passing 0 samples fits whole frames for mono and stereo alike, so only the channel count can
  // fail here.
  if (validate(name, channels, 0)) {
    clip->channels_ = channels;
    clip->silentFrames_ = frames;
  }
  clip->name_ = std::move(name);
  return clip;
}

ClipRef AudioClip::streamed(std::string name, int channels, std::size_t frames, std::string path,
                            std::size_t ringFrames) {
  // The cast is sound because lengthOnly() creates a non-const object and nothing else holds it
  // yet.
  auto clip = std::const_pointer_cast<AudioClip>(lengthOnly(std::move(name), channels, frames));
  if (clip->frames() > 0) clip->streamPath_ = std::move(path);
  clip->ringFrames_ = ringFrames;
  return clip;
}

std::size_t AudioClip::frames() const {
  const std::size_t n = format_ == Format::Int16 ? int16_.size() : float_.size();
  // 88200 stereo samples give 44100 frames, one second; with no samples stored, the bare length
  // answers.
  return n ? n / std::size_t(channels_) : silentFrames_;
}

float AudioClip::sample(std::size_t frame, int channel) const {
  // A length-only or streamed clip has frames but empty vectors, so without the second test the
  // indexing below would run out of bounds.
  if (frame >= frames() || silentFrames_ > 0) return 0.0f;
  // Clamping the channel sends channel 1 of a mono clip to 0; frame 3, channel 1 of a stereo clip
  // is index 7.
  const std::size_t i = frame * std::size_t(channels_) + std::size_t(std::clamp(channel, 0, channels_ - 1));
  if (format_ == Format::Int16) return float(int16_[i]) / 32768.0f;
  return std::clamp(float_[i], -1.0f, 1.0f);
}

}  // namespace eng
