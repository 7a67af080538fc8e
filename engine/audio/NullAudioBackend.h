// NullAudioBackend: the silent twin for headless runs and tests. It mixes nothing but writes
// every call into a list (the latest kKeptCalls at least, never more than twice that), and
// keeps each voice's play position against its own clock, which
// the engine advances with update(dt); a clip that does not loop stops after its length, so
// music that moves from track to track behaves as it would with a device.
#pragma once
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

struct AudioCall {
  enum class Kind { Play, OneShot, Stop, Volume, Pause, Unpause };
  Kind kind;
  std::string source;
  std::string clip;    // empty for calls without a clip
  float volume = 0;    // the voice's volume; for a one-shot, times its scale
  bool loop = false;   // Play only
  double time = 0;     // the backend clock when the call came
};

class NullAudioBackend : public AudioBackend {
 public:
  static constexpr std::size_t kKeptCalls = 4096;

  std::string name() const override { return "null"; }

  VoiceId createVoice(const std::string& sourceName) override;
  void destroyVoice(VoiceId voice) override;
  void play(VoiceId voice, const ClipRef& clip, float volume, bool loop) override;
  void playOneShot(VoiceId voice, const ClipRef& clip, float volume, float volumeScale) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void pause(VoiceId voice) override;
  void unpause(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  // Nothing is mixed, so there is nothing to duck.
  void setDucked(VoiceId, bool) override {}
  void update(float dt) override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  double clock() const { return clock_; }

 private:
  struct Voice {
    std::string name;
    ClipRef clip;
    float volume = 1;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    double position = 0;  // seconds into the main clip
  };
  Voice* find(VoiceId voice);
  void record(AudioCall::Kind kind, const Voice& v, const ClipRef& clip, float volume);

  std::map<VoiceId, Voice> voices_;
  std::vector<AudioCall> calls_;
  VoiceId nextVoice_ = 1;
  double clock_ = 0;
};

}  // namespace eng
