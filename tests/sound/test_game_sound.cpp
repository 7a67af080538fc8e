// Sound and music in the real game, headless: the track cycling after start-up, the music
// volume setting, the fade-in, the closing tune and the way back to the tracks, the effects
// and crowd settings, and the rolling ball's volume.
#include <algorithm>
#include <map>
#include <set>

#include "Scripts/game/ResourcesZKLE.h"
#include "content/sound/GameClips.h"
#include "engine/simulation/Collider.h"
#include "engine/sound/AudioSourceComponent.h"
#include "game/GameFixture.h"
#include "sound/SoundRecord.h"

namespace {

using Kind = eng::AudioCall::Kind;
using zktest::callsOf;
using zktest::nullBackend;

// The closing tune is not in this set, so membership tells a drawn track from the tune.
const std::set<std::string> kTracks{"music0", "music1", "music2"};

// Tests read the music, the ball and the one-shot effects from the null backend's record, by the
// name of the source that made the call.
class GameSoundTest : public GameTest {
 protected:
  // The game up to its menu with the recording cleared.
  MainScript* menu() {
    // Start-up has already started a track by now. Clearing the record drops that Play, so counts
    // in the tests begin at zero although music is playing.
    MainScript* m = startToMenu();
    nullBackend().clearCalls();
    return m;
  }
  void frame() { zk::headlessFrame(); }
  std::vector<eng::AudioCall> plays(const std::string& source) { return callsOf(source, Kind::Play); }
  std::vector<eng::AudioCall> oneShots(const std::string& source) { return callsOf(source, Kind::OneShot); }
};

TEST_F(GameSoundTest, StartUpFindsTheFourSourcesAndTheSceneSetsTheClips) {
  MainScript* m = startToMenu();
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->sound.musicAudioSource, nullptr);
  EXPECT_NE(m->sound.thisAudioSource, nullptr);
  EXPECT_NE(m->sound.ballRollingAudioSource, nullptr);
  EXPECT_NE(m->sound.uiAudioSource, nullptr);
  EXPECT_EQ(m->sound.strikeSounds.size(), 4u);
  EXPECT_EQ(m->sound.gutterballSounds.front(), "gutterGroan");
  // Clips are referred to by name, so a misspelt one would show up only as a missing sound.
  // Looking the names up in the generated list catches that here.
  const auto names = content::sound::gameClipNames();
  for (const auto& clip : {m->sound.buttonClickSound, m->sound.onePinFallSound, m->sound.gameCompleteSound,
                           m->sound.strikeCheersSounds[1], m->sound.spareCheersSounds[0], m->resourcesComp->gameCompleteMusic})
    EXPECT_NE(std::find(names.begin(), names.end(), clip), names.end()) << clip;
  EXPECT_TRUE(eng::lookupMisses().empty());
}

TEST_F(GameSoundTest, ARandomTrackStartsAfterStartUpAndTheNextOneWhenItEnds) {
  // Uses startToMenu rather than menu, because the record must still hold the first track's Play.
  MainScript* m = startToMenu();
  auto first = plays("Music");
  ASSERT_EQ(first.size(), 1u) << "exactly one track starts once start-up is done";
  EXPECT_TRUE(kTracks.count(first[0].clip));
  EXPECT_FALSE(first[0].loop);
  EXPECT_TRUE(m->sound.musicAudioSource->isPlaying());
  runFor(content::sound::gameClipSeconds(first[0].clip) + 0.5);
  auto after = plays("Music");
  ASSERT_EQ(after.size(), 2u) << "the frame after a track ends draws the next one";
  EXPECT_TRUE(kTracks.count(after[1].clip));
}

TEST_F(GameSoundTest, TracksAreDrawnUniformlyFromTheResourceList) {
  MainScript* m = menu();
  std::map<std::string, int> drawn;
  // Stopping the source makes the next frame draw again. Over three tracks 150 draws average 50
  // each, so the lower bound of 25 leaves wide room for chance while still catching a track that
  // is rarely picked.
  for (int i = 0; i < 150; ++i) {
    m->sound.musicAudioSource->stop();
    frame();
    ASSERT_TRUE(m->sound.musicAudioSource->isPlaying());
    // The record is not cleared inside the loop, so the newest Play is the last one.
    ++drawn[plays("Music").back().clip];
  }
  ASSERT_EQ(drawn.size(), 3u);
  for (const auto& [clip, n] : drawn) EXPECT_GT(n, 25) << clip;
}

TEST_F(GameSoundTest, AtMusicVolumeZeroNoTrackStartsUntilTheSliderIsRaised) {
  // Start-up is stepped by hand, because the volume has to be zero before it ends and the first
  // track would start.
  start();
  ASSERT_TRUE(runUntil([&] { return controller() != nullptr; }));
  controller()->saveData.musicVolVal = 0.0f;
  ASSERT_TRUE(runUntil([&] { return controller()->levelLoadingDone && MainScript::btnAnimValue == 0.0f; }));
  MainScript* m = controller();
  runFor(3.0);
  EXPECT_TRUE(plays("Music").empty());

  m->saveData.musicVolVal = 0.5f;
  // With a multiplier of 1 the source gets the setting itself, 0.5. The music is started by the
  // next frame, not by this call.
  m->SetMusicVol(1.0f);
  EXPECT_FLOAT_EQ(m->sound.musicAudioSource->volume(), 0.5f) << "the slider's volume, no fade";
  frame();
  ASSERT_EQ(plays("Music").size(), 1u);
  EXPECT_FLOAT_EQ(plays("Music")[0].volume, 0.5f);

  m->saveData.musicVolVal = 0.0f;
  m->SetMusicVol(1.0f);
  EXPECT_FLOAT_EQ(m->sound.musicAudioSource->volume(), 0.0f) << "a playing track is silenced at once";
  // With the track stopped, a further draw would raise the count past 1 within these two seconds.
  m->sound.musicAudioSource->stop();
  runFor(2.0);
  EXPECT_EQ(plays("Music").size(), 1u);
}

TEST_F(GameSoundTest, FadeInRisesOverTwoSecondsOncePerRun) {
  MainScript* m = menu();
  // The rise is linear over 2 s, so halfway the volume is half the target, 0.3 of 0.6. The done
  // flag must stay false until the end, which the second wait passes at 2.1 s.
  m->StartCoroutine(m->MusicFadeIn(0.6f));
  EXPECT_LT(m->sound.musicAudioSource->volume(), 0.01f) << "from silence, one frame in";
  runFor(1.0);
  EXPECT_NEAR(m->sound.musicAudioSource->volume(), 0.3f, 0.01f);
  EXPECT_FALSE(m->sound.musicFadeInDone);
  runFor(1.1);
  EXPECT_FLOAT_EQ(m->sound.musicAudioSource->volume(), 0.6f);
  EXPECT_TRUE(m->sound.musicFadeInDone);

  // A volume set by hand makes a second fade visible: had it run, the source would end at 0.6
  // instead of 0.2.
  m->sound.musicAudioSource->setVolume(0.2f);
  m->StartCoroutine(m->MusicFadeIn(0.6f));
  runFor(2.5);
  EXPECT_FLOAT_EQ(m->sound.musicAudioSource->volume(), 0.2f) << "the fade-in runs at most once";
}

TEST_F(GameSoundTest, FadeInTowardZeroEndsAtOnceAndStaysSilent) {
  MainScript* m = menu();
  // No frame runs between this call and the checks, so the coroutine has to finish within
  // StartCoroutine itself.
  m->StartCoroutine(m->MusicFadeIn(0.0f));
  EXPECT_TRUE(m->sound.musicFadeInDone);
  EXPECT_FLOAT_EQ(m->sound.musicAudioSource->volume(), 0.0f);
}

TEST_F(GameSoundTest, ClosingTunePlaysAloneUntilTheNextGameGoesBackToTheTracks) {
  MainScript* m = menu();
  // Set by hand, since no game is played here. MusicBackToTracks reads the flag to decide whether
  // there is a tune to stop.
  m->bGameComplete = true;
  m->PlayClosingTune();
  auto tune = plays("Music");
  ASSERT_EQ(tune.size(), 1u);
  EXPECT_EQ(tune[0].clip, "closingTune");
  EXPECT_FLOAT_EQ(tune[0].volume, m->saveData.musicVolVal);
  // The fanfare is a one-shot on another source, so it sounds together with the tune instead of
  // replacing it.
  ASSERT_EQ(oneShots("MainScriptObj").size(), 1u);
  EXPECT_EQ(oneShots("MainScriptObj")[0].clip, "gameComplete");
  // Waits past the tune's end, where the track cycling would otherwise draw the next track.
  runFor(content::sound::gameClipSeconds("closingTune") + 3.0);
  EXPECT_FALSE(m->sound.musicAudioSource->isPlaying());
  EXPECT_EQ(plays("Music").size(), 1u) << "no track starts on the result screen";

  m->MusicBackToTracks(MainScript::MUSIC_VOL_MULTIPLIER_INGAME);
  frame();
  ASSERT_EQ(plays("Music").size(), 2u);
  EXPECT_TRUE(kTracks.count(plays("Music")[1].clip));
}

TEST_F(GameSoundTest, PlayAgainStopsTheClosingTuneAndAnUnfinishedGameKeepsItsTrack) {
  MainScript* m = menu();
  m->bGameComplete = true;
  m->PlayClosingTune();
  m->MusicBackToTracks(MainScript::MUSIC_VOL_MULTIPLIER_INGAME);
  EXPECT_EQ(callsOf("Music", Kind::Stop).size(), 2u) << "the tune stopped the track, play-again the tune";
  frame();
  EXPECT_TRUE(kTracks.count(plays("Music").back().clip));

  // With the flag false the same call must leave the playing track alone: no Stop and no new Play.
  // The record is cleared first, as it still holds the two stops from above.
  m->bGameComplete = false;
  nullBackend().clearCalls();
  m->MusicBackToTracks(MainScript::MUSIC_VOL_MULTIPLIER_MENU);
  runFor(1.0);
  EXPECT_TRUE(callsOf("Music", Kind::Stop).empty());
  EXPECT_TRUE(plays("Music").empty());
  EXPECT_TRUE(m->sound.musicAudioSource->isPlaying());
}

TEST_F(GameSoundTest, AtMusicVolumeZeroTheGameEndsWithTheFanfareOnly) {
  MainScript* m = menu();
  m->saveData.musicVolVal = 0.0f;
  m->bGameComplete = true;
  m->PlayClosingTune();
  // The track that was playing is not even stopped, because at volume zero the tune branch is
  // skipped as a whole.
  EXPECT_TRUE(callsOf("Music", Kind::Stop).empty());
  EXPECT_TRUE(plays("Music").empty());
  EXPECT_EQ(oneShots("MainScriptObj").size(), 1u);
}

// Effects and crowd have settings of their own: each silences only its sounds.
TEST_F(GameSoundTest, EffectsAndCheersSettingsSilenceOnlyTheirOwnSounds) {
  MainScript* m = menu();
  struct Case {
    bool effects, cheers;
  };
  // Covers the four combinations. Both kinds of effect share the MainScriptObj source, so they are
  // told apart by clip name, while the button click has a source of its own and is simply counted.
  for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "effects " << c.effects << ", cheers " << c.cheers);
    nullBackend().clearCalls();
    m->saveData.soundEnabled = c.effects;
    m->saveData.soundCheersEnabled = c.cheers;
    m->PlaySoundFX(m->sound.strikeSounds[0], 1.0f);
    m->PlaySoundCheersFX(m->sound.strikeCheersSounds[0], 1.0f);
    m->PlayButtonClickSound();
    m->StartBallRollingSound();
    std::set<std::string> heard;
    for (const auto& shot : oneShots("MainScriptObj")) heard.insert(shot.clip);
    EXPECT_EQ(heard.count("pinCrash0"), c.effects ? 1u : 0u);
    EXPECT_EQ(heard.count("strikeCheer0"), c.cheers ? 1u : 0u);
    EXPECT_EQ(oneShots("UISounds").size(), c.effects ? 1u : 0u);
    EXPECT_FLOAT_EQ(m->sound.ballRollingAudioSource->volume(), c.effects ? 1.0f : 0.0f);
    // 15 / 20 gives 0.75. With effects off the update must not bring the volume back up.
    m->BallRollingSoundUpdate(15.0f);
    EXPECT_FLOAT_EQ(m->sound.ballRollingAudioSource->volume(), c.effects ? 0.75f : 0.0f) << "the ball rolls silently";
  }
}

TEST_F(GameSoundTest, WithEffectsOffAStrikeIsCheeredButThePinsAreSilent) {
  MainScript* m = menu();
  m->saveData.soundEnabled = false;
  m->Release();
  eng::Collision contact;
  // The first pin contact normally makes the crash sound. It comes before the falls, so the single
  // one-shot counted below shows that the crash stayed silent.
  contact.gameObject = m->pins.pinsObjArray[0];
  m->OnBallCollisionEnter(contact);
  ASSERT_TRUE(m->strikeSoundPlayed()) << "the first pin contact has passed";
  // Every pin leaving its trigger makes the throw a strike, which sets off the crowd.
  for (int p = 0; p < MainScript::TOTAL_PINS; ++p) m->FallTriggerOnExit(p);
  const auto shots = oneShots("MainScriptObj");
  ASSERT_EQ(shots.size(), 1u) << "the crowd only";
  // A prefix test, so any of the strike cheers is accepted.
  EXPECT_EQ(shots[0].clip.rfind("strikeCheer", 0), 0u) << shots[0].clip;
}

TEST_F(GameSoundTest, RollingVolumeFollowsSpeedUpToTwenty) {
  MainScript* m = menu();
  m->StartBallRollingSound();
  ASSERT_EQ(plays("BallRollingSoundObj").size(), 1u);
  EXPECT_TRUE(m->sound.ballRollingAudioSource->isPlaying());
  // The volume is speed / 20, capped at 1. Speeds at or near zero leave it as it was, so the order
  // of the rows matters: 0.0005 keeps the 1.0 set by 43, and 0 keeps the 0.1 set by 2.
  for (auto [speed, volume] : {std::pair{5.0f, 0.25f}, {10.0f, 0.5f}, {19.0f, 0.95f}, {20.0f, 1.0f},
                               {43.0f, 1.0f}, {0.0005f, 1.0f}, {2.0f, 0.1f}, {0.0f, 0.1f}}) {
    m->BallRollingSoundUpdate(speed);
    EXPECT_FLOAT_EQ(m->sound.ballRollingAudioSource->volume(), volume) << "speed " << speed;
  }
  m->MuteBallRollingSound();
  EXPECT_FLOAT_EQ(m->sound.ballRollingAudioSource->volume(), 0.0f);
  // 12 / 20 gives 0.6, so muting lasts only until the next update with a real speed.
  m->BallRollingSoundUpdate(12.0f);
  EXPECT_FLOAT_EQ(m->sound.ballRollingAudioSource->volume(), 0.6f) << "moving again restores it";
  m->StopBallRollingSound();
  EXPECT_FALSE(m->sound.ballRollingAudioSource->isPlaying());
}

TEST_F(GameSoundTest, SoundsKeepPlayingWhileTheGameIsPaused) {
  MainScript* m = menu();
  const double clock = nullBackend().clock();
  eng::Time::timeScale = 0.0f;
  runFor(1.0);
  EXPECT_NEAR(nullBackend().clock() - clock, 1.0, 0.02) << "the audio clock runs on real time";
  // The time scale is static and would otherwise stay at zero for whatever runs next.
  eng::Time::timeScale = 1.0f;
  EXPECT_TRUE(m->sound.musicAudioSource->isPlaying());
}

}  // namespace
