// AudioSourceComponent: scene type "AudioSource", a sound source on a scene object over one
// voice of the installed engine (Sound.h). Scene settings:
//   {"type": "AudioSource", "clip": "name", "volume": 1, "loop": false, "playOnAwake": false}
// Clips are named; a name the library lacks logs once and plays nothing. The source plays its
// clip when it is enabled with playOnAwake, and falls silent when it is disabled. The voice is
// made on first use and named by the object's path, so a recording backend tells sources apart.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSourceComponent : public Component {
  ZK_COMPONENT(AudioSourceComponent)
 public:
  AudioSourceComponent() = default;
  // A clone takes the settings, never the voice.
  AudioSourceComponent(const AudioSourceComponent& o);

  void configure(const nlohmann::json& settings) override;
  void OnEnable() override;
  void OnDisable() override;

  // The clip play() starts next.
  const std::string& clip() const { return clip_; }
  void setClip(const std::string& name) { clip_ = name; }
  // Clamped to [0, 1]; reaches what is sounding at once.
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }

  // The source sinks under every one-shot while it sounds (the music under a crash).
  void setDucked(bool ducked);

  void play();
  void stop();
  bool isPlaying() const;
  // Plays `clipName` once over whatever the source plays, at volume × `volumeScale`.
  void playOneShot(const std::string& clipName, float volumeScale = 1.0f);

 private:
  AudioSource* source();

  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool ducked_ = false;
  std::unique_ptr<AudioSource> source_;
};

}  // namespace eng
