// AudioBackend: what a sound device must do for the engine. Each AudioSource owns one voice;
// a voice plays one main clip (play/stop/loop, isPlaying) and any number of one-shots laid
// over it. The engine passes volumes already clamped to [0, 1].
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = int;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // A short word for the log ("null", "sdl-mixer").
  virtual std::string name() const = 0;

  virtual VoiceId createVoice(const std::string& sourceName) = 0;
  // Stops the voice and everything it started.
  virtual void destroyVoice(VoiceId voice) = 0;

  // Starts `clip` from its beginning as the voice's main clip, replacing one that plays.
  virtual void play(VoiceId voice, const ClipRef& clip, float volume, bool loop) = 0;
  // Plays `clip` once alongside whatever the voice plays; it sounds at the voice's volume
  // times `volumeScale`, and later volume changes of the voice reach it too.
  virtual void playOneShot(VoiceId voice, const ClipRef& clip, float volume,
                           float volumeScale) = 0;
  // Stops the main clip and the voice's one-shots.
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void pause(VoiceId voice) = 0;
  virtual void unpause(VoiceId voice) = 0;
  // True while the main clip sounds: not after it ended, was stopped, or while paused.
  virtual bool isPlaying(VoiceId voice) const = 0;
  // A ducked voice sinks under the one-shots of every voice while they sound, as music does
  // under a pin crash and a cheer.
  virtual void setDucked(VoiceId voice, bool ducked) = 0;

  // Once per frame with the real frame time.
  virtual void update(float dt) = 0;
};

}  // namespace eng
