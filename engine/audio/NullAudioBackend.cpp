// NullAudioBackend: the call log and the play-position clock.
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace eng {

VoiceId NullAudioBackend::createVoice(const std::string& sourceName) {
  // Ids count up from 1 and are not handed out twice, so an id kept after destroyVoice finds
  // nothing instead of another voice.
  const VoiceId id = nextVoice_++;
  voices_[id].name = sourceName;
  return id;
}

void NullAudioBackend::destroyVoice(VoiceId voice) { voices_.erase(voice); }

// Null for an unknown or destroyed id, on which the calls below return without logging. The
// pointer stays good until that voice is erased, since map nodes do not move.
NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::record(AudioCall::Kind kind, const Voice& v, const ClipRef& clip,
                              float volume) {
  // A long headless run sets volumes every step: only the latest calls are kept, dropped in
  // halves so the cost per call stays flat.
  if (calls_.size() >= 2 * kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls);
  // The loop flag is read from the voice, so play has to set it before it records.
  calls_.push_back({kind, v.name, clip ? clip->name() : std::string(), volume, v.loop, clock_});
}

void NullAudioBackend::play(VoiceId voice, const ClipRef& clip, float volume, bool loop) {
  Voice* v = find(voice);
  if (!v) return;
  v->clip = clip;
  v->volume = volume;
  v->loop = loop;
  // A null or empty clip is logged but does not count as playing, which also keeps update from
  // reaching through a null clip.
  v->playing = clip && !clip->empty();
  v->paused = false;
  v->position = 0;
  record(AudioCall::Kind::Play, *v, clip, volume);
}

void NullAudioBackend::playOneShot(VoiceId voice, const ClipRef& clip, float volume,
                                   float volumeScale) {
  Voice* v = find(voice);
  if (!v) return;
  v->volume = volume;
  // The voice keeps the unscaled volume and its main clip is untouched; 0.5 at scale 0.5 is logged
  // as 0.25.
  record(AudioCall::Kind::OneShot, *v, clip, volume * volumeScale);
}

void NullAudioBackend::stop(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  v->playing = false;
  v->paused = false;
  record(AudioCall::Kind::Stop, *v, v->clip, v->volume);
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
  Voice* v = find(voice);
  if (!v) return;
  v->volume = volume;
  record(AudioCall::Kind::Volume, *v, v->clip, volume);
}

void NullAudioBackend::pause(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  v->paused = true;
  record(AudioCall::Kind::Pause, *v, v->clip, v->volume);
}

void NullAudioBackend::unpause(VoiceId voice) {
  Voice* v = find(voice);
  if (!v) return;
  v->paused = false;
  record(AudioCall::Kind::Unpause, *v, v->clip, v->volume);
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing && !it->second.paused;
}

void NullAudioBackend::update(float dt) {
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  clock_ += dt;
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused) continue;
    v.position += dt;
    if (v.loop) {
      // The overshoot is kept: a 2 s loop at 1.9 stepped by 0.3 lands on 0.2.
      v.position = std::fmod(v.position, v.clip->lengthSeconds());
    } else if (v.position >= v.clip->endSeconds()) {
      v.playing = false;
    }
  }
}

}  // namespace eng
