// SdlMixerBackend: the sound device through SDL2_mixer. Every voice owns one reserved mixer
// channel for its main clip (music is simply the music source's voice); one-shots share a
// pool of channels and steal the oldest when all are busy. Clips are handed to the mixer as
// raw chunks, converted once to 16-bit stereo and cached for the backend's lifetime; a
// streamed clip plays as the mixer's one music stream, read from its file as it plays.
// One backend may be open per process at a time.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // as SDL_mixer.h declares it

namespace eng {

class SdlMixerBackend : public AudioBackend {
 public:
  // Opens the default device; when that fails (no sound card) the audio subsystem is shut
  // and opened again on SDL's "dummy" driver. Null when even that fails, after one log line.
  static std::unique_ptr<SdlMixerBackend> open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string name() const override { return "sdl-mixer"; }
  // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk"...).
  std::string driver() const;

  VoiceId createVoice(const std::string& sourceName) override;
  void destroyVoice(VoiceId voice) override;
  void play(VoiceId voice, const ClipRef& clip, float volume, bool loop) override;
  void playOneShot(VoiceId voice, const ClipRef& clip, float volume, float volumeScale) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void pause(VoiceId voice) override;
  void unpause(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  void update(float dt) override {}

  static constexpr int kVoiceChannels = 32;
  static constexpr int kOneShotChannels = 32;

 private:
  SdlMixerBackend();

  struct Chunk {
    ClipRef clip;                       // keeps the samples alive while the mixer reads them
    std::vector<std::int16_t> stereo;   // empty when the clip's own samples are 16-bit stereo
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    std::string name;
    int channel = -1;  // -1 once the reserved channels ran out: the voice stays silent
    float volume = 1;
    bool mainPlaying = false;
    bool paused = false;
    bool streaming = false;  // the main clip plays as the mixer's one music stream
  };
  struct OneShot {
    VoiceId owner;
    float scale;
  };

  Mix_Chunk* chunkFor(const ClipRef& clip);
  // Starts a streamed clip as `voice`'s main clip; the voice that streamed before stops.
  bool startStream(VoiceId voice, Voice& v, const ClipRef& clip, bool loop);
  // Stops the stream when `voice` owns it.
  void stopStream(VoiceId voice);
  Voice* find(VoiceId voice);
  int takeOneShotChannel();
  // Runs `fn(channel, scale)` for every pool channel whose latest one-shot came from `voice`.
  template <typename Fn>
  void forOneShotsOf(VoiceId voice, Fn fn);

  std::map<const AudioClip*, Chunk> chunks_;
  std::map<VoiceId, Voice> voices_;
  std::map<int, OneShot> oneShots_;  // pool channel -> the one-shot started there last
  std::vector<int> freeChannels_;
  VoiceId nextVoice_ = 1;
  Mix_Music* stream_ = nullptr;  // the streamed clip playing, if any, and its voice
  VoiceId streamOwner_ = 0;
  std::map<std::string, RepeatedFailure> streamFailures_;  // by file
};

}  // namespace eng
