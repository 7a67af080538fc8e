// SdlMixerBackend: device opening with the dummy fallback, channel bookkeeping, the clip
// conversion into mixer chunks, streaming from files and the master bus in the mixer's thread.
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

namespace eng {
namespace {

// Maps voices onto SDL_mixer. A voice's main clip goes either to its reserved channel, as a cached
// chunk, or to the single music stream when the clip has a stream path; one-shots go to a shared
// group of channels, with oneShots_ remembering whose sound was started where. stop(), pause() and
// volume changes reach all three through the voice id. The mixer reads sample memory directly, so
// chunks stay cached until the destructor has halted all channels.
constexpr int kPoolGroup = 1;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64; the input is expected in the range 0 to 1.
int mixVolume(float v) { return int(std::lround(v * MIX_MAX_VOLUME)); }

// Keeps what libraries print straight to stderr from reaching it while it lives: ALSA prints
// a page of its own configuration errors when there is no sound card, and the fallback below
// says the one thing that matters.
class StderrSilenced {
 public:
  StderrSilenced() {
    // Flushed before the switch so that text already buffered still reaches the real stderr; the
    // destructor flushes before switching back for the opposite reason.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    // Without a saved copy stderr could not be put back, so in that case it is left as it is.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StderrSilenced() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrSilenced(const StderrSilenced&) = delete;
  StderrSilenced& operator=(const StderrSilenced&) = delete;

 private:
  int saved_ = -1;
};

bool openMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No changes allowed: SDL converts to whatever the device wants, so every chunk can stay
  // float stereo at the clips' own rate. In float the mixer's sum runs past full scale
  // instead of clipping, for the master bus to bring back.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
  bool opened = false;
  {
    // The scope ends before anything is logged, so the messages below are not swallowed too.
    StderrSilenced quiet;
    opened = openMixer();
  }
  if (!opened) {
    // Copied now because the second attempt may overwrite SDL's error text.
    const std::string why = SDL_GetError();
    // An override hint beats SDL_AUDIODRIVER from the environment for this one attempt.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    opened = openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      log::warn("audio: no sound device (" + why + ") and SDL's dummy driver did not open either (" +
                SDL_GetError() + "); the game runs silently");
      return nullptr;
    }
    log::info("audio: no sound device (" + why + "); mixing on SDL's dummy driver, silently");
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
  }
  auto backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
  log::info("audio: mixing through SDL2_mixer on the \"" + backend->driver() + "\" driver");
  return backend;
}

// The pool comes first: the mixer runs channels in order, so every one-shot of a block has
// fed the duck's key before the voices it ducks are mixed.
SdlMixerBackend::SdlMixerBackend()
    : channels_(std::make_unique<Channel[]>(2 * kVoices)), silence_(2048, 0.0f) {
  const int all = kOneShotChannels + 2 * kVoices;
  Mix_AllocateChannels(all);
  Mix_ReserveChannels(all);
  Mix_GroupChannels(0, kOneShotChannels - 1, kPoolGroup);
  for (int ch = all - 1; ch >= kOneShotChannels; --ch) freeChannels_.push_back(ch);
  for (int i = 0; i < 2 * kVoices; ++i) channels_[std::size_t(i)].bus = &bus_;
  silenceChunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()), Uint32(silence_.size() * sizeof(float)));
  Mix_SetPostMix(postMix, this);
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (int ch = kOneShotChannels; ch < kOneShotChannels + 2 * kVoices; ++ch) halt(ch);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  if (silenceChunk_) Mix_FreeChunk(silenceChunk_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::keyEffect(int channel, void* stream, int bytes, void* self) {
  const float gain = float(Mix_Volume(channel, -1)) / float(MIX_MAX_VOLUME);
  static_cast<SdlMixerBackend*>(self)->bus_.addKey(static_cast<const float*>(stream),
                                                   std::size_t(bytes) / (2 * sizeof(float)), gain);
}

void SdlMixerBackend::voiceEffect(int, void* stream, int bytes, void* state) {
  auto& c = *static_cast<Channel*>(state);
  auto* out = static_cast<float*>(stream);
  const std::size_t frames = std::size_t(bytes) / (2 * sizeof(float));
  if (c.stream) {
    c.read.resize(frames * 2);
    std::size_t done = 0;
    while (done < frames && c.left > 0) {
      const std::size_t want = std::min(frames - done, c.left);
      const std::size_t got = std::fread(c.read.data() + done * 2, 2 * sizeof(std::int16_t), want, c.stream);
      done += got;
      c.left -= got;
      if (got < want) c.left = 0;  // the file ended early: what is missing stays silent
      if (c.left == 0 && c.loop && std::fseek(c.stream, c.dataStart, SEEK_SET) == 0) c.left = c.frames;
    }
    for (std::size_t i = 0; i < done * 2; ++i) out[i] = float(c.read[i]) * (1.0f / 32768.0f);
    std::fill(out + done * 2, out + frames * 2, 0.0f);
    if (c.left == 0) c.drained = true;
  }
  if (!c.loop && (c.played += frames) >= c.endFrame) c.ended = true;
  for (std::size_t i = 0; i < frames && c.fadeInDone < c.fadeIn; ++i, ++c.fadeInDone) {
    const float g = std::sin(1.5707963f * float(c.fadeInDone) / float(c.fadeIn));  // equal power
    out[2 * i] *= g;
    out[2 * i + 1] *= g;
  }
  if (c.ducked) c.bus->duck(out, frames);
}

void SdlMixerBackend::postMix(void* self, unsigned char* stream, int bytes) {
  static_cast<SdlMixerBackend*>(self)->bus_.finish(reinterpret_cast<float*>(stream),
                                                    std::size_t(bytes) / (2 * sizeof(float)));
}

std::string SdlMixerBackend::driver() const {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "none";
}

Mix_Chunk* SdlMixerBackend::chunkFor(const ClipRef& clip) {
  if (!clip || clip->empty()) return nullptr;
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;

  Chunk c;
  c.clip = clip;
  // A length-only clip holds no samples of its own: it goes through the conversion as silence.
  c.stereo.resize(clip->frames() * 2);
  for (std::size_t f = 0; f < clip->frames(); ++f)
    for (int ch = 0; ch < 2; ++ch) c.stereo[f * 2 + ch] = clip->sample(f, ch);
  // The mixer only reads a quick-loaded buffer; it never writes or frees it.
  const auto bytes = Uint32(c.stereo.size() * sizeof(float));
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.stereo.data()), bytes);
  if (!c.chunk) {
    log::error("audio: the mixer refused clip \"" + clip->name() + "\": " + Mix_GetError());
    return nullptr;
  }
  return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

SdlMixerBackend::Voice* SdlMixerBackend::find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

// Entries stay after their sound has ended, until the channel is used again or the voice is
// destroyed, so `fn` may be given a channel that is already idle.
template <typename Fn>
void SdlMixerBackend::forOneShotsOf(VoiceId voice, Fn fn) {
  for (const auto& [channel, shot] : oneShots_)
    if (shot.owner == voice) fn(channel, shot.scale);
}

template <typename Fn>
void SdlMixerBackend::forChannelsOf(const Voice& v, Fn fn) {
  if (v.channel < 0) return;
  fn(v.channel);
  fn(v.ringing);
}

VoiceId SdlMixerBackend::createVoice(const std::string& sourceName) {
  const VoiceId id = nextVoice_++;
  Voice& v = voices_[id];
  v.name = sourceName;
  if (freeChannels_.size() < 2) {
    log::error("audio: more than " + std::to_string(kVoices) + " sources; \"" + sourceName + "\" stays silent");
  } else {
    v.channel = freeChannels_.back();
    freeChannels_.pop_back();
    v.ringing = freeChannels_.back();
    freeChannels_.pop_back();
  }
  return id;
}

void SdlMixerBackend::destroyVoice(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  stop(voice);
  std::erase_if(oneShots_, [voice](const auto& entry) { return entry.second.owner == voice; });
  forChannelsOf(*v, [&](int ch) {
    state(ch).ducked = false;
    freeChannels_.push_back(ch);
  });
  voices_.erase(voice);
}

bool SdlMixerBackend::openStream(const Voice& v, int channel, const ClipRef& clip) {
  Channel& c = state(channel);
  // A source asks again each frame its track is not playing: a file gone bad is said once, with a count.
  RepeatedFailure& failure = streamFailures_[clip->streamPath()];
  // Opened as every outside file is: a FIFO put in its place would otherwise stop the main
  // thread in the open. A RIFF file counts its bytes in 32 bits.
  ReadableFile file = ReadableFile::open(clip->streamPath(), 8 + std::uint64_t{0xFFFFFFFF});
  const std::uint64_t pcm = clip->frames() * 2 * sizeof(std::int16_t);
  std::string why = file.why();
  std::FILE* f = nullptr;
  if (file.ok() && file.size() < pcm) why = "\"" + clip->streamPath() + "\" holds less than the clip";
  else if (file.ok()) {
    const long data = long(file.size() - pcm);
    const int fd = file.release();
    f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    if (f && std::fseek(f, data, SEEK_SET) == 0) {
      c.stream = f;
      c.dataStart = data;
      c.frames = c.left = clip->frames();
      failure.clear();
      return true;
    }
    why = "\"" + clip->streamPath() + "\" could not be read";
  }
  if (f) std::fclose(f);
  failure.report(LogLevel::Error, "audio: \"" + v.name + "\" could not open its stream: " + why);
  return false;
}

void SdlMixerBackend::halt(int channel) {
  Mix_HaltChannel(channel);
  Channel& c = state(channel);
  if (c.stream) std::fclose(c.stream);
  c.stream = nullptr;
  c.ended = c.drained = false;
}

void SdlMixerBackend::play(VoiceId voice, const ClipRef& clip, float volume, bool loop) {
  Voice* v = find(voice);
  if (!v || v->channel < 0) return;
  // A clip past its end but still ringing goes on under the new one, which fades in over it.
  const bool ringing = v->mainPlaying && !v->paused && state(v->channel).ended && Mix_Playing(v->channel);
  if (ringing) std::swap(v->channel, v->ringing);
  else halt(v->ringing);
  halt(v->channel);
  v->volume = volume;
  v->paused = false;
  v->mainPlaying = false;
  Channel& c = state(v->channel);
  const bool streamed = clip && !clip->streamPath().empty();
  if (streamed && !openStream(*v, v->channel, clip)) return;
  Mix_Chunk* chunk = streamed ? silenceChunk_ : chunkFor(clip);
  if (!chunk) return;
  c.loop = loop;
  c.endFrame = clip->endFrame();
  c.played = 0;
  c.fadeIn = ringing ? std::size_t(kCrossfadeSeconds * AudioClip::kSampleRate) : 0;
  c.fadeInDone = 0;
  Mix_Volume(v->channel, mixVolume(volume));
  if (Mix_PlayChannel(v->channel, chunk, loop || streamed ? -1 : 0) < 0) {
    log::error("audio: \"" + v->name + "\" could not start \"" + clip->name() + "\": " +
               Mix_GetError());
    halt(v->channel);
    return;
  }
  Mix_RegisterEffect(v->channel, voiceEffect, nullptr, &c);
  v->mainPlaying = true;
}

// When all 32 pool channels are busy, the one started longest ago is cut off and reused. The
// result is negative only if the mixer offers neither a free nor an old channel.
int SdlMixerBackend::takeOneShotChannel() {
  int ch = Mix_GroupAvailable(kPoolGroup);
  if (ch < 0) {
    ch = Mix_GroupOldest(kPoolGroup);
    if (ch >= 0) Mix_HaltChannel(ch);
  }
  return ch;
}

void SdlMixerBackend::playOneShot(VoiceId voice, const ClipRef& clip, float volume,
                                  float volumeScale) {
  Voice* v = find(voice);
  if (!v) return;
  setVolume(voice, volume);
  Mix_Chunk* chunk = chunkFor(clip);
  const int ch = chunk ? takeOneShotChannel() : -1;
  if (ch < 0) return;
  Mix_Volume(ch, mixVolume(volume * volumeScale));
  if (Mix_PlayChannel(ch, chunk, 0) < 0) {
    log::error("audio: \"" + v->name + "\" could not start one-shot \"" + clip->name() +
               "\": " + Mix_GetError());
    return;
  }
  Mix_RegisterEffect(ch, keyEffect, nullptr, this);
  oneShots_[ch] = {voice, volumeScale};
}

void SdlMixerBackend::stop(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  forChannelsOf(*v, [this](int ch) { halt(ch); });
  v->mainPlaying = false;
  v->paused = false;
  forOneShotsOf(voice, [](int ch, float) { Mix_HaltChannel(ch); });
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
  Voice* v = find(voice);
  if (!v) return;
  v->volume = volume;
  forChannelsOf(*v, [volume](int ch) { Mix_Volume(ch, mixVolume(volume)); });
  forOneShotsOf(voice, [volume](int ch, float scale) { Mix_Volume(ch, mixVolume(volume * scale)); });
}

void SdlMixerBackend::pause(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  v->paused = true;
  forChannelsOf(*v, [](int ch) { Mix_Pause(ch); });
  forOneShotsOf(voice, [](int ch, float) { Mix_Pause(ch); });
}

void SdlMixerBackend::unpause(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  v->paused = false;
  forChannelsOf(*v, [](int ch) { Mix_Resume(ch); });
  forOneShotsOf(voice, [](int ch, float) { Mix_Resume(ch); });
}

bool SdlMixerBackend::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  return v.mainPlaying && !v.paused && v.channel >= 0 && Mix_Playing(v.channel) != 0 && !state(v.channel).ended;
}

void SdlMixerBackend::setDucked(VoiceId voice, bool ducked) {
  if (Voice* v = find(voice)) forChannelsOf(*v, [&](int ch) { state(ch).ducked = ducked; });
}

// A stream that played out keeps its channel on silence until here, off the mixing thread.
void SdlMixerBackend::update(float) {
  for (auto& [id, v] : voices_)
    forChannelsOf(v, [&](int ch) {
      if (!state(ch).drained) return;
      halt(ch);
      if (ch == v.channel) v.mainPlaying = false;
    });
}

}  // namespace eng
