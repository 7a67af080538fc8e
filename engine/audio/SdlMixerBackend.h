// SdlMixerBackend: the sound device through SDL2_mixer. Every voice owns two reserved mixer
// channels for its main clip (music is simply the music source's voice): a clip that rings on
// past its end (AudioClip) keeps sounding on one while the voice's next clip fades in on the
// other, so one track runs into the next. One-shots share a pool of channels and steal the
// oldest when all are busy. The mixer sums in float, so nothing clips before the master bus
// (MasterBus.h) has bent the sum under full scale. Clips are handed to the mixer as raw
// chunks, converted once to float stereo and cached for the backend's lifetime; a streamed
// clip is read from its file on its voice's channel as it plays. One backend may be open per
// process at a time.
#pragma once
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterBus.h"
#include "engine/core/Log.h"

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

  static constexpr int kVoices = 32;
  static constexpr int kOneShotChannels = 32;
  // How long a voice's next clip takes to come up while the last one rings out under it.
  static constexpr float kCrossfadeSeconds = 1.5f;

 private:
  SdlMixerBackend();

  struct Chunk {
    ClipRef clip;               // the clip the samples came from
    std::vector<float> stereo;  // what the mixer reads
    Mix_Chunk* chunk = nullptr;
  };
  // What the mixing thread reads and keeps of a voice channel. All but the flags are only
  // changed while the channel is halted, so the mixing thread never sees them half set.
  struct Channel {
    MasterBus* bus = nullptr;
    std::atomic<bool> ducked{false};
    std::FILE* stream = nullptr;  // a streamed clip's file, at its next frame
    long dataStart = 0;
    std::size_t frames = 0, left = 0;  // the streamed clip's, and what is still to read
    bool loop = false;
    std::size_t endFrame = 0, played = 0;
    std::size_t fadeIn = 0, fadeInDone = 0;  // frames of the crossfade, and those mixed
    std::atomic<bool> ended{false};    // past the clip's end: what sounds now is its ring
    std::atomic<bool> drained{false};  // a stream that has nothing more to read
    std::vector<std::int16_t> read;
  };
  struct Voice {
    std::string name;
    int channel = -1;  // -1 once the reserved channels ran out: the voice stays silent
    int ringing = -1;  // the other channel, where the last clip may still ring out
    float volume = 1;
    bool mainPlaying = false;
    bool paused = false;
  };
  struct OneShot {
    VoiceId owner;
    float scale;
  };

  Mix_Chunk* chunkFor(const ClipRef& clip);
  Channel& state(int channel) { return channels_[std::size_t(channel - kOneShotChannels)]; }
  const Channel& state(int channel) const { return channels_[std::size_t(channel - kOneShotChannels)]; }
  // Opens a streamed clip's file for `channel`; false (logged) when it can't be read.
  bool openStream(const Voice& v, int channel, const ClipRef& clip);
  // Halts a voice channel and closes its stream.
  void halt(int channel);
  // Runs `fn(channel)` for both of the voice's channels.
  template <typename Fn>
  void forChannelsOf(const Voice& v, Fn fn);
  Voice* find(VoiceId voice);
  // The mixer's call-backs: a one-shot's signal into the duck's key, a voice's stream, its
  // end, crossfade and duck, and the master bus over the whole mix.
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
  std::map<std::string, RepeatedFailure> streamFailures_;  // by file
};

}  // namespace eng
