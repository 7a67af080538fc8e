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
  sound.buttonClickSound = j.value("buttonClickSound", sound.buttonClickSound);
  sound.onePinFallSound = j.value("onePinFallSound", sound.onePinFallSound);
  sound.strikeSounds = j.value("strikeSounds", sound.strikeSounds);
  sound.strikeCheersSounds = j.value("strikeCheersSounds", sound.strikeCheersSounds);
  sound.spareCheersSounds = j.value("spareCheersSounds", sound.spareCheersSounds);
  sound.gutterballSounds = j.value("gutterballSounds", sound.gutterballSounds);
  sound.gameCompleteSound = j.value("gameCompleteSound", sound.gameCompleteSound);
}

void MainScript::FindAudioSources() {
  auto sourceOn = [](GameObject* g, const std::string& what) -> AudioSourceComponent* {
    if (!g) return nullptr;
    auto* s = g->GetComponent<AudioSourceComponent>();
    if (!s) OVUtils::DebugLog(what + " has no AudioSource; its sounds stay silent", LogType::Error);
    return s;
  };
  sound.musicAudioSource = sourceOn(GameObject::Find("Music"), "Music");
  // The music makes room for the pins and the crowd instead of piling onto them.
  if (sound.musicAudioSource) sound.musicAudioSource->setDucked(true);
  sound.thisAudioSource = sourceOn(gameObject(), MSN);
  sound.ballRollingAudioSource = sourceOn(GameObject::Find("BallRollingSoundObj"), "BallRollingSoundObj");
  sound.uiAudioSource = sourceOn(GameObject::Find("UISounds"), "UISounds");
}

void MainScript::PlaySoundFX(const std::string& clip, float vol) {
  if (!saveData.soundEnabled || !sound.thisAudioSource) return;
  sound.thisAudioSource->setVolume(vol);
  sound.thisAudioSource->playOneShot(clip);
}

// The crowd answers to its own setting, so cheers may sound while the pins are silent.
void MainScript::PlaySoundCheersFX(const std::string& clip, float vol) {
  if (!saveData.soundCheersEnabled || !sound.thisAudioSource) return;
  sound.thisAudioSource->setVolume(vol);
  sound.thisAudioSource->playOneShot(clip);
}

void MainScript::PlayButtonClickSound() {
  if (saveData.soundEnabled && sound.uiAudioSource) sound.uiAudioSource->playOneShot(sound.buttonClickSound);
}

void MainScript::SetMusicVol(float val) {
  if (!sound.musicAudioSource) return;
  sound.musicAudioSource->setVolume(saveData.musicVolVal * val);
  if (saveData.musicVolVal > 0.0f && !sound.musicAudioSource->isPlaying()) sound.musicPlayNextTrack = true;
}

// The music source does not loop, so the frame after a track ends draws the next one; the
// same track may come twice in a row.
void MainScript::MusicUpdate() {
  if (!(saveData.musicVolVal > 0.0f) || !sound.musicPlayNextTrack || !sound.musicAudioSource ||
      sound.musicAudioSource->isPlaying() || !resourcesComp || resourcesComp->musicsArray.empty())
    return;
  const auto& tracks = resourcesComp->musicsArray;
  sound.musicAudioSource->setClip(tracks[static_cast<size_t>(Random::range(0, static_cast<int>(tracks.size())))]);
  sound.musicAudioSource->play();
}

void MainScript::PlayPinImpact(int pinsDown, bool firstBall) {
  auto randomStrike = [&] {
    return sound.strikeSounds[static_cast<std::size_t>(Random::range(0, static_cast<int>(sound.strikeSounds.size())))];
  };
  if (pinsDown < 7 && !sound.strikeSounds.empty()) {
    PlaySoundFX(randomStrike(), 1.0f);
    if (firstBall) PlaySoundFX(randomStrike(), 1.0f);
  } else if (pinsDown >= 7) {
    PlaySoundFX(sound.onePinFallSound, 1.0f);
  }
}

void MainScript::PlayRackCheer(bool spare) {
  const auto& cheers = spare ? sound.spareCheersSounds : sound.strikeCheersSounds;
  if (!cheers.empty()) PlaySoundCheersFX(cheers[static_cast<std::size_t>(Random::range(0, static_cast<int>(cheers.size())))], 1.0f);
}

void MainScript::PlayGutterCheer() {
  if (!sound.gutterballSounds.empty()) PlaySoundCheersFX(sound.gutterballSounds[0], 1.0f);
}

void MainScript::StartMusicFadeIn(float tVol) { sound.settingsMusicFadeTask = StartCoroutine(MusicFadeIn(tVol)); }

void MainScript::EndMusicFadeIn() {
  if (!sound.settingsMusicFadeTask) return;
  StopCoroutine(sound.settingsMusicFadeTask);
  sound.musicFadeInDone = true;
}

eng::Coroutine MainScript::MusicFadeIn(float tVol) {
  if (sound.musicFadeInDone) co_return;
  float t = 0.0f;
  float v = 0.0f;
  if (sound.musicAudioSource) sound.musicAudioSource->setVolume(0.0f);
  while (v < tVol) {
    t += Time::deltaTime;
    v = tVol * std::clamp(t / 2.0f, 0.0f, 1.0f);
    if (sound.musicAudioSource) sound.musicAudioSource->setVolume(v);
    co_await NextFrame();
  }
  sound.musicFadeInDone = true;
}

// Only the tune plays on the result screen: no new track may start after it.
void MainScript::PlayClosingTune() {
  if (saveData.musicVolVal > 0.0f && sound.musicAudioSource) {
    sound.musicAudioSource->stop();
    sound.musicPlayNextTrack = false;
    sound.musicAudioSource->setVolume(saveData.musicVolVal);
    if (resourcesComp && !resourcesComp->gameCompleteMusic.empty()) {
      sound.musicAudioSource->setClip(resourcesComp->gameCompleteMusic);
      sound.musicAudioSource->play();
    }
  }
  PlaySoundFX(sound.gameCompleteSound, 1.0f);
}

// A game left before its end keeps the current track playing.
void MainScript::MusicBackToTracks(float multiplier) {
  if (bGameComplete && sound.musicAudioSource) {
    sound.musicAudioSource->stop();
    sound.musicPlayNextTrack = true;
  }
  SetMusicVol(multiplier);
}

void MainScript::StartBallRollingSound() {
  if (!sound.ballRollingAudioSource) return;
  sound.ballRollingAudioSource->setVolume(saveData.soundEnabled ? 1.0f : 0.0f);
  sound.ballRollingAudioSource->play();
}

// Full volume from a speed of 20 scene units a second, linear below.
void MainScript::BallRollingSoundUpdate(float speed) {
  if (saveData.soundEnabled && speed > 0.001f && sound.ballRollingAudioSource)
    sound.ballRollingAudioSource->setVolume(std::min(speed / 20.0f, 1.0f));
}

void MainScript::MuteBallRollingSound() {
  if (sound.ballRollingAudioSource) sound.ballRollingAudioSource->setVolume(0.0f);
}

void MainScript::StopBallRollingSound() {
  if (sound.ballRollingAudioSource) sound.ballRollingAudioSource->stop();
}
