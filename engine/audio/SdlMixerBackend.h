// SdlMixerBackend: the sound device through SDL2_mixer. Every voice owns one reserved mixer
// channel for its main clip (music is simply the music source's voice); one-shots share a
// pool of channels and steal the oldest when all are busy. The mixer sums in float, so
// nothing clips before the master bus (MasterBus.h) has bent the sum under full scale.
// Clips are handed to the mixer as raw chunks, converted once to float stereo and cached for
// the backend's lifetime; a streamed clip is read from its file on its voice's channel as it
// plays. One backend may be open per process at a time.
#pragma once
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterBus.h"

struct Mix_Chunk;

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
  void setDucked(VoiceId voice, bool ducked) override;
  void update(float dt) override;

  static constexpr int kVoiceChannels = 32;
  static constexpr int kOneShotChannels = 32;

 private:
  SdlMixerBackend();

  struct Chunk {
    ClipRef clip;               // the clip the samples came from
    std::vector<float> stereo;  // what the mixer reads
    Mix_Chunk* chunk = nullptr;
  };
  // What the mixing thread reads of a voice channel. Its stream is only changed while the
  // channel is halted, so the mixing thread never sees it half set.
  struct Channel {
    MasterBus* bus = nullptr;
    std::atomic<bool> ducked{false};
    std::FILE* stream = nullptr;  // the streamed clip's file, at its next frame
    long dataStart = 0;
    std::size_t frames = 0, left = 0;
    bool loop = false;
    std::atomic<bool> ended{false};  // a streamed clip that does not loop has played out
    std::vector<std::int16_t> read;
  };
  struct Voice {
    std::string name;
    int channel = -1;  // -1 once the reserved channels ran out: the voice stays silent
    float volume = 1;
    bool mainPlaying = false;
    bool paused = false;
    bool streaming = false;  // the main clip is read from its file
  };
  struct OneShot {
    VoiceId owner;
    float scale;
  };

  Mix_Chunk* chunkFor(const ClipRef& clip);
  // Opens a streamed clip's file on the voice's channel; false (logged) when it can't be read.
  bool openStream(Voice& v, const ClipRef& clip, bool loop);
  // Halts the voice's channel and closes its stream.
  void halt(Voice& v);
  Channel& channelOf(const Voice& v) { return channels_[std::size_t(v.channel - kOneShotChannels)]; }
  Voice* find(VoiceId voice);
  // The mixer's call-backs: a one-shot's signal into the duck's key, a voice's stream and
  // duck, and the master bus over the whole mix.
  static void keyEffect(int channel, void* stream, int bytes, void* self);
  static void voiceEffect(int channel, void* stream, int bytes, void* state);
  static void postMix(void* self, unsigned char* stream, int bytes);
  int takeOneShotChannel();
  // Runs `fn(channel, scale)` for every pool channel whose latest one-shot came from `voice`.
  template <typename Fn>
  void forOneShotsOf(VoiceId voice, Fn fn);

  std::map<const AudioClip*, Chunk> chunks_;
  std::map<VoiceId, Voice> voices_;
  std::map<int, OneShot> oneShots_;  // pool channel -> the one-shot started there last
  std::vector<int> freeChannels_;
  VoiceId nextVoice_ = 1;
  MasterBus bus_;
  std::unique_ptr<Channel[]> channels_;
  std::vector<float> silence_;  // what a streaming channel plays, for its effect to fill
  Mix_Chunk* silenceChunk_ = nullptr;
};

}  // namespace eng
