// The scene's AudioSource: settings from a scene file, clips by name, volume reaching the
// voice, play-on-awake and silence when disabled, clones with voices of their own, and a
// game without an engine that stays quiet instead of failing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/sound/GameClips.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sound/AudioSourceComponent.h"
#include "sound/SoundRecord.h"

namespace {

using Kind = eng::AudioCall::Kind;
using zktest::callsOf;

class AudioSourceComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setConsoleLevel(eng::LogLevel::Error);
    auto engine = eng::AudioEngine::headless();
    // Clip lengths go in before install(), which takes the engine over and leaves this pointer
    // empty.
    content::sound::addGameClipLengths(engine->library());
    eng::Sound::install(std::move(engine));
    eng::World::reset();
    eng::World::createScene("test");
  }
  // The world is reset before the engine shuts down, so sources are removed while there is still
  // an engine to stop them in. One test shuts the engine down itself, so shutdown() must also bear
  // a second call.
  void TearDown() override {
    eng::World::reset();
    eng::Sound::shutdown();
  }
  // Settings are applied before the component joins its object, because playOnAwake takes effect
  // as soon as it is added. The object owns the component; the returned pointer is for use, not
  // for deletion.
  eng::AudioSourceComponent* sourceOn(const std::string& name, const nlohmann::json& settings) {
    auto* g = eng::GameObject::Create(name);
    auto c = std::make_unique<eng::AudioSourceComponent>();
    c->configure(settings);
    return static_cast<eng::AudioSourceComponent*>(g->AddComponent(std::move(c)));
  }
};

TEST_F(AudioSourceComponentTest, SceneSettingsChooseClipVolumeAndLoopOfThePlay) {
  auto* s = sourceOn("BallRollingSoundObj", {{"clip", "ballRolling"}, {"volume", 0.4}, {"loop", true}});
  EXPECT_EQ(s->clip(), "ballRolling");
  s->play();
  // The backend's calls are looked up by source, which here is the name of the object.
  const auto plays = callsOf("BallRollingSoundObj", Kind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "ballRolling");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_TRUE(s->isPlaying());
  s->stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceComponentTest, VolumeIsClampedAndReachesWhatSoundsAtOnce) {
  auto* s = sourceOn("Music", {{"clip", "music1"}});
  s->play();
  // NaN has a row of its own because it compares false with both bounds, so a plain clamp would
  // let it through; it has to become 0. The last recorded call shows that the playing voice got
  // the clamped value, not the one asked for.
  for (auto [asked, kept] : {std::pair{0.3f, 0.3f}, {1.7f, 1.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}}) {
    s->setVolume(asked);
    EXPECT_FLOAT_EQ(s->volume(), kept);
    EXPECT_FLOAT_EQ(callsOf("Music", Kind::Volume).back().volume, kept);
  }
}

TEST_F(AudioSourceComponentTest, OneShotsLayOverTheClipAtVolumeTimesScale) {
  auto* s = sourceOn("MainScriptObj", {{"volume", 0.5}});
  s->playOneShot("pinCrash2", 0.5f);
  const auto shots = callsOf("MainScriptObj", Kind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clip, "pinCrash2");
  // The source's volume of 0.5 times the scale of 0.5 gives 0.25. The source has no clip set, so a
  // one-shot does not need one.
  EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
  EXPECT_FALSE(s->isPlaying()) << "a one-shot is not the source's clip";
}

TEST_F(AudioSourceComponentTest, PlayOnAwakeStartsWhenEnabledAndDisablingSilences) {
  auto* s = sourceOn("Crowd", {{"clip", "strikeCheer0"}, {"playOnAwake", true}});
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // One play came from adding the component and one from enabling the object again; disabling
  // stops the sound without adding a play.
  EXPECT_EQ(callsOf("Crowd", Kind::Play).size(), 2u);
}

TEST_F(AudioSourceComponentTest, AClonePlaysOnItsOwnVoice) {
  auto* original = sourceOn("Pin", {{"clip", "onePinFall"}});
  original->play();
  auto* copy = eng::GameObject::Instantiate(*original->gameObject())->GetComponent<eng::AudioSourceComponent>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip(), "onePinFall");
  // The original was playing when it was cloned, so this shows that the clone takes over the
  // settings but not the state of playing.
  EXPECT_FALSE(copy->isPlaying());
  copy->play();
  // Stopping the original must leave the clone sounding, which would fail if both used one voice.
  original->stop();
  EXPECT_TRUE(copy->isPlaying());
}

TEST_F(AudioSourceComponentTest, UnknownClipsAndAMissingEngineStaySilent) {
  // Starts capturing before the source exists, so the warning is caught whether it comes while the
  // clip is set or when it is played.
  eng::LogCapture log;
  auto* s = sourceOn("Music", {{"clip", "noSuchTrack"}});
  s->play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.contains("noSuchTrack"));
  eng::Sound::shutdown();
  // This source is created after the shutdown, so being configured, added and played must all work
  // with no engine installed.
  auto* orphan = sourceOn("UISounds", {{"clip", "buttonClick"}});
  orphan->play();
  orphan->playOneShot("buttonClick");
  EXPECT_FALSE(orphan->isPlaying());
}

}  // namespace
