// MainScript sound and music: the effects and crowd one-shots, the button click, the music's
// track cycling, fade-in and closing tune, and the rolling ball's volume.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "Scripts/game/MainScript.h"
#include "Scripts/game/ResourcesZKLE.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/sound/AudioSourceComponent.h"

using namespace eng;

void MainScript::configure(const nlohmann::json& j) {
  buttonClickSound = j.value("buttonClickSound", buttonClickSound);
  onePinFallSound = j.value("onePinFallSound", onePinFallSound);
  strikeSounds = j.value("strikeSounds", strikeSounds);
  strikeCheersSounds = j.value("strikeCheersSounds", strikeCheersSounds);
  spareCheersSounds = j.value("spareCheersSounds", spareCheersSounds);
  gutterballSounds = j.value("gutterballSounds", gutterballSounds);
  gameCompleteSound = j.value("gameCompleteSound", gameCompleteSound);
}

void MainScript::FindAudioSources() {
  auto sourceOn = [](GameObject* g, const std::string& what) -> AudioSourceComponent* {
    if (!g) return nullptr;
    auto* s = g->GetComponent<AudioSourceComponent>();
    if (!s) OVUtils::DebugLog(what + " has no AudioSource; its sounds stay silent", LogType::Error);
    return s;
  };
  musicAudioSource = sourceOn(GameObject::Find("Music"), "Music");
  // The music makes room for the pins and the crowd instead of piling onto them.
  if (musicAudioSource) musicAudioSource->setDucked(true);
  thisAudioSource = sourceOn(gameObject(), MSN);
  ballRollingAudioSource = sourceOn(GameObject::Find("BallRollingSoundObj"), "BallRollingSoundObj");
  uiAudioSource = sourceOn(GameObject::Find("UISounds"), "UISounds");
}

void MainScript::PlaySoundFX(const std::string& clip, float vol) {
  if (!saveData.soundEnabled || !thisAudioSource) return;
  thisAudioSource->setVolume(vol);
  thisAudioSource->playOneShot(clip);
}

// The crowd answers to its own setting, so cheers may sound while the pins are silent.
void MainScript::PlaySoundCheersFX(const std::string& clip, float vol) {
  if (!saveData.soundCheersEnabled || !thisAudioSource) return;
  thisAudioSource->setVolume(vol);
  thisAudioSource->playOneShot(clip);
}

void MainScript::PlayButtonClickSound() {
  if (saveData.soundEnabled && uiAudioSource) uiAudioSource->playOneShot(buttonClickSound);
}

void MainScript::SetMusicVol(float val) {
  if (!musicAudioSource) return;
  musicAudioSource->setVolume(saveData.musicVolVal * val);
  if (saveData.musicVolVal > 0.0f && !musicAudioSource->isPlaying()) musicPlayNextTrack = true;
}

// The music source does not loop, so the frame after a track ends draws the next one; the
// same track may come twice in a row.
void MainScript::MusicUpdate() {
  if (!(saveData.musicVolVal > 0.0f) || !musicPlayNextTrack || !musicAudioSource ||
      musicAudioSource->isPlaying() || !resourcesComp || resourcesComp->musicsArray.empty())
    return;
  const auto& tracks = resourcesComp->musicsArray;
  musicAudioSource->setClip(tracks[static_cast<size_t>(Random::range(0, static_cast<int>(tracks.size())))]);
  musicAudioSource->play();
}

eng::Coroutine MainScript::MusicFadeIn(float tVol) {
  if (musicFadeInDone) co_return;
  float t = 0.0f;
  float v = 0.0f;
  if (musicAudioSource) musicAudioSource->setVolume(0.0f);
  while (v < tVol) {
    t += Time::deltaTime;
    v = tVol * std::clamp(t / 2.0f, 0.0f, 1.0f);
    if (musicAudioSource) musicAudioSource->setVolume(v);
    co_await NextFrame();
  }
  musicFadeInDone = true;
}

// Only the tune plays on the result screen: no new track may start after it.
void MainScript::PlayClosingTune() {
  if (saveData.musicVolVal > 0.0f && musicAudioSource) {
    musicAudioSource->stop();
    musicPlayNextTrack = false;
    musicAudioSource->setVolume(saveData.musicVolVal);
    if (resourcesComp && !resourcesComp->gameCompleteMusic.empty()) {
      musicAudioSource->setClip(resourcesComp->gameCompleteMusic);
      musicAudioSource->play();
    }
  }
  PlaySoundFX(gameCompleteSound, 1.0f);
}

// A game left before its end keeps the current track playing.
void MainScript::MusicBackToTracks(float multiplier) {
  if (bGameComplete && musicAudioSource) {
    musicAudioSource->stop();
    musicPlayNextTrack = true;
  }
  SetMusicVol(multiplier);
}

void MainScript::StartBallRollingSound() {
  if (!ballRollingAudioSource) return;
  ballRollingAudioSource->setVolume(saveData.soundEnabled ? 1.0f : 0.0f);
  ballRollingAudioSource->play();
}

// Full volume from a speed of 20 scene units a second, linear below.
void MainScript::BallRollingSoundUpdate(float speed) {
  if (saveData.soundEnabled && speed > 0.001f && ballRollingAudioSource)
    ballRollingAudioSource->setVolume(std::min(speed / 20.0f, 1.0f));
}

void MainScript::MuteBallRollingSound() {
  if (ballRollingAudioSource) ballRollingAudioSource->setVolume(0.0f);
}

void MainScript::StopBallRollingSound() {
  if (ballRollingAudioSource) ballRollingAudioSource->stop();
}
