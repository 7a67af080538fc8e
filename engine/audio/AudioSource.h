// AudioSource: the object the game plays sounds through. A source has a clip, a volume and a
// loop flag, plays its clip with play(), and lays one-shots over it with playOneShot(). It
// owns one voice of its engine's backend for its lifetime; the engine must outlive it.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace eng {

class AudioSource {
 public:
  AudioSource(std::shared_ptr<AudioBackend> backend, std::string name);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const std::string& name() const { return name_; }

  // The clip play() starts; changing it does not touch what already sounds.
  void setClip(ClipRef clip) { clip_ = std::move(clip); }
  const ClipRef& clip() const { return clip_; }

  // Clamped to [0, 1] (not-a-number counts as 0); reaches what is sounding at once.
  void setVolume(float volume);
  float volume() const { return volume_; }

  // Read by the next play().
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  // Starts the clip from its beginning; without a clip, logs and does nothing.
  void play();
  void stop();
  bool isPlaying() const;
  // Plays `clip` once over whatever this source plays, at volume × `volumeScale`.
  void playOneShot(const ClipRef& clip, float volumeScale = 1.0f);
  void pause();
  void unpause();
  // See AudioBackend::setDucked.
  void setDucked(bool ducked);

 private:
  std::weak_ptr<AudioBackend> backend_;
  std::string name_;
  VoiceId voice_;
  ClipRef clip_;
  // A music source asks again every frame its track is not playing: a clip that never came
  // is said once, with a count.
  RepeatedFailure noClip_, noOneShot_;
  float volume_ = 1.0f;
  bool loop_ = false;
};

}  // namespace eng
