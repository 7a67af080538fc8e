// SdlMixerBackend: device opening with the dummy fallback, channel bookkeeping and the clip
// conversion into mixer chunks.
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

namespace eng {
namespace {

constexpr int kPoolGroup = 1;

int mixVolume(float v) { return int(std::lround(v * MIX_MAX_VOLUME)); }

// The mixer's stream over a file opened as every outside file is: a FIFO put in its place
// would otherwise stop the main thread in the open. Null with the reason in `why`.
Mix_Music* openStream(const std::string& path, std::string& why) {
  // A RIFF file counts its bytes in 32 bits.
  ReadableFile file = ReadableFile::open(path, 8 + std::uint64_t{0xFFFFFFFF});
  if (!file.ok()) {
    why = file.why();
    return nullptr;
  }
  const int fd = file.release();
  FILE* fp = ::fdopen(fd, "rb");
  if (!fp) {
    ::close(fd);
    why = "its descriptor could not be read";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFP(fp, SDL_TRUE);
  if (!rw) {
    std::fclose(fp);
    why = SDL_GetError();
    return nullptr;
  }
  Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
  if (!music) why = Mix_GetError();
  return music;
}

// Keeps what libraries print straight to stderr from reaching it while it lives: ALSA prints
// a page of its own configuration errors when there is no sound card, and the fallback below
// says the one thing that matters.
class StderrSilenced {
 public:
  StderrSilenced() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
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
  // 16-bit stereo at the clips' own rate.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
  bool opened = false;
  {
    StderrSilenced quiet;
    opened = openMixer();
  }
  if (!opened) {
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

SdlMixerBackend::SdlMixerBackend() {
  Mix_AllocateChannels(kVoiceChannels + kOneShotChannels);
  Mix_ReserveChannels(kVoiceChannels);
  Mix_GroupChannels(kVoiceChannels, kVoiceChannels + kOneShotChannels - 1, kPoolGroup);
  for (int ch = kVoiceChannels - 1; ch >= 0; --ch) freeChannels_.push_back(ch);
}

SdlMixerBackend::~SdlMixerBackend() {
  stopStream(streamOwner_);
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  const std::int16_t* data = nullptr;
  // A length-only clip holds no samples of its own: it goes through the conversion as silence.
  if (clip->int16Samples().size() == clip->frames() * 2) {
    data = clip->int16Samples().data();
  } else {
    c.stereo.resize(clip->frames() * 2);
    for (std::size_t f = 0; f < clip->frames(); ++f)
      for (int ch = 0; ch < 2; ++ch)
        c.stereo[f * 2 + ch] = std::int16_t(std::lround(clip->sample(f, ch) * 32767.0f));
    data = c.stereo.data();
  }
  // The mixer only reads a quick-loaded buffer; it never writes or frees it.
  const auto bytes = Uint32(clip->frames() * 2 * sizeof(std::int16_t));
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(data)), bytes);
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

template <typename Fn>
void SdlMixerBackend::forOneShotsOf(VoiceId voice, Fn fn) {
  for (const auto& [channel, shot] : oneShots_)
    if (shot.owner == voice) fn(channel, shot.scale);
}

VoiceId SdlMixerBackend::createVoice(const std::string& sourceName) {
  const VoiceId id = nextVoice_++;
  Voice& v = voices_[id];
  v.name = sourceName;
  if (freeChannels_.empty()) {
    log::error("audio: more than " + std::to_string(kVoiceChannels) +
               " sources; \"" + sourceName + "\" stays silent");
  } else {
    v.channel = freeChannels_.back();
    freeChannels_.pop_back();
  }
  return id;
}

void SdlMixerBackend::destroyVoice(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  stop(voice);
  std::erase_if(oneShots_, [voice](const auto& entry) { return entry.second.owner == voice; });
  if (v->channel >= 0) freeChannels_.push_back(v->channel);
  voices_.erase(voice);
}

bool SdlMixerBackend::startStream(VoiceId voice, Voice& v, const ClipRef& clip, bool loop) {
  if (streamOwner_ != 0 && streamOwner_ != voice)
    if (Voice* other = find(streamOwner_)) other->mainPlaying = false;
  stopStream(streamOwner_);
  // A source asks again each frame its track is not playing: a file gone bad is said once, with a count.
  RepeatedFailure& failure = streamFailures_[clip->streamPath()];
  std::string why;
  stream_ = openStream(clip->streamPath(), why);
  if (!stream_) {
    failure.report(LogLevel::Error, "audio: \"" + v.name + "\" could not open \"" + clip->streamPath() + "\": " + why);
    return false;
  }
  streamOwner_ = voice;
  v.streaming = true;
  Mix_VolumeMusic(mixVolume(v.volume));
  if (Mix_PlayMusic(stream_, loop ? -1 : 0) < 0) {
    failure.report(LogLevel::Error, "audio: \"" + v.name + "\" could not start \"" + clip->name() + "\": " + Mix_GetError());
    stopStream(voice);
    return false;
  }
  failure.clear();
  return true;
}

void SdlMixerBackend::stopStream(VoiceId voice) {
  if (voice == 0 || voice != streamOwner_) return;
  if (stream_) Mix_FreeMusic(stream_);  // halts it first
  stream_ = nullptr;
  streamOwner_ = 0;
  if (Voice* v = find(voice)) v->streaming = false;
}

void SdlMixerBackend::play(VoiceId voice, const ClipRef& clip, float volume, bool loop) {
  Voice* v = find(voice);
  if (!v || v->channel < 0) return;
  Mix_HaltChannel(v->channel);
  stopStream(voice);
  v->volume = volume;
  v->paused = false;
  v->mainPlaying = false;
  if (clip && !clip->streamPath().empty()) {
    v->mainPlaying = startStream(voice, *v, clip, loop);
    return;
  }
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  Mix_Volume(v->channel, mixVolume(volume));
  if (Mix_PlayChannel(v->channel, chunk, loop ? -1 : 0) < 0) {
    log::error("audio: \"" + v->name + "\" could not start \"" + clip->name() + "\": " +
               Mix_GetError());
    return;
  }
  v->mainPlaying = true;
}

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
  oneShots_[ch] = {voice, volumeScale};
}

void SdlMixerBackend::stop(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  if (v->channel >= 0) Mix_HaltChannel(v->channel);
  stopStream(voice);
  v->mainPlaying = false;
  v->paused = false;
  forOneShotsOf(voice, [](int ch, float) { Mix_HaltChannel(ch); });
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
  Voice* v = find(voice);
  if (!v) return;
  v->volume = volume;
  if (v->channel >= 0) Mix_Volume(v->channel, mixVolume(volume));
  if (v->streaming) Mix_VolumeMusic(mixVolume(volume));
  forOneShotsOf(voice, [volume](int ch, float scale) { Mix_Volume(ch, mixVolume(volume * scale)); });
}

void SdlMixerBackend::pause(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  v->paused = true;
  if (v->channel >= 0) Mix_Pause(v->channel);
  if (v->streaming) Mix_PauseMusic();
  forOneShotsOf(voice, [](int ch, float) { Mix_Pause(ch); });
}

void SdlMixerBackend::unpause(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  v->paused = false;
  if (v->channel >= 0) Mix_Resume(v->channel);
  if (v->streaming) Mix_ResumeMusic();
  forOneShotsOf(voice, [](int ch, float) { Mix_Resume(ch); });
}

bool SdlMixerBackend::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (v.streaming) return v.mainPlaying && !v.paused && Mix_PlayingMusic() != 0;
  return v.mainPlaying && !v.paused && v.channel >= 0 && Mix_Playing(v.channel) != 0;
}

}  // namespace eng
